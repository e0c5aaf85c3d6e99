// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/moistureproof.h"

#include "model/component.h"
#include "model/numtext.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

namespace {

// Samples of the saturation curve per layer, both boundaries included. They
// find the shape of the vapour line; where it leaves or meets the curve
// inside a layer the tangent is then solved on the curve itself.
constexpr int kSamples = 128;

// Golden-section steps for a tangent point between two samples: the bracket
// shrinks to 0.618^40, about 1e-8 of a sample spacing.
constexpr int kTangentSteps = 40;
// Rounds of the common tangent of two curved stretches.
constexpr int kCommonTangentRounds = 8;

// Condensate below this, kg/m^2, is the vapour line grazing the curve, not
// water.
constexpr double kNoCondensate = 1e-6;

// A sample this close to the vapour line, Pa, lies on it.
constexpr double kOnLine = 1e-6;

// Up to this many layers with a mu range every combination is tried.
constexpr int kExhaustiveRanges = 10;

// Masses closer than this, kg/m^2, count as equal when choosing mu.
constexpr double kTie = 1e-12;

bool IsNotAgainstOutsideAir(int type)
{
    return !ComponentType(type).againstOutsideAir;
}
bool IsVentilated(int type)
{
    return ComponentType(type).ventilated;
}

// The boundary conditions of one edition of DIN 4108-3.
struct TEdition
{
    double rsi, rse; // m^2*K/W
    double condHours, evapHours;
    double thetaI, phiI, thetaE, phiE; // condensation climate, degrees C and %
    double zPerSd;                     // diffusion resistance, m^2*h*Pa/kg per m of sd
};

const TEdition& EditionOf(TProofNorm norm)
{
    // 2018: delta0 = 2e-10 kg/(m*s*Pa), so one metre of sd resists
    // 1 / (delta0 * 3600 s/h).
    static const TEdition k2018{
        0.25, 0.04, 2160.0, 2160.0, 20.0, 50.0, -5.0, 80.0, 1.0 / (2e-10 * 3600.0)};
    static const TEdition k2001{0.13, 0.04, 1440.0, 2160.0, 20.0, 50.0, -10.0, 80.0, 1.5e6};
    return norm == TProofNorm::Din2001 ? k2001 : k2018;
}

// DIN 4108-2 judges the surface with these whatever the edition.
constexpr double kMouldRsi = 0.25;
constexpr double kMouldRse = 0.04;
constexpr double kMinFRsi = 0.70;

// Evaporation climate: 2018 fixes the pressures; 2001 gives 12 degrees and
// 70 % on both sides, and 20 degrees on a roof's outer surface.
constexpr double kEvapPressure2018 = 1200.0;
constexpr double kEvapPlane2018 = 1700.0;
constexpr double kEvapPlaneDarkRoof2018 = 2000.0;
constexpr double kEvapTemp2001 = 12.0;
constexpr double kEvapHumidity2001 = 70.0;
constexpr double kEvapRoofSurface2001 = 20.0;

constexpr double kTotalLimit = 1.0;
constexpr double kInactiveLimit = 0.5;
constexpr double kWoodLimit = 5.0;      // % by mass
constexpr double kWoodBasedLimit = 3.0; // % by mass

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

struct TEvaluation
{
    std::vector<double> mu;
    std::vector<TRawPlane> planes;
    double condensate = 0.0;
    double evaporation = 0.0;
};

// Larger condensate wins; of equal ones the smaller evaporation.
bool Worse(const TEvaluation& a, const TEvaluation& b)
{
    if (a.condensate > b.condensate + kTie)
        return true;
    if (a.condensate < b.condensate - kTie)
        return false;
    return a.evaporation < b.evaporation - kTie;
}

// The Glaser construction of one component under one edition. Temperatures
// and saturation pressures do not depend on mu; every choice of mu only
// moves the samples along the sd axis.
class TGlaser
{
public:
    TGlaser(const TLayerList& layers, TProofNorm norm, bool roof, bool darkRoof);

    // Places the samples for the given mu per layer and finds the vapour
    // line, its contacts, Mc and Mev.
    void Evaluate(TEvaluation& e);

    TEvaluation ChooseMu();

    const TEdition& Edition() const { return m_ed; }
    double UValue() const { return 1.0 / m_rTotal; }
    double SumR() const { return m_sumR; }
    double SurfaceTemp() const { return m_temp.front(); }
    double PInside() const { return m_pInside; }
    double POutside() const { return m_pOutside; }
    double EvapPInside() const { return m_evapPressure; }
    double Sd(int layer) const { return m_sd[static_cast<size_t>(layer)]; }
    double SdTotal() const { return m_x.back(); }
    double SampleSd(int j) const { return m_x[static_cast<size_t>(j)]; }
    double SampleTemp(int j) const { return m_temp[static_cast<size_t>(j)]; }
    double SamplePSat(int j) const { return m_psat[static_cast<size_t>(j)]; }
    int SampleCount() const { return static_cast<int>(m_x.size()); }
    // The vertices of the vapour line of the last evaluation.
    std::vector<TLinePoint> VapourLine() const;
    static double Middle(const TRawPlane& p) { return 0.5 * (p.from.x + p.to.x); }
    double EvapPlaneSat(const TRawPlane& p) const;

private:
    void PlaceSamples(const std::vector<double>& mu);
    void LowerHull();
    bool OnChord(int a, int b) const;
    double Slope(int a, int b) const;
    TLinePoint Sample(int j) const;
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
    // Per sample j = layer * kSamples + k, the last one the outer surface.
    std::vector<double> m_temp, m_psat;
    // The curve as the vapour line may touch it: the ends are the air's
    // pressures, or the surface's saturation pressure when that is lower.
    std::vector<double> m_y;
    // Per choice of mu.
    std::vector<double> m_sd, m_x;
    std::vector<int> m_hull;
    std::vector<TRawPlane> m_contacts; // every contact, grazing ones too
};

TGlaser::TGlaser(const TLayerList& layers, TProofNorm norm, bool roof, bool darkRoof)
    : m_norm(norm),
      m_ed(EditionOf(norm)),
      m_roof(roof),
      m_darkRoof(darkRoof),
      m_n(layers.GetCount())
{
    for (int i = 0; i < m_n; ++i) {
        const TLayer* l = layers.GetAt(i);
        m_d.push_back(l->GetThickness());
        m_r.push_back(l->GetThickness() / l->GetLambda());
        m_muMin.push_back(l->GetMuMin());
        m_muMax.push_back(l->GetMuMax());
        m_sumR += m_r.back();
    }
    m_rTotal = m_ed.rsi + m_sumR + m_ed.rse;

    const size_t count = static_cast<size_t>(m_n) * kSamples + 1;
    m_temp.resize(count);
    m_psat.resize(count);
    const double drop = (m_ed.thetaI - m_ed.thetaE) / m_rTotal; // K per m^2*K/W
    double r = m_ed.rsi;
    for (int i = 0; i < m_n; ++i) {
        const double from = m_ed.thetaI - drop * r;
        r += m_r[static_cast<size_t>(i)];
        const double to = m_ed.thetaI - drop * r;
        for (int k = 0; k < kSamples; ++k)
            m_temp[static_cast<size_t>(i * kSamples + k)] = from + (to - from) * k / kSamples;
    }
    m_temp.back() = m_ed.thetaI - drop * r;
    for (size_t j = 0; j < count; ++j)
        m_psat[j] = ProofSatPressure(m_norm, m_temp[j]);

    m_pInside = m_ed.phiI / 100.0 * ProofSatPressure(m_norm, m_ed.thetaI);
    m_pOutside = m_ed.phiE / 100.0 * ProofSatPressure(m_norm, m_ed.thetaE);
    m_y = m_psat;
    m_y.front() = std::min(m_pInside, m_psat.front());
    m_y.back() = std::min(m_pOutside, m_psat.back());

    m_evapPressure = m_norm == TProofNorm::Din2018
                         ? kEvapPressure2018
                         : kEvapHumidity2001 / 100.0 * ProofSatPressure(m_norm, kEvapTemp2001);
}

void TGlaser::PlaceSamples(const std::vector<double>& mu)
{
    m_sd.resize(static_cast<size_t>(m_n));
    m_x.resize(m_temp.size());
    double x = 0.0;
    for (int i = 0; i < m_n; ++i) {
        const double sd = mu[static_cast<size_t>(i)] * m_d[static_cast<size_t>(i)];
        m_sd[static_cast<size_t>(i)] = sd;
        for (int k = 0; k < kSamples; ++k)
            m_x[static_cast<size_t>(i * kSamples + k)] = x + sd * k / kSamples;
        x += sd;
    }
    m_x.back() = x;
}

// The taut string from the inside to the outside pressure that never rises
// above the curve: the lower convex hull of the samples (monotone chain).
void TGlaser::LowerHull()
{
    m_hull.clear();
    const int last = SampleCount() - 1;
    for (int j = 0; j <= last; ++j) {
        // A layer too thin to move along sd at this magnitude: of samples at
        // one sd keep the lower, and always both ends.
        if (!m_hull.empty() &&
            !(m_x[static_cast<size_t>(j)] > m_x[static_cast<size_t>(m_hull.back())])) {
            if (j != last && (m_hull.back() == 0 || m_y[static_cast<size_t>(j)] >=
                                                        m_y[static_cast<size_t>(m_hull.back())]))
                continue;
            m_hull.pop_back();
        }
        while (m_hull.size() >= 2) {
            const size_t a = static_cast<size_t>(m_hull[m_hull.size() - 2]);
            const size_t b = static_cast<size_t>(m_hull.back());
            const size_t c = static_cast<size_t>(j);
            const double cross =
                (m_x[b] - m_x[a]) * (m_y[c] - m_y[a]) - (m_y[b] - m_y[a]) * (m_x[c] - m_x[a]);
            if (cross > 0.0)
                break;
            m_hull.pop_back();
        }
        m_hull.push_back(j);
    }
}

double TGlaser::Slope(int a, int b) const
{
    const size_t i = static_cast<size_t>(a), j = static_cast<size_t>(b);
    return (m_y[j] - m_y[i]) / (m_x[j] - m_x[i]);
}

// True when every sample between the hull vertices a and b touches their
// chord: both belong to one stretch of contact.
bool TGlaser::OnChord(int a, int b) const
{
    const double s = Slope(a, b);
    for (int j = a + 1; j < b; ++j) {
        const size_t k = static_cast<size_t>(j);
        const double line =
            m_y[static_cast<size_t>(a)] + s * (m_x[k] - m_x[static_cast<size_t>(a)]);
        if (m_y[k] - line > kOnLine)
            return false;
    }
    return true;
}

TLinePoint TGlaser::Sample(int j) const
{
    const size_t k = static_cast<size_t>(j);
    const int layer = std::min(j / kSamples, m_n - 1);
    return {m_x[k], m_y[k], m_temp[k], layer, static_cast<double>(j - layer * kSamples) / kSamples};
}

// The curve at the share t of a layer's thickness: temperature and sd are
// both linear in depth.
TLinePoint TGlaser::OnCurve(int layer, double t) const
{
    const size_t a = static_cast<size_t>(layer * kSamples);
    const size_t b = a + kSamples;
    const double temp = m_temp[a] + (m_temp[b] - m_temp[a]) * t;
    return {m_x[a] + m_sd[static_cast<size_t>(layer)] * t, ProofSatPressure(m_norm, temp), temp,
            layer, t};
}

// The point where the line from `from` touches the curve near sample j. The
// sample is the best of the samples, so the tangent point lies between its
// neighbours, where the slope from `from` has one extreme on each layer's
// convex stretch: the least from a point on the left, the greatest from the
// right. A sample on a layer boundary is a kink and may be the point itself.
TLinePoint TGlaser::Tangent(const TLinePoint& from, int j, bool fromLeft) const
{
    auto cost = [&](const TLinePoint& c) {
        const double dx = fromLeft ? c.x - from.x : from.x - c.x;
        if (!(dx > 0.0))
            return std::numeric_limits<double>::infinity();
        return (c.y - from.y) / dx;
    };
    TLinePoint best = Sample(j);
    double bestCost = cost(best);
    auto search = [&](int layer, double lo, double hi) {
        const double g = 0.5 * (std::sqrt(5.0) - 1.0);
        double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
        double ca = cost(OnCurve(layer, a)), cb = cost(OnCurve(layer, b));
        for (int step = 0; step < kTangentSteps; ++step) {
            if (ca <= cb) {
                hi = b;
                b = a;
                cb = ca;
                a = hi - g * (hi - lo);
                ca = cost(OnCurve(layer, a));
            } else {
                lo = a;
                a = b;
                ca = cb;
                b = lo + g * (hi - lo);
                cb = cost(OnCurve(layer, b));
            }
        }
        const TLinePoint c = OnCurve(layer, 0.5 * (lo + hi));
        const double cc = cost(c);
        if (cc < bestCost) {
            best = c;
            bestCost = cc;
        }
    };
    const int layer = j / kSamples;
    const int k = j % kSamples;
    const double h = 1.0 / kSamples;
    // On a boundary the slope is unimodal on each side, so a step into the
    // layer that does not improve on the kink leaves the kink as the point.
    auto searchFromKink = [&](int side, double kink, double far) {
        if (cost(OnCurve(side, kink + 1e-6 * (far - kink))) < bestCost)
            search(side, std::min(kink, far), std::max(kink, far));
    };
    if (k != 0) {
        search(layer, (k - 1) * h, (k + 1) * h);
    } else {
        if (layer > 0)
            searchFromKink(layer - 1, 1.0, 1.0 - h);
        if (layer < m_n)
            searchFromKink(layer, 0.0, h);
    }
    return best;
}

// The straight piece between the hull vertices left and right, with each end
// that lies inside a layer moved onto its tangent point: one tangent from a
// fixed end, or the common tangent of two curved stretches.
void TGlaser::Bridge(int left, int right, TLinePoint* p, TLinePoint* q) const
{
    *p = Sample(left);
    *q = Sample(right);
    const bool freeLeft = left != 0;
    const bool freeRight = right != SampleCount() - 1;
    const int rounds = freeLeft && freeRight ? kCommonTangentRounds : 1;
    for (int round = 0; round < rounds; ++round) {
        const double before = p->x + q->x;
        if (freeRight)
            *q = Tangent(*p, right, true);
        if (freeLeft)
            *p = Tangent(*q, left, false);
        if (round > 0 && p->x + q->x == before)
            break;
    }
}

// Every inner vertex of the hull lies on the curve. Runs of vertices joined
// along the curve make one plane or zone; it collects the flux that arrives
// minus the flux that leaves, g = -dp/dsd / Z, which the hull's convexity
// keeps from being negative.
void TGlaser::FindPlanes()
{
    m_contacts.clear();
    const int h = static_cast<int>(m_hull.size());
    for (int k = 1; k < h - 1;) {
        int end = k;
        while (end + 1 < h - 1 &&
               OnChord(m_hull[static_cast<size_t>(end)], m_hull[static_cast<size_t>(end + 1)]))
            ++end;
        m_contacts.push_back(
            {m_hull[static_cast<size_t>(k)], m_hull[static_cast<size_t>(end)], {}, {}, 0.0});
        k = end + 1;
    }

    // The pieces between contacts, from the inner surface to the outer one.
    TLinePoint p, q;
    int left = m_hull.front();
    double slopeIn = 0.0;
    for (size_t c = 0; c <= m_contacts.size(); ++c) {
        const int right = c < m_contacts.size() ? m_contacts[c].first : m_hull.back();
        Bridge(left, right, &p, &q);
        const double slope = (q.y - p.y) / (q.x - p.x);
        if (c > 0) {
            TRawPlane& before = m_contacts[c - 1];
            before.to = p;
            before.rate = (slope - slopeIn) / m_ed.zPerSd;
            if (before.to.x < before.from.x)
                before.to = before.from; // a graze: both tangents meet in one point
        }
        if (c < m_contacts.size()) {
            m_contacts[c].from = q;
            left = m_contacts[c].last;
        }
        slopeIn = slope;
    }
}

std::vector<TLinePoint> TGlaser::VapourLine() const
{
    std::vector<TLinePoint> line{Sample(m_hull.front())};
    size_t k = 1;
    for (const TRawPlane& c : m_contacts) {
        line.push_back(c.from);
        for (; k + 1 < m_hull.size() && m_hull[k] <= c.last; ++k)
            if (m_x[static_cast<size_t>(m_hull[k])] > c.from.x &&
                m_x[static_cast<size_t>(m_hull[k])] < c.to.x)
                line.push_back(Sample(m_hull[k]));
        if (c.to.x > c.from.x)
            line.push_back(c.to);
    }
    line.push_back(Sample(m_hull.back()));
    return line;
}

// Thermal resistance from the inside air to the place at sd, m^2*K/W.
double TGlaser::ResistanceFromInside(double sd) const
{
    double r = m_ed.rsi;
    double x = 0.0;
    for (int i = 0; i < m_n; ++i) {
        const double layerSd = m_sd[static_cast<size_t>(i)];
        if (sd < x + layerSd)
            return r + m_r[static_cast<size_t>(i)] * std::max(0.0, sd - x) / layerSd;
        r += m_r[static_cast<size_t>(i)];
        x += layerSd;
    }
    return r;
}

// 2001 roofs: linear by thermal resistance from 12 degrees in the room air to
// 20 degrees at the outer surface.
double TGlaser::EvapPlaneSat(const TRawPlane& p) const
{
    if (m_norm == TProofNorm::Din2018)
        return m_roof && m_darkRoof ? kEvapPlaneDarkRoof2018 : kEvapPlane2018;
    if (!m_roof)
        return ProofSatPressure(m_norm, kEvapTemp2001);
    const double share = ResistanceFromInside(Middle(p)) / (m_ed.rsi + m_sumR);
    return ProofSatPressure(m_norm, kEvapTemp2001 + (kEvapRoofSurface2001 - kEvapTemp2001) * share);
}

// One plane dries to both sides. Of two, the inner dries to the inside and
// the outer to the outside; once one is dry the other dries to both sides
// for the rest of the period. Mev is what could dry in the whole period.
double TGlaser::Evaporation(const std::vector<TRawPlane>& planes) const
{
    if (planes.empty() || planes.size() > 2)
        return 0.0;
    const double hours = m_ed.evapHours;
    const double p = m_evapPressure;
    auto inward = [&](const TRawPlane& q) {
        return (EvapPlaneSat(q) - p) / (m_ed.zPerSd * Middle(q));
    };
    auto outward = [&](const TRawPlane& q) {
        return (EvapPlaneSat(q) - p) / (m_ed.zPerSd * (SdTotal() - Middle(q)));
    };
    if (planes.size() == 1)
        return (inward(planes[0]) + outward(planes[0])) * hours;

    const TRawPlane& inner = planes[0];
    const TRawPlane& outer = planes[1];
    const double massInner = inner.rate * m_ed.condHours;
    const double massOuter = outer.rate * m_ed.condHours;
    const double rInner = inward(inner);
    const double rOuter = outward(outer);
    const double inf = std::numeric_limits<double>::infinity();
    const double dryInner = rInner > 0.0 ? massInner / rInner : inf;
    const double dryOuter = rOuter > 0.0 ? massOuter / rOuter : inf;
    if (std::min(dryInner, dryOuter) >= hours)
        return (rInner + rOuter) * hours;
    if (dryInner <= dryOuter)
        return massInner + rOuter * dryInner + (rOuter + inward(outer)) * (hours - dryInner);
    return massOuter + rInner * dryOuter + (rInner + outward(inner)) * (hours - dryOuter);
}

void TGlaser::Evaluate(TEvaluation& e)
{
    PlaceSamples(e.mu);
    LowerHull();
    FindPlanes();
    e.planes.clear();
    e.condensate = 0.0;
    for (const TRawPlane& p : m_contacts) {
        if (p.rate * m_ed.condHours < kNoCondensate)
            continue;
        e.planes.push_back(p);
        e.condensate += p.rate * m_ed.condHours;
    }
    e.evaporation = Evaporation(e.planes);
}

// DIN 4108-3 takes the less favourable end of a mu range: the one with the
// most condensate. Few ranges are tried in every combination; many follow
// the rule "mu min on the warm side of the first plane, mu max on the cold
// side" to a fixed point.
TEvaluation TGlaser::ChooseMu()
{
    std::vector<int> ranged;
    for (int i = 0; i < m_n; ++i)
        if (m_muMin[static_cast<size_t>(i)] < m_muMax[static_cast<size_t>(i)])
            ranged.push_back(i);

    TEvaluation best, trial;
    best.mu = m_muMax;
    Evaluate(best);
    auto consider = [&]() {
        Evaluate(trial);
        if (Worse(trial, best))
            std::swap(best, trial);
    };

    if (static_cast<int>(ranged.size()) <= kExhaustiveRanges) {
        const unsigned combinations = 1u << ranged.size();
        for (unsigned mask = 1; mask < combinations; ++mask) {
            trial.mu = m_muMax;
            for (size_t b = 0; b < ranged.size(); ++b)
                if (mask & (1u << b))
                    trial.mu[static_cast<size_t>(ranged[b])] =
                        m_muMin[static_cast<size_t>(ranged[b])];
            consider();
        }
        return best;
    }

    // Start from the best split into a warm side at mu min and a cold side
    // at mu max, then move the split to the first plane until it stays.
    for (int split = 1; split <= m_n; ++split) {
        trial.mu = m_muMax;
        for (int i = 0; i < split; ++i)
            trial.mu[static_cast<size_t>(i)] = m_muMin[static_cast<size_t>(i)];
        consider();
    }
    TEvaluation current = best;
    for (int step = 0; step <= m_n && !current.planes.empty(); ++step) {
        PlaceSamples(current.mu);
        const double plane = Middle(current.planes.front());
        std::vector<double> mu = current.mu;
        double x = 0.0;
        for (int i = 0; i < m_n; ++i) {
            const size_t k = static_cast<size_t>(i);
            const double next = x + m_sd[k];
            if (next <= plane)
                mu[k] = m_muMin[k];
            else if (x >= plane)
                mu[k] = m_muMax[k];
            x = next;
        }
        if (mu == current.mu)
            break;
        current.mu = std::move(mu);
        Evaluate(current);
        if (Worse(current, best))
            best = current;
    }
    return best;
}

wxString U8(const char* text)
{
    return wxString::FromUTF8(text);
}

// Enough decimals that a value on the far side of its limit does not print
// as the limit itself.
std::string Number(double value, double limit, int decimals)
{
    std::string text = CFormatStd("%.*f", decimals, value);
    while (decimals < 9 && value != limit && text == CFormatStd("%.*f", decimals, limit))
        text = CFormatStd("%.*f", ++decimals, value);
    return text;
}

std::string LayerName(const TLayerList& layers, int oneBased)
{
    const wxString material = layers.GetAt(oneBased - 1)->GetMaterial();
    if (material.empty())
        return CFormatStd("Schicht %d", oneBased);
    return CFormatStd("Schicht %d (%s)", oneBased, ToUtf8(material).c_str());
}

// Why a layer cannot be computed, empty when it can.
wxString LayerProblem(const TLayerList& layers, int i)
{
    const TLayer* l = layers.GetAt(i);
    const std::string name = LayerName(layers, i + 1);
    const double values[] = {l->GetThickness(), l->GetLambda(), l->GetMuMin(), l->GetMuMax(),
                             l->GetDensity()};
    for (double v : values)
        if (!std::isfinite(v))
            return CFormat("%s: ein Wert ist keine endliche Zahl.", name.c_str());
    if (l->GetThickness() <= 0.0)
        return CFormat("%s: die Dicke muss größer als 0 sein.", name.c_str());
    if (l->GetLambda() <= 0.0)
        return CFormat("%s: λ muss größer als 0 sein.", name.c_str());
    if (l->GetMuMin() < 1.0 || l->GetMuMax() < 1.0)
        return CFormat("%s: µ muss mindestens 1 sein.", name.c_str());
    if (l->GetMuMin() > l->GetMuMax())
        return CFormat("%s: µ min ist größer als µ max.", name.c_str());
    if (l->GetDensity() < 0.0)
        return CFormat("%s: die Rohdichte darf nicht negativ sein.", name.c_str());
    if (!std::isfinite(l->GetThickness() / l->GetLambda()) ||
        !std::isfinite(l->GetThickness() * l->GetMuMax()))
        return CFormat("%s: die Werte liegen außerhalb des rechenbaren Bereichs.", name.c_str());
    return wxString();
}

std::string PlacePhrase(const TLayerList& layers, const TProofPlane& p)
{
    const bool zone = p.sdTo > p.sdFrom;
    const std::string from = LayerName(layers, p.layerFrom);
    if (zone && p.layerFrom == p.layerTo)
        return "Tauwasserbereich in " + from;
    if (zone)
        return "Tauwasserbereich von " + from + " bis " + LayerName(layers, p.layerTo);
    if (p.layerFrom == p.layerTo)
        return "Tauwasserebene in " + from;
    return "Tauwasserebene zwischen " + from + " und " + LayerName(layers, p.layerTo);
}

// 1-based layers of a plane or zone: a plane on a layer boundary lies
// between two layers, a zone in the layers it crosses.
void LayersOf(const TRawPlane& p, int layerCount, int* from, int* to)
{
    if (p.to.x <= p.from.x) {
        const TLinePoint& c = p.from;
        if (c.t <= 0.0 && c.layer > 0) {
            *from = c.layer;
            *to = c.layer + 1;
        } else if (c.t >= 1.0 && c.layer < layerCount - 1) {
            *from = c.layer + 1;
            *to = c.layer + 2;
        } else {
            *from = *to = c.layer + 1;
        }
        return;
    }
    *from = (p.from.t >= 1.0 ? p.from.layer + 1 : p.from.layer) + 1;
    *to = (p.to.t <= 0.0 ? p.to.layer - 1 : p.to.layer) + 1;
}

bool AllInactive(const TLayerList& layers, int from, int to)
{
    for (int i = from; i <= to; ++i)
        if (layers.GetAt(i - 1)->GetProofClass() != TLayerClass::CapillaryInactive)
            return false;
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

void Judge(const TLayerList& layers, int type, TProofResult& r)
{
    std::vector<wxString>& why = r.reasons;
    if (IsNotAgainstOutsideAir(type)) {
        r.verdict = TProofVerdict::NotApplicable;
        why.push_back(CFormat("Die Bauteilart „%s“ trennt keinen Raum von der Außenluft: ein "
                              "Tauwassernachweis nach DIN 4108-3 entfällt.",
                              ComponentType(type).name));
        why.push_back(U8("Ergebnis: kein Nachweis erforderlich."));
        return;
    }

    bool fail = false;
    if (r.surfaceCondensation) {
        fail = true;
        why.push_back(CFormat("Tauwasser auf der inneren Oberfläche: θsi = %.1f °C liegt unter der "
                              "Taupunkttemperatur der Raumluft von %.1f °C.",
                              r.thetaSi, r.dewPoint));
    }
    if (IsVentilated(type))
        why.push_back(U8("Belüftetes Bauteil: die Schichten enden an der belüfteten Luftschicht; "
                         "was außerhalb liegt, zählt nicht."));
    if (r.mouldOk) {
        why.push_back(CFormat("fRsi = %s ≥ 0.70: kein Schimmelpilzrisiko nach DIN 4108-2.",
                              Number(r.fRsi, kMinFRsi, 2).c_str()));
    } else {
        fail = true;
        why.push_back(CFormat("fRsi = %s < 0.70: Schimmelpilzrisiko nach DIN 4108-2.",
                              Number(r.fRsi, kMinFRsi, 2).c_str()));
    }

    std::string ranges;
    for (int i = 0; i < layers.GetCount(); ++i) {
        const TLayer* l = layers.GetAt(i);
        if (l->GetMuMin() < l->GetMuMax())
            ranges += CFormatStd("%sSchicht %d: µ = %g", ranges.empty() ? "" : ", ", i + 1,
                                 r.mu[static_cast<size_t>(i)]);
    }
    if (!ranges.empty())
        why.push_back(
            CFormat("Von den µ-Bereichen zählt der ungünstigere Wert (%s).", ranges.c_str()));

    if (r.planes.empty())
        why.push_back(U8("Kein Tauwasser im Bauteil."));
    for (const TProofPlane& p : r.planes) {
        const bool over = p.condensate > p.limit;
        fail = fail || over;
        why.push_back(CFormat(
            "%s: %s kg/m² %s %.1f kg/m²%s.", PlacePhrase(layers, p).c_str(),
            Number(p.condensate, p.limit, 3).c_str(), over ? ">" : "≤", p.limit,
            p.limit < kTotalLimit ? " (kapillar nicht wasseraufnahmefähige Schichten)" : ""));
        for (int i = p.layerFrom; i <= p.layerTo; ++i) {
            const TLayer* l = layers.GetAt(i - 1);
            const bool wood = l->GetProofClass() == TLayerClass::Wood;
            if (!wood && l->GetProofClass() != TLayerClass::WoodBased)
                continue;
            const char* kind = wood ? "Holz" : "Holzwerkstoff";
            const double allowed = wood ? kWoodLimit : kWoodBasedLimit;
            const std::string name = LayerName(layers, i);
            if (!(l->GetDensity() > 0.0)) {
                why.push_back(CFormat("%s, %s: ohne Rohdichte ist die Zunahme des "
                                      "massebezogenen Feuchtegehalts nicht prüfbar.",
                                      name.c_str(), kind));
                continue;
            }
            const double increase = 100.0 * p.condensate / (l->GetDensity() * l->GetThickness());
            const bool tooWet = increase > allowed;
            fail = fail || tooWet;
            why.push_back(CFormat(
                "%s, %s: Zunahme des massebezogenen Feuchtegehalts %s %% %s %g %%.", name.c_str(),
                kind, Number(increase, allowed, 2).c_str(), tooWet ? ">" : "≤", allowed));
        }
    }

    const bool covered = r.planes.size() <= 2;
    if (!r.planes.empty()) {
        const bool over = r.condensate > r.limit;
        fail = fail || over;
        why.push_back(CFormat("Tauwassermasse %s kg/m² %s %.1f kg/m².",
                              Number(r.condensate, r.limit, 3).c_str(), over ? ">" : "≤", r.limit));
    }
    if (!covered) {
        why.push_back(CFormat("%d getrennte Tauwasserebenen oder -bereiche: für mehr als zwei gibt "
                              "DIN 4108-3 keine Verdunstungsrechnung.",
                              static_cast<int>(r.planes.size())));
    } else if (!r.planes.empty()) {
        const bool dries = r.evaporation >= r.condensate;
        fail = fail || !dries;
        const std::string mev = Number(r.evaporation, r.condensate, 3);
        const std::string mc = Number(r.condensate, r.evaporation, 3);
        why.push_back(dries ? CFormat("Verdunstungsmasse %s kg/m² ≥ Tauwassermasse %s kg/m².",
                                      mev.c_str(), mc.c_str())
                            : CFormat("Verdunstungsmasse %s kg/m² < Tauwassermasse %s kg/m²: "
                                      "das Tauwasser trocknet nicht aus.",
                                      mev.c_str(), mc.c_str()));
    }

    if (fail) {
        r.verdict = TProofVerdict::Fail;
        why.push_back(U8("Ergebnis: Tauwassernachweis nicht erfüllt."));
    } else if (!covered) {
        r.verdict = TProofVerdict::NotCovered;
        why.push_back(U8("Ergebnis: mit dem Periodenbilanzverfahren nicht nachweisbar."));
    } else if (r.planes.empty()) {
        r.verdict = TProofVerdict::None;
        why.push_back(U8("Ergebnis: Tauwassernachweis erfüllt, kein Tauwasser."));
    } else {
        r.verdict = TProofVerdict::Ok;
        why.push_back(U8("Ergebnis: Tauwassernachweis erfüllt."));
    }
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
    r.limit = kTotalLimit;

    const int n = layers.GetCount();
    if (type < 0 || type >= kComponentTypeCount) {
        r.reasons.push_back(CFormat("Unbekannte Bauteilart %d.", type));
        return r;
    }
    if (n == 0) {
        r.reasons.push_back(U8("Das Bauteil hat keine Schichten."));
        return r;
    }
    double sumR = 0.0, sumSd = 0.0;
    for (int i = 0; i < n; ++i) {
        const wxString problem = LayerProblem(layers, i);
        if (!problem.empty())
            r.reasons.push_back(problem);
        else {
            sumR += layers.GetAt(i)->GetThickness() / layers.GetAt(i)->GetLambda();
            sumSd += layers.GetAt(i)->GetThickness() * layers.GetAt(i)->GetMuMax();
        }
    }
    if (r.reasons.empty() && !(std::isfinite(sumR) && std::isfinite(sumSd)))
        r.reasons.push_back(
            U8("Die Schichten zusammen liegen außerhalb des rechenbaren Bereichs."));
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
    r.mouldOk = r.fRsi >= kMinFRsi;

    TEvaluation best = glaser.ChooseMu();
    glaser.Evaluate(best); // the samples and the hull of the chosen mu
    r.mu = best.mu;
    for (int i = 0; i < n; ++i)
        r.sd.push_back(glaser.Sd(i));
    r.sdTotal = glaser.SdTotal();
    r.condensate = best.condensate;
    r.evaporation = best.evaporation;

    for (const TRawPlane& raw : best.planes) {
        TProofPlane p;
        LayersOf(raw, n, &p.layerFrom, &p.layerTo);
        p.sdFrom = raw.from.x;
        p.sdTo = raw.to.x;
        p.tempFrom = raw.from.temp;
        p.tempTo = raw.to.temp;
        p.condensate = raw.rate * ed.condHours;
        p.limit = AllInactive(layers, p.layerFrom, p.layerTo) ? kInactiveLimit : kTotalLimit;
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
        r.interfaceSd.push_back(glaser.SampleSd(std::min(i * kSamples, samples - 1)));

    if (!AllFinite(r)) {
        TProofResult failed;
        failed.norm = r.norm;
        failed.roof = r.roof;
        failed.darkRoof = r.darkRoof;
        failed.reasons.push_back(U8("Die Schichten liegen außerhalb des rechenbaren Bereichs."));
        return failed;
    }
    Judge(layers, type, r);
    return r;
}
