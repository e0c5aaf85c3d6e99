// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/proofjudgement.h"

#include "model/componenttype.h"

namespace {

constexpr double kTotalLimit = 1.0;     // kg/m^2
constexpr double kInactiveLimit = 0.5;  // kg/m^2 between capillary-inactive layers
constexpr double kWoodLimit = 5.0;      // % by mass
constexpr double kWoodBasedLimit = 3.0; // % by mass
// DIN 4108-2: no mould risk from this temperature factor on.
constexpr double kMinFRsi = 0.70;

TProofReason Compared(TProofReasonKind kind, double value, double limit, bool ok)
{
    TProofReason r(kind);
    r.value = value;
    r.limit = limit;
    r.ok = ok;
    return r;
}

TProofLayerRef LayerRef(const TLayerList& layers, int oneBased)
{
    return {oneBased, layers.GetAt(oneBased - 1)->GetMaterial()};
}

bool AllInactive(const TLayerList& layers, int from, int to)
{
    for (int i = from; i <= to; ++i)
        if (layers.GetAt(i - 1)->GetProofClass() != TLayerClass::CapillaryInactive)
            return false;
    return true;
}

void SetLimits(const TLayerList& layers, TProofResult& r)
{
    r.limit = kTotalLimit;
    for (TProofPlane& p : r.planes)
        p.limit = AllInactive(layers, p.layerFrom, p.layerTo) ? kInactiveLimit : kTotalLimit;
    r.mouldOk = r.fRsi >= kMinFRsi;
}

// Wood and wood-based layers of a plane may take up only so much moisture.
// Returns false when one takes up too much.
bool JudgeWood(const TLayerList& layers, const TProofPlane& p, std::vector<TProofReason>& why)
{
    bool ok = true;
    for (int i = p.layerFrom; i <= p.layerTo; ++i) {
        const TLayer* l = layers.GetAt(i - 1);
        const bool wood = l->GetProofClass() == TLayerClass::Wood;
        if (!wood && l->GetProofClass() != TLayerClass::WoodBased)
            continue;
        const double allowed = wood ? kWoodLimit : kWoodBasedLimit;
        TProofReason reason;
        if (!(l->GetDensity() > 0.0)) {
            reason = TProofReason(TProofReasonKind::WoodNoDensity);
        } else {
            const double increase = 100.0 * p.condensate / (l->GetDensity() * l->GetThickness());
            const bool tooWet = increase > allowed;
            ok = ok && !tooWet;
            reason = Compared(TProofReasonKind::WoodMoisture, increase, allowed, !tooWet);
        }
        reason.layer = LayerRef(layers, i);
        reason.layerClass = l->GetProofClass();
        why.push_back(reason);
    }
    return ok;
}

} // namespace

void JudgeProof(const TLayerList& layers, int type, TProofResult& r)
{
    SetLimits(layers, r);
    std::vector<TProofReason>& why = r.reasons;
    auto verdict = [&](TProofVerdict v) {
        r.verdict = v;
        TProofReason reason(TProofReasonKind::Verdict);
        reason.verdict = v;
        why.push_back(reason);
    };

    if (!ComponentType(type).againstOutsideAir) {
        TProofReason reason(TProofReasonKind::NotAgainstOutsideAir);
        reason.name = ComponentTypeName(type);
        why.push_back(reason);
        verdict(TProofVerdict::NotApplicable);
        return;
    }

    bool fail = false;
    if (r.surfaceCondensation) {
        fail = true;
        why.push_back(
            Compared(TProofReasonKind::SurfaceCondensation, r.thetaSi, r.dewPoint, false));
    }
    if (ComponentType(type).ventilated)
        why.push_back(TProofReason(TProofReasonKind::Ventilated));
    fail = fail || !r.mouldOk;
    why.push_back(Compared(TProofReasonKind::Mould, r.fRsi, kMinFRsi, r.mouldOk));

    TProofReason ranges(TProofReasonKind::MuRanges);
    for (int i = 0; i < layers.GetCount(); ++i) {
        const TLayer* l = layers.GetAt(i);
        if (l->GetMuMin() < l->GetMuMax())
            ranges.mu.push_back({i + 1, r.mu[static_cast<size_t>(i)]});
    }
    if (!ranges.mu.empty())
        why.push_back(ranges);

    if (r.planes.empty())
        why.push_back(TProofReason(TProofReasonKind::NoCondensate));
    for (const TProofPlane& p : r.planes) {
        const bool over = p.condensate > p.limit;
        fail = fail || over;
        TProofReason plane = Compared(TProofReasonKind::Plane, p.condensate, p.limit, !over);
        plane.layer = LayerRef(layers, p.layerFrom);
        plane.layerTo = LayerRef(layers, p.layerTo);
        plane.zone = p.sdTo > p.sdFrom;
        plane.inactive = p.limit < kTotalLimit;
        why.push_back(plane);
        fail = !JudgeWood(layers, p, why) || fail;
    }

    const bool covered = r.planes.size() <= 2;
    if (!r.planes.empty()) {
        const bool over = r.condensate > r.limit;
        fail = fail || over;
        why.push_back(Compared(TProofReasonKind::TotalCondensate, r.condensate, r.limit, !over));
    }
    if (!covered) {
        TProofReason many(TProofReasonKind::TooManyPlanes);
        many.number = static_cast<int>(r.planes.size());
        why.push_back(many);
    } else if (!r.planes.empty()) {
        const bool dries = r.evaporation >= r.condensate;
        fail = fail || !dries;
        why.push_back(Compared(TProofReasonKind::Evaporation, r.evaporation, r.condensate, dries));
    }

    if (r.dryingReserveComputed && r.dryingReserveJudged) {
        fail = fail || !r.dryingReserveOk;
        TProofReason reserve = Compared(TProofReasonKind::DryingReserve, r.dryingReserve,
                                        r.dryingReserveLimit, r.dryingReserveOk);
        reserve.number = r.dryingReservePlane;
        reserve.zone = r.dryingReserveFictitious;
        reserve.name = r.roof ? "Dach" : "Wand";
        why.push_back(reserve);
    }

    if (fail)
        verdict(TProofVerdict::Fail);
    else if (!covered)
        verdict(TProofVerdict::NotCovered);
    else if (r.planes.empty())
        verdict(TProofVerdict::None);
    else
        verdict(TProofVerdict::Ok);
}
