// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_TESTS_SUPPORT_PAGETESTUTIL_H
#define TKV_TESTS_SUPPORT_PAGETESTUTIL_H

#include "climatetext.h"
#include "model/component.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pagetest {

struct L
{
    double d, lambda, muMax;
    const char* name = ""; // UTF-8
};

// A valid component with these layers (inside first) and this climate.
inline std::unique_ptr<TComponent> Make(const std::vector<L>& layers, const char* ti,
                                        const char* ta, const char* rfi = "50",
                                        const char* rfa = "80", int type = 0)
{
    auto c = std::make_unique<TComponent>();
    TLayerList list;
    for (const L& l : layers)
        list.Insert(list.GetCount(),
                    TLayer(l.d, l.lambda, wxString::FromUTF8(l.name), l.muMax, l.muMax));
    c->SetLayers(list);
    c->ApplyClimate(false, testclimate::FromTexts(ti, ta, rfi, rfa), type);
    return c;
}

} // namespace pagetest

#endif
