// SPDX-License-Identifier: GPL-3.0-or-later
// The graphical method: U-value, temperatures, dew point, vapour pressures,
// condensate and evaporation of a component for its own climate.
#ifndef TKV_CALC_GRAPHICAL_H
#define TKV_CALC_GRAPHICAL_H

#include <cstddef>
#include <vector>

class TComponent;

// Samples of the saturation curve per layer and per air layer.
constexpr int kSamplesPerLayer = 100;

// One vertex of the vapour-pressure line.
struct TVapourPoint
{
    // Place on the sample axis: kSamplesPerLayer samples per layer, 0 at the
    // inner surface (the samples before it belong to the inside air).
    int sample = 0;
    double pressure = 0.0; // Pa
    double temp = 0.0;     // °C
    // The construction's marker for a point put in without a tangent (the
    // contact or a layer boundary instead). It stands one slot behind that
    // point and is cleared again when the next layer searches a tangent.
    bool substituteMark = false;
};

struct TGraphicalResult
{
    // False without a given climate or without layers: nothing else is
    // filled in.
    bool computed = false;
    int layerCount = 0;
    int samplesPerLayer = kSamplesPerLayer;

    double uValue = 0.0;   // W/(m^2*K)
    double dewPoint = 0.0; // of the inside air, °C
    // n + 1 values; boundary 0 is the inner surface, n the outer one.
    std::vector<double> boundaryTemps;

    // The saturation curve from the inside air to the outside air:
    // (n + 2) * samplesPerLayer samples, temperatures and pressures (Pa).
    std::vector<double> sampleTemps;
    std::vector<double> sampleSatPressures;
    double maxSatPressure = 0.0; // the largest sample, Pa

    // Vertices of the vapour-pressure line, inside to outside: two without
    // condensation, more where the line touches the saturation curve.
    std::vector<TVapourPoint> points;
    // Diffusion resistance (m^2*h*Pa/kg) and flux (kg/(m^2*h)) of the parts
    // between neighbouring points: points.size() - 1 values, computed only
    // where the line touches the curve (zeros otherwise).
    std::vector<double> segResistances;
    std::vector<double> segFluxes;

    double diffResistance = 0.0; // whole component, m^2*h*Pa/kg
    double diffFlux = 0.0;       // kg/(m^2*h)
    double condensate = 0.0;     // kg/m^2 in the condensation period
    double evaporation = 0.0;    // kg/m^2 in the evaporation period

    // Index of the outer end point of the vapour-pressure line.
    int LastPoint() const { return static_cast<int>(points.size()) - 1; }
    // Saturation pressure at boundary l (0..n): the first sample of the part
    // behind it.
    double BoundarySatPressure(int l) const
    {
        return sampleSatPressures[static_cast<std::size_t>(samplesPerLayer) *
                                  static_cast<std::size_t>(l + 1)];
    }
    bool HasCondensate() const { return condensate > 0.0; }
};

// The graphical method for the component's inputs as they are.
TGraphicalResult ComputeGraphical(const TComponent& component);
// The same into *result, whatever it held, keeping the memory of its vectors
// (a result computed again and again: the cache, the sweep).
void ComputeGraphical(const TComponent& component, TGraphicalResult* result);

#endif
