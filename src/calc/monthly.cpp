// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/monthly.h"

#include "calc/moistureproof.h"
#include "calc/monthlybalance.h"
#include "model/componenttype.h"
#include "model/numtext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Critical surface humidity: mould from 80 %, condensation at 100 %.
constexpr double kMouldHumidity = 0.8;
// fRsi as the moisture proof takes it.
constexpr double kMouldRsi = 0.25;
constexpr double kMouldRse = 0.04;
constexpr double kTotalLimit = 1.0;    // kg/m^2
constexpr double kInactiveLimit = 0.5; // kg/m^2 between capillary-inactive layers
constexpr double kWoodLimit = 5.0;     // % by mass
constexpr double kWoodBasedLimit = 3.0;

wxString U8(const char* text)
{
    return wxString::FromUTF8(text);
}

double Sat(double theta)
{
    return ProofSatPressure(TProofNorm::Din2018, theta);
}

// Why the layers cannot be computed, or empty.
wxString LayerFault(const TLayerList& layers)
{
    if (layers.GetCount() == 0)
        return U8("Das Bauteil hat keine Schichten.");
    for (int i = 0; i < layers.GetCount(); ++i) {
        const TLayer* l = layers.GetAt(i);
        const double d = l->GetThickness(), lambda = l->GetLambda();
        const bool ok = std::isfinite(d) && std::isfinite(lambda) && std::isfinite(l->GetMuMax()) &&
                        d > 0.0 && lambda > 0.0 && l->GetMuMax() >= 1.0 &&
                        std::isfinite(d / lambda) && std::isfinite(d * l->GetMuMax()) &&
                        d / lambda < 1e6;
        if (!ok)
            return CFormat("Schicht %d kann nicht berechnet werden: Dicke und ", i + 1) +
                   U8("λ müssen größer als 0, µ mindestens 1 und alle Werte endlich sein.");
    }
    return wxString();
}

bool AllInactive(const TLayerList& layers, int from, int to)
{
    for (int i = from; i <= to; ++i)
        if (i < 1 || i > layers.GetCount() ||
            layers.GetAt(i - 1)->GetProofClass() != TLayerClass::CapillaryInactive)
            return false;
    return true;
}

wxString MonthName(int month)
{
    static const char* const names[] = {"Januar",    "Februar", "März",     "April",
                                        "Mai",       "Juni",    "Juli",     "August",
                                        "September", "Oktober", "November", "Dezember"};
    return U8(names[(month + 11) % 12]);
}

wxString Where(const TMonthlyBoundary& b)
{
    if (b.layerFrom == b.layerTo)
        return CFormat("Grenze %d (in Schicht %d)", b.index, b.layerFrom);
    return CFormat("Grenze %d (zwischen Schicht %d und %d)", b.index, b.layerFrom, b.layerTo);
}

void Judge(const TLayerList& layers, TMonthlyResult& r)
{
    bool fail = false;
    auto say = [&r](const wxString& s) { r.reasons.push_back(s); };
    if (r.criticalMonth > 0) {
        const double need = r.months[static_cast<size_t>(r.criticalMonth - 1)].fRsiMin;
        fail = fail || !r.surfaceOk;
        say(CFormat("fRsi = %.3f ", r.fRsi) + (r.surfaceOk ? U8("≥") : U8("<")) +
            CFormat(" fRsi,min = %.3f im kritischen Monat ", need) + MonthName(r.criticalMonth) +
            (r.surfaceOk ? U8(": kein Schimmelpilzrisiko.") : U8(": Schimmelpilzrisiko.")));
    }
    if (r.startMonth == 0) {
        say(U8("In keinem Monat fällt Tauwasser im Bauteil aus."));
    } else {
        if (r.allMonthsCondense)
            say(U8("Tauwasser fällt in jedem Monat aus; die Bilanz beginnt im Januar."));
        else
            say(U8("Die Bilanz beginnt im ") + MonthName(r.startMonth) +
                U8(", dem ersten Monat mit Tauwasser nach einem Monat ohne."));
        for (const TMonthlyBoundary& b : r.boundaries) {
            const bool over = b.maxAccumulated > b.limit;
            fail = fail || over;
            say(Where(b) + CFormat(": höchstens %.3f kg/m", b.maxAccumulated) + U8("² (") +
                MonthName(b.monthOfMax) + ") " + (over ? ">" : U8("≤")) +
                CFormat(" %.1f kg/m", b.limit) + U8("²."));
            for (int i = b.layerFrom; i <= b.layerTo; ++i) {
                const TLayer* l = layers.GetAt(i - 1);
                const bool wood = l->GetProofClass() == TLayerClass::Wood;
                if (!wood && l->GetProofClass() != TLayerClass::WoodBased)
                    continue;
                if (!(l->GetDensity() > 0.0)) {
                    say(CFormat("Schicht %d: ohne Rohdichte ist die Massezunahme ", i) +
                        U8("des Holzes nicht prüfbar."));
                    continue;
                }
                const double allowed = wood ? kWoodLimit : kWoodBasedLimit;
                const double increase =
                    100.0 * b.maxAccumulated / (l->GetDensity() * l->GetThickness());
                const bool wet = increase > allowed;
                fail = fail || wet;
                say(CFormat("Schicht %d: Massezunahme %.2f %% ", i, increase) +
                    (wet ? ">" : U8("≤")) + CFormat(" %.1f %%.", allowed));
            }
        }
        const bool over = r.maxAccumulated > kTotalLimit;
        fail = fail || over;
        say(CFormat("Größte Tauwassermenge %.3f kg/m", r.maxAccumulated) + U8("² (") +
            MonthName(r.monthOfMax) + ") " + (over ? ">" : U8("≤")) +
            CFormat(" %.1f kg/m", kTotalLimit) + U8("²."));
        fail = fail || !r.driesOut;
        say(r.driesOut ? U8("Das Tauwasser trocknet innerhalb der 12 Monate vollständig aus.")
                       : U8("Das Tauwasser trocknet innerhalb der 12 Monate nicht aus."));
    }
    r.verdict = fail ? TMonthlyVerdict::Fail
                     : (r.startMonth == 0 ? TMonthlyVerdict::None : TMonthlyVerdict::Ok);
    say(fail ? U8("Ergebnis: Monatsverfahren nicht erfüllt.")
             : U8("Ergebnis: Monatsverfahren erfüllt."));
}

} // namespace

double HumidityClassExcess(int humidityClass, double te)
{
    // Annex A's lines: 270 Pa per class up to 0 degrees, none from 20 up.
    const double atZero = 270.0 * std::clamp(humidityClass, 1, 5);
    return atZero * std::clamp((20.0 - te) / 20.0, 0.0, 1.0);
}

const char* MonthlyVerdictKey(TMonthlyVerdict verdict)
{
    switch (verdict) {
    case TMonthlyVerdict::None:
        return "none";
    case TMonthlyVerdict::Ok:
        return "ok";
    case TMonthlyVerdict::Fail:
        return "fail";
    }
    return "none";
}

TMonthlyResult ComputeMonthly(const TComponentData& data, const TMonthlyClimate& climate)
{
    TMonthlyResult r;
    r.climate = climate;
    r.humidityClass = data.monthly.humidityClass;
    r.inside = data.monthly.inside;
    const TComponentType* kind = FindComponentType(data.type);
    if (!kind) {
        r.error = CFormat("Unbekannte Bauteilart %d.", data.type);
        return r;
    }
    r.error = LayerFault(data.layers);
    if (r.humidityClass < 0 || r.humidityClass > 5)
        r.error = CFormat("Feuchteklasse %d: erlaubt sind 1 bis 5.", r.humidityClass);
    if (!std::isfinite(r.inside.temp) || !std::isfinite(r.inside.humidity) ||
        !(r.inside.humidity > 0.0) || r.inside.humidity > 100.0)
        r.error = U8("Innenklima: Temperatur und relative Feuchte (über 0 bis 100 %) angeben.");
    if (!r.error.empty())
        return r;
    r.rsi = kind->rsi6946;
    r.rse = kind->rse6946;

    double sumR = 0.0;
    for (int i = 0; i < data.layers.GetCount(); ++i)
        sumR += data.layers.GetAt(i)->GetThickness() / data.layers.GetAt(i)->GetLambda();
    r.fRsi = 1.0 - kMouldRsi / (kMouldRsi + sumR + kMouldRse);

    std::vector<TBalancePeriod> periods(12);
    double worst = -std::numeric_limits<double>::infinity();
    for (size_t m = 0; m < 12; ++m) {
        TMonthlyRow& row = r.months[m];
        row.month = static_cast<int>(m) + 1;
        row.days = kDays[m];
        row.te = climate.months[m].temp;
        row.phiE = climate.months[m].humidity;
        row.pe = row.phiE / 100.0 * Sat(row.te);
        row.ti = r.inside.temp;
        row.pi = r.humidityClass > 0
                     ? row.pe + kHumidityClassSafety * HumidityClassExcess(r.humidityClass, row.te)
                     : r.inside.humidity / 100.0 * Sat(row.ti);
        row.phiI = 100.0 * row.pi / Sat(row.ti);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        row.fRsiMin = row.fRsiMin100 = nan;
        if (row.ti > row.te) {
            const double span = row.ti - row.te;
            row.fRsiMin =
                (ProofDewPoint(TProofNorm::Din2018, row.pi / kMouldHumidity) - row.te) / span;
            row.fRsiMin100 = (ProofDewPoint(TProofNorm::Din2018, row.pi) - row.te) / span;
            if (row.fRsiMin > worst) {
                worst = row.fRsiMin;
                r.criticalMonth = row.month;
            }
        }
        periods[m] = {24.0 * row.days, row.ti, row.pi, row.te, row.pe};
    }
    r.surfaceOk = r.criticalMonth == 0 || r.fRsi >= worst;

    const TBalanceResult b = ComputeBalance(data.layers, r.rsi, r.rse, periods);
    r.subLayers = b.subLayers;
    r.startMonth = b.start + 1;
    r.allMonthsCondense = b.allCondense;
    for (size_t m = 0; m < 12; ++m) {
        r.months[m].condensate = b.condensate[m];
        r.months[m].accumulated = b.accumulated[m];
    }
    for (const TBalanceBoundary& bb : b.boundaries) {
        TMonthlyBoundary out;
        out.index = bb.index;
        out.layerFrom = bb.layerFrom;
        out.layerTo = bb.layerTo;
        out.sd = bb.sd;
        std::copy(bb.condensate.begin(), bb.condensate.end(), out.condensate.begin());
        std::copy(bb.accumulated.begin(), bb.accumulated.end(), out.accumulated.begin());
        out.maxAccumulated = bb.maxAccumulated;
        out.monthOfMax = bb.periodOfMax + 1;
        out.limit =
            AllInactive(data.layers, bb.layerFrom, bb.layerTo) ? kInactiveLimit : kTotalLimit;
        if (r.criticalBoundary < 0 ||
            out.maxAccumulated >
                r.boundaries[static_cast<size_t>(r.criticalBoundary)].maxAccumulated)
            r.criticalBoundary = static_cast<int>(r.boundaries.size());
        r.boundaries.push_back(out);
    }
    r.maxAccumulated = b.maxAccumulated;
    r.monthOfMax = b.periodOfMax + 1;
    r.driesOut = b.driesOut;
    r.computed = true;
    Judge(data.layers, r);
    return r;
}

TMonthlyResult ComputeComponentMonthly(const TComponentData& data)
{
    TMonthlyClimate climate;
    wxString error;
    if (!LoadMonthlyClimate(data.monthly.climate, &climate, &error)) {
        TMonthlyResult r;
        r.climate.name = data.monthly.climate;
        r.humidityClass = data.monthly.humidityClass;
        r.inside = data.monthly.inside;
        r.error = error;
        return r;
    }
    return ComputeMonthly(data, climate);
}
