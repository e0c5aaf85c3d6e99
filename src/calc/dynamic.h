// SPDX-License-Identifier: GPL-3.0-or-later
// Periodic heat transfer through a plane component after DIN EN ISO 13786:2017:
// the heat transfer matrix from the layers' d, lambda, rho and c, the thermal
// admittances, the periodic thermal transmittance, the decrement factor, the
// areal heat capacities and the summer figures TAV and phase shift.
#ifndef TKV_CALC_DYNAMIC_H
#define TKV_CALC_DYNAMIC_H

#include "model/component.h"

#include <wx/string.h>

#include <array>
#include <complex>
#include <vector>

using TComplex = std::complex<double>;

// 2x2 heat transfer matrix: (theta2, q2) = Z (theta1, q1); side 1 inside.
struct TTransferMatrix
{
    TComplex z11{1.0, 0.0}, z12{0.0, 0.0}, z21{0.0, 0.0}, z22{1.0, 0.0};

    TComplex Det() const { return z11 * z22 - z12 * z21; }
};

// Z = A * B.
TTransferMatrix Multiply(const TTransferMatrix& a, const TTransferMatrix& b);

// One layer as the calculation takes it.
struct TDynamicLayer
{
    double thickness = 0.0;    // m
    double lambda = 0.0;       // W/(m*K)
    double heatCapacity = 0.0; // rho*c, J/(m^3*K); 0: a resistance without mass (air layer)
};

struct TDynamicResult
{
    // False: no layers, or not computable (fault says why).
    bool computed = false;
    // German, names the layer; empty when computed or without layers.
    wxString fault;
    int faultLayer = -1; // 0-based; -1 for the whole component

    double periodH = 24.0;
    double rsi = 0.0; // m^2*K/W, as taken
    double rse = 0.0;
    double uValue = 0.0; // W/(m^2*K), 1/(Rsi + sum d/lambda + Rse)
    TTransferMatrix z;   // with Rsi and Rse
    TComplex y11, y22, y12;
    // T/(2 pi) arg Y, h: positive when the flux leads the temperature.
    double y11ShiftH = 0.0;
    double y22ShiftH = 0.0;
    // Delay of the flux inside behind the temperature outside, h; followed
    // continuously from T = infinity, so it may exceed the period.
    double y12DelayH = 0.0;
    double decrement = 0.0; // |Y12| / U
    double kappa1 = 0.0;    // kJ/(m^2*K), inside
    double kappa2 = 0.0;    // kJ/(m^2*K), outside
    // Inner surface adiabatic: amplitude of the inner surface temperature
    // over that of the outer surface, and the delay of its maximum, h
    // (continuous, may exceed the period).
    double tav = 0.0;
    double phaseShiftH = 0.0;
    // Periodic penetration depth per layer, m; 0 for a layer without mass.
    std::vector<double> deltaM;
    // Layers taken as one equivalent layer (area-weighted lambda and rho*c).
    std::vector<int> equivalentLayers;
};

// The characteristics of layers (inside first) between rsi and rse for a
// period in seconds; every layer's values must be finite, thickness >= 0,
// lambda > 0 and heatCapacity >= 0.
TDynamicResult ComputeDynamicLayers(const std::vector<TDynamicLayer>& layers, double rsi,
                                    double rse, double periodS);

// The 24-hour characteristics of a component, with Rsi and Rse of its kind
// after DIN EN ISO 6946 (the component's own for an unknown kind). A layer
// without density or specific heat makes it not computable, naming the layer.
TDynamicResult ComputeDynamic(const TComponentData& data);

#endif
