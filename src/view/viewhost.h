// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_VIEW_VIEWHOST_H
#define TKV_VIEW_VIEWHOST_H

class TView;
class wxString;
class wxWindow;

// What a view needs of the window that shows it. The application's frame
// implements it and hands it to every view it creates, so that the view
// knows no frame, menu or toolbar.
class TViewHost
{
public:
    virtual ~TViewHost() = default;

    // The view starts or stops being shown: attach it to the page window and
    // offer its commands, or take both back.
    virtual void AttachView(TView* view) = 0;
    virtual void DetachView(TView* view) = 0;
    // Paints the view's page at once (after its component changed).
    virtual void RepaintView(TView* view) = 0;
    // Top-level window that hover tips belong to.
    virtual wxWindow* GetTipParent() = 0;
    // The document's name for the window title, "*" appended while it is
    // modified.
    virtual void ShowDocumentName(const wxString& name) = 0;
};

#endif
