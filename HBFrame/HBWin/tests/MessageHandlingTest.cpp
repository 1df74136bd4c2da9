/*
 * Checks the way of a message through a window: first its filters, then its handlers, and for the
 * mouse down the tree to a child. The recording window copies a message before it is dispatched,
 * so a test can tell that it arrived even when nothing handled it. Filters note what they see in
 * the same way, which makes their order and the moment of their removal visible.
 */
#include "HBFrame/HBWin/tests/NotingFilter.h"
#include "HBFrame/HBWin/tests/TestWindows.h"

namespace
{
// Notes every message that reaches it, as it arrives.
class RecordingWin : public TestWin
{
public:
    using TestWin::TestWin;

    bool DoMessage(cHBMessage& message) override
    {
        // Copied before the dispatch, as the message is passed by reference and may be changed on
        // the way.
        received.push_back(message);
        return cHBWin::DoMessage(message);
    }
    bool HBOnMouseWheel(int32 x, int32 y, uint32 modifiers, int32 delta) override
    {
        wheel = {x, y, int32(modifiers), delta};
        return true;
    }

    std::vector<cHBMessage> received;
    std::vector<int32> wheel;
};

struct MessageHandling : WindowTree
{
    RecordingWin* AddRecording(cIHBWin* parent, uint32 id, const cJXRect& area)
    {
        auto* window = new RecordingWin(manager, deaths);
        window->SetID(id);
        window->SetArea(area);
        EXPECT_TRUE(parent->ChildAdd(window));
        return window;
    }
};

TEST_F(MessageHandling, FiltersComeFirstAndARemovedOneLeavesWhenTheOutermostDispatchEnds)
{
    RecordingWin* window = AddRecording(root, 1, {0, 0, 10, 10});
    // Both filters live on the stack: their Release only counts and never deletes.
    NotingFilter leaving;
    NotingFilter taking(cHBMessage::KeyDown);
    window->AddMessageFilter(&leaving);
    window->AddMessageFilter(&taking);
    leaving.mbRemoveSelf = true;

    cHBMessage key{cHBMessage::KeyDown, 'A', 0, 0};
    // leaving sees the key, asks to be removed and sends a nested command, which passes both
    // filters before the key reaches taking. That is why taking sees the command first.
    EXPECT_TRUE(window->DoMessage(key));
    // The nested command still reached the leaving filter.
    EXPECT_EQ(leaving.seen, (std::vector<uint32>{cHBMessage::KeyDown, cHBMessage::Command}));
    EXPECT_EQ(taking.seen, (std::vector<uint32>{cHBMessage::Command, cHBMessage::KeyDown}));

    cHBMessage command{cHBMessage::Command, 2, 0, 0};
    EXPECT_FALSE(window->DoMessage(command));
    EXPECT_EQ(leaving.seen.size(), 2u);
    // Back at the starting count: the window has given up its reference.
    EXPECT_EQ(leaving.mRefs, 1u);
    EXPECT_FALSE(window->RemoveMessageFilter(&leaving));
    // The window outlives this local filter, so the filter has to be taken out before the test
    // ends.
    EXPECT_TRUE(window->RemoveMessageFilter(&taking));
}

TEST_F(MessageHandling, HandlersGetTheMessageTakenApart)
{
    RecordingWin* window = AddRecording(root, 1, {0, 0, 10, 10});
    // The last field is 0x0011FF88: the upper half gives the modifiers 0x11, and the lower half,
    // read as signed 16 bits, gives -120.
    cHBMessage wheel{cHBMessage::MouseWheel, uint64(uint32(-5)), 7, uint64(0x0011) << 16 | 0xFF88};
    EXPECT_TRUE(window->DoMessage(wheel));
    EXPECT_EQ(window->wheel, (std::vector<int32>{-5, 7, 0x11, -120}));
    cHBMessage paint{cHBMessage::Paint, 0, 0, 0};
    EXPECT_FALSE(window->DoMessage(paint));
}

TEST_F(MessageHandling, TheMouseGoesToTheDeepestEnabledWindowInItsOwnCoordinates)
{
    root->Init();
    RecordingWin* back = AddRecording(root, 1, {10, 10, 60, 60});
    back->SetFlag(cIHBWin::AcceptFocus, true);
    RecordingWin* disabled = AddRecording(back, 2, {0, 0, 20, 20});
    disabled->SetFlag(cIHBWin::Enabled, false);
    // Covers the point and lies in front of back, but must be passed over.
    RecordingWin* ignoring = AddRecording(root, 3, {0, 0, 100, 100});
    ignoring->SetFlag(cIHBWin::IgnoreMouse, true);
    RecordingWin* front = AddRecording(root, 4, {50, 50, 90, 90});
    front->SetFlag(cIHBWin::AcceptFocus, true);

    // A click on the disabled child reaches the window behind it, which comes
    // to the front and takes the focus, as the middle button does too.
    for (uint32 type : {cHBMessage::MouseDownL, cHBMessage::MouseDownM})
    {
        // Undoes the previous round, so that each button has to change the order and the focus by
        // itself.
        front->PullToFront();
        manager.mpFocus = nullptr;
        cHBMessage click = cHBMessage::Mouse(type, 15, 12, 0);
        // False because no handler took the click, although it was delivered. The point (15, 12)
        // is (5, 2) inside back, which starts at (10, 10).
        EXPECT_FALSE(root->ProcessCursorMessage(click));
        EXPECT_TRUE(disabled->received.empty());
        ASSERT_FALSE(back->received.empty());
        EXPECT_EQ(back->received.back().MouseX(), 5);
        EXPECT_EQ(back->received.back().MouseY(), 2);
        EXPECT_EQ(Order(root).front(), 1u);
        EXPECT_EQ(manager.mpFocus, back);
        EXPECT_EQ(manager.mpMouseWin, back);
    }
    // A move does reach the disabled child.
    cHBMessage move = cHBMessage::Mouse(cHBMessage::MouseMove, 15, 12, 0);
    root->ProcessCursorMessage(move);
    ASSERT_EQ(disabled->received.size(), 1u);
    EXPECT_EQ(disabled->received[0].MouseX(), 5);
    EXPECT_TRUE(ignoring->received.empty());
}
} // namespace
