/*
 * Drives one button with mouse, keyboard, timer and enter or leave messages and checks the notices
 * it sends, its frame and the pixels it paints. The fixture adds the button to a parent that notes
 * what reaches it; a test hands messages straight to the button, then takes the delivered notices
 * and compares them in order. Taking them empties the parent's notes, so the next comparison
 * covers only what came after. Painting tests plot the main window and read screen pixels, with
 * the button's own (0, 0) at (110, 110). Timer tests fire ticks by hand, except one that runs on a
 * real timer.
 */
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinToolTipMgr.h"
#include "HBFrame/HBWin/Controls/tHBTipInfo.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/ImageStrip.h"
#include "HBFrame/HBWin/tests/RecordingSndSys.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/SDLTimerSubsystem.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
using Notices = std::vector<std::vector<uint64>>;
// Kept as uint64 because it is compared inside the notice vectors, whose entries read {what
// happened, button ID, state}. SetID gets it narrowed to uint32.
constexpr uint64 kBtnTestID = 42;
constexpr uint64 kPressed = cIHBWinBtn::BtnNotifyPressedChanged;
constexpr uint64 kOnChanged = cIHBWinBtn::BtnNotifyOnChanged;
constexpr uint64 kActivated = cIHBWinBtn::BtnNotifyActivated;
constexpr uint64 kRightClicked = cIHBWinBtn::BtnNotifyRightClicked;

// A button with ID 42 at (10, 10, 60, 30) in the noting parent, initialised.
struct Button : ControlTestBed
{
    // A failed ASSERT here is fatal for the set-up, and gtest then skips the test body, so tests
    // may use the button without checking it again.
    void SetUp() override
    {
        ControlTestBed::SetUp();
        button = new cHBWinBtn;
        button->SetID(uint32(kBtnTestID));
        button->SetArea(10, 10, 60, 30);
        ASSERT_TRUE(parent->ChildAdd(button->AsIHBWin()));
        ASSERT_TRUE(button->Init());
    }

    // x and y count from the button's own corner, so (5, 5) lies inside its 50 x 20 face and (100,
    // 5) to the right of it. The message goes directly to the button with no window lookup in
    // between, which is why a release outside still reaches it.
    void Send(uint32 type, int32 x, int32 y)
    {
        cHBMessage message = cHBMessage::Mouse(type, x, y, 0);
        button->AsIHBWin()->DoMessage(message);
    }
    void Key(uint32 type, uint32 key)
    {
        cHBMessage message{type, key, 0, 0};
        button->AsIHBWin()->DoMessage(message);
    }
    // Delivers first, since notices still queued would otherwise turn up in the next comparison.
    // Clearing drops whatever else the parent noted as well, such as forwarded keys, so a test
    // that looks for those must call Deliver itself.
    Notices Delivered()
    {
        Deliver();
        Notices notices = parent->Commands();
        parent->mMessages.clear();
        return notices;
    }

    cHBWinBtn* button = nullptr;
};
} // namespace

TEST_F(Button, AClickInsidePressesReleasesTogglesAndActivatesInThatOrder)
{
    Send(cHBMessage::MouseDownL, 5, 5);
    Send(cHBMessage::MouseUpL, 5, 5);
    // The state is still 0 while the mouse button is down: the release is reported before the
    // change, and the last two notices carry the new state 1.
    EXPECT_EQ(Delivered(), (Notices{{kPressed, kBtnTestID, 1},
                                    {kPressed, kBtnTestID, 0},
                                    {kOnChanged, kBtnTestID, 1},
                                    {kActivated, kBtnTestID, 1}}));

    Send(cHBMessage::MouseDownL, 5, 5);
    Send(cHBMessage::MouseUpL, 5, 5);
    // The second click turns the state from 1 back to 0, and the closing notice carries that 0.
    EXPECT_EQ(Delivered().back(), (std::vector<uint64>{kActivated, kBtnTestID, 0}))
        << "a standard button inverts its state on every click too";
}

TEST_F(Button, AReleaseOutsideOnlyPressesAndReleases)
{
    Send(cHBMessage::MouseDownL, 5, 5);
    // x = 100 is past the width of 50. The press is still closed by its release notice, but the
    // state does not change and nothing is activated.
    Send(cHBMessage::MouseUpL, 100, 5);
    EXPECT_EQ(Delivered(), (Notices{{kPressed, kBtnTestID, 1}, {kPressed, kBtnTestID, 0}}));
    EXPECT_FALSE(button->IsOn());
}

TEST_F(Button, TriggeringOnDownAndTheRightButton)
{
    // Each row gives the flags to set, the mouse button to use and the notices one down and up
    // must cause. Triggering on down moves the change and the activation between press and
    // release; without it they follow the release. In the last row the right button does not
    // activate, so its click is reported separately and the state stays 0.
    const struct
    {
        int flags;
        bool right;
        Notices expected;
    } cases[] = {
        {cIHBWinBtn::BtnTriggerOnDown,
         false,
         {{kPressed, kBtnTestID, 1},
          {kOnChanged, kBtnTestID, 1},
          {kActivated, kBtnTestID, 1},
          {kPressed, kBtnTestID, 0}}},
        // The left button then never activates.
        {cIHBWinBtn::BtnTriggerOnDown | cIHBWinBtn::BtnRightActivates,
         false,
         {{kPressed, kBtnTestID, 1}, {kPressed, kBtnTestID, 0}}},
        {cIHBWinBtn::BtnTriggerOnDown | cIHBWinBtn::BtnRightActivates,
         true,
         {{kPressed, kBtnTestID, 1},
          {kOnChanged, kBtnTestID, 1},
          {kActivated, kBtnTestID, 1},
          {kPressed, kBtnTestID, 0}}},
        {cIHBWinBtn::BtnRightActivates,
         true,
         {{kPressed, kBtnTestID, 1},
          {kPressed, kBtnTestID, 0},
          {kOnChanged, kBtnTestID, 1},
          {kActivated, kBtnTestID, 1}}},
        {0, true, {{kPressed, kBtnTestID, 1}, {kPressed, kBtnTestID, 0}, {kRightClicked, kBtnTestID, 0}}},
    };
    for (const auto& entry : cases)
    {
        // The rows share one button, so both flags are cleared before the row's own are set;
        // otherwise the right-button flag of one row would leak into the next.
        button->SetBtnFlag(cIHBWinBtn::BtnTriggerOnDown | cIHBWinBtn::BtnRightActivates, false);
        button->SetBtnFlag(entry.flags, true);
        // Most rows leave the button on. Turning it off makes the expected state 1 hold for the
        // next row, and the Delivered call below throws away any notice this causes.
        button->ToggleOff();
        Delivered();
        Send(entry.right ? cHBMessage::MouseDownR : cHBMessage::MouseDownL, 5, 5);
        Send(entry.right ? cHBMessage::MouseUpR : cHBMessage::MouseUpL, 5, 5);
        EXPECT_EQ(Delivered(), entry.expected)
            << "flags " << entry.flags << (entry.right ? " right" : " left");
    }
}

TEST_F(Button, SoundsPlayThroughTheSoundSystemAndReturnActivatesSilently)
{
    cJXAutoRefCount<cRecordingSndSys> sounds(new cRecordingSndSys(1));
    ASSERT_TRUE(framework.Start(sounds));
    // Gives sound indices 0, 1 and 2 the IDs 101, 102 and 103, so the played list shows which
    // index sounded and when.
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE(button->SetSoundID(index, 101u + unsigned(index)));

    Send(cHBMessage::MouseDownL, 5, 5);
    Send(cHBMessage::MouseUpL, 5, 5);
    // One full click plays the three sounds once each, in index order.
    EXPECT_EQ(sounds->mPlayed, (std::vector<uint32>{101, 102, 103}));

    button->ToggleOn();
    // Drops the notices of the click and of ToggleOn, so that the comparison below sees the Return
    // key alone.
    Delivered();
    Key(cHBMessage::KeyDown, 13);
    EXPECT_EQ(Delivered(), (Notices{{kActivated, kBtnTestID, 1}})) << "Return leaves the state as it is";
    EXPECT_EQ(sounds->mPlayed.size(), 3u) << "and plays nothing";
    // The recording sound system lends out one event object; a count of 1 means that only its own
    // reference is left after the three sounds.
    EXPECT_EQ(sounds->mEvent.mRefCount, 1u) << "every event made was released";
}

TEST_F(Button, SpaceClicksAtOneOneAndRepeatsOnlyAfterTheKeyWentUp)
{
    Key(cHBMessage::KeyDown, 32);
    // A second key-down without a key-up, as a held key repeats, must not press again: one press
    // notice is expected for both.
    Key(cHBMessage::KeyDown, 32);
    EXPECT_EQ(Delivered(), (Notices{{kPressed, kBtnTestID, 1}}));
    Key(cHBMessage::KeyUp, 32);
    EXPECT_EQ(Delivered(),
              (Notices{{kPressed, kBtnTestID, 0}, {kOnChanged, kBtnTestID, 1}, {kActivated, kBtnTestID, 1}}));
    // The key-up has ended the first click, so this key-down starts a new press.
    Key(cHBMessage::KeyDown, 32);
    EXPECT_EQ(Delivered(), (Notices{{kPressed, kBtnTestID, 1}}));

    Key(cHBMessage::KeyDown, 'a');
    // Deliver is called directly because Delivered would clear the messages before the forwarded
    // key could be looked at.
    Deliver();
    ASSERT_FALSE(parent->mMessages.empty());
    EXPECT_EQ(parent->mMessages.back().mType, uint32(cHBMessage::KeyDown)) << "other keys go to the target";
}

// Font colours take the indices 0 to 5, sounds and tip colours 0 to 2. The loops try the value
// just below, the one just above and one far off, and the end of the test uses the highest valid
// index to show that the limit is not set too low.
TEST_F(Button, IndicesOutOfRangeAreRefused)
{
    unsigned native = 0;
    for (int index : {-1, 6, 1000})
    {
        EXPECT_FALSE(button->SetFontColor(index, 0xFF123456u)) << index;
        EXPECT_FALSE(button->GetFontColor(index, native)) << index;
    }
    for (int index : {-1, 3, 1000})
    {
        EXPECT_FALSE(button->SetSoundID(index, 5)) << index;
        // The getter has no success flag for sounds; a refused index reads as ID 0.
        EXPECT_EQ(button->GetSoundID(index), 0u) << index;
        EXPECT_FALSE(button->SetTipColor(index, 1, 2, 3)) << index;
    }
    EXPECT_TRUE(button->SetFontColor(5, 0xFF123456u));
    EXPECT_TRUE(button->GetFontColor(5, native));
    EXPECT_EQ(native, 0xFF123456u);
    EXPECT_TRUE(button->SetSoundID(2, 5));
    EXPECT_EQ(button->GetSoundID(2), 5u);
}

TEST_F(Button, AnEmptyCaptionHidesTheCaption)
{
    button->SetCaption(cJXString("OK"));
    EXPECT_TRUE(button->GetBtnFlag(cIHBWinBtn::BtnShowCaption));
    // Two characters of 8 px give 16, and the font is 10 high. Centring then gives (50 - 16) / 2 =
    // 17 and (20 - 10) / 2 = 5.
    EXPECT_EQ(button->GetCaptionSize(), (cJXPoint{16, 10}));
    EXPECT_EQ(button->GetCaptionPosition(), (cJXPoint{17, 5})) << "centred in 50 x 20";

    // An empty text also clears the show-caption flag that setting "OK" had turned on.
    button->SetCaption(cJXString(""));
    EXPECT_FALSE(button->GetBtnFlag(cIHBWinBtn::BtnShowCaption));
    EXPECT_EQ(button->GetCaptionSize(), (cJXPoint{0, 0}));
}

TEST_F(Button, FlashingAlternatesTheLookOnTimerTicksAndStops)
{
    auto strip = MakeStrip({0x000001, 0x000002, 0x000003, 0x000004}, 10, 10);
    ASSERT_TRUE(button->SetStyle(cIHBWinBtn::BtnStyleStandard, strip, nullptr));
    // GetFrameX is the left edge of the current frame in the strip. With frames 10 px wide, the
    // normal frame 1 starts at 10 and the highlighted frame 3 at 30.
    constexpr int32 kNormal = 10, kHighlighted = 30;

    ASSERT_TRUE(button->Flash(4, 250));
    cManualTimer* timer = timers.Last();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->mPeriod, 250u);
    std::vector<int32> looks;
    // Fire returns false once the timer has stopped, which ends the loop. Deliver runs before the
    // look is read, so that a tick passed on as a message has taken effect.
    while (timer->Fire())
    {
        Deliver();
        looks.push_back(button->GetFrameX());
    }
    // A count of 4 gives five ticks here, and the last one leaves the normal look behind.
    EXPECT_EQ(looks, (std::vector<int32>{kNormal, kHighlighted, kNormal, kHighlighted, kNormal}));

    // The largest unsigned count flashes without an end of its own, so the loop below sets its own
    // limit of four ticks.
    button->Flash(unsigned(-1), 250);
    looks.clear();
    for (int tick = 0; tick < 4 && timer->Fire(); ++tick)
    {
        Deliver();
        looks.push_back(button->GetFrameX());
    }
    EXPECT_EQ(looks, (std::vector<int32>{kHighlighted, kNormal, kHighlighted, kNormal}))
        << "until the next Flash";
}

// The timer thread leaves the window manager's count to this thread, even
// when the services this thread looked up were forgotten since.
TEST_F(Button, FlashTicksFromTheTimerThreadAreHandledOnTheMainThread)
{
    SDLTimerSubsystem sdlTimers;
    // Takes away the fixture's hand-fired timers, so that the ticks of this test come from a real
    // timer on its own thread.
    HBWinCallbackTimers::Set(nullptr);
    cJXAutoRefCount<cHBWinBtn> flashing(new cHBWinBtn);
    ASSERT_TRUE(parent->ChildAdd(flashing->AsIHBWin()));
    ASSERT_TRUE(flashing->SetStyle(cIHBWinBtn::BtnStyleStandard, MakeStrip({1, 2, 3, 4}, 10, 10), nullptr));
    // Setting the same framework again makes this thread forget the services it had looked up, the
    // situation described above the test.
    JXSetFramework(JXGetFramework());
    ASSERT_TRUE(flashing->Flash(3, 1));
    // The deadline turns a flash that never stops into a failed check instead of a hanging test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (flashing->IsFlashing() && std::chrono::steady_clock::now() < deadline)
    {
        // Takes and drops a reference to the window manager on each pass, so this thread keeps
        // changing the count while ticks arrive from the other one. A tick that touched the count
        // there would collide with this.
        cJXAutoRefCount<cBedWinMgr> held(windows);
        Deliver();
    }
    EXPECT_FALSE(flashing->IsFlashing());
    EXPECT_EQ(flashing->GetFrameX(), 10) << "the last tick shows the normal look";
}

TEST_F(Button, EachStateDrawsItsStripFrame)
{
    // Frames are as large as the button, so each state fills the face with one colour. Their order
    // in the strip is disabled, normal, pressed, highlighted.
    auto strip = MakeStrip({0x111111, 0x222222, 0x333333, 0x444444}, 50, 20);
    ASSERT_TRUE(button->SetStyle(cIHBWinBtn::BtnStyleStandard, strip, nullptr));
    // The button's screen place: parent (100, 100) plus (10, 10).
    auto drawn = [&]
    {
        main->Plot();
        return graphics->ScreenRGB(125, 115);
    };

    EXPECT_EQ(drawn(), 0x222222u) << "normal";
    cHBMessage enter{cHBMessage::MouseEnter, 0, 0, 0};
    button->AsIHBWin()->DoMessage(enter);
    EXPECT_EQ(drawn(), 0x444444u) << "highlighted";
    Send(cHBMessage::MouseDownL, 5, 5);
    EXPECT_EQ(drawn(), 0x333333u) << "pressed";
    Send(cHBMessage::MouseUpL, 5, 5);
    // The mouse has not left the button, so this also shows that the disabled look wins over the
    // highlighted one.
    button->AsIHBWin()->SetFlag(cIHBWin::Enabled, false);
    EXPECT_EQ(drawn(), 0x111111u) << "disabled";
}

TEST_F(Button, TipsAreRequestedOnEnteringAndHiddenOnLeaving)
{
    // Stands in for the tool-tip manager: notes the requests and hands out
    // tip ID 7.
    cServerNotes tips(server, {cIHBWinToolTipMgr::kTipStart, cIHBWinToolTipMgr::kTipHideAny});
    std::vector<tHBTipInfo> started;
    // The request carries a pointer to the tip info in its first data field. The info is copied
    // before the ID is written, and the ID goes back to the button through that same pointer.
    tips.onMessage = [&](cHBMessage& message)
    {
        if (message.mType != cIHBWinToolTipMgr::kTipStart)
            return;
        auto* info = reinterpret_cast<tHBTipInfo*>(message.mData1);
        started.push_back(*info);
        info->tipID = 7;
    };
    // Returns the hide requests noted since the start of the test; nothing clears them, so later
    // checks count the earlier ones too.
    auto hidden = [&] { return tips.Params(cIHBWinToolTipMgr::kTipHideAny); };
    cHBMessage enter{cHBMessage::MouseEnter, 0, 0, 0};
    cHBMessage exit{cHBMessage::MouseExit, 0, 0, 0};

    button->AsIHBWin()->DoMessage(enter);
    EXPECT_TRUE(started.empty()) << "no tip text, no tip";

    button->SetTipText(cJXString("Demolish"));
    button->SetBtnFlag(cIHBWinBtn::BtnTipNoDelay, false);
    button->SetTipColor(2, 0x12, 0x34, 0x56);
    button->AsIHBWin()->DoMessage(enter);
    ASSERT_EQ(started.size(), 1u);
    // Refers into the vector, which may move its elements when the next request is added. It must
    // therefore not be used after the second enter message.
    const tHBTipInfo& info = started[0];
    EXPECT_EQ(info.kind, 1u);
    EXPECT_EQ(info.flags, uint32(tHBTipInfo::kKeepShown));
    EXPECT_STREQ(info.text->ToChar(), "Demolish");
    // The anchor is the button's screen area: 100 + 10 = 110 for left and top, then 50 more to the
    // right and 20 more down.
    EXPECT_EQ((cJXRect{info.left, info.top, info.right, info.bottom}), (cJXRect{110, 110, 160, 130}));
    EXPECT_EQ(info.backgroundColor, 0xFFFFE0u);
    EXPECT_EQ(info.outlineColor, 0x123456u);

    button->AsIHBWin()->DoMessage(exit);
    EXPECT_EQ(hidden(), (std::vector<uint64>{7})) << "hidden by the ID the manager gave";

    button->SetTipPlacementType(int(tHBTipInfo::kPlaceAtAnchorTopLeft));
    button->SetTipPlacementOffsets(-3, 4);
    button->AsIHBWin()->DoMessage(enter);
    ASSERT_EQ(started.size(), 2u);
    const tHBTipInfo& atPoint = started[1];
    // With this placement the anchor is a point and not an area: 110 - 3 = 107 across and 110 + 4
    // = 114 down, with equal opposite edges.
    EXPECT_EQ((cJXRect{atPoint.left, atPoint.top, atPoint.right, atPoint.bottom}),
              (cJXRect{107, 114, 107, 114}));

    button->SetTipText(cJXString(""));
    EXPECT_FALSE(button->GetBtnFlag(cIHBWinBtn::BtnTips));
    EXPECT_EQ(hidden().size(), 2u) << "clearing the text hides the tip";
}

TEST_F(Button, AFaceWiderThanItsFrameIsANinePartFrame)
{
    // Frame 1 (normal) of 9 x 9: a red top-left cell, a blue centre cell and
    // grey elsewhere.
    auto strip = MakeStrip({0, 0x808080, 0, 0}, 9, 9);
    strip->Fill(0xFFFF0000, cJXRect{9, 0, 12, 3}, nullptr);
    strip->Fill(0xFF0000FF, cJXRect{12, 3, 15, 6}, nullptr);
    // Without this the button could fit itself to the 9 x 9 frame; the test needs it to stay 50 x
    // 20.
    button->SetBtnFlag(cIHBWinBtn::BtnAutoSize, false);
    ASSERT_TRUE(button->SetStyle(cIHBWinBtn::BtnStyleStandard, strip, nullptr));
    main->Plot();
    // The button's face spans (110, 110) to (160, 130) on the screen.
    EXPECT_EQ(graphics->ScreenRGB(110, 110), 0xFF0000u) << "corner";
    // Local (25, 1) lies in the top three rows and between the corners, (25, 10) of the next check
    // in the middle. Had the frame been stretched as a whole, the corner's red would reach further
    // in.
    EXPECT_EQ(graphics->ScreenRGB(135, 111), 0x808080u) << "top edge";
    EXPECT_EQ(graphics->ScreenRGB(135, 120), 0x0000FFu) << "centre";

    button->SetStyle(cIHBWinBtn::BtnStyleRadioCheck, MakeStrip({0x00FF00, 0x00FF00, 0, 0, 0, 0, 0, 0}, 9, 9),
                     nullptr);
    // Wipes the first face off the screen, so that the black expected beside the box cannot be
    // hidden by old pixels.
    graphics->mScreen->Fill(0, nullptr);
    main->Plot();
    EXPECT_EQ(graphics->ScreenRGB(110, 115), 0x00FF00u) << "a check box draws its box as it is";
    // Local x = 15 is beyond the 9 px wide box, which is neither stretched nor repeated.
    EXPECT_EQ(graphics->ScreenRGB(125, 115), 0u);
}

TEST_F(Button, CheckBoxesPlaceTheirBoxBesideTheCaption)
{
    auto strip = MakeStrip({1, 2, 3, 4, 5, 6, 7, 8}, 12, 12);
    button->SetCaption(cJXString("On"));
    button->SetGutters(2, 2);
    ASSERT_TRUE(button->SetStyle(cIHBWinBtn::BtnStyleRadioCheck, strip, nullptr));
    // The box is centred in the height, (20 - 12) / 2 = 4, and the caption starts at 12 + 2 = 14,
    // after the box and the gutter.
    EXPECT_EQ(button->GetImagePosition(), (cJXPoint{0, 4}));
    EXPECT_EQ(button->GetCaptionPosition(), (cJXPoint{14, 2}));
    EXPECT_EQ(button->GetFrameX(), 12) << "off";

    button->SetCaptionStyle(cIHBWinBtn::CaptionLeft);
    // The 12 px box now starts at 50 - 12 = 38, and the caption begins at the left gutter.
    EXPECT_EQ(button->GetImagePosition(), (cJXPoint{38, 4})) << "the box at the right edge";
    EXPECT_EQ(button->GetCaptionPosition(), (cJXPoint{2, 2}));
    button->ToggleOn();
    EXPECT_EQ(button->GetFrameX(), 0) << "on";

    cJXRect limits;
    ASSERT_TRUE(button->GetMinMaxInfo(limits));
    // The rectangle holds least width, least height, greatest width and greatest height. The width
    // is box, caption and two gutters, 32 in all; the height is 10 + 2 * 2 = 14, and the width has
    // no practical upper limit.
    EXPECT_EQ(limits, (cJXRect{12 + 16 + 4, 14, 0x7FFFFFFF, 14}));
}

TEST_F(Button, ChangingToAToggleKeepsTheStrip)
{
    ASSERT_TRUE(button->SetStyle(cIHBWinBtn::BtnStyleStandard, MakeStrip({1, 2, 3, 4}, 12, 12), nullptr));
    button->ToggleOn();
    EXPECT_EQ(button->GetFrameX(), 12) << "a standard button that is on looks normal";
    // Changes the style alone, without passing a strip again. Frame 2 then starts at 2 * 12 = 24.
    ASSERT_TRUE(button->SetButtonStyle(cIHBWinBtn::BtnStyleToggle));
    EXPECT_EQ(button->GetImageW(), 12) << "the strip is kept, four frames";
    EXPECT_EQ(button->GetFrameX(), 24) << "a toggle that is on shows its pressed frame";
}

TEST_F(Button, AutoSizeFitsTheCaptionAndItsGutters)
{
    cJXAutoRefCount<cHBWinBtn> sized(new cHBWinBtn);
    sized->SetCaption(cJXString("OK"));
    sized->SetGutters(4, 2);
    ASSERT_TRUE(parent->ChildAdd(sized->AsIHBWin()));
    // 16 + 2 * 4 = 24 wide and 10 + 2 * 2 = 14 high, although the test sets no area at all.
    EXPECT_EQ((cJXPoint{sized->AsIHBWin()->GetW(), sized->AsIHBWin()->GetH()}), (cJXPoint{24, 14}));
    EXPECT_EQ(sized->GetCaptionPosition(), (cJXPoint{4, 2}));
}

// Made as a layout makes it: buffered and placed first, then initialised,
// so that fitting shrinks a private buffer that already exists.
TEST_F(Button, AButtonFittedToItsCaptionPaintsItsResizedPrivateBuffer)
{
    cJXAutoRefCount<cHBWinBtn> fitted(new cHBWinBtn);
    cIHBWin* window = fitted->AsIHBWin();
    for (const auto flag : {cIHBWin::PBuff, cIHBWin::PBuffTrans, cIHBWin::PBuffErase})
        window->SetFlag(flag, true);
    window->SetArea(100, 0, 180, 24);
    fitted->SetCaption(cJXString("OK"));
    ASSERT_TRUE(fitted->Init());
    ASSERT_TRUE(parent->ChildAdd(window));
    // The area shrinks from 80 x 24 to the bare caption size of 16 x 10, while its left and top
    // edges stay in place.
    EXPECT_EQ(window->GetArea(), (cJXRect{100, 0, 116, 10}));
    cIHBBuffer* buffer = window->GetPrivateBuffer();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ((cJXPoint{int32(buffer->Width()), int32(buffer->Height())}), (cJXPoint{16, 10}));

    main->Plot();
    // Each glyph cell is one pixel narrower than the advance: the face shows
    // in column 7, and column 15 is the bevel's dark side.
    EXPECT_EQ(graphics->ScreenRGB(207, 105), 0xC0C0C0u);
    EXPECT_EQ(graphics->ScreenRGB(215, 105), 0x888888u);
    EXPECT_EQ(graphics->ScreenRGB(216, 105), 0u) << "nothing beyond the fitted area";
    EXPECT_EQ(graphics->ScreenRGB(207, 110), 0u);
}

TEST_F(Button, AFlatButtonLooksTheSameInAPlainBufferAsThroughADrawContext)
{
    // Runs the lambda once for each way of drawing. The first index of the result is the way, the
    // second is 0 for the normal and 1 for the hovered look.
    const auto seen = SeenBothWays(
        [&]
        {
            std::array<std::vector<uint32>, 2> looks;
            for (const uint32 mouse : {cHBMessage::MouseExit, cHBMessage::MouseEnter})
            {
                cHBMessage message{mouse, 0, 0, 0};
                button->AsIHBWin()->DoMessage(message);
                looks[mouse == cHBMessage::MouseEnter] = PaintedWithoutCorners({110, 110, 160, 130});
            }
            return looks;
        });
    EXPECT_NE(graphics->ScreenRGB(111, 110), 0xC0C0C0u) << "the bevel";
    EXPECT_EQ(seen[0][0], seen[1][0]);
    EXPECT_EQ(seen[0][1], seen[1][1]) << "hovered";
}

TEST_F(Button, ThroughADrawContextAFlatButtonIsBevelledAndOutlinedWhileHovered)
{
    graphics->DrawThroughContext();
    // Both switches come before the first Plot, so the whole picture is drawn through the context.
    main->SetBufferToDrawToRecursive();
    main->Plot();
    EXPECT_EQ(graphics->ScreenRGB(135, 120), 0xC0C0C0u) << "the face";
    EXPECT_NE(graphics->ScreenRGB(110, 110), 0xC0C0C0u) << "the bevel";
    EXPECT_EQ(graphics->ScreenRGB(109, 109), 0u) << "nothing outside";

    cHBMessage enter{cHBMessage::MouseEnter, 0, 0, 0};
    button->AsIHBWin()->DoMessage(enter);
    main->Plot();
    EXPECT_EQ(graphics->ScreenRGB(111, 115), 0xFFFFFFu) << "the hover outline";

    // The mouse is still over the button, so the new strip shows its frame 3 at once. The checks
    // take the first and the last pixel of the face and the one diagonally beyond it.
    ASSERT_TRUE(
        button->SetStyle(cIHBWinBtn::BtnStyleStandard, MakeStrip({1, 2, 3, 0x445566}, 50, 20), nullptr));
    main->Plot();
    EXPECT_EQ(graphics->ScreenRGB(110, 110), 0x445566u) << "the highlighted frame, in place";
    EXPECT_EQ(graphics->ScreenRGB(159, 129), 0x445566u);
    EXPECT_EQ(graphics->ScreenRGB(160, 130), 0u);
}
