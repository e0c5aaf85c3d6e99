// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/stdoutguard.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace {

bool g_failed = false;
int g_errno = 0;
bool g_closedAtStart = false;

void Fail(int err)
{
    if (!g_failed) {
        g_failed = true;
        g_errno = g_closedAtStart ? EBADF : err;
    }
}

} // namespace

void GuardStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // Standard output on /dev/full: the first write fails, as it would
        // have on the closed descriptor, while a run that writes nothing
        // there (an export) still succeeds.
        g_closedAtStart = g_closedAtStart || fd == 1;
        const int null = ::open(fd == 1 ? "/dev/full" : "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
    // A reader that left is a write error like any other, reported by
    // status and message, not a silent death by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
}

bool StdoutOk()
{
    if (!g_failed && (!std::cout || std::ferror(stdout))) {
        // errno may have moved on since; a second flush tells the reason.
        std::clearerr(stdout);
        errno = 0;
        Fail(std::fflush(stdout) != 0 && errno ? errno : EIO);
    }
    return !g_failed;
}

int StdoutFinish(int status)
{
    errno = 0;
    std::cout.flush();
    if (std::fflush(stdout) != 0 || !std::cout || std::ferror(stdout))
        Fail(errno ? errno : EIO);
    // close() reports the last write errors of some file systems (NFS).
    errno = 0;
    if (std::fclose(stdout) != 0)
        Fail(errno ? errno : EIO);
    if (!g_failed)
        return status;
    std::cerr << "tkv-calc: Standardausgabe: nicht vollständig geschrieben ("
              << std::strerror(g_errno) << ")" << std::endl;
    return status > 1 ? status : 1;
}
