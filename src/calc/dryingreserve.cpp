// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/dryingreserve.h"

namespace {

// DIN 68800-2:2012: kg/(m^2*a) for roofs, and for walls and ceilings.
constexpr double kRoofReserve = 0.25;
constexpr double kWallReserve = 0.10;

bool HasWood(const TLayerList& layers)
{
    for (int i = 0; i < layers.GetCount(); ++i) {
        const TLayerClass c = layers.GetAt(i)->GetProofClass();
        if (c == TLayerClass::Wood || c == TLayerClass::WoodBased)
            return true;
    }
    return false;
}

} // namespace

void ComputeDryingReserve(const TLayerList& layers, TGlaser& glaser, TProofResult& r)
{
    r.dryingReserveLimit = r.roof ? kRoofReserve : kWallReserve;
    r.dryingReserveJudged = HasWood(layers);
    const int n = glaser.LayerCount();
    if (r.planes.size() > 2)
        return;
    if (!r.planes.empty()) {
        r.dryingReserve = r.evaporation - r.condensate;
        // The plane with the most condensate names the place.
        const TProofPlane* main = &r.planes.front();
        for (const TProofPlane& p : r.planes)
            if (p.condensate > main->condensate)
                main = &p;
        r.dryingReservePlane = main->sdFrom == main->sdTo && main->layerTo == main->layerFrom + 1
                                   ? main->layerFrom
                                   : 0;
    } else if (n >= 2) {
        // No condensate: the interior boundary nearest to saturation on the
        // straight line from pi to pe, the innermost of equals.
        TEvaluation e;
        e.mu = glaser.MuMaxPerLayer();
        glaser.Evaluate(e);
        const double total = glaser.SdTotal();
        int best = 1;
        double bestPhi = -1.0;
        for (int i = 1; i < n; ++i) {
            const double x = glaser.BoundarySd(i);
            const double p = r.pInside + (r.pOutside - r.pInside) * x / total;
            const double phi = p / glaser.BoundaryPSat(i);
            if (phi > bestPhi) {
                bestPhi = phi;
                best = i;
            }
        }
        r.dryingReserve = glaser.FictitiousEvaporation(glaser.BoundarySd(best));
        r.dryingReservePlane = best;
        r.dryingReserveFictitious = true;
    } else {
        return; // one layer: no interior boundary
    }
    r.dryingReserveComputed = true;
    r.dryingReserveOk = r.dryingReserve >= r.dryingReserveLimit;
}
