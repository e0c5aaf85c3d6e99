// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_TESTS_APP_TEST_SIM_HELPERS_H
#define TKV_TESTS_APP_TEST_SIM_HELPERS_H

// Helpers for the hover and simulation tests through the real frame.

#include "apptest.h"

#include "app/ids.h"
#include "view/canvas.h"
#include "view/view.h"

#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

#include <string>
#include <vector>

namespace simtest {

inline wxString ExamplePath(const char* name)
{
    return wxString(TKV_SOURCE_DIR "/examples/") + name;
}

inline TView* CurrentView()
{
    TDocument* doc = tkvtest::Document();
    return doc ? dynamic_cast<TView*>(doc->GetFirstView()) : nullptr;
}

// Opens a file through the menu and lets the canvas paint it, including the
// repaint after the page offset and the scroll area were fitted.
inline TView* OpenAndPaint(const wxString& path)
{
    apptest::OpenThroughMenu(path);
    TCanvas* canvas = tkvtest::Frame()->GetCanvas();
    canvas->Refresh();
    canvas->Update();
    for (int i = 0; i < 50; ++i) {
        tkvtest::Pump(2);
        TView* view = CurrentView();
        if (view && view->GetGeometry().drawn &&
            canvas->GetPageOffset() == TCanvas::PageOffsetFor(view->GetGeometry()) &&
            canvas->GetPageArea() == TCanvas::PageAreaFor(view->GetGeometry()))
            break;
        canvas->Update();
    }
    return CurrentView();
}

// Leaves the frame with a fresh, unmodified empty document.
inline void CloseToNew()
{
    if (TDocument* doc = tkvtest::Document())
        doc->Modify(false);
    apptest::Command(wxID_NEW);
}

inline wxToolBar* ToolBar()
{
    return tkvtest::Frame()->GetToolBar();
}

// A user's click on a check tool: the tool toggles, then its command runs.
inline void ClickTool(int id)
{
    ToolBar()->ToggleTool(id, !ToolBar()->GetToolState(id));
    apptest::Command(id, wxEVT_TOOL);
}

inline bool WaterPressed()
{
    return ToolBar()->GetToolState(ID_TOOL_WATER);
}

// The tests tick by hand: the real timer is slowed down so that it cannot
// step the run while events are pumped between two checks.
inline void HoldRealTimer()
{
    wxTimer* timer = tkvtest::Frame()->GetTimer();
    if (timer->IsRunning())
        timer->Start(24 * 3600 * 1000, wxTIMER_CONTINUOUS);
}

// One tick of the frame's simulation timer, through its event table.
inline void Tick()
{
    wxTimerEvent tick(*tkvtest::Frame()->GetTimer());
    tkvtest::Frame()->ProcessWindowEvent(tick);
}

inline std::string Status(int field)
{
    return tkvtest::Frame()->GetStatusBar()->GetStatusText(field).utf8_string();
}

// The ten simulation parameter fields, in toolbar order.
inline std::vector<wxTextCtrl*> ParamFields()
{
    std::vector<wxTextCtrl*> fields;
    for (wxWindow* child : ToolBar()->GetChildren())
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            fields.push_back(field);
    return fields;
}

inline void SetParams(const std::vector<const char*>& texts)
{
    std::vector<wxTextCtrl*> fields = ParamFields();
    for (size_t i = 0; i < texts.size() && i < fields.size(); ++i)
        fields[i]->ChangeValue(texts[i]);
}

inline void SetDefaultParams()
{
    SetParams({"30", "10", "20", "30", "2", "10", "10", "-25", "80", "90"});
}

// Where a page point shows in the canvas window.
inline wxPoint PageToWindow(double x, double y)
{
    TCanvas* canvas = tkvtest::Frame()->GetCanvas();
    return canvas->CalcScrolledPosition(
        wxPoint(static_cast<int>(x), static_cast<int>(y) + canvas->GetPageOffset()));
}

// A mouse event at a window position of the canvas.
inline void SendMouse(wxEventType type, const wxPoint& window)
{
    TCanvas* canvas = tkvtest::Frame()->GetCanvas();
    wxMouseEvent event(type);
    event.m_x = window.x;
    event.m_y = window.y;
    event.SetEventObject(canvas);
    canvas->ProcessWindowEvent(event);
}

inline void MoveToPage(double x, double y)
{
    SendMouse(wxEVT_MOTION, PageToWindow(x, y));
}

} // namespace simtest

#endif
