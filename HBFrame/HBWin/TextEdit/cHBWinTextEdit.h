/*
 * Declares a text-editing window that keeps its whole text in one string, with a table of line
 * starts over it and one insertion position that holds both caret and selection. Table and
 * position are both expressed as offsets into that string, so an edit has to be followed by layout
 * and by correcting the position before either is used again. Painting, hit testing and scrolling
 * build on the same table. Undo and redo are two lists of edit records, and the store's own insert
 * and remove methods work below them. The window's operations and the editor's interface meet
 * here, so the window caption and the editor's text are the same string.
 */
#pragma once
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCallbackTimer.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/System/cIHBClipboardManager.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class cIHBWinScrollbar;

// The framework's text-editing control (see cIHBWinTextEdit). The text is
// broken into lines by line feeds or by word wrapping; an edit re-lays the
// lines only from the line before it.
class cHBWinTextEdit : public cJXAddedFaces<cHBWinTextEdit, cHBWin, cIHBWinTextEdit>
{
public:
    // The editor's own messages, posted to itself by its timers.
    static constexpr uint32 kMsgCaretBlink = 0x631B56CC;
    static constexpr uint32 kMsgDragScroll = 0x631B56CD;
    static constexpr uint32 kScrollbarCommand = 0x887113A3;
    // Sizes mSoundIDs and bounds the index in SetSoundID and PlaySoundA, so valid sound indexes
    // are 0 to 3.
    static constexpr uint32 kSoundCount = 4;
    // Ends a line of the text.
    static constexpr char kLineFeed = 0x0A;

    // One place in the text, given both as line and column and as an index, together with the
    // selection. The two forms must agree, so a change to one calls for the other to be worked out
    // again. Equal selection ends mean that nothing is selected.
    struct InsertionPosition
    {
        uint32 mnLine = 0;
        uint32 mnColumn = 0;
        uint32 mnIndex = 0;
        uint32 mnSelectionStart = 0;
        uint32 mnSelectionEnd = 0;
    };
    // One step of history. It can hold an insertion, a removal or both, as when typing replaces a
    // selection. Inserted text is noted only by index and length, because it can be read from the
    // text itself; removed text is gone from there and so is kept in full.
    struct UndoRedoAction
    {
        bool mbInserted = false;
        uint32 mnInsertedIndex = 0;
        uint32 mnInsertedLength = 0;
        bool mbRemoved = false;
        uint32 mnRemovedIndex = 0;
        cJXString msRemovedText;
        InsertionPosition mPosition;
    };

    explicit cHBWinTextEdit(int flags = kCreationFlags);

    // The window's operations.
    bool DoMessage(cHBMessage& message) override;
    bool Init() override;
    bool Shutdown() override;
    bool SetArea(int left, int top, int right, int bottom) override;
    // Forwards to the four-number form, which holds the layout work, so both forms have the same
    // effect.
    bool SetArea(const cJXRect& area) override
    {
        return SetArea(area.left, area.top, area.right, area.bottom);
    }
    uint32 SetFlag(tWinFlag flag, bool on) override;
    bool ShowWindow() override;
    // Hands out the text by reference, not a copy, so the result follows later edits.
    cIHBString& GetCaption() override { return msText; }
    // Replaces the whole text with notification turned off, unlike a SetText call that asks for
    // it.
    bool SetCaption(const cIHBString& caption) override { return SetText(caption, false); }
    bool HBPaint() override;
    // Declaring these overrides would hide the base class's other forms, such as the one taking
    // three colour bytes; the using declaration below brings them back.
    void SetFillColor(unsigned int native) override;
    void SetFillColor(cJXColor color) override;
    using cHBWin::SetFillColor;
    bool HBOnCharacter(char character) override;
    bool HBOnKeyDown(uint32 key, uint32 modifiers) override;
    bool HBOnKeyUp(uint32 key, uint32 modifiers) override;
    bool HBOnSetFocus(cIHBWin* lostFrom) override;
    bool HBOnKillFocus(cIHBWin* gainedBy) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseDownR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseWheel(int32 x, int32 y, uint32 modifiers, int32 delta) override;

    // cIHBWinTextEdit.
    cIHBWin* AsIHBWin() override { return this; }
    bool GetTextArea(cJXRect& area) override;
    // Null until a font has been set or Init has found one, and null again after Shutdown.
    cIHBFont* GetFont() override { return mpFont; }
    bool SetFont(cIHBFont* font) override;
    bool SetFontStyle(unsigned int id) override;
    bool GetFontStyle(unsigned int& id) override;
    bool SetFontColor(unsigned int native) override { return SetFontColor(kColorFontNormal, native); }
    bool SetFontColor(ColorIndex index, unsigned int native) override;
    bool GetFontColor(ColorIndex index, unsigned int& native) override;
    bool SetColor(ColorIndex index, cJXColor color) override;
    bool GetColor(ColorIndex index, cJXColor& color) override;
    bool ClearFontColor(ColorIndex index) override;
    // The caret colour is one more entry of the colour table, so it gets the same conversion and
    // index check as the font colours.
    bool SetCaretColor(unsigned int native) override { return SetFontColor(kColorCaret, native); }
    bool GetCaretColor(unsigned int& native) override { return GetFontColor(kColorCaret, native); }
    unsigned int GetHighlightFillColor() override;
    bool SetHighlightFillColor(unsigned int native) override;
    bool SetBackgroundImage(cIHBBuffer* image, bool edgeMode) override;
    bool GetBackgroundImage(cIHBBuffer*& image, bool& edgeMode) override;
    bool ScrollLineUp() override;
    bool ScrollLineDown() override;
    bool ScrollLeft();
    bool ScrollRight();
    bool ScrollToStart() override;
    bool ScrollToEnd() override;
    bool ScrollPageUp() override;
    bool ScrollPageDown() override;
    unsigned int GetMaximumTextToAllow() override { return mnMaximumTextToAllow; }
    bool SetMaximumTextToAllow(unsigned int bytes) override;
    unsigned int GetFirstVisibleLine() override { return uint32(mnFirstVisibleLine); }
    // Counts lines as laid out, not line feeds: a paragraph wrapped over three lines counts as
    // three.
    unsigned int GetLineCount() override { return uint32(mLineStarts.size()); }
    unsigned int GetLineHeight() override { return mnLineHeight; }
    bool SetOutlineUse(bool use, unsigned int native) override;
    bool GetOutlineUse(bool& use, unsigned int& native) override;
    unsigned int GetTextGutterX() override { return mnTextGutterX; }
    bool SetTextGutterX(unsigned int gutter) override;
    unsigned int GetTextGutterY() override { return mnTextGutterY; }
    bool SetTextGutterY(unsigned int gutter) override;
    bool ResizeWindowForExactLineHeights() override;
    const cIHBString& GetText() override { return msText; }
    unsigned int GetTextLength() override { return msText.Strlen(); }
    bool GetText(cIHBString& text) override;
    bool GetText(char* buffer, unsigned int& length) override;
    bool SetText(const char* text, unsigned int length, bool notify) override;
    bool SetText(const cIHBString& text, bool notify) override;
    unsigned int InsertText(const char* text, unsigned int length, unsigned int index) override;
    unsigned int InsertText(const char* text, unsigned int length, unsigned int line,
                            unsigned int column) override;
    bool RemoveChar(unsigned int index, bool single, cIHBString* removed) override;
    unsigned int RemoveText(unsigned int index, unsigned int count, cIHBString* removed) override;
    unsigned int RemoveText(unsigned int line, unsigned int column, unsigned int count,
                            cIHBString* removed) override;
    unsigned int RemoveText(unsigned int line1, unsigned int column1, unsigned int line2,
                            unsigned int column2, cIHBString* removed) override;
    unsigned int FindText(const char* text, unsigned int length, unsigned int start, bool forward) override;
    bool GetIndexFromPosition(unsigned int& index, int x, int y) override;
    bool GetColumnFromPosition(unsigned int line, unsigned int& column, int x) override;
    bool GetLineAndColumnFromPosition(unsigned int& line, unsigned int& column, int x, int y) override;
    bool GetPositionFromLineAndColumn(unsigned int line, unsigned int column, int& x, int& y) override;
    bool GetLineAndColumnFromIndex(unsigned int& line, unsigned int& column, unsigned int index) override;
    bool GetIndexFromLineAndColumn(unsigned int line, unsigned int column, unsigned int& index) override;
    unsigned int GetCharacterCountOfLine(unsigned int line) override;
    bool SetInsertMode(bool insert) override;
    // Insert mode has no bit of its own; it is the absence of the overwrite flag, so a fresh flag
    // word of 0 means insert.
    bool GetInsertMode() override { return (mnFlags & kFlagOverwrite) == 0; }
    bool SetInsertionIndex(unsigned int index) override;
    bool GetInsertionIndex(unsigned int& index) override;
    bool SetInsertionLineAndColumn(unsigned int line, unsigned int column) override;
    bool GetInsertionLineAndColumn(unsigned int& line, unsigned int& column) override;
    bool IncrementInsertionPosition(int characters) override;
    bool IncrementInsertionPositionByComposedCharacter(int characters);
    bool IncrementInsertionPositionByWord(int words) override;
    bool SetCaretPeriod(unsigned int milliseconds) override;
    bool GetCaretPeriod(unsigned int& milliseconds) override;
    bool GetSelection(unsigned int& start, unsigned int& end) override;
    bool SetSelection(unsigned int start, unsigned int end) override;
    bool SetFlag(int flags) override;
    bool SetFlags(int flags) override;
    bool ClearFlag(int flags) override;
    // True when at least one bit of the mask is set. Asking for editable and wrapped together
    // gives true for an editor that is only editable, so test the flags one by one when both are
    // required.
    bool IsFlagSet(int flags) override { return (mnFlags & uint32(flags)) != 0; }
    int GetFlags() override { return int(mnFlags); }
    bool SetMaxUndoLevelCount(unsigned int count) override;
    unsigned int GetMaxUndoLevelCount() override { return mnMaxUndoLevelCount; }
    bool Undo() override;
    bool Redo() override;
    bool SetScrollBarImageVertical(cIHBBuffer* image, const cJXRect& rect) override;
    bool SetScrollBarImageHorizontal(cIHBBuffer* image, const cJXRect& rect) override;
    bool GetScrollBarImageVertical(cIHBBuffer*& image, cJXRect& rect) override;
    bool GetScrollBarImageHorizontal(cIHBBuffer*& image, cJXRect& rect) override;
    bool SetSoundID(int index, int id) override;
    bool PlaySoundA(int index);

    // For tests and the layout writer.
    const InsertionPosition& GetInsertionPosition() const { return mInsertionPosition; }
    uint32 GetVisibleLineCount() const { return mnVisibleLineCount; }
    uint32 GetVisibleWidth() const { return mnVisibleWidth; }
    size_t GetUndoCount() const { return mUndoActions.size(); }
    size_t GetRedoCount() const { return mRedoActions.size(); }
    // Points into the undo list, so the result must not be kept across an edit or undo that
    // changes the list. Null when there is nothing to undo.
    const UndoRedoAction* GetLastUndoAction() const
    {
        return mUndoActions.empty() ? nullptr : &mUndoActions.back();
    }
    bool IsCaretOn() const { return mbCaretOn; }
    // Lays every line out again and recomputes the view's metrics.
    void RecalculateAll();

protected:
    // Protected, so code outside the class hierarchy can neither delete an editor directly nor
    // place one on the stack; its lifetime follows its reference count.
    ~cHBWinTextEdit() override;

    void InitializeMemberVariables(int flags);

private:
    // The code page whose characters run over several bytes.
    static constexpr int32 kCodePageUTF8 = 8;

    // Filled in by GetHorizontalLineMetrics for one line at one scroll amount. The offset is
    // signed, unlike the two ends of the range.
    struct LineSpan
    {
        uint32 start;
        uint32 end;
        int32 offset;
    };

    // Text steps in the editor's code page, never past the text.
    uint32 TextLength() const { return msText.Strlen(); }
    const char* TextData() const { return msText.Data(); }
    // Indexes count bytes, and a character may take more than one: in UTF-8 an e with an acute
    // accent takes two. Code that moves through the text must step by these lengths, or it could
    // stop inside a character.
    uint32 CharLengthAt(uint32 index) const;
    uint32 CharLengthBefore(uint32 index) const;
    uint32 ComposedLengthAt(uint32 index) const;
    uint32 ComposedLengthBefore(uint32 index) const;
    uint32 Width(uint32 index, uint32 count) const;
    // Entries are kept within the text even while the table waits for a
    // layout (no font yet).
    uint32 LineStart(uint32 line) const { return std::min(mLineStarts[line], TextLength()); }
    // The table must hold at least one entry. With three lines the result is 2; with an empty
    // table the subtraction would wrap round to 0xFFFFFFFF, and ClampLine would then limit
    // nothing.
    uint32 LastLine() const { return uint32(mLineStarts.size()) - 1; }
    uint32 ClampLine(uint32 line) const { return std::min(line, LastLine()); }
    // For divisions by the line height: a height of 0 is replaced by 1, so they cannot divide by
    // zero.
    uint32 DivisorLineHeight() const { return mnLineHeight ? mnLineHeight : 1; }
    // Reads the window's own flag, which is separate from mnFlags. Setters test it so that values
    // given before Init are stored without a layout or repaint.
    bool IsInitialized() { return GetFlag(Initialized); }
    bool IsSingleLine() const { return (mnFlags & kFlagSingleLine) != 0; }
    bool IsEditable() const { return (mnFlags & kFlagEditable) != 0; }
    bool IsPassword() const { return (mnFlags & kFlagPasswordMode) != 0; }
    // Compares the ends for inequality only, so it does not matter which is larger: 3 and 7 or 7
    // and 3 are a selection, 4 and 4 is not.
    bool HasSelection() const
    {
        return mInsertionPosition.mnSelectionStart != mInsertionPosition.mnSelectionEnd;
    }
    bool HasFocusNow();

    // What may enter the text.
    uint32 RemoveBadCharacters(cJXString& incoming) const;
    // Like its neighbours, it changes the incoming string in place before that string becomes part
    // of the text. Being const, it cannot alter the editor itself.
    uint32 DropMalformedSequences(cJXString& incoming) const;
    uint32 FixBadCharacterComposition(cJXString& incoming, uint32 index) const;
    void CutToMaximum(cJXString& incoming);
    uint32 CleanIncoming(cJXString& incoming, uint32 index);
    // The store's own edits, which leave the undo history alone.
    uint32 InsertAt(const char* text, uint32 length, uint32 index);
    // Callers that want the step to be undoable have to add the record themselves.
    bool RemoveCharAt(uint32 index, bool single, cIHBString* removed);
    uint32 RemoveAt(uint32 index, uint32 count, cIHBString* removed);
    void EraseAndRelay(uint32 index, uint32 count, cIHBString* removed);
    void AfterRemoval();
    void ClampSelectionToText();

    // Lines and layout.
    void CalculateAllLineLengths(uint32 first);
    uint32 NextLineLength(uint32 position) const;
    void AdjustLinePositionArray(uint32 length, uint32 count);
    void AddFirstLineLength();
    void FixInsertionPositionIfBroken();
    void RecomputeLineAndColumn();
    void RelayFromIndex(uint32 index);
    uint32 GetHorizontalScrollPixels() const;
    uint32 GetPixelWidthOfLongestLine() const;
    void GetHorizontalLineMetrics(uint32 line, uint32 scroll, LineSpan& span) const;
    const cJXString& MeasuredText();
    void PutInsertionPositionInView();
    void PutSingleLineColumnInView();
    void PullViewUpToLastLine();
    void UpdateVisibleWidth();

    // Scroll bars.
    void TestForPossibleScrollBarAdditionOrRemoval();
    void AddScrollBar(bool vertical, bool horizontal);
    void RemoveScrollBar(bool vertical, bool horizontal);
    cIHBWinScrollbar* MakeScrollBar(bool vertical);
    void SetScrollBarSizes();
    void SetScrollBarValues(bool ranges);
    bool HandleScrollBarCommand(const cHBMessage& message);
    int32 VerticalBarWidth();
    int32 HorizontalBarHeight();

    // The caret and its timers.
    void UpdateCaretTimer();
    void StopTimers();
    void MakeCaretVisible();
    // Static because the timer takes a plain function and an untyped pointer. Both callbacks only
    // post a message, which leaves changes to the editor to DoMessage.
    static void CaretTimerCallback(void* editor);
    static void ScrollTimerCallback(void* editor);
    void DoCursorScroll();
    void ApplyCursor();

    // Painting.
    void PaintBackground(const cJXRect& area);
    void PaintLines(const cJXRect& area, const cJXString& text, uint32 s0, uint32 s1);
    void PaintLine(uint32 line, int32 x, int32 y, const cJXString& text, uint32 s0, uint32 s1,
                   const cJXRect& clip);
    void PaintCaret(const cJXRect& area);
    void FillPacked(const cJXRect& rect, uint32 packed);
    void DrawText(int32 x, int32 y, const char* text, uint32 count, uint32 colour, uint32 background,
                  const cJXRect& clip);
    uint32 CaretXOnLine();
    cJXRect TextClip(const cJXRect& area);

    // Editing.
    bool InsertTextHighLevel(const char* text, uint32 length);
    bool AddUndoRecordForTextInsertion(const InsertionPosition& before, uint32 index, uint32 length,
                                       const cJXString& removed);
    bool AddUndoRecordForTextTextDeletion(const InsertionPosition& before, uint32 index,
                                          const cJXString& removed);
    // Takes both lists as parameters, so one routine can serve undo and redo with the lists
    // swapped.
    bool ApplyHistory(std::vector<UndoRedoAction>& from, std::vector<UndoRedoAction>& to);
    bool IsActionApplicable(const UndoRedoAction& action) const;
    void ClearHistory();
    void CollapseSelection();
    void MoveInsertionPositionToBeforeReturnIfNecessary();
    bool SelectCurrentWord();
    void Notify(uint32 type, uint64 data2, uint64 data3);
    void NotifyChange();

    // Keys.
    bool ControlHeld(uint32 modifiers) const;
    void TailH(uint32 modifiers);
    void TailV(uint32 modifiers);
    void TailE();
    bool KeyEscape(uint32 modifiers);
    void KeyVertical(uint32 key, uint32 modifiers);
    void KeyHomeEnd(bool end, uint32 modifiers);
    void KeyLeft(uint32 modifiers);
    void KeyRight(uint32 modifiers);
    void KeyDelete(bool backspace);
    bool DeleteSelection(const InsertionPosition& before);
    void KeyClipboard(uint32 key, uint32 modifiers);
    void CopySelection();
    void PasteClipboard();
    void MoveToLine(uint32 line, bool keepDesiredX);
    void SetPointFromHit(int32 x, int32 y);

    // The one copy of the text, which GetText and GetCaption hand out by reference. Line starts,
    // caret and selection are offsets into it and go stale when it changes.
    cJXString msText;
    cJXString msPasswordText;
    char mPasswordChar = '*';
    // One entry for each laid-out line: "ab", a line feed and "cd" give 0 and 3, as the line feed
    // belongs to the line it ends. Entries can lie past the end of the text until the next layout,
    // so read them through LineStart.
    std::vector<uint32> mLineStarts;
    InsertionPosition mInsertionPosition;
    // The editor's own flags, not the window's. Changes should go through SetFlags, which settles
    // combinations that exclude each other and updates timer, layout and cursor.
    uint32 mnFlags = 0;
    // Replaced from the framework in the constructor and again in Init, so this default does not
    // outlast construction.
    int32 mnCodePage = kCodePageUTF8;
    cJXString msPendingChar;
    // Shift as the key event that made the character being handled had it:
    // by the time a character is handled, a quick typist has let Shift go.
    std::optional<bool> mCharacterShift;
    // The gutters are the left and top edges of the area that GetTextArea reports.
    uint32 mnTextGutterX = 5;
    uint32 mnTextGutterY = 0;
    // Size of the text area without the gutters; the width must be current before lines are
    // wrapped.
    uint32 mnVisibleWidth = 0;
    uint32 mnVisibleHeight = 0;
    uint32 mnVisibleLineCount = 0;
    int32 mnFirstVisibleLine = 0;
    int32 mnDesiredCaretX = -1;
    int32 mnFirstVisibleChar = 0;
    int32 mnHorizontalScroll = 0;
    // Counted references keep images, font and clipboard service alive while the editor uses them;
    // Shutdown drops them by assigning null.
    cJXAutoRefCount<cIHBBuffer> mpBackgroundImage;
    bool mbBackgroundEdgeMode = true;
    uint32 mnMaxUndoLevelCount = 0x4000;
    std::vector<UndoRedoAction> mUndoActions;
    std::vector<UndoRedoAction> mRedoActions;
    cJXAutoRefCount<cIHBFont> mpFont;
    // Zero means that no style was chosen: GetFontStyle then returns false and Init falls back on
    // the standard system font.
    uint32 mnFontStyle = 0;
    // Packed RGB values indexed by ColorIndex. Native colours are converted in the accessors, so
    // code that reads the table directly gets the packed form.
    std::array<uint32, kColorCount> mColors{};
    uint32 mnLineHeight = 1;
    // The largest 32-bit value, which in practice sets no limit until a caller chooses one.
    uint32 mnMaximumTextToAllow = 0xFFFFFFFF;
    // Null while the editor has no such bar, so each use needs a test. The bar is also a child
    // window and has to be deleted as one before the pointer is cleared.
    cJXAutoRefCount<cIHBWinScrollbar> mpVerticalScrollbar;
    cJXAutoRefCount<cIHBWinScrollbar> mpHorizontalScrollbar;
    // Kept apart from the bars, so an image set while no bar exists is remembered.
    cJXAutoRefCount<cIHBBuffer> mpVerticalScrollbarImage;
    cJXAutoRefCount<cIHBBuffer> mpHorizontalScrollbarImage;
    // An empty rectangle, when handed to an existing bar, is replaced by the image's full area.
    cJXRect mVerticalScrollbarImageRect;
    cJXRect mHorizontalScrollbarImageRect;
    cJXTimer mClickTimer;
    uint32 mnDoubleClickTime = 500;
    // Length of one full blink, on and off, in milliseconds. SetCaretPeriod keeps it between 250
    // and 10000.
    uint32 mnCaretPeriod = 1000;
    // The current phase of the blink. It flips with each blink message that arrives while the
    // editor has the focus.
    bool mbCaretOn = false;
    // Created in the constructor and owned until destruction. Shutdown only stops the timers, so
    // these pointers stay usable afterwards.
    std::unique_ptr<cJXCallbackTimer> mCaretTimer;
    std::unique_ptr<cJXCallbackTimer> mScrollTimer;
    // All zero until SetSoundID fills an entry; PlaySoundA passes the stored value on as it is.
    std::array<uint32, kSoundCount> mSoundIDs{};
    // Fetched in Init if not already held. It stays null when there is no framework, so clipboard
    // code must allow for that.
    cJXAutoRefCount<cIHBClipboardManager> mpClipboardManager;

    static int32 nAlreadyHere;
};
