// SPDX-License-Identifier: GPL-3.0-or-later
// Thermal transmittance after DIN EN ISO 6946:2018-03 by the combined
// method: the upper limit over the sections, the lower limit over
// equivalent layers, air layers from the standard's table.
#ifndef TKV_CALC_HEAT6946_H
#define TKV_CALC_HEAT6946_H

#include "model/componenttype.h"

#include <wx/string.h>

#include <vector>

struct TComponentData;
class TLayerList;

// One section (a path through the component at one combination of panel and
// second material per pattern).
struct THeatSection
{
    double fraction = 0.0; // of the area
    double rTotal = 0.0;   // with Rsi and Rse, m^2*K/W
};

// Most patterns of second materials (groups and independent layers): 2^n
// sections.
constexpr int kMaxHeatPatterns = 12;

struct THeat6946Result
{
    // False without layers or when a layer's values cannot be computed;
    // error then says why (German).
    bool computed = false;
    wxString error;

    THeatFlow direction = THeatFlow::Horizontal;
    double rsi = 0.0;           // m^2*K/W, as used
    double rse = 0.0;           // m^2*K/W, as used (Rsi behind a well-ventilated layer)
    double rUpper = 0.0;        // R'T
    double rLower = 0.0;        // R''T
    double rTotal = 0.0;        // (R'T + R''T) / 2
    double uValue = 0.0;        // 1 / RT, W/(m^2*K)
    double relativeError = 0.0; // (R'T - R''T) / (2 RT)
    // R'T / R''T <= 1.5: the combined method holds.
    bool applicable = true;
    // Some layer has a second material.
    bool inhomogeneous = false;
    // R of the panel section (every layer of its own material) without Rsi
    // and Rse, m^2*K/W.
    double rPanel = 0.0;
    // One for a homogeneous component; 2^patterns otherwise, the panel
    // section first.
    std::vector<THeatSection> sections;
    // Per layer (0-based) the layer's equivalent R of the lower limit, as
    // used; 0 for layers ignored outside a well-ventilated air layer.
    std::vector<double> layerR;
    // First layer (0-based) left out behind a well-ventilated air layer; -1
    // when none. A slightly ventilated layer gives an interpolation instead.
    int ignoredFrom = -1;
    double ventilationShare = 0.0; // 0 unventilated ... 1 well ventilated
    // Layers of one group with fractions other than the group's first.
    std::vector<wxString> notes;
};

// R of an unventilated air layer with surfaces of emissivity >= 0.8
// (DIN EN ISO 6946 Table 8), linearly between the table's thicknesses; from
// 300 mm on the value of 300 mm. thickness in m.
double AirLayerResistance(double thickness, THeatFlow direction);

// U after DIN EN ISO 6946 of the component's layers with the surface
// resistances of its kind's 6946 columns.
THeat6946Result ComputeHeat6946(const TComponentData& data);

// Some layer has a second material: the graphical method and the moisture
// proof then run through the panel section.
bool HasSecondMaterial(const TLayerList& layers);

// "horizontal", "up", "down"
const char* HeatFlowKey(THeatFlow direction);

#endif
