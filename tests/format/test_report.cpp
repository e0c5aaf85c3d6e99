// SPDX-License-Identifier: GPL-3.0-or-later
// What users read of one result: the text report and the page show the same
// digits, the JSON keeps every bit.
#include "calc/results.h"
#include "format/jsonreport.h"
#include "format/pagetexts.h"
#include "format/quantity.h"
#include "format/report.h"
#include "model/component.h"
#include "page/pagecanvas.h"
#include "page/pagepainter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct L
{
    double d, lambda, mu;
};

TComponentData Wall(std::initializer_list<L> layers, TClimate climate)
{
    TComponentData data;
    for (const L& l : layers)
        data.layers.Insert(data.layers.GetCount(), TLayer(l.d, l.lambda, "Schicht", l.mu, l.mu));
    data.climate = climate;
    data.climateGiven = true;
    data.SetTypeWithResistances(0);
    return data;
}

// Condensing in one plane, condensing at a tangent, and dry.
std::vector<TComponentData> Walls()
{
    return {
        Wall({{0.015, 0.7, 10}, {0.10, 0.04, 1}, {0.24, 0.81, 10}, {0.02, 0.87, 35}},
             {{20, 50}, {-10, 80}}),
        Wall({{0.015, 0.7, 10}, {0.02, 0.04, 1}, {0.05, 0.81, 10}}, {{20, 60}, {-15, 80}}),
        Wall({{0.24, 0.56, 10}}, {{21.3, 47.4}, {-12.5, 83}}),
    };
}

// The report's lines without their indent.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t start = line.find_first_not_of(' ');
        lines.push_back(start == std::string::npos ? std::string() : line.substr(start));
    }
    return lines;
}

// The report's number after prefix, up to the next blank; empty when no
// line starts with prefix.
std::string NumberAfter(const std::vector<std::string>& lines, const std::string& prefix)
{
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0)
            return line.substr(prefix.size(), line.find(' ', prefix.size()) - prefix.size());
    return std::string();
}

std::set<std::string> PageTexts(const TComponent& c, const TResults& r)
{
    TRecordingPageCanvas canvas;
    TPageGeometry g;
    DrawPage(canvas, c, r, TPageSize{1920, 1080}, &g);
    std::set<std::string> texts;
    for (const TPageOp& op : canvas.GetOps())
        if (op.kind == TPageOp::Text)
            texts.insert(op.text.utf8_string());
    return texts;
}

std::vector<std::string> Utf8(const std::vector<wxString>& texts)
{
    std::vector<std::string> out;
    for (const wxString& t : texts)
        out.push_back(t.utf8_string());
    return out;
}

bool Has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

TEST(ReportAndPage, ShowTheSameDigits)
{
    for (const TComponentData& data : Walls()) {
        const TComponent c(data);
        const TResults r = ComputeResults(c);
        const TGraphicalResult& g = r.graphical;
        SCOPED_TRACE(testing::Message() << g.layerCount << " layers");
        ASSERT_TRUE(g.computed);
        const std::vector<std::string> report = Lines(ComponentReport("wand.tkv", c, r, false));
        const std::set<std::string> page = PageTexts(c, r);
        const std::vector<std::string> params = Utf8(ParameterTexts(g));

        // U-value: the report's line, the page's table and the rule.
        const std::string u = UValueText(g).utf8_string();
        EXPECT_EQ(u, FormatQuantityStd(TQuantity::UValue, g.uValue) + " W/(m²K)");
        EXPECT_TRUE(Has(report, "U-Wert: " + u));
        EXPECT_EQ(page.count(u), 1u);

        // Every boundary temperature and saturation pressure of the report
        // stands on the page as it is.
        int places = 0;
        for (const std::string& line : report) {
            if (line.rfind("Stelle ", 0) != 0)
                continue;
            ++places;
            EXPECT_EQ(page.count(line), 1u) << line;
        }
        EXPECT_EQ(places, 2 * (g.layerCount + 1));
        EXPECT_TRUE(Has(
            report,
            "Stelle 1 : " + FormatQuantityStd(TQuantity::Temperature, g.boundaryTemps[0]) + " °C"));

        // The dew point beside its line on the page.
        const std::string dew = NumberAfter(report, "Taupunkt Innen-Oberfläche: ");
        EXPECT_EQ(dew, FormatQuantityStd(TQuantity::Temperature, g.dewPoint));
        EXPECT_EQ(page.count(dew + " °C"), 1u);

        // Diffusion resistance and flux in the parameter column.
        const std::string z = NumberAfter(report, "Diffusionswiderstand: ");
        EXPECT_EQ(z, FormatQuantityStd(TQuantity::DiffResistance, g.diffResistance));
        EXPECT_TRUE(Has(params, z + " * 10^6 m²·h·Pa/kg"));
        const std::string flux = NumberAfter(report, "Diffusionsstromdichte: ");
        EXPECT_EQ(flux, FormatQuantityStd(TQuantity::DiffFlux, g.diffFlux));
        EXPECT_TRUE(Has(params, flux + " kg/(m²·h)"));

        // The water amounts, three decimals everywhere.
        const std::string cond = NumberAfter(report, "Tauwasser (grafisches Verfahren): ");
        const std::string evap = NumberAfter(report, "Verdunstung: ");
        if (!g.HasCondensate()) {
            EXPECT_TRUE(cond.empty());
            EXPECT_TRUE(Has(report, "Kein Tauwasser"));
            EXPECT_EQ(params.size(), 4u);
            continue;
        }
        EXPECT_EQ(cond, FormatQuantityStd(TQuantity::WaterAmount, g.condensate));
        EXPECT_EQ(evap, FormatQuantityStd(TQuantity::WaterAmount, g.evaporation));
        EXPECT_TRUE(Has(params, "Tauwasser   " + cond + " kg/m²"));
        EXPECT_TRUE(Has(params, "Verdunstung " + evap + " kg/m²"));
        for (const std::string& p : params)
            EXPECT_EQ(page.count(p), 1u) << p;
    }
}

TEST(JsonReport, KeepsFullPrecision)
{
    for (const TComponentData& data : Walls()) {
        const TComponent c(data);
        const TResults r = ComputeResults(c);
        const TGraphicalResult& g = r.graphical;
        SCOPED_TRACE(testing::Message() << g.layerCount << " layers");
        const nlohmann::json j = nlohmann::json::parse(ComponentJson("wand.tkv", c, r, {}));

        EXPECT_EQ(j["inside_temp"].get<double>(), c.GetInsideTemp());
        EXPECT_EQ(j["inside_humidity"].get<double>(), c.GetInsideHumidity());
        EXPECT_EQ(j["outside_temp"].get<double>(), c.GetOutsideTemp());
        EXPECT_EQ(j["layers"][0]["thickness"].get<double>(),
                  c.GetLayers()->GetAt(0)->GetThickness());

        EXPECT_EQ(j["u_value"].get<double>(), g.uValue);
        EXPECT_NE(j["u_value"].get<double>(),
                  std::stod(FormatQuantityStd(TQuantity::UValue, g.uValue)));
        EXPECT_EQ(j["dew_point"].get<double>(), g.dewPoint);
        EXPECT_EQ(j["boundary_temps"].get<std::vector<double>>(), g.boundaryTemps);
        EXPECT_EQ(j["max_sat_pressure"].get<double>(), g.maxSatPressure);
        ASSERT_EQ(j["points"].size(), g.points.size());
        for (size_t i = 0; i < g.points.size(); ++i) {
            EXPECT_EQ(j["points"][i]["sample"].get<int>(), g.points[i].sample) << i;
            EXPECT_EQ(j["points"][i]["pressure"].get<double>(), g.points[i].pressure) << i;
            EXPECT_EQ(j["points"][i]["temp"].get<double>(), g.points[i].temp) << i;
        }
        EXPECT_EQ(j["diff_resistance"].get<double>(), g.diffResistance);
        EXPECT_EQ(j["diff_flux"].get<double>(), g.diffFlux);
        EXPECT_EQ(j["seg_resistance"].get<std::vector<double>>(), g.segResistances);
        EXPECT_EQ(j["seg_flux"].get<std::vector<double>>(), g.segFluxes);
        EXPECT_EQ(j["condensate"].get<double>(), g.condensate);
        EXPECT_EQ(j["evaporation"].get<double>(), g.evaporation);

        ASSERT_TRUE(j.contains("proof"));
        EXPECT_EQ(j["proof"]["u_value"].get<double>(), r.proof.uValue);
        EXPECT_EQ(j["proof"]["theta_si"].get<double>(), r.proof.thetaSi);
        EXPECT_EQ(j["proof"]["condensate"].get<double>(), r.proof.condensate);
        EXPECT_EQ(j["proof"]["sd"].get<std::vector<double>>(), r.proof.sd);
    }
}
