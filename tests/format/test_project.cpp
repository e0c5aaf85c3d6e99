// SPDX-License-Identifier: GPL-3.0-or-later
// The project data in the report and the JSON: what is given, in order,
// umlauts as UTF-8; nothing of it where nothing is given.
#include "calc/results.h"
#include "format/jsonreport.h"
#include "format/projecttexts.h"
#include "format/report.h"
#include "model/component.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

TComponent Project(const TProjectData& p)
{
    TComponent c;
    c.SetProjectData(p);
    return c;
}

TProjectData Full()
{
    TProjectData p;
    p.site = wxString::FromUTF8("Wohnhaus Müller");
    p.component = wxString::FromUTF8("Außenwand Nord");
    p.author = "B. Planer";
    p.date = "17.12.2026";
    p.remark = "Variante 2";
    return p;
}

TEST(ProjectData, LinesInTheDialogsOrderOnlyForWhatIsGiven)
{
    TProjectData p;
    EXPECT_TRUE(ProjectLines(p).empty());
    p.author = "B. Planer";
    p.site = "Haus";
    const std::vector<wxString> lines = ProjectLines(p);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Bauvorhaben: Haus");
    EXPECT_EQ(lines[1], "Bearbeiter: B. Planer");
    EXPECT_EQ(ProjectLines(Full()).size(), 5u);
}

TEST(ProjectData, ReportStartsWithIt)
{
    const TComponent c = Project(Full());
    const std::string report = ComponentReport("w.tkv", c, ComputeResults(c), false);
    EXPECT_EQ(report.rfind("Bauvorhaben: Wohnhaus Müller\nBauteil: Außenwand Nord\n"
                           "Bearbeiter: B. Planer\nDatum: 17.12.2026\nBemerkung: Variante 2\n\n",
                           0),
              0u)
        << report;
    const TComponent empty;
    EXPECT_EQ(ComponentReport("w.tkv", empty, ComputeResults(empty), false).find("Bauvorhaben"),
              std::string::npos);
}

TEST(ProjectData, JsonHasAProjectObject)
{
    const TComponent c = Project(Full());
    const auto o = nlohmann::json::parse(ComponentJson("w.tkv", c, ComputeResults(c), {}));
    ASSERT_TRUE(o.contains("project"));
    EXPECT_EQ(o["project"]["site"], "Wohnhaus Müller");
    EXPECT_EQ(o["project"]["component"], "Außenwand Nord");
    EXPECT_EQ(o["project"]["author"], "B. Planer");
    EXPECT_EQ(o["project"]["date"], "17.12.2026");
    EXPECT_EQ(o["project"]["remark"], "Variante 2");
    const TComponent empty;
    const auto e = nlohmann::json::parse(ComponentJson("w.tkv", empty, ComputeResults(empty), {}));
    EXPECT_EQ(e["project"]["site"], "");
}

} // namespace
