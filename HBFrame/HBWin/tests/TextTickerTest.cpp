/*
 * Drives a scrolling text ticker and checks its timing, message queue, clicks and keys. Tests
 * either call Step directly, which moves the strip whatever the clock says, or paint the ticker,
 * where the manual clock decides whether a step is due. Pixels planted in the strip buffer show
 * how far it has moved, and the font's list of drawn glyphs shows when text enters. The ids from
 * AddMessage tie a queued message to the one later reported as current.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cHBWinTextTicker.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/ManualClock.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr uint32 kRed = 0xFFFF0000;
constexpr uint32 kClickType = 0x7E57C1C4;

// A ticker 100 px wide in the noting parent, initialised with the bed's
// 8 x 10 font, its steps timed by a manual clock.
struct TextTicker : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        ticker = new cHBWinTextTicker;
        ticker->SetArea(0, 0, 100, 30);
        ASSERT_TRUE(parent->ChildAdd(ticker));
        ASSERT_TRUE(ticker->Init());
    }
    uint32 Add(const char* text, const cHBMessage* click = nullptr)
    {
        cJXAutoRefCount<cJXString> string(new cJXString(text));
        return ticker->AddMessage(string, kRed, 0xFF000000, 0, click);
    }
    // The current message after each of count steps, repeats folded.
    std::vector<uint32> Shown(int count)
    {
        std::vector<uint32> shown;
        for (int step = 0; step < count; ++step)
        {
            ticker->Step();
            // An id of 0 means no message is current and is left out of the result.
            if (ticker->GetCurrentID() && (shown.empty() || shown.back() != ticker->GetCurrentID()))
                shown.push_back(ticker->GetCurrentID());
        }
        return shown;
    }

    ManualClock clock;
    cHBWinTextTicker* ticker = nullptr;
};

void NoteClick(unsigned int id, void* data)
{
    static_cast<std::vector<uint32>*>(data)->push_back(id);
}
} // namespace

TEST_F(TextTicker, StepsOnlyAfterMoreThanTheFrequencyAndMoveBySpeed)
{
    EXPECT_EQ(ticker->GetH(), 10) << "as tall as its font";
    cIHBBuffer* strip = ticker->GetStripBuffer();
    // The planted pixel marks the strip's position, as no message is queued and the strip scrolls
    // even so. At 50 on the clock nothing moves; one more makes 51, and the default speed takes
    // the pixel from x 50 to 48.
    strip->SetPixel(50, 0, 0xFF123456);
    clock.Advance(50);
    ticker->HBPaint();
    EXPECT_EQ(strip->GetPixel(50, 0), 0xFF123456u);
    clock.Advance(1);
    ticker->HBPaint();
    EXPECT_EQ(strip->GetPixel(48, 0), 0xFF123456u);
    EXPECT_NE(strip->GetPixel(50, 0), 0xFF123456u);
}

TEST_F(TextTicker, TheFirstGlyphComesAfterTheGapAndMessagesShowInOrderTheLastRepeating)
{
    ticker->SetSpeed(1);
    Add("a");
    ticker->Step(); // takes the message in
    // The text starts 20 px beyond the 100 px strip, at x 120. Twenty steps of 1 px bring it to
    // 100, still outside; the next puts its left edge at 99 and the glyph is drawn.
    for (int step = 1; step <= 20; ++step)
        ticker->Step();
    EXPECT_TRUE(font->mDrawn.empty());
    ticker->Step();
    ASSERT_EQ(font->mDrawn.size(), 1u);
    EXPECT_EQ(font->mDrawn[0].area.left, 99) << "21 px after the start";

    ticker->ClearQueue();
    ticker->SetSpeed(2);
    Add("ab");
    Add("cd");
    Add("ef");
    // The ids go on from 2 because "a" took 1 and ClearQueue does not restart the count. "ef"
    // repeats until the 200 steps are over and folds into a single 4.
    EXPECT_EQ(Shown(200), (std::vector<uint32>{2, 3, 4}));
    const uint32 late = Add("gh");
    EXPECT_EQ(Shown(100).back(), late);
}

TEST_F(TextTicker, OnlyQueuedMessagesCanBeRemoved)
{
    const uint32 first = Add("first");
    const uint32 second = Add("second");
    EXPECT_EQ(first, 1u);
    ticker->Step();
    // Step has moved the first message out of the queue and made it current, so it can no longer
    // be removed; the second is still waiting.
    EXPECT_FALSE(ticker->RemoveMessage(first));
    EXPECT_TRUE(ticker->RemoveMessage(second));
    EXPECT_EQ(Add("third"), 3u) << "IDs are never reused";
}

TEST_F(TextTicker, AClickRunsTheCallbackThenPostsAndKeysGoToTheOwner)
{
    cServerNotes posted(server, {kClickType});
    std::vector<uint32> clicked;
    cJXAutoRefCount<cJXString> text(new cJXString("news"));
    const uint32 id = ticker->AddMessage(text, kRed, 0, 0, &NoteClick, &clicked);
    ticker->Step();
    // A message just taken in starts at x 120, so 121 hits its first glyph, although that is still
    // to the right of the 100 px window.
    ticker->HBOnMouseDownL(121, 2, 0);
    EXPECT_EQ(clicked, std::vector<uint32>{id});

    ticker->ClearQueue();
    const cHBMessage click{kClickType, 7, 0, 0};
    Add("news", &click);
    ticker->Step();
    ticker->HBOnMouseDownL(121, 2, 0);
    // x 5 is left of the text, so this click posts nothing; the single 7 comes from the click at
    // 121.
    ticker->HBOnMouseDownL(5, 2, 0);
    Deliver();
    EXPECT_EQ(posted.Params(kClickType), std::vector<uint64>{7});

    ticker->HBOnKeyDown(65, 1);
    ticker->HBOnKeyUp(65, 1);
    std::vector<uint32> types;
    for (const cHBMessage& message : parent->mMessages)
        types.push_back(message.mType);
    EXPECT_NE(std::find(types.begin(), types.end(), uint32(cHBMessage::KeyDown)), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), uint32(cHBMessage::KeyUp)), types.end());
}

// Each paint asks for the next: inside a parent that keeps its own buffer the
// ask must reach the parent, or the strip stops after the first paint.
TEST_F(TextTicker, KeepsMovingInsideABufferedParent)
{
    parent->SetFlag(cIHBWin::PBuff, true);
    ticker->SetFlag(cIHBWin::PBuff, true);
    main->Plot();
    cIHBBuffer* strip = ticker->GetStripBuffer();
    strip->SetPixel(50, 0, 0xFF123456);
    for (uint32 x : {48u, 46u})
    {
        clock.Advance(51);
        // Clearing the screen first proves that the pixel was drawn by this paint and not left by
        // the last one.
        graphics->mScreen->Fill(0, nullptr);
        main->Plot();
        EXPECT_EQ(graphics->ScreenRGB(100 + x, 100), 0x123456u) << x;
    }
}
