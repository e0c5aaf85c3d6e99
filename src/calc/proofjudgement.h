// SPDX-License-Identifier: GPL-3.0-or-later
// The judgement of a computed moisture proof. Internal to the proof.
#ifndef TKV_CALC_PROOFJUDGEMENT_H
#define TKV_CALC_PROOFJUDGEMENT_H

#include "calc/moistureproof.h"

// Sets the limits (the total's, each plane's, the surface's), the verdict and
// the reasons for it, the verdict last. r holds the computed construction;
// type is a kind of component, 0..kComponentTypeCount - 1.
void JudgeProof(const TLayerList& layers, int type, TProofResult& r);

#endif
