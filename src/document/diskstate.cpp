// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/diskstate.h"

#include "fileio/safesave.h"
#include "model/componentfile.h"

namespace {

std::string Bytes(const wxString& file)
{
    return std::string(file.fn_str());
}

} // namespace

void TDiskState::Stamp()
{
    m_stamp = StampFile(m_resolved, kMaxComponentFileBytes);
}

void TDiskState::Opened(const wxString& file)
{
    m_file = file;
    int err = 0;
    if (!ResolveLinks(Bytes(file), &m_resolved, &err))
        m_resolved = Bytes(file);
    Stamp();
}

void TDiskState::Saved(const wxString& file)
{
    if (file != m_file) {
        Opened(file);
        return;
    }
    Stamp();
}

std::string TDiskState::SavePath(const wxString& file) const
{
    return !m_file.empty() && file == m_file ? m_resolved : Bytes(file);
}

TDiskState::TChange TDiskState::Check(const wxString& file, bool quick) const
{
    if (m_file.empty() || file != m_file)
        return TChange::None;
    TFileStamp now = StampFile(m_resolved, quick ? 0 : kMaxComponentFileBytes);
    if (!now.exists)
        return m_stamp.exists ? TChange::Gone : TChange::None;
    if (quick)
        now.hash = m_stamp.hash;
    return now != m_stamp ? TChange::Changed : TChange::None;
}
