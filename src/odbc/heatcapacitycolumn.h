// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_ODBC_HEATCAPACITYCOLUMN_H
#define TKV_ODBC_HEATCAPACITYCOLUMN_H

class TDb;

// The value table's column of the specific heat capacity, J/(kg*K); NULL
// where it is unknown.
extern const char* const kSpecificHeatColumn; // "Waermekapazitaet"

// Whether the catalogue has that column: one built from an older text does
// not, and is read without it. The errors of the trial are not kept.
bool HasSpecificHeatColumn(TDb* db);

#endif
