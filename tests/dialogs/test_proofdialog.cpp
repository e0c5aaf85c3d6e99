// SPDX-License-Identifier: GPL-3.0-or-later
// "Tauwasser-Nachweis nach DIN 4108-3": the edition, roof and dark covering of
// the document's component.
#include "dialogtest.h"

#include "calc/results.h"
#include "dialogs/proofdialog.h"
#include "guitest.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>

using namespace dlgtest;

namespace {

class ProofDialogTest : public DialogTest
{
};

// Answers the modal dialog as a user would: sets the controls, then OK or
// Abbrechen.
class AnswerProof : public wxExpectModalBase<TProofDialog, AnswerProof>
{
public:
    AnswerProof(int norm, bool roof, bool dark, int answer, TProofSettings* shown)
        : m_norm(norm), m_roof(roof), m_dark(dark), m_answer(answer), m_shown(shown)
    {
    }

protected:
    int OnInvoked(TProofDialog* d) const override
    {
        if (m_shown)
            *m_shown = d->GetSettings();
        d->GetNormBox()->SetSelection(m_norm);
        d->GetRoofCheck()->SetValue(m_roof);
        wxCommandEvent toggle(wxEVT_CHECKBOX, d->GetRoofCheck()->GetId());
        toggle.SetEventObject(d->GetRoofCheck());
        toggle.SetInt(m_roof);
        d->GetRoofCheck()->GetEventHandler()->ProcessEvent(toggle);
        if (d->GetDarkRoofCheck()->IsEnabled())
            d->GetDarkRoofCheck()->SetValue(m_dark);
        return m_answer;
    }

private:
    int m_norm;
    bool m_roof, m_dark;
    int m_answer;
    TProofSettings* m_shown;
};

} // namespace

TEST_F(ProofDialogTest, ControlsFollowTheKindAndTheRoof)
{
    const struct
    {
        int type;
        TProofSettings settings;
        bool roofShown, darkEnabled;
    } cases[] = {
        {0, {}, false, false},
        {4, {}, true, true},
        {5, {TProofNorm::Din2001, -1, true}, true, true},
        {4, {TProofNorm::Din2018, 0, false}, false, false},
        {0, {TProofNorm::Din2018, 1, true}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        TProofDialog d(MainFrame(), c.settings, c.type);
        EXPECT_EQ(S(d.GetTitle()), "Tauwasser-Nachweis nach DIN 4108-3");
        EXPECT_EQ(d.GetNormBox()->GetSelection(), c.settings.norm == TProofNorm::Din2001);
        EXPECT_EQ(d.GetRoofCheck()->GetValue(), c.roofShown);
        EXPECT_EQ(d.GetDarkRoofCheck()->IsEnabled(), c.darkEnabled);
        // Unchanged controls give the settings back as they were.
        EXPECT_TRUE(d.GetSettings() == c.settings);
    }
}

TEST_F(ProofDialogTest, OkChangesTheDocumentAndCancelDoesNot)
{
    ResetComponent({{0.24, "Mauerwerk", 0.56, 5, 10}});
    TComponent* c = Component();
    const TProofResult before = ComputeProof(*c);
    ASSERT_EQ(before.norm, TProofNorm::Din2018);

    wxTEST_DIALOG(EXPECT_FALSE(EditProofSettings(MainFrame(), tkvtest::Document())),
                  AnswerProof(1, false, false, wxID_CANCEL, nullptr));
    EXPECT_FALSE(DocumentModified());
    EXPECT_TRUE(c->GetProofSettings().IsDefault());

    // OK without a change leaves the document alone too.
    wxTEST_DIALOG(EXPECT_FALSE(EditProofSettings(MainFrame(), tkvtest::Document())),
                  AnswerProof(0, false, false, wxID_OK, nullptr));
    EXPECT_FALSE(DocumentModified());

    TProofSettings shown;
    wxTEST_DIALOG(EXPECT_TRUE(EditProofSettings(MainFrame(), tkvtest::Document())),
                  AnswerProof(1, true, true, wxID_OK, &shown));
    EXPECT_TRUE(shown.IsDefault());
    EXPECT_TRUE(DocumentModified());
    EXPECT_EQ(c->GetProofSettings().norm, TProofNorm::Din2001);
    EXPECT_EQ(c->GetProofSettings().roof, 1);
    EXPECT_TRUE(c->GetProofSettings().darkRoof);
    // The proof follows at once.
    EXPECT_EQ(ComputeProof(*c).norm, TProofNorm::Din2001);
    EXPECT_TRUE(ComputeProof(*c).roof);
}
