#pragma once
#include "VQMSim/Ordinances/tVQMOrdinanceKind.h"

// Tire recycling.
// Its numbers and effects are its exemplar's.
class cVQMOrdinanceTireRecycling final : public tVQMOrdinanceKind<0xC2F6E81F>
{
};
