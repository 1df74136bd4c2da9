#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQM000App/City/cVQMDemolitionOccupantFilter.h"
#include "VQM000App/tests/City/DemolitionWorld.h"
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32 kEffectsOn = 1;
constexpr int kIndustrialZone = 8;

class DemolitionTest : public ::testing::Test
{
protected:
    // Shortens DemolishRegion to the arguments these tests vary. The cost is passed by reference
    // and is required, while the set of demolished occupants may be left null.
    bool Region(bool commit, const VQMRect<int>& cells, cIVQMDemolition::PrivilegeType privilege,
                uint32 flags, int64& cost, cIVQMDemolition::tOccupantSet* demolished = nullptr,
                bool dezone = false)
    {
        return mWorld.mpDemolition->DemolishRegion(commit, cDemolitionWorld::Region(cells), privilege, flags,
                                                   dezone, nullptr, &cost, demolished, nullptr, 0, 0);
    }

    // GoogleTest builds a new fixture object for each test, so records and occupants do not carry
    // over from one test to the next.
    cDemolitionWorld mWorld;
};

TEST_F(DemolitionTest, AnEstimatePricesEverythingAndChangesNothing)
{
    // Two by two cells, hence the 4 * 3 in the cost, giving 17 with the plant. The destroyed lot
    // adds to the price but not to the demolished set, which holds the plant alone.
    mWorld.AddLot({2, 2, 3, 3}, cIVQMLot::kDestroyed, 1);
    mWorld.AddOccupant(cIVQMOccupant::kTypeFlora, 6, 6);
    int64 cost = -1;
    cIVQMDemolition::tOccupantSet demolished;
    // Effects are switched on here, yet none may be made, because commit is false.
    EXPECT_TRUE(
        Region(false, {0, 0, 7, 7}, cIVQMDemolition::kPrivilegePlayer, kEffectsOn, cost, &demolished));
    EXPECT_EQ(cost, 5 + 4 * 3); // the plant, and 3 per cell of the destroyed lot
    EXPECT_EQ(demolished.size(), 1u);
    EXPECT_TRUE(mWorld.mOccupants.mRemoved.empty());
    EXPECT_TRUE(mWorld.mLotDeveloper.mCalls.empty());
    EXPECT_TRUE(mWorld.mEffects.mMade.empty());
    EXPECT_TRUE(mWorld.mMessages.mSent.empty());
    EXPECT_TRUE(mWorld.mMessages.mPosted.empty());
}

TEST_F(DemolitionTest, AnUnremovableBuildingFailsThePlayerButTheRestGoes)
{
    // The last argument makes this building unremovable. The region call then returns false, but
    // the other lot and the plant still go, and the cost of 105 covers just those two: 100 for the
    // building and 5 for the plant.
    cDemolitionTestLot& kept = mWorld.AddBuiltLot({1, 1, 1, 1}, 1, false);
    cDemolitionTestLot& taken = mWorld.AddBuiltLot({4, 4, 4, 4}, 1);
    cDemolitionTestOccupant& plant = mWorld.AddOccupant(cIVQMOccupant::kTypeFlora, 6, 1);
    int64 cost = 0;
    cIVQMDemolition::tOccupantSet demolished;
    EXPECT_FALSE(Region(true, {0, 0, 7, 7}, cIVQMDemolition::kPrivilegePlayer, 0, cost, &demolished));
    EXPECT_EQ(cost, 100 + 5);
    EXPECT_EQ(demolished.count(taken.mpBuilding->AsOccupant()), 1u);
    EXPECT_EQ(demolished.count(kept.mpBuilding->AsOccupant()), 0u);
    EXPECT_FALSE(plant.IsFlagSet(cIVQMOccupant::kFlagFiled));
    // The recorded order matters: start comes before end for the taken lot, and the kept lot must
    // not appear at all.
    const std::vector<std::pair<std::string, cIVQMLot*>> calls{{"start", &taken}, {"end", &taken}};
    EXPECT_EQ(mWorld.mLotDeveloper.mCalls, calls);
}

TEST_F(DemolitionTest, OnlyThePlayerIsRefusedByAnUnremovableBuilding)
{
    mWorld.AddBuiltLot({1, 1, 1, 1}, 1, false);
    mWorld.AddLot({3, 3, 3, 3}, cIVQMLot::kEmpty, 1);
    int64 cost = 0;
    // The same kind of building made the player's call return false. With the system privilege the
    // call returns true, although the building's lot is still passed over.
    EXPECT_TRUE(Region(true, {0, 0, 3, 3}, cIVQMDemolition::kPrivilegeSystem, 0, cost));
    EXPECT_EQ(mWorld.mLotDeveloper.mCalls.size(), 2u); // the empty lot alone
}

// What the cells of a demolished lot become, by its zone and the flags.
struct tLotAfterCase
{
    // Also names the test instance, so it has to be unique within the suite and made of letters,
    // digits or underscores.
    const char* name;
    int zone;
    uint32 flags;
    bool dezone;
    // Expected number of zone placings, not of cells: one placing covers the whole lot, so this is
    // 1 or 0.
    size_t unzoned;
    // Expected number of new lots, each a single cell.
    size_t relotted;
};

// The first base brings the world and the Region helper, the second brings GetParam.
class DemolishedLotCells : public DemolitionTest, public ::testing::WithParamInterface<tLotAfterCase>
{
};

TEST_P(DemolishedLotCells, FollowTheZone)
{
    const tLotAfterCase& c = GetParam();
    mWorld.AddBuiltLot({2, 2, 3, 4}, c.zone);
    // The lot covers 2 by 3 cells, and the corner cell (3, 4) is given zone 1 instead of the lot's
    // zone. In the industrial case that leaves 5 of the 6 cells matching, which is why 5 new lots
    // are expected.
    for (int x = 2; x <= 3; ++x)
        for (int z = 2; z <= 4; ++z)
            mWorld.mZones.mZones[{x, z}] = (x == 3 && z == 4) ? 1 : c.zone;
    int64 cost = 0;
    EXPECT_TRUE(
        Region(true, {0, 0, 7, 7}, cIVQMDemolition::kPrivilegeSystem, c.flags, cost, nullptr, c.dezone));
    EXPECT_EQ(mWorld.mZones.mPlaced.size(), c.unzoned);
    if (c.unzoned)
    {
        EXPECT_EQ(mWorld.mZones.mPlaced[0], (std::vector<int>{2, 2, 3, 4, 0, 1})); // whole lot, unzoned, free
    }
    // An assertion, so a wrong number of lots ends the test before the loop looks at them one by
    // one.
    ASSERT_EQ(mWorld.mLots.mCreated.size(), c.relotted);
    for (const std::vector<int>& created : mWorld.mLots.mCreated)
    {
        EXPECT_EQ(created[2] * created[3], 1);
        EXPECT_EQ(created[4], 2); // the old lot's facing
    }
}

// The pairs show what each input changes: flag 0x0800 stops the industrial cells from getting new
// lots, and dezone makes a zone 1 lot, otherwise left as it is, lose its zone. Zones 11, 12 and 15
// lose theirs without being asked.
INSTANTIATE_TEST_SUITE_P(Zones, DemolishedLotCells,
                         ::testing::Values(tLotAfterCase{"Industrial", kIndustrialZone, 0, false, 0, 5},
                                           tLotAfterCase{"IndustrialKept", kIndustrialZone, 0x0800, false, 0,
                                                         0},
                                           tLotAfterCase{"Residential", 1, 0, false, 0, 0},
                                           tLotAfterCase{"Airport", 11, 0, false, 1, 0},
                                           tLotAfterCase{"Seaport", 12, 0, false, 1, 0},
                                           tLotAfterCase{"Plopped", 15, 0, false, 1, 0},
                                           tLotAfterCase{"Dezoned", 1, 0, true, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DemolitionTest, APipeBurstBlowsUpLotsThatDoNotSuitWater)
{
    cDemolitionTestLot& dry = mWorld.AddBuiltLot({1, 1, 1, 1}, 1);
    int64 cost = 0;
    // With these flags the lot developer gets a single explode call in place of the start and end
    // pair. The result is not checked.
    Region(true, {0, 0, 3, 3}, cIVQMDemolition::kPrivilegeSystem, 0x0302, cost);
    const std::vector<std::pair<std::string, cIVQMLot*>> calls{{"explode", &dry}};
    EXPECT_EQ(mWorld.mLotDeveloper.mCalls, calls);
}

TEST_F(DemolitionTest, AnEmptyLotListIsTrueAndTouchesNothing)
{
    // A starting value other than 0 shows that the cost is left alone, not reset.
    int64 cost = 7;
    EXPECT_TRUE(mWorld.mpDemolition->DemolishLots(true, {}, cIVQMDemolition::kPrivilegeSystem, 0, false,
                                                  nullptr, &cost, nullptr));
    EXPECT_EQ(cost, 7);
}

TEST_F(DemolitionTest, LotsNotReadyForDemolitionMarkNoCells)
{
    cDemolitionTestLot& empty = mWorld.AddLot({1, 1, 2, 2}, cIVQMLot::kEmpty, 1);
    cDemolitionTestLot& built = mWorld.AddBuiltLot({5, 5, 5, 5}, 1);
    int64 cost = 0;
    // The empty lot is passed over without making the call fail: the result is true and only the
    // built lot gets its start and end.
    EXPECT_TRUE(mWorld.mpDemolition->DemolishLots(true, {&empty, &built}, cIVQMDemolition::kPrivilegeSystem,
                                                  0, false, nullptr, &cost, nullptr));
    const std::vector<std::pair<std::string, cIVQMLot*>> calls{{"start", &built}, {"end", &built}};
    EXPECT_EQ(mWorld.mLotDeveloper.mCalls, calls);
}

// A pole with wires to other poles; removing it cuts them at both ends.
class cWiredPole : public cDemolitionTestOccupant, public cNullVQMPowerPoleOccupant
{
public:
    cWiredPole(int x, int z) : cDemolitionTestOccupant(kTypePowerPole, x, z)
    {
        // QueryInterface goes to the occupant base alone, so that base is told here which further
        // interface to hand out. The cast picks the pole base of this object, which has two bases.
        mFaceIID = cIVQMPowerPoleOccupant::kIID;
        mpFace = static_cast<cIVQMPowerPoleOccupant*>(this);
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        return cDemolitionTestOccupant::QueryInterface(iid, out);
    }
    // The poles are local variables of the test, so references are not counted and a release never
    // deletes one.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    int GetNumberOfConnections() override { return int(mWires.size()); }
    cIVQMOccupant* GetConnectionOccupant(int index) override { return mWires[size_t(index)]; }
    // Erases this pole from each neighbour first and clears its own list last, since the loop
    // walks that list. It relies on wires being held at both ends, as Wire makes them; otherwise
    // the find would come back empty-handed and the erase would be invalid.
    void BreakAllConnectionsAtDestination(bool) override
    {
        for (cWiredPole* other : mWires)
            other->mWires.erase(std::find(other->mWires.begin(), other->mWires.end(), this));
        mWires.clear();
    }
    int64 GetCostOfDemolition() override { return 20; }
    static void Wire(cWiredPole& a, cWiredPole& b)
    {
        a.mWires.push_back(&b);
        b.mWires.push_back(&a);
    }
    std::vector<cWiredPole*> mWires;
};

TEST_F(DemolitionTest, PolesLeftWithoutWiresAreDemolishedToo)
{
    // The wires form a chain: lone, middle, end, far. Removing middle leaves lone with no wire but
    // end still tied to far, so lone is the one orphan. The cost is 20, for middle alone, because
    // orphans are only reported by this call.
    cWiredPole middle(4, 4);
    cWiredPole end(6, 4);
    cWiredPole far(8, 4);
    cWiredPole::Wire(middle, end);
    cWiredPole::Wire(end, far);
    cWiredPole lone(2, 4);
    cWiredPole::Wire(lone, middle);
    for (cWiredPole* pole : {&middle, &end, &far, &lone})
        mWorld.mOccupants.mOccupants.push_back(pole);

    ilist<cIVQMOccupant*> orphans;
    int64 cost = 0;
    EXPECT_TRUE(mWorld.mpDemolition->DemolishOccupant(true, &middle, cIVQMDemolition::kPrivilegePlayer, 0,
                                                      &cost, false, &orphans));
    EXPECT_EQ(cost, 20);
    EXPECT_EQ(orphans, (ilist<cIVQMOccupant*>{&lone}));
    ASSERT_EQ(mWorld.mMessages.mSent.size(), 1u);
    EXPECT_EQ(mWorld.mMessages.mSent[0]->GetType(), cVQMDemolition::kOccupantDemolishedMessage);

    // Through a region the orphan is reported and removed with the rest.
    cIVQMDemolition::tOccupantSet demolished;
    // The region holds just far, at cell (8, 4). Its removal cuts the last wire of end, which
    // therefore goes too, although it stands outside the region at (6, 4).
    EXPECT_TRUE(Region(true, {8, 4, 8, 4}, cIVQMDemolition::kPrivilegePlayer, 0, cost, &demolished));
    EXPECT_EQ(demolished.count(&end), 1u);
    EXPECT_FALSE(end.IsFlagSet(cIVQMOccupant::kFlagFiled));
    // The sent messages hold the poles, which go before the world.
    demolished.clear();
    mWorld.mMessages.mSent.clear();
}

TEST_F(DemolitionTest, OccupantsFlaggedBlownUpAreRefusedOnlyWhenAsked)
{
    cDemolitionTestOccupant& plant = mWorld.AddOccupant(cIVQMOccupant::kTypeFlora, 1, 1);
    plant.SetFlag(cIVQMOccupant::kFlagBlownUp);
    int64 cost = -1;
    // An estimate, so the plant is still there for the second call. Flag 0x0100 asks for the
    // refusal, and a refused call leaves the cost at -1; without the flag the same plant is priced
    // at 5.
    EXPECT_FALSE(mWorld.mpDemolition->DemolishOccupant(false, &plant, cIVQMDemolition::kPrivilegeSystem,
                                                       0x0100, &cost, false, nullptr));
    EXPECT_EQ(cost, -1);
    EXPECT_TRUE(mWorld.mpDemolition->DemolishOccupant(false, &plant, cIVQMDemolition::kPrivilegeSystem, 0,
                                                      &cost, false, nullptr));
    EXPECT_EQ(cost, 5);
}

// A city view at a view level, showing everything.
class cLevelView : public cUncounted<cNullView3DWin>
{
public:
    uint32 GetCurrentViewLevel() override { return mLevel; }
    uint32 mLevel = 1;
};

TEST(DemolitionFilterTest, AwayFromTheOrdinaryViewLevelOnlyBuriedNetworksGo)
{
    cLevelView view;
    // A global pointer to a local variable, so it must be set back to null before the test
    // returns.
    WL::spView3D = &view;
    cJXAutoRefCount<cVQMDemolitionOccupantFilter> filter(new cVQMDemolitionOccupantFilter);
    cFilterTestPiece road(1u << cIVQMNetworkManager::kRoad);
    cFilterTestPiece pipe(1u << cIVQMNetworkManager::kPipe);
    cFilterTestPiece power(1u << cIVQMNetworkManager::kPowerLine);
    EXPECT_TRUE(filter->IsOccupantIncluded(&road));
    // The filter is not made again, so it has to look up the level on each question: the road
    // accepted at level 1 is refused at level 2.
    view.mLevel = 2;
    EXPECT_FALSE(filter->IsOccupantIncluded(&road));
    EXPECT_TRUE(filter->IsOccupantIncluded(&pipe));
    EXPECT_TRUE(filter->IsOccupantIncluded(&power));
    WL::spView3D = nullptr;
}

TEST_F(DemolitionTest, VertexModeSparesTheVerticesBesideAnImmovableBuilding)
{
    // Cells are 16 metres wide, so cell 4 runs from 64 to 80 with its centre at 72, and a size of
    // 8 reaches 4 to each side. Of the 4 by 4 vertices from 3 to 6, the four with both coordinates
    // 4 or 5 are spared, leaving 12.
    mWorld.AddOccupant(cIVQMOccupant::kTypeBuilding, 4, 4, 8.0f); // metres 68..76 of cell 4
    const uint32 changed =
        mWorld.mpDemolition->ModifyTerrainHeight(true, true, 3, 3, 6, 6, 10.0f, nullptr, 0, nullptr);
    // Vertices 4 and 5 along each axis touch the building's box.
    EXPECT_EQ(changed, 16u - 4u);
    EXPECT_EQ(mWorld.mTerrain.GetAltitudeAtVertex(4, 4), 0.0f);
    EXPECT_EQ(mWorld.mTerrain.GetAltitudeAtVertex(3, 3), 10.0f);
    EXPECT_EQ(mWorld.mTerrain.GetAltitudeAtVertex(6, 5), 10.0f);
}

TEST_F(DemolitionTest, AreaModeIsBlockedByOneImmovableOccupant)
{
    // Cell (2, 2) meets the area only at its corner, vertex (3, 3). That is enough to block the
    // whole area, where vertex mode would spare single vertices.
    mWorld.AddOccupant(cIVQMOccupant::kTypeProp, 2, 2);
    EXPECT_EQ(mWorld.mpDemolition->ModifyTerrainHeight(true, false, 3, 3, 6, 6, 10.0f, nullptr, 0, nullptr),
              0u);
    EXPECT_TRUE(mWorld.mTerrain.mHeights.empty());
    // Without it the whole area is set.
    EXPECT_EQ(mWorld.mpDemolition->ModifyTerrainHeight(true, false, 8, 8, 9, 9, 10.0f, nullptr, 0, nullptr),
              4u);
    EXPECT_EQ(mWorld.mTerrain.GetAltitudeAtVertex(9, 9), 10.0f);
}

TEST_F(DemolitionTest, ALockedLotOtherThanTheCallersKeepsTheArea)
{
    cDemolitionTestLot& locked = mWorld.AddLot({8, 8, 9, 9}, cIVQMLot::kOccupied, 1);
    locked.mbLocked = true;
    // The count is 4 whether or not the lot blocks the change, so the heights tell the two calls
    // apart. Passing the locked lot itself, as the second call does, lifts the block.
    EXPECT_EQ(mWorld.mpDemolition->ModifyTerrainHeight(true, false, 8, 8, 9, 9, 10.0f, nullptr, 0, nullptr),
              4u);
    EXPECT_TRUE(mWorld.mTerrain.mHeights.empty());
    EXPECT_EQ(mWorld.mpDemolition->ModifyTerrainHeight(true, false, 8, 8, 9, 9, 10.0f, &locked, 0, nullptr),
              4u);
    EXPECT_EQ(mWorld.mTerrain.GetAltitudeAtVertex(8, 8), 10.0f);
}

TEST_F(DemolitionTest, TerrainChangesStayInsideTheCity)
{
    // Vertices run from 0 to 16 on each axis. Clipping leaves x at 0 alone and z at 14, 15 and 16,
    // so 1 by 3 vertices change.
    EXPECT_EQ(mWorld.mpDemolition->ModifyTerrainHeight(true, false, -3, 14, 0, 40, 1.0f, nullptr, 0, nullptr),
              1u * 3u);
    for (const auto& [vertex, height] : mWorld.mTerrain.mHeights)
        EXPECT_TRUE(vertex.first >= 0 && vertex.second <= 16);
}

TEST_F(DemolitionTest, AMissingLargeEffectFallsBackToASmallerOne)
{
    mWorld.mEffects.mKnowAll = false;
    // The only effect that exists in this world. The tower is large enough to call for another one
    // first, so a single effect made means the fall-back reached this name.
    mWorld.mEffects.mKnown = {"6a3589a0:00000110"};
    cDemolitionTestOccupant& tower = mWorld.AddOccupant(cIVQMOccupant::kTypeBuilding, 3, 3, 200.0f);
    mWorld.mpDemolition->DoDemolishOccupantEffect(&tower, kEffectsOn, nullptr, false, 0, 0);
    ASSERT_EQ(mWorld.mEffects.mMade.size(), 1u);
    EXPECT_TRUE(mWorld.mEffects.mMade[0]->mStarted);
    EXPECT_EQ(mWorld.mEffects.mMade[0]->mpModelOccupant, &tower);
}

TEST_F(DemolitionTest, GroupEffectsUseTheirExactSize)
{
    mWorld.mEffects.mKnowAll = false;
    mWorld.mEffects.mKnown = {"6a3589a0:00000200"};
    mWorld.mpDemolition->DoDemolishGroupEffect(2, 50, 50, {0, 0, 4, 4});
    EXPECT_TRUE(mWorld.mEffects.mMade.empty()); // 50 is a medium group: no fall-back
    mWorld.mpDemolition->DoDemolishGroupEffect(2, 20, 20, {0, 0, 4, 4});
    ASSERT_EQ(mWorld.mEffects.mMade.size(), 1u);
    // The centre of cell 2, the middle of cells 0 to 4: 40 metres.
    EXPECT_EQ(mWorld.mEffects.mMade[0]->mEffectTransform.translation.x, 16.0f * 2 + 8);
}

TEST_F(DemolitionTest, WithEffectsEachOccupantIsShownThenRemoved)
{
    cDemolitionTestOccupant& plant = mWorld.AddOccupant(cIVQMOccupant::kTypeFlora, 1, 1, 100.0f);
    int64 cost = 0;
    EXPECT_TRUE(Region(true, {0, 0, 2, 2}, cIVQMDemolition::kPrivilegePlayer, kEffectsOn, cost));
    EXPECT_EQ(cost, 5);
    EXPECT_FALSE(plant.IsFlagSet(cIVQMOccupant::kFlagFiled));
    // The order is part of the check: the plant's own effect has to be made before the one for the
    // group.
    ASSERT_EQ(mWorld.mEffects.mMade.size(), 2u); // the plant, then the group
    EXPECT_EQ(mWorld.mEffects.mMade[0]->mName, "6a3589a0:00000121");
    EXPECT_EQ(mWorld.mEffects.mMade[1]->mName, "6a3589a0:00000100");
}

TEST_F(DemolitionTest, TheLotDemolishedMessageOwnsItsLot)
{
    cDemolitionTestLot& lot = mWorld.AddLot({3, 3, 4, 4}, cIVQMLot::kDestructing, 1);
    cJXAutoRefCount<cJXMessage2Standard> message = cVQMDemolition::MakeLotDemolishedMessage(&lot, true);
    EXPECT_EQ(message->GetIHBUnknown(), static_cast<cIHBUnknown*>(&lot));
    // Handling the message finishes the demolition: the lot gets its end call with no start before
    // it, and its four cells are placed as zone 0.
    EXPECT_TRUE(mWorld.mpDemolition->DoMessage(message));
    const std::vector<std::pair<std::string, cIVQMLot*>> calls{{"end", &lot}};
    EXPECT_EQ(mWorld.mLotDeveloper.mCalls, calls);
    EXPECT_EQ(mWorld.mZones.mPlaced, (std::vector<std::vector<int>>{{3, 3, 4, 4, 0, 1}}));
}

TEST_F(DemolitionTest, TheRecordIsItsVersionAlone)
{
    cJXMemOStream out;
    ASSERT_TRUE(mWorld.mpDemolition->Write(out));
    // Two bytes, low byte first, holding version 1.
    EXPECT_EQ(out.GetBytes(), (std::vector<uint8>{1, 0}));
    cJXMemIStream in(out.GetBytes().data(), out.GetBytes().size());
    EXPECT_TRUE(mWorld.mpDemolition->Read(in));
    const uint8 wrong[2] = {2, 0};
    cJXMemIStream wrongIn(wrong, 2);
    EXPECT_FALSE(mWorld.mpDemolition->Read(wrongIn));
    // One byte is only half a version number, so reading must fail instead of accepting a partial
    // value.
    cJXMemIStream shortIn(wrong, 1);
    EXPECT_FALSE(mWorld.mpDemolition->Read(shortIn));
}
} // namespace
