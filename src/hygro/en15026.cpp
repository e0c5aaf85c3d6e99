// SPDX-License-Identifier: GPL-3.0-or-later

#include "hygro/en15026.h"

#include <algorithm>

namespace hygro {

THygroMaterial En15026Material()
{
    THygroMaterial m;
    m.name = "EN 15026 Anhang A";
    m.heatCapacity = 1.824e6;
    m.lambdaDry = 1.5;
    m.lambdaSlope = 15.8e-3;
    m.storage.kind = TStorageKind::Suction;
    m.storage.wf = 146.0;
    m.storage.a = 8e-8;
    m.storage.n = 1.6;
    m.storage.m = 0.375;
    m.storage.tRef = 293.15;
    m.liquid.kind = TLiquidKind::Conductivity;
    m.liquid.coefficients = {-39.2619, 0.0704, -1.7420e-4, -2.7953e-6, -1.1566e-7, 2.5969e-9};
    m.liquid.w0 = 73.0;
    m.liquid.wf = 146.0;
    m.liquid.tRef = 293.15;
    m.vapour.muDry = 200.0;
    m.vapour.wf = 146.0;
    m.vapour.c1 = 0.503;
    m.vapour.c2 = 0.497;
    return m;
}

double ProfileAt(const std::vector<double>& centres, const std::vector<double>& values, double x)
{
    if (x <= centres.front())
        return values.front();
    if (x >= centres.back())
        return values.back();
    const std::size_t r = static_cast<std::size_t>(
        std::upper_bound(centres.begin(), centres.end(), x) - centres.begin());
    const std::size_t l = r - 1;
    const double f = (x - centres[l]) / (centres[r] - centres[l]);
    return values[l] + f * (values[r] - values[l]);
}

TEn15026Result RunEn15026(const TEn15026Options& options)
{
    TEn15026Result out;
    // Deep enough that the closed far end stays undisturbed for a year at
    // the 5 m the temperatures are read.
    TGridSettings grid;
    grid.firstCell = 0.5e-3;
    grid.growth = 1.06;
    grid.maxCell = 0.5;
    grid.refine = options.refine;
    TSurface exposed; // no transfer resistance: the surface takes the air's state
    TSurface far;
    far.closed = true;
    THygroSolver solver({{En15026Material(), 20.0}}, grid, exposed, far);
    solver.SetUniform(20.0, 0.5);
    out.cells = solver.Cells();

    TSolverSettings settings;
    settings.dtStart = 1.0 / options.stepDivisor;
    settings.dtMax = 4.0 * 3600.0 / options.stepDivisor;
    settings.targetPhi = 0.02 / options.stepDivisor;
    settings.targetTemp = 1.0 / options.stepDivisor;
    std::vector<double> outputs;
    for (int d : out.days)
        outputs.push_back(d * 86400.0);
    const TClimateFn climate = [](double, TAmbient* left, TAmbient* right) {
        *left = {30.0, 0.95};
        *right = {20.0, 0.5};
    };
    out.run = solver.Run(outputs.back(), climate, outputs, settings);
    if (!out.run.ok) {
        out.error = out.run.error;
        return out;
    }
    const std::vector<double>& x = solver.Grid().centre;
    for (const TProfile& p : out.run.profiles) {
        std::vector<double> w, t;
        for (double d : out.depths)
            w.push_back(ProfileAt(x, p.water, d));
        for (double d : out.tempDepths)
            t.push_back(ProfileAt(x, p.temp, d));
        out.water.push_back(std::move(w));
        out.temp.push_back(std::move(t));
    }
    out.ok = out.water.size() == out.days.size();
    return out;
}

} // namespace hygro
