// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_APP_STARTUPCHECK_H
#define TKV_APP_STARTUPCHECK_H

#include <wx/string.h>

class TDataSourceSetup;
class wxWindow;

// True when setup's data source opens at once; otherwise asks the user
// through parent and registers it for the file in folder. False in every
// other case.
bool CheckDataSource(TDataSourceSetup& setup, wxWindow* parent, const wxString& folder);

// The last step of start-up: makes sure the material database can be
// reached in folder, asking the user through parent where needed. Start-up
// goes on whatever happens here.
void CheckMaterialDatabase(wxWindow* parent, const wxString& folder);

#endif
