// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startupcheck.h"

#include "odbc/datasourcesetup.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>

bool CheckDataSource(TDataSourceSetup& setup, wxWindow* parent, const wxString& folder)
{
    if (setup.OpenDb())
        return true;

    const int answer = wxMessageBox(
        wxString::FromUTF8(
            "Die Materialdatenbank ist noch nicht eingerichtet.\n\nMit \"OK\" wird sie jetzt als "
            "Datenquelle \"Vediravedad\" eingetragen,\ndamit der Schichtdialog "
            "Baustoffe aus ihr übernehmen kann."),
        "Datenbank Zugriff", wxOK | wxCANCEL | wxICON_EXCLAMATION, parent);
    if (answer != wxOK)
        return false;

    const wxString dbPath = folder + wxFILE_SEP_PATH + setup.GetDbFile();
    setup.CreateDataSource("Microsoft Access driver (*.mdb)", setup.GetDsn(), "Vediravedad Tabelle",
                           true, dbPath, setup.GetUser());
    if (setup.OpenDb())
        return false;
    wxMessageBox(wxString::FromUTF8("Sie müssen die Datenbank einrichten, damit Sie im "
                                    "Schichteingabe-Dialog die entsprechenden Daten auswählen "
                                    "können.\nAnsonsten müssen Sie alle Werte von Hand eingeben!"),
                 "Datenbank Zugriff", wxOK | wxICON_EXCLAMATION, parent);
    return false;
}

void CheckMaterialDatabase(wxWindow* parent, const wxString& folder)
{
    TDataSourceSetup setup;
    CheckDataSource(setup, parent, folder);
}
