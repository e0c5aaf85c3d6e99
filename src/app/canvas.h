#ifndef TKV_APP_CANVAS_H
#define TKV_APP_CANVAS_H

#include <wx/scrolwin.h>

class TView;
class wxView;

// The scrolled window the view draws on; passes mouse positions, scrolling
// removed, to the view's hover.
class TCanvas : public wxScrolledWindow
{
public:
    TCanvas(wxView* view, wxWindow* parent, const wxPoint& pos, const wxSize& size, long style);
    ~TCanvas() override;

    void OnDraw(wxDC& dc) override;
    void OnMouseEvent(wxMouseEvent& event);

    wxView* GetView() const { return m_view; }
    void SetView(wxView* view) { m_view = view; }
    TView* GetHoverView() const { return m_hoverView; }
    void SetHoverView(TView* view) { m_hoverView = view; }
    bool IsRunHeld() const { return m_runHeld; }

private:
    wxView* m_view;
    TView* m_hoverView;
    bool m_runHeld;

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_NO_COPY_CLASS(TCanvas);
};

#endif
