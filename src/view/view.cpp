// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/view.h"

#include "document/document.h"
#include "model/component.h"
#include "view/dcpagecanvas.h"
#include "view/tippopup.h"
#include "view/viewhost.h"

#include <wx/dcscreen.h>

wxIMPLEMENT_DYNAMIC_CLASS(TView, wxView);

TView::TView() = default;

TView::~TView()
{
    CloseTip();
    if (wxDocument* doc = GetDocument())
        doc->Close();
}

void TView::LeavePage()
{
    if (m_hover.Leave() == THoverAction::Close)
        CloseTip();
}

void TView::CloseTip()
{
    // Detached first: a tip that goes away later must not write into a view
    // that is gone.
    if (m_tipWindow) {
        m_tipWindow->SetTipWindowPtr(nullptr);
        m_tipWindow->Dismiss();
        m_tipWindow = nullptr;
    }
}

TComponent* TView::GetComponent() const
{
    auto* doc = wxDynamicCast(GetDocument(), TDocument);
    return doc ? doc->GetComponent() : nullptr;
}

const TResults* TView::GetResults() const
{
    auto* doc = wxDynamicCast(GetDocument(), TDocument);
    return doc ? &doc->GetResults() : nullptr;
}

bool TView::OnCreate(wxDocument*, long)
{
    if (!m_host)
        return false;
    m_host->AttachView(this);
    Activate(true);
    OnChangeFilename();
    return true;
}

void TView::OnChangeFilename()
{
    wxDocument* doc = GetDocument();
    if (!m_host || !doc)
        return;
    wxString name = doc->GetUserReadableName();
    if (doc->IsModified())
        name += "*";
    m_host->ShowDocumentName(name);
}

bool TView::OnClose(bool)
{
    if (!GetDocument()->Close())
        return false;

    CloseTip();
    if (m_host)
        m_host->DetachView(this);
    SetFrame(nullptr);
    Activate(false);
    return true;
}

void TView::OnUpdate(wxView*, wxObject*)
{
    if (m_host)
        m_host->RepaintView(this);
}

void TView::OnDraw(wxDC* dc)
{
    const TComponent* component = GetComponent();
    if (!dc || !component)
        return;
    // The page is laid out for the whole screen, whatever the window or
    // device. An invalid component draws nothing and leaves no hover regions.
    DrawPage(*dc, *component, *GetResults(), wxScreenDC().GetSize(), &m_geometry, m_kind);
    m_painted = true;
}

void TView::SetPageKind(TPageKind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    CloseTip();
    if (m_host)
        m_host->RepaintView(this);
}

void TView::Hover(int x, int y)
{
    wxString text;
    int width = 0;
    const TResults* results = GetResults();
    const THoverAction action =
        m_hover.Move(x, y, m_painted ? &m_geometry : nullptr, GetComponent(),
                     results ? &results->graphical : nullptr, &text, &width);
    m_mouseX = m_hover.GetMouseX();
    m_mouseY = m_hover.GetMouseY();

    if (action == THoverAction::Open) {
        // A tip that closed itself has nulled the pointer; one still open
        // is replaced.
        CloseTip();
        m_tipText = text;
        m_tipWidth = width;
        // Parented to the frame: a tip parented to the canvas scrolls it.
        if (wxWindow* parent = m_host ? m_host->GetTipParent() : nullptr) {
            m_tipWindow = new TTipPopup(parent, text, width);
            m_tipWindow->SetTipWindowPtr(&m_tipWindow);
        }
    } else if (action == THoverAction::Close) {
        CloseTip();
    }
}
