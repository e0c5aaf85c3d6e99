// SPDX-License-Identifier: GPL-3.0-or-later
// A window-free object that uses one symbol of the window library: the link
// check must refuse it.
#include <wx/gdicmn.h>

int UsesAWindowSymbol()
{
    const wxRect a(0, 0, 1, 1), b(1, 1, 2, 2);
    return a.Union(b).width;
}
