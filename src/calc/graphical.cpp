// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/graphical.h"

#include "calc/satpressure.h"
#include "model/component.h"

#include <array>
#include <cmath>

namespace {

// Vapour resistance per metre of sd in the graphical method, m*h*Pa/kg.
constexpr double kResistancePerSd = 1.5e6;

// The construction's working state: the points in slots 0..2n, of which
// 0..last are in use.
class TConstruction
{
public:
    // Works in r's own vectors, so that a result computed again keeps its
    // memory.
    TConstruction(const TComponent& c, TGraphicalResult& r)
        : m_c(c),
          m_layers(*c.GetLayers()),
          m_r(r),
          m_n(m_layers.GetCount()),
          m_points(r.points),
          m_segResistance(r.segResistances),
          m_segFlux(r.segFluxes)
    {
        const size_t slots = 2 * static_cast<size_t>(m_n) + 1;
        m_points.assign(slots, TVapourPoint());
        m_segResistance.assign(slots, 0.0);
        m_segFlux.assign(slots, 0.0);
    }

    void Thermal();
    void Vapour();

private:
    void FindTangentPoint(int first, int last, double lineStart, int s, double h);
    void InsertPoint(int j, double temp);
    void Condensate();
    void Finish();

    const TComponent& m_c;
    const TLayerList& m_layers;
    TGraphicalResult& m_r;
    const int m_n;
    std::vector<TVapourPoint>& m_points;
    std::vector<double>& m_segResistance;
    std::vector<double>& m_segFlux;
    int m_last = 1;
};

void TConstruction::Thermal()
{
    const int n = m_n;
    const double rsi = m_c.GetRsi();
    const double ti = m_c.GetInsideTemp();
    auto layerResistance = [this](int k) {
        const TLayer* l = m_layers.GetAt(k);
        return l->GetThickness() / l->GetLambda();
    };
    double sumR = 0.0;
    for (int k = 0; k < n; ++k)
        sumR += layerResistance(k);
    const double rt = sumR + rsi + m_c.GetRse();
    m_r.uValue = 1.0 / rt;

    const double dT = ti - m_c.GetOutsideTemp();
    std::vector<double>& theta = m_r.boundaryTemps;
    theta.assign(static_cast<size_t>(n) + 1, 0.0);
    theta[0] = ti - rsi * m_r.uValue * dT;
    double rc = 0.0;
    for (int j = 1; j <= n; ++j) {
        rc += layerResistance(j - 1);
        theta[static_cast<size_t>(j)] = ti - (rc + rsi) * m_r.uValue * dT;
    }

    // Dew point of the inside air: power law (exponent 1/8.02, offset 109.8
    // degrees) at the inside air temperature and humidity. It is compared
    // with the inner surface temperature; taken at the surface temperature
    // itself it would always lie below it and never warn.
    m_r.dewPoint =
        std::pow(m_c.GetInsideHumidity() / 100.0, 0.12468827930174564) * (109.8 + ti) - 109.8;
}

void TConstruction::Vapour()
{
    const int n = m_n;
    const int S = kSamplesPerLayer;
    const std::vector<double>& theta = m_r.boundaryTemps;
    const size_t samples = (static_cast<size_t>(n) + 2) * static_cast<size_t>(S);
    m_r.sampleTemps.resize(samples);
    m_r.sampleSatPressures.resize(samples);
    double* sampleTemp = m_r.sampleTemps.data();
    double* sampleSat = m_r.sampleSatPressures.data();

    m_points[0] = {0, SatPressure(theta[0]) * m_c.GetInsideHumidity() / 100.0, theta[0], false};
    m_points[1] = {S * n,
                   SatPressure(theta[static_cast<size_t>(n)]) * m_c.GetOutsideHumidity() / 100.0,
                   theta[static_cast<size_t>(n)], false};
    m_last = 1;

    double sumD = 0.0;
    double z = 0.0;
    for (int k = 0; k < n; ++k) {
        const TLayer* l = m_layers.GetAt(k);
        sumD += l->GetThickness();
        z += l->GetThickness() * l->GetMuMax();
    }

    double maxSat = 0.0;
    double u = 0.0;
    std::array<double, kSamplesPerLayer> along;
    bool tested = false;
    for (int s = 0; s <= n + 1; ++s) {
        double tStart, tEnd;
        if (s == 0) {
            tStart = m_c.GetInsideTemp();
            tEnd = theta[0];
        } else if (s <= n) {
            tStart = theta[static_cast<size_t>(s - 1)];
            tEnd = theta[static_cast<size_t>(s)];
        } else {
            tStart = theta[static_cast<size_t>(n)];
            tEnd = m_c.GetOutsideTemp();
        }

        // The curve in plain loops: the saturation pressures are most of
        // the work, the temperatures alone vectorise, and the running
        // position along the line is summed beside the pressures, where its
        // additions cost no time of their own.
        double* segTemp = sampleTemp + static_cast<size_t>(S) * static_cast<size_t>(s);
        double* segSat = sampleSat + static_cast<size_t>(S) * static_cast<size_t>(s);
        const double span = tStart - tEnd;
        for (int k = 0; k < S; ++k)
            segTemp[k] = tStart - k * span / S;
        const bool inLayer = s >= 1 && s <= n;
        if (!inLayer) {
            for (int k = 0; k < S; ++k)
                segSat[k] = SatPressure(segTemp[k]);
        } else {
            const double o = m_layers.GetAt(s - 1)->GetThickness() / sumD * (n - m_last + 1);
            for (int k = 0; k < S; ++k) {
                segSat[k] = SatPressure(segTemp[k]);
                along[static_cast<size_t>(k)] = u;
                u += o;
            }
        }
        for (int k = 0; k < S; ++k)
            maxSat = segSat[k] > maxSat ? segSat[k] : maxSat;
        if (!inLayer)
            continue;

        const double slope = (m_points[static_cast<size_t>(m_last)].pressure -
                              m_points[static_cast<size_t>(m_last - 1)].pressure) /
                             (static_cast<double>(S) * n);
        const double pStart = m_points[static_cast<size_t>(m_last - 1)].pressure;
        const double lineStart = pStart + slope * along[0];
        int first = -1, last = -1;
        for (int k = 0; k < S; ++k) {
            if (pStart + slope * along[static_cast<size_t>(k)] >= segSat[k]) {
                if (first < 0)
                    first = S * s + k;
                last = S * s + k;
            }
        }

        if (first >= 0 && last - first > 5) {
            FindTangentPoint(first, last, lineStart, s, (tEnd - tStart) / S);
            tested = true;
        }
    }
    m_r.maxSatPressure = maxSat;

    z = kResistancePerSd * z;
    m_r.diffResistance = z;
    m_r.diffFlux =
        std::fabs(m_points[0].pressure - m_points[static_cast<size_t>(m_last)].pressure) / z;

    if (tested)
        Condensate();
    Finish();
}

void TConstruction::FindTangentPoint(int first, int last, double lineStart, int s, double h)
{
    const int S = kSamplesPerLayer;
    const std::vector<double>& sampleTemp = m_r.sampleTemps;
    const std::vector<double>& sampleSat = m_r.sampleSatPressures;
    m_points[static_cast<size_t>(m_last)].substituteMark = false;

    // Walk the contact run and look for the sample whose tangent to the
    // saturation curve passes through the line's value at the segment start.
    static const double kLn10 = std::log(10.0);
    bool matched = false;
    int match = -1;
    for (int a = first - S * s; a <= last - S * s; ++a) {
        const size_t j = static_cast<size_t>(a + S * s);
        const double x = sampleTemp[j];
        const double p = sampleSat[j];
        double slope;
        if (x >= 0.0)
            slope = p * kLn10 * 7.5 * 237.3 * h / ((237.3 + x) * (237.3 + x));
        else
            slope = p * 22.5 * 273.0 * h / ((273.0 + x) * (273.0 + x));
        const double c = p - a * slope;
        if (std::fabs(lineStart - c) < 10.0) {
            matched = true;
            match = a + S * s;
        } else if (matched) {
            break;
        }
    }

    if (matched) {
        InsertPoint(match, sampleTemp[static_cast<size_t>(match)]);
        return;
    }

    // No tangent: fall back to the contact itself or the layer's boundary.
    if (s <= 2) {
        InsertPoint(last, sampleTemp[static_cast<size_t>(last)]);
    } else {
        if (m_points[static_cast<size_t>(m_last - 1)].sample - S * (m_last - 1) >= 95)
            return;
        InsertPoint(S * s, m_r.boundaryTemps[static_cast<size_t>(s - 1)]);
    }
    m_points[static_cast<size_t>(m_last)].substituteMark = true;
}

void TConstruction::InsertPoint(int j, double temp)
{
    // The outer end moves one slot on; its mark stays in the slot.
    ++m_last;
    const size_t lp = static_cast<size_t>(m_last);
    const bool mark = m_points[lp].substituteMark;
    m_points[lp] = m_points[lp - 1];
    m_points[lp].substituteMark = mark;
    const bool innerMark = m_points[lp - 1].substituteMark;
    m_points[lp - 1] = {j - kSamplesPerLayer, m_r.sampleSatPressures[static_cast<size_t>(j)], temp,
                        innerMark};
}

void TConstruction::Condensate()
{
    const int S = kSamplesPerLayer;
    const int n = m_n;
    const int lp = m_last;

    int pos = 0;
    int q = 0;
    for (int m = 0; m < n && pos < m_points[static_cast<size_t>(lp)].sample; ++m) {
        pos += S;
        const TLayer* l = m_layers.GetAt(m);
        const double sd = l->GetThickness() * l->GetMuMax();
        const size_t qq = static_cast<size_t>(q);
        if (q < lp && pos > m_points[qq + 1].sample) {
            // The next point lies inside layer m: split the layer's resistance.
            const double f = static_cast<double>(pos - m_points[qq + 1].sample) / S;
            m_segResistance[qq] += (1.0 - f) * sd;
            m_segResistance[qq + 1] = f * sd;
            ++q;
            if (q < lp && pos == m_points[static_cast<size_t>(q) + 1].sample)
                ++q;
        } else {
            m_segResistance[qq] += sd;
        }
    }

    // Fluxes keep their direction, inside to outside positive: a point where
    // more vapour leaves than arrives dries, it collects nothing.
    for (int i = 0; i < lp; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (m_segResistance[k] > 0.0) {
            m_segResistance[k] = kResistancePerSd * m_segResistance[k];
            m_segFlux[k] = (m_points[k].pressure - m_points[k + 1].pressure) / m_segResistance[k];
        }
    }

    // Points joined by a part without resistance are one place: it collects
    // what the last part with resistance brings minus what the next one takes
    // away. A chain that reaches the inner surface collects nothing inside.
    double condensate = 0.0;
    int arriving = m_segResistance[0] > 0.0 ? 0 : -1;
    for (int i = 1; i < lp; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (!(m_segResistance[k] > 0.0))
            continue;
        if (arriving >= 0) {
            const double net = m_segFlux[static_cast<size_t>(arriving)] - m_segFlux[k];
            if (net > 0.0)
                condensate += net * m_c.GetCondHours();
        }
        arriving = i;
    }
    m_r.condensate = condensate;

    const double ps = SatPressure(m_c.GetEvapTempInside());
    const double dpi = ps - ps * m_c.GetEvapHumidityInside() / 100.0;
    const double dpa = ps - ps * m_c.GetEvapHumidityOutside() / 100.0;
    m_r.evaporation =
        (dpi / m_segResistance[0] + dpa / m_segResistance[static_cast<size_t>(lp - 1)]) *
        m_c.GetEvapHours();
}

void TConstruction::Finish()
{
    const size_t count = static_cast<size_t>(m_last) + 1;
    m_points.resize(count);
    m_segResistance.resize(count - 1);
    m_segFlux.resize(count - 1);
}

} // namespace

void ComputeGraphical(const TComponent& component, TGraphicalResult* result)
{
    TGraphicalResult& r = *result;
    const int n = component.GetLayers()->GetCount();
    if (!component.IsValid() || n == 0) {
        r = TGraphicalResult();
        return;
    }
    r.computed = true;
    r.layerCount = n;
    r.samplesPerLayer = kSamplesPerLayer;
    r.condensate = 0.0;
    r.evaporation = 0.0;
    TConstruction construction(component, r);
    construction.Thermal();
    construction.Vapour();
}

TGraphicalResult ComputeGraphical(const TComponent& component)
{
    TGraphicalResult r;
    ComputeGraphical(component, &r);
    return r;
}
