/*
 * These tests run the news ticker on a small window tree, with advice fed in as messages and time
 * moved on by hand. Send delivers an activation or deactivation at once, while a flip is posted to
 * the message server and takes effect only when OnTick delivers it. Flips fill the strip's three
 * lines and then scroll, and the pane lists the same advice in full. Most tests call the timer's
 * callback themselves; the last one lets SDL's timer thread do it.
 */
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/SDLTimerSubsystem.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Advice/cVQMNewsTickerWinProc.h"
#include "VQMUI/Advice/cVQMWinAdviceList.h"
#include "VQMUI/tests/FakeAdvice.h"
#include "VQMUI/tests/FakeHTMLView.h"

#include <chrono>
#include <set>

namespace
{
using NT = cVQMNewsTickerWinProc;

// The strip with its viewport, flipper list and News buttons, and the pane
// with its body list and Close button, under the test's parent, as the
// layout places them.
struct NewsTicker : ControlTestBed
{
    void SetUp() override
    {
        // The director is registered with a list that outlasts the single test, so it is static
        // and added only once.
        static cFakeHTMLViewDirector views;
        static bool added = false;
        if (!added)
            JXGetCOMDllDirector()->AddDirector(&views);
        added = true;
        ControlTestBed::SetUp();
        ASSERT_TRUE(server2->Init());
        // The server is started and published before the ticker is set up, because advice and
        // flips both reach the ticker through it.
        WL::spMS2 = server2;
        strip = Add(parent, new cHBWinGen, NT::kStrip);
        cIHBWin* viewport = Add(strip, new cHBWinGen, NT::kViewport);
        viewport->SetArea(0, 0, 200, 100);
        flipper = new cVQMWinAdviceList;
        Add(viewport, flipper, NT::kFlipperList)->SetArea(0, 0, 200, 60);
        pane = Add(parent, new cHBWinGen, NT::kPane);
        body = new cVQMWinAdviceList;
        Add(pane, body, NT::kBodyList);
        for (uint32 button : NT::kPaneButtons)
            Add(strip, new cHBWinBtn, button);
        Add(pane, new cHBWinBtn, NT::kClosePaneButton);
        ticker = new NT;
        cJXAutoRefCount<cIHBWinGen> general;
        ASSERT_TRUE(strip->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()));
        ASSERT_TRUE(ticker->Init(general));
        ticker->ShowTicker();
    }
    void TearDown() override
    {
        // The ticker is shut down first, while the server and the windows it uses are still there;
        // the window tree goes last.
        ticker->Shutdown();
        ticker = nullptr;
        WL::spMS2 = nullptr;
        server2->Shutdown();
        ControlTestBed::TearDown();
    }
    // Holds a reference to the new window while it is handed over, and drops it on return. From
    // then on the parent keeps the child, so the plain pointer returned is good only as long as
    // the child stays in the tree.
    static cIHBWin* Add(cIHBWin* under, cIHBWin* child, uint32 id)
    {
        cJXAutoRefCount<cIHBWin> held(child);
        child->SetID(id);
        under->ChildAdd(child);
        return child;
    }
    void Send(uint32 type, cIHBUnknown* carried = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        if (carried)
            message->SetIHBUnknown(carried);
        server2->MessageSend(message);
    }
    // Posts a flip as the timer does and delivers it.
    void Tick()
    {
        NT::NewsTickCallback(ticker.operator->());
        server2->OnTick(1);
    }
    // Waits out a scroll or the pause after a flip, then flips once.
    void Flip()
    {
        // A scroll takes several ticks, and the limit of 100 keeps one that never ends from
        // hanging the test. The tick after the loop does the flip itself.
        for (int ticks = 0; ticks < 100 && ticker->GetScrollOffset() != 0; ++ticks)
            Tick();
        Tick();
    }
    // Collects whatever stands in the three lines after each flip. Which line an advice is in does
    // not matter, only that it was seen at all.
    std::set<cIVQMAdvice*> ShownOver(int flips)
    {
        std::set<cIVQMAdvice*> shown;
        for (int flip = 0; flip < flips; ++flip)
        {
            Flip();
            for (uint32 line = 0; line < 3; ++line)
                if (ticker->GetLine(line))
                    shown.insert(ticker->GetLine(line));
        }
        return shown;
    }
    // Hands the command straight to the ticker, without passing through the strip's own message
    // handling.
    void Command(uint32 id)
    {
        cHBMessage message{cHBMessage::Command, cHBMessage::kStandardNotification, id, 0};
        ticker->DoWinProcMessage(strip, message);
    }

    cJXAutoRefCount<cHBMessageServer2> server2{new cHBMessageServer2};
    cIHBWin* strip = nullptr;
    cIHBWin* pane = nullptr;
    cVQMWinAdviceList* flipper = nullptr;
    cVQMWinAdviceList* body = nullptr;
    cJXAutoRefCount<NT> ticker;
    // Outlive the ticker, which holds them until its shutdown.
    cFakeAdvice first{1, 3, 30, "first"}, second{1, 3, 30, "second"};
    // Urgent, close and low have 60, 59 and 58, so that the limit of 59 falls between the last
    // two.
    cFakeAdvice urgent{1, 0, 60, "urgent"}, close{1, 3, 59, "close"}, low{1, 3, 58, "low"};
    cFakeAdvice hidden{1, 3, 40, "hidden"};
};
} // namespace

TEST_F(NewsTicker, OneAdviceStaysInTheFirstLineAndNeverScrolls)
{
    Send(NT::kAdviceActivated, &first);
    EXPECT_EQ(ticker->GetTimerPeriod(), NT::kFlipPeriod);
    for (int flip = 0; flip < 5; ++flip)
    {
        Flip();
        EXPECT_EQ(ticker->GetLine(0), &first);
        EXPECT_EQ(ticker->GetLine(1), nullptr);
        EXPECT_FALSE(ticker->GetScrolled());
    }
    ASSERT_EQ(flipper->GetEntries().size(), 3u);
    EXPECT_NE(std::string(flipper->GetEntries()[0].title.ToChar()).find("first"), std::string::npos);
}

TEST_F(NewsTicker, TwoAdvicesTakeTurnsNewestFirst)
{
    Send(NT::kAdviceActivated, &first);
    Send(NT::kAdviceActivated, &second);
    Send(NT::kAdviceActivated, &second); // already queued: nothing changes
    EXPECT_EQ(ticker->GetQueueLength(), 2u);
    Flip();
    EXPECT_EQ(ticker->GetLine(0), &second);
    Flip();
    EXPECT_EQ(ticker->GetLine(1), &first);
    Flip();
    Flip();
    EXPECT_TRUE(ticker->GetScrolled());
    cIVQMAdvice* last = ticker->GetLine(2);
    Flip();
    EXPECT_TRUE(ticker->GetScrolled());
    // After each scroll the bottom line must hold the other advice, which shows that the two still
    // alternate once the lines are full.
    EXPECT_NE(ticker->GetLine(2), last);
    EXPECT_NE(ticker->GetLine(2), nullptr);
}

TEST_F(NewsTicker, AnUrgentAdviceLeavesOnlyThoseOfFiftyNineOrMore)
{
    for (cFakeAdvice* advice : {&low, &close, &urgent})
        Send(NT::kAdviceActivated, advice);
    // Eight flips give each of the three advices more than one turn, so low is missing because it
    // was left out and not for want of time.
    const std::set<cIVQMAdvice*> shown = ShownOver(8);
    EXPECT_TRUE(shown.contains(&urgent));
    EXPECT_TRUE(shown.contains(&close));
    EXPECT_FALSE(shown.contains(&low));
}

TEST_F(NewsTicker, AdviceKeptOutStaysOutAndThePaneDropsWhatIsNoLongerCurrent)
{
    // The flag has to be set before the message, as the ticker decides on arrival whether an
    // advice joins the queue.
    hidden.SetFlags(NT::kKeptOutFlag, true);
    Send(NT::kAdviceActivated, &hidden);
    Send(NT::kAdviceActivated, &first);
    Send(NT::kAdviceActivated, &second);
    EXPECT_EQ(ticker->GetQueueLength(), 2u);
    EXPECT_EQ(ShownOver(4).count(&hidden), 0u);

    // Ending an advice takes both steps, clearing its flag and then telling the ticker. It is the
    // newest and so entry 0 of the body list, where the grey 8e9499 marks it.
    second.SetFlags(NT::kCurrentFlag, false);
    Send(NT::kAdviceDeactivated, &second);
    ASSERT_EQ(body->GetEntries().size(), 2u) << "a deactivated advice stays, greyed, until the pane opens";
    EXPECT_NE(std::string(body->GetEntries()[0].body.ToChar()).find("8e9499"), std::string::npos);
    // Opening the pane is what clears out ended advice, from the queue as well as from the list.
    Command(NT::kPaneButtons[0]);
    EXPECT_TRUE(ticker->IsPaneOpen());
    EXPECT_EQ(ticker->GetQueueLength(), 1u);
    ASSERT_EQ(body->GetEntries().size(), 1u);
    EXPECT_EQ(body->GetEntries()[0].advice, &first);
    Command(NT::kClosePaneButton);
    EXPECT_FALSE(ticker->IsPaneOpen());
}

// The pane's buttons report to the ticker where the layout puts them, and
// however the pane closes, by its Close button, its close box or Escape, it
// stays for the News buttons, which open it again in front of a panel
// opened meanwhile.
TEST_F(NewsTicker, ThePaneClosesEveryWayAndTheNewsButtonsOpenItAgainInFront)
{
    for (uint32 button : {NT::kPaneButtons[0], NT::kPaneButtons[1], NT::kClosePaneButton})
        EXPECT_EQ(parent->GetChildWindowFromIDRecursive(button)->GetNotificationTarget(), strip)
            << std::hex << button;
    cJXAutoRefCount<cIHBWinGen> general;
    ASSERT_TRUE(strip->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()));
    EXPECT_FALSE(general->GetWinGenFlag(cIHBWinGen::kCloseOnEscape)) << "Escape would delete the strip";
    // Pane and panel cover the same area, so only their order decides which is seen.
    pane->SetArea(0, 0, 100, 100);
    cIHBWin* panel = Add(parent, new cHBWinGen, 0x5151);
    panel->SetArea(0, 0, 100, 100);
    // A window that may not be raised is the hard case: opening has to bring the pane to the front
    // all the same and leave the flag off afterwards.
    pane->SetFlag(cIHBWin::Raisable, false);
    const struct
    {
        const char* way;
        uint32 news;
        cHBMessage closing;
        bool toPane;
    } cases[] = {
        {"Close",
         NT::kPaneButtons[0],
         {cHBMessage::Command, cHBMessage::kStandardNotification, NT::kClosePaneButton, 0},
         false},
        {"close box",
         NT::kPaneButtons[1],
         {cHBMessage::Command, cHBMessage::kStandardNotification, cIHBWinGen::kCloseButtonID, 0},
         true},
        {"Escape", NT::kPaneButtons[0], {cHBMessage::KeyDown, 27, 0, 0}, true},
    };
    for (const auto& row : cases)
    {
        // Covers the pane's place before each round, so that every opening has to bring the pane
        // forward anew.
        panel->PullToFront();
        cHBMessage pressed{cHBMessage::Command, cHBMessage::kStandardNotification, row.news, 0};
        strip->DoMessage(pressed);
        EXPECT_TRUE(ticker->IsPaneOpen()) << row.way;
        EXPECT_TRUE(pane->IsVisible()) << row.way;
        cIHBWin* seen = parent->GetChildWindowFromPoint(150, 150);
        // The window found at the point may be the pane or one of its children, such as the body
        // list; either means the pane is in front.
        EXPECT_TRUE(seen == pane || pane->IsWinInChildChain(seen)) << row.way << ": the pane opened behind";
        cHBMessage closing = row.closing;
        (row.toPane ? pane : strip)->DoMessage(closing);
        Deliver();
        EXPECT_FALSE(ticker->IsPaneOpen()) << row.way;
        EXPECT_FALSE(pane->IsVisible()) << row.way;
        // An assertion that stops the test, because the next line and the later rows use the
        // pane's pointer, which would dangle if closing had deleted it.
        ASSERT_TRUE(parent->ChildExists(pane)) << row.way << " deleted the pane";
        EXPECT_FALSE(pane->GetFlag(cIHBWin::Raisable)) << row.way;
    }
}

// The news shows what a current advice says now, figures and all, not what
// it said when it came; an advice that ended keeps its last words.
TEST_F(NewsTicker, ThePaneShowsWhatEachCurrentAdviceSaysNow)
{
    first.mText = "Funds 100";
    second.mText = "Funds 90";
    Send(NT::kAdviceActivated, &first);
    Send(NT::kAdviceActivated, &second);
    // The refreshed texts are what both advices would say now, while mText is what they said on
    // arrival.
    first.mRefreshedText = "Funds 250";
    second.mRefreshedText = "Funds 80";
    second.SetFlags(NT::kCurrentFlag, false);
    // Set to zero here so that only updates asked for after the advice ended are counted; there
    // must be none.
    second.mTextUpdates = 0;
    Send(NT::kAdviceDeactivated, &second);
    ASSERT_EQ(body->GetEntries().size(), 2u);
    for (const auto& entry : body->GetEntries())
    {
        const std::string text = entry.body.ToChar();
        // Only the current advice has moved on, to 250. The ended one stays at 90, although a
        // refresh would have given 80.
        EXPECT_NE(text.find(entry.advice == &first ? "Funds 250" : "Funds 90"), std::string::npos) << text;
    }
    EXPECT_EQ(second.mTextUpdates, 0);
}

TEST_F(NewsTicker, AFlipPostedForAnotherTickerLeavesThisOneAlone)
{
    Send(NT::kAdviceActivated, &first);
    cJXAutoRefCount<NT> other(new NT);
    NT::NewsTickCallback(other.operator->());
    server2->OnTick(1);
    EXPECT_EQ(ticker->GetLine(0), nullptr);
    Tick();
    EXPECT_EQ(ticker->GetLine(0), &first);
}

// The ticker's timer is SDL's, which calls back on its own thread.
struct NewsTickerOnSDLTimers : NewsTicker
{
    void SetUp() override
    {
        // Takes out any timers set for the tests before the ticker starts its own, so that it gets
        // the real ones.
        HBWinCallbackTimers::Set(nullptr);
        NewsTicker::SetUp();
    }

    // The test framework runs TearDown before it destroys the fixture, so the ticker has stopped
    // its timer by the time SDL's timers go.
    SDLTimerSubsystem sdlTimers;
};

// The timer thread only posts; the scroll moves where the main thread
// delivers the posts.
TEST_F(NewsTickerOnSDLTimers, TheTimerThreadOnlyPostsTheFlip)
{
    // Two advices are needed, since a single one never scrolls.
    Send(NT::kAdviceActivated, &first);
    Send(NT::kAdviceActivated, &second);
    // The fourth flip scrolls; its first step sets the timer to the
    // scroll's pace, and the timer's ticks take the rest.
    for (int flip = 0; flip < 4; ++flip)
        Flip();
    ASSERT_TRUE(ticker->GetScrolled());
    Tick();
    ASSERT_EQ(ticker->GetTimerPeriod(), NT::kScrollPeriod);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // From here nothing calls the callback by hand: the timer thread posts and this loop delivers
    // on the main thread. The deadline of five seconds ends the wait if no posts arrive.
    while (ticker->GetScrollOffset() != 0 && std::chrono::steady_clock::now() < deadline)
        server2->OnTick(1);
    EXPECT_EQ(ticker->GetScrollOffset(), 0) << "the scroll did not end";
    // Once the scroll is over the timer must go back to the slow pace, or the next flip would come
    // far too soon.
    EXPECT_EQ(ticker->GetTimerPeriod(), NT::kFlipPeriod);
}
