#include "app/startupcheck.h"

void CheckMaterialDatabase(wxWindow*, const wxString&)
{
    // The material database set-up is connected here once it exists.
}
