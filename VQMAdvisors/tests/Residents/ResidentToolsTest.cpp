/*
 * Checks which tool lies on the city view and which one the residents share through the static
 * mspViewInputControl. The Create calls and MoveIn push a tool on the recording view and share it,
 * whereas a dispatch tool opened by message is pushed but not shared. CancelViewInput and the
 * remove messages let the shared tool go, and the view's counters show whether it was also taken
 * off.
 */
#include "VQMAdvisors/Residents/cVQMMyZellInputControlDispatch.h"
#include "VQMAdvisors/Residents/cVQMMyZellInputControlMoveIn.h"
#include "VQMAdvisors/tests/ResidentWorld.h"
#include "VQMAdvisors/tests/Residents/ToolWorld.h"

#include <vector>

// The tools residents put on the city view, and the one they share.
class ResidentTools : public ResidentWorld
{
protected:
    void SetUp() override
    {
        ResidentWorld::SetUp();
        WL::spView3D = &mView;
        StartSystem();
    }
    void TearDown() override
    {
        // The shared pointer is static and would carry a tool into the next test, so it is let go
        // while the view can still be reached.
        cVQMMyZell::CancelViewInput();
        mView.mpTop = nullptr;
        WL::spView3D = nullptr;
        ResidentWorld::TearDown();
    }
    cTestResident* InCity()
    {
        cTestResident* resident = Make();
        resident->Fields().state = cIVQMMyZell::kAtHome;
        return resident;
    }
    // Zero means either an empty view or a tool whose own ID is zero, so a test that expects zero
    // needs a second check on the tool.
    uint32 TopID() { return mView.mpTop ? mView.mpTop->GetID() : 0; }

    cToolView mView;
};

TEST_F(ResidentTools, EachToolGoesOnTopOfTheViewAndOnlyTheLastOneMadeIsShared)
{
    cTestResident* first = InCity();
    cTestResident* second = InCity();
    ASSERT_TRUE(first->CreateDispatchTool());
    EXPECT_EQ(TopID(), cVQMMyZellInputControlDispatch::kToolID);
    EXPECT_EQ(cVQMMyZell::mspViewInputControl, mView.mpTop);
    ASSERT_TRUE(second->CreateChangeJobTool());
    EXPECT_EQ(cVQMMyZell::mspViewInputControl, mView.mpTop);
    ASSERT_TRUE(second->CreateChangeHouseTool());
    EXPECT_EQ(mView.mPushed.size(), 3u);
    for (const auto& [tool, operation] : mView.mPushed)
        EXPECT_EQ(operation, 2);

    // Cancelling lets go of the shared tool, taking it off only while on top.
    mView.mpTop = nullptr;
    cVQMMyZell::CancelViewInput();
    EXPECT_EQ(mView.mRemovedTop, 0);
    EXPECT_EQ(cVQMMyZell::mspViewInputControl, nullptr);
}

TEST_F(ResidentTools, MovingInPutsTheMoveInToolOnTheViewInPlaceOfTheSharedTool)
{
    cTestResident* resident = Make();
    ASSERT_TRUE(InCity()->CreateDispatchTool());
    cJXString name("Ann");
    // The dispatch tool belongs to another resident, which shows that the shared tool is replaced
    // whoever made it.
    resident->MoveIn(1, name, true, 3, name, 0, name);
    EXPECT_EQ(mView.mRemovedTop, 1) << "the dispatch tool was on top";
    EXPECT_EQ(TopID(), 0u) << "the move-in tool has no ID of its own";
    EXPECT_NE(dynamic_cast<cVQMMyZellInputControlMoveIn*>(mView.mpTop.operator->()), nullptr);
    EXPECT_EQ(cVQMMyZell::mspViewInputControl, mView.mpTop);
}

TEST_F(ResidentTools, TheResidentsMessagesRemoveTheSharedToolForAnyoneOrTheirAdvisorAndOpenADispatchTool)
{
    cTestResident* resident = InCity();
    struct tCase
    {
        uint32 type;
        uint64 addressee;
        bool removed;
    };
    // Addressee 0 reaches any resident and the resident's own ID reaches it alone; an ID one
    // higher leaves the shared tool in place.
    const tCase cases[] = {
        {cVQMMyZell::kMsgRemoveTool, 0, true},
        {cVQMMyZell::kMsgRemoveToolToo, 0, true},
        {cVQMMyZell::kMsgRemoveTool, uint64(kResidentID), true},
        {cVQMMyZell::kMsgRemoveToolToo, uint64(kResidentID) + 1, false},
    };
    for (const tCase& test : cases)
    {
        SCOPED_TRACE(test.addressee);
        // Made anew for each case, because the case before may have removed the shared tool.
        ASSERT_TRUE(resident->CreateChangeJobTool());
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(test.type);
        message->SetData1(test.addressee);
        // The message counts as handled even when it is addressed to someone else.
        EXPECT_TRUE(resident->DoMessage(message));
        EXPECT_EQ(cVQMMyZell::mspViewInputControl == nullptr, test.removed);
    }

    // The last case leaves its tool shared. Without this, the null check below could not tell
    // whether the opened dispatch tool was shared.
    cVQMMyZell::CancelViewInput();
    cJXAutoRefCount<cJXMessage2Standard> open(new cJXMessage2Standard);
    open->SetType(cVQMMyZell::kMsgOpenDispatchTool);
    EXPECT_TRUE(resident->DoMessage(open));
    EXPECT_EQ(TopID(), cVQMMyZellInputControlDispatch::kToolID);
    EXPECT_EQ(cVQMMyZell::mspViewInputControl, nullptr) << "an opened dispatch tool is not shared";

    const size_t pushed = mView.mPushed.size();
    resident->Fields().state = cIVQMMyZell::kNotInCity;
    resident->DoMessage(open);
    EXPECT_EQ(mView.mPushed.size(), pushed) << "a resident out of the city gets none";
}
