// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_TESTS_SUPPORT_SIMPARAMS_H
#define TKV_TESTS_SUPPORT_SIMPARAMS_H

#include "calc/simsweep.h"

#include <wx/string.h>

#include <initializer_list>

namespace simparams {

// Simulation parameters from the ten texts of the toolbar's fields, read as
// the toolbar reads them.
inline TSimParams FromTexts(std::initializer_list<const char*> texts)
{
    wxString t[TSimParams::kCount];
    int i = 0;
    for (const char* text : texts)
        if (i < TSimParams::kCount)
            t[i++] = wxString::FromUTF8(text);
    return TSimParams::FromTexts(t);
}

} // namespace simparams

#endif
