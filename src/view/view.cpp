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
#include <wx/toolbar.h>

wxIMPLEMENT_DYNAMIC_CLASS(TView, wxView);

TView::TView() = default;

TView::~TView()
{
    if (wxDocument* doc = GetDocument())
        doc->Close();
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
    if (!dc || !component || !component->IsValid() || component->GetLayers()->GetCount() == 0)
        return;
    // The page is laid out for the whole screen, whatever the window or device.
    DrawPage(*dc, *component, wxScreenDC().GetSize(), &m_geometry);
}

void TView::Hover(int x, int y)
{
    m_mouseX = x;
    m_mouseY = y;
}

bool TView::SimulationStep(int, wxString*)
{
    return false;
}
