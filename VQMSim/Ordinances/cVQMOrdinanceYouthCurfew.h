#pragma once
#include "VQMSim/Ordinances/tVQMOrdinanceKind.h"

// The youth curfew.
// Its numbers and effects are its exemplar's.
class cVQMOrdinanceYouthCurfew final : public tVQMOrdinanceKind<0xC2BF1DC5>
{
};
