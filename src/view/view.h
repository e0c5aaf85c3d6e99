#ifndef TKV_VIEW_VIEW_H
#define TKV_VIEW_VIEW_H

#include "view/hover.h"
#include "view/pagegeometry.h"
#include "view/simsweep.h"

#include <wx/docview.h>

class TCanvas;
class TComponent;
class TFrame;
class wxTipWindow;

// The single view of the component document: draws the page on the frame's
// canvas (and on the printer through the framework's printout), answers
// mouse positions and performs the steps of a simulation run.
class TView : public wxView
{
public:
    TView();
    ~TView() override;

    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    // Fits the screen-laid page onto the paper (viewprint.cpp).
    wxPrintout* OnCreatePrintout() override;

    // A mouse position in page coordinates; (0, 0) at a button release and
    // (-1, -1) while a button holds a run only record it.
    virtual void Hover(int x, int y);

    // mode 0 starts a run, 1 steps it, 2 ends it; *log gets the status line.
    // False from mode 1: the run is over. A step that reports condensate
    // pauses the run and presses the frame's "Wasser" tool.
    virtual bool SimulationStep(int mode, wxString* log);
    virtual bool IsRunActive() const { return m_sweep.IsRunActive(); }
    bool IsSimulating() const { return m_simulating; }
    void SetSimulating(bool simulating) { m_simulating = simulating; }

    TCanvas* GetCanvas() const { return m_canvas; }
    const TPageGeometry& GetGeometry() const { return m_geometry; }
    const TSimSweep& GetSweep() const { return m_sweep; }
    int GetMouseX() const { return m_mouseX; }
    int GetMouseY() const { return m_mouseY; }
    // The open hover tip (null when none is open or it closed itself), the
    // text it was opened with, and whether a hover region is active.
    wxTipWindow* GetTipWindow() const { return m_tipWindow; }
    const wxString& GetTipText() const { return m_tipText; }
    int GetTipWidth() const { return m_tipWidth; }
    bool IsTipShown() const { return m_hover.IsTipShown(); }

    // The component of this view's document, or null.
    TComponent* GetComponent() const;

protected:
    bool m_simulating = false;

private:
    void CloseTip();

    TFrame* m_frame = nullptr;
    TCanvas* m_canvas = nullptr;
    TPageGeometry m_geometry;
    bool m_painted = false; // hover regions exist only after the first paint

    THoverState m_hover;
    int m_mouseX = 0;
    int m_mouseY = 0;
    wxTipWindow* m_tipWindow = nullptr;
    wxString m_tipText;
    int m_tipWidth = 0;

    TSimSweep m_sweep;

    wxDECLARE_DYNAMIC_CLASS(TView);
    wxDECLARE_NO_COPY_CLASS(TView);
};

#endif
