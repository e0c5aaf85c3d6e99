// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/tippopup.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

// Pixels between the text and the border, as system tooltips have.
const int kMargin = 4;
// Pixels kept between the pointer's hot spot and a tip above or left of it
// (the cursor image lies below and right of the hot spot).
const int kGap = 4;

// lo wins where a tip larger than the area makes hi < lo (std::clamp would
// be undefined there).
int Clamp(int v, int lo, int hi)
{
    return std::max(lo, std::min(v, hi));
}

} // namespace

wxPoint PlaceTip(const wxPoint& pointer, const wxSize& tip, const wxRect& area,
                 const wxSize& cursor)
{
    const int minX = area.GetLeft();
    const int minY = area.GetTop();
    const int maxX = area.GetRight() + 1 - tip.x; // last left edge that fits
    const int maxY = area.GetBottom() + 1 - tip.y;
    const int x = Clamp(pointer.x, minX, maxX);
    const int y = Clamp(pointer.y - tip.y / 2, minY, maxY);

    // Below the cursor image, as system tooltips go; above it when the screen
    // ends; beside it for a tip too tall for either. A pointer outside the
    // area (on a panel) only pushes the tip further away from it.
    const int below = std::max(pointer.y + cursor.y, minY);
    if (below <= maxY)
        return wxPoint(x, below);
    const int above = std::min(pointer.y - kGap - tip.y, maxY);
    if (above >= minY)
        return wxPoint(x, above);
    const int right = std::max(pointer.x + cursor.x, minX);
    if (right <= maxX)
        return wxPoint(right, y);
    const int left = std::min(pointer.x - kGap - tip.x, maxX);
    if (left >= minX)
        return wxPoint(left, y);
    // No room beside the cursor image: at least off the hot spot itself.
    const int justBelow = std::max(pointer.y + 1, minY);
    if (justBelow <= maxY)
        return wxPoint(x, justBelow);
    const int justRight = std::max(pointer.x + 1, minX);
    if (justRight <= maxX)
        return wxPoint(justRight, y);
    // Larger than the area: its top left corner stays visible.
    return wxPoint(x, y);
}

TTipPopup::TTipPopup(wxWindow* parent, const wxString& text, int width)
    : wxPopupWindow(parent, wxBORDER_SIMPLE)
{
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));

    // Label text, not markup: a material name may hold "&".
    m_label = new wxStaticText(this, wxID_ANY, wxString());
    m_label->SetLabelText(text);
    m_label->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    m_label->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    if (width > 0)
        m_label->Wrap(width);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_label, wxSizerFlags().Border(wxALL, kMargin));
    SetSizerAndFit(sizer);

    Bind(wxEVT_LEFT_DOWN, &TTipPopup::OnClick, this);
    Bind(wxEVT_RIGHT_DOWN, &TTipPopup::OnClick, this);
    m_label->Bind(wxEVT_LEFT_DOWN, &TTipPopup::OnClick, this);
    m_label->Bind(wxEVT_RIGHT_DOWN, &TTipPopup::OnClick, this);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Dismiss(); });

    const wxPoint pointer = wxGetMousePosition();
    int display = wxDisplay::GetFromPoint(pointer);
    if (display == wxNOT_FOUND)
        display = 0;
    wxSize cursor(wxSystemSettings::GetMetric(wxSYS_CURSOR_X, this),
                  wxSystemSettings::GetMetric(wxSYS_CURSOR_Y, this));
    if (cursor.x <= 0 || cursor.y <= 0)
        cursor = wxSize(24, 24);
    Move(PlaceTip(pointer, GetSize(), wxDisplay(display).GetClientArea(), cursor));
    Show();
}

TTipPopup::~TTipPopup()
{
    ClearOwner();
}

void TTipPopup::ClearOwner()
{
    if (m_owner)
        *m_owner = nullptr;
    m_owner = nullptr;
}

void TTipPopup::Dismiss()
{
    ClearOwner();
    Hide();
    // Not deleted here: this may run inside the tip's own event handler.
    if (wxTheApp)
        wxTheApp->ScheduleForDestruction(this);
    else
        Destroy();
}

void TTipPopup::OnClick(wxMouseEvent&)
{
    Dismiss();
}
