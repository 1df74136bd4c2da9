#pragma once
#include "VQMSim/Simulator/cIVQMAuraSimulator.h"

// An aura simulator that keeps no aura; its park map is whatever a test
// hands it.
class cNullVQMAuraSimulator : public cIVQMAuraSimulator
{
public:
    void AddTransientEffect(float, float, TransientAuraEffect) override {}
    cIVQMSimGrid<int16>* GetParkMap() override { return mpParkMap; }
    cIVQMSimGrid<int16>* GetLandmarkMap() override { return nullptr; }
    cIVQMSimGrid<int8>* GetTransientAuraGrid() override { return nullptr; }

    cIVQMSimGrid<int16>* mpParkMap = nullptr;
};
