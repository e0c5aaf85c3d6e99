// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_VIEW_VIEW_H
#define TKV_VIEW_VIEW_H

#include "page/hover.h"
#include "page/pagegeometry.h"
#include "page/pagepainter.h"

#include <wx/docview.h>

class TComponent;
class TViewHost;
class TTipPopup;

// The single view of the component document: draws the page (on the host's
// page window, and on the printer through its printout) and answers mouse
// positions with hover tips.
class TView : public wxView
{
public:
    TView();
    ~TView() override;

    // Set by whoever creates the view, before OnCreate; not owned.
    void SetHost(TViewHost* host) { m_host = host; }
    TViewHost* GetHost() const { return m_host; }

    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    // The title goes to the host, which adds the program's name.
    void OnChangeFilename() override;
    // Fits the screen-laid page onto the paper (viewprint.cpp).
    wxPrintout* OnCreatePrintout() override;

    // A mouse position in page coordinates.
    virtual void Hover(int x, int y);

    // Which page the view shows; the graphical method's unless chosen.
    TPageKind GetPageKind() const { return m_kind; }
    void SetPageKind(TPageKind kind);

    const TPageGeometry& GetGeometry() const { return m_geometry; }
    int GetMouseX() const { return m_mouseX; }
    int GetMouseY() const { return m_mouseY; }
    // The open hover tip (null when none is open or it closed itself), the
    // text it was opened with, and whether a hover region is active.
    TTipPopup* GetTipWindow() const { return m_tipWindow; }
    const wxString& GetTipText() const { return m_tipText; }
    int GetTipWidth() const { return m_tipWidth; }
    bool IsTipShown() const { return m_hover.IsTipShown(); }
    // Closes the hover tip, if one is open.
    void CloseTip();
    // The mouse left the canvas: out of every region, so the tip closes
    // even where the last position was still inside one.
    void LeavePage();

    // The component of this view's document, or null.
    TComponent* GetComponent() const;
    // The results of the document's component; null without a document.
    const TResults* GetResults() const;

private:
    TViewHost* m_host = nullptr;
    TPageGeometry m_geometry;
    TPageKind m_kind = TPageKind::Graphical;
    bool m_painted = false; // hover regions exist only after the first paint

    THoverState m_hover;
    int m_mouseX = 0;
    int m_mouseY = 0;
    TTipPopup* m_tipWindow = nullptr;
    wxString m_tipText;
    int m_tipWidth = 0;

    wxDECLARE_DYNAMIC_CLASS(TView);
    wxDECLARE_NO_COPY_CLASS(TView);
};

#endif
