#include "dialogs/dialogcommon.h"

#include <wx/msgdlg.h>
#include <wx/toplevel.h>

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

void SetAppIcon(wxTopLevelWindow* dialog, wxWindow* parent)
{
    for (wxWindow* w = parent; w; w = w->GetParent()) {
        auto* top = wxDynamicCast(w, wxTopLevelWindow);
        if (top && top->GetIcon().IsOk()) {
            dialog->SetIcon(top->GetIcon());
            return;
        }
    }
}
