/*
 * Surrounds one pollution simulator with doubles for the city, clock, zones, messages and tuning,
 * so that tests can set its input and read its state. SetUp publishes the doubles through the WL
 * pointers, then makes the simulator and its grids, and calls Init last; TearDown releases the
 * simulator before it clears those pointers. The clock and the message server record what they are
 * given instead of running or delivering anything. Tests act on the simulator through its own
 * methods, through Deliver or through the members that cTestPollutionSimulator opens up.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"
#include "VQMSim/tests/Simulator/RecordingHistory.h"
#include "VQMSim/tests/Simulator/TestTractGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

using cTestPollutionGrid = cTestTractGrid<int16>;

// Zones a test paints cell by cell; every other cell is unzoned.
class cPaintedZoneManager : public cUncounted<cNullVQMZoneManager>
{
public:
    ZoneType GetZoneType(int x, int z) override
    {
        // Looks up with find, so that asking about a cell does not paint it. A cell not in the map
        // answers 0, outside the city too.
        const auto found = mZones.find({x, z});
        return found == mZones.end() ? 0 : found->second;
    }
    std::map<std::pair<int, int>, ZoneType> mZones;
};

// The clock, keeping the intervals of the agents it serves.
class cPollutionClock : public cFakeSimulator
{
public:
    bool AddAgent(cIHBMessageTarget2*, int interval, const cIHBString&, uint32 flags) override
    {
        mAgents.push_back({interval, flags});
        return true;
    }
    bool RemoveAgent(cIHBMessageTarget2*) override
    {
        // The entries do not tell whose they are, so one removal clears them together.
        mAgents.clear();
        return true;
    }
    std::vector<std::pair<int, uint32>> mAgents;
};

// A city of 16 m cells with painted zones.
class cPollutionCity : public cFakeCity
{
public:
    float CellWidthX() const override { return 16.0f; }
    float CellWidthZ() const override { return 16.0f; }
    int32 CellCountX() const override { return mCellCountX; }
    int32 CellCountZ() const override { return mCellCountZ; }
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        // Uses floor and not a plain cast: -1 m has to give cell -1, outside the city, where the
        // cast would cut it to cell 0.
        cellX = int(std::floor(x / 16.0f));
        cellZ = int(std::floor(z / 16.0f));
    }
    cIVQMZoneManager* GetZoneManager() const override { return &mZones; }
    cIVQMSimulator* GetSimulator() const override { return &mClock; }

    int32 mCellCountX = 16;
    int32 mCellCountZ = 16;
    // Mutable because the const getters hand out pointers through which callers may change these
    // objects.
    mutable cPaintedZoneManager mZones;
    mutable cPollutionClock mClock;
};

// A building covering a box of cells, carrying the properties a test gives it.
class cPollutingBuilding : public cUncounted<cFakeOccupant>
{
public:
    // Cells x1..x2 by z1..z2, inclusive.
    cPollutingBuilding(int x1, int z1, int x2, int z2)
    {
        // The box stays 1 m inside its outer cells. For cells 3 to 5 it runs from 49 to 95, which
        // fall in cells 3 and 5; an end at 96 would already count as cell 6.
        mMin[0] = float(x1) * 16.0f + 1.0f;
        mMin[2] = float(z1) * 16.0f + 1.0f;
        mMax[0] = float(x2) * 16.0f + 15.0f;
        mMax[2] = float(z2) * 16.0f + 15.0f;
    }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
    void Set(uint32 id, const std::vector<int32>& values)
    {
        // Stored as unsigned numbers with the same bits: -200 goes in as 4294967096 and is
        // negative again only when read as signed.
        cKZPropertyHelp::SetPropertyValue(&mProperties, id,
                                          std::vector<uint32>(values.begin(), values.end()));
    }
    void Set(uint32 id, const std::vector<float>& values)
    {
        cKZPropertyHelp::SetPropertyValue(&mProperties, id, values);
    }

    cKZPropertyHolder mProperties;
};

// Air-polluting traffic a test paints per cell.
class cPollutingTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    // A tract size of 1 keeps one value per cell, so traffic can be painted cell by cell.
    cPollutingTraffic(int cellsX, int cellsZ) : mMap(cellsX, cellsZ, 1) {}
    cIVQMSimGrid<uint8>* GetAirPollutingTrafficMap() override { return &mMap; }
    cTestTractGrid<uint8> mMap;
};

// The simulator with its grids made over the test city.
class cTestPollutionSimulator : public cVQMPollutionSimulator
{
public:
    using cVQMPollutionSimulator::mbAirChanged;
    using cVQMPollutionSimulator::mbGarbageChanged;
    using cVQMPollutionSimulator::mbWaterChanged;
    using cVQMPollutionSimulator::mnAirSum;
    using cVQMPollutionSimulator::mnCurrentTractX;
    using cVQMPollutionSimulator::mnCurrentTractZ;
    using cVQMPollutionSimulator::mnRadiationSum;
    using cVQMPollutionSimulator::mnTotalGarbageUncollected;
    using cVQMPollutionSimulator::mnTractsPerDay;
    using cVQMPollutionSimulator::mnWaterSumAfterTreatment;
    using cVQMPollutionSimulator::mnZonedTracts;
    using cVQMPollutionSimulator::tFactors;
    // The disposal side.
    using cVQMPollutionSimulator::CalculateRecyclingCenterEffect;
    using cVQMPollutionSimulator::EatGarbage;
    using cVQMPollutionSimulator::EndGarbageDay;
    using cVQMPollutionSimulator::kIncinerators;
    using cVQMPollutionSimulator::kRecyclingCenters;
    using cVQMPollutionSimulator::kWasteToEnergyPlants;
    using cVQMPollutionSimulator::kWaterTreatmentPlants;
    using cVQMPollutionSimulator::mAllowances;
    using cVQMPollutionSimulator::mDisposalLists;
    using cVQMPollutionSimulator::mfFundingFactor;
    using cVQMPollutionSimulator::mnAbductedThisMonth;
    using cVQMPollutionSimulator::mnExportAllowance;
    using cVQMPollutionSimulator::mThisMonth;
    using cVQMPollutionSimulator::SetOccupantListUsedCapacity;
    using cVQMPollutionSimulator::StartGarbageDay;
    // The effects.
    using cVQMPollutionSimulator::mEffectRandom;
    using cVQMPollutionSimulator::UpdatePollutionVisualEffect;

    // Visits the tract of the cell with no ordinance in force.
    void Visit(int x, int z) { VisitWith(x, z, ReadOrdinanceFactors()); }
    // Visits it under the ordinances' factors given.
    void VisitWith(int x, int z, const tFactors& factors)
    {
        // The tracts visited are two cells wide, so clearing the lowest bit gives the first cell:
        // 5 becomes 4. VisitTract is passed the factors alone and finds its place in these two
        // members, which must be set before the call.
        mnCurrentTractX = x & ~1;
        mnCurrentTractZ = z & ~1;
        VisitTract(factors);
    }
    using cVQMPollutionSimulator::mnActiveLandfillCells;

    void MakeGrids(int cellsX, int cellsZ)
    {
        for (size_t index = 0; index < kGridCount; ++index)
            mpGrids[index] = new cTestPollutionGrid(cellsX, cellsZ, kGridTractSizes[index]);
        // Gives each grid the one reference on which the simulator holds it. The loop runs over
        // the whole array, so each slot must be filled first.
        for (cIVQMSimGrid<int16>* grid : mpGrids)
            grid->AddRef();
    }
    cTestPollutionGrid* TestGrid(GridIndex index) const
    {
        return static_cast<cTestPollutionGrid*>(mpGrids[index]);
    }
};

// A message server keeping the types posted to it.
class cPollutionMessageServer : public cFakeMessageServer2
{
public:
    bool MessagePost(cIHBMessage2* message, bool) override
    {
        mPosted.push_back(message->GetType());
        // Posted messages are taken to be of the standard kind; another kind would make this cast
        // invalid. Type and data stay at the same index in both lists.
        mData1.push_back(static_cast<cIHBMessage2Standard*>(message)->GetData1());
        return true;
    }
    bool AddNotification(cIHBMessageTarget2*, uint32 type) override
    {
        mSubscribed.insert(type);
        return true;
    }
    bool RemoveNotification(cIHBMessageTarget2*, uint32 type) override
    {
        mSubscribed.erase(type);
        return true;
    }
    std::vector<uint32> mPosted;
    std::vector<uint64> mData1;
    std::set<uint32> mSubscribed;
};

class PollutionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mCity.mCellCountX = mCity.mCellCountZ = mCells;
        // The fixture's own reference: the manager is a member, so releases by its users must not
        // bring its count to zero.
        mResources.AddRef();
        // Stored under the simulator's tuning key, so a test can change mTuning and have the
        // simulator read it again.
        mResources.mObjects[{cVQMPollutionSimulator::kTuningType, cVQMPollutionSimulator::kTuningGroup,
                             cVQMPollutionSimulator::kTuningInstance}] = &mTuning;
        WL::spRM = &mResources;
        WL::OnCityCreate(&mCity);
        WL::spMS2 = &mServer;
        WL::spZoneManager = &mCity.mZones;
        WL::spHistoryWarehouse = &mHistory;
        mSimulator = new cTestPollutionSimulator();
        mSimulator->AddRef();
        mSimulator->MakeGrids(mCity.mCellCountX, mCity.mCellCountZ);
        // If this fails, the test body is skipped but TearDown still runs; mSimulator is set by
        // then, so the Release there has an object.
        ASSERT_TRUE(mSimulator->Init());
    }
    void TearDown() override
    {
        mSimulator->Release();
        WL::spZoneManager = nullptr;
        WL::spHistoryWarehouse = nullptr;
        WL::spMS2 = nullptr;
        WL::OnCityDestroy(&mCity);
        WL::spRM = nullptr;
    }
    // Delivers a message of the type, its second word pointing at what is given.
    void Deliver(uint32 type, void* second = nullptr)
    {
        // Passes the message straight to the simulator, since mServer delivers nothing. Without a
        // second argument the data word is null.
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetVoid2(second);
        EXPECT_TRUE(mSimulator->DoMessage(message));
    }

    // Cells along each side, giving 256 m by default. SetUp reads it, so a fixture changes it in
    // its constructor.
    int32 mCells = 16;
    cPollutionCity mCity;
    cPollutionMessageServer mServer;
    cRecordingHistory mHistory;
    cRecordingResourceManager mResources;
    cFakeExemplar mTuning; // empty: the defaults
    cTestPollutionSimulator* mSimulator = nullptr;
};
