// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/proofmu.h"

#include <utility>

namespace {

// Up to this many layers with a mu range every combination is tried.
constexpr int kExhaustiveRanges = 10;

// Masses closer than this, kg/m^2, count as equal when choosing mu.
constexpr double kTie = 1e-12;

// Larger condensate wins; of equal ones the smaller evaporation.
bool Worse(double condensateA, double evaporationA, double condensateB, double evaporationB)
{
    if (condensateA > condensateB + kTie)
        return true;
    if (condensateA < condensateB - kTie)
        return false;
    return evaporationA < evaporationB - kTie;
}

bool Worse(const TEvaluation& a, const TEvaluation& b)
{
    return Worse(a.condensate, a.evaporation, b.condensate, b.evaporation);
}

// Every combination. Ties are not transitive, so the winner is picked in
// the order of the masks whatever order they were computed in.
TEvaluation Exhaustive(TGlaser& glaser, const std::vector<int>& ranged)
{
    const unsigned combinations = 1u << ranged.size();
    std::vector<double> condensate(combinations), evaporation(combinations);
    glaser.EvaluateCombinations(ranged, [&](unsigned mask, const TEvaluation& e) {
        condensate[mask] = e.condensate;
        evaporation[mask] = e.evaporation;
    });
    unsigned worst = 0;
    for (unsigned mask = 1; mask < combinations; ++mask)
        if (Worse(condensate[mask], evaporation[mask], condensate[worst], evaporation[worst]))
            worst = mask;

    TEvaluation best;
    best.mu = glaser.MuMaxPerLayer();
    for (size_t b = 0; b < ranged.size(); ++b)
        if (worst & (1u << b))
            best.mu[static_cast<size_t>(ranged[b])] = glaser.MuMin(ranged[b]);
    glaser.Evaluate(best);
    return best;
}

// Many ranges follow the rule "mu min on the warm side of the first plane,
// mu max on the cold side": start from the best split into a warm side at
// mu min and a cold side at mu max, then move the split to the first plane
// until it stays.
TEvaluation FixedPoint(TGlaser& glaser)
{
    const int n = glaser.LayerCount();
    TEvaluation best, trial;
    best.mu = glaser.MuMaxPerLayer();
    glaser.Evaluate(best);
    auto consider = [&]() {
        glaser.Evaluate(trial);
        if (Worse(trial, best))
            std::swap(best, trial);
    };
    for (int split = 1; split <= n; ++split) {
        trial.mu = glaser.MuMaxPerLayer();
        for (int i = 0; i < split; ++i)
            trial.mu[static_cast<size_t>(i)] = glaser.MuMin(i);
        consider();
    }
    TEvaluation current = best;
    for (int step = 0; step <= n && !current.planes.empty(); ++step) {
        const double plane = TGlaser::Middle(current.planes.front());
        std::vector<double> mu = current.mu;
        double x = 0.0;
        for (int i = 0; i < n; ++i) {
            const size_t k = static_cast<size_t>(i);
            const double next = x + glaser.SdAt(i, current.mu[k]);
            if (next <= plane)
                mu[k] = glaser.MuMin(i);
            else if (x >= plane)
                mu[k] = glaser.MuMax(i);
            x = next;
        }
        if (mu == current.mu)
            break;
        current.mu = std::move(mu);
        glaser.Evaluate(current);
        if (Worse(current, best))
            best = current;
    }
    glaser.Evaluate(best);
    return best;
}

} // namespace

TEvaluation ChooseMu(TGlaser& glaser)
{
    std::vector<int> ranged;
    for (int i = 0; i < glaser.LayerCount(); ++i)
        if (glaser.MuMin(i) < glaser.MuMax(i))
            ranged.push_back(i);
    if (static_cast<int>(ranged.size()) <= kExhaustiveRanges)
        return Exhaustive(glaser, ranged);
    return FixedPoint(glaser);
}
