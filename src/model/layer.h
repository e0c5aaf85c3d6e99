#ifndef TKV_MODEL_LAYER_H
#define TKV_MODEL_LAYER_H

#include <wx/string.h>

#include <vector>

// One layer of a component. Thickness in m, lambda in W/(m*K); only muMax
// enters the vapour calculation, muMin is kept for display and the file.
class TLayer
{
public:
    TLayer(double thickness, double lambda, const wxString& material, double muMin,
           double muMax);

    void Set(double thickness, double lambda, const wxString& material, double muMin,
             double muMax);

    double GetThickness() const { return m_thickness; }
    double GetLambda() const { return m_lambda; }
    double GetMuMin() const { return m_muMin; }
    double GetMuMax() const { return m_muMax; }
    wxString GetMaterial() const { return m_material; }

private:
    double m_thickness;
    wxString m_material;
    double m_lambda;
    double m_muMin;
    double m_muMax;
};

// Ordered layer pointers, slot 0 next to the inside air. The list never owns
// its layers: copying or assigning shares them.
class TLayerList
{
public:
    TLayerList() = default;

    void Init(int n);
    int GetCount() const { return static_cast<int>(m_layers.size()); }
    TLayer* GetAt(int i) const { return m_layers[static_cast<size_t>(i)]; }
    void SetAt(int i, TLayer* layer) { m_layers[static_cast<size_t>(i)] = layer; }

    // 0 <= pos <= count
    void Insert(int pos, TLayer* layer);
    // 0 <= pos < count; the removed layer is not deleted
    void Remove(int pos);
    void Assign(const TLayerList& other) { m_layers = other.m_layers; }

private:
    std::vector<TLayer*> m_layers;
};

#endif
