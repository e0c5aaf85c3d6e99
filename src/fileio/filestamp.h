// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_FILEIO_FILESTAMP_H
#define TKV_FILEIO_FILESTAMP_H

#include <cstddef>
#include <cstdint>
#include <string>

// What tells one state of a file from another: another program's save
// (a new inode by its rename, or the same inode written in place within
// the same second and size) changes at least one of these.
struct TFileStamp
{
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t mtimeNs = 0; // modification time, ns since the epoch
    std::uint64_t hash = 0;   // FNV-1a of the content; 0 when not read

    bool operator==(const TFileStamp& o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               mtimeNs == o.mtimeNs && hash == o.hash;
    }
    bool operator!=(const TFileStamp& o) const { return !(*this == o); }
};

// The stamp of the file at path (links followed); the content is hashed
// when the file has at most maxHashBytes. A path that cannot be examined
// gives a stamp with exists false.
TFileStamp StampFile(const std::string& path, size_t maxHashBytes);

#endif
