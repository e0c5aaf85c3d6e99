// The simulation run control of the main frame: the two tools, the two menu
// items and the timer that drives the view's steps.
#include "app/canvas.h"
#include "app/frame.h"
#include "app/ids.h"
#include "view/view.h"

#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

namespace {
const int kTickMs = 100;
}

TView* TFrame::GetHoverView() const
{
    return m_canvas ? m_canvas->GetHoverView() : nullptr;
}

void TFrame::RequestRunStart()
{
    m_editMenu->Enable(ID_SIM_START, false);
    m_editMenu->Enable(ID_SIM_END, true);
    m_simState = 0;
    if (TView* view = GetHoverView())
        view->SetSimulating(true);
    m_timer->Start(kTickMs, wxTIMER_CONTINUOUS);
}

void TFrame::RequestRunStop()
{
    m_editMenu->Enable(ID_SIM_START, true);
    m_editMenu->Enable(ID_SIM_END, false);
    // Set so that the next tick gets past the pause test and ends the run.
    if (TView* view = GetHoverView())
        view->SetSimulating(true);
    m_simState = 2;
}

void TFrame::OnSimulationTool(wxCommandEvent&)
{
    if (!GetHoverView())
        return;
    if (m_toolBar->GetToolState(ID_TOOL_SIMULATION))
        RequestRunStart();
    else
        RequestRunStop();
}

void TFrame::OnStartSimulation(wxCommandEvent&)
{
    RequestRunStart();
}

void TFrame::OnEndSimulation(wxCommandEvent&)
{
    RequestRunStop();
}

void TFrame::OnWaterTool(wxCommandEvent&)
{
    TView* view = GetHoverView();
    if (!view)
        return;
    if (m_toolBar->GetToolState(ID_TOOL_WATER)) {
        view->SetSimulating(false);
        SetStatusText("Simulation wartet...", 0);
    } else {
        view->SetSimulating(true);
        SetStatusText(wxString::FromUTF8("Simulation läuft..."), 0);
    }
}

void TFrame::OnSimTimer(wxTimerEvent&)
{
    TView* view = GetHoverView();
    if (!view) {
        // The document went away under a running timer.
        m_timer->Stop();
        return;
    }
    wxString log;
    if (!view->IsSimulating())
        return;
    if (m_simBusy)
        return;
    m_simBusy = true;

    switch (m_simState) {
    case 0:
        view->SimulationStep(0, &log);
        SetStatusText(wxString::FromUTF8("Simulation läuft..."), 0);
        m_simState = 1;
        m_toolBar->EnableTool(ID_TOOL_WATER, true);
        break;
    case 1:
        SetStatusText("Simulation", 0);
        if (!view->SimulationStep(1, &log)) {
            m_timer->Stop();
            m_editMenu->Enable(ID_SIM_START, true);
            m_editMenu->Enable(ID_SIM_END, false);
            m_simState = 2;
            view->SetSimulating(true);
            view->SimulationStep(2, &log);
            view->SetSimulating(false);
            m_toolBar->EnableTool(ID_TOOL_WATER, false);
            m_toolBar->ToggleTool(ID_TOOL_WATER, false);
        }
        break;
    case 2:
        m_timer->Stop();
        view->SetSimulating(false);
        m_toolBar->ToggleTool(ID_TOOL_WATER, false);
        view->SimulationStep(2, &log);
        m_toolBar->EnableTool(ID_TOOL_WATER, false);
        view->SimulationStep(2, &log);
        // The restored climate may have been reported, which presses the
        // tool again; a run that is over leaves it released.
        m_toolBar->ToggleTool(ID_TOOL_WATER, false);
        break;
    default:
        break;
    }

    if (!view->IsSimulating())
        SetStatusText("Simulation wartet...", 0);
    SetStatusText(log, 1);
    m_simBusy = false;
}
