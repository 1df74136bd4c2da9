/*
 * Builds a small city site and a building catalogue on top of GrowthWorld, for tests of lot choice
 * and placement. SetUp points the global service accessors at fakes whose answers are plain
 * members, so a test changes the site by assigning to them. Building and Lot fill the exemplar
 * list and the template map, and both belong before the simulator's Init. ForgetCatalogue empties
 * it all, so that a second catalogue can be built within one test.
 */
#pragma once
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMSim/tests/Growth/CatalogueServices.h"
#include "VQMSim/tests/Growth/GrowthWorld.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"
#include "VQMSim/tests/Simulator/NullVQMLandValueSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPowerSimulator.h"

#include <list>

// A lot with a state, an altitude and slopes a test sets.
class cSiteLot : public cGrowthLot
{
public:
    explicit cSiteLot(VQMRect<int> cells) { mRect = cells; }
    HabitationState GetState() const override { return mState; }
    float GetAltitude() const override { return mAltitude; }
    void GetCenter(float* center) const override
    {
        // Cell bounds are inclusive and a cell is 16 wide, so the centre is half of (x1 + x2 + 1)
        // * 16: cells 2 to 3 give 6 * 8 = 48, midway between 32 and 64.
        center[0] = float(mRect.x1 + mRect.x2 + 1) * 8.0f;
        center[1] = mAltitude;
        center[2] = float(mRect.z1 + mRect.z2 + 1) * 8.0f;
    }
    float GetSlopeAtTimeOfConstruction() const override { return mBuiltSlope; }
    bool IsInDemolishableState() const override { return mbDemolishable; }
    bool Covers(int x, int z) const
    {
        return x >= mRect.x1 && x <= mRect.x2 && z >= mRect.z1 && z <= mRect.z2;
    }

    HabitationState mState = kEmpty;
    float mAltitude = 0.0f;
    float mBuiltSlope = 0.0f;
    // Read by cSiteLotDeveloper::GetLotSlope; the lot's own slope query answers with mBuiltSlope.
    float mSlope = 0.0f;
    bool mbDemolishable = false;
};

class cSiteLots : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        // Where lots overlap, the one added first wins.
        for (cSiteLot& lot : mLots)
            if (lot.Covers(x, z))
                return &lot;
        return nullptr;
    }
    uint32 GetLotsInCellRect(LotList& out, int x1, int z1, int x2, int z2, bool) override
    {
        out.clear();
        // Rectangles that share a single cell count as overlapping: a lot on x 2 to 3 meets a
        // query from 3 to 6, since 2 <= 6 and 3 >= 3.
        for (cSiteLot& lot : mLots)
            if (lot.mRect.x1 <= x2 && lot.mRect.x2 >= x1 && lot.mRect.z1 <= z2 && lot.mRect.z2 >= z1)
                out.emplace_back(static_cast<cIVQMLot*>(&lot));
        return uint32(out.size());
    }
    // A list, so pointers handed out by GetLot stay valid while a test adds more lots.
    std::list<cSiteLot> mLots;
};

class cSiteZones : public cUncounted<cNullVQMZoneManager>
{
public:
    ZoneType GetZoneType(int, int) override { return mZone; }
    ZoneType mZone = 1;
};

class cSitePower : public cUncounted<cNullVQMPowerSimulator>
{
public:
    uint32 GetSupplyValue(int, int) override { return mSupply; }
    uint32 mSupply = 1;
};

class cSiteLandValue : public cUncounted<cNullVQMLandValueSimulator>
{
public:
    uint8 GetLandValue(int, int) override { return mValue; }
    int32 GetLandValueType(int, int) override { return mType; }
    uint8 mValue = 0;
    int32 mType = 1;
};

// Ground over cells: the highest and lowest it is asked for; slopes and
// element updates per lot.
class cSiteLotDeveloper : public cUncounted<cNullVQMLotDeveloper>
{
public:
    float GetLowestOrHighestAreaAltitude(const VQMRect<int>& cells, bool lowest, bool water) override
    {
        EXPECT_TRUE(water);
        // Recorded so a test can check which rectangle was asked about; the answer itself does not
        // depend on it.
        mAskedCells.push_back(cells);
        return lowest ? mLowest : mHighest;
    }
    // The cast holds for lots that come from cSiteLots; a lot of another class must not be passed
    // here.
    float GetLotSlope(cIVQMLot* lot, bool) override { return static_cast<cSiteLot*>(lot)->mSlope; }
    bool UpdateLotElements(cIVQMLot* lot, uint32 kind) override
    {
        mUpdated.push_back({lot, kind});
        return true;
    }
    float mHighest = 0.0f;
    float mLowest = 0.0f;
    std::vector<VQMRect<int>> mAskedCells;
    std::vector<std::pair<cIVQMLot*, uint32>> mUpdated;
};

// The growth world with a message server and lot templates: building
// exemplars and templates are added, then Init reads the catalogue.
class CatalogueWorld : public GrowthWorld
{
protected:
    static constexpr uint32 kGroup = 0x5A5A0001;

    void SetUp() override
    {
        GrowthWorld::SetUp();
        WL::spMS2 = &mServer;
        WL::spLotConfigurationManager = &mConfigurations;
        WL::spLotManager = &mSiteLots;
        WL::spZoneManager = &mZones;
        WL::spPowerSim = &mPower;
        WL::spLandValueSim = &mLandValue;
        WL::spOccupantManager = &mOccupants;
        WL::spLotDeveloper = &mLotDeveloper;
    }
    void TearDown() override
    {
        // The base releases the simulator first, while these services are still reachable, and
        // only then are the pointers cleared.
        GrowthWorld::TearDown();
        WL::spMS2 = nullptr;
        WL::spLotConfigurationManager = nullptr;
        WL::spLotManager = nullptr;
        WL::spZoneManager = nullptr;
        WL::spPowerSim = nullptr;
        WL::spLandValueSim = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spLotDeveloper = nullptr;
    }

    // Empties the catalogue, the exemplars and the templates.
    void ForgetCatalogue()
    {
        // The class-wide tables go before the exemplars and templates they were read from.
        Sim::StaticShutdown();
        mExemplars.clear();
        mResources.mObjects.clear();
        mLots.clear();
        mConfigurations.mMap.clear();
    }
    // A building exemplar of purpose 1 (residence) and the wealth, sized
    // w x h x d, holding capacity for its own developer type.
    cKZPropertyHolder& Building(uint32 type, uint8 wealth, uint32 capacity, std::vector<float> size = {})
    {
        cKZPropertyHolder& building = Exemplar(kGroup, type, Sim::kBuildingExemplarType);
        cKZPropertyHelp::SetPropertyValue(&building, Sim::kPropPurpose, uint8(1));
        cKZPropertyHelp::SetPropertyValue(&building, Sim::kPropWealth, wealth);
        // Wealth 4 and above takes the developer type of wealth 0, though the wealth property
        // keeps the value given.
        const uint32 developer = Sim::GetDeveloperType_Static(1, wealth >= 4 ? 0 : wealth);
        cKZPropertyHelp::SetPropertyValue(&building, Sim::kPropCapacities,
                                          std::vector<uint32>{developer, capacity});
        // Without a size the property is left off altogether rather than written empty.
        if (!size.empty())
            cKZPropertyHelp::SetPropertyValue(&building, Sim::kPropSize, size);
        return building;
    }
    // A template of sizeX x sizeZ cells for zone 1 whose building object
    // names the type at (x, z) in the orientation.
    cCatalogueLotConfiguration& Lot(uint32 sizeX, uint32 sizeZ, uint32 buildingType, float x, float z,
                                    uint8 orientation = 0)
    {
        // IDs follow the count of lots: the first is 0x7000, the next 0x7001, and they start over
        // after ForgetCatalogue.
        auto& lot = mLots.emplace_back(0x7000 + uint32(mLots.size()), sizeX, sizeZ);
        // Matches the zone cSiteZones reports by default.
        lot.mZones = {1};
        lot.mBuilding.mIDs = {buildingType};
        lot.mBuilding.mPosition[0] = x;
        lot.mBuilding.mPosition[2] = z;
        lot.mBuilding.mOrientation = orientation;
        mConfigurations.mMap[lot.GetID()] = &lot;
        return lot;
    }

    cFakeMessageServer2 mServer;
    cSiteLots mSiteLots;
    cSiteZones mZones;
    cSitePower mPower;
    cSiteLandValue mLandValue;
    cSiteOccupants mOccupants;
    cSiteLotDeveloper mLotDeveloper;
    cCatalogueConfigurations mConfigurations;
    // A list keeps each template at its address, which mMap and the references returned by Lot
    // depend on.
    std::list<cCatalogueLotConfiguration> mLots;
};
