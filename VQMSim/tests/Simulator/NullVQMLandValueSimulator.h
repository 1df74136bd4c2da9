/*
 * Start and stop succeed, values and averages are zero, and the three maps are null. Code that
 * reads a map directly must check the pointer, while code that asks cell by cell gets 0 for any
 * coordinates, even ones outside a city.
 */
#pragma once
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"

// Land worth nothing anywhere.
class cNullVQMLandValueSimulator : public cIVQMLandValueSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint8 GetLandValue(int, int) override { return 0; }
    int32 GetLandValueType(int, int) override { return 0; }
    cIVQMSimGrid<uint8>* GetTotalLandValueMap() override { return nullptr; }
    cIVQMSimGrid<uint8>* GetIntrinsicLandValueMap() override { return nullptr; }
    cIVQMSimGrid<float>* GetSlopeMap() override { return nullptr; }
    uint8 GetAverageLandValue() const override { return 0; }
    float GetModeAltitude() const override { return 0.0f; }
};
