/*
 * Follows a resident's trip leg by leg: which walker or vehicle is made, how a leg ends, how a bus
 * is boarded, and how the player takes over the car. Legs lays roads and scripts a route, then
 * plays the automaton's part by placing it and sending its callback through Report. Driving adds a
 * maker for the player's drive control, which is static state and so is set and cleared around the
 * test. In a scripted node the first two numbers are the cell and the third is the travel type,
 * with 0 for walking, 1 for the car and 2 for the bus.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMAdvisors/tests/Residents/DispatchWorld.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"

namespace
{
// The automaton tells its callback targets what happened to it.
void Report(tDispatch& dispatch, cIVQMAutomaton* automaton, uint32 event)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(cIVQMAutomaton::kMsgCallback);
    message->SetVoid1(automaton);
    // The receiver finds the automaton in the first pointer and the event in the second data word.
    message->SetData2(event);
    dispatch.DoMessage(message);
}

cIVQMViewInputControl* MakeDriveControl()
{
    auto* control = new cVQMViewInputControl;
    // The reference is counted before the raw pointer is returned, so the control reaches the
    // caller already held.
    control->AddRef();
    return control;
}
} // namespace

class Legs : public DispatchWorld
{
protected:
    // Roads along row 10 from x1 to x2.
    void RoadAlong(int x1, int x2)
    {
        for (int x = x1; x <= x2; ++x)
            mRoads.Lay(x, 10);
    }

    // Stands in cell (12, 10), where the bus leg of the boarding test begins.
    cStopOccupant mStop{0x1301, 12, 10};
};

TEST_F(Legs, ARouteWhoseOnlyLegHasOneNodeEndsTheTrip)
{
    LiveAt(10, 10);
    RoadAlong(10, 12);
    // A destination lot of two cells: no node is added for its cell.
    mLots.mLots.push_back(std::make_unique<cRectLot>(VQMRect<int>{30, 30, 31, 30}));
    Route({{12, 10, 1}});
    mDispatch->GoTo(Cell(30, 30));
    Tick(3);
    EXPECT_TRUE(mVehicles.mMade.empty());
    EXPECT_EQ(mDispatch->GetState(), tDispatch::kStateIdle);
    EXPECT_GE(mOwner.Heard(tDispatch::kNotifyTripFailed), 1u);
}

TEST_F(Legs, WalkersAreChosenBySexOrByTheWalkingModel)
{
    struct
    {
        bool male;
        bool walkingKey;
        // The model set by the last row is not taken back and replaces the choice by sex, so that
        // row has to stay last.
        uint32 group;
    } const kCases[] = {{true, false, 0x4149}, {false, false, 0x414A}, {false, true, 0x4107}};
    for (const auto& each : kCases)
    {
        SCOPED_TRACE(each.group);
        mOwner.mbMale = each.male;
        if (each.walkingKey)
            mDispatch->SetModelBaseResKey(tDispatch::kModelWalking, {0x10E70000, 0x096E6739, 1}, -1);
        mDispatch->setFlags(tDispatch::kFlagWalking, true);
        cIVQMAutomaton* made = nullptr;
        ASSERT_TRUE(mDispatch->createAutomaton(tDispatch::kTravelFoot, &made));
        auto* rider = static_cast<cRiderAutomaton*>(made);
        EXPECT_EQ(rider->mGroup, each.group);
        EXPECT_EQ(rider->mKey, each.walkingKey ? cHBPersistResourceKey(0x10E70000, 0x096E6739, 1)
                                               : cHBPersistResourceKey());
        // createAutomaton hands out a reference, which the test gives back.
        made->Release();
    }
}

TEST_F(Legs, EveryAutomatonMadeIsMarkedAsTheResidents)
{
    const int32 kTypes[] = {tDispatch::kTravelFoot, tDispatch::kTravelCar, tDispatch::kTravelBus,
                            tDispatch::kTravelTrain, tDispatch::kTravelMonorail};
    for (int32 type : kTypes)
    {
        cIVQMAutomaton* made = nullptr;
        ASSERT_TRUE(mDispatch->createAutomaton(type, &made)) << type;
        EXPECT_TRUE(static_cast<cRiderAutomaton*>(made)->IsResidents()) << type;
        made->Release();
    }
    // The managers keep flags and priorities in step with the automata made, so one index reads
    // all three.
    for (cRiderManager* manager : {&mVehicles, &mPedestrians})
        for (size_t i = 0; i < manager->mMade.size(); ++i)
        {
            EXPECT_EQ(manager->mFlags[i], 0x214042u);
            EXPECT_EQ(manager->mPriorities[i], 255);
        }
    cIVQMAutomaton* none = nullptr;
    EXPECT_FALSE(mDispatch->createAutomaton(tDispatch::kTravelAtLocation + 1, &none));
}

TEST_F(Legs, ABusStandingAtTheStopDuringTheWaitIsBoarded)
{
    LiveAt(10, 10);
    RoadAlong(10, 14);
    // Two cells on foot, then two by bus. The change at (12, 10) is what makes the resident look
    // for a stop.
    Route({{10, 10, 0}, {11, 10, 0}, {12, 10, 2}, {13, 10, 2}});
    mDispatch->GoTo(Cell(14, 10));
    Tick(3);
    cRiderAutomaton* walker = Rider();
    ASSERT_TRUE(walker);
    ASSERT_EQ(mDispatch->GetTravelType(), tDispatch::kTravelFoot);

    // The walker reaches the end of its leg; the resident looks for the stop.
    walker->Place(11 * 16.0f + 8.0f, 10 * 16.0f + 8.0f);
    mOccupants.Stand(&mStop, 12, 10);
    // The first report only takes the walker past its first cell.
    Report(*mDispatch, walker, cIVQMAutomaton::kEventReachedRouteDestination);
    // The walking leg had two cells, so with the first one passed a single cell is left to walk.
    ASSERT_EQ(walker->mRoutes.back().size(), 1u);
    Report(*mDispatch, walker, cIVQMAutomaton::kEventReachedRouteDestination);
    ASSERT_TRUE(mDispatch->CheckFlags(tDispatch::kFlagTransitSwitch));
    Tick();
    ASSERT_EQ(mOwner.Heard(tDispatch::kNotifyAtTransitStop), 1u);
    EXPECT_TRUE(walker->mbRemoved);

    cJXAutoRefCount<cRiderAutomaton> bus(new cRiderAutomaton(0x4200, {}));
    mOccupants.Stand(bus->AsOccupant(), 12, 10);
    Tick();
    EXPECT_EQ(mDispatch->GetAutomatonOccupant(), bus->AsOccupant());
    EXPECT_EQ(mDispatch->GetTravelType(), tDispatch::kTravelBus);
    ASSERT_EQ(bus->mRoutes.size(), 1u);
    // The two bus cells 12 and 13, and the destination cell 14 that the dispatch adds to the last
    // leg.
    EXPECT_EQ(bus->mRoutes[0].size(), 3u);
    EXPECT_EQ(bus->mRoutes[0].front().x, 12);
    // The bus was built by the test, so an empty list shows that the resident boarded it and had
    // none made for it.
    EXPECT_TRUE(mVehicles.mMade.empty());
    // No manager looks after this bus, so the test takes the dispatch off its callbacks before it
    // goes out of scope.
    bus->RemoveCallback(mDispatch);
}

class Driving : public DispatchWorld
{
protected:
    void SetUp() override
    {
        DispatchWorld::SetUp();
        cVQMAutomataManager::sPlayerDriveControlMaker = &MakeDriveControl;
    }
    void TearDown() override
    {
        // The drive is left first, while the car and the dispatch it concerns still exist, and the
        // static maker is cleared so that it does not reach other tests.
        cVQMAutomataManager::ExitPlayerDriveView();
        cVQMAutomataManager::sPlayerDriveControlMaker = nullptr;
        DispatchWorld::TearDown();
    }
    // The resident at home sets off along a road in its car.
    cRiderAutomaton* DriveDownTheRoad()
    {
        LiveAt(10, 10);
        for (int x = 10; x <= 14; ++x)
            mRoads.Lay(x, 10);
        Route({{11, 10, 1}, {12, 10, 1}, {13, 10, 1}});
        mDispatch->GoTo(Cell(14, 10));
        Tick(3);
        return Rider();
    }
};

TEST_F(Driving, ThePlayersDriveEndsWithTheResidentHome)
{
    cRiderAutomaton* car = DriveDownTheRoad();
    ASSERT_TRUE(car);
    ASSERT_TRUE(mDispatch->CanZorvanit());

    ASSERT_TRUE(mDispatch->EnterZorvanit());
    EXPECT_EQ(cVQMAutomataManager::GetPlayerDrivenAutomaton(), static_cast<cIVQMAutomaton*>(car));
    EXPECT_TRUE(mDispatch->CheckFlags(tDispatch::kFlagDriving));

    // The drive is ended through the manager and not through the dispatch, so the checks below
    // show that the dispatch notices it and sends the resident home by itself.
    cVQMAutomataManager::ExitPlayerDriveView();
    EXPECT_TRUE(car->mbRemoved);
    EXPECT_FALSE(mDispatch->CheckFlags(tDispatch::kFlagDriving));
    EXPECT_EQ(mDispatch->GetState(), tDispatch::kStateIdle);
    EXPECT_TRUE(mDispatch->GetCurrentLocation() == mDispatch->GetCurrentDefaultDestination());
    EXPECT_EQ(mDispatch->GetAutomatonOccupant(), nullptr);
}

TEST_F(Driving, WithSituationsTheDriveIsTheResidentsMissionOrAJoyride)
{
    struct Case
    {
        const char* what;
        bool available;
        bool offered;
        std::vector<std::string> calls;
    };
    // A mission is offered the car first when one is available; a refusal or the lack of a mission
    // ends in a joyride.
    for (const Case& test :
         {Case{"a mission wants the car", true, true, {"treat 16905", "offer"}},
          Case{"the mission refuses it", true, false, {"treat 16905", "offer", "joyride with countdown"}},
          Case{"no mission", false, false, {"joyride with countdown"}}})
    {
        cResidentSituations situations;
        situations.mbAvailable = test.available;
        situations.mbOffered = test.offered;
        mCity.mpSituations = &situations;
        cRiderAutomaton* car = DriveDownTheRoad();
        ASSERT_TRUE(car) << test.what;
        ASSERT_TRUE(mDispatch->EnterZorvanit()) << test.what;
        EXPECT_EQ(situations.mCalls, test.calls) << test.what;
        EXPECT_EQ(situations.mpTreated, static_cast<cIVQMAutomaton*>(car)) << test.what;
        // The situations object lives for one pass, so the city forgets it before the drive ends.
        // Leaving the drive also readies the shared dispatch for the next pass.
        mCity.mpSituations = nullptr;
        mDispatch->ExitZorvanit();
    }
}

TEST_F(Driving, WithoutADriveControlTheResidentKeepsItsCar)
{
    cVQMAutomataManager::sPlayerDriveControlMaker = nullptr;
    LiveAt(10, 10);
    for (int x = 10; x <= 14; ++x)
        mRoads.Lay(x, 10);
    Route({{11, 10, 1}, {12, 10, 1}});
    mDispatch->GoTo(Cell(14, 10));
    Tick(3);
    ASSERT_TRUE(mDispatch->CanZorvanit());
    mDispatch->EnterZorvanit();
    EXPECT_FALSE(mDispatch->CheckFlags(tDispatch::kFlagDriving));
    EXPECT_EQ(mDispatch->GetState(), tDispatch::kStateTravelling);
}

TEST_F(Legs, ARouteEndFartherThanTheProximityMinimumIsShortOfTheDestination)
{
    // The car stops in cell 12. A lot at 18 is 6 cells or 96 m on and counts as reached; one at 40
    // is 28 cells or 448 m on and does not.
    struct
    {
        int lotX;
        uint32 heard;
    } const kCases[] = {{18, tDispatch::kNotifyArrived}, {40, tDispatch::kNotifyEndedShort}};
    for (const auto& each : kCases)
    {
        SCOPED_TRACE(each.lotX);
        // Gives each case a new dispatch. The fakes are members and survive this, which is why the
        // notes are cleared by hand.
        TearDown();
        SetUp();
        mOwner.mNotes.clear();
        LiveAt(10, 10);
        RoadAlong(10, 12);
        mLots.mLots.push_back(std::make_unique<cRectLot>(VQMRect<int>{each.lotX, 10, each.lotX + 1, 10}));
        Route({{11, 10, 1}, {12, 10, 1}});
        mDispatch->GoTo(Cell(each.lotX, 10));
        Tick(3);
        cRiderAutomaton* car = Rider();
        ASSERT_TRUE(car);
        car->Place(12 * 16.0f + 8.0f, 10 * 16.0f + 8.0f);
        // As with the walker, the first report takes the car past its first cell and the second
        // ends the leg.
        Report(*mDispatch, car, cIVQMAutomaton::kEventReachedRouteDestination);
        Report(*mDispatch, car, cIVQMAutomaton::kEventReachedRouteDestination);
        EXPECT_EQ(mOwner.Heard(tDispatch::kNotifyArrived) + mOwner.Heard(tDispatch::kNotifyEndedShort), 1u);
        EXPECT_EQ(mOwner.Heard(each.heard), 1u);
    }
}
