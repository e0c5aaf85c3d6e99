// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_VIEW_TIPPOPUP_H
#define TKV_VIEW_TIPPOPUP_H

#include <wx/gdicmn.h>
#include <wx/popupwin.h>

class wxMouseEvent;
class wxStaticText;

// Where a tip of size tip goes for the mouse at pointer (screen pixels):
// below the cursor image, else above the pointer, else right or left of it,
// moved along that side to stay inside area. The tip never covers the
// pointer's hot spot, so the window below keeps the pointer; cursor is the
// cursor image's size. Only a tip larger than area may cover it; it keeps
// its top left corner inside.
wxPoint PlaceTip(const wxPoint& pointer, const wxSize& tip, const wxRect& area,
                 const wxSize& cursor);

// A hover tip: text in tooltip colours with a thin border, wrapped to a
// line length, shown beside the mouse pointer. Unlike a transient popup it
// neither grabs the pointer nor takes the focus, so the window below goes on
// getting motion and clicks; whoever opened it closes it. A click on the tip
// itself closes it too.
class TTipPopup : public wxPopupWindow
{
public:
    // width: longest line in pixels. Shown at once, placed by PlaceTip for
    // the pointer's current position.
    TTipPopup(wxWindow* parent, const wxString& text, int width);
    ~TTipPopup() override;

    // *ptr is set to null once the tip closes or is destroyed, so that its
    // opener never holds a dangling pointer; null for none.
    void SetTipWindowPtr(TTipPopup** ptr) { m_owner = ptr; }

    // Hides the tip at once and destroys it on the next idle pass (also what
    // Close() does).
    void Dismiss();

    wxStaticText* GetTextLabel() const { return m_label; }

private:
    void OnClick(wxMouseEvent& event);
    void ClearOwner();

    wxStaticText* m_label = nullptr;
    TTipPopup** m_owner = nullptr;
};

#endif
