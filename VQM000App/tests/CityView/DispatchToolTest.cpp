/*
 * Drives the dispatch tool through mouse, key and message calls and checks what the fake managers,
 * the pylon and the cursor text hold afterwards. The fixture puts its fakes into the WL globals
 * before it makes the tool, and shuts the tool down before it clears them again. A screen point
 * (x, y) picks cell (x, y), so a press at (3, 4) lands on that cell's middle. Time comes from a
 * shared counter that the tests move by hand, which lets them hit the tool's time limits to the
 * millisecond. The pylon filter is tested at the end without the fixture.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "VQM000App/CityView/DispatchTool/cPylonFilter.h"
#include "VQM000App/CityView/DispatchTool/cVQMViewInputControlDispatch.h"
#include "VQM000App/CityView/TerrainTools/cVQMViewInputControlLevelTerrain.h"
#include "VQM000App/CityView/Window/cJXMessage2ChangeInputControl.h"
#include "VQM000App/tests/CityView/DemolishToolWorld.h"
#include "VQM000App/tests/CityView/ViewToolsView.h"
#include "VQMLib/Occupants/cIVQMPylonOccupant.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/tests/Drawing/CellScreenViewUtilities.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/FakePylonOccupant.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"
#include "VQMLib/tests/Utility/NullVQMDispatchManager.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMLib/tests/Utility/SubscribingMessageServer2.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace
{
using tDispatchTool = cVQMViewInputControlDispatch;
using tDispatchPoint = std::array<float, 3>;
// The terrain fake and CellMiddle share this height, so a pylon the tool has moved compares equal
// to a cell middle in all three coordinates.
constexpr float kDispatchGround = 7.0f;

// Milliseconds. It sits at namespace scope so that the captureless lambda given to the timer can
// read it.
uint64 sDispatchToolNow = 1000;

using cDispatchTestPylon = cFakePylonOccupant;

class cDispatchTestStation : public cUncounted<cFakeOccupant>
{
public:
    // The station covers cells (0, 0) to (1, 1) with the far corner included, so a pylon let go at
    // cell (1, 1) is on it.
    void GetBoundingCityCells(VQMRect<int>& cells) override { cells = mCells; }
    VQMRect<int> mCells{0, 0, 1, 1};
};

// Sends police anywhere west of x = 160 m, noting what it is asked.
class cDispatchTestManager : public cUncounted<cNullVQMDispatchManager>
{
public:
    // The limit falls between columns 9 and 10: the middle of column 9 is at 152 and is accepted,
    // the middle of column 10 is at 168 and is refused. The z coordinate plays no part.
    bool CanDispatch(tDispatchType type, float x, float) override { return type == 0 && x < 160.0f; }
    uint32 Dispatch(tDispatchType, float x, float z) override
    {
        mDispatched.push_back({x, z});
        // The count after the push serves as the result, so the first dispatch returns 1 and no
        // dispatch returns zero.
        return uint32(mDispatched.size());
    }
    bool RevokeDispatchByPylon(cIVQMPylonOccupant* pylon) override
    {
        mRevoked.push_back(pylon);
        return true;
    }
    // Assigns and returns the same value: type 0 turns the flag on and reports success, a negative
    // type leaves it off and reports failure.
    bool BeginDispatchTool(tDispatchType type) override { return mbToolOn = type >= 0; }
    // The assignment yields false and the negation turns that into success, whether or not the
    // tool was on.
    bool EndDispatchTool(tDispatchType) override { return !(mbToolOn = false); }
    cIVQMPylonOccupant* GetActivePylon() const override { return mpActive; }
    void SetActivePylon(cIVQMPylonOccupant* pylon) override { mpActive = pylon; }
    cIVQMAutomaton* GetAutomatonFromPylon(cIVQMPylonOccupant* pylon) const override
    {
        // One marker pointer serves for every pylon, so tests can tell "the pylon's unit" from "no
        // unit" by comparing addresses.
        return pylon ? StandIn<cIVQMAutomaton>(3) : nullptr;
    }
    uint32 GetAvailablePylonCount(tDispatchType) const override { return mAvailable; }

    std::vector<std::array<float, 2>> mDispatched;
    std::vector<cIVQMPylonOccupant*> mRevoked;
    cIVQMPylonOccupant* mpActive = nullptr;
    uint32 mAvailable = 3;
    bool mbToolOn = false;
};

class cDispatchTestVehicles : public cUncounted<cNullVQMAutomataManager>
{
public:
    // Null is recorded too. A null entry in mFollowed is how a test sees that following was
    // stopped.
    bool SetCameraFollow(cIVQMAutomaton* automaton) override
    {
        mFollowed.push_back(automaton);
        return true;
    }
    std::vector<cIVQMAutomaton*> mFollowed;
};

class cDispatchTestTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    float GetAltitude(float, float) const override { return kDispatchGround; }
};

// Cells are 16 m wide, so cell (3, 4) gives x = 56 and z = 72.
tDispatchPoint CellMiddle(int x, int z)
{
    return {16.0f * float(x) + 8.0f, kDispatchGround, 16.0f * float(z) + 8.0f};
}
} // namespace

// Holds a tool of type 0 over one pylon at cell (5, 5) whose source is the station in the corner.
// The tool is ready for input when a test body starts.
class DispatchTool : public ::testing::Test
{
protected:
    DispatchTool()
    {
        // The counter outlives a single test, so it is set back here to give each one the same
        // starting time.
        sDispatchToolNow = 1000;
        cJXTimer::SetTickSource([] { return sDispatchToolNow; });
        mView.mpRenderer = &mRenderer;
        // Registered before Init, because the cursor text is already expected when the constructor
        // is done. The %s and %n are there to show that they come through unchanged.
        mResources.mTexts[{kVQMTextResourceType, tDispatchTool::kAvailabilityTextGroup,
                           tDispatchTool::kAvailabilityTextInstance}] = "%s%n: %d of %d units";
        WL::spRM = &mResources;
        WL::spView3D = &mView;
        WL::spDispatchManager = &mManager;
        WL::spVehicleManager = &mVehicles;
        WL::spMS2 = &mMessages;
        WL::spTerrain = &mTerrain;
        WL::spViewUtilities = &mProjection;
        WL::spCity = &mCity;
        mPylon.mAt = CellMiddle(5, 5);
        mPylon.mpSource = &mStation;
        // Makes the renderer pick the pylon at screen point (5, 5), the same cell as its position.
        // A press there therefore starts a drag without an offset.
        mRenderer.Place(5, 5, &mPylon);
        mTool = new tDispatchTool(0);
        mTool->Init();
    }
    ~DispatchTool() override
    {
        // Shutdown unsubscribes from the message server, ends the tool at the manager and removes
        // the cursor text, so it has to run while the globals are still set. One test has already
        // called it by then, so a second call must do no harm.
        mTool->Shutdown();
        mTool = nullptr;
        WL::spCity = nullptr;
        WL::spViewUtilities = nullptr;
        WL::spTerrain = nullptr;
        WL::spMS2 = nullptr;
        WL::spVehicleManager = nullptr;
        WL::spDispatchManager = nullptr;
        WL::spView3D = nullptr;
        WL::spRM = nullptr;
        cJXTimer::SetTickSource(nullptr);
    }
    size_t PostedCount(uint32 type) const { return mMessages.Posted(type).size(); }
    // The clock moves before the event, so the argument is the time since the previous event and
    // not a pause after this one.
    void PressAfter(uint64 milliseconds, int x, int y, uint32 flags = 0)
    {
        sDispatchToolNow += milliseconds;
        mTool->OnMouseDownL(x, y, flags);
    }
    void MoveAfter(uint64 milliseconds, int x, int y, uint32 flags = 0)
    {
        sDispatchToolNow += milliseconds;
        mTool->OnMouseMove(x, y, flags);
    }
    std::string CursorText() const
    {
        // A missing entry becomes "(none)", which keeps a removed text apart from one that is
        // merely empty.
        const auto found = mView.mCursorTexts.find(tDispatchTool::kCursorTextID);
        return found == mView.mCursorTexts.end() ? "(none)" : found->second;
    }

    // Before the message server, whose messages hold the pylon.
    cDispatchTestStation mStation;
    cDispatchTestPylon mPylon;
    cRecordingResourceManager mResources;
    cDemolishPickRenderer mRenderer;
    cViewToolsView mView;
    cDispatchTestManager mManager;
    cDispatchTestVehicles mVehicles;
    // Members are destroyed in reverse order, so the recorded messages let go of the pylon while
    // it still exists.
    cSubscribingMessageServer2 mMessages;
    cDispatchTestTerrain mTerrain;
    cCellScreenViewUtilities mProjection;
    cDemolitionTestCity mCity;
    cJXAutoRefCount<tDispatchTool> mTool;
};

TEST_F(DispatchTool, AClickOnTheGroundSendsAUnitWhereTheManagerAllows)
{
    EXPECT_TRUE(mManager.mbToolOn);
    EXPECT_TRUE(mTool->OnMouseDownL(3, 4, 0));
    EXPECT_EQ(mManager.mDispatched, (std::vector<std::array<float, 2>>{{56.0f, 72.0f}}));
    // A full second keeps the next press from counting as the second half of a double click.
    sDispatchToolNow += 1000;
    // The middle of column 12 is at x = 200, past the manager's limit of 160.
    EXPECT_FALSE(mTool->OnMouseDownL(12, 4, 0)) << "not where the manager refuses";
    EXPECT_EQ(mManager.mDispatched.size(), 1u);
}

TEST_F(DispatchTool, TypeEightIsNeverSentByAClick)
{
    cJXAutoRefCount<tDispatchTool> tool(new tDispatchTool(8));
    tool->Init();
    EXPECT_FALSE(tool->OnMouseDownL(3, 4, 0));
    EXPECT_TRUE(mManager.mDispatched.empty());
    // This tool uses the same fakes as the fixture's, so it is shut down before the fixture clears
    // them.
    tool->Shutdown();
}

// The second press of a double click comes at most 499 ms after the first.
TEST_F(DispatchTool, TwoPressesWithinTheDoubleClickTimeFollowThePylonsUnit)
{
    // The two gaps lie on either side of the limit: 499 ms still makes a double click, 500 ms no
    // longer does.
    for (uint64 gap : {499u, 500u})
    {
        mVehicles.mFollowed.clear();
        mManager.mpActive = nullptr;
        // Ten seconds separate the passes, so the first press of the second pass can't pair up
        // with the last press of the first.
        sDispatchToolNow += 10000;
        PressAfter(0, 5, 5);
        ASSERT_EQ(mManager.mpActive, &mPylon) << "the first press picks the pylon up";
        EXPECT_EQ(mVehicles.mFollowed, std::vector<cIVQMAutomaton*>{nullptr}) << "and stops following";
        PressAfter(gap, 5, 5);
        // The second press lets go of the pylon in both passes; the gap decides only whether the
        // camera then follows the unit.
        EXPECT_EQ(mManager.mpActive, nullptr) << gap;
        const bool follows = mVehicles.mFollowed.back() == StandIn<cIVQMAutomaton>(3);
        EXPECT_EQ(follows, gap == 499u) << gap;
    }
    // The 499 ms pass posts the one follow message, while both passes post a pick-up.
    EXPECT_EQ(PostedCount(tDispatchTool::kMsgCameraFollows), 1u);
    EXPECT_EQ(PostedCount(tDispatchTool::kMsgPylonPickedUp), 2u);
}

TEST_F(DispatchTool, APickedUpPylonStaysPutForHalfASecondThenFollowsTheMouseByItsOffset)
{
    mRenderer.mOccupants.clear();
    mRenderer.Place(4, 5, &mPylon); // the mouse takes it 1.5 cells west and half a cell north of it
    PressAfter(0, 4, 5);
    ASSERT_EQ(mManager.mpActive, &mPylon);
    // At 499 ms the move is ignored, and one more millisecond reaches the half second from which
    // the pylon moves.
    MoveAfter(499, 7, 7);
    EXPECT_EQ(mPylon.mAt, CellMiddle(5, 5));
    MoveAfter(1, 7, 7);
    // The pylon was taken one column to the west of its own cell and keeps that distance, so a
    // mouse at cell (7, 7) carries it to cell (8, 7).
    EXPECT_EQ(mPylon.mAt, CellMiddle(8, 7));
    EXPECT_EQ(mPylon.mState, cIVQMDispatchManager::kStateOnTheWay);
    EXPECT_TRUE(mTool->CanDispatchHere());

    // The same offset applies at the drop: a press at cell (6, 7) puts the pylon into cell (7, 7),
    // whose middle is (120, 120).
    PressAfter(1000, 6, 7);
    EXPECT_EQ(mManager.mDispatched, (std::vector<std::array<float, 2>>{{120.0f, 120.0f}}))
        << "dropped and sent where it was put down";
    EXPECT_EQ(mManager.mpActive, nullptr);
}

TEST_F(DispatchTool, APylonDroppedOnItsStationCallsTheUnitHome)
{
    PressAfter(0, 5, 5);
    MoveAfter(600, 1, 1);
    // The manager would accept x = 24, so the empty dispatch list below shows that the station is
    // what turns the drop into a recall. The press returns false although the pylon was dealt
    // with.
    EXPECT_FALSE(mTool->OnMouseDownL(1, 1, 0));
    EXPECT_EQ(mManager.mRevoked, std::vector<cIVQMPylonOccupant*>{&mPylon});
    EXPECT_TRUE(mManager.mDispatched.empty());
    EXPECT_EQ(mManager.mpActive, nullptr);
}

TEST_F(DispatchTool, WithControlNoSpotIsDispatchableAndADraggedPylonStaysUnsent)
{
    mTool->OnMouseMove(3, 3, 0);
    EXPECT_TRUE(mTool->CanDispatchHere());
    // The same spot was dispatchable a moment ago, so the flag alone makes the difference.
    mTool->OnMouseMove(3, 3, tDispatchTool::kControlFlag);
    EXPECT_FALSE(mTool->CanDispatchHere());

    PressAfter(0, 5, 5);
    // The move comes after the half-second hold, so it is the Control flag and not the delay that
    // keeps the pylon in place.
    MoveAfter(600, 3, 3, tDispatchTool::kControlFlag);
    EXPECT_EQ(mPylon.mState, 1);
    EXPECT_EQ(mPylon.mAt, CellMiddle(5, 5));
}

TEST_F(DispatchTool, AShiftPressOnAPylonFollowsItsUnitWithoutPickingItUp)
{
    PressAfter(0, 5, 5, tDispatchTool::kShiftFlag);
    EXPECT_EQ(mManager.mpActive, nullptr);
    // A single entry: unlike a plain press, a Shift press does not record a null first.
    EXPECT_EQ(mVehicles.mFollowed, std::vector<cIVQMAutomaton*>{StandIn<cIVQMAutomaton>(3)});
}

TEST_F(DispatchTool, HoveringAPylonMarksItAndLeavingItUnmarksIt)
{
    mTool->OnMouseMove(5, 5, 0);
    EXPECT_EQ(mTool->GetHoverPylon(), &mPylon);
    EXPECT_EQ(mPylon.mUIState, 3);
    // No occupant was placed at cell (2, 2), so the pick finds no pylon and the mark is taken off.
    mTool->OnMouseMove(2, 2, 0);
    EXPECT_EQ(mTool->GetHoverPylon(), nullptr);
    EXPECT_EQ(mPylon.mUIState, 1);
}

// Switching to the scroll tool keeps the tool ready; any other tool puts a
// carried pylon back where it was picked up.
TEST_F(DispatchTool, LeavingForAnotherToolPutsACarriedPylonBack)
{
    // Set to something other than the on-the-way state that carrying brings, so the check at the
    // end can tell a restored state from one left over from the drag.
    mPylon.mState = cIVQMDispatchManager::kStateWorking;
    PressAfter(0, 5, 5);
    MoveAfter(600, 2, 2);
    ASSERT_EQ(mPylon.mAt, CellMiddle(2, 2));
    cJXAutoRefCount<cVQMViewInputControlLevelTerrain> other(new cVQMViewInputControlLevelTerrain);
    cJXAutoRefCount<cVQMViewInputControlLevelTerrain> scroll(new cVQMViewInputControlLevelTerrain);
    // Both other tools are of the same class, so the ID is all that tells the scroll tool from the
    // rest.
    scroll->SetID(tDispatchTool::kCityScrollToolID);

    // The message names the tool being left first and the tool being entered second.
    cJXAutoRefCount<cIHBMessage2> toScroll(new cJXMessage2ChangeInputControl(mTool, scroll));
    EXPECT_TRUE(mTool->DoMessage(toScroll));
    EXPECT_TRUE(mTool->IsActive());
    EXPECT_EQ(mManager.mpActive, &mPylon);

    cJXAutoRefCount<cIHBMessage2> toOther(new cJXMessage2ChangeInputControl(mTool, other));
    EXPECT_TRUE(mTool->DoMessage(toOther));
    EXPECT_FALSE(mTool->IsActive());
    EXPECT_EQ(mManager.mpActive, nullptr);
    EXPECT_EQ(mPylon.mAt, CellMiddle(5, 5));
    EXPECT_EQ(mPylon.mState, cIVQMDispatchManager::kStateWorking);
    EXPECT_EQ(CursorText(), "(none)");

    cJXAutoRefCount<cIHBMessage2> back(new cJXMessage2ChangeInputControl(other, mTool));
    mTool->DoMessage(back);
    EXPECT_TRUE(mTool->IsActive());
    // Coming back puts the text up again, though the carried pylon was already given back when the
    // tool was left.
    EXPECT_NE(CursorText(), "(none)");
}

// The text is game data: only its integer conversions take the counts, and
// nothing in it is read as a format.
TEST_F(DispatchTool, TheCursorTextShowsTheAvailableUnitsAndFollowsTheManagersNews)
{
    EXPECT_EQ(CursorText(), "%s%n: 3 of 3 units");
    // The new count shows up only once the message arrives, which makes the tool ask the manager
    // again. Both integer conversions take the available count.
    mManager.mAvailable = 2;
    cJXAutoRefCount<cJXMessage2Standard> news(new cJXMessage2Standard);
    news->SetType(cIVQMDispatchManager::kMsgDispatchBegun);
    EXPECT_TRUE(mTool->DoMessage(news));
    EXPECT_EQ(CursorText(), "%s%n: 2 of 2 units");

    // Order counts, as whole vectors are compared: the tool unsubscribes in the order in which it
    // subscribed.
    const std::vector<uint32> expected{
        tDispatchTool::kMsgToolChanged, cIVQMDispatchManager::kMsgDispatchBegun,
        cIVQMDispatchManager::kMsgWorkingStarted, cIVQMDispatchManager::kMsgWorkingStopped,
        cIVQMDispatchManager::kMsgDispatchEnded};
    EXPECT_EQ(mMessages.mSubscribed, expected);
    mTool->Shutdown();
    EXPECT_EQ(mMessages.mUnsubscribed, expected);
    EXPECT_EQ(CursorText(), "(none)");
    EXPECT_FALSE(mManager.mbToolOn);
}

TEST_F(DispatchTool, TabIsConsumedAndOtherKeysPass)
{
    EXPECT_TRUE(mTool->OnKeyDown(tDispatchTool::kTabKey, 0));
    EXPECT_FALSE(mTool->OnKeyDown(27, 0));
}

TEST(PylonFilter, TakesOnlyShownPylonsNotCarriedAndNotAResidents)
{
    // Claims to be a resident and nothing else: the query succeeds for that one interface ID.
    class cResident : public cUncounted<cIHBUnknown>
    {
    public:
        bool QueryInterface(uint32 iid, void** out) override
        {
            *out = this;
            return iid == cPylonFilter::kResidentIID;
        }
    } resident;
    cJXAutoRefCount<cPylonFilter> filter(new cPylonFilter);
    struct Case
    {
        const char* name;
        // The lambdas have to convert to plain function pointers and so can't capture; the
        // resident is passed in instead.
        void (*change)(cDispatchTestPylon&, cIHBUnknown*);
        bool included;
    };
    const Case cases[] = {
        {"shown", [](cDispatchTestPylon&, cIHBUnknown*) {}, true},
        {"hidden", [](cDispatchTestPylon& p, cIHBUnknown*) { p.mUIState = 0; }, false},
        {"carried", [](cDispatchTestPylon& p, cIHBUnknown*) { p.mbDragged = true; }, false},
        {"a resident's", [](cDispatchTestPylon& p, cIHBUnknown* r) { p.mpOwner = r; }, false},
        {"not a pylon", [](cDispatchTestPylon& p, cIHBUnknown*) { p.mType = cIVQMOccupant::kTypeOccupant; },
         false},
    };
    for (const Case& c : cases)
    {
        // A fresh pylon for each case keeps the changes from adding up. The unchanged one is
        // accepted, so a refusal comes from the single change made.
        cDispatchTestPylon pylon;
        c.change(pylon, &resident);
        EXPECT_EQ(filter->IsOccupantIncluded(&pylon), c.included) << c.name;
    }
}
