#pragma once
#include "VQMSim/Ordinances/tVQMOrdinanceKind.h"

// The vehicle emission standard.
// Its numbers and effects are its exemplar's.
class cVQMOrdinanceVehicleEmissionStandard final : public tVQMOrdinanceKind<0xC2BF1E04>
{
};
