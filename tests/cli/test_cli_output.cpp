// SPDX-License-Identifier: GPL-3.0-or-later
// tkv-calc whose standard output cannot take what it writes: a script must
// see status 1 and a message naming the output, never 0 with nothing.
#include "clirun.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The names in a folder, hidden ones too, sorted; "out" and "err" of the
// runs left out.
std::vector<std::string> Entries(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != ".." && n != "out" && n != "err")
                names.push_back(n);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class CliOutputTest : public clirun::CliRunTest
{
protected:
    // Runs tkv-calc with standard output sent where redirect says (a shell
    // redirection); standard error is kept.
    clirun::CliResult RunTo(const std::string& args, const std::string& redirect)
    {
        const std::string cmd = "cd '" TKV_SOURCE_DIR "' && '" TKV_BINARY_DIR
                                "/src/cli/tkv-calc' " +
                                args + " " + redirect + " 2>'" + m_dir + "/err'";
        clirun::CliResult r;
        const int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = clirun::ReadAll(m_dir + "/err");
        return r;
    }
};

const char* const kModes[] = {
    "examples/einschichtig.tkv",
    "--json examples/einschichtig.tkv",
    "--json examples/einschichtig.tkv examples/einschichtig.tkv",
    "--sweep examples/einschichtig.tkv", // about 450 kB: fails while writing
    "--help",
};

} // namespace

TEST_F(CliOutputTest, FullOrClosedOutputIsAnErrorNamingTheOutput)
{
    for (const char* redirect : {">/dev/full", ">&-"}) {
        for (const char* args : kModes) {
            SCOPED_TRACE(std::string(args) + " " + redirect);
            const clirun::CliResult r = RunTo(args, redirect);
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find("tkv-calc: Standardausgabe: nicht vollständig geschrieben"),
                      std::string::npos)
                << r.err;
        }
    }
}

TEST_F(CliOutputTest, WritableOutputStaysSuccessAndComplete)
{
    for (const char* args : kModes) {
        SCOPED_TRACE(args);
        const clirun::CliResult r = RunTo(args, ">'" + m_dir + "/out'");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_FALSE(clirun::ReadAll(m_dir + "/out").empty());
    }
}

// A closed standard output must not hand its descriptor to a file opened
// later: the PDF gets no report text and the run still succeeds (nothing
// was meant for standard output).
TEST_F(CliOutputTest, ClosedOutputDoesNotLeakIntoAnExport)
{
    const std::string pdf = m_dir + "/p.pdf";
    const clirun::CliResult r = RunTo("--pdf '" + pdf + "' examples/einschichtig.tkv", ">&-");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string bytes = clirun::ReadAll(pdf);
    EXPECT_EQ(bytes.compare(0, 5, "%PDF-"), 0);
    std::remove(pdf.c_str());
}

// Exports take the component files' safe save: the longest legal names, an
// existing file's mode kept, no temporary file left by a run killed before
// its rename.
TEST_F(CliOutputTest, ExportsAreSavedSafely)
{
    const struct
    {
        const char* mode;
        const char* ext;
    } exports[] = {{"--pdf", ".pdf"}, {"--render", ".png"}, {"--render", ".svg"}};
    for (const auto& e : exports) {
        SCOPED_TRACE(std::string(e.mode) + " " + e.ext);
        const std::string name = std::string(255 - std::strlen(e.ext), 'a') + e.ext;
        const std::string path = m_dir + "/" + name;
        const std::string args = std::string(e.mode) + " '" + path + "' examples/einschichtig.tkv";
        clirun::CliResult r = RunTo(args, ">/dev/null");
        EXPECT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
        r = RunTo(args, ">/dev/null");
        EXPECT_EQ(r.status, 0) << r.err;
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(Entries(m_dir), std::vector<std::string>{name});
        std::remove(path.c_str());
    }
}

TEST_F(CliOutputTest, ExportKilledWhileSyncingLeavesNoTemporaryFile)
{
    if (std::system("strace -V >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is not installed";
    for (const char* mode : {"--pdf out.pdf", "--render out.png"}) {
        SCOPED_TRACE(mode);
        const std::string cmd = "cd '" + m_dir +
                                "' && strace -qq -f -o /dev/null -e trace=fsync -e "
                                "inject=fsync:signal=KILL '" TKV_BINARY_DIR "/src/cli/tkv-calc' " +
                                mode +
                                " '" TKV_SOURCE_DIR "/examples/einschichtig.tkv' 2>/dev/null";
        const int raw = std::system(cmd.c_str());
        EXPECT_NE(raw, 0);
        EXPECT_EQ(Entries(m_dir), std::vector<std::string>{});
    }
}
