// Editing the text: the insertion point and the selection, typing, keys,
// mouse, clipboard, undo and redo, and the notices to the owner.
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"

#include "HBFrame/HBWin/Input/HBWinKeyCodes.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/System/cJXKeyboard.h"
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"

#include <algorithm>

namespace
{
// Turns caret requests, typed bytes, keys, mouse events and clipboard commands into changes of one
// shared record, mInsertionPosition, which holds a byte index, its line and column, and the two
// selection ends. Movement code sets the index or the line and column first, then TailH, TailV or
// the mouse handler brings the selection into step. Edits copy that record before they touch the
// text, so the undo record can put caret and selection back. Undo and redo share ApplyHistory,
// which takes a record from one stack and pushes its inverse on the other. Line and column depend
// on the line table, so the table must match the text before they are recomputed.
constexpr uint32 kTextEditNoIndex = 0xFFFFFFFF;
constexpr uint32 kTextEditDragScrollPeriod = 100;
constexpr int32 kTextEditWheelStep = 100;
constexpr uint32 kTextEditShiftKey = 0x10;
constexpr uint32 kTextEditControlKey = 0x11;
constexpr uint32 kTextEditCapsLockKey = 0x14;

// Tabs and punctuation count as part of a word, so "a,b" is one word. Neither separator byte can
// occur inside a multi-byte UTF-8 character, which lets the word code scan byte by byte.
bool IsSeparator(char byte)
{
    return byte == ' ' || byte == '\n';
}

bool IsContinuationByte(uint8 byte)
{
    // Bytes 0x80 to 0xBF match. In C3 A9 the second byte gives A9 & C0 = 80 and matches, while the
    // first gives C0 and does not.
    return (byte & 0xC0) == 0x80;
}
} // namespace

// ---------------------------------------------------------------------------
// The insertion point and the selection

bool cHBWinTextEdit::SetInsertionIndex(unsigned int index)
{
    // An index past the end means the end, so kTextEditNoIndex can be passed to mean "after the
    // last byte". The selection ends are left alone; a caller that wants no selection must also
    // call CollapseSelection.
    if (index == kTextEditNoIndex || index > TextLength())
        index = TextLength();
    mInsertionPosition.mnIndex = index;
    RecomputeLineAndColumn();
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinTextEdit::GetInsertionIndex(unsigned int& index)
{
    index = mInsertionPosition.mnIndex;
    return true;
}

bool cHBWinTextEdit::SetInsertionLineAndColumn(unsigned int line, unsigned int column)
{
    // Columns are byte offsets within the line. Unlike SetInsertionIndex this asks for no redraw,
    // so callers do that themselves.
    if (mLineStarts.empty() || TextLength() == 0)
    {
        mInsertionPosition.mnIndex = mInsertionPosition.mnLine = mInsertionPosition.mnColumn = 0;
        return true;
    }
    line = ClampLine(line);
    column = std::min(column, GetCharacterCountOfLine(line));
    mInsertionPosition.mnLine = line;
    mInsertionPosition.mnColumn = column;
    GetIndexFromLineAndColumn(line, column, mInsertionPosition.mnIndex);
    return true;
}

bool cHBWinTextEdit::GetInsertionLineAndColumn(unsigned int& line, unsigned int& column)
{
    line = mInsertionPosition.mnLine;
    column = mInsertionPosition.mnColumn;
    return true;
}

bool cHBWinTextEdit::IncrementInsertionPosition(int characters)
{
    // A reference to the stored index, so the loops below move the caret itself. The sign of the
    // argument gives the direction, and a walk that reaches either end of the text stops there
    // without an error.
    uint32& index = mInsertionPosition.mnIndex;
    // The index is brought into range first because the length lookups read the text at that
    // position.
    index = std::min(index, TextLength());
    for (; characters > 0 && index < TextLength(); --characters)
        index += CharLengthAt(index);
    for (; characters < 0 && index > 0; ++characters)
        index -= CharLengthBefore(index);
    RecomputeLineAndColumn();
    return true;
}

bool cHBWinTextEdit::IncrementInsertionPositionByComposedCharacter(int characters)
{
    // The same walk as IncrementInsertionPosition, but the step length comes from ComposedLengthAt
    // and ComposedLengthBefore. The plain left and right arrow keys use this one.
    uint32& index = mInsertionPosition.mnIndex;
    index = std::min(index, TextLength());
    for (; characters > 0 && index < TextLength(); --characters)
        index += ComposedLengthAt(index);
    for (; characters < 0 && index > 0; ++characters)
        index -= ComposedLengthBefore(index);
    RecomputeLineAndColumn();
    return true;
}

bool cHBWinTextEdit::IncrementInsertionPositionByWord(int words)
{
    const uint32 length = TextLength();
    if (length == 0 || words == 0)
        return true;
    const char* text = TextData();
    uint32& index = mInsertionPosition.mnIndex;
    index = std::min(index, length);
    for (; words > 0; --words)
    {
        // Starting one byte on guarantees progress when the caret is already at a word start. The
        // scan stops where a separator is followed by a non-separator: in "ab  cd" it goes from 0
        // to 4, and from 4 to the end at 6.
        uint32 at = index + 1;
        while (at < length && !(IsSeparator(text[at - 1]) && !IsSeparator(text[at])))
            ++at;
        index = std::min(at, length);
        if (at >= length)
            break;
    }
    for (; words < 0; ++words)
    {
        // Signed, because index 0 gives -1 here. The scan stops on a word's first byte: in "ab
        // cd" it goes from 6 to 4, and from 4 to 0.
        int64 at = int64(index) - 1;
        while (at > 0 && !(!IsSeparator(text[at]) && IsSeparator(text[at - 1])))
            --at;
        index = uint32(std::max<int64>(at, 0));
        if (at <= 0)
            break;
    }
    RecomputeLineAndColumn();
    return true;
}

bool cHBWinTextEdit::GetSelection(unsigned int& start, unsigned int& end)
{
    start = mInsertionPosition.mnSelectionStart;
    end = mInsertionPosition.mnSelectionEnd;
    return true;
}

bool cHBWinTextEdit::SetSelection(unsigned int start, unsigned int end)
{
    // The start may lie after the end, which is how a backward selection is kept; code that needs
    // a range takes the smaller and the larger of the two. The caret goes to the end given, and
    // oversized values are cut, so 0 and 0xFFFFFFFF select the whole text.
    mInsertionPosition.mnSelectionStart = std::min(start, TextLength());
    mInsertionPosition.mnSelectionEnd = mInsertionPosition.mnIndex = std::min(end, TextLength());
    RecomputeLineAndColumn();
    InvalidateSelfAndParents();
    return true;
}

void cHBWinTextEdit::CollapseSelection()
{
    // No redraw is requested here, so callers that change what is shown must invalidate
    // afterwards.
    mInsertionPosition.mnSelectionStart = mInsertionPosition.mnSelectionEnd = mInsertionPosition.mnIndex;
}

void cHBWinTextEdit::MoveInsertionPositionToBeforeReturnIfNecessary()
{
    InsertionPosition& at = mInsertionPosition;
    if (at.mnIndex > 0 && at.mnColumn > 0 && at.mnIndex <= TextLength() && TextData()[at.mnIndex - 1] == '\n')
    {
        --at.mnIndex;
        --at.mnColumn;
    }
}

bool cHBWinTextEdit::SelectCurrentWord()
{
    const uint32 length = TextLength();
    if (length == 0)
        return false;
    const char* text = TextData();
    InsertionPosition& at = mInsertionPosition;
    at.mnIndex = std::min(at.mnIndex, length);
    if (at.mnIndex < length && IsSeparator(text[at.mnIndex]))
    {
        // With separators on both sides, or at the very start of the text, there is no word to
        // take, so the selection stays as it was.
        if (at.mnIndex == 0 || IsSeparator(text[at.mnIndex - 1]))
        {
            PutInsertionPositionInView();
            return true;
        }
        // A caret just behind a word still selects that word. In "ab cd" index 2 is the space;
        // stepping back to 1 lets the scans below find 0 to 2. A step into the middle of a
        // multi-byte character does no harm, since both scans run on to a separator or an end of
        // the text.
        at.mnSelectionStart = at.mnSelectionEnd = --at.mnIndex;
    }
    at.mnSelectionStart = at.mnIndex;
    while (at.mnSelectionStart > 0 && !IsSeparator(text[at.mnSelectionStart - 1]))
        --at.mnSelectionStart;
    at.mnSelectionEnd = at.mnIndex;
    while (at.mnSelectionEnd < length && !IsSeparator(text[at.mnSelectionEnd]))
        ++at.mnSelectionEnd;
    at.mnIndex = at.mnSelectionEnd;
    // The index was written directly, so line and column are stale until this call.
    // PutInsertionPositionInView reads them and must come after it.
    FixInsertionPositionIfBroken();
    PutInsertionPositionInView();
    return true;
}

// ---------------------------------------------------------------------------
// Typing and pasting

bool cHBWinTextEdit::InsertTextHighLevel(const char* text, uint32 length)
{
    // In a single-line editor a line feed, which is what Return becomes in HBOnCharacter, adds
    // nothing. The selected text stays; the selection is merely dropped.
    if (IsSingleLine() && length > 0 && text[0] == '\n')
    {
        CollapseSelection();
        InvalidateSelfAndParents();
        return true;
    }
    // Must be taken before anything is removed: undo restores this caret and this selection.
    const InsertionPosition before = mInsertionPosition;
    cJXString removed;
    uint32 start = mInsertionPosition.mnIndex;
    if (HasSelection())
    {
        start = std::min(before.mnSelectionStart, before.mnSelectionEnd);
        const uint32 end = std::max(before.mnSelectionStart, before.mnSelectionEnd);
        RemoveAt(start, end - start, &removed);
        SetInsertionIndex(start);
        CollapseSelection();
        // Read back rather than kept, because SetInsertionIndex may have cut the value to the new
        // text length.
        start = mInsertionPosition.mnIndex;
    }
    // Overwrite mode takes one character out, however long the new text is. It is skipped when a
    // selection was already replaced, and at the end of the text, where there is nothing to
    // overwrite. The character lands in removed, so one undo step brings it back.
    if ((mnFlags & kFlagOverwrite) && removed.Strlen() == 0 && mInsertionPosition.mnIndex < TextLength())
        RemoveCharAt(mInsertionPosition.mnIndex, false, &removed);
    // The record uses the count that InsertAt returns, not the length asked for, since undo will
    // erase exactly that many bytes.
    const uint32 inserted = InsertAt(text, length, mInsertionPosition.mnIndex);
    if (inserted > 0)
        AddUndoRecordForTextInsertion(before, start, inserted, removed);
    else
    {
        PlaySoundA(1);
        // What was replaced is gone all the same: keep it undoable.
        if (removed.Strlen() > 0)
            AddUndoRecordForTextTextDeletion(before, start, removed);
    }
    CollapseSelection();
    // -1 means that no horizontal position is remembered; the next vertical move measures the
    // caret again in MoveToLine.
    mnDesiredCaretX = -1;
    PutInsertionPositionInView();
    NotifyChange();
    return true;
}

bool cHBWinTextEdit::HBOnCharacter(char character)
{
    // Characters arrive one byte per call, and multi-byte ones gather in msPendingChar. The result
    // is true while a byte is merely stored or dropped as a control code, and false once a
    // character is complete or when the editor is read-only.
    uint8 byte = uint8(character);
    // Called without a key event, the keyboard's state now stands for it.
    const bool shift =
        mCharacterShift.has_value() ? *mCharacterShift : cJXKeyboard::IsKeyDownNowStatic(kTextEditShiftKey);
    const bool capsLock = cJXKeyboard::IsToggleKeySetStatic(kTextEditCapsLockKey);
    // Only ASCII letters are adjusted here: an 'A' without Shift or Caps Lock becomes 'a', and an
    // 'a' with Shift becomes 'A'. Bytes from 0x80 up pass unchanged, which keeps UTF-8 sequences
    // intact.
    if (byte >= 'A' && byte <= 'Z' && !capsLock && !shift)
        byte = uint8(byte - 'A' + 'a');
    else if (byte >= 'a' && byte <= 'z' && shift)
        byte = uint8(byte - 'a' + 'A');
    if (!IsEditable())
    {
        // Half a character gathered earlier is thrown away, so it cannot be completed if the
        // editor becomes editable again.
        msPendingChar.FromChar(nullptr);
        return false;
    }
    // The text uses line feeds, so a carriage return is converted first. Other bytes below 0x20
    // are dropped, including tabs and a line feed that arrives as such.
    if (byte == '\r')
        byte = '\n';
    else if (byte < 0x20)
        return true;
    if (mnCodePage == kCodePageUTF8)
    {
        // A character cut off by the next one is dropped, not joined to it.
        if (msPendingChar.Strlen() > 0 && !IsContinuationByte(byte))
        {
            // If C3 is followed by 'a', the C3 is discarded with a sound and the 'a' is then
            // handled as a character of its own.
            msPendingChar.FromChar(nullptr);
            PlaySoundA(0);
        }
        const char asChar = char(byte);
        if (msPendingChar.Strlen() == 0 && IsLeadByte(asChar, mnCodePage))
        {
            msPendingChar.FromChar(&asChar, 1);
            return true;
        }
        msPendingChar.Append(&asChar, 1);
        // For a three-byte character such as E2 82 AC, the first two calls return true and the
        // third goes on to insert all three bytes together.
        if (msPendingChar.Strlen() < 1 + GetFollowByteCount(msPendingChar.Data()[0], mnCodePage))
            return true;
    }
    else
    {
        const char asChar = char(byte);
        msPendingChar.FromChar(&asChar, 1);
    }
    // While the mouse is captured the finished character is thrown away, so the text does not
    // change under a drag selection.
    if (!HBAmCapturing())
        InsertTextHighLevel(msPendingChar.Data(), msPendingChar.Strlen());
    msPendingChar.FromChar(nullptr);
    return false;
}

// ---------------------------------------------------------------------------
// Undo and redo

void cHBWinTextEdit::ClearHistory()
{
    mUndoActions.clear();
    mRedoActions.clear();
}

bool cHBWinTextEdit::AddUndoRecordForTextInsertion(const InsertionPosition& before, uint32 index,
                                                   uint32 length, const cJXString& removed)
{
    if (!(mnFlags & kFlagAllowUndo))
        return false;
    // A full history loses its oldest quarter in one go: 100 records become 75 before the new one
    // is added. Erasing at the front moves the records behind it, and doing it in batches keeps
    // that from happening on each edit.
    if (mUndoActions.size() >= mnMaxUndoLevelCount)
        mUndoActions.erase(mUndoActions.begin(), mUndoActions.begin() + ptrdiff_t(mUndoActions.size() / 4));
    UndoRedoAction action;
    action.mbInserted = true;
    action.mnInsertedIndex = index;
    action.mnInsertedLength = length;
    // Replaced text goes into the same record as the insertion, at the same index, so replacing a
    // selection is one undo step and not two.
    action.mbRemoved = removed.Strlen() > 0;
    action.mnRemovedIndex = action.mbRemoved ? index : 0;
    action.msRemovedText = removed;
    action.mPosition = before;
    mUndoActions.push_back(std::move(action));
    // Redo records hold positions in the text as it was before this edit, so they no longer apply.
    mRedoActions.clear();
    return true;
}

bool cHBWinTextEdit::AddUndoRecordForTextTextDeletion(const InsertionPosition& before, uint32 index,
                                                      const cJXString& removed)
{
    if (!(mnFlags & kFlagAllowUndo))
        return false;
    // The insertion fields stay at their defaults; ApplyHistory then has text to put back and
    // nothing to erase.
    UndoRedoAction action;
    action.mbRemoved = true;
    action.mnRemovedIndex = index;
    action.msRemovedText = removed;
    action.mPosition = before;
    mUndoActions.push_back(std::move(action));
    mRedoActions.clear();
    return true;
}

bool cHBWinTextEdit::IsActionApplicable(const UndoRedoAction& action) const
{
    // The check follows the order used by ApplyHistory: erase the insertion, then put the removed
    // text back. With 10 bytes and an insertion of 3 at index 4, 7 fits in 10, and a removal index
    // is then held against the 7 bytes that remain. The 64-bit sum cannot wrap.
    uint64 length = TextLength();
    if (action.mbInserted)
    {
        if (uint64(action.mnInsertedIndex) + action.mnInsertedLength > length)
            return false;
        length -= action.mnInsertedLength;
    }
    return !action.mbRemoved || action.mnRemovedIndex <= length;
}

bool cHBWinTextEdit::ApplyHistory(std::vector<UndoRedoAction>& from, std::vector<UndoRedoAction>& to)
{
    if (!(mnFlags & kFlagAllowUndo) || from.empty())
        return false;
    const UndoRedoAction action = from.back();
    if (!IsActionApplicable(action))
    {
        // The history no longer matches the text: nothing of it can be applied.
        ClearHistory();
        return false;
    }
    // The inverse swaps the two halves. If "x" replaced "abc" at 5, undo erases 1 byte, inserts
    // "abc", and leaves a record that says 3 bytes were inserted at 5 and "x" was removed.
    UndoRedoAction inverse;
    // The caret as it stands now, so going the other way brings the user back here.
    inverse.mPosition = mInsertionPosition;
    if (action.mbRemoved)
    {
        inverse.mbInserted = true;
        inverse.mnInsertedIndex = action.mnRemovedIndex;
        inverse.mnInsertedLength = action.msRemovedText.Strlen();
    }
    if (action.mbInserted)
    {
        inverse.mbRemoved = true;
        inverse.mnRemovedIndex = action.mnInsertedIndex;
        // The text must be copied before the erase on the next line destroys it.
        inverse.msRemovedText.FromChar(TextData() + action.mnInsertedIndex, action.mnInsertedLength);
        msText.Erase(action.mnInsertedIndex, action.mnInsertedLength);
    }
    if (action.mbRemoved)
        msText.Insert(action.mnRemovedIndex, action.msRemovedText.Data(), action.msRemovedText.Strlen());
    to.push_back(std::move(inverse));
    mInsertionPosition = action.mPosition;
    from.pop_back();
    // The text was changed directly, so the line table is out of date. RecalculateAll does nothing
    // before initialization, and in that case the lines alone are rebuilt.
    if (IsInitialized())
        RecalculateAll();
    else
        CalculateAllLineLengths(0);
    // The restored line and column come from the time of the edit, when the text may have been
    // wrapped differently. They are worked out again from the index before the view is moved.
    FixInsertionPositionIfBroken();
    PutInsertionPositionInView();
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinTextEdit::Undo()
{
    return ApplyHistory(mUndoActions, mRedoActions);
}

bool cHBWinTextEdit::Redo()
{
    return ApplyHistory(mRedoActions, mUndoActions);
}

// ---------------------------------------------------------------------------
// Notices

void cHBWinTextEdit::Notify(uint32 type, uint64 data2, uint64 data3)
{
    // The cast to the interface comes before the conversion to a number, because with several base
    // classes its address can differ from that of this object. A receiver must convert the number
    // back to the same interface pointer.
    SendMsg(GetNotificationTarget(), type, uint64(static_cast<cIHBWinTextEdit*>(this)), data2, data3);
}

void cHBWinTextEdit::NotifyChange()
{
    if (mnFlags & kFlagNotifyOnChange)
        Notify(kNotifyChange, 0, 0);
}

bool cHBWinTextEdit::HBOnSetFocus(cIHBWin* lostFrom)
{
    InvalidateSelfAndParents();
    // The owner is told before the base class handles the focus change, and the base class decides
    // the result.
    if (mnFlags & kFlagNotifyOnSetFocus)
        Notify(kNotifySetFocus, 0, 0);
    return cHBWin::HBOnSetFocus(lostFrom);
}

bool cHBWinTextEdit::HBOnKillFocus(cIHBWin* gainedBy)
{
    InvalidateSelfAndParents();
    if (mnFlags & kFlagNotifyOnLostFocus)
        Notify(kNotifyLostFocus, 0, 0);
    return cHBWin::HBOnKillFocus(gainedBy);
}

// ---------------------------------------------------------------------------
// Keys

bool cHBWinTextEdit::ControlHeld(uint32 modifiers) const
{
    // The live keyboard is asked as well, so a clipboard key works even if the event's own
    // modifiers lack Control.
    return (modifiers & cHBMessage::kControl) || cJXKeyboard::IsKeyDownNowStatic(kTextEditControlKey);
}

void cHBWinTextEdit::TailH(uint32 modifiers)
{
    // The selection end follows the caret. Without Shift the start follows too and the selection
    // is empty; with Shift the start stays as the anchor, so moving from 2 to 5 selects 2 to 5.
    mInsertionPosition.mnSelectionEnd = mInsertionPosition.mnIndex;
    if (!(modifiers & cHBMessage::kShift))
        mInsertionPosition.mnSelectionStart = mInsertionPosition.mnIndex;
    PutInsertionPositionInView();
    MakeCaretVisible();
    InvalidateSelfAndParents();
    mnDesiredCaretX = -1;
}

void cHBWinTextEdit::TailV(uint32 modifiers)
{
    // Like TailH, but mnDesiredCaretX is kept, which is what lets a run of Up and Down presses aim
    // at the same horizontal position.
    mInsertionPosition.mnSelectionEnd = mInsertionPosition.mnIndex;
    if (!(modifiers & cHBMessage::kShift))
        mInsertionPosition.mnSelectionStart = mInsertionPosition.mnIndex;
    PutInsertionPositionInView();
    InvalidateSelfAndParents();
}

void cHBWinTextEdit::TailE()
{
    // The last step of a deletion: the old selection ends may lie beyond the shortened text, so
    // they are pulled to the caret.
    CollapseSelection();
    mnDesiredCaretX = -1;
    NotifyChange();
}

bool cHBWinTextEdit::HBOnKeyDown(uint32 key, uint32 modifiers)
{
    const bool multiLineEditable = IsEditable() && !IsSingleLine();
    switch (key)
    {
    case kKeyEscape:
        return IsEditable() ? KeyEscape(modifiers) : true;
    case kKeyPageUp:
    case kKeyPageDown:
        if (multiLineEditable)
            KeyVertical(key, modifiers);
        return true;
    case kKeyUp:
    case kKeyDown:
        // Without lines to move through, or in a read-only editor, the arrow goes to the owner as
        // kNotifyReturn with the key code as data, which tells it apart from a real Return.
        if (multiLineEditable)
            KeyVertical(key, modifiers);
        else if (mnFlags & kFlagNotifyOnChange)
            Notify(kNotifyReturn, key, 0);
        return true;
    case kKeyEnd:
    case kKeyHome:
        if (IsEditable())
            KeyHomeEnd(key == kKeyEnd, modifiers);
        return true;
    case kKeyLeft:
        if (IsEditable())
            KeyLeft(modifiers);
        return true;
    case kKeyRight:
        if (IsEditable())
            KeyRight(modifiers);
        return true;
    case kKeyInsert:
        if (IsEditable() && (mnFlags & kFlagAllowInsert))
            mnFlags ^= kFlagOverwrite;
        return true;
    case kKeyDelete:
    case kKeyBackspace:
        if (IsEditable())
            KeyDelete(key == kKeyBackspace);
        return true;
    case kKeyReturn:
        // No line feed is inserted here. The text gets it when the carriage return arrives in
        // HBOnCharacter.
        if (mnFlags & kFlagNotifyOnReturn)
            Notify(kNotifyReturn, kKeyReturn, 0);
        return true;
    default:
        KeyClipboard(key, modifiers);
        return true;
    }
}

bool cHBWinTextEdit::HBOnKeyUp(uint32 key, uint32 modifiers)
{
    // The release of Escape is passed to the owner, as KeyEscape does with the press, so the owner
    // sees both halves.
    if (key != kKeyEscape)
        return true;
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyUp, kKeyEscape, modifiers, 0);
}

bool cHBWinTextEdit::KeyEscape(uint32 modifiers)
{
    if (HasSelection())
    {
        CollapseSelection();
        InvalidateSelfAndParents();
    }
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyDown, kKeyEscape, modifiers, 0);
}

void cHBWinTextEdit::KeyVertical(uint32 key, uint32 modifiers)
{
    const uint32 line = mInsertionPosition.mnLine;
    const uint32 lastLine = mLineStarts.empty() ? 0 : LastLine();
    const bool up = key == kKeyUp || key == kKeyPageUp;
    const bool page = key == kKeyPageUp || key == kKeyPageDown;
    // There is no line further on, but a selection must still react: without Shift, TailV
    // collapses it. With nothing selected a sound marks the limit.
    if ((up && line == 0) || (!up && line >= lastLine))
    {
        if (HasSelection())
            TailV(modifiers);
        else
            PlaySoundA(2);
        return;
    }
    const uint32 step = page ? std::max<uint32>(mnVisibleLineCount, 1) : 1;
    const uint32 target = up ? (line > step ? line - step : 0) : std::min(line + step, lastLine);
    // Up and Down use the remembered x, the page keys the caret's present x.
    MoveToLine(target, !page);
    TailV(modifiers);
    if (key == kKeyPageDown)
        MakeCaretVisible();
}

void cHBWinTextEdit::MoveToLine(uint32 line, bool keepDesiredX)
{
    int x = 0;
    int y = 0;
    GetPositionFromLineAndColumn(mInsertionPosition.mnLine, mInsertionPosition.mnColumn, x, y);
    // The first vertical move stores the caret's x, and later ones reuse it. With 80 stored, a
    // line only 30 wide on the way does not change the 80 aimed at further on.
    if (mnDesiredCaretX == -1)
        mnDesiredCaretX = x;
    unsigned int column = 0;
    GetColumnFromPosition(line, column, keepDesiredX ? mnDesiredCaretX : x);
    GetIndexFromLineAndColumn(line, column, mInsertionPosition.mnIndex);
    RecomputeLineAndColumn();
    MoveInsertionPositionToBeforeReturnIfNecessary();
}

void cHBWinTextEdit::KeyHomeEnd(bool end, uint32 modifiers)
{
    const uint32 lineBytes = GetCharacterCountOfLine(mInsertionPosition.mnLine);
    const uint32 edge = end ? lineBytes : 0;
    if (mInsertionPosition.mnColumn == edge && !HasSelection())
    {
        mnDesiredCaretX = -1;
        return;
    }
    if (modifiers & cHBMessage::kControl)
        SetInsertionIndex(end ? TextLength() : 0);
    else
    {
        SetInsertionLineAndColumn(mInsertionPosition.mnLine, edge);
        // End asks for the full byte count, which lies past the line feed; this steps back in
        // front of it. For Home the column is 0 and the call has no effect.
        MoveInsertionPositionToBeforeReturnIfNecessary();
    }
    TailH(modifiers);
}

void cHBWinTextEdit::KeyLeft(uint32 modifiers)
{
    if (mInsertionPosition.mnIndex == 0)
    {
        if (HasSelection())
            TailH(modifiers);
        else
        {
            PlaySoundA(2);
            mnDesiredCaretX = -1;
        }
        return;
    }
    // Alt is tested before Control, so with both held the caret goes to the start of the line.
    if (modifiers & cHBMessage::kAlt)
    {
        if (mInsertionPosition.mnColumn != 0)
            SetInsertionLineAndColumn(mInsertionPosition.mnLine, 0);
    }
    else if (modifiers & cHBMessage::kControl)
        IncrementInsertionPositionByWord(-1);
    else
        IncrementInsertionPositionByComposedCharacter(-1);
    TailH(modifiers);
}

void cHBWinTextEdit::KeyRight(uint32 modifiers)
{
    if (mInsertionPosition.mnIndex >= TextLength())
    {
        if (HasSelection())
            TailH(modifiers);
        else
        {
            PlaySoundA(2);
            mnDesiredCaretX = -1;
        }
        return;
    }
    if (modifiers & cHBMessage::kAlt)
    {
        SetInsertionLineAndColumn(mInsertionPosition.mnLine,
                                  GetCharacterCountOfLine(mInsertionPosition.mnLine));
        // As for End, the column set above counts the line feed, and without this step the caret
        // would be at the start of the next line.
        MoveInsertionPositionToBeforeReturnIfNecessary();
    }
    else if (modifiers & cHBMessage::kControl)
        IncrementInsertionPositionByWord(1);
    else
        IncrementInsertionPositionByComposedCharacter(1);
    TailH(modifiers);
}

bool cHBWinTextEdit::DeleteSelection(const InsertionPosition& before)
{
    const uint32 start = std::min(before.mnSelectionStart, before.mnSelectionEnd);
    const uint32 end = std::max(before.mnSelectionStart, before.mnSelectionEnd);
    cJXString removed;
    if (RemoveAt(start, end - start, &removed) > 0)
        AddUndoRecordForTextTextDeletion(before, start, removed);
    else
        PlaySoundA(1);
    // This moves the caret but leaves the old selection ends; KeyDelete finishes with TailE, which
    // collapses them.
    SetInsertionIndex(start);
    return true;
}

void cHBWinTextEdit::KeyDelete(bool backspace)
{
    const InsertionPosition before = mInsertionPosition;
    const uint32 index = before.mnIndex;
    cJXString removed;
    if (HasSelection())
        DeleteSelection(before);
    else if (!backspace && index < TextLength())
    {
        RemoveCharAt(index, false, &removed);
        AddUndoRecordForTextTextDeletion(before, index, removed);
    }
    else if (backspace && index > 0 && index <= TextLength())
    {
        // The start of the previous character serves both the removal and the undo record. With a
        // one-byte letter followed by C3 A9 and the caret at 3, the length before it is 2 and the
        // index is 1.
        const uint32 at = index - CharLengthBefore(index);
        RemoveCharAt(at, true, &removed);
        AddUndoRecordForTextTextDeletion(before, at, removed);
    }
    else
        PlaySoundA(1);
    TailE();
}

void cHBWinTextEdit::KeyClipboard(uint32 key, uint32 modifiers)
{
    const bool control = ControlHeld(modifiers);
    // Control with Alt is left alone; Windows reports AltGr that way, so characters typed with it
    // are not taken for commands.
    if (!control || (modifiers & cHBMessage::kAlt))
        return;
    // Copy, cut and paste need all of this: no Shift, no drag in progress and the clipboard
    // switched on. Undo and redo do not look at it.
    const bool plain =
        !(modifiers & cHBMessage::kShift) && !HBAmCapturing() && (mnFlags & kFlagEnableClipboard);
    switch (key)
    {
    case kKeyC:
    case kKeyX:
        // A password must not reach the clipboard, so both copy and cut stop here.
        if (!plain || IsPassword())
            return;
        CopySelection();
        // Cutting reuses the Delete key, with its undo record and notice. That handler checks for
        // itself whether the editor is editable, so in a read-only one this merely copies.
        if (key == kKeyX)
            HBOnKeyDown(kKeyDelete, 0);
        return;
    case kKeyV:
        // Pasting edits: a read-only editor takes nothing.
        if (plain && IsEditable())
            PasteClipboard();
        return;
    case kKeyY:
        if (mRedoActions.empty())
            PlaySoundA(3);
        else
            Redo();
        return;
    case kKeyZ:
        if (mUndoActions.empty())
            PlaySoundA(3);
        else
            Undo();
        return;
    default:
        return;
    }
}

void cHBWinTextEdit::CopySelection()
{
    if (!mpClipboardManager || !HasSelection())
        return;
    const uint32 start = std::min(mInsertionPosition.mnSelectionStart, mInsertionPosition.mnSelectionEnd);
    // The end is cut to the text length but the start is not, which is why the range is tested
    // again before the length is computed.
    const uint32 end = std::min(
        std::max(mInsertionPosition.mnSelectionStart, mInsertionPosition.mnSelectionEnd), TextLength());
    if (start >= end)
        return;
    cJXString selected;
    selected.FromChar(TextData() + start, end - start);
    mpClipboardManager->SetClipboardText(selected, 1, cIHBClipboardManager::kDefaultClipboard);
}

void cHBWinTextEdit::PasteClipboard()
{
    if (!mpClipboardManager)
        return;
    cJXString text;
    // Pasted text takes the same route as typing, so it replaces the selection and is undone in
    // one step.
    if (mpClipboardManager->GetClipboardText(text, cIHBClipboardManager::kDefaultClipboard))
        InsertTextHighLevel(text.Data(), text.Strlen());
}

// ---------------------------------------------------------------------------
// Mouse

void cHBWinTextEdit::SetPointFromHit(int32 x, int32 y)
{
    unsigned int line = 0;
    unsigned int column = 0;
    GetLineAndColumnFromPosition(line, column, x, y);
    SetInsertionLineAndColumn(line, column);
    // A click to the right of a line's text can give the column behind its line feed; stepping
    // back keeps the caret on the clicked line. The selection is left for the caller to set.
    MoveInsertionPositionToBeforeReturnIfNecessary();
}

bool cHBWinTextEdit::HBOnMouseDownL(int32 x, int32 y, uint32 modifiers)
{
    if (!IsEditable())
    {
        // Widening through int64 keeps the sign, so a coordinate of -1 can be recovered by
        // converting the value back.
        Notify(kNotifyReadOnlyClickL, uint64(int64(x)), uint64(int64(y)));
        return true;
    }
    const bool doubleClick = mClickTimer.IsTimerRunning() && mClickTimer.GetElapsedTime() < mnDoubleClickTime;
    if (doubleClick)
        mClickTimer.Reset();
    else
        mClickTimer.Restart();
    // The capture also marks the drag: moving, typing, the wheel and the clipboard keys test
    // HBAmCapturing.
    HBSetCapture();
    SetPointFromHit(x, y);
    mInsertionPosition.mnSelectionEnd = mInsertionPosition.mnIndex;
    // A click with Shift keeps the old start, so it extends the selection to the clicked place.
    if (!(modifiers & cHBMessage::kShift))
        mInsertionPosition.mnSelectionStart = mInsertionPosition.mnIndex;
    // Must follow the placing of the caret, because the word is looked up from there.
    if (doubleClick)
        SelectCurrentWord();
    InvalidateSelfAndParents();
    mnDesiredCaretX = -1;
    return true;
}

bool cHBWinTextEdit::HBOnMouseMove(int32 x, int32 y, uint32)
{
    if (!IsEditable())
        return true;
    if (!HBAmCapturing())
    {
        // Covers a capture that ended without a button release reaching this editor: the next
        // plain move stops the timer.
        if (mScrollTimer->IsRunning())
            mScrollTimer->Stop();
        return true;
    }
    if (!mScrollTimer->IsRunning())
        mScrollTimer->StartPeriodic(kTextEditDragScrollPeriod, nullptr);
    SetPointFromHit(x, y);
    // The start set by the button press is the anchor, so a drag moves the end alone, and a redraw
    // is asked for when it really changed.
    if (mInsertionPosition.mnIndex != mInsertionPosition.mnSelectionEnd)
    {
        mInsertionPosition.mnSelectionEnd = mInsertionPosition.mnIndex;
        InvalidateSelfAndParents();
    }
    return true;
}

bool cHBWinTextEdit::HBOnMouseUpL(int32, int32, uint32)
{
    if (IsEditable() && HBAmCapturing())
    {
        HBReleaseCapture();
        if (mScrollTimer->IsRunning())
            mScrollTimer->Stop();
    }
    return true;
}

bool cHBWinTextEdit::HBOnMouseDownR(int32 x, int32 y, uint32)
{
    if (!IsEditable())
        Notify(kNotifyReadOnlyClickR, uint64(int64(x)), uint64(int64(y)));
    return true;
}

bool cHBWinTextEdit::HBOnMouseWheel(int32, int32, uint32, int32 delta)
{
    if (HBAmCapturing())
        return true;
    // Division drops the remainder towards zero: 250 scrolls up 2 lines, -250 down 2, and 99 not
    // at all. The sign decides which of the two loops runs.
    const int64 steps = int64(delta) / kTextEditWheelStep;
    for (int64 step = 0; step < steps; ++step)
        ScrollLineUp();
    for (int64 step = 0; step > steps; --step)
        ScrollLineDown();
    return true;
}

void cHBWinTextEdit::DoCursorScroll()
{
    cIHBWinMgr* manager = GetWindowManager();
    if (!HBAmCapturing() || !manager)
        return;
    int32 x = 0;
    int32 y = 0;
    // The position is asked for afresh because a cursor held still outside the editor sends no
    // move events.
    manager->GetCursorRelativePosition(this, x, y);
    const int32 width = GetW();
    const int32 height = GetH();
    const int32 half = int32(mnLineHeight / 2);
    // The vertical tests come first, so beyond a corner the view scrolls by lines. A small margin
    // outside the edges does nothing: with a height of 100, y from -2 to 101 leaves the lines
    // where they are.
    if (y <= -3)
    {
        if (ScrollLineUp())
            HBOnMouseMove(x, half, 0);
    }
    else if (y >= height + 2)
    {
        if (ScrollLineDown())
            HBOnMouseMove(x, height - half, 0);
    }
    else if (x <= -3)
    {
        ScrollLeft();
        HBOnMouseMove(0, y, 0);
    }
    else if (x >= width + 2)
    {
        ScrollRight();
        HBOnMouseMove(width, y, 0);
    }
}
