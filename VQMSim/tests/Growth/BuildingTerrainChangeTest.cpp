/*
 * Checks what happens to a lot when the terrain under it changes. A message carries the changed
 * cell range and the kind of change; the simulator finds the lots that meet the range and compares
 * the ground and slope with what each lot allows. A lot within the limits is passed to the lot
 * developer, and one beyond them is demolished or, if that is not possible, dezoned. The fakes
 * record these calls and check their fixed arguments, so a test tells the outcome by which fake
 * was reached.
 */
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
#include "VQMLib/tests/Utility/NullVQMDemolition.h"
#include "VQMSim/tests/Growth/CatalogueWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Ground at one height everywhere.
class cLevelTerrain : public cFakeTerrain
{
public:
    float GetAltitude(float, float) const override { return mAltitude; }
    float mAltitude = 0.0f;
};

class cRezoningZones : public cSiteZones
{
public:
    bool PlaceZone(VQMCellRegion<int>& region, ZoneType type, bool commit, bool free, bool player,
                   bool ignoreSize, bool wholeLots, int64* cost, int* result, tLotSet* lots) override
    {
        // The fixed arguments are checked inside the fake, so a wrong call fails where it happens.
        // The far corner must be included because a region can have the right bounds while its
        // cells are not switched on.
        EXPECT_EQ(type, 0);
        EXPECT_TRUE(commit && !player && ignoreSize && wholeLots);
        EXPECT_TRUE(cost == nullptr && result == nullptr && lots == nullptr);
        EXPECT_TRUE(region.IsCellIncluded(region.Bounds().x2, region.Bounds().z2));
        mDezoned.push_back({region.Bounds(), free});
        return true;
    }
    std::vector<std::pair<VQMRect<int>, bool>> mDezoned;
};

class cCostingDemolition : public cUncounted<cNullVQMDemolition>
{
public:
    bool DemolishLots(bool commit, const tLotList& lots, PrivilegeType privilege, uint32 flags, bool dezone,
                      cIVQMOccupantFilter* filter, int64* cost, tOccupantSet* demolished) override
    {
        EXPECT_TRUE(commit && dezone && privilege == kPrivilegeSystem && flags == 1 && !filter &&
                    !demolished);
        mDemolished.insert(mDemolished.end(), lots.begin(), lots.end());
        // The fake reports a cost but does not touch the funds. A change in mFunds therefore comes
        // from the simulator: 1000 - 300 = 700.
        if (cost)
            *cost = mCost;
        return true;
    }
    int64 mCost = 300;
    std::vector<cJXAutoRefCount<cIVQMLot>> mDemolished;
};

class cFunds : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    void SetTotalFunds(int64 funds) override { mFunds = funds; }
    int64 GetTotalFunds() override { return mFunds; }
    int64 mFunds = 1000;
};
} // namespace

// A 2 x 2 lot at cells (2, 2) with its floor at 10 m.
class BuildingTerrainChange : public CatalogueWorld
{
protected:
    void SetUp() override
    {
        CatalogueWorld::SetUp();
        WL::spTerrain = &mTerrain;
        WL::spZoneManager = &mRezoning;
        WL::spDemolition = &mDemolition;
        WL::spBudgetSim = &mFunds;
        mLot = &mSiteLots.mLots.emplace_back(VQMRect<int>{2, 2, 3, 3});
        mLot->mAltitude = 10.0f;
        mLot->mState = cIVQMLot::kOccupied;
        ASSERT_TRUE(mSimulator->Init());
    }
    void TearDown() override
    {
        CatalogueWorld::TearDown();
        // The fakes are members of this fixture and are destroyed with it, so these global
        // pointers must not keep their addresses.
        WL::spTerrain = nullptr;
        WL::spDemolition = nullptr;
        WL::spBudgetSim = nullptr;
    }
    // The terrain changed over cells x1..x2, z1..z2.
    void Changed(int x1, int z1, int x2, int z2, uint32 kind)
    {
        // The upper half of each number is the first cell plus one and the lower half is the last
        // cell. Cells 0 to 2 become 1 << 16 | 2.
        Send(Sim::kMsgTerrainChanged, nullptr, uint64(x1 + 1) << 16 | uint64(x2),
             uint64(z1 + 1) << 16 | uint64(z2), kind);
    }

    cLevelTerrain mTerrain;
    cRezoningZones mRezoning;
    cCostingDemolition mDemolition;
    cFunds mFunds;
    cSiteLot* mLot = nullptr;
};

TEST_F(BuildingTerrainChange, GroundMovedWithinLimitsUpdatesTheLotAndBeyondThemTakesItAway)
{
    struct Case
    {
        float ground;
        float slope;
        bool demolishable;
        uint32 kind;
        const char* outcome;
        int64 funds;
    };
    // The slope is given as a rise over one 16 m cell. An angle of 0.1 gives about 1.61 m and is
    // too steep, while 0.08 gives about 1.28 m and is still accepted, so the limit lies between
    // them.
    const float tilted = 16.0f * std::tan(0.1f);
    const float leaning = 16.0f * std::tan(0.08f);
    // With the floor at 10 m, ground from 9 to 12 is accepted with both ends included; 8.9 and
    // 12.5 are not. Kind 3 demolishes without a charge, so the funds stay at 1000, where kinds 1
    // and 2 take the 300.
    const Case cases[] = {
        {11.5f, 0.0f, false, 1, "updated", 1000},
        {12.0f, 0.0f, false, 2, "updated", 1000},
        {9.0f, 0.0f, false, 1, "updated", 1000},
        {12.5f, 0.0f, false, 1, "dezoned", 1000},
        {8.9f, 0.0f, false, 3, "dezoned", 1000},
        {12.5f, 0.0f, true, 1, "demolished", 700},
        {12.5f, 0.0f, true, 3, "demolished", 1000},
        {10.0f, tilted, true, 2, "demolished", 700},
        {10.0f, leaning, true, 2, "updated", 1000},
        // Other kinds of change only bring the lot's elements in line.
        {30.0f, tilted, true, 4, "updated", 1000},
    };
    for (const Case& c : cases)
    {
        mTerrain.mAltitude = c.ground;
        mLot->mSlope = c.slope;
        mLot->mbDemolishable = c.demolishable;
        mLotDeveloper.mUpdated.clear();
        mRezoning.mDezoned.clear();
        mDemolition.mDemolished.clear();
        mFunds.mFunds = 1000;
        // The range ends at cell (2, 2), so it meets just one corner of the lot, and that is
        // enough for the whole lot to be examined.
        Changed(0, 0, 2, 2, c.kind);
        const std::string outcome = !mLotDeveloper.mUpdated.empty()    ? "updated"
                                    : !mRezoning.mDezoned.empty()      ? "dezoned"
                                    : !mDemolition.mDemolished.empty() ? "demolished"
                                                                       : "nothing";
        EXPECT_EQ(outcome, c.outcome) << c.ground << " kind " << c.kind;
        EXPECT_EQ(mFunds.mFunds, c.funds) << c.ground << " kind " << c.kind;
        if (outcome == "updated")
        {
            EXPECT_EQ(mLotDeveloper.mUpdated[0], (std::pair<cIVQMLot*, uint32>{mLot, c.kind}));
        }
        if (outcome == "dezoned")
        {
            // The whole lot is dezoned and not just the changed corner. The free flag is set
            // except for kind 3; the fake charges nothing either way.
            EXPECT_EQ(mRezoning.mDezoned[0], (std::pair<VQMRect<int>, bool>{{2, 2, 3, 3}, c.kind != 3}));
        }
    }
}

TEST_F(BuildingTerrainChange, OnlyLotsMeetingTheChangedCellsAreVisited)
{
    mSiteLots.mLots.emplace_back(VQMRect<int>{10, 10, 10, 10});
    struct Case
    {
        uint64 x;
        uint64 z;
        size_t updated;
    };
    const Case cases[] = {
        {4u << 16 | 9, 4u << 16 | 9, 1},    // cells 3..9: the first lot only
        {0u << 16 | 1, 0u << 16 | 1, 0},    // a high half of 0 starts at cell 0: cells 0..1
        {11u << 16 | 40, 1u << 16 | 40, 1}, // cells 10..15 in x: the last cell is the city's
        {11u << 16 | 40, 0u << 16 | 0, 0},  // row 0 only: neither lot
        {5u << 16 | 3, 1u << 16 | 3, 0},    // an empty range
    };
    for (const Case& c : cases)
    {
        mLotDeveloper.mUpdated.clear();
        // Kind 4 updates a lot whatever its ground, so the number of updates equals the number of
        // lots visited.
        Send(Sim::kMsgTerrainChanged, nullptr, c.x, c.z, 4);
        EXPECT_EQ(mLotDeveloper.mUpdated.size(), c.updated) << std::hex << c.x << " " << c.z;
    }
    // The range covers cells 9 to 11 both ways, which takes in the single-cell lot at (10, 10) and
    // misses the first lot.
    Send(Sim::kMsgTerrainChanged, nullptr, 10u << 16 | 11, 10u << 16 | 11, 4);
    ASSERT_EQ(mLotDeveloper.mUpdated.size(), 1u);
    EXPECT_EQ(mLotDeveloper.mUpdated[0].first, &mSiteLots.mLots.back());
}
