/*
 * Drives the drag and drop manager with simulated mouse and key messages and checks which windows
 * hear about the drag, and in what order. Mouse and Key feed the bed's window manager, a filter on
 * the source window lets the drag manager see the press, and the resulting drag messages end up in
 * one log that Received turns into short strings. A drag is pending from the press until the mouse
 * has moved far enough, then runs until a drop or a cancel. Several tests clear the log midway to
 * look at one step alone.
 */
#include "HBFrame/HBWin/Window/cHBWinDragAndDropManager.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using tDnD = cIHBWinDragAndDropManager;

// One drag message as a window received it, with what the record said then.
struct cDragNote
{
    std::string receiver;
    uint32 type;
    uint32 dragType;
    cIHBWin* dragSource;
    uint64 data1;
};

bool IsDragMessageType(uint32 type)
{
    for (uint32 dragType : {tDnD::kDragBegin, tDnD::kDragEnter, tDnD::kDragOver, tDnD::kDragLeave,
                            tDnD::kDragDrop, tDnD::kDragCancel})
        if (type == dragType)
            return true;
    return false;
}

// A window that notes the drag messages it receives in a log shared by every
// window of the test, so the order across windows shows.
class cDragLogWin : public cHBWin
{
public:
    cDragLogWin(std::string name, std::vector<cDragNote>& log) : mName(std::move(name)), mLog(log) {}

    bool DoMessage(cHBMessage& message) override
    {
        if (!IsDragMessageType(message.mType))
            return cHBWin::DoMessage(message);
        auto* drag = reinterpret_cast<tDnD::DragData*>(message.mData1);
        // mData1 carries the address of the manager's drag record. Its type and source are copied
        // now, because the source is cleared once the drop is over.
        mLog.push_back({mName, message.mType, drag->type, drag->source, message.mData1});
        return true;
    }

protected:
    ~cDragLogWin() override = default;

private:
    std::string mName;
    std::vector<cDragNote>& mLog;
};

// The bed's parent (100, 100) to (300, 200) holds a drop source and two
// accepting windows side by side, 50 x 50 each: source at screen x 100,
// "a" at 160 and "b" at 220. The parent accepts drops itself.
struct DragAndDrop : ControlTestBed
{
    static constexpr uint32 kSourceID = 0x501;

    void SetUp() override
    {
        ControlTestBed::SetUp();
        manager = new cHBWinDragAndDropManager;
        ASSERT_TRUE(manager->Init());
        source = Add(parent, "source", {0, 0, 50, 50});
        a = Add(parent, "a", {60, 0, 110, 50});
        b = Add(parent, "b", {120, 0, 170, 50});
        source->SetID(kSourceID);
        ASSERT_TRUE(manager->AddDropSourceProxy(source, true));
    }
    void TearDown() override
    {
        // The manager lets go of the source and of a running drag while the bed's windows and
        // registry are still up.
        manager->Shutdown();
        ControlTestBed::TearDown();
    }

    cDragLogWin* Add(cIHBWin* into, const char* name, const cJXRect& area)
    {
        auto* window = new cDragLogWin(name, log);
        window->SetArea(area);
        EXPECT_TRUE(into->ChildAdd(window));
        return window;
    }
    void Mouse(uint32 type, int32 x, int32 y)
    {
        cHBMessage message = cHBMessage::Mouse(type, x, y, 0);
        windows->ProcessMouseMessage(message);
    }
    void Key(uint32 key)
    {
        cHBMessage message{cHBMessage::KeyDown, key, 0, 1};
        windows->ProcessKeyboardMessage(message);
    }
    // Press on the source at screen (110, 110) and move once, which hands the
    // mouse to the manager; with start, move far enough to begin the drag.
    void Press(bool start)
    {
        Mouse(cHBMessage::MouseDownL, 110, 110);
        Mouse(cHBMessage::MouseMove, 111, 110);
        // Ten pixels from the press, well past the three within which a drag stays pending.
        if (start)
            Mouse(cHBMessage::MouseMove, 120, 110);
    }
    // The drag messages received, as "receiver:kind".
    std::vector<std::string> Received() const
    {
        std::vector<std::string> seen;
        for (const cDragNote& note : log)
            seen.push_back(note.receiver + ":" + Kind(note.type));
        return seen;
    }
    static std::string Kind(uint32 type)
    {
        switch (type)
        {
        case tDnD::kDragBegin:
            return "begin";
        case tDnD::kDragEnter:
            return "enter";
        case tDnD::kDragOver:
            return "over";
        case tDnD::kDragLeave:
            return "leave";
        case tDnD::kDragDrop:
            return "drop";
        // Only cancel is left, since the log holds nothing but the six drag types.
        default:
            return "cancel";
        }
    }

    std::vector<cDragNote> log;
    cJXAutoRefCount<cHBWinDragAndDropManager> manager;
    cDragLogWin* source = nullptr;
    cDragLogWin* a = nullptr;
    cDragLogWin* b = nullptr;
};
} // namespace

TEST_F(DragAndDrop, TheDragBeginsOnceTheMouseIsMoreThanThreePixelsFromThePress)
{
    Press(false);
    // This point and the next are exactly three pixels from the press at (110, 110), one along
    // each axis, so the drag stays pending; x 114 is four away and begins it.
    Mouse(cHBMessage::MouseMove, 113, 110);
    Mouse(cHBMessage::MouseMove, 110, 107);
    EXPECT_TRUE(manager->IsDragging());
    EXPECT_TRUE(manager->GetDragData()->pending);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(main->ChildExists(manager));

    Mouse(cHBMessage::MouseMove, 114, 110);
    EXPECT_FALSE(manager->GetDragData()->pending);
    EXPECT_EQ(Received(), (std::vector<std::string>{"source:begin"}));
    EXPECT_TRUE(main->ChildExists(manager));
    EXPECT_EQ(windows->HBGetFocus(), static_cast<cIHBWin*>(manager));
}

TEST_F(DragAndDrop, APressAndReleaseWithoutMovingSendsNothing)
{
    Mouse(cHBMessage::MouseDownL, 110, 110);
    // The press alone already counts as dragging, though still pending; the source never heard a
    // begin, so the release has nothing to report.
    EXPECT_TRUE(manager->IsDragging());
    Mouse(cHBMessage::MouseUpL, 110, 110);
    EXPECT_FALSE(manager->IsDragging());
    EXPECT_TRUE(log.empty());
}

TEST_F(DragAndDrop, EscapeCancelsAStartedDragAtTargetAndSourceAndAPendingOneSilently)
{
    Press(false);
    // A pending drag was never announced, so its cancel is not either.
    Key(27);
    EXPECT_FALSE(manager->IsDragging());
    EXPECT_TRUE(log.empty());

    Press(true);
    Mouse(cHBMessage::MouseMove, 170, 110);
    log.clear();
    Key(27);
    EXPECT_FALSE(manager->IsDragging());
    // The target hears of the cancel first, then the source, and the mouse capture is given back.
    EXPECT_EQ(Received(), (std::vector<std::string>{"a:cancel", "source:cancel"}));
    EXPECT_EQ(windows->HBGetCapture(), nullptr);
}

TEST_F(DragAndDrop, MovingToAnotherTargetSendsLeaveEnterAndOverInThatOrder)
{
    Press(true);
    Mouse(cHBMessage::MouseMove, 170, 110);
    // Enter and over go to the target and then to the source. The parent keeps its own notes, so
    // it would not show up in this log.
    EXPECT_EQ(Received(),
              (std::vector<std::string>{"source:begin", "a:enter", "source:enter", "a:over", "source:over"}));
    log.clear();
    Mouse(cHBMessage::MouseMove, 230, 110);
    // x 170 lies in "a" (160 to 210) and 230 in "b" (220 to 270), so one move leaves the first
    // target before it enters the second.
    EXPECT_EQ(Received(), (std::vector<std::string>{"a:leave", "source:leave", "b:enter", "source:enter",
                                                    "b:over", "source:over"}));
    EXPECT_EQ(manager->GetDragData()->target, static_cast<cIHBWin*>(b));
}

TEST_F(DragAndDrop, ReleasingOverATargetDropsTheRecordOnTargetThenSource)
{
    Press(true);
    Mouse(cHBMessage::MouseMove, 230, 110);
    log.clear();
    // The other button does not end a left-button drag.
    Mouse(cHBMessage::MouseUpR, 230, 110);
    EXPECT_TRUE(manager->IsDragging());

    Mouse(cHBMessage::MouseUpL, 230, 110);
    ASSERT_EQ(Received(), (std::vector<std::string>{"b:drop", "source:drop"}));
    const uint64 record = reinterpret_cast<uint64>(manager->GetDragData());
    for (const cDragNote& note : log)
    {
        EXPECT_EQ(note.data1, record);
        EXPECT_EQ(note.dragType, tDnD::kDropSourceDragType);
        EXPECT_EQ(note.dragSource, static_cast<cIHBWin*>(source));
    }
    EXPECT_FALSE(manager->IsDragging());
    // The record outlives the drag with its source cleared, so the copies in the log are what
    // still names the window.
    EXPECT_EQ(manager->GetDragData()->source, nullptr);

    // The drag window leaves the tree at its next paint.
    EXPECT_TRUE(main->ChildExists(manager));
    manager->HBPaint();
    EXPECT_FALSE(main->ChildExists(manager));
}

TEST_F(DragAndDrop, OnlyVisibleAcceptingWindowsThatTakeTheMouseAreTargetsAndChildrenWin)
{
    const std::pair<cIHBWin::tWinFlag, bool> refusals[] = {
        {cIHBWin::Visible, false}, {cIHBWin::AcceptFocus, false}, {cIHBWin::IgnoreMouse, true}};
    for (const auto& [flag, on] : refusals)
    {
        SCOPED_TRACE(flag);
        // Each flag alone must make "a" refuse: the first two by being off, the last by being on.
        a->SetFlag(flag, on);
        Press(true);
        Mouse(cHBMessage::MouseMove, 170, 110);
        EXPECT_EQ(manager->GetDragData()->target, static_cast<cIHBWin*>(parent));
        // The drag ends before the flag is put back, so the next pass starts from a fresh press.
        manager->CancelDrag();
        a->SetFlag(flag, !on);
    }

    cDragLogWin* inner = Add(a, "inner", {10, 10, 30, 30});
    Press(true);
    // "inner" covers screen (170, 110) to (190, 130), so the point lies in it, in "a" and in the
    // parent; the innermost window wins.
    Mouse(cHBMessage::MouseMove, 175, 115);
    EXPECT_EQ(manager->GetDragData()->target, static_cast<cIHBWin*>(inner));
}

TEST_F(DragAndDrop, TheSourceImageFollowsTheMouse)
{
    Press(true);
    Mouse(cHBMessage::MouseMove, 170, 110);
    tDnD::DragData* drag = manager->GetDragData();
    ASSERT_NE(drag->image, nullptr);
    EXPECT_EQ(drag->image->Width(), 50u);
    EXPECT_EQ(manager->GetW(), 50);
    EXPECT_FALSE(source->GetFlag(cIHBWin::PBuff));
    // The grab point, 10 pixels into the source, stays under the pointer.
    EXPECT_EQ(manager->GetAreaAbsolute().left, 160);
    // The press at (110, 110) was 10 inside the source's corner at (100, 100) on both axes: 170 -
    // 10 = 160 and 110 - 10 = 100.
    EXPECT_EQ(manager->GetAreaAbsolute().top, 100);
}

TEST_F(DragAndDrop, ShutdownLetsGoOfTheDropSources)
{
    // The source was already added in SetUp; adding it again succeeds, and one Shutdown still
    // leaves no filter behind, so removing it by hand fails.
    EXPECT_TRUE(manager->AddDropSourceProxy(source, true));
    EXPECT_TRUE(manager->Shutdown());
    EXPECT_FALSE(source->RemoveMessageFilter(manager));
    EXPECT_FALSE(manager->IsDragging());
    EXPECT_FALSE(manager->Shutdown());
    EXPECT_FALSE(manager->StartDrag(nullptr, false));

    ASSERT_TRUE(manager->Init());
    // Init does not bring the old sources back, so this press starts nothing.
    Mouse(cHBMessage::MouseDownL, 110, 110);
    EXPECT_FALSE(manager->IsDragging());

    EXPECT_TRUE(manager->AddDropSourceProxy(kSourceID, nullptr, true));
    EXPECT_FALSE(manager->AddDropSourceProxy(0x5150, nullptr, true));

    // Also a manager that never ran lets go of its sources.
    cJXAutoRefCount<cHBWinDragAndDropManager> idle(new cHBWinDragAndDropManager);
    EXPECT_TRUE(idle->AddDropSourceProxy(a, true));
    // False goes with a manager that was never initialised; the filter on "a" is gone all the
    // same.
    EXPECT_FALSE(idle->Shutdown());
    EXPECT_FALSE(a->RemoveMessageFilter(idle));
}
