// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/datapaths.h"

#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

const char* const kHelpBook = "TKVHilfe1";

wxString Join(const wxString& folder, const wxString& name)
{
    return folder + wxFILE_SEP_PATH + name;
}

} // namespace

wxString InstalledDataFolder(const wxString& exeDir)
{
    wxFileName folder = wxFileName::DirName(exeDir);
    folder.AppendDir("..");
    folder.AppendDir("share");
    folder.AppendDir("tkv-dodivi");
    folder.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return folder.GetPath();
}

wxString FindDatabaseFolder(const wxString& cwd, const wxString& exeDir, const wxString& dbFile)
{
    const wxString local = Join(cwd, "Database");
    if (wxFileExists(Join(local, dbFile)))
        return local;
    const wxString installed = Join(InstalledDataFolder(exeDir), "Database");
    if (wxFileExists(Join(installed, dbFile)))
        return installed;
    return local;
}

wxString FindHelpBook(const wxString& exeDir)
{
    const wxString beside = Join(exeDir, kHelpBook);
    if (wxFileExists(beside + ".hhp"))
        return beside;
    const wxString installed = Join(InstalledDataFolder(exeDir), kHelpBook);
    if (wxFileExists(installed + ".hhp"))
        return installed;
    return beside;
}
