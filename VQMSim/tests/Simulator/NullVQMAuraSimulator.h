#pragma once
#include "VQMSim/Simulator/cIVQMAuraSimulator.h"

// An aura simulator that keeps no aura.
class cNullVQMAuraSimulator : public cIVQMAuraSimulator
{
public:
    void AddTransientEffect(float, float, TransientAuraEffect) override {}
};
