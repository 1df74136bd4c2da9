#pragma once
#include "VQMSim/Simulator/cIVQMFlammabilitySimulator.h"

// A flammability simulator under which nothing burns.
class cNullVQMFlammabilitySimulator : public cIVQMFlammabilitySimulator
{
public:
    bool IsCellFlammable(int32, int32) override { return false; }
};
