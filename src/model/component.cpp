// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/component.h"

#include "model/numtext.h"
#include "model/satpressure.h"

#include <algorithm>
#include <cmath>
#include <utility>

TComponent::TComponent(double insideTemp, double outsideTemp, double insideHumidity,
                       double outsideHumidity, double rsi, double rse)
    : m_insideTemp(insideTemp),
      m_outsideTemp(outsideTemp),
      m_insideHumidity(insideHumidity),
      m_outsideHumidity(outsideHumidity),
      m_rsi(rsi),
      m_rse(rse)
{
    for (int i = 0; i < kComponentTypeCount; ++i)
        m_typeNames[static_cast<size_t>(i)] = ComponentTypeName(i);
}

TComponent::TComponent(const TComponent& other)
    : TComponent(other.m_insideTemp, other.m_outsideTemp, other.m_insideHumidity,
                 other.m_outsideHumidity, other.m_rsi, other.m_rse)
{
    m_layers = other.m_layers;
    Assign(other);
}

void TComponent::Assign(const TComponent& other)
{
    m_insideTemp = other.m_insideTemp;
    m_outsideTemp = other.m_outsideTemp;
    m_insideHumidity = other.m_insideHumidity;
    m_outsideHumidity = other.m_outsideHumidity;
    m_rsi = other.m_rsi;
    m_rse = other.m_rse;
    m_evapTempInside = other.m_evapTempInside;
    m_evapTempOutside = other.m_evapTempOutside;
    m_evapHumidityInside = other.m_evapHumidityInside;
    m_evapHumidityOutside = other.m_evapHumidityOutside;
    m_condHours = other.m_condHours;
    m_evapHours = other.m_evapHours;
    m_type = other.m_type;
    m_proofSettings = other.m_proofSettings;
    m_samplesPerLayer = other.m_samplesPerLayer;
    m_maxSatPressure = other.m_maxSatPressure;
    const TLayerList& src = other.m_layers;
    const int n = std::min(src.GetCount(), m_layers.GetCount());
    for (int i = 0; i < n; ++i)
        m_layers.SetAt(i, *src.GetAt(i));
    FreeResults();
}

void TComponent::RestoreState(const TComponent& other)
{
    m_layers = other.m_layers;
    Assign(other);
    m_valid = other.m_valid;
    if (m_valid && m_layers.GetCount() > 0) {
        m_maxSatPressure = 0.0;
        Recalculate();
    }
    NotifyRecalculated();
}

const TProofResult& TComponent::GetProof() const
{
    if (!m_proofDone || m_proofType != m_type || m_proofFor != m_proofSettings ||
        !(m_proofLayers == m_layers)) {
        m_proof = ComputeMoistureProof(m_layers, m_type, m_proofSettings);
        m_proofLayers = m_layers;
        m_proofFor = m_proofSettings;
        m_proofType = m_type;
        m_proofDone = true;
    }
    return m_proof;
}

void TComponent::ChangeProofSettings(const TProofSettings& s)
{
    m_proofSettings = s;
    if (m_listener)
        m_listener->ComponentModified();
    NotifyRecalculated();
}

void TComponent::AllocResults(int n)
{
    if (n == m_allocLayers)
        return;
    FreeResults();
    const size_t layers = static_cast<size_t>(std::max(n, 0));
    const size_t points = 2 * layers + 1;
    const size_t samples = (layers + 2) * static_cast<size_t>(m_samplesPerLayer) + 1;
    m_boundaryTemps.assign(layers + 1, 0.0);
    m_segResistance.assign(points, 0.0);
    m_segFlux.assign(points, 0.0);
    m_pointPressure.assign(points, 0.0);
    m_pointTemp.assign(points, 0.0);
    m_pointSample.assign(points, 0);
    m_pointFlag.assign(points, 0);
    m_sampleSatPressure.assign(samples, 0.0);
    m_sampleTemp.assign(samples, 0.0);
    m_layerResistance.assign(layers, 0.0);
    m_allocLayers = n;
}

void TComponent::FreeResults()
{
    m_boundaryTemps.clear();
    m_segResistance.clear();
    m_segFlux.clear();
    m_pointPressure.clear();
    m_pointTemp.clear();
    m_pointSample.clear();
    m_pointFlag.clear();
    m_sampleSatPressure.clear();
    m_sampleTemp.clear();
    m_layerResistance.clear();
    m_allocLayers = 0;
}

bool TComponent::SetClimate(bool modify, const wxString& outsideTemp, const wxString& insideTemp,
                            const wxString& outsideHumidity, const wxString& insideHumidity,
                            int type)
{
    double ta = 0.0, ti = 0.0;
    if (!ParseDecimal(outsideTemp, &ta) || !ParseDecimal(insideTemp, &ti))
        return false;
    m_outsideTemp = ta;
    m_insideTemp = ti;

    double rfa = 0.0, rfi = 0.0;
    if (!ParseDecimal(outsideHumidity, &rfa) || !ParseDecimal(insideHumidity, &rfi))
        return false;
    ApplyClimate(modify, ta, ti, rfa, rfi, type);
    return true;
}

void TComponent::ApplyClimate(bool modify, double outsideTemp, double insideTemp,
                              double outsideHumidity, double insideHumidity, int type)
{
    m_outsideTemp = outsideTemp;
    m_insideTemp = insideTemp;
    m_outsideHumidity = outsideHumidity;
    m_insideHumidity = insideHumidity;
    SetTypeWithResistances(type);
    m_valid = true;
    m_maxSatPressure = 0.0;

    if (m_layers.GetCount() > 0) {
        Recalculate();
        if (modify && m_listener)
            m_listener->ComponentModified();
        NotifyRecalculated();
    }
}

void TComponent::SetTypeWithResistances(int type)
{
    if (const TComponentType* kind = FindComponentType(type)) {
        m_rsi = kind->rsi;
        m_rse = kind->rse;
    }
    m_type = type;
}

void TComponent::SetLayers(TLayerList layers)
{
    m_layers = std::move(layers);
    if (m_listener)
        m_listener->ComponentModified();
    if (m_valid && m_layers.GetCount() > 0) {
        Recalculate();
        NotifyRecalculated();
    }
}

void TComponent::NotifyRecalculated()
{
    if (m_listener)
        m_listener->ComponentRecalculated();
}

void TComponent::Recalculate()
{
    CalcThermal();
    CalcGlaser();
}

void TComponent::CalcThermal()
{
    const int n = m_layers.GetCount();
    AllocResults(n);

    double sumR = 0.0;
    for (int k = 0; k < n; ++k) {
        const TLayer* l = m_layers.GetAt(k);
        m_layerResistance[static_cast<size_t>(k)] = l->GetThickness() / l->GetLambda();
        sumR += m_layerResistance[static_cast<size_t>(k)];
    }
    const double rt = sumR + m_rsi + m_rse;
    m_uValue = 1.0 / rt;

    const double dT = m_insideTemp - m_outsideTemp;
    m_boundaryTemps[0] = m_insideTemp - m_rsi * m_uValue * dT;
    double rc = 0.0;
    for (int j = 1; j <= n; ++j) {
        rc += m_layerResistance[static_cast<size_t>(j - 1)];
        m_boundaryTemps[static_cast<size_t>(j)] = m_insideTemp - (rc + m_rsi) * m_uValue * dT;
    }

    // Dew point of the inside air: power law (exponent 1/8.02, offset 109.8
    // degrees) at the inside air temperature and humidity. It is compared
    // with the inner surface temperature; taken at the surface temperature
    // itself it would always lie below it and never warn.
    const double theta0 = m_boundaryTemps[0];
    if (theta0 != 0.0)
        m_dewPoint =
            std::pow(m_insideHumidity / 100.0, 0.12468827930174564) * (109.8 + m_insideTemp) -
            109.8;
}

void TComponent::CalcGlaser()
{
    const int n = m_layers.GetCount();
    const int S = m_samplesPerLayer;
    AllocResults(n);
    for (int i = 0; i <= 2 * n; ++i) {
        const size_t k = static_cast<size_t>(i);
        m_pointPressure[k] = 0.0;
        m_pointSample[k] = 0;
        m_pointTemp[k] = 0.0;
        m_segResistance[k] = 0.0;
        m_segFlux[k] = 0.0;
    }

    const double* theta = m_boundaryTemps.data();
    m_pointPressure[0] = SatPressure(theta[0]) * m_insideHumidity / 100.0;
    m_pointSample[0] = 0;
    m_pointTemp[0] = theta[0];
    m_pointPressure[1] = SatPressure(theta[n]) * m_outsideHumidity / 100.0;
    m_pointSample[1] = S * n;
    m_pointTemp[1] = theta[n];
    m_lastPoint = 1;

    m_condensate = 0.0;
    m_evaporation = 0.0;

    double sumD = 0.0;
    double z = 0.0;
    for (int k = 0; k < n; ++k) {
        const TLayer* l = m_layers.GetAt(k);
        sumD += l->GetThickness();
        z += l->GetThickness() * l->GetMuMax();
    }

    double u = 0.0;
    bool tested = false;
    for (int s = 0; s <= n + 1; ++s) {
        double tStart, tEnd;
        if (s == 0) {
            tStart = m_insideTemp;
            tEnd = theta[0];
        } else if (s <= n) {
            tStart = theta[s - 1];
            tEnd = theta[s];
        } else {
            tStart = theta[n];
            tEnd = m_outsideTemp;
        }
        const bool inLayer = s >= 1 && s <= n;

        const double slope = (m_pointPressure[static_cast<size_t>(m_lastPoint)] -
                              m_pointPressure[static_cast<size_t>(m_lastPoint - 1)]) /
                             (static_cast<double>(S) * n);
        const double pStart = m_pointPressure[static_cast<size_t>(m_lastPoint - 1)];
        const double o =
            inLayer ? m_layers.GetAt(s - 1)->GetThickness() / sumD * (n - m_lastPoint + 1) : 0.0;

        int first = -1, last = -1;
        double lineStart = 0.0;
        for (int k = 0; k < S; ++k) {
            const int j = S * s + k;
            const size_t jj = static_cast<size_t>(j);
            const double t = tStart - k * (tStart - tEnd) / S;
            m_sampleSatPressure[jj] = SatPressure(t);
            m_sampleTemp[jj] = t;
            if (inLayer) {
                const double line = pStart + slope * u;
                if (k == 0)
                    lineStart = line;
                if (line >= m_sampleSatPressure[jj]) {
                    if (first < 0)
                        first = j;
                    last = j;
                }
                u += o;
            }
            if (m_sampleSatPressure[jj] > m_maxSatPressure)
                m_maxSatPressure = m_sampleSatPressure[jj];
        }

        if (inLayer && first >= 0 && last - first > 5) {
            FindTangentPoint(first, last, lineStart, s, (tEnd - tStart) / S);
            tested = true;
        }
    }

    z = 1.5e6 * z;
    m_diffResistance = z;
    m_diffFlux =
        std::fabs(m_pointPressure[0] - m_pointPressure[static_cast<size_t>(m_lastPoint)]) / z;

    if (tested)
        CalcCondensate();
}

void TComponent::FindTangentPoint(int first, int last, double lineStart, int s, double h)
{
    const int S = m_samplesPerLayer;
    m_pointFlag[static_cast<size_t>(m_lastPoint)] = 0;

    // Walk the contact run and look for the sample whose tangent to the
    // saturation curve passes through the line's value at the segment start.
    static const double kLn10 = std::log(10.0);
    bool matched = false;
    int match = -1;
    for (int a = first - S * s; a <= last - S * s; ++a) {
        // The sample's own temperature (tStart + a*h up to rounding) and its
        // saturation pressure, already computed by the sampling.
        const size_t j = static_cast<size_t>(a + S * s);
        const double x = m_sampleTemp[j];
        const double p = m_sampleSatPressure[j];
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
        InsertPoint(match, m_sampleTemp[static_cast<size_t>(match)]);
        return;
    }

    // No tangent: fall back to the contact itself or the layer's boundary.
    if (s <= 2) {
        InsertPoint(last, m_sampleTemp[static_cast<size_t>(last)]);
    } else {
        if (m_pointSample[static_cast<size_t>(m_lastPoint - 1)] - S * (m_lastPoint - 1) >= 95)
            return;
        InsertPoint(S * s, m_boundaryTemps[static_cast<size_t>(s - 1)]);
    }
    m_pointFlag[static_cast<size_t>(m_lastPoint)] = 1;
}

void TComponent::InsertPoint(int j, double temp)
{
    const int S = m_samplesPerLayer;
    ++m_lastPoint;
    const size_t lp = static_cast<size_t>(m_lastPoint);
    m_pointPressure[lp] = m_pointPressure[lp - 1];
    m_pointSample[lp] = m_pointSample[lp - 1];
    m_pointTemp[lp] = m_pointTemp[lp - 1];
    m_pointPressure[lp - 1] = m_sampleSatPressure[static_cast<size_t>(j)];
    m_pointSample[lp - 1] = j - S;
    m_pointTemp[lp - 1] = temp;
}

void TComponent::CalcCondensate()
{
    const int S = m_samplesPerLayer;
    const int n = m_layers.GetCount();
    const int lp = m_lastPoint;

    int pos = 0;
    int q = 0;
    for (int m = 0; m < n && pos < m_pointSample[static_cast<size_t>(lp)]; ++m) {
        pos += S;
        const TLayer* l = m_layers.GetAt(m);
        const double sd = l->GetThickness() * l->GetMuMax();
        const size_t qq = static_cast<size_t>(q);
        if (q < lp && pos > m_pointSample[qq + 1]) {
            // The next point lies inside layer m: split the layer's resistance.
            const double f = static_cast<double>(pos - m_pointSample[qq + 1]) / S;
            m_segResistance[qq] += (1.0 - f) * sd;
            m_segResistance[qq + 1] = f * sd;
            ++q;
            if (q < lp && pos == m_pointSample[static_cast<size_t>(q) + 1])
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
            m_segResistance[k] = 1.5e6 * m_segResistance[k];
            m_segFlux[k] = (m_pointPressure[k] - m_pointPressure[k + 1]) / m_segResistance[k];
        }
    }

    // Points joined by a part without resistance are one place: it collects
    // what the last part with resistance brings minus what the next one takes
    // away. A chain that reaches the inner surface collects nothing inside.
    m_condensate = 0.0;
    int arriving = m_segResistance[0] > 0.0 ? 0 : -1;
    for (int i = 1; i < lp; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (!(m_segResistance[k] > 0.0))
            continue;
        if (arriving >= 0) {
            const double net = m_segFlux[static_cast<size_t>(arriving)] - m_segFlux[k];
            if (net > 0.0)
                m_condensate += net * m_condHours;
        }
        arriving = i;
    }

    const double ps = SatPressure(m_evapTempInside);
    const double dpi = ps - ps * m_evapHumidityInside / 100.0;
    const double dpa = ps - ps * m_evapHumidityOutside / 100.0;
    m_evaporation =
        (dpi / m_segResistance[0] + dpa / m_segResistance[static_cast<size_t>(lp - 1)]) *
        m_evapHours;
}
