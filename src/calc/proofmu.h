// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of mu from each layer's range for the moisture proof. Internal
// to the proof.
#ifndef TKV_CALC_PROOFMU_H
#define TKV_CALC_PROOFMU_H

#include "calc/glaser.h"

// DIN 4108-3 takes the less favourable end of a mu range: the one with the
// most condensate, of equal ones the one with the least evaporation. Returns
// that evaluation and leaves the glaser placed at it.
TEvaluation ChooseMu(TGlaser& glaser);

#endif
