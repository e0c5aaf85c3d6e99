// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_DIALOGS_LAYERHEATPANEL_H
#define TKV_DIALOGS_LAYERHEATPANEL_H

#include "dialogs/materialtarget.h"
#include "model/layer.h"

#include <wx/panel.h>

#include <functional>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxTextCtrl;

// The layer's data after DIN EN ISO 6946 inside the layer dialog: an
// "inhomogene Schicht" with its second material (name, also from the
// catalogue, λ, width and spacing or the fraction, group, density, specific
// heat) and a "Luftschicht" with its ventilation.
class TLayerHeatPanel : public wxPanel, public TMaterialTarget
{
public:
    // openCatalogue opens the material browser for this panel's second
    // material (the dialog manages the browser's input).
    TLayerHeatPanel(wxWindow* parent, std::function<void(TMaterialTarget*)> openCatalogue);

    // Shows the layer's second material and air layer.
    void SetLayer(const TLayer& layer);
    // Checks the fields (the first fault is reported and gets the focus) and
    // writes them into *layer; false leaves *layer alone. index: 0-based,
    // for the texts.
    bool Apply(TLayer* layer, int index);

    // TMaterialTarget: the catalogue's name, λ and density for the second
    // material.
    void TakeMaterial(const TMaterialChoice& choice) override;

    wxCheckBox* GetBridgeCheck() const { return m_bridge; }
    wxTextCtrl* GetBridgeNameText() const { return m_name; }
    wxTextCtrl* GetBridgeLambdaText() const { return m_lambda; }
    wxTextCtrl* GetWidthText() const { return m_width; }
    wxTextCtrl* GetSpacingText() const { return m_spacing; }
    wxTextCtrl* GetFractionText() const { return m_fraction; }
    wxTextCtrl* GetGroupText() const { return m_group; }
    wxTextCtrl* GetBridgeDensityText() const { return m_density; }
    wxTextCtrl* GetBridgeHeatText() const { return m_heat; }
    wxButton* GetCatalogueButton() const { return m_catalogue; }
    wxCheckBox* GetAirCheck() const { return m_air; }
    wxChoice* GetVentilationChoice() const { return m_ventilation; }
    wxTextCtrl* GetOpeningText() const { return m_opening; }

private:
    void UpdateEnabled();
    void UpdateFraction();
    // A text of the component file: Windows-1252 without ';'.
    bool AcceptText(wxTextCtrl* field, const wxString& name);

    std::function<void(TMaterialTarget*)> m_openCatalogue;
    wxCheckBox* m_bridge = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxButton* m_catalogue = nullptr;
    wxTextCtrl* m_lambda = nullptr;
    wxTextCtrl* m_width = nullptr;
    wxTextCtrl* m_spacing = nullptr;
    wxTextCtrl* m_fraction = nullptr;
    wxTextCtrl* m_group = nullptr;
    wxTextCtrl* m_density = nullptr;
    wxTextCtrl* m_heat = nullptr;
    wxCheckBox* m_air = nullptr;
    wxChoice* m_ventilation = nullptr;
    wxTextCtrl* m_opening = nullptr;
};

#endif
