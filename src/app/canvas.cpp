#include "app/canvas.h"

#include "app/runcontrol.h"
#include "page/pagepainter.h"
#include "view/dcpagecanvas.h"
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
      m_hoverView(nullptr)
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
    const wxSize extent = ToWxSize(PageExtent(geometry));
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

bool TCanvas::IsRunHeld() const
{
    return m_run && m_run->IsMouseHeld();
}

void TCanvas::RepaintNow()
{
    if (!m_view)
        return;
    const unsigned long before = m_paints;
    Refresh(true, nullptr);
    Update();
    if (m_paints == before) {
        wxClientDC dc(this);
        DoPrepareDC(dc);
        m_view->OnDraw(&dc);
    }
}

void TCanvas::OnDraw(wxDC& dc)
{
    if (!m_view)
        return;
    ++m_paints;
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

    const bool runActive = m_run && m_run->IsRunActive();
    if (event.ButtonUp()) {
        if (m_run)
            m_run->SetMouseHeld(false);
    } else if (runActive && (event.ButtonDown() || event.ButtonDClick() || IsRunHeld())) {
        // A held button holds the run until it is released.
        m_run->SetMouseHeld(true);
        return;
    }

    if (runActive && m_run->IsAdvancing())
        return;

    wxClientDC dc(this);
    const wxPoint window = event.GetLogicalPosition(dc);
    wxPoint page = CalcUnscrolledPosition(window);
    // Hover regions are in the page's own coordinates.
    page.y -= m_pageOffset;
    m_hoverView->Hover(page.x, page.y);
}
