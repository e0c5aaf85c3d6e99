// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/runcontrol.h"

#include <wx/timer.h>

TRunControl::TRunControl(TRunHost& host, wxTimer& timer)
    : m_host(host),
      m_timer(timer)
{
}

bool TRunControl::IsAdvancing() const
{
    return m_state == State::Starting || m_state == State::Running || m_state == State::Finishing;
}

void TRunControl::Start()
{
    m_state = State::Starting;
    m_timer.Start(kTickMs, wxTIMER_CONTINUOUS);
    m_host.RunStateChanged();
}

void TRunControl::Stop()
{
    // The next tick restores the component, also from a pause.
    if (m_state != State::Idle)
        m_state = State::Finishing;
    m_host.RunStateChanged();
}

void TRunControl::SetWaiting(bool waiting)
{
    if (waiting) {
        if (m_state != State::Idle && m_state != State::Waiting) {
            m_resume = m_state;
            m_state = State::Waiting;
        }
        m_host.ShowRunStatus(0, "Simulation wartet...");
    } else {
        if (m_state == State::Waiting)
            m_state = m_resume;
        m_host.ShowRunStatus(0, wxString::FromUTF8("Simulation läuft..."));
    }
}

void TRunControl::Reset()
{
    const bool wasActive = m_state != State::Idle || m_sweep.IsRunActive();
    m_timer.Stop();
    m_sweep.Abandon();
    m_state = State::Idle;
    if (wasActive) {
        // The lines spoke of a component that is no longer shown.
        m_host.ShowRunStatus(0, wxString());
        m_host.ShowRunStatus(1, wxString());
    }
    m_host.RunStateChanged();
}

bool TRunControl::Step(TSimSweep::Mode mode, TComponent& c, wxString* log)
{
    bool reported = false;
    m_sweep.SetResultCache(m_host.GetRunResults());
    const bool goOn = m_sweep.Step(mode, c, m_host.GetRunParams(), m_mouseHeld, log, &reported);
    if (reported) {
        // The pause: ticks do not step until "Wasser" is released.
        if (m_state == State::Running) {
            m_resume = State::Running;
            m_state = State::Waiting;
        }
        m_host.PressWaterTool(true);
    }
    return goOn;
}

void TRunControl::OnTick()
{
    TComponent* c = m_host.GetRunComponent();
    if (!c) {
        // The document went away under a running timer.
        m_timer.Stop();
        return;
    }
    // A tick that arrives while the last one is handled is dropped.
    if (!IsAdvancing() || m_busy)
        return;
    m_busy = true;

    wxString log;
    switch (m_state) {
    case State::Starting:
        Step(TSimSweep::ModeStart, *c, &log);
        m_host.ShowRunStatus(0, wxString::FromUTF8("Simulation läuft..."));
        m_state = State::Running;
        m_host.EnableWaterTool(true);
        break;
    case State::Running:
        m_host.ShowRunStatus(0, "Simulation");
        if (!Step(TSimSweep::ModeStep, *c, &log)) {
            // The sweep is through: restore and end.
            m_timer.Stop();
            m_state = State::Finishing;
            Step(TSimSweep::ModeFinish, *c, &log);
            m_state = State::Idle;
            m_host.EnableWaterTool(false);
            m_host.PressWaterTool(false);
        }
        break;
    case State::Finishing:
        m_timer.Stop();
        m_state = State::Idle;
        m_host.PressWaterTool(false);
        Step(TSimSweep::ModeFinish, *c, &log);
        m_host.EnableWaterTool(false);
        // Once more: the line shows the restored climate as calculated.
        Step(TSimSweep::ModeFinish, *c, &log);
        // That climate may have been reported, which pressed the tool; a run
        // that is over leaves it released.
        m_host.PressWaterTool(false);
        break;
    default:
        break;
    }

    if (m_state == State::Idle)
        m_host.ShowRunStatus(0, "Simulation beendet");
    else if (!IsAdvancing())
        m_host.ShowRunStatus(0, "Simulation wartet...");
    m_host.ShowRunStatus(1, log);
    m_host.RunStateChanged();
    m_busy = false;
}
