/*
 * Drives the dispatch manager with fake sources, units and messages, and checks that pylons, unit
 * flags and posted messages agree at each step. A dispatch takes a unit from a station, clears its
 * home bit and moves its pylon to the target; the unit's own state reports then carry the dispatch
 * on until state 0 ends it. Tests play the unit's part through ReportState and read the outcome
 * from the manager, the source's station flags and TakePosted.
 */
#include "VQM000App/Dispatch/cVQMDispatchVehicleView.h"
#include "VQM000App/tests/Dispatch/DispatchWorld.h"
#include "VQM000App/tests/Renderer/ViewObjectRegistry.h"
#include "VQMRes/tests/PostedMessages.h"

#include <gtest/gtest.h>

namespace
{
using Posted = cPostedMessages::Posted;
using Manager = cVQMDispatchManager;

cQ3DVector3 PositionOf(cIVQMPylonOccupant* pylon)
{
    float position[3] = {};
    pylon->AsOccupant()->GetPosition(position);
    return {position[0], position[1], position[2]};
}

// Compares within a thousandth, since the positions come out of float arithmetic.
void ExpectAt(cIVQMPylonOccupant* pylon, float x, float y, float z)
{
    const cQ3DVector3 at = PositionOf(pylon);
    EXPECT_NEAR(at.x, x, 1e-3f);
    EXPECT_NEAR(at.y, y, 1e-3f);
    EXPECT_NEAR(at.z, z, 1e-3f);
}
} // namespace

// A manager with a police and a fire source on flat ground without a
// terrain, the vehicle manager making every unit, and message server 2
// keeping what is posted.
class DispatchManager : public ::testing::Test
{
protected:
    DispatchManager() : mManager(new cVQMDispatchManager())
    {
        // The fakes are members declared before the manager, so they are ready by the time Init
        // runs.
        mManager->Init();
        mManager->RegisterDispatchSource(&mPolice);
        mManager->RegisterDispatchSource(&mFire);
    }

    // For the ID of a running dispatch: the automaton is dereferenced even if the expectation
    // fails.
    cFakeDispatchAutomaton& Unit(uint32 id)
    {
        cIVQMDispatchManager::DispatchInfo info;
        EXPECT_TRUE(mManager->GetDispatchInfo(id, info));
        return *static_cast<cFakeDispatchAutomaton*>(info.automaton);
    }
    // The pointer is not counted. A test that reads the pylon after its dispatch or the tool has
    // ended must hold a reference of its own.
    cIVQMPylonOccupant* PylonOf(uint32 id)
    {
        cIVQMDispatchManager::DispatchInfo info;
        EXPECT_TRUE(mManager->GetDispatchInfo(id, info));
        return info.pylon;
    }
    // at() throws on a wrong index, so a list that is too short fails the test instead of being
    // read past its end.
    cIVQMPylonOccupant* Available(size_t index) { return mManager->GetAvailablePylons().at(index); }
    // The manager's own messages posted since the last call; the pylons
    // post theirs too.
    std::vector<Posted> TakePosted()
    {
        std::vector<Posted> posted;
        // The exchange empties the store, including the messages the filter drops, so the next
        // call starts afresh.
        for (const Posted& message : std::exchange(mMessages.mPosted, {}))
            if (message.type == Manager::kMsgDispatchBegun || message.type == Manager::kMsgWorkingStarted ||
                message.type == Manager::kMsgWorkingStopped || message.type == Manager::kMsgDispatchEnded)
                posted.push_back(message);
        return posted;
    }

    cPostedMessages mMessages;
    cFakeDispatchAutomata mAutomata;
    cDispatchAutomataInCity mInCity{&mAutomata};
    cFakeDispatchSource mPolice{kPolice};
    cFakeDispatchSource mFire{kFire};
    // Declared last and so released first, while the sources, units and message store are still
    // alive.
    cJXAutoRefCount<cVQMDispatchManager> mManager;
};

TEST_F(DispatchManager, ToolLaysPylonsAlongTheStationDiagonalOrAtALoneUnitsStation)
{
    mPolice.AddStation(0.0f, 0.0f, 48.0f, 48.0f, 3, 1);
    mPolice.AddStation(70.0f, 0.0f, 90.0f, 20.0f, 1, 4);
    ASSERT_TRUE(mManager->BeginDispatchTool(kPolice));

    ASSERT_EQ(mManager->GetAvailablePylons().size(), 4u);
    // Three units divide the diagonal of a 48 wide station into four parts: 48 × 1/4, 2/4 and 3/4
    // give 12, 24 and 36. The lone unit stands at the middle of its own station, (70 + 90) / 2 =
    // 80 and (0 + 20) / 2 = 10.
    ExpectAt(Available(0), 12.0f, 0.0f, 12.0f);
    ExpectAt(Available(1), 24.0f, 0.0f, 24.0f);
    ExpectAt(Available(2), 36.0f, 0.0f, 36.0f);
    ExpectAt(Available(3), 80.0f, 0.0f, 10.0f);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Available(i)->GetCallNumber(), i + 1);
        EXPECT_EQ(Available(i)->GetDispatchType(), kPolice);
        EXPECT_EQ(Available(i)->GetUIState(), Manager::kPylonShown);
    }
    EXPECT_EQ(mManager->GetAvailablePylonCount(kPolice), 4u);
    EXPECT_EQ(mManager->GetAvailablePylonCount(kFire), 0u);

    // Back from a dispatch, the lone unit's pylon stands in the middle of
    // its station's cells.
    cJXAutoRefCount<cIVQMPylonOccupant> lone(Available(3));
    // The carried pylon decides which unit goes, here the last in the list and not the first.
    mManager->SetActivePylon(lone);
    EXPECT_EQ(lone->GetUIState(), Manager::kPylonCarried);
    const uint32 id = mManager->Dispatch(kPolice, 300.0f, 400.0f);
    ASSERT_NE(id, 0u);
    ExpectAt(lone, 300.0f, 0.0f, 400.0f);
    Unit(id).ReportState(0);
    // The middle is now taken over whole cells of 16: x from 70 to 90 touches the cells from 64 to
    // 96, middle 80, and z from 0 to 20 those from 0 to 32, middle 16 instead of 10.
    ExpectAt(lone, 80.0f, 0.0f, 16.0f);
    EXPECT_EQ(lone->GetUIState(), Manager::kPylonShown);
    EXPECT_EQ(mManager->GetActivePylon(), nullptr);
    EXPECT_EQ(mManager->GetAvailablePylons().size(), 4u);

    EXPECT_TRUE(mManager->EndDispatchTool(kPolice));
    EXPECT_TRUE(mManager->GetAvailablePylons().empty());
    EXPECT_EQ(mManager->GetToolDispatchType(), cIVQMDispatchManager::kNoDispatchTool);
    // Readable because lone still holds a reference after the tool has let its pylons go.
    EXPECT_EQ(lone->GetSourceOccupant(), nullptr) << "the tool's pylons are shut down";
}

TEST_F(DispatchManager, TheCarriedPylonOfAUnitOnTheRoadRedirectsIt)
{
    mPolice.AddStation(0.0f, 0.0f, 16.0f, 16.0f, 1, 7);
    ASSERT_TRUE(mManager->BeginDispatchTool(kPolice));

    const uint32 id = mManager->Dispatch(kPolice, 100.0f, 50.0f);
    ASSERT_EQ(id, 1u);
    ASSERT_EQ(mAutomata.mMade.size(), 1u);
    cFakeDispatchAutomaton& unit = *mAutomata.mMade[0];
    // The unit takes the number its station starts from.
    EXPECT_EQ(unit.mCallNumber, 7);
    EXPECT_EQ(unit.mDispatchID, id);
    EXPECT_EQ(unit.mState, Manager::kStateOnTheWay);
    EXPECT_EQ(PylonOf(id)->GetDispatchState(), Manager::kStateOnTheWay);
    EXPECT_TRUE(mManager->GetAvailablePylons().empty()) << "the unit's pylon went with it";
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{Manager::kMsgDispatchBegun, kPolice, id}}));

    // Every unit is out: a click sends none, the carried pylon sends its
    // unit on.
    EXPECT_EQ(mManager->Dispatch(kPolice, 10.0f, 10.0f), 0u);
    mManager->SetActivePylon(PylonOf(id));
    EXPECT_EQ(mManager->GetAutomatonFromPylon(PylonOf(id)), &unit);
    // The same ID comes back: no second unit is made, and the count of dispatches stays at one.
    EXPECT_EQ(mManager->Dispatch(kPolice, 200.0f, 300.0f), id);
    EXPECT_EQ(mAutomata.mMade.size(), 1u);
    // One route for the first dispatch and one for the new target.
    EXPECT_EQ(unit.mRoutes, 2);
    EXPECT_EQ(unit.mDestination.x, 200.0f);
    EXPECT_EQ(unit.mDestination.z, 300.0f);
    EXPECT_EQ(mManager->GetDispatchCount(kPolice), 1u);
    // A redirection posts the begin message again under the old ID. The refused click before it
    // posted nothing, or it would be in this list too.
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{Manager::kMsgDispatchBegun, kPolice, id}}));
}

TEST_F(DispatchManager, StateReportsPostWorkingChangesAndHomeEndsTheDispatch)
{
    mFire.AddStation(0.0f, 0.0f, 32.0f, 32.0f, 2, 20);
    const uint32 id = mManager->Dispatch(kFire, 100.0f, 100.0f);
    ASSERT_NE(id, 0u);
    cFakeDispatchAutomaton& unit = Unit(id);
    // Drops the begin message, so that the list checked below starts with the state reports.
    TakePosted();

    // State 5 is the working one. The first 5 posts the start, the repeated 5 posts nothing, and
    // leaving it for 2 posts the stop.
    for (const Manager::tDispatchState state : {5, 5, 2})
        unit.ReportState(state);
    // The end of a disaster calls every unit home; it ends when it gets
    // there.
    cJXAutoRefCount<cJXMessage2Standard> disasterEnded(new cJXMessage2Standard());
    disasterEnded->SetType(Manager::kMsgDisasterEnded);
    EXPECT_TRUE(mManager->DoMessage(disasterEnded));
    // The unit is only told to turn back. The dispatch lives on, as the pylon following it to
    // state 6 shows, until the unit reports 0.
    EXPECT_EQ(unit.mReturns, 1);
    unit.ReportState(6);
    EXPECT_EQ(PylonOf(id)->GetDispatchState(), 6);
    unit.ReportState(0);
    EXPECT_EQ(TakePosted(), (std::vector<Posted>{{Manager::kMsgWorkingStarted, kFire, id},
                                                 {Manager::kMsgWorkingStopped, kFire, id},
                                                 {Manager::kMsgDispatchEnded, kFire, id}}));
    EXPECT_EQ(mManager->GetDispatchCount(kFire), 0u);
    // Both bits of a station with two units.
    EXPECT_EQ(mFire.mStations.front().flags, 3u) << "the unit is home again";

    // Other events, and units the manager did not send, do not count.
    unit.Report(cIVQMAutomaton::kEventMoved, 0);
    cJXAutoRefCount<cJXMessage2Standard> report(new cJXMessage2Standard());
    report->SetType(cIVQMAutomaton::kMsgCallback);
    report->SetData2(cIVQMAutomaton::kEventDispatchStateChanged);
    EXPECT_FALSE(mManager->DoMessage(report)) << "a report without its automaton";
    report->SetVoid1(static_cast<cIVQMAutomaton*>(&unit));
    // The message counts as handled although the unit's dispatch is over, but nothing may be
    // posted for it.
    EXPECT_TRUE(mManager->DoMessage(report));
    report->SetData2(cIVQMAutomaton::kEventMoved);
    EXPECT_FALSE(mManager->DoMessage(report));
    EXPECT_TRUE(TakePosted().empty());
}

TEST_F(DispatchManager, RevokingAllDispatchesOfATypeLeavesTheOthers)
{
    mPolice.AddStation(0.0f, 0.0f, 16.0f, 16.0f, 2, 1);
    // Numbers start at 1 for both types, so a call number alone does not tell a police unit from a
    // fire unit.
    mFire.AddStation(32.0f, 0.0f, 48.0f, 16.0f, 2, 1);
    const uint32 police = mManager->Dispatch(kPolice, 100.0f, 100.0f);
    const uint32 fire = mManager->Dispatch(kFire, 100.0f, 100.0f);
    const uint32 secondFire = mManager->Dispatch(kFire, 120.0f, 100.0f);
    ASSERT_TRUE(police && fire && secondFire);

    EXPECT_TRUE(mManager->RevokeAllDispatches(kFire));
    EXPECT_EQ(mManager->GetDispatchCount(kFire), 0u);
    // max is the room in ids; the number of IDs comes back as the result.
    uint32 ids[4] = {}, max = 4;
    ASSERT_EQ(mManager->GetDispatchIDArray(kPolice, ids, max), 1u);
    EXPECT_EQ(ids[0], police);
    EXPECT_EQ(mFire.mStations.front().flags, 3u);
    // The police unit is still out: bit 0 is clear and bit 1 is the one at home. Both fire units
    // are back, which makes 3.
    EXPECT_EQ(mPolice.mStations.front().flags, 2u);
}

TEST_F(DispatchManager, APylonForAUnitOfANewStationJoinsItOnlyWhileTheToolIsActive)
{
    mPolice.AddStation(0.0f, 0.0f, 16.0f, 16.0f, 1, 1);
    ASSERT_TRUE(mManager->BeginDispatchTool(kPolice));
    // Added after the tool has laid its pylons, so this station has none on the map.
    mPolice.AddStation(64.0f, 64.0f, 96.0f, 96.0f, 1, 2);

    // The old station's unit is expected to go first although (100, 100) lies nearer the new
    // station. The later checks rely on that order.
    const uint32 fromOld = mManager->Dispatch(kPolice, 100.0f, 100.0f);
    EXPECT_TRUE(mManager->GetAvailablePylons().empty()) << "the laid-out pylon went";
    const uint32 fromNew = mManager->Dispatch(kPolice, 200.0f, 250.0f);
    ASSERT_TRUE(fromOld && fromNew);
    cIVQMPylonOccupant* newPylon = PylonOf(fromNew);
    ASSERT_NE(newPylon, nullptr);
    ExpectAt(newPylon, 200.0f, 0.0f, 250.0f);
    EXPECT_EQ(newPylon->GetCallNumber(), 2);

    Unit(fromNew).ReportState(0);
    ASSERT_EQ(mManager->GetAvailablePylons().size(), 1u);
    // The pylon made for the road joins the laid-out ones because the tool is still active, at the
    // middle of its station: (64 + 96) / 2 = 80.
    EXPECT_EQ(Available(0), newPylon);
    ExpectAt(newPylon, 80.0f, 0.0f, 80.0f);

    ASSERT_TRUE(mManager->EndDispatchTool(kPolice));
    // Ending the tool leaves the pylon of a unit on the road alone, so it can still be looked up
    // here. The reference keeps it readable once the unit is home and the pylon is shut down.
    cJXAutoRefCount<cIVQMPylonOccupant> oldPylon(PylonOf(fromOld));
    Unit(fromOld).ReportState(0);
    EXPECT_TRUE(mManager->GetAvailablePylons().empty());
    EXPECT_EQ(oldPylon->GetSourceOccupant(), nullptr) << "shut down";
}

TEST_F(DispatchManager, AUnitThatCannotBeMadeIsRevokedAtOnce)
{
    mPolice.AddStation(0.0f, 0.0f, 16.0f, 16.0f, 1, 1);
    struct Case
    {
        const char* what;
        bool managerPresent;
    };
    for (const Case& c : {Case{"no automata manager", false}, Case{"the manager refuses", true}})
    {
        SCOPED_TRACE(c.what);
        // The case with the manager comes last, so the pointer is set again when the test ends.
        // mbMakes is false in both cases but only matters when there is a manager to ask.
        WL::spVehicleManager = c.managerPresent ? &mAutomata : nullptr;
        mAutomata.mbMakes = false;
        TakePosted();
        EXPECT_EQ(mManager->Dispatch(kPolice, 100.0f, 100.0f), 0u);
        EXPECT_EQ(mManager->GetDispatchCount(kPolice), 0u);
        // The unit's bit is back. The second case needs this, as it uses the same single unit.
        EXPECT_EQ(mPolice.mStations.front().flags, 1u);
        const std::vector<Posted> posted = TakePosted();
        // The end is posted without a begin before it, because no unit set out.
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].type, Manager::kMsgDispatchEnded);
    }
}

TEST_F(DispatchManager, ARemovedStationTakesItsUnitsAndPylonsSilently)
{
    cIVQMOccupant* doomed = mPolice.AddStation(0.0f, 0.0f, 32.0f, 32.0f, 2, 1);
    mPolice.AddStation(64.0f, 0.0f, 80.0f, 16.0f, 1, 3);
    ASSERT_TRUE(mManager->BeginDispatchTool(kPolice));
    const uint32 id = mManager->Dispatch(kPolice, 100.0f, 100.0f);
    ASSERT_NE(id, 0u);
    cFakeDispatchAutomaton& unit = Unit(id);
    // The first unit is on the road, so this is the doomed station's second pylon. The removal has
    // to deal with a dispatch, a laid-out pylon and a carried one at once.
    mManager->SetActivePylon(Available(0));
    TakePosted();

    cJXAutoRefCount<cJXMessage2Standard> removed(new cJXMessage2Standard());
    removed->SetType(cIVQMOccupant::kMsgRemoved);
    removed->SetVoid1(doomed);
    EXPECT_TRUE(mManager->DoMessage(removed));

    EXPECT_EQ(mManager->GetDispatchCount(kPolice), 0u);
    EXPECT_TRUE(unit.mbRemoved);
    EXPECT_EQ(mManager->GetActivePylon(), nullptr);
    ASSERT_EQ(mManager->GetAvailablePylons().size(), 1u);
    // What is left belongs to the other station, whose numbers start at 3.
    EXPECT_EQ(Available(0)->GetCallNumber(), 3);
    EXPECT_TRUE(TakePosted().empty());
    // Bit 0 of the unit sent out stays clear; a revoked dispatch would have brought the flags back
    // to 3.
    EXPECT_EQ(mPolice.mStations.front().flags, 2u) << "the source is not told";
}

TEST_F(DispatchManager, ItsIndicatorViewJoinsTheRendererAndFollowsEachUnitOut)
{
    // The constructor has already run Init without this renderer, so the manager is started again
    // with it in place. The sources are not registered a second time, and the dispatch below
    // relies on the first registration.
    mManager->Shutdown();
    cViewObjectRegistry renderer;
    WL::spRenderer = &renderer;
    mManager->Init();
    cVQMDispatchVehicleView* view = mManager->GetVehicleView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(renderer.mAdded, (std::vector<cViewObjectRegistry::cEntry>{{view, 5, 1000}}));

    cJXAutoRefCount<cTestOccupant> ladder(new cTestOccupant(0, 0, 2, 2, cIVQMOccupant::kTypeVehicle));
    // Set before the dispatch, so that the unit is made with an occupant for the indicator to
    // follow.
    mAutomata.mpOccupant = ladder.operator cTestOccupant*();
    mFire.AddStation(0.0f, 0.0f, 32.0f, 32.0f, 2, 20);
    const uint32 id = mManager->Dispatch(kFire, 100.0f, 100.0f);
    cIVQMDispatchManager::DispatchInfo info;
    ASSERT_TRUE(mManager->GetDispatchInfo(id, info));
    const cVQMDispatchVehicleView::TrackInfo* indicator = view->GetTrackInfo(info.indicatorHandle);
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->kind, cVQMDispatchVehicleView::kTrackerDispatchOther) << "not of the first groups";
    EXPECT_EQ(indicator->number, Unit(id).GetCallNumber());
    EXPECT_EQ(indicator->occupant, ladder.operator cTestOccupant*());

    // The handle is kept because the dispatch that holds it ends with the next report. The
    // indicator is looked up anew afterwards, since it outlives the dispatch while it fades.
    const uint32 handle = info.indicatorHandle;
    Unit(id).ReportState(0);
    ASSERT_NE(view->GetTrackInfo(handle), nullptr) << "it fades out";
    EXPECT_TRUE(view->GetTrackInfo(handle)->flags & cVQMDispatchVehicleView::kFlagFadingOut);

    // The renderer must still be in WL here to see the view removed. After this, view is compared
    // as an address and not followed.
    mManager->Shutdown();
    EXPECT_EQ(renderer.mRemoved, (std::vector<cIVQMViewObject3D*>{view}));
    EXPECT_EQ(mManager->GetDispatchVehicleView(), nullptr);
    // The renderer is a local of this test, so the global must not keep pointing at it.
    WL::spRenderer = nullptr;
}
