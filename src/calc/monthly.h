// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly method of DIN EN ISO 13788:2012: the inner surface month by
// month (clause 5) and the interstitial balance over a year (clause 6).
#ifndef TKV_CALC_MONTHLY_H
#define TKV_CALC_MONTHLY_H

#include "calc/monthlyclimate.h"
#include "model/component.h"

#include <wx/string.h>

#include <array>
#include <vector>

enum class TMonthlyVerdict
{
    None, // no condensate in any month, surface fine
    Ok,   // condensate that dries out within every limit
    Fail  // the surface, a limit, or water left after the year
};

// One calendar month of the result.
struct TMonthlyRow
{
    int month = 0;     // 1..12
    double days = 0.0; // calendar days of a non-leap year
    double te = 0.0;   // degrees C
    double phiE = 0.0; // %
    double ti = 0.0;
    double phiI = 0.0;
    double pi = 0.0; // Pa
    double pe = 0.0;
    // fRsi,min for 80 % (mould) and 100 % (surface condensation) at the
    // surface; NaN when the outside is not colder than the inside.
    double fRsiMin = 0.0;
    double fRsiMin100 = 0.0;
    // kg/m^2 over every boundary: the month's net amount (negative while
    // drying, not clipped) and the amount held at its end.
    double condensate = 0.0;
    double accumulated = 0.0;
};

// A boundary of the sub-layer grid that holds water in some month.
struct TMonthlyBoundary
{
    int index = 0;     // 1 = after the first sub-layer from the inside
    int layerFrom = 0; // 1-based layers on both sides; equal inside a layer
    int layerTo = 0;
    double sd = 0.0;                      // m from the inner surface
    std::array<double, 12> condensate{};  // per calendar month, kg/m^2
    std::array<double, 12> accumulated{}; // at each month's end, kg/m^2
    double maxAccumulated = 0.0;
    int monthOfMax = 0; // 1..12
    double limit = 1.0; // kg/m^2: 0.5 between capillary-inactive layers
};

struct TMonthlyResult
{
    // False when the component cannot be computed; error says why.
    bool computed = false;
    wxString error;

    TMonthlyClimate climate;
    int humidityClass = 0; // 0: fixed inside values
    TAir inside;           // the fixed values, or the class's temperature
    double rsi = 0.0;      // m^2*K/W, DIN EN ISO 6946 of the kind
    double rse = 0.0;
    int subLayers = 0;

    // With Rsi 0.25 and Rse 0.04, as in the moisture proof.
    double fRsi = 0.0;
    int criticalMonth = 0; // 1..12; 0 when no month is colder outside
    bool surfaceOk = true;

    std::array<TMonthlyRow, 12> months{};
    int startMonth = 0; // 1..12; 0 when no month condenses
    bool allMonthsCondense = false;
    std::vector<TMonthlyBoundary> boundaries; // inside to outside
    int criticalBoundary = -1;                // into boundaries: the largest maximum
    double maxAccumulated = 0.0;              // kg/m^2, largest month-end total
    int monthOfMax = 0;                       // 1..12; 0 without condensate
    bool driesOut = true;

    TMonthlyVerdict verdict = TMonthlyVerdict::None;
    std::vector<wxString> reasons; // in German, the verdict last
};

// Humidity classes of ISO 13788 Annex A: the vapour-pressure excess inside
// in Pa at a monthly outdoor temperature, without the safety factor.
double HumidityClassExcess(int humidityClass, double te);
constexpr double kHumidityClassSafety = 1.10;

// The monthly method of the component's layers and kind with its settings
// (data.monthly) under the given outdoor climate.
TMonthlyResult ComputeMonthly(const TComponentData& data, const TMonthlyClimate& climate);

// The same under the climate the settings name (a file is read); a climate
// that cannot be had leaves the result not computed with the reason.
TMonthlyResult ComputeComponentMonthly(const TComponentData& data);

// "none" "ok" "fail"
const char* MonthlyVerdictKey(TMonthlyVerdict verdict);

#endif
