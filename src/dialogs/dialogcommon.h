#ifndef TKV_DIALOGS_DIALOGCOMMON_H
#define TKV_DIALOGS_DIALOGCOMMON_H

#include <wx/toplevel.h>
#include <wx/string.h>

class wxPanel;
class wxWindow;

// Caption, system menu with close box, no resize border.
constexpr long kTkvDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;

// The message every input dialog shows for a number it cannot read.
wxString InputErrorMessage();
// Shows it with the caption "Umgebungsbedingungen", modal to parent.
void ShowInputError(wxWindow* parent);

// The panel that carries a dialog's controls: each edge the dialog's, laid
// out by constraints.
wxPanel* CreateDialogPanel(wxWindow* dialog);


#endif
