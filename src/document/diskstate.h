// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_DOCUMENT_DISKSTATE_H
#define TKV_DOCUMENT_DISKSTATE_H

#include "fileio/filestamp.h"

#include <wx/string.h>

#include <string>

// The file a document was read from or last saved to, as it was then: so
// that a save notices another program's (or another window's) save in
// between, and writes to the file that was opened even when a link on the
// way has since been pointed elsewhere.
class TDiskState
{
public:
    // After an open of file: its links are resolved once (as a save would
    // follow them) and the file's stamp is taken.
    void Opened(const wxString& file);
    // After a save of file through SavePath(file).
    void Saved(const wxString& file);

    // Where a save of file writes: the file resolved at the open when file
    // is the one opened, else file itself.
    std::string SavePath(const wxString& file) const;

    enum class TChange
    {
        None,    // file is not the remembered one, or it is as it was
        Changed, // another inode, size, time or content
        Gone     // removed (or no longer reachable) since
    };
    // How the file on disk differs from the one read or written, when file
    // is the remembered one. quick leaves the content out, for idle-time
    // checks.
    TChange Check(const wxString& file, bool quick = false) const;
    bool ChangedOnDisk(const wxString& file, bool quick = false) const
    {
        return Check(file, quick) == TChange::Changed;
    }

private:
    void Stamp();

    wxString m_file;        // as the document names it
    std::string m_resolved; // the file system's bytes, links resolved
    TFileStamp m_stamp;
};

#endif
