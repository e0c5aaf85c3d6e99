// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_PAGE_SUMMERBLOCK_H
#define TKV_PAGE_SUMMERBLOCK_H

#include "page/pagecanvas.h"
#include "page/pagegeometry.h"

struct TDynamicResult;

// Draws the framed "Sommer" block (DIN EN ISO 13786) with its top edge at
// top, the text column at left, at least as wide as up to minRight; records
// the frame in geometry. Nothing for a component without layers.
void DrawSummerBlock(TPageCanvas& canvas, const TDynamicResult& result, double left, double top,
                     double minRight, TPageGeometry* geometry);

#endif
