#pragma once
#include "VQMSim/Simulator/cIVQMPollutionSimulator.h"

// No pollution anywhere.
class cNullVQMPollutionSimulator : public cIVQMPollutionSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMSimGrid<int16>* GetPollutionGrid(uint32) override { return nullptr; }
};
