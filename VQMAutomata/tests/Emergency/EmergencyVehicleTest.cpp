/*
 * Takes ambulances through a dispatch by calling their handlers and ticks directly, on a grid of
 * 16 m cells with a path finder that can be told to fail. A call leads from en route (3) to the
 * scene (5) and the way home (6), or into a blocked route (1) whose re-plans lead back to 3.
 * Results are read from the state stack and from recorded events, sounds and messages. The units
 * of a test share those recorders, so tests clear them before the step they examine. Timed idles
 * are not waited out but popped, which uncovers the state beneath.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMAutomata/tests/Emergency/EmergencyWorld.h"
#include "VQMAutomata/tests/Fixtures/RecordingAudioEvents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using tEmergency = cVQMEmergencyVehicle;

constexpr uint32 kEnRouteFlagSet = tEmergency::kFlagEmergency | 0x10000 | 0x800 | 0x1000;
} // namespace

class EmergencyVehicleTest : public EmergencyFixture
{
protected:
    // An ambulance answering a call at the point, standing at `at` on the
    // road piece there.
    cTestAmbulance& OnCall(const cQ3DVector3& at, const cQ3DVector3& call,
                           uint32 group = tEmergency::kRescueSirenGroup)
    {
        // The fixture's list holds a reference to the unit, so the returned reference stays good
        // while later units are added.
        cTestAmbulance& ambulance = NewAmbulance(group);
        ambulance.Place(at);
        ambulance.HandleDispatched(call, nullptr);
        // Going en route puts one state on the stack, which the state counts in the tests below
        // build on.
        ambulance.SetDispatchState(3);
        return ambulance;
    }
    // Lists the repath count carried by each posted blocked-route message, oldest first, and
    // checks on the way that each names the ambulance's dispatch type.
    std::vector<uint32> PathBlockedAttempts() const
    {
        std::vector<uint32> attempts;
        for (auto* message : mMessages.Posted(tEmergency::kMsgPathBlocked))
        {
            EXPECT_EQ(message->GetData1(), cVQMAmbulance::kDispatchType);
            attempts.push_back(uint32(message->GetData2()));
        }
        return attempts;
    }
};

TEST_F(EmergencyVehicleTest, EnRouteRaisesFlagsLightsAndTheSirenOfItsGroupOnce)
{
    struct Case
    {
        uint32 group;
        std::vector<uint32> sirens;
    };
    // A group without a siren of its own, here 0x1234, must still get the flags, the lights and
    // the state, only no siren.
    const Case cases[] = {{tEmergency::kPoliceSirenGroup, {tEmergency::kPoliceSiren}},
                          {tEmergency::kRescueSirenGroup, {tEmergency::kRescueSiren}},
                          {0x1234, {}}};
    for (const Case& c : cases)
    {
        mSounds->mPosted.clear();
        // Events and values are parallel lists that ReportedDispatchStates reads by the same
        // index, so they have to be cleared together.
        mEvents.mEvents.clear();
        mEvents.mValues.clear();
        cTestAmbulance& ambulance = NewAmbulance(c.group);
        ambulance.SetDispatchState(3);
        // The repeated call must add nothing: one model load, one report and at most one siren are
        // expected after both.
        ambulance.SetDispatchState(3);

        EXPECT_EQ(ambulance.TopState(), tEmergency::kStateEnRoute) << c.group;
        EXPECT_TRUE(ambulance.CheckAutomataFlag(kEnRouteFlagSet)) << c.group;
        EXPECT_TRUE(ambulance.EmergencyLightsOn()) << c.group;
        EXPECT_EQ(ambulance.mLoadedSpecifiers, std::vector<uint32>{2}) << "the auxiliary lights model";
        EXPECT_EQ(ReportedDispatchStates(), std::vector<uint32>{3}) << "the same state is no news";
        std::vector<uint32> sirens;
        for (const auto& event : SoundEvents(tEmergency::kSirenStartEvent))
        {
            sirens.push_back(event.data1);
            EXPECT_EQ(event.data2, ambulance.GetSirenInstance());
        }
        EXPECT_EQ(sirens, c.sirens) << c.group;
    }
}

TEST_F(EmergencyVehicleTest, SirenInstancesAreSerialsNotAddresses)
{
    // An instance taken from the address would come back with a unit that
    // reuses a freed unit's block, and the old unit's queued stop would
    // silence the new siren.
    cTestAmbulance& first = NewAmbulance();
    cTestAmbulance& second = NewAmbulance();
    for (cTestAmbulance* unit : {&first, &second})
        EXPECT_NE(unit->GetSirenInstance(), uint32(reinterpret_cast<uintptr_t>(unit)));
    EXPECT_NE(first.GetSirenInstance(), second.GetSirenInstance());

    first.SetDispatchState(3);
    second.SetDispatchState(3);
    first.SetDispatchState(5);
    // A stop event carries the siren instance in data1, while a start event has the siren in data1
    // and the instance in data2.
    const auto stops = SoundEvents(tEmergency::kSirenStopEvent);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops.front().data1, first.GetSirenInstance());
    // The units started in order, so the last start is the second unit's, and its instance has to
    // differ from the one just stopped.
    EXPECT_EQ(SoundEvents(tEmergency::kSirenStartEvent).back().data2, second.GetSirenInstance());
}

TEST_F(EmergencyVehicleTest, RouteEndDecidesBetweenTheSceneAndABlockedRoute)
{
    RoadRow(0, 3, 0);
    Road(5, 0, {0, 2}, kHighwayFlag);
    struct Case
    {
        const char* name;
        cQ3DVector3 at;
        cQ3DVector3 call;
        int32 dispatchState;
        uint32 top;
    };
    // The distance alone does not decide. At 40 m on a road the unit is at the scene, at 10 m on a
    // highway it is blocked because it cannot stop there, and at 49 m it is just past the limit of
    // 48.
    const Case cases[] = {
        {"within 48 m on a road", CellCentre(1, 0), CellCentre(1, 0) + cQ3DVector3{40, 0, 0}, 5,
         tEmergency::kStateHandlingEvent},
        {"within 48 m on a highway", CellCentre(5, 0), CellCentre(5, 0) + cQ3DVector3{10, 0, 0}, 1,
         tAutomataState::kTypeIdle},
        {"beyond 48 m", CellCentre(1, 0), CellCentre(1, 0) + cQ3DVector3{49, 0, 0}, 1,
         tAutomataState::kTypeIdle},
    };
    for (const Case& c : cases)
    {
        mMessages.mPosted.clear();
        mSounds->mPosted.clear();
        cTestAmbulance& ambulance = OnCall(c.at, c.call);
        // Cleared after OnCall, whose change to state 3 was reported too; otherwise that report,
        // not the end of the route, would be the first event.
        mEvents.mEvents.clear();
        ambulance.HandleReachedRouteDestination();

        EXPECT_EQ(ambulance.GetDispatchState(), c.dispatchState) << c.name;
        EXPECT_EQ(ambulance.TopState(), c.top) << c.name;
        EXPECT_EQ(mEvents.mEvents.front(), uint32(cIVQMAutomaton::kEventReachedRouteDestination)) << c.name;
        EXPECT_FALSE(ambulance.GetMarkedForRemove()) << c.name;
        if (c.dispatchState == 5)
        {
            // The handling state has taken the place of the en-route state instead of lying on top
            // of it.
            EXPECT_EQ(ambulance.StateCount(), 1u) << c.name;
            EXPECT_TRUE(ambulance.CheckAutomataFlag(tEmergency::kFlagIgnoreAttractors)) << c.name;
            EXPECT_TRUE(PathBlockedAttempts().empty()) << c.name;
            continue;
        }
        // From the bottom the stack holds en route, repathing and the timed idle that delays the
        // first re-plan.
        EXPECT_EQ(ambulance.StateCount(), 3u) << c.name << ": repathing and a timed idle over the run";
        // The first message goes out before any re-plan has been tried, hence the count of 0.
        EXPECT_EQ(PathBlockedAttempts(), std::vector<uint32>{0}) << c.name;
        EXPECT_EQ(SoundEvents(tEmergency::kSirenStopEvent).size(), 1u) << c.name;
        // A blocked unit whose route ends again waits for its re-plan.
        ambulance.HandleReachedRouteDestination();
        EXPECT_EQ(ambulance.StateCount(), 3u) << c.name;
    }
}

TEST_F(EmergencyVehicleTest, RouteEndingOnAHighwayIsCarriedOnToTheNearestReachableRoad)
{
    // A highway along row 2 and roads at one and two cells from its end;
    // the nearer is cut off from the highway.
    for (int x = 0; x <= 3; ++x)
        Road(x, 2, {0, 2}, kHighwayFlag);
    Road(3, 4, {1, 3});
    Road(3, 1, {1, 3});
    Road(5, 5, {1, 3});
    cTestAmbulance& ambulance = NewAmbulance();
    // Set by hand before the dispatch, so that the route's last cell is known to be the highway
    // cell (3, 2).
    ambulance.mRoute = {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}, {3, 2, 0}};
    ambulance.HandleDispatched(CellCentre(3, 3), nullptr);

    ASSERT_FALSE(mMap.mAskedMasks.empty());
    EXPECT_EQ(mMap.mAskedMasks.back(), tEmergency::kNearbyRoadNetworkMask);
    // The search for an extension starts at the last cell of the route, not at the unit. From (3,
    // 2) the finder reaches (3, 1) in one step, while (3, 4) lies behind the empty cell (3, 3).
    EXPECT_EQ(mFinder.mStart, (VQMRect<int>{3, 2, 3, 2}));
    // Four highway cells and the road cell make five. The finder's walk also includes its start
    // cell, so a larger count is accepted.
    ASSERT_GE(ambulance.mRoute.size(), 5u);
    EXPECT_EQ(ambulance.mRoute.back().x, 3);
    EXPECT_EQ(ambulance.mRoute.back().z, 1) << "the one cell off the highway it can reach";
    // Extending the route must not move the call: the destination stays at the point that was
    // dispatched.
    EXPECT_EQ(ambulance.GetDispatchDestination(), CellCentre(3, 3));

    // Ending on a road leaves the route as it is.
    cTestAmbulance& onRoad = NewAmbulance();
    onRoad.mRoute = {{3, 1, 0}};
    onRoad.HandleDispatched(CellCentre(3, 1), nullptr);
    EXPECT_EQ(onRoad.mRoute.size(), 1u);
}

TEST_F(EmergencyVehicleTest, FailedReplansWaitAndRetryThenTheUnitIsRemoved)
{
    // The reference stays valid while RoadRow adds pieces, because the fixture keeps them in a
    // deque.
    cRouteRoadPiece& road = Road(1, 0, {0, 2});
    RoadRow(2, 5, 0);
    // The call is four cells or 64 m away, beyond the 48 m limit, so the end of the route counts
    // as blocked.
    cTestAmbulance& ambulance = OnCall(CellCentre(1, 0), CellCentre(5, 0));
    ambulance.mpNetworkOccupant = &road;
    ambulance.HandleReachedRouteDestination();
    // Drops the message with count 0 that the blocked route has just posted, leaving those of the
    // re-plans.
    mMessages.mPosted.clear();
    // Covers the three attempts of the loop and the last tick after it, so no search in this test
    // can succeed.
    mFinder.mFailures = 4;
    for (int attempt = 1; attempt <= 3; ++attempt)
    {
        // Takes off the timed idle. Each failed tick pushes a new one over the repathing state, so
        // this is needed before every attempt.
        ambulance.PopState();
        ASSERT_EQ(ambulance.TopState(), tEmergency::kStateRepathing);
        ambulance.DoRepathingTick(16.0f);
        EXPECT_EQ(ambulance.TopState(), tAutomataState::kTypeIdle) << attempt;
        EXPECT_FALSE(ambulance.GetMarkedForRemove()) << attempt;
    }
    EXPECT_EQ(PathBlockedAttempts(), (std::vector<uint32>{1, 2, 3}));
    ambulance.PopState();
    ambulance.DoRepathingTick(16.0f);
    EXPECT_TRUE(ambulance.GetMarkedForRemove());
    // Giving up posts no further message; the unit is only marked for removal.
    EXPECT_EQ(PathBlockedAttempts().size(), 3u);
}

TEST_F(EmergencyVehicleTest, SuccessfulReplanDrivesTheNewRouteUnderDefaultFollowing)
{
    cRouteRoadPiece& road = Road(1, 0, {0, 2});
    RoadRow(2, 5, 0);
    cTestAmbulance& ambulance = OnCall(CellCentre(1, 0), CellCentre(5, 0));
    ambulance.mpNetworkOccupant = &road;
    ambulance.HandleReachedRouteDestination();
    // The first tick fails and raises the attempt count, so the 0 checked at the end shows a reset
    // and not an untouched field.
    mFinder.mFailures = 1;
    ambulance.PopState();
    ambulance.DoRepathingTick(16.0f);
    ambulance.PopState();
    mEvents.mEvents.clear();
    mEvents.mValues.clear();
    ambulance.DoRepathingTick(16.0f);

    EXPECT_EQ(ambulance.GetDispatchState(), 3);
    EXPECT_EQ(ReportedDispatchStates(), std::vector<uint32>{3});
    // Both the repathing state and the en-route state are gone, as an empty stack means the unit
    // simply follows its route.
    EXPECT_EQ(ambulance.StateCount(), 0u);
    EXPECT_EQ(ambulance.mRepathAttempts, 0);
    EXPECT_TRUE(ambulance.CheckAutomataFlag(tEmergency::kFlagSpecialRoute));
    EXPECT_EQ(mFinder.mEnd, (VQMRect<int>{5, 0, 5, 0})) << "towards the call's own cell";
}

TEST_F(EmergencyVehicleTest, WayHomeFadesThenEndsNearTheStationOrDrivesThere)
{
    RoadRow(0, 6, 0);
    cStandingOccupant& station = Occupant(CellCentre(0, 0));
    struct Case
    {
        const char* name;
        cQ3DVector3 at;
        bool removed;
    };
    // The station stands at x = 8. The first unit is at x = 48, 40 m off, and the second at x =
    // 104, 96 m off.
    const Case cases[] = {{"40 m from the station", CellCentre(0, 0) + cQ3DVector3{40, 0, 0}, true},
                          {"far from the station", CellCentre(6, 0), false}};
    for (const Case& c : cases)
    {
        cTestAmbulance& ambulance = NewAmbulance();
        ambulance.Place(c.at);
        // Dispatched to the spot where it stands, so the end of the route leads straight to the
        // scene, from which it can be sent home.
        ambulance.HandleDispatched(c.at, &station);
        ambulance.SetDispatchState(3);
        ambulance.HandleReachedRouteDestination();
        ASSERT_EQ(ambulance.GetDispatchState(), 5) << c.name;

        EXPECT_TRUE(ambulance.ReturnToSourceOccupant()) << c.name;
        EXPECT_FALSE(ambulance.ReturnToSourceOccupant()) << c.name << ": already on its way";
        EXPECT_EQ(ambulance.GetDispatchState(), 6) << c.name;
        EXPECT_EQ(ambulance.TopState(), tEmergency::kStateTeleport) << c.name;
        EXPECT_FALSE(ambulance.EmergencyLightsOn()) << c.name;
        EXPECT_FALSE(ambulance.CheckAutomataFlag(tEmergency::kFlagEmergency)) << c.name;
        EXPECT_FLOAT_EQ(ambulance.Opacity().target, 0.0f) << c.name;

        ambulance.DoTeleportTick(16.0f);
        EXPECT_EQ(ambulance.TopState(), tEmergency::kStateTeleport) << c.name << ": still fading";
        // Replaces waiting for the fade, which a single tick does not finish. The opacity need not
        // be 0 for the next tick to act.
        ambulance.SetOpacity(0.6f, 0.0f);
        ambulance.DoTeleportTick(16.0f);
        EXPECT_EQ(ambulance.GetMarkedForRemove(), c.removed) << c.name;
        if (c.removed)
            continue;
        // Only a unit that drives home becomes visible again, and it keeps state 6 while its state
        // stack is emptied.
        EXPECT_FLOAT_EQ(ambulance.Opacity().target, 1.0f) << c.name;
        EXPECT_EQ(ambulance.StateCount(), 0u) << c.name;
        EXPECT_EQ(ambulance.GetDispatchState(), 6) << c.name;
        // The search ends at the cell the station reports as its own, (0, 0).
        EXPECT_EQ(mFinder.mEnd, (VQMRect<int>{0, 0, 0, 0})) << c.name;
        EXPECT_TRUE(ambulance.CheckAutomataFlag(tEmergency::kFlagSpecialRoute))
            << c.name << ": on its route home";
    }
}

TEST_F(EmergencyVehicleTest, UnitWithoutAStationIsRemovedOnItsWayHome)
{
    // No dispatch gives this unit a source occupant, so after the fade it has nowhere to drive and
    // is removed.
    cTestAmbulance& ambulance = NewAmbulance();
    ambulance.SetDispatchState(3);
    ambulance.ReturnToSourceOccupant();
    ambulance.SetOpacity(0.5f, 0.0f);
    ambulance.DoTeleportTick(16.0f);
    EXPECT_TRUE(ambulance.GetMarkedForRemove());
}

TEST_F(EmergencyVehicleTest, AmbulanceHoldsTheSceneUntilSentHome)
{
    RoadRow(0, 2, 0);
    cTestAmbulance& ambulance = OnCall(CellCentre(1, 0), CellCentre(1, 0));
    ambulance.HandleReachedRouteDestination();
    // No number of ticks ends the handling state by itself here; the unit leaves the scene when
    // ReturnToSourceOccupant is called.
    for (int tick = 0; tick < 100; ++tick)
        EXPECT_TRUE(ambulance.DoStateTick(16.0f));
    EXPECT_EQ(ambulance.GetDispatchState(), 5);
    EXPECT_EQ(ambulance.TopState(), tEmergency::kStateHandlingEvent);
    EXPECT_EQ(ambulance.GetDispatchType(), 7u);
    EXPECT_FLOAT_EQ(ambulance.GetEffectiveRadius(), 80.0f);

    ambulance.ReturnToSourceOccupant();
    EXPECT_EQ(ambulance.GetDispatchState(), 6);
    EXPECT_EQ(ambulance.TopState(), tEmergency::kStateTeleport);
}

TEST_F(EmergencyVehicleTest, DebugTextEndsWithTheDispatchStateAndRepathAttempts)
{
    cTestAmbulance& ambulance = NewAmbulance();
    // State and count are set directly, so the text can be checked without playing through a
    // blocked route.
    ambulance.mDispatchState = 1;
    ambulance.mRepathAttempts = 2;
    ambulance.SetAutomataFlag(tEmergency::kFlagRepathing, true);
    const std::string text = ambulance.GetDebugExtraText().ToChar();
    EXPECT_NE(text.find(" [route blocked] repath attempts: 2"), std::string::npos) << text;
    ambulance.mDispatchState = 7;
    ambulance.SetAutomataFlag(tEmergency::kFlagRepathing, false);
    const std::string plain = ambulance.GetDebugExtraText().ToChar();
    // State 7 has no label, and looking for the bracket itself rules out every label at once.
    EXPECT_EQ(plain.find('['), std::string::npos) << plain;
}

TEST_F(EmergencyVehicleTest, EmergencyUnitsCollideOnlyWithMovingOrBlockingEmergencyUnits)
{
    cTestAmbulance& self = NewAmbulance();
    cTestAmbulance& other = NewAmbulance();
    self.SetAutomataFlag(tEmergency::kFlagEmergency, true);
    EXPECT_FALSE(self.ShouldCollide(&other)) << "not answering a call";
    other.SetAutomataFlag(tEmergency::kFlagEmergency, true);
    EXPECT_TRUE(self.ShouldCollide(&other)) << "a moving unit";
    other.SetAutomataFlag(tEmergency::kFlagStopped, true);
    EXPECT_TRUE(self.ShouldCollide(&other)) << "a stopped one while nothing lies ahead";
    // It is the asking unit's own route that counts. With cells still ahead it ignores a stopped
    // unit, but with an empty route it does not.
    self.mRoute = {{1, 0, 0}};
    EXPECT_FALSE(self.ShouldCollide(&other)) << "a stopped one while a route lies ahead";
    EXPECT_FALSE(self.ShouldCollide(&self));
    EXPECT_FALSE(self.ShouldCollide(nullptr));
}

TEST_F(EmergencyVehicleTest, UnitReadWhileAnsweringACallGetsLightsAndSpeedBackOnInit)
{
    cTestAmbulance& ambulance = NewAmbulance();
    // Raising the flag alone leaves the unit as a record would: marked as answering a call, but
    // with SetDispatchState never run, so Init has to restore the lights and the speed.
    ambulance.SetAutomataFlag(tEmergency::kFlagEmergency, true);
    ASSERT_TRUE(ambulance.Init());
    EXPECT_TRUE(ambulance.EmergencyLightsOn());
    EXPECT_FLOAT_EQ(ambulance.DefaultSpeed(), 150.0f / 3600.0f);
    // The tween's target is checked besides the default speed, since Init has to set both.
    EXPECT_FLOAT_EQ(ambulance.Speed().target, 150.0f / 3600.0f);

    cTestAmbulance& plain = NewAmbulance();
    ASSERT_TRUE(plain.Init());
    EXPECT_FALSE(plain.EmergencyLightsOn());
}

TEST_F(EmergencyVehicleTest, PlayerDriveTakesOverTheUnitAndTogglesItsLights)
{
    TestFramework framework;
    auto* audio = new cRecordingAudioEvents;
    ASSERT_TRUE(framework.Start(audio));
    cTestAmbulance& ambulance = NewAmbulance();
    ambulance.SetDispatchState(5);
    // Cleared after the change to state 5, so the single stop found below comes from the player
    // taking over.
    mSounds->mPosted.clear();
    ASSERT_TRUE(ambulance.PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr));
    EXPECT_EQ(ambulance.GetDispatchState(), 3);
    EXPECT_EQ(ReportedDispatchStates(), (std::vector<uint32>{5, 3}));
    EXPECT_EQ(SoundEvents(tEmergency::kSirenStopEvent).size(), 1u);

    mEvents.mEvents.clear();
    ambulance.SetDispatchState(6);
    // While the player drives, a state change is dropped without a report, and sending the unit
    // home is refused.
    EXPECT_EQ(ambulance.GetDispatchState(), 3) << "the player has it";
    EXPECT_TRUE(mEvents.mEvents.empty());
    EXPECT_FALSE(ambulance.ReturnToSourceOccupant());

    const auto lights = cIVQMAutomaton::ePlayerDriveCommand(tEmergency::kLightsCommand);
    // Each press arrives as down and then up. Both are handled but only one of them toggles, so
    // two presses give one start and one end sound and leave the lights off.
    for (int press = 0; press < 2; ++press)
    {
        EXPECT_TRUE(ambulance.HandlePlayerDriveCommand(lights, true));
        EXPECT_TRUE(ambulance.HandlePlayerDriveCommand(lights, false));
    }
    EXPECT_FALSE(ambulance.EmergencyLightsOn());
    EXPECT_EQ(audio->mCalls, (std::vector<std::string>{"start 11", "end 11"}));
}

TEST_F(EmergencyVehicleTest, LostRoadEndsTheRunOfAUnitOnCallAndRemovesAnyOther)
{
    RoadRow(0, 2, 0);
    cTestAmbulance& onCall = OnCall(CellCentre(1, 0), CellCentre(1, 0));
    // The unit stands at its call, so losing the road is judged like the end of its route and puts
    // it at the scene.
    onCall.HandleNetworkOccupantRemoved();
    EXPECT_EQ(onCall.GetDispatchState(), 5) << "as if its route had ended";
    EXPECT_FALSE(onCall.GetMarkedForRemove());

    // Never dispatched, so it has no call to finish and is removed with its road.
    cTestAmbulance& idle = NewAmbulance();
    idle.HandleNetworkOccupantRemoved();
    EXPECT_TRUE(idle.GetMarkedForRemove());
}
