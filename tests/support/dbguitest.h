// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_TESTS_SUPPORT_DBGUITEST_H
#define TKV_TESTS_SUPPORT_DBGUITEST_H

// Helpers of the tests that show windows over the material database: pumping
// events, expected and unexpected message boxes, grids, real clicks and keys.
#include "odbctestenv.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <functional>
#include <memory>
#include <vector>

namespace dbguitest {

// ---------------------------------------------------------------- helpers

inline void Pump(int ms = 30)
{
    wxStopWatch watch;
    do {
        wxYield();
        wxMilliSleep(5);
    } while (watch.Time() < ms);
}

// Answers a message box and keeps its text and caption.
class ExpectMessage : public wxExpectModal<wxMessageDialog>
{
public:
    ExpectMessage(int answer, wxString* text, wxString* caption = nullptr)
        : wxExpectModal<wxMessageDialog>(answer), m_text(text), m_caption(caption)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        if (m_text)
            *m_text = dialog->GetMessage();
        if (m_caption)
            *m_caption = dialog->GetCaption();
        return wxExpectModal<wxMessageDialog>::OnInvoked(dialog);
    }

private:
    wxString* m_text;
    wxString* m_caption;
};

// Behind every wxTEST_DIALOG: a dialog nobody expected fails the test and
// is dismissed instead of waiting for a user.
class UnexpectedDialogHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        wxString text = dialog->GetTitle();
        if (auto* message = dynamic_cast<wxMessageDialog*>(dialog))
            text = message->GetMessage();
        ADD_FAILURE() << "unexpected dialog: " << text.utf8_str();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

inline std::vector<int> SelectedRows(wxGrid* grid)
{
    std::vector<int> rows;
    for (int row : grid->GetSelectedRows())
        rows.push_back(row);
    return rows;
}

inline std::vector<wxString> Row(wxGrid* grid, int row)
{
    std::vector<wxString> cells;
    for (int col = 0; col < grid->GetNumberCols(); ++col)
        cells.push_back(grid->GetCellValue(row, col));
    return cells;
}

inline std::vector<wxString> Labels(wxGrid* grid)
{
    std::vector<wxString> labels;
    for (int col = 0; col < grid->GetNumberCols(); ++col)
        labels.push_back(grid->GetColLabelValue(col));
    return labels;
}

inline void ClickAt(const wxPoint& screen)
{
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    Pump();
    sim.MouseClick();
    Pump(150);
}

// Runs the event loop until the condition holds (a busy machine may take a
// while to deliver the X events), at most ms milliseconds.
inline bool WaitFor(const std::function<bool()>& condition, int ms = 5000)
{
    wxStopWatch watch;
    while (!condition()) {
        if (watch.Time() > ms)
            return false;
        Pump(10);
    }
    Pump();
    return true;
}

inline void ClickCell(wxGrid* grid, int row, int col = 0)
{
    grid->MakeCellVisible(row, col);
    Pump();
    const wxRect rect = grid->CellToRect(row, col);
    int x = 0, y = 0;
    grid->CalcScrolledPosition(rect.x + rect.width / 2, rect.y + rect.height / 2, &x, &y);
    ClickAt(grid->GetGridWindow()->ClientToScreen(wxPoint(x, y)));
    EXPECT_TRUE(WaitFor([&] {
        return grid->GetGridCursorRow() == row && grid->GetGridCursorCol() == col;
    })) << "the click on cell (" << row << ", " << col << ") did not arrive";
}

inline void ClickWindow(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    ClickAt(window->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
}

inline void PressKey(int key)
{
    wxUIActionSimulator sim;
    sim.Char(key);
    Pump(150);
}

inline const wxString kFirstQuestion = wxString::FromUTF8(
    "Die Materialdatenbank ist noch nicht eingerichtet.\n\nMit \"OK\" wird sie jetzt als "
    "Datenquelle \"Vediravedad\" eingetragen,\ndamit der Schichtdialog Baustoffe aus ihr "
    "übernehmen kann.");
inline const wxString kSecondMessage = wxString::FromUTF8(
    "Sie müssen die Datenbank einrichten, damit Sie im Schichteingabe-Dialog die entsprechenden "
    "Daten auswählen können.\nAnsonsten müssen Sie alle Werte von Hand eingeben!");

class GuiTest : public ::testing::Test
{
protected:
    void SetUp() override { m_hook.Register(); }
    void TearDown() override
    {
        m_hook.Unregister();
        Pump();
    }

    UnexpectedDialogHook m_hook;
};

} // namespace dbguitest

#endif
