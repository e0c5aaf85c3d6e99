// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_APP_RUNCONTROL_H
#define TKV_APP_RUNCONTROL_H

#include "calc/simsweep.h"
#include "view/runinput.h"

#include <wx/string.h>

class TComponent;
class TResultCache;
class wxTimer;

// What the run needs of the main window.
class TRunHost
{
public:
    virtual ~TRunHost() = default;
    // The shown document's component, or null when nothing is shown.
    virtual TComponent* GetRunComponent() = 0;
    // Where the component's results are kept for its views; null: the run
    // computes its own.
    virtual TResultCache* GetRunResults() { return nullptr; }
    // The parameters as the toolbar holds them now.
    virtual TSimParams GetRunParams() = 0;
    // The run's state changed (TRunControl::GetState): tools, menu items
    // and the status bar must show it.
    virtual void RunStateChanged() = 0;
    virtual void EnableWaterTool(bool enabled) = 0;
    virtual void PressWaterTool(bool pressed) = 0;
    // Status bar field 0 (the run's state) or 1 (the step's line).
    virtual void ShowRunStatus(int field, const wxString& text) = 0;
};

// The climate simulation of the main window: the one owner of the run's
// state. A timer tick steps the sweep on the shown component; a step that
// reports condensate waits for "Wasser" to be released; a stop restores the
// component at the next tick.
class TRunControl : public TRunInput
{
public:
    enum class State
    {
        Idle,      // no run
        Starting,  // the next tick applies the start climate
        Running,   // every tick applies the next climate
        Waiting,   // paused, for "Wasser" or a condensation report
        Finishing, // the next tick restores the component and ends the run
    };

    static constexpr int kTickMs = 100;

    // The timer belongs to the window whose tick events reach OnTick.
    TRunControl(TRunHost& host, wxTimer& timer);

    void Start();
    void Stop();
    // "Wasser" pressed: pause; released: go on where the run was.
    void SetWaiting(bool waiting);
    void OnTick();
    // The shown view goes away: the run ends without restoring anything.
    void Reset();

    State GetState() const { return m_state; }
    const TSimSweep& GetSweep() const { return m_sweep; }

    // TRunInput
    bool IsRunActive() const override { return m_sweep.IsRunActive(); }
    bool IsAdvancing() const override;
    bool IsMouseHeld() const override { return m_mouseHeld; }
    void SetMouseHeld(bool held) override { m_mouseHeld = held; }

private:
    bool Step(TSimSweep::Mode mode, TComponent& c, wxString* log);

    TRunHost& m_host;
    wxTimer& m_timer;
    TSimSweep m_sweep;
    State m_state = State::Idle;
    State m_resume = State::Idle; // where a pause goes back to
    bool m_busy = false;          // a tick is being handled
    bool m_mouseHeld = false;
};

#endif
