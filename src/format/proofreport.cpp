// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/proofreport.h"

#include "model/numtext.h"

namespace {

wxString U8(const char* text)
{
    return wxString::FromUTF8(text);
}

bool Passes(const TProofResult& p)
{
    return p.computed && (p.verdict == TProofVerdict::None || p.verdict == TProofVerdict::Ok);
}

wxString PlaneText(const TProofPlane& plane)
{
    wxString where;
    if (plane.sdFrom == plane.sdTo) {
        where = plane.layerFrom == plane.layerTo
                    ? CFormat("Tauwasserebene in Schicht %d", plane.layerFrom)
                    : CFormat("Tauwasserebene zwischen Schicht %d und %d", plane.layerFrom,
                              plane.layerTo);
        where += CFormat(" (sd %.3f m, %.1f ", plane.sdFrom, plane.tempFrom) + U8("°C)");
    } else {
        where =
            plane.layerFrom == plane.layerTo
                ? CFormat("Tauwasserbereich in Schicht %d", plane.layerFrom)
                : CFormat("Tauwasserbereich in Schicht %d bis %d", plane.layerFrom, plane.layerTo);
        where += CFormat(" (sd %.3f bis %.3f m, %.1f bis %.1f ", plane.sdFrom, plane.sdTo,
                         plane.tempFrom, plane.tempTo) +
                 U8("°C)");
    }
    return where + CFormat(": %.3f kg/m", plane.condensate) + U8("², zulässig ") +
           CFormat("%.1f kg/m", plane.limit) + U8("²");
}

// One line: the page's block has no room for more. The reading of the
// standards is in the help and the text report (DryingReserveReading).
template <typename Add> void AddDryingReserve(const TProofResult& p, Add add)
{
    if (!p.dryingReserveComputed) {
        add(TProofLine::Text, U8("Trocknungsreserve DIN 68800-2: nicht bestimmbar"));
        return;
    }
    wxString where;
    if (p.dryingReservePlane > 0)
        where = CFormat(p.dryingReserveFictitious ? " (gedachte Ebene %d/%d)" : " (Ebene %d/%d)",
                        p.dryingReservePlane, p.dryingReservePlane + 1);
    add(TProofLine::Text,
        CFormat("Trocknungsreserve DIN 68800-2: %.3f kg/(m", p.dryingReserve) + U8("²a)") + where +
            CFormat(", gefordert %.2f (", p.dryingReserveLimit) + (p.roof ? "Dach" : "Wand/Decke") +
            (p.dryingReserveJudged ? wxString(")") : U8("; nur Information, kein Holz)")));
}

} // namespace

wxString ProofTitle(const TProofResult& proof)
{
    return proof.norm == TProofNorm::Din2001 ? "Nachweis nach DIN 4108-3:2001"
                                             : "Nachweis nach DIN 4108-3:2018";
}

std::vector<wxString> DryingReserveReading()
{
    return {U8("Trocknungsreserve, Lesart: Mev − Mc des Nachweises; ohne Tauwasser Mev einer "
               "gedachten Ebene an der"),
            U8("inneren Schichtgrenze mit der höchsten relativen Feuchte. Keine der beiden Normen "
               "gibt das Verfahren vollständig vor.")};
}

wxString ProofVerdictText(const TProofResult& p)
{
    if (!p.computed)
        return U8("Nachweis nicht möglich");
    switch (p.verdict) {
    case TProofVerdict::None:
        return U8("Nachweis erfüllt: kein Tauwasser im Bauteil");
    case TProofVerdict::Ok:
        return U8("Nachweis erfüllt");
    case TProofVerdict::Fail:
        return U8("Nachweis nicht erfüllt");
    case TProofVerdict::NotCovered:
        return U8("Nachweis durch DIN 4108-3 nicht abgedeckt");
    case TProofVerdict::NotApplicable:
        return U8("Nachweis für diese Bauteilart nicht anwendbar");
    }
    return wxString();
}

std::vector<TProofLine> ProofReportLines(const TProofResult& p, bool graphicalCondensate)
{
    std::vector<TProofLine> lines;
    auto add = [&lines](TProofLine::Kind kind, const wxString& text) {
        lines.push_back(TProofLine{kind, text});
    };
    const TProofLine::Kind verdictKind = Passes(p) ? TProofLine::Pass : TProofLine::Failure;

    // The verdict in words first, coloured, then the reasons for it. The
    // proof's own last reason says the verdict ("Ergebnis: ...").
    auto addVerdict = [&]() {
        std::vector<wxString> reasons = ProofReasonTexts(p);
        wxString verdict = ProofVerdictText(p);
        if (!p.reasons.empty() && p.reasons.back().kind == TProofReasonKind::Verdict) {
            verdict = reasons.back();
            reasons.pop_back();
        }
        add(verdictKind, verdict);
        for (const wxString& r : reasons)
            add(TProofLine::Text, r);
    };

    if (!p.computed) {
        addVerdict();
        return lines;
    }

    add(TProofLine::Heading, "Randbedingungen:");
    add(TProofLine::Text,
        CFormat("Tauperiode %.0f h: innen %.0f ", p.condHours, p.thetaI) + U8("°C") +
            CFormat(" / %.0f %%, ", p.phiI) + U8("außen ") + CFormat("%.0f ", p.thetaE) + U8("°C") +
            CFormat(" / %.0f %% (pi = %.0f Pa, pe = %.0f Pa)", p.phiE, p.pInside, p.pOutside));
    add(TProofLine::Text, CFormat("Verdunstungsperiode %.0f h: pi = %.0f Pa, pe = %.0f Pa",
                                  p.evapHours, p.evapPInside, p.evapPOutside));
    add(TProofLine::Text,
        CFormat("Rsi = %.2f m", p.rsi) + U8("²K/W, ") + CFormat("Rse = %.2f m", p.rse) +
            U8("²K/W; ") + CFormat("U = %.3f W/(m", p.uValue) + U8("²K)") +
            (p.roof
                 ? (p.darkRoof ? U8("; Dach mit dunkler, unverschatteter Deckung") : U8("; Dach"))
                 : wxString()));

    add(TProofLine::Heading, U8("Diffusionsäquivalente Luftschichtdicken:"));
    for (size_t k = 0; k < p.sd.size(); ++k)
        add(TProofLine::Text, CFormat("Schicht %d: ", static_cast<int>(k + 1)) + U8("µ = ") +
                                  CFormat("%g, sd = %.3f m", p.mu[k], p.sd[k]));
    add(TProofLine::Text, CFormat("sd gesamt = %.3f m", p.sdTotal));

    add(TProofLine::Heading, U8("Oberfläche:"));
    add(TProofLine::Text, U8("θsi = ") + CFormat("%.1f ", p.thetaSi) + U8("°C (Taupunkt ") +
                              CFormat("%.1f ", p.dewPoint) + U8("°C), fRsi = ") +
                              CFormat("%.2f", p.fRsi) +
                              (p.mouldOk ? U8(" ≥ 0.70") : U8(" < 0.70")));

    add(TProofLine::Heading, "Tauwasser:");
    if (p.planes.empty())
        add(TProofLine::Text, "Keine Tauwasserebene.");
    for (const TProofPlane& plane : p.planes)
        add(TProofLine::Text, PlaneText(plane));
    add(TProofLine::Text, CFormat("Tauwassermasse Mc = %.3f kg/m", p.condensate) +
                              U8("², zulässig ") + CFormat("%.1f kg/m", p.limit) + U8("²"));
    if (!p.planes.empty() && p.verdict != TProofVerdict::NotCovered)
        add(TProofLine::Text,
            CFormat("Verdunstungsmasse Mev = %.3f kg/m", p.evaporation) + U8("²"));

    AddDryingReserve(p, add);

    addVerdict();
    // Two condensate figures on one page: say which one decides and why
    // they differ.
    const bool proofCondensate = p.condensate > 0.0;
    if (graphicalCondensate || proofCondensate) {
        const char* what = !graphicalCondensate
                               ? "Das grafische Verfahren zeigt kein Tauwasser, der Nachweis schon"
                           : !proofCondensate
                               ? "Das grafische Verfahren zeigt Tauwasser, der Nachweis nicht"
                               : "Das grafische Verfahren zeigt eine andere Tauwassermenge";
        // Two lines: one would widen the page.
        add(TProofLine::Text, U8(what) + U8("; maßgebend ist der Nachweis nach DIN 4108-3."));
        add(TProofLine::Text, U8("Das grafische Verfahren rechnet mit anderem Klima, anderen "
                                 "Stunden und der Dicke statt sd."));
    }
    return lines;
}
