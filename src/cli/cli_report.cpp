// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/cli.h"

#include "model/component.h"
#include "model/componentfile.h"
#include "model/numtext.h"
#include "model/plausibility.h"
#include "model/proofreport.h"
#include "model/simsweep.h"

#include <nlohmann/json.hpp>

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

// An input as typed; a value that is no number (a number too large for the
// file's reader) says so instead of "nan".
std::string Input(double v)
{
    return std::isfinite(v) ? CFormatStd("%g", v) : std::string("ungültig");
}

// The moisture proof after DIN 4108-3, as the page's block says it.
void PrintProof(const TComponent& c)
{
    if (c.GetLayers()->GetCount() == 0)
        return;
    const TProofResult& proof = c.GetProof();
    std::cout << ToUtf8(ProofTitle(proof)) << ":\n";
    for (const TProofLine& line : ProofReportLines(proof, c.GetCondensate() > 0.0))
        std::cout << (line.kind == TProofLine::Heading ? "  " : "    ") << ToUtf8(line.text)
                  << "\n";
    std::cout << "\n";
}

void PrintReport(const std::string& file, const TComponent& c, bool faulty)
{
    const TLayerList& layers = *c.GetLayers();
    const int n = layers.GetCount();
    std::cout << "Datei: " << file << "\n";
    std::cout << "Bauteil: " << TypeName(c)
              << CFormatStd("  (Rsi = %g, Rse = %g m²K/W)\n", c.GetRsi(), c.GetRse());
    if (c.IsValid())
        std::cout << "Umgebung: Ti = " << Input(c.GetInsideTemp())
                  << " °C, Ta = " << Input(c.GetOutsideTemp())
                  << " °C, rFi = " << Input(c.GetInsideHumidity())
                  << " %, rFa = " << Input(c.GetOutsideHumidity()) << " %\n";
    else
        std::cout << "Umgebung: nicht eingegeben\n";
    std::cout << "Schichten (von innen nach außen): " << n << "\n";
    for (int i = 0; i < n; ++i) {
        const TLayer* l = layers.GetAt(i);
        std::cout << CFormatStd("  Schicht %d : ", i + 1) << ToUtf8(l->GetMaterial()) << " (Dicke "
                  << Input(l->GetThickness()) << " m, Lambda " << Input(l->GetLambda())
                  << " W/(mK), umin " << Input(l->GetMuMin()) << ", umax " << Input(l->GetMuMax())
                  << ")\n";
    }

    if (faulty) {
        std::cout << "Keine Ergebnisse: das Bauteil ist so nicht berechenbar (siehe "
                     "Fehlermeldungen).\n\n";
        return;
    }
    if (!c.IsValid()) {
        std::cout << "Keine Ergebnisse: die Umgebungsbedingungen sind nicht eingegeben.\n\n";
        // The proof needs no climate of the component.
        PrintProof(c);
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
                                c.GetPointTemps()[j], c.GetPointFlags()[j] ? " (Ersatzpunkt)" : "");
    std::cout << CFormatStd("  Diffusionswiderstand: %0.4f * 10^6 m²·h·Pa/kg\n",
                            c.GetDiffResistance() / 1e6);
    std::cout << CFormatStd("  Diffusionsstromdichte: %0.8f kg/(m²·h)\n", c.GetDiffFlux());
    if (L > 1 || c.GetCondensate() > 0) {
        for (int q = 0; q < L; ++q)
            std::cout << CFormatStd("  Abschnitt %d-%d: Widerstand %0.0f m²·h·Pa/kg, "
                                    "Diffusionsstrom %0.8f kg/(m²·h)\n",
                                    q + 1, q + 2, c.GetSegResistances()[q], c.GetSegFluxes()[q]);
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
    PrintProof(c);
}

using Json = nlohmann::ordered_json;

Json NumberArray(const double* v, int count)
{
    Json a = Json::array();
    for (int i = 0; i < count; ++i)
        a.push_back(v[i]);
    return a;
}

Json FaultJson(const std::string& file, const TPlausibilityFault& f)
{
    Json e;
    e["file"] = file;
    e["layer"] = f.layer < 0 ? Json(nullptr) : Json(f.layer + 1);
    e["field"] = FieldKey(f.field);
    e["value"] = f.value; // null when not finite
    e["message"] = ToUtf8(f.text);
    return e;
}

Json ProofJson(const TProofResult& p)
{
    Json o;
    o["edition"] = p.norm == TProofNorm::Din2001 ? "2001" : "2018";
    o["roof"] = p.roof;
    o["dark_roof"] = p.darkRoof;
    o["rsi"] = p.rsi;
    o["rse"] = p.rse;
    o["cond_hours"] = p.condHours;
    o["evap_hours"] = p.evapHours;
    o["p_inside"] = p.pInside;
    o["p_outside"] = p.pOutside;
    o["u_value"] = p.uValue;
    o["theta_si"] = p.thetaSi;
    o["f_rsi"] = p.fRsi;
    o["mould_ok"] = p.mouldOk;
    o["mu"] = p.mu;
    o["sd"] = p.sd;
    o["sd_total"] = p.sdTotal;
    Json planes = Json::array();
    for (const TProofPlane& plane : p.planes) {
        Json e;
        e["layer_from"] = plane.layerFrom;
        e["layer_to"] = plane.layerTo;
        e["sd_from"] = plane.sdFrom;
        e["sd_to"] = plane.sdTo;
        e["temp_from"] = plane.tempFrom;
        e["temp_to"] = plane.tempTo;
        e["condensate"] = plane.condensate;
        e["limit"] = plane.limit;
        planes.push_back(std::move(e));
    }
    o["planes"] = std::move(planes);
    o["condensate"] = p.condensate;
    o["evaporation"] = p.evaporation;
    o["limit"] = p.limit;
    o["verdict"] = ProofVerdictKey(p.verdict);
    Json reasons = Json::array();
    for (const wxString& r : ProofReasonTexts(p))
        reasons.push_back(ToUtf8(r));
    o["reasons"] = std::move(reasons);
    return o;
}

Json ComponentJson(const std::string& file, const TComponent& c,
                   const std::vector<TPlausibilityFault>& faults)
{
    const TLayerList& layers = *c.GetLayers();
    Json o;
    o["file"] = file;
    o["valid"] = c.IsValid();
    o["type"] = c.GetType();
    o["rsi"] = c.GetRsi();
    o["rse"] = c.GetRse();
    o["inside_temp"] = c.GetInsideTemp();
    o["outside_temp"] = c.GetOutsideTemp();
    o["inside_humidity"] = c.GetInsideHumidity();
    o["outside_humidity"] = c.GetOutsideHumidity();
    Json list = Json::array();
    for (int i = 0; i < layers.GetCount(); ++i) {
        const TLayer* l = layers.GetAt(i);
        Json layer;
        layer["thickness"] = l->GetThickness();
        layer["material"] = ToUtf8(l->GetMaterial());
        layer["lambda"] = l->GetLambda();
        layer["mu_min"] = l->GetMuMin();
        layer["mu_max"] = l->GetMuMax();
        list.push_back(std::move(layer));
    }
    o["layers"] = std::move(list);
    o["computable"] = faults.empty();
    Json errors = Json::array();
    for (const TPlausibilityFault& f : faults)
        errors.push_back(FaultJson(file, f));
    o["errors"] = std::move(errors);
    if (faults.empty() && HasResults(c)) {
        const int n = layers.GetCount();
        const int L = c.GetLastPointIndex();
        o["u_value"] = c.GetUValue();
        o["dew_point"] = c.GetDewPoint();
        o["boundary_temps"] = NumberArray(c.GetBoundaryTemps(), n + 1);
        o["max_sat_pressure"] = c.GetMaxSatPressure();
        o["last_point"] = L;
        Json points = Json::array();
        for (int j = 0; j <= L; ++j) {
            Json p;
            p["sample"] = c.GetPointSamples()[j];
            p["pressure"] = c.GetPointPressures()[j];
            p["temp"] = c.GetPointTemps()[j];
            p["flag"] = static_cast<int>(c.GetPointFlags()[j]);
            points.push_back(std::move(p));
        }
        o["points"] = std::move(points);
        o["diff_resistance"] = c.GetDiffResistance();
        o["diff_flux"] = c.GetDiffFlux();
        o["seg_resistance"] = NumberArray(c.GetSegResistances(), L);
        o["seg_flux"] = NumberArray(c.GetSegFluxes(), L);
        o["condensate"] = c.GetCondensate();
        o["evaporation"] = c.GetEvaporation();
    }
    // The proof needs layers, not the component's climate.
    if (faults.empty() && layers.GetCount() > 0 && c.GetProof().computed)
        o["proof"] = ProofJson(c.GetProof());
    return o;
}

// Exit status of one file; the worst of all files is the program's.
enum FileStatus
{
    FileOk = 0,
    FileUnreadable = 1,
    FileNotComputable = 3
};

int Worse(int a, int b)
{
    return a > b ? a : b;
}

// One file: its report or JSON object, its faults on standard error.
// What the command line says of the proof's settings, over the file's.
struct TProofOverride
{
    int norm = 0;  // 0: the file's, else 2018 or 2001
    int roof = -2; // -2: the file's, else 0 or 1
    bool darkRoof = false;
};

int ProcessFile(const std::string& file, bool json, Json* objects, const TProofOverride& over)
{
    std::string error;
    std::unique_ptr<TComponent> c = LoadComponentFile(file, &error);
    if (!c) {
        std::cerr << "tkv-calc: " << file << ": " << error << "\n";
        return FileUnreadable;
    }
    TProofSettings settings = c->GetProofSettings();
    if (over.norm)
        settings.norm = over.norm == 2001 ? TProofNorm::Din2001 : TProofNorm::Din2018;
    if (over.roof != -2)
        settings.roof = over.roof;
    if (over.darkRoof)
        settings.darkRoof = true;
    c->SetProofSettings(settings);
    const std::vector<TPlausibilityFault> faults = CheckComponent(*c);
    for (const TPlausibilityFault& f : faults)
        std::cerr << "tkv-calc: " << file << ": " << ToUtf8(f.text) << "\n";
    if (json)
        objects->push_back(ComponentJson(file, *c, faults));
    else
        PrintReport(file, *c, !faults.empty());
    return faults.empty() ? FileOk : FileNotComputable;
}

} // namespace

int PrintUsage(bool error)
{
    std::ostream& out = error ? std::cerr : std::cout;
    const TSimParams d;
    out << "Aufruf:\n"
           "  tkv-calc [--json] [--norm 2018|2001] [--roof yes|no] [--dark-roof] DATEI.tkv...\n"
           "      Berechnet die Bauteile und gibt je Datei einen Bericht aus\n"
           "      (mit --json ein JSON-Objekt, bei mehreren Dateien ein JSON-Array),\n"
           "      mit dem Tauwasser-Nachweis nach DIN 4108-3; --norm, --roof und\n"
           "      --dark-roof ersetzen dessen Einstellungen aus der Datei.\n"
           "  tkv-calc --render AUSGABE.png|.svg|.pdf DATEI.tkv [--screen BREITExHOEHE]\n"
           "      Zeichnet die Seite des Programms, wie sie ein Bildschirm der Größe\n"
           "      zeigt (Vorgabe 1280x1024), in ein Bild; das Format folgt der Endung.\n"
           "  tkv-calc --pdf AUSGABE.pdf DATEI.tkv... [--screen BREITExHOEHE]\n"
           "      Schreibt ein PDF, je Bauteil eine A4-Seite mit Kopfzeile (Datei,\n"
           "      Datum, Programm) und der Seite des Programms, eingepasst.\n"
           "      Beide brauchen keine Anzeige.\n"
           "  tkv-calc --sweep DATEI.tkv [--start TI,TA,RFI,RFA] [--step DT,DF]\n"
           "           [--limit TI,TA,RFI,RFA]\n"
           "      Fährt die Klimasimulation ohne Fenster durch, eine Zeile je Schritt.\n"
        << CFormatStd("      Vorgaben: --start %ld,%ld,%ld,%ld --step %ld,%ld "
                      "--limit %ld,%ld,%ld,%ld\n",
                      d.startTi, d.startTa, d.startRFi, d.startRFa, d.stepT, d.stepF, d.limitTi,
                      d.limitTa, d.limitRFi, d.limitRFa)
        << "      (ganze Zahlen von -1000000 bis 1000000, Schrittweiten größer als 0)\n"
           "Rückgabewert: 0 fehlerfrei, 1 eine Datei war nicht lesbar, 2 falscher Aufruf,\n"
           "  3 ein Bauteil ist nicht berechenbar (Fehler je Zeile auf der Fehlerausgabe).\n";
    return error ? 2 : 0;
}

int RunReport(const std::vector<std::string>& args)
{
    bool json = false;
    TProofOverride over;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            json = true;
        } else if (a == "--norm") {
            const std::string v = i + 1 < args.size() ? args[++i] : std::string();
            if (v != "2018" && v != "2001")
                return PrintUsage(true);
            over.norm = v == "2001" ? 2001 : 2018;
        } else if (a == "--roof") {
            const std::string v = i + 1 < args.size() ? args[++i] : std::string();
            if (v != "yes" && v != "no")
                return PrintUsage(true);
            over.roof = v == "yes" ? 1 : 0;
        } else if (a == "--dark-roof") {
            over.darkRoof = true;
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            return PrintUsage(true);
        } else {
            files.push_back(a);
        }
    }
    if (files.empty())
        return PrintUsage(true);

    int status = FileOk;
    Json objects = Json::array();
    for (const std::string& file : files) {
        try {
            status = Worse(status, ProcessFile(file, json, &objects, over));
        } catch (const std::bad_alloc&) {
            std::cerr << "tkv-calc: " << file << ": zu wenig Speicher, die Datei wird übergangen\n";
            status = Worse(status, FileUnreadable);
        }
    }
    if (json) {
        // Names and texts that are no valid UTF-8 get U+FFFD: the output stays JSON.
        const auto replace = Json::error_handler_t::replace;
        if (files.size() == 1) {
            if (!objects.empty())
                std::cout << objects[0].dump(2, ' ', false, replace) << "\n";
        } else {
            std::cout << objects.dump(2, ' ', false, replace) << "\n";
        }
    }
    return status;
}
