#include "HBFrame/HBWin/TextEdit/cHBWinLineInput.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/RecordingSndSys.h"
#include "HBFrame/HBWin/tests/TestKeyCodes.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using LineNotices = std::vector<std::vector<uint64>>;
constexpr uint64 kLineTestID = 43;
constexpr uint64 kChanged = cIHBWinLineInput::NotifyTextChanged;
constexpr uint64 kEnter = cIHBWinLineInput::NotifyEnter;
constexpr uint32 kComboInterface = 0x412CE496;
constexpr uint32 kShiftKey = cHBMessage::kShift;

// An editable line input with ID 43 at (10, 10, 110, 30) in the noting
// parent, so on the screen at (110, 110, 210, 130): 96 pixels, twelve
// characters, of room for text.
struct LineInput : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        field = new cHBWinLineInput(true);
        field->SetID(uint32(kLineTestID));
        field->SetArea(10, 10, 110, 30);
        ASSERT_TRUE(parent->ChildAdd(field->AsIHBWin()));
        ASSERT_TRUE(field->Init());
        Delivered();
    }

    void Type(const std::string& text)
    {
        for (char byte : text)
            field->HBOnCharacter(byte);
    }
    bool Key(uint32 key, uint32 flags = 0)
    {
        cHBMessage message{cHBMessage::KeyDown, key, flags, 0};
        return field->AsIHBWin()->DoMessage(message);
    }
    void Mouse(uint32 type, int32 x, uint32 modifiers = 0)
    {
        cHBMessage message = cHBMessage::Mouse(type, x, 5, modifiers);
        field->AsIHBWin()->DoMessage(message);
    }
    void SetText(const std::string& text)
    {
        cJXString string;
        string.FromChar(text.data(), uint32(text.size()));
        field->SetText(string);
    }
    std::string Text()
    {
        cJXString text;
        field->GetText(text);
        return std::string(text.Data(), text.Strlen());
    }
    std::pair<unsigned, unsigned> Selection()
    {
        unsigned start = 0, length = 0;
        field->GetSelection(start, length);
        return {start, length};
    }
    unsigned Caret()
    {
        unsigned caret = 0;
        field->GetCursorLoc(caret);
        return caret;
    }
    LineNotices Delivered()
    {
        Deliver();
        LineNotices notices = parent->Commands();
        parent->mMessages.clear();
        return notices;
    }
    void Plot()
    {
        graphics->DrawThroughContext();
        main->SetBufferToDrawToRecursive();
        main->Plot();
    }

    cHBWinLineInput* field = nullptr;
};

// A parent that answers the combo-box interface.
class cComboLikeWin : public cNotedWin
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != kComboInterface)
            return cNotedWin::QueryInterface(iid, out);
        *out = static_cast<cIHBWin*>(this);
        AddRef();
        return true;
    }

protected:
    ~cComboLikeWin() override = default;
};
} // namespace

TEST_F(LineInput, TypingInsertsAndNotifiesEachByteAndRefusesControlCharactersAndTheLimitWithSounds)
{
    cJXAutoRefCount<cRecordingSndSys> sounds(new cRecordingSndSys(5));
    ASSERT_TRUE(framework.Start(sounds));
    field->SetSoundID(cIHBWinLineInput::SoundControlCharacter, 70);
    field->SetSoundID(cIHBWinLineInput::SoundLimitReached, 71);
    field->SetCharacterLimit(1);

    EXPECT_TRUE(field->HBOnCharacter('a'));
    EXPECT_FALSE(field->HBOnCharacter('b'));
    EXPECT_FALSE(field->HBOnCharacter('\t'));
    EXPECT_EQ(Text(), "a");
    EXPECT_EQ(Caret(), 1u);
    EXPECT_EQ(sounds->mPlayed, (std::vector<uint32>{71, 70}));
    EXPECT_EQ(Delivered(), (LineNotices{{kChanged, kLineTestID, 0}}));
    EXPECT_EQ(sounds->mEvent.mRefCount, 1u) << "every event made was released";

    field->SetEditable(false);
    EXPECT_FALSE(field->HBOnCharacter('c'));
    EXPECT_EQ(Text(), "a");
}

TEST_F(LineInput, ASelectionIsReplacedAndCountsAsRoomUnderTheLimit)
{
    SetText("abcde");
    field->SetCharacterLimit(5);
    field->SetSelection(1, 3);
    Delivered();
    EXPECT_TRUE(field->HBOnCharacter('x'));
    EXPECT_EQ(Text(), "axe");
    EXPECT_EQ(Caret(), 2u);
    EXPECT_EQ(Selection(), (std::pair<unsigned, unsigned>{2, 0}));
    EXPECT_EQ(Delivered().size(), 2u) << "the deletion and the insertion";
}

TEST_F(LineInput, MultibyteCharactersAreEditedWholeAndNeverCutByTheLimit)
{
    Type("a\xC3\xA9");
    EXPECT_EQ(Caret(), 3u);
    Key(kBackspace);
    EXPECT_EQ(Text(), "a");
    EXPECT_EQ(Caret(), 1u);

    SetText("x\xE2\x82\xAC"
            "y");
    Key(kRight);
    Key(kRight);
    EXPECT_EQ(Caret(), 4u) << "Right steps over the three bytes";
    Key(kLeft);
    Key(kDelete);
    EXPECT_EQ(Text(), "xy");

    // A three-byte character does not fit in the two bytes left.
    field->SetCharacterLimit(4);
    Key(kEnd);
    Type("\xE2\x82\xAC");
    EXPECT_EQ(Text(), "xy") << "its follow bytes go with it";
    Type("\xC3\xA9");
    EXPECT_EQ(Text(), "xy\xC3\xA9");

    SetText("ab\xC3\xA9z");
    field->SetCharacterLimit(3);
    SetText("ab\xC3\xA9z");
    EXPECT_EQ(Text(), "ab") << "the cut keeps whole characters";
}

TEST_F(LineInput, KeysMoveTheCaretAndShiftExtendsTheSelectionBackwards)
{
    SetText("abcdef");
    field->SetCursorLoc(4);
    EXPECT_TRUE(Key(kLeft, kShiftKey));
    EXPECT_EQ(Caret(), 3u);
    EXPECT_EQ(Selection(), (std::pair<unsigned, unsigned>{4, 0xFFFFFFFF}));
    Key(kBackspace);
    EXPECT_EQ(Text(), "abcef") << "the selection goes";
    EXPECT_EQ(Caret(), 3u);

    struct Step
    {
        uint32 key;
        uint32 flags;
        unsigned caret;
        std::pair<unsigned, unsigned> selection;
    };
    const Step steps[] = {
        {kHome, 0, 0, {0, 0}},
        {kLeft, 0, 0, {0, 0}},
        {kRight, kShiftKey, 1, {0, 1}},
        {kRight, 0, 2, {2, 0}},
        {kEnd, 0, 5, {5, 0}},
        {kRight, kShiftKey, 5, {5, 0}},
        {kUp, 0, 5, {5, 0}},
        {kLeft, kShiftKey, 4, {5, 0xFFFFFFFF}},
        {kReturn, 0, 4, {4, 0}},
    };
    for (const Step& step : steps)
    {
        EXPECT_TRUE(Key(step.key, step.flags)) << step.key;
        EXPECT_EQ(Caret(), step.caret) << step.key;
        EXPECT_EQ(Selection(), step.selection) << step.key;
    }
    EXPECT_EQ(Text(), "abcef");
}

TEST_F(LineInput, EnterNotifiesAndTabAndEscapeGoToTheNotificationTarget)
{
    Key(kReturn);
    EXPECT_EQ(Delivered(), (LineNotices{{kEnter, kLineTestID, 0}}));
    Key(kTab, kShiftKey);
    ASSERT_EQ(parent->mMessages.size(), 1u);
    EXPECT_EQ(parent->mMessages[0], (cHBMessage{cHBMessage::KeyDown, kTab, kShiftKey, 0}));

    field->SetEditable(false);
    parent->mMessages.clear();
    Key(kReturn);
    EXPECT_TRUE(Delivered().empty()) << "a read-only field sends no Enter";
}

TEST_F(LineInput, ReadOnlyFieldsOnlyCollapseTheSelection)
{
    SetText("abc");
    field->SetEditable(false);
    field->SetSelection(0, 2);
    Delivered();
    for (uint32 key : {kDelete, kBackspace})
    {
        EXPECT_TRUE(Key(key));
        EXPECT_EQ(Text(), "abc");
    }
    EXPECT_EQ(Selection(), (std::pair<unsigned, unsigned>{0, 0}));
    EXPECT_TRUE(Delivered().empty());
}

TEST_F(LineInput, SetTextCutsToTheLimitNotifiesOnceAndNotAgainFromItsOwnHandler)
{
    field->SetCharacterLimit(4);
    int handled = 0;
    struct cResetter : cNotedWin
    {
        bool DoMessage(cHBMessage& message) override
        {
            if (message.mType == cHBMessage::Command && onCommand)
                onCommand();
            return cNotedWin::DoMessage(message);
        }
        std::function<void()> onCommand;
    };
    cJXAutoRefCount<cResetter> target(new cResetter);
    target->onCommand = [&]
    {
        ++handled;
        SetText("again");
    };
    field->SetNotificationTarget(target);
    SetText("0123456789");
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(Text(), "agai") << "the handler's text, cut as well";
    EXPECT_EQ(Caret(), 0u);
    EXPECT_EQ(field->GetViewStart(), 0u);
}

TEST_F(LineInput, TheViewFollowsTheCaretAndBackspaceAtItsStartShowsTenBytesMore)
{
    SetText(std::string(30, 'a'));
    Key(kEnd);
    EXPECT_EQ(field->GetViewStart(), 18u) << "twelve characters fit";
    for (int i = 0; i < 11; ++i)
        Key(kLeft);
    Key(kBackspace);
    EXPECT_EQ(field->GetViewStart(), 8u);

    std::string euros;
    for (int i = 0; i < 30; ++i)
        euros += "\xE2\x82\xAC";
    SetText(euros);
    Key(kEnd);
    EXPECT_EQ(field->GetViewStart(), 54u);
    for (int i = 0; i < 11; ++i)
        Key(kLeft);
    Key(kBackspace);
    EXPECT_EQ(Caret(), 54u);
    EXPECT_EQ(field->GetViewStart(), 42u) << "ten bytes back, on the character before";
    Key(kHome);
    EXPECT_EQ(field->GetViewStart(), 0u);
}

TEST_F(LineInput, ClicksPlaceTheCaretAtTheNearerEdgeAndDragsSelect)
{
    SetText("abcdef");
    struct Click
    {
        int32 x;
        unsigned caret;
    };
    // The text starts 2 pixels in; edges every 8.
    for (const Click& click : {Click{0, 0}, Click{14, 1}, Click{15, 2}, Click{200, 6}})
    {
        Mouse(cHBMessage::MouseDownL, click.x);
        Mouse(cHBMessage::MouseUpL, click.x);
        EXPECT_EQ(Caret(), click.caret) << click.x;
    }
    Mouse(cHBMessage::MouseDownL, 10);
    Mouse(cHBMessage::MouseMove, 34);
    Mouse(cHBMessage::MouseUpL, 34);
    EXPECT_EQ(Selection(), (std::pair<unsigned, unsigned>{1, 3}));
    EXPECT_EQ(Caret(), 1u) << "a drag moves only the selection end";
    Mouse(cHBMessage::MouseDownL, 50, cHBMessage::kShift);
    EXPECT_EQ(Selection(), (std::pair<unsigned, unsigned>{1, 5}));
    Mouse(cHBMessage::MouseUpL, 50);
}

TEST_F(LineInput, AReadOnlyFieldInsideAComboBoxPassesLeftClicksOn)
{
    cJXAutoRefCount<cComboLikeWin> combo(new cComboLikeWin);
    combo->SetArea(0, 0, 100, 20);
    ASSERT_TRUE(main->ChildAdd(combo));
    cJXAutoRefCount<cHBWinLineInput> inner(new cHBWinLineInput(false));
    ASSERT_TRUE(combo->ChildAdd(inner->AsIHBWin()));
    inner->AsIHBWin()->SetNotificationTarget(combo);
    cHBMessage click = cHBMessage::Mouse(cHBMessage::MouseDownL, 7, 3, cHBMessage::kShift);
    inner->AsIHBWin()->DoMessage(click);
    ASSERT_EQ(combo->mMessages.size(), 1u);
    EXPECT_EQ(combo->mMessages[0], click);

    field->SetEditable(false);
    Mouse(cHBMessage::MouseDownL, 7);
    EXPECT_TRUE(parent->mMessages.empty()) << "other parents hear nothing";
}

TEST_F(LineInput, PaintsTheCaretTheHighlightAndTheOutline)
{
    field->SetOutlineColor(0xFFFF0000);
    SetText("abcd");
    field->SetCursorLoc(2);
    ASSERT_TRUE(field->SetFocus());
    font->mDrawn.clear();
    Plot();
    EXPECT_EQ(graphics->ScreenRGB(110, 120), 0xFF0000u) << "the outline";
    EXPECT_EQ(graphics->ScreenRGB(150, 120), 0xFFFFFFu) << "the fill";
    EXPECT_EQ(graphics->ScreenRGB(127, 120), 0u) << "the caret, one pixel left of the edge";
    EXPECT_EQ(graphics->ScreenRGB(127, 115), 0xFFFFFFu) << "a pixel below the text top";
    ASSERT_EQ(font->mDrawn.size(), 1u);
    EXPECT_EQ(font->mDrawn[0].text, "abcd");
    // Text goes through the draw context, in the window's own coordinates.
    EXPECT_EQ(font->mDrawn[0].area.left, 2);
    EXPECT_EQ(font->mDrawn[0].area.top, 5);

    field->SetSelection(1, 2);
    font->mDrawn.clear();
    main->Plot();
    EXPECT_EQ(graphics->ScreenRGB(125, 111), 0xC0C0C0u) << "the highlight";
    EXPECT_EQ(graphics->ScreenRGB(119, 111), 0xFFFFFFu);
    ASSERT_EQ(font->mDrawn.size(), 2u);
    EXPECT_EQ(font->mDrawn[1].text, "bc");
    EXPECT_EQ(font->mDrawn[1].colour, 0xFFFFFFFFu) << "selected text colour";
    EXPECT_EQ(font->mDrawn[1].area.left, 10);

    field->SetHighlightFillAlpha(0.5f);
    font->mDrawn.clear();
    main->Plot();
    EXPECT_EQ(graphics->ScreenRGB(125, 111), 0xFFFFFFu) << "no fill below alpha 1";
    ASSERT_EQ(font->mDrawn.size(), 2u);
    EXPECT_EQ(font->mDrawn[1].text, "bc");
}

TEST_F(LineInput, ATallFontDrawsAThickerCaret)
{
    cJXAutoRefCount<cFixedAdvanceFont> tall(new cFixedAdvanceFont(8, 24));
    field->SetFont(tall);
    field->SetArea(10, 10, 110, 40);
    SetText("ab");
    field->SetCursorLoc(1);
    ASSERT_TRUE(field->SetFocus());
    Plot();
    // Text top at 113; the caret at 112 + 8 - 2 from 115 down.
    EXPECT_EQ(graphics->ScreenRGB(118, 114), 0xFFFFFFu);
    EXPECT_EQ(graphics->ScreenRGB(118, 116), 0u);
}

TEST_F(LineInput, WithoutAFontOnlyTheBackgroundIsPaintedAndSizesCountOneLine)
{
    field->SetFont(nullptr);
    SetText("abc");
    cJXRect limits;
    field->GetMinMaxInfo(limits);
    EXPECT_EQ(limits, (cJXRect{6, 3, 0x7FFFFFFF, 0x7FFFFFFF}));
    EXPECT_FALSE(field->HBPaint());
    Mouse(cHBMessage::MouseDownL, 40);
    EXPECT_EQ(Caret(), 3u);
}

TEST_F(LineInput, OutOfRangeIndexesAreRefused)
{
    const auto badColour = cIHBWinLineInput::tFontColorIdx(3);
    const auto badOutline = cIHBWinLineInput::tOutlineColorIdx(4);
    unsigned value = 0;
    EXPECT_FALSE(field->SetFontColor(badColour, 1));
    EXPECT_FALSE(field->GetFontColor(badColour, value));
    EXPECT_FALSE(field->SetOutlineColor(badOutline, 1));
    EXPECT_FALSE(field->GetOutlineColor(badOutline, value));
    EXPECT_FALSE(field->SetSoundID(3, 1));
    EXPECT_FALSE(field->PlaySoundA(3));
    EXPECT_TRUE(field->ClearFontColor(cIHBWinLineInput::FontColorNormal));
    EXPECT_FALSE(field->GetFontColor(cIHBWinLineInput::FontColorNormal, value)) << "unset";
}
