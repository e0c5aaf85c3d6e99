// SPDX-License-Identifier: GPL-3.0-or-later
// What a document remembers of its file: the file opened through a link is
// the one saved, whatever another user points the link at in between, and
// that user's link in a shared sticky folder is never followed by a save.
// As root (as CI runs) the target is the real /etc/passwd, in a private
// mount namespace over a copy of /etc.
#include "document/diskstate.h"
#include "fileio/safesave.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs step in a child process; its exit status (0: fine, else the number
// of the check that failed; 77: cannot be done here).
int InChild(const std::function<int()>& step)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(step());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

const uid_t kOther = 65534;

// The other user's folder with its component file and a link to it; root
// opens the link, the other user (another process) points it at victim,
// root saves. Returns 0 when the victim kept its content and the save went
// to the file opened (or, in a sticky shared folder, was refused).
int SwapScenario(const std::string& base, const std::string& victim, bool sticky)
{
    const std::string folder = base + "/home";
    if (::mkdir(folder.c_str(), sticky ? 01777 : 0755) != 0 ||
        ::chmod(folder.c_str(), sticky ? 01777 : 0755) != 0)
        return 1;
    if (!sticky && ::chown(folder.c_str(), kOther, kOther) != 0)
        return 2;
    const std::string real = folder + "/echt.tkv";
    const std::string link = folder + "/wand.tkv";
    Put(real, "alt");
    if (::chown(real.c_str(), kOther, kOther) != 0 || ::symlink("echt.tkv", link.c_str()) != 0 ||
        ::lchown(link.c_str(), kOther, kOther) != 0)
        return 3;
    const std::string before = Slurp(victim);

    TDiskState disk;
    disk.Opened(wxString(link.c_str(), wxConvFile));
    const int swapped = InChild([&] {
        if (::setgid(kOther) != 0 || ::setuid(kOther) != 0)
            return 1;
        if (::unlink(link.c_str()) != 0 || ::symlink(victim.c_str(), link.c_str()) != 0)
            return 2;
        return 0;
    });
    if (swapped != 0)
        return 10 + swapped;

    // The file opened is unchanged: the document saves without a question.
    if (!sticky && disk.ChangedOnDisk(wxString(link.c_str(), wxConvFile)))
        return 22;
    int err = 0;
    const TSaveStep step =
        SaveFileSafely(disk.SavePath(wxString(link.c_str(), wxConvFile)), "Bauteil", &err);
    if (Slurp(victim) != before)
        return 20;
    if (sticky)
        return step == TSaveStep::Create && err == EACCES ? 0 : 21;
    return step == TSaveStep::Done && Slurp(real) == "Bauteil" ? 0 : 23;
}

class DiskState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root can act as another user";
        char dir[] = "/tmp/tkv-disk-XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        m_dir = dir;
        ASSERT_EQ(::chmod(dir, 0755), 0);
    }
    void TearDown() override
    {
        if (!m_dir.empty())
            std::system(("rm -rf '" + m_dir + "'").c_str());
    }
    std::string m_dir;
};

} // namespace

TEST_F(DiskState, LinkSwappedByAnotherUserDoesNotRedirectTheSave)
{
    for (const bool sticky : {false, true}) {
        SCOPED_TRACE(sticky ? "sticky shared folder" : "the other user's folder");
        const std::string base = m_dir + (sticky ? "/s" : "/h");
        ASSERT_EQ(::mkdir(base.c_str(), 0755), 0);
        const std::string victim = base + "/passwd";
        Put(victim, "root:x:0:0::/root:/bin/sh\n");
        EXPECT_EQ(InChild([&] { return SwapScenario(base, victim, sticky); }), 0);
    }
}

TEST_F(DiskState, RootsSaveLeavesEtcPasswdAloneInAPrivateMountNamespace)
{
    for (const bool sticky : {false, true}) {
        SCOPED_TRACE(sticky ? "sticky shared folder" : "the other user's folder");
        const std::string base = m_dir + (sticky ? "/ns" : "/nh");
        ASSERT_EQ(::mkdir(base.c_str(), 0755), 0);
        const int status = InChild([&] {
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return 77;
            const std::string copy = base + "/etc";
            if (std::system(("cp -a /etc '" + copy + "' 2>/dev/null").c_str()) != 0 ||
                ::mount(copy.c_str(), "/etc", nullptr, MS_BIND, nullptr) != 0)
                return 77;
            return SwapScenario(base, "/etc/passwd", sticky);
        });
        if (status == 77)
            GTEST_SKIP() << "no private mount namespace here";
        EXPECT_EQ(status, 0);
    }
}
