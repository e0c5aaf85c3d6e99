// SPDX-License-Identifier: GPL-3.0-or-later
// "Ergebnisse kopieren" and "Bauteil als JSON exportieren...": the window
// hands out what tkv-calc prints, through the same formatter.
#include "apptest.h"

#include "app/ids.h"
#include "app/resultexport.h"

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/ffile.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

const wxString kExample = TKV_SOURCE_DIR "/examples/aussenwand-tauwasser.tkv";

std::string Run(const std::string& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 4096> buf;
    size_t n = 0;
    while (pipe && (n = fread(buf.data(), 1, buf.size(), pipe.get())) > 0)
        out.append(buf.data(), n);
    return out;
}

std::string Calc(const std::string& args)
{
    return Run(std::string(TKV_BINARY_DIR "/src/cli/tkv-calc ") + args + " 2>/dev/null");
}

class Results : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = apptest::MakeTempDir("results");
        apptest::OpenThroughMenu(kExample);
        ASSERT_NE(tkvtest::Document(), nullptr);
    }
    void TearDown() override { apptest::RemoveTree(m_dir); }

    wxString m_dir;
};

TEST_F(Results, CopyPutsTheCalculatorsReportOnTheClipboard)
{
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    apptest::Command(ID_COPY_RESULTS);
    wxYield();

    wxTextDataObject data;
    ASSERT_TRUE(wxTheClipboard->Open());
    const bool got = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    ASSERT_TRUE(got);
    const std::string path = kExample.utf8_string();
    EXPECT_EQ(data.GetText().utf8_string(), Calc(path));
    EXPECT_NE(data.GetText().Find(wxString::FromUTF8("U-Wert: 0.33 W/(m²K)")), wxNOT_FOUND);
}

TEST_F(Results, JsonExportWritesTheCalculatorsJson)
{
    wxString suggested;
    const wxString file = m_dir + "/bauteil.json";
    wxTEST_DIALOG(apptest::Command(ID_EXPORT_JSON), apptest::TExpectFile(file, -1, &suggested));
    EXPECT_EQ(suggested.utf8_string(), "aussenwand-tauwasser.json");
    wxFFile in(file, "rb");
    ASSERT_TRUE(in.IsOpened());
    wxString text;
    ASSERT_TRUE(in.ReadAll(&text, wxConvUTF8));
    EXPECT_EQ(text.utf8_string(), Calc("--json " + kExample.utf8_string()));
}

TEST_F(Results, FaultsFollowTheReportOfAComponentThatCannotBeComputed)
{
    TLayerList layers = *tkvtest::Document()->GetComponent()->GetLayers();
    TLayer bad = *layers.GetAt(0);
    bad.Set(0.0, bad.GetLambda(), bad.GetMaterial(), bad.GetMuMin(), bad.GetMuMax());
    layers.SetAt(0, bad);
    tkvtest::Document()->SetLayers(layers);
    const std::string text = ResultsText(tkvtest::Document()).utf8_string();
    EXPECT_NE(text.find("Keine Ergebnisse: das Bauteil ist so nicht berechenbar"),
              std::string::npos);
    EXPECT_NE(text.find("Schicht 1"), std::string::npos);
    EXPECT_EQ(ResultsJson(tkvtest::Document()).find("\"u_value\""), std::string::npos);
}

} // namespace
