#ifndef TKV_APP_CANVAS_H
#define TKV_APP_CANVAS_H

#include <wx/scrolwin.h>

struct TPageGeometry;
class TRunInput;
class TView;
class wxView;

// The scrolled window the view draws on; passes mouse positions, scrolling
// removed, to the view's hover, and tells a simulation run when a mouse
// button holds it.
class TCanvas : public wxScrolledWindow
{
public:
    // Scroll area before any page was drawn, and its smallest size.
    static const int kMinAreaPixels = 1000;
    static const int kPixelsPerUnit = 20;

    TCanvas(wxView* view, wxWindow* parent, const wxPoint& pos, const wxSize& size, long style);
    ~TCanvas() override;

    void OnDraw(wxDC& dc) override;
    // Scrolling, then the page offset.
    void DoPrepareDC(wxDC& dc) override;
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

    // Offset and scroll area for a page laid out as in geometry.
    static int PageOffsetFor(const TPageGeometry& geometry);
    static wxSize PageAreaFor(const TPageGeometry& geometry);

private:
    void FitPage(int offset, const wxSize& area);

    wxView* m_view;
    TView* m_hoverView;
    TRunInput* m_run = nullptr;
    unsigned long m_paints = 0;
    int m_pageOffset = 0;
    wxSize m_pageArea{kMinAreaPixels, kMinAreaPixels};
    bool m_fitPending = false;

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_NO_COPY_CLASS(TCanvas);
};

#endif
