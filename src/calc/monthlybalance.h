// SPDX-License-Identifier: GPL-3.0-or-later
// The interstitial balance of DIN EN ISO 13788, clause 6: periods of steady
// diffusion one after the other, water carried from one to the next.
#ifndef TKV_CALC_MONTHLYBALANCE_H
#define TKV_CALC_MONTHLYBALANCE_H

#include "model/layer.h"

#include <vector>

// One period: its length and the air on both sides (degrees C, Pa).
struct TBalancePeriod
{
    double hours = 0.0;
    double thetaI = 0.0;
    double pI = 0.0;
    double thetaE = 0.0;
    double pE = 0.0;
};

// A boundary of the sub-layer grid that holds water in some period.
struct TBalanceBoundary
{
    int index = 0; // 1 = after the first sub-layer, counted from the inside
    // 1-based layers on both sides; equal for a boundary inside a layer.
    int layerFrom = 0;
    int layerTo = 0;
    double sd = 0.0; // m from the inner surface
    // Per period (the periods' own order), kg/m^2: the net amount of the
    // period (negative while it dries, not clipped) and what is there at its end.
    std::vector<double> condensate;
    std::vector<double> accumulated;
    double maxAccumulated = 0.0;
    int periodOfMax = -1; // 0-based
};

struct TBalanceResult
{
    // 0-based period the balance starts with: the first with condensation
    // after one without; -1 when no period condenses; 0 when all do.
    int start = -1;
    bool allCondense = false;
    int subLayers = 0; // of the grid: boundaries 1 .. subLayers - 1
    std::vector<TBalanceBoundary> boundaries;
    // Per period, kg/m^2 summed over every boundary.
    std::vector<double> condensate;
    std::vector<double> accumulated;
    double maxAccumulated = 0.0;
    int periodOfMax = -1;
    // Nothing is left at the end of the last period of the cycle.
    bool driesOut = true;
};

// Each layer is split into the fewest equal sub-layers of R <= 0.25
// m^2*K/W; mu is each layer's upper value, lambda its own (the panel of an
// inhomogeneous layer). The layers must be computable (finite, thickness and
// lambda above 0, mu at least 1). rsi, rse in m^2*K/W.
TBalanceResult ComputeBalance(const TLayerList& layers, double rsi, double rse,
                              const std::vector<TBalancePeriod>& periods);

#endif
