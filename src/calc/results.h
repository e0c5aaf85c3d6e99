// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_CALC_RESULTS_H
#define TKV_CALC_RESULTS_H

#include "calc/dynamic.h"
#include "calc/graphical.h"
#include "calc/heatrequirements.h"
#include "calc/moistureproof.h"
#include "model/component.h"

#include <optional>

// Every result of one state of a component.
struct TResults
{
    TGraphicalResult graphical;
    // Computed whenever the component has layers: the proof needs no
    // climate of the component.
    TProofResult proof;
    // U after DIN EN ISO 6946 and the heat-protection requirements.
    THeatResult heat;
    // Summer: periodic heat transfer over 24 h, whenever there are layers.
    TDynamicResult dynamic;
};

// The results of a component's inputs as they are.
TResults ComputeResults(const TComponent& component);
// The moisture proof alone; not computed for a component without layers.
TProofResult ComputeProof(const TComponent& component);

// The results of the inputs last asked for, computed again only when the
// inputs changed. The page, the hover, the report and the simulation of one
// document share one cache, so they read the same value.
class TResultCache
{
public:
    // Valid until the next call.
    const TResults& Get(const TComponent& component);
    // How often the graphical method and the proof were computed.
    long GetGraphicalRuns() const { return m_graphicalRuns; }
    long GetProofRuns() const { return m_proofRuns; }

private:
    // The inputs the results were computed from; the proof depends on fewer
    // of them and is kept while they stay.
    std::optional<TComponentData> m_for;
    TResults m_results;
    long m_graphicalRuns = 0;
    long m_proofRuns = 0;
};

#endif
