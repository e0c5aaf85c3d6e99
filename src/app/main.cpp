// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/app.h"
#include "app/rawargs.h"

#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        std::fputs("tkv-dodivi: keine Anzeige (DISPLAY) - bitte in einer Desktop-Sitzung "
                   "starten; ohne Anzeige rechnet und zeichnet tkv-calc.\n",
                   stderr);
        return 1;
    }
    // Until the toolkit is up, a failure (a display that cannot be opened) is
    // told on the terminal: a message box would need that display.
    wxLog::SetActiveTarget(new wxLogStderr);
    // Created here so the application object is linked in from the library.
    wxApp::SetInstance(new TApp);
    SetRawArguments(argc, argv);
    return wxEntry(argc, argv);
}
