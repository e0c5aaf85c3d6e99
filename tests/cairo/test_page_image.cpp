// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairo/pageimage.h"
#include "fileio/safesave.h"
#include "model/component.h"
#include "model/componentfile.h"
#include "model/numtext.h"

#include "pagetestutil.h"
#include "toolrun.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kExample = TKV_SOURCE_DIR "/examples/aussenwand-tauwasser.tkv";
const TPageSize kScreen{1280, 1024};

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh folder of its own for each test.
std::string TempFolder(const char* name)
{
    const std::string dir = testing::TempDir() + "tkv_cairo_" + name;
    std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str());
    return dir;
}

std::vector<std::string> FolderEntries(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// A tool's run with its error output in the text too.
TToolRun Shell(const std::string& cmd)
{
    return RunTool(cmd + " 2>&1");
}

std::unique_ptr<TComponent> Example()
{
    std::string error;
    std::unique_ptr<TComponent> c = LoadComponentFile(kExample, &error);
    EXPECT_TRUE(c) << error;
    return c;
}

// The value of "Name:" in a tool's report, blanks trimmed.
std::string Field(const std::string& report, const std::string& name)
{
    const size_t at = report.find(name + ":");
    if (at == std::string::npos)
        return "";
    const size_t from = report.find_first_not_of(' ', at + name.size() + 1);
    return report.substr(from, report.find('\n', from) - from);
}

unsigned BigEndian32(const std::string& bytes, size_t at)
{
    unsigned v = 0;
    for (size_t i = 0; i < 4; ++i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

TEST(PageImage, FormatFromFileName)
{
    struct Case
    {
        const char* path;
        bool ok;
        TImageFormat format;
    } cases[] = {
        {"page.png", true, TImageFormat::Png}, {"/tmp/Seite.PDF", true, TImageFormat::Pdf},
        {"a.b.Svg", true, TImageFormat::Svg},  {"page.jpg", false, TImageFormat::Png},
        {"png", false, TImageFormat::Png},     {"page.pdf.txt", false, TImageFormat::Png},
        {".pdf", true, TImageFormat::Pdf},     {"", false, TImageFormat::Png},
    };
    for (const Case& c : cases) {
        TImageFormat f = TImageFormat::Png;
        EXPECT_EQ(ImageFormatFromPath(c.path, &f), c.ok) << c.path;
        if (c.ok) {
            EXPECT_EQ(f, c.format) << c.path;
        }
    }
}

TEST(PageImage, AreaHoldsThePageAndItsTitles)
{
    const std::unique_ptr<TComponent> c = Example();
    const TPageImageArea area = MeasurePageImage(*c, kScreen);
    EXPECT_TRUE(area.drawn);
    EXPECT_FALSE(area.cut);
    EXPECT_EQ(area.rect.x, 0);
    EXPECT_LT(area.rect.y, 0); // the titles stand above the page's origin
    EXPECT_GT(area.rect.width, 900);
    EXPECT_GT(area.rect.height, 1000);

    // Nothing to draw without a climate: a small white image.
    TComponent empty;
    const TPageImageArea none = MeasurePageImage(empty, kScreen);
    EXPECT_FALSE(none.drawn);
    EXPECT_EQ(none.rect, (TPageRect{0, 0, 200, 100}));

    // Nine hundred layers make a page taller than any image may be.
    std::vector<pagetest::L> layers(900, pagetest::L{0.01, 0.5, 10, "Schicht"});
    const std::unique_ptr<TComponent> tall = pagetest::Make(layers, "20", "-10");
    const TPageImageArea cut = MeasurePageImage(*tall, kScreen);
    EXPECT_TRUE(cut.cut);
    EXPECT_EQ(cut.rect.height, kMaxImageSide);
}

// The Glaser diagram's curves are seen inside its frame, not painted over.
TEST(PageImage, GlaserCurvesShowInsideTheFrame)
{
    const std::unique_ptr<TComponent> c = Example();
    const TPageImageArea area = MeasurePageImage(*c, kScreen, TPageKind::Glaser);
    std::string bytes, error;
    ASSERT_TRUE(
        RenderPageImage(TImageFormat::Png, *c, kScreen, area, &bytes, &error, TPageKind::Glaser))
        << error;
    const std::string png = TempFolder("glaser") + "/glaser.png";
    std::ofstream(png, std::ios::binary) << bytes;
    // Pixels per colour inside the diagram's frame (left 120, top 130).
    const TToolRun r = Shell("convert '" + png + "' -crop 600x300+" + std::to_string(125) + "+" +
                             std::to_string(135 - area.rect.y) + " -format %c histogram:info:-");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto count = [&](const std::string& hex) {
        const size_t at = r.out.find(hex);
        if (at == std::string::npos)
            return 0L;
        const size_t line = r.out.rfind('\n', at);
        return std::stol(r.out.substr(line == std::string::npos ? 0 : line + 1));
    };
    EXPECT_GT(count("#0000FF"), 30) << "saturation curve\n" << r.out;
    EXPECT_GT(count("#FF0000"), 30) << "vapour-pressure line\n" << r.out;
}

TEST(PageImage, EachFormatIsWrittenWhole)
{
    const std::unique_ptr<TComponent> c = Example();
    const TPageImageArea area = MeasurePageImage(*c, kScreen);
    const std::string dir = TempFolder("formats");
    std::string error;

    ASSERT_TRUE(WritePageImage(dir + "/page.png", TImageFormat::Png, *c, kScreen, area, &error))
        << error;
    const std::string png = Slurp(dir + "/page.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(BigEndian32(png, 16), static_cast<unsigned>(area.rect.width));
    EXPECT_EQ(BigEndian32(png, 20), static_cast<unsigned>(area.rect.height));

    // One PDF page at 96 units an inch: 0.75 points a unit.
    ASSERT_TRUE(WritePageImage(dir + "/page.pdf", TImageFormat::Pdf, *c, kScreen, area, &error))
        << error;
    const TToolRun info = Shell("pdfinfo '" + dir + "/page.pdf'");
    EXPECT_EQ(info.status, 0) << info.out;
    EXPECT_EQ(Field(info.out, "Pages"), "1");
    EXPECT_EQ(Field(info.out, "Page size"),
              CFormatStd("%g x %g pts", area.rect.width * 0.75, area.rect.height * 0.75));
    const TToolRun text = Shell("pdftotext '" + dir + "/page.pdf' -");
    EXPECT_NE(text.out.find("Tauwasser 2.714 kg/m²"), std::string::npos) << text.out;

    // An SVG a viewer reads, of the page's size in pixels.
    ASSERT_TRUE(WritePageImage(dir + "/page.svg", TImageFormat::Svg, *c, kScreen, area, &error))
        << error;
    const std::string svg = Slurp(dir + "/page.svg");
    EXPECT_NE(
        svg.find(CFormatStd("width=\"%dpx\" height=\"%dpx\"", area.rect.width, area.rect.height)),
        std::string::npos);
    const TToolRun rsvg = Shell("rsvg-convert -o '" + dir + "/svg.png' '" + dir + "/page.svg'");
    EXPECT_EQ(rsvg.status, 0) << rsvg.out;
    const std::string back = Slurp(dir + "/svg.png");
    ASSERT_GT(back.size(), 24u);
    EXPECT_EQ(BigEndian32(back, 16), static_cast<unsigned>(area.rect.width));

    // Nothing but the three images is left in the folder.
    std::vector<std::string> names = FolderEntries(dir);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"page.pdf", "page.png", "page.svg", "svg.png"}));
}

TEST(PageImage, SvgTextsAreMarkupSafe)
{
    const std::unique_ptr<TComponent> c =
        pagetest::Make({{0.2, 0.5, 10, "Putz & Kleber <alt> \"neu\""}}, "20", "-10");
    const TPageImageArea area = MeasurePageImage(*c, kScreen);
    std::string svg, error;
    ASSERT_TRUE(RenderPageImage(TImageFormat::Svg, *c, kScreen, area, &svg, &error)) << error;
    EXPECT_NE(svg.find("Putz &amp; Kleber &lt;alt&gt; &quot;neu&quot;"), std::string::npos);
    EXPECT_EQ(svg.find("<alt>"), std::string::npos);

    const std::string dir = TempFolder("markup");
    ASSERT_TRUE(SaveFileSafely(dir + "/p.svg", svg, &error)) << error;
    const TToolRun rsvg = Shell("rsvg-convert -o '" + dir + "/p.png' '" + dir + "/p.svg'");
    EXPECT_EQ(rsvg.status, 0) << rsvg.out;
}

// The image goes through the safe save: the bytes are the rendered ones, a
// link stays a link, an existing file keeps its mode, a new one gets the
// umask, and a failure leaves what was there.
TEST(PageImage, WrittenThroughTheSafeSave)
{
    const std::unique_ptr<TComponent> c = Example();
    const TPageImageArea area = MeasurePageImage(*c, kScreen);
    std::string png, error;
    ASSERT_TRUE(RenderPageImage(TImageFormat::Png, *c, kScreen, area, &png, &error)) << error;
    const std::string dir = TempFolder("replace");
    auto write = [&](const std::string& path) {
        error.clear();
        return WritePageImage(path, TImageFormat::Png, *c, kScreen, area, &error);
    };

    const mode_t oldMask = umask(027);
    EXPECT_TRUE(write(dir + "/neu.png")) << error;
    umask(oldMask);
    struct stat st;
    ASSERT_EQ(stat((dir + "/neu.png").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Slurp(dir + "/neu.png"), png);

    std::system(
        ("printf alt > '" + dir + "/page.png' && chmod 604 '" + dir + "/page.png'").c_str());
    ASSERT_EQ(symlink("page.png", (dir + "/verweis.png").c_str()), 0);
    EXPECT_TRUE(write(dir + "/verweis.png")) << error;
    ASSERT_EQ(lstat((dir + "/verweis.png").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced";
    EXPECT_EQ(Slurp(dir + "/page.png"), png);
    ASSERT_EQ(stat((dir + "/page.png").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);

    EXPECT_FALSE(write(dir + "/missing/page.png"));
    EXPECT_EQ(error, "No such file or directory");
    // A folder in the way of the file: the rename fails, nothing is left.
    std::system(("mkdir -p '" + dir + "/blocked.png/inner'").c_str());
    EXPECT_FALSE(write(dir + "/blocked.png"));
    EXPECT_EQ(error, "Is a directory");
    std::vector<std::string> names = FolderEntries(dir);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"blocked.png", "neu.png", "page.png", "verweis.png"}));
}

} // namespace
