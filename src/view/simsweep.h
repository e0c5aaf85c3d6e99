#ifndef TKV_VIEW_SIMSWEEP_H
#define TKV_VIEW_SIMSWEEP_H

#include <wx/string.h>

#include <memory>

class TComponent;

// The texts of the toolbar's ten simulation fields, in toolbar order.
struct TSimParams
{
    wxString startTi = "30";
    wxString startTa = "10";
    wxString startRFi = "20";
    wxString startRFa = "30";
    wxString stepT = "2";  // K
    wxString stepF = "10"; // %
    wxString limitTi = "10";
    wxString limitTa = "-25";
    wxString limitRFi = "80";
    wxString limitRFa = "90";
};

// The climate sweep of a simulation run, without any window: which climate
// comes next, the resets at the limits, the condensation report armed once
// per inside temperature, the backup of the component and its restore. The
// view calls Step once per timer tick; the CLI and the tests drive it
// directly.
class TSimSweep
{
public:
    enum Mode { ModeStart = 0, ModeStep = 1, ModeFinish = 2 };

    TSimSweep();
    ~TSimSweep();
    TSimSweep(const TSimSweep&) = delete;
    TSimSweep& operator=(const TSimSweep&) = delete;

    // One step of the run on component c. Mode 0 keeps a backup of c, reads
    // the parameter texts (whole numbers, strtol-like) and applies the start
    // climate; mode 1 applies the next climate; mode 2 restores c from the
    // backup and ends the run. Modes 1 and 2 write *log. False: the run is
    // over, or c cannot be simulated (not valid, no layers). A held mouse
    // button skips the step and keeps the run going.
    // *condensationReported (may be null) tells whether this step reported
    // condensate: the caller then pauses the run.
    bool Step(int mode, TComponent& c, const TSimParams& params, bool mouseHeld, wxString* log,
              bool* condensationReported);

    bool IsRunActive() const { return m_phase != -1; }
    // 0 Ti, 1 Ta, 2 rFi, 3 rFa: which quantity the next step changes; -1 idle.
    int GetPhase() const { return m_phase; }
    bool HasBackup() const { return m_backup != nullptr; }
    bool IsCondArmed() const { return m_condArmed; }

    // The parameters as read at the last start.
    long GetStartTi() const { return m_startTi; }
    long GetStartTa() const { return m_startTa; }
    long GetStartRFi() const { return m_startRFi; }
    long GetStartRFa() const { return m_startRFa; }
    long GetStepT() const { return m_stepT; }
    long GetStepF() const { return m_stepF; }
    long GetLimitTi() const { return m_limitTi; }
    long GetLimitTa() const { return m_limitTa; }
    long GetLimitRFi() const { return m_limitRFi; }
    long GetLimitRFa() const { return m_limitRFa; }

    // The two log lines of a step, from the component's current values.
    static wxString CondensationLine(const TComponent& c);
    static wxString CurrentValuesLine(const TComponent& c);

private:
    void ReadParams(const TSimParams& params);

    std::unique_ptr<TComponent> m_backup;
    int m_phase = -1;
    bool m_condArmed = false;
    long m_startTi = 0;
    long m_startTa = 0;
    long m_startRFi = 0;
    long m_startRFa = 0;
    long m_stepT = 0;
    long m_stepF = 0;
    long m_limitTi = 0;
    long m_limitTa = 0;
    long m_limitRFi = 0;
    long m_limitRFa = 0;
};

#endif
