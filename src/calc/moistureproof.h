// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_CALC_MOISTUREPROOF_H
#define TKV_CALC_MOISTUREPROOF_H

#include "model/layer.h"
#include "model/proofsettings.h"

#include <wx/string.h>

#include <vector>

// The moisture proof of DIN 4108-3 by the Glaser method: the standard's own
// climate, not the component's, over the axis of diffusion-equivalent air
// layer thickness sd.

enum class TProofVerdict
{
    None,         // no condensate, surface fine
    Ok,           // condensate within every limit, and it dries out
    Fail,         // a limit exceeded, too little evaporation, or the surface
    NotCovered,   // more than two condensation planes or zones
    NotApplicable // the component does not separate a room from outside air
};

// One condensation plane or zone.
struct TProofPlane
{
    // 1-based layers; equal for a plane or zone inside one layer, consecutive
    // for a plane at their interface.
    int layerFrom = 0;
    int layerTo = 0;
    double sdFrom = 0.0; // m, cumulative from the inside; equal for a plane
    double sdTo = 0.0;
    double tempFrom = 0.0; // degrees C in the condensation period
    double tempTo = 0.0;
    double condensate = 0.0;      // kg/m^2 of the condensation period
    double limit = 1.0;           // kg/m^2: 0.5 between capillary-inactive layers
    double evapSatPressure = 0.0; // Pa in the plane (a zone's middle) while it dries
};

// What one reason for the verdict is about. proofsentences.h says it in
// German; the fields each kind fills are named after it.
enum class TProofReasonKind
{
    // Why the proof cannot be computed.
    UnknownType, // number: the kind's index
    NoLayers,
    LayerNotFinite,       // layer: a value is no finite number
    LayerThickness,       // layer: thickness not above 0
    LayerLambda,          // layer: lambda not above 0
    LayerMuBelowOne,      // layer
    LayerMuOrder,         // layer: mu min above mu max
    LayerDensity,         // layer: density below 0
    LayerOutOfRange,      // layer: d / lambda or d * mu overflows
    LayersOutOfRange,     // the layers' sums overflow
    ResultOutOfRange,     // the construction gives values that are not finite
                          // The judgement of a computed proof.
    NotAgainstOutsideAir, // name: the kind of component
    SurfaceCondensation,  // value: theta_si, limit: the room air's dew point, degrees C
    Ventilated,
    Mould,    // value: fRsi, limit: its minimum; ok: no risk
    MuRanges, // mu: every layer with a range and the mu it got
    NoCondensate,
    Plane,           // layer, layerTo, zone, inactive; value, limit: kg/m^2; ok
    WoodNoDensity,   // layer, layerClass
    WoodMoisture,    // layer, layerClass; value, limit: % by mass; ok
    TotalCondensate, // value: Mc, limit, kg/m^2; ok
    TooManyPlanes,   // number: planes and zones
    Evaporation,     // value: Mev, limit: Mc, kg/m^2; ok: it dries out
    DryingReserve,   // value, limit: kg/(m^2*a); ok; number: the plane's boundary
                     // (0: not on a boundary); zone: at a fictitious plane; roof
    Verdict          // verdict
};

// A layer as a reason names it.
struct TProofLayerRef
{
    int number = 0;    // 1-based
    wxString material; // may be empty
};

struct TProofLayerMu
{
    int number; // 1-based
    double mu;
};

struct TProofReason
{
    TProofReason() = default;
    explicit TProofReason(TProofReasonKind k)
        : kind(k)
    {
    }

    TProofReasonKind kind = TProofReasonKind::Verdict;
    double value = 0.0;
    double limit = 0.0;
    bool ok = false; // the value keeps its limit
    int number = 0;
    TProofLayerRef layer;
    TProofLayerRef layerTo; // a plane's last layer, equal to layer when it has one
    bool zone = false;      // a zone, not a plane
    bool inactive = false;  // the limit between capillary-inactive layers
    TLayerClass layerClass = TLayerClass::None;
    wxString name;
    std::vector<TProofLayerMu> mu;
    TProofVerdict verdict = TProofVerdict::None;
};

struct TProofPoint
{
    double sd;    // m
    double value; // Pa
};

struct TProofResult
{
    // False when there are no layers or a layer cannot be computed; the
    // reasons then say why and nothing else is filled in.
    bool computed = false;
    TProofNorm norm = TProofNorm::Din2018;
    bool roof = false;
    bool darkRoof = false;

    // Condensation period: surface resistances (m^2*K/W), hours, the vapour
    // pressures of the inside and outside air (Pa), the climate (degrees C, %).
    double rsi = 0.0;
    double rse = 0.0;
    double condHours = 0.0;
    double evapHours = 0.0;
    double pInside = 0.0;
    double pOutside = 0.0;
    double thetaI = 0.0;
    double thetaE = 0.0;
    double phiI = 0.0;
    double phiE = 0.0;
    // Evaporation period: the vapour pressures of the air on both sides, Pa.
    double evapPInside = 0.0;
    double evapPOutside = 0.0;

    double uValue = 0.0;   // W/(m^2*K) with the proof's Rsi and Rse
    double thetaSi = 0.0;  // inner surface, degrees C, condensation climate
    double dewPoint = 0.0; // of the inside air, degrees C
    double fRsi = 0.0;     // with Rsi 0.25, Rse 0.04 whatever the edition
    bool mouldOk = false;  // fRsi >= 0.70
    bool surfaceCondensation = false;

    std::vector<double> mu; // per layer, the value the proof used
    std::vector<double> sd; // per layer, m
    double sdTotal = 0.0;

    std::vector<TProofPlane> planes; // from the inside out
    double condensate = 0.0;         // Mc, kg/m^2
    double evaporation = 0.0;        // Mev, kg/m^2; 0 when not covered
    double limit = 1.0;              // for the total

    // Drying reserve after DIN 68800-2: Mev - Mc where condensate forms,
    // else the Mev of a fictitious plane at the interior layer boundary
    // with the highest relative humidity of the condensation period (mu max).
    // Not computed when the proof is not covered.
    bool dryingReserveComputed = false;
    double dryingReserve = 0.0;       // kg/(m^2*a)
    double dryingReserveLimit = 0.10; // kg/(m^2*a): 0.25 for a roof
    // Boundary of the plane, 1 = between layers 1 and 2; 0 when the
    // condensate lies inside a layer.
    int dryingReservePlane = 0;
    bool dryingReserveFictitious = false;
    // A layer is wood or wood-based: only then is the reserve judged.
    bool dryingReserveJudged = false;
    bool dryingReserveOk = true;

    TProofVerdict verdict = TProofVerdict::None;
    std::vector<TProofReason> reasons; // the verdict last when computed

    // The diagram over sd: saturation pressure samples, the vertices of the
    // vapour-pressure line and the sd of every layer boundary (n+1 values).
    std::vector<TProofPoint> satCurve;
    std::vector<TProofPoint> vapourLine;
    std::vector<double> interfaceSd;
};

// type is a kind of component, 0..kComponentTypeCount - 1.
TProofResult ComputeMoistureProof(const TLayerList& layers, int type,
                                  const TProofSettings& settings);

// "none" "ok" "fail" "not_covered" "not_applicable"
const char* ProofVerdictKey(TProofVerdict verdict);

// Saturation vapour pressure of the edition in Pa at theta degrees C, over
// ice below 0, and its inverse, the dew point of a vapour pressure.
double ProofSatPressure(TProofNorm norm, double theta);
double ProofDewPoint(TProofNorm norm, double pressure);

#endif
