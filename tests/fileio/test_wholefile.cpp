// SPDX-License-Identifier: GPL-3.0-or-later
// The capped whole-file read: a file up to the cap whole, anything larger or
// no file to read refused with errno and nothing handed back.
#include "fileio/wholefile.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

using fileiotest::Put;
using fileiotest::TTempFolder;

TEST(WholeFile, ReadsUpToTheCapAndRefusesMore)
{
    const std::string nul("1\r\n\0\r\n", 6);
    const std::string big(200000, 'x'); // more than one read's buffer
    const struct
    {
        const char* name;
        std::string content;
        size_t cap;
        bool read;
    } cases[] = {
        {"empty", "", 10, true},
        {"empty, cap 0", "", 0, true},
        {"NUL bytes kept", nul, 6, true},
        {"one byte over", nul, 5, false},
        {"several reads", big, big.size(), true},
        {"several reads, one over", big, big.size() - 1, false},
    };
    for (const auto& k : cases) {
        TTempFolder dir;
        Put(dir / "f", k.content);
        std::string bytes = "stale";
        int err = -1;
        EXPECT_EQ(ReadWholeFile(dir / "f", k.cap, &bytes, &err), k.read) << k.name;
        EXPECT_EQ(err, k.read ? 0 : EFBIG) << k.name;
        EXPECT_EQ(bytes, k.read ? k.content : "") << k.name;
    }
}

TEST(WholeFile, RefusesWhatIsNoFileToRead)
{
    TTempFolder dir;
    Put(dir / "datei", "x");
    ASSERT_EQ(::mkdir((dir / "ordner").c_str(), 0755), 0);
    const struct
    {
        std::string path;
        int err;
    } cases[] = {
        {dir / "fehlt.tkv", ENOENT},
        {dir / "ordner", EISDIR},
        {dir / "datei/darin", ENOTDIR},
    };
    for (const auto& k : cases) {
        std::string bytes = "stale";
        int err = 0;
        EXPECT_FALSE(ReadWholeFile(k.path, 1000, &bytes, &err)) << k.path;
        EXPECT_EQ(err, k.err) << k.path;
        EXPECT_EQ(bytes, "") << k.path;
    }
}

TEST(WholeFile, LargeFileAndEndlessDeviceAreRefused)
{
    // A sparse 4 GiB file, and a device that never ends: the read stops at
    // the cap.
    TTempFolder dir;
    Put(dir / "gross.tkv", "1\r\n");
    ASSERT_EQ(::truncate((dir / "gross.tkv").c_str(), 4LL << 30), 0);
    for (const std::string& path : {dir / "gross.tkv", std::string("/dev/zero")}) {
        std::string bytes;
        int err = 0;
        EXPECT_FALSE(ReadWholeFile(path, 16 * 1024 * 1024, &bytes, &err)) << path;
        EXPECT_EQ(err, EFBIG) << path;
        EXPECT_EQ(bytes, "") << path;
    }
}

std::vector<std::string> g_reads;

void CountRead(const std::string& path)
{
    g_reads.push_back(path);
}

TEST(WholeFile, HookSeesEveryRead)
{
    TTempFolder dir;
    Put(dir / "a", "a");
    g_reads.clear();
    SetReadWholeFileHook(CountRead);
    std::string bytes;
    int err = 0;
    ReadWholeFile(dir / "a", 10, &bytes, &err);
    ReadWholeFile(dir / "fehlt", 10, &bytes, &err);
    SetReadWholeFileHook(nullptr);
    ReadWholeFile(dir / "a", 10, &bytes, &err);
    EXPECT_EQ(g_reads, (std::vector<std::string>{dir / "a", dir / "fehlt"}));
}

} // namespace
