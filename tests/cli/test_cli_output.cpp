// SPDX-License-Identifier: GPL-3.0-or-later
// tkv-calc whose standard output cannot take what it writes: a script must
// see status 1 and a message naming the output, never 0 with nothing.
#include "clirun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
