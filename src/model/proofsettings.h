// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_MODEL_PROOFSETTINGS_H
#define TKV_MODEL_PROOFSETTINGS_H

#include "model/componenttype.h"

// Edition of DIN 4108-3 whose boundary conditions the moisture proof uses.
enum class TProofNorm
{
    Din2018,
    Din2001
};

// The component's settings of the moisture proof. The defaults are what a
// component file without a proof section means.
struct TProofSettings
{
    TProofNorm norm = TProofNorm::Din2018;
    // -1: from the kind of component (the two roof/ceiling kinds are roofs),
    // 0: no roof, 1: roof.
    int roof = -1;
    // A roof with a dark, unshaded covering dries from a higher pressure.
    bool darkRoof = false;

    bool IsDefault() const { return norm == TProofNorm::Din2018 && roof < 0 && !darkRoof; }
    bool IsRoof(int type) const { return roof < 0 ? IsRoofType(type) : roof != 0; }

    static bool IsRoofType(int type)
    {
        const TComponentType* kind = FindComponentType(type);
        return kind && kind->roof;
    }

    bool operator==(const TProofSettings& o) const
    {
        return norm == o.norm && roof == o.roof && darkRoof == o.darkRoof;
    }
    bool operator!=(const TProofSettings& o) const { return !(*this == o); }
};

#endif
