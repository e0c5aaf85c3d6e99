#ifndef TKV_VIEW_VIEW_H
#define TKV_VIEW_VIEW_H

#include "view/pagegeometry.h"

#include <wx/docview.h>

class TCanvas;
class TComponent;
class TFrame;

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

    // A mouse position in page coordinates; (0, 0) at a button release and
    // (-1, -1) while a button holds a run only record it.
    virtual void Hover(int x, int y);

    // mode 0 starts a run, 1 steps it, 2 ends it; *log gets the status line.
    // False from mode 1: the run is over.
    bool SimulationStep(int mode, wxString* log);
    bool IsRunActive() const { return m_phase != -1; }
    bool IsSimulating() const { return m_simulating; }
    void SetSimulating(bool simulating) { m_simulating = simulating; }

    TCanvas* GetCanvas() const { return m_canvas; }
    const TPageGeometry& GetGeometry() const { return m_geometry; }
    int GetMouseX() const { return m_mouseX; }
    int GetMouseY() const { return m_mouseY; }

    // The component of this view's document, or null.
    TComponent* GetComponent() const;

protected:
    int m_phase = -1; // -1: no simulation run is active
    bool m_simulating = false;

private:
    TFrame* m_frame = nullptr;
    TCanvas* m_canvas = nullptr;
    TPageGeometry m_geometry;
    int m_mouseX = 0;
    int m_mouseY = 0;

    wxDECLARE_DYNAMIC_CLASS(TView);
    wxDECLARE_NO_COPY_CLASS(TView);
};

#endif
