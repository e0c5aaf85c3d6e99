// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_BENCH_GUIBENCH_H
#define TKV_BENCH_GUIBENCH_H

#include <memory>

class TComponent;

// The shipped four-layer wall that condenses in one plane, loaded as the
// program loads it.
std::unique_ptr<TComponent> FourLayerWall();

#endif
