#pragma once
#include "VQMSim/Simulator/cIVQMAuraSimulator.h"

// An aura simulator that keeps no aura.
class cNullVQMAuraSimulator : public cIVQMAuraSimulator
{
public:
    void AddTransientEffect(float, float, TransientAuraEffect) override {}
    cIVQMSimGrid<int16>* GetParkMap() override { return nullptr; }
    cIVQMSimGrid<int16>* GetLandmarkMap() override { return nullptr; }
    cIVQMSimGrid<int8>* GetTransientAuraGrid() override { return nullptr; }
};
