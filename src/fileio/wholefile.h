// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_FILEIO_WHOLEFILE_H
#define TKV_FILEIO_WHOLEFILE_H

#include <cstddef>
#include <string>

// Reads the file at path (the file system's bytes) whole into *bytes, with
// one open and one pass. Refuses, with *bytes empty and *err set to errno:
// a file that cannot be opened or read (the system's errno), a folder
// (EISDIR), more than maxBytes (EFBIG). A regular file is measured before
// reading; anything else (a file still growing, a device that never ends)
// is read no further than one byte past maxBytes.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string* bytes, int* err);

// Tests only: called at the end of every ReadWholeFile with its path, to
// count the reads or to change the file after one. Null to switch off.
void SetReadWholeFileHook(void (*hook)(const std::string& path));

#endif
