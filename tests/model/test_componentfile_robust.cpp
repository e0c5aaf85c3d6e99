// SPDX-License-Identifier: GPL-3.0-or-later
// The component file against hostile and broken input: every byte survives,
// nothing becomes unreadable by saving, what is no component file is
// refused, and no library assertion fires on the way.
#include "model/componentfile.h"
#include "model/component.h"

#include <wx/debug.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

void FailOnAssert(const wxString& file, int line, const wxString&, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE() << "wx assertion " << file << ":" << line << " " << cond << " " << msg;
}

class ComponentFileRobust : public ::testing::Test
{
protected:
    void SetUp() override { m_old = wxSetAssertHandler(FailOnAssert); }
    void TearDown() override { wxSetAssertHandler(m_old); }

private:
    wxAssertHandler_t m_old = nullptr;
};

std::string Lines(std::initializer_list<std::string> lines)
{
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}

std::string Header(const std::string& count)
{
    return Lines({"1", "-10.000000", "20.000000", "80.000000", "50.000000", "0", count});
}

std::string Layer(const std::string& name, const std::string& lambda = "0.680000")
{
    return Lines({"0.240000", name, lambda, "5.000000", "10.000000"});
}

std::string Save(const TComponent& c)
{
    std::string out;
    wxString error;
    EXPECT_TRUE(WriteComponentFile(c, &out, &error)) << error;
    return out;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

} // namespace

TEST_F(ComponentFileRobust, EveryByteOfANameSurvivesLoadAndSave)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            all += static_cast<char>(b);
    const std::string file = Header("3") + Layer(all) + Layer("\x81\x8D\x8F\x90\x9D") +
                             Layer("Gipskarton \x80 \x96 \xE4\xF6\xFC\xDF");
    TComponent c;
    ASSERT_TRUE(ReadComponentFile(file, c));
    EXPECT_EQ(c.GetLayers()->GetAt(1)->GetMaterial(),
              wxString(L"\u0081\u008D\u008F\u0090\u009D"));
    EXPECT_EQ(c.GetLayers()->GetAt(2)->GetMaterial(),
              wxString(L"Gipskarton \u20AC \u2013 \u00E4\u00F6\u00FC\u00DF"));
    EXPECT_EQ(Save(c), file);
}

TEST_F(ComponentFileRobust, CodePageBothWays)
{
    const struct
    {
        const char* bytes;
        const wchar_t* text;
    } cases[] = {
        {"\x80\x8A\x9F", L"\u20AC\u0160\u0178"},
        {"\x81\x8D\x8F\x90\x9D", L"\u0081\u008D\u008F\u0090\u009D"},
        {"A\xA0\xFF", L"A\u00A0\u00FF"},
        {"", L""},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(FromCp1252(k.bytes), wxString(k.text)) << k.bytes;
        std::string back;
        ASSERT_TRUE(ToCp1252(wxString(k.text), &back, nullptr));
        EXPECT_EQ(back, k.bytes);
    }
    // C1 controls Windows-1252 gives other characters have no byte.
    for (const wchar_t* text : {L"\u0080", L"\u0085", L"\u009F", L"\u2264", L"\U0001F600"}) {
        std::string out = "old";
        wxString bad;
        EXPECT_FALSE(ToCp1252(wxString(L"ab") + text, &out, &bad));
        EXPECT_EQ(bad, wxString(text));
        EXPECT_EQ(out, "");
    }
}

TEST_F(ComponentFileRobust, NumberTooLargeReadsAsNaNAndIsNotSavedBack)
{
    const struct
    {
        std::string file;
        const char* errorStart;
    } cases[] = {
        {Lines({"1", "1e+309", "20", "80", "50", "0", "0"}), "Umgebung: Ta ist keine endliche"},
        {Lines({"1", "-10", "-1e+400", "80", "50", "0", "0"}), "Umgebung: Ti ist keine endliche"},
        {Header("2") + Layer("Ziegel") + Layer("Putz", "1e+309"),
         "Schicht 2: λ ist keine endliche Zahl (nan)"},
    };
    for (const auto& k : cases) {
        TComponent c;
        ASSERT_TRUE(ReadComponentFile(k.file, c));
        for (double v : {c.GetOutsideTemp(), c.GetInsideTemp()})
            EXPECT_FALSE(std::isinf(v));
        for (int i = 0; i < c.GetLayers()->GetCount(); ++i)
            EXPECT_FALSE(std::isinf(c.GetLayers()->GetAt(i)->GetLambda()));
        std::string out = "old";
        wxString error;
        EXPECT_FALSE(WriteComponentFile(c, &out, &error));
        EXPECT_EQ(out, "");
        EXPECT_EQ(error.rfind(wxString::FromUTF8(k.errorStart), 0), 0u) << error;
    }
    // Too small is no fault: it reads as (nearly) zero.
    TComponent tiny;
    ASSERT_TRUE(ReadComponentFile(Lines({"1", "1e-400", "20", "80", "50", "0", "0"}), tiny));
    EXPECT_TRUE(std::isfinite(tiny.GetOutsideTemp()));
}

TEST_F(ComponentFileRobust, WriterRefusesWhatWouldNotReadBack)
{
    const struct
    {
        double d, lambda, muMin, muMax;
        const wchar_t* name;
        const char* error;
    } cases[] = {
        {kNaN, 1, 1, 1, L"X", "Schicht 2: Dicke ist keine endliche Zahl (nan). Die Datei"},
        {0.1, kInf, 1, 1, L"X", "Schicht 2: λ ist keine endliche Zahl (inf)."},
        {0.1, 1, -kInf, 1, L"X", "Schicht 2: µ min ist keine endliche Zahl (-inf)."},
        {0.1, 1, 1, kInf, L"X", "Schicht 2: µ max ist keine endliche Zahl (inf)."},
        {0.1, 1, 1, 1, L"zwei\nZeilen", "Schicht 2: Der Materialname enthält einen Zeilen"},
        {0.1, 1, 1, 1, L"Wagen\rRücklauf", "Schicht 2: Der Materialname enthält einen Zeilen"},
        {0.1, 1, 1, 1, L"\u2264", "Schicht 2: Der Materialname \"≤\" enthält das Zeichen"},
    };
    for (const auto& k : cases) {
        TComponent c;
        TLayerList list;
        list.Insert(0, TLayer(0.24, 0.68, "Ziegel", 5, 10));
        list.Insert(1, TLayer(k.d, k.lambda, wxString(k.name), k.muMin, k.muMax));
        c.SetLayers(list);
        std::string out = "old";
        wxString error;
        EXPECT_FALSE(WriteComponentFile(c, &out, &error)) << k.error;
        EXPECT_EQ(out, "");
        EXPECT_EQ(error.rfind(wxString::FromUTF8(k.error), 0), 0u) << error;
    }
    // A NUL in a name would make the file one that is refused.
    TComponent nul;
    TLayerList list;
    list.Insert(0, TLayer(0.24, 0.68, wxString(L"a\0b", 3), 5, 10));
    nul.SetLayers(list);
    std::string out;
    EXPECT_FALSE(WriteComponentFile(nul, &out, nullptr));

    TComponent climate;
    climate.SetInsideHumidity(kNaN);
    wxString error;
    EXPECT_FALSE(WriteComponentFile(climate, &out, &error));
    EXPECT_EQ(error.rfind("Umgebung: rFi ist keine endliche Zahl (nan)", 0), 0u) << error;
}

TEST_F(ComponentFileRobust, WhatCannotBeAComponentFileIsRefusedAndChangesNothing)
{
    const struct
    {
        std::string bytes;
        const char* error;
    } cases[] = {
        {Header("1") + Layer(std::string("Zie\0gel", 7)), "enthält ein Nullbyte"},
        {std::string("\0\0\0\0", 4), "enthält ein Nullbyte"},
        {"PK\x03\x04 ...", "der erste Wert ist keine ganze Zahl"},
        {"%PDF-1.4\r\n1\r\n", "der erste Wert ist keine ganze Zahl"},
        {"\xEF\xBB\xBF" "1\r\n", "der erste Wert ist keine ganze Zahl"},
        {"1.5\r\n-10\r\n", "der erste Wert ist keine ganze Zahl"},
        {"1x\r\n", "der erste Wert ist keine ganze Zahl"},
        {"-\r\n", "der erste Wert ist keine ganze Zahl"},
        {std::string(kMaxComponentFileBytes + 1, '\n'), "größer als 16 MB"},
        {Header("1001"), "zu viele Schichten (1001, höchstens 1000)"},
        {Header("99999999999999999999"), "zu viele Schichten"},
    };
    TComponentData before;
    before.climate = {{20, 50}, {-10, 80}};
    before.rsi = 0.13;
    before.rse = 0.04;
    for (const auto& k : cases) {
        TComponent c(before);
        TLayerList list;
        list.Insert(0, TLayer(0.3, 0.5, "alt", 5, 10));
        c.SetLayers(list);
        wxString error;
        EXPECT_FALSE(ReadComponentFile(k.bytes, c, &error)) << k.error;
        EXPECT_NE(error.find(wxString::FromUTF8(k.error)), wxString::npos) << error;
        ASSERT_EQ(c.GetLayers()->GetCount(), 1);
        EXPECT_EQ(c.GetLayers()->GetAt(0)->GetMaterial(), "alt");
        EXPECT_EQ(c.GetInsideTemp(), 20.0);
    }
    // Hand-edited files stay readable: blanks and blank lines before the
    // flag, a flag with trailing blanks, an empty file, a file of blanks.
    for (const std::string& ok : {std::string("\r\n\r\n  1  \r\n-10\r\n"), std::string("0"),
                                  std::string(""), std::string(" \r\n\t\n"),
                                  std::string("-3\n"), Header("-5")}) {
        TComponent c;
        wxString error;
        EXPECT_TRUE(ReadComponentFile(ok, c, &error)) << ok << error;
    }
}

TEST_F(ComponentFileRobust, ThousandLayersAreTheLimitBothWays)
{
    std::string file = Header("1000");
    for (int i = 0; i < 1000; ++i)
        file += Layer("S");
    TComponent c;
    ASSERT_TRUE(ReadComponentFile(file, c));
    EXPECT_EQ(c.GetLayers()->GetCount(), 1000);
    EXPECT_EQ(Save(c), file);

    TLayerList more = *c.GetLayers();
    more.Insert(0, TLayer(0.1, 1, "eins zu viel", 1, 1));
    c.SetLayers(more);
    std::string out;
    wxString error;
    EXPECT_FALSE(WriteComponentFile(c, &out, &error));
    EXPECT_NE(error.find("1001 Schichten"), wxString::npos) << error;
}
