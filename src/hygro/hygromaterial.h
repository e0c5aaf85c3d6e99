// SPDX-License-Identifier: GPL-3.0-or-later
// Material functions of transient heat and moisture transport: moisture
// storage w(phi) up to free saturation, liquid transport, vapour diffusion
// and thermal conductivity depending on the water content.
#ifndef TKV_HYGRO_HYGROMATERIAL_H
#define TKV_HYGRO_HYGROMATERIAL_H

#include <string>
#include <utility>
#include <vector>

namespace hygro {

constexpr double kWaterDensity = 1000.0;      // kg/m³
constexpr double kGasConstantVapour = 461.9;  // J/(kg K), R/M_w = 8.314/0.018
constexpr double kLatentHeat = 2.5e6;         // J/kg, evaporation
constexpr double kWaterHeatCapacity = 4200.0; // J/(kg K), liquid
constexpr double kKelvin = 273.15;
constexpr double kAirVapourDiffusivity = 26.1e-6; // m²/s, EN 15026

// Saturation vapour pressure (Pa) at t °C and its derivative (Pa/K): Magnus
// over water from 0 °C up, over ice below, as the steady calculation uses.
double SatPressure(double t, double* derivative);
// Vapour permeability of still air delta_a = D / (R_v T), kg/(m s Pa).
double AirVapourPermeability(double t);

// A piecewise linear table of (x, y) pairs, x rising.
using TTable = std::vector<std::pair<double, double>>;

enum class TStorageKind
{
    // Vapour in the pore air only: a material without hygric data.
    None,
    // w = wf (b - 1) phi / (b - phi), b from w80 and wf.
    Approx,
    // phi -> w, linear between the points.
    Table,
    // w = wf / (1 + (a p_suc)^n)^m, p_suc from phi by Kelvin at a fixed
    // reference temperature.
    Suction,
};

struct TStorage
{
    TStorageKind kind = TStorageKind::None;
    double wf = 0.0;                                 // free saturation, kg/m³
    double b = 0.0;                                  // Approx
    TTable table;                                    // Table
    double a = 0.0, n = 1.0, m = 1.0, tRef = 293.15; // Suction (a in 1/Pa, tRef in K)

    // w (kg/m³) and dw/dphi at phi; above phi = 1 the curve goes on steeply
    // so that water beyond free saturation (condensate) has a place.
    void Eval(double phi, double* w, double* dw) const;
};

enum class TLiquidKind
{
    None,
    // Dws = 3.8 (A/wf)² 1000^(w/wf - 1), m²/s.
    Approx,
    // w -> Dw (m²/s), log-linear between the points.
    Table,
    // K(w) = exp(sum c_k (w - w0)^k), s, with Kelvin at tRef.
    Conductivity,
};

struct TLiquid
{
    TLiquidKind kind = TLiquidKind::None;
    double a = 0.0, wf = 0.0;         // Approx: water absorption coefficient kg/(m² s^0.5)
    TTable table;                     // Table
    std::vector<double> coefficients; // Conductivity
    double w0 = 0.0, tRef = 293.15;

    // The liquid flux's conductivity in the potential phi, kg/(m s):
    // g_l = -k grad(phi).
    double PhiConductivity(double phi, double w, double dw) const;
};

struct TVapour
{
    double muDry = 1.0;
    // mu = muDry (c1 s² + c2) / s with s = 1 - w/wf when wf > 0 (rising to
    // infinity at free saturation); else mu = muDry.
    double wf = 0.0, c1 = 0.0, c2 = 1.0;
    double Mu(double w) const;
};

struct THygroMaterial
{
    std::string name;
    double heatCapacity = 0.0; // dry rho c, J/(m³ K)
    double lambdaDry = 0.0;    // W/(m K)
    double lambdaSlope = 0.0;  // dlambda/dw, W m²/(m K kg)
    TStorage storage;
    TLiquid liquid;
    TVapour vapour;

    // False for a material that has no hygric data (vapour diffusion only).
    bool Hygric() const { return storage.kind != TStorageKind::None; }
    double Lambda(double w) const { return lambdaDry + lambdaSlope * w; }
};

// The factor b of the storage approximation through (0.8, w80) and (1, wf);
// 0 where w80 and wf do not allow one (w80 <= 0 or w80 >= 0.8 wf).
double StorageFactorB(double w80, double wf);
// The liquid transport coefficient for suction from the water absorption
// coefficient A (kg/(m² s^0.5)), m²/s.
double ApproxDws(double a, double wf, double w);

// A material from its dry values and the few hygric parameters: w80 and wf
// (kg/m³) and A (kg/(m² s^0.5)); w80 = wf = 0 makes it sorption-free and
// A = 0 liquid-free. Empty *error when fine, else a German message.
THygroMaterial MakeMaterial(const std::string& name, double lambda, double density,
                            double specificHeat, double mu, double w80, double wf, double a,
                            std::string* error);

} // namespace hygro

#endif
