// SPDX-License-Identifier: GPL-3.0-or-later

#include "fileio/safesave.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void (*g_hookBeforeRename)() = nullptr;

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

std::string Folder(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends in, even when it does not exist
// yet (a link to a file still to be made).
std::string FollowLinks(std::string path)
{
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string target(static_cast<size_t>(PATH_MAX) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), &target[0], target.size() - 1);
        if (n <= 0)
            return path;
        target.resize(static_cast<size_t>(n));
        path = target[0] == '/' ? target : Folder(path) + "/" + target;
    }
    return path;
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

std::string RandomSuffix()
{
    static std::mt19937 gen{std::random_device{}()};
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string s;
    for (int i = 0; i < 8; ++i)
        s += kChars[gen() % (sizeof kChars - 1)];
    return s;
}

// The unnamed file gets a name beside the target: linkat through /proc
// needs no privilege. Fails where the file system has no unnamed files.
bool NameTempFile(int fd, const std::string& base, std::string* name)
{
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = base + RandomSuffix();
        if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name->c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// A named temporary file, created exclusively; used where unnamed ones are
// not supported.
int CreateNamedTemp(const std::string& base, std::string* name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = base + RandomSuffix();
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

} // namespace

void SetSafeSaveHookBeforeRename(void (*hook)())
{
    g_hookBeforeRename = hook;
}

TSaveStep SaveFileSafely(const std::string& path, const std::string& bytes, int* err)
{
    const std::string target = FollowLinks(path);
    const std::string folder = Folder(target);
    const size_t slash = target.rfind('/');
    const std::string base =
        folder + "/.~" + (slash == std::string::npos ? target : target.substr(slash + 1)) + ".";
    *err = 0;

    // Unnamed until it is complete: a process that dies while writing
    // leaves nothing behind. Where the file system has no unnamed files, a
    // named one created exclusively; either way only its descriptor is used.
    std::string tempName;
    TFd fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    const bool unnamed = fd.Get() >= 0;
    if (!unnamed && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        fd.Reset(CreateNamedTemp(base, &tempName));
    if (fd.Get() < 0) {
        *err = errno;
        return TSaveStep::Create;
    }
    auto fail = [&](TSaveStep step) {
        *err = errno;
        if (!tempName.empty())
            ::unlink(tempName.c_str());
        return step;
    };

    struct stat old;
    if (::stat(target.c_str(), &old) == 0) {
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
    // From here to the rename are two system calls: the only moment a
    // process that dies leaves a temporary file.
    if (unnamed && !NameTempFile(fd.Get(), base, &tempName)) {
        tempName.clear();
        return fail(TSaveStep::Create);
    }
    if (!fd.Close())
        return fail(TSaveStep::Write);

    if (::rename(tempName.c_str(), target.c_str()) != 0)
        return fail(TSaveStep::Rename);

    // The rename itself must reach the disk, or a crash may bring the old
    // file back (or none).
    TFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0)
        ::fsync(dir.Get());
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
