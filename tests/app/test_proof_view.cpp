// SPDX-License-Identifier: GPL-3.0-or-later
// The moisture proof in the program: the Glaser diagram from its own menu,
// remembered across runs, and the proof's settings from "Bearbeiten".
#include "apptest.h"

#include "app/ids.h"
#include "view/canvas.h"
#include "view/view.h"

#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>

namespace {

TView* CurrentView()
{
    return dynamic_cast<TView*>(tkvtest::Frame()->GetCanvas()->GetView());
}

class ProofView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = apptest::MakeTempDir("proofview");
        if (TDocument* doc = tkvtest::Document())
            doc->Modify(false);
        apptest::Command(wxID_NEW);
    }
    void TearDown() override
    {
        apptest::Command(ID_VIEW_GRAPHICAL);
        if (TDocument* doc = tkvtest::Document())
            doc->Modify(false);
        apptest::RemoveTree(m_dir);
    }
    // Opens a component file through the open command.
    void Open(const std::string& bytes)
    {
        const wxString path = m_dir + "/bauteil.tkv";
        apptest::WriteBytes(path, bytes);
        wxTEST_DIALOG(apptest::Command(ID_OPEN), apptest::TExpectFile(path));
    }
    wxString m_dir;
};

} // namespace

TEST_F(ProofView, DiagramMenuSwitchesThePageAndIsRemembered)
{
    TFrame* frame = tkvtest::Frame();
    wxMenu* view = frame->GetViewMenu();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(2), wxString::FromUTF8("&Ansicht"));
    EXPECT_TRUE(view->IsChecked(ID_VIEW_GRAPHICAL));
    EXPECT_EQ(view->GetLabel(ID_VIEW_GLASER), "Glaser-&Diagramm (sd)");
    EXPECT_EQ(frame->GetEditMenu()->GetLabel(ID_PROOF), "Tauwasser-&Nachweis...");

    Open(apptest::WallFile());
    ASSERT_NE(CurrentView(), nullptr);
    EXPECT_EQ(CurrentView()->GetPageKind(), TPageKind::Graphical);
    EXPECT_TRUE(CurrentView()->GetGeometry().curvesDrawn);

    apptest::Command(ID_VIEW_GLASER);
    EXPECT_TRUE(view->IsChecked(ID_VIEW_GLASER));
    EXPECT_EQ(CurrentView()->GetPageKind(), TPageKind::Glaser);
    // Repainted at once: the Glaser page has no hover regions.
    EXPECT_TRUE(CurrentView()->GetGeometry().drawn);
    EXPECT_FALSE(CurrentView()->GetGeometry().curvesDrawn);
    EXPECT_TRUE(CurrentView()->GetGeometry().proofDrawn);
    ASSERT_NE(wxConfigBase::Get(false), nullptr);
    EXPECT_EQ(wxConfigBase::Get(false)->Read("/Ansicht/Diagramm", wxString()), "glaser");

    // A new run starts with the diagram last chosen, for every document.
    tkvtest::RestartApp();
    EXPECT_TRUE(tkvtest::Frame()->GetViewMenu()->IsChecked(ID_VIEW_GLASER));
    Open(apptest::WallFile());
    ASSERT_NE(CurrentView(), nullptr);
    EXPECT_EQ(CurrentView()->GetPageKind(), TPageKind::Glaser);

    if (const char* shots = std::getenv("TKV_SCREENSHOT_DIR")) {
        tkvtest::Frame()->Raise();
        tkvtest::Pump();
        wxClientDC dc(tkvtest::Frame());
        const wxSize size = tkvtest::Frame()->GetClientSize();
        wxBitmap bitmap(size);
        wxMemoryDC mem(bitmap);
        mem.Blit(0, 0, size.x, size.y, &dc, 0, 0);
        mem.SelectObject(wxNullBitmap);
        bitmap.SaveFile(wxString(shots) + "/glaser.png", wxBITMAP_TYPE_PNG);
    }

    apptest::Command(ID_VIEW_GRAPHICAL);
    EXPECT_EQ(CurrentView()->GetPageKind(), TPageKind::Graphical);
    EXPECT_TRUE(CurrentView()->GetGeometry().curvesDrawn);
    EXPECT_EQ(wxConfigBase::Get(false)->Read("/Ansicht/Diagramm", wxString()), "grafisch");
}

TEST_F(ProofView, SettingsFromTheFileShowOnThePage)
{
    // A roof section after the last layer.
    Open(apptest::WallFile() + "[Nachweis]\r\nNorm=2001\r\nDach=0\r\nDunklesDach=0\r\n");
    TDocument* doc = tkvtest::Document();
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetComponent()->GetProofSettings().norm, TProofNorm::Din2001);
    EXPECT_EQ(doc->GetResults().proof.norm, TProofNorm::Din2001);
    EXPECT_TRUE(CurrentView()->GetGeometry().proofDrawn);

    // Saved back as read.
    const wxString copy = m_dir + "/kopie.tkv";
    ASSERT_TRUE(doc->OnSaveDocument(copy));
    EXPECT_EQ(apptest::ReadBytes(copy),
              apptest::WallFile() + "[Nachweis]\r\nNorm=2001\r\nDach=0\r\nDunklesDach=0\r\n");
}
