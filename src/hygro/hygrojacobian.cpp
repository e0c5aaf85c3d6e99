// SPDX-License-Identifier: GPL-3.0-or-later
// The linear algebra of the Newton steps: the block tridiagonal solve and
// the Jacobian by differences.

#include "hygro/hygrosolver.h"

#include <cmath>

namespace hygro {

namespace {

// Inverse of a 2x2 block, row major; false when singular.
bool Invert(const double* a, double* inv)
{
    const double det = a[0] * a[3] - a[1] * a[2];
    const double size = std::fabs(a[0] * a[3]) + std::fabs(a[1] * a[2]);
    if (!(std::fabs(det) > 1e-14 * size) || !std::isfinite(det))
        return false;
    inv[0] = a[3] / det;
    inv[1] = -a[1] / det;
    inv[2] = -a[2] / det;
    inv[3] = a[0] / det;
    return true;
}

void Mul(const double* a, const double* b, double* c)
{
    c[0] = a[0] * b[0] + a[1] * b[2];
    c[1] = a[0] * b[1] + a[1] * b[3];
    c[2] = a[2] * b[0] + a[3] * b[2];
    c[3] = a[2] * b[1] + a[3] * b[3];
}

} // namespace

bool SolveBlockTridiagonal(std::vector<double>& lower, std::vector<double>& diag,
                           std::vector<double>& upper, std::vector<double>& rhs)
{
    const std::size_t n = rhs.size() / 2;
    double inv[4], m[4], mu[4];
    // Forward: diag becomes the inverse of each eliminated block.
    for (std::size_t i = 0; i < n; ++i) {
        double* d = &diag[4 * i];
        double* r = &rhs[2 * i];
        if (i > 0) {
            Mul(&lower[4 * i], &diag[4 * (i - 1)], m);
            Mul(m, &upper[4 * (i - 1)], mu);
            for (int k = 0; k < 4; ++k)
                d[k] -= mu[k];
            const double* rp = &rhs[2 * (i - 1)];
            r[0] -= m[0] * rp[0] + m[1] * rp[1];
            r[1] -= m[2] * rp[0] + m[3] * rp[1];
        }
        if (!Invert(d, inv))
            return false;
        for (int k = 0; k < 4; ++k)
            d[k] = inv[k];
    }
    for (std::size_t i = n; i-- > 0;) {
        double* r = &rhs[2 * i];
        if (i + 1 < n) {
            const double* u = &upper[4 * i];
            const double* x = &rhs[2 * (i + 1)];
            r[0] -= u[0] * x[0] + u[1] * x[1];
            r[1] -= u[2] * x[0] + u[3] * x[1];
        }
        const double* d = &diag[4 * i];
        const double a = d[0] * r[0] + d[1] * r[1];
        const double b = d[2] * r[0] + d[3] * r[1];
        r[0] = a;
        r[1] = b;
    }
    return true;
}

void THygroSolver::AssembleNumeric(double dt, const TAmbient& left, const TAmbient& right,
                                   TSystem* sys)
{
    const int n = Cells();
    Assemble(dt, left, right, false, sys);
    sys->lower.assign(4 * n, 0.0);
    sys->diag.assign(4 * n, 0.0);
    sys->upper.assign(4 * n, 0.0);
    TSystem up, down;
    // Every third cell at once: a cell's residual sees only its neighbours.
    // Central differences: the liquid fluxes of wet cells are large beside
    // the residual, so the steps cannot be small.
    for (int colour = 0; colour < 3; ++colour)
        for (int var = 0; var < 2; ++var) {
            std::vector<double>& x = var == 0 ? m_temp : m_phi;
            const double h = var == 0 ? 1e-4 : 1e-6;
            const std::vector<double> keep = x;
            for (int j = colour; j < n; j += 3)
                x[j] += h;
            Assemble(dt, left, right, false, &up);
            for (int j = colour; j < n; j += 3)
                x[j] = keep[j] - h;
            Assemble(dt, left, right, false, &down);
            x = keep;
            auto slope = [&](int cell, int row) {
                return (up.res[2 * cell + row] - down.res[2 * cell + row]) / (2.0 * h);
            };
            for (int j = colour; j < n; j += 3)
                for (int row = 0; row < 2; ++row) {
                    const int k = 2 * row + var;
                    sys->diag[4 * j + k] = slope(j, row);
                    if (j > 0)
                        sys->upper[4 * (j - 1) + k] = slope(j - 1, row);
                    if (j + 1 < n)
                        sys->lower[4 * (j + 1) + k] = slope(j + 1, row);
                }
        }
}

} // namespace hygro
