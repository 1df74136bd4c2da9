#pragma once
#include "VQMSim/Simulator/cIVQMCrimeSimulator.h"

// No crime anywhere.
class cNullVQMCrimeSimulator : public cIVQMCrimeSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMSimGrid<uint8>* GetCrimeGrid() override { return nullptr; }
};
