// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_APP_DATAPATHS_H
#define TKV_APP_DATAPATHS_H

#include <wx/string.h>

// Where the program finds its data. A build runs beside its help book and
// below a working directory with the catalogue; an installed program finds
// both in ../share/tkv-dodivi relative to its own folder, wherever the tree
// was installed or unpacked.

// exeDir/../share/tkv-dodivi, normalised.
wxString InstalledDataFolder(const wxString& exeDir);

// The folder of the material catalogue dbFile: the working directory's
// "Database" when the file is there, else the installed "Database" when it
// is there, else the working directory's (where a missing catalogue is
// reported).
wxString FindDatabaseFolder(const wxString& cwd, const wxString& exeDir, const wxString& dbFile);

// The help book "TKVHilfe1" without its extension: beside the program when
// its project file is there, else the installed one when that is there,
// else beside the program (where a missing book is reported).
wxString FindHelpBook(const wxString& exeDir);

#endif
