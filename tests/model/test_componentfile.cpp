// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/componentfile.h"
#include "model/component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<TComponent> Read(const std::string& bytes)
{
    auto c = std::make_unique<TComponent>();
    ReadComponentFile(bytes, *c);
    return c;
}

std::string Lines(std::initializer_list<const char*> lines, const char* eol = "\r\n")
{
    std::string s;
    for (const char* l : lines) {
        s += l;
        s += eol;
    }
    return s;
}

const std::string kExample = Lines({"1", "-10.000000", "20.000000", "80.000000", "50.000000",
                                    "0", "1", "0.240000", "Ziegel", "0.680000", "5.000000",
                                    "10.000000"});

} // namespace

TEST(ComponentFile, WritesTheDocumentedExampleByteForByte)
{
    TComponent c;
    TLayerList list;
    list.Insert(0, TLayer(0.24, 0.68, "Ziegel", 5, 10));
    c.SetLayers(list);
    c.ApplyClimate(true, {{20, 50}, {-10, 80}}, 0);
    std::string out;
    wxString error;
    ASSERT_TRUE(WriteComponentFile(c, &out, &error));
    EXPECT_EQ(out, kExample);
}

TEST(ComponentFile, NewComponentWritesSevenLines)
{
    TComponent c;
    std::string out;
    ASSERT_TRUE(WriteComponentFile(c, &out, nullptr));
    EXPECT_EQ(out, Lines({"0", "0.000000", "0.000000", "0.000000", "0.000000", "0", "0"}));
}

TEST(ComponentFile, RoundTripKeepsNamesAndEveryDigit)
{
    TComponent c;
    TLayerList list;
    list.Insert(0, TLayer(0.0125, 0.25, wxString::FromUTF8("Gipskarton, 2 Lagen  "), 4, 10));
    list.Insert(1, TLayer(0.16, 0.035, wxString::FromUTF8("Mineralwolle WLG 035 – Dämmung ä ö ü ß €"), 1, 1));
    list.Insert(2, TLayer(0.24, 0.99, "", 5, 10));
    list.Insert(3, TLayer(0.1234567, 1.0000004, " ", 15.5, 35.25));
    c.SetLayers(list);
    c.ApplyClimate(true, {{21.3, 48.75}, {-12.5, 83}}, 5);

    std::string bytes;
    ASSERT_TRUE(WriteComponentFile(c, &bytes, nullptr));
    EXPECT_NE(bytes.find("D\xe4mmung \xe4 \xf6 \xfc \xdf \x80"), std::string::npos); // Windows-1252

    auto r = Read(bytes);
    EXPECT_TRUE(r->IsValid());
    EXPECT_DOUBLE_EQ(r->GetOutsideTemp(), -12.5);
    EXPECT_DOUBLE_EQ(r->GetInsideTemp(), 21.3);
    EXPECT_DOUBLE_EQ(r->GetOutsideHumidity(), 83.0);
    EXPECT_DOUBLE_EQ(r->GetInsideHumidity(), 48.75);
    EXPECT_EQ(r->GetType(), 5);
    EXPECT_DOUBLE_EQ(r->GetRse(), 0.08);
    const TLayerList& l = *r->GetLayers();
    ASSERT_EQ(l.GetCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(l.GetAt(i)->GetMaterial(), c.GetLayers()->GetAt(i)->GetMaterial()) << i;
    // Digits beyond "%f"'s six are kept, not rounded away.
    EXPECT_EQ(l.GetAt(3)->GetThickness(), 0.1234567);
    EXPECT_EQ(l.GetAt(3)->GetLambda(), 1.0000004);
    EXPECT_NE(bytes.find("\r\n0.1234567\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n0.012500\r\n"), std::string::npos); // "%f" where it is exact
    EXPECT_DOUBLE_EQ(l.GetAt(3)->GetMuMax(), 35.25);

    std::string again;
    ASSERT_TRUE(WriteComponentFile(*r, &again, nullptr));
    EXPECT_EQ(again, bytes);
}

TEST(ComponentFile, WriterRefusesNamesWindows1252CannotHold)
{
    TComponent c;
    TLayerList list;
    list.Insert(0, TLayer(0.1, 1, "Putz", 1, 1));
    list.Insert(1, TLayer(0.1, 1, wxString::FromUTF8("Beton C25/30 ≥ 2 cm"), 1, 1));
    c.SetLayers(list);
    std::string out = "old";
    wxString error;
    EXPECT_FALSE(WriteComponentFile(c, &out, &error));
    EXPECT_TRUE(out.empty());
    EXPECT_NE(error.find("Schicht 2"), wxString::npos) << error;
    EXPECT_NE(error.find(wxString::FromUTF8("≥")), wxString::npos) << error;
}

TEST(ComponentFile, ReaderRules)
{
    // Decimal comma, blank lines, leading blanks, LF-only and CR-only lines.
    auto a = Read("1\n\n  -10\n20,5\r80.0\r\n\r\n 50\n7\n1\n0.3\nKalk, Zement\n0,87\n15\n35\n");
    EXPECT_TRUE(a->IsValid());
    EXPECT_DOUBLE_EQ(a->GetOutsideTemp(), -10.0);
    EXPECT_DOUBLE_EQ(a->GetInsideTemp(), 20.5);
    EXPECT_DOUBLE_EQ(a->GetOutsideHumidity(), 80.0);
    EXPECT_DOUBLE_EQ(a->GetInsideHumidity(), 50.0);
    EXPECT_EQ(a->GetType(), 7);
    EXPECT_DOUBLE_EQ(a->GetRsi(), 0.17);
    EXPECT_DOUBLE_EQ(a->GetRse(), 0.17);
    ASSERT_EQ(a->GetLayers()->GetCount(), 1);
    EXPECT_EQ(a->GetLayers()->GetAt(0)->GetMaterial(), "Kalk, Zement");
    EXPECT_DOUBLE_EQ(a->GetLayers()->GetAt(0)->GetLambda(), 0.87);

    // Flag 0: climate discarded, layers kept. Flag 2 counts as set.
    auto b = Read(Lines({"0", "-10", "20", "80", "50", "3", "1", "0.24", "Ziegel", "0.68", "5", "10"}));
    EXPECT_FALSE(b->IsValid());
    EXPECT_DOUBLE_EQ(b->GetInsideTemp(), 0.0);
    EXPECT_EQ(b->GetType(), 0);
    EXPECT_EQ(b->GetLayers()->GetCount(), 1);
    auto two = Read(Lines({"2", "-10", "20", "80", "50", "3", "0"}));
    EXPECT_TRUE(two->IsValid());
    EXPECT_DOUBLE_EQ(two->GetRse(), 0.0);

    // Type 12: stored, resistances stay 0.
    auto t = Read(Lines({"1", "-10", "20", "80", "50", "12", "0"}));
    EXPECT_EQ(t->GetType(), 12);
    EXPECT_DOUBLE_EQ(t->GetRsi(), 0.0);
    EXPECT_DOUBLE_EQ(t->GetRse(), 0.0);

    // Exponent, and a number that starts with another character reads as 0.
    auto e = Read(Lines({"1", "-1.5e+1", "x", "80", "50", "0", "0"}));
    EXPECT_DOUBLE_EQ(e->GetOutsideTemp(), -15.0);
    EXPECT_DOUBLE_EQ(e->GetInsideTemp(), 0.0);
}

TEST(ComponentFile, HandEditedWholeNumberThicknessKeepsTheName)
{
    auto c = Read(Lines({"1", "-10", "20", "80", "50", "0", "2", "1", "Beton", "2.1", "80",
                         "130", "0.02", "Putz", "0.87", "15", "35"}));
    const TLayerList& l = *c->GetLayers();
    ASSERT_EQ(l.GetCount(), 2);
    EXPECT_DOUBLE_EQ(l.GetAt(0)->GetThickness(), 1.0);
    EXPECT_EQ(l.GetAt(0)->GetMaterial(), "Beton");
    EXPECT_DOUBLE_EQ(l.GetAt(0)->GetLambda(), 2.1);
    EXPECT_DOUBLE_EQ(l.GetAt(1)->GetThickness(), 0.02);
    EXPECT_EQ(l.GetAt(1)->GetMaterial(), "Putz");
}

TEST(ComponentFile, EarlyEndAndOddCounts)
{
    // The file stops inside layer 2: its missing values read as 0 and empty.
    auto early = Read(Lines({"1", "-10", "20", "80", "50", "0", "3", "0.24", "Ziegel", "0.68",
                             "5", "10", "0.1", "Daemmung"}));
    const TLayerList& l = *early->GetLayers();
    ASSERT_EQ(l.GetCount(), 2);
    EXPECT_EQ(l.GetAt(1)->GetMaterial(), "Daemmung");
    EXPECT_DOUBLE_EQ(l.GetAt(1)->GetLambda(), 0.0);
    EXPECT_DOUBLE_EQ(l.GetAt(1)->GetMuMax(), 0.0);

    // A truncated header: zeros, no layers, no failure.
    auto header = Read("1\r\n-10");
    EXPECT_TRUE(header->IsValid());
    EXPECT_DOUBLE_EQ(header->GetInsideTemp(), 0.0);
    EXPECT_EQ(header->GetLayers()->GetCount(), 0);
    EXPECT_EQ(Read("")->GetLayers()->GetCount(), 0);

    auto negative = Read(Lines({"1", "-10", "20", "80", "50", "0", "-4", "0.24", "Ziegel"}));
    EXPECT_EQ(negative->GetLayers()->GetCount(), 0);

    // A count up to the limit beyond the layers present stops at the end.
    auto huge = Read(Lines({"1", "-10", "20", "80", "50", "0", "1000", "0.24", "Ziegel",
                            "0.68", "5", "10"}));
    EXPECT_EQ(huge->GetLayers()->GetCount(), 1);
    auto overflow = Read(Lines({"1", "-10", "20", "80", "50", "99999999999999999999999", "0"}));
    EXPECT_EQ(overflow->GetType(), 2147483647);
}

namespace {

std::string Write(const TComponent& c)
{
    std::string out;
    wxString error;
    EXPECT_TRUE(WriteComponentFile(c, &out, &error)) << error;
    return out;
}

} // namespace

// Proof settings live in a section after the last layer; a component without
// them is written exactly as before.
TEST(ComponentFile, ProofSectionWrittenOnlyWhenNeededAndReadBack)
{
    auto plain = Read(kExample);
    EXPECT_EQ(Write(*plain), kExample);

    auto c = Read(kExample);
    TLayerList layers = *c->GetLayers();
    layers.Insert(1, TLayer(0.019, 0.13, "Spanplatte", 50, 50));
    layers.GetAt(1)->SetProofClass(TLayerClass::WoodBased);
    layers.GetAt(1)->SetDensity(650);
    layers.GetAt(0)->SetProofClass(TLayerClass::CapillaryInactive);
    c->SetLayers(layers);
    TProofSettings p;
    p.norm = TProofNorm::Din2001;
    p.roof = 1;
    p.darkRoof = true;
    c->SetProofSettings(p);

    const std::string bytes = Write(*c);
    const std::string tail = Lines({"[Nachweis]", "Norm=2001", "Dach=1", "DunklesDach=1",
                                    "Schicht1=kapillar-inaktiv;", "Schicht2=Holzwerkstoff;650"});
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);

    auto back = Read(bytes);
    EXPECT_TRUE(back->GetProofSettings() == p);
    ASSERT_EQ(back->GetLayers()->GetCount(), 2);
    EXPECT_TRUE(*back->GetLayers()->GetAt(0) == *c->GetLayers()->GetAt(0));
    EXPECT_TRUE(*back->GetLayers()->GetAt(1) == *c->GetLayers()->GetAt(1));
    EXPECT_EQ(Write(*back), bytes);

    // What a reader that stops after the layers sees: the same component
    // without the section.
    auto old = Read(bytes.substr(0, bytes.size() - tail.size()));
    EXPECT_EQ(old->GetLayers()->GetCount(), 2);
    EXPECT_EQ(old->GetLayers()->GetAt(1)->GetMaterial(), "Spanplatte");
    EXPECT_TRUE(old->GetProofSettings().IsDefault());
}

TEST(ComponentFile, ProofSectionToleratesWhatItDoesNotKnow)
{
    const auto c = Read(kExample + Lines({"", "[Nachweis]", "Norm=1999", "Farbe=rot", "Dach=ja",
                                          "Schicht1=Holz;480", "Schicht2=Holz;500",
                                          "Schicht0=Holz;1", "Schicht1x=Holz;1", "kein Schluessel",
                                          "[Anderes]", "DunklesDach=1"}));
    EXPECT_TRUE(c->GetProofSettings().IsDefault());
    ASSERT_EQ(c->GetLayers()->GetCount(), 1);
    EXPECT_EQ(c->GetLayers()->GetAt(0)->GetProofClass(), TLayerClass::Wood);
    EXPECT_EQ(c->GetLayers()->GetAt(0)->GetDensity(), 480);

    const auto bad = Read(kExample + Lines({"[Nachweis]", "Schicht1=Holzwolle;-5", "Dach=0"}));
    EXPECT_EQ(bad->GetLayers()->GetAt(0)->GetProofClass(), TLayerClass::None);
    EXPECT_EQ(bad->GetLayers()->GetAt(0)->GetDensity(), 0);
    EXPECT_EQ(bad->GetProofSettings().roof, 0);
}
