// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/heatreport.h"

#include "model/layer.h"
#include "model/numtext.h"

namespace {

wxString U8(const char* text)
{
    return wxString::FromUTF8(text);
}

const char* DirectionText(THeatFlow d)
{
    switch (d) {
    case THeatFlow::Upward:
        return "aufwärts";
    case THeatFlow::Downward:
        return "abwärts";
    case THeatFlow::Horizontal:
        break;
    }
    return "horizontal";
}

// The actual value with the digits its quantity is read at.
wxString Actual(THeatQuantity q, double v)
{
    switch (q) {
    case THeatQuantity::U:
        return CFormat("U = %.3f", v);
    case THeatQuantity::FRsi:
        return CFormat("fRsi = %.2f", v);
    case THeatQuantity::R:
        break;
    }
    return CFormat("R = %.2f", v);
}

wxString Unit(THeatQuantity q)
{
    switch (q) {
    case THeatQuantity::U:
        return U8(" W/(m²K)");
    case THeatQuantity::FRsi:
        return wxString();
    case THeatQuantity::R:
        break;
    }
    return U8(" m²K/W");
}

wxString Criterion(const THeatRequirement& r)
{
    const bool upper = r.quantity == THeatQuantity::U;
    const wxString rule = wxString::FromUTF8(r.rule.c_str());
    if (r.ok == TCheck::Unknown) {
        wxString text = U8("? ") + rule + U8(": gefordert ") + (upper ? U8("≤ ") : U8("≥ ")) +
                        CFormat("%g", r.required) + Unit(r.quantity);
        if (!r.note.empty())
            text += U8(" – ") + r.note;
        return text;
    }
    const bool ok = r.ok == TCheck::Ok;
    const wxString relation = upper ? (ok ? U8(" ≤ ") : U8(" > ")) : (ok ? U8(" ≥ ") : U8(" < "));
    return (ok ? U8("✓ ") : U8("✗ ")) + rule + U8(": ") + Actual(r.quantity, r.actual) + relation +
           CFormat("%g", r.required) + Unit(r.quantity);
}

} // namespace

wxString HeatTitle()
{
    return U8("Wärmeschutz");
}

wxString HeatULabel()
{
    return U8("U nach DIN EN ISO 6946");
}

wxString GraphicalULabel(bool inhomogeneous)
{
    return inhomogeneous ? U8("U (grafisches Verfahren):") : U8("U-Wert:");
}

wxString PanelSectionNote()
{
    return U8("Gerechnet durch das Gefach (die Schichten ohne ihr zweites Material)");
}

wxString LayerHeatInfo(const TLayer& layer)
{
    wxString text;
    const TAirLayer& air = layer.GetAirLayer();
    switch (air.kind) {
    case TAirLayerKind::Unventilated:
        text = U8("Luftschicht ruhend");
        break;
    case TAirLayerKind::SlightlyVentilated:
        text =
            U8("Luftschicht schwach belüftet, Av = ") + CFormat("%g", air.openingArea) + U8(" mm²");
        break;
    case TAirLayerKind::WellVentilated:
        text = U8("Luftschicht stark belüftet");
        break;
    case TAirLayerKind::None:
        break;
    }
    const TLayerBridge& b = layer.GetBridge();
    if (b.IsSet()) {
        if (!text.empty())
            text += U8("; ");
        text += U8("Gefach, ") + b.material +
                CFormat(" λ = %g über %.1f %%", b.lambda, b.fraction * 100.0);
        if (!b.group.empty())
            text += U8(" (Gruppe ") + b.group + U8(")");
    }
    return text;
}

std::vector<TProofLine> HeatReportLines(const THeatResult& h)
{
    std::vector<TProofLine> lines;
    auto add = [&](TProofLine::Kind kind, const wxString& text) { lines.push_back({kind, text}); };
    const THeat6946Result& u = h.u;
    if (!u.computed) {
        add(TProofLine::Heading, HeatULabel() + U8(": nicht berechenbar"));
        add(TProofLine::Text, u.error);
        return lines;
    }
    add(TProofLine::Heading, HeatULabel() + CFormat(": %.3f", u.uValue) + U8(" W/(m²K)"));
    add(TProofLine::Text, U8("Wärmestrom ") + U8(DirectionText(u.direction)) +
                              CFormat(", Rsi = %g, Rse = %g", u.rsi, u.rse) + U8(" m²K/W"));
    if (u.inhomogeneous) {
        add(TProofLine::Text, U8("Kombiniertes Verfahren (ohne Korrekturen ΔU)"));
        add(TProofLine::Text,
            CFormat("R'T = %.3f, R''T = %.3f, RT = %.3f", u.rUpper, u.rLower, u.rTotal) +
                U8(" m²K/W, e = ") + CFormat("%.1f %%", u.relativeError * 100));
        // The list where it fits a line, the count alone beyond.
        wxString sections;
        if (u.sections.size() <= 4) {
            sections = U8("Abschnitte:");
            for (size_t i = 0; i < u.sections.size(); ++i)
                sections += CFormat("%s %.1f %% R = %.3f", i == 0 ? "" : ",",
                                    u.sections[i].fraction * 100, u.sections[i].rTotal);
        } else {
            sections = CFormat("Abschnitte: %zu", u.sections.size());
        }
        add(TProofLine::Text, sections);
    } else {
        add(TProofLine::Text, CFormat("RT = %.3f", u.rTotal) + U8(" m²K/W"));
    }
    if (u.ignoredFrom >= 0)
        add(TProofLine::Text,
            CFormat("Schicht %d stark belüftet: sie und die Schichten außen davon zählen nicht, "
                    "Rse = Rsi",
                    u.ignoredFrom + 1));
    else if (u.ventilationShare > 0.0)
        add(TProofLine::Text,
            CFormat("Schwach belüftete Luftschicht: zu %.0f %% wie stark belüftet gerechnet",
                    u.ventilationShare * 100));
    for (const wxString& note : u.notes)
        add(TProofLine::Text, note);
    for (const wxString& note : h.notes)
        add(TProofLine::Failure, note);
    if (h.arealMassKnown)
        add(TProofLine::Text, CFormat("Flächenbezogene Masse: %.1f kg/m²", h.arealMass));
    else
        add(TProofLine::Text,
            U8("Flächenbezogene Masse: unbekannt (nicht jede Schicht hat eine Rohdichte)"));

    if (h.category == TRequirementCategory::None) {
        add(TProofLine::Text, U8("Anforderung: keine gewählt – Wärmeschutz nicht anwendbar"));
        return lines;
    }
    add(TProofLine::Heading, U8("Anforderungen: ") + U8(RequirementName(h.category)));
    for (const THeatRequirement& r : h.requirements)
        add(TProofLine::Text, Criterion(r));
    if (h.verdict == THeatVerdict::Ok)
        add(TProofLine::Pass, U8("Wärmeschutz ") + HeatVerdictText(h.verdict));
    else
        add(TProofLine::Failure, U8("Wärmeschutz ") + HeatVerdictText(h.verdict));
    return lines;
}
