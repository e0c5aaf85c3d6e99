// SPDX-License-Identifier: GPL-3.0-or-later
// The project data as the page's header, the print and the reports show it.
#ifndef TKV_FORMAT_PROJECTTEXTS_H
#define TKV_FORMAT_PROJECTTEXTS_H

#include "model/componentsettings.h"

#include <wx/string.h>

#include <vector>

// "Bauvorhaben: ..." for each value given, in the dialog's order; empty
// when none is.
std::vector<wxString> ProjectLines(const TProjectData& project);

#endif
