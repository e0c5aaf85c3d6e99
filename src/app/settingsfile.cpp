// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/settingsfile.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why the folder takes no file: the system's reason, as far as it tells.
wxString Reason(const wxString& path)
{
    const wxString folder = wxFileName(path).GetPath();
    struct stat st;
    errno = 0;
    if (::stat(folder.fn_str(), &st) != 0 && errno != 0)
        return wxString(std::strerror(errno));
    if (!S_ISDIR(st.st_mode))
        return wxString(std::strerror(ENOTDIR));
    if (::access(folder.fn_str(), W_OK) != 0 && errno != 0)
        return wxString(std::strerror(errno));
    return wxString::FromUTF8("Schreiben fehlgeschlagen");
}

} // namespace

TLogSilence::~TLogSilence()
{
    if (m_active)
        wxLog::EnableLogging(m_was);
}

void TLogSilence::Start()
{
    if (!m_active)
        m_was = wxLog::EnableLogging(false);
    m_active = true;
}

TSettingsFile::TSettingsFile(const wxString& path)
    : wxFileConfig("tkv-dodivi", wxString(), path, wxString(), wxCONFIG_USE_LOCAL_FILE),
      m_path(path)
{
}

TSettingsFile::~TSettingsFile()
{
    Flush();
    if (m_failed)
        Start();
}

bool TSettingsFile::Flush(bool currentOnly)
{
    bool ok = false;
    {
        wxLogNull quiet;
        ok = wxFileConfig::Flush(currentOnly);
    }
    if (ok || m_failed)
        return ok;
    m_failed = true;
    wxLogWarning(wxString::FromUTF8("Die Einstellungen können nicht in \"%s\" gespeichert "
                                    "werden (%s). Sie gelten nur bis zum Programmende."),
                 m_path, Reason(m_path));
    return false;
}
