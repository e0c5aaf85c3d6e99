// SPDX-License-Identifier: GPL-3.0-or-later

#include "fileio/wholefile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void (*g_hookAfterRead)(const std::string& path) = nullptr;

// Fills *bytes from fd up to one byte past maxBytes; errno on failure.
int ReadUpTo(int fd, size_t maxBytes, std::string* bytes)
{
    char buf[65536];
    while (bytes->size() <= maxBytes) {
        const size_t want = std::min(sizeof buf, maxBytes + 1 - bytes->size());
        const ssize_t n = ::read(fd, buf, want);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return 0;
        bytes->append(buf, static_cast<size_t>(n));
    }
    return EFBIG;
}

int ReadOpened(int fd, size_t maxBytes, std::string* bytes)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    if (S_ISREG(st.st_mode)) {
        if (static_cast<unsigned long long>(st.st_size) > maxBytes)
            return EFBIG;
        bytes->reserve(static_cast<size_t>(st.st_size));
    }
    return ReadUpTo(fd, maxBytes, bytes);
}

} // namespace

void SetReadWholeFileHook(void (*hook)(const std::string& path))
{
    g_hookAfterRead = hook;
}

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string* bytes, int* err)
{
    bytes->clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *err = errno;
    } else {
        *err = ReadOpened(fd, maxBytes, bytes);
        ::close(fd);
    }
    if (*err != 0)
        std::string().swap(*bytes);
    if (g_hookAfterRead)
        g_hookAfterRead(path);
    return *err == 0;
}
