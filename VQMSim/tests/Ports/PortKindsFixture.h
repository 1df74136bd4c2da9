#pragma once
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Ports/cVQMAirportDeveloper.h"
#include "VQMSim/Ports/cVQMSeaportDeveloper.h"
#include "VQMSim/tests/Ports/PortFixture.h"

#include <algorithm>
#include <set>
#include <string>

// Office workers per subnetwork, the subnetworks of each lot, freight
// arrived per lot and the freight capacities set.
class cPortTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    bool GetSubnetworksForLot(cIVQMLot* lot, std::vector<uint32>& subnetworks) const override
    {
        const auto found = mLotSubnetworks.find(lot);
        subnetworks = found == mLotSubnetworks.end() ? std::vector<uint32>{} : found->second;
        return !subnetworks.empty();
    }
    void GetOccupantCountForAllSubnetworks(uint32 key, std::vector<uint32>& counts) const override
    {
        const auto found = mOffices.find(key);
        counts = found == mOffices.end() ? std::vector<uint32>{} : found->second;
    }
    uint32 GetTrafficArrived(cIKZPropertyHolder* holder, uint32 kind) override
    {
        EXPECT_EQ(kind, cVQMSeaportDeveloper::kFreightDestination);
        const auto found = mArrived.find(holder);
        return found == mArrived.end() ? 0 : found->second;
    }
    void SetMaxTripCapacity(cIKZPropertyHolder* holder, uint32 kind, uint32 value) override
    {
        EXPECT_EQ(kind, cVQMSeaportDeveloper::kFreightDestination);
        mCapacities[holder] = value;
    }
    std::map<cIVQMLot*, std::vector<uint32>> mLotSubnetworks;
    std::map<uint32, std::vector<uint32>> mOffices;
    std::map<cIKZPropertyHolder*, uint32> mArrived;
    std::map<cIKZPropertyHolder*, uint32> mCapacities;
};

// Ground drawn as rows of text, '~' for water, keeping the altitudes set.
class cPortTerrain : public cFakeTerrain
{
public:
    uint32 CellCountX() override { return uint32(mRows.empty() ? 0 : mRows[0].size()); }
    uint32 CellCountZ() override { return uint32(mRows.size()); }
    bool CellHasWater(uint32 x, uint32 z) const override { return mRows[z][x] == '~'; }
    void SetAltitudeAtVertex(int x, int z, float altitude) override { mAltitudes[{x, z}] = altitude; }
    std::vector<std::string> mRows;
    std::map<std::pair<int, int>, float> mAltitudes;
};

// A prop standing at a point, with properties of its own.
class cSeaProp : public cFakePropOccupant
{
public:
    cSeaProp(float x, float z) : mPosition{x, 0.0f, z} {}
    bool Init() override { return true; }
    void GetPosition(float position[3]) override { std::copy(mPosition, mPosition + 3, position); }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
    float mPosition[3];
    cKZPropertyHolder mProperties;
};

// Every prop, through the filter.
class cPortOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return false; }
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const*, int const*,
                                         cIVQMOccupantFilter* filter, uint32) override
    {
        for (cSeaProp* prop : mProps)
            if (filter->IsOccupantIncluded(prop))
            {
                prop->AddRef();
                list.push_back(prop);
            }
        return true;
    }
    std::vector<cSeaProp*> mProps;
};
