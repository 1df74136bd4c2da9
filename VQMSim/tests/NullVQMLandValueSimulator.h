#pragma once
#include "VQMSim/cIVQMLandValueSimulator.h"

// Land worth nothing anywhere.
class cNullVQMLandValueSimulator : public cIVQMLandValueSimulator
{
public:
    uint8 GetLandValue(int, int) override { return 0; }
};
