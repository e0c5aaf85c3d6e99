// SPDX-License-Identifier: GPL-3.0-or-later
// The drying reserve of timber components after DIN 68800-2 within the
// moisture proof. Internal to the proof.
#ifndef TKV_CALC_DRYINGRESERVE_H
#define TKV_CALC_DRYINGRESERVE_H

#include "calc/glaser.h"
#include "calc/moistureproof.h"

// Fills the drying reserve of r, whose planes, Mc and Mev are computed.
// Evaluates the glaser again at mu max when no condensate forms.
void ComputeDryingReserve(const TLayerList& layers, TGlaser& glaser, TProofResult& r);

#endif
