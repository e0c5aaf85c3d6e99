// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/dynamic.h"

#include "model/numtext.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDayS = 86400.0;
// Beyond this sum of d/delta the matrix elements near e^(2*300) leave double
// range in the products; the wave is then damped by more than 1e-130 anyway.
constexpr double kMaxXi = 300.0;

struct TPrepared
{
    double xi = 0.0;     // d/delta at the full frequency
    double delta = 0.0;  // m at the full frequency
    double lambda = 0.0; // W/(m*K)
    double r = 0.0;      // d/lambda for a layer without mass
};

// The layer's matrix from cosh and sinh of (1 + i) xi at the depth ds.
TTransferMatrix LayerMatrix(const TPrepared& p, double ds, TComplex coshG, TComplex sinhG)
{
    TTransferMatrix m;
    m.z11 = coshG;
    m.z22 = coshG;
    m.z12 = -ds / (2.0 * p.lambda) * TComplex(1.0, -1.0) * sinhG;
    m.z21 = -p.lambda / ds * TComplex(1.0, 1.0) * sinhG;
    return m;
}

TTransferMatrix ResistanceMatrix(double r)
{
    TTransferMatrix m;
    m.z12 = -r;
    return m;
}

// The layers' product alone, inside first, at the full frequency.
TTransferMatrix LayersMatrix(const std::vector<TPrepared>& layers)
{
    TTransferMatrix z;
    for (const TPrepared& p : layers) {
        if (p.xi == 0.0) {
            z = Multiply(ResistanceMatrix(p.r), z);
            continue;
        }
        const double ex = std::exp(p.xi);
        const double ch = 0.5 * (ex + 1.0 / ex);
        const double sh = 0.5 * (ex - 1.0 / ex);
        const double c = std::cos(p.xi);
        const double sn = std::sin(p.xi);
        z = Multiply(LayerMatrix(p, p.delta, TComplex(ch * c, sh * sn), TComplex(sh * c, ch * sn)),
                     z);
    }
    return z;
}

// Walks the frequency from 0 to omega in equal steps of sqrt(omega): there
// e^((1+i) xi s) grows by one fixed factor per step, so each step costs a few
// products instead of exp, cos and sin per layer.
class TFrequencyWalk
{
public:
    TFrequencyWalk(const std::vector<TPrepared>& layers, int steps)
        : m_layers(layers),
          m_steps(steps)
    {
        for (const TPrepared& p : layers) {
            const double x = p.xi / steps;
            m_upStep.push_back(std::polar(std::exp(x), x));
            m_downStep.push_back(std::polar(std::exp(-x), -x));
        }
        m_up.assign(layers.size(), TComplex(1.0, 0.0));
        m_down.assign(layers.size(), TComplex(1.0, 0.0));
    }

    // The layers' matrix at the next step k (1..steps), s = k/steps.
    TTransferMatrix Next(int k)
    {
        const double s = static_cast<double>(k) / m_steps;
        TTransferMatrix z;
        for (size_t i = 0; i < m_layers.size(); ++i) {
            const TPrepared& p = m_layers[i];
            if (p.xi == 0.0) {
                z = Multiply(ResistanceMatrix(p.r), z);
                continue;
            }
            m_up[i] *= m_upStep[i];
            m_down[i] *= m_downStep[i];
            z = Multiply(LayerMatrix(p, p.delta / s, 0.5 * (m_up[i] + m_down[i]),
                                     0.5 * (m_up[i] - m_down[i])),
                         z);
        }
        return z;
    }

private:
    const std::vector<TPrepared>& m_layers;
    int m_steps;
    std::vector<TComplex> m_upStep, m_downStep, m_up, m_down;
};

// Z_se * M * Z_si.
TTransferMatrix WithSurfaces(const TTransferMatrix& m, double rsi, double rse)
{
    TTransferMatrix a = m;
    a.z12 = m.z12 - rsi * m.z11;
    a.z22 = m.z22 - rsi * m.z21;
    TTransferMatrix z = a;
    z.z11 = a.z11 - rse * a.z21;
    z.z12 = a.z12 - rse * a.z22;
    return z;
}

double Hours(double radians, double periodS)
{
    return radians / (2.0 * kPi) * periodS / 3600.0;
}

bool Finite(const TTransferMatrix& z)
{
    for (const TComplex& v : {z.z11, z.z12, z.z21, z.z22})
        if (!std::isfinite(v.real()) || !std::isfinite(v.imag()))
            return false;
    return true;
}

wxString LayerName(const TLayer& l, int index)
{
    wxString s = CFormat("Schicht %d", index + 1);
    if (!l.GetMaterial().empty())
        s += " (" + l.GetMaterial() + ")";
    return s;
}

} // namespace

TTransferMatrix Multiply(const TTransferMatrix& a, const TTransferMatrix& b)
{
    TTransferMatrix z;
    z.z11 = a.z11 * b.z11 + a.z12 * b.z21;
    z.z12 = a.z11 * b.z12 + a.z12 * b.z22;
    z.z21 = a.z21 * b.z11 + a.z22 * b.z21;
    z.z22 = a.z21 * b.z12 + a.z22 * b.z22;
    return z;
}

TDynamicResult ComputeDynamicLayers(const std::vector<TDynamicLayer>& layers, double rsi,
                                    double rse, double periodS)
{
    TDynamicResult r;
    r.periodH = periodS / 3600.0;
    r.rsi = rsi;
    r.rse = rse;
    if (layers.empty())
        return r;

    std::vector<TPrepared> prepared;
    prepared.reserve(layers.size());
    double rt = rsi + rse;
    double xiSum = 0.0;
    for (const TDynamicLayer& l : layers) {
        TPrepared p;
        p.lambda = l.lambda;
        p.r = l.thickness / l.lambda;
        rt += p.r;
        if (l.heatCapacity > 0.0 && l.thickness > 0.0) {
            p.delta = std::sqrt(l.lambda * periodS / (kPi * l.heatCapacity));
            p.xi = l.thickness / p.delta;
        }
        xiSum += p.xi;
        r.deltaM.push_back(p.delta);
        prepared.push_back(p);
    }
    if (!(rt > 0.0) || !std::isfinite(rt)) {
        r.fault = wxString::FromUTF8(
            "Sommerverhalten nicht berechenbar: das Bauteil hat keinen Wärmedurchlasswiderstand.");
        return r;
    }
    if (!(xiSum <= kMaxXi)) {
        r.fault = CFormat("Sommerverhalten nicht berechenbar: das Bauteil ist für eine Periode von "
                          "%g h zu dick (Summe d/δ über %g).",
                          r.periodH, kMaxXi);
        return r;
    }
    r.uValue = 1.0 / rt;

    // The delays are followed from T = infinity (Y12 = U, Z11 = 1, both
    // without phase) to the period in steps that turn the phase by well
    // under pi, so that a delay beyond the period keeps its whole periods.
    const int steps = 4 + static_cast<int>(std::ceil(1.5 * xiSum));
    double y12Lag = 0.0;
    double tavLag = 0.0;
    TComplex prevY12(r.uValue, 0.0);
    TComplex prevZ11(1.0, 0.0);
    TFrequencyWalk walk(prepared, steps);
    for (int k = 1; k < steps; ++k) {
        const TTransferMatrix layersK = walk.Next(k);
        const TComplex y12 = -1.0 / WithSurfaces(layersK, rsi, rse).z12;
        y12Lag -= std::arg(y12 / prevY12);
        tavLag += std::arg(layersK.z11 / prevZ11);
        prevY12 = y12;
        prevZ11 = layersK.z11;
    }
    // The last step exactly, from the functions themselves.
    const TTransferMatrix layersZ = LayersMatrix(prepared);
    y12Lag -= std::arg(-1.0 / WithSurfaces(layersZ, rsi, rse).z12 / prevY12);
    tavLag += std::arg(layersZ.z11 / prevZ11);
    r.z = WithSurfaces(layersZ, rsi, rse);
    if (!Finite(r.z)) {
        r.fault = "Sommerverhalten nicht berechenbar: die Matrix des Bauteils ist nicht endlich.";
        return r;
    }

    const double toH = periodS / (2.0 * kPi);
    r.y11 = -r.z.z11 / r.z.z12;
    r.y22 = -r.z.z22 / r.z.z12;
    r.y12 = -1.0 / r.z.z12;
    r.y11ShiftH = Hours(std::arg(r.y11), periodS);
    r.y22ShiftH = Hours(std::arg(r.y22), periodS);
    r.y12DelayH = Hours(y12Lag, periodS);
    r.decrement = std::abs(r.y12) / r.uValue;
    r.kappa1 = toH * std::abs((r.z.z11 - 1.0) / r.z.z12) / 1000.0;
    r.kappa2 = toH * std::abs((r.z.z22 - 1.0) / r.z.z12) / 1000.0;
    // q1 = 0: theta2 = Z11 * theta1 over the layers alone.
    r.tav = 1.0 / std::abs(layersZ.z11);
    r.phaseShiftH = Hours(tavLag, periodS);
    r.computed = true;
    return r;
}

TDynamicResult ComputeDynamic(const TComponentData& data)
{
    const TLayerList& list = data.layers;
    std::vector<TDynamicLayer> layers;
    std::vector<int> equivalent;
    for (int i = 0; i < list.GetCount(); ++i) {
        const TLayer& l = *list.GetAt(i);
        TDynamicLayer d;
        d.thickness = l.GetThickness();
        d.lambda = l.GetLambda();
        const auto fault = [i](const wxString& text) {
            TDynamicResult r;
            r.faultLayer = i;
            r.fault = "Sommerverhalten nicht berechenbar: " + text;
            return r;
        };
        if (!std::isfinite(d.thickness) || d.thickness < 0.0 || !std::isfinite(d.lambda) ||
            !(d.lambda > 0.0)) {
            return fault(LayerName(l, i) +
                         wxString::FromUTF8(" hat keine gültige Dicke oder Wärmeleitfähigkeit."));
        }
        if (l.GetAirLayer().IsSet()) {
            // An air layer stores next to nothing: a resistance alone.
            layers.push_back(d);
            continue;
        }
        const double rho = l.GetDensity();
        const double c = l.GetSpecificHeat();
        if (!(rho > 0.0 && std::isfinite(rho)) || !(c > 0.0 && std::isfinite(c))) {
            return fault(
                LayerName(l, i) + " ohne " +
                (rho > 0.0 ? wxString::FromUTF8("spez. Wärmekapazität") : wxString("Rohdichte")) +
                ".");
        }
        d.heatCapacity = rho * c;
        const TLayerBridge& b = l.GetBridge();
        if (b.IsSet()) {
            if (!(b.lambda > 0.0 && std::isfinite(b.lambda)) || !(b.fraction < 1.0) ||
                !(b.density > 0.0 && std::isfinite(b.density)) ||
                !(b.specificHeat > 0.0 && std::isfinite(b.specificHeat))) {
                return fault(LayerName(l, i) +
                             wxString::FromUTF8(": der zweite Baustoff braucht "
                                                "Wärmeleitfähigkeit, Rohdichte und "
                                                "spez. Wärmekapazität."));
            }
            // One equivalent layer: lambda and rho*c weighted by area.
            const double f = b.fraction;
            d.lambda = (1.0 - f) * d.lambda + f * b.lambda;
            d.heatCapacity = (1.0 - f) * d.heatCapacity + f * b.density * b.specificHeat;
            equivalent.push_back(i);
        }
        layers.push_back(d);
    }
    double rsi = data.rsi;
    double rse = data.rse;
    if (const TComponentType* kind = FindComponentType(data.type)) {
        rsi = kind->rsi6946;
        rse = kind->rse6946;
    }
    TDynamicResult r = ComputeDynamicLayers(layers, rsi, rse, kDayS);
    r.equivalentLayers = std::move(equivalent);
    return r;
}
