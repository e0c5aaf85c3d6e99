// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/layer.h"

#include <utility>

TLayer::TLayer(double thickness, double lambda, const wxString& material, double muMin,
               double muMax)
{
    Set(thickness, lambda, material, muMin, muMax);
}

void TLayer::Set(double thickness, double lambda, const wxString& material, double muMin,
                 double muMax)
{
    m_thickness = thickness;
    m_lambda = lambda;
    m_material = material;
    m_muMin = muMin;
    m_muMax = muMax;
}

void TLayerList::Insert(int pos, const TLayer& layer)
{
    m_layers.insert(m_layers.begin() + pos, layer);
}

void TLayerList::Remove(int pos)
{
    m_layers.erase(m_layers.begin() + pos);
}

void TLayerList::Swap(int i, int j)
{
    std::swap(m_layers[static_cast<size_t>(i)], m_layers[static_cast<size_t>(j)]);
}
