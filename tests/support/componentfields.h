// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_TESTS_SUPPORT_COMPONENTFIELDS_H
#define TKV_TESTS_SUPPORT_COMPONENTFIELDS_H

#include "model/component.h"

#include <functional>
#include <vector>

namespace componentfields {

// A component whose every input is away from its default: four layers of
// the wall that condenses in one plane (with proof classes and densities),
// its climate given, a kind, an evaporation climate, hours and proof
// settings of its own.
inline TComponentData Base()
{
    TComponentData d;
    TLayer plaster(0.015, 0.7, "Kalkputz", 10, 10);
    plaster.SetDensity(1600);
    TLayer wool(0.10, 0.04, "Mineralwolle", 1, 1);
    wool.SetDensity(30);
    TLayer brick(0.24, 0.81, "Kalksandstein", 5, 10);
    brick.SetProofClass(TLayerClass::CapillaryInactive);
    TLayer render(0.02, 0.87, wxString::FromUTF8("Außenputz"), 15, 35);
    render.SetProofClass(TLayerClass::WoodBased);
    render.SetDensity(1800);
    for (const TLayer& l : {plaster, wool, brick, render})
        d.layers.Insert(d.layers.GetCount(), l);
    d.climate = {{20, 50}, {-10, 80}};
    d.climateGiven = true;
    d.SetTypeWithResistances(0);
    d.evaporationClimate = {{18, 65}, {12, 72}};
    d.condHours = 1400;
    d.evapHours = 2100;
    d.proof.norm = TProofNorm::Din2001;
    d.proof.roof = 0;
    return d;
}

// One input changed on a component, through its own setter where it has
// one.
struct TFieldChange
{
    const char* name;
    std::function<void(TComponent&)> change;
};

inline void ChangeLayer(TComponent& c, const std::function<void(TLayer&)>& change)
{
    TLayerList layers = *c.GetLayers();
    change(*layers.GetAt(1));
    c.SetLayersOnly(layers);
}

inline void ChangeData(TComponent& c, const std::function<void(TComponentData&)>& change)
{
    TComponentData d = c.GetData();
    change(d);
    c.SetData(d);
}

inline void ChangeProof(TComponent& c, const std::function<void(TProofSettings&)>& change)
{
    TProofSettings s = c.GetProofSettings();
    change(s);
    c.SetProofSettings(s);
}

// Every input of TComponentData, each changed alone.
inline std::vector<TFieldChange> Changes()
{
    using L = TLayer;
    return {
        {"layer thickness",
         [](TComponent& c) {
             ChangeLayer(c, [](L& l) {
                 l.Set(0.12, l.GetLambda(), l.GetMaterial(), l.GetMuMin(), l.GetMuMax());
             });
         }},
        {"layer lambda",
         [](TComponent& c) {
             ChangeLayer(c, [](L& l) {
                 l.Set(l.GetThickness(), 0.035, l.GetMaterial(), l.GetMuMin(), l.GetMuMax());
             });
         }},
        {"layer material",
         [](TComponent& c) {
             ChangeLayer(c, [](L& l) {
                 l.Set(l.GetThickness(), l.GetLambda(), "Holzfaser", l.GetMuMin(), l.GetMuMax());
             });
         }},
        {"layer mu min",
         [](TComponent& c) {
             ChangeLayer(c, [](L& l) {
                 l.Set(l.GetThickness(), l.GetLambda(), l.GetMaterial(), 0.5, l.GetMuMax());
             });
         }},
        {"layer mu max",
         [](TComponent& c) {
             ChangeLayer(c, [](L& l) {
                 l.Set(l.GetThickness(), l.GetLambda(), l.GetMaterial(), l.GetMuMin(), 3);
             });
         }},
        {"layer class",
         [](TComponent& c) { ChangeLayer(c, [](L& l) { l.SetProofClass(TLayerClass::Wood); }); }},
        {"layer density", [](TComponent& c) { ChangeLayer(c, [](L& l) { l.SetDensity(45); }); }},
        {"layer order",
         [](TComponent& c) {
             TLayerList layers = *c.GetLayers();
             layers.Swap(1, 2);
             c.SetLayersOnly(layers);
         }},
        {"one layer more",
         [](TComponent& c) {
             TLayerList layers = *c.GetLayers();
             layers.Insert(0, TLayer(0.0125, 0.25, "Gipskarton", 8, 8));
             c.SetLayersOnly(layers);
         }},
        {"inside temperature", [](TComponent& c) { c.SetInsideTemp(22); }},
        {"outside temperature", [](TComponent& c) { c.SetOutsideTemp(-5); }},
        {"inside humidity", [](TComponent& c) { c.SetInsideHumidity(60); }},
        {"outside humidity", [](TComponent& c) { c.SetOutsideHumidity(85); }},
        {"climate given", [](TComponent& c) { c.SetValid(false); }},
        {"kind", [](TComponent& c) { c.SetType(2); }},
        {"rsi", [](TComponent& c) { c.SetRsi(0.17); }},
        {"rse", [](TComponent& c) { c.SetRse(0.08); }},
        {"evaporation inside temperature",
         [](TComponent& c) {
             ChangeData(c, [](TComponentData& d) { d.evaporationClimate.inside.temp = 20; });
         }},
        {"evaporation outside temperature",
         [](TComponent& c) {
             ChangeData(c, [](TComponentData& d) { d.evaporationClimate.outside.temp = 15; });
         }},
        {"evaporation inside humidity",
         [](TComponent& c) {
             ChangeData(c, [](TComponentData& d) { d.evaporationClimate.inside.humidity = 55; });
         }},
        {"evaporation outside humidity",
         [](TComponent& c) {
             ChangeData(c, [](TComponentData& d) { d.evaporationClimate.outside.humidity = 60; });
         }},
        {"condensation hours",
         [](TComponent& c) { ChangeData(c, [](TComponentData& d) { d.condHours = 1000; }); }},
        {"evaporation hours",
         [](TComponent& c) { ChangeData(c, [](TComponentData& d) { d.evapHours = 3000; }); }},
        {"proof edition",
         [](TComponent& c) {
             ChangeProof(c, [](TProofSettings& s) { s.norm = TProofNorm::Din2018; });
         }},
        {"proof roof",
         [](TComponent& c) { ChangeProof(c, [](TProofSettings& s) { s.roof = 1; }); }},
        {"proof dark roof",
         [](TComponent& c) { ChangeProof(c, [](TProofSettings& s) { s.darkRoof = true; }); }},
    };
}

} // namespace componentfields

#endif
