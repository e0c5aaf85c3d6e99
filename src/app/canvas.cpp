#include "app/canvas.h"

#include "view/view.h"

#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(TCanvas, wxScrolledWindow)
    EVT_MOUSE_EVENTS(TCanvas::OnMouseEvent)
wxEND_EVENT_TABLE()

TCanvas::TCanvas(wxView* view, wxWindow* parent, const wxPoint& pos, const wxSize& size,
                 long style)
    : wxScrolledWindow(parent, wxID_ANY, pos, size, style, "panel"),
      m_view(view),
      m_hoverView(nullptr),
      m_runHeld(false)
{
}

TCanvas::~TCanvas()
{
    // Views detach themselves when they close; one still attached belongs to
    // its document, which the document manager deletes.
    m_view = nullptr;
    m_hoverView = nullptr;
}

void TCanvas::OnDraw(wxDC& dc)
{
    if (m_view)
        m_view->OnDraw(&dc);
}

void TCanvas::OnMouseEvent(wxMouseEvent& event)
{
    if (!m_hoverView || !m_view)
        return;

    if (event.ButtonUp()) {
        m_hoverView->Hover(0, 0);
        m_runHeld = false;
    } else if (m_hoverView->IsRunActive() && (event.ButtonDown() || event.ButtonDClick() || m_runHeld)) {
        // A held button holds the run; the view sees (-1, -1) until release.
        m_runHeld = true;
        m_hoverView->Hover(-1, -1);
        return;
    }

    if (m_hoverView->IsRunActive() && m_hoverView->IsSimulating())
        return;

    wxClientDC dc(this);
    const wxPoint window = event.GetLogicalPosition(dc);
    const wxPoint page = CalcUnscrolledPosition(window);
    m_hoverView->Hover(page.x, page.y);
}
