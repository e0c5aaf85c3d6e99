#include "app/canvas.h"

#include "view/pagepainter.h"
#include "view/view.h"

#include <wx/dcclient.h>

#include <algorithm>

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

void TCanvas::SetView(wxView* view)
{
    if (view != m_view)
        FitPage(0, wxSize(kMinAreaPixels, kMinAreaPixels));
    m_view = view;
}

// The titles stand 80 units above the temperature diagram, which is above
// the page's origin on screens under 1143 units high. The page is then
// shifted down so that everything drawn shows, with the page's margin.
int TCanvas::PageOffsetFor(const TPageGeometry& geometry)
{
    if (!geometry.drawn || geometry.extentTop >= 0)
        return 0;
    return -PageBounds(geometry).GetTop();
}

wxSize TCanvas::PageAreaFor(const TPageGeometry& geometry)
{
    const wxSize extent = PageExtent(geometry);
    return wxSize(std::max(kMinAreaPixels, extent.x),
                  std::max(kMinAreaPixels, extent.y + PageOffsetFor(geometry)));
}

void TCanvas::DoPrepareDC(wxDC& dc)
{
    wxScrolledWindow::DoPrepareDC(dc);
    if (m_pageOffset != 0) {
        const wxPoint origin = dc.GetDeviceOrigin();
        dc.SetDeviceOrigin(origin.x, origin.y + m_pageOffset);
    }
}

void TCanvas::OnDraw(wxDC& dc)
{
    if (!m_view)
        return;
    m_view->OnDraw(&dc);

    auto* view = dynamic_cast<TView*>(m_view);
    if (!view || !view->GetGeometry().drawn || m_fitPending)
        return;
    if (PageOffsetFor(view->GetGeometry()) == m_pageOffset &&
        PageAreaFor(view->GetGeometry()) == m_pageArea)
        return;
    // Changing the scrollbars inside a paint would paint again from within
    // it; after this paint the page is repainted once with the new values.
    m_fitPending = true;
    CallAfter([this, view] {
        m_fitPending = false;
        if (m_view == view && view->GetGeometry().drawn)
            FitPage(PageOffsetFor(view->GetGeometry()), PageAreaFor(view->GetGeometry()));
    });
}

void TCanvas::FitPage(int offset, const wxSize& area)
{
    if (offset == m_pageOffset && area == m_pageArea)
        return;
    m_pageOffset = offset;
    m_pageArea = area;
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    SetScrollbars(kPixelsPerUnit, kPixelsPerUnit,
                  (area.x + kPixelsPerUnit - 1) / kPixelsPerUnit,
                  (area.y + kPixelsPerUnit - 1) / kPixelsPerUnit, x, y, true);
    Refresh();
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
    wxPoint page = CalcUnscrolledPosition(window);
    // Hover regions are in the page's own coordinates.
    page.y -= m_pageOffset;
    // In the band above a shifted page, the left column must not read as a
    // button signal: (x <= 0, y <= 0) only records, and -1 would hold a run.
    if (page.x <= 0 && page.y < 0)
        page.y = 0;
    m_hoverView->Hover(page.x, page.y);
}
