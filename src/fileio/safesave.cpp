// SPDX-License-Identifier: GPL-3.0-or-later

#include "fileio/safesave.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void (*g_hookBeforeRename)() = nullptr;
bool g_noUnnamedTemp = false;

// Closes a descriptor when it goes out of scope.
class TFd
{
public:
    explicit TFd(int fd)
        : m_fd(fd)
    {
    }
    ~TFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return m_fd; }
    void Reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // close() reports the last write errors of some file systems.
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// While a temporary file has a name, a signal that would end the process
// removes it first, then ends the process as it would have. Only signals
// left at their default action are taken: a program's own handler stays.
const int kFatalSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGXFSZ, SIGXCPU};
char g_litter[PATH_MAX + 1];
volatile sig_atomic_t g_hasLitter = 0;

extern "C" void RemoveLitterAndDie(int sig)
{
    if (g_hasLitter)
        ::unlink(g_litter);
    g_hasLitter = 0;
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

class TLitterGuard
{
public:
    TLitterGuard() = default;
    ~TLitterGuard() { Release(); }
    TLitterGuard(const TLitterGuard&) = delete;
    TLitterGuard& operator=(const TLitterGuard&) = delete;

    // Watches the named file until Release; a name too long to keep is
    // refused by the file system anyway.
    void Watch(const std::string& name)
    {
        Release();
        if (name.empty() || name.size() > PATH_MAX)
            return;
        std::memcpy(g_litter, name.c_str(), name.size() + 1);
        g_hasLitter = 1;
        struct sigaction ours = {};
        ours.sa_handler = RemoveLitterAndDie;
        sigemptyset(&ours.sa_mask);
        for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i) {
            struct sigaction old;
            m_taken[i] = ::sigaction(kFatalSignals[i], nullptr, &old) == 0 &&
                         old.sa_handler == SIG_DFL &&
                         ::sigaction(kFatalSignals[i], &ours, nullptr) == 0;
        }
    }

    void Release()
    {
        for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i) {
            if (m_taken[i])
                ::signal(kFatalSignals[i], SIG_DFL);
            m_taken[i] = false;
        }
        g_hasLitter = 0;
    }

private:
    bool m_taken[sizeof kFatalSignals / sizeof kFatalSignals[0]] = {};
};

std::string Folder(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The kernel's protected_symlinks rule: in a sticky folder that anyone may
// write to, a link is followed only when its owner is the follower or the
// folder's owner; anyone else could point it anywhere at any moment.
bool MayFollow(const std::string& link, const struct stat& linkStat)
{
    struct stat dir;
    if (::stat(Folder(link).c_str(), &dir) != 0)
        return false;
    if (!(dir.st_mode & S_ISVTX) || !(dir.st_mode & S_IWOTH))
        return true;
    return linkStat.st_uid == ::geteuid() || linkStat.st_uid == dir.st_uid;
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A short name, so that the temporary file fits beside a target whose own
// name has the longest length the file system allows.
std::string TempName(const std::string& folder)
{
    static std::mt19937 gen{std::random_device{}()};
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string s = folder + "/.tkv";
    for (int i = 0; i < 10; ++i)
        s += kChars[gen() % (sizeof kChars - 1)];
    return s;
}

// The unnamed file gets the name path: linkat through /proc needs no
// privilege, and fails (EEXIST) rather than replace anything.
bool LinkUnnamed(int fd, const std::string& path)
{
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool NameTempFile(int fd, const std::string& folder, std::string* name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = TempName(folder);
        if (LinkUnnamed(fd, *name))
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// A named temporary file, created exclusively; used where unnamed ones are
// not supported.
int CreateNamedTemp(const std::string& folder, std::string* name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = TempName(folder);
        const int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

mode_t CurrentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

void SyncFolder(const std::string& folder)
{
    TFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0)
        ::fsync(dir.Get());
}

} // namespace

void SetSafeSaveHookBeforeRename(void (*hook)())
{
    g_hookBeforeRename = hook;
}

void SetSafeSaveNoUnnamedTemp(bool on)
{
    g_noUnnamedTemp = on;
}

bool ResolveLinks(const std::string& path, std::string* resolved, int* err)
{
    std::string p = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            *resolved = p;
            return true;
        }
        if (!MayFollow(p, st)) {
            *err = EACCES;
            return false;
        }
        std::string target(static_cast<size_t>(PATH_MAX) + 1, '\0');
        const ssize_t n = ::readlink(p.c_str(), &target[0], target.size() - 1);
        if (n <= 0) {
            *err = n < 0 ? errno : ENOENT;
            return false;
        }
        target.resize(static_cast<size_t>(n));
        p = target[0] == '/' ? target : Folder(p) + "/" + target;
    }
    *err = ELOOP;
    return false;
}

TSaveStep SaveFileSafely(const std::string& path, const std::string& bytes, int* err)
{
    *err = 0;
    std::string target;
    if (!ResolveLinks(path, &target, err))
        return TSaveStep::Create;
    const std::string folder = Folder(target);

    // Unnamed until it is complete: a process that dies while writing
    // leaves nothing behind. Where the file system has no unnamed files, a
    // named one created exclusively; either way only its descriptor is used.
    std::string tempName;
    TFd fd(g_noUnnamedTemp ? -1 : ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (g_noUnnamedTemp)
        errno = EOPNOTSUPP;
    const bool unnamed = fd.Get() >= 0;
    if (!unnamed && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        fd.Reset(CreateNamedTemp(folder, &tempName));
    if (fd.Get() < 0) {
        *err = errno;
        return TSaveStep::Create;
    }
    TLitterGuard guard;
    guard.Watch(tempName);
    auto fail = [&](TSaveStep step) {
        *err = errno;
        if (!tempName.empty())
            ::unlink(tempName.c_str());
        guard.Release();
        return step;
    };

    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        // Root may hand the file back to its owner; others keep their own.
        if (::fchown(fd.Get(), old.st_uid, old.st_gid) != 0)
            (void)::fchown(fd.Get(), static_cast<uid_t>(-1), old.st_gid);
        ::fchmod(fd.Get(), old.st_mode & 07777);
    } else {
        ::fchmod(fd.Get(), 0666 & ~CurrentUmask());
    }

    if (!WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0)
        return fail(TSaveStep::Write);
    if (g_hookBeforeRename)
        g_hookBeforeRename();
    if (unnamed && !exists) {
        // A new file takes its name in one step, or not at all.
        if (LinkUnnamed(fd.Get(), target)) {
            if (!fd.Close())
                return fail(TSaveStep::Write);
            SyncFolder(folder);
            return TSaveStep::Done;
        }
        if (errno != EEXIST)
            return fail(TSaveStep::Rename);
    }
    // From here to the rename are a few system calls: the only moment a
    // process that dies by a signal it cannot catch leaves a temporary file.
    if (unnamed) {
        if (!NameTempFile(fd.Get(), folder, &tempName)) {
            tempName.clear();
            return fail(TSaveStep::Create);
        }
        guard.Watch(tempName);
    }
    if (!fd.Close())
        return fail(TSaveStep::Write);

    if (::rename(tempName.c_str(), target.c_str()) != 0)
        return fail(TSaveStep::Rename);
    guard.Release();

    // The rename itself must reach the disk, or a crash may bring the old
    // file back (or none).
    SyncFolder(folder);
    return TSaveStep::Done;
}

bool SaveFileSafely(const std::string& path, const std::string& bytes, std::string* error)
{
    int err = 0;
    if (SaveFileSafely(path, bytes, &err) == TSaveStep::Done)
        return true;
    *error = std::strerror(err);
    return false;
}
