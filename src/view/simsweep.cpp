/*
 * Steps a component through a series of climates, one per call, and restores it at the end.
 * ModeStart saves a copy and reads the parameters; ModeStep calls then run nested loops, outside
 * humidity changing fastest, then inside humidity, outside temperature and inside temperature. The
 * position lies in m_phase together with the component's own climate values. Step returns false
 * once inside temperature has reached its limit, but the phase stays set until ModeFinish clears
 * it.
 */
#include "view/simsweep.h"

#include "model/component.h"
#include "model/numtext.h"

// Defined here, where TComponent is complete, because the unique_ptr member must be able to delete
// it.
TSimSweep::TSimSweep() = default;
TSimSweep::~TSimSweep() = default;

// Called only at start, so texts edited during a run count from the next start.
void TSimSweep::ReadParams(const TSimParams& params)
{
    m_startTi = ParseLongPrefix(params.startTi);
    m_startTa = ParseLongPrefix(params.startTa);
    m_startRFi = ParseLongPrefix(params.startRFi);
    m_startRFa = ParseLongPrefix(params.startRFa);
    m_stepT = ParseLongPrefix(params.stepT);
    m_stepF = ParseLongPrefix(params.stepF);
    m_limitTi = ParseLongPrefix(params.limitTi);
    m_limitTa = ParseLongPrefix(params.limitTa);
    m_limitRFi = ParseLongPrefix(params.limitRFi);
    m_limitRFa = ParseLongPrefix(params.limitRFa);
}

bool TSimSweep::Step(int mode, TComponent& c, const TSimParams& params, bool mouseHeld,
                     wxString* log, bool* condensationReported)
{
    if (condensationReported)
        *condensationReported = false;
    if (!c.IsValid() || c.GetLayers()->GetCount() == 0)
        return false;
    // A button held on the canvas freezes the run without ending it.
    if (mouseHeld)
        return true;

    if (mode == ModeStart) {
        // A restart during a run keeps the first backup, so finishing still restores the component
        // as it was before.
        if (!m_backup)
            m_backup = std::make_unique<TComponent>(c);
        m_phase = 0;
        ReadParams(params);
        c.SetClimate(false, CFormat("%ld", m_startTa), CFormat("%ld", m_startTi),
                     CFormat("%ld", m_startRFa), CFormat("%ld", m_startRFi), c.GetType());
        return true;
    }

    if (mode == ModeFinish) {
        if (m_backup) {
            c.Assign(*m_backup);
            m_backup.reset();
        }
        m_phase = -1;
    }

    // Deltas in double: negating a step of LONG_MIN must not overflow.
    // A step that finds no run active still raises Ti by one.
    double dTi = mode == ModeStep && m_phase == -1 ? 1.0 : 0.0;
    double dTa = 0.0, dFi = 0.0, dFa = 0.0;
    switch (m_phase) {
    case 0:
        // Re-armed before each change of inside temperature; the first condensate found disarms it
        // again.
        m_condArmed = true;
        dTi = -static_cast<double>(m_stepT);
        if (c.GetInsideTemp() <= static_cast<double>(m_limitTi))
            return false;
        m_phase = 1;
        break;
    case 1:
        dTa = -static_cast<double>(m_stepT);
        m_phase = 2;
        // At the limit the start value is set and the step still applies: start 10, step 2
        // continues at 8, and the next call lowers inside temperature.
        if (c.GetOutsideTemp() <= static_cast<double>(m_limitTa)) {
            m_phase = 0;
            c.SetOutsideTemp(static_cast<double>(m_startTa));
        }
        break;
    case 2:
        dFi = static_cast<double>(m_stepF);
        m_phase = 3;
        if (c.GetInsideHumidity() >= static_cast<double>(m_limitRFi)) {
            m_phase = 1;
            c.SetInsideHumidity(static_cast<double>(m_startRFi));
        }
        break;
    case 3:
        dFa = static_cast<double>(m_stepF);
        // The phase stays 3 up to the limit: start 30, step 10, limit 90 gives 40 to 90, then 40
        // again, and the next call raises inside humidity.
        if (c.GetOutsideHumidity() >= static_cast<double>(m_limitRFa)) {
            m_phase = 2;
            c.SetOutsideHumidity(static_cast<double>(m_startRFa));
        }
        break;
    default:
        break;
    }

    // Outside values go before inside ones here. After a finish all deltas are zero, so the
    // restored climate is applied unchanged.
    c.SetClimate(false, CFormat("%f", c.GetOutsideTemp() + dTa),
                 CFormat("%f", c.GetInsideTemp() + dTi),
                 CFormat("%f", c.GetOutsideHumidity() + dFa),
                 CFormat("%f", c.GetInsideHumidity() + dFi), c.GetType());

    if (m_condArmed && c.GetCondensate() > 0) {
        m_condArmed = false;
        if (condensationReported)
            *condensationReported = true;
        if (log)
            *log = CondensationLine(c);
    } else if (log) {
        *log = CurrentValuesLine(c);
    }
    return true;
}

wxString TSimSweep::CondensationLine(const TComponent& c)
{
    return CFormat("Tau: %0.0f h, Ti=%0.0f °C, Ta=%0.0f °C, rFi=%0.0f %%, rFa=%0.0f %% : "
                   "Ausfall=%0.2f kg/m² - Verdunstungung : %0.0f h, T=%0.0f, rF=%0.0f %%, "
                   "%0.2f kg/m²",
                   c.GetCondHours(), c.GetInsideTemp(), c.GetOutsideTemp(),
                   c.GetInsideHumidity(), c.GetOutsideHumidity(), c.GetCondensate(),
                   c.GetEvapHours(), c.GetEvapTempInside(), c.GetEvapHumidityInside(),
                   c.GetEvaporation());
}

wxString TSimSweep::CurrentValuesLine(const TComponent& c)
{
    return CFormat("Aktuelle Werte :  Ti=%0.1f °C, Ta=%0.1f °C, rFi=%0.0f %%, rFa=%0.0f %%",
                   c.GetInsideTemp(), c.GetOutsideTemp(), c.GetInsideHumidity(),
                   c.GetOutsideHumidity());
}
