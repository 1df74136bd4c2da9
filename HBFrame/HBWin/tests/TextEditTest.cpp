/*
 * Tests a text editor from its flags and line breaks to its undo history, keys, clipboard, mouse,
 * caret and painting. The fixture supplies what the editor takes from the process, namely key
 * state, clipboards and sounds, before the editor is made and initialised. Text goes in through
 * Set, or through Type and Key, which follow the user's input. Results are read from the text, the
 * selection, the played sounds, the parent's messages or the pixels. With the manual timers a
 * caret blink takes two steps: firing the timer posts a message, and Deliver hands it to the
 * editor.
 */
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"
#include "HBFrame/HBWin/Window/cHBWinCOMDirector.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/ManualClock.h"
#include "HBFrame/HBWin/tests/RecordingSndSys.h"
#include "HBFrame/HBWin/tests/TestKeyCodes.h"
#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManager.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/SDLTimerSubsystem.h"
#include "HBFrame/Jaxell/System/JXInputShell.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace
{
using tEdit = cIHBWinTextEdit;
constexpr uint32 kShift = cHBMessage::kShift;
constexpr uint32 kControl = cHBMessage::kControl;
// Sound IDs the tests give the four sound slots.
constexpr uint32 kDroppedSound = 100;
// Each slot has its own ID, so the list of played sounds tells what happened: text dropped, change
// refused, edge reached or no history left.
constexpr uint32 kRefusedSound = 101;
constexpr uint32 kEdgeSound = 102;
constexpr uint32 kNoHistorySound = 103;
// A Thai consonant and a vowel mark that sits on it.
const std::string kThaiConsonant = "\xE0\xB8\x81";
// The consonant and the mark are three bytes of UTF-8 each, and the editor's indexes count bytes:
// "a" plus both is 7 long.
const std::string kThaiMark = "\xE0\xB8\xB4";

// Which keys read as down through the platform's live key state.
struct InjectedKeys
{
    static inline bool shift = false;
    static inline bool control = false;
    // Static because the shell takes plain function pointers. 0x10 is Shift and 0x11 Control, and
    // the high bit 0x8000 means that the key is down.
    static int32 Async(uint32 key) { return (key == 0x10 && shift) || (key == 0x11 && control) ? 0x8000 : 0; }
    static int32 Toggle(uint32) { return 0; }
};

// An editor made as the window system makes it (0x11FF), in the noting
// parent at (0, 0, 200, 100), initialised with the bed's 8 x 10 font, with
// the process clipboards and a sound system that notes its sounds.
struct TextEdit : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        InjectedKeys::shift = InjectedKeys::control = false;
        sJXInputShell shell;
        shell.getAsyncKeyState = &InjectedKeys::Async;
        shell.getKeyState = &InjectedKeys::Toggle;
        JXSetInputShell(shell);
        ASSERT_TRUE(framework.Start(clipboards));
        ASSERT_TRUE(framework.Start(sounds));
        edit = new cHBWinTextEdit;
        edit->SetArea(0, 0, 200, 100);
        ASSERT_TRUE(parent->ChildAdd(edit));
        ASSERT_TRUE(edit->Init());
        const uint32 ids[] = {kDroppedSound, kRefusedSound, kEdgeSound, kNoHistorySound};
        for (int slot = 0; slot < 4; ++slot)
            edit->SetSoundID(slot, int(ids[slot]));
    }
    void TearDown() override
    {
        // The input shell is process-wide; a default one goes back so that later tests don't read
        // InjectedKeys.
        JXSetInputShell({});
        ControlTestBed::TearDown();
    }

    void Set(const std::string& text) { edit->SetText(text.data(), uint32(text.size()), false); }
    std::string Text() { return std::string(edit->GetText().Data(), edit->GetTextLength()); }
    void Type(const std::string& text)
    {
        for (char byte : text)
            edit->HBOnCharacter(byte);
    }
    bool Key(uint32 key, uint32 modifiers = 0)
    {
        cHBMessage message{cHBMessage::KeyDown, key, modifiers, 0};
        return edit->DoMessage(message);
    }
    void Click(int32 x, int32 y, uint32 modifiers = 0)
    {
        edit->HBOnMouseDownL(x, y, modifiers);
        edit->HBOnMouseUpL(x, y, modifiers);
    }
    std::vector<uint32> Starts()
    {
        std::vector<uint32> starts;
        for (uint32 line = 0; line < edit->GetLineCount(); ++line)
        {
            unsigned int index = 0;
            edit->GetIndexFromLineAndColumn(line, 0, index);
            starts.push_back(index);
        }
        return starts;
    }
    std::pair<uint32, uint32> Selection()
    {
        unsigned int start = 0, end = 0;
        edit->GetSelection(start, end);
        return {start, end};
    }
    // Gives the mData2 of the matching messages and leaves the log as it is, so a test that must
    // not see older ones clears it first.
    std::vector<uint32> Notices(uint32 type)
    {
        std::vector<uint32> found;
        for (const cHBMessage& message : parent->mMessages)
            if (message.mType == type)
                found.push_back(uint32(message.mData2));
        return found;
    }
    std::string Clipboard()
    {
        cJXString text;
        return clipboards->GetClipboardText(text, 0) ? std::string(text.Data(), text.Strlen()) : "<none>";
    }

    // How many columns of the area of the buffer show the colour, the tree
    // painted afresh.
    size_t PaintedColumnsOf(uint32 rgb, cIHBBuffer& buffer, const cJXRect& area)
    {
        // Clears the screen first, or pixels of an earlier paint could be counted. The alpha byte
        // is masked off, and a column counts once however many of its rows match.
        graphics->mScreen->Fill(0, nullptr);
        main->Plot();
        std::set<int32> columns;
        for (int32 y = area.top; y < area.bottom; ++y)
            for (int32 x = area.left; x < area.right; ++x)
                if ((buffer.GetPixel(uint32(x), uint32(y)) & 0xFFFFFF) == rgb)
                    columns.insert(x);
        return columns.size();
    }

    cJXAutoRefCount<cHBClipboardManager> clipboards{new cHBClipboardManager};
    cJXAutoRefCount<cRecordingSndSys> sounds{new cRecordingSndSys(5)};
    cHBWinTextEdit* edit = nullptr;
};
} // namespace

TEST_F(TextEdit, IsMadeByTheRegistryWithTheWindowSystemsFlagWord)
{
    EXPECT_EQ(edit->GetFlags(), 0x11FB);
    cJXAutoRefCount<tEdit> made;
    ASSERT_TRUE(GetHBWinCOMDllDirector()->GetClassObject(tEdit::kCLSID, tEdit::kIID, made.AsPPVoidParam()));
    EXPECT_EQ(made->GetFlags(), 0x11FB);
    EXPECT_EQ(edit->GetFont(), static_cast<cIHBFont*>(font));
    EXPECT_EQ(edit->GetVisibleWidth(), 190u);
    // Flags that exclude each other are settled when they are set: password mode forces a single
    // line, which drops wrapping and the horizontal scroll bar.
    edit->SetFlags(tEdit::kFlagPasswordMode | tEdit::kFlagWrapped | tEdit::kFlagHorizontalScrollbar);
    EXPECT_EQ(edit->GetFlags(), tEdit::kFlagPasswordMode | tEdit::kFlagSingleLine);
}

// A line's count includes its line feed: "ab\n" is 3, and what follows it is a line of its own
// even when empty. The text gets the width less 10 pixels, so a width of 90 leaves 80 and wraps
// after 80 / 8 = 10 characters.
TEST_F(TextEdit, LinesStartAfterLineFeedsAndAnEmptyTextHasNone)
{
    struct Case
    {
        std::string text;
        int32 width;
        std::vector<uint32> starts;
        std::vector<uint32> counts;
    };
    const Case cases[] = {
        {"ab\ncd", 200, {0, 3}, {3, 2}},
        {"ab\n", 200, {0, 3}, {3, 0}},
        {"", 200, {}, {}},
        {"ab\ncd", 10, {0}, {5}},                                     // no room for text: one line
        {"abcdefghijklmnopqrstuvwxyz", 90, {0, 10, 20}, {10, 10, 6}}, // wrapped at 80 px
    };
    for (const Case& c : cases)
    {
        edit->SetArea(0, 0, c.width, 100);
        Set(c.text);
        EXPECT_EQ(Starts(), c.starts) << c.text << " in " << c.width;
        for (uint32 line = 0; line < c.counts.size(); ++line)
            EXPECT_EQ(edit->GetCharacterCountOfLine(line), c.counts[line]) << c.text << " line " << line;
    }
    Set("");
    // The nines show that the calls write zeros for an empty text and don't leave the variables
    // alone.
    unsigned int line = 9, column = 9, index = 9;
    edit->GetLineAndColumnFromPosition(line, column, 50, 50);
    edit->GetIndexFromPosition(index, 50, 50);
    EXPECT_EQ(std::vector<uint32>({line, column, index}), std::vector<uint32>({0, 0, 0}));
    EXPECT_EQ(edit->GetCharacterCountOfLine(0), 0u);
}

TEST_F(TextEdit, WhatEntersTheTextIsCleanedWithSounds)
{
    struct Case
    {
        int flags;
        uint32 maximum;
        std::string before;
        std::string inserted;
        std::string stored;
        std::vector<uint32> played;
    };
    const int single = tEdit::kFlagSingleLine | tEdit::kFlagEditable;
    const int multi = tEdit::kFlagEditable;
    // The limit counts bytes, and a character is taken whole or not at all: the two-byte one
    // doesn't fit after "ab" under a limit of 3 but does under 4. The last literal is split
    // because "a" is a hex digit and would otherwise be read as part of the escape before it.
    const Case cases[] = {
        {single, 0xFFFFFFFF, "", "a\nb", "ab", {kDroppedSound}},
        {multi, 0xFFFFFFFF, "a", kThaiMark, "a", {kDroppedSound}},
        {multi, 0xFFFFFFFF, kThaiConsonant, kThaiMark, kThaiConsonant + kThaiMark, {}},
        {multi, 3, "ab", "\xC3\xA9", "ab", {kRefusedSound}}, // only whole characters that fit
        {multi, 4, "ab", "\xC3\xA9z", "ab\xC3\xA9", {kRefusedSound}},
        {multi,
         0xFFFFFFFF,
         "",
         "\x80"
         "a\xC3",
         "a",
         {kDroppedSound}}, // stray and cut-off bytes
    };
    for (const Case& c : cases)
    {
        edit->SetFlags(c.flags);
        // The limit is lifted first, since the one left by the case before could cut the starting
        // text. The sounds are cleared later so that only the insertion is heard. Its index 100
        // lies past the end and means the end.
        edit->SetMaximumTextToAllow(0xFFFFFFFF);
        Set(c.before);
        edit->SetMaximumTextToAllow(c.maximum);
        sounds->mPlayed.clear();
        edit->InsertText(c.inserted.data(), uint32(c.inserted.size()), 100u);
        EXPECT_EQ(Text(), c.stored) << c.inserted;
        EXPECT_EQ(sounds->mPlayed, c.played) << c.inserted;
    }
}

TEST_F(TextEdit, ConversionsBetweenIndexesColumnsAndPixels)
{
    Set("abc\ndef");
    unsigned int index = 0;
    EXPECT_FALSE(edit->GetIndexFromLineAndColumn(1, 9, index));
    EXPECT_EQ(index, 7u);
    EXPECT_TRUE(edit->GetIndexFromLineAndColumn(1, 2, index));
    EXPECT_EQ(index, 6u);
    // Characters are 8 px wide after a 5 px gutter: the middle of "b" is x 17.
    struct Hit
    {
        int x, y;
        uint32 line, column;
    };
    const Hit hits[] = {{17, 0, 0, 1}, {18, 0, 0, 2}, {100, 0, 0, 4},
                        {5, 15, 1, 0}, {9, -4, 0, 0}, {9, 90, 1, 0}};
    for (const Hit& hit : hits)
    {
        unsigned int line = 9, column = 9;
        edit->GetLineAndColumnFromPosition(line, column, hit.x, hit.y);
        EXPECT_EQ(std::make_pair(line, column), std::make_pair(hit.line, hit.column))
            << hit.x << "," << hit.y;
    }
    int x = 0, y = 0;
    edit->GetPositionFromLineAndColumn(1, 2, x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(21, 10));
    EXPECT_EQ(edit->FindText("de", 2, 0, true), 4u);
    EXPECT_EQ(edit->FindText("zz", 2, 0, true), tEdit::kNotFound);
}

TEST_F(TextEdit, TheViewShowsWholeLinesAndScrollsByLinesAndPages)
{
    cJXAutoRefCount<cFixedAdvanceFont> tall(new cFixedAdvanceFont(8, 16));
    edit->SetFont(tall);
    edit->ClearFlag(tEdit::kFlagVerticalScrollbar);
    // A view lower than one 16-pixel line still counts a line as visible, unless its height is 0.
    edit->SetArea(0, 0, 200, 5);
    EXPECT_EQ(edit->GetVisibleLineCount(), 1u);
    edit->SetArea(0, 0, 200, 0);
    EXPECT_EQ(edit->GetVisibleLineCount(), 0u);
    edit->SetArea(0, 0, 200, 5);
    EXPECT_TRUE(edit->ResizeWindowForExactLineHeights());
    EXPECT_EQ(edit->GetH(), 16);

    edit->SetArea(0, 0, 200, 48);
    // 48 / 16 = 3 lines fit. Pages go to 3, 6 and 9 and may leave blank space under the last line,
    // whereas single lines stop at 10 - 3 = 7, where the view is still full.
    Set("0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
    EXPECT_TRUE(edit->ScrollPageDown());
    EXPECT_EQ(edit->GetFirstVisibleLine(), 3u);
    EXPECT_TRUE(edit->ScrollPageDown());
    EXPECT_TRUE(edit->ScrollPageDown());
    EXPECT_EQ(edit->GetFirstVisibleLine(), 9u) << "a full page even past the last full page";
    edit->ScrollToStart();
    int scrolls = 0;
    while (edit->ScrollLineDown())
        ++scrolls;
    EXPECT_EQ(scrolls, 7);
    EXPECT_EQ(edit->GetFirstVisibleLine(), 7u);

    edit->ScrollToStart();
    // A notch is 120 and positive deltas scroll up: 120 at the top does nothing, -250 goes down
    // two lines, 99 is less than a notch, and 120 goes back up one.
    const std::pair<int32, uint32> wheels[] = {{120, 0}, {-250, 2}, {99, 2}, {120, 1}};
    for (const auto& [delta, first] : wheels)
    {
        edit->HBOnMouseWheel(0, 0, 0, delta);
        EXPECT_EQ(edit->GetFirstVisibleLine(), first) << delta;
    }
}

TEST_F(TextEdit, TypingOverASelectionIsOneRecordThatUndoAndRedoReplay)
{
    Set("abcdef");
    // Selects "bcd". Its replacement is one record with both the inserted and the removed flag
    // set, so a single Undo brings back text and selection together.
    edit->SetSelection(1, 4);
    Type("x");
    EXPECT_EQ(Text(), "axef");
    ASSERT_EQ(edit->GetUndoCount(), 1u);
    const auto* record = edit->GetLastUndoAction();
    EXPECT_TRUE(record->mbInserted && record->mbRemoved);
    EXPECT_EQ(std::string(record->msRemovedText.Data()), "bcd");

    EXPECT_TRUE(edit->Undo());
    EXPECT_EQ(Text(), "abcdef");
    EXPECT_EQ(Selection(), std::make_pair(1u, 4u));
    EXPECT_TRUE(edit->Redo());
    EXPECT_EQ(Text(), "axef");
    EXPECT_FALSE(edit->Redo());

    Key(0x5A, kControl);
    EXPECT_EQ(Text(), "abcdef");
    sounds->mPlayed.clear();
    // The only record is already undone, so this Ctrl+Z finds nothing and sounds.
    Key(0x5A, kControl);
    EXPECT_EQ(sounds->mPlayed, std::vector<uint32>{kNoHistorySound});

    // A direct edit moves what the records point at: the history goes.
    Key(0x59, kControl);
    edit->InsertText("zz", 2, 0u);
    EXPECT_EQ(edit->GetUndoCount() + edit->GetRedoCount(), 0u);
    EXPECT_FALSE(edit->Undo());
}

// Each typed return is a record of its own. The 16385th finds the list full, so the oldest 4096 go
// and it joins the remaining 12288, which makes 12289.
TEST_F(TextEdit, AFullUndoListDropsItsOldestQuarter)
{
    edit->ClearFlag(tEdit::kFlagVerticalScrollbar);
    for (int record = 0; record < 16384; ++record)
        Type("\r");
    EXPECT_EQ(edit->GetUndoCount(), 16384u);
    Type("\r");
    EXPECT_EQ(edit->GetUndoCount(), 16384u - 4096u + 1u);
}

TEST_F(TextEdit, KeysDeleteCharactersAndMarksAndSoundAtTheEdges)
{
    edit->SetFlag(tEdit::kFlagNotifyOnChange);
    Set("a" + kThaiConsonant + kThaiMark);
    edit->SetInsertionIndex(0xFFFFFFFF);
    edit->SetSelection(7, 7);
    // At index 7 Backspace removes the mark's 3 bytes. Delete at index 1 further down removes 6,
    // consonant and mark, so no mark is left without its base.
    Key(kBackspace);
    EXPECT_EQ(Text(), "a" + kThaiConsonant) << "Backspace takes the mark alone";

    Set("a" + kThaiConsonant + kThaiMark);
    edit->SetSelection(1, 1);
    Key(kDelete);
    EXPECT_EQ(Text(), "a") << "Delete takes the character with its marks";

    parent->mMessages.clear();
    sounds->mPlayed.clear();
    Key(kDelete);
    EXPECT_EQ(sounds->mPlayed, std::vector<uint32>{kRefusedSound});
    EXPECT_EQ(Notices(tEdit::kNotifyChange).size(), 1u) << "the change notice comes even so";

    Key(kEnd);
    sounds->mPlayed.clear();
    Key(0x27);
    EXPECT_EQ(sounds->mPlayed, std::vector<uint32>{kEdgeSound});
    EXPECT_TRUE(edit->RemoveText(0, 1, nullptr) == 1 && !edit->RemoveChar(0, false, nullptr))
        << "an empty text has no character to remove";
}

TEST_F(TextEdit, LettersFollowShiftAndTheClipboardFollowsTheFlags)
{
    // The case of a typed letter comes from Shift and not from the byte: "A" without Shift is
    // stored as "a", and "c" with it as "C".
    Type("Ab");
    InjectedKeys::shift = true;
    Type("c");
    InjectedKeys::shift = false;
    EXPECT_EQ(Text(), "abC");
    // A character's message carries Shift as it was when its key went down,
    // which is what counts however the keys stand when it is handled.
    const struct
    {
        char typed;
        uint32 flags;
        bool shiftNow;
    } events[] = {{'d', kShift, false}, {'E', 0, true}};
    for (const auto& event : events)
    {
        InjectedKeys::shift = event.shiftNow;
        cHBMessage character{cHBMessage::Character, uint8(event.typed), event.flags, 1};
        edit->DoMessage(character);
    }
    InjectedKeys::shift = false;
    EXPECT_EQ(Text(), "abCDe");
    Set("abC");

    edit->SetSelection(0, 2);
    Key(0x43, kControl);
    EXPECT_EQ(Clipboard(), "ab");
    edit->SetSelection(3, 3);
    Key(0x56, kControl);
    EXPECT_EQ(Text(), "abCab");

    edit->SetFlag(tEdit::kFlagPasswordMode);
    // Known text goes in first, so that a forbidden copy or cut would show.
    clipboards->SetClipboardText(cJXString("kept"), 1, 0);
    edit->SetSelection(0, 2);
    Key(0x43, kControl);
    Key(0x58, kControl);
    EXPECT_EQ(Clipboard(), "kept");
    EXPECT_EQ(Text(), "abCab") << "password text is neither copied nor cut";

    edit->ClearFlag(tEdit::kFlagPasswordMode | tEdit::kFlagEditable);
    edit->SetSelection(5, 5);
    Key(0x56, kControl);
    EXPECT_EQ(Text(), "abCab") << "a read-only editor takes no paste";
}

TEST_F(TextEdit, ClicksPlaceThePointAndADoubleClickSelectsTheWord)
{
    ManualClock clock;
    Set("one two\nthree");
    Click(200, 0);
    EXPECT_EQ(edit->GetInsertionPosition().mnIndex, 7u) << "right of a line: before its line feed";
    // 600 ms separate the next click from the one before, so it counts as a first click; another
    // one 100 ms later makes the double click. x 45 is the left edge of "w", index 5, inside the
    // word from 4 to 7.
    clock.Advance(600);
    Click(5 + 8 * 5, 0);
    clock.Advance(100);
    Click(5 + 8 * 5, 0);
    EXPECT_EQ(Selection(), std::make_pair(4u, 7u));
    clock.Advance(100);
    Click(5 + 8 * 5, 0);
    EXPECT_EQ(Selection(), std::make_pair(5u, 5u)) << "a third click is a single one";

    edit->ClearFlag(tEdit::kFlagEditable);
    edit->HBOnMouseDownL(3, 4, 0);
    ASSERT_EQ(Notices(tEdit::kNotifyReadOnlyClickL), std::vector<uint32>{3});
}

TEST_F(TextEdit, ColoursCaretPeriodAndTheBlinkMessage)
{
    // Periods are held between 250 and 10000 ms. A period covers both on and off, so 600 makes the
    // timer fire every 300 ms.
    const std::pair<uint32, uint32> periods[] = {{100, 250}, {20000, 10000}, {600, 600}};
    for (const auto& [asked, kept] : periods)
    {
        edit->SetCaretPeriod(asked);
        unsigned int period = 0;
        edit->GetCaretPeriod(period);
        EXPECT_EQ(period, kept);
    }
    cJXColor color;
    edit->ClearFontColor(tEdit::kColorHighlightFill);
    edit->GetColor(tEdit::kColorHighlightFill, color);
    EXPECT_EQ(color.value, 0x40000000u);
    EXPECT_FALSE(edit->SetColor(tEdit::ColorIndex(9), cJXColor(0)));
    EXPECT_FALSE(edit->GetColor(tEdit::ColorIndex(-1), color));

    cManualTimer* caret = ManualTimers::Live()[0];
    ASSERT_TRUE(caret->IsRunning());
    EXPECT_EQ(caret->mPeriod, 300u);
    edit->SetFocus();
    caret->Fire();
    Deliver();
    EXPECT_TRUE(edit->IsCaretOn());
    // This blink is posted but not yet delivered when Shutdown runs, so its message reaches an
    // editor that has to ignore it and leave the caret as it was.
    caret->Fire();
    edit->Shutdown();
    EXPECT_FALSE(caret->IsRunning());
    Deliver();
    EXPECT_TRUE(edit->IsCaretOn()) << "a blink arriving after Shutdown changes nothing";
}

// The caret timer is SDL's, which calls back on its own thread.
struct TextEditOnSDLTimers : TextEdit
{
    void SetUp() override
    {
        // Must come before the base SetUp, where the editor is initialised and gets its caret
        // timer; a later call would leave it on a manual timer.
        HBWinCallbackTimers::Set(nullptr);
        TextEdit::SetUp();
    }

    SDLTimerSubsystem sdlTimers;
};

// The timer thread only posts the blinks and leaves the editor's count to
// this thread, which takes and drops references to it as the game's code
// does.
TEST_F(TextEditOnSDLTimers, TheTimerThreadOnlyPostsTheBlinks)
{
    edit->SetCaretPeriod(250);
    edit->SetFocus();
    int blinks = 0;
    bool wasOn = edit->IsCaretOn();
    // Real time passes here, so the deadline ends the loop if the blinks don't come. Two of them
    // need about 2 x 125 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (blinks < 2 && std::chrono::steady_clock::now() < deadline)
    {
        cJXAutoRefCount<cHBWinTextEdit> held(edit);
        Deliver();
        blinks += edit->IsCaretOn() != wasOn;
        wasOn = edit->IsCaretOn();
    }
    EXPECT_EQ(blinks, 2);
    edit->Shutdown();
}

TEST_F(TextEdit, WithoutFocusThereIsNeitherCaretNorOutline)
{
    font->mbFillGlyphs = true;
    Set("ab");
    edit->SetColor(tEdit::kColorCaret, cJXColor(0xFFFF0000));
    edit->SetColor(tEdit::kColorOutline, cJXColor(0xFF00FF00));
    const auto seen = [&](uint32 rgb) {
        return PaintedColumnsOf(rgb, *graphics->mScreen, {100, 100, 300, 200});
    };
    graphics->DrawThroughContext();
    main->SetBufferToDrawToRecursive();
    // Firing the timer without focus shows that a blink alone doesn't make the caret visible.
    ManualTimers::Live()[0]->Fire();
    Deliver();
    EXPECT_EQ(seen(0xFF0000), 0u);
    EXPECT_EQ(seen(0x00FF00), 0u);
    edit->SetFocus();
    ManualTimers::Live()[0]->Fire();
    Deliver();
    EXPECT_EQ(seen(0xFF0000), 1u) << "one pixel wide below a line height of 24";
    EXPECT_EQ(seen(0x00FF00), 200u);
}

// Read from the buffer the editor draws into, without a draw context: the
// software engine of a draw context draws every line one pixel wide.
TEST_F(TextEdit, TheCaretIsTwoPixelsWideFromALineHeightOf24)
{
    Set("ab");
    edit->SetColor(tEdit::kColorCaret, cJXColor(0xFFFF0000));
    main->SetBufferToDrawToRecursive();
    edit->SetFocus();
    ManualTimers::Live()[0]->Fire();
    Deliver();
    ASSERT_TRUE(edit->IsCaretOn());
    const std::pair<int, size_t> widths[] = {{23, 1}, {24, 2}, {30, 2}};
    for (const auto& [lineHeight, width] : widths)
    {
        // No blink is delivered inside this loop, so the caret stays on and only its width varies
        // with the font.
        edit->SetFont(cJXAutoRefCount<cFixedAdvanceFont>(new cFixedAdvanceFont(8, lineHeight)));
        ASSERT_EQ(edit->GetLineHeight(), uint32(lineHeight));
        EXPECT_EQ(PaintedColumnsOf(0xFF0000, *edit->GetBufferToDrawTo(), edit->GetAreaAbsolute()), width)
            << lineHeight;
    }
}

// Both the editor and its parent keep a private buffer, as windows made from
// a layout do: the parent's image is kept until it is invalidated, so every
// change the editor makes after the first paint must reach it.
TEST_F(TextEdit, ChangesAfterTheFirstPaintShowThroughABufferedParent)
{
    font->mbFillGlyphs = true;
    edit->SetColor(tEdit::kColorFontNormal, cJXColor(0xFF0000FF));
    edit->SetColor(tEdit::kColorCaret, cJXColor(0xFFFF0000));
    parent->SetFlag(cIHBWin::PBuff, true);
    edit->SetFlag(cIHBWin::PBuff, true);
    ASSERT_NE(parent->GetPrivateBuffer(), nullptr);
    ASSERT_NE(edit->GetPrivateBuffer(), nullptr);
    const auto seen = [&](uint32 rgb) {
        return PaintedColumnsOf(rgb, *graphics->mScreen, {100, 100, 300, 200});
    };
    // This first paint fills the buffers with the picture of an empty editor. Without it the text
    // would be drawn for the first time below and prove nothing about the parent's kept image.
    EXPECT_EQ(seen(0x0000FF), 0u);
    Type("ab");
    EXPECT_EQ(seen(0x0000FF), 14u) << "two glyphs, 7 of their 8 columns filled";
    Key(kBackspace);
    EXPECT_EQ(seen(0x0000FF), 7u);
    edit->SetFocus();
    // The blink changes the picture without an edit, so it has to invalidate the parent's image on
    // its own.
    ManualTimers::Live()[0]->Fire();
    Deliver();
    ASSERT_TRUE(edit->IsCaretOn());
    EXPECT_EQ(seen(0xFF0000), 1u) << "the caret";
}
