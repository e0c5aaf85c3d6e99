// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/rawargs.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_args;

} // namespace

void SetRawArguments(int argc, char** argv)
{
    g_args.clear();
    for (int i = 1; i < argc && argv[i]; ++i)
        g_args.emplace_back(argv[i]);
}

wxString RawFileArgument()
{
    for (const std::string& a : g_args) {
        if (a.empty() || a[0] == '-')
            continue;
        // The file-name conversion keeps bytes that are no UTF-8 as escapes
        // and turns them back on the way to the system.
        const wxString name(a.c_str(), *wxConvFileName);
        if (!name.empty() && std::string(name.fn_str()) == a)
            return name;
        return wxString();
    }
    return wxString();
}
