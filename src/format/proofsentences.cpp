// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/proofsentences.h"

#include "model/numtext.h"

#include <string>

namespace {

using K = TProofReasonKind;

wxString U8(const char* text)
{
    return wxString::FromUTF8(text);
}

// Enough decimals that a value on the far side of its limit does not print
// as the limit itself.
std::string Number(double value, double limit, int decimals)
{
    std::string text = CFormatStd("%.*f", decimals, value);
    while (decimals < 9 && value != limit && text == CFormatStd("%.*f", decimals, limit))
        text = CFormatStd("%.*f", ++decimals, value);
    return text;
}

std::string LayerName(const TProofLayerRef& layer)
{
    if (layer.material.empty())
        return CFormatStd("Schicht %d", layer.number);
    return CFormatStd("Schicht %d (%s)", layer.number, ToUtf8(layer.material).c_str());
}

std::string PlacePhrase(const TProofReason& p)
{
    const std::string from = LayerName(p.layer);
    const bool oneLayer = p.layer.number == p.layerTo.number;
    if (p.zone && oneLayer)
        return "Tauwasserbereich in " + from;
    if (p.zone)
        return "Tauwasserbereich von " + from + " bis " + LayerName(p.layerTo);
    if (oneLayer)
        return "Tauwasserebene in " + from;
    return "Tauwasserebene zwischen " + from + " und " + LayerName(p.layerTo);
}

// Why a layer cannot be computed, after its name.
const char* LayerProblemText(K kind)
{
    switch (kind) {
    case K::LayerNotFinite:
        return "ein Wert ist keine endliche Zahl.";
    case K::LayerThickness:
        return "die Dicke muss größer als 0 sein.";
    case K::LayerLambda:
        return "λ muss größer als 0 sein.";
    case K::LayerMuBelowOne:
        return "µ muss mindestens 1 sein.";
    case K::LayerMuOrder:
        return "µ min ist größer als µ max.";
    case K::LayerDensity:
        return "die Rohdichte darf nicht negativ sein.";
    default:
        return "die Werte liegen außerhalb des rechenbaren Bereichs.";
    }
}

wxString VerdictText(TProofVerdict verdict)
{
    switch (verdict) {
    case TProofVerdict::NotApplicable:
        return U8("Ergebnis: kein Nachweis erforderlich.");
    case TProofVerdict::Fail:
        return U8("Ergebnis: Tauwassernachweis nicht erfüllt.");
    case TProofVerdict::NotCovered:
        return U8("Ergebnis: mit dem Periodenbilanzverfahren nicht nachweisbar.");
    case TProofVerdict::None:
        return U8("Ergebnis: Tauwassernachweis erfüllt, kein Tauwasser.");
    case TProofVerdict::Ok:
        break;
    }
    return U8("Ergebnis: Tauwassernachweis erfüllt.");
}

const char* WoodKind(const TProofReason& r)
{
    return r.layerClass == TLayerClass::Wood ? "Holz" : "Holzwerkstoff";
}

} // namespace

wxString ProofReasonText(const TProofReason& r)
{
    switch (r.kind) {
    case K::UnknownType:
        return CFormat("Unbekannte Bauteilart %d.", r.number);
    case K::NoLayers:
        return U8("Das Bauteil hat keine Schichten.");
    case K::LayerNotFinite:
    case K::LayerThickness:
    case K::LayerLambda:
    case K::LayerMuBelowOne:
    case K::LayerMuOrder:
    case K::LayerDensity:
    case K::LayerOutOfRange:
        return CFormat("%s: %s", LayerName(r.layer).c_str(), LayerProblemText(r.kind));
    case K::LayersOutOfRange:
        return U8("Die Schichten zusammen liegen außerhalb des rechenbaren Bereichs.");
    case K::ResultOutOfRange:
        return U8("Die Schichten liegen außerhalb des rechenbaren Bereichs.");
    case K::NotAgainstOutsideAir:
        return CFormat("Die Bauteilart „%s“ trennt keinen Raum von der Außenluft: ein "
                       "Tauwassernachweis nach DIN 4108-3 entfällt.",
                       ToUtf8(r.name).c_str());
    case K::SurfaceCondensation:
        return CFormat("Tauwasser auf der inneren Oberfläche: θsi = %.1f °C liegt unter der "
                       "Taupunkttemperatur der Raumluft von %.1f °C.",
                       r.value, r.limit);
    case K::Ventilated:
        return U8("Belüftetes Bauteil: die Schichten enden an der belüfteten Luftschicht; "
                  "was außerhalb liegt, zählt nicht.");
    case K::Mould:
        return r.ok ? CFormat("fRsi = %s ≥ 0.70: kein Schimmelpilzrisiko nach DIN 4108-2.",
                              Number(r.value, r.limit, 2).c_str())
                    : CFormat("fRsi = %s < 0.70: Schimmelpilzrisiko nach DIN 4108-2.",
                              Number(r.value, r.limit, 2).c_str());
    case K::MuRanges: {
        std::string ranges;
        for (const TProofLayerMu& m : r.mu)
            ranges +=
                CFormatStd("%sSchicht %d: µ = %g", ranges.empty() ? "" : ", ", m.number, m.mu);
        return CFormat("Von den µ-Bereichen zählt der ungünstigere Wert (%s).", ranges.c_str());
    }
    case K::NoCondensate:
        return U8("Kein Tauwasser im Bauteil.");
    case K::Plane:
        return CFormat("%s: %s kg/m² %s %.1f kg/m²%s.", PlacePhrase(r).c_str(),
                       Number(r.value, r.limit, 3).c_str(), r.ok ? "≤" : ">", r.limit,
                       r.inactive ? " (kapillar nicht wasseraufnahmefähige Schichten)" : "");
    case K::WoodNoDensity:
        return CFormat("%s, %s: ohne Rohdichte ist die Zunahme des massebezogenen "
                       "Feuchtegehalts nicht prüfbar.",
                       LayerName(r.layer).c_str(), WoodKind(r));
    case K::WoodMoisture:
        return CFormat("%s, %s: Zunahme des massebezogenen Feuchtegehalts %s %% %s %g %%.",
                       LayerName(r.layer).c_str(), WoodKind(r), Number(r.value, r.limit, 2).c_str(),
                       r.ok ? "≤" : ">", r.limit);
    case K::TotalCondensate:
        return CFormat("Tauwassermasse %s kg/m² %s %.1f kg/m².",
                       Number(r.value, r.limit, 3).c_str(), r.ok ? "≤" : ">", r.limit);
    case K::TooManyPlanes:
        return CFormat("%d getrennte Tauwasserebenen oder -bereiche: für mehr als zwei gibt "
                       "DIN 4108-3 keine Verdunstungsrechnung.",
                       r.number);
    case K::Evaporation: {
        const std::string mev = Number(r.value, r.limit, 3);
        const std::string mc = Number(r.limit, r.value, 3);
        return r.ok ? CFormat("Verdunstungsmasse %s kg/m² ≥ Tauwassermasse %s kg/m².", mev.c_str(),
                              mc.c_str())
                    : CFormat("Verdunstungsmasse %s kg/m² < Tauwassermasse %s kg/m²: "
                              "das Tauwasser trocknet nicht aus.",
                              mev.c_str(), mc.c_str());
    }
    case K::DryingReserve: {
        const std::string value = Number(r.value, r.limit, 3);
        const std::string place =
            r.number > 0
                ? CFormatStd(" %s zwischen Schicht %d und %d",
                             r.zone ? "an der gedachten Tauwasserebene" : "der Tauwasserebene",
                             r.number, r.number + 1)
                : std::string();
        const std::string head =
            CFormatStd("Trocknungsreserve%s: %s kg/(m²a)", place.c_str(), value.c_str());
        const std::string rule =
            CFormatStd("%.2f kg/(m²a) nach DIN 68800-2 (%s)", r.limit, ToUtf8(r.name).c_str());
        return r.ok ? wxString::FromUTF8(head + " ≥ " + rule + ".")
                    : wxString::FromUTF8(head + " < " + rule +
                                         ": zu wenig Trocknungsreserve für das Holz.");
    }
    case K::Verdict:
        return VerdictText(r.verdict);
    }
    return wxString();
}

std::vector<wxString> ProofReasonTexts(const TProofResult& proof)
{
    std::vector<wxString> texts;
    texts.reserve(proof.reasons.size());
    for (const TProofReason& r : proof.reasons)
        texts.push_back(ProofReasonText(r));
    return texts;
}
