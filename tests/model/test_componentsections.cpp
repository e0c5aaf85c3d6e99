// SPDX-License-Identifier: GPL-3.0-or-later
// The sections after the layers: every value survives load -> save -> load,
// old files read as before, implausible values are left out with a message.

#include "model/component.h"
#include "model/componentfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string Lines(std::initializer_list<const char*> lines)
{
    std::string s;
    for (const char* l : lines) {
        s += l;
        s += "\r\n";
    }
    return s;
}

std::unique_ptr<TComponent> Read(const std::string& bytes, TReadNotes* notes = nullptr)
{
    auto c = std::make_unique<TComponent>();
    EXPECT_TRUE(ReadComponentFile(bytes, *c, nullptr, notes));
    return c;
}

std::string Write(const TComponent& c)
{
    std::string out;
    wxString error;
    EXPECT_TRUE(WriteComponentFile(c, &out, &error)) << error;
    return out;
}

const std::string kTwoLayers = Lines({"1", "-10.000000", "20.000000", "80.000000", "50.000000",
                                      "0", "2", "0.160000", "Mineralwolle", "0.035000",
                                      "1.000000", "1.000000", "0.060000", "Holzfaser",
                                      "0.045000", "5.000000", "5.000000"});

TComponentData Rich()
{
    std::unique_ptr<TComponent> c = Read(kTwoLayers);
    TComponentData d = c->GetData();
    TLayer& insulation = *d.layers.GetAt(0);
    insulation.SetDensity(30.0);
    insulation.SetSpecificHeat(1030.0);
    insulation.SetProofClass(TLayerClass::None);
    TLayerBridge stud;
    stud.material = wxString::FromUTF8("Konstruktionsvollholz Fichte ä");
    stud.lambda = 0.13;
    stud.fraction = 0.096;
    stud.group = wxString::FromUTF8("Ständer");
    stud.density = 450.0;
    stud.specificHeat = 1600.0;
    insulation.SetBridge(stud);
    TLayer& board = *d.layers.GetAt(1);
    board.SetProofClass(TLayerClass::WoodBased);
    board.SetDensity(160.0);
    board.SetAirLayer({TAirLayerKind::SlightlyVentilated, 750.0});
    d.heat.categoryGiven = true;
    d.heat.category = TRequirementCategory::TopCeiling;
    d.monthly.climate = "Braunlage";
    d.monthly.humidityClass = 3;
    d.project.site = wxString::FromUTF8("Neubau Müller, Haus 2; Teil A");
    d.project.component = wxString::FromUTF8("AW 1 – Holzrahmen");
    d.project.author = "A. Planer";
    d.project.date = "17.12.2026";
    d.project.remark = "Variante = 2 [ohne Installationsebene]";
    return d;
}

} // namespace

TEST(ComponentSections, EveryValueSurvivesLoadSaveLoad)
{
    TComponent c(Rich());
    const std::string first = Write(c);
    std::unique_ptr<TComponent> back = Read(first);
    EXPECT_TRUE(back->GetData() == c.GetData());
    EXPECT_EQ(Write(*back), first);

    // Sections in the program's order; the proof keeps the density too.
    const size_t proof = first.find("[Nachweis]"), heat = first.find("[Waermeschutz]");
    ASSERT_NE(proof, std::string::npos);
    ASSERT_NE(heat, std::string::npos);
    EXPECT_LT(proof, heat);
    EXPECT_NE(first.find("Anforderung=oberste_geschossdecke\r\n"), std::string::npos);
    EXPECT_NE(first.find("Gefach1=Konstruktionsvollholz Fichte \xe4;0.13;0.096;St\xe4nder;450;1600"
                         "\r\n"),
              std::string::npos);
    EXPECT_NE(first.find("Luftschicht2=schwach;750\r\n"), std::string::npos);
    EXPECT_NE(first.find("[Speicher]\r\nSchicht1=30;1030\r\nSchicht2=160;\r\n"),
              std::string::npos);
    EXPECT_NE(first.find("Schicht2=Holzwerkstoff;160\r\n"), std::string::npos);
    EXPECT_NE(first.find("[Monatsverfahren]\r\nKlima=Braunlage\r\nKlasse=3\r\n"),
              std::string::npos);
    EXPECT_NE(first.find("Bemerkung=Variante = 2 [ohne Installationsebene]\r\n"),
              std::string::npos);
}

TEST(ComponentSections, SectionsReadInAnyOrderAndStorageDensityWins)
{
    const std::string bytes =
        kTwoLayers + Lines({"[Projekt]", "Bauteil=Dach", "[Speicher]", "Schicht2=170;2100",
                            "[Nachweis]", "Schicht2=Holzwerkstoff;160", "[Monatsverfahren]",
                            "Klima=/home/p/klima.csv", "Innen=21.5;55", "[Waermeschutz]",
                            "Gefach1=Sparren;0.13;0.1;;;", "Luftschicht2=stark",
                            "Anforderung=dach", "[Unbekannt]", "Schicht1=Holz;999"});
    std::unique_ptr<TComponent> c = Read(bytes);
    const TLayerList& l = *c->GetLayers();
    EXPECT_EQ(l.GetAt(1)->GetDensity(), 170.0);
    EXPECT_EQ(l.GetAt(1)->GetSpecificHeat(), 2100.0);
    EXPECT_EQ(l.GetAt(1)->GetProofClass(), TLayerClass::WoodBased);
    EXPECT_EQ(l.GetAt(1)->GetAirLayer().kind, TAirLayerKind::WellVentilated);
    EXPECT_EQ(l.GetAt(0)->GetBridge().material, "Sparren");
    EXPECT_EQ(l.GetAt(0)->GetBridge().fraction, 0.1);
    EXPECT_TRUE(l.GetAt(0)->GetBridge().group.empty());
    EXPECT_EQ(l.GetAt(0)->GetProofClass(), TLayerClass::None); // not from an unknown section
    EXPECT_EQ(c->GetProjectData().component, "Dach");
    EXPECT_EQ(c->GetMonthlySettings().climate, "/home/p/klima.csv");
    EXPECT_EQ(c->GetMonthlySettings().inside.temp, 21.5);
    EXPECT_EQ(c->GetMonthlySettings().inside.humidity, 55.0);
    EXPECT_EQ(c->GetHeatSettings().Category(0), TRequirementCategory::Roof);

    // Saving writes the one density into both sections.
    const std::string saved = Write(*c);
    EXPECT_NE(saved.find("Schicht2=Holzwerkstoff;170\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Schicht2=170;2100\r\n"), std::string::npos);
}

TEST(ComponentSections, OldFileReadsAndWritesAsBefore)
{
    std::unique_ptr<TComponent> c = Read(kTwoLayers);
    EXPECT_EQ(Write(*c), kTwoLayers);
    EXPECT_EQ(c->GetHeatSettings().Category(0), TRequirementCategory::OuterWall);
    EXPECT_EQ(c->GetHeatSettings().Category(4), TRequirementCategory::Roof);
    EXPECT_FALSE(c->GetLayers()->GetAt(0)->IsInhomogeneous());
}

TEST(ComponentSections, ImplausibleValuesAreLeftOutWithTheDialogsText)
{
    const struct
    {
        const char* line;
        const char* message;
    } cases[] = {
        {"Gefach1=Holz;0.13;1.5", "Flächenanteil = 1.5"},
        {"Gefach1=Holz;0.13;0", "Flächenanteil = 0"},
        {"Gefach1=Holz;-0.13;0.1", "λ des Gefachs = -0.13"},
        {"Gefach2=Holz;0.13;0.1;g;-5", "Rohdichte des Gefachs = -5"},
        {"Luftschicht1=schwach;-3", "Öffnungsfläche Av = -3"},
    };
    for (const auto& row : cases) {
        TReadNotes notes;
        std::unique_ptr<TComponent> c =
            Read(kTwoLayers + Lines({"[Waermeschutz]", row.line}), &notes);
        ASSERT_EQ(notes.messages.size(), 1u) << row.line;
        EXPECT_NE(notes.messages[0].utf8_string().find(row.message), std::string::npos)
            << notes.messages[0];
        EXPECT_FALSE(notes.incomplete);
        for (int k = 0; k < 2; ++k) {
            EXPECT_FALSE(c->GetLayers()->GetAt(k)->IsInhomogeneous()) << row.line;
            EXPECT_FALSE(c->GetLayers()->GetAt(k)->GetAirLayer().IsSet()) << row.line;
        }
    }
    TReadNotes notes;
    std::unique_ptr<TComponent> c = Read(kTwoLayers + Lines({"[Speicher]", "Schicht1=30;6000"}),
                                         &notes);
    ASSERT_EQ(notes.messages.size(), 1u);
    EXPECT_EQ(c->GetLayers()->GetAt(0)->GetSpecificHeat(), 0.0);
    EXPECT_EQ(c->GetLayers()->GetAt(0)->GetDensity(), 0.0);
}

TEST(ComponentSections, ShortFileSaysWhichLayerIsMissing)
{
    // Declares 2 layers, holds 1, then a section: the section is not eaten.
    const std::string bytes =
        Lines({"1", "-10", "20", "80", "50", "0", "2", "0.16", "Mineralwolle", "0.035", "1", "1",
               "[Projekt]", "Bauteil=Wand"});
    TReadNotes notes;
    std::unique_ptr<TComponent> c = Read(bytes, &notes);
    EXPECT_TRUE(notes.incomplete);
    ASSERT_EQ(notes.messages.size(), 1u);
    EXPECT_EQ(notes.messages[0], wxString::FromUTF8("Datei unvollständig: Schicht 2 fehlt"));
    EXPECT_EQ(c->GetLayers()->GetCount(), 1);
    EXPECT_EQ(c->GetProjectData().component, "Wand");

    TReadNotes cut;
    c = Read(Lines({"1", "-10", "20", "80", "50", "0", "1", "0.16", "Mineralwolle", "0.035"}),
             &cut);
    EXPECT_TRUE(cut.incomplete);
    ASSERT_EQ(cut.messages.size(), 1u);
    EXPECT_EQ(cut.messages[0],
              wxString::FromUTF8("Datei unvollständig: Schicht 1 ist unvollständig"));
    EXPECT_EQ(c->GetLayers()->GetAt(0)->GetLambda(), 0.035);

    TReadNotes whole;
    Read(kTwoLayers, &whole);
    EXPECT_FALSE(whole.incomplete);
    EXPECT_TRUE(whole.messages.empty());
}

TEST(ComponentSections, TinyValuesKeepEnoughDigitsOthersTheirBytes)
{
    std::unique_ptr<TComponent> c = Read(kTwoLayers);
    TComponentData d = c->GetData();
    d.layers.GetAt(0)->Set(0.0000004, 0.0000004, "Folie", 1, 1e6);
    TComponent foil(d);
    const std::string bytes = Write(foil);
    EXPECT_NE(bytes.find("\r\n4e-07\r\nFolie\r\n4e-07\r\n1.000000\r\n1000000.000000\r\n"),
              std::string::npos);
    std::unique_ptr<TComponent> back = Read(bytes);
    EXPECT_EQ(back->GetLayers()->GetAt(0)->GetThickness(), 0.0000004);
    EXPECT_EQ(back->GetLayers()->GetAt(0)->GetLambda(), 0.0000004);
}

TEST(ComponentSections, TextsTheFileCannotHoldAreRefused)
{
    std::unique_ptr<TComponent> c = Read(kTwoLayers);
    TComponentData d = c->GetData();
    d.project.remark = "zwei\nZeilen";
    std::string out;
    wxString error;
    EXPECT_FALSE(WriteComponentFile(TComponent(d), &out, &error));
    EXPECT_NE(error.Find("Bemerkung"), wxNOT_FOUND);

    d = c->GetData();
    TLayerBridge b;
    b.material = "Holz;Fichte";
    b.lambda = 0.13;
    b.fraction = 0.1;
    d.layers.GetAt(0)->SetBridge(b);
    EXPECT_FALSE(WriteComponentFile(TComponent(d), &out, &error));
    EXPECT_NE(error.Find("Semikolon"), wxNOT_FOUND);
}
