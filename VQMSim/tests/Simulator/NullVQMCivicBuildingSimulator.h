/*
 * Lets tests run without real civic buildings: starting and stopping succeed, no building is
 * excluded, lookups give null or zero, and a status update returns false and stores nothing.
 */
#pragma once
#include "VQMSim/Civic/cIVQMCivicBuildingSimulator.h"

// A civic building simulator with no buildings and no statuses.
class cNullVQMCivicBuildingSimulator : public cIVQMCivicBuildingSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsBuildingExcluded(uint32) override { return false; }
    const ConditionalBuildingStatus* GetConditionalBuildingStatus(uint32) const override { return nullptr; }
    bool UpdateConditionalBuildingStatus(uint32, const ConditionalBuildingStatus*) override { return false; }
    uint32 GetLandmarkCount() const override { return 0; }
};
