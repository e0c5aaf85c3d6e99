// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_PAGE_HEATBLOCK_H
#define TKV_PAGE_HEATBLOCK_H

#include "page/pagecanvas.h"
#include "page/pagegeometry.h"

class TComponent;
struct TResults;

// Draws the framed "Wärmeschutz" block (U after DIN EN ISO 6946 and the
// requirements) with its top edge at top, the text column at left, at least
// as wide as up to minRight; records the frame in geometry. Nothing for a
// component without layers.
void DrawHeatBlock(TPageCanvas& canvas, const TComponent& component, const TResults& results,
                   double left, double top, double minRight, TPageGeometry* geometry);

// The block stands on the page of a component with data after DIN EN ISO
// 6946 (a second material or an air layer) or a requirement picked by the
// user; a plain component's page stays as it always was.
bool HeatBlockShown(const TComponent& component);

// Hatches the layers with a second material in the temperature diagram
// (needs the layout's boundaries).
void HatchInhomogeneousLayers(TPageCanvas& canvas, const TComponent& component,
                              const TPageGeometry& geometry);

#endif
