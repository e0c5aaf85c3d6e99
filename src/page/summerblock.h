// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_PAGE_SUMMERBLOCK_H
#define TKV_PAGE_SUMMERBLOCK_H

#include "page/pagecanvas.h"
#include "page/pagegeometry.h"

class TComponent;
struct TDynamicResult;

// Draws the framed "Sommer" block (DIN EN ISO 13786) with its top edge at
// top, the text column at left, at least as wide as up to minRight; records
// the frame in geometry. Nothing for a component without layers, nor for one
// that cannot be computed while no layer has a specific heat: a page of a
// component without any heat storage data stays as it was.
void DrawSummerBlock(TPageCanvas& canvas, const TComponent& component, const TDynamicResult& result,
                     double left, double top, double minRight, TPageGeometry* geometry);

#endif
