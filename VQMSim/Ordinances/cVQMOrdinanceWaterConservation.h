#pragma once
#include "VQMSim/Ordinances/tVQMOrdinanceKind.h"

// Water conservation.
// Its numbers and effects are its exemplar's.
class cVQMOrdinanceWaterConservation final : public tVQMOrdinanceKind<0x02BF1DFA>
{
};
