// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/heatrequirements.h"

#include "calc/moistureproof.h"
#include "model/component.h"

#include <cmath>

namespace {

using R = TRequirementCategory;

// DIN 4108-2:2013 Table 3, minimum R of components with m' >= 100 kg/m^2.
struct TMinimumRow
{
    R category;
    const char* row;
    double r;
};
const TMinimumRow kMinimum[] = {
    {R::OuterWall, "Zeile 1 (Wand gegen Außenluft)", 1.2},
    {R::WallToGround, "Zeile 1 (Wand gegen Erdreich)", 1.2},
    {R::KneeWall, "Zeile 1 (Wand gegen nicht beheizten Dachraum)", 1.2},
    {R::Roof, "Zeile 2 (Dachschräge gegen Außenluft)", 1.2},
    {R::FlatRoof, "Zeile 3.1 (Decke nach oben, Flachdach gegen Außenluft)", 1.2},
    {R::TopCeiling, "Zeile 3.3 (Decke zu nicht beheiztem Dachraum)", 0.90},
    {R::CeilingOutsideAir, "Zeile 4.1 (Decke nach unten gegen Außenluft)", 1.75},
    {R::BasementCeiling, "Zeile 4.2 (Decke gegen nicht beheizten Keller)", 0.90},
    {R::GroundSlab, "Zeile 4.3 (Boden unmittelbar an das Erdreich grenzend)", 0.90},
};

// GEG Anlage 7, zones heated to 19 °C and more.
struct TMaximumRow
{
    R category;
    const char* row;
    double u;
};
const TMaximumRow kMaximum[] = {
    {R::OuterWall, "Zeile 1a (Außenwand, ab 19 °C)", 0.24},
    {R::Roof, "Zeile 4a (Dachfläche, ab 19 °C)", 0.24},
    {R::TopCeiling, "Zeile 4a (oberste Geschossdecke, ab 19 °C)", 0.24},
    {R::KneeWall, "Zeile 4a (Wand gegen unbeheizten Dachraum, ab 19 °C)", 0.24},
    {R::FlatRoof, "Zeile 4b (Dachfläche mit Abdichtung, ab 19 °C)", 0.20},
    {R::WallToGround, "Zeile 5a (Wand gegen Erdreich)", 0.30},
    {R::BasementCeiling, "Zeile 5a (Decke gegen unbeheizten Raum)", 0.30},
    {R::GroundSlab, "Zeile 5a (Decke gegen Erdreich)", 0.30},
    {R::CeilingOutsideAir, "Zeile 5c (Decke nach unten an Außenluft, ab 19 °C)", 0.24},
};

// DIN 4108-2:2013 5.1.2.2: lightweight components and frame constructions.
constexpr double kLightMass = 100.0;  // kg/m^2
constexpr double kLightR = 1.75;      // m^2*K/W
constexpr double kFrameMeanR = 1.0;   // m^2*K/W
constexpr double kMinimumFRsi = 0.70; // DIN 4108-2:2013 6.2

THeatRequirement AtLeast(const std::string& rule, THeatQuantity q, double required, double actual)
{
    THeatRequirement r;
    r.rule = rule;
    r.quantity = q;
    r.required = required;
    r.actual = actual;
    r.ok = actual >= required ? TCheck::Ok : TCheck::Fail;
    return r;
}

} // namespace

double ArealMass(const TComponentData& data, bool* known)
{
    double mass = 0.0;
    *known = true;
    for (int i = 0; i < data.layers.GetCount(); ++i) {
        const TLayer& l = *data.layers.GetAt(i);
        const TLayerBridge& b = l.GetBridge();
        const bool air = l.GetAirLayer().IsSet();
        double rho = l.GetDensity();
        if (rho <= 0.0 && !air)
            *known = false;
        if (b.IsSet()) {
            if (b.density <= 0.0)
                *known = false;
            rho = (1.0 - b.fraction) * rho + b.fraction * b.density;
        }
        mass += l.GetThickness() * rho;
    }
    return mass;
}

THeatResult ComputeHeat(const TComponentData& data, const TProofResult& proof)
{
    THeatResult h;
    h.u = ComputeHeat6946(data);
    h.category = data.heat.Category(data.type);
    h.arealMass = ArealMass(data, &h.arealMassKnown);
    if (!h.u.computed || h.category == R::None)
        return h;

    const THeat6946Result& u = h.u;
    const double rMean = u.rTotal - u.rsi - u.rse;
    for (const TMinimumRow& row : kMinimum)
        if (row.category == h.category)
            h.requirements.push_back(AtLeast(std::string("DIN 4108-2 Tabelle 3, ") + row.row,
                                             THeatQuantity::R, row.r, rMean));

    // Lightweight: the whole component, or a frame's panel and its mean.
    std::vector<THeatRequirement> light;
    if (u.inhomogeneous) {
        light.push_back(AtLeast("DIN 4108-2 5.1.2.2, leichtes Bauteil, Gefach", THeatQuantity::R,
                                kLightR, u.rPanel));
        light.push_back(AtLeast("DIN 4108-2 5.1.2.2, leichtes Bauteil, im Mittel", THeatQuantity::R,
                                kFrameMeanR, rMean));
    } else {
        light.push_back(
            AtLeast("DIN 4108-2 5.1.2.2, leichtes Bauteil", THeatQuantity::R, kLightR, rMean));
    }
    if (!h.arealMassKnown) {
        for (THeatRequirement& r : light) {
            r.ok = TCheck::Unknown;
            r.note = wxString::FromUTF8("nicht prüfbar: nicht jede Schicht hat eine Rohdichte");
            h.requirements.push_back(r);
        }
    } else if (h.arealMass < kLightMass) {
        h.requirements.insert(h.requirements.end(), light.begin(), light.end());
    }

    THeatRequirement mould;
    mould.rule = "DIN 4108-2 6.2, Schimmelpilz (fRsi)";
    mould.quantity = THeatQuantity::FRsi;
    mould.required = kMinimumFRsi;
    if (proof.computed) {
        mould.actual = proof.fRsi;
        mould.ok = proof.fRsi >= kMinimumFRsi ? TCheck::Ok : TCheck::Fail;
    } else {
        mould.note = wxString::FromUTF8("nicht prüfbar: der Nachweis ist nicht berechnet");
    }
    h.requirements.push_back(mould);

    for (const TMaximumRow& row : kMaximum)
        if (row.category == h.category) {
            THeatRequirement r;
            r.rule = std::string("GEG Anlage 7, ") + row.row;
            r.quantity = THeatQuantity::U;
            r.required = row.u;
            r.actual = u.uValue;
            r.ok = u.uValue <= row.u ? TCheck::Ok : TCheck::Fail;
            h.requirements.push_back(r);
        }

    h.verdict = THeatVerdict::Ok;
    for (const THeatRequirement& r : h.requirements)
        if (r.ok == TCheck::Fail)
            h.verdict = THeatVerdict::Fail;
    if (!u.applicable)
        h.notes.push_back(wxString::FromUTF8(
            "R'T/R''T > 1,5: das kombinierte Verfahren der DIN EN ISO 6946 gilt hier nicht; "
            "der U-Wert ist nur ein Anhalt."));
    return h;
}

const char* HeatVerdictKey(THeatVerdict verdict)
{
    switch (verdict) {
    case THeatVerdict::Ok:
        return "ok";
    case THeatVerdict::Fail:
        return "fail";
    case THeatVerdict::NotApplicable:
        break;
    }
    return "not_applicable";
}

wxString HeatVerdictText(THeatVerdict verdict)
{
    switch (verdict) {
    case THeatVerdict::Ok:
        return wxString::FromUTF8("erfüllt");
    case THeatVerdict::Fail:
        return wxString::FromUTF8("nicht erfüllt");
    case THeatVerdict::NotApplicable:
        break;
    }
    return wxString::FromUTF8("nicht anwendbar");
}
