/*
 * Checks the manager of traffic effects, which are squares of cells around a centre that tell how
 * a cell may be populated. CreateAccident makes one with an end and tries to attach controllers to
 * its occupant, while CreateEffect makes one without an end. Update re-centres an effect on its
 * occupant and counts its time down, and StopEffect takes it off the list. The world supplies the
 * clock that AdvanceAndUpdate moves and records the controllers added and removed. Tests about
 * timing call Update once beforehand, so that elapsed time is measured from a known start.
 */
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffectManager.h"
#include "VQMAutomata/tests/TrafficEffects/TrafficEffectWorld.h"

#include <gtest/gtest.h>

namespace
{
class TrafficEffectManagerTest : public ::testing::Test
{
protected:
    cJXAutoRefCount<cEffectOccupant> OccupantOn(const VQMRect<int>& cells)
    {
        cJXAutoRefCount<cEffectOccupant> occupant(new cEffectOccupant);
        occupant->mCells = cells;
        return occupant;
    }

    cTrafficEffectWorld mWorld;
};

// The rectangles list least x, least z, greatest x and greatest z, with both ends included.
struct tEffectSquares
{
    int radius;
    VQMRect<int32> inner;
    VQMRect<int32> outer;
};
} // namespace

TEST_F(TrafficEffectManagerTest, AccidentCentresOnTheOccupantWithSquaresOfItsRadius)
{
    // Cells 10 to 11 have their middle rounded down to 10. The outer square reaches radius cells
    // out and the inner one a cell less: radius 2 gives 8 to 12 and 9 to 11. At radius 0 the inner
    // square stays at the centre cell instead of turning inside out.
    const tEffectSquares cases[] = {
        {2, {9, 9, 11, 11}, {8, 8, 12, 12}},
        {1, {10, 10, 10, 10}, {9, 9, 11, 11}},
        {0, {10, 10, 10, 10}, {10, 10, 10, 10}},
    };
    for (const tEffectSquares& each : cases)
    {
        SCOPED_TRACE(each.radius);
        auto occupant = OccupantOn({10, 10, 11, 11});
        const cVQMTrafficEffect* effect = mWorld.mEffects.CreateAccident(occupant, each.radius, 20000);
        EXPECT_EQ(effect->mX, 10);
        EXPECT_EQ(effect->mZ, 10);
        EXPECT_EQ(effect->mInner, each.inner);
        EXPECT_EQ(effect->mOuter, each.outer);
        EXPECT_EQ(effect->mRemaining, 20000u);
        // Empties the manager for the next round; the effect pointer must not be used after this.
        mWorld.mEffects.Shutdown();
    }
}

TEST_F(TrafficEffectManagerTest, PopulateFlagsTellTheInnerAndOuterSquares)
{
    auto occupant = OccupantOn({10, 10, 11, 11});
    mWorld.mEffects.CreateAccident(occupant, 2, 20000);
    // Bit 1 stands for the inner square and bit 2 for the outer, so the centre gives 3. Cell 12 is
    // on the outer edge and gives 2, and 13 is outside both.
    EXPECT_EQ(mWorld.mEffects.GetPopulateFlags(10, 10), 3);
    EXPECT_EQ(mWorld.mEffects.GetPopulateFlags(12, 10), 2);
    EXPECT_EQ(mWorld.mEffects.GetPopulateFlags(13, 10), 0);
    // A second effect adds its own squares.
    mWorld.mEffects.CreateEffect(20, 20, 1, nullptr);
    EXPECT_EQ(mWorld.mEffects.GetPopulateFlags(21, 20), 2);
    EXPECT_EQ(mWorld.mEffects.GetPopulateFlags(20, 20), 3);
}

TEST_F(TrafficEffectManagerTest, AccidentControllersComeAndGoWithTheAccident)
{
    auto occupant = OccupantOn({3, 3, 3, 3});
    cVQMTrafficEffect* effect = mWorld.mEffects.CreateAccident(occupant, 2, 30000);
    ASSERT_EQ(mWorld.mControllers.mAdded, std::vector<std::string>{"traffic_accident_2"});
    EXPECT_EQ(mWorld.mControllers.mpLastOccupant, static_cast<cIVQMOccupant*>(occupant));
    EXPECT_TRUE(effect->mbControllers);

    // The effect pointer is dead after this call, so its fields are checked before it.
    mWorld.mEffects.StopEffect(effect);
    EXPECT_TRUE(mWorld.mEffects.GetEffects().empty());
    EXPECT_EQ(mWorld.mControllers.mRemoved, std::vector<cIVQMOccupant*>{occupant});
}

TEST_F(TrafficEffectManagerTest, AccidentWithoutControllersStillHoldsTrafficBack)
{
    mWorld.mControllers.mbAddSucceeds = false;
    auto occupant = OccupantOn({3, 3, 3, 3});
    cVQMTrafficEffect* effect = mWorld.mEffects.CreateAccident(occupant, 2, 30000);
    EXPECT_FALSE(effect->mbControllers);
    EXPECT_EQ(mWorld.mEffects.GetPopulateFlags(3, 3), 3);
    mWorld.mEffects.StopEffect(effect);
    // Nothing was attached, so stopping must not ask for a removal; mbControllers carries that
    // from creation to the end.
    EXPECT_TRUE(mWorld.mControllers.mRemoved.empty());
}

TEST_F(TrafficEffectManagerTest, StoppingAnUnlistedEffectChangesNothing)
{
    mWorld.mEffects.CreateEffect(1, 1, 1, nullptr);
    // Never listed, so StopEffect has to find its argument in the list before acting on it.
    cVQMTrafficEffect stranger;
    mWorld.mEffects.StopEffect(&stranger);
    mWorld.mEffects.StopEffect(nullptr);
    EXPECT_EQ(mWorld.mEffects.GetEffects().size(), 1u);
}

TEST_F(TrafficEffectManagerTest, AccidentEndsAtTheFirstUpdateAfterItsTimeAtMostHalfASecondLate)
{
    mWorld.mEffects.Update();
    auto occupant = OccupantOn({3, 3, 3, 3});
    occupant->Place(3 * 16.0f + 8.0f, 3 * 16.0f + 8.0f);
    mWorld.mEffects.CreateAccident(occupant, 2, 20000);
    uint32 elapsed = 0;
    // The limit of 30000 ends the loop even if the accident never does. Updates fall every 500 ms:
    // at 20000 the time has just run out, and the next update, at 20500, drops the effect.
    while (!mWorld.mEffects.GetEffects().empty() && elapsed < 30000)
    {
        mWorld.AdvanceAndUpdate(100);
        elapsed += 100;
    }
    EXPECT_GT(elapsed, 20000u);
    EXPECT_LE(elapsed, 20500u);
    EXPECT_EQ(mWorld.mControllers.mRemoved.size(), 1u);
}

TEST_F(TrafficEffectManagerTest, UpdatesComeEveryHalfSecondWhateverTheFrameRate)
{
    mWorld.mEffects.Update();
    cVQMTrafficEffect* effect = mWorld.mEffects.CreateAccident(OccupantOn({0, 0, 0, 0}), 1, 10000);
    mWorld.AdvanceAndUpdate(499);
    EXPECT_EQ(effect->mRemaining, 10000u);
    mWorld.AdvanceAndUpdate(1);
    EXPECT_EQ(effect->mRemaining, 9500u);
    // An update takes off the whole time since the last one, not a fixed 500: 9500 less 700 is
    // 8800.
    mWorld.AdvanceAndUpdate(700);
    EXPECT_EQ(effect->mRemaining, 8800u);
}

TEST_F(TrafficEffectManagerTest, EffectFollowsItsOccupantAndOneWithoutEndStays)
{
    auto vehicle = OccupantOn({0, 0, 0, 0});
    // Cells are 16 wide, so 81 and 113 fall into cells 5 and 7. The effect starts at (0, 0) and
    // takes these over at the first update.
    vehicle->Place(5 * 16.0f + 1.0f, 7 * 16.0f + 1.0f);
    const cVQMTrafficEffect* effect = mWorld.mEffects.CreateEffect(0, 0, 5, vehicle);
    mWorld.mEffects.Update();
    EXPECT_EQ(effect->mX, 5);
    EXPECT_EQ(effect->mZ, 7);
    EXPECT_EQ(effect->mOuter, (VQMRect<int32>{0, 2, 10, 12}));
    EXPECT_EQ(effect->mInner, (VQMRect<int32>{1, 3, 9, 11}));

    for (int update = 0; update < 100; ++update)
        mWorld.AdvanceAndUpdate(1000);
    ASSERT_EQ(mWorld.mEffects.GetEffects().size(), 1u);
    // After 100 updates of a second each the value is unchanged, because kNoEnd is a marker and is
    // not counted down.
    EXPECT_EQ(effect->mRemaining, cVQMTrafficEffect::kNoEnd);
}

TEST_F(TrafficEffectManagerTest, MostRecentLocationIsTheNewestEffectsCentre)
{
    VQMPoint<int> cell{-1, -1};
    EXPECT_FALSE(mWorld.mEffects.GetMostRecentAccidentLocation(cell));

    mWorld.mEffects.CreateAccident(OccupantOn({10, 10, 11, 11}), 2, 20000);
    ASSERT_TRUE(mWorld.mEffects.GetMostRecentAccidentLocation(cell));
    EXPECT_EQ(cell.x, 10);

    // Player drive marks its vehicle from (0, 0) until the next update.
    auto vehicle = OccupantOn({0, 0, 0, 0});
    vehicle->Place(4 * 16.0f, 6 * 16.0f);
    // Despite its name, the query also answers with effects that are not accidents; the newest one
    // counts.
    mWorld.mEffects.CreateEffect(0, 0, 5, vehicle);
    ASSERT_TRUE(mWorld.mEffects.GetMostRecentAccidentLocation(cell));
    EXPECT_EQ(cell.x, 0);
    EXPECT_EQ(cell.z, 0);
    mWorld.mEffects.Update();
    ASSERT_TRUE(mWorld.mEffects.GetMostRecentAccidentLocation(cell));
    EXPECT_EQ(cell.x, 4);
    EXPECT_EQ(cell.z, 6);
}
