// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped catalogue as the SQL text builds it, on SQLite and PostgreSQL:
// the rows that once deviated from their tables, and the rules every row
// keeps (a source with table and row, names a component file can hold,
// vapour-tight values that are vapour-tight at the stated thickness).
#include "model/componentfile.h"
#include "model/numtext.h"
#include "model/plausibility.h"
#include "odbc/dbsettings.h"
#include "odbc/dbstatement.h"
#include "odbc/heatcapacitycolumn.h"
#include "odbc/odbc.h"
#include "odbc/ownmaterial.h"
#include "odbctestenv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Row
{
    long satz = 0;
    wxString din;
    wxString name;
    double lambda = 0, density = 0, muMin = 0, muMax = 0;
};

class CatalogueTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (GetParam() && odbctest::PgPort() == 0)
            GTEST_SKIP() << "no PostgreSQL server (run through ctest)";
        const wxString dsn = GetParam() ? odbctest::PgDsn(true) : odbctest::SqliteDsn(true);
        m_inf = std::make_unique<TDbConnectInf>(dsn, kDefaultDbUser, kDefaultDbPassword);
        m_db = std::make_unique<TDb>(m_inf.get());
        ASSERT_TRUE(m_db->Open()) << FormatOdbcErrors(m_db.get(), nullptr, 0);
    }

    // Every value set with its material, or those of one material.
    std::vector<Row> Rows(long satz = 0)
    {
        TDbStatement statement(m_db.get());
        std::string sql = "SELECT b.Satz, b.DIN, b.Beschreibung, w.Lambda, w.Gewicht, w.umin, "
                          "w.umax FROM Baustoffe b JOIN Werte w ON w.HSatzNr = b.Satz";
        if (satz != 0)
            sql += " WHERE b.Satz = ?";
        EXPECT_TRUE(statement.Prepare(sql.c_str()));
        if (satz != 0)
            statement.BindLong(1, satz);
        EXPECT_TRUE(statement.Execute()) << FormatOdbcErrors(m_db.get(), nullptr, 0);
        std::vector<Row> rows;
        while (statement.Fetch()) {
            Row row;
            row.satz = statement.GetLong(1);
            row.din = statement.GetText(2);
            row.name = statement.GetText(3);
            row.lambda = statement.GetDouble(4);
            row.density = statement.GetDouble(5);
            row.muMin = statement.GetDouble(6);
            row.muMax = statement.GetDouble(7);
            rows.push_back(row);
        }
        return rows;
    }

    std::unique_ptr<TDbConnectInf> m_inf;
    std::unique_ptr<TDb> m_db;
};

wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

TEST_P(CatalogueTest, CorrectedRowsHoldTheirTableValues)
{
    struct Expected
    {
        long satz;
        const char* source; // part of the DIN text
        const char* name;   // part of the description
        double lambda, density, muMin, muMax;
    };
    const Expected table[] = {
        // DIN EN ISO 10456 Tab. 3
        {1303, "EN ISO 10456 Tab. 3, Zeile Sandstein", "Sandstein (Quarzit)", 2.3, 2600, 30, 40},
        {1304, "EN ISO 10456 Tab. 3, Zeile Kalkstein, hart", "Kalkstein, hart, Rohdichte 2200", 1.7,
         2200, 150, 200},
        {205, "EN ISO 10456 Tab. 3, Zeile Stahlbeton 1 %", "Stahlbeton mit 1 % Stahl", 2.3, 2300,
         80, 130},
        {901, "EN ISO 10456 Tab. 3, Zeile Holz 500",
         "Nadelholz (Fichte, Kiefer, Tanne), Rohdichte 500", 0.13, 500, 20, 50},
        {1201, "Tab. 3, Zeile Stahl", "Stahl (dampfdicht", 50, 7800, 3e7, 3e7},
        {1202, "Tab. 3, Zeile nichtrostender Stahl", "Nichtrostender Stahl", 17, 7900, 3e7, 3e7},
        {1203, "Tab. 3, Zeile Aluminiumlegierungen", "Aluminiumlegierungen", 160, 2800, 3e7, 3e7},
        {1204, "Tab. 3, Zeile Kupfer", "Kupfer", 380, 8900, 3e7, 3e7},
        {1205, "Tab. 3, Zeile Zink", "Zink", 110, 7200, 3e7, 3e7},
        {1206, "Tab. 3, Zeile Natronkalkglas", "Floatglas", 1.0, 2500, 3e7, 3e7},
        {1207, "Tab. 3, Zeile Fliesen Keramik", "Fliesen", 1.3, 2300, 3e7, 3e7},
        // DIN 4108-4 Tab. 1, and the product value that stood in its row
        {502, "DIN 4108-4 Tab. 1, Zeile Porenbeton PP RDK 0,40",
         "Porenbeton-Plansteine, Rohdichteklasse 0,40", 0.13, 400, 5, 10},
        {507, "Produktwert", "Zulassungswert", 0.10, 400, 5, 10},
        {804, "DIN 4108-4 Tab. 1, Zeile HWL-Platte, d ab 25 mm", "nur ab d = 0.025 m", 0.090, 400,
         2, 5},
        {1104, "DIN 4108-4 Tab. 1, Zeile Bitumendachbahn", "Bitumendachbahn nach DIN EN 13707",
         0.17, 1200, 10000, 80000},
        // DIN EN ISO 10456 Tab. 5: µ = sd / d at the thickness as typed
        {1101, "EN ISO 10456 Tab. 5", "nur mit d = 0.00015 m (sd = 50 m)", 0.33, 920, 333333,
         333333},
        {1102, "EN ISO 10456 Tab. 5", "nur mit d = 0.00025 m (sd = 100 m)", 0.33, 920, 400000,
         400000},
        {1103, "EN ISO 10456 Tab. 5", "nur mit d = 0.00005 m (sd = 1500 m)", 160, 2700, 3e7, 3e7},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.satz);
        const std::vector<Row> rows = Rows(e.satz);
        // One value set: a second one from another source was the fault.
        ASSERT_EQ(1u, rows.size());
        const Row& row = rows[0];
        EXPECT_NE(wxNOT_FOUND, row.din.Find(U(e.source))) << row.din;
        EXPECT_NE(wxNOT_FOUND, row.name.Find(U(e.name))) << row.name;
        EXPECT_DOUBLE_EQ(e.lambda, row.lambda);
        EXPECT_DOUBLE_EQ(e.density, row.density);
        EXPECT_DOUBLE_EQ(e.muMin, row.muMin);
        EXPECT_DOUBLE_EQ(e.muMax, row.muMax);
    }
}

// A number after "text" in the description, as the user types it.
bool NumberAfter(const wxString& name, const char* text, double* value)
{
    const int at = name.Find(text);
    if (at == wxNOT_FOUND)
        return false;
    const wxString rest = name.Mid(at + std::strlen(text)).BeforeFirst(' ');
    return ParseDecimal(rest, value);
}

TEST_P(CatalogueTest, EveryRowCitesItsSourceAndCanBeTyped)
{
    const std::vector<Row> rows = Rows();
    ASSERT_GE(rows.size(), 100u);
    const std::regex commaThickness("[0-9],[0-9]+ mm");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.utf8_string());
        // Table and row, or a product value marked as such.
        EXPECT_TRUE(
            (row.din.Find("Tab. ") != wxNOT_FOUND && row.din.Find("Zeile ") != wxNOT_FOUND) ||
            row.din.StartsWith("Produktwert"))
            << row.din;
        EXPECT_LE(row.din.length(), 50u);

        std::string bytes;
        wxString bad;
        EXPECT_TRUE(ToCp1252(row.name, &bytes, &bad)) << bad;
        EXPECT_FALSE(std::regex_search(row.name.utf8_string(), commaThickness));
        double d = 0.0;
        if (row.name.Find("d = ") != wxNOT_FOUND) {
            EXPECT_TRUE(NumberAfter(row.name, "d = ", &d) && d > 0) << "thickness not typeable";
        }

        // sd = µ * d for the rows that hold only at one thickness.
        double sd = 0.0;
        if (NumberAfter(row.name, "(sd = ", &sd)) {
            ASSERT_TRUE(NumberAfter(row.name, "nur mit d = ", &d));
            EXPECT_NEAR(sd, row.muMax * d, sd * 1e-4);
            EXPECT_EQ(row.muMin, row.muMax);
        }
        // Vapour-tight (sd >= 1500 m) from the stated thickness on, or
        // from a 0.05 mm foil.
        if (row.name.Find("dampfdicht") != wxNOT_FOUND) {
            double from = 0.00005;
            NumberAfter(row.name, "ab d = ", &from);
            EXPECT_GE(row.muMin * from, 1500.0 - 1e-6);
        }
    }
}

// c after DIN EN ISO 10456 Table 3 by material group, for every value set.
TEST_P(CatalogueTest, EveryValueSetHasTheSpecificHeatOfItsGroup)
{
    EXPECT_TRUE(HasSpecificHeatColumn(m_db.get()));
    TDbStatement statement(m_db.get());
    ASSERT_TRUE(statement.Prepare("SELECT HSatzNr, Waermekapazitaet FROM Werte WHERE HSatzNr < ?"));
    statement.BindLong(1, kOwnFirstSatz);
    ASSERT_TRUE(statement.Execute()) << FormatOdbcErrors(m_db.get(), nullptr, 0);
    // Material number -> the row's value.
    const std::map<long, double> rows = {
        {101, 1000},  {201, 1000},  {205, 1000},  {304, 1000},  {405, 1000}, {502, 1000},
        {602, 1030},  {604, 1000},  {702, 1450},  {705, 1450},  {707, 1400}, {801, 1700},
        {805, 1560},  {901, 1600},  {904, 1600},  {907, 1700},  {911, 1500}, {913, 1700},
        {1002, 1000}, {1101, 2200}, {1103, 880},  {1104, 1000}, {1201, 450}, {1203, 880},
        {1206, 750},  {1207, 840},  {1301, 1000}, {1404, 1008}};
    size_t seen = 0, checked = 0;
    while (statement.Fetch()) {
        ++seen;
        const long satz = statement.GetLong(1);
        bool isNull = true;
        const double c = statement.GetDouble(2, &isNull);
        EXPECT_FALSE(isNull) << satz;
        EXPECT_GT(c, 0.0) << satz;
        EXPECT_LE(c, kMaxSpecificHeat) << satz;
        const auto it = rows.find(satz);
        if (it != rows.end()) {
            EXPECT_EQ(it->second, c) << satz;
            ++checked;
        }
    }
    EXPECT_GT(seen, 100u);
    EXPECT_EQ(rows.size(), checked);
}

INSTANTIATE_TEST_SUITE_P(Backends, CatalogueTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "PostgreSQL" : "SQLite");
                         });

} // namespace
