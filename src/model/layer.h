// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_MODEL_LAYER_H
#define TKV_MODEL_LAYER_H

#include <wx/string.h>

#include <vector>

// What the moisture proof must know of a layer's material beyond its
// numbers: the limits for condensate depend on it.
enum class TLayerClass
{
    None,
    CapillaryInactive, // "kapillar-inaktiv"
    Wood,              // "Holz"
    WoodBased          // "Holzwerkstoff"
};

// One layer of a component. Thickness in m, lambda in W/(m*K); only muMax
// enters the graphical vapour calculation, the moisture proof chooses
// between muMin and muMax.
class TLayer
{
public:
    TLayer(double thickness, double lambda, const wxString& material, double muMin, double muMax);

    void Set(double thickness, double lambda, const wxString& material, double muMin, double muMax);

    double GetThickness() const { return m_thickness; }
    double GetLambda() const { return m_lambda; }
    double GetMuMin() const { return m_muMin; }
    double GetMuMax() const { return m_muMax; }
    wxString GetMaterial() const { return m_material; }

    // Moisture proof data; Set() leaves them alone so that they stay with
    // the layer when its values change.
    TLayerClass GetProofClass() const { return m_proofClass; }
    void SetProofClass(TLayerClass c) { m_proofClass = c; }
    // kg/m^3; 0 when unknown.
    double GetDensity() const { return m_density; }
    void SetDensity(double density) { m_density = density; }

    bool operator==(const TLayer& o) const
    {
        return m_thickness == o.m_thickness && m_material == o.m_material &&
               m_lambda == o.m_lambda && m_muMin == o.m_muMin && m_muMax == o.m_muMax &&
               m_proofClass == o.m_proofClass && m_density == o.m_density;
    }
    bool operator!=(const TLayer& o) const { return !(*this == o); }

private:
    double m_thickness;
    wxString m_material;
    double m_lambda;
    double m_muMin;
    double m_muMax;
    TLayerClass m_proofClass = TLayerClass::None;
    double m_density = 0.0;
};

// Ordered layers, slot 0 next to the inside air, held by value: a copy of a
// list is a copy of its layers.
class TLayerList
{
public:
    TLayerList() = default;

    int GetCount() const { return static_cast<int>(m_layers.size()); }
    // 0 <= i < count
    const TLayer* GetAt(int i) const { return &m_layers[static_cast<size_t>(i)]; }
    TLayer* GetAt(int i) { return &m_layers[static_cast<size_t>(i)]; }
    void SetAt(int i, const TLayer& layer) { m_layers[static_cast<size_t>(i)] = layer; }

    // 0 <= pos <= count
    void Insert(int pos, const TLayer& layer);
    // 0 <= pos < count
    void Remove(int pos);
    // 0 <= i, j < count
    void Swap(int i, int j);

    bool operator==(const TLayerList& o) const { return m_layers == o.m_layers; }

private:
    std::vector<TLayer> m_layers;
};

#endif
