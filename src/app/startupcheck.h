#ifndef TKV_APP_STARTUPCHECK_H
#define TKV_APP_STARTUPCHECK_H

#include <wx/string.h>

class wxWindow;

// The last step of start-up: makes sure the material database can be
// reached in folder, asking the user through parent where needed. Start-up
// goes on whatever happens here.
void CheckMaterialDatabase(wxWindow* parent, const wxString& folder);

#endif
