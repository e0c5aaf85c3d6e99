// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/projecttexts.h"

std::vector<wxString> ProjectLines(const TProjectData& p)
{
    const std::pair<const char*, const wxString*> values[] = {{"Bauvorhaben", &p.site},
                                                              {"Bauteil", &p.component},
                                                              {"Bearbeiter", &p.author},
                                                              {"Datum", &p.date},
                                                              {"Bemerkung", &p.remark}};
    std::vector<wxString> lines;
    for (const auto& [name, value] : values)
        if (!value->empty())
            lines.push_back(wxString(name) + ": " + *value);
    return lines;
}
