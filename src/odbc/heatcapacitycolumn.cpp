// SPDX-License-Identifier: GPL-3.0-or-later

#include "odbc/heatcapacitycolumn.h"

#include "odbc/dbstatement.h"
#include "odbc/odbc.h"

const char* const kSpecificHeatColumn = "Waermekapazitaet";

bool HasSpecificHeatColumn(TDb* db)
{
    if (!db || !db->IsOpen())
        return false;
    bool ok = false;
    {
        TDbStatement probe(db);
        ok = probe.Prepare("SELECT Waermekapazitaet FROM Werte WHERE 1 = 0") && probe.Execute();
    }
    db->ClearErrors();
    return ok;
}
