/*
 * Exercises toxic spills from pouring to washing away. The tests pour waste through the manager,
 * its instance or a typed command, then let the world's clock run a second per tick and read the
 * results from three places: the manager's count, the fake filing of occupants and the fake
 * disaster layer. An instance appears with the first spill and leaves the manager's list with the
 * last one, so a test that holds no spill also expects an empty list.
 */
#include "VQMDisasters/tests/ToxicDisasterWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{
class ToxicDisaster : public ::testing::Test, public cToxicDisasterWorld
{
};

TEST_F(ToxicDisaster, TwoStartsAtOneCellMakeOneSpillOfTwiceTheAmount)
{
    // The start reports false although a spill lies on the cell afterwards, so the return value
    // can't be used to tell whether waste was poured. Two starts of 120 make the 240 below.
    EXPECT_FALSE(mManager->AttemptDisasterStart(3, 4));
    EXPECT_FALSE(mManager->AttemptDisasterStart(3, 4));
    ASSERT_EQ(mManager->GetToxicCount(), 1u);
    cVQMToxicOccupant* spill = SpillAt(3, 4);
    ASSERT_NE(spill, nullptr);
    EXPECT_EQ(spill->GetAmount(), 240);
    EXPECT_EQ(mFiled.CountOfType(cIVQMOccupant::kTypeToxicSpill), 1u);
    EXPECT_TRUE(spill->IsActive());
    EXPECT_EQ(mLayer.mBegun, 1);
    EXPECT_EQ(mLayer.mPlaces, (std::vector<cIVQMOccupant*>{spill}));
    EXPECT_EQ(mLayer.mJumps, 0);
}

TEST_F(ToxicDisaster, WasteWearsAwayAUnitASecondOrFourAHoseAndTheLastSpillEndsTheDisaster)
{
    // removedAt is the number of the tick that takes the spill away. Two hoses wash off 2 * 4 = 8
    // units a tick, so 120 units last 120 / 8 = 15 ticks; one hose takes 4, more than the 3 units
    // there are, and the spill goes on the first tick.
    struct Case
    {
        int32 amount;
        int32 hoses;
        int removedAt;
    };
    const Case cases[] = {
        {120, 0, 120},
        {120, 2, 15},
        {3, 1, 1},
        // Nothing, or less than nothing, would never reach exactly 0.
        {0, 0, 1},
        {-5, 0, 1},
        {std::numeric_limits<int32>::min(), 0, 1},
        {std::numeric_limits<int32>::max(), std::numeric_limits<int32>::max(), 1},
    };
    for (const Case& c : cases)
    {
        // The cases share one world, so the layer's counters are compared with their values before
        // this case rather than with fixed numbers.
        const int begun = mLayer.mBegun;
        const int ended = mLayer.mEnded;
        ASSERT_TRUE(Instance()->SpillToxicWaste(1, 1, c.amount));
        cVQMToxicOccupant* spill = SpillAt(1, 1);
        ASSERT_NE(spill, nullptr);
        // Holds a reference of its own, so that the spill can still be asked about its state after
        // the disaster has dropped it.
        const cJXAutoRefCount<cVQMToxicOccupant> held(spill);
        spill->SetHosed(c.hoses);
        // The first update comes at once; more within the second do nothing.
        EXPECT_EQ(TicksUntilWashedAway(c.removedAt + 1), c.removedAt) << c.amount << " with " << c.hoses;
        EXPECT_EQ(mFiled.CountOfType(cIVQMOccupant::kTypeToxicSpill), 0u);
        EXPECT_FALSE(held->IsInitialized());
        EXPECT_FALSE(held->IsActive());
        EXPECT_TRUE(mLayer.mPlaces.empty());
        EXPECT_EQ(mLayer.mBegun, begun + 1);
        EXPECT_EQ(mLayer.mEnded, ended + 1);
        EXPECT_TRUE(mManager->GetInstances()->empty());
    }
}

TEST_F(ToxicDisaster, UpdatesComeOnceASecondHoweverOftenTheyAreTicked)
{
    // The first of the two updates takes the amount from 10 to 9 and the second, within the same
    // second, leaves it there. Tick moves the clock on first, which is why it reaches 8.
    Instance()->SpillToxicWaste(2, 2, 10);
    Instance()->Update();
    Instance()->Update();
    EXPECT_EQ(SpillAt(2, 2)->GetAmount(), 9);
    Tick();
    EXPECT_EQ(SpillAt(2, 2)->GetAmount(), 8);
}

TEST_F(ToxicDisaster, TheSpillCommandPoursItsAmountOnItsCell)
{
    EXPECT_EQ(mCommands->GetCommandID(cJXString("ToxicSpill")), cVQMDisasterManagerToxic::kCommandSpill);
    Command("ToxicSpill 10 12 500");
    cVQMToxicOccupant* spill = SpillAt(10, 12);
    ASSERT_NE(spill, nullptr);
    EXPECT_EQ(spill->GetAmount(), 500);
    spill->SetHosed(2);
    // 500 units at 8 a tick need 62.5 ticks, so the last 4 units go on the 63rd.
    EXPECT_EQ(TicksUntilWashedAway(100), 63);

    // A command short of its amount, or with a cell outside the city, spills
    // nothing.
    Command("ToxicSpill 10 12");
    // Cells run from 0 to 15, so 16 is the first one past the edge.
    Command("ToxicSpill 16 3 100");
    Command("ToxicSpill -1 3 100");
    EXPECT_EQ(mManager->GetToxicCount(), 0u);
    EXPECT_EQ(mLayer.mBegun, 1);

    mManager->Shutdown();
    EXPECT_EQ(mCommands->GetCommandID(cJXString("ToxicSpill")), 0u);
    // Starts the manager again because the world's destructor shuts it down once more.
    mManager->Init();
}

TEST_F(ToxicDisaster, CellsOutsideTheCityAreRefusedAndTheRectangleCountsItsEdges)
{
    // Refused before any disaster begins.
    for (const auto& [x, z] : {std::pair{-1, 0}, {0, -1}, {16, 0}, {0, 16}})
        EXPECT_FALSE(mManager->SpillToxicWaste(x, z, 10)) << x << "," << z;
    EXPECT_TRUE(mManager->GetInstances()->empty());
    EXPECT_EQ(mLayer.mBegun, 0);
    Instance()->SpillToxicWaste(2, 2, 10);
    Instance()->SpillToxicWaste(5, 7, 10);
    Instance()->SpillToxicWaste(15, 15, 10);
    // Corners are given as x1, z1, x2, z2 and both belong to the rectangle: {2, 2, 5, 7} finds the
    // spills on its two corners, while {3, 3, 4, 6}, one cell further in, finds none.
    struct Case
    {
        VQMRect<int32> cells;
        uint32 count;
    };
    const Case cases[] = {
        {{2, 2, 5, 7}, 2}, {{3, 3, 4, 6}, 0}, {{5, 7, 5, 7}, 1}, {{0, 0, 15, 15}, 3}, {{6, 0, 15, 6}, 0},
    };
    for (Case c : cases)
        EXPECT_EQ(mManager->GetToxicCountInCellRect(c.cells), c.count)
            << c.cells.x1 << "," << c.cells.z1 << " " << c.cells.x2 << "," << c.cells.z2;
}

TEST_F(ToxicDisaster, WithNoSpillRunningNothingIsCounted)
{
    VQMRect<int32> everything{0, 0, 15, 15};
    EXPECT_EQ(mManager->GetToxicCountInCellRect(everything), 0u);
    EXPECT_EQ(mManager->GetToxicCount(), 0u);
    EXPECT_FALSE(mManager->AttemptDisasterStart());
    EXPECT_TRUE(mManager->GetInstances()->empty());
}

TEST_F(ToxicDisaster, SpillsReadWithASavedCityAreTakenInOnTheirCellsAndWearAway)
{
    // Read spills stand nowhere until the city is ready; their filing says
    // where they were.
    const std::pair<int32, int32> cells[] = {{0, 0}, {15, 15}, {7, 3}};
    std::vector<cJXAutoRefCount<cVQMToxicOccupant>> loaded;
    for (const auto& [x, z] : cells)
    {
        cJXAutoRefCount<cVQMToxicOccupant> spill(new cVQMToxicOccupant());
        spill->SetAmount(2);
        mFiled.Place(spill);
        // The record covers the cell and its neighbours, cut off at the city's edge: (7, 3) is
        // stored as 6 to 8 by 2 to 4, and (0, 0) as 0 to 1 both ways. The spill's own cell has to
        // be recovered from that wider area.
        mFiled.mStored[spill] = {std::max(x - 1, 0), std::max(z - 1, 0), std::min(x + 1, 15),
                                 std::min(z + 1, 15)};
        loaded.push_back(spill);
    }
    cJXAutoRefCount<cJXMessage2Standard> ready(new cJXMessage2Standard());
    ready->SetType(kMsgCityReady);
    mManager->DoMessage(ready);

    ASSERT_EQ(mManager->GetToxicCount(), 3u);
    for (const auto& [x, z] : cells)
        EXPECT_NE(SpillAt(x, z), nullptr) << x << "," << z;
    // Three spills taken in together still count as one disaster.
    EXPECT_EQ(mLayer.mBegun, 1);
    EXPECT_EQ(mLayer.mPlaces.size(), 3u);
    // Filed again on their cells.
    EXPECT_TRUE(mFiled.mStored.empty());
    EXPECT_EQ(TicksUntilWashedAway(5), 2);

    // A new city holds no spills and starts no disaster.
    mManager->DoMessage(ready);
    EXPECT_TRUE(mManager->GetInstances()->empty());
}
} // namespace
