// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_PAGE_MONTHLYPAINTER_H
#define TKV_PAGE_MONTHLYPAINTER_H

#include "calc/monthly.h"
#include "page/pagecanvas.h"
#include "page/pagegeometry.h"

class TComponent;

// The page of the monthly method: a bar chart of the water held at the end
// of each month at the critical boundary and in total, the 12-month table
// with fRsi,min against the component's fRsi, and the verdict with its
// reasons. Laid out for a screen of the given size; no hover regions.
// Nothing is drawn for a component without layers.
void DrawMonthlyPage(TPageCanvas& canvas, const TComponent& component, const TMonthlyResult& result,
                     const TPageSize& screen, TPageGeometry* geometry);

#endif
