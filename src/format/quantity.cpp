// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/quantity.h"

#include "model/numtext.h"

std::string FormatQuantityStd(TQuantity quantity, double value)
{
    switch (quantity) {
    case TQuantity::UValue:
    case TQuantity::Temperature:
    case TQuantity::Pressure:
        return CFormatStd("%0.2f", value);
    case TQuantity::DiffResistance:
        return CFormatStd("%0.2f", value / 1e6);
    case TQuantity::DiffFlux:
        return CFormatStd("%0.8f", value);
    case TQuantity::WaterAmount:
        return CFormatStd("%0.3f", value);
    }
    return CFormatStd("%g", value);
}

wxString FormatQuantity(TQuantity quantity, double value)
{
    return wxString::FromUTF8(FormatQuantityStd(quantity, value));
}
