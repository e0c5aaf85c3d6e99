// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_CALC_SATPRESSURE_H
#define TKV_CALC_SATPRESSURE_H

#include <cmath>

// Saturation vapour pressure of water in Pa at t degrees Celsius: Magnus
// formula over water from 0 degrees up, over ice below. The two branches do
// not meet exactly at 0.
inline double SatPressure(double t)
{
    if (t >= 0.0)
        return 610.78 * std::pow(10.0, 7.5 * t / (237.3 + t));
    return 610.5 * std::exp(22.5 * t / (273.0 + t));
}

#endif
