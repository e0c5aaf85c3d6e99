// SPDX-License-Identifier: GPL-3.0-or-later
// The Glaser construction behind the moisture proof: one component under one
// edition of DIN 4108-3 over the axis of sd, for one choice of mu per layer
// at a time. Internal to the proof.
#ifndef TKV_CALC_GLASER_H
#define TKV_CALC_GLASER_H

#include "model/layer.h"
#include "model/proofsettings.h"

#include <functional>
#include <vector>

// The boundary conditions of one edition of DIN 4108-3.
struct TEdition
{
    double rsi, rse; // m^2*K/W
    double condHours, evapHours;
    double thetaI, phiI, thetaE, phiE; // condensation climate, degrees C and %
    double zPerSd;                     // diffusion resistance, m^2*h*Pa/kg per m of sd
};

const TEdition& EditionOf(TProofNorm norm);

// A point of the vapour line: sd (m), pressure (Pa), temperature (degrees C),
// and where it lies: the 0-based layer and the share of its thickness.
struct TLinePoint
{
    double x;
    double y;
    double temp;
    int layer;
    double t;
};

// One contact of the vapour line with the curve: the samples of its hull
// vertices, where it starts and ends, and its rate.
struct TRawPlane
{
    int first;
    int last;
    TLinePoint from;
    TLinePoint to;
    double rate; // kg/(m^2*h): flux in minus flux out
};

// The outcome of one choice of mu: the contacts that hold condensate, Mc and
// Mev in kg/m^2.
struct TEvaluation
{
    std::vector<double> mu;
    std::vector<TRawPlane> planes;
    double condensate = 0.0;
    double evaporation = 0.0;
};

// Temperatures and saturation pressures do not depend on mu: they are
// computed once, and every choice of mu only moves the samples along sd.
class TGlaser
{
public:
    // The layers must be computable (finite, thickness and lambda above 0).
    TGlaser(const TLayerList& layers, TProofNorm norm, bool roof, bool darkRoof);

    // Places the samples for e.mu and finds the vapour line, its contacts, Mc
    // and Mev.
    void Evaluate(TEvaluation& e);

    // Evaluates every choice of mu min or mu max for the layers `ranged`
    // (0-based, ascending; every other layer at mu max): visit(mask, e) for
    // each mask 0 .. 2^size - 1, bit b set for ranged[b] at mu min, in no
    // particular order. Choices that share their inner layers share the work
    // on them.
    using TVisit = std::function<void(unsigned mask, const TEvaluation& e)>;
    void EvaluateCombinations(const std::vector<int>& ranged, const TVisit& visit);

    int LayerCount() const { return m_n; }
    double MuMin(int layer) const { return m_muMin[static_cast<size_t>(layer)]; }
    double MuMax(int layer) const { return m_muMax[static_cast<size_t>(layer)]; }
    const std::vector<double>& MuMaxPerLayer() const { return m_muMax; }
    // sd of a layer at the given mu, m.
    double SdAt(int layer, double mu) const { return mu * m_d[static_cast<size_t>(layer)]; }

    const TEdition& Edition() const { return m_ed; }
    double UValue() const { return 1.0 / m_rTotal; }
    double SumR() const { return m_sumR; }
    double SurfaceTemp() const { return m_temp.front(); }
    double PInside() const { return m_pInside; }
    double POutside() const { return m_pOutside; }
    double EvapPInside() const { return m_evapPressure; }

    // Of the last evaluation: sd per layer and in total, the samples, the
    // sd of boundary i (0 .. layer count) and the vertices of the vapour line.
    double Sd(int layer) const { return m_sd[static_cast<size_t>(layer)]; }
    double SdTotal() const { return m_x.back(); }
    double SampleSd(int j) const { return m_x[static_cast<size_t>(j)]; }
    double SamplePSat(int j) const { return m_psat[static_cast<size_t>(j)]; }
    // The curve as the vapour line may touch it, Pa: the saturation
    // pressure, at the ends the air's pressure where that is lower.
    double SampleCurve(int j) const { return m_y[static_cast<size_t>(j)]; }
    // The samples on the lower hull, inside to outside.
    const std::vector<int>& HullSamples() const { return m_hull; }
    int SampleCount() const { return static_cast<int>(m_x.size()); }
    double BoundarySd(int i) const;
    std::vector<TLinePoint> VapourLine() const;

    static double Middle(const TRawPlane& p) { return 0.5 * (p.from.x + p.to.x); }
    // Saturation pressure in a plane (a zone's middle) while it dries, Pa.
    double EvapPlaneSat(const TRawPlane& p) const;
    // What a fictitious plane at sd (m, inside the component) could dry in
    // the evaporation period, kg/m^2, with the mu of the last evaluation.
    double FictitiousEvaporation(double sd) const;
    // Saturation pressure at boundary i (0 .. layer count) in the
    // condensation period, Pa.
    double BoundaryPSat(int i) const;
    // 1-based layers of a plane or zone: a plane on a layer boundary lies
    // between two layers, a zone in the layers it crosses.
    void LayersOf(const TRawPlane& p, int* from, int* to) const;

private:
    // A vertex of the hull: its sd and pressure, their offsets from the
    // vertex beneath, and the sample.
    struct TVertex
    {
        double x, y;
        double dx, dy;
        int j;
    };
    // The point a step into a layer from a boundary (kink) towards far,
    // where Tangent tries whether the kink is the tangent point: the share
    // of the thickness, its temperature and saturation pressure.
    struct TProbe
    {
        double t, temp, psat;
    };

    void Start();
    static size_t Join(TVertex* hull, size_t n, int j, double xj, double yj, bool last);
    double AddLayer(int layer, double mu, double x);
    void Finish(double x, TEvaluation& e);
    void Descend(const std::vector<int>& ranged, size_t b, int layer, double x, unsigned mask,
                 TEvaluation& e, const TVisit& visit);
    bool OnChord(int a, int b) const;
    double Slope(int a, int b) const;
    TLinePoint Sample(int j) const;
    TProbe Probe(int layer, double kink, double far) const;
    TLinePoint AtProbe(int layer, const TProbe& p) const;
    TLinePoint OnCurve(int layer, double t) const;
    TLinePoint Tangent(const TLinePoint& from, int j, bool fromLeft) const;
    void Bridge(int left, int right, TLinePoint* p, TLinePoint* q) const;
    void FindPlanes();
    double Evaporation(const std::vector<TRawPlane>& planes) const;
    double ResistanceFromInside(double sd) const;

    TProofNorm m_norm;
    const TEdition& m_ed;
    bool m_roof;
    bool m_darkRoof;
    int m_n;
    std::vector<double> m_d, m_r, m_muMin, m_muMax;
    double m_sumR = 0.0;
    double m_rTotal = 0.0;
    double m_pInside = 0.0;
    double m_pOutside = 0.0;
    double m_evapPressure = 0.0;
    // Per sample j = layer * samples per layer + k, the last one the outer
    // surface.
    std::vector<double> m_temp, m_psat;
    // The curve as the vapour line may touch it: the ends are the air's
    // pressures, or the surface's saturation pressure when that is lower.
    std::vector<double> m_y;
    // Per layer, the probes from its inner and its outer boundary.
    std::vector<TProbe> m_probeIn, m_probeOut;
    // Per choice of mu.
    std::vector<double> m_sd, m_x;
    // The lower hull while it is built, then the samples of the finished one.
    std::vector<TVertex> m_vertices;
    size_t m_hullSize = 0;
    std::vector<int> m_hull;
    std::vector<TRawPlane> m_contacts; // every contact, grazing ones too
    // The hull before each ranged layer while the combinations are walked.
    std::vector<std::vector<TVertex>> m_hullBefore;
};

#endif
