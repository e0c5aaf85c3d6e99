#include "dialogs/dialogcommon.h"

#include "dialogs/modality.h"
#include "resources/resources.h"

#include <wx/dialog.h>
#include <wx/layout.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>

#include <vector>

void OpenInputDialog(wxDialog* dialog, TModality& modality,
                     std::initializer_list<wxAcceleratorEntry> keys)
{
    dialog->SetIcon(AppIcon());
    dialog->SetAutoLayout(true);
    // Escape is one of the dialog's keys, not the implicit cancel.
    dialog->SetEscapeId(wxID_NONE);
    modality.Begin(dialog);
    const std::vector<wxAcceleratorEntry> entries(keys);
    dialog->SetAcceleratorTable(
        wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

void CloseInputDialog(wxDialog* dialog, TModality& modality)
{
    modality.End();
    dialog->Destroy();
}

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
