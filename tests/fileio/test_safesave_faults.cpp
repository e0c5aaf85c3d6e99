// SPDX-License-Identifier: GPL-3.0-or-later
// The safe save under faults: targets with the longest legal names, a
// process ended by a signal while its temporary file has a name, and
// symbolic links that someone else may swap.
#include "fileio/safesave.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

namespace {

using fileiotest::Entries;
using fileiotest::Put;
using fileiotest::Slurp;
using fileiotest::TTempFolder;
using Names = std::vector<std::string>;

// Every test here may switch the unnamed files off; none leaves it so.
class SafeSaveFaults : public ::testing::Test
{
protected:
    void TearDown() override
    {
        SetSafeSaveNoUnnamedTemp(false);
        SetSafeSaveHookBeforeRename(nullptr);
    }
};

} // namespace

TEST_F(SafeSaveFaults, LongestLegalNamesAreSaved)
{
    for (const bool named : {false, true}) {
        for (const size_t length : {245u, 250u, 255u}) {
            for (const bool exists : {false, true}) {
                SCOPED_TRACE(std::to_string(length) + (named ? " named" : " unnamed") +
                             (exists ? " over an old file" : " new"));
                SetSafeSaveNoUnnamedTemp(named);
                TTempFolder dir;
                const std::string name = std::string(length - 4, 'a') + ".pdf";
                if (exists)
                    Put(dir / name, "alt");
                int err = 0;
                EXPECT_EQ(SaveFileSafely(dir / name, "neu", &err), TSaveStep::Done);
                EXPECT_EQ(err, 0) << std::strerror(err);
                EXPECT_EQ(Slurp(dir / name), "neu");
                EXPECT_EQ(Entries(dir.Path()), Names{name});
            }
        }
    }
}

namespace {

int g_signal = 0;
void RaiseSignal()
{
    ::raise(g_signal);
}

} // namespace

// Without unnamed files the temporary file has a name from the start: a
// signal that ends the process must take it along.
TEST_F(SafeSaveFaults, FatalSignalLeavesTheOldFileAndNoLitter)
{
    for (const bool named : {true, false}) {
        for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGXFSZ}) {
            SCOPED_TRACE(std::string(strsignal(sig)) + (named ? " named" : " unnamed"));
            TTempFolder dir;
            const std::string path = dir / "out.pdf";
            Put(path, "alt");
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                SetSafeSaveNoUnnamedTemp(named);
                g_signal = sig;
                SetSafeSaveHookBeforeRename(RaiseSignal);
                int err = 0;
                SaveFileSafely(path, "neu", &err);
                ::_exit(3); // not reached
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), sig);
            EXPECT_EQ(Entries(dir.Path()), Names{"out.pdf"});
            EXPECT_EQ(Slurp(path), "alt");
        }
    }
}

TEST_F(SafeSaveFaults, ProgramsOwnSignalHandlerStays)
{
    TTempFolder dir;
    SetSafeSaveNoUnnamedTemp(true);
    static int seen = 0;
    auto* old = std::signal(SIGTERM, [](int) { seen = 1; });
    g_signal = SIGTERM;
    SetSafeSaveHookBeforeRename(RaiseSignal);
    int err = 0;
    EXPECT_EQ(SaveFileSafely(dir / "out.pdf", "neu", &err), TSaveStep::Done);
    std::signal(SIGTERM, old);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(Slurp(dir / "out.pdf"), "neu");
    EXPECT_EQ(Entries(dir.Path()), Names{"out.pdf"});
}

// Links whose owner is another user; lchown needs root (as in CI).
TEST_F(SafeSaveFaults, LinkInStickyWorldWritableFolderIsFollowedOnlyAsTheKernelWould)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a link to another owner";
    const uid_t other = 65534;
    const struct
    {
        const char* name;
        mode_t folderMode;
        uid_t linkOwner;
        uid_t folderOwner;
        bool followed;
    } cases[] = {
        {"sticky, anyone writes, another's link", 01777, other, 0, false},
        {"sticky, anyone writes, own link", 01777, 0, 0, true},
        {"sticky, anyone writes, the folder owner's link", 01777, other, other, true},
        {"not sticky", 0777, other, 0, true},
        {"sticky, only the owner writes", 01755, other, 0, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TTempFolder dir;
        Put(dir / "passwd", "geheim");
        const std::string shared = dir / "tmp";
        ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(shared.c_str(), k.folderMode), 0);
        ASSERT_EQ(::chown(shared.c_str(), k.folderOwner, k.folderOwner), 0);
        const std::string link = shared + "/wand.tkv";
        ASSERT_EQ(::symlink((dir / "passwd").c_str(), link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), k.linkOwner, k.linkOwner), 0);
        int err = 0;
        const TSaveStep step = SaveFileSafely(link, "Bauteil", &err);
        std::string resolved;
        int resolveErr = 0;
        EXPECT_EQ(ResolveLinks(link, &resolved, &resolveErr), k.followed);
        if (k.followed) {
            EXPECT_EQ(step, TSaveStep::Done);
            EXPECT_EQ(Slurp(dir / "passwd"), "Bauteil");
            EXPECT_EQ(resolved, dir / "passwd");
        } else {
            EXPECT_EQ(step, TSaveStep::Create);
            EXPECT_EQ(err, EACCES);
            EXPECT_EQ(resolveErr, EACCES);
            EXPECT_EQ(Slurp(dir / "passwd"), "geheim");
        }
    }
}
