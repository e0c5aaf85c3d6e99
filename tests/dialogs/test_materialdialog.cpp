// The grid tables and the material browser, for real: windows under Xvfb,
// the unixODBC driver manager, the SQLite driver (and the PostgreSQL driver
// for the queries), message boxes answered by wxTEST_DIALOG.
#include "dbguitest.h"
#include "dialogs/materialdb.h"
#include "dialogs/materialdialog.h"
#include "dialogs/materialtarget.h"
#include "odbc/datasourcesetup.h"
#include "odbc/dsnregistry.h"

namespace {

using namespace dbguitest;


// ---------------------------------------------------------------- tables

struct Backend
{
    const char* name;
    bool pg;
};

class GridTableTest : public GuiTest, public ::testing::WithParamInterface<Backend>
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        if (GetParam().pg && odbctest::PgPort() == 0)
            GTEST_SKIP() << "no PostgreSQL server (run through ctest)";
        const wxString dsn = GetParam().pg ? odbctest::PgDsn() : odbctest::SqliteDsn();
        m_inf = std::make_unique<TDbConnectInf>(dsn, "Administrator", "VRAX");
        m_db = std::make_unique<TDb>(m_inf.get());
        ASSERT_TRUE(m_db->Open()) << FormatOdbcErrors(m_db.get(), nullptr, 0);
        m_frame = new wxFrame(nullptr, wxID_ANY, "Tabellen", wxPoint(10, 10), wxSize(760, 700));
        m_frame->Show();
    }
    void TearDown() override
    {
        m_tables.clear();
        if (m_frame)
            m_frame->Destroy();
        GuiTest::TearDown();
    }

    wxGrid* NewGrid(int height)
    {
        auto* grid = new wxGrid(m_frame, wxID_ANY, wxPoint(0, m_nextY), wxSize(700, height),
                                wxWANTS_CHARS);
        m_nextY += height + 10;
        return grid;
    }

    TMaterialDb* Groups()
    {
        m_tables.push_back(std::make_unique<TMaterialDb>(
            "Baustoffgruppe",
            TColumnDefList{TColumnDef("Gruppennummer", "Gruppe", kDbInteger, SQL_C_LONG, 1, 0.1),
                           TColumnDef("Bezeichnung", "", kDbText, SQL_C_CHAR, 255, 0.9)},
            m_db.get(), NewGrid(100)));
        return m_tables.back().get();
    }
    TMaterialDb* Materials(const wxString& table = "Baustoffe")
    {
        m_tables.push_back(std::make_unique<TMaterialDb>(
            table,
            TColumnDefList{TColumnDef("Satz", "", kDbInteger, SQL_C_LONG, 1, 0.1),
                           TColumnDef("DIN", "", kDbText, SQL_C_CHAR, 50, 0.2),
                           TColumnDef("Beschreibung", "", kDbText, SQL_C_CHAR, 255, 0.7)},
            m_db.get(), NewGrid(200)));
        return m_tables.back().get();
    }
    TMaterialDb* Values()
    {
        m_tables.push_back(std::make_unique<TMaterialDb>(
            "Werte",
            TColumnDefList{TColumnDef("Lambda", "", kDbFloat, SQL_C_DOUBLE, 1, 0.25),
                           TColumnDef("Gewicht", "", kDbFloat, SQL_C_DOUBLE, 1, 0.25),
                           TColumnDef("umin", "", kDbFloat, SQL_C_DOUBLE, 1, 0.25),
                           TColumnDef("umax", "", kDbFloat, SQL_C_DOUBLE, 1, 0.25)},
            m_db.get(), NewGrid(80)));
        return m_tables.back().get();
    }

    std::unique_ptr<TDbConnectInf> m_inf;
    std::unique_ptr<TDb> m_db;
    wxFrame* m_frame = nullptr;
    int m_nextY = 0;
    std::vector<std::unique_ptr<TMaterialDb>> m_tables;
};

TEST_P(GridTableTest, GridIsSetUpAndFollowsTheRecords)
{
    TMaterialDb* materials = Materials();
    wxGrid* grid = materials->GetGrid();
    EXPECT_EQ(10, grid->GetNumberRows());
    EXPECT_EQ((std::vector<wxString>{"Satz", "DIN", "Beschreibung"}), Labels(grid));
    EXPECT_EQ(20, grid->GetColLabelSize());
    EXPECT_EQ(0, grid->GetRowLabelSize());
    EXPECT_EQ(wxGrid::wxGridSelectRows, grid->GetSelectionMode());
    const int width = grid->GetClientSize().GetWidth();
    EXPECT_EQ(static_cast<int>(width * 0.1), grid->GetColSize(0));
    EXPECT_EQ(static_cast<int>(width * 0.2), grid->GetColSize(1));
    EXPECT_EQ(static_cast<int>(width * 0.7), grid->GetColSize(2));

    struct Step
    {
        const char* group;
        int rows;
        const char* firstDescription;
    };
    // 10 -> 3 -> 5 -> 11 (more than the grid had) -> 3 -> none.
    const Step steps[] = {{"1", 3, "Leichthochlochziegel"}, {"2", 5, "Beton 1800"},
                          {"4", 11, "Platte 1"},            {"1", 3, "Leichthochlochziegel"},
                          {"5", 0, ""}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.group);
        EXPECT_EQ(0, materials->Query("Gruppennummer", step.group));
        ASSERT_EQ(step.rows, grid->GetNumberRows());
        for (int r = 0; r < step.rows; ++r) {
            EXPECT_FALSE(grid->GetCellValue(r, 0).empty());
            EXPECT_FALSE(grid->GetCellValue(r, 2).empty());
        }
        if (step.rows > 0) {
            EXPECT_EQ(step.firstDescription, grid->GetCellValue(0, 2));
        }
    }

    TMaterialDb* groups = Groups();
    EXPECT_EQ((std::vector<wxString>{"Gruppe", "Bezeichnung"}), Labels(groups->GetGrid()));
    EXPECT_EQ(0, groups->Query());
    ASSERT_EQ(6, groups->GetGrid()->GetNumberRows());
    EXPECT_EQ((std::vector<wxString>{"3", wxString::FromUTF8("Dämmstoffe")}),
              Row(groups->GetGrid(), 2));
}

TEST_P(GridTableTest, ValuesInPrintfFormAndNullAsZero)
{
    TMaterialDb* values = Values();
    EXPECT_EQ((std::vector<wxString>{"Lambda", "Gewicht", "umin", "umax"}),
              Labels(values->GetGrid()));
    EXPECT_EQ(0, values->Query("HSatzNr", "101"));
    ASSERT_EQ(1, values->GetGrid()->GetNumberRows());
    EXPECT_EQ((std::vector<wxString>{"0.17", "700", "5", "20"}), Row(values->GetGrid(), 0));
    EXPECT_EQ(0, values->Query("HSatzNr", "601"));
    ASSERT_EQ(1, values->GetGrid()->GetNumberRows());
    EXPECT_EQ((std::vector<wxString>{"1", "0", "15", "35"}), Row(values->GetGrid(), 0));

    TMaterialDb* materials = Materials();
    EXPECT_EQ(0, materials->Query("Gruppennummer", "6"));
    EXPECT_EQ((std::vector<wxString>{"601", "", "Kalkputz"}), Row(materials->GetGrid(), 0));
    EXPECT_EQ(0, materials->Query("Gruppennummer", "3"));
    EXPECT_EQ(wxString::FromUTF8("Polyurethan-Hartschaum ÄÖÜ äöü ß"),
              materials->GetGrid()->GetCellValue(2, 2));
}

TEST_P(GridTableTest, FailedQueriesReportOnlyTheirOwnErrors)
{
    wxString text, caption;
    TMaterialDb* missing = nullptr;
    wxTEST_DIALOG(missing = Materials("Fehlt"), ExpectMessage(wxOK, &text, &caption));
    EXPECT_EQ("Unable to open the table 'Fehlt'.", text);
    EXPECT_EQ("ODBC Error...", caption);
    // The grid is there all the same.
    EXPECT_EQ(10, missing->GetGrid()->GetNumberRows());
    EXPECT_EQ((std::vector<wxString>{"Satz", "DIN", "Beschreibung"}),
              Labels(missing->GetGrid()));

    int result = 0;
    wxTEST_DIALOG(result = missing->Query(), ExpectMessage(wxOK, &text, &caption));
    EXPECT_EQ(-1, result);
    EXPECT_EQ("ODBC Error...", caption);
    EXPECT_TRUE(text.StartsWith("ODBC error during Query()File: materialdb.cpp   Line: ")) << text;
    EXPECT_NE(wxNOT_FOUND, text.Find("\n\nODBC errors:\n\n")) << text;
    EXPECT_NE(wxNOT_FOUND, text.Lower().Find("fehlt")) << text;

    TMaterialDb* materials = Materials();
    ASSERT_EQ(0, materials->Query("Gruppennummer", "1"));
    // A key that is not a whole number never reaches the statement.
    for (const char* key : {"abc", "", "1 OR 1=1", "2.5"}) {
        SCOPED_TRACE(key);
        wxTEST_DIALOG(result = materials->Query("Gruppennummer", key),
                      ExpectMessage(wxOK, &text, &caption));
        EXPECT_EQ(-1, result);
        EXPECT_TRUE(text.StartsWith("ODBC error during Query()")) << text;
        EXPECT_NE(wxNOT_FOUND, text.Find("not a whole number: '" + wxString(key) + "'")) << text;
        EXPECT_EQ(wxNOT_FOUND, text.Lower().Find("fehlt")) << text;
        ASSERT_EQ(3, materials->GetGrid()->GetNumberRows());
        EXPECT_EQ("Leichthochlochziegel", materials->GetGrid()->GetCellValue(0, 2));
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, GridTableTest,
                         ::testing::Values(Backend{"SQLite", false}, Backend{"PostgreSQL", true}),
                         [](const ::testing::TestParamInfo<Backend>& param) {
                             return std::string(param.param.name);
                         });

// ---------------------------------------------------------------- start-up

// ---------------------------------------------------------------- browser

// The fields of a layer dialog, in a frame of their own.
class TargetFrame : public wxFrame, public TMaterialTarget
{
public:
    TargetFrame() : wxFrame(nullptr, wxID_ANY, "Neue Schicht", wxPoint(760, 40), wxSize(400, 300))
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        for (wxTextCtrl*& field : m_fields) {
            field = new wxTextCtrl(this, wxID_ANY);
            sizer->Add(field, 0, wxEXPAND | wxALL, 4);
        }
        SetSizer(sizer);
    }

    wxTextCtrl* GetThicknessText() override { return m_fields[0]; }
    wxTextCtrl* GetMaterialText() override { return m_fields[1]; }
    wxTextCtrl* GetLambdaText() override { return m_fields[2]; }
    wxTextCtrl* GetMuMinText() override { return m_fields[3]; }
    wxTextCtrl* GetMuMaxText() override { return m_fields[4]; }

    std::vector<wxString> Texts() const
    {
        std::vector<wxString> texts;
        for (wxTextCtrl* field : m_fields)
            texts.push_back(field->GetValue());
        return texts;
    }

private:
    wxTextCtrl* m_fields[5] = {};
};

class BrowserTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        odbctest::ResetDataSources();
        odbctest::AddVediravedad(odbctest::FixtureDb());
        m_target = new TargetFrame();
        m_target->Show();
        m_target->GetMaterialText()->SetValue("alt");
        m_target->GetLambdaText()->SetValue("9");
        m_target->GetMuMinText()->SetValue("8");
        m_target->GetMuMaxText()->SetValue("7");
        WaitFor([&] { return m_target->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        if (m_browser)
            m_browser->Destroy();
        m_target->Destroy();
        odbctest::ResetDataSources();
        GuiTest::TearDown();
    }

    void Open()
    {
        m_browser = new TMaterialDialog(m_target, m_target, "Neue Schicht", wxPoint(20, 200),
                                        wxSize(700, 600));
        m_browser->Show();
        WaitFor([&] { return !m_browser || m_browser->IsShownOnScreen(); });
        Pump(200);
    }

    wxButton* Button(int id)
    {
        return dynamic_cast<wxButton*>(m_browser->FindWindow(id));
    }

    TargetFrame* m_target = nullptr;
    wxWeakRef<TMaterialDialog> m_browser;
};

const std::vector<wxString> kUntouched = {"", "alt", "9", "8", "7"};

TEST_F(BrowserTest, OpensWithAllGroupsAndTheFirstMaterialsValues)
{
    Open();
    ASSERT_TRUE(m_browser);
    EXPECT_EQ("Neue Schicht", m_browser->GetTitle());
    wxGrid* groups = m_browser->GetGroupGrid();
    wxGrid* materials = m_browser->GetMaterialGrid();
    wxGrid* values = m_browser->GetValueGrid();
    ASSERT_TRUE(groups && materials && values);
    EXPECT_EQ(TMaterialDialog::ID_GROUP_GRID, groups->GetId());
    EXPECT_EQ(TMaterialDialog::ID_MATERIAL_GRID, materials->GetId());
    EXPECT_EQ(TMaterialDialog::ID_VALUE_GRID, values->GetId());

    ASSERT_EQ(6, groups->GetNumberRows());
    EXPECT_EQ((std::vector<wxString>{"1", "Mauerwerk"}), Row(groups, 0));
    EXPECT_EQ(wxString::FromUTF8("Dämmstoffe"), groups->GetCellValue(2, 1));
    ASSERT_EQ(3, materials->GetNumberRows());
    EXPECT_EQ((std::vector<wxString>{"101", "T1", "Leichthochlochziegel"}), Row(materials, 0));
    ASSERT_EQ(1, values->GetNumberRows());
    EXPECT_EQ((std::vector<wxString>{"0.17", "700", "5", "20"}), Row(values, 0));
    EXPECT_EQ(std::vector<int>{0}, SelectedRows(groups));
    EXPECT_EQ(std::vector<int>{0}, SelectedRows(materials));
    EXPECT_EQ(std::vector<int>{0}, SelectedRows(values));
    EXPECT_EQ(0, m_browser->GetGroupRow());
    EXPECT_EQ(0, m_browser->GetMaterialRow());
    EXPECT_EQ(0, m_browser->GetValueRow());

    // Layout: the three grids below their labels, the buttons centred below.
    EXPECT_EQ(100, groups->GetSize().y);
    EXPECT_EQ(200, materials->GetSize().y);
    EXPECT_EQ(80, values->GetSize().y);
    EXPECT_LT(groups->GetPosition().y, materials->GetPosition().y);
    EXPECT_LT(materials->GetPosition().y, values->GetPosition().y);
    EXPECT_GE(m_browser->GetClientSize().x, 700);
    EXPECT_GE(m_browser->GetClientSize().y, 600);
    EXPECT_EQ(10, groups->GetPosition().x);
    wxButton* ok = Button(TMaterialDialog::ID_OK);
    wxButton* cancel = Button(TMaterialDialog::ID_CANCEL);
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ("OK", ok->GetLabel());
    EXPECT_EQ("Cancel", cancel->GetLabel());
    EXPECT_GT(ok->GetPosition().y, values->GetPosition().y + 80);
    EXPECT_LT(ok->GetPosition().x, cancel->GetPosition().x);
    const int middle = (ok->GetPosition().x + cancel->GetRect().GetRight()) / 2;
    EXPECT_NEAR(ok->GetParent()->GetClientSize().x / 2, middle, 2);
    std::vector<wxString> labels;
    for (wxWindow* child : ok->GetParent()->GetChildren()) {
        if (auto* label = dynamic_cast<wxStaticText*>(child))
            labels.push_back(label->GetLabel());
    }
    EXPECT_EQ((std::vector<wxString>{"Baustoffgruppe.:", "Baustoff :", "Werte :"}), labels);
}

TEST_F(BrowserTest, NewGroupTakesItsFirstMaterialAndValueSet)
{
    Open();
    ASSERT_TRUE(m_browser);
    wxGrid* groups = m_browser->GetGroupGrid();
    wxGrid* materials = m_browser->GetMaterialGrid();
    wxGrid* values = m_browser->GetValueGrid();

    ClickCell(groups, 1);
    ASSERT_EQ(5, materials->GetNumberRows());
    ClickCell(materials, 4, 2);
    EXPECT_EQ(4, m_browser->GetMaterialRow());
    EXPECT_EQ((std::vector<wxString>{"2.3", "2300", "80", "130"}), Row(values, 0));

    ClickCell(groups, 2, 1);
    EXPECT_EQ(2, m_browser->GetGroupRow());
    EXPECT_EQ(0, m_browser->GetMaterialRow());
    ASSERT_EQ(3, materials->GetNumberRows());
    EXPECT_EQ(std::vector<int>{0}, SelectedRows(materials));

    ClickWindow(Button(TMaterialDialog::ID_OK));
    EXPECT_TRUE(WaitFor([&] { return !m_browser; })) << "the browser closes on OK";
    EXPECT_EQ((std::vector<wxString>{"", "Mineralwolle 035", "0.035", "1", "1"}),
              m_target->Texts());
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == m_target->GetThicknessText(); }))
        << "the thickness field has the focus";
}

TEST_F(BrowserTest, SecondValueRowIsTransferredOnReturn)
{
    Open();
    ASSERT_TRUE(m_browser);
    ClickCell(m_browser->GetGroupGrid(), 2);
    ClickCell(m_browser->GetMaterialGrid(), 1);
    wxGrid* values = m_browser->GetValueGrid();
    ASSERT_EQ(2, values->GetNumberRows());
    ClickCell(values, 1, 3);
    EXPECT_EQ(1, m_browser->GetValueRow());
    EXPECT_EQ(std::vector<int>{1}, SelectedRows(values));

    PressKey(WXK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return !m_browser; }));
    EXPECT_EQ((std::vector<wxString>{"", wxString::FromUTF8("Holzfaserdämmplatte"), "0.05", "3",
                                     "7"}),
              m_target->Texts());
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == m_target->GetThicknessText(); }))
        << "the thickness field has the focus";
}

TEST_F(BrowserTest, CancelEscapeAndCloseTransferNothing)
{
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        Open();
        ASSERT_TRUE(m_browser);
        ClickCell(m_browser->GetGroupGrid(), 1);
        ClickCell(m_browser->GetMaterialGrid(), 2);
        if (way == 0)
            ClickWindow(Button(TMaterialDialog::ID_CANCEL));
        else if (way == 1)
            PressKey(WXK_ESCAPE);
        else
            m_browser->Close();
        EXPECT_TRUE(WaitFor([&] { return !m_browser; }));
        EXPECT_EQ(kUntouched, m_target->Texts());
    }
}

TEST_F(BrowserTest, EmptyGroupEmptiesTheValuesWithoutAMessage)
{
    Open();
    ASSERT_TRUE(m_browser);
    // The hook fails the test if any message box shows.
    ClickCell(m_browser->GetGroupGrid(), 4);
    EXPECT_EQ(4, m_browser->GetGroupRow());
    EXPECT_EQ(0, m_browser->GetMaterialGrid()->GetNumberRows());
    EXPECT_EQ(0, m_browser->GetValueGrid()->GetNumberRows());
    // Back to a group with materials.
    ClickCell(m_browser->GetGroupGrid(), 5);
    EXPECT_EQ((std::vector<wxString>{"601", "", "Kalkputz"}), Row(m_browser->GetMaterialGrid(), 0));
    EXPECT_EQ((std::vector<wxString>{"1", "0", "15", "35"}), Row(m_browser->GetValueGrid(), 0));
}

TEST_F(BrowserTest, WithoutConnectionOnlyTheMessageAndAnEmptyWindow)
{
    odbctest::ResetDataSources();
    wxString text, caption;
    wxTEST_DIALOG(Open(), ExpectMessage(wxOK, &text, &caption));
    EXPECT_EQ("Error opening datasource", text);
    EXPECT_EQ("Database", caption);
    ASSERT_TRUE(m_browser);
    EXPECT_EQ(nullptr, m_browser->GetGroupGrid());
    EXPECT_EQ(nullptr, m_browser->GetMaterialGrid());
    EXPECT_EQ(nullptr, m_browser->GetValueGrid());
    ClickWindow(Button(TMaterialDialog::ID_OK));
    EXPECT_TRUE(WaitFor([&] { return !m_browser; }));
    EXPECT_EQ(kUntouched, m_target->Texts());
}

} // namespace

