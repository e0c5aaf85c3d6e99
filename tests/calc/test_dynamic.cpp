// SPDX-License-Identifier: GPL-3.0-or-later
// Periodic heat transfer after DIN EN ISO 13786: exact limits of the matrix
// method, published figures, and what a component without heat storage data
// gives.
#include "calc/dynamic.h"
#include "model/component.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDay = 86400.0;

TDynamicLayer L(double d, double lambda, double rho, double c)
{
    return TDynamicLayer{d, lambda, rho * c};
}

double Delta(double lambda, double rhoC, double periodS)
{
    return std::sqrt(lambda * periodS / (kPi * rhoC));
}

TEST(Dynamic, DeterminantIsOne)
{
    const std::vector<TDynamicLayer> wall = {L(0.015, 0.7, 1400, 1000), L(0.175, 0.99, 1800, 1000),
                                             L(0.14, 0.035, 20, 1450), L(0.01, 0.7, 1800, 1000)};
    for (double rs : {0.0, 0.13}) {
        const TDynamicResult r = ComputeDynamicLayers(wall, rs, rs / 3, kDay);
        ASSERT_TRUE(r.computed);
        EXPECT_NEAR(r.z.Det().real(), 1.0, 1e-9);
        EXPECT_NEAR(r.z.Det().imag(), 0.0, 1e-9);
    }
}

// A layer far thinner than its penetration depth stores rho*c*d at the
// temperature of its middle: kappa1 = rho c d (Rse + R/2)/RT,
// kappa2 = rho c d (Rsi + R/2)/RT, rho c d / 2 without surfaces.
TEST(Dynamic, ThinLayerHeatCapacities)
{
    const double d = 0.0005, lambda = 0.5, rhoC = 2.0e6;
    const double C = rhoC * d / 1000.0; // kJ/(m^2 K)
    const double R = d / lambda;
    struct Case
    {
        double rsi, rse;
    };
    for (const Case& k : {Case{0.0, 0.0}, Case{0.13, 0.04}, Case{0.17, 0.0}}) {
        const double rt = k.rsi + R + k.rse;
        const TDynamicResult r = ComputeDynamicLayers({{d, lambda, rhoC}}, k.rsi, k.rse, kDay);
        ASSERT_TRUE(r.computed);
        EXPECT_NEAR(r.kappa1 / (C * (k.rse + R / 2) / rt), 1.0, 1e-4) << k.rsi;
        EXPECT_NEAR(r.kappa2 / (C * (k.rsi + R / 2) / rt), 1.0, 1e-4) << k.rsi;
        EXPECT_NEAR(r.decrement, 1.0, 1e-4);
    }
}

// A layer many penetration depths thick is a semi-infinite body on either
// side: Y = lambda (1 + i)/delta, leading the temperature by T/8.
TEST(Dynamic, SemiInfiniteAdmittance)
{
    const double lambda = 2.0, rhoC = 2.4e6;
    const double delta = Delta(lambda, rhoC, kDay);
    const TDynamicResult r = ComputeDynamicLayers({{15 * delta, lambda, rhoC}}, 0.0, 0.0, kDay);
    ASSERT_TRUE(r.computed);
    EXPECT_NEAR(r.deltaM[0], delta, 1e-12);
    EXPECT_NEAR(std::abs(r.y11) / (std::sqrt(2.0) * lambda / delta), 1.0, 1e-9);
    EXPECT_NEAR(std::abs(r.y22) / (std::sqrt(2.0) * lambda / delta), 1.0, 1e-9);
    EXPECT_NEAR(r.y11ShiftH, 3.0, 1e-6);
    EXPECT_NEAR(r.y22ShiftH, 3.0, 1e-6);
    // kappa = T/(2 pi) |Y| at the surface of such a body.
    EXPECT_NEAR(r.kappa1 * 1000.0 / (kDay / (2 * kPi) * std::sqrt(2.0) * lambda / delta), 1.0,
                1e-6);
}

// A slab of xi = d/delta: Z11 = cosh((1+i) xi), so far beyond one
// penetration depth TAV = 2 e^-xi with a delay of xi T/(2 pi), and
// Y12 = lambda (1+i)/(delta sinh((1+i) xi)) lags by (xi - pi/4) T/(2 pi).
// At xi = 20 both delays exceed the period and keep their whole periods.
TEST(Dynamic, DelaysBeyondThePeriodStayContinuous)
{
    const double lambda = 1.0, rhoC = 1.0e6, xi = 20.0;
    const double delta = Delta(lambda, rhoC, kDay);
    const TDynamicResult r = ComputeDynamicLayers({{xi * delta, lambda, rhoC}}, 0.0, 0.0, kDay);
    ASSERT_TRUE(r.computed);
    EXPECT_NEAR(r.tav / (2 * std::exp(-xi)), 1.0, 1e-9);
    EXPECT_NEAR(r.phaseShiftH, xi * 24 / (2 * kPi), 1e-6);
    EXPECT_NEAR(r.y12DelayH, (xi - kPi / 4) * 24 / (2 * kPi), 1e-6);
    EXPECT_GT(r.y12DelayH, 48.0);
    EXPECT_NEAR(std::abs(r.y12) / (std::sqrt(2.0) * lambda / delta * 2 * std::exp(-xi)), 1.0, 1e-9);
}

// The delays rise with the thickness without a jump where they pass 12 or
// 24 h.
TEST(Dynamic, DelayGrowsSteadilyWithThickness)
{
    double lastY12 = 0.0, lastTav = 0.0;
    for (int k = 0; k <= 120; ++k) {
        const double d = 0.01 * k;
        // k = 0: the layer has no thickness, the wall is its other layers.
        const TDynamicResult r = ComputeDynamicLayers(
            {L(0.015, 0.7, 1400, 1000), L(d, 2.0, 2400, 1000), L(0.1, 0.035, 20, 1450)}, 0.13, 0.04,
            kDay);
        ASSERT_TRUE(r.computed);
        if (k == 0) {
            lastY12 = r.y12DelayH;
            lastTav = r.phaseShiftH;
            continue;
        }
        EXPECT_GT(r.y12DelayH, lastY12) << d;
        EXPECT_LT(r.y12DelayH - lastY12, 1.0) << d;
        EXPECT_GT(r.phaseShiftH, lastTav) << d;
        EXPECT_LT(r.phaseShiftH - lastTav, 1.0) << d;
        lastY12 = r.y12DelayH;
        lastTav = r.phaseShiftH;
    }
    EXPECT_GT(lastY12, 24.0);
}

TEST(Dynamic, LongPeriodApproachesSteadyState)
{
    const std::vector<TDynamicLayer> wall = {L(0.015, 0.7, 1400, 1000), L(0.3, 2.0, 2400, 1000),
                                             L(0.12, 0.04, 30, 1030)};
    const TDynamicResult r = ComputeDynamicLayers(wall, 0.13, 0.04, 1000 * 365 * kDay);
    ASSERT_TRUE(r.computed);
    EXPECT_NEAR(r.decrement, 1.0, 1e-6);
    EXPECT_NEAR(r.tav, 1.0, 1e-6);
    EXPECT_NEAR(std::abs(r.y12), r.uValue, 1e-6);
}

// Independent open-source implementation of DIN EN ISO 13786: becalib
// (github.com/SimoneAragno/becalib), src/tests/test_components.py,
// test_wall_values (rel_tol 0.001) and test_wall_values_2 (rel_tol 0.01, its
// air layer taken as R = 0.18 m^2K/W, the 100 mm horizontal row of DIN EN
// ISO 6946 that its total resistance 2.235 m^2K/W implies, without mass), layers inside first, Rsi
// 0.13, Rse 0.04.
TEST(Dynamic, OpenSourceReferenceWalls)
{
    struct Case
    {
        std::vector<TDynamicLayer> layers;
        double tol;
        double f, shiftH, y12, y11, y22, kappa1, kappa2, u;
    };
    const std::vector<Case> cases = {
        {{L(0.3, 1.8, 2400, 1000), L(0.1, 0.034, 70, 700), L(0.08, 0.35, 750, 840),
          L(0.12, 0.8, 1800, 840), L(0.02, 0.9, 1400, 840)},
         0.001,
         0.03239,
         17.854,
         0.008804,
         5.7303,
         7.7158,
         78.7761,
         106.035,
         0.272},
        {{L(0.1, 1.8, 2400, 1000), TDynamicLayer{0.1, 0.1 / 0.18, 0.0}, L(0.08, 0.35, 750, 840),
          L(0.12, 0.8, 1800, 840), L(0.05, 0.035, 175, 840), L(0.02, 0.9, 1400, 840)},
         0.01,
         0.06014,
         13.376,
         0.026908,
         6.0131,
         1.9639,
         82.966,
         27.034,
         0.447},
    };
    for (const Case& k : cases) {
        const TDynamicResult r = ComputeDynamicLayers(k.layers, 0.13, 0.04, kDay);
        ASSERT_TRUE(r.computed);
        EXPECT_NEAR(r.decrement / k.f, 1.0, k.tol);
        EXPECT_NEAR(r.y12DelayH / k.shiftH, 1.0, k.tol);
        EXPECT_NEAR(std::abs(r.y12) / k.y12, 1.0, k.tol);
        EXPECT_NEAR(std::abs(r.y11) / k.y11, 1.0, k.tol);
        EXPECT_NEAR(std::abs(r.y22) / k.y22, 1.0, k.tol);
        EXPECT_NEAR(r.kappa1 / k.kappa1, 1.0, k.tol);
        EXPECT_NEAR(r.kappa2 / k.kappa2, 1.0, k.tol);
        EXPECT_NEAR(r.uValue / k.u, 1.0, k.tol);
    }
}

// TAV of single-leaf walls 20 cm thick as German practice quotes them,
// raum-analyse.de, Glossar "Temperatur-Amplituden-Verhältnis": Holz 0,1,
// Beton 0,6, Dämmstoff (mineralisch) 0,7, read with an adiabatic inner
// surface. The page gives no material data: taken from DIN EN ISO 10456
// Table 3 (softwood 500 kg/m³, 0.13, 1600; concrete 2400 kg/m³, 2.0, 1000;
// mineral wool 30 kg/m³, 0.04, 1030). Its "Porenbeton 0,4" needs a product
// far heavier than 10456's aerated concrete and is left out.
TEST(Dynamic, SingleLeafWallsTav)
{
    struct Case
    {
        TDynamicLayer layer;
        double tav;
    };
    for (const Case& k : {Case{L(0.2, 0.13, 500, 1600), 0.1}, Case{L(0.2, 2.0, 2400, 1000), 0.6},
                          Case{L(0.2, 0.04, 30, 1030), 0.7}}) {
        const TDynamicResult r = ComputeDynamicLayers({k.layer}, 0.13, 0.04, kDay);
        ASSERT_TRUE(r.computed);
        EXPECT_NEAR(r.tav, k.tav, 0.05) << k.layer.lambda;
        // Surface resistances play no part with the inner surface adiabatic.
        EXPECT_EQ(r.tav, ComputeDynamicLayers({k.layer}, 0.0, 0.0, kDay).tav);
    }
}

TLayer Layer(double d, double lambda, double rho, double c, const char* name = "Stoff")
{
    TLayer l(d, lambda, name, 10, 10);
    l.SetDensity(rho);
    l.SetSpecificHeat(c);
    return l;
}

TComponentData Component(const std::vector<TLayer>& layers, int type = 0)
{
    TComponentData data;
    for (const TLayer& l : layers)
        data.layers.Insert(data.layers.GetCount(), l);
    data.SetTypeWithResistances(type);
    return data;
}

TEST(Dynamic, ComponentTakesTheKindsSurfaceResistances)
{
    const std::vector<TLayer> layers = {Layer(0.2, 2.0, 2400, 1000), Layer(0.1, 0.04, 30, 1030)};
    // Roof, heat flow upward: Rsi 0.10 after DIN EN ISO 6946, 0.13 in the
    // graphical method.
    const TComponentData roof = Component(layers, 4);
    const TDynamicResult r = ComputeDynamic(roof);
    ASSERT_TRUE(r.computed);
    EXPECT_EQ(r.rsi, 0.10);
    EXPECT_EQ(r.rse, 0.04);
    const TDynamicResult direct =
        ComputeDynamicLayers({L(0.2, 2.0, 2400, 1000), L(0.1, 0.04, 30, 1030)}, 0.10, 0.04, kDay);
    EXPECT_EQ(r.decrement, direct.decrement);
    EXPECT_EQ(r.y12DelayH, direct.y12DelayH);
    EXPECT_EQ(r.periodH, 24.0);
    ASSERT_EQ(r.deltaM.size(), 2u);
}

TEST(Dynamic, LayerWithoutStorageDataIsNamed)
{
    struct Case
    {
        double rho, c;
        const char* says;
    };
    for (const Case& k :
         {Case{0, 1000, "ohne Rohdichte"}, Case{1800, 0, "ohne spez. Wärmekapazität"},
          Case{0, 0, "ohne Rohdichte"}}) {
        const TDynamicResult r = ComputeDynamic(Component(
            {Layer(0.015, 0.7, 1400, 1000), Layer(0.2, 0.99, k.rho, k.c, "Kalksandstein")}));
        EXPECT_FALSE(r.computed);
        EXPECT_EQ(r.faultLayer, 1);
        EXPECT_NE(r.fault.find("Schicht 2 (Kalksandstein)"), wxString::npos) << r.fault;
        EXPECT_NE(r.fault.find(wxString::FromUTF8(k.says)), wxString::npos) << r.fault;
    }
    const TDynamicResult none = ComputeDynamic(TComponentData());
    EXPECT_FALSE(none.computed);
    EXPECT_TRUE(none.fault.empty());
}

// An air layer is a resistance without mass: it needs no density.
TEST(Dynamic, AirLayerIsAResistance)
{
    TLayer air = Layer(0.04, 0.04 / 0.18, 0, 0, "Luftschicht");
    air.SetAirLayer(TAirLayer{TAirLayerKind::Unventilated, 0.0});
    const TDynamicResult r =
        ComputeDynamic(Component({Layer(0.2, 2.0, 2400, 1000), air, Layer(0.1, 0.8, 1800, 1000)}));
    ASSERT_TRUE(r.computed) << r.fault;
    const TDynamicResult direct = ComputeDynamicLayers(
        {L(0.2, 2.0, 2400, 1000), TDynamicLayer{0.04, 0.04 / 0.18, 0.0}, L(0.1, 0.8, 1800, 1000)},
        0.13, 0.04, kDay);
    EXPECT_EQ(r.decrement, direct.decrement);
    EXPECT_EQ(r.deltaM[1], 0.0);
}

// Rafters in insulation: one layer with lambda and rho*c weighted by area.
TEST(Dynamic, InhomogeneousLayerIsOneEquivalentLayer)
{
    TLayer mixed = Layer(0.2, 0.04, 30, 1030, "Mineralwolle");
    TLayerBridge rafter;
    rafter.material = "Sparren";
    rafter.lambda = 0.13;
    rafter.fraction = 0.1;
    rafter.density = 500;
    rafter.specificHeat = 1600;
    mixed.SetBridge(rafter);
    const TDynamicResult r = ComputeDynamic(Component({Layer(0.0125, 0.25, 900, 1000), mixed}, 4));
    ASSERT_TRUE(r.computed) << r.fault;
    ASSERT_EQ(r.equivalentLayers, std::vector<int>{1});
    const TDynamicResult direct = ComputeDynamicLayers(
        {L(0.0125, 0.25, 900, 1000),
         TDynamicLayer{0.2, 0.9 * 0.04 + 0.1 * 0.13, 0.9 * 30 * 1030 + 0.1 * 500 * 1600}},
        0.10, 0.04, kDay);
    EXPECT_DOUBLE_EQ(r.tav, direct.tav);
    EXPECT_DOUBLE_EQ(r.kappa1, direct.kappa1);

    rafter.specificHeat = 0;
    mixed.SetBridge(rafter);
    const TDynamicResult missing = ComputeDynamic(Component({mixed}));
    EXPECT_FALSE(missing.computed);
    EXPECT_NE(missing.fault.find("zweite Baustoff"), wxString::npos) << missing.fault;
}

// Inputs far outside practice end in a message, never in inf or nan.
TEST(Dynamic, ExtremeInputsGiveAMessage)
{
    const TDynamicResult thick =
        ComputeDynamicLayers({L(500.0, 2.0, 2400, 1000)}, 0.13, 0.04, kDay);
    EXPECT_FALSE(thick.computed);
    EXPECT_FALSE(thick.fault.empty());
    const TDynamicResult thin = ComputeDynamicLayers({L(0.0, 2.0, 2400, 1000)}, 0.13, 0.04, kDay);
    ASSERT_TRUE(thin.computed);
    EXPECT_NEAR(thin.decrement, 1.0, 1e-12);
    const TDynamicResult bare = ComputeDynamicLayers({L(0.0, 2.0, 2400, 1000)}, 0.0, 0.0, kDay);
    EXPECT_FALSE(bare.computed);
    TLayer bad = Layer(0.1, 0.0, 2400, 1000);
    EXPECT_FALSE(ComputeDynamic(Component({bad})).computed);
}

} // namespace
