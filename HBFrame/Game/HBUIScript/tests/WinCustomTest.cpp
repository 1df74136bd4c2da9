#include "HBFrame/Game/HBUIScript/cHBWinCustom.h"
#include "HBFrame/HBWin/tests/FakeWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A window that keeps every message it is handed and answers true.
class cCustomTestParent : public cHBWin
{
public:
    explicit cCustomTestParent(FakeWinMgr& manager) : cHBWin(&manager, nullptr) {}

    bool DoMessage(cHBMessage& message) override
    {
        mMessages.push_back(message);
        return true;
    }

    std::vector<cHBMessage> mMessages;
};

class WinCustomTest : public testing::Test
{
protected:
    FakeWinMgr mManager;
    cJXAutoRefCount<cCustomTestParent> mParent{new cCustomTestParent(mManager)};
    cJXAutoRefCount<cHBWinCustom> mCustom{new cHBWinCustom(&mManager, nullptr)};
};

TEST_F(WinCustomTest, MousePositionsBecomeTheParentsAndEverythingGoesUp)
{
    mCustom->SetArea(cJXRect{10, 20, 60, 50});
    ASSERT_TRUE(mParent->ChildAdd(mCustom));
    const struct
    {
        cHBMessage sent;
        cHBMessage expected;
    } cases[] = {
        {cHBMessage::Mouse(cHBMessage::MouseDownL, 5, 5, 0),
         cHBMessage::Mouse(cHBMessage::MouseDownL, 15, 25, 0)},
        {cHBMessage::Mouse(cHBMessage::MouseUpL, -3, 0, 1),
         cHBMessage::Mouse(cHBMessage::MouseUpL, 7, 20, 1)},
        {cHBMessage::Mouse(cHBMessage::MouseMove, 0, 1, 0),
         cHBMessage::Mouse(cHBMessage::MouseMove, 10, 21, 0)},
        // Other buttons and other messages pass unchanged.
        {cHBMessage::Mouse(cHBMessage::MouseDownR, 5, 5, 0),
         cHBMessage::Mouse(cHBMessage::MouseDownR, 5, 5, 0)},
        {cHBMessage{cHBMessage::Command, 4, 5, 6}, cHBMessage{cHBMessage::Command, 4, 5, 6}},
    };
    for (const auto& c : cases)
    {
        cHBMessage message = c.sent;
        EXPECT_TRUE(mCustom->DoMessage(message));
        ASSERT_FALSE(mParent->mMessages.empty());
        EXPECT_EQ(mParent->mMessages.back(), c.expected) << c.sent.mType;
    }
}

TEST_F(WinCustomTest, WithoutParentEveryMessageIsUnhandled)
{
    cHBMessage message = cHBMessage::Mouse(cHBMessage::MouseDownL, 5, 5, 0);
    EXPECT_FALSE(mCustom->DoMessage(message));
    EXPECT_FALSE(mCustom->HBOnKeyDown(0x41, 0));
}

TEST_F(WinCustomTest, KeysGoToTheNotificationTarget)
{
    mCustom->SetNotificationTarget(mParent);
    EXPECT_TRUE(mCustom->HBOnKeyDown(0x41, 2));
    EXPECT_TRUE(mCustom->HBOnKeyUp(0x42, 3));
    EXPECT_EQ(mParent->mMessages,
              (std::vector<cHBMessage>{{cHBMessage::KeyDown, 0x41, 2, 0}, {cHBMessage::KeyUp, 0x42, 3, 0}}));
}

TEST_F(WinCustomTest, AnswersItsOwnFaceAndTheWindows)
{
    cJXAutoRefCount<cIHBWinCustom> face;
    ASSERT_TRUE(mCustom->QueryInterface(cIHBWinCustom::kIID, face.AsPPVoidParam()));
    EXPECT_EQ(face->AsIHBWin(), static_cast<cIHBWin*>(mCustom));
    cJXAutoRefCount<cIHBWin> window;
    EXPECT_TRUE(face->QueryInterface(cIHBWin::kIID, window.AsPPVoidParam()));
    EXPECT_EQ(window, static_cast<cIHBWin*>(mCustom));
}
} // namespace
