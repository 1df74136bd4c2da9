/*
 * Exercises the steps of player driving one at a time: the substep count, following the throttle,
 * the derailment check and throwing the junction ahead. The fixture builds a train group with
 * known tuning and replaces the city's script system and the global network map with test ones.
 * Most tests call FollowThrottle, which changes the speed and the engine wobble, and then
 * PlayerDriveCheckForDerail, which acts on what the throttle step left behind. A derailment shows
 * as the collide state on top of the train's states.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQM000App/TrafficNetwork/VQMTrafficNetworkMapTypes.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/tests/Fixtures/GroupScriptSystem.h"
#include "VQMAutomata/tests/Fixtures/RecordingAudioEvents.h"
#include "VQMAutomata/tests/Trains/TrainWorld.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32 kDrivenTrainGroup = 0x7E57D7A1;
constexpr uint32 kDrivenRoadKey = VQMPathKey::Make(0, 3, 0, 0, 2);
constexpr uint32 kBranchLeftKey = VQMPathKey::Make(0, 3, 0, 0, 1);
constexpr uint32 kBranchRightKey = VQMPathKey::Make(0, 3, 0, 0, 3);
constexpr uint32 kStateSoundMessage = 0x8A385DD8;
} // namespace

// A network map whose every neighbour is the branch piece and whose
// junctions can be thrown.
class cTrainJunctionMap : public cTrafficTestMap
{
public:
    // Gives the same tile whatever piece or edge is asked about. Until a test sets mTile.piece the
    // answer is null, which stands for the end of the network.
    tVQMTrafficTileInfo* GetTileInfoAtNeighborEdge(cIVQMNetworkOccupant*, int, bool, uint32) override
    {
        return mTile.piece ? &mTile : nullptr;
    }
    uint32 GetTrainJunctionPath(cIVQMNetworkOccupant*, int) override { return mJunctionPath; }
    bool ToggleTrainJunction(cIVQMNetworkOccupant* piece) override
    {
        mThrown.push_back(piece);
        return true;
    }

    tVQMTrafficTileInfo mTile;
    // Zero means that the piece ahead has no junction to throw; a test sets a branch key to give
    // it one.
    uint32 mJunctionPath = 0;
    std::vector<cIVQMNetworkOccupant*> mThrown;
};

// A train of a group with drive tuning, standing on the road heading +x.
class TrainDriveTest : public TrainFixture
{
protected:
    void SetUp() override
    {
        TrainFixture::SetUp();
        mParams.mMaxSpeed = 0.03f;
        mParams.mAccelPerSecond = 0.00001f;
        // Applied to the step length given to FollowThrottle: a step of 1000 takes 1000 * 0.000005
        // = 0.005 off the speed, as the braking test expects.
        mParams.mDecelPerSecond = 0.000005f;
        mParams.mHitPoints = 100.0f;
        mParams.mTrainDerailmentThrottleDuration = 5000.0f;
        mParams.mTrainFullThrottlePitchMax = 4.0f;
        // The group keeps a pointer, so a test that changes mParams after set-up changes the
        // group's tuning with it.
        mGroup.mpPlayerDriveParams = &mParams;
        mScripts.mGroups[kDrivenTrainGroup] = &mGroup;
        mCity.mpAutomataScriptSystem = &mScripts;
        WL::spTrafficNetworkMap = &mJunctions;
        mJunctions.mpPiece = &mRoad;
        Lay(*mPaths, kDrivenRoadKey, {{0, 0, 8}, {100, 0, 8}});
        mState.ResetCommands();
    }
    void TearDown() override
    {
        mCity.mpAutomataScriptSystem = nullptr;
        TrainFixture::TearDown();
    }

    // An engine with the given number of cars, none by default, 20 along a path 100 long and
    // facing the way it runs. The drive state is not pushed: tests pass mState to the drive steps
    // themselves, and the one that runs a whole tick pushes the state first.
    cJXAutoRefCount<cTestTrain> DrivenTrain(uint32 cars = 0)
    {
        auto train = TrainOfCars(cars);
        train->SetAutomataGroup(&mGroup);
        train->StandOn(&mRoad, kDrivenRoadKey, mPaths->GetPath(kDrivenRoadKey, nullptr), {20, 0, 8});
        train->Face({1, 0, 0});
        return train;
    }
    static bool Crashed(cTestTrain& train)
    {
        const tAutomataState* top = train.GetState();
        return top && top->type == cVQMTrain::kStateCollide;
    }

    tAutomataPlayerDriveParams mParams;
    cVQMOccupantGroupTemplate mGroup{kDrivenTrainGroup};
    cGroupScriptSystem mScripts;
    cTrainJunctionMap mJunctions;
    tAutomataStatePlayerDrive mState;
};

// The distance is rounded up and kept between 1 and 6: 2.5 gives 3, standing still gives 1, and 40
// gives 6.
TEST_F(TrainDriveTest, AFrameRunsASubstepForEachMetreBegunUpToSix)
{
    const std::pair<float, uint32> cases[] = {{0.0f, 1}, {0.2f, 1}, {2.5f, 3}, {6.0f, 6}, {40.0f, 6}};
    for (const auto& [distance, substeps] : cases)
        EXPECT_EQ(cVQMTrain::PlayerDriveSubsteps(distance), substeps) << distance;
}

TEST_F(TrainDriveTest, BrakingLowersTheSpeedByTheDecelerationDownToTheTarget)
{
    auto train = DrivenTrain();
    train->HoldSpeed(0.02f);
    mState.driveSpeed = 0.01f;
    // From 0.02 the first step takes off 0.005, and the second reaches the target of 0.01. The
    // third shows that the speed stays there and does not fall below it.
    const float expected[] = {0.015f, 0.01f, 0.01f};
    for (float speed : expected)
    {
        train->FollowThrottle(mState, mParams, 1000.0f);
        EXPECT_NEAR(train->GetCurrentSpeed(), speed, 1e-6f);
    }
}

TEST_F(TrainDriveTest, HeldFullThrottleWobblesUpToTwoAndThenDerails)
{
    TestFramework framework;
    auto* audio = new cRecordingAudioEvents;
    ASSERT_TRUE(framework.Start(audio));
    // Without cars the random bend test has nothing to look at, so only the time at full throttle
    // can derail this train.
    auto train = DrivenTrain();
    train->HoldSpeed(mParams.mMaxSpeed);
    for (int second = 1; second <= 5; ++second)
    {
        train->FollowThrottle(mState, mParams, 1000.0f);
        // Each step adds 1000 to the time held. Over a duration of 5000 the wobble grows by 0.4 a
        // step and reaches 2.0 at the fifth.
        EXPECT_NEAR(train->GetEngineWobble(), 0.4f * float(second), 1e-5f);
        EXPECT_FLOAT_EQ(train->GetCurrentSpeed(), mParams.mMaxSpeed) << "full throttle holds the speed";
        train->PlayerDriveCheckForDerail();
        ASSERT_FALSE(Crashed(*train)) << second << " s is not past the duration";
    }
    // The fifth step ended exactly at 5000, which still holds; the sixth brings the time to 6000,
    // past the duration, and the check derails the train.
    train->FollowThrottle(mState, mParams, 1000.0f);
    train->PlayerDriveCheckForDerail();
    EXPECT_TRUE(Crashed(*train));
    EXPECT_TRUE(train->CheckAutomataFlag(cVQMAutomaton::kFlagDisabled));
    EXPECT_FLOAT_EQ(train->GetEngineWobble(), 0.0f);
    // The engine's sound heard each step, and silence at the derailment.
    ASSERT_FALSE(audio->mCalls.empty());
    EXPECT_EQ(audio->mCalls.front(), "wobble 0.400000");
    EXPECT_EQ(audio->mCalls.back(), "wobble 0.000000");
}

TEST_F(TrainDriveTest, WithoutADerailmentDurationFullThrottleNeitherBouncesNorDerails)
{
    // A duration of zero turns the derailment off instead of making it immediate. The 20 steps
    // below add up to 20000, four times the fixture's usual 5000.
    mParams.mTrainDerailmentThrottleDuration = 0.0f;
    auto train = DrivenTrain();
    train->HoldSpeed(mParams.mMaxSpeed);
    for (int second = 0; second < 20; ++second)
    {
        train->FollowThrottle(mState, mParams, 1000.0f);
        train->PlayerDriveCheckForDerail();
    }
    EXPECT_FALSE(Crashed(*train));
    // FollowThrottle writes the commanded speed back into the state: here 0.9 * 0.03 = 0.027, a
    // little under the maximum.
    EXPECT_FLOAT_EQ(mState.driveSpeed, 0.9f * mParams.mMaxSpeed);
    EXPECT_FLOAT_EQ(train->GetEngineWobble(), 0.0f);
}

TEST_F(TrainDriveTest, TheBendTestLooksAtTheFifthOrLastCar)
{
    // Far longer than the single step of 16 below, so time at full throttle can't cause a
    // derailment and the bend test is left alone to decide.
    mParams.mTrainDerailmentThrottleDuration = 1.0e9f;
    struct Case
    {
        const char* what;
        uint32 cars;
        int bentCar;
        bool derails;
    };
    const Case cases[] = {
        {"three cars, the third bent", 3, 2, true},
        {"three cars, only the first bent", 3, 0, false},
        {"no cars", 0, -1, false},
    };
    // The check draws from a shared random generator; a fixed seed makes each run draw the same
    // numbers.
    cVQMAutomaton::sRandom.Seed(77);
    for (const Case& c : cases)
    {
        auto train = DrivenTrain(c.cars);
        train->HoldSpeed(mParams.mMaxSpeed);
        train->FollowThrottle(mState, mParams, 16.0f);
        const cQ3DVector3 straight{1, 0, 0};
        const cQ3DVector3 bent{0, 0, 1};
        // Straightens the whole train first, so that the one car turned below, at a right angle to
        // the rest, is the only bend. With three cars the third counts as the last; a bend at the
        // first goes unnoticed.
        for (const auto& car : train->GetCars())
            car->SetOrientation(&straight.x);
        if (c.bentCar >= 0)
            train->GetCars()[size_t(c.bentCar)]->SetOrientation(&bent.x);
        // One chance in ten a check: 200 checks all miss once in 10^9.
        for (int check = 0; check < 200 && !Crashed(*train); ++check)
            train->PlayerDriveCheckForDerail();
        EXPECT_EQ(Crashed(*train), c.derails) << c.what;
    }
}

TEST_F(TrainDriveTest, AFrameOfNoTimeLeavesTheActualSpeed)
{
    auto train = DrivenTrain();
    train->PushState(cVQMTrain::kStatePlayerDrive, nullptr, 0.0f, false, 0, 0, nullptr);
    // Set by hand, so that a tick of zero length can be seen to leave it alone instead of working
    // out a new speed.
    train->SetActualSpeed(0.02f);
    train->DoPlayerDriveTick(0.0f);
    EXPECT_FLOAT_EQ(train->ActualSpeed(), 0.02f);
}

TEST_F(TrainDriveTest, ATapThrowsTheFirstJunctionAheadWithItsSound)
{
    // Both branches start at (100, 0, 8), where the road's path ends, and part to either side,
    // which makes the piece behind a fork.
    Lay(*mBehindPaths, kBranchLeftKey, {{100, 0, 8}, {108, 0, 0}});
    Lay(*mBehindPaths, kBranchRightKey, {{100, 0, 8}, {108, 0, 16}});
    auto train = DrivenTrain();

    train->ThrowJunctionAhead();
    EXPECT_TRUE(mJunctions.mThrown.empty()) << "no tile ahead";

    mJunctions.mTile.piece = &mBehind;
    train->ThrowJunctionAhead();
    EXPECT_TRUE(mJunctions.mThrown.empty()) << "a fork without a junction path";
    EXPECT_TRUE(mMessages.Posted(kStateSoundMessage).empty());

    // The last condition: with a tile ahead and a junction path, the tap works. The map names the
    // same piece as every neighbour, so a search that went on past the first junction would throw
    // it again; one entry in the list shows that it stops.
    mJunctions.mJunctionPath = kBranchLeftKey;
    train->ThrowJunctionAhead();
    EXPECT_EQ(mJunctions.mThrown, std::vector<cIVQMNetworkOccupant*>{&mBehind});
    const auto sounds = mMessages.Posted(kStateSoundMessage);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]->GetData1(), cVQMTrain::kJunctionSwitchSound);
}
