// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_APP_RAWARGS_H
#define TKV_APP_RAWARGS_H

#include <wx/string.h>

// The command line as the system gave it, before any conversion: a file
// name need not be UTF-8 (Latin-1 from an old share) and is still a valid
// path with exactly those bytes.
void SetRawArguments(int argc, char** argv);

// The first argument that is no option ("-..."), as a file name whose
// fn_str() gives back its bytes; empty when there is none or no raw
// arguments were set.
wxString RawFileArgument();

#endif
