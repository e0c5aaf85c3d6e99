// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark of EN 15026:2007 Annex A (DIN EN 15026:2023 Annex B):
// moisture uptake of a semi-infinite wall, 20 °C / 50 % at the start, its
// surface at 30 °C / 95 % from then on, with the material functions the
// standard gives.
#ifndef TKV_HYGRO_EN15026_H
#define TKV_HYGRO_EN15026_H

#include "hygro/hygrosolver.h"

#include <vector>

namespace hygro {

THygroMaterial En15026Material();

struct TEn15026Options
{
    int refine = 1;           // cells split into this many
    double stepDivisor = 1.0; // the step length limits divided by it
};

struct TEn15026Result
{
    bool ok = false;
    std::string error;
    std::vector<int> days{7, 30, 365};
    std::vector<double> depths{0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.08, 0.1}; // m
    std::vector<std::vector<double>> water; // kg/m³, per day at depths
    std::vector<double> tempDepths{0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0}; // m
    std::vector<std::vector<double>> temp; // °C, per day at tempDepths
    TRunResult run;
    int cells = 0;
};

TEn15026Result RunEn15026(const TEn15026Options& options = {});

// Linear between the cell centres; the end values beyond them.
double ProfileAt(const std::vector<double>& centres, const std::vector<double>& values, double x);

} // namespace hygro

#endif
