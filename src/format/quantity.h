// SPDX-License-Identifier: GPL-3.0-or-later
// One rule per quantity for the digits a user reads: the page, the hover
// tips and the text report show a quantity alike; the JSON keeps full
// precision.
#ifndef TKV_FORMAT_QUANTITY_H
#define TKV_FORMAT_QUANTITY_H

#include <wx/string.h>

#include <string>

enum class TQuantity
{
    UValue,         // W/(m^2*K), 2 decimals
    Temperature,    // °C, 2 decimals (boundaries, points, dew point, air)
    Pressure,       // Pa, 2 decimals
    DiffResistance, // m^2*h*Pa/kg, shown in 10^6 with 2 decimals
    DiffFlux,       // kg/(m^2*h), 8 decimals
    WaterAmount     // kg/m^2, 3 decimals
};

// The number alone, in the C locale ("0.33").
std::string FormatQuantityStd(TQuantity quantity, double value);
wxString FormatQuantity(TQuantity quantity, double value);

#endif
