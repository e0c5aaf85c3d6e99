// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/canvas.h"

#include "page/pagepainter.h"
#include "view/dcpagecanvas.h"
#include "view/runinput.h"
#include "view/view.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cmath>

wxBEGIN_EVENT_TABLE(TCanvas, wxScrolledWindow)
    EVT_MOUSE_EVENTS(TCanvas::OnMouseEvent)
wxEND_EVENT_TABLE()

TCanvas::TCanvas(wxView* view, wxWindow* parent, const wxPoint& pos, const wxSize& size, long style)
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
        dc.SetDeviceOrigin(origin.x, origin.y + std::lround(m_pageOffset * m_zoom));
    }
    dc.SetUserScale(m_zoom, m_zoom);
}

void TCanvas::ScrollWindow(int dx, int dy, const wxRect* rect)
{
    wxScrolledWindow::ScrollWindow(dx, dy, rect);
    // The hover state stays in its region, as after a tip closed itself:
    // the next region the mouse reaches opens the next tip.
    if (m_hoverView && (dx != 0 || dy != 0))
        m_hoverView->CloseTip();
}

wxPoint TCanvas::WindowToPage(const wxPoint& window) const
{
    const wxPoint unscrolled = CalcUnscrolledPosition(window);
    // Floor, not truncation: a point left of or above the page stays outside.
    return wxPoint(static_cast<int>(std::floor(unscrolled.x / m_zoom)),
                   static_cast<int>(std::floor(unscrolled.y / m_zoom)) - m_pageOffset);
}

namespace {

// Percentages a step apart, each about 1.2 times the one before.
const double kZoomSteps[] = {0.25, 0.30, 0.36, 0.43, 0.5, 0.6,  0.7, 0.83, 1.0,
                             1.2,  1.44, 1.73, 2.0,  2.4, 2.88, 3.3, 4.0};

double ClampZoom(double zoom)
{
    if (!std::isfinite(zoom))
        return 1.0;
    return std::clamp(zoom, TCanvas::kMinZoom, TCanvas::kMaxZoom);
}

} // namespace

double TCanvas::ZoomStepIn(double zoom)
{
    zoom = ClampZoom(zoom);
    for (double step : kZoomSteps)
        if (step > zoom * 1.001)
            return step;
    return kMaxZoom;
}

double TCanvas::ZoomStepOut(double zoom)
{
    zoom = ClampZoom(zoom);
    double lower = kMinZoom;
    for (double step : kZoomSteps)
        if (step < zoom * 0.999)
            lower = step;
    return lower;
}

double TCanvas::FitZoom() const
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return m_zoom;
    // The scroll area is whole scroll units, and texts measured at another
    // size make the page a few pixels larger or smaller when it is drawn
    // again: one unit to spare keeps the scrollbars from coming back.
    const auto fit = [](int pixels, int area) {
        return static_cast<double>((pixels / kPixelsPerUnit - 1) * kPixelsPerUnit) / area;
    };
    return ClampZoom(std::min(fit(client.x, m_pageArea.x), fit(client.y, m_pageArea.y)));
}

void TCanvas::SetZoom(double zoom)
{
    const wxSize client = GetClientSize();
    SetZoom(zoom, wxPoint(client.x / 2, client.y / 2));
}

void TCanvas::SetZoom(double zoom, const wxPoint& anchor)
{
    zoom = ClampZoom(zoom);
    if (zoom == m_zoom)
        return;
    const wxPoint unscrolled = CalcUnscrolledPosition(anchor);
    const double scale = zoom / m_zoom;
    m_zoom = zoom;
    const int x = static_cast<int>(std::lround((unscrolled.x * scale - anchor.x) / kPixelsPerUnit));
    const int y = static_cast<int>(std::lround((unscrolled.y * scale - anchor.y) / kPixelsPerUnit));
    ApplyScrollArea(std::max(0, x), std::max(0, y));
    if (m_zoomListener)
        m_zoomListener(m_zoom);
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
    ApplyScrollArea(x, y);
}

void TCanvas::ApplyScrollArea(int x, int y)
{
    const auto units = [this](int pixels) {
        // The epsilon keeps a product like 720.0000001 from taking another unit.
        return static_cast<int>(std::ceil(pixels * m_zoom / kPixelsPerUnit - 1e-9));
    };
    SetScrollbars(kPixelsPerUnit, kPixelsPerUnit, units(m_pageArea.x), units(m_pageArea.y), x, y,
                  true);
    Refresh();
}

void TCanvas::OnMouseEvent(wxMouseEvent& event)
{
    if (event.ButtonDown())
        SetFocus();
    OnHover(event);
    if (event.GetEventType() != wxEVT_MOUSEWHEEL || event.GetWheelRotation() == 0)
        return;
    if (event.ControlDown()) {
        const bool in = event.GetWheelRotation() > 0;
        SetZoom(in ? ZoomStepIn(m_zoom) : ZoomStepOut(m_zoom), event.GetPosition());
        return;
    }
    // The toolkit's scrolled window scrolls the rest of the way.
    event.Skip();
}

void TCanvas::OnHover(wxMouseEvent& event)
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

    // Hover regions are in the page's own coordinates.
    const wxPoint page = WindowToPage(event.GetPosition());
    m_hoverView->Hover(page.x, page.y);
    // A region cut by the window's edge reaches past it: leaving there
    // still leaves every region.
    if (event.Leaving())
        m_hoverView->LeavePage();
}
