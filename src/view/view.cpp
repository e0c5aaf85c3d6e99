#include "view/view.h"

#include "app/app.h"
#include "app/canvas.h"
#include "app/frame.h"
#include "app/ids.h"
#include "document/document.h"
#include "model/component.h"
#include "view/pagepainter.h"

#include <wx/dcscreen.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/tipwin.h>
#include <wx/toolbar.h>

wxIMPLEMENT_DYNAMIC_CLASS(TView, wxView);

TView::TView() = default;

TView::~TView()
{
    CloseTip();
    if (wxDocument* doc = GetDocument())
        doc->Close();
}

void TView::CloseTip()
{
    // Detached first: a tip that goes away later must not write into a view
    // that is gone.
    if (m_tipWindow) {
        m_tipWindow->SetTipWindowPtr(nullptr);
        m_tipWindow->Close();
        m_tipWindow = nullptr;
    }
}

TComponent* TView::GetComponent() const
{
    auto* doc = wxDynamicCast(GetDocument(), TDocument);
    return doc ? doc->GetComponent() : nullptr;
}

bool TView::OnCreate(wxDocument*, long)
{
    auto* app = dynamic_cast<TApp*>(wxTheApp);
    m_frame = app ? app->GetFrame() : nullptr;
    if (!m_frame)
        return false;

    wxMenu* edit = m_frame->GetEditMenu();
    edit->Enable(ID_CLIMATE, true);
    edit->Enable(ID_LAYERS, true);
    edit->Enable(ID_SIM_START, false);
    edit->Enable(ID_SIM_END, false);
    m_frame->GetToolBar()->EnableTool(ID_TOOL_SIMULATION, false);

    m_canvas = m_frame->GetCanvas();
    m_canvas->SetView(this);
    m_canvas->SetHoverView(this);
    SetFrame(m_frame);
    Activate(true);
    return true;
}

bool TView::OnClose(bool)
{
    if (!GetDocument()->Close())
        return false;

    if (m_frame)
        m_frame->GetTimer()->Stop();
    CloseTip();
    if (m_canvas) {
        m_canvas->ClearBackground();
        m_canvas->SetView(nullptr);
        // The frame's open command decides whether hovering goes on.
        if (m_canvas->GetHoverView() == this)
            m_canvas->SetHoverView(nullptr);
    }
    m_canvas = nullptr;
    SetFrame(nullptr);
    Activate(false);
    return true;
}

void TView::OnUpdate(wxView*, wxObject*)
{
    if (m_canvas)
        m_canvas->Refresh(true, nullptr);
}

void TView::OnDraw(wxDC* dc)
{
    const TComponent* component = GetComponent();
    if (!dc || !component)
        return;
    // The page is laid out for the whole screen, whatever the window or
    // device. An invalid component draws nothing and leaves no hover regions.
    DrawPage(*dc, *component, wxScreenDC().GetSize(), &m_geometry);
    m_painted = true;
}

void TView::Hover(int x, int y)
{
    wxString text;
    int width = 0;
    const THoverAction action =
        m_hover.Move(x, y, m_painted ? &m_geometry : nullptr, GetComponent(), &text, &width);
    m_mouseX = m_hover.GetMouseX();
    m_mouseY = m_hover.GetMouseY();

    if (action == THoverAction::Open) {
        // A tip that closed itself has nulled the pointer; one still open
        // is replaced.
        CloseTip();
        m_tipText = text;
        m_tipWidth = width;
        // Parented to the frame: a tip parented to the canvas scrolls it.
        wxWindow* parent = m_frame ? static_cast<wxWindow*>(m_frame) : m_canvas;
        if (parent) {
            m_tipWindow = new wxTipWindow(parent, text, width);
            m_tipWindow->SetTipWindowPtr(&m_tipWindow);
        }
    } else if (action == THoverAction::Close) {
        CloseTip();
    }
}

bool TView::SimulationStep(int mode, wxString* log)
{
    TComponent* component = GetComponent();
    if (!component || !m_frame)
        return false;
    TSimParams params;
    params.startTi = m_frame->GetSimStartTi();
    params.startTa = m_frame->GetSimStartTa();
    params.startRFi = m_frame->GetSimStartRFi();
    params.startRFa = m_frame->GetSimStartRFa();
    params.stepT = m_frame->GetSimStepT();
    params.stepF = m_frame->GetSimStepF();
    params.limitTi = m_frame->GetSimLimitTi();
    params.limitTa = m_frame->GetSimLimitTa();
    params.limitRFi = m_frame->GetSimLimitRFi();
    params.limitRFa = m_frame->GetSimLimitRFa();

    bool reported = false;
    const bool goOn = m_sweep.Step(mode, *component, params, m_mouseY == -1, log, &reported);
    if (reported) {
        // The pause: the frame's ticks stop stepping until "Wasser" is released.
        m_simulating = false;
        m_frame->GetToolBar()->ToggleTool(ID_TOOL_WATER, true);
    }
    return goOn;
}
