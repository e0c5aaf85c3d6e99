#include "dialogs/dialogcommon.h"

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
