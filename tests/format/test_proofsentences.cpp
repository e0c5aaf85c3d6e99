// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/proofsentences.h"

#include "calc/moistureproof.h"
#include "model/numtext.h"

#include "prooflayers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using K = TProofReasonKind;

// A reason, field by field.
struct Reason
{
    TProofReason r;
    explicit Reason(K kind)
        : r(kind)
    {
    }
    Reason& Compared(double value, double limit, bool ok)
    {
        r.value = value;
        r.limit = limit;
        r.ok = ok;
        return *this;
    }
    Reason& Layer(int number, const char* material = "")
    {
        r.layer = {number, wxString::FromUTF8(material)};
        r.layerTo = r.layer;
        return *this;
    }
    Reason& LayerTo(int number, const char* material = "")
    {
        r.layerTo = {number, wxString::FromUTF8(material)};
        return *this;
    }
    Reason& Zone()
    {
        r.zone = true;
        return *this;
    }
    Reason& Inactive()
    {
        r.inactive = true;
        return *this;
    }
    Reason& Class(TLayerClass c)
    {
        r.layerClass = c;
        return *this;
    }
    Reason& Number(int number)
    {
        r.number = number;
        return *this;
    }
    Reason& Name(const char* name)
    {
        r.name = wxString::FromUTF8(name);
        return *this;
    }
    Reason& Mu(int layer, double mu)
    {
        r.mu.push_back({layer, mu});
        return *this;
    }
    Reason& Verdict(TProofVerdict v)
    {
        r.verdict = v;
        return *this;
    }
};

using prooflayers::L;
using prooflayers::Layers;

const TLayerClass none = TLayerClass::None;
const TLayerClass inactive = TLayerClass::CapillaryInactive;

// A timber-frame wall; the retarder's sd, the classes of the insulation and
// the outer board, and the board's density and name vary.
std::vector<L> Timber(double retarderMu = 10000.0, TLayerClass wool = none,
                      TLayerClass board = none, double density = 0.0,
                      const char* boardName = "Spanplatte V100")
{
    return {{0.019, 0.127, 50, 50, "Spanplatte V20"},
            {0.0002, 0.2, retarderMu, retarderMu, "Dampfbremse"},
            {0.16, 0.040, 1, 1, "Mineralwolle", wool},
            {0.019, 0.127, 100, 100, boardName, board, density}};
}

std::vector<std::string> Texts(const TProofResult& r)
{
    std::vector<std::string> out;
    for (const wxString& s : ProofReasonTexts(r))
        out.push_back(ToUtf8(s));
    return out;
}

} // namespace

// Every kind of reason in words. Numbers get the decimals of the report, and
// more where the value would otherwise print as its limit.
TEST(ProofSentences, EachKindOfReason)
{
    struct Case
    {
        TProofReason reason;
        const char* text;
    };
    const Case cases[] = {
        {Reason(K::UnknownType).Number(11).r, "Unbekannte Bauteilart 11."},
        {Reason(K::UnknownType).Number(-1).r, "Unbekannte Bauteilart -1."},
        {Reason(K::NoLayers).r, "Das Bauteil hat keine Schichten."},
        {Reason(K::LayerNotFinite).Layer(2).r, "Schicht 2: ein Wert ist keine endliche Zahl."},
        {Reason(K::LayerThickness).Layer(1, "Mineralwolle").r,
         "Schicht 1 (Mineralwolle): die Dicke muss größer als 0 sein."},
        {Reason(K::LayerLambda).Layer(3).r, "Schicht 3: λ muss größer als 0 sein."},
        {Reason(K::LayerMuBelowOne).Layer(3).r, "Schicht 3: µ muss mindestens 1 sein."},
        {Reason(K::LayerMuOrder).Layer(3).r, "Schicht 3: µ min ist größer als µ max."},
        {Reason(K::LayerDensity).Layer(5, "Fichte").r,
         "Schicht 5 (Fichte): die Rohdichte darf nicht negativ sein."},
        {Reason(K::LayerOutOfRange).Layer(12, "Ziegel 1200 ÄÖÜ ß").r,
         "Schicht 12 (Ziegel 1200 ÄÖÜ ß): die Werte liegen außerhalb des rechenbaren Bereichs."},
        {Reason(K::LayersOutOfRange).r,
         "Die Schichten zusammen liegen außerhalb des rechenbaren Bereichs."},
        {Reason(K::ResultOutOfRange).r, "Die Schichten liegen außerhalb des rechenbaren Bereichs."},
        {Reason(K::NotAgainstOutsideAir).Name("8: Kellerdecke").r,
         "Die Bauteilart „8: Kellerdecke“ trennt keinen Raum von der Außenluft: ein "
         "Tauwassernachweis nach DIN 4108-3 entfällt."},
        {Reason(K::SurfaceCondensation).Compared(-0.84, 9.26, false).r,
         "Tauwasser auf der inneren Oberfläche: θsi = -0.8 °C liegt unter der "
         "Taupunkttemperatur der Raumluft von 9.3 °C."},
        {Reason(K::Ventilated).r, "Belüftetes Bauteil: die Schichten enden an der belüfteten "
                                  "Luftschicht; was außerhalb liegt, zählt nicht."},
        {Reason(K::Mould).Compared(0.9512, 0.7, true).r,
         "fRsi = 0.95 ≥ 0.70: kein Schimmelpilzrisiko nach DIN 4108-2."},
        {Reason(K::Mould).Compared(0.652, 0.7, false).r,
         "fRsi = 0.65 < 0.70: Schimmelpilzrisiko nach DIN 4108-2."},
        {Reason(K::Mould).Compared(0.6951, 0.7, false).r,
         "fRsi = 0.695 < 0.70: Schimmelpilzrisiko nach DIN 4108-2."},
        {Reason(K::MuRanges).Mu(1, 50).r,
         "Von den µ-Bereichen zählt der ungünstigere Wert (Schicht 1: µ = 50)."},
        {Reason(K::MuRanges).Mu(2, 15000).Mu(4, 1.5e6).Mu(7, 2.5).r,
         "Von den µ-Bereichen zählt der ungünstigere Wert (Schicht 2: µ = 15000, "
         "Schicht 4: µ = 1.5e+06, Schicht 7: µ = 2.5)."},
        {Reason(K::NoCondensate).r, "Kein Tauwasser im Bauteil."},
        {Reason(K::Plane)
             .Layer(3, "Mineralwolle")
             .LayerTo(4, "Spanplatte V100")
             .Compared(0.26934, 1.0, true)
             .r,
         "Tauwasserebene zwischen Schicht 3 (Mineralwolle) und Schicht 4 (Spanplatte V100): "
         "0.269 kg/m² ≤ 1.0 kg/m²."},
        {Reason(K::Plane).Layer(4).Compared(0.0041, 1.0, true).r,
         "Tauwasserebene in Schicht 4: 0.004 kg/m² ≤ 1.0 kg/m²."},
        {Reason(K::Plane).Layer(3, "Holzfaser").Zone().Compared(0.018, 1.0, true).r,
         "Tauwasserbereich in Schicht 3 (Holzfaser): 0.018 kg/m² ≤ 1.0 kg/m²."},
        {Reason(K::Plane).Layer(2, "Gipskarton").LayerTo(3).Zone().Compared(0.259, 1.0, true).r,
         "Tauwasserbereich von Schicht 2 (Gipskarton) bis Schicht 3: 0.259 kg/m² ≤ 1.0 kg/m²."},
        {Reason(K::Plane).Layer(3).LayerTo(4).Inactive().Compared(0.568, 0.5, false).r,
         "Tauwasserebene zwischen Schicht 3 und Schicht 4: 0.568 kg/m² > 0.5 kg/m² "
         "(kapillar nicht wasseraufnahmefähige Schichten)."},
        {Reason(K::Plane).Layer(1).LayerTo(2).Compared(1.0004, 1.0, false).r,
         "Tauwasserebene zwischen Schicht 1 und Schicht 2: 1.0004 kg/m² > 1.0 kg/m²."},
        {Reason(K::WoodNoDensity).Layer(4, "Fichte").Class(TLayerClass::Wood).r,
         "Schicht 4 (Fichte), Holz: ohne Rohdichte ist die Zunahme des massebezogenen "
         "Feuchtegehalts nicht prüfbar."},
        {Reason(K::WoodNoDensity).Layer(4).Class(TLayerClass::WoodBased).r,
         "Schicht 4, Holzwerkstoff: ohne Rohdichte ist die Zunahme des massebezogenen "
         "Feuchtegehalts nicht prüfbar."},
        {Reason(K::WoodMoisture)
             .Layer(4, "Spanplatte V100")
             .Class(TLayerClass::WoodBased)
             .Compared(4.6, 3.0, false)
             .r,
         "Schicht 4 (Spanplatte V100), Holzwerkstoff: Zunahme des massebezogenen "
         "Feuchtegehalts 4.60 % > 3 %."},
        {Reason(K::WoodMoisture).Layer(2).Class(TLayerClass::Wood).Compared(4.996, 5.0, true).r,
         "Schicht 2, Holz: Zunahme des massebezogenen Feuchtegehalts 4.996 % ≤ 5 %."},
        {Reason(K::TotalCondensate).Compared(0.962, 1.0, true).r,
         "Tauwassermasse 0.962 kg/m² ≤ 1.0 kg/m²."},
        {Reason(K::TotalCondensate).Compared(3.806, 1.0, false).r,
         "Tauwassermasse 3.806 kg/m² > 1.0 kg/m²."},
        {Reason(K::TooManyPlanes).Number(4).r,
         "4 getrennte Tauwasserebenen oder -bereiche: für mehr als zwei gibt DIN 4108-3 keine "
         "Verdunstungsrechnung."},
        {Reason(K::Evaporation).Compared(0.659, 0.269, true).r,
         "Verdunstungsmasse 0.659 kg/m² ≥ Tauwassermasse 0.269 kg/m²."},
        {Reason(K::Evaporation).Compared(0.0011, 0.0013, false).r,
         "Verdunstungsmasse 0.0011 kg/m² < Tauwassermasse 0.0013 kg/m²: das Tauwasser "
         "trocknet nicht aus."},
        {Reason(K::Verdict).Verdict(TProofVerdict::None).r,
         "Ergebnis: Tauwassernachweis erfüllt, kein Tauwasser."},
        {Reason(K::Verdict).Verdict(TProofVerdict::Ok).r, "Ergebnis: Tauwassernachweis erfüllt."},
        {Reason(K::Verdict).Verdict(TProofVerdict::Fail).r,
         "Ergebnis: Tauwassernachweis nicht erfüllt."},
        {Reason(K::Verdict).Verdict(TProofVerdict::NotCovered).r,
         "Ergebnis: mit dem Periodenbilanzverfahren nicht nachweisbar."},
        {Reason(K::Verdict).Verdict(TProofVerdict::NotApplicable).r,
         "Ergebnis: kein Nachweis erforderlich."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToUtf8(ProofReasonText(c.reason)), c.text);
}

// Whole proofs read as they always have: every verdict, and the reasons of
// components that cannot be computed, sentence for sentence.
TEST(ProofSentences, WholeProofs)
{
    struct Case
    {
        const char* name;
        std::vector<L> layers;
        int type;
        TProofNorm norm;
        TProofVerdict verdict;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"masonry, dry",
         {{0.015, 0.7, 10, 10, "Kalkzementputz"},
          {0.175, 0.99, 25, 25},
          {0.12, 0.035, 50, 50},
          {0.01, 0.7, 15, 15}},
         0,
         TProofNorm::Din2018,
         TProofVerdict::None,
         {"fRsi = 0.94 ≥ 0.70: kein Schimmelpilzrisiko nach DIN 4108-2.",
          "Kein Tauwasser im Bauteil.", "Ergebnis: Tauwassernachweis erfüllt, kein Tauwasser."}},
        {"thin slab, wet surface",
         {{0.02, 2.0, 80, 80}},
         0,
         TProofNorm::Din2018,
         TProofVerdict::Fail,
         {"Tauwasser auf der inneren Oberfläche: θsi = -0.8 °C liegt unter der "
          "Taupunkttemperatur der Raumluft von 9.3 °C.",
          "fRsi = 0.17 < 0.70: Schimmelpilzrisiko nach DIN 4108-2.", "Kein Tauwasser im Bauteil.",
          "Ergebnis: Tauwassernachweis nicht erfüllt."}},
        {"three planes",
         {{0.015, 0.13, 70, 70},
          {0.06, 0.04, 1, 1},
          {0.015, 0.13, 210, 210},
          {0.02, 0.04, 1, 1},
          {0.015, 0.13, 300, 300},
          {0.02, 0.04, 1, 1},
          {0.015, 0.13, 240, 240}},
         0,
         TProofNorm::Din2018,
         TProofVerdict::NotCovered,
         {"fRsi = 0.92 ≥ 0.70: kein Schimmelpilzrisiko nach DIN 4108-2.",
          "Tauwasserebene zwischen Schicht 2 und Schicht 3: 0.231 kg/m² ≤ 1.0 kg/m².",
          "Tauwasserebene zwischen Schicht 4 und Schicht 5: 0.056 kg/m² ≤ 1.0 kg/m².",
          "Tauwasserebene zwischen Schicht 6 und Schicht 7: 0.019 kg/m² ≤ 1.0 kg/m².",
          "Tauwassermasse 0.305 kg/m² ≤ 1.0 kg/m².",
          "3 getrennte Tauwasserebenen oder -bereiche: für mehr als zwei gibt DIN 4108-3 "
          "keine Verdunstungsrechnung.",
          "Ergebnis: mit dem Periodenbilanzverfahren nicht nachweisbar."}},
        {"partition",
         Timber(),
         2,
         TProofNorm::Din2018,
         TProofVerdict::NotApplicable,
         {"Die Bauteilart „3: Trennwand“ trennt keinen Raum von der Außenluft: ein "
          "Tauwassernachweis nach DIN 4108-3 entfällt.",
          "Ergebnis: kein Nachweis erforderlich."}},
        {"ventilated roof with ranges, 2001",
         {{0.019, 0.127, 50, 100, "OSB"},
          {0.0002, 0.2, 5000, 15000},
          {0.16, 0.04, 1, 1, "Mineralwolle"},
          {0.019, 0.127, 50, 150, "Holzfaserplatte"}},
         5,
         TProofNorm::Din2001,
         TProofVerdict::Ok,
         {"Belüftetes Bauteil: die Schichten enden an der belüfteten Luftschicht; was "
          "außerhalb liegt, zählt nicht.",
          "fRsi = 0.95 ≥ 0.70: kein Schimmelpilzrisiko nach DIN 4108-2.",
          "Von den µ-Bereichen zählt der ungünstigere Wert (Schicht 1: µ = 50, Schicht "
          "2: µ = 5000, Schicht 4: µ = 150).",
          "Tauwasserebene zwischen Schicht 3 (Mineralwolle) und Schicht 4 "
          "(Holzfaserplatte): 0.372 kg/m² ≤ 1.0 kg/m².",
          "Tauwassermasse 0.372 kg/m² ≤ 1.0 kg/m².",
          "Verdunstungsmasse 1.564 kg/m² ≥ Tauwassermasse 0.372 kg/m².",
          "Ergebnis: Tauwassernachweis erfüllt."}},
        {"zone in a layer",
         {{0.1, 0.05, 6, 6}, {0.08, 0.37, 4, 4}, {0.12, 0.045, 58, 58, "Holzfaser"}},
         0,
         TProofNorm::Din2018,
         TProofVerdict::Ok,
         {"fRsi = 0.95 ≥ 0.70: kein Schimmelpilzrisiko nach DIN 4108-2.",
          "Tauwasserbereich in Schicht 3 (Holzfaser): 0.018 kg/m² ≤ 1.0 kg/m².",
          "Tauwassermasse 0.018 kg/m² ≤ 1.0 kg/m².",
          "Verdunstungsmasse 0.426 kg/m² ≥ Tauwassermasse 0.018 kg/m².",
          "Ergebnis: Tauwassernachweis erfüllt."}},
        {"inactive layers",
         Timber(3000, inactive, inactive, 650),
         0,
         TProofNorm::Din2018,
         TProofVerdict::Fail,
         {"fRsi = 0.95 ≥ 0.70: kein Schimmelpilzrisiko nach DIN 4108-2.",
          "Tauwasserebene zwischen Schicht 3 (Mineralwolle) und Schicht 4 (Spanplatte "
          "V100): 0.568 kg/m² > 0.5 kg/m² (kapillar nicht wasseraufnahmefähige "
          "Schichten).",
          "Tauwassermasse 0.568 kg/m² ≤ 1.0 kg/m².",
          "Verdunstungsmasse 0.864 kg/m² ≥ Tauwassermasse 0.568 kg/m².",
          "Ergebnis: Tauwassernachweis nicht erfüllt."}},
        {"wood-based board",
         Timber(3000, none, TLayerClass::WoodBased, 650),
         0,
         TProofNorm::Din2018,
         TProofVerdict::Fail,
         {"fRsi = 0.95 ≥ 0.70: kein Schimmelpilzrisiko nach DIN 4108-2.",
          "Tauwasserebene zwischen Schicht 3 (Mineralwolle) und Schicht 4 (Spanplatte "
          "V100): 0.568 kg/m² ≤ 1.0 kg/m².",
          "Schicht 4 (Spanplatte V100), Holzwerkstoff: Zunahme des massebezogenen "
          "Feuchtegehalts 4.60 % > 3 %.",
          "Tauwassermasse 0.568 kg/m² ≤ 1.0 kg/m².",
          "Verdunstungsmasse 0.864 kg/m² ≥ Tauwassermasse 0.568 kg/m².",
          "Trocknungsreserve der Tauwasserebene zwischen Schicht 3 und 4: 0.296 kg/(m²a) ≥ "
          "0.10 kg/(m²a) nach DIN 68800-2 (Wand).",
          "Ergebnis: Tauwassernachweis nicht erfüllt."}},
        {"solid wood without density",
         Timber(3000, none, TLayerClass::Wood, 0, "Fichte"),
         0,
         TProofNorm::Din2018,
         TProofVerdict::Ok,
         {"fRsi = 0.95 ≥ 0.70: kein Schimmelpilzrisiko nach DIN 4108-2.",
          "Tauwasserebene zwischen Schicht 3 (Mineralwolle) und Schicht 4 (Fichte): "
          "0.568 kg/m² ≤ 1.0 kg/m².",
          "Schicht 4 (Fichte), Holz: ohne Rohdichte ist die Zunahme des massebezogenen "
          "Feuchtegehalts nicht prüfbar.",
          "Tauwassermasse 0.568 kg/m² ≤ 1.0 kg/m².",
          "Verdunstungsmasse 0.864 kg/m² ≥ Tauwassermasse 0.568 kg/m².",
          "Trocknungsreserve der Tauwasserebene zwischen Schicht 3 und 4: 0.296 kg/(m²a) ≥ "
          "0.10 kg/(m²a) nach DIN 68800-2 (Wand).",
          "Ergebnis: Tauwassernachweis erfüllt."}},
        {"does not dry",
         {{0.0125, 0.25, 8, 8, "Gipskarton"},
          {0.2, 0.04, 1, 1, "Mineralwolle"},
          {0.02, 0.13, 1000, 1000, "Bitumenbahn"}},
         4,
         TProofNorm::Din2018,
         TProofVerdict::Fail,
         {"fRsi = 0.95 ≥ 0.70: kein Schimmelpilzrisiko nach DIN 4108-2.",
          "Tauwasserebene zwischen Schicht 2 (Mineralwolle) und Schicht 3 (Bitumenbahn): "
          "3.806 kg/m² > 1.0 kg/m².",
          "Tauwassermasse 3.806 kg/m² > 1.0 kg/m².",
          "Verdunstungsmasse 2.631 kg/m² < Tauwassermasse 3.806 kg/m²: das Tauwasser "
          "trocknet nicht aus.",
          "Ergebnis: Tauwassernachweis nicht erfüllt."}},
        {"unknown kind",
         Timber(),
         11,
         TProofNorm::Din2018,
         TProofVerdict::None,
         {"Unbekannte Bauteilart 11."}},
        {"layers that cannot be computed",
         {{0.0, 0.04, 1, 1, "Mineralwolle"},
          {0.16, 0.0, 1, 1},
          {0.16, 0.04, 0.5, 1},
          {0.16, 0.04, 5, 2},
          {0.16, 0.04, 1, 1, "", none, -5},
          {1e300, 1e-300, 1, 1}},
         0,
         TProofNorm::Din2018,
         TProofVerdict::None,
         {"Schicht 1 (Mineralwolle): die Dicke muss größer als 0 sein.",
          "Schicht 2: λ muss größer als 0 sein.", "Schicht 3: µ muss mindestens 1 sein.",
          "Schicht 4: µ min ist größer als µ max.",
          "Schicht 5: die Rohdichte darf nicht negativ sein.",
          "Schicht 6: die Werte liegen außerhalb des rechenbaren Bereichs."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProofSettings settings;
        settings.norm = c.norm;
        const TProofResult r = ComputeMoistureProof(Layers(c.layers), c.type, settings);
        EXPECT_EQ(r.verdict, c.verdict);
        EXPECT_EQ(Texts(r), c.texts);
    }
}
