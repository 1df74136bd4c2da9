/*
 * Checks how the manager hands vehicles and indicators to the situations' tracks as advices come
 * and go and cars appear or vanish. The tests put cars in the stub traffic, trigger situations by
 * message and compare the manager's tracks with what the stub view recorded. A car added before
 * the trigger can be picked while the trigger is handled; one added later is announced by an
 * insertion message.
 */
#include "VQMAdvisors/tests/Situations/SituationWorld.h"

class SituationTracksTest : public SituationWorld
{
};

TEST_F(SituationTracksTest, IndicatorsGoToTheFirstSituationsUpToTheLimitAndPassOnWhenOneEnds)
{
    mManager->SetMaxCSI(2);
    EXPECT_EQ(mIndicators.mMax[cIVQMDispatchVehicleView::kTrackerSituationVehicle], 2u);
    // Three cars for a limit of two, so the limit and not a lack of cars leaves the third
    // situation without one.
    for (int car = 0; car < 3; ++car)
        AddCar();
    auto first = Situation(0x31, 10);
    auto second = Situation(0x32, 20);
    auto third = Situation(0x33, 30);
    Trigger(first);
    Trigger(second);
    Trigger(third);
    EXPECT_EQ(mManager->GetTrackedAutomataCount(), 2u);
    EXPECT_NE(TrackedVehicle(first), nullptr);
    EXPECT_NE(TrackedVehicle(second), nullptr);
    EXPECT_EQ(TrackedVehicle(third), nullptr);
    EXPECT_NE(TrackedVehicle(first), TrackedVehicle(second));
    ASSERT_EQ(mIndicators.mTracked.size(), 2u);
    for (const auto& [handle, indicator] : mIndicators.mTracked)
    {
        EXPECT_EQ(indicator.kind, cIVQMDispatchVehicleView::kTrackerSituationVehicle);
        EXPECT_EQ(indicator.image, kCarImage);
    }
    // Frees one of the two places, which the waiting third situation takes: the count goes from 2
    // to 1 and back to 2.
    Untrigger(first);
    EXPECT_NE(TrackedVehicle(third), nullptr);
    EXPECT_EQ(mManager->GetTrackedAutomataCount(), 2u);
    EXPECT_EQ(mIndicators.mTracked.size(), 2u);
}

TEST_F(SituationTracksTest, TracksStaySortedByPriority)
{
    auto low = Situation(0x31, -5);
    auto high = Situation(0x32, 40);
    auto middle = Situation(0x33, 7);
    // Triggered as 40, -5, 7, so neither the order of arrival nor its reverse would pass for the
    // sorted -5, 7, 40.
    Trigger(high);
    Trigger(low);
    Trigger(middle);
    std::vector<int32> priorities;
    for (const tSituationTrack& track : mManager->GetSituationTracks())
        priorities.push_back(track.advice->AsAdvice()->GetPriority());
    EXPECT_EQ(priorities, (std::vector<int32>{-5, 7, 40}));
}

TEST_F(SituationTracksTest, WithALimitOfNoneNoSituationGetsAVehicle)
{
    mManager->SetMaxCSI(0);
    // A suitable car is at hand, which leaves the limit of 0 as the reason for the empty track.
    AddCar();
    auto situation = Situation(0x31);
    Trigger(situation);
    EXPECT_EQ(TrackedVehicle(situation), nullptr);
    EXPECT_EQ(mManager->GetTrackedAutomataCount(), 0u);
}

TEST_F(SituationTracksTest, OnlyAVehicleThePlayerCouldDriveIsChosen)
{
    struct Case
    {
        const char* what;
        uint32 flags;
        uint32 behavior;
    };
    const uint32 drivable = cSituationCar::kDrivable;
    // Each case spoils one thing about an otherwise drivable car; the last takes away the
    // self-control flag itself.
    for (const Case test : {Case{"colliding", drivable, cVQMCitySituationManager::kBehaviorCollide},
                            Case{"chasing", drivable, cVQMCitySituationManager::kBehaviorChase},
                            Case{"being removed", drivable | cVQMCitySituationManager::kAutomatonRemoving, 0},
                            Case{"wrecked", drivable | cVQMCitySituationManager::kAutomatonWrecked, 0},
                            Case{"disabled", drivable | cVQMCitySituationManager::kAutomatonDisabled, 0},
                            Case{"not driving itself", 0, 0}})
    {
        // Leaves the new car as the only candidate. Earlier cars live on in mCarStore, so pointers
        // to them stay valid.
        mCars.mCars.clear();
        cSituationCar& car = AddCar();
        car.mFlags = test.flags;
        car.mBehavior = test.behavior;
        auto situation = Situation(0x31);
        Trigger(situation);
        EXPECT_EQ(TrackedVehicle(situation), nullptr) << test.what;
        // Ends this round's track before the next round triggers another situation with the same
        // guid.
        Untrigger(situation);
    }
}

TEST_F(SituationTracksTest, AGroupWithoutAPictureGetsNoIndicator)
{
    // An image of 0 means no picture; the otherwise usable car is then not counted as tracked
    // either.
    mGroup.mCSIImage = 0;
    AddCar();
    auto situation = Situation(0x31);
    Trigger(situation);
    EXPECT_EQ(mManager->GetTrackedAutomataCount(), 0u);
    EXPECT_TRUE(mIndicators.mTracked.empty());
}

TEST_F(SituationTracksTest, AVehicleTheViewRefusesAnIndicatorIsStillTracked)
{
    // The view now answers with handle 0, and the manager must keep the car and its callback
    // without an indicator.
    mIndicators.mbRefuse = true;
    cSituationCar& car = AddCar();
    auto situation = Situation(0x31);
    Trigger(situation);
    EXPECT_EQ(TrackedVehicle(situation), &car);
    EXPECT_EQ(mManager->GetTrackedAutomataCount(), 1u);
    EXPECT_EQ(car.mCallbacks.count(mManager), 1u);
}

TEST_F(SituationTracksTest, ANewVehicleJoinsTheFirstTrackThatWantsItAndLeavesWhenRemoved)
{
    auto situation = Situation(0x31);
    // With no cars about, the track exists but has no vehicle, ready for the one that comes later.
    Trigger(situation);
    EXPECT_EQ(TrackedVehicle(situation), nullptr);
    cSituationCar& car = AddCar();
    Deliver(cVQMCitySituationManager::kMsgOccupantInserted, &car.mOccupant);
    EXPECT_EQ(TrackedVehicle(situation), &car);
    cSituationCar& other = AddCar();
    // Takes the first car out of the traffic before its removal is announced, so the manager's new
    // search can only find the other.
    mCars.mCars = {&other};
    Deliver(cVQMCitySituationManager::kMsgOccupantRemoved, &car.mOccupant);
    EXPECT_EQ(TrackedVehicle(situation), &other) << "the situation looks for another vehicle";
    EXPECT_TRUE(car.mCallbacks.empty());
}

TEST_F(SituationTracksTest, AShutDownManagerNoLongerHearsItsVehicles)
{
    cSituationCar& car = AddCar();
    auto situation = Situation(0x31);
    Trigger(situation);
    ASSERT_EQ(car.mCallbacks.size(), 1u);
    // Compared with the count after shutdown, so the test doesn't depend on how many references
    // the manager holds.
    const uint32 references = car.mRefs;
    // TearDown calls Shutdown again, so the manager has to bear a second call.
    mManager->Shutdown();
    EXPECT_TRUE(car.mCallbacks.empty());
    EXPECT_LT(car.mRefs, references);
    EXPECT_TRUE(mIndicators.mTracked.empty());
}

TEST_F(SituationTracksTest, TheIndicatorsShowAsTheSavedCityLeftThem)
{
    mManager->SetCSIVisible(false);
    EXPECT_EQ(mIndicators.mShown.back(),
              std::make_pair(cIVQMDispatchVehicleView::kTrackerSituationVehicle, false));
    EXPECT_FALSE(mManager->GetCSIVisible());
}
