// SPDX-License-Identifier: GPL-3.0-or-later
// The safe save: at every moment the path holds the old or the whole new
// content, links stay links, an existing file keeps its mode and owner, and
// a failure or a death on the way leaves the old file and no litter.
#include "fileio/safesave.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

namespace {

using fileiotest::Entries;
using fileiotest::Put;
using fileiotest::Slurp;
using fileiotest::TTempFolder;
using Names = std::vector<std::string>;

mode_t ModeOf(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool IsLink(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(SafeSave, NewFileGetsTheUmaskAndAnOldOneItsContentReplaced)
{
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        TTempFolder dir;
        const mode_t old = ::umask(mask);
        int err = -1;
        const TSaveStep step = SaveFileSafely(dir / "neu.tkv", "erste Fassung\r\n", &err);
        ::umask(old);
        ASSERT_EQ(step, TSaveStep::Done) << mask;
        EXPECT_EQ(err, 0);
        EXPECT_EQ(ModeOf(dir / "neu.tkv"), 0666 & ~mask) << std::oct << mask;

        // Shorter and then empty: nothing of the old content is left.
        ASSERT_EQ(SaveFileSafely(dir / "neu.tkv", "kurz", &err), TSaveStep::Done);
        EXPECT_EQ(Slurp(dir / "neu.tkv"), "kurz");
        ASSERT_EQ(SaveFileSafely(dir / "neu.tkv", "", &err), TSaveStep::Done);
        EXPECT_EQ(Slurp(dir / "neu.tkv"), "");
        EXPECT_EQ(Entries(dir.Path()), Names{"neu.tkv"});
    }
}

TEST(SafeSave, ExistingFileKeepsItsMode)
{
    TTempFolder dir;
    const std::string path = dir / "wand.tkv";
    for (const mode_t mode :
         {mode_t(0600), mode_t(0640), mode_t(0604), mode_t(0444), mode_t(0755)}) {
        Put(path, "alt");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        int err = 0;
        ASSERT_EQ(SaveFileSafely(path, "neu", &err), TSaveStep::Done) << std::oct << mode;
        EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
        EXPECT_EQ(Slurp(path), "neu");
        ::unlink(path.c_str());
    }
}

TEST(SafeSave, ExistingFileKeepsOwnerAndGroupWherePermitted)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another owner";
    TTempFolder dir;
    const std::string path = dir / "wand.tkv";
    Put(path, "alt");
    ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    int err = 0;
    ASSERT_EQ(SaveFileSafely(path, "neu", &err), TSaveStep::Done);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(Slurp(path), "neu");
}

TEST(SafeSave, SymbolicLinksAreFollowedAndStayLinks)
{
    const struct
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links; // link, what it points to
        const char* file;                                       // where the content must land
        bool exists;                                            // the file is there before the save
    } cases[] = {
        {"relative", {{"verweis.tkv", "echt.tkv"}}, "echt.tkv", true},
        {"into a folder", {{"verweis.tkv", "sub/echt.tkv"}}, "sub/echt.tkv", true},
        {"chain",
         {{"verweis.tkv", "mitte.tkv"}, {"mitte.tkv", "sub/echt.tkv"}},
         "sub/echt.tkv",
         true},
        {"dangling", {{"verweis.tkv", "sub/neu.tkv"}}, "sub/neu.tkv", false},
        {"absolute", {{"verweis.tkv", "<dir>/sub/echt.tkv"}}, "sub/echt.tkv", true},
    };
    for (const auto& k : cases) {
        TTempFolder dir;
        ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
        if (k.exists)
            Put(dir / k.file, "alt");
        for (const auto& [link, target] : k.links) {
            std::string to = target;
            if (to.rfind("<dir>", 0) == 0)
                to = dir.Path() + to.substr(5);
            ASSERT_EQ(::symlink(to.c_str(), (dir / link).c_str()), 0);
        }
        const Names before = Entries(dir.Path());
        const Names beforeSub = Entries(dir / "sub");
        int err = 0;
        ASSERT_EQ(SaveFileSafely(dir / "verweis.tkv", "neu", &err), TSaveStep::Done) << k.name;
        EXPECT_EQ(Slurp(dir / k.file), "neu") << k.name;
        for (const auto& [link, target] : k.links)
            EXPECT_TRUE(IsLink(dir / link)) << k.name << ": " << link;
        // Only the file the links end in is new, and no temporary file is left.
        EXPECT_EQ(Entries(dir.Path()), before) << k.name;
        Names expectedSub = beforeSub;
        if (!k.exists)
            expectedSub.push_back(std::string(k.file).substr(4));
        EXPECT_EQ(Entries(dir / "sub"), expectedSub) << k.name;
    }
}

void DieNow()
{
    ::raise(SIGKILL);
}

TEST(SafeSave, DeathBeforeTheRenameLeavesTheOldFileAndNoLitter)
{
    for (const bool exists : {true, false}) {
        TTempFolder dir;
        const std::string path = dir / "wand.tkv";
        if (exists)
            Put(path, "alt");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SetSafeSaveHookBeforeRename(DieNow);
            int err = 0;
            SaveFileSafely(path, "neu", &err);
            ::_exit(3); // not reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        EXPECT_EQ(Entries(dir.Path()), exists ? Names{"wand.tkv"} : Names{});
        EXPECT_EQ(Slurp(path), exists ? "alt" : "");
    }
}

// The save runs with the file size limited to limit bytes (0: none).
TSaveStep SaveLimited(const std::string& path, const std::string& bytes, rlim_t limit, int* err)
{
    struct rlimit old;
    ::getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    if (limit > 0)
        small.rlim_cur = limit;
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    const TSaveStep step = SaveFileSafely(path, bytes, err);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return step;
}

TEST(SafeSave, FailureNamesTheStepAndLeavesTheOldFileAndNoLitter)
{
    const struct
    {
        const char* name;
        const char* path;
        rlim_t limit;
        TSaveStep step;
        int err;
    } cases[] = {
        {"no folder", "fehlt/wand.tkv", 0, TSaveStep::Create, ENOENT},
        {"a file as folder", "alt.tkv/wand.tkv", 0, TSaveStep::Create, ENOTDIR},
        {"full disk", "alt.tkv", 10, TSaveStep::Write, EFBIG},
        {"a folder in the way", "ordner.tkv", 0, TSaveStep::Rename, EISDIR},
    };
    for (const auto& k : cases) {
        TTempFolder dir;
        Put(dir / "alt.tkv", "alt");
        ASSERT_EQ(::mkdir((dir / "ordner.tkv").c_str(), 0755), 0);
        Put(dir / "ordner.tkv/drin", "x");
        int err = 0;
        EXPECT_EQ(SaveLimited(dir / k.path, "neuer Inhalt, länger als zehn Bytes", k.limit, &err),
                  k.step)
            << k.name;
        EXPECT_EQ(err, k.err) << k.name;
        EXPECT_EQ(Slurp(dir / "alt.tkv"), "alt") << k.name;
        EXPECT_EQ(Entries(dir.Path()), (Names{"alt.tkv", "ordner.tkv"})) << k.name;
        EXPECT_EQ(Entries(dir / "ordner.tkv"), Names{"drin"}) << k.name;
    }
}

TEST(SafeSave, MessageVariantGivesTheSystemsReason)
{
    TTempFolder dir;
    std::string error = "unchanged";
    EXPECT_TRUE(SaveFileSafely(dir / "seite.pdf", std::string("%PDF-\0x", 7), &error));
    EXPECT_EQ(error, "unchanged");
    EXPECT_EQ(Slurp(dir / "seite.pdf"), std::string("%PDF-\0x", 7));
    EXPECT_FALSE(SaveFileSafely(dir / "fehlt/seite.pdf", "x", &error));
    EXPECT_EQ(error, "No such file or directory");
}

} // namespace
