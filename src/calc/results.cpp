// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/results.h"

TProofResult ComputeProof(const TComponent& component)
{
    if (component.GetLayers()->GetCount() == 0)
        return TProofResult();
    return ComputeMoistureProof(*component.GetLayers(), component.GetType(),
                                component.GetProofSettings());
}

TResults ComputeResults(const TComponent& component)
{
    TResults r;
    r.graphical = ComputeGraphical(component);
    r.proof = ComputeProof(component);
    r.heat = ComputeHeat(component.GetData(), r.proof);
    r.dynamic = ComputeDynamic(component.GetData());
    return r;
}

const TResults& TResultCache::Get(const TComponent& component)
{
    const TComponentData& data = component.GetData();
    if (m_for && *m_for == data)
        return m_results;
    ComputeGraphical(component, &m_results.graphical);
    ++m_graphicalRuns;
    // Only the layers, the kind and the proof's settings enter the proof.
    if (!m_for || !(m_for->layers == data.layers) || m_for->type != data.type ||
        m_for->proof != data.proof) {
        m_results.proof = ComputeProof(component);
        ++m_proofRuns;
    }
    m_results.heat = ComputeHeat(data, m_results.proof);
    // The layers and the kind (its surface resistances) enter the summer
    // figures.
    if (!m_for || !(m_for->layers == data.layers) || m_for->type != data.type ||
        m_for->rsi != data.rsi || m_for->rse != data.rse)
        m_results.dynamic = ComputeDynamic(data);
    m_for = data;
    return m_results;
}
