#include "cli/cli.h"

#include "model/componentfile.h"
#include "model/component.h"
#include "model/numtext.h"
#include "model/simsweep.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sys/stat.h>

namespace {

bool HasResults(const TComponent& c)
{
    return c.IsValid() && c.GetLayers()->GetCount() > 0 && c.GetAllocLayers() > 0;
}

std::string TypeName(const TComponent& c)
{
    const int t = c.GetType();
    if (t >= 0 && t < c.GetTypeCount())
        return ToUtf8(c.GetTypeNames()[t]);
    return CFormatStd("Typ %d (unbekannt)", t);
}

void PrintReport(const std::string& file, const TComponent& c)
{
    const TLayerList& layers = *c.GetLayers();
    const int n = layers.GetCount();
    std::cout << "Datei: " << file << "\n";
    std::cout << "Bauteil: " << TypeName(c)
              << CFormatStd("  (Rsi = %g, Rse = %g m²K/W)\n", c.GetRsi(), c.GetRse());
    if (c.IsValid())
        std::cout << CFormatStd("Umgebung: Ti = %g °C, Ta = %g °C, rFi = %g %%, rFa = %g %%\n",
                                c.GetInsideTemp(), c.GetOutsideTemp(), c.GetInsideHumidity(),
                                c.GetOutsideHumidity());
    else
        std::cout << "Umgebung: nicht eingegeben\n";
    std::cout << "Schichten (von innen nach außen): " << n << "\n";
    for (int i = 0; i < n; ++i) {
        const TLayer* l = layers.GetAt(i);
        std::cout << CFormatStd("  Schicht %d : ", i + 1) << ToUtf8(l->GetMaterial())
                  << CFormatStd(" (Dicke %g m, Lambda %g W/(mK), umin %g, umax %g)\n",
                                l->GetThickness(), l->GetLambda(), l->GetMuMin(), l->GetMuMax());
    }

    if (!c.IsValid()) {
        std::cout << "Keine Ergebnisse: die Umgebungsbedingungen sind nicht eingegeben.\n\n";
        return;
    }
    if (n == 0) {
        std::cout << "Keine Ergebnisse: das Bauteil hat keine Schichten.\n\n";
        return;
    }

    const double* theta = c.GetBoundaryTemps();
    const double* sat = c.GetSampleSatPressures();
    const int S = c.GetSamplesPerLayer();
    const int L = c.GetLastPointIndex();
    std::cout << "Ergebnisse:\n";
    std::cout << CFormatStd("  k-Wert: %0.5f W/(m²K)\n", c.GetUValue());
    std::cout << CFormatStd("  Taupunkt Innen-Oberfläche: %0.2f °C\n", c.GetDewPoint());
    std::cout << "  Temperaturen an den Schichtgrenzen:\n";
    for (int i = 0; i <= n; ++i)
        std::cout << CFormatStd("    Stelle %d : %0.4f °C\n", i + 1, theta[i]);
    std::cout << "  Wasserdampf-Sättigungsdrücke an den Schichtgrenzen:\n";
    for (int i = 0; i <= n; ++i)
        std::cout << CFormatStd("    Stelle %d : %0.2f Pa\n", i + 1, sat[S * (i + 1)]);
    std::cout << "  Wasserdampf-Teildrücke (Punkte des Dampfdruckverlaufs):\n";
    for (int j = 0; j <= L; ++j)
        std::cout << CFormatStd("    Punkt %d : Lage %d/%d, %0.2f Pa, %0.4f °C%s\n", j + 1,
                                c.GetPointSamples()[j], S, c.GetPointPressures()[j],
                                c.GetPointTemps()[j],
                                c.GetPointFlags()[j] ? " (Ersatzpunkt)" : "");
    std::cout << CFormatStd("  Diffusionswiderstand: %0.4f * 10^6 m²hPa/kg\n",
                            c.GetDiffResistance() / 1e6);
    std::cout << CFormatStd("  Diffusionsstromdichte: %0.8f kg/(m²h)\n", c.GetDiffFlux());
    if (L > 1 || c.GetCondensate() > 0) {
        for (int q = 0; q < L; ++q)
            std::cout << CFormatStd("  Abschnitt %d-%d: Widerstand %0.0f m²hPa/kg, "
                                    "Diffusionsstrom %0.8f kg/(m²h)\n",
                                    q + 1, q + 2, c.GetSegResistances()[q],
                                    c.GetSegFluxes()[q]);
    }
    if (c.GetCondensate() > 0) {
        std::cout << CFormatStd("  Tauwasser: %0.4f kg/m² in %g h\n", c.GetCondensate(),
                                c.GetCondHours());
        std::cout << CFormatStd("  Verdunstung: %0.4f kg/m² in %g h\n", c.GetEvaporation(),
                                c.GetEvapHours());
    } else {
        std::cout << "  Kein Tauwasser\n";
    }
    std::cout << "\n";
}

std::string JsonNumber(double v)
{
    if (!std::isfinite(v))
        return "null";
    return CFormatStd("%.17g", v);
}

std::string JsonString(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char ch : s) {
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (ch < 0x20)
                out += CFormatStd("\\u%04x", ch);
            else
                out += static_cast<char>(ch);
        }
    }
    return out + "\"";
}

std::string JsonArray(const double* v, int count)
{
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ", ";
        out += JsonNumber(v[i]);
    }
    return out + "]";
}

std::string Json(const std::string& file, const TComponent& c)
{
    const TLayerList& layers = *c.GetLayers();
    std::string o = "{\n";
    o += "  \"file\": " + JsonString(file) + ",\n";
    o += std::string("  \"valid\": ") + (c.IsValid() ? "true" : "false") + ",\n";
    o += CFormatStd("  \"type\": %d,\n", c.GetType());
    o += "  \"rsi\": " + JsonNumber(c.GetRsi()) + ",\n";
    o += "  \"rse\": " + JsonNumber(c.GetRse()) + ",\n";
    o += "  \"inside_temp\": " + JsonNumber(c.GetInsideTemp()) + ",\n";
    o += "  \"outside_temp\": " + JsonNumber(c.GetOutsideTemp()) + ",\n";
    o += "  \"inside_humidity\": " + JsonNumber(c.GetInsideHumidity()) + ",\n";
    o += "  \"outside_humidity\": " + JsonNumber(c.GetOutsideHumidity()) + ",\n";
    o += "  \"layers\": [";
    for (int i = 0; i < layers.GetCount(); ++i) {
        const TLayer* l = layers.GetAt(i);
        o += i ? ",\n    " : "\n    ";
        o += "{\"thickness\": " + JsonNumber(l->GetThickness()) +
             ", \"material\": " + JsonString(ToUtf8(l->GetMaterial())) +
             ", \"lambda\": " + JsonNumber(l->GetLambda()) +
             ", \"mu_min\": " + JsonNumber(l->GetMuMin()) +
             ", \"mu_max\": " + JsonNumber(l->GetMuMax()) + "}";
    }
    o += layers.GetCount() ? "\n  ]" : "]";
    if (HasResults(c)) {
        const int n = layers.GetCount();
        const int L = c.GetLastPointIndex();
        o += ",\n  \"u_value\": " + JsonNumber(c.GetUValue());
        o += ",\n  \"dew_point\": " + JsonNumber(c.GetDewPoint());
        o += ",\n  \"boundary_temps\": " + JsonArray(c.GetBoundaryTemps(), n + 1);
        o += ",\n  \"max_sat_pressure\": " + JsonNumber(c.GetMaxSatPressure());
        o += CFormatStd(",\n  \"last_point\": %d", L);
        o += ",\n  \"points\": [";
        for (int j = 0; j <= L; ++j) {
            o += j ? ",\n    " : "\n    ";
            o += CFormatStd("{\"sample\": %d, \"pressure\": ", c.GetPointSamples()[j]) +
                 JsonNumber(c.GetPointPressures()[j]) +
                 ", \"temp\": " + JsonNumber(c.GetPointTemps()[j]) +
                 CFormatStd(", \"flag\": %d}", static_cast<int>(c.GetPointFlags()[j]));
        }
        o += "\n  ]";
        o += ",\n  \"diff_resistance\": " + JsonNumber(c.GetDiffResistance());
        o += ",\n  \"diff_flux\": " + JsonNumber(c.GetDiffFlux());
        o += ",\n  \"seg_resistance\": " + JsonArray(c.GetSegResistances(), L);
        o += ",\n  \"seg_flux\": " + JsonArray(c.GetSegFluxes(), L);
        o += ",\n  \"condensate\": " + JsonNumber(c.GetCondensate());
        o += ",\n  \"evaporation\": " + JsonNumber(c.GetEvaporation());
    }
    o += "\n}";
    return o;
}

} // namespace

int PrintUsage(bool error)
{
    std::ostream& out = error ? std::cerr : std::cout;
    const TSimParams d;
    out << "Aufruf:\n"
           "  tkv-calc [--json] DATEI.tkv...\n"
           "      Berechnet die Bauteile und gibt je Datei einen Bericht aus\n"
           "      (mit --json ein JSON-Objekt, bei mehreren Dateien ein JSON-Array).\n"
           "  tkv-calc --render AUSGABE.png|AUSGABE.svg DATEI.tkv [--screen BREITExHOEHE]\n"
           "      Zeichnet die Seite des Programms in ein Bild (Vorgabe 1280x1024).\n"
           "      Braucht eine X-Anzeige (z. B. xvfb-run).\n"
           "  tkv-calc --sweep DATEI.tkv [--start TI,TA,RFI,RFA] [--step DT,DF]\n"
           "           [--limit TI,TA,RFI,RFA]\n"
           "      Fährt die Klimasimulation ohne Fenster durch, eine Zeile je Schritt.\n"
        << CFormatStd("      Vorgaben: --start %ld,%ld,%ld,%ld --step %ld,%ld "
                      "--limit %ld,%ld,%ld,%ld\n",
                      d.startTi, d.startTa, d.startRFi, d.startRFa, d.stepT, d.stepF,
                      d.limitTi, d.limitTa, d.limitRFi, d.limitRFa)
        << "      (ganze Zahlen von -1000000 bis 1000000, Schrittweiten größer als 0)\n"
           "Rückgabewert: 0 fehlerfrei, 1 eine Datei war nicht lesbar, 2 falscher Aufruf.\n";
    return error ? 2 : 0;
}

int RunReport(const std::vector<std::string>& args)
{
    bool json = false;
    std::vector<std::string> files;
    for (const std::string& a : args) {
        if (a == "--json")
            json = true;
        else if (a.size() > 1 && a[0] == '-' && a != "-")
            return PrintUsage(true);
        else
            files.push_back(a);
    }
    if (files.empty())
        return PrintUsage(true);

    int status = 0;
    std::vector<std::string> objects;
    for (const std::string& file : files) {
        std::string error;
        std::unique_ptr<TComponent> c = LoadComponentFile(file, &error);
        if (!c) {
            std::cerr << "tkv-calc: " << file << ": " << error << "\n";
            status = 1;
            continue;
        }
        if (json)
            objects.push_back(Json(file, *c));
        else
            PrintReport(file, *c);
    }
    if (json) {
        if (files.size() == 1) {
            if (!objects.empty())
                std::cout << objects[0] << "\n";
        } else {
            std::cout << "[";
            for (size_t i = 0; i < objects.size(); ++i)
                std::cout << (i ? ",\n" : "\n") << objects[i];
            std::cout << "\n]\n";
        }
    }
    return status;
}
