/*
 * Keeps demands in a map that SetSupply fills and GetDemand merely looks up, so an ID that was
 * never given a supply yields null.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMSim/tests/Demand/NullVQMDemandSimulator.h"

#include <map>

// Demands by ID, made on first use.
class cGrowthDemands : public cUncounted<cNullVQMDemandSimulator>
{
public:
    cIVQMDemand* GetDemand(uint32 id, uint32 offset) override
    {
        // The key is the sum: ID 0x10 with offset 2 finds what SetSupply stored under 0x12.
        const auto found = mDemands.find(id + offset);
        return found == mDemands.end() ? nullptr : static_cast<cIVQMDemand*>(found->second);
    }
    void SetSupply(uint32 id, float supply)
    {
        auto& demand = mDemands[id];
        if (!demand)
            demand = static_cast<cIVQMDemand*>(new cVQMDemand());
        demand->SetSupplyValue(supply);
    }
    std::map<uint32, cJXAutoRefCount<cIVQMDemand>> mDemands;
};
