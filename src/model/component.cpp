// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/component.h"

#include <utility>

void TComponent::Restore(const TComponentData& data)
{
    m_data = data;
    NotifyRecalculated();
}

void TComponent::ChangeProofSettings(const TProofSettings& s)
{
    m_data.proof = s;
    if (m_listener)
        m_listener->ComponentModified();
    NotifyRecalculated();
}

void TComponent::Change(const TComponentData& data)
{
    m_data = data;
    if (m_listener)
        m_listener->ComponentModified();
    NotifyRecalculated();
}

void TComponent::ApplyClimate(bool modify, const TClimate& climate, int type)
{
    m_data.climate = climate;
    m_data.SetTypeWithResistances(type);
    m_data.climateGiven = true;
    if (m_data.layers.GetCount() > 0) {
        if (modify && m_listener)
            m_listener->ComponentModified();
        NotifyRecalculated();
    }
}

void TComponentData::SetTypeWithResistances(int kind)
{
    if (const TComponentType* t = FindComponentType(kind)) {
        rsi = t->rsi;
        rse = t->rse;
    }
    type = kind;
}

void TComponent::SetTypeWithResistances(int type)
{
    m_data.SetTypeWithResistances(type);
}

void TComponent::SetLayers(TLayerList layers)
{
    m_data.layers = std::move(layers);
    if (m_listener)
        m_listener->ComponentModified();
    if (m_data.climateGiven && m_data.layers.GetCount() > 0)
        NotifyRecalculated();
}

void TComponent::NotifyRecalculated()
{
    if (m_listener)
        m_listener->ComponentRecalculated();
}
