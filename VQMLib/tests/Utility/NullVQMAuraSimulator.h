/*
 * Answers the aura calls with fixed values: ratings of 0, null grids, and effects or strikes that
 * are dropped. The park map is the exception, read from a public pointer that a test may set
 * before or during a run.
 */
#pragma once
#include "VQMSim/Aura/cIVQMAuraSimulator.h"

// An aura simulator that keeps no aura; its park map is whatever a test
// hands it.
class cNullVQMAuraSimulator : public cIVQMAuraSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    int32 GetAuraValue(int, int) override { return 0; }
    void AddTransientEffect(float, float, float, float) override {}
    void AddTransientEffect(float, float, TransientAuraEffect) override {}
    int32 GetMayorRating() override { return 0; }
    int32 GetMaxMayorRating(VQMPoint<int>&) const override { return 0; }
    int32 GetMinMayorRating(VQMPoint<int>&) const override { return 0; }
    void BustStrike(eStrikeBuster) override {}
    cIVQMSimGrid<int8>* GetAuraGrid() override { return nullptr; }
    cIVQMSimGrid<int8>* GetTransientAuraGrid() override { return nullptr; }
    cIVQMSimGrid<int16>* GetParkMap() const override { return mpParkMap; }
    cIVQMSimGrid<int16>* GetLandmarkMap() const override { return nullptr; }

    // Never deleted here, so the grid belongs to whoever set it and must outlive the calls that
    // read it.
    cIVQMSimGrid<int16>* mpParkMap = nullptr;
};
