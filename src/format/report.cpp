// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/report.h"

#include "calc/results.h"
#include "format/dynamicreport.h"
#include "format/heatreport.h"
#include "format/projecttexts.h"
#include "format/proofreport.h"
#include "format/quantity.h"
#include "model/numtext.h"

#include <cmath>
#include <sstream>

namespace {

std::string TypeName(const TComponent& c)
{
    const TComponentType* kind = FindComponentType(c.GetType());
    return kind ? std::string(kind->name) : CFormatStd("Typ %d (unbekannt)", c.GetType());
}

// An input as typed; a value that is no number (a number too large for the
// file's reader) says so instead of "nan".
std::string Input(double v)
{
    return std::isfinite(v) ? CFormatStd("%g", v) : std::string("ungültig");
}

std::string Q(TQuantity q, double v)
{
    return FormatQuantityStd(q, v);
}

// The moisture proof after DIN 4108-3, as the page's block says it.
void Proof(std::ostream& out, const TComponent& c, const TResults& r)
{
    if (c.GetLayers()->GetCount() == 0)
        return;
    const TProofResult& proof = r.proof;
    out << ToUtf8(ProofTitle(proof)) << ":\n";
    for (const TProofLine& line : ProofReportLines(proof, r.graphical.HasCondensate()))
        out << (line.kind == TProofLine::Heading ? "  " : "    ") << ToUtf8(line.text) << "\n";
    if (r.heat.u.inhomogeneous)
        out << "    " << ToUtf8(PanelSectionNote()) << "\n";
    if (proof.dryingReserveComputed)
        for (const wxString& line : DryingReserveReading())
            out << "    " << ToUtf8(line) << "\n";
    out << "\n";
}

// U after DIN EN ISO 6946 and the heat-protection verdict.
void Heat(std::ostream& out, const TComponent& c, const TResults& r)
{
    if (c.GetLayers()->GetCount() == 0)
        return;
    out << ToUtf8(HeatTitle()) << ":\n";
    for (const TProofLine& line : HeatReportLines(r.heat))
        out << (line.kind == TProofLine::Heading ? "  " : "    ") << ToUtf8(line.text) << "\n";
    out << "\n";
}

void Summer(std::ostream& out, const TDynamicResult& d)
{
    const std::vector<wxString> lines = DynamicReportLines(d);
    if (lines.empty())
        return;
    out << ToUtf8(DynamicTitle(d)) << ":\n";
    for (const wxString& line : lines)
        out << "  " << ToUtf8(line) << "\n";
    out << "\n";
}

void Inputs(std::ostream& out, const std::string& file, const TComponent& c)
{
    const TLayerList& layers = *c.GetLayers();
    const int n = layers.GetCount();
    out << "Datei: " << file << "\n";
    out << "Bauteil: " << TypeName(c)
        << CFormatStd("  (Rsi = %g, Rse = %g m²K/W)\n", c.GetRsi(), c.GetRse());
    if (c.IsValid())
        out << "Umgebung: Ti = " << Input(c.GetInsideTemp())
            << " °C, Ta = " << Input(c.GetOutsideTemp())
            << " °C, rFi = " << Input(c.GetInsideHumidity())
            << " %, rFa = " << Input(c.GetOutsideHumidity()) << " %\n";
    else
        out << "Umgebung: nicht eingegeben\n";
    out << "Schichten (von innen nach außen): " << n << "\n";
    for (int i = 0; i < n; ++i) {
        const TLayer* l = layers.GetAt(i);
        out << CFormatStd("  Schicht %d : ", i + 1) << ToUtf8(l->GetMaterial()) << " (Dicke "
            << Input(l->GetThickness()) << " m, Lambda " << Input(l->GetLambda())
            << " W/(mK), umin " << Input(l->GetMuMin()) << ", umax " << Input(l->GetMuMax())
            << ")\n";
        const wxString extra = LayerHeatInfo(*l);
        if (!extra.empty())
            out << "    " << ToUtf8(extra) << "\n";
    }
}

void Graphical(std::ostream& out, const TComponent& c, const TGraphicalResult& g)
{
    const int n = g.layerCount;
    const int S = g.samplesPerLayer;
    const int L = g.LastPoint();
    out << "Ergebnisse:\n";
    const bool panel = HasSecondMaterial(*c.GetLayers());
    out << "  " << ToUtf8(GraphicalULabel(panel)) << " " << Q(TQuantity::UValue, g.uValue)
        << " W/(m²K)\n";
    if (panel)
        out << "  " << ToUtf8(PanelSectionNote()) << "\n";
    out << "  Taupunkt Innen-Oberfläche: " << Q(TQuantity::Temperature, g.dewPoint) << " °C\n";
    out << "  Temperaturen an den Schichtgrenzen:\n";
    for (int i = 0; i <= n; ++i)
        out << CFormatStd("    Stelle %d : ", i + 1)
            << Q(TQuantity::Temperature, g.boundaryTemps[static_cast<size_t>(i)]) << " °C\n";
    out << "  Wasserdampf-Sättigungsdrücke an den Schichtgrenzen:\n";
    for (int i = 0; i <= n; ++i)
        out << CFormatStd("    Stelle %d : ", i + 1)
            << Q(TQuantity::Pressure, g.BoundarySatPressure(i)) << " Pa\n";
    out << "  Wasserdampf-Teildrücke (Punkte des Dampfdruckverlaufs):\n";
    for (int j = 0; j <= L; ++j) {
        const TVapourPoint& p = g.points[static_cast<size_t>(j)];
        out << CFormatStd("    Punkt %d : Lage %d/%d, ", j + 1, p.sample, S)
            << Q(TQuantity::Pressure, p.pressure) << " Pa, " << Q(TQuantity::Temperature, p.temp)
            << " °C" << (p.substituteMark ? " (Ersatzpunkt)" : "") << "\n";
    }
    out << "  Diffusionswiderstand: " << Q(TQuantity::DiffResistance, g.diffResistance)
        << " * 10^6 m²·h·Pa/kg\n";
    out << "  Diffusionsstromdichte: " << Q(TQuantity::DiffFlux, g.diffFlux) << " kg/(m²·h)\n";
    if (L > 1 || g.HasCondensate()) {
        for (int q = 0; q < L; ++q)
            out << CFormatStd("  Abschnitt %d-%d: Widerstand %0.0f m²·h·Pa/kg, "
                              "Diffusionsstrom ",
                              q + 1, q + 2, g.segResistances[static_cast<size_t>(q)])
                << Q(TQuantity::DiffFlux, g.segFluxes[static_cast<size_t>(q)]) << " kg/(m²·h)\n";
    }
    if (g.HasCondensate()) {
        out << "  Tauwasser (grafisches Verfahren): " << Q(TQuantity::WaterAmount, g.condensate)
            << CFormatStd(" kg/m² in %g h\n", c.GetCondHours());
        out << "  Verdunstung: " << Q(TQuantity::WaterAmount, g.evaporation)
            << CFormatStd(" kg/m² in %g h\n", c.GetEvapHours());
    } else {
        out << "  Kein Tauwasser\n";
    }
    out << "\n";
}

} // namespace

std::string ComponentReport(const std::string& file, const TComponent& c, const TResults& r,
                            bool faulty)
{
    std::ostringstream out;
    const std::vector<wxString> project = ProjectLines(c.GetProjectData());
    for (const wxString& line : project)
        out << ToUtf8(line) << "\n";
    if (!project.empty())
        out << "\n";
    Inputs(out, file, c);
    if (faulty) {
        out << "Keine Ergebnisse: das Bauteil ist so nicht berechenbar (siehe "
               "Fehlermeldungen).\n\n";
    } else if (!c.IsValid()) {
        out << "Keine Ergebnisse: die Umgebungsbedingungen sind nicht eingegeben.\n\n";
        // The proof and the summer figures need no climate of the component.
        Proof(out, c, r);
        Heat(out, c, r);
        Summer(out, r.dynamic);
    } else if (c.GetLayers()->GetCount() == 0) {
        out << "Keine Ergebnisse: das Bauteil hat keine Schichten.\n\n";
    } else {
        Graphical(out, c, r.graphical);
        Proof(out, c, r);
        Heat(out, c, r);
        Summer(out, r.dynamic);
    }
    return out.str();
}
