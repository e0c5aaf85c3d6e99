// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_PAGE_PROOFBLOCK_H
#define TKV_PAGE_PROOFBLOCK_H

#include "page/pagecanvas.h"
#include "page/pagegeometry.h"

class TComponent;
struct TResults;

// Draws the framed block of the moisture proof with its top edge at top,
// the text column at left, at least as wide as up to minRight; records the
// frame in geometry. Nothing for a component without layers.
// The frame of a block below the tables (proof, heat, summer): its left edge
// 5 left of left, a gap in the top edge for a title titleWidth wide.
void DrawBlockFrame(TPageCanvas& canvas, double left, double top, double right, double bottom,
                    int titleWidth);

void DrawProofBlock(TPageCanvas& canvas, const TComponent& component, const TResults& results,
                    double left, double top, double minRight, TPageGeometry* geometry);

#endif
