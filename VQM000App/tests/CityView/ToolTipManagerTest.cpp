/*
 * Sends tool tip messages to the game's tip manager and reads the result from a recording call-out
 * box. A tip first waits as pending; when the manual timer fires, a message goes through the
 * server, and on its delivery the manager shows the box at the cursor. Nothing moves on by itself:
 * a test fires the timer and delivers the messages. The manager, the window manager and the test's
 * own listener share one message server.
 */
#include "HBFrame/HBWin/Controls/tHBTipInfo.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/Panel/cVQMToolTipManager.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Callout/VQMWinCalloutBoxes.h"
#include "VQMUI/tests/TestCalloutBox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// The box maker is handed over as a plain function, which cannot carry a fixture with it, so the
// current box is reached through this pointer. It is set in SetUp and cleared in TearDown.
cQueryTestCalloutBox* sTipBox = nullptr;

cIVQMWinCalloutBox* MakeTipBox()
{
    return sTipBox;
}

// The manager on message server 1 and a window manager, with a recording
// call-out box and a manual timer.
struct GameToolTips : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        sTipBox = &box;
        VQMWinCalloutBoxes::Set(MakeTipBox);
        WL::spPreferences = &preferences;
        manager = new cVQMToolTipManager;
        // Taken straight after the manager is made, while the manager's timer is still the last
        // one created. Another timer made in between would be picked up in its place.
        timer = timers.Last();
        ASSERT_TRUE(manager->Init(nullptr, 3, 1));
        // A second listener for the timer's message, which lets a test count the firings that
        // arrive apart from what the manager does with them.
        notices =
            std::make_unique<cServerNotes>(server, std::vector<uint32>{cVQMToolTipManager::kTipTimerExpired});
    }
    void TearDown() override
    {
        // The listener leaves while the server is still running.
        notices = nullptr;
        // The subscriptions hold the manager until it shuts down, as the
        // application has it do before letting it go.
        manager->Shutdown();
        manager = nullptr;
        WL::spPreferences = nullptr;
        VQMWinCalloutBoxes::Set(nullptr);
        sTipBox = nullptr;
        ControlTestBed::TearDown();
    }

    void Rest(const char* text, uint32 type = cIHBWinToolTipMgr::kTipStart)
    {
        cJXString words(text);
        // The message carries only the address of this local, which in turn points at the local
        // string. Both must outlive the delivery, so the messages are delivered before the
        // function returns.
        tHBTipInfo info;
        info.text = &words;
        server->MessageSend(cHBMessage{type, reinterpret_cast<uint64>(&info), 0, 0});
        Deliver();
    }
    void MoveCursor(int32 x, int32 y)
    {
        cHBMessage move{cHBMessage::MouseMove, uint64(x), uint64(y), 0};
        windows->ProcessMouseMessage(move);
    }
    bool Fire()
    {
        // Firing only posts a message; the manager sees it in Deliver. The result tells whether
        // the timer fired at all.
        const bool fired = timer->Fire();
        Deliver();
        return fired;
    }

    cQueryTestCalloutBox box;
    VQMPreferences preferences;
    cJXAutoRefCount<cVQMToolTipManager> manager;
    cManualTimer* timer = nullptr;
    std::unique_ptr<cServerNotes> notices;
};
} // namespace

// The tip is split at its first bar, so "a|b|c" gives the title "a" and the text "b|c". The titled
// form needs expanded tips switched on and both parts filled; otherwise a single line is shown,
// made of the head or, when that is empty, of the tail.
TEST_F(GameToolTips, HeadAndTailMakeAOneLineTipOrATitledOne)
{
    using tAvoid = std::array<int32, 4>;
    const tAvoid plain{-4, -4, 20, 20};
    const tAvoid expanded{-28, -28, 28, 28};
    const struct
    {
        const char* tip;
        bool expandedTips;
        const char* title;
        const char* text;
        tAvoid avoid;
        std::pair<int32, int32> margins;
    } cases[] = {
        {"Road|Lays roads between cells", false, "", "Road", plain, {5, 3}},
        {"Road|Lays roads between cells", true, "Road", "Lays roads between cells", expanded, {8, 8}},
        {"|Only the tail", false, "", "Only the tail", plain, {5, 3}},
        {"|Only the tail", true, "", "Only the tail", plain, {5, 3}},
        {"No tail", true, "", "No tail", plain, {5, 3}},
        {"Trailing bar|", true, "", "Trailing bar", plain, {5, 3}},
        {"a|b|c", true, "a", "b|c", expanded, {8, 8}},
    };
    // All rows use the same box, so a title left over from the row before would be noticed where
    // an empty one is expected.
    for (const auto& entry : cases)
    {
        preferences.mbExpandedToolTips = entry.expandedTips;
        Rest(entry.tip);
        EXPECT_EQ(box.mTitle, entry.title) << entry.tip << " expanded " << entry.expandedTips;
        EXPECT_EQ(box.mText, entry.text) << entry.tip << " expanded " << entry.expandedTips;
        EXPECT_EQ(box.mAvoid, entry.avoid) << entry.tip << " expanded " << entry.expandedTips;
        EXPECT_EQ(box.mMargins, entry.margins) << entry.tip << " expanded " << entry.expandedTips;
    }
    EXPECT_EQ(box.mTextStyle, cVQMToolTipManager::kTextFontStyle);
    EXPECT_EQ(box.mTitleStyle, cVQMToolTipManager::kTitleFontStyle);
}

TEST_F(GameToolTips, APendingTipFollowsTheCursorOnEveryFiringUntilHidden)
{
    Rest("Zone|Marks land for growth");
    EXPECT_FALSE(box.IsVisible());
    EXPECT_EQ(timer->mPeriod, cVQMToolTipManager::kTimerPeriod);
    MoveCursor(40, 50);
    ASSERT_TRUE(Fire());
    EXPECT_TRUE(box.IsVisible());
    EXPECT_EQ(box.mPoint, (std::pair<int, int>{40, 50}));
    MoveCursor(41, 70);
    // The timer keeps running after the tip is shown, and a later firing moves the visible box to
    // the new cursor position.
    ASSERT_TRUE(Fire());
    EXPECT_EQ(box.mPoint, (std::pair<int, int>{41, 70}));

    for (const uint32 hide : {cIHBWinToolTipMgr::kTipHide, cIHBWinToolTipMgr::kTipHideAny})
    {
        // The tip is started again for each of the two hide messages, since the first one ended
        // it.
        Rest("Zone|Marks land for growth");
        Fire();
        server->MessageSend(cHBMessage{hide, 0, 0, 0});
        // Checked without a Deliver in between: hiding takes effect while the message is being
        // sent.
        EXPECT_FALSE(box.IsVisible());
        EXPECT_FALSE(manager->IsTipPending());
        EXPECT_FALSE(timer->IsRunning());
    }
    // A firing already queued when the tip was hidden brings nothing back.
    server->MessagePost(cHBMessage{cVQMToolTipManager::kTipTimerExpired, 0, 0, 0}, false);
    Deliver();
    EXPECT_FALSE(box.IsVisible());
}

TEST_F(GameToolTips, ARatingBoardTipShowsWithoutWaitingAndOnlyItsHeadCounts)
{
    // The timer is never fired in this test. The board's name in the head shows the tip at once,
    // while the same name in the tail leaves it waiting.
    Rest("Rated by the ESRB|Content");
    Deliver();
    EXPECT_TRUE(box.IsVisible());

    // Hides the first tip, which would otherwise still be visible at the last check.
    server->MessageSend(cHBMessage{cIHBWinToolTipMgr::kTipHideAny, 0, 0, 0});
    Rest("Ratings|See the ESRB site");
    Deliver();
    EXPECT_FALSE(box.IsVisible());
}

TEST_F(GameToolTips, ColourRequestsAreLeftUnansweredAndShutdownUnsubscribes)
{
    cHBMessage colour{cIHBWinToolTipMgr::kTipTextColor, 0, 0xFF0000, 0};
    EXPECT_FALSE(manager->DoMessage(colour));
    // A tip message without tip data must be accepted and not read through the null pointer.
    cHBMessage empty{cIHBWinToolTipMgr::kTipStart, 0, 0, 0};
    EXPECT_TRUE(manager->DoMessage(empty));

    ASSERT_TRUE(manager->Shutdown());
    // Emptied first, so any text found afterwards must have come from the tip sent after the
    // shutdown.
    box.mText.clear();
    Rest("Ignored|after shutdown");
    EXPECT_EQ(box.mText, "");
}

// The timer thread posts while the main thread delivers: every firing
// arrives as a message of its own.
TEST_F(GameToolTips, FiringsPostedFromAnotherThreadAllArrive)
{
    Rest("Bulldoze|Clears a cell");
    constexpr int kFirings = 200;
    // Written by one thread and read by the other, so it has to be atomic.
    std::atomic<bool> done{false};
    std::thread timerThread(
        [&]
        {
            for (int i = 0; i < kFirings; ++i)
                timer->Fire();
            done = true;
        });
    while (!done)
        Deliver();
    timerThread.join();
    // The loop may end before the last firings are picked up. After the join nothing more is
    // posted, so this one delivery collects the rest.
    Deliver();
    // An exact count: firings merged into one message would make it fall short of 200.
    EXPECT_EQ(notices->Params(cVQMToolTipManager::kTipTimerExpired).size(), size_t(kFirings));
    EXPECT_TRUE(box.IsVisible());
}
