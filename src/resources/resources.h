// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_RESOURCES_RESOURCES_H
#define TKV_RESOURCES_RESOURCES_H

#include <wx/bitmap.h>
#include <wx/icon.h>

// The pictures compiled into the program, by their resource names.
wxIcon AppIcon();            // "ZLTICON", 32 x 32
wxBitmap SimulationBitmap(); // "Simulation", 18 x 17
wxBitmap WaterBitmap();      // "Wasser", 18 x 17

#endif
