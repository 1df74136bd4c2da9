#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMAuraSimulator.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMSim/Growth/cVQMGrowthDeveloper.h"
#include "VQMSim/tests/Simulator/NullVQMLandValueSimulator.h"

#include <algorithm>
#include <vector>

// The city components a growth developer reads, each a small grid or a
// fixed answer that a test or a fuzz target sets.

// Buildings of one purpose, each zoned cell holding a fixed capacity.
class cGrowthCatalogue : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    const cIVQMBuildingOccupant::BuildingProfile& GetBuildingProfile(uint32) override { return mProfile; }
    float GetMaxCapacity(ZoneType, PurposeType, WealthType) override { return mCellCapacity; }
    const OccupantList& GetSpecialBuildings() override { return mSpecialBuildings; }
    OccupantList mSpecialBuildings;
    cIVQMBuildingOccupant::BuildingProfile mProfile;
    float mCellCapacity = 0.0f;
};

// A special building on one cell whose properties a test sets.
class cSpecialBuilding : public cUncounted<cFakeOccupant>
{
public:
    cSpecialBuilding(int cellX, int cellZ)
    {
        mProperties.AddRef();
        mMin[0] = mMax[0] = 16.0f * float(cellX) + 8.0f;
        mMin[2] = mMax[2] = 16.0f * float(cellZ) + 8.0f;
    }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
    cKZPropertyHolder mProperties;
};

// Land values from a grid of one value per cell.
class cGridLandValue : public cUncounted<cNullVQMLandValueSimulator>
{
public:
    cGridLandValue() { mpTotal->SetTractSize(1); }
    ~cGridLandValue() { mpTotal->Release(); }
    cIVQMSimGrid<uint8>* GetTotalLandValueMap() override { return mpTotal; }
    cVQMSimGrid<uint8>* mpTotal = new cVQMSimGrid<uint8>(kVQMSimGridClassID<uint8>, 1);
};

// Only the life of the manager is watched.
class cGrowthOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
};

// Park values from a grid of one value per cell.
class cGridAura : public cUncounted<cNullVQMAuraSimulator>
{
public:
    cGridAura() { mpPark->SetTractSize(1); }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    ~cGridAura() { mpPark->Release(); }
    cIVQMSimGrid<int16>* GetParkMap() const override { return mpPark; }
    cVQMSimGrid<int16>* mpPark = new cVQMSimGrid<int16>(kVQMSimGridClassID<int16>, 1);
};

// Trip lengths from a grid of one value per cell.
class cGridTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    cGridTraffic() { mpTrips->SetTractSize(1); }
    ~cGridTraffic() { mpTrips->Release(); }
    cIVQMSimGrid<uint8>* GetTripLengthMap() override { return mpTrips; }
    cVQMSimGrid<uint8>* mpTrips = new cVQMSimGrid<uint8>(kVQMSimGridClassID<uint8>, 1);
};

// A clock whose day a test sets.
class cGrowthClock : public cFakeSimulator
{
public:
    uint32 GetSimDateNumber() override { return mDay; }
    uint32 mDay = 10;
};

class cGridZones : public cUncounted<cNullVQMZoneManager>
{
public:
    ZoneType GetZoneType(int, int) override { return mZone; }
    ZoneType mZone = 0;
};

// A lot whose place, size and capacity a test sets.
class cSizedLot : public cUncounted<cNullVQMLot>
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMLot::kIID)
            return false;
        *out = static_cast<cIVQMLot*>(this);
        return true;
    }
    void GetBoundingRect(VQMRect<int>& cells) const override
    {
        cells = {mX, mZ, mX + std::max(1, int(mWidth)) - 1, mZ + std::max(1, int(mDepth)) - 1};
    }
    void GetLocation(int& x, int& z) const override
    {
        x = mX;
        z = mZ;
    }
    void GetSize(uint8& width, uint8& depth) const override
    {
        width = mWidth;
        depth = mDepth;
    }
    uint16 GetCapacity(uint32, bool) const override { return mCapacity; }
    int mX = 0;
    int mZ = 0;
    uint8 mWidth = 2;
    uint8 mDepth = 2;
    uint16 mCapacity = 10;
};
