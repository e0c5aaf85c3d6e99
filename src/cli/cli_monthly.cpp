// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/cli_monthly.h"

#include "model/numtext.h"

#include <iostream>

namespace {

bool Decimal(const std::string& text, double* v)
{
    return ParseDecimal(wxString::FromUTF8(text), v);
}

} // namespace

int TakeMonthlyOption(const std::vector<std::string>& args, size_t* i, TMonthlyOptions* o)
{
    const std::string& a = args[*i];
    if (a == "--monthly") {
        o->on = true;
        return 1;
    }
    if (a != "--climate" && a != "--class" && a != "--inside")
        return 0;
    if (*i + 1 >= args.size()) {
        std::cerr << "tkv-calc: " << a << " erwartet einen Wert\n";
        return -1;
    }
    const std::string& v = args[++*i];
    if (a == "--climate") {
        if (v.empty()) {
            std::cerr << "tkv-calc: --climate erwartet einen Klimanamen oder eine CSV-Datei\n";
            return -1;
        }
        o->climateGiven = true;
        o->climate = v;
    } else if (a == "--class") {
        if (v.size() != 1 || v[0] < '1' || v[0] > '5' || o->insideGiven) {
            std::cerr << "tkv-calc: --class erwartet eine Feuchteklasse von 1 bis 5 "
                         "(nicht zusammen mit --inside)\n";
            return -1;
        }
        o->humidityClass = v[0] - '0';
    } else {
        const size_t comma = v.find(',');
        double t = 0.0, phi = 0.0;
        if (comma == std::string::npos || !Decimal(v.substr(0, comma), &t) ||
            !Decimal(v.substr(comma + 1), &phi) || t < -50.0 || t > 60.0 || !(phi > 0.0) ||
            phi > 100.0 || o->humidityClass > 0) {
            std::cerr << "tkv-calc: --inside erwartet TI,PHI mit Punkt als Dezimalzeichen, "
                         "z. B. 20,50 (-50 bis 60 °C, über 0 bis 100 %; nicht zusammen mit "
                         "--class)\n";
            return -1;
        }
        o->insideGiven = true;
        o->inside = {t, phi};
    }
    return 1;
}

TMonthlySettings ApplyMonthlyOptions(TMonthlySettings s, const TMonthlyOptions& o)
{
    if (o.climateGiven)
        s.climate = wxString::FromUTF8(o.climate);
    if (o.humidityClass > 0)
        s.humidityClass = o.humidityClass;
    if (o.insideGiven) {
        s.humidityClass = 0;
        s.inside = o.inside;
    }
    return s;
}
