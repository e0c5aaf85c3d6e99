// SPDX-License-Identifier: GPL-3.0-or-later

#include "hygro/hygromaterial.h"

#include <algorithm>
#include <cmath>

namespace hygro {

namespace {

// Storage beyond free saturation: condensate fills the pores at a vapour
// pressure barely above saturation (100 kg/m³ for 0.1 % of it).
constexpr double kOverSaturationSlope = 1e5; // kg/m³ per unit of phi

// A sorption-free material still holds the vapour of its pore air.
constexpr double kPoreVapour = 0.01; // kg/m³ at phi = 1

// Index i of the segment [x_i, x_i+1] holding x (clamped to the table).
std::size_t Segment(const TTable& t, double x)
{
    const auto it =
        std::upper_bound(t.begin(), t.end(), x,
                         [](double v, const std::pair<double, double>& p) { return v < p.first; });
    std::size_t i = static_cast<std::size_t>(it - t.begin());
    if (i == 0)
        return 0;
    return std::min(i - 1, t.size() - 2);
}

} // namespace

double SatPressure(double t, double* derivative)
{
    if (t >= 0.0) {
        constexpr double kLn10 = 2.302585092994046;
        const double p = 610.78 * std::exp(kLn10 * 7.5 * t / (237.3 + t));
        *derivative = p * kLn10 * 7.5 * 237.3 / ((237.3 + t) * (237.3 + t));
        return p;
    }
    const double p = 610.5 * std::exp(22.5 * t / (273.0 + t));
    *derivative = p * 22.5 * 273.0 / ((273.0 + t) * (273.0 + t));
    return p;
}

double AirVapourPermeability(double t)
{
    return kAirVapourDiffusivity / (kGasConstantVapour * (t + kKelvin));
}

void TStorage::Eval(double phi, double* w, double* dw) const
{
    const double p = std::min(phi, 1.0);
    switch (kind) {
    case TStorageKind::None:
        *w = kPoreVapour * p;
        *dw = kPoreVapour;
        break;
    case TStorageKind::Approx:
        *w = wf * (b - 1.0) * p / (b - p);
        *dw = wf * (b - 1.0) * b / ((b - p) * (b - p));
        break;
    case TStorageKind::Table: {
        if (table.size() < 2) {
            *w = 0.0;
            *dw = 0.0;
            break;
        }
        const std::size_t i = Segment(table, p);
        const auto& [x0, y0] = table[i];
        const auto& [x1, y1] = table[i + 1];
        *dw = (y1 - y0) / (x1 - x0);
        *w = std::max(0.0, y0 + (p - x0) * *dw);
        break;
    }
    case TStorageKind::Suction: {
        const double rt = kWaterDensity * kGasConstantVapour * tRef;
        const double suction = -rt * std::log(std::max(p, 1e-12));
        if (suction <= 0.0) {
            *w = wf;
            *dw = 0.0;
            break;
        }
        const double s = std::pow(a * suction, n);
        *w = wf * std::pow(1.0 + s, -m);
        const double dwds = -wf * m * std::pow(1.0 + s, -m - 1.0) * n * s / suction;
        *dw = dwds * (-rt / std::max(p, 1e-12));
        break;
    }
    }
    if (phi > 1.0) {
        *dw = kOverSaturationSlope;
        *w += (phi - 1.0) * *dw;
    }
}

double TLiquid::PhiConductivity(double phi, double w, double dw) const
{
    switch (kind) {
    case TLiquidKind::None:
        return 0.0;
    case TLiquidKind::Approx:
        return ApproxDws(a, wf, std::min(w, wf)) * dw;
    case TLiquidKind::Table: {
        if (table.size() < 2 || w < table.front().first)
            return 0.0;
        if (w >= table.back().first)
            return table.back().second * dw;
        const std::size_t i = Segment(table, w);
        const auto& [x0, y0] = table[i];
        const auto& [x1, y1] = table[i + 1];
        const double f = (w - x0) / (x1 - x0);
        return std::exp(std::log(y0) + f * (std::log(y1) - std::log(y0))) * dw;
    }
    case TLiquidKind::Conductivity: {
        const double x = std::min(w, wf > 0.0 ? wf : w) - w0;
        double e = 0.0;
        double power = 1.0;
        for (double c : coefficients) {
            e += c * power;
            power *= x;
        }
        // Kelvin: grad p_l = rho_w R_v T grad(phi) / phi.
        return std::exp(e) * kWaterDensity * kGasConstantVapour * tRef / std::max(phi, 1e-6);
    }
    }
    return 0.0;
}

double TVapour::Mu(double w) const
{
    if (wf <= 0.0)
        return muDry;
    const double s = std::max(1.0 - w / wf, 1e-3);
    return muDry * (c1 * s * s + c2) / s;
}

double StorageFactorB(double w80, double wf)
{
    if (w80 <= 0.0 || w80 >= 0.8 * wf)
        return 0.0;
    return 0.8 * (wf - w80) / (0.8 * wf - w80);
}

double ApproxDws(double a, double wf, double w)
{
    if (a <= 0.0 || wf <= 0.0)
        return 0.0;
    const double r = a / wf;
    constexpr double kLn1000 = 6.907755278982137;
    return 3.8 * r * r * std::exp(kLn1000 * (w / wf - 1.0));
}

THygroMaterial MakeMaterial(const std::string& name, double lambda, double density,
                            double specificHeat, double mu, double w80, double wf, double a,
                            std::string* error)
{
    THygroMaterial m;
    m.name = name;
    error->clear();
    const std::string what = "Material \"" + name + "\": ";
    if (!(lambda > 0.0))
        *error = what + "Wärmeleitfähigkeit muss größer als 0 sein";
    else if (!(density > 0.0) || !(specificHeat > 0.0))
        *error = what + "Rohdichte und spezifische Wärmekapazität fehlen";
    else if (!(mu >= 1.0))
        *error = what + "Diffusionswiderstandszahl muss mindestens 1 sein";
    else if (!(w80 >= 0.0) || !(wf >= 0.0) || !(a >= 0.0))
        *error = what + "Feuchtekennwerte dürfen nicht negativ sein";
    else if (wf > 0.0 && StorageFactorB(w80, wf) <= 0.0)
        *error = what + "w80 muss größer als 0 und kleiner als 0,8 · wf sein";
    else if (a > 0.0 && wf <= 0.0)
        *error = what + "ein Wasseraufnahmekoeffizient braucht den freien Wassergehalt wf";
    if (!error->empty())
        return m;
    m.heatCapacity = density * specificHeat;
    m.lambdaDry = lambda;
    m.vapour.muDry = mu;
    if (wf > 0.0) {
        m.storage.kind = TStorageKind::Approx;
        m.storage.wf = wf;
        m.storage.b = StorageFactorB(w80, wf);
    }
    if (a > 0.0) {
        m.liquid.kind = TLiquidKind::Approx;
        m.liquid.a = a;
        m.liquid.wf = wf;
    }
    return m;
}

} // namespace hygro
