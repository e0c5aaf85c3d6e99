// SPDX-License-Identifier: GPL-3.0-or-later

#include "resources/resources.h"

#include "resources/simulation.xpm"
#include "resources/water.xpm"
#include "resources/zlticon.xpm"

wxIcon AppIcon()
{
    return wxIcon(zlticon_xpm);
}

wxBitmap SimulationBitmap()
{
    return wxBitmap(simulation_xpm);
}

wxBitmap WaterBitmap()
{
    return wxBitmap(water_xpm);
}
