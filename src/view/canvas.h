// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_VIEW_CANVAS_H
#define TKV_VIEW_CANVAS_H

#include <wx/scrolwin.h>

#include <functional>

struct TPageGeometry;
class TRunInput;
class TView;
class wxView;

// The scrolled window the view draws on; passes mouse positions, scrolling
// and zoom removed, to the view's hover, and tells a simulation run when a
// mouse button holds it. The wheel, PageUp/PageDown, the arrows and Home/End
// scroll; Ctrl with the wheel zooms.
class TCanvas : public wxScrolledWindow
{
public:
    // Scroll area before any page was drawn, and its smallest size.
    static const int kMinAreaPixels = 1000;
    static const int kPixelsPerUnit = 20;

    TCanvas(wxView* view, wxWindow* parent, const wxPoint& pos, const wxSize& size, long style);
    ~TCanvas() override;

    void OnDraw(wxDC& dc) override;
    // Zoom factors, 25 % to 400 %.
    static constexpr double kMinZoom = 0.25;
    static constexpr double kMaxZoom = 4.0;

    // Scrolling, then the page offset and the zoom.
    void DoPrepareDC(wxDC& dc) override;
    // Closes the hover tip: it names a point that is no longer under the mouse.
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;
    void OnMouseEvent(wxMouseEvent& event);

    wxView* GetView() const { return m_view; }
    // Another view starts from the plain scroll area, until it draws.
    void SetView(wxView* view);
    TView* GetHoverView() const { return m_hoverView; }
    void SetHoverView(TView* view) { m_hoverView = view; }
    // The run the mouse may hold; not owned, null for none.
    void SetRunInput(TRunInput* run) { m_run = run; }
    bool IsRunHeld() const;

    // Paints the view's page at once. Where the window cannot paint now (not
    // shown), the page is drawn on a client device context instead, so that
    // the view's picture and hover regions always match its component.
    void RepaintNow();

    // How far the page is drawn below the window's top, in pixels: 0 unless
    // the page last drawn reaches above its own origin.
    int GetPageOffset() const { return m_pageOffset; }
    // The scrollable area in pixels (offset included).
    wxSize GetPageArea() const { return m_pageArea; }

    // The drawing's scale: 1 draws the page at its natural size. A factor
    // outside kMinZoom..kMaxZoom (or not a number) is brought into it. The
    // page point under anchor (window pixels) stays where it is; without an
    // anchor, the window's centre does.
    double GetZoom() const { return m_zoom; }
    void SetZoom(double zoom);
    void SetZoom(double zoom, const wxPoint& anchor);
    // The next step up or down from zoom (steps of about 1.2).
    static double ZoomStepIn(double zoom);
    static double ZoomStepOut(double zoom);
    // The zoom at which the whole scroll area fits the client size.
    double FitZoom() const;
    // Told after every change of the zoom (with the new factor).
    void SetZoomListener(std::function<void(double)> listener)
    {
        m_zoomListener = std::move(listener);
    }

    // A window position as the page's own coordinates (scrolling, offset and
    // zoom removed), as the view's hover regions have them.
    wxPoint WindowToPage(const wxPoint& window) const;

    // Offset and scroll area for a page laid out as in geometry, at zoom 1.
    static int PageOffsetFor(const TPageGeometry& geometry);
    static wxSize PageAreaFor(const TPageGeometry& geometry);

private:
    void FitPage(int offset, const wxSize& area);
    // Sets the scrollbars for the page area at the zoom, the view start at
    // (x, y) scroll units.
    void ApplyScrollArea(int x, int y);
    void OnHover(wxMouseEvent& event);

    wxView* m_view;
    TView* m_hoverView;
    TRunInput* m_run = nullptr;
    unsigned long m_paints = 0;
    int m_pageOffset = 0;
    wxSize m_pageArea{kMinAreaPixels, kMinAreaPixels};
    bool m_fitPending = false;
    double m_zoom = 1.0;
    std::function<void(double)> m_zoomListener;

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_NO_COPY_CLASS(TCanvas);
};

#endif
