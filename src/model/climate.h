// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_MODEL_CLIMATE_H
#define TKV_MODEL_CLIMATE_H

// The air on one side of a component: temperature in °C, relative humidity
// in % (70.0 means 70 %).
struct TAir
{
    double temp = 0.0;
    double humidity = 0.0;

    bool operator==(const TAir& o) const { return temp == o.temp && humidity == o.humidity; }
    bool operator!=(const TAir& o) const { return !(*this == o); }
};

// A climate, always inside before outside.
struct TClimate
{
    TAir inside;
    TAir outside;

    bool operator==(const TClimate& o) const { return inside == o.inside && outside == o.outside; }
    bool operator!=(const TClimate& o) const { return !(*this == o); }
};

#endif
