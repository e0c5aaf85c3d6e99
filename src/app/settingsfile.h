// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_APP_SETTINGSFILE_H
#define TKV_APP_SETTINGSFILE_H

#include <wx/fileconf.h>

// The user's settings file. Where it cannot be written (a read-only home,
// a full disk) that is said once per session and the program works on with
// the settings in memory; every later flush fails quietly.
// Keeps logging off from Start until it is destroyed.
class TLogSilence
{
public:
    TLogSilence() = default;
    TLogSilence(const TLogSilence&) = delete;
    TLogSilence& operator=(const TLogSilence&) = delete;
    ~TLogSilence();
    void Start();

private:
    bool m_active = false;
    bool m_was = true;
};

// TLogSilence first: it outlives the base's destructor, whose own flush
// would report the failure once more.
class TSettingsFile : private TLogSilence, public wxFileConfig
{
public:
    explicit TSettingsFile(const wxString& path);
    ~TSettingsFile() override;

    bool Flush(bool currentOnly = false) override;

    // The file could not be written in this session (already reported).
    bool HasFailed() const { return m_failed; }

private:
    wxString m_path;
    bool m_failed = false;
};

#endif
