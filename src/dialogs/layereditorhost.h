// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_DIALOGS_LAYEREDITORHOST_H
#define TKV_DIALOGS_LAYEREDITORHOST_H

#include "model/layer.h"

// The working list of layers that the layer dialog reads and writes, seen
// from the dialog: values in, values out. Indices are 0-based.
class TLayerEditorHost
{
public:
    virtual ~TLayerEditorHost() = default;

    virtual int GetLayerCount() const = 0;
    // The layer at index, or a zero layer outside the list.
    virtual TLayer GetLayer(int index) const = 0;
    // The layer the user has selected, -1 for none.
    virtual int GetSelectedLayer() const = 0;
    // The dialog's result: a new layer that is to be at index (clamped to the
    // list), or the layer at index changed (nothing outside the list).
    virtual void InsertLayer(int index, const TLayer& layer) = 0;
    virtual void ReplaceLayer(int index, const TLayer& layer) = 0;
    // The dialog is closing, after its result if there is one. Called once.
    virtual void LayerEditorClosed() = 0;
};

#endif
