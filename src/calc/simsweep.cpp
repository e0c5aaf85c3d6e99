// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/simsweep.h"

#include "calc/results.h"
#include "model/component.h"
#include "model/numtext.h"
#include "model/plausibility.h"

long TSimParams::*const TSimParams::kFields[kCount] = {
    &TSimParams::startTi,  &TSimParams::startTa, &TSimParams::startRFi, &TSimParams::startRFa,
    &TSimParams::stepT,    &TSimParams::stepF,   &TSimParams::limitTi,  &TSimParams::limitTa,
    &TSimParams::limitRFi, &TSimParams::limitRFa};

TSimParams TSimParams::FromTexts(const wxString* texts)
{
    TSimParams p;
    for (int i = 0; i < kCount; ++i)
        p.At(i) = ParseLongPrefix(texts[i]);
    return p;
}

wxString TSimParams::FieldName(int i)
{
    static const char* const kNames[kCount] = {
        "Simulationswert Ti", "Simulationswert Ta", "Simulationswert rFi", "Simulationswert rFa",
        "Schritt dT",         "Schritt dF",         "Grenzwert Ti",        "Grenzwert Ta",
        "Grenzwert rFi",      "Grenzwert rFa"};
    return i >= 0 && i < kCount ? wxString::FromUTF8(kNames[i]) : wxString();
}

bool TSimParams::ParseForRun(const wxString* texts, TSimParams* params, int* badField,
                             wxString* problem, wxString* accepted)
{
    enum Kind
    {
        Temp,
        Humidity,
        Step
    };
    static const Kind kKinds[kCount] = {Temp, Temp, Humidity, Humidity, Step,
                                        Step, Temp, Temp,     Humidity, Humidity};
    TSimParams p;
    for (int i = 0; i < kCount; ++i) {
        const Kind kind = kKinds[i];
        const wxString acceptedText =
            kind == Temp ? CFormat("eine ganze Zahl von %g bis +%g (°C)", kMinAirTemp, kMaxAirTemp)
            : kind == Humidity ? wxString::FromUTF8("eine ganze Zahl von 1 bis 100 (%)")
                               : wxString::FromUTF8("eine ganze Zahl größer als 0");
        const std::string text = ToUtf8(texts[i].Strip(wxString::both));
        std::string normal;
        bool outOfRange = false;
        long value = 0;
        const bool whole =
            !text.empty() && ScanNumber(text, 0, kWholeNumber, &normal) == text.size();
        if (whole)
            value = CStringToLong(normal, &outOfRange);
        const bool inRange = whole && !outOfRange &&
                             (kind == Temp       ? value >= kMinAirTemp && value <= kMaxAirTemp
                              : kind == Humidity ? value > 0 && value <= 100
                                                 : value > 0);
        if (!inRange) {
            *badField = i;
            *accepted = acceptedText;
            if (text.empty())
                *problem = "keine Eingabe.";
            else if (!whole)
                *problem = "\"" + texts[i] + wxString::FromUTF8("\" ist keine ganze Zahl.");
            else
                *problem =
                    texts[i].Strip(wxString::both) + wxString::FromUTF8(" ist nicht zulässig.");
            return false;
        }
        p.At(i) = value;
    }
    *params = p;
    return true;
}

bool TSimSweep::Advance(const TSimParams& p, int* phase, TSweepClimate* k)
{
    // Deltas in double: negating a step of LONG_MIN must not overflow.
    const double stepT = static_cast<double>(p.stepT);
    const double stepF = static_cast<double>(p.stepF);
    switch (*phase) {
    case 0:
        if (k->ti <= static_cast<double>(p.limitTi))
            return false;
        k->ti -= stepT;
        *phase = 1;
        break;
    case 1:
        *phase = 2;
        if (k->ta <= static_cast<double>(p.limitTa)) {
            *phase = 0;
            k->ta = static_cast<double>(p.startTa);
        }
        k->ta -= stepT;
        break;
    case 2:
        *phase = 3;
        if (k->rfi >= static_cast<double>(p.limitRFi)) {
            *phase = 1;
            k->rfi = static_cast<double>(p.startRFi);
        }
        k->rfi += stepF;
        break;
    case 3:
        if (k->rfa >= static_cast<double>(p.limitRFa)) {
            *phase = 2;
            k->rfa = static_cast<double>(p.startRFa);
        }
        k->rfa += stepF;
        break;
    default:
        break;
    }
    return true;
}

long long TSimSweep::CountSteps(const TSimParams& p, long long cap)
{
    TSweepClimate k{static_cast<double>(p.startTi), static_cast<double>(p.startTa),
                    static_cast<double>(p.startRFi), static_cast<double>(p.startRFa)};
    int phase = 0;
    long long n = 0;
    while (n <= cap && Advance(p, &phase, &k))
        ++n;
    return n;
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
            m_backup = std::make_unique<TComponentData>(c.GetData());
        m_phase = 0;
        m_params = params;
        c.ApplyClimate(
            false,
            TClimate{
                {static_cast<double>(m_params.startTi), static_cast<double>(m_params.startRFi)},
                {static_cast<double>(m_params.startTa), static_cast<double>(m_params.startRFa)}},
            c.GetType());
        return true;
    }

    if (mode == ModeFinish) {
        if (m_backup) {
            c.SetData(*m_backup);
            m_backup.reset();
        }
        m_phase = -1;
    }

    TSweepClimate k{c.GetInsideTemp(), c.GetOutsideTemp(), c.GetInsideHumidity(),
                    c.GetOutsideHumidity()};
    if (m_phase == 0)
        m_condArmed = true;
    if (m_phase == -1) {
        // A step that finds no run active still raises Ti by one.
        if (mode == ModeStep)
            k.ti += 1.0;
    } else if (!Advance(m_params, &m_phase, &k)) {
        return false;
    }
    c.ApplyClimate(false, TClimate{{k.ti, k.rfi}, {k.ta, k.rfa}}, c.GetType());

    if (!m_cache) {
        if (!m_ownCache)
            m_ownCache = std::make_unique<TResultCache>();
        m_cache = m_ownCache.get();
    }
    const TGraphicalResult& r = m_cache->Get(c).graphical;
    if (m_condArmed && r.HasCondensate()) {
        m_condArmed = false;
        if (condensationReported)
            *condensationReported = true;
        if (log)
            *log = CondensationLine(c, r);
    } else if (log) {
        *log = CurrentValuesLine(c);
    }
    return true;
}

wxString TSimSweep::CondensationLine(const TComponent& c, const TGraphicalResult& r)
{
    return CFormat("Tau: %0.0f h, Ti=%0.0f °C, Ta=%0.0f °C, rFi=%0.0f %%, rFa=%0.0f %% : "
                   "Ausfall=%0.2f kg/m² - Verdunstungung : %0.0f h, T=%0.0f, rF=%0.0f %%, "
                   "%0.2f kg/m²",
                   c.GetCondHours(), c.GetInsideTemp(), c.GetOutsideTemp(), c.GetInsideHumidity(),
                   c.GetOutsideHumidity(), r.condensate, c.GetEvapHours(), c.GetEvapTempInside(),
                   c.GetEvapHumidityInside(), r.evaporation);
}

wxString TSimSweep::CurrentValuesLine(const TComponent& c)
{
    return CFormat("Aktuelle Werte :  Ti=%0.1f °C, Ta=%0.1f °C, rFi=%0.0f %%, rFa=%0.0f %%",
                   c.GetInsideTemp(), c.GetOutsideTemp(), c.GetInsideHumidity(),
                   c.GetOutsideHumidity());
}
