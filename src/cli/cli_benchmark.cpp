// SPDX-License-Identifier: GPL-3.0-or-later
// tkv-calc --benchmark en15026 [--json]: the benchmark case of EN 15026 run
// with the program's own solver, so that anyone can hold it against the
// published table.

#include "cli/cli.h"
#include "hygro/en15026.h"

#include <iostream>
#include <locale>
#include <sstream>

namespace {

void JsonList(std::ostream& out, const std::vector<double>& v)
{
    out << '[';
    for (std::size_t i = 0; i < v.size(); ++i)
        out << (i ? ", " : "") << v[i];
    out << ']';
}

void JsonRows(std::ostream& out, const std::vector<std::vector<double>>& rows)
{
    out << '[';
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out << (i ? ", " : "");
        JsonList(out, rows[i]);
    }
    out << ']';
}

} // namespace

int RunBenchmark(const std::vector<std::string>& args)
{
    bool json = false;
    std::string name;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--json")
            json = true;
        else if (name.empty() && args[i] == "en15026")
            name = args[i];
        else
            return PrintUsage(true);
    }
    if (name.empty())
        return PrintUsage(true);
    const hygro::TEn15026Result r = hygro::RunEn15026();
    if (!r.ok) {
        std::cerr << "tkv-calc: Vergleichsrechnung EN 15026: " << r.error << std::endl;
        return 3;
    }
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(6);
    if (json) {
        out << "{\"days\": [";
        for (std::size_t i = 0; i < r.days.size(); ++i)
            out << (i ? ", " : "") << r.days[i];
        out << "], \"depths_m\": ";
        JsonList(out, r.depths);
        out << ", \"w\": ";
        JsonRows(out, r.water);
        out << ", \"temperature_depths_m\": ";
        JsonList(out, r.tempDepths);
        out << ", \"temperature\": ";
        JsonRows(out, r.temp);
        out << "}\n";
    } else {
        out << "EN 15026 Anhang A: Wassergehalt in kg/m³ je Tiefe in m\n";
        for (std::size_t d = 0; d < r.days.size(); ++d) {
            out << "Tag " << r.days[d] << ':';
            for (std::size_t k = 0; k < r.depths.size(); ++k)
                out << "  " << r.depths[k] << ": " << r.water[d][k];
            out << '\n';
        }
        out << "Temperatur in °C je Tiefe in m\n";
        for (std::size_t d = 0; d < r.days.size(); ++d) {
            out << "Tag " << r.days[d] << ':';
            for (std::size_t k = 0; k < r.tempDepths.size(); ++k)
                out << "  " << r.tempDepths[k] << ": " << r.temp[d][k];
            out << '\n';
        }
    }
    std::cout << out.str();
    return 0;
}
