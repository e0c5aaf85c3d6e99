// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/monthlyreport.h"

#include "format/monthlyjson.h"
#include "model/numtext.h"

#include <cmath>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;

wxString U8(const char* text)
{
    return wxString::FromUTF8(text);
}

Json Number(double v)
{
    return std::isfinite(v) ? Json(v) : Json(nullptr);
}

Json Month(int month)
{
    return month > 0 ? Json(month) : Json(nullptr);
}

} // namespace

wxString MonthlyTitle()
{
    return "Monatsverfahren nach DIN EN ISO 13788:2012";
}

wxString MonthShortName(int month)
{
    static const char* const names[] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                        "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    return U8(names[(month + 11) % 12]);
}

wxString MonthlyVerdictText(const TMonthlyResult& r)
{
    if (!r.computed)
        return U8("Monatsverfahren nicht möglich");
    switch (r.verdict) {
    case TMonthlyVerdict::None:
        return U8("Monatsverfahren erfüllt: kein Tauwasser im Bauteil");
    case TMonthlyVerdict::Ok:
        return U8("Monatsverfahren erfüllt");
    case TMonthlyVerdict::Fail:
        return U8("Monatsverfahren nicht erfüllt");
    }
    return wxString();
}

wxString FRsiMinText(double value)
{
    return std::isfinite(value) ? CFormat("%.3f", value) : U8("–");
}

std::vector<wxString> MonthlyConditionLines(const TMonthlyResult& r)
{
    std::vector<wxString> lines;
    lines.push_back(U8("Außenklima: ") + r.climate.name +
                    (r.climate.source.empty() ? wxString() : " (" + r.climate.source + ")"));
    if (r.humidityClass > 0)
        lines.push_back(
            CFormat("Innenklima: %.1f ", r.inside.temp) +
            CFormat("°C, Feuchteklasse %d (Anhang A, Dampfdruckzuschlag ", r.humidityClass) +
            U8("mal 1,10)"));
    else
        lines.push_back(
            CFormat("Innenklima: %.1f ", r.inside.temp) +
            CFormat("°C / %.0f %% (fest, ohne Sicherheitszuschlag)", r.inside.humidity));
    lines.push_back(CFormat("Rsi = %.2f m", r.rsi) + U8("²K/W, ") + CFormat("Rse = %.2f m", r.rse) +
                    U8("²K/W nach DIN EN ISO 6946; ") +
                    CFormat("%d Teilschichten mit R ≤ 0.25 m", r.subLayers) +
                    U8("²K/W; µ: obere Werte; inhomogene Schichten im Gefach"));
    return lines;
}

std::string MonthlyReportText(const TMonthlyResult& r)
{
    std::ostringstream out;
    out << ToUtf8(MonthlyTitle()) << ":\n";
    if (!r.computed) {
        out << "    " << ToUtf8(MonthlyVerdictText(r)) << ": " << ToUtf8(r.error) << "\n\n";
        return out.str();
    }
    out << "    " << ToUtf8(MonthlyVerdictText(r)) << "\n";
    for (const wxString& l : MonthlyConditionLines(r))
        out << "    " << ToUtf8(l) << "\n";
    out << "  Monat    θe °C  φe %   pi Pa   pe Pa  fRsi,min   gc kg/m²   Ma kg/m²\n";
    for (const TMonthlyRow& m : r.months)
        out << "    " << ToUtf8(MonthShortName(m.month))
            << CFormatStd("  %6.2f %5.1f %7.0f %7.0f  ", m.te, m.phiE, m.pi, m.pe)
            << CFormatStd("%8s", ToUtf8(FRsiMinText(m.fRsiMin)).c_str())
            << CFormatStd("  %9.4f  %9.4f\n", m.condensate, m.accumulated);
    out << CFormatStd("    fRsi = %.3f", r.fRsi);
    if (r.criticalMonth > 0)
        out << CFormatStd(", fRsi,min = %.3f im kritischen Monat ",
                          r.months[static_cast<size_t>(r.criticalMonth - 1)].fRsiMin)
            << ToUtf8(MonthShortName(r.criticalMonth));
    out << "\n";
    for (const TMonthlyBoundary& b : r.boundaries)
        out << CFormatStd("    Grenze %d (sd %.3f m): höchstens %.4f kg/m² im ", b.index, b.sd,
                          b.maxAccumulated)
            << ToUtf8(MonthShortName(b.monthOfMax)) << "\n";
    for (const wxString& s : r.reasons)
        out << "    " << ToUtf8(s) << "\n";
    out << "\n";
    return out.str();
}

nlohmann::ordered_json MonthlyJson(const TMonthlyResult& r)
{
    Json o;
    Json climate;
    climate["name"] = ToUtf8(r.climate.name);
    climate["source"] = ToUtf8(r.climate.source);
    Json cm = Json::array();
    for (const TMonthAir& m : r.climate.months)
        cm.push_back(Json{{"te", m.temp}, {"phie", m.humidity}});
    climate["months"] = std::move(cm);
    o["climate"] = std::move(climate);
    Json inside;
    inside["temp"] = r.inside.temp;
    inside["humidity"] = r.humidityClass > 0 ? Json(nullptr) : Json(r.inside.humidity);
    inside["class"] = r.humidityClass > 0 ? Json(r.humidityClass) : Json(nullptr);
    o["inside"] = std::move(inside);
    if (!r.computed) {
        o["verdict"] = "not_computed";
        o["reasons"] = Json::array({ToUtf8(r.error)});
        return o;
    }
    o["f_rsi"] = r.fRsi;
    Json fmin = Json::array();
    for (const TMonthlyRow& m : r.months)
        fmin.push_back(Number(m.fRsiMin));
    o["f_rsi_min"] = std::move(fmin);
    o["critical_month"] = Month(r.criticalMonth);
    o["start_month"] = Month(r.startMonth);
    Json months = Json::array();
    for (const TMonthlyRow& m : r.months) {
        Json e;
        e["month"] = m.month;
        e["te"] = m.te;
        e["phie"] = m.phiE;
        e["pi"] = m.pi;
        e["pe"] = m.pe;
        e["condensate"] = m.condensate;
        e["accumulated"] = m.accumulated;
        months.push_back(std::move(e));
    }
    o["months"] = std::move(months);
    Json boundaries = Json::array();
    for (const TMonthlyBoundary& b : r.boundaries) {
        Json e;
        e["index"] = b.index;
        e["max_accumulated"] = b.maxAccumulated;
        e["month_of_max"] = b.monthOfMax;
        boundaries.push_back(std::move(e));
    }
    o["boundaries"] = std::move(boundaries);
    o["max_accumulated"] = r.maxAccumulated;
    o["dries_out"] = r.driesOut;
    o["verdict"] = MonthlyVerdictKey(r.verdict);
    Json reasons = Json::array();
    for (const wxString& s : r.reasons)
        reasons.push_back(ToUtf8(s));
    o["reasons"] = std::move(reasons);
    return o;
}
