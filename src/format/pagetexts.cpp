// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/pagetexts.h"

#include "calc/graphical.h"
#include "format/quantity.h"

wxString UValueText(const TGraphicalResult& r)
{
    return FormatQuantity(TQuantity::UValue, r.uValue) + wxString::FromUTF8(" W/(m²K)");
}

std::vector<wxString> ParameterTexts(const TGraphicalResult& r)
{
    std::vector<wxString> texts = {
        "Diffusionswiderstand:",
        FormatQuantity(TQuantity::DiffResistance, r.diffResistance) +
            wxString::FromUTF8(" * 10^6 m²·h·Pa/kg"),
        "Diffusionsstromdichte:",
        FormatQuantity(TQuantity::DiffFlux, r.diffFlux) + wxString::FromUTF8(" kg/(m²·h)"),
    };
    if (r.HasCondensate()) {
        texts.push_back("Wassermengen (grafisch):");
        texts.push_back("Tauwasser   " + FormatQuantity(TQuantity::WaterAmount, r.condensate) +
                        wxString::FromUTF8(" kg/m²"));
        texts.push_back("Verdunstung " + FormatQuantity(TQuantity::WaterAmount, r.evaporation) +
                        wxString::FromUTF8(" kg/m²"));
    }
    return texts;
}
