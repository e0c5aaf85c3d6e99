#include "dialogs/dialogcommon.h"

#include <wx/layout.h>
#include <wx/panel.h>

#include <wx/msgdlg.h>

wxString InputErrorMessage()
{
    return wxString::FromUTF8("Fehlerhafte Eingabe !\n \n  Hinweis:\t- Nachkommastellen mit "
                              "Punkt trennen.\n\t- Keine Eingabe gilt nicht als Null.");
}

void ShowInputError(wxWindow* parent)
{
    wxMessageBox(InputErrorMessage(), wxString::FromUTF8("Umgebungsbedingungen"),
                 wxOK | wxICON_EXCLAMATION, parent);
}

wxPanel* CreateDialogPanel(wxWindow* dialog)
{
    auto* panel = new wxPanel(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(dialog, wxLeft);
    c->top.SameAs(dialog, wxTop);
    c->width.SameAs(dialog, wxWidth);
    c->height.SameAs(dialog, wxHeight);
    panel->SetConstraints(c);
    panel->SetAutoLayout(true);
    return panel;
}
