// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_DIALOGS_MODALITY_H
#define TKV_DIALOGS_MODALITY_H

#include <wx/utils.h>

#include <memory>

class wxWindow;

// Exclusive input for a modeless dialog: while on, every other top-level
// window is disabled. It must end before the dialog is destroyed (a destroyed
// window lives on until the next idle time), so each dialog ends it when it
// closes; the destructor ends it too.
class TModality
{
public:
    // other (may be null) stays usable beside self.
    void Begin(wxWindow* self, wxWindow* other = nullptr)
    {
        m_disabler.reset();
        m_disabler = std::make_unique<wxWindowDisabler>(self, other);
    }
    void End() { m_disabler.reset(); }
    bool IsModal() const { return m_disabler != nullptr; }

private:
    std::unique_ptr<wxWindowDisabler> m_disabler;
};

#endif
