// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/commandhistory.h"

#include "model/component.h"

namespace {

size_t TextBytes(const wxString& s)
{
    return s.length() * sizeof(wxChar);
}

} // namespace

size_t ComponentDataBytes(const TComponentData& data)
{
    size_t bytes = sizeof data + TextBytes(data.monthly.climate) + TextBytes(data.project.site) +
                   TextBytes(data.project.component) + TextBytes(data.project.author) +
                   TextBytes(data.project.date) + TextBytes(data.project.remark);
    for (int i = 0; i < data.layers.GetCount(); ++i) {
        const TLayer* layer = data.layers.GetAt(i);
        bytes += sizeof *layer + TextBytes(layer->GetMaterial()) +
                 TextBytes(layer->GetBridge().material) + TextBytes(layer->GetBridge().group);
    }
    return bytes;
}

TCommandHistory::TCommandHistory(size_t maxSteps, size_t maxBytes)
    : wxCommandProcessor(static_cast<int>(maxSteps)),
      m_maxBytes(maxBytes)
{
}

size_t TCommandHistory::GetBytes() const
{
    size_t bytes = 0;
    for (const wxObject* object : m_commands)
        if (auto* measured = dynamic_cast<const TMeasuredCommand*>(object))
            bytes += measured->GetBytes();
    return bytes;
}

void TCommandHistory::Store(wxCommand* command)
{
    // The base drops the oldest at the step limit and the undone ones.
    wxCommandProcessor::Store(command);
    while (m_commands.GetCount() > 1 && GetBytes() > m_maxBytes)
        DropOldest();
}

void TCommandHistory::DropOldest()
{
    wxList::compatibility_iterator first = m_commands.GetFirst();
    auto* command = static_cast<wxCommand*>(first->GetData());
    if (m_lastSavedCommand && m_lastSavedCommand->GetData() == command)
        m_lastSavedCommand = wxList::compatibility_iterator();
    m_commands.Erase(first);
    delete command;
}
