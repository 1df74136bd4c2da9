/*
 * Checks the tool tip manager and its one tip window, from the start message to the pixels on the
 * screen. Tips are started, hidden and recoloured by messages sent to the server, and Deliver runs
 * whatever is pending before a test looks at the result. Time passes only when a test fires the
 * manager's timer. Each start reuses the same tip window under a new id, so hide and colour
 * messages name the tip they mean. Fixed glyph sizes make every size and position computable by
 * hand.
 */
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinToolTip.h"
#include "HBFrame/HBWin/Controls/cHBWinToolTipMgr.h"
#include "HBFrame/HBWin/Controls/tHBTipInfo.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"

#include <gtest/gtest.h>

namespace
{
// The manager set up as the application does (gutters 3 and 1) with the
// 8 x 10 font; tips read "abc" (30 x 12 with the gutters) unless told.
struct ToolTips : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        ASSERT_TRUE(manager->Init(font, 3, 1));
        // The manager's Init puts the tip window into the main window, so it can be found there by
        // id only afterwards.
        tip = dynamic_cast<cHBWinToolTip*>(main->GetChildWindowFromID(cIHBWinToolTip::kWindowID));
        ASSERT_NE(tip, nullptr);
        notices = std::make_unique<cServerNotes>(
            server, std::vector<uint32>{cIHBWinToolTipMgr::kTipShown, cIHBWinToolTipMgr::kTipHidden});
    }

    // Sends a start request and returns the id that the manager writes into it. The message
    // carries the address of a local structure, which in turn points to a local string, so it has
    // to be handled before this returns.
    uint32 Start(uint32 flags, const cJXRect& anchor = {100, 100, 200, 150}, const char* text = "abc")
    {
        cJXString words(text);
        tHBTipInfo info;
        info.flags = flags;
        info.text = &words;
        info.left = anchor.left, info.top = anchor.top, info.right = anchor.right,
        info.bottom = anchor.bottom;
        info.textColor = 0x000080;
        info.backgroundColor = 0xFFFFE0;
        info.outlineColor = 0x102030;
        server->MessageSend(cHBMessage{cIHBWinToolTipMgr::kTipStart, reinterpret_cast<uint64>(&info), 0, 0});
        Deliver();
        return info.tipID;
    }
    void Send(uint32 type, uint64 param)
    {
        server->MessageSend(cHBMessage{type, param, 0, 0});
        Deliver();
    }
    // Fires the manager's timer and delivers the tick; false when the timer
    // was not running.
    bool Tick()
    {
        const bool fired = timers.Live().front()->Fire();
        Deliver();
        return fired;
    }

    cJXAutoRefCount<cHBWinToolTipMgr> manager{new cHBWinToolTipMgr};
    cHBWinToolTip* tip = nullptr;
    std::unique_ptr<cServerNotes> notices;
};
} // namespace

TEST_F(ToolTips, TimedTipsShowOnTheFirstTickAndHideOnTheThirdUnlessKept)
{
    const struct
    {
        uint32 flags;
        // Flags 0 wait for the first tick to show; kShowAtOnce skips that wait but still hides on
        // the third tick; kKeepShown shows at once and ignores the ticks.
        std::vector<bool> shown; // after the start and after each of three ticks
    } cases[] = {
        {0, {false, true, true, false}},
        {tHBTipInfo::kShowAtOnce, {true, true, true, false}},
        {tHBTipInfo::kKeepShown, {true, true, true, true}},
    };
    for (const auto& entry : cases)
    {
        // Hides what the previous case left showing. The notices are cleared after that, so the
        // comparison below sees just the messages of this case.
        Send(cIHBWinToolTipMgr::kTipHideAny, 0);
        notices->mMessages.clear();
        const uint32 id = Start(entry.flags);
        std::vector<bool> shown{tip->IsVisible()};
        for (int tick = 0; tick < 3; ++tick)
        {
            Tick();
            shown.push_back(tip->IsVisible());
        }
        EXPECT_EQ(shown, entry.shown) << "flags " << entry.flags;
        if (entry.flags == 0)
        {
            // Exactly one notice for showing and one for hiding, both with the tip's id; the tick
            // between them sends none.
            EXPECT_EQ(notices->mMessages,
                      (std::vector<cHBMessage>{{cIHBWinToolTipMgr::kTipShown, id, 0, 0},
                                               {cIHBWinToolTipMgr::kTipHidden, id, 0, 0}}));
        }
    }
    EXPECT_EQ(timers.Live().front()->mPeriod, 750u);
}

TEST_F(ToolTips, HidingAnOlderTipLeavesTheNewerOneShown)
{
    const uint32 first = Start(tHBTipInfo::kKeepShown);
    const uint32 second = Start(tHBTipInfo::kKeepShown);
    EXPECT_EQ(second, first + 1);
    // The first tip was already replaced by the second, so hiding it by its old id must do
    // nothing.
    Send(cIHBWinToolTipMgr::kTipHide, first);
    EXPECT_TRUE(tip->IsVisible());
    EXPECT_EQ(manager->GetCurrentTipID(), second);
    Send(cIHBWinToolTipMgr::kTipHide, second);
    EXPECT_FALSE(tip->IsVisible());
}

TEST_F(ToolTips, ATickPostedBeforeTheTipWasHiddenDoesNotBringItBack)
{
    Start(0);
    // Fire without Deliver leaves the tick pending while the hide request is sent. A manager that
    // acted on the late tick would show the tip again, as flags 0 show on their first tick.
    ASSERT_TRUE(timers.Live().front()->Fire());
    Send(cIHBWinToolTipMgr::kTipHideAny, 0);
    Deliver();
    EXPECT_FALSE(tip->IsVisible());
    EXPECT_FALSE(manager->IsShown());
}

TEST_F(ToolTips, TheFirstPlacementBitWinsAndTheTipStaysInsideTheMainWindow)
{
    const struct
    {
        uint32 flags;
        cJXRect anchor;
        // The last two cases are pushed back to 2 px inside the 640 x 480 window: 640 - 30 - 2 =
        // 608 and 480 - 12 - 2 = 466, or (2, 2) at the top left.
        cJXPoint expected;
    } cases[] = {
        {0, {100, 100, 200, 150}, {135, 152}},
        {0x10000, {100, 100, 200, 150}, {100, 100}},
        {0x20000 | 0x100000, {100, 100, 200, 150}, {68, 100}},
        {0x200000, {100, 100, 200, 150}, {202, 119}},
        {0x1000000 | 0x10000000, {100, 100, 200, 150}, {135, 86}},
        {0x10000000, {100, 100, 200, 150}, {170, 152}},
        {0, {630, 470, 640, 480}, {608, 466}},
        {0x10000, {-50, -50, -40, -40}, {2, 2}},
    };
    for (const auto& entry : cases)
    {
        Start(entry.flags | tHBTipInfo::kKeepShown, entry.anchor);
        const cJXRect& area = tip->GetArea();
        EXPECT_EQ((cJXPoint{area.left, area.top}), entry.expected) << std::hex << entry.flags;
        EXPECT_EQ((cJXPoint{area.right - area.left, area.bottom - area.top}), (cJXPoint{30, 12}));
    }
}

TEST_F(ToolTips, LongTextsAreCutAtWholeCharactersBeforeTheEllipsis)
{
    auto repeated = [](const std::string& piece, int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += piece;
        return text;
    };
    // 32 characters of 8 pixels fit; 29 beside "...", of which 28 are kept.
    Start(tHBTipInfo::kKeepShown, {0, 0, 10, 10}, repeated("a", 40).c_str());
    EXPECT_STREQ(tip->GetCaption().ToChar(), (repeated("a", 28) + "...").c_str());
    // Each of these characters is two bytes long, so 28 of them are 56 bytes; a cut counted in
    // bytes would give another length or split one.
    Start(tHBTipInfo::kKeepShown, {0, 0, 10, 10}, repeated("\xC3\xA9", 40).c_str());
    EXPECT_STREQ(tip->GetCaption().ToChar(), (repeated("\xC3\xA9", 28) + "...").c_str());
    // The 28 characters kept are 27 letters and one blank, and that blank is dropped before the
    // ellipsis.
    Start(tHBTipInfo::kKeepShown, {0, 0, 10, 10}, (repeated("a", 27) + "  " + repeated("b", 20)).c_str());
    EXPECT_STREQ(tip->GetCaption().ToChar(), (repeated("a", 27) + "...").c_str()) << "trailing blanks go";
    Start(tHBTipInfo::kKeepShown, {0, 0, 10, 10}, repeated("a", 32).c_str());
    EXPECT_EQ(tip->GetCaption().Strlen(), 32u) << "a text that fits stays whole";

    // Only the ellipsis is shown when at most one character fits beside it.
    const struct
    {
        // The text width is 256 px. 30 dots of 8 leave 16, room for two glyphs; 31 leave 8, room
        // for one; 28 dots of 9 leave 4; 32 of 8 leave nothing, and then even the ellipsis is
        // omitted.
        int advance;
        int ellipsisChars;
        const char* kept; // before the ellipsis; null: nothing at all
    } wideEllipses[] = {
        {8, 30, "x"}, // two fit, one is kept
        {8, 31, ""},  // one fits
        {9, 28, ""},  // four pixels are left: none fits
        {8, 32, nullptr},
    };
    for (const auto& entry : wideEllipses)
    {
        const std::string ellipsis = repeated(".", entry.ellipsisChars);
        cJXAutoRefCount<cJXString> text(new cJXString(ellipsis.c_str()));
        // The tip takes its ellipsis from the control manager's default text under this id, so
        // replacing that text changes how much room is left.
        controls->SetDefaultText(0x5377BE31, text);
        cJXAutoRefCount<cFixedAdvanceFont> tipFont(new cFixedAdvanceFont(entry.advance, 10));
        tip->SetFont(tipFont, 3, 1);
        Start(tHBTipInfo::kKeepShown, {0, 0, 10, 10}, repeated("x", 40).c_str());
        EXPECT_STREQ(tip->GetCaption().ToChar(), entry.kept ? (entry.kept + ellipsis).c_str() : "")
            << entry.ellipsisChars << " of " << entry.advance;
    }
}

TEST_F(ToolTips, LinesGrowTheTipDownToSixtyFourPixels)
{
    Start(tHBTipInfo::kKeepShown, {0, 0, 10, 10}, "a\nbbbb\nc");
    // The longest line gives the width, 4 * 8 + 6 = 38, and three lines the height, 3 * 10 + 2 =
    // 32.
    EXPECT_EQ((cJXPoint{tip->GetW(), tip->GetH()}), (cJXPoint{38, 32}));
    Start(tHBTipInfo::kKeepShown, {0, 0, 10, 10}, "1\n2\n3\n4\n5\n6\n7");
    // Seven lines would need 72 px and are held at 64.
    EXPECT_EQ(tip->GetH(), 64);
}

TEST_F(ToolTips, TheTipIsRenderedWithItsColoursAndDrawnAtItsPlace)
{
    font->mbFillGlyphs = true;
    Start(tHBTipInfo::kKeepShown | 0x10000, {200, 100, 210, 110});
    cIHBBuffer* buffer = tip->GetTipBuffer();
    ASSERT_NE(buffer, nullptr);
    // The mask drops the top byte, so just the colour is compared.
    EXPECT_EQ(buffer->GetPixel(0, 0) & 0xFFFFFF, 0x102030u) << "outline";
    EXPECT_EQ(buffer->GetPixel(4, 5) & 0xFFFFFF, 0x000080u) << "first glyph";
    // The text ends at x 3 + 24 = 27 and the outline takes the last column, 29, which leaves 28 as
    // background.
    EXPECT_EQ(buffer->GetPixel(28, 5) & 0xFFFFFF, 0xFFFFE0u) << "background past the text";

    server->MessageSend(
        cHBMessage{cIHBWinToolTipMgr::kTipTextColor, manager->GetCurrentTipID(), 0xFF0000, 0});
    Deliver();
    // The buffer fetched before the colour change is read again, so the tip has to render into the
    // same one.
    EXPECT_EQ(buffer->GetPixel(4, 5) & 0xFFFFFF, 0xFF0000u) << "recoloured and rendered again";

    windows->Plot();
    EXPECT_EQ(graphics->ScreenRGB(200, 100), 0x102030u);
    // The buffer's pixel (4, 5) at the tip's place: 200 + 4 and 100 + 5.
    EXPECT_EQ(graphics->ScreenRGB(204, 105), 0xFF0000u);
    // The point is inside the tip's area, yet the hit test must refuse it.
    EXPECT_FALSE(tip->IsPointInWindowScreenCoordinates(205, 105)) << "the tip never takes the mouse";
}

TEST_F(ToolTips, AButtonShowsItsTipWhileTheMouseIsOverIt)
{
    auto* button = new cHBWinBtn;
    button->SetArea(10, 10, 60, 30);
    ASSERT_TRUE(parent->ChildAdd(button->AsIHBWin()));
    button->SetTipText(cJXString("Bulldoze"));
    cHBMessage enter{cHBMessage::MouseEnter, 0, 0, 0};
    cHBMessage exit{cHBMessage::MouseExit, 0, 0, 0};

    button->AsIHBWin()->DoMessage(enter);
    // The button's request travels through the server too, so the tip changes only once messages
    // are delivered.
    Deliver();
    EXPECT_TRUE(tip->IsVisible()) << "by default a button's tip shows at once and stays";
    EXPECT_STREQ(tip->GetCaption().ToChar(), "Bulldoze");
    // The button's lower edge is at 100 + 30 on the screen, and the tip starts 2 px below it.
    EXPECT_EQ(tip->GetArea().top, 132) << "centred below the button";

    button->AsIHBWin()->DoMessage(exit);
    Deliver();
    EXPECT_FALSE(tip->IsVisible());
}
