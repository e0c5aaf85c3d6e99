// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_VIEW_RUNINPUT_H
#define TKV_VIEW_RUNINPUT_H

// What the canvas asks of a simulation run, and what it tells it. The
// application's run control implements it; the canvas knows no more of the run.
class TRunInput
{
public:
    virtual ~TRunInput() = default;
    // A sweep is under way (started and not yet ended).
    virtual bool IsRunActive() const = 0;
    // The ticks step it: not paused for "Wasser".
    virtual bool IsAdvancing() const = 0;
    // A mouse button held on the page freezes the run until released.
    virtual bool IsMouseHeld() const = 0;
    virtual void SetMouseHeld(bool held) = 0;
};

#endif
