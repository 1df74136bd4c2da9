#pragma once
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMSim/tests/Growth/GrowthClasses.h"
#include "VQMSim/tests/Traffic/RoutingGraphFakes.h"

// A lot's building whose occupant has properties and cells the test sets.
class cTrafficLotBuilding : public cStandingBuilding
{
public:
    cIVQMOccupant* AsOccupant() override { return &mSite; }
    cIKZPropertyHolder* Properties() { return &mSite.mProperties; }
    cGraphSwitchBuilding mSite;
};

// A marker prop of a type standing in the middle of a 16 m cell.
class cTrafficMarkerProp : public cFakePropOccupant
{
public:
    cTrafficMarkerProp(uint32 propType, int x, int z) : mPropType(propType), mX(x), mZ(z) {}
    uint32 GetPropType() override { return mPropType; }
    void GetPosition(float position[3]) override
    {
        position[0] = float(mX) * 16.0f + 8.0f;
        position[1] = 0.0f;
        position[2] = float(mZ) * 16.0f + 8.0f;
    }
    uint32 mPropType;
    int mX;
    int mZ;
};
