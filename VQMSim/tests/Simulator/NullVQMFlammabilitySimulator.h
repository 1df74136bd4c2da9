/*
 * No cell is flammable, the average is zero and the grid is null. The hotspot query returns false
 * without writing its three out pointers.
 */
#pragma once
#include "VQMSim/Flammability/cIVQMFlammabilitySimulator.h"

// A flammability simulator under which nothing burns.
class cNullVQMFlammabilitySimulator : public cIVQMFlammabilitySimulator
{
public:
    cIVQMSimGrid<uint8>* GetFlammabilityGrid() const override { return nullptr; }
    bool IsCellFlammable(int32, int32) override { return false; }
    bool GetFlammabilityHotspot(uint8*, int32*, int32*) override { return false; }
    uint8 GetAverageFlammability() override { return 0; }
};
