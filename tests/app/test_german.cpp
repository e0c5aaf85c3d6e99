// SPDX-License-Identifier: GPL-3.0-or-later
// On a German desktop: file names with umlauts open and save, material names
// keep their umlauts in Windows-1252, and numbers keep their decimal points.
#include "apptest.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

std::string U8(const wxString& s)
{
    return s.utf8_string();
}

} // namespace

TEST(GermanDesktop, LocaleReallyUsesADecimalComma)
{
    // Otherwise this test would prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
}

TEST(GermanDesktop, UmlautsInFileAndMaterialNamesNumbersWithPoints)
{
    const wxString dir = apptest::MakeTempDir("de");
    const wxString path = dir + wxString::FromUTF8("/Wärmedämmung.tkv");
    apptest::WriteBytes(path, apptest::WallFile("M\xf6rtel"));

    apptest::OpenThroughMenu(path);
    TDocument* doc = tkvtest::Document();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetFilename(), path);
    EXPECT_EQ(U8(tkvtest::Frame()->GetTitle()), "TKV-Dodivi 2003 - Wärmedämmung.tkv");
    const TComponent* c = doc->GetComponent();
    ASSERT_EQ(c->GetLayers()->GetCount(), 1);
    EXPECT_EQ(U8(c->GetLayers()->GetAt(0)->GetMaterial()), "Mörtel");
    EXPECT_EQ(c->GetLayers()->GetAt(0)->GetThickness(), 0.24);
    EXPECT_EQ(c->GetOutsideTemp(), -10.0);

    apptest::AddLayer(wxString::FromUTF8("Dämmung äöüß"), 0.1);
    apptest::Command(wxID_SAVE);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(apptest::ReadBytes(path),
              "1\r\n-10.000000\r\n20.000000\r\n80.000000\r\n50.000000\r\n0\r\n2\r\n"
              "0.240000\r\nM\xf6rtel\r\n0.680000\r\n5.000000\r\n10.000000\r\n"
              "0.100000\r\nD\xe4mmung \xe4\xf6\xfc\xdf\r\n0.680000\r\n5.000000\r\n10.000000\r\n");

    // Save under another umlaut name and read it back.
    const wxString copy = dir + wxString::FromUTF8("/Kopie Öl.tkv");
    wxTEST_DIALOG(apptest::Command(wxID_SAVEAS), apptest::TExpectFile(copy));
    EXPECT_EQ(apptest::ReadBytes(copy), apptest::ReadBytes(path));
    apptest::Command(wxID_NEW);
    apptest::OpenThroughMenu(copy);
    ASSERT_EQ(tkvtest::Document()->GetComponent()->GetLayers()->GetCount(), 2);
    EXPECT_EQ(U8(tkvtest::Document()->GetComponent()->GetLayers()->GetAt(1)->GetMaterial()),
              "Dämmung äöüß");
    EXPECT_EQ(tkvtest::LogText(), "");
    apptest::RemoveTree(dir);
}
