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
// target; then the folder is synced. A symbolic link as target is followed,
// so the file it points to gets the new content and the link stays. Owner,
// group and permissions of an existing target are kept where permitted. On
// every failure the temporary file is removed and *err gets errno.
TSaveStep SaveFileSafely(const std::string& path, const std::string& bytes, int* err);

// The same for callers that only tell the reason: false with the system's
// text for errno (strerror) in *error.
bool SaveFileSafely(const std::string& path, const std::string& bytes, std::string* error);

// Tests only: called after the bytes are written and synced, before the
// temporary file is named and renamed (to die there, for example). Null to
// switch off.
void SetSafeSaveHookBeforeRename(void (*hook)());

#endif
