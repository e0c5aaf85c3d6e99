#ifndef TKV_DIALOGS_DIALOGCOMMON_H
#define TKV_DIALOGS_DIALOGCOMMON_H

#include <wx/accel.h>
#include <wx/string.h>
#include <wx/toplevel.h>

#include <initializer_list>

class TModality;
class wxDialog;
class wxPanel;
class wxWindow;

// Caption, system menu with close box, no resize border.
constexpr long kTkvDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;

// The opening of every input dialog: the application icon, layout by
// constraints, Escape and Return only through the dialog's own keys, and
// exclusive input from now on.
void OpenInputDialog(wxDialog* dialog, TModality& modality,
                     std::initializer_list<wxAcceleratorEntry> keys);
// Gives up exclusive input and destroys the dialog.
void CloseInputDialog(wxDialog* dialog, TModality& modality);

// The message every input dialog shows for a number it cannot read.
wxString InputErrorMessage();
// Shows it with the caption "Umgebungsbedingungen", modal to parent.
void ShowInputError(wxWindow* parent);

// The panel that carries a dialog's controls: each edge the dialog's, laid
// out by constraints.
wxPanel* CreateDialogPanel(wxWindow* dialog);

#endif
