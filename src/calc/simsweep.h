// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_CALC_SIMSWEEP_H
#define TKV_CALC_SIMSWEEP_H

#include <wx/string.h>

#include <memory>

class TResultCache;
struct TGraphicalResult;

class TComponent;
struct TComponentData;

// The ten parameters of a simulation run, in the toolbar's order, with the
// program's defaults. Whole numbers: degrees Celsius and percent.
struct TSimParams
{
    static constexpr int kCount = 10;

    long startTi = 30;
    long startTa = 10;
    long startRFi = 20;
    long startRFa = 30;
    long stepT = 2;  // K
    long stepF = 10; // %
    long limitTi = 10;
    long limitTa = -25;
    long limitRFi = 80;
    long limitRFa = 90;

    // Parameter i in toolbar order, 0 <= i < kCount.
    long& At(int i) { return this->*kFields[i]; }
    long At(int i) const { return this->*kFields[i]; }

    // Reads the ten texts (toolbar order) as the toolbar's fields are read:
    // whole numbers as strtol reads them, so "2.5" is 2 and "" or "abc" is 0.
    static TSimParams FromTexts(const wxString* texts);

    // What a run accepts, checked when it starts: whole numbers, steps
    // above 0, temperatures from -60 to +60 °C, humidities above 0 and at
    // most 100 %. On a fault: false, the field's index (toolbar order), the
    // problem and what the field accepts, German.
    static bool ParseForRun(const wxString* texts, TSimParams* params, int* badField,
                            wxString* problem, wxString* accepted);
    // The field's name for messages ("Schritt dT", "Grenzwert Ta").
    static wxString FieldName(int i);

private:
    static long TSimParams::*const kFields[kCount];
};

// The four climate values a sweep changes, °C and %.
struct TSweepClimate
{
    double ti;
    double ta;
    double rfi;
    double rfa;
};

// The climate sweep of a simulation run, without any window: which climate
// comes next, the resets at the limits, the condensation report armed once
// per inside temperature, the backup of the component and its restore. The
// application's run control calls Step once per timer tick; the CLI and the
// tests drive it directly.
class TSimSweep
{
public:
    enum Mode
    {
        ModeStart = 0,
        ModeStep = 1,
        ModeFinish = 2
    };

    TSimSweep();
    ~TSimSweep();
    TSimSweep(const TSimSweep&) = delete;
    TSimSweep& operator=(const TSimSweep&) = delete;

    // One step of the run on component c. Mode 0 keeps a backup of c, takes
    // the parameters and applies the start climate; mode 1 applies the next climate; mode 2
    // restores c from the backup and ends the run. Modes 1 and 2 write *log. False: the run is
    // over, or c cannot be simulated (not valid, no layers). A held mouse
    // button skips the step and keeps the run going.
    // *condensationReported (may be null) tells whether this step reported
    // condensate: the caller then pauses the run.
    bool Step(int mode, TComponent& c, const TSimParams& params, bool mouseHeld, wxString* log,
              bool* condensationReported);

    // The results of the component's steps come from this cache (the one
    // its document paints from), or from one of the sweep's own when null.
    void SetResultCache(TResultCache* cache) { m_cache = cache; }

    bool IsRunActive() const { return m_phase != -1; }
    // Ends a run without restoring anything: its component is gone.
    void Abandon();
    // 0 Ti, 1 Ta, 2 rFi, 3 rFa: which quantity the next step changes; -1 idle.
    int GetPhase() const { return m_phase; }
    bool HasBackup() const { return m_backup != nullptr; }
    // The component's own inputs while a run has its climates applied; null
    // otherwise.
    const TComponentData* GetBackup() const { return m_backup.get(); }
    bool IsCondArmed() const { return m_condArmed; }

    // The parameters as taken at the last start.
    const TSimParams& GetParams() const { return m_params; }
    long GetStartTi() const { return m_params.startTi; }
    long GetStartTa() const { return m_params.startTa; }
    long GetStartRFi() const { return m_params.startRFi; }
    long GetStartRFa() const { return m_params.startRFa; }
    long GetStepT() const { return m_params.stepT; }
    long GetStepF() const { return m_params.stepF; }
    long GetLimitTi() const { return m_params.limitTi; }
    long GetLimitTa() const { return m_params.limitTa; }
    long GetLimitRFi() const { return m_params.limitRFi; }
    long GetLimitRFa() const { return m_params.limitRFa; }

    // The number of mode-1 steps a run of a valid component with layers
    // makes with these parameters, counted without calculating; stops
    // counting past cap (then returns cap + 1).
    static long long CountSteps(const TSimParams& params, long long cap);

    // The two log lines of a step, from the component's current values.
    static wxString CondensationLine(const TComponent& c, const TGraphicalResult& r);
    static wxString CurrentValuesLine(const TComponent& c);

private:
    // The climate after one step of the run in *phase (0 Ti, 1 Ta, 2 rFi,
    // 3 rFa), with the resets at the limits; false when the run is over.
    static bool Advance(const TSimParams& params, int* phase, TSweepClimate* climate);

    std::unique_ptr<TComponentData> m_backup;
    std::unique_ptr<TResultCache> m_ownCache;
    TResultCache* m_cache = nullptr;
    int m_phase = -1;
    bool m_condArmed = false;
    TSimParams m_params{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
};

#endif
