#ifndef TKV_DOCUMENT_MODAL_H
#define TKV_DOCUMENT_MODAL_H

#include <wx/utils.h>

#include <memory>

class wxWindow;

// Exclusive input for a modeless dialog: while on, every other top-level
// window is disabled. Each dialog keeps one and switches it off before it is
// destroyed.
class TModality
{
public:
    void MakeModal(wxWindow* self, bool modal)
    {
        m_disabler.reset();
        if (modal)
            m_disabler = std::make_unique<wxWindowDisabler>(self);
    }
    bool IsModal() const { return m_disabler != nullptr; }

private:
    std::unique_ptr<wxWindowDisabler> m_disabler;
};

#endif
