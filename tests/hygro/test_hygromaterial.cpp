// SPDX-License-Identifier: GPL-3.0-or-later
// Material functions: storage, liquid transport and vapour diffusion, and
// the approximations from w80, wf and A.

#include "hygro/en15026.h"
#include "hygro/hygromaterial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace hygro;

// Storage approximation w = wf (b - 1) phi / (b - phi) and the liquid
// transport coefficient for suction Dws = 3.8 (A/wf)² 1000^(w/wf - 1):
// H. M. Künzel, "Simultaneous Heat and Moisture Transport in Building
// Components", Fraunhofer IRB Verlag 1995, section 3 (moisture storage
// function approximated from w80 and wf; liquid transport coefficient
// estimated from the water absorption coefficient).
TEST(HygroMaterial, StorageApproximationPassesThroughW80AndFreeSaturation)
{
    struct
    {
        double w80, wf;
    } cases[] = {{9.5, 370.0}, {30.0, 200.0}, {1.5, 275.0}, {60.0, 80.0}};
    for (const auto& k : cases) {
        std::string error;
        const THygroMaterial m =
            MakeMaterial("Probe", 0.5, 1500, 850, 10, k.w80, k.wf, 0.1, &error);
        ASSERT_TRUE(error.empty()) << error;
        double w, dw;
        m.storage.Eval(0.8, &w, &dw);
        EXPECT_NEAR(w, k.w80, 1e-9 * k.wf) << k.w80;
        m.storage.Eval(1.0, &w, &dw);
        EXPECT_NEAR(w, k.wf, 1e-9 * k.wf);
        m.storage.Eval(0.0, &w, &dw);
        EXPECT_EQ(w, 0.0);
    }
    EXPECT_DOUBLE_EQ(ApproxDws(0.1, 200.0, 200.0), 3.8 * 0.25e-6);
    EXPECT_NEAR(ApproxDws(0.1, 200.0, 0.0), 3.8 * 0.25e-9, 1e-20);
    EXPECT_NEAR(ApproxDws(0.1, 200.0, 100.0), 3.8 * 0.25e-6 / std::sqrt(1000.0), 1e-18);
}

TEST(HygroMaterial, BadParametersAreRefusedWithTheirName)
{
    struct
    {
        double lambda, rho, c, mu, w80, wf, a;
        const char* says;
    } cases[] = {
        {0.0, 1500, 850, 10, 10, 200, 0.1, "Wärmeleitfähigkeit"},
        {0.5, 0, 850, 10, 10, 200, 0.1, "Rohdichte"},
        {0.5, 1500, 0, 10, 10, 200, 0.1, "spezifische Wärmekapazität"},
        {0.5, 1500, 850, 0.5, 10, 200, 0.1, "Diffusionswiderstandszahl"},
        {0.5, 1500, 850, 10, -1, 200, 0.1, "negativ"},
        {0.5, 1500, 850, 10, 160, 200, 0.1, "0,8 · wf"},
        {0.5, 1500, 850, 10, 0, 200, 0.1, "w80"},
        {0.5, 1500, 850, 10, 0, 0, 0.1, "Wasseraufnahmekoeffizient"},
        {0.5, 1500, 850, 10, NAN, 200, 0.1, "negativ"},
    };
    for (const auto& k : cases) {
        std::string error;
        MakeMaterial("Ziegel", k.lambda, k.rho, k.c, k.mu, k.w80, k.wf, k.a, &error);
        EXPECT_NE(error.find("Ziegel"), std::string::npos) << error;
        EXPECT_NE(error.find(k.says), std::string::npos) << error;
    }
    std::string error;
    const THygroMaterial dry = MakeMaterial("EPS", 0.035, 20, 1500, 60, 0, 0, 0, &error);
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(dry.Hygric());
}

// The slope each storage curve reports is the slope of its values: the
// Newton steps and the heat capacity of the water rest on it.
TEST(HygroMaterial, StorageSlopesMatchTheirCurves)
{
    std::string error;
    TStorage table;
    table.kind = TStorageKind::Table;
    table.wf = 150;
    table.table = {{0.0, 0.0}, {0.5, 10.0}, {0.8, 20.0}, {0.95, 60.0}, {1.0, 150.0}};
    const TStorage kinds[] = {
        MakeMaterial("a", 0.5, 1500, 850, 10, 20, 250, 0.1, &error).storage,
        En15026Material().storage,
        table,
        TStorage(),
    };
    for (const TStorage& s : kinds)
        for (double phi : {0.1, 0.33, 0.62, 0.77, 0.9, 0.97, 0.999, 1.02}) {
            double w, dw, w1, d1, w2, d2;
            const double h = 1e-6;
            s.Eval(phi, &w, &dw);
            s.Eval(phi - h, &w1, &d1);
            s.Eval(phi + h, &w2, &d2);
            EXPECT_NEAR(dw, (w2 - w1) / (2 * h), 1e-4 * std::max(1.0, std::fabs(dw)))
                << static_cast<int>(s.kind) << " at " << phi;
            EXPECT_GE(w, 0.0);
        }
}

// EN 15026:2007 Annex A, A.2 material data: w(phi) with the suction curve
// w = 146 / (1 + (8e-8 p_suc)^1.6)^0.375 and Kelvin at 293.15 K; the
// undisturbed water content must lie in the band of Table A.1 (40.8 to 45.1
// kg/m³ at day 7, x = 0.03 and 0.04 m). mu = 200 / f(w) with
// f = (1 - w/146) / (0.503 (1 - w/146)² + 0.497); K(73) = exp(-39.2619).
TEST(HygroMaterial, En15026MaterialAsTheAnnexGivesIt)
{
    const THygroMaterial m = En15026Material();
    double w50, w95, dw;
    m.storage.Eval(0.5, &w50, &dw);
    m.storage.Eval(0.95, &w95, &dw);
    EXPECT_NEAR(w50, 42.92, 0.01);
    EXPECT_GT(w50, 40.8);
    EXPECT_LT(w50, 45.1);
    EXPECT_NEAR(w95, 129.0, 0.5);
    double w1;
    m.storage.Eval(1.0, &w1, &dw);
    EXPECT_DOUBLE_EQ(w1, 146.0);
    EXPECT_DOUBLE_EQ(m.vapour.Mu(0.0), 200.0);
    EXPECT_NEAR(m.vapour.Mu(w50), 211.8, 0.1);
    EXPECT_NEAR(m.vapour.Mu(w95), 866.4, 0.5);
    // Liquid conductivity in the humidity potential: K rho_w R_v T / phi.
    const double k73 = m.liquid.PhiConductivity(0.9, 73.0, 1.0);
    EXPECT_NEAR(k73, std::exp(-39.2619) * 1000.0 * 461.9 * 293.15 / 0.9, 1e-6 * k73);
    EXPECT_DOUBLE_EQ(m.Lambda(100.0), 1.5 + 1.58);
    double dp;
    EXPECT_NEAR(SatPressure(20.0, &dp), 2338.09, 0.005);
    EXPECT_NEAR(AirVapourPermeability(20.0), 1.928e-10, 0.001e-10);
}
