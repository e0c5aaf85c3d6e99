// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly method's commands of the main frame: its page kind in
// "Ansicht" and its settings dialog in "Bearbeiten".
#ifndef TKV_APP_MONTHLYCOMMANDS_H
#define TKV_APP_MONTHLYCOMMANDS_H

#include "page/pagepainter.h"

#include <wx/string.h>

#include <functional>

class TDocument;
class TFrame;
class wxMenu;

enum
{
    ID_VIEW_MONTHLY = 60,
    ID_MONTHLY = 61
};

// Adds "Monatsverfahren" as the next radio item of the view menu (call
// right after the other page kinds) and "Monatsverfahren..." after the
// proof's item of the edit menu, and binds both on the frame.
void InstallMonthlyCommands(TFrame* frame, wxMenu* editMenu, wxMenu* viewMenu,
                            std::function<TDocument*()> currentDocument);

// The view menu's item of a page kind, and the kind's value in the settings.
int PageKindMenuId(TPageKind kind);
const char* PageKindConfigValue(TPageKind kind);
TPageKind PageKindFromConfigValue(const wxString& value);

#endif
