/*
 * Follows a situation from its start by GUID or by pointer to its end: finding or making the
 * player's vehicle, choosing a target, marking it and letting go of both. The fixture's fakes
 * record placements, creations, messages, effects and callbacks, and the tests read the outcome
 * from these records and from the manager. Within a loop the cars and records of the last pass are
 * cleared first, since an old car could be taken as the vehicle or target of the next.
 * EndSituation comes between two starts, because an active situation refuses to start again.
 */
#include "VQMAdvisors/tests/Situations/SituationStartWorld.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"

class SituationStartTest : public SituationStartWorld
{
};

TEST_F(SituationStartTest, AGuidWithoutASituationStartsNothing)
{
    cJXAutoRefCount<cVQMAdvice> plain(new cVQMAdvice);
    // This advice is known to the advisor but is no city situation, so its GUID is found and must
    // still be refused; 0x999 is not found at all.
    mAdvisor.mCurrent[cJXAutoRefCount<cIVQMAdvice>(plain)] = 0;
    AddCar();
    Place(kSourceGroup, 100.0f, 100.0f);
    for (const uint32 guid : {0x999u, uint32(plain->GetGUID())})
    {
        EXPECT_FALSE(mManager->InitiateSituationByGuid(guid, false, 0)) << guid;
        EXPECT_EQ(mManager->GetActiveSituation(), nullptr);
        EXPECT_EQ(mManager->GetCurrentStatus(), cIVQMCitySituationManager::kResultNone);
        EXPECT_TRUE(mServer.mPosted.empty());
        EXPECT_TRUE(mCars.mCreations.empty());
    }
}

TEST_F(SituationStartTest, WithoutAVehicleOneIsMadeByTheSourceBuildingAndTheSituationRuns)
{
    auto situation = Offered(0x31, cIVQMCitySituationAdvice::kConditionEscapeCity);
    Place(kSourceGroup, 100.0f, 200.0f);
    EXPECT_TRUE(mManager->InitiateSituationByGuid(0x31, false, 0));
    // The place for the car is searched around the source building, between 0 and 64 from its
    // position.
    ASSERT_EQ(mCars.mPlacements.size(), 1u);
    EXPECT_EQ(mCars.mPlacements[0].centre.x, 100.0f);
    EXPECT_EQ(mCars.mPlacements[0].centre.z, 200.0f);
    EXPECT_EQ(mCars.mPlacements[0].low, 0.0f);
    EXPECT_EQ(mCars.mPlacements[0].high, 64.0f);
    EXPECT_EQ(mCars.mPlacements[0].flags, cVQMCitySituationManager::kCreationFlags);
    ASSERT_EQ(mCars.mCreations.size(), 1u);
    EXPECT_EQ(mCars.mCreations[0].priority, 255);
    // The test added no car itself, so the last one in the store is the one the manager had made.
    cSituationCar& made = mCarStore.back();
    EXPECT_EQ(mManager->GetActiveAuto(), &made);
    EXPECT_TRUE(made.CheckAutomataFlag(cVQMCitySituationManager::kAutomatonSituationVehicle));
    EXPECT_EQ(made.mCallbacks.count(mManager), 1u);
    EXPECT_EQ(mManager->GetCurrentStatus(), cIVQMCitySituationManager::kResultInProgress);
    // The status is already in progress while the countdown is still to come; the flag leaves that
    // to a later tick.
    EXPECT_TRUE(mManager->mbCountdownPending);
    EXPECT_EQ(mManager->GetCurrentTarget(), nullptr) << "escaping the city needs no target";
    EXPECT_EQ(Sent(cVQMCitySituationManager::kMsgSituationState), (std::vector<uint64>{1}));
    EXPECT_EQ(Popups(), (std::vector<bool>{false})) << "a started situation posts the no-offer popup";
}

TEST_F(SituationStartTest, WithoutASourceBuildingTheSituationIsOnlyShown)
{
    auto situation = Offered(0x31, cIVQMCitySituationAdvice::kConditionEscapeCity);
    // False does not mean that nothing happened: the situation becomes the active one and the
    // status turns to free drive, only without a vehicle or a running mission.
    EXPECT_FALSE(mManager->InitiateSituationByGuid(0x31, false, 0));
    EXPECT_EQ(mManager->GetActiveSituation(), static_cast<cIVQMCitySituationAdvice*>(situation));
    EXPECT_EQ(mManager->GetCurrentStatus(), cIVQMCitySituationManager::kResultFreeDrive);
    EXPECT_EQ(Popups(), (std::vector<bool>{false}));
    EXPECT_TRUE(mCars.mCreations.empty());
}

TEST_F(SituationStartTest, AnOfferedVehicleIsKeptOnlyWhenTheSituationCanUseIt)
{
    auto situation = Offered(0x31, cIVQMCitySituationAdvice::kConditionReachTarget);
    Place(kSourceGroup, 100.0f, 200.0f);
    // A vehicle is made for the offer, but reaching a target needs a group to search and there is
    // none, so the vehicle is removed again.
    EXPECT_FALSE(mManager->InitiateSituationByGuid(0x31, true, 0)) << "no target group, no target";
    ASSERT_EQ(mCarStore.size(), 1u);
    EXPECT_TRUE(mCarStore.back().mbRemoved);

    situation->condition = cIVQMCitySituationAdvice::kConditionEscapeCity;
    // The situation is still active after the refused offer and has to end before it can be
    // offered again. Clearing the messages and cars then leaves only what the second offer brings.
    mManager->EndSituation();
    mServer.mPosted.clear();
    mCars.mCars.clear();
    EXPECT_TRUE(mManager->InitiateSituationByGuid(0x31, true, 0));
    EXPECT_FALSE(mCarStore.back().mbRemoved);
    EXPECT_EQ(Popups(), (std::vector<bool>{true}));
    EXPECT_EQ(mManager->GetCurrentStatus(), cIVQMCitySituationManager::kResultNone) << "offered, not started";
}

TEST_F(SituationStartTest, TheActiveSituationDoesNotStartAgain)
{
    auto situation = Offered(0x31, cIVQMCitySituationAdvice::kConditionEscapeCity);
    cSituationCar& car = AddCar();
    ASSERT_TRUE(mManager->InitiateSituationByGuid(0x31, false, 0));
    EXPECT_EQ(mManager->GetActiveAuto(), &car) << "a vehicle of the city comes first";
    const size_t sent = mServer.mSent.size();
    // Refusing must leave the running situation as it was: the status stays in progress and no
    // message is sent to the view.
    EXPECT_FALSE(mManager->InitiateSituation(situation, &car, false));
    EXPECT_EQ(mManager->GetCurrentStatus(), cIVQMCitySituationManager::kResultInProgress);
    EXPECT_EQ(mServer.mSent.size(), sent);
}

TEST_F(SituationStartTest, EndingTellsTheViewBeforeTheSituationGoes)
{
    auto situation = Offered(0x31, cIVQMCitySituationAdvice::kConditionEscapeCity);
    cSituationCar& car = AddCar();
    ASSERT_TRUE(mManager->InitiateSituationByGuid(0x31, false, 0));
    mManager->EndSituation();
    ASSERT_EQ(Sent(cVQMCitySituationManager::kMsgSituationState), (std::vector<uint64>{1, 0}));
    // The message of state 0 still carries the situation, although the manager holds none once
    // EndSituation returns. The view can therefore tell which one is going.
    EXPECT_EQ(mServer.mSent.back()->GetIHBUnknown(), static_cast<cIVQMCitySituationAdvice*>(situation));
    EXPECT_EQ(mManager->GetActiveSituation(), nullptr);
    EXPECT_EQ(mManager->GetActiveAuto(), nullptr);
    // The manager has withdrawn its callback, so the car no longer reports to it.
    EXPECT_TRUE(car.mCallbacks.empty());
}

TEST_F(SituationStartTest, ATargetIsFoundFirstOrMadeWhenTheSituationAsks)
{
    struct Case
    {
        const char* what;
        uint32 flags;
        bool found;
        size_t created;
    };
    const uint32 create = cIVQMCitySituationAdvice::kSituationFlagCreateTarget;
    const uint32 always = cIVQMCitySituationAdvice::kSituationFlagAlwaysCreateTarget;
    // Creating is the second choice with the first flag, so a car that is found keeps the count at
    // 0. With the other flag one is made even though a car is standing there. With neither flag
    // and no car the situation does not start.
    for (const Case test : {Case{"found", 0, true, 0}, Case{"found before made", create, true, 0},
                            Case{"always made", always, true, 1}, Case{"made when missing", create, false, 1},
                            Case{"missing", 0, false, 0}})
    {
        mCars.mCars.clear();
        mCars.mCreations.clear();
        auto situation = Offered(0x31, cIVQMCitySituationAdvice::kConditionReachTarget);
        situation->flags = test.flags;
        situation->targetGroups = {kTargetGroup};
        situation->maxTargetDistance = 500.0f;
        cSituationCar& car = AddCar();
        if (test.found)
            CarAt(kTargetGroup, 100.0f, 0.0f);
        else
            mCars.mGroups.insert(kTargetGroup);
        const bool started = mManager->InitiateSituation(situation, &car, true);
        // A target was either found or made; if neither holds, the start must fail and leave no
        // target.
        EXPECT_EQ(started, test.found || test.created != 0) << test.what;
        EXPECT_EQ(mCars.mCreations.size(), test.created) << test.what;
        EXPECT_EQ(mManager->GetCurrentTarget() != nullptr, started) << test.what;
        mManager->EndSituation();
    }
}

TEST_F(SituationStartTest, ADrivableVehicleWithinTheDistancesIsTheTarget)
{
    struct Case
    {
        const char* what;
        float x;
        float z;
        uint32 flags;
        bool chosen;
    };
    const uint32 drivable = cSituationCar::kDrivable;
    // The distance is taken from the player at 0, 0 and both limits belong to the range: 30, 40 is
    // exactly 50 away and 120, 160 exactly 200. Moving x to 29 gives about 49.4 and to 121 about
    // 200.6, which are both refused. The wreck at 60 is in range and fails by its flag alone.
    for (const Case test :
         {Case{"at the minimum", 30.0f, 40.0f, drivable, true},
          Case{"at the maximum", 120.0f, 160.0f, drivable, true},
          Case{"too near", 29.0f, 40.0f, drivable, false}, Case{"too far", 121.0f, 160.0f, drivable, false},
          Case{"wrecked", 60.0f, 0.0f, drivable | cVQMCitySituationManager::kAutomatonWrecked, false}})
    {
        mCars.mCars.clear();
        auto situation = Offered(0x31, cIVQMCitySituationAdvice::kConditionReachTarget);
        situation->targetGroups = {kTargetGroup};
        situation->minTargetDistance = 50.0f;
        situation->maxTargetDistance = 200.0f;
        cSituationCar& player = AddCar();
        cSituationCar& target = CarAt(kTargetGroup, test.x, test.z);
        target.mFlags = test.flags;
        EXPECT_EQ(mManager->InitiateSituation(situation, &player, true), test.chosen) << test.what;
        EXPECT_EQ(mManager->GetCurrentTarget() == target.AsOccupant(), test.chosen) << test.what;
        EXPECT_EQ(target.CheckAutomataFlag(cVQMCitySituationManager::kAutomatonSituationVehicle), test.chosen)
            << test.what;
        // The chosen car gets the manager's callback once and loses it when the situation ends; a
        // refused car never has it.
        EXPECT_EQ(target.mCallbacks.count(mManager), test.chosen ? 1u : 0u) << test.what;
        mManager->EndSituation();
        EXPECT_TRUE(target.mCallbacks.empty()) << test.what;
    }
}

TEST_F(SituationStartTest, TheTargetIsMarkedAndTheArrowPointsAtIt)
{
    struct Case
    {
        const char* what;
        float x;
        bool started;
    };
    // With the target at the player's own position there is no direction to point in, so the arrow
    // is made but not started. The situation starts in both cases.
    for (const Case test : {Case{"away", 80.0f, true}, Case{"where the player is", 0.0f, false}})
    {
        mCars.mCars.clear();
        mEffects.mMade.clear();
        mIndicators.mTracked.clear();
        auto situation = Offered(0x31, cIVQMCitySituationAdvice::kConditionReachTarget);
        situation->targetGroups = {kTargetGroup};
        situation->maxTargetDistance = 200.0f;
        cSituationCar& player = AddCar();
        CarAt(kTargetGroup, test.x, 0.0f);
        ASSERT_TRUE(mManager->InitiateSituation(situation, &player, true)) << test.what;
        ASSERT_EQ(mEffects.mMade.size(), 1u) << test.what;
        EXPECT_EQ(mEffects.mMade[0]->mName, "greenarrow") << test.what;
        EXPECT_EQ(mEffects.mMade[0]->mStarted, test.started) << test.what;
        ASSERT_EQ(mIndicators.mTracked.size(), 1u) << test.what;
        EXPECT_EQ(mIndicators.mTracked.begin()->second.kind, 5u) << test.what;
        mManager->EndSituation();
        EXPECT_TRUE(mIndicators.mTracked.empty()) << test.what;
        // The list of the fake still holds the effect after the end, so it can be seen to have
        // stopped.
        EXPECT_FALSE(mEffects.mMade[0]->mStarted) << test.what;
    }
}

TEST_F(SituationStartTest, WithoutAVehicleInRangeAnyOccupantOfTheBoxMayBeTheTarget)
{
    auto situation = Offered(0x31, cIVQMCitySituationAdvice::kConditionReachTarget);
    situation->targetGroups = {kTargetGroup};
    situation->maxTargetDistance = 100.0f;
    cSituationCar& player = AddCar();
    // One unit outside the radius of 100, so no vehicle qualifies and the search turns to other
    // occupants.
    CarAt(kTargetGroup, 101.0f, 0.0f);
    // It is about 134 away, beyond the radius, but each coordinate is within 100 and so inside the
    // box. The next one, at 150, lies outside the box as well.
    cFakeOccupant& corner = Place(kTargetGroup, 95.0f, 95.0f);
    Place(kTargetGroup, 150.0f, 0.0f);
    ASSERT_TRUE(mManager->InitiateSituation(situation, &player, true));
    EXPECT_EQ(mManager->GetCurrentTarget(), &corner) << "the box reaches past the radius in its corners";
}

TEST_F(SituationStartTest, LaterTargetsOfASequenceHaveNoMinimumAndTheLastEndsIt)
{
    auto situation = Offered(0x31, cIVQMCitySituationAdvice::kConditionDisableTarget);
    situation->flags = cIVQMCitySituationAdvice::kSituationFlagTargetSequence;
    situation->sequence = {kTargetGroup, kTargetGroup};
    situation->minTargetDistance = 50.0f;
    situation->maxTargetDistance = 200.0f;
    cSituationCar& player = AddCar();
    // The first target has to respect the minimum of 50, so the car at 80 is taken and the one at
    // 10 is not.
    cSituationCar& far = CarAt(kTargetGroup, 80.0f, 0.0f);
    cSituationCar& near = CarAt(kTargetGroup, 10.0f, 0.0f);
    ASSERT_TRUE(mManager->InitiateSituation(situation, &player, true));
    EXPECT_EQ(mManager->GetCurrentTarget(), far.AsOccupant());
    EXPECT_EQ(mManager->GetNumTargets(), 2u);

    // For the second target the minimum is dropped, which lets the car at 10 qualify. The far car
    // is within the maximum too, but has been used.
    EXPECT_TRUE(mManager->ChooseNextTarget());
    EXPECT_EQ(mManager->GetCurrentTarget(), near.AsOccupant()) << "a used target is not chosen again";
    EXPECT_EQ(player.mSounds, (std::vector<uint32>{cVQMCitySituationManager::kNextTargetSound}));
    EXPECT_EQ(Sent(cVQMCitySituationManager::kMsgTargetIndexChanged), (std::vector<uint64>{1}));

    // The sequence has two entries and both are spent, so the call returns false and the index
    // message sent for entry 1 remains the only one.
    EXPECT_FALSE(mManager->ChooseNextTarget());
    EXPECT_EQ(Sent(cVQMCitySituationManager::kMsgTargetIndexChanged).size(), 1u) << "past the last, no news";
}

TEST_F(SituationStartTest, SettingTheSameTargetAgainChangesNothing)
{
    auto situation = Offered(0x31, cIVQMCitySituationAdvice::kConditionReachTarget);
    situation->targetGroups = {kTargetGroup};
    situation->maxTargetDistance = 200.0f;
    cSituationCar& player = AddCar();
    cSituationCar& target = CarAt(kTargetGroup, 80.0f, 0.0f);
    ASSERT_TRUE(mManager->InitiateSituation(situation, &player, true));
    const size_t effects = mEffects.mMade.size();
    const int registrations = target.mRegistrations;
    // A value that no tick has produced, so that a restart of the situation's clock would be
    // noticed. The effect and registration counts taken above would likewise grow if the target
    // were set up anew.
    mManager->mSituationTime = 12.0f;
    mManager->SetTarget(target.AsOccupant());
    EXPECT_EQ(mEffects.mMade.size(), effects);
    EXPECT_EQ(target.mRegistrations, registrations);
    EXPECT_EQ(mManager->mSituationTime, 12.0f);
}

TEST_F(SituationStartTest, ABuildingOutOfViewIsLookedForInTheCityAmongTen)
{
    cNullVQMViewUtilities view;
    // The view reaches to 50 on each axis, so the building at 10, 20 is inside it and a single
    // query is enough.
    std::fill(view.mFrustumMax, view.mFrustumMax + 3, 50.0f);
    WL::spViewUtilities = &view;
    cFakeOccupant& inView = Place(kSourceGroup, 10.0f, 20.0f);
    EXPECT_EQ(mManager->FindOccupantByGroup(kSourceGroup), &inView);
    EXPECT_EQ(mOccupants.mLimits.size(), 1u) << "found in view";
    // Replaces the whole list, leaving one building outside the view. The first query then finds
    // nothing, and the search of the city asks for at most 10 occupants.
    mOccupants.mOccupants = {&Place(kSourceGroup, 100.0f, 200.0f)};
    mOccupants.mLimits.clear();
    EXPECT_EQ(mManager->FindOccupantByGroup(kSourceGroup), mOccupants.mOccupants[0]);
    EXPECT_EQ(mOccupants.mLimits.back(), 10u);
    // The view is a local object, so the global pointer must be cleared before it goes out of
    // scope.
    WL::spViewUtilities = nullptr;
}

TEST_F(SituationStartTest, LeavingPlayerDriveRemovesOnlyThePlayerDriveControl)
{
    // Holds one current control and forgets it on removal, so a null pointer afterwards tells that
    // the manager asked for the removal.
    class cToolView : public cUncounted<cNullView3DWin>
    {
    public:
        cIVQMViewInputControl* GetCurrentViewInputControl() override { return mpCurrent; }
        bool RemoveCurrentViewInputControl(bool) override
        {
            mpCurrent = nullptr;
            return true;
        }
        cIVQMViewInputControl* mpCurrent = nullptr;
    };
    cJXAutoRefCount<cVQMViewInputControl> tool(new cVQMViewInputControl);
    cToolView view;
    view.mpCurrent = tool;
    WL::spView3D = &view;
    // The foreign ID has to come first: once the control with the other ID is removed, the view is
    // empty and could no longer show that a control was kept.
    for (const uint32 id : {0x12345678u, 0x2B709676u})
    {
        tool->SetID(id);
        mManager->InitiatePlayerDriveMode(false);
        EXPECT_EQ(view.mpCurrent != nullptr, id != 0x2B709676u) << id;
    }
    WL::spView3D = nullptr;
}
