// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built tkv-calc --render and --pdf without a display, and compares
// its page with the one the window's drawing code makes under the test's X
// display.
#include "cairo/cairopagecanvas.h"
#include "cairo/pageimage.h"
#include "model/component.h"
#include "model/componentfile.h"
#include "page/pagecanvas.h"
#include "page/pagepainter.h"
#include "view/dcpagecanvas.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include "imagecompare.h"
#include "toolrun.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::string kCalc = TKV_BINARY_DIR "/src/cli/tkv-calc";
const std::string kExample = TKV_SOURCE_DIR "/examples/aussenwand-tauwasser.tkv";

struct CalcRun
{
    int status = -1;
    std::string err;
};

// Every run has no display: the page is drawn without one.
CalcRun Calc(const std::string& args, const std::string& env = "env -u DISPLAY ")
{
    const std::string errFile = ::testing::TempDir() + "tkv_render_err.txt";
    const std::string cmd = env + kCalc + " " + args + " >/dev/null 2>" + errFile;
    CalcRun r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errFile);
    r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Tool(const std::string& cmd)
{
    return RunTool(cmd).out;
}

// The value of "Name:" in pdfinfo's report.
std::string PdfInfo(const std::string& pdf, const std::string& name)
{
    const std::string report = Tool("pdfinfo '" + pdf + "' 2>&1");
    const size_t at = report.find(name + ":");
    if (at == std::string::npos)
        return "";
    const size_t from = report.find_first_not_of(' ', at + name.size() + 1);
    return report.substr(from, report.find('\n', from) - from);
}

std::string Out(const char* name)
{
    const std::string path = ::testing::TempDir() + name;
    std::remove(path.c_str());
    return path;
}

std::unique_ptr<TComponent> Load(const std::string& file)
{
    auto c = std::make_unique<TComponent>();
    ReadComponentFile(Slurp(file), *c);
    return c;
}

// The area the renderer writes: the page bounds, widened to the origin,
// measured with the window's fonts.
wxRect ExpectedArea(const std::string& file, const wxSize& screen,
                    TPageKind kind = TPageKind::Graphical)
{
    TComponent c;
    ReadComponentFile(Slurp(file), c);
    wxBitmap scratch(1, 1, 24);
    wxMemoryDC measure(scratch);
    TDCPageCanvas measuring(measure);
    TRecordingPageCanvas canvas(&measuring);
    TPageGeometry g;
    DrawPage(canvas, c, ToPageSize(screen), &g, kind);
    const wxRect b = ToWxRect(PageBounds(g));
    return wxRect(wxPoint(std::min(0, b.GetLeft()), std::min(0, b.GetTop())),
                  wxPoint(b.GetRight(), b.GetBottom()));
}

} // namespace

TEST(PageRender, WrongUsageIsStatusTwo)
{
    const std::string png = Out("usage.png");
    for (const std::string& args : {
             std::string("--render"),
             "--render " + png,
             "--render " + png + " " + kExample + " extra.tkv",
             "--render " + Out("page.jpg") + " " + kExample,
             "--render " + png + " " + kExample + " --screen",
             "--render " + png + " " + kExample + " --screen 1280",
             "--render " + png + " " + kExample + " --screen 0x1024",
             "--render " + png + " " + kExample + " --screen 99999x1024",
             "--render " + png + " " + kExample + " --screen 12a0x1024",
             "--render " + png + " " + kExample + " --fast",
         }) {
        const CalcRun r = Calc(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("Aufruf:"), std::string::npos) << args;
    }
    struct stat st;
    EXPECT_NE(stat(png.c_str(), &st), 0);
}

TEST(PageRender, UnreadableInputOrOutputIsStatusOne)
{
    const CalcRun missing = Calc("--render " + Out("missing.png") + " /nonexistent/wand.tkv");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("/nonexistent/wand.tkv: No such file or directory"),
              std::string::npos)
        << missing.err;

    for (const char* ext : {"png", "svg", "pdf"}) {
        const std::string out = std::string("/nonexistent/dir/page.") + ext;
        const CalcRun r = Calc("--render " + out + " " + kExample);
        EXPECT_EQ(r.status, 1) << ext;
        EXPECT_NE(r.err.find(out + ": No such file or directory"), std::string::npos) << r.err;
    }
}

TEST(PageRender, NeedsNoDisplay)
{
    const std::string png = Out("nodisplay.png");
    const CalcRun r =
        Calc("--render " + png + " " + kExample, "env -u DISPLAY -u WAYLAND_DISPLAY ");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    wxImage img;
    EXPECT_TRUE(img.LoadFile(png, wxBITMAP_TYPE_PNG));
}

TEST(PageRender, ImageThatCannotBeAllocatedIsStatusOneNotAHang)
{
    // The largest allowed component on the largest screen: the image does
    // not fit under the memory limit. Before, a modal assertion dialog
    // waited for ever (the timeout) or an uncaught bad_alloc aborted.
    std::string file = "1\r\n-10\r\n20\r\n80\r\n50\r\n0\r\n1000\r\n";
    for (int i = 0; i < 1000; ++i)
        file += "0.010000\r\nSchicht\r\n0.500000\r\n5.000000\r\n10.000000\r\n";
    const std::string in = Out("tausend.tkv");
    std::ofstream(in, std::ios::binary) << file;
    for (const char* limit : {"450000", "700000"}) {
        const std::string png = Out("gross.png");
        const CalcRun r = Calc("--render " + png + " " + in + " --screen 8192x8192",
                               std::string("ulimit -v ") + limit + "; timeout 120 ");
        EXPECT_EQ(r.status, 1) << limit << "\n" << r.err;
        EXPECT_NE(r.err.find("tkv-calc: " + png + ": das Bild kann nicht angelegt werden"),
                  std::string::npos)
            << r.err;
    }
    std::remove(in.c_str());
}

TEST(PageRender, PdfIsOnePageAtScreenSize)
{
    const std::string pdf = Out("page.pdf");
    const CalcRun r = Calc("--render " + pdf + " " + kExample);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
    const wxRect area = ExpectedArea(kExample, wxSize(1280, 1024));
    EXPECT_EQ(PdfInfo(pdf, "Page size"),
              wxString::Format("%g x %g pts", area.width * 0.75, area.height * 0.75).ToStdString());
    const std::string text = Tool("pdftotext '" + pdf + "' -");
    EXPECT_NE(text.find("Nachweis nach DIN 4108-3:2018"), std::string::npos) << text;
}

// --pdf: one A4 page per readable file, the worst status of all files.
TEST(PdfReport, OnePagePerFileAndTheWorstStatus)
{
    const std::string ex = TKV_SOURCE_DIR "/examples/";
    const std::string bad = Out("kaputt.tkv");
    std::ofstream(bad, std::ios::binary) << "kein Bauteil\r\n";
    struct Case
    {
        std::string files;
        int status;
        const char* pages; // "" when no PDF may be written
        const char* err;   // part of the messages
    } cases[] = {
        {ex + "aussenwand-tauwasser.tkv " + ex + "tangente.tkv " + ex + "einschichtig.tkv", 0, "3",
         ""},
        {ex + "tangente.tkv /nonexistent/wand.tkv", 1, "1",
         "/nonexistent/wand.tkv: No such file or directory"},
        {"/nonexistent/a.tkv /nonexistent/b.tkv", 1, "", "kein PDF geschrieben"},
        {ex + "tangente.tkv " + bad, 1, "1", "kaputt.tkv"},
    };
    for (const Case& c : cases) {
        const std::string pdf = Out("report.pdf");
        const CalcRun r = Calc("--pdf " + pdf + " " + c.files);
        EXPECT_EQ(r.status, c.status) << c.files << "\n" << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_EQ(PdfInfo(pdf, "Pages"), c.pages) << c.files;
        if (*c.pages) {
            EXPECT_EQ(PdfInfo(pdf, "Page size"), "595.276 x 841.89 pts (A4)");
        }
    }

    // Header and page of each file.
    const std::string pdf = Out("report.pdf");
    ASSERT_EQ(Calc("--pdf " + pdf + " " + kExample + " " + ex + "tangente.tkv").status, 0);
    const std::string first = Tool("pdftotext -f 1 -l 1 '" + pdf + "' -");
    const std::string second = Tool("pdftotext -f 2 -l 2 '" + pdf + "' -");
    for (const std::string& t : {kExample, std::string("TKV-Dodivi 1.0"),
                                 std::string("Seite 1 von 2"), std::string("Tauwasser 2.714 kg/m²"),
                                 std::string("Ergebnis: Tauwassernachweis nicht erfüllt.")})
        EXPECT_NE(first.find(t), std::string::npos) << t;
    EXPECT_NE(second.find(ex + "tangente.tkv"), std::string::npos);
    EXPECT_NE(second.find("Seite 2 von 2"), std::string::npos);
    std::remove(bad.c_str());
}

TEST(PdfReport, ComponentThatCannotBeComputedShowsItsFaults)
{
    // A layer without thickness.
    const std::string file = Out("fehler.tkv");
    std::ofstream(file, std::ios::binary)
        << "1\r\n-10\r\n20\r\n80\r\n50\r\n0\r\n1\r\n0\r\nZiegel\r\n0.68\r\n5\r\n10\r\n";
    const std::string pdf = Out("fehler.pdf");
    const CalcRun r = Calc("--pdf " + pdf + " " + file);
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find("fehler.tkv: "), std::string::npos) << r.err;
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
}

TEST(PdfReport, WrongUsageIsStatusTwo)
{
    const std::string pdf = Out("usage.pdf");
    for (const std::string& args :
         {std::string("--pdf"), "--pdf " + pdf, "--pdf " + Out("report.png") + " " + kExample,
          "--pdf " + pdf + " " + kExample + " --screen 0x0",
          "--pdf " + pdf + " " + kExample + " --fast"}) {
        const CalcRun r = Calc(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("Aufruf:"), std::string::npos) << args;
    }
    struct stat st;
    EXPECT_NE(stat(pdf.c_str(), &st), 0);
}

TEST(PageRender, PngHoldsTheWholePage)
{
    for (const wxSize& screen : {wxSize(1280, 1024), wxSize(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        const std::string png = Out("page.png");
        std::string args = "--render " + png + " " + kExample;
        if (screen.x != 1280)
            args += wxString::Format(" --screen %dx%d", screen.x, screen.y).ToStdString();
        const CalcRun r = Calc(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;

        wxImage img;
        ASSERT_TRUE(img.LoadFile(png, wxBITMAP_TYPE_PNG));
        const wxRect area = ExpectedArea(kExample, screen);
        EXPECT_EQ(img.GetWidth(), area.width);
        EXPECT_EQ(img.GetHeight(), area.height);
        EXPECT_LT(area.y, 0); // the title above the page is in the picture

        // White paper; the thick top line of the temperature diagram where
        // the page puts it, shifted by the area's origin.
        const int left = static_cast<int>(screen.x * 0.15), top = static_cast<int>(screen.y * 0.07);
        EXPECT_EQ(img.GetRed(2, img.GetHeight() - 2), 255);
        const int x = left + 100 - area.x, y = top - area.y;
        EXPECT_EQ(img.GetRed(x, y), 0);
        EXPECT_EQ(img.GetGreen(x, y), 0);
        EXPECT_EQ(img.GetBlue(x, y), 0);
        EXPECT_EQ(img.GetRed(x, y - 4), 255);
    }
}

TEST(PageRender, SvgHoldsTheTexts)
{
    const std::string svg = Out("page.svg");
    const CalcRun r = Calc("--render " + svg + " " + kExample + " --screen 1920x1080");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = Slurp(svg);
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("</svg>"), std::string::npos);
    for (const char* t :
         {"Temperaturverlauf über das Bauteil", "Stelle 1 : 1078.53 Pa", "Tauwasser   2.714 kg/m²",
          "Schicht 4 : Kalkzementputz außen", "Nachweis nach DIN 4108-3:2018",
          "Ergebnis: Tauwassernachweis nicht erfüllt."})
        EXPECT_NE(text.find(t), std::string::npos) << t;
}

TEST(PageRender, EmptyPageIsWrittenWithAWarning)
{
    // A component file without climate: nothing to draw.
    const std::string file = Out("noclimate.tkv");
    {
        std::ofstream f(file, std::ios::binary);
        f << "0\r\n0.0\r\n0.0\r\n0.0\r\n0.0\r\n0\r\n1\r\n0.24\r\nZiegel\r\n0.68\r\n5\r\n10\r\n";
    }
    const std::string png = Out("empty.png");
    const CalcRun r = Calc("--render " + png + " " + file);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("die Seite ist leer"), std::string::npos) << r.err;
    wxImage img;
    ASSERT_TRUE(img.LoadFile(png, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(img.GetRed(10, 10), 255);
}

// The page as the window draws it: the device context canvas on a memory
// bitmap of the renderer's area under the test's X display.
wxImage ScreenRendering(const TComponent& c, const wxSize& screen, const wxRect& area,
                        TPageKind kind)
{
    wxBitmap bitmap(area.width, area.height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetDeviceOrigin(-area.x, -area.y);
        DrawPage(dc, c, screen, nullptr, kind);
    }
    return bitmap.ConvertToImage();
}

// Every call of the painter with texts measured by the given canvas.
std::vector<TPageOp> Ops(TPageCanvas& measure, const TComponent& c, const wxSize& screen,
                         TPageKind kind)
{
    TRecordingPageCanvas canvas(&measure);
    DrawPage(canvas, c, ToPageSize(screen), nullptr, kind);
    return canvas.GetOps();
}

struct RenderCase
{
    const char* file;
    wxSize screen;
    TPageKind kind = TPageKind::Graphical;
};

class PageMatchesScreen : public testing::TestWithParam<RenderCase>
{
};

TEST_P(PageMatchesScreen, SameLayoutLinesAndTexts)
{
    const RenderCase& param = GetParam();
    const std::string file = std::string(TKV_SOURCE_DIR "/examples/") + param.file;
    const std::unique_ptr<TComponent> c = Load(file);

    // Texts measured by pango as the toolkit measures them: every text, line
    // and box at the same place.
    wxBitmap scratch(1, 1, 24);
    wxMemoryDC measureDc(scratch);
    TDCPageCanvas wxMeasure(measureDc);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(surface);
    std::vector<TPageOp> wxOps, cairoOps;
    {
        TCairoPageCanvas cairoMeasure(cr);
        wxOps = Ops(wxMeasure, *c, param.screen, param.kind);
        cairoOps = Ops(cairoMeasure, *c, param.screen, param.kind);
        ASSERT_EQ(wxOps.size(), cairoOps.size());
        for (size_t i = 0; i < wxOps.size(); ++i) {
            const TPageOp& a = wxOps[i];
            const TPageOp& b = cairoOps[i];
            EXPECT_TRUE(a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 &&
                        a.y2 == b.y2 && a.text == b.text && a.points == b.points)
                << "call " << i << ": " << a.text << " at " << a.x1 << "," << a.y1 << " / "
                << b.text << " at " << b.x1 << "," << b.y1;
            if (a.kind == TPageOp::Text) {
                const TPageFont f = a.fontSet ? a.font : TPageFont();
                EXPECT_EQ(wxMeasure.GetTextExtent(a.text, f), cairoMeasure.GetTextExtent(a.text, f))
                    << a.text;
            }
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);

    // The graphical page as tkv-calc draws it without a display; the Glaser
    // diagram, which only the window and the export show, in this process.
    wxImage drawn;
    if (param.kind == TPageKind::Graphical) {
        const std::string png = Out("match.png");
        const CalcRun r =
            Calc("--render " + png + " " + file +
                 wxString::Format(" --screen %dx%d", param.screen.x, param.screen.y).ToStdString());
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_TRUE(drawn.LoadFile(png, wxBITMAP_TYPE_PNG));
    } else {
        const TPageSize size = ToPageSize(param.screen);
        std::string bytes, error;
        ASSERT_TRUE(RenderPageImage(TImageFormat::Png, *c, size,
                                    MeasurePageImage(*c, size, param.kind), &bytes, &error,
                                    param.kind))
            << error;
        wxMemoryInputStream in(bytes.data(), bytes.size());
        ASSERT_TRUE(drawn.LoadFile(in, wxBITMAP_TYPE_PNG));
    }
    const wxRect area = ExpectedArea(file, param.screen, param.kind);
    ASSERT_EQ(drawn.GetSize(), area.GetSize());
    const wxImage screen = ScreenRendering(*c, param.screen, area, param.kind);

    // Texts: ink in the same place within a pixel. Outside them, every
    // clearly drawn pixel of either picture has its colour next to it in the
    // other.
    std::vector<wxRect> textBoxes;
    for (const TPageOp& op : wxOps) {
        if (op.kind != TPageOp::Text)
            continue;
        const TPageSize ext = wxMeasure.GetTextExtent(op.text, op.fontSet ? op.font : TPageFont());
        const wxRect box(op.x1 - area.x, op.y1 - area.y, ext.width, ext.height);
        textBoxes.push_back(box);
        const wxRect a = imagecompare::InkBox(screen, box);
        const wxRect b = imagecompare::InkBox(drawn, box);
        EXPECT_LE(imagecompare::EdgeDistance(a, b), 1)
            << op.text << ": screen " << a.x << "," << a.y << " " << a.width << "x" << a.height
            << ", cairo " << b.x << "," << b.y << " " << b.width << "x" << b.height;
    }
    for (int pass = 0; pass < 2; ++pass) {
        const wxImage& a = pass == 0 ? screen : drawn;
        const wxImage& b = pass == 0 ? drawn : screen;
        const imagecompare::Result m = imagecompare::StrongInkFound(a, b, textBoxes);
        EXPECT_GT(m.strongInk, 2000); // the frame and curves are there at all
        EXPECT_EQ(m.unmatched, 0) << (pass == 0 ? "screen" : "cairo")
                                  << " pixel without partner, first at " << m.firstUnmatched.x
                                  << "," << m.firstUnmatched.y << " of " << m.strongInk;
    }
}

// The case's name: the example's name and the screen.
std::string CaseName(const testing::TestParamInfo<RenderCase>& p)
{
    std::string name = p.param.file;
    name = name.substr(0, name.find('.'));
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name + "_" + std::to_string(p.param.screen.x) + "x" + std::to_string(p.param.screen.y) +
           (p.param.kind == TPageKind::Glaser ? "_Glaser" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PageMatchesScreen,
    testing::Values(RenderCase{"aussenwand-tauwasser.tkv", {1280, 1024}},
                    RenderCase{"aussenwand-tauwasser.tkv", {1024, 768}},
                    RenderCase{"einschichtig.tkv", {1920, 1080}},
                    RenderCase{"tangente.tkv", {1280, 1024}},
                    RenderCase{"aussenwand-tauwasser.tkv", {1280, 1024}, TPageKind::Glaser}),
    CaseName);

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxInitAllImageHandlers();
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
