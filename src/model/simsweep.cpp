#include "model/simsweep.h"

#include "model/component.h"
#include "model/numtext.h"

long TSimParams::* const TSimParams::kFields[kCount] = {
    &TSimParams::startTi, &TSimParams::startTa, &TSimParams::startRFi, &TSimParams::startRFa,
    &TSimParams::stepT,   &TSimParams::stepF,   &TSimParams::limitTi,  &TSimParams::limitTa,
    &TSimParams::limitRFi, &TSimParams::limitRFa};

TSimParams TSimParams::FromTexts(const wxString* texts)
{
    TSimParams p;
    for (int i = 0; i < kCount; ++i)
        p.At(i) = ParseLongPrefix(texts[i]);
    return p;
}

TSimSweep::TSimSweep() = default;
TSimSweep::~TSimSweep() = default;

void TSimSweep::Abandon()
{
    m_backup.reset();
    m_phase = -1;
    m_condArmed = false;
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
        if (!m_backup)
            m_backup = std::make_unique<TComponent>(c);
        m_phase = 0;
        m_params = params;
        c.ApplyClimate(false, static_cast<double>(m_params.startTa),
                       static_cast<double>(m_params.startTi),
                       static_cast<double>(m_params.startRFa),
                       static_cast<double>(m_params.startRFi), c.GetType());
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
        m_condArmed = true;
        dTi = -static_cast<double>(m_params.stepT);
        if (c.GetInsideTemp() <= static_cast<double>(m_params.limitTi))
            return false;
        m_phase = 1;
        break;
    case 1:
        dTa = -static_cast<double>(m_params.stepT);
        m_phase = 2;
        if (c.GetOutsideTemp() <= static_cast<double>(m_params.limitTa)) {
            m_phase = 0;
            c.SetOutsideTemp(static_cast<double>(m_params.startTa));
        }
        break;
    case 2:
        dFi = static_cast<double>(m_params.stepF);
        m_phase = 3;
        if (c.GetInsideHumidity() >= static_cast<double>(m_params.limitRFi)) {
            m_phase = 1;
            c.SetInsideHumidity(static_cast<double>(m_params.startRFi));
        }
        break;
    case 3:
        dFa = static_cast<double>(m_params.stepF);
        if (c.GetOutsideHumidity() >= static_cast<double>(m_params.limitRFa)) {
            m_phase = 2;
            c.SetOutsideHumidity(static_cast<double>(m_params.startRFa));
        }
        break;
    default:
        break;
    }

    c.ApplyClimate(false, c.GetOutsideTemp() + dTa, c.GetInsideTemp() + dTi,
                   c.GetOutsideHumidity() + dFa, c.GetInsideHumidity() + dFi, c.GetType());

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
