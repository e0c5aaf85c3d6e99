// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of every kind of change through the document's command
// processor and "&Bearbeiten", with the modified flag and the title.
#include "apptest.h"

#include "app/ids.h"
#include "model/numtext.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

#include <functional>

namespace {

std::string U8(const wxString& s)
{
    return s.utf8_string();
}

// Everything a change may touch, to compare states exactly, with the
// results the document shows for it.
struct TState
{
    std::string text;
    bool operator==(const TState& o) const { return text == o.text; }
};

TState StateOf(const TComponent& c)
{
    const TGraphicalResult& r = tkvtest::Document()->GetResults().graphical;
    std::string s = CFormatStd("valid %d type %d ti %.17g ta %.17g rfi %.17g rfa %.17g rsi %g "
                               "rse %g norm %d roof %d dark %d u %.17g cond %.17g\n",
                               c.IsValid(), c.GetType(), c.GetInsideTemp(), c.GetOutsideTemp(),
                               c.GetInsideHumidity(), c.GetOutsideHumidity(), c.GetRsi(),
                               c.GetRse(), static_cast<int>(c.GetProofSettings().norm),
                               c.GetProofSettings().roof, c.GetProofSettings().darkRoof,
                               c.IsValid() ? r.uValue : 0.0, c.IsValid() ? r.condensate : 0.0);
    const TLayerList& layers = *c.GetLayers();
    for (int i = 0; i < layers.GetCount(); ++i) {
        const TLayer* l = layers.GetAt(i);
        s += CFormatStd("%.17g %s %.17g %.17g %.17g %d %g\n", l->GetThickness(),
                        U8(l->GetMaterial()).c_str(), l->GetLambda(), l->GetMuMin(),
                        l->GetMuMax(), static_cast<int>(l->GetProofClass()), l->GetDensity());
    }
    return {s};
}

class Undo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = apptest::MakeTempDir("undo");
        m_path = m_dir + "/wand.tkv";
        apptest::WriteBytes(m_path, apptest::WallFile());
        if (TDocument* doc = tkvtest::Document())
            doc->Modify(false);
        apptest::OpenThroughMenu(m_path);
        ASSERT_NE(Doc(), nullptr);
        tkvtest::ClearLog();
    }
    void TearDown() override
    {
        if (TDocument* doc = tkvtest::Document())
            doc->Modify(false);
        apptest::Command(wxID_NEW);
        apptest::RemoveTree(m_dir);
    }

    static TDocument* Doc() { return tkvtest::Document(); }
    static const TComponent& Comp() { return *Doc()->GetComponent(); }
    static std::string Title() { return U8(tkvtest::Frame()->GetTitle()); }
    // The label "&Bearbeiten" shows for an item once the menus were updated.
    static std::string Label(int id)
    {
        tkvtest::Frame()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        tkvtest::Pump();
        return U8(tkvtest::Frame()->GetEditMenu()->GetLabel(id));
    }
    static bool Enabled(int id)
    {
        tkvtest::Frame()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        tkvtest::Pump();
        return tkvtest::Frame()->GetEditMenu()->IsEnabled(id);
    }

    wxString m_dir;
    wxString m_path;
};

// The three kinds of change, each as the dialogs hand it to the document.
struct TChange
{
    const char* name; // as the menu names it
    std::function<void(TDocument*)> apply;
};

const TChange kChanges[] = {
    {"Schichten ändern",
     [](TDocument* d) {
         TLayerList layers = *d->GetComponent()->GetLayers();
         TLayer foil(0.0002, 0.2, "Folie", 100000, 100000);
         foil.SetProofClass(TLayerClass::CapillaryInactive);
         layers.Insert(0, foil);
         layers.GetAt(1)->Set(0.3, 0.5, wxString::FromUTF8("Dämmziegel"), 5, 10);
         d->SetLayers(layers);
     }},
    {"Umgebung ändern",
     [](TDocument* d) {
         d->SetClimate({{22, 55}, {-5, 85}}, 4);
     }},
    {"Nachweis ändern",
     [](TDocument* d) {
         TProofSettings s = d->GetComponent()->GetProofSettings();
         s.norm = TProofNorm::Din2001;
         s.roof = 1;
         s.darkRoof = true;
         d->SetProofSettings(s);
     }},
};

TEST_F(Undo, EveryKindOfChangeIsUndoneAndRedoneExactly)
{
    bool first = true;
    for (const TChange& change : kChanges) {
        SCOPED_TRACE(change.name);
        const TState saved = StateOf(Comp());
        EXPECT_EQ(Enabled(wxID_UNDO), !first);
        EXPECT_FALSE(Enabled(wxID_REDO));

        change.apply(Doc());
        const TState changed = StateOf(Comp());
        EXPECT_FALSE(changed == saved);
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_EQ(Title(), "TKV-Dodivi 2003 - wand.tkv*");
        EXPECT_EQ(Label(wxID_UNDO), std::string("&Rückgängig ") + change.name + "\tStrg+Z");
        EXPECT_TRUE(Enabled(wxID_UNDO));

        // Back to the saved state: the flag and the "*" go.
        apptest::Command(wxID_UNDO);
        EXPECT_TRUE(StateOf(Comp()) == saved) << StateOf(Comp()).text << "\n" << saved.text;
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_EQ(Title(), "TKV-Dodivi 2003 - wand.tkv");
        EXPECT_EQ(Label(wxID_REDO), std::string("&Wiederholen ") + change.name + "\tStrg+Y");
        EXPECT_EQ(Enabled(wxID_UNDO), !first);
        first = false;

        apptest::Command(wxID_REDO);
        EXPECT_TRUE(StateOf(Comp()) == changed);
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_EQ(Title(), "TKV-Dodivi 2003 - wand.tkv*");

        // The next kind starts from a saved state again.
        apptest::Command(wxID_SAVE);
        EXPECT_FALSE(Doc()->IsModified());
    }
    EXPECT_EQ(tkvtest::LogText(), "");
}

TEST_F(Undo, TheSavedStateIsWhereTheFlagIsClear)
{
    const TState original = StateOf(Comp());
    kChanges[0].apply(Doc());
    apptest::Command(wxID_SAVE);
    const TState saved = StateOf(Comp());
    ASSERT_FALSE(Doc()->IsModified());

    kChanges[1].apply(Doc());
    EXPECT_TRUE(Doc()->IsModified());
    apptest::Command(wxID_UNDO);
    EXPECT_FALSE(Doc()->IsModified()) << "undone to what was saved";
    EXPECT_TRUE(StateOf(Comp()) == saved);
    apptest::Command(wxID_UNDO);
    EXPECT_TRUE(Doc()->IsModified()) << "before the save is not what the file holds";
    EXPECT_TRUE(StateOf(Comp()) == original);
    apptest::Command(wxID_REDO);
    EXPECT_FALSE(Doc()->IsModified());

    // A new change after an undo drops the saved state from the history:
    // no undo leads back to it.
    apptest::Command(wxID_UNDO);
    kChanges[2].apply(Doc());
    apptest::Command(wxID_UNDO);
    EXPECT_TRUE(StateOf(Comp()) == original);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_FALSE(Enabled(wxID_UNDO));
}

// Undo gives back every input of the component, not only those a change
// named, and the page's results follow the inputs restored.
TEST_F(Undo, UndoRestoresClimateAndProofSettingsWithTheirResults)
{
    const TComponentData original = Comp().GetData();
    Doc()->SetClimate({{23.5, 62}, {-12, 88}}, 4);
    const TComponentData withClimate = Comp().GetData();
    TProofSettings s = withClimate.proof;
    s.norm = TProofNorm::Din2001;
    s.roof = 0;
    s.darkRoof = true;
    Doc()->SetProofSettings(s);
    const TComponentData changed = Comp().GetData();
    ASSERT_TRUE(withClimate != original);
    ASSERT_TRUE(changed != withClimate);

    apptest::Command(wxID_UNDO);
    EXPECT_TRUE(Comp().GetData() == withClimate);
    apptest::Command(wxID_UNDO);
    EXPECT_TRUE(Comp().GetData() == original);
    const TResults fresh = ComputeResults(TComponent(original));
    EXPECT_EQ(Doc()->GetResults().graphical.uValue, fresh.graphical.uValue);
    EXPECT_EQ(Doc()->GetResults().graphical.condensate, fresh.graphical.condensate);
    EXPECT_EQ(Doc()->GetResults().proof.norm, fresh.proof.norm);
    EXPECT_EQ(Doc()->GetResults().proof.condensate, fresh.proof.condensate);

    apptest::Command(wxID_REDO);
    apptest::Command(wxID_REDO);
    EXPECT_TRUE(Comp().GetData() == changed);
    EXPECT_EQ(Doc()->GetResults().proof.norm, TProofNorm::Din2001);
    EXPECT_EQ(Doc()->GetResults().graphical.dewPoint,
              ComputeGraphical(TComponent(changed)).dewPoint);
}

TEST_F(Undo, OpeningAFileStartsANewHistory)
{
    kChanges[1].apply(Doc());
    Doc()->Modify(false);
    const wxString other = m_dir + "/andere.tkv";
    apptest::WriteBytes(other, apptest::WallFile("Kalksandstein"));
    apptest::OpenThroughMenu(other);
    ASSERT_EQ(Doc()->GetFilename(), other);
    EXPECT_FALSE(Enabled(wxID_UNDO));
    EXPECT_FALSE(Enabled(wxID_REDO));
    EXPECT_EQ(Label(wxID_UNDO), "&Rückgängig\tStrg+Z");
}

} // namespace
