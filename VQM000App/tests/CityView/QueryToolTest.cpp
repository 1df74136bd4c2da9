/*
 * Drives the query tool through a fake view, clock, timers and message server, and checks its
 * tips, highlights, clicks, sounds and dialog updates. A mouse move sets the hovered occupant and
 * restarts a timer; when that runs out a message is posted, and the next server tick asks for the
 * tip and shows it. Most tests therefore move the mouse, advance the clock and tick, in that
 * order. Some also point global simulators at local fakes, which have to be cleared again before
 * those fakes go out of scope.
 */
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/tests/FakeWinMgr.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/SDLTimerSubsystem.h"
#include "HBFrame/Jaxell/System/JXInputShell.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "VQM000App/City/cVQMHoverQueriableOccupantFilter.h"
#include "VQM000App/City/cVQMStoplightPropOccupantFilter.h"
#include "VQM000App/CityView/Window/cVQMCoverageRadiusEffectHelper.h"
#include "VQM000App/tests/CityView/QueryToolWorld.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"
#include "VQMLib/tests/Utility/NullVQMPoliceSimulator.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
// Neither 0 nor the hover highlight of 7, so a restored highlight can be told from a cleared one.
constexpr uint32 kQueryOwnHighlight = 3;

// Kept at file scope because the input shell takes a plain function pointer, which cannot carry
// state of its own.
std::set<uint32> sQueryKeysDown;

int32 QueryKeyState(uint32 key)
{
    // 0x8000 is the bit that marks a key as down in the result of the Win32 asynchronous key state
    // call.
    return sQueryKeysDown.contains(key) ? 0x8000 : 0;
}
} // namespace

// Twenty moves 10 ms apart cover 200 ms without a tip, which shows that the delay counts from the
// last move and not from the first.
TEST_F(QueryToolWorld, TipShowsOnlyOnceTheMouseRestsForTheDelay)
{
    MakeTool();
    mTips.mTip.title.FromChar("Town hall");
    AddLot({4, 4, 4, 4});
    // A move every 10 ms restarts the timer before it is due.
    for (int i = 0; i < 20; ++i)
    {
        mTool->OnMouseMove(4, 4, 0);
        mClock->Advance(10);
        mServer->OnTick(0);
    }
    EXPECT_EQ(mView.Tip(), nullptr);
    EXPECT_TRUE(mTips.mRequests.empty());

    // The loop already let 10 ms pass after its last move, so 40 more make 50 ms of rest.
    mClock->Advance(40);
    mServer->OnTick(0);
    ASSERT_NE(mView.Tip(), nullptr) << "resting for the delay posts the tip, the next tick shows it";
    EXPECT_EQ(mView.Tip()->title, "Town hall");
    ASSERT_EQ(mTips.mRequests.size(), 1u);
    EXPECT_EQ(mTips.mRequests[0].kind, "occupant");
    EXPECT_EQ(mTimers.Last()->mPeriod, cVQMViewInputControlQuery::kDefaultTipDelay);
}

// Hovering one building prop counts as hovering the lot's building, and the highlight spreads to
// the building and its marked props. Each gets back what it had before: 3 for the building, 0 for
// the props.
TEST_F(QueryToolWorld, HoveringABuildingPropHighlightsItsLotAndLeavingRestoresIt)
{
    MakeTool();
    cQueryTestLot& lot = AddLot({2, 2, 4, 4});
    cDemolitionTestOccupant& building = lot.mpBuilding->mPlace;
    building.mHighlight = kQueryOwnHighlight;
    cQueryTestOccupant& prop = AddOccupant(cIVQMOccupant::kTypeProp, 2, 2);
    prop.MarkBuildingProp();
    // Set on the prop under the mouse alone. The other building prop goes without it and is still
    // highlighted, as it joins through the lot.
    prop.SetProperty(cVQMHoverQueriableOccupantFilter::kUserVisibleNameProperty, 1);
    cQueryTestOccupant& otherProp = AddOccupant(cIVQMOccupant::kTypeProp, 4, 2);
    otherProp.MarkBuildingProp();
    cQueryTestOccupant& plainProp = AddOccupant(cIVQMOccupant::kTypeProp, 2, 4);
    // The plain prop is listed on the lot too, so its missing building mark is what keeps it out.
    lot.mProps = {&prop, &otherProp, &plainProp};

    mTool->OnMouseMove(2, 2, 0);
    EXPECT_EQ(mTool->GetHoveredOccupant(), &building);
    EXPECT_EQ(building.mHighlight, 7);
    EXPECT_EQ(prop.mHighlight, 7);
    EXPECT_EQ(otherProp.mHighlight, 7);
    EXPECT_EQ(plainProp.mHighlight, 0) << "only building props join the highlight";

    mTool->OnMouseMove(9, 9, 0);
    EXPECT_EQ(mTool->GetHoveredOccupant(), nullptr);
    EXPECT_EQ(building.mHighlight, int(kQueryOwnHighlight));
    EXPECT_EQ(prop.mHighlight, 0);
    EXPECT_EQ(otherProp.mHighlight, 0);

    mTool->OnMouseMove(3, 3, 0);
    mTool->OnMouseExit();
    EXPECT_EQ(building.mHighlight, int(kQueryOwnHighlight)) << "leaving the view restores as well";
    EXPECT_FALSE(mTool->IsOverSomething());
}

// The standard query turns bare lot terrain into the building only if the building carries the
// group. Otherwise nothing is hovered, yet the tool still counts as over something and asks for a
// terrain tip.
TEST_F(QueryToolWorld, BareTerrainOfALotHoversItsBuildingOnlyForTheLotTerrainGroup)
{
    MakeTool();
    cQueryTestLot& grouped = AddLot({0, 0, 2, 0});
    grouped.mpBuilding->mPlace.AddOccupantGroup(cVQMViewInputControlQuery::kLotTerrainGroup);
    AddLot({0, 5, 2, 5});

    Rest(0, 0);
    EXPECT_EQ(mTool->GetHoveredOccupant(), &grouped.mpBuilding->mPlace);
    EXPECT_EQ(mTips.mRequests.back().kind, "occupant");

    Rest(0, 5);
    EXPECT_EQ(mTool->GetHoveredOccupant(), nullptr);
    EXPECT_TRUE(mTool->IsOverSomething());
    EXPECT_EQ(mTips.mRequests.back().kind, "terrain");

    // The traffic query takes any building its filter takes, and shows no
    // terrain tip.
    MakeTool(cVQMViewInputControlQuery::kTrafficQuery);
    // Emptied so that the count below covers the traffic tool alone: one request from the rest at
    // 0,5 and none from 7,7.
    mTips.mRequests.clear();
    Rest(0, 5);
    EXPECT_EQ(mTool->GetHoveredOccupant(), mLots.mLots[1]->mpBuilding->AsOccupant());
    Rest(7, 7);
    EXPECT_FALSE(mTool->IsOverSomething());
    ASSERT_EQ(mTips.mRequests.size(), 1u);
    EXPECT_EQ(mTips.mRequests[0].kind, "traffic");
}

// The move starts a tip that is still pending when the closing message arrives, and the 50 ms that
// follow must not bring it up. The tool itself stays usable, so a new move and rest show a tip as
// before.
TEST_F(QueryToolWorld, AfterTheCityClosesNoTipShowsUntilTheMouseMoves)
{
    MakeTool();
    mTips.mTip.title.FromChar("Pole");
    AddOccupant(cIVQMOccupant::kTypePowerPole, 1, 1);
    mTool->OnMouseMove(1, 1, 0);
    cJXAutoRefCount<cJXMessage2Standard> closing(new cJXMessage2Standard);
    closing->SetType(cVQMViewInputControlQuery::kCityClosingMessage);
    mServer->MessageSend(closing);
    mClock->Advance(50);
    mServer->OnTick(0);
    EXPECT_EQ(mView.Tip(), nullptr);

    Rest(1, 1);
    ASSERT_NE(mView.Tip(), nullptr);
    EXPECT_EQ(mView.Tip()->title, "Pole");
}

TEST_F(QueryToolWorld, TerrainQuerySwitchAddsThePointAndItsCell)
{
    // Switched on in the view before the tool is made.
    mView.mbTerrainQuery = true;
    MakeTool();
    mView.mPoints[{6, 2}] = {100.0f, 20.5f, 37.9f};
    Rest(6, 2);
    ASSERT_NE(mView.Tip(), nullptr);
    EXPECT_EQ(mView.Tip()->title, "Terrain");
    // The point is printed with one decimal, followed by the cell on a line of its own. As the tip
    // source gave no text, the title falls back to "Terrain".
    EXPECT_EQ(mView.Tip()->text, "x=100.0 y=20.5 z=37.9\ncell x=6 cell z=2");

    mTips.mTip.title.FromChar("Oak");
    mTips.mTip.text.FromChar("A tree");
    cQueryTestOccupant& tree = AddOccupant(cIVQMOccupant::kTypeFlora, 3, 3);
    tree.SetProperty(cVQMHoverQueriableOccupantFilter::kUserVisibleNameProperty, 1);
    Rest(3, 3);
    ASSERT_NE(mView.Tip(), nullptr);
    EXPECT_EQ(mView.Tip()->title, "Oak");
    // The added lines follow the occupant's own text and leave its title alone.
    EXPECT_EQ(mView.Tip()->text, "A tree\nx=56.0 y=0.0 z=56.0\ncell x=3 cell z=3");
}

// One display is used at a time. A nonzero background sends the tip to the callout box and leaves
// the cursor text empty; with a background of 0 the box is hidden and the cursor text takes over.
TEST_F(QueryToolWorld, TipWithABackgroundGoesToTheCalloutBoxElseToCursorText)
{
    // Comes before MakeTool because the box's styles and avoid area are checked right after the
    // tool is set up.
    UseCalloutBox();
    MakeTool();
    EXPECT_EQ(mBox.mTextStyle, cVQMViewInputControlQuery::kTextFontStyle);
    EXPECT_EQ(mBox.mTitleStyle, cVQMViewInputControlQuery::kTitleFontStyle);
    EXPECT_EQ(mBox.mAvoid, (std::array<int32, 4>{-40, -40, 40, 40}));
    EXPECT_FALSE(mBox.IsVisible());
    AddLot({1, 1, 1, 1});
    mTips.mTip.title.FromChar("Clinic");
    mTips.mTip.text.FromChar("Busy");
    mTips.mTip.background = 0x14416208;
    mTips.mTip.meterIcon = 0x1234;
    mTips.mTip.meterValue = 0.25f;

    Rest(1, 1);
    EXPECT_TRUE(mBox.IsVisible());
    EXPECT_EQ(mBox.mTitle, "Clinic");
    EXPECT_EQ(mBox.mText, "Busy");
    EXPECT_EQ(mBox.mBackgrounds, 1);
    EXPECT_EQ(mBox.mMeterSegments, 5u);
    EXPECT_FLOAT_EQ(mBox.mMeterValue, 0.25f);
    EXPECT_EQ(mView.Tip(), nullptr);

    // A move within the same cell is enough to pass the box its new point, with no need to wait
    // for the delay.
    mTool->OnMouseMove(1, 1, 0);
    EXPECT_EQ(mBox.mPoint, tDemolishCell(1, 1)) << "the box follows the mouse";

    mTips.mTip.background = 0;
    Rest(1, 1);
    EXPECT_FALSE(mBox.IsVisible());
    ASSERT_NE(mView.Tip(), nullptr);
    EXPECT_EQ(mView.Tip()->text, "Busy");

    // Setting two empty strings takes the cursor text away instead of showing a blank one.
    mTool->SetTip(cJXString(), cJXString());
    EXPECT_EQ(mView.Tip(), nullptr);
}

// A Shift-click first looks for a vehicle to follow and, if there is none, sends the cell as an
// effect click. A Control-click goes to the residents instead.
TEST_F(QueryToolWorld, ShiftAndControlClicks)
{
    MakeTool();
    cUncounted<cNullVQMAutomaton> car;
    cQueryTestOccupant& carPlace = AddOccupant(cIVQMOccupant::kTypeVehicle, 5, 5);
    carPlace.mFaceIID = cIVQMAutomaton::kIID;
    // The cast picks the interface that mFaceIID names, so the stored pointer matches what is
    // asked for under that id.
    carPlace.mpFace = static_cast<cIVQMAutomaton*>(&car);
    // Lives on the stack and does not count references, so it has to be taken off the server by
    // hand before the test ends.
    struct EffectClicks : cIHBMessageTarget2
    {
        bool QueryInterface(uint32, void**) override { return false; }
        uint32 AddRef() override { return 1; }
        uint32 Release() override { return 1; }
        bool DoMessage(cIHBMessage2* message) override
        {
            auto* standard = static_cast<cIHBMessage2Standard*>(message);
            // The two data fields of the message carry the clicked cell.
            clicks.push_back({int(standard->GetData1()), int(standard->GetData2())});
            return true;
        }
        std::vector<tDemolishCell> clicks;
    } effects;
    mServer->AddNotification(&effects, cVQMViewInputControlQuery::kEffectClickMessage);
    struct Vehicles : cUncounted<cNullVQMAutomataManager>
    {
        bool SetCameraFollow(cIVQMAutomaton* automaton) override
        {
            followed.push_back(automaton);
            return true;
        }
        std::vector<cIVQMAutomaton*> followed;
    } vehicles;
    WL::spVehicleManager = &vehicles;

    mTool->OnMouseDownL(5, 5, cVQMViewInputControlQuery::kShiftFlag);
    EXPECT_TRUE(effects.clicks.empty()) << "a picked automaton is followed, not clicked";
    EXPECT_EQ(vehicles.followed, (std::vector<cIVQMAutomaton*>{&car}));
    EXPECT_TRUE(mTool->IsButtonHeld());
    mTool->OnMouseUpL(5, 5, 0);
    EXPECT_FALSE(mTool->IsButtonHeld());

    // No vehicle stands at 7,8, so the click goes out as a message. Unlike the follow, it leaves
    // the button free, which is checked below without a release.
    mTool->OnMouseDownL(7, 8, cVQMViewInputControlQuery::kShiftFlag);
    EXPECT_EQ(effects.clicks, (std::vector<tDemolishCell>{{7, 8}}));
    EXPECT_EQ(vehicles.followed.size(), 1u);
    WL::spVehicleManager = nullptr;
    EXPECT_FALSE(mTool->IsButtonHeld());

    mTool->OnMouseDownL(13, 9, cVQMViewInputControlQuery::kControlFlag);
    // The click at 13,9 arrives as 3,2, which is each coordinate divided by 4 and rounded down.
    EXPECT_EQ(mResidents.mToggled, (std::vector<tDemolishCell>{{3, 2}}));
    mServer->RemoveNotification(&effects, cVQMViewInputControlQuery::kEffectClickMessage);

    // A traffic click holds the button and draws nothing yet.
    MakeTool(cVQMViewInputControlQuery::kTrafficQuery);
    mTool->OnMouseDownL(2, 2, 0);
    EXPECT_TRUE(mTool->IsButtonHeld());
    EXPECT_TRUE(mRenderer.mViewObjects.empty());
}

// Three presses should give one switch. The first hits the light with Shift, the second a prop
// outside the group, and the third hits the light again but without Shift.
TEST_F(QueryToolWorld, AShiftClickOnAStopLightSwitchesItsLightsThroughTheNetworkMap)
{
    MakeTool();
    cUncounted<cFakePropOccupant> light;
    cQueryTestOccupant& lightPlace = AddOccupant(cIVQMOccupant::kTypeProp, 4, 6);
    lightPlace.AddOccupantGroup(cVQMStoplightPropOccupantFilter::kStoplightGroupOther);
    lightPlace.mFaceIID = cIVQMPropOccupant::kIID;
    lightPlace.mpFace = static_cast<cIVQMPropOccupant*>(&light);
    AddOccupant(cIVQMOccupant::kTypeProp, 9, 9);
    struct SwitchingMap : cUncounted<cNullVQMTrafficNetworkMap>
    {
        void SwitchStoplightStates(cIVQMPropOccupant* prop) override { switched.push_back(prop); }
        std::vector<cIVQMPropOccupant*> switched;
    } map;
    WL::spTrafficNetworkMap = &map;

    mTool->OnMouseDownL(4, 6, cVQMViewInputControlQuery::kShiftFlag);
    mTool->OnMouseUpL(4, 6, 0);
    mTool->OnMouseDownL(9, 9, cVQMViewInputControlQuery::kShiftFlag);
    mTool->OnMouseUpL(9, 9, 0);
    mTool->OnMouseDownL(4, 6, 0);
    // Cleared before the map leaves scope; the recorded switches stay readable in the local
    // object.
    WL::spTrafficNetworkMap = nullptr;

    EXPECT_EQ(map.switched, (std::vector<cIVQMPropOccupant*>{&light}))
        << "only a Shift-click on a prop of a stop light group switches it";
}

// Compares the tool's reference count while the timer runs, after the tip is posted and after
// Shutdown. A pending tip must not add to it, and after Shutdown the fixture's own reference is
// the one left.
TEST_F(QueryToolWorld, PendingTipLeavesTheToolsCountAndShutdownDropsIt)
{
    MakeTool();
    mTips.mTip.title.FromChar("Depot");
    AddLot({2, 2, 2, 2});
    mTool->OnMouseMove(2, 2, 0);
    // AddRef returns the raised count, so one less is the count before the call; the Release after
    // it evens things out.
    const uint32 before = mTool->AddRef() - 1;
    mTool->Release();
    // The timer fires here, but no tick follows, so the tip is posted and not yet delivered.
    mClock->Advance(50);
    const uint32 posted = mTool->AddRef() - 1;
    mTool->Release();
    EXPECT_EQ(posted, before) << "neither the timer nor the posted tip holds the tool";

    mTool->Shutdown();
    const uint32 afterShutdown = mTool->AddRef() - 1;
    mTool->Release();
    EXPECT_EQ(afterShutdown, 1u) << "shutting down drops the post and the subscriptions";
    mServer->OnTick(0);
    EXPECT_TRUE(mTips.mRequests.empty());
    EXPECT_EQ(mView.Tip(), nullptr);

    // A tip that reaches a shut-down tool another way does nothing.
    cJXAutoRefCount<cJXMessage2Standard> tip(new cJXMessage2Standard);
    tip->SetType(cVQMViewInputControlQuery::kTipMessage);
    // Called directly, past the server, because Shutdown has already ended the tool's
    // subscriptions.
    mTool->DoMessage(tip);
    EXPECT_TRUE(mTips.mRequests.empty());
}

// SDL's timer thread fires the tips while the main thread delivers them,
// sends the tool messages and pops tools, some while their tip fires: the
// timer thread never touches a tool's reference count, and every tool goes
// on the main thread.
TEST_F(QueryToolWorld, TipsFromTheRealTimerThreadReachTheirToolOnTheMainThread)
{
    SDLTimerSubsystem sdlTimers;
    // Takes the fake timers out of use so that the SDL subsystem above supplies the real ones.
    HBWinCallbackTimers::Set(nullptr);
    mTips.mTip.title.FromChar("Depot");
    AddLot({2, 2, 2, 2});
    cJXAutoRefCount<cJXMessage2Standard> newDay(new cJXMessage2Standard);
    newDay->SetType(cVQMViewInputControlQuery::kNewDayMessage);
    for (int round = 0; round < 40; ++round)
    {
        // Emptied so that a tip left from an earlier round cannot end the wait below.
        mView.mCursorTexts.clear();
        // A delay of 1 ms makes it likely that the timer fires close to the calls that follow.
        mTool = new cVQMViewInputControlQuery(cVQMViewInputControlQuery::kStandardQuery, 1);
        mTool->Init();
        mTool->OnMouseMove(2, 2, 0);
        // Odd rounds drop the tool right after the move, when its tip may be just firing; even
        // rounds wait for the tip to arrive.
        if (round % 2 == 1)
        {
            DropTool();
            continue;
        }
        // Real threads give no fixed timing, so the wait polls. The five-second limit turns a lost
        // tip into a failed check instead of an endless loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!mView.Tip() && std::chrono::steady_clock::now() < deadline)
        {
            mServer->MessageSend(newDay);
            mServer->OnTick(0);
        }
        ASSERT_NE(mView.Tip(), nullptr) << "round " << round;
        EXPECT_EQ(mView.Tip()->title, "Depot");
        DropTool();
    }
}

// An abandoned lot prefers the abandoned sound and a distressed one the run sound, and both fall
// back to the plain sound. Any further fallback is ruled out: an abandoned building with just run
// and plain sounds plays the plain one, and a new building without a plain sound plays nothing.
TEST_F(QueryToolWorld, QuerySoundFollowsTheLotCondition)
{
    MakeTool();
    // Three distinct ids, so the posted data tells which property the sound was taken from.
    constexpr uint32 kPlain = 0x100, kAbandoned = 0x200, kRun = 0x300;
    struct Case
    {
        cIVQMLot::BuildingCondition condition;
        bool hasAbandoned;
        bool hasRun;
        bool hasPlain;
        uint32 played;
    };
    const Case cases[] = {
        {cIVQMLot::kAbandoned, true, true, true, kAbandoned},
        {cIVQMLot::kAbandoned, false, true, true, kPlain},
        {cIVQMLot::kDistressed1, true, true, true, kRun},
        {cIVQMLot::kDistressed2, false, true, false, kRun},
        {cIVQMLot::kDistressed2, false, false, true, kPlain},
        {cIVQMLot::kNew, true, true, true, kPlain},
        {cIVQMLot::kNew, true, true, false, 0},
    };
    cQueryTestLot& lot = AddLot({3, 3, 3, 3});
    for (const Case& c : cases)
    {
        // Made anew for each case so that no sound property carries over from the one before.
        cQueryTestOccupant occupant(cIVQMOccupant::kTypeBuilding, 3, 3);
        if (c.hasAbandoned)
            occupant.SetProperty(cVQMViewInputControlQuery::kQuerySoundAbandoned, kAbandoned);
        if (c.hasRun)
            occupant.SetProperty(cVQMViewInputControlQuery::kQuerySoundRun, kRun);
        if (c.hasPlain)
            occupant.SetProperty(cVQMViewInputControlQuery::kQuerySound, kPlain);
        // The condition belongs to the lot at 3,3 and reaches the occupant through its cell.
        lot.mCondition = c.condition;
        mSound->mPosted.clear();
        mTool->PlayOccupantQuerySound(&occupant);
        SCOPED_TRACE(int(c.condition));
        if (c.played == 0)
            EXPECT_TRUE(mSound->mPosted.empty());
        else
        {
            ASSERT_EQ(mSound->mPosted.size(), 1u);
            EXPECT_EQ(mSound->mPosted[0].type, 1u);
            EXPECT_EQ(mSound->mPosted[0].data1, c.played);
        }
    }
    // There is no lot at 9,9 and so no condition to read, which leaves the plain sound even though
    // an abandoned one is set.
    cQueryTestOccupant offLot(cIVQMOccupant::kTypeProp, 9, 9);
    offLot.SetProperty(cVQMViewInputControlQuery::kQuerySoundAbandoned, kAbandoned);
    offLot.SetProperty(cVQMViewInputControlQuery::kQuerySound, kPlain);
    mSound->mPosted.clear();
    mTool->PlayOccupantQuerySound(&offLot);
    ASSERT_EQ(mSound->mPosted.size(), 1u);
    EXPECT_EQ(mSound->mPosted[0].data1, kPlain);
}

// Days 730 and 740 are multiples of ten and update the dialog; day 731 must not. An update runs
// the set function over the dialog's children once for each context that is set. The ids come out
// as 22, 21, so the child added last is visited first.
TEST_F(QueryToolWorld, EveryTenthDayTheOpenQueryDialogIsUpdatedWithEachContext)
{
    MakeTool();
    FakeWinMgr manager;
    cJXAutoRefCount<cIHBWin> dialog(new cHBWin(&manager, nullptr));
    for (uint32 id : {21u, 22u})
    {
        cJXAutoRefCount<cIHBWin> child(new cHBWin(&manager, nullptr));
        child->SetID(id);
        dialog->ChildAdd(child);
    }
    // Each context notes the children it was run over.
    std::vector<uint32> first;
    std::vector<uint32> second;
    cVQMViewInputControlQuery::mpWinQueryDialog = dialog;
    // Captures nothing, since it has to convert to a plain function pointer; the list to fill
    // arrives through the context instead.
    cVQMViewInputControlQuery::mpEnumSetFunction = [](cIHBWin*, uint32 id, void*, void* context)
    {
        static_cast<std::vector<uint32>*>(context)->push_back(id);
        return true;
    };
    cVQMViewInputControlQuery::mpEnumContext2 = &second;
    cFakeSimulator simulator;
    WL::spSimulator = &simulator;
    const auto newDay = [&](uint32 day)
    {
        cHBDate date(day);
        // The date is local to this call, so the simulator's pointer is set for the send alone and
        // cleared straight after it.
        simulator.mpSimDate = &date;
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQMViewInputControlQuery::kNewDayMessage);
        mServer->MessageSend(message);
        simulator.mpSimDate = nullptr;
    };

    newDay(730);
    EXPECT_EQ(second, (std::vector<uint32>{22, 21})) << "a missing first context is skipped";
    second.clear();
    newDay(731);
    EXPECT_TRUE(second.empty());
    // With both contexts set, the same update fills both lists.
    cVQMViewInputControlQuery::mpEnumContext1 = &first;
    newDay(740);
    EXPECT_EQ(first, (std::vector<uint32>{22, 21}));
    EXPECT_EQ(second, (std::vector<uint32>{22, 21}));
    WL::spSimulator = nullptr;
}

// The callback may run on the timer thread, so it does no work there beyond posting a message. The
// rings are recalculated when the server ticks.
TEST_F(QueryToolWorld, CoverageRingCallbackRecalculatesTheViewsRingsOnTheNextTick)
{
    MakeTool();
    struct CountingPolice : cUncounted<cNullVQMPoliceSimulator>
    {
        // Counts how often the stations are asked for, which stands in for one recalculation, and
        // adds none to the list.
        void GetPoliceStations(ilist<cIVQMOccupant*>&) override { ++mListings; }
        int mListings = 0;
    } police;
    WL::spPoliceSim = &police;
    cVQMCoverageRadiusEffectHelper coverage;
    // With the police category chosen, a recalculation has to ask the police simulator above,
    // which makes it visible to the test.
    coverage.SetCategories(cVQMCoverageRadiusEffectHelper::kCategoryPolice);
    mView.mpCoverage = &coverage;

    cVQMViewInputControlQuery::CoverageRingCallback(nullptr);
    EXPECT_EQ(police.mListings, 0) << "the timer thread only posts";
    mServer->OnTick(0);
    EXPECT_EQ(police.mListings, 1);
    mView.mpCoverage = nullptr;
    WL::spPoliceSim = nullptr;
}

// The switch needs the application's debug setting and all three keys at once. The cases leave out
// one condition at a time, then all the keys.
TEST_F(QueryToolWorld, DebugQueryNeedsDebugFunctionsAndShiftControlAndOptionHeld)
{
    struct DebugApp : cNullVQMApp
    {
        bool GetDebugFunctionalityEnabled() const override { return mbDebug; }
        bool mbDebug = false;
    } app;
    WL::spVQM = &app;
    sJXInputShell shell;
    shell.getAsyncKeyState = &QueryKeyState;
    JXSetInputShell(shell);
    struct Case
    {
        bool debug;
        std::set<uint32> keys;
        bool enabled;
    };
    // 16, 17 and 18 are the virtual key codes for Shift, Control and Alt, the last being the
    // Option key.
    const Case cases[] = {
        {true, {16, 17, 18}, true}, {false, {16, 17, 18}, false}, {true, {16, 17}, false},
        {true, {17, 18}, false},    {true, {16, 18}, false},      {true, {}, false},
    };
    for (const Case& c : cases)
    {
        app.mbDebug = c.debug;
        sQueryKeysDown = c.keys;
        EXPECT_EQ(cVQMViewInputControlQuery::IsDebugQueryEnabled(), c.enabled)
            << c.debug << " with " << c.keys.size() << " keys";
    }

    // The same state is now tried through a whole hover, to show that the tool asks for another
    // kind of tip while the keys are down.
    app.mbDebug = true;
    sQueryKeysDown = {16, 17, 18};
    MakeTool();
    AddLot({1, 1, 1, 1});
    Rest(1, 1);
    EXPECT_EQ(mTips.mRequests.back().kind, "debug occupant") << "the tip asks for the developer's texts";
    sQueryKeysDown.clear();
    // An empty shell replaces the one that points at this test's key function, so later tests do
    // not read its keys.
    JXSetInputShell(sJXInputShell());
    WL::spVQM = nullptr;
}
