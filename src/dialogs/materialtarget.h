// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_DIALOGS_MATERIALTARGET_H
#define TKV_DIALOGS_MATERIALTARGET_H

class wxTextCtrl;

// The fields of the layer dialog that the material browser fills.
class TMaterialTarget
{
public:
    virtual ~TMaterialTarget() = default;
    virtual wxTextCtrl* GetMaterialText() = 0;
    virtual wxTextCtrl* GetLambdaText() = 0;
    virtual wxTextCtrl* GetMuMinText() = 0;
    virtual wxTextCtrl* GetMuMaxText() = 0;
    virtual wxTextCtrl* GetThicknessText() = 0;
    // The density ("Gewicht", kg/m^3) of the chosen value set; null for a
    // target without the field.
    virtual wxTextCtrl* GetMaterialDensityText() { return nullptr; }
};

#endif
