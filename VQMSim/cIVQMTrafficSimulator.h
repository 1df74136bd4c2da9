#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "VQM000App/cIVQMBuildingOccupant.h"
#include "VQMLib/VQMPercentage.h"

#include <vector>

class cIKZPropertyHolder;
class cIVQMLot;

// The city's traffic simulator.
class cIVQMTrafficSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x68027F37;

    // The holder property of a destination's twelve trip capacities; 0 to
    // 2 are those of wealth 1 to 3.
    static constexpr uint32 kMaxTripCapacityProperty = 0x8A0B4100;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // 0 when the holder has no capacities; setting creates them as zeros.
    virtual uint32 GetMaxTripCapacity(cIKZPropertyHolder* holder, uint32 index) = 0;
    virtual void SetMaxTripCapacity(cIKZPropertyHolder* holder, uint32 index, uint32 value) = 0;
    // How many connected destinations of the kind the lot reaches.
    virtual uint32 GetConnectedDestinationCount(cIVQMLot* lot, int kind) = 0;
    // Three shares, 0 to 1, of the travel strategies of commuters of a wealth.
    virtual void GetTravelStrategyPercentages(cIVQMBuildingOccupant::WealthType wealth,
                                              std::vector<VQMPercentage>& shares) = 0;
    // Turns a lot's freight population into freight trips.
    virtual float GetFreightScalingFactor() = 0;
};
