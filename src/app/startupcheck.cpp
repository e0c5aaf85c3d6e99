#include "app/startupcheck.h"

#include "materialdb/datasourcesetup.h"

void CheckMaterialDatabase(wxWindow* parent, const wxString& folder)
{
    TDataSourceSetup setup;
    setup.CheckDataSource(parent, folder);
}
