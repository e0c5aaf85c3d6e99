// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_TESTS_CLI_CLIRUN_H
#define TKV_TESTS_CLI_CLIRUN_H

// Runs the built tkv-calc from the source tree in a temporary folder of its
// own and hands back its exit status and output.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace clirun {

struct CliResult
{
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CliRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char dir[] = "/tmp/tkv-cli-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
    }
    void TearDown() override
    {
        std::remove((m_dir + "/out").c_str());
        std::remove((m_dir + "/err").c_str());
        rmdir(m_dir.c_str());
    }

    // args go into the shell command as they are; the working directory is
    // the source tree, so examples/... resolves.
    CliResult Run(const std::string& args)
    {
        const std::string cmd = "cd '" TKV_SOURCE_DIR "' && '" TKV_BINARY_DIR
                                "/src/cli/tkv-calc' " +
                                args + " >'" + m_dir + "/out' 2>'" + m_dir + "/err'";
        CliResult r;
        const int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = ReadAll(m_dir + "/out");
        r.err = ReadAll(m_dir + "/err");
        return r;
    }

    std::string m_dir;
};

} // namespace clirun

#endif
