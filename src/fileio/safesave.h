// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_FILEIO_SAFESAVE_H
#define TKV_FILEIO_SAFESAVE_H

#include <string>

// Where a safe save stopped.
enum class TSaveStep
{
    Done,
    Create, // no temporary file could be made beside the target
    Write,  // writing or syncing the bytes failed (a full disk, say)
    Rename  // the temporary file could not take the target's place
};

// Replaces the file at path (UTF-8 or the file system's bytes) by bytes so
// that at every moment the path holds either the old or the whole new
// content: an unnamed temporary file in the target's folder, written through
// its own descriptor and synced, gets a name only to be renamed over the
// target (a new target gets its name directly); then the folder is synced.
// The temporary name is short (".tkv" and ten characters), so targets with
// the longest names fit. Where the file system has no unnamed files, a named
// one is removed on every failure and on every fatal signal left at its
// default action. A symbolic link as target is followed as ResolveLinks
// does, so the file it points to gets the new content and the link stays.
// Owner, group and permissions of an existing target are kept where
// permitted; a new file gets 0666 less the umask. On every failure *err
// gets errno (EACCES for a link that must not be followed).
TSaveStep SaveFileSafely(const std::string& path, const std::string& bytes, int* err);

// The same for callers that only tell the reason: false with the system's
// text for errno (strerror) in *error.
bool SaveFileSafely(const std::string& path, const std::string& bytes, std::string* error);

// Follows the symbolic links at path to the file they end in (which need
// not exist yet) into *resolved. Refuses with EACCES, as the kernel's
// protected_symlinks rule does, a link in a sticky folder that anyone may
// write to (/tmp) whose owner is neither the caller nor the folder's owner:
// its owner could point it at any file between a check and a write.
// ELOOP after 40 links.
bool ResolveLinks(const std::string& path, std::string* resolved, int* err);

// Tests only: called after the bytes are written and synced, before the
// temporary file is named and renamed (to die there, for example). Null to
// switch off.
void SetSafeSaveHookBeforeRename(void (*hook)());

// Tests only: behave as on a file system without unnamed files.
void SetSafeSaveNoUnnamedTemp(bool on);

#endif
