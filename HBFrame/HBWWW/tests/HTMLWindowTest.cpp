#include "HBFrame/HBWWW/cHBWinHTML.h"
#include "HBFrame/HBWWW/tests/FakeHTMLDocument.h"
#include "HBFrame/HBWWW/tests/FakeWebSystem.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/Types/cJXSize.h"

#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <utility>

namespace
{
using tStatuses = std::vector<std::pair<uint64, uint64>>;

constexpr uint32 kKeyPageDown = 0x22, kKeyEnd = 0x23, kKeyHome = 0x24, kKeyDown = 0x28, kKeyR = 0x52;
constexpr uint32 kControl = 2;

// Counts its repaint requests.
class cCountedHTMLWin : public cHBWinHTML
{
public:
    bool InvalidateSelf() override
    {
        ++mnInvalidations;
        return cHBWinHTML::InvalidateSelf();
    }
    int mnInvalidations = 0;

protected:
    ~cCountedHTMLWin() override = default;
};

// Takes link jumps or not, keeping their text.
class cLinkTaker : public cNotedWin
{
public:
    bool DoMessage(cHBMessage& message) override
    {
        if (message.mType != cIHBWinHTML::kHTMLMsgLinkJump)
            return cNotedWin::DoMessage(message);
        mLinks.push_back(reinterpret_cast<cIHBString*>(message.mData2)->ToChar());
        return mbAccept;
    }
    bool mbAccept = true;
    std::vector<std::string> mLinks;

protected:
    ~cLinkTaker() override = default;
};

// A 200 x 100 HTML window in the bed's parent: its page shows in 174 x 92
// pixels (gutters 4, 4, 22, 4). Pages come from the fake document.
struct HTMLWindow : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        HTMLDocumentMaker::Set(&cFakeHTMLDocument::Make);
        Fresh();
    }
    // A new window and web system in place of the old ones.
    void Fresh()
    {
        if (html)
            parent->ChildDelete(html);
        parent->mMessages.clear();
        web = new cFakeWebSystem;
        html = new cCountedHTMLWin;
        redraw = timers.Last();
        html->SetArea(0, 0, 200, 100);
        ASSERT_TRUE(parent->ChildAdd(html));
        html->SetWWWSystem(web);
        ASSERT_TRUE(html->Init());
    }
    void TearDown() override
    {
        HTMLDocumentMaker::Set(nullptr);
        ControlTestBed::TearDown();
    }

    tStatuses Statuses() const
    {
        tStatuses statuses;
        for (const cHBMessage& message : parent->mMessages)
            if (message.mType == cIHBWinHTML::kHTMLMsgLoadStatus)
                statuses.emplace_back(message.mData2, message.mData3);
        return statuses;
    }
    std::string Shown()
    {
        std::string text;
        html->GetDocument(text);
        return text;
    }
    std::pair<int32, int32> Position()
    {
        int32 x = -1, y = -1;
        html->GetScrollPosition(x, y);
        return {x, y};
    }
    bool Load(const char* url) { return html->SetURL(cJXString(url), false); }

    cJXAutoRefCount<cFakeWebSystem> web{new cFakeWebSystem};
    cCountedHTMLWin* html = nullptr;
    cManualTimer* redraw = nullptr;
};

TEST_F(HTMLWindow, LoadsByAddressAndReloadsOnlyWhenForced)
{
    EXPECT_TRUE(Load("vqm://advice/1"));
    EXPECT_EQ(Statuses(), (tStatuses{{1, 0}}));
    ASSERT_EQ(web->mLoads.size(), 1u);
    EXPECT_TRUE(web->mLoads[0].newURL);
    EXPECT_TRUE(web->Answer(1, true, "300 500"));
    EXPECT_EQ(Statuses(), (tStatuses{{1, 0}, {2, 1}}));
    EXPECT_EQ(html->GetLoadStatus(), 2u);
    EXPECT_EQ(Shown(), "300 500");
    cJXString url;
    EXPECT_TRUE(html->GetURL(url));
    EXPECT_STREQ(url.ToChar(), "vqm://advice/1");

    EXPECT_TRUE(Load("vqm://advice/1"));
    EXPECT_EQ(web->mLoads.size(), 1u);
    EXPECT_TRUE(html->SetURL(cJXString("vqm://advice/1"), true));
    ASSERT_EQ(web->mLoads.size(), 2u);
    EXPECT_FALSE(web->mLoads[1].newURL);
    web->Answer(2, true, "300 600");
    html->HBOnKeyDown(kKeyR, kControl);
    ASSERT_EQ(web->mLoads.size(), 3u);
    EXPECT_EQ(web->mLoads[2].url, "vqm://advice/1");
    EXPECT_FALSE(web->mLoads[2].newURL);
}

TEST_F(HTMLWindow, ANewLoadCancelsTheRunningOne)
{
    Load("vqm://advice/1");
    Load("vqm://advice/2");
    EXPECT_EQ(Statuses(), (tStatuses{{1, 0}, {0, 1}, {1, 0}}));
    EXPECT_EQ(web->mCancelled, (std::vector<uint32>{1}));
    // The superseded job's late answer is not the page asked for.
    web->Answer(1, true, "100 100");
    EXPECT_EQ(html->GetLoadStatus(), 1u);
    web->Answer(2, true, "200 200");
    EXPECT_EQ(Shown(), "200 200");
}

TEST_F(HTMLWindow, AnImmediateAnswerArrivesBeforeSetURLReturns)
{
    web->mImmediate = true;
    web->mImmediateText = "300 500";
    EXPECT_TRUE(Load("vqm://tips/1"));
    EXPECT_EQ(Statuses(), (tStatuses{{1, 0}, {2, 1}}));
    EXPECT_EQ(html->GetLoadStatus(), 2u);
}

TEST_F(HTMLWindow, DropsAnswersItNoLongerWaitsFor)
{
    Load("vqm://advice/1");
    EXPECT_FALSE(html->CancelCurrentLoadRequest());
    EXPECT_TRUE(html->CancelCurrentLoadRequest());
    web->Answer(1, true, "300 500");
    EXPECT_EQ(html->GetLoadStatus(), 0u);
    EXPECT_EQ(Statuses(), (tStatuses{{1, 0}, {0, 1}}));
    std::string text;
    EXPECT_FALSE(html->GetDocument(text));
}

TEST_F(HTMLWindow, EndsEachLoadWithAStatusAndKeepsTheOldPageOnFailure)
{
    struct tCase
    {
        const char* first; // the page shown before, or none
        bool succeeded;
        const char* text;
        uint64 status;
        const char* shown;
    };
    const tCase cases[] = {
        {nullptr, true, "300 500", 2, "300 500"},
        {"100 100", true, "", 2, "100 100"},
        {nullptr, false, "", 0, ""},
        {"100 100", false, "", 2, "100 100"},
        // A page that does not parse is a failed load, not a hang at 1.
        {nullptr, true, "bad", 0, ""},
        {"100 100", true, "bad", 2, "100 100"},
    };
    for (const tCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.first ? c.first : "-") + " / " + c.text);
        Fresh();
        if (c.first)
        {
            ASSERT_TRUE(html->SetDocument(c.first, cJXString()));
        }
        parent->mMessages.clear();
        Load("vqm://advice/2");
        web->Answer(web->mnLastJob, c.succeeded, c.text);
        EXPECT_EQ(Statuses(), (tStatuses{{1, 0}, {c.status, 1}}));
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(HTMLWindow, RefusesLoadsItCannotStart)
{
    web->mbRefuse = true;
    EXPECT_TRUE(Load("ftp://nowhere/x"));
    EXPECT_EQ(Statuses(), (tStatuses{{1, 0}, {0, 1}}));
    EXPECT_FALSE(Load(""));
    html->SetWWWSystem(nullptr);
    EXPECT_FALSE(Load("vqm://advice/1"));
    cJXAutoRefCount<cHBWinHTML> loose(new cCountedHTMLWin);
    loose->SetWWWSystem(web);
    EXPECT_FALSE(loose->SetURL(cJXString("vqm://advice/1"), false));
}

TEST_F(HTMLWindow, ResolvesLinksAgainstThePagesBase)
{
    ASSERT_TRUE(html->SetDocument("300 500", cJXString("http://h/dir/a.htm")));
    EXPECT_EQ(Statuses(), (tStatuses{{2, 0}}));
    Load("b.htm");
    ASSERT_EQ(web->mLoads.size(), 1u);
    EXPECT_EQ(web->mLoads[0].url, "http://h/dir/b.htm");
    EXPECT_EQ(web->mLoads[0].type, uint32(cJXURL::kURLTypeHTTP));
}

TEST_F(HTMLWindow, ARealPageFillsItsAreaWithItsColourAndSetsItsBase)
{
    HTMLDocumentMaker::Set(nullptr);
    // A page that does not parse leaves the window empty.
    EXPECT_FALSE(html->SetDocument("<!DOCTYPE svg><html>", cJXString("http://h/dir/a.htm")));
    ASSERT_TRUE(
        html->SetDocument("<html><head><base href=\"http://h/tips/\"></head><body bgcolor=\"#336699\">Hi",
                          cJXString("http://h/dir/a.htm")));
    graphics->mScreen->Fill(0xFFFFFFFF, nullptr);
    html->InvalidateSelfAndParents();
    main->Plot();
    // The draw area is (100, 100) to (300, 200) on the screen, inside the
    // outline.
    EXPECT_EQ(graphics->ScreenRGB(150, 150), 0x336699u);
    EXPECT_EQ(graphics->ScreenRGB(298, 198), 0x336699u);
    EXPECT_EQ(graphics->ScreenRGB(99, 150), 0xFFFFFFu);
    Load("b.htm");
    ASSERT_EQ(web->mLoads.size(), 1u);
    EXPECT_EQ(web->mLoads[0].url, "http://h/tips/b.htm");
}

TEST_F(HTMLWindow, ScrollsByKeysAndWheelWithinThePage)
{
    ASSERT_TRUE(html->SetDocument("174 230", cJXString()));
    std::vector<int32> tops;
    for (int press = 0; press < 3; ++press)
    {
        html->HBOnKeyDown(kKeyPageDown, 0);
        tops.push_back(Position().second);
    }
    // Nine tenths of 92, then the page's bottom at the view's.
    EXPECT_EQ(tops, (std::vector<int32>{82, 138, 138}));
    html->HBOnKeyDown(kKeyHome, 0);
    EXPECT_EQ(Position(), std::make_pair(0, 0));
    html->HBOnKeyDown(kKeyEnd, 0);
    EXPECT_EQ(Position(), std::make_pair(0, 138));
    html->HBOnMouseWheel(5, 5, 0, 250);
    EXPECT_EQ(Position(), std::make_pair(0, 132));
    html->HBOnMouseWheel(5, 5, 0, -99);
    EXPECT_EQ(Position(), std::make_pair(0, 132));

    // Without keyboard scrolling the keys do nothing; the wheel still
    // scrolls and leaves the setting as it was.
    html->ClearFlag(cIHBWinHTML::kHTMLFlagKeyboardScrolling);
    html->HBOnKeyDown(kKeyHome, 0);
    EXPECT_EQ(Position(), std::make_pair(0, 132));
    html->HBOnMouseWheel(5, 5, 0, -100);
    EXPECT_EQ(Position(), std::make_pair(0, 135));
    EXPECT_FALSE(html->IsFlagSet(cIHBWinHTML::kHTMLFlagKeyboardScrolling));
    html->HBOnKeyDown(kKeyDown, 0);
    EXPECT_EQ(Position(), std::make_pair(0, 135));
}

// The wheel's largest turns either way scroll a view's height at most,
// 25 steps of 3 pixels, and stop at the page's ends.
TEST_F(HTMLWindow, TheWheelsExtremeTurnsScrollAViewAtMost)
{
    ASSERT_TRUE(html->SetDocument("174 230", cJXString()));
    std::vector<int32> tops;
    for (const int32 delta : {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX})
    {
        html->HBOnMouseWheel(5, 5, 0, delta);
        tops.push_back(Position().second);
    }
    EXPECT_EQ(tops, (std::vector<int32>{75, 138, 63, 0}));
}

// A NUL byte is part of the page, whichever way the page arrives.
TEST_F(HTMLWindow, APageKeepsTheBytesAfterANul)
{
    const std::string page("300 500\0 after", 14);
    Load("vqm://advice/2");
    web->Answer(web->mnLastJob, true, page);
    EXPECT_EQ(Shown(), page);
    ASSERT_TRUE(html->SetDocument(page + " again", cJXString()));
    EXPECT_EQ(Shown(), page + " again");
}

TEST_F(HTMLWindow, SetScrollPositionStaysWithinThePage)
{
    ASSERT_TRUE(html->SetDocument("300 230", cJXString()));
    EXPECT_TRUE(html->SetScrollPosition(1000, 1000));
    EXPECT_EQ(Position(), std::make_pair(126, 138));
    ASSERT_TRUE(html->SetDocument("50 50", cJXString()));
    EXPECT_TRUE(html->SetScrollPosition(20, 20));
    EXPECT_EQ(Position(), std::make_pair(0, 0));
    cJXSize size;
    EXPECT_TRUE(html->GetDocumentSize(size));
    EXPECT_EQ(size, (cJXSize{50, 50}));
}

TEST_F(HTMLWindow, PaintsAnOutlinedFilledPageWithOnlyAVerticalBar)
{
    ASSERT_TRUE(html->SetDocument("600 500", cJXString()));
    // The window's draw area is (100, 100) to (300, 200) on the screen.
    const auto seen = SeenBothWays(
        [&]
        {
            graphics->mScreen->Fill(0xFFFFFFFF, nullptr);
            html->InvalidateSelfAndParents();
            main->Plot();
            return std::vector<uint32>{graphics->ScreenRGB(100, 150), graphics->ScreenRGB(150, 100),
                                       graphics->ScreenRGB(150, 150), graphics->ScreenRGB(99, 150)};
        });
    for (const std::vector<uint32>& pixels : seen)
        EXPECT_EQ(pixels, (std::vector<uint32>{0, 0, 0xC0C0C0, 0xFFFFFF}));
    ASSERT_EQ(html->GetChildCount(), 1u);
    cFakeHTMLDocument* document = cFakeHTMLDocument::Last();
    ASSERT_NE(document, nullptr);
    EXPECT_GE(document->mBody.mnLayouts, 1);
    EXPECT_GE(document->mBody.mnDraws, 1);

    // A new page takes the bar away until its own layout needs one.
    ASSERT_TRUE(html->SetDocument("100 50", cJXString()));
    main->Plot();
    EXPECT_EQ(html->GetChildCount(), 0u);
}

TEST_F(HTMLWindow, ResizingLaysThePageOutAgainMovingDoesNot)
{
    ASSERT_TRUE(html->SetDocument("100 50", cJXString()));
    cJXSize size;
    html->GetDocumentSize(size);
    cFakeHTMLDocument* document = cFakeHTMLDocument::Last();
    html->SetArea(10, 10, 210, 110);
    EXPECT_TRUE(document->IsPageLayoutDone());
    html->SetArea(10, 10, 250, 110);
    EXPECT_FALSE(document->IsPageLayoutDone());
}

TEST_F(HTMLWindow, AClickedLinkGoesToTheTargetAndLoadsWhenAllowed)
{
    struct tCase
    {
        bool accept;
        bool follow;
        size_t loads;
    };
    const tCase cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}};
    for (const tCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.accept) + std::to_string(c.follow));
        Fresh();
        cJXAutoRefCount<cLinkTaker> taker(new cLinkTaker);
        taker->mbAccept = c.accept;
        html->SetNotificationTarget(taker);
        if (!c.follow)
            html->ClearFlag(cIHBWinHTML::kHTMLFlagFollowLinks);
        ASSERT_TRUE(html->SetDocument("300 500 link=vqm://advice/7", cJXString()));
        cJXSize size;
        html->GetDocumentSize(size);
        html->HBOnMouseDownL(14, 9, 0);
        html->HBOnMouseUpL(14, 9, 0);
        EXPECT_EQ(taker->mLinks, (std::vector<std::string>{"vqm://advice/7"}));
        ASSERT_EQ(web->mLoads.size(), c.loads);
        if (c.loads)
        {
            EXPECT_EQ(web->mLoads[0].url, "vqm://advice/7");
        }
        // Outside the link nothing happens.
        html->HBOnMouseUpL(120, 60, 0);
        EXPECT_EQ(taker->mLinks.size(), 1u);
        html->SetNotificationTarget(parent);
    }
}

TEST_F(HTMLWindow, FindsAndScrollsToAnchors)
{
    ASSERT_TRUE(html->SetDocument("300 500 link=x", cJXString()));
    cJXRect rect;
    EXPECT_FALSE(html->GetAnchorPosition(cJXString("top"), rect)); // not placed yet
    cJXSize size;
    html->GetDocumentSize(size);
    EXPECT_TRUE(html->GetAnchorPosition(cJXString("top"), rect));
    EXPECT_EQ(rect, (cJXRect{0, 0, 50, 20}));
    html->SetScrollPosition(0, 200);
    EXPECT_TRUE(html->ScrollToAnchor(cJXString("top")));
    EXPECT_EQ(Position(), std::make_pair(0, 0));
    EXPECT_FALSE(html->ScrollToAnchor(cJXString("none")));
}

TEST_F(HTMLWindow, ABlinkingPageRepaintsThroughPostsUntilReplaced)
{
    ASSERT_NE(redraw, nullptr);
    ASSERT_TRUE(html->SetDocument("100 100 blink", cJXString()));
    EXPECT_TRUE(redraw->IsRunning());
    EXPECT_EQ(redraw->mPeriod, cHBWinHTML::kBlinkPeriod);
    for (int tick = 0; tick < 2; ++tick)
    {
        const int before = html->mnInvalidations;
        ASSERT_TRUE(redraw->Fire());
        // The timer's thread only posts; the repaint comes on delivery.
        EXPECT_EQ(html->mnInvalidations, before);
        Deliver();
        EXPECT_GT(html->mnInvalidations, before);
    }
    ASSERT_TRUE(html->SetDocument("100 100", cJXString()));
    EXPECT_FALSE(redraw->IsRunning());
}

// On SDL's timer thread, as in the game: the repaints still come only from
// deliveries on this thread, and the timer thread leaves the window's count
// to this one, which takes and drops references as the game's code does
// (run under ThreadSanitizer too).
TEST_F(HTMLWindow, TheRealBlinkTimerOnlyPosts)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
    HBWinCallbackTimers::Set(nullptr);
    Fresh();
    ASSERT_TRUE(html->SetDocument("100 100 blink", cJXString()));
    const int before = html->mnInvalidations;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (html->mnInvalidations < before + 2 && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        cJXAutoRefCount<cIHBWin> held(html);
        Deliver();
    }
    EXPECT_GE(html->mnInvalidations, before + 2);
    ASSERT_TRUE(html->SetDocument("100 100", cJXString()));
    parent->ChildDelete(html);
    html = nullptr;
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

TEST_F(HTMLWindow, GivesItsTextSizesToNewPages)
{
    const uint32 sizes[7] = {20, 22, 24, 26, 28, 30, 32};
    html->SetTextSizeTable(sizes);
    ASSERT_TRUE(html->SetDocument("100 100", cJXString()));
    EXPECT_EQ(cFakeHTMLDocument::Last()->mnFirstSize, 20u);
    // Setting a flag already set, among others, changes nothing.
    html->SetFlags(0x18);
    html->SetFlag(0x14);
    EXPECT_EQ(html->GetFlags(), 0x18);
}
} // namespace
