// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/glaser.h"

#include "calc/moistureproof.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// Evaporation climate: 2018 fixes the pressures; 2001 gives 12 degrees and
// 70 % on both sides, and 20 degrees on a roof's outer surface.
constexpr double kEvapPressure2018 = 1200.0;
constexpr double kEvapPlane2018 = 1700.0;
constexpr double kEvapPlaneDarkRoof2018 = 2000.0;
constexpr double kEvapTemp2001 = 12.0;
constexpr double kEvapHumidity2001 = 70.0;
constexpr double kEvapRoofSurface2001 = 20.0;

} // namespace

const TEdition& EditionOf(TProofNorm norm)
{
    // 2018: delta0 = 2e-10 kg/(m*s*Pa), so one metre of sd resists
    // 1 / (delta0 * 3600 s/h).
    static const TEdition k2018{
        0.25, 0.04, 2160.0, 2160.0, 20.0, 50.0, -5.0, 80.0, 1.0 / (2e-10 * 3600.0)};
    static const TEdition k2001{0.13, 0.04, 1440.0, 2160.0, 20.0, 50.0, -10.0, 80.0, 1.5e6};
    return norm == TProofNorm::Din2001 ? k2001 : k2018;
}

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

    const double h = 1.0 / kSamples;
    for (int i = 0; i < m_n; ++i) {
        m_probeIn.push_back(Probe(i, 0.0, h));
        m_probeOut.push_back(Probe(i, 1.0, 1.0 - h));
    }

    m_evapPressure = m_norm == TProofNorm::Din2018
                         ? kEvapPressure2018
                         : kEvapHumidity2001 / 100.0 * ProofSatPressure(m_norm, kEvapTemp2001);
}

// The taut string from the inside to the outside pressure that never rises
// above the curve is the lower convex hull of the samples. This is one step
// of the monotone chain: sample j at (xj, yj) joins the n vertices of the
// hull of those before it; returns the vertices now. A vertex keeps its
// offset from the one beneath, which stays the same while it is on the hull,
// so each turn test is the same arithmetic as (b - a) x (c - a) on the
// coordinates.
inline size_t TGlaser::Join(TVertex* hull, size_t n, int j, double xj, double yj, bool last)
{
    // A layer too thin to move along sd at this magnitude: of samples at one
    // sd keep the lower, and always both ends.
    if (n > 0 && !(xj > hull[n - 1].x)) {
        if (!last && (hull[n - 1].j == 0 || yj >= hull[n - 1].y))
            return n;
        --n;
    }
    while (n >= 2) {
        const TVertex& a = hull[n - 2];
        const TVertex& b = hull[n - 1];
        const double cross = b.dx * (yj - a.y) - b.dy * (xj - a.x);
        if (cross > 0.0)
            break;
        --n;
    }
    if (n > 0)
        hull[n] = {xj, yj, xj - hull[n - 1].x, yj - hull[n - 1].y, j};
    else
        hull[n] = {xj, yj, 0.0, 0.0, j};
    return n + 1;
}

// Places the samples of one layer at mu from x, its inner boundary, joins
// them to the hull and returns the layer's outer boundary.
//
// Most samples take one of two well-worn paths through Join: on a convex
// stretch each is pushed on top of the two before it; on the way to a
// tangent each replaces the one before it above the same vertex. While one
// path holds, its tests need only the samples themselves and that vertex,
// so a run is tested straight from the arrays, with the very arithmetic
// Join would do, and written to the hull once. Any other sample goes
// through Join.
double TGlaser::AddLayer(int layer, double mu, double x)
{
    const double sd = mu * m_d[static_cast<size_t>(layer)];
    m_sd[static_cast<size_t>(layer)] = sd;
    const int first = layer * kSamples;
    const int end = first + kSamples;
    double* xs = m_x.data();
    for (int k = 0; k < kSamples; ++k)
        xs[first + k] = x + sd * k / kSamples;
    const double* ys = m_y.data();
    TVertex* hull = m_vertices.data();
    size_t n = m_hullSize;
    int j = first;
    while (j < end) {
        if (n >= 2 && hull[n - 1].j == j - 1) {
            int k = j;
            // Each on top of the two before it.
            if (hull[n - 2].j == j - 2) {
                double dx = hull[n - 1].dx, dy = hull[n - 1].dy;
                for (; k < end && xs[k] > xs[k - 1]; ++k) {
                    const double cross = dx * (ys[k] - ys[k - 2]) - dy * (xs[k] - xs[k - 2]);
                    if (!(cross > 0.0))
                        break;
                    dx = xs[k] - xs[k - 1];
                    dy = ys[k] - ys[k - 1];
                    hull[n++] = {xs[k], ys[k], dx, dy, k};
                }
            }
            // Each in place of the one before it, above a.
            if (k == j) {
                const TVertex a = hull[n - 2];
                const TVertex* below = n >= 3 ? &hull[n - 3] : nullptr;
                double ux = hull[n - 1].dx, uy = hull[n - 1].dy;
                for (; k < end && xs[k] > xs[k - 1]; ++k) {
                    const double vx = xs[k] - a.x, vy = ys[k] - a.y;
                    if (ux * vy - uy * vx > 0.0)
                        break;
                    if (below && !(a.dx * (ys[k] - below->y) - a.dy * (xs[k] - below->x) > 0.0))
                        break;
                    ux = vx;
                    uy = vy;
                }
                if (k > j)
                    hull[n - 1] = {xs[k - 1], ys[k - 1], ux, uy, k - 1};
            }
            if (k > j) {
                j = k;
                continue;
            }
        }
        n = Join(hull, n, j, xs[j], ys[j], false);
        ++j;
    }
    m_hullSize = n;
    return x + sd;
}

void TGlaser::Start()
{
    m_sd.resize(static_cast<size_t>(m_n));
    m_x.resize(m_temp.size());
    m_vertices.resize(m_temp.size());
    m_hullSize = 0;
}

// The outer surface at x closes the hull; then the contacts and masses.
void TGlaser::Finish(double x, TEvaluation& e)
{
    m_x.back() = x;
    m_hullSize = Join(m_vertices.data(), m_hullSize, SampleCount() - 1, x, m_y.back(), true);
    m_hull.resize(m_hullSize);
    for (size_t k = 0; k < m_hullSize; ++k)
        m_hull[k] = m_vertices[k].j;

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

TGlaser::TProbe TGlaser::Probe(int layer, double kink, double far) const
{
    const double t = kink + 1e-6 * (far - kink);
    const size_t a = static_cast<size_t>(layer * kSamples);
    const size_t b = a + kSamples;
    const double temp = m_temp[a] + (m_temp[b] - m_temp[a]) * t;
    return {t, temp, ProofSatPressure(m_norm, temp)};
}

// OnCurve at a probe.
TLinePoint TGlaser::AtProbe(int layer, const TProbe& p) const
{
    const size_t a = static_cast<size_t>(layer * kSamples);
    return {m_x[a] + m_sd[static_cast<size_t>(layer)] * p.t, p.psat, p.temp, layer, p.t};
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
    auto searchFromKink = [&](int side, double kink, double far, const TProbe& probe) {
        if (cost(AtProbe(side, probe)) < bestCost)
            search(side, std::min(kink, far), std::max(kink, far));
    };
    if (k != 0) {
        search(layer, (k - 1) * h, (k + 1) * h);
    } else {
        if (layer > 0)
            searchFromKink(layer - 1, 1.0, 1.0 - h, m_probeOut[static_cast<size_t>(layer - 1)]);
        if (layer < m_n)
            searchFromKink(layer, 0.0, h, m_probeIn[static_cast<size_t>(layer)]);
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
    Start();
    double x = 0.0;
    for (int i = 0; i < m_n; ++i)
        x = AddLayer(i, e.mu[static_cast<size_t>(i)], x);
    Finish(x, e);
}

void TGlaser::EvaluateCombinations(const std::vector<int>& ranged, const TVisit& visit)
{
    Start();
    m_hullBefore.resize(ranged.size());
    TEvaluation e;
    e.mu = m_muMax;
    Descend(ranged, 0, 0, 0.0, 0u, e, visit);
}

// Depth first over the ranged layers: the samples before ranged[b], and so
// the hull over them, are the same for both of its choices. Samples are
// placed and joined exactly as Evaluate does, so each choice gives the same
// result bit for bit.
void TGlaser::Descend(const std::vector<int>& ranged, size_t b, int layer, double x, unsigned mask,
                      TEvaluation& e, const TVisit& visit)
{
    const int stop = b < ranged.size() ? ranged[b] : m_n;
    for (; layer < stop; ++layer)
        x = AddLayer(layer, e.mu[static_cast<size_t>(layer)], x);
    if (b == ranged.size()) {
        Finish(x, e);
        visit(mask, e);
        return;
    }
    const size_t i = static_cast<size_t>(layer);
    std::vector<TVertex>& before = m_hullBefore[b];
    before.assign(m_vertices.begin(), m_vertices.begin() + static_cast<std::ptrdiff_t>(m_hullSize));
    e.mu[i] = m_muMax[i];
    Descend(ranged, b + 1, layer + 1, AddLayer(layer, m_muMax[i], x), mask, e, visit);
    std::copy(before.begin(), before.end(), m_vertices.begin());
    m_hullSize = before.size();
    e.mu[i] = m_muMin[i];
    Descend(ranged, b + 1, layer + 1, AddLayer(layer, m_muMin[i], x), mask | 1u << b, e, visit);
    e.mu[i] = m_muMax[i];
}

double TGlaser::BoundarySd(int i) const
{
    return m_x[static_cast<size_t>(std::min(i * kSamples, SampleCount() - 1))];
}

double TGlaser::FictitiousEvaporation(double sd) const
{
    TRawPlane plane{};
    plane.from.x = plane.to.x = sd;
    return Evaporation({plane});
}

double TGlaser::BoundaryPSat(int i) const
{
    return m_psat[static_cast<size_t>(std::min(i * kSamples, SampleCount() - 1))];
}

void TGlaser::LayersOf(const TRawPlane& p, int* from, int* to) const
{
    if (p.to.x <= p.from.x) {
        const TLinePoint& c = p.from;
        if (c.t <= 0.0 && c.layer > 0) {
            *from = c.layer;
            *to = c.layer + 1;
        } else if (c.t >= 1.0 && c.layer < m_n - 1) {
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
