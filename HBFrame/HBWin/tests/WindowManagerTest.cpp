/*
 * Checks how the window manager delivers posted, mouse and key messages, moves focus and capture,
 * destroys windows and nests modal loops. RoutedWin writes each message and its own death into
 * logs owned by the fixture, so a test can still read them once the window is gone. QueueWinMgr
 * replaces the platform with a queue in memory and runs a scripted step inside each modal loop.
 * Posted messages wait until OnTick delivers them, while mouse and key messages are handed in
 * directly. Most tests therefore act, tick where posts are involved, and compare the logs.
 */
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cHBWinMgrBase.h"
#include "HBFrame/HBWin/tests/NotingFilter.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/tests/TestFramework.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <thread>

namespace
{
// Holds the window's ID and a copy of the message instead of pointers, so an entry stays readable
// after the window is destroyed.
struct Delivery
{
    uint32 window;
    cHBMessage message;
};

// Notes what reaches it, and its death, in logs the test keeps; a test can
// hang behaviour on its messages.
class RoutedWin : public cHBWin
{
public:
    RoutedWin(cIHBWinMgr* manager, std::vector<Delivery>& log, std::vector<uint32>& deaths)
        : cHBWin(manager, manager->GetKeyboard()), mLog(log), mDeaths(deaths)
    {
    }

    bool DoMessage(cHBMessage& message) override
    {
        // Logged before the test's handler and the base class run, so the entry shows the message
        // as it arrived, even if a handler then changes it.
        mLog.push_back({GetID(), message});
        // Called for every message type, so a handler that cares about one type has to check for
        // it.
        if (onMessage)
            onMessage(message);
        // Only KeyDown stops here. Previews, focus changes and all other messages still go through
        // the base class.
        if (mbTakesKeys && message.mType == cHBMessage::KeyDown)
            return true;
        return cHBWin::DoMessage(message);
    }
    // Lets a test make the window refuse to start, which is one of the ways a modal run can fail.
    bool Init() override { return !mbRefuseInit && cHBWin::Init(); }

    std::function<void(cHBMessage&)> onMessage;
    bool mbRefuseInit = false;
    // As a text or page control that answers every key it gets.
    bool mbTakesKeys = false;

protected:
    // Runs before the base class is torn down, so the ID is still there, and a parent is logged
    // ahead of children that are released with it.
    ~RoutedWin() override { mDeaths.push_back(GetID()); }

private:
    std::vector<Delivery>& mLog;
    std::vector<uint32>& mDeaths;
};

// The platform side in memory: posts land in a queue that the modal loop
// reads; each loop turn first runs the test's step for that depth.
class QueueWinMgr : public cHBWinMgrBase
{
public:
    bool HBWinMsgPost(uint32 type, uint64 data1, uint64 data2) override
    {
        platformQueue.push_back({type, data1, data2, 0});
        return true;
    }
    bool SetMainWin(cIHBWin*) override { return false; }
    cIHBCanvas* GetCanvas() override { return nullptr; }

    uint64 ModalMessageLoop(cIHBWin* window, cIHBFrameWork*, uint64 failed, uint64) override
    {
        // The nest count already includes this loop, so the outermost loop is depth 1 and uses
        // steps[0].
        const size_t depth = size_t(GetModalNestCount());
        if (depth <= steps.size() && steps[depth - 1])
            std::exchange(steps[depth - 1], nullptr)();
        while (!platformQueue.empty())
        {
            const cHBMessage event = platformQueue.front();
            platformQueue.pop_front();
            // Other queued events are dropped here; the loop looks only for the end of a dialog.
            if (event.mType != cHBMessage::DlgEnd)
                continue;
            auto* ended = reinterpret_cast<cIHBWin*>(event.mData1);
            if (ended == window)
                return event.mData2;
            // This end belongs to another dialog, such as an outer one ended while an inner loop
            // runs. Handing it to the base class keeps it from being lost when this loop discards
            // the event.
            AddDeferredEndModal(ended, event.mData2);
        }
        // The loop does not wait: once the queue is empty and nothing has ended the window, it
        // gives up with the failure value.
        return failed;
    }

    std::deque<cHBMessage> platformQueue;
    std::vector<std::function<void()>> steps;

protected:
    ~QueueWinMgr() override = default;
};

struct WindowManager : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(framework.Start(server));
        ASSERT_TRUE(framework.Start(manager));
        main = manager->GetMainWindow();
        ASSERT_NE(main, nullptr);
        main->SetArea(0, 0, 100, 100);
    }

    RoutedWin* Add(cIHBWin* parent, uint32 id, const cJXRect& area)
    {
        auto* window = new RoutedWin(manager, log, deaths);
        // The ID is set before the window joins its parent, so messages sent while it is being
        // added are logged under that ID.
        window->SetID(id);
        window->SetArea(area);
        EXPECT_TRUE(parent->ChildAdd(window));
        return window;
    }
    std::vector<uint32> Types(uint32 id) const
    {
        std::vector<uint32> types;
        for (const Delivery& delivery : log)
            if (delivery.window == id)
                types.push_back(delivery.message.mType);
        return types;
    }

    // The logs come before the framework and the manager because members are destroyed in reverse
    // order, and windows that die with the manager still write to deaths.
    std::vector<Delivery> log;
    std::vector<uint32> deaths;
    TestFramework framework;
    cJXAutoRefCount<cHBMessageServer> server{new cHBMessageServer};
    cJXAutoRefCount<QueueWinMgr> manager{new QueueWinMgr};
    cIHBWin* main = nullptr;
};

constexpr uint32 kPing = 0x7001;

TEST_F(WindowManager, PostsReachValidWindowsOnTheTickAndNeverADestroyedOne)
{
    RoutedWin* kept = Add(main, 1, {0, 0, 10, 10});
    RoutedWin* doomed = Add(main, 2, {10, 0, 20, 10});
    manager->PostMessageToTarget(doomed, kPing, 0, 0, 0);
    manager->PostMessageToTarget(kept, kPing, 0, 0, 0);
    // Nothing holds the manager busy, so the window dies at once, with its post still waiting for
    // the tick.
    manager->DestroyWindow(doomed);
    EXPECT_EQ(deaths, (std::vector<uint32>{2}));

    // A window that leaves the valid set loses its posts, so one that comes
    // back at the same address (as a new window may) gets none of them.
    RoutedWin* successor = Add(main, 3, {20, 0, 30, 10});
    manager->PostMessageToTarget(successor, kPing, 0, 0, 0);
    // Taking the same window out and back in gives the effect of a reused address without
    // depending on the allocator. The post made before that is dropped, yet the window is valid at
    // the end.
    manager->RemoveWindowFromValidList(successor);
    manager->AddWindowToValidList(successor);
    kept->onMessage = [&](cHBMessage&) { manager->PostMessageToTarget(kept, kPing + 1, 0, 0, 0); };
    manager->OnTick(1);
    EXPECT_EQ(Types(1), (std::vector<uint32>{kPing}));
    EXPECT_TRUE(Types(3).empty());
    // Posted during a pass: the next tick's.
    kept->onMessage = nullptr;
    manager->OnTick(2);
    EXPECT_EQ(Types(1), (std::vector<uint32>{kPing, kPing + 1}));
    EXPECT_TRUE(manager->IsWindowValid(successor));
}

TEST_F(WindowManager, ABroadcastReachesEveryWindowAndDestructionWaitsForItsEnd)
{
    RoutedWin* first = Add(main, 1, {0, 0, 10, 10});
    RoutedWin* second = Add(main, 2, {10, 0, 20, 10});
    bool validMeanwhile = false;
    bool condemned = false;
    // Each of the two windows gets a handler that condemns the other, because the order in which a
    // broadcast visits windows is not fixed here. The condemned flag lets only the first one act.
    auto destroyOther = [&](RoutedWin* self, RoutedWin* other)
    {
        // The other window is captured by value because it is a parameter of destroyOther and is
        // gone when that call returns; the remaining captures live in the test body.
        self->onMessage = [&, other](cHBMessage& message)
        {
            if (message.mType != kPing || condemned)
                return;
            condemned = true;
            manager->DestroyWindow(other);
            validMeanwhile = manager->IsWindowValid(other);
        };
    };
    destroyOther(first, second);
    destroyOther(second, first);
    // A null target makes the post a broadcast.
    manager->PostMessageToTarget(nullptr, kPing, 0, 0, 0);
    manager->OnTick(1);
    // Whichever ran first condemned the other, which still got the message.
    EXPECT_EQ(Types(1), (std::vector<uint32>{kPing}));
    EXPECT_EQ(Types(2), (std::vector<uint32>{kPing}));
    EXPECT_TRUE(validMeanwhile);
    EXPECT_EQ(deaths.size(), 1u);
    // A decrement beyond the broadcast's own answers 0 and does not go negative.
    EXPECT_EQ(manager->DecrementBusyCount(), 0);
}

TEST_F(WindowManager, AWindowCondemnedAndThenFreedAnotherWayLeavesTheCondemnedList)
{
    RoutedWin* panel = Add(main, 1, {0, 0, 10, 10});
    RoutedWin* child = Add(panel, 3, {0, 0, 5, 5});
    RoutedWin* other = Add(main, 2, {10, 0, 20, 10});
    // While the count is above zero, DestroyWindow only marks a window, so the panel is still
    // valid after the next call.
    manager->IncrementBusyCount();
    manager->DestroyWindow(panel);
    EXPECT_TRUE(manager->IsWindowValid(panel));
    // Detached and freed while the manager is still busy.
    ASSERT_TRUE(main->ChildDeleteAbsolute(panel));
    EXPECT_EQ(deaths, (std::vector<uint32>{1, 3}));
    // Both look through the list the freed panel was on.
    manager->DestroyWindow(other);
    // The child is already freed, so only its address may be used here. It is no longer a known
    // window, and the call adds nothing to the deaths.
    manager->DestroyWindow(child);
    EXPECT_EQ(manager->DecrementBusyCount(), 0);
    EXPECT_EQ(deaths, (std::vector<uint32>{1, 3, 2}));
}

TEST_F(WindowManager, TheCaptureGetsTheMouseInItsOwnCoordinates)
{
    RoutedWin* captor = Add(main, 1, {50, 50, 60, 60});
    Add(main, 2, {0, 0, 20, 20});
    ASSERT_TRUE(manager->HBSetCapture(captor));
    EXPECT_EQ(Types(1), (std::vector<uint32>{cHBMessage::CaptureChanged}));

    // The point (10, 5) lies over window 2, but the capture takes it. Seen from the captor's
    // corner at (50, 50) it is (-40, -45), so captured coordinates can be negative.
    cHBMessage move = cHBMessage::Mouse(cHBMessage::MouseMove, 10, 5, 0);
    manager->ProcessMouseMessage(move);
    EXPECT_TRUE(Types(2).empty());
    ASSERT_EQ(log.back().window, 1u);
    EXPECT_EQ(log.back().message.MouseX(), -40);
    EXPECT_EQ(log.back().message.MouseY(), -45);

    // Letting go moves the pointer where it is, through the platform queue.
    EXPECT_TRUE(manager->HBReleaseCapture(captor));
    EXPECT_EQ(manager->HBGetCapture(), nullptr);
    ASSERT_EQ(manager->platformQueue.size(), 1u);
    EXPECT_EQ(manager->platformQueue.back().mType, uint32(cHBMessage::MouseMove));
    // The position is packed with y in the high 16 bits and x in the low ones: 5 * 65536 + 10 =
    // 327690.
    EXPECT_EQ(manager->platformQueue.back().mData2, uint64(int64(5 << 16 | 10)));
}

TEST_F(WindowManager, FocusMovesOnlyToWindowsThatAcceptItAndNullClearsIt)
{
    RoutedWin* a = Add(main, 1, {0, 0, 10, 10});
    RoutedWin* refusing = Add(main, 2, {10, 0, 20, 10});
    refusing->SetFlag(cIHBWin::AcceptFocus, false);
    EXPECT_EQ(manager->HBSetFocus(a), a);
    // The refused request answers the window that still has the focus, and neither window gets a
    // message about it.
    EXPECT_EQ(manager->HBSetFocus(refusing), a);
    EXPECT_EQ(manager->HBSetFocus(nullptr), nullptr);
    ASSERT_EQ(Types(1), (std::vector<uint32>{cHBMessage::SetFocus, cHBMessage::KillFocus}));
    // KillFocus carries the window that takes over, which is 0 when the focus is cleared.
    EXPECT_EQ(log.back().message.mData1, 0u);
    EXPECT_TRUE(Types(2).empty());
}

TEST_F(WindowManager, AnUnhandledKeyGoesUpTheChainAndToEveryKeyFilter)
{
    RoutedWin* panel = Add(main, 1, {0, 0, 50, 50});
    RoutedWin* field = Add(panel, 2, {0, 0, 10, 10});
    manager->HBSetFocus(field);
    NotingFilter first;
    NotingFilter second;
    manager->HBRegisterKeyFilter(&first);
    // Registering the same filter twice is refused; otherwise it would note each notice twice.
    EXPECT_FALSE(manager->HBRegisterKeyFilter(&first));
    manager->HBRegisterKeyFilter(&second);

    cHBMessage key{cHBMessage::KeyDown, 'Q', 0, 0};
    EXPECT_FALSE(manager->ProcessKeyboardMessage(key));
    const std::vector<uint32> notices{cHBMessage::KeyPreview, cHBMessage::KeyUnhandled};
    EXPECT_EQ(first.seen, notices);
    EXPECT_EQ(second.seen, notices);
    // KeyDown goes to the focused window alone, while the preview before it and the unhandled
    // notice after it also reach the panel above.
    EXPECT_EQ(Types(2), (std::vector<uint32>{cHBMessage::SetFocus, cHBMessage::KeyPreview,
                                             cHBMessage::KeyDown, cHBMessage::KeyUnhandled}));
    EXPECT_EQ(Types(1), notices);
    // The keyboard state records the key even though no window handled it.
    EXPECT_TRUE(manager->GetKeyboard()->IsKeyDown('Q'));
    // The filters are locals that the manager knows by address, so they are taken out before they
    // go out of scope.
    manager->HBUnregisterKeyFilter(&first);
    manager->HBUnregisterKeyFilter(&second);
}

// A page inside a panel that goes out of sight must not keep the keys: they
// go where the panel reports to, and a shortcut no one takes climbs from
// there. Hiding a window that holds no focus leaves the focus where it is.
TEST_F(WindowManager, HidingAWindowTakesTheFocusOutOfItsChildren)
{
    RoutedWin* view = Add(main, 1, {0, 0, 100, 100});
    RoutedWin* panel = Add(view, 2, {0, 0, 50, 50});
    RoutedWin* list = Add(panel, 3, {0, 0, 40, 40});
    RoutedWin* page = Add(list, 4, {0, 0, 30, 30});
    RoutedWin* field = Add(view, 5, {60, 0, 90, 10});
    // Both key takers would swallow the key, so the unhandled notice at the view shows that the
    // focus went to neither of them.
    page->mbTakesKeys = true;
    field->mbTakesKeys = true;

    manager->HBSetFocus(field);
    panel->HideWindow();
    EXPECT_EQ(manager->HBGetFocus(), field) << "hiding a window moved a focus it did not hold";

    panel->ShowWindow();
    manager->HBSetFocus(page);
    panel->HideWindow();
    // The focus skips the list and the panel, which are out of sight too, and lands on the panel's
    // parent.
    EXPECT_EQ(manager->HBGetFocus(), view);
    cHBMessage key{cHBMessage::KeyDown, 'X', 0, 0};
    manager->ProcessKeyboardMessage(key);
    EXPECT_EQ(Types(1).back(), cHBMessage::KeyUnhandled) << "the key did not reach the view's shortcuts";
    EXPECT_EQ(Types(4).back(), cHBMessage::KillFocus);
}

TEST_F(WindowManager, AModalWindowKeepsTheMouseAndReturnsItsResult)
{
    RoutedWin* outside = Add(main, 1, {0, 0, 20, 20});
    auto* dialog = new RoutedWin(manager, log, deaths);
    // Keeps the dialog alive across the modal run, which attaches it to the main window and takes
    // it off again, so it can still be examined afterwards.
    cJXAutoRefCount<cIHBWin> held(dialog);
    dialog->SetID(2);
    dialog->SetArea(40, 40, 60, 60);
    // Puts the pointer over the outside window before the dialog opens. The log position taken
    // next leaves this delivery out of the check at the end.
    cHBMessage hover = cHBMessage::Mouse(cHBMessage::MouseMove, 5, 5, 0);
    manager->ProcessMouseMessage(hover);
    const size_t before = log.size();

    manager->steps = {[&]
                      {
                          EXPECT_TRUE(manager->IsModal());
                          EXPECT_TRUE(dialog->GetFlag(cIHBWin::Modal));
                          EXPECT_EQ(dialog->GetParentWin(), main);
                          for (uint32 type : {cHBMessage::MouseDownL, cHBMessage::MouseMove})
                          {
                              cHBMessage outsideClick = cHBMessage::Mouse(type, 5, 5, 0);
                              EXPECT_FALSE(manager->ProcessMouseMessage(outsideClick));
                          }
                          // Only queues the end; the loop finds it after this step has returned
                          // and hands 42 back through DoModalWin.
                          manager->EndModal(dialog, 42);
                      }};
    EXPECT_EQ(manager->DoModalWin(dialog), 42u);
    for (size_t i = before; i < log.size(); ++i)
        EXPECT_NE(log[i].window, 1u) << log[i].message.mType;
    EXPECT_EQ(dialog->GetParentWin(), nullptr);
    EXPECT_FALSE(manager->IsModal());
    EXPECT_TRUE(manager->IsWindowValid(outside));
}

TEST_F(WindowManager, AnOuterDialogEndDuringAnInnerLoopEndsTheOuterLoopRightAfter)
{
    RoutedWin* outer = Add(main, 1, {0, 0, 50, 50});
    RoutedWin* inner = Add(outer, 2, {0, 0, 10, 10});
    uint64 innerResult = 0;
    // The first step runs in the outer loop and opens the inner one, whose loop then runs the
    // second step at depth 2.
    manager->steps = {[&] { innerResult = manager->DoModalWin(inner); },
                      [&]
                      {
                          // The outer end is queued first, so the inner loop meets it before its
                          // own. It defers the 7 and returns 3, and the outer run then still ends
                          // with 7 instead of the failure value.
                          manager->EndModal(outer, 7);
                          manager->EndModal(inner, 3);
                      }};
    EXPECT_EQ(manager->DoModalWin(outer), 7u);
    EXPECT_EQ(innerResult, 3u);
    EXPECT_EQ(manager->GetModalNestCount(), 0);
}

TEST_F(WindowManager, AModalLoopThatCannotRunAnswersTheFailureValue)
{
    auto* refusing = new RoutedWin(manager, log, deaths);
    cJXAutoRefCount<cIHBWin> held(refusing);
    // One run has no window at all and the other has a window whose Init fails. Both leave the
    // modal count as it was.
    refusing->mbRefuseInit = true;
    EXPECT_EQ(manager->DoModalWin(nullptr), cHBWinMgrBase::kModalFailed);
    EXPECT_EQ(manager->DoModalWin(refusing), cHBWinMgrBase::kModalFailed);
    EXPECT_FALSE(manager->IsModal());
}

TEST_F(WindowManager, OtherThreadsPostWhileTheMainThreadDelivers)
{
    RoutedWin* target = Add(main, 1, {0, 0, 10, 10});
    constexpr int kPerThread = 200;
    std::vector<std::thread> posters;
    for (int t = 0; t < 3; ++t)
        posters.emplace_back(
            [&]
            {
                for (int i = 0; i < kPerThread; ++i)
                    manager->PostMessageToTarget(target, kPing, uint64(i), 0, 0);
            });
    // These ticks overlap with the posting threads, so how many messages each one delivers varies
    // from run to run.
    for (int i = 0; i < 50; ++i)
        manager->OnTick(uint32(i));
    for (std::thread& poster : posters)
        poster.join();
    // Everything is posted once the threads have joined, so this last tick delivers whatever is
    // left. The total has to be 3 * 200 = 600, with none lost and none doubled. The log needs no
    // lock, as only ticks on this thread write to it.
    manager->OnTick(99);
    EXPECT_EQ(Types(1).size(), size_t(3 * kPerThread));
}
} // namespace
