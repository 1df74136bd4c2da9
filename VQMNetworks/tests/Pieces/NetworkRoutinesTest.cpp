/*
 * Checks the network tools' shared helpers: the direction code of a step between two cells, the
 * demolition region for a dragged placement, the handover of highlights between two occupant sets,
 * and the two occupant filters. The region tests run against a fake world whose lots, zones,
 * occupants and demolition service are set up per test. The fixture passes its own members as out
 * parameters, so a test can tell a value that was written from one left alone. The service records
 * its calls, which lets a test also prove that it was not asked.
 */
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMNetworks/Pieces/cVQMDemolishByNetworksOccupantFilter.h"
#include "VQMNetworks/Pieces/cVQMNetworkORFilter.h"
#include "VQMNetworks/Pieces/cVQMNetworkRoutines.h"
#include "VQMNetworks/tests/Pieces/DemolitionRegionWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using tOccupantSet = cVQMNetworkRoutines::tOccupantSet;

// The code ignores the sense of a step: 0 runs along x, 2 along z, 1 is the diagonal where x and z
// change alike, 3 the one where they change oppositely. A step to the same cell gives 0.
TEST(NetworkRoutinesTest, DirectionCodeOfAStep)
{
    // The last case needs a plain unsigned comparison: z falls from 0xFFFFFFFF to 0 while x rises,
    // so the code is 3. A wrapped difference would read as +1 and give 1.
    struct
    {
        uint32 x1, z1, x2, z2;
        int code;
    } const cases[] = {
        {3, 5, 3, 5, 0}, {3, 5, 3, 9, 2}, {3, 5, 7, 5, 0}, {3, 5, 4, 6, 1},
        {4, 5, 3, 6, 3}, {4, 6, 3, 5, 1}, {3, 6, 4, 5, 3}, {0, 0xFFFFFFFF, 1, 0, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cVQMNetworkRoutines::Get0To3Direction(c.x1, c.z1, c.x2, c.z2), c.code)
            << c.x1 << "," << c.z1 << " -> " << c.x2 << "," << c.z2;
}

class DemolitionRegionTest : public ::testing::Test
{
protected:
    // The region is handed over by raw pointer and the caller owns it. It is null when no region
    // was made, which delete accepts.
    ~DemolitionRegionTest() override { delete mpRegion; }

    bool Compute(const std::vector<VQMPoint<int>>& cells, cIVQMOccupantFilter* networkFilter = nullptr)
    {
        return cVQMNetworkRoutines::ComputeDemolitionRegionForPlacementCells(cells, mpRegion, mCost,
                                                                             mOccupants, networkFilter);
    }

    tDemolitionRegionWorld mWorld;
    VQMCellRegion<int>* mpRegion = nullptr;
    // A start value no computation here produces, so that -1 afterwards means the cost was not
    // written.
    int64 mCost = -1;
    tOccupantSet mOccupants;
};

// An empty drag counts as success, yet no region is allocated and the service is not consulted, so
// callers must be ready for a null region after a true answer.
TEST_F(DemolitionRegionTest, NoCellsTouchNothing)
{
    EXPECT_TRUE(Compute({}));
    EXPECT_EQ(mpRegion, nullptr);
    EXPECT_EQ(mCost, -1);
    EXPECT_TRUE(mWorld.mDemolition.mCalls.empty());
}

// The region spans the drag even when no cell of it is included. Its answer is that of the
// service, here set to refuse.
TEST_F(DemolitionRegionTest, ADragOverNoLotAsksForAnEmptyRegionOverItsCells)
{
    mWorld.mDemolition.mAnswer = false;
    EXPECT_FALSE(Compute({{4, 7}, {5, 7}, {6, 8}}));
    ASSERT_NE(mpRegion, nullptr);
    // The far edges are exclusive: the cells reach x 6 and z 8, so the bounds end at 7 and 9.
    EXPECT_EQ(mpRegion->Bounds(), (VQMRect<int>{4, 7, 7, 9}));
    // Runs one cell past the bounds on the low sides and to 8 and 10 on the high ones, so a lookup
    // outside the region must answer false as well.
    for (int x = 3; x <= 8; ++x)
        for (int z = 6; z <= 10; ++z)
            EXPECT_FALSE(mpRegion->IsCellIncluded(x, z));
    ASSERT_EQ(mWorld.mDemolition.mCalls.size(), 1u);
    const cRecordingDemolition::tCall& call = mWorld.mDemolition.mCalls[0];
    // The call is a query: with commit false the service is asked for the cost and the occupants,
    // not told to demolish.
    EXPECT_FALSE(call.commit);
    EXPECT_EQ(call.privilege, cIVQMDemolition::kPrivilegePlayer);
    EXPECT_EQ(call.flags, 0x2001u);
    EXPECT_FALSE(call.dezone);
    EXPECT_FALSE(call.filterIncludesNetworkPiece);
    EXPECT_TRUE(call.filterIncludesBuilding);
    // The cost has left its -1 although the answer was a refusal.
    EXPECT_EQ(mCost, 0);
}

// Touching one cell of a lot brings in the whole lot, less its unzoned cells and those with a
// piece the given filter accepts.
TEST_F(DemolitionRegionTest, ZonedCellsOfTouchedLotsJoinExceptThoseHoldingANetworkPiece)
{
    // Both corners are inclusive, so this lot covers four cells, (10, 10) to (11, 11). Three of
    // them get a reason to be kept or dropped below.
    mWorld.AddLot({10, 10, 11, 11}, 2);
    mWorld.AddLot({20, 20, 20, 20}, 5); // not touched
    cFilterTestPiece road(0x1);
    cFilterTestPiece pipe(0x10);
    mWorld.mOccupants.mCells[{11, 10}].push_back(&road);
    mWorld.mOccupants.mCells[{10, 11}].push_back(&pipe);
    mWorld.mZones.mZones[{11, 11}] = 0;
    cFilterTestOccupant building(cIVQMOccupant::kTypeBuilding);
    mWorld.mDemolition.mCost = 1234;
    mWorld.mDemolition.mDemolished = {&building};
    cJXAutoRefCount<cVQMNetworkORFilter> roads(new cVQMNetworkORFilter(0x1));

    EXPECT_TRUE(Compute({{9, 10}, {10, 10}}, roads));

    ASSERT_NE(mpRegion, nullptr);
    // The drag cell (9, 10) stretches the bounds to x 9 without being included itself, and the lot
    // stretches them to 12, its last cell plus one.
    EXPECT_EQ(mpRegion->Bounds(), (VQMRect<int>{9, 10, 12, 12}));
    EXPECT_TRUE(mpRegion->IsCellIncluded(10, 10));
    EXPECT_FALSE(mpRegion->IsCellIncluded(11, 10)); // holds a road
    EXPECT_TRUE(mpRegion->IsCellIncluded(10, 11));  // a pipe is not the tool's kind
    EXPECT_FALSE(mpRegion->IsCellIncluded(11, 11)); // unzoned
    EXPECT_FALSE(mpRegion->IsCellIncluded(9, 10));  // the drag cell itself is no lot
    EXPECT_FALSE(mpRegion->IsCellIncluded(20, 20));
    ASSERT_EQ(mWorld.mDemolition.mCalls.size(), 1u);
    EXPECT_TRUE(mWorld.mDemolition.mCalls[0].region.IsCellIncluded(10, 11));
    EXPECT_EQ(mCost, 1234);
    EXPECT_EQ(mOccupants, tOccupantSet{&building});
    // The set is a fixture member and outlives the local building, so it is emptied here. A count
    // above 1 after that would be a leaked reference.
    mOccupants.clear();
    EXPECT_EQ(road.mRefCount, 1u);
    EXPECT_EQ(building.mRefCount, 1u);
}

// Zone 12 is the one refused; a lot of zone 1 passes in the next test. The region is still filled
// with both lots, so the caller can show what was in the way, while cost and service stay
// untouched.
TEST_F(DemolitionRegionTest, ALotOfAZoneThatMayNotBeClearedRefusesBeforeAskingTheService)
{
    mWorld.AddLot({3, 3, 4, 4}, 1);
    mWorld.AddLot({5, 3, 6, 4}, 12);
    EXPECT_FALSE(Compute({{4, 2}, {4, 3}, {5, 3}}));
    ASSERT_NE(mpRegion, nullptr);
    EXPECT_TRUE(mpRegion->IsCellIncluded(3, 3));
    EXPECT_TRUE(mpRegion->IsCellIncluded(6, 4));
    EXPECT_TRUE(mWorld.mDemolition.mCalls.empty());
    EXPECT_EQ(mCost, -1);
}

// A missing service is taken as consent: the region is built as usual, the cost is set to 0 and no
// occupants are listed.
TEST_F(DemolitionRegionTest, WithoutADemolitionServiceTheRegionIsFree)
{
    mWorld.AddLot({3, 3, 3, 3}, 1);
    WL::spDemolition = nullptr;
    EXPECT_TRUE(Compute({{3, 3}}));
    EXPECT_EQ(mCost, 0);
    EXPECT_TRUE(mOccupants.empty());
    EXPECT_TRUE(mpRegion->IsCellIncluded(3, 3));
}

// The lot has zone 12, which is refused when zones can be looked up. With no zone manager it
// neither refuses nor joins, and the drag succeeds with nothing included.
TEST_F(DemolitionRegionTest, WithoutZonesNothingJoins)
{
    mWorld.AddLot({3, 3, 3, 3}, 12);
    WL::spZoneManager = nullptr;
    EXPECT_TRUE(Compute({{3, 3}}));
    EXPECT_FALSE(mpRegion->IsCellIncluded(3, 3));
}

// Remembers the last highlight it was given.
class cHighlightOccupant : public cFilterTestOccupant
{
public:
    void SetHighlight(int kind, bool) override
    {
        mHighlight = kind;
        ++mCalls;
    }
    int mHighlight = -1;
    int mCalls = 0;
};

// Leaving occupants get highlight 0, arriving ones get 5, and those in both sets are not called at
// all.
TEST(NetworkRoutinesTest, HighlightsMoveFromTheOldSetToTheNewOne)
{
    // Declared ahead of the sets so that the occupants are destroyed after them.
    std::vector<std::unique_ptr<cHighlightOccupant>> occupants;
    for (int i = 0; i < 5; ++i)
        occupants.push_back(std::make_unique<cHighlightOccupant>());
    auto setOf = [&](std::initializer_list<int> indices)
    {
        tOccupantSet set;
        for (int i : indices)
            set.insert(occupants[i].get());
        return set;
    };
    const tOccupantSet oldSet = setOf({0, 1, 2});
    const tOccupantSet newSet = setOf({2, 3, 4});

    cVQMNetworkRoutines::UpdateHighlights(oldSet, oldSet);
    for (const auto& occupant : occupants)
        EXPECT_EQ(occupant->mCalls, 0);

    cVQMNetworkRoutines::UpdateHighlights(oldSet, newSet);
    // Occupant 2 is in both sets and keeps its initial -1, so a change that clears the old set and
    // then marks the whole new one would fail here.
    const int expected[] = {0, 0, -1, 5, 5};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(occupants[i]->mHighlight, expected[i]) << i;
    EXPECT_EQ(oldSet.size(), 3u);
    EXPECT_EQ(newSet.size(), 3u);
}

// A piece passes when it shares at least one bit with the mask: 0x3 passes 0x1, 0x10 does not. It
// must also have the network type and answer the piece interface.
TEST(NetworkFiltersTest, NetworkFlagFilterTakesOnlyPiecesWithAFlagOfItsMask)
{
    cJXAutoRefCount<cVQMNetworkORFilter> roads(new cVQMNetworkORFilter(0x1));
    cFilterTestPiece road(0x1);
    cFilterTestPiece roadAndRail(0x3);
    cFilterTestPiece pipe(0x10);
    cFilterTestOccupant pole(cIVQMOccupant::kTypePowerPole);
    // The pole answers the network interface but has another type, the reverse of the impostor
    // below, so neither condition alone lets an occupant in.
    pole.mInterfaces.insert(cIVQMNetworkOccupant::kIID);
    cFilterTestOccupant building(cIVQMOccupant::kTypeBuilding);
    // A network-typed occupant that is no network piece.
    cFilterTestOccupant impostor(cIVQMOccupant::kTypeNetwork);

    EXPECT_TRUE(roads->IsOccupantIncluded(&road));
    EXPECT_TRUE(roads->IsOccupantIncluded(&roadAndRail));
    EXPECT_FALSE(roads->IsOccupantIncluded(&pipe));
    EXPECT_FALSE(roads->IsOccupantIncluded(&pole));
    EXPECT_FALSE(roads->IsOccupantIncluded(&building));
    EXPECT_FALSE(roads->IsOccupantIncluded(&impostor));
    EXPECT_FALSE(roads->IsOccupantIncluded(nullptr));
    // Covers an accepted piece and both kinds of refusal: whatever reference the filter takes
    // while asking for an interface must be given back on each path.
    for (cFilterTestOccupant* occupant : {static_cast<cFilterTestOccupant*>(&road), &pole, &impostor})
        EXPECT_EQ(occupant->mRefCount, 1u);

    cJXAutoRefCount<cVQMNetworkORFilter> unset(new cVQMNetworkORFilter);
    unset->SetNetworkFlagMask(0x10);
    EXPECT_TRUE(unset->IsOccupantIncluded(&pipe));
    EXPECT_FALSE(unset->IsOccupantIncluded(&road));
}

// Refuses network pieces, power poles and power lines alike and lets buildings and flora through,
// so a drag does not tear up existing networks.
TEST(NetworkFiltersTest, DemolitionFilterKeepsEveryNetworkPartOut)
{
    cJXAutoRefCount<cVQMDemolishByNetworksOccupantFilter> filter(new cVQMDemolishByNetworksOccupantFilter);
    cFilterTestOccupant piece(cIVQMOccupant::kTypeNetwork);
    cFilterTestOccupant pole(cIVQMOccupant::kTypePowerPole);
    cFilterTestOccupant wire(cIVQMOccupant::kTypePowerLine);
    for (cFilterTestOccupant* part : {&piece, &pole, &wire})
    {
        part->mInterfaces.insert(cIVQMNetworkManager::kIID);
        EXPECT_FALSE(filter->IsOccupantIncluded(part));
        EXPECT_EQ(part->mRefCount, 1u);
    }
    cFilterTestOccupant building(cIVQMOccupant::kTypeBuilding);
    cFilterTestOccupant flora(cIVQMOccupant::kTypeFlora);
    EXPECT_TRUE(filter->IsOccupantIncluded(&building));
    EXPECT_TRUE(filter->IsOccupantIncluded(&flora));
}
} // namespace
