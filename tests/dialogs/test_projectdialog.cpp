// SPDX-License-Identifier: GPL-3.0-or-later
// "Projektangaben...": the five values reach the component as one undoable
// change; cancel and an unchanged OK leave the document alone.
#include "dialogtest.h"

#include "app/ids.h"
#include "dialogs/projectdialog.h"
#include "document/document.h"
#include "guitest.h"

#include <wx/cmdproc.h>
#include <wx/textctrl.h>

using namespace dlgtest;

namespace {

class AnswerProject : public wxExpectModalBase<TProjectDialog, AnswerProject>
{
public:
    AnswerProject(std::vector<const char*> values, int answer, TProjectData* shown = nullptr)
        : m_values(std::move(values)), m_answer(answer), m_shown(shown)
    {
    }

protected:
    int OnInvoked(TProjectDialog* d) const override
    {
        EXPECT_EQ(S(d->GetTitle()), "Projektangaben");
        if (m_shown)
            *m_shown = d->GetData();
        for (size_t i = 0; i < m_values.size(); ++i)
            d->GetField(static_cast<int>(i))->ChangeValue(U8(m_values[i]));
        return m_answer;
    }

private:
    std::vector<const char*> m_values;
    int m_answer;
    TProjectData* m_shown;
};

class ProjectDialogTest : public DialogTest
{
protected:
    void Menu()
    {
        wxCommandEvent event(wxEVT_MENU, ID_PROJECT);
        MainFrame()->ProcessWindowEvent(event);
        Pump();
    }
};

TEST_F(ProjectDialogTest, OkChangesTheComponentAsOneUndoableStep)
{
    ResetComponent({{0.24, "Mauerwerk", 0.56, 5, 10}});
    TComponent* c = Component();

    wxTEST_DIALOG(Menu(), AnswerProject({"Haus"}, wxID_CANCEL));
    EXPECT_FALSE(DocumentModified());
    EXPECT_TRUE(c->GetProjectData().IsEmpty());
    wxTEST_DIALOG(Menu(), AnswerProject({}, wxID_OK));
    EXPECT_FALSE(DocumentModified());

    wxTEST_DIALOG(Menu(), AnswerProject({"Wohnhaus Müller", "Außenwand Nord", "B. Planer",
                                         "17.12.2026", "  Variante 2  "},
                                        wxID_OK));
    EXPECT_TRUE(DocumentModified());
    EXPECT_EQ(S(c->GetProjectData().site), "Wohnhaus Müller");
    EXPECT_EQ(S(c->GetProjectData().component), "Außenwand Nord");
    EXPECT_EQ(S(c->GetProjectData().author), "B. Planer");
    EXPECT_EQ(S(c->GetProjectData().date), "17.12.2026");
    EXPECT_EQ(S(c->GetProjectData().remark), "Variante 2");

    // The dialog shows what the component holds.
    TProjectData shown;
    wxTEST_DIALOG(Menu(), AnswerProject({}, wxID_CANCEL, &shown));
    EXPECT_TRUE(shown == c->GetProjectData());

    wxCommandProcessor* processor = tkvtest::Document()->GetCommandProcessor();
    ASSERT_NE(processor, nullptr);
    EXPECT_NE(S(processor->GetUndoMenuLabel()).find("Projektangaben ändern"), std::string::npos)
        << S(processor->GetUndoMenuLabel());
    processor->Undo();
    EXPECT_TRUE(c->GetProjectData().IsEmpty());
    processor->Redo();
    EXPECT_EQ(S(c->GetProjectData().site), "Wohnhaus Müller");
}

} // namespace
