// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_PAGE_GLASERPAINTER_H
#define TKV_PAGE_GLASERPAINTER_H

#include "page/pagecanvas.h"
#include "page/pagegeometry.h"

class TComponent;
struct TResults;

// The Glaser diagram of the moisture proof: saturation pressure and vapour
// pressure over the diffusion-equivalent air layer thickness sd, the layer
// boundaries, the condensation planes and zones marked, and the proof's
// block below it. Laid out for a screen of the given size like the page;
// it has no hover regions. Nothing is drawn for a component without layers;
// one whose proof cannot be computed shows the reasons.
void DrawGlaserPage(TPageCanvas& canvas, const TComponent& component, const TResults& results,
                    const TPageSize& screen, TPageGeometry* geometry);

#endif
