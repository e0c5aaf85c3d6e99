// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/moistureproof.h"

#include "calc/dryingreserve.h"
#include "calc/glaser.h"
#include "calc/proofjudgement.h"
#include "calc/proofmu.h"
#include "model/componenttype.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>

namespace {

// fRsi after DIN 4108-2 takes these whatever the edition.
constexpr double kMouldRsi = 0.25;
constexpr double kMouldRse = 0.04;

// Why layer i (0-based) cannot be computed; false when it can.
bool LayerProblem(const TLayerList& layers, int i, TProofReason* why)
{
    const TLayer* l = layers.GetAt(i);
    const double values[] = {l->GetThickness(), l->GetLambda(), l->GetMuMin(), l->GetMuMax(),
                             l->GetDensity()};
    TProofReasonKind kind;
    if (!std::all_of(std::begin(values), std::end(values),
                     [](double v) { return std::isfinite(v); }))
        kind = TProofReasonKind::LayerNotFinite;
    else if (l->GetThickness() <= 0.0)
        kind = TProofReasonKind::LayerThickness;
    else if (l->GetLambda() <= 0.0)
        kind = TProofReasonKind::LayerLambda;
    else if (l->GetMuMin() < 1.0 || l->GetMuMax() < 1.0)
        kind = TProofReasonKind::LayerMuBelowOne;
    else if (l->GetMuMin() > l->GetMuMax())
        kind = TProofReasonKind::LayerMuOrder;
    else if (l->GetDensity() < 0.0)
        kind = TProofReasonKind::LayerDensity;
    else if (!std::isfinite(l->GetThickness() / l->GetLambda()) ||
             !std::isfinite(l->GetThickness() * l->GetMuMax()))
        kind = TProofReasonKind::LayerOutOfRange;
    else
        return false;
    *why = TProofReason(kind);
    why->layer = {i + 1, l->GetMaterial()};
    return true;
}

// Layers each within range can still meet at extremes (a layer of no sd
// with a great thermal resistance): a result that is not finite is no result.
bool AllFinite(const TProofResult& r)
{
    auto finite = [](std::initializer_list<double> values) {
        return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    };
    if (!finite({r.uValue, r.thetaSi, r.fRsi, r.sdTotal, r.condensate, r.evaporation}))
        return false;
    for (const TProofPlane& p : r.planes)
        if (!finite({p.sdFrom, p.sdTo, p.tempFrom, p.tempTo, p.condensate, p.evapSatPressure}))
            return false;
    for (const TProofPoint& v : r.vapourLine)
        if (!finite({v.sd, v.value}))
            return false;
    return true;
}

} // namespace

double ProofSatPressure(TProofNorm norm, double theta)
{
    if (norm == TProofNorm::Din2001) {
        const double water = 288.68 * std::pow(std::max(0.0, 1.098 + theta / 100.0), 8.02);
        if (theta >= 0.0)
            return water;
        // The ice formula starts 1.2 Pa above the water formula at 0 degrees;
        // the lower of the two down to where they cross (-0.22 degrees) keeps
        // the curve without a step that would catch a condensation plane.
        return std::min(water, 4.689 * std::pow(std::max(0.0, 1.486 + theta / 100.0), 12.3));
    }
    if (theta >= 0.0)
        return 610.5 * std::exp(17.269 * theta / (237.3 + theta));
    return 610.5 * std::exp(21.875 * theta / (265.5 + theta));
}

double ProofDewPoint(TProofNorm norm, double pressure)
{
    if (!(pressure > 0.0))
        return -std::numeric_limits<double>::infinity();
    if (norm == TProofNorm::Din2001) {
        const double water = 100.0 * (std::pow(pressure / 288.68, 1.0 / 8.02) - 1.098);
        if (pressure >= ProofSatPressure(norm, 0.0))
            return water;
        // The inverse of the lower of two rising curves is the higher inverse.
        return std::max(water, 100.0 * (std::pow(pressure / 4.689, 1.0 / 12.3) - 1.486));
    }
    const double l = std::log(pressure / 610.5);
    if (l >= 0.0)
        return 237.3 * l / (17.269 - l);
    return 265.5 * l / (21.875 - l);
}

const char* ProofVerdictKey(TProofVerdict verdict)
{
    switch (verdict) {
    case TProofVerdict::None:
        return "none";
    case TProofVerdict::Ok:
        return "ok";
    case TProofVerdict::Fail:
        return "fail";
    case TProofVerdict::NotCovered:
        return "not_covered";
    case TProofVerdict::NotApplicable:
        return "not_applicable";
    }
    return "none";
}

TProofResult ComputeMoistureProof(const TLayerList& layers, int type,
                                  const TProofSettings& settings)
{
    TProofResult r;
    r.norm = settings.norm;
    r.roof = settings.IsRoof(type);
    r.darkRoof = r.roof && settings.darkRoof;

    const int n = layers.GetCount();
    if (type < 0 || type >= kComponentTypeCount) {
        TProofReason unknown(TProofReasonKind::UnknownType);
        unknown.number = type;
        r.reasons.push_back(unknown);
        return r;
    }
    if (n == 0) {
        r.reasons.push_back(TProofReason(TProofReasonKind::NoLayers));
        return r;
    }
    double sumR = 0.0, sumSd = 0.0;
    for (int i = 0; i < n; ++i) {
        TProofReason problem;
        if (LayerProblem(layers, i, &problem))
            r.reasons.push_back(problem);
        else {
            sumR += layers.GetAt(i)->GetThickness() / layers.GetAt(i)->GetLambda();
            sumSd += layers.GetAt(i)->GetThickness() * layers.GetAt(i)->GetMuMax();
        }
    }
    if (r.reasons.empty() && !(std::isfinite(sumR) && std::isfinite(sumSd)))
        r.reasons.push_back(TProofReason(TProofReasonKind::LayersOutOfRange));
    if (!r.reasons.empty())
        return r;

    TGlaser glaser(layers, settings.norm, r.roof, r.darkRoof);
    const TEdition& ed = glaser.Edition();
    r.computed = true;
    r.rsi = ed.rsi;
    r.rse = ed.rse;
    r.condHours = ed.condHours;
    r.evapHours = ed.evapHours;
    r.thetaI = ed.thetaI;
    r.thetaE = ed.thetaE;
    r.phiI = ed.phiI;
    r.phiE = ed.phiE;
    r.pInside = glaser.PInside();
    r.pOutside = glaser.POutside();
    r.evapPInside = r.evapPOutside = glaser.EvapPInside();

    r.uValue = glaser.UValue();
    r.thetaSi = glaser.SurfaceTemp();
    r.dewPoint = ProofDewPoint(r.norm, r.pInside);
    r.surfaceCondensation = r.pInside > ProofSatPressure(r.norm, r.thetaSi);
    r.fRsi = 1.0 - kMouldRsi / (kMouldRsi + glaser.SumR() + kMouldRse);

    const TEvaluation best = ChooseMu(glaser);
    r.mu = best.mu;
    for (int i = 0; i < n; ++i)
        r.sd.push_back(glaser.Sd(i));
    r.sdTotal = glaser.SdTotal();
    r.condensate = best.condensate;
    r.evaporation = best.evaporation;

    for (const TRawPlane& raw : best.planes) {
        TProofPlane p;
        glaser.LayersOf(raw, &p.layerFrom, &p.layerTo);
        p.sdFrom = raw.from.x;
        p.sdTo = raw.to.x;
        p.tempFrom = raw.from.temp;
        p.tempTo = raw.to.temp;
        p.condensate = raw.rate * ed.condHours;
        p.evapSatPressure = glaser.EvapPlaneSat(raw);
        r.planes.push_back(p);
    }

    const int samples = glaser.SampleCount();
    r.satCurve.reserve(static_cast<size_t>(samples));
    for (int j = 0; j < samples; ++j)
        r.satCurve.push_back({glaser.SampleSd(j), glaser.SamplePSat(j)});
    for (const TLinePoint& v : glaser.VapourLine())
        r.vapourLine.push_back({v.x, v.y});
    for (int i = 0; i <= n; ++i)
        r.interfaceSd.push_back(glaser.BoundarySd(i));

    if (!AllFinite(r)) {
        TProofResult failed;
        failed.norm = r.norm;
        failed.roof = r.roof;
        failed.darkRoof = r.darkRoof;
        failed.reasons.push_back(TProofReason(TProofReasonKind::ResultOutOfRange));
        return failed;
    }
    ComputeDryingReserve(layers, glaser, r);
    JudgeProof(layers, type, r);
    return r;
}
