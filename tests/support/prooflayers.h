// SPDX-License-Identifier: GPL-3.0-or-later
// Layers for the moisture proof's tests, written as a table.
#ifndef TKV_TESTS_PROOFLAYERS_H
#define TKV_TESTS_PROOFLAYERS_H

#include "model/layer.h"

#include <vector>

namespace prooflayers {

struct L
{
    double d, lambda, muMin, muMax;
    const char* name = "";
    TLayerClass cls = TLayerClass::None;
    double density = 0.0;
};

inline TLayerList Layers(const std::vector<L>& layers)
{
    TLayerList list;
    for (const L& l : layers) {
        TLayer layer(l.d, l.lambda, wxString::FromUTF8(l.name), l.muMin, l.muMax);
        layer.SetProofClass(l.cls);
        layer.SetDensity(l.density);
        list.Insert(list.GetCount(), layer);
    }
    return list;
}

} // namespace prooflayers

#endif
