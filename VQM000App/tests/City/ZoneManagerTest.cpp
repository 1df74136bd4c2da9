/*
 * Tests how the zone manager decides which cells of a region it may zone, what that costs and whom
 * it tells. The fakes stand in for the services it reaches through WL pointers, among them
 * terrain, budget, networks, lots, demolition and parcelling; they return values set by a test and
 * record the calls made to them. The fixture installs them and the tuning before it initialises
 * the manager. Most tests go through Place, which passes a region to PlaceZone and gets back the
 * verdict, while the region itself is cut down to the accepted cells. The checks then compare the
 * grid, the counts, the withdrawals and the posted zone changes.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/City/cJXMessage2ZoneChange.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQM000App/City/cVQMZoneManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMSafeList.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/LotTestConfiguration.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/tests/Pieces/DemolitionRegionWorld.h"
#include "VQMSim/Landfill/cIVQMLandfillDeveloper.h"
#include "VQMSim/Zoning/cIVQMZoneDeveloper.h"
#include "VQMSim/tests/Growth/GrowthClasses.h"
#include "VQMSim/tests/Landfill/NullVQMLandfillDeveloper.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using Cell = std::pair<int, int>;
using ZM = cIVQMZoneManager;
constexpr int kCityCells = 8;
// A cell that changes its zone is charged both costs, 3 + 10 = 13, and the expected sums in the
// tests are multiples of that.
constexpr int64 kZoningCost = 10;
constexpr int64 kDezoningCost = 3;
constexpr int64 kStreetDemolitionCost = 25;
constexpr int64 kLotEstimate = 40;
constexpr cHBPersistResourceKey kZoneTuningKey{0x6534284A, cVQMZoneManager::kTuningGroup,
                                               cVQMZoneManager::kTuningInstance};

class cZoneTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    // Cells not named in the set are dry.
    bool CellHasWater(uint32 x, uint32 z) const override { return mWet.count({int(x), int(z)}) > 0; }
    std::set<Cell> mWet;
};

// The funds are a fixed number: a withdrawal is noted but not subtracted, so a test sets mFunds
// itself whenever the amount matters.
class cZonePurse : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    int64 GetTotalFunds() override
    {
        // Counted so that a test can tell that the funds were not even asked for.
        ++mFundQueries;
        return mFunds;
    }
    bool WithdrawFunds(int64 amount) override
    {
        // The amount is noted before the answer, so a refused withdrawal appears in the list too.
        mWithdrawals.push_back(amount);
        return mbPays;
    }
    int64 mFunds = 1000000;
    bool mbPays = true;
    int mFundQueries = 0;
    std::vector<int64> mWithdrawals;
};

// A road-like piece whose occupant carries the given occupant flags.
class cZonePiece : public cUncounted<cNullVQMNetworkOccupant>
{
public:
    // The piece holds the network flags and its occupant the occupant flags. The two are looked at
    // separately: a piece can be a street and still not be filed in the city.
    cZonePiece(uint32 networkFlags, uint32 occupantFlags)
    {
        SetNetworkFlag(networkFlags);
        mOccupant.mType = cIVQMOccupant::kTypeNetwork;
        mOccupant.mFlags = occupantFlags;
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Answers for the network occupant interface alone and does not touch the output
        // otherwise.
        if (iid != cIVQMNetworkOccupant::kIID)
            return false;
        *out = static_cast<cIVQMNetworkOccupant*>(this);
        return true;
    }
    cIVQMOccupant* AsOccupant() override { return &mOccupant; }
    int64 GetCostOfDemolition() override { return kStreetDemolitionCost; }

    // The occupant side of the piece is an object of its own, since the two roles have separate
    // base classes. Its cells are empty-initialised and set by the test that sends an insertion.
    class cPlace : public cUncounted<cFakeOccupant>
    {
    public:
        explicit cPlace(cZonePiece& piece) : mPiece(piece) {}
        // Filed in a cell, the occupant leads back to its piece.
        bool QueryInterface(uint32 iid, void** out) override { return mPiece.QueryInterface(iid, out); }
        void GetBoundingCityCells(VQMRect<int>& cells) override { cells = mCells; }
        cZonePiece& mPiece;
        VQMRect<int> mCells{};
    };
    // Bound to this very piece by reference, so the piece has to stay where it was made for as
    // long as its occupant is in use.
    cPlace mOccupant{*this};
};

class cZonePieces : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z, uint32 mask, bool) override
    {
        const auto found = mPieces.find({x, z});
        // A cell holds at most one piece. The mask has to match as well, so a pipe asked for as a
        // road gives null.
        return found != mPieces.end() && found->second->HasAnyNetworkFlag(mask) ? found->second : nullptr;
    }
    std::map<Cell, cZonePiece*> mPieces;
};

class cZoneConfiguration : public cLotTestConfiguration
{
public:
    cZoneConfiguration() : cLotTestConfiguration(0x7E57) {}
    // An empty set, the default, fits no zone at all, so a lot with such a configuration has to go
    // when its zone changes.
    bool IsCompatibleWithZoneType(int zone) const override { return mZones.count(zone) > 0; }
    std::set<int> mZones;
};

class cZoneLot : public cUncounted<cNullVQMLot>
{
public:
    // The rectangle includes both of its corners. Unless a test says otherwise, the lot is empty
    // and has neither a configuration nor a building.
    cZoneLot(VQMRect<int> cells, int zone) : mCells(cells), mZone(zone) {}
    cIVQMLotConfiguration* GetLotConfiguration() const override { return mpConfiguration; }
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    int GetZoneType() const override { return mZone; }
    HabitationState GetState() const override { return mState; }
    cIVQMBuildingOccupant* GetBuilding() const override { return mpBuilding; }

    VQMRect<int> mCells;
    int mZone;
    HabitationState mState = kEmpty;
    cIVQMLotConfiguration* mpConfiguration = nullptr;
    cIVQMBuildingOccupant* mpBuilding = nullptr;
};

class cZoneLots : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        // The first lot that covers the cell wins, so the order given to Set would matter if lots
        // overlapped.
        for (cZoneLot* lot : mLots)
            if (x >= lot->mCells.x1 && x <= lot->mCells.x2 && z >= lot->mCells.z1 && z <= lot->mCells.z2)
                return lot;
        return nullptr;
    }
    cVQMSafeListIterator<cIVQMLot*>* GetSafeLotIterator() override { return mpList->GetIterator(); }
    // Keeps the vector and the safe list in step: GetLot searches the one and the iterator walks
    // the other. A lot put into just one of them would be seen by half of the manager's questions.
    void Set(std::vector<cZoneLot*> lots)
    {
        mLots = std::move(lots);
        mpList = std::make_unique<cVQMSafeList<cIVQMLot*>>();
        for (cZoneLot* lot : mLots)
            mpList->Append(lot);
    }
    std::vector<cZoneLot*> mLots;
    std::unique_ptr<cVQMSafeList<cIVQMLot*>> mpList = std::make_unique<cVQMSafeList<cIVQMLot*>>();
};

class cZoneLotDeveloper : public cUncounted<cNullVQMLotDeveloper>
{
public:
    float GetAreaSlope(const VQMRect<int>& cells, bool) override
    {
        // The slope is filed under the first corner of the area asked for, and areas without an
        // entry are level. An entry at (6, 6) thus does not affect an area that begins at (7, 6).
        const auto found = mSlopes.find({cells.x1, cells.z1});
        return found != mSlopes.end() ? found->second : 0.0f;
    }
    void SetEmptyLotBaseTexture(cIVQMLot* lot) override { mRetextured.push_back(lot); }
    std::map<Cell, float> mSlopes;
    std::vector<cIVQMLot*> mRetextured;
};

class cZoneBuildings : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    cIVQMLotDeveloper* GetLotDeveloper() override { return &mDeveloper; }
    cZoneLotDeveloper mDeveloper;
};

// Prices each lot of an estimate and keeps every call.
class cZoningDemolition : public cRecordingDemolition
{
public:
    // What a test needs to know of one call: whether it was an estimate or the real thing, for how
    // many lots, on whose behalf and with which flags.
    struct tLotsCall
    {
        bool commit;
        size_t lots;
        PrivilegeType privilege;
        uint32 flags;
    };
    bool DemolishLots(bool commit, const tLotList& lots, PrivilegeType privilege, uint32 flags, bool,
                      cIVQMOccupantFilter*, int64* cost, tOccupantSet*) override
    {
        mLotCalls.push_back({commit, lots.size(), privilege, flags});
        // Adds to the caller's cost instead of setting it, so the price of the lots joins what has
        // been summed up already. Two lots add 80.
        if (cost)
            *cost += kLotEstimate * int64(lots.size());
        return true;
    }
    std::vector<tLotsCall> mLotCalls;
};

class cZoneParceller : public cUncounted<cIVQMZoneDeveloper>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Counts the cells included in the region, not the area of its bounds, so a 3 x 3 region
    // without its wet cell is noted as 8.
    void DoParcellization(const VQMCellRegion<int>& region, int32 zone, bool player) override
    {
        int cells = 0;
        for (int x = region.Bounds().x1; x <= region.Bounds().x2; ++x)
            for (int z = region.Bounds().z1; z <= region.Bounds().z2; ++z)
                cells += region.IsCellIncluded(x, z);
        mCalls.push_back({cells, zone, player});
    }
    void HighlightParcels(const VQMCellRegion<int>&, int32, const VQMPoint<int>*,
                          VQMCellRegion<int>**) override
    {
    }
    void SetOptions(bool, bool, bool) override {}
    bool ExistsNetworkOfType(int, int, uint32) const override { return false; }
    bool IsCellWater(int, int) const override { return false; }
    struct tCall
    {
        int cells;
        int32 zone;
        bool player;
    };
    std::vector<tCall> mCalls;
};

class cZoneLandfill : public cUncounted<cNullVQMLandfillDeveloper>
{
public:
    // The price does not depend on the region, so even an empty one costs mCost.
    int32 GetZoningCost(const VQMCellRegion<int>*) override { return mCost; }
    int32 mCost = 0;
};

class cZoneOccupants : public cCellOccupantManager
{
public:
    using cCellOccupantManager::GetFirstOccupantByStandardCityCell;
    // Returns the first occupant of the wanted type in the order in which the test filed them; out
    // stays untouched when there is none. The using line above keeps the base overloads visible
    // beside this one.
    bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int x, int z, uint32 type) override
    {
        for (cIVQMOccupant* occupant : mCells[{x, z}])
            if (occupant->GetType() == type)
            {
                out = occupant;
                return true;
            }
        return false;
    }
};

// An occupant the player may not remove.
class cFixedOccupant : public cUncounted<cFakeOccupant>
{
public:
    explicit cFixedOccupant(uint32 type = kTypeOccupant) { mType = type; }
    // Refuses whoever asks. Whether that stops a zoning therefore depends on whether the manager
    // asks at all, which it does for the player.
    bool CanRemove(int) override { return false; }
};

class cFixedBuilding : public cStandingBuilding
{
public:
    // Replaces the occupant of the standing building with one that cannot be removed.
    cIVQMOccupant* AsOccupant() override { return &mFixed; }
    cFixedOccupant mFixed{cIVQMOccupant::kTypeBuilding};
};

// A rectangle with its corners reversed, such as (3, 0, 2, 0), gives a region without a member
// cell; the tests use it as the empty region.
VQMCellRegion<int> Rect(int x1, int z1, int x2, int z2)
{
    VQMCellRegion<int> region({x1, z1, x2, z2});
    if (x1 <= x2 && z1 <= z2)
        region.SetRectInclusion({x1, z1, x2, z2}, true);
    return region;
}

// The bounds stay as they were when cells are taken out, so the members have to be counted one by
// one.
int MemberCount(const VQMCellRegion<int>& region)
{
    int count = 0;
    for (int x = region.Bounds().x1; x <= region.Bounds().x2; ++x)
        for (int z = region.Bounds().z1; z <= region.Bounds().z2; ++z)
            count += region.IsCellIncluded(x, z);
    return count;
}

// An 8 x 8 city with every service the zone manager asks, and tuning that
// allows 1 to 6 cells a side, a slope of 0.5 and the costs above.
class ZoneManager : public ::testing::Test
{
protected:
    // Every service and the tuning are in place before the manager is made, because Init already
    // reads the tuning and the city.
    void SetUp() override
    {
        WL::spMS2 = &mServer;
        WL::spTerrain = &mTerrain;
        WL::spBudgetSim = &mPurse;
        WL::spTrafficNetworkMap = &mPieces;
        WL::spLotManager = &mLots;
        WL::spBuildingDevelopmentSim = &mBuildings;
        WL::spDemolition = &mDemolition;
        WL::spZoneDeveloper = &mParceller;
        WL::spLandfillDeveloper = &mLandfill;
        WL::spOccupantManager = &mOccupants;
        WL::spRM = mResources;
        // Sixteen equal entries, one for each zone type from 0 to 15.
        SetTuning(std::vector<int64>(16, kZoningCost), std::vector<int64>(16, kDezoningCost));
        mManager = new cVQMZoneManager;
        ASSERT_TRUE(mManager->Init());
    }
    void TearDown() override
    {
        // Posted zone changes hold the manager.
        mManager->Shutdown();
        mServer.mPosted.clear();
        mManager = nullptr;
        WL::spRM = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spLandfillDeveloper = nullptr;
        WL::spZoneDeveloper = nullptr;
        WL::spDemolition = nullptr;
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spLotManager = nullptr;
        WL::spTrafficNetworkMap = nullptr;
        WL::spBudgetSim = nullptr;
        WL::spTerrain = nullptr;
        WL::spMS2 = nullptr;
    }

    // Changes the tuning resource, not a manager that exists already. A test that needs other
    // limits after SetUp has to initialise another manager.
    void SetTuning(const std::vector<int64>& zoning, const std::vector<int64>& dezoning)
    {
        cIKZPropertyHolder* holder = &mTuning.mProperties;
        cKZPropertyHelp::SetPropertyValue(holder, cVQMZoneManager::kMinZoneSizeProperty,
                                          std::vector<uint32>(16, 1));
        cKZPropertyHelp::SetPropertyValue(holder, cVQMZoneManager::kMaxZoneSizeProperty,
                                          std::vector<uint32>(16, 6));
        cKZPropertyHelp::SetPropertyValue(holder, cVQMZoneManager::kMaxSlopeProperty,
                                          std::vector<float>(16, 0.5f));
        cKZPropertyHelp::SetPropertyValue(holder, cVQMZoneManager::kZoningCostProperty, zoning);
        cKZPropertyHelp::SetPropertyValue(holder, cVQMZoneManager::kDezoningCostProperty, dezoning);
        mResources->mObjects[kZoneTuningKey] = &mTuning;
    }

    struct tPlaced
    {
        bool ok;
        int64 cost;
        int result;
    };
    tPlaced Place(VQMCellRegion<int>& region, int type, bool commit = true, bool free = false,
                  bool player = true, bool ignoreSize = false)
    {
        // Cost and result start at -1, so a value that PlaceZone did not write is not mistaken for
        // a cost of 0.
        tPlaced placed{false, -1, -1};
        // The region is passed on by reference and comes back without the refused cells. A
        // successful answer can therefore go with fewer cells than were asked for, or with none.
        placed.ok = mManager->PlaceZone(region, type, commit, free, player, ignoreSize, false, &placed.cost,
                                        &placed.result, nullptr);
        return placed;
    }
    // For calls that do not look at the region afterwards. Inside, the parameter has a name and is
    // an lvalue, so the call below picks the other overload and does not recurse.
    tPlaced Place(VQMCellRegion<int>&& region, int type, bool commit = true, bool free = false,
                  bool player = true)
    {
        return Place(region, type, commit, free, player);
    }

    // Counts in the grid, independently of the running totals behind GetZoneCount, so the two can
    // be checked against each other.
    int Zoned(int type) const
    {
        int count = 0;
        for (int x = 0; x < kCityCells; ++x)
            for (int z = 0; z < kCityCells; ++z)
                count += mManager->GetZoneType(x, z) == type;
        return count;
    }
    // The pointers belong to the server's posted messages and are good until those are cleared.
    std::vector<cIHBMessage2Standard*> ZoneChanges() const
    {
        return mServer.Posted(cJXMessage2ZoneChange::kType);
    }

    cSizedCity mCity{kCityCells, kCityCells};
    cFakeMessageServer2 mServer;
    cZoneTerrain mTerrain;
    cZonePurse mPurse;
    cZonePieces mPieces;
    cZoneLots mLots;
    cZoneBuildings mBuildings;
    cZoningDemolition mDemolition;
    cZoneParceller mParceller;
    cZoneLandfill mLandfill;
    cZoneOccupants mOccupants;
    cJXAutoRefCount<cRecordingResourceManager> mResources{new cRecordingResourceManager};
    cFakeExemplar mTuning{kZoneTuningKey};
    cJXAutoRefCount<cVQMZoneManager> mManager;
};
} // namespace

TEST_F(ZoneManager, ANewCityIsAllUnzoned)
{
    // 8 x 8 cells give 64, both in the manager's own count and in the grid read cell by cell at
    // the end.
    EXPECT_EQ(mManager->GetZoneCount(ZM::kUnzoned), kCityCells * kCityCells);
    EXPECT_EQ(mManager->GetUndevelopedTileCount(), kCityCells * kCityCells);
    EXPECT_EQ(mManager->GetUndevelopedTileCount(ZM::kLandfill), kCityCells * kCityCells);
    ASSERT_NE(mManager->GetZoneGrid(), nullptr);
    EXPECT_EQ(mManager->GetZoneGrid()->GetTractCountX(), kCityCells);
    EXPECT_EQ(Zoned(ZM::kUnzoned), kCityCells * kCityCells);
}

TEST_F(ZoneManager, AnEmptyRegionChangesNothingButLandfillStillPaysItsZoningCost)
{
    VQMCellRegion<int> empty = Rect(3, 0, 2, 0);
    // An empty region is below the minimum size. When the size is ignored it succeeds at cost 0,
    // but posts no change and parcels nothing.
    EXPECT_EQ(Place(empty, ZM::kLowDensityResidential).result, ZM::kPlaceZoneTooSmall);
    const tPlaced placed = Place(empty, ZM::kLowDensityResidential, true, false, true, true);
    EXPECT_TRUE(placed.ok);
    EXPECT_EQ(placed.cost, 0);
    EXPECT_EQ(placed.result, ZM::kPlaceZoneOk);
    EXPECT_TRUE(ZoneChanges().empty());
    EXPECT_TRUE(mParceller.mCalls.empty());

    // The landfill price comes from the landfill developer and not from the cell count, so no
    // cells still cost 70. With funds of 50 the call fails and reports the price it could not pay.
    mLandfill.mCost = 70;
    mPurse.mFunds = 50;
    VQMCellRegion<int> landfill = Rect(3, 0, 2, 0);
    int64 cost = 0;
    int result = 0;
    EXPECT_FALSE(mManager->PlaceZone(landfill, ZM::kLandfill, true, false, true, true, false, &cost, &result,
                                     nullptr));
    EXPECT_EQ(cost, 70);
    EXPECT_EQ(result, ZM::kPlaceZoneNoMoney);
}

// A wet cell is left out and the rest is zoned. The region of 9 cells shrinks to 8, and 8 x 13 =
// 104 is reported, withdrawn once and paid for no more than the accepted cells.
TEST_F(ZoneManager, ResidentialZoningLeavesOutAWetCell)
{
    mTerrain.mWet.insert({2, 2});
    VQMCellRegion<int> region = Rect(1, 1, 3, 3);
    const tPlaced placed = Place(region, ZM::kLowDensityResidential);
    EXPECT_TRUE(placed.ok);
    EXPECT_EQ(placed.cost, 8 * (kDezoningCost + kZoningCost));
    EXPECT_EQ(MemberCount(region), 8);
    EXPECT_FALSE(region.IsCellIncluded(2, 2));
    EXPECT_EQ(mManager->GetZoneType(2, 2), ZM::kUnzoned);
    EXPECT_EQ(mManager->GetZoneType(1, 1), ZM::kLowDensityResidential);
    EXPECT_EQ(mManager->GetZoneCount(ZM::kLowDensityResidential), 8);
    EXPECT_EQ(mManager->GetZoneCount(ZM::kUnzoned), kCityCells * kCityCells - 8);
    EXPECT_EQ(mPurse.mWithdrawals, std::vector<int64>{placed.cost});
    // The parceller gets the reduced region too, in a single call for the whole placement.
    ASSERT_EQ(mParceller.mCalls.size(), 1u);
    EXPECT_EQ(mParceller.mCalls[0].cells, 8);
    EXPECT_EQ(mParceller.mCalls[0].zone, ZM::kLowDensityResidential);

    const std::vector<cIHBMessage2Standard*> changes = ZoneChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0]->GetVoid1(), static_cast<cIVQMZoneManager*>(mManager));
    // The posted change carries the new zone type, a 1 for the player's own zoning and the reduced
    // region. Its listeners must not be told of the wet cell.
    EXPECT_EQ(changes[0]->GetData3(), uint64(ZM::kLowDensityResidential));
    EXPECT_EQ(changes[0]->GetData4(), 1u);
    const auto* changed = static_cast<const VQMCellRegion<int>*>(changes[0]->GetVoid2());
    EXPECT_EQ(MemberCount(*changed), 8);
    EXPECT_FALSE(changed->IsCellIncluded(2, 2));

    // Zoning again to the same type costs nothing more than the lots would.
    VQMCellRegion<int> again = Rect(1, 1, 3, 3);
    EXPECT_EQ(Place(again, ZM::kLowDensityResidential).cost, 0);
}

// One wet cell is judged in three ways: a seaport may cover it, dezoning may clear it, and a
// landfill fails as a whole because of it, leaving the three dry cells alone as well.
TEST_F(ZoneManager, SeaportsAndDezoningTakeWetCellsAndLandfillStopsOnWater)
{
    mTerrain.mWet.insert({0, 0});
    EXPECT_TRUE(Place(Rect(0, 0, 0, 0), ZM::kSeaport).ok);
    EXPECT_EQ(mManager->GetZoneType(0, 0), ZM::kSeaport);
    EXPECT_TRUE(Place(Rect(0, 0, 0, 0), ZM::kUnzoned).ok);
    EXPECT_EQ(mManager->GetZoneType(0, 0), ZM::kUnzoned);

    VQMCellRegion<int> region = Rect(0, 0, 1, 1);
    const tPlaced landfill = Place(region, ZM::kLandfill);
    EXPECT_FALSE(landfill.ok);
    EXPECT_EQ(landfill.result, ZM::kPlaceZoneLandfillOnWater);
    EXPECT_EQ(Zoned(ZM::kLandfill), 0);
    // One withdrawal for the seaport and one for the dezoning; the failed landfill never got as
    // far as paying.
    EXPECT_EQ(mPurse.mWithdrawals.size(), 2u);
}

TEST_F(ZoneManager, FreeZoningCostsNothingAndAnEstimateChangesNothing)
{
    // With no funds at all, zoning marked free must still go through, which it can do only if the
    // balance is not asked for.
    mPurse.mFunds = 0;
    const tPlaced free = Place(Rect(0, 0, 1, 1), ZM::kLightIndustrial, true, true);
    EXPECT_TRUE(free.ok);
    EXPECT_EQ(free.cost, 0);
    EXPECT_EQ(mPurse.mFundQueries, 0) << "free zoning asks no funds";
    EXPECT_EQ(mManager->GetZoneCount(ZM::kLightIndustrial), 4);

    // The configuration fits no zone, so the lot would have to be demolished for the new zone.
    cZoneConfiguration configuration;
    cZoneLot lot({4, 4, 4, 4}, ZM::kLowDensityResidential);
    lot.mpConfiguration = &configuration;
    mLots.Set({&lot});
    mPurse.mFunds = 1000;
    const size_t posted = ZoneChanges().size();
    const tPlaced estimate = Place(Rect(4, 4, 5, 4), ZM::kHighDensityCommercial, false);
    EXPECT_TRUE(estimate.ok);
    // Two cells at 13 and one lot at 40 make 66. An estimate includes the lots in its price
    // although it demolishes none.
    EXPECT_EQ(estimate.cost, 2 * (kDezoningCost + kZoningCost) + kLotEstimate);
    EXPECT_EQ(mPurse.mWithdrawals.size(), 1u) << "only the free zoning withdrew";
    EXPECT_EQ(Zoned(ZM::kHighDensityCommercial), 0);
    EXPECT_EQ(ZoneChanges().size(), posted);
    ASSERT_EQ(mDemolition.mLotCalls.size(), 1u);
    EXPECT_FALSE(mDemolition.mLotCalls[0].commit);
    EXPECT_EQ(mDemolition.mLotCalls[0].flags, 1u);
}

TEST_F(ZoneManager, ZoningThatCostsMoreThanTheFundsOrIsNotPaidChangesNothing)
{
    // Four cells cost 4 x 13 = 52 and the funds are 51, one short. The price is still reported,
    // but no withdrawal is tried.
    mPurse.mFunds = 4 * (kDezoningCost + kZoningCost) - 1;
    const tPlaced poor = Place(Rect(0, 0, 1, 1), ZM::kLowDensityCommercial);
    EXPECT_FALSE(poor.ok);
    EXPECT_EQ(poor.result, ZM::kPlaceZoneNoMoney);
    EXPECT_EQ(poor.cost, 4 * (kDezoningCost + kZoningCost));
    EXPECT_TRUE(mPurse.mWithdrawals.empty());

    mPurse.mFunds = 1000;
    // Here the balance is enough and the withdrawal itself is refused. The payment must come
    // before the grid, the message and the parcelling, or some of them would have changed already.
    mPurse.mbPays = false;
    const tPlaced refused = Place(Rect(0, 0, 1, 1), ZM::kLowDensityCommercial);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.result, ZM::kPlaceZoneNoMoney);
    EXPECT_EQ(Zoned(ZM::kLowDensityCommercial), 0);
    EXPECT_TRUE(ZoneChanges().empty());
    EXPECT_TRUE(mParceller.mCalls.empty());
}

TEST_F(ZoneManager, RegionsOutsideTheSizeLimitsFailWithNoCost)
{
    // Both corners belong to the rectangle, so 0 to 6 is 7 cells and over the maximum of 6, while
    // 0 to 5 is just allowed. The cases are estimates, so none leaves zones for the next.
    const struct
    {
        VQMRect<int> cells;
        int result;
    } cases[] = {
        {{0, 0, 6, 0}, ZM::kPlaceZoneTooLarge},
        {{0, 0, 0, 6}, ZM::kPlaceZoneTooLarge},
        {{0, 0, 5, 5}, ZM::kPlaceZoneOk},
    };
    for (const auto& each : cases)
    {
        const VQMRect<int>& c = each.cells;
        const tPlaced placed = Place(Rect(c.x1, c.z1, c.x2, c.z2), ZM::kMilitary, false);
        EXPECT_EQ(placed.ok, each.result == ZM::kPlaceZoneOk) << c.x2 << "," << c.z2;
        EXPECT_EQ(placed.result, each.result) << c.x2 << "," << c.z2;
        if (!placed.ok)
        {
            EXPECT_EQ(placed.cost, 0);
        }
    }
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, cVQMZoneManager::kMinZoneSizeProperty,
                                      std::vector<uint32>(16, 2));
    // The fixture's manager has read its limits already, so the new minimum of 2 needs a manager
    // that is initialised now.
    cJXAutoRefCount<cVQMZoneManager> strict(new cVQMZoneManager);
    strict->Init();
    int result = -1;
    // One cell wide and four long: one side below the minimum is enough to fail.
    VQMCellRegion<int> thin = Rect(0, 0, 0, 3);
    EXPECT_FALSE(
        strict->PlaceZone(thin, ZM::kMilitary, false, false, true, false, false, nullptr, &result, nullptr));
    EXPECT_EQ(result, ZM::kPlaceZoneTooSmall);
    EXPECT_TRUE(
        strict->PlaceZone(thin, ZM::kMilitary, false, false, true, true, false, nullptr, &result, nullptr))
        << "ignoring the size";
}

TEST_F(ZoneManager, AStreetIsPricedWhenDezonedAndKeepsZonesOffItsCell)
{
    // Two streets side by side that differ in the filed flag alone, so a difference between the
    // two cells comes from that flag.
    cZonePiece street(1u << cIVQMNetworkManager::kStreet, cIVQMOccupant::kFlagFiled);
    cZonePiece unfiled(1u << cIVQMNetworkManager::kStreet, 0);
    mPieces.mPieces = {{{0, 0}, &street}, {{1, 0}, &unfiled}};

    const tPlaced dezoned = Place(Rect(0, 0, 1, 0), ZM::kUnzoned);
    EXPECT_TRUE(dezoned.ok);
    // The cells are unzoned already and cost nothing themselves. What remains is the price of the
    // filed street, 25; the unfiled one is not counted.
    EXPECT_EQ(dezoned.cost, kStreetDemolitionCost);

    VQMCellRegion<int> region = Rect(0, 0, 1, 0);
    const tPlaced zoned = Place(region, ZM::kLowDensityResidential);
    EXPECT_TRUE(zoned.ok);
    EXPECT_FALSE(region.IsCellIncluded(0, 0));
    EXPECT_TRUE(region.IsCellIncluded(1, 0)) << "a piece not in the city yet does not count";
    EXPECT_EQ(mManager->GetZoneType(0, 0), ZM::kUnzoned);
    // Just the cell with the unfiled piece is zoned, at 13. The cell of the filed street is
    // dropped from the region and is not paid for.
    EXPECT_EQ(zoned.cost, kDezoningCost + kZoningCost);
}

// Until the traffic map is made, the pieces filed in a cell tell the zone
// manager about its road, as the map would.
TEST_F(ZoneManager, WithoutTheTrafficMapThePiecesInTheCellKeepZonesAndLandfillOffARoad)
{
    cZonePiece road(1u << cIVQMNetworkManager::kRoad, cIVQMOccupant::kFlagFiled);
    cZonePiece pipe(1u << cIVQMNetworkManager::kPipe, cIVQMOccupant::kFlagFiled);
    // Estimates, so the same cells can be asked about again with and without the map. The tuple
    // gathers the outcome and whether the road's cell stayed in the region, and two answers can be
    // compared as a whole.
    const auto placeOverTheRoad = [this](int type)
    {
        VQMCellRegion<int> region = Rect(0, 0, 2, 0);
        const tPlaced placed = Place(region, type, false);
        return std::tuple(placed.ok, placed.cost, placed.result, region.IsCellIncluded(1, 0));
    };
    mPieces.mPieces = {{{1, 0}, &road}};
    const auto residentialWithTheMap = placeOverTheRoad(ZM::kLowDensityResidential);
    const auto landfillWithTheMap = placeOverTheRoad(ZM::kLandfill);
    EXPECT_FALSE(std::get<3>(residentialWithTheMap));
    EXPECT_EQ(std::get<2>(landfillWithTheMap), ZM::kPlaceZoneLandfillBlocked);

    WL::spTrafficNetworkMap = nullptr;
    // The pipe comes first in the cell. A search that stopped at the first network occupant would
    // find the pipe and miss the road behind it.
    mOccupants.mCells[{1, 0}] = {&pipe.mOccupant, &road.mOccupant};
    EXPECT_EQ(placeOverTheRoad(ZM::kLowDensityResidential), residentialWithTheMap);
    EXPECT_EQ(placeOverTheRoad(ZM::kLandfill), landfillWithTheMap);
    // The same rule has to hold when the zoning is committed: the road's cell stays unzoned while
    // the zoning goes on behind it at (2, 0).
    VQMCellRegion<int> zoned = Rect(0, 0, 2, 0);
    EXPECT_TRUE(Place(zoned, ZM::kLowDensityResidential).ok);
    EXPECT_EQ(mManager->GetZoneType(1, 0), ZM::kUnzoned);
    EXPECT_EQ(mManager->GetZoneType(2, 0), ZM::kLowDensityResidential);
}

TEST_F(ZoneManager, ARoadLaidOverZonesDezonesItsCellsForFreeUnlessItKeepsZones)
{
    ASSERT_TRUE(Place(Rect(0, 0, 3, 3), ZM::kLowDensityResidential).ok);
    // No money is left, so the dezoning below can succeed only if it is free.
    mPurse.mFunds = 0;
    const size_t withdrawals = mPurse.mWithdrawals.size();
    // Sends the insertion straight to DoMessage. The manager learns the affected cells from the
    // bounds of the piece's occupant, so these are set first.
    const auto insert = [this](cZonePiece& piece, VQMRect<int> cells)
    {
        piece.mOccupant.mCells = cells;
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cIVQMOccupant::kMsgInserted);
        message->SetIHBUnknown(&piece);
        message->SetData3(cIVQMOccupant::kTypeNetwork);
        mManager->DoMessage(message);
    };
    cZonePiece subway(1u << cIVQMNetworkManager::kSubway, cIVQMOccupant::kFlagFiled);
    insert(subway, {0, 0, 3, 0});
    // A subway leaves the zones above it alone, so all 16 cells remain. The road covers the four
    // cells of one row and brings them down to 12.
    EXPECT_EQ(Zoned(ZM::kLowDensityResidential), 16);

    cZonePiece road(1u << cIVQMNetworkManager::kRoad, cIVQMOccupant::kFlagFiled);
    insert(road, {0, 1, 3, 1});
    EXPECT_EQ(Zoned(ZM::kLowDensityResidential), 12);
    EXPECT_EQ(mManager->GetZoneType(2, 1), ZM::kUnzoned);
    EXPECT_EQ(mPurse.mWithdrawals.size(), withdrawals + 1);
    // The free dezoning still goes through the budget, as a withdrawal of 0.
    EXPECT_EQ(mPurse.mWithdrawals.back(), 0);
    EXPECT_EQ(ZoneChanges().back()->GetData4(), 0u) << "not the player's zoning";
}

TEST_F(ZoneManager, LotsStayWhenTheyFitTheNewZoneAndGoWhenTheyDoNot)
{
    cZoneConfiguration residential;
    // The same configuration serves two of the lots. It accepts low and medium density, so on that
    // ground alone the airport's lot could be zoned over too.
    residential.mZones = {ZM::kLowDensityResidential, ZM::kMediumDensityResidential};
    cZoneLot fits({0, 0, 1, 1}, ZM::kLowDensityResidential);
    fits.mpConfiguration = &residential;
    cZoneLot bare({2, 0, 2, 0}, ZM::kLowDensityResidential);
    cZoneLot airport({3, 0, 3, 0}, ZM::kAirport);
    airport.mpConfiguration = &residential;
    mLots.Set({&fits, &bare, &airport});

    VQMCellRegion<int> medium = Rect(0, 0, 3, 1);
    const tPlaced placed = Place(medium, ZM::kMediumDensityResidential);
    EXPECT_TRUE(placed.ok);
    // The first lot fits the new zone and stays, and the one without a configuration is not a
    // reason to demolish either. Both have their cells rezoned beneath them.
    EXPECT_TRUE(mDemolition.mLotCalls.empty());
    EXPECT_EQ(mManager->GetZoneType(1, 1), ZM::kMediumDensityResidential);
    EXPECT_EQ(mManager->GetZoneType(2, 0), ZM::kMediumDensityResidential) << "a lot without a configuration";
    EXPECT_FALSE(medium.IsCellIncluded(3, 0)) << "an airport keeps its own zone";

    // Dezoning demolishes every configured lot, each once.
    ZM::tLotSet dropped;
    VQMCellRegion<int> unzone = Rect(0, 0, 2, 1);
    int64 cost = 0;
    EXPECT_TRUE(
        mManager->PlaceZone(unzone, ZM::kUnzoned, true, false, true, false, false, &cost, nullptr, &dropped));
    // The first call is the estimate that goes into the price, the second the demolition after it.
    // The lot covers four of the cells and is still handed over once.
    ASSERT_EQ(mDemolition.mLotCalls.size(), 2u);
    EXPECT_EQ(mDemolition.mLotCalls[0].lots, 1u);
    EXPECT_FALSE(mDemolition.mLotCalls[0].commit);
    EXPECT_TRUE(mDemolition.mLotCalls[1].commit);
    EXPECT_EQ(mDemolition.mLotCalls[1].flags, 0x2000u);
    EXPECT_EQ(mDemolition.mLotCalls[1].privilege, cIVQMDemolition::kPrivilegePlayer);
    EXPECT_EQ(dropped.size(), 1u);
    // Six cells at 13 and one lot at 40 make 118. The lot without a configuration adds nothing to
    // the price.
    EXPECT_EQ(cost, 6 * (kDezoningCost + kZoningCost) + kLotEstimate);
}

TEST_F(ZoneManager, ThePlayerCannotZoneOverAFixedBuildingNorWholeLotsOverAPartOfOne)
{
    cZoneConfiguration residential;
    cFixedBuilding unremovable;
    cZoneLot fixed({0, 0, 0, 0}, ZM::kLowDensityResidential);
    fixed.mpConfiguration = &residential;
    fixed.mpBuilding = &unremovable;
    cZoneLot wide({3, 0, 5, 0}, ZM::kLowDensityResidential);
    mLots.Set({&fixed, &wide});

    // A refused cell does not make the call fail: the answer is true with an empty region. For the
    // system the same cell is accepted, and its demolition is asked for with the system's
    // privilege.
    VQMCellRegion<int> byPlayer = Rect(0, 0, 0, 0);
    EXPECT_TRUE(Place(byPlayer, ZM::kLightIndustrial).ok);
    EXPECT_EQ(MemberCount(byPlayer), 0);
    VQMCellRegion<int> bySystem = Rect(0, 0, 0, 0);
    EXPECT_TRUE(Place(bySystem, ZM::kLightIndustrial, true, false, false).ok);
    EXPECT_EQ(MemberCount(bySystem), 1);
    EXPECT_EQ(mDemolition.mLotCalls.back().privilege, cIVQMDemolition::kPrivilegeSystem);

    // The lot covers x = 3 to 5 and the region ends at 4. With whole lots asked for, cells 3 and 4
    // are dropped and cell 2 remains.
    VQMCellRegion<int> part = Rect(2, 0, 4, 0);
    EXPECT_TRUE(mManager->PlaceZone(part, ZM::kLightIndustrial, true, false, true, false, true, nullptr,
                                    nullptr, nullptr));
    EXPECT_EQ(MemberCount(part), 1) << "the cells of a lot reaching outside are left out";
    int result = 0;
    // A landfill cannot leave cells out, so the same partly covered lot makes it fail as a whole.
    VQMCellRegion<int> landfill = Rect(2, 0, 4, 0);
    EXPECT_FALSE(mManager->PlaceZone(landfill, ZM::kLandfill, true, false, true, false, true, nullptr,
                                     &result, nullptr));
    EXPECT_EQ(result, ZM::kPlaceZoneLandfillBlocked);
}

TEST_F(ZoneManager, LandfillStopsAtAFixedLandfillOrANetworkAndThePlayerAtASteepCell)
{
    cFixedOccupant fixed(cIVQMOccupant::kTypeLandfill);
    mOccupants.mCells[{1, 1}] = {&fixed};
    // This road is not filed in the city. It still blocks a landfill, while a residential zone may
    // take its cell, as the third and fourth cases show.
    cZonePiece road(1u << cIVQMNetworkManager::kRoad, 0);
    mPieces.mPieces = {{{4, 4}, &road}};
    const struct
    {
        VQMRect<int> cells;
        int type;
        bool ok;
        int result;
    } cases[] = {
        {{1, 1, 1, 1}, ZM::kLandfill, false, ZM::kPlaceZoneLandfillBlocked},
        {{1, 1, 1, 1}, ZM::kLowDensityResidential, false, ZM::kPlaceZoneLandfillBlocked},
        {{4, 4, 4, 4}, ZM::kLandfill, false, ZM::kPlaceZoneLandfillBlocked},
        {{4, 4, 4, 4}, ZM::kLowDensityResidential, true, ZM::kPlaceZoneOk},
    };
    for (const auto& each : cases)
    {
        const VQMRect<int>& c = each.cells;
        const tPlaced placed = Place(Rect(c.x1, c.z1, c.x2, c.z2), each.type, false);
        EXPECT_EQ(placed.ok, each.ok) << c.x1 << " type " << each.type;
        EXPECT_EQ(placed.result, each.result) << c.x1 << " type " << each.type;
    }

    // 0.75 is above the tuned limit of 0.5. The player's zoning loses cell (6, 6) and keeps (7,
    // 6), while zoning by the system is not held to the slope and takes both.
    mBuildings.mDeveloper.mSlopes[{6, 6}] = 0.75f;
    VQMCellRegion<int> steep = Rect(6, 6, 7, 6);
    EXPECT_TRUE(Place(steep, ZM::kLowDensityResidential).ok);
    EXPECT_EQ(MemberCount(steep), 1);
    VQMCellRegion<int> bySystem = Rect(6, 6, 7, 6);
    EXPECT_TRUE(Place(bySystem, ZM::kLowDensityResidential, true, false, false).ok);
    EXPECT_EQ(MemberCount(bySystem), 2);
}

// The table has 16 rows and 19 columns, so (15, 18) is its last place. Asking inside the table
// leaves an entry of 0 behind, whereas asking outside answers 0 and adds none.
TEST_F(ZoneManager, DevelopmentFailureCountsOutsideTheTableAddNothing)
{
    EXPECT_EQ(mManager->GetDevelopmentFailureCount(16, 0), 0u);
    EXPECT_EQ(mManager->GetDevelopmentFailureCount(0, 19), 0u);
    EXPECT_EQ(mManager->GetDevelopmentFailureCount(-1, 0), 0u);
    EXPECT_TRUE(mManager->GetDevelopmentResults(0).empty());
    EXPECT_EQ(mManager->GetDevelopmentFailureCount(15, 18), 0u);
    EXPECT_EQ(mManager->GetDevelopmentResults(0).size(), 1u);
}

TEST_F(ZoneManager, AnswersTheRulesOfEachZoneType)
{
    // The range runs one past each end of the valid types, so -1 and 16 have to be answered with
    // false as well.
    for (int type = -1; type <= 16; ++type)
        EXPECT_EQ(mManager->IsRCIZone(type), type >= 1 && type <= 9) << type;
    cHBPersistResourceKey key{1, 2, 3};
    EXPECT_FALSE(mManager->GetTextureForZone(16, key));
    // A refused type must leave the caller's key as it was.
    EXPECT_EQ(key, (cHBPersistResourceKey{1, 2, 3}));
    EXPECT_TRUE(mManager->GetTextureForZone(2, key));
    EXPECT_EQ(key.type, cVQMZoneManager::kZoneTextureType);
    EXPECT_EQ(key.group, cVQMZoneManager::kZoneTextureGroup);
    EXPECT_EQ(mManager->GetMaxZoneSize(4), 6);
    // Types beyond the table have a maximum size of 0, so no zone of such a type can be large
    // enough.
    EXPECT_EQ(mManager->GetMaxZoneSize(16), 0);
    EXPECT_STREQ(cVQMZoneManager::kZoneTypeName[15], "Plopped Building");
}

TEST_F(ZoneManager, ShortTuningArraysLeaveTheOtherZoneTypesAsTheyWere)
{
    // The array has entries for types 0 and 1. Type 2 must neither read past its end nor take the
    // last value, and stays at the 0 a new manager starts with.
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, cVQMZoneManager::kZoningCostProperty,
                                      std::vector<int64>{1, 2});
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, cVQMZoneManager::kDragColorProperty,
                                      std::vector<uint32>{0xFF00FF00});
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, cVQMZoneManager::kDisplayAlphaProperty,
                                      uint8(90));
    // A manager of its own: the fixture's one has read sixteen zoning costs already, so a leftover
    // 10 there would hide what a short array does.
    cJXAutoRefCount<cVQMZoneManager> manager(new cVQMZoneManager);
    manager->Init();
    EXPECT_EQ(manager->GetZoningCost(1), 2);
    EXPECT_EQ(manager->GetZoningCost(2), 0) << "costs start at 0";
    EXPECT_EQ(manager->GetDezoningCost(2), kDezoningCost);
    EXPECT_EQ(manager->GetZoneDragColor(0), 0xFF00FF00u);
    EXPECT_EQ(manager->GetZoneDragColor(1), 0u);
    EXPECT_EQ(manager->GetZoneDisplayAlpha(), 90);
    // The one tuned value sets both the current alpha and the default, which a later change of the
    // current one can be measured against.
    EXPECT_EQ(manager->GetDefaultZoneDisplayAlpha(), 90);
}

TEST_F(ZoneManager, ANewDisplayAlphaRepaintsTheEmptyLots)
{
    cZoneLot empty({0, 0, 0, 0}, ZM::kLowDensityResidential);
    cZoneLot built({1, 0, 1, 0}, ZM::kLowDensityResidential);
    built.mState = cIVQMLot::kOccupied;
    mLots.Set({&empty, &built});
    // Setting the value that is already there must not repaint anything.
    mManager->SetZoneDisplayAlpha(mManager->GetZoneDisplayAlpha());
    EXPECT_TRUE(mBuildings.mDeveloper.mRetextured.empty());
    mManager->SetZoneDisplayAlpha(128);
    EXPECT_EQ(mManager->GetZoneDisplayAlpha(), 128);
    // Just the empty lot shows its zone's ground, so the occupied one is passed over although it
    // lies in the same zone.
    EXPECT_EQ(mBuildings.mDeveloper.mRetextured, std::vector<cIVQMLot*>{&empty});
}

TEST_F(ZoneManager, AnswersItsInterfacesAndIsMadeByTheClassTable)
{
    void* out = nullptr;
    for (uint32 iid : {1u, ZM::kIID, 0x452294AAu, 0xE4FDA3D4u})
    {
        ASSERT_TRUE(mManager->QueryInterface(iid, &out)) << std::hex << iid;
        // A successful query adds a reference, which is given back here. The cast names the zone
        // manager base first, since the manager reaches cIHBUnknown through more than one
        // interface.
        static_cast<cIHBUnknown*>(static_cast<cIVQMZoneManager*>(mManager))->Release();
    }
    EXPECT_FALSE(mManager->QueryInterface(0x12345678, &out));
    EXPECT_EQ(mManager->GetHBCLSID(), 0x298F9B2Du);
}
