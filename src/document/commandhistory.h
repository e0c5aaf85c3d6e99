// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_DOCUMENT_COMMANDHISTORY_H
#define TKV_DOCUMENT_COMMANDHISTORY_H

#include <wx/cmdproc.h>

#include <cstddef>

struct TComponentData;

// About the memory one state of the component holds: the structures and
// their texts.
size_t ComponentDataBytes(const TComponentData& data);

// A command that knows roughly how much memory it holds.
class TMeasuredCommand : public wxCommand
{
public:
    using wxCommand::wxCommand;
    virtual size_t GetBytes() const = 0;
};

// The undo history with a bound: at most maxSteps commands and about
// maxBytes of what they hold (whichever comes first); the oldest go first,
// the newest always stays.
class TCommandHistory : public wxCommandProcessor
{
public:
    static constexpr size_t kDefaultSteps = 1000;
    static constexpr size_t kDefaultBytes = 100u * 1024u * 1024u;

    explicit TCommandHistory(size_t maxSteps = kDefaultSteps, size_t maxBytes = kDefaultBytes);

    void Store(wxCommand* command) override;

    // What the commands kept now hold, as they measure it.
    size_t GetBytes() const;

private:
    void DropOldest();

    size_t m_maxBytes;
};

#endif
