// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of the simulation run: what the run control asks
// of it, the commands that drive the run, and the tools, menu items and
// status bar that show the run's state.

#include "app/frame.h"

#include "app/ids.h"
#include "document/document.h"
#include "view/canvas.h"
#include "view/view.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

TComponent* TFrame::GetRunComponent()
{
    TView* view = m_canvas ? m_canvas->GetHoverView() : nullptr;
    return view ? view->GetComponent() : nullptr;
}

TResultCache* TFrame::GetRunResults()
{
    TView* view = m_canvas ? m_canvas->GetHoverView() : nullptr;
    auto* doc = view ? wxDynamicCast(view->GetDocument(), TDocument) : nullptr;
    return doc ? &doc->GetResultCache() : nullptr;
}

TSimParams TFrame::GetRunParams()
{
    wxString texts[TSimParams::kCount];
    for (int i = 0; i < TSimParams::kCount; ++i)
        texts[i] = m_simFields[i] ? m_simFields[i]->GetValue() : wxString();
    return TSimParams::FromTexts(texts);
}

void TFrame::EnableWaterTool(bool enabled)
{
    m_toolBar->EnableTool(ID_TOOL_WATER, enabled);
}

void TFrame::PressWaterTool(bool pressed)
{
    m_toolBar->ToggleTool(ID_TOOL_WATER, pressed);
}

void TFrame::ShowRunStatus(int field, const wxString& text)
{
    SetStatusText(text, field);
}

void TFrame::RunStateChanged()
{
    using State = TRunControl::State;
    const State state = m_run->GetState();
    const bool shown = m_canvas && m_canvas->GetHoverView();
    // A stop request counts as over: the next tick only restores.
    const bool running = state != State::Idle && state != State::Finishing;
    m_toolBar->ToggleTool(ID_TOOL_SIMULATION, shown && running);
    m_toolBar->EnableTool(ID_TOOL_SIMULATION, shown);
    m_editMenu->Enable(ID_SIM_START, shown && !running);
    m_editMenu->Enable(ID_SIM_END, shown && running);
    if (state == State::Idle) {
        m_toolBar->ToggleTool(ID_TOOL_WATER, false);
        m_toolBar->EnableTool(ID_TOOL_WATER, false);
    }
    UpdateRunLock();
}

void TFrame::OnSimulationTool(wxCommandEvent&)
{
    if (!m_canvas->GetHoverView()) {
        m_toolBar->ToggleTool(ID_TOOL_SIMULATION, false);
        return;
    }
    if (!m_toolBar->GetToolState(ID_TOOL_SIMULATION)) {
        m_run->Stop();
        return;
    }
    if (!CheckRunParams()) {
        m_toolBar->ToggleTool(ID_TOOL_SIMULATION, false);
        return;
    }
    m_run->Start();
    UpdateRunLock();
}

void TFrame::OnStartSimulation(wxCommandEvent&)
{
    if (CheckRunParams())
        m_run->Start();
    UpdateRunLock();
}

bool TFrame::CheckRunParams()
{
    wxString texts[TSimParams::kCount];
    for (int i = 0; i < TSimParams::kCount; ++i)
        texts[i] = m_simFields[i] ? m_simFields[i]->GetValue() : wxString();
    TSimParams params;
    int bad = 0;
    wxString problem, accepted;
    if (TSimParams::ParseForRun(texts, &params, &bad, &problem, &accepted))
        return true;
    // A run from such fields would give nonsense or never end.
    wxMessageBox(wxString::FromUTF8("Die Simulation startet nicht.\n\n") +
                     TSimParams::FieldName(bad) + ": " + problem + "\n" +
                     wxString::FromUTF8("Zulässig: ") + accepted + ".",
                 "Simulation", wxOK | wxICON_EXCLAMATION, this);
    if (m_simFields[bad]) {
        m_simFields[bad]->SetFocus();
        m_simFields[bad]->SelectAll();
    }
    return false;
}

void TFrame::OnEndSimulation(wxCommandEvent&)
{
    m_run->Stop();
}

void TFrame::OnWaterTool(wxCommandEvent&)
{
    if (!m_canvas->GetHoverView())
        return;
    m_run->SetWaiting(m_toolBar->GetToolState(ID_TOOL_WATER));
}

void TFrame::OnSimTimer(wxTimerEvent&)
{
    m_run->OnTick();
    UpdateRunLock();
}

bool TFrame::IsRunLocked() const
{
    return m_run && m_run->GetState() != TRunControl::State::Idle;
}

void TFrame::UpdateRunLock()
{
    const bool editable =
        !IsRunLocked() && GetCurrentDocument() && m_canvas && m_canvas->GetHoverView();
    for (int id : {ID_LAYERS, ID_CLIMATE, ID_PROOF, ID_PROJECT})
        m_editMenu->Enable(id, editable);
}

bool TFrame::TryBefore(wxEvent& event)
{
    // A run sets the component's climate and restores it at the end: a
    // change made meanwhile would be silently overwritten.
    if (IsRunLocked()) {
        const int id = event.GetId();
        const bool locked = id == ID_LAYERS || id == ID_CLIMATE || id == ID_PROOF ||
                            id == ID_PROJECT || id == wxID_UNDO || id == wxID_REDO;
        if (locked && event.GetEventType() == wxEVT_UPDATE_UI) {
            static_cast<wxUpdateUIEvent&>(event).Enable(false);
            return true;
        }
        if (locked && event.GetEventType() == wxEVT_MENU)
            return true;
    }
    return wxDocParentFrame::TryBefore(event);
}
