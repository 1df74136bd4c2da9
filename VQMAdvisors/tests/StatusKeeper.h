/*
 * Stub of the civic building simulator that stores the last status written for each building id,
 * so a test can read it.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMSim/Civic/cIVQMCivicBuildingSimulator.h"

#include <map>

// Keeps the reward buildings' statuses the advices write.
class cStatusKeeper : public cUncounted<cIVQMCivicBuildingSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsBuildingExcluded(uint32) override { return false; }
    const ConditionalBuildingStatus* GetConditionalBuildingStatus(uint32 id) const override
    {
        // A lookup that adds no entry: null means that nothing was written for the id.
        const auto found = mStatuses.find(id);
        return found == mStatuses.end() ? nullptr : &found->second;
    }
    bool UpdateConditionalBuildingStatus(uint32 id, const ConditionalBuildingStatus* status) override
    {
        // Copies the status, which must not be null, over an earlier one.
        mStatuses[id] = *status;
        return true;
    }
    uint32 GetLandmarkCount() const override { return 0; }

    std::map<uint32, ConditionalBuildingStatus> mStatuses;
};
