// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/view.h"

#include "model/component.h"
#include "page/pagecanvas.h"
#include "page/pagepainter.h"
#include "view/dcpagecanvas.h"

#include <wx/dc.h>
#include <wx/dcscreen.h>
#include <wx/font.h>

#include <algorithm>
#include <cmath>

namespace {

// The framework's printout maps the page one to one from screen inches to
// paper inches. The page is laid out for the whole screen, though: wider than
// the paper on any common screen, and its titles stand above its top. This
// one shrinks it to the printable area where it would not fit and centres it
// across the page; the view's OnDraw still draws it.
class TPagePrintout : public wxDocPrintout
{
public:
    explicit TPagePrintout(wxView* view)
        : wxDocPrintout(view)
    {
    }

    bool OnPrintPage(int page) override
    {
        wxDC* dc = GetDC();
        auto* view = dynamic_cast<TView*>(GetView());
        const TComponent* component = view ? view->GetComponent() : nullptr;
        if (!dc || !component)
            return wxDocPrintout::OnPrintPage(page);

        MapScreenSizeToPage();
        double scaleX = 0.0;
        double scaleY = 0.0;
        dc->GetUserScale(&scaleX, &scaleY);
        const wxRect bounds = ToWxRect(PageOnDevice(*dc, *component, view->GetPageKind()));
        const wxRect area = GetLogicalPageRect();
        if (!bounds.IsEmpty() && !area.IsEmpty() && std::isfinite(scaleX) &&
            std::isfinite(scaleY) && scaleX > 0.0 && scaleY > 0.0) {
            const double fit = std::min(
                {1.0, double(area.width) / bounds.width, double(area.height) / bounds.height});
            scaleX *= fit;
            scaleY *= fit;
            // Logical units free beside the page once it is shrunk.
            const double spare = area.width / fit - bounds.width;
            dc->SetUserScale(scaleX, scaleY);
            dc->SetDeviceOrigin(std::lround((spare / 2 - bounds.x) * scaleX),
                                std::lround(-bounds.y * scaleY));
        }
        view->OnDraw(dc);
        return true;
    }

private:
    // Everything the page draws on this device, texts in its own fonts,
    // without drawing anything.
    static TPageRect PageOnDevice(wxDC& dc, const TComponent& component, TPageKind kind)
    {
        TPageGeometry geometry;
        MeasurePage(dc, component, wxScreenDC().GetSize(), &geometry, kind);
        return PageBounds(geometry);
    }
};

} // namespace

wxPrintout* TView::OnCreatePrintout()
{
    return new TPagePrintout(this);
}
