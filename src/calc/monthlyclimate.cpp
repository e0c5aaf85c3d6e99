// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/monthlyclimate.h"

#include "fileio/wholefile.h"
#include "model/numtext.h"

#include <cmath>
#include <cstring>

namespace {

wxString U8(const char* text)
{
    return wxString::FromUTF8(text);
}

// Monthly means of the hourly DWD test reference years ("normal" year) as
// redistributed in the Modelica library UdK-VPT/BuildingSystems
// (BuildingSystems/Climate/weather/); the humidity is the mean vapour
// pressure over the saturation pressure of the mean temperature, so the
// month's pe is the mean of the hourly pe.
const char kSource[] =
    "DWD-Testreferenzjahr (Normaljahr), Monatsmittel der Stundenwerte; Daten aus "
    "UdK-VPT/BuildingSystems, BuildingSystems/Climate/weather/";

TMonthlyClimate Climate(const char* name, const char* where, const double (&t)[12],
                        const double (&phi)[12])
{
    TMonthlyClimate c;
    c.name = name;
    c.source = U8(kSource) + U8(where);
    for (size_t m = 0; m < 12; ++m)
        c.months[m] = {t[m], phi[m]};
    return c;
}

std::vector<TMonthlyClimate> MakeBuiltIns()
{
    return {
        Climate("Potsdam", " (Referenzstandort der DIN V 18599)",
                {1.02, 1.88, 4.66, 9.17, 14.14, 16.69, 19.03, 18.59, 14.26, 9.51, 4.11, 0.92},
                {92.1, 90.6, 77.2, 64.3, 69.5, 71.1, 70.5, 75.8, 82.6, 83.7, 92.1, 93.9}),
        Climate("Braunlage", " (Harz, 607 m, kalt)",
                {-0.78, -0.30, 2.09, 5.67, 10.52, 12.94, 15.04, 14.98, 11.10, 7.10, 2.27, -0.24},
                {94.8, 83.4, 76.3, 75.6, 76.2, 78.5, 75.1, 78.6, 82.3, 87.2, 92.2, 96.1}),
        Climate("Mannheim", " (warm)",
                {2.41, 3.62, 7.14, 10.58, 15.57, 18.12, 20.05, 20.16, 15.65, 10.98, 5.68, 3.07},
                {82.8, 76.8, 64.4, 69.2, 72.2, 64.8, 61.8, 65.7, 79.0, 77.1, 85.6, 85.6}),
    };
}

// A climate file of a few hundred bytes; anything far larger is no climate.
constexpr size_t kMaxClimateBytes = 64 * 1024;

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> out(1);
    for (char ch : line) {
        if (ch == ';' || ch == ',')
            out.emplace_back();
        else
            out.back() += ch;
    }
    for (std::string& f : out) {
        const size_t a = f.find_first_not_of(" \t");
        const size_t b = f.find_last_not_of(" \t");
        f = a == std::string::npos ? std::string() : f.substr(a, b - a + 1);
    }
    return out;
}

bool Number(const std::string& field, double* value)
{
    return ParseDecimal(wxString::FromUTF8(field), value);
}

} // namespace

const std::vector<TMonthlyClimate>& BuiltInMonthlyClimates()
{
    static const std::vector<TMonthlyClimate> climates = MakeBuiltIns();
    return climates;
}

const TMonthlyClimate* FindBuiltInMonthlyClimate(const wxString& name)
{
    for (const TMonthlyClimate& c : BuiltInMonthlyClimates())
        if (c.name.CmpNoCase(name) == 0)
            return &c;
    return nullptr;
}

bool ParseMonthlyClimateCsv(const std::string& text, TMonthlyClimate* climate, wxString* error)
{
    TMonthlyClimate c;
    bool seen[12] = {};
    int rows = 0;
    size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int lineNo = 0;
    bool first = true;
    auto fail = [&](const wxString& why) {
        *error = CFormat("Klimadatei, Zeile %d: ", lineNo) + why;
        return false;
    };
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        const std::vector<std::string> f = Fields(line);
        double month = 0.0, temp = 0.0, phi = 0.0;
        const bool header = first && !Number(f[0], &month);
        first = false;
        if (header)
            continue;
        if (f.size() != 3)
            return fail(U8("drei Werte erwartet (Monat;Temperatur in °C;relative Feuchte in %)."));
        if (!Number(f[0], &month) || month != std::floor(month) || month < 1.0 || month > 12.0)
            return fail("der Monat muss eine ganze Zahl von 1 bis 12 sein.");
        if (!Number(f[1], &temp) || temp < -60.0 || temp > 60.0)
            return fail(U8("die Temperatur muss eine Zahl von -60 bis 60 °C sein."));
        if (!Number(f[2], &phi) || !(phi > 0.0) || phi > 100.0)
            return fail(U8("die relative Feuchte muss größer als 0 und höchstens 100 % sein."));
        const int m = static_cast<int>(month);
        if (seen[m - 1])
            return fail(CFormat("Monat %d kommt ein zweites Mal vor.", m));
        seen[m - 1] = true;
        c.months[static_cast<size_t>(m - 1)] = {temp, phi};
        ++rows;
    }
    for (int m = 0; m < 12; ++m)
        if (!seen[m]) {
            *error = rows == 0 ? U8("Klimadatei: keine Monatswerte gefunden.")
                               : CFormat("Klimadatei: Monat %d fehlt.", m + 1);
            return false;
        }
    c.source = U8("Benutzerdatei");
    *climate = c;
    return true;
}

bool LoadMonthlyClimate(const wxString& setting, TMonthlyClimate* climate, wxString* error)
{
    if (setting.empty()) {
        *climate = BuiltInMonthlyClimates().front();
        return true;
    }
    if (const TMonthlyClimate* builtIn = FindBuiltInMonthlyClimate(setting)) {
        *climate = *builtIn;
        return true;
    }
    std::string bytes;
    int err = 0;
    if (!ReadWholeFile(std::string(setting.fn_str()), kMaxClimateBytes, &bytes, &err)) {
        *error = U8("Klima \"") + setting + U8("\": weder ein eingebautes Klima (") +
                 U8("Potsdam, Braunlage, Mannheim) noch eine lesbare Datei (") +
                 wxString::FromUTF8(std::strerror(err)) + ").";
        return false;
    }
    if (!ParseMonthlyClimateCsv(bytes, climate, error)) {
        *error = setting + ": " + *error;
        return false;
    }
    climate->name = setting;
    return true;
}
