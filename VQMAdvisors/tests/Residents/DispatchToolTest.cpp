/*
 * Plays mouse, key and message input to the dispatch tool and checks the marks it leaves on a fake
 * resident, its pylon and the view. The fixture makes one tool for one resident; a test puts a
 * pylon under a screen point, moves the clock on with Later, then reads where the pylon stands,
 * which lock changes the resident recorded and which camera messages were posted. Time is part of
 * the input: a press less than 500 ms after another counts as a double click, and a picked-up
 * pylon stays still for the same span.
 */
#include "VQMAdvisors/Residents/cMyZellPylonFilter.h"
#include "VQMAdvisors/Residents/cVQMMyZellInputControlDispatch.h"
#include "VQMAdvisors/tests/Residents/ToolWorld.h"

#include <array>

namespace
{
using tResidentDispatchTool = cVQMMyZellInputControlDispatch;
constexpr uint32 kResidentCameraFollow = tResidentDispatchTool::kMsgCameraFollow;

// A tool of another ID that replaces the dispatch tool.
class cReplacingTool : public cVQMViewInputControl
{
public:
    explicit cReplacingTool(uint32 id) { SetID(id); }
};
} // namespace

class ResidentDispatchTool : public ToolWorld
{
protected:
    ResidentDispatchTool()
    {
        mTool = new tResidentDispatchTool(&mResident);
        mTool->Init();
    }
    ~ResidentDispatchTool() override
    {
        // A test that ends the tool itself may leave mTool set, so Shutdown has to bear a second
        // call here. mMessages comes from the base class and outlives mResident, so its messages
        // are dropped while the resident still exists.
        if (mTool)
            mTool->Shutdown();
        // The posted messages hold the resident.
        mMessages.mPosted.clear();
    }
    // The resident's pylon at the ground of a screen point, shown there.
    cToolPylon& PylonOnScreen(int x, int y, bool locked)
    {
        cToolPylon& pylon = mResident.PylonAt(nsToolWorld::GroundAt(x, y), locked);
        mView.mRenderer.mOccupants[{x, y}] = &pylon;
        return pylon;
    }
    // Gives the first data word of the camera messages in posting order. Picking a pylon up posts
    // 0 and a double click posts 1, so {0, 1} is a pick-up that a second press turned into
    // following.
    std::vector<uint64> CameraFollows() const
    {
        std::vector<uint64> follows;
        for (cIHBMessage2Standard* message : mMessages.Posted(kResidentCameraFollow))
            follows.push_back(message->GetData1());
        return follows;
    }

    // Declared before mTool and so destroyed after it, because the tool is given a pointer to the
    // resident.
    cToolResident mResident;
    cJXAutoRefCount<tResidentDispatchTool> mTool;
};

TEST_F(ResidentDispatchTool, TheFilterPassesOnlyAResidentsPylonThatTheToolsMayPickUp)
{
    cToolPylon pylon;
    cFakeMyZellOwner stranger;
    struct tCase
    {
        const char* what;
        cIHBUnknown* owner;
        int32 uiState;
        bool dragged;
        bool included;
    };
    // The first row passes; the others depart from it in owner, UI state or drag flag. The message
    // server is a valid object but no resident.
    const tCase cases[] = {
        {"a resident's pylon", static_cast<cIVQMMyZell*>(&mResident), 1, false, true},
        {"hidden from the tools", static_cast<cIVQMMyZell*>(&mResident), 0, false, false},
        {"being carried", static_cast<cIVQMMyZell*>(&mResident), 3, true, false},
        {"no owner", nullptr, 1, false, false},
        {"a service's pylon", &mMessages, 1, false, false},
    };
    cJXAutoRefCount<cMyZellPylonFilter> filter(new cMyZellPylonFilter);
    for (const tCase& test : cases)
    {
        pylon.mpOwner = test.owner;
        pylon.mUIState = test.uiState;
        pylon.mbDragged = test.dragged;
        EXPECT_EQ(filter->IsOccupantIncluded(&pylon), test.included) << test.what;
    }
    // The last row left the UI state at 1 and the drag flag off. With the owner restored the pylon
    // would pass again, so the type alone is left to exclude it.
    pylon.mpOwner = static_cast<cIVQMMyZell*>(&mResident);
    pylon.mType = cIVQMOccupant::kTypeBuilding;
    EXPECT_FALSE(filter->IsOccupantIncluded(&pylon)) << "not a pylon";
}

TEST_F(ResidentDispatchTool, AClickOnTheGroundGivesTheResidentAPylonThereAndSendsItOnlyOverLand)
{
    EXPECT_EQ(mTool->GetID(), 0xEBAB04A9u);
    EXPECT_TRUE(mTool->OnMouseDownL(3, 4, 0));
    ASSERT_EQ(mResident.mpPylon, &mResident.mPylon);
    EXPECT_EQ(mResident.mPylon.mAt, nsToolWorld::GroundAt(3, 4));
    EXPECT_EQ(mResident.mLocks, std::vector<bool>{true});

    // Once it has a pylon, a click elsewhere does nothing.
    Later(1000);
    EXPECT_FALSE(mTool->OnMouseDownL(5, 5, 0));
    EXPECT_EQ(mResident.mPylon.mAt, nsToolWorld::GroundAt(3, 4));

    // Without a pylon the resident is back where the test began, so the sea is the one thing that
    // can stop the placing. The wait keeps this press from pairing with the last one.
    mResident.mpPylon = nullptr;
    mResident.mLocks.clear();
    Later(1000);
    EXPECT_TRUE(mTool->OnMouseDownL(20, 4, 0)) << "x = 320 m is at sea";
    EXPECT_TRUE(mResident.mLocks.empty());
    EXPECT_EQ(mResident.mPylon.mAt, nsToolWorld::GroundAt(3, 4)) << "the pylon is not placed on the sea";
}

// Tries both sides of the limit: at 499 ms the second press is a double click, at 500 ms it puts
// the carried pylon down.
TEST_F(ResidentDispatchTool, ASecondClickWithin499MillisecondsOnACarriedPylonFollowsTheResidentInstead)
{
    for (const uint64 gap : {499u, 500u})
    {
        SCOPED_TRACE(gap);
        mMessages.mPosted.clear();
        cToolPylon& pylon = PylonOnScreen(5, 5, true);
        mResident.mLocks.clear();
        Later(2000);
        ASSERT_TRUE(mTool->OnMouseDownL(5, 5, 0));
        EXPECT_TRUE(pylon.mbDragged) << "a single click picks the pylon up";
        EXPECT_EQ(mResident.mLocks, std::vector<bool>{false});

        Later(gap);
        // Pressed away from the first point so that the pylon's place tells the outcomes apart: it
        // ends at (5, 5) after a double click and at (8, 6) after a put-down.
        ASSERT_TRUE(mTool->OnMouseDownL(8, 6, 0));
        EXPECT_FALSE(pylon.mbDragged);
        EXPECT_EQ(mResident.mLocks, (std::vector<bool>{false, true})) << "the resident is sent to the pylon";
        for (cIHBMessage2Standard* follow : mMessages.Posted(kResidentCameraFollow))
            EXPECT_EQ(follow->GetIHBUnknown(), static_cast<cIVQMMyZell*>(&mResident));
        if (gap == 499)
        {
            EXPECT_EQ(CameraFollows(), (std::vector<uint64>{0, 1}));
            EXPECT_EQ(pylon.mAt, nsToolWorld::GroundAt(5, 5)) << "a double click leaves the pylon";
        }
        else
        {
            EXPECT_EQ(CameraFollows(), std::vector<uint64>{0});
            EXPECT_EQ(pylon.mAt, nsToolWorld::GroundAt(8, 6));
        }
    }
}

// No drag comes first here, so the follow message 1 stands alone with no 0 before it. The presses
// are 200 ms apart and at different points, which shows that they pair by time and not by place.
TEST_F(ResidentDispatchTool, ADoubleClickOnAPylonLocksItAndFollowsItsResident)
{
    cToolPylon& pylon = PylonOnScreen(5, 5, false);
    mView.mRenderer.mOccupants.erase({5, 5});
    // The first press lands beside the pylon, the second on it.
    EXPECT_FALSE(mTool->OnMouseDownL(9, 9, 0));
    Later(200);
    mView.mRenderer.mOccupants[{5, 5}] = &pylon;
    EXPECT_TRUE(mTool->OnMouseDownL(5, 5, 0));
    EXPECT_FALSE(pylon.mbDragged);
    EXPECT_EQ(mResident.mLocks, std::vector<bool>{true});
    EXPECT_EQ(CameraFollows(), std::vector<uint64>{1});
}

TEST_F(ResidentDispatchTool, APickedUpPylonWaits500MillisecondsThenFollowsTheMouseOverLandOnly)
{
    cToolPylon& pylon = PylonOnScreen(5, 5, true);
    // Neither the move over land nor the one over the sea leaves 4, so the later 3 and 1 are known
    // to be the tool's work.
    pylon.mState = 4;
    ASSERT_TRUE(mTool->OnMouseDownL(5, 5, 0));
    Later(499);
    EXPECT_TRUE(mTool->OnMouseMove(7, 7, 0));
    EXPECT_EQ(pylon.mAt, nsToolWorld::GroundAt(5, 5)) << "still the double-click time";

    Later(1);
    mTool->OnMouseMove(7, 7, 0);
    EXPECT_EQ(pylon.mAt, nsToolWorld::GroundAt(7, 7));
    EXPECT_EQ(pylon.mState, 3);

    mTool->OnMouseMove(30, 7, 0);
    EXPECT_EQ(pylon.mAt, nsToolWorld::GroundAt(7, 7)) << "the pylon stays on the shore";
    EXPECT_EQ(pylon.mState, 1);
}

TEST_F(ResidentDispatchTool, ChangingToolsMidDragPutsThePylonBackUnlessTheScrollToolPassesThrough)
{
    cToolPylon& pylon = PylonOnScreen(5, 5, true);
    pylon.mState = 4;
    ASSERT_TRUE(mTool->OnMouseDownL(5, 5, 0));
    Later(600);
    mTool->OnMouseMove(7, 7, 0);
    ASSERT_EQ(pylon.mAt, nsToolWorld::GroundAt(7, 7));

    // ToolChanged takes the tool being left first and the new one second. The scroll tool is
    // expected to hand control back, so the drag stays open and the pylon keeps its new place.
    cJXAutoRefCount<cVQMViewInputControl> scroll(
        new cReplacingTool(tResidentDispatchTool::kCityScrollToolID));
    EXPECT_TRUE(mTool->DoMessage(ToolChanged(mTool, scroll)));
    EXPECT_EQ(pylon.mAt, nsToolWorld::GroundAt(7, 7));

    cJXAutoRefCount<cVQMViewInputControl> other(new cReplacingTool(0x1234));
    EXPECT_TRUE(mTool->DoMessage(ToolChanged(other, mTool))) << "only leaving the tool counts";
    EXPECT_EQ(pylon.mAt, nsToolWorld::GroundAt(7, 7));
    EXPECT_TRUE(mTool->DoMessage(ToolChanged(mTool, other)));
    EXPECT_EQ(pylon.mAt, nsToolWorld::GroundAt(5, 5));
    EXPECT_EQ(pylon.mState, 4);
}

TEST_F(ResidentDispatchTool, EndingTheToolMidDragPutsThePylonBackAndEndsTheResidentsDispatchMode)
{
    cToolPylon& pylon = PylonOnScreen(5, 5, true);
    ASSERT_TRUE(mTool->OnMouseDownL(5, 5, 0));
    // Past the 500 ms wait, so that the move really carries the pylon and Shutdown has something
    // to put back.
    Later(600);
    mTool->OnMouseMove(7, 7, 0);
    mTool->Shutdown();
    EXPECT_EQ(pylon.mAt, nsToolWorld::GroundAt(5, 5));
    EXPECT_FALSE(pylon.mbDragged);
    EXPECT_EQ(mResident.mEnded, 1);
    EXPECT_EQ(mResident.mpPylon, nullptr) << "picked up, the pylon was unlocked";
}

TEST_F(ResidentDispatchTool, HoveringAPylonMarksItUntilTheMouseLeavesItOrTheToolEnds)
{
    cToolPylon& pylon = PylonOnScreen(5, 5, true);
    mTool->OnMouseMove(5, 5, 0);
    EXPECT_EQ(pylon.mUIState, 3);
    EXPECT_EQ(mTool->GetHoverPylon(), &pylon);
    mTool->OnMouseMove(9, 9, 0);
    EXPECT_EQ(pylon.mUIState, 1);
    mTool->OnMouseMove(5, 5, 0);
    mTool->Shutdown();
    EXPECT_EQ(pylon.mUIState, 1);
    EXPECT_EQ(mTool->GetHoverPylon(), nullptr);
}

TEST_F(ResidentDispatchTool, TheToolIgnoresKeysAndGoesWhenItsResidentIsNoLongerActive)
{
    EXPECT_FALSE(mTool->OnKeyDown(27, 0));
    cJXAutoRefCount<cJXMessage2Standard> changed(new cJXMessage2Standard);
    changed->SetType(tResidentDispatchTool::kMsgResidentsChanged);
    EXPECT_FALSE(mTool->DoMessage(changed));
    EXPECT_EQ(mView.mRemovedAll, 0);
    // DoMessage answers false both times, so the count of removals in the view is what shows that
    // the tool went.
    mResident.mbActive = false;
    EXPECT_FALSE(mTool->DoMessage(changed));
    EXPECT_EQ(mView.mRemovedAll, 1);
}

TEST_F(ResidentDispatchTool, TakingUpAnotherResidentsPylonEndsTheFirstResidentsDispatchMode)
{
    cToolResident other;
    cToolPylon& pylon = other.PylonAt(nsToolWorld::GroundAt(2, 2), true);
    mView.mRenderer.mOccupants[{2, 2}] = &pylon;
    ASSERT_TRUE(mTool->OnMouseDownL(2, 2, 0));
    EXPECT_EQ(mResident.mEnded, 1);
    EXPECT_EQ(mTool->GetMyZell(), static_cast<cIVQMMyZellClass*>(&other));
    EXPECT_EQ(other.mLocks, std::vector<bool>{false});
    // The other resident is local and dies before the fixture does, so the tool is ended and
    // released and the messages holding that resident are dropped while it still lives.
    mTool->Shutdown();
    EXPECT_EQ(other.mEnded, 1);
    mTool = nullptr;
    mMessages.mPosted.clear();
}
