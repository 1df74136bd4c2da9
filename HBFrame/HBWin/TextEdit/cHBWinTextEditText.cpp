// The editor's text store: what may enter the text, insertion, removal and
// searching.
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"

#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/JXThai.h"

#include <algorithm>
#include <cstring>
#include <string_view>

// ---------------------------------------------------------------------------
// Character steps

uint32 cHBWinTextEdit::CharLengthAt(uint32 index) const
{
    const uint32 length = TextLength();
    if (index >= length)
        return 0;
    // A result of 0 is kept for the end of the text. Elsewhere the clamp gives at least 1 and at
    // most the bytes left, so a loop stepping by it moves on and cannot leave the text.
    return std::clamp<uint32>(GetCharLength(TextData() + index, length - index, mnCodePage), 1,
                              length - index);
}

// An index past the end counts as the end, and 0 comes back only when nothing lies before it.
uint32 cHBWinTextEdit::CharLengthBefore(uint32 index) const
{
    index = std::min(index, TextLength());
    if (index == 0)
        return 0;
    return std::clamp<uint32>(GetPreviousCharLength(TextData() + index, index, mnCodePage), 1, index);
}

// The bounds are those of CharLengthAt, but the length covers a composed character. RemoveCharAt
// chooses between the two with its single parameter.
uint32 cHBWinTextEdit::ComposedLengthAt(uint32 index) const
{
    const uint32 length = TextLength();
    if (index >= length)
        return 0;
    return std::clamp<uint32>(GetComposedCharLength(TextData() + index, length - index, mnCodePage), 1,
                              length - index);
}

uint32 cHBWinTextEdit::ComposedLengthBefore(uint32 index) const
{
    index = std::min(index, TextLength());
    if (index == 0)
        return 0;
    return std::clamp<uint32>(GetPreviousComposedCharLength(TextData() + index, index, mnCodePage), 1, index);
}

// ---------------------------------------------------------------------------
// What may enter the text

uint32 cHBWinTextEdit::RemoveBadCharacters(cJXString& incoming) const
{
    // Line feeds are legitimate in a multi-line editor, so only the single-line one strips them:
    // "a", line feed, "b" becomes "ab" and the result is 1.
    if (!IsSingleLine())
        return 0;
    std::string kept(incoming.Data(), incoming.Strlen());
    const size_t before = kept.size();
    std::erase(kept, kLineFeed);
    incoming.FromChar(kept.data(), uint32(kept.size()));
    return uint32(before - kept.size());
}

// Stray continuation bytes and cut-off sequences never reach the store, so
// that every character step stays inside the text.
uint32 cHBWinTextEdit::DropMalformedSequences(cJXString& incoming) const
{
    if (mnCodePage != kCodePageUTF8)
        return 0;
    const auto* bytes = reinterpret_cast<const uint8*>(incoming.Data());
    const uint32 length = incoming.Strlen();
    std::string kept;
    kept.reserve(length);
    for (uint32 at = 0; at < length;)
    {
        uint32 codePoint = 0;
        // ASCII bytes skip the decoder. A size of 0 marks a byte that starts no valid sequence;
        // only that byte is skipped, so a good character right after it is still found. The bytes
        // 41 80 42 keep 41 and 42 and count one dropped.
        const uint32 size = bytes[at] < 0x80 ? 1 : UTF8DecodeSequence(bytes + at, length - at, codePoint);
        if (size == 0)
        {
            ++at;
            continue;
        }
        kept.append(reinterpret_cast<const char*>(bytes + at), size);
        at += size;
    }
    const uint32 dropped = length - uint32(kept.size());
    if (dropped)
        incoming.FromChar(kept.data(), uint32(kept.size()));
    return dropped;
}

// Each character is judged against the one before it, and a level of 0 means it may not stand
// there. For the first incoming character that neighbour comes from the stored text in front of
// the index, or is 0 at the start of the text.
uint32 cHBWinTextEdit::FixBadCharacterComposition(cJXString& incoming, uint32 index) const
{
    uint32 previous = 0;
    if (index > 0)
    {
        uint32 count = index;
        previous = GetPreviousUTF16Character(TextData() + index, count, mnCodePage);
    }
    const char* bytes = incoming.Data();
    const uint32 length = incoming.Strlen();
    std::string kept;
    kept.reserve(length);
    uint32 at = 0;
    while (at < length)
    {
        uint32 size = length - at;
        const uint32 unit = GetUTF16Character(bytes + at, size, mnCodePage);
        // A size of 0 would keep the loop on the same spot forever. A unit of 0 is accepted only
        // for a real zero byte. After the break the remaining bytes are not kept and count as
        // dropped.
        if (size == 0 || (unit == 0 && uint8(bytes[at]) != 0))
            break;
        if (UTF16GetThaiCharLevel(unit, previous, 0) != 0)
        {
            kept.append(bytes + at, size);
            // Only an accepted character becomes the next one's neighbour; a rejected one will not
            // be in the text.
            previous = unit;
        }
        at += size;
    }
    const uint32 dropped = length - uint32(kept.size());
    if (dropped)
        incoming.FromChar(kept.data(), uint32(kept.size()));
    return dropped;
}

void cHBWinTextEdit::CutToMaximum(cJXString& incoming)
{
    // The wide type keeps the sum of both lengths from wrapping before it is compared with the
    // maximum.
    const uint64 present = TextLength();
    const uint32 length = incoming.Strlen();
    if (length == 0 || present + length <= mnMaximumTextToAllow)
        return;
    // This stays 0 when the text is already full, so the incoming text is emptied. The test below
    // also keeps the subtraction for the room from going negative.
    uint32 taken = 0;
    if (present < mnMaximumTextToAllow)
    {
        const uint64 room = mnMaximumTextToAllow - present;
        if (mnCodePage != kCodePageUTF8)
            taken = uint32(room);
        else
            // Only whole characters that fit: a character cut in two would
            // leave a broken sequence in the store.
            while (taken < length)
            {
                const uint32 size = std::clamp<uint32>(
                    GetCharLength(incoming.Data() + taken, length - taken, mnCodePage), 1, length - taken);
                // With room for 4 bytes and characters of 1, 2 and 2 bytes, taken goes to 1 and 3;
                // the third would make 5, so 3 bytes are kept.
                if (taken + size > room)
                    break;
                taken += size;
            }
    }
    incoming.Resize(taken);
    PlaySoundA(1);
}

// Malformed sequences go before the composition check, which has to decode whole characters. The
// length is cut last, so dropped characters use up no room. The result is the number of bytes
// left, and 0 tells the caller there is nothing to store.
uint32 cHBWinTextEdit::CleanIncoming(cJXString& incoming, uint32 index)
{
    uint32 dropped = RemoveBadCharacters(incoming);
    dropped += DropMalformedSequences(incoming);
    dropped += FixBadCharacterComposition(incoming, index);
    if (dropped)
        PlaySoundA(0);
    CutToMaximum(incoming);
    return incoming.Strlen();
}

// ---------------------------------------------------------------------------
// Reading

bool cHBWinTextEdit::GetText(cIHBString& text)
{
    text = msText;
    return true;
}

// The length is both input and output: it is lowered to the size of the text. A null buffer
// therefore only asks for the size, so 100 comes back as 5 for a text of 5 bytes. No terminating
// zero is written.
bool cHBWinTextEdit::GetText(char* buffer, unsigned int& length)
{
    if (length > TextLength())
        length = TextLength();
    if (buffer && length)
        std::memcpy(buffer, TextData(), length);
    return true;
}

unsigned int cHBWinTextEdit::FindText(const char* text, unsigned int length, unsigned int start, bool forward)
{
    if (!text || length == 0)
        return kNotFound;
    const std::string_view haystack(TextData(), TextLength());
    const std::string_view needle(text, length);
    // Offsets are in bytes and the match is exact. Backwards, the match must begin at or before
    // start: in "abcabc", "abc" is found at 3 going forward from 1, and at 0 going backward from
    // 2.
    const size_t found = forward ? haystack.find(needle, start) : haystack.rfind(needle, start);
    return found == std::string_view::npos ? kNotFound : uint32(found);
}

// ---------------------------------------------------------------------------
// Replacing and inserting

bool cHBWinTextEdit::SetText(const cIHBString& text, bool notify)
{
    return SetText(text.Data(), text.Strlen(), notify);
}

// A length of 0 means the text ends at its zero byte, while a null pointer empties the editor.
bool cHBWinTextEdit::SetText(const char* text, unsigned int length, bool notify)
{
    if (!text)
        length = 0;
    else if (length == 0)
        length = uint32(std::strlen(text));
    // The old text has to go before cleaning, because CutToMaximum measures the free room against
    // what is stored. Otherwise a replacement would be cut as if it were added to the old text.
    msText.FromChar(nullptr);
    cJXString incoming;
    incoming.FromChar(text ? text : "", length);
    if (CleanIncoming(incoming, 0) == 0)
    {
        mLineStarts.clear();
        mInsertionPosition = {};
        RecalculateAll();
        InvalidateSelfAndParents();
    }
    else
    {
        msText = incoming;
        CalculateAllLineLengths(0);
        SetScrollBarValues(true);
        mInsertionPosition = {};
        TestForPossibleScrollBarAdditionOrRemoval();
        InvalidateSelfAndParents();
    }
    // Earlier records hold offsets into the text that was just replaced.
    ClearHistory();
    if (notify)
        Notify(kNotifyChange, 0, 0);
    return true;
}

unsigned int cHBWinTextEdit::InsertText(const char* text, unsigned int length, unsigned int index)
{
    // Records made so far hold offsets this edit moves.
    ClearHistory();
    return InsertAt(text, length, index);
}

unsigned int cHBWinTextEdit::InsertText(const char* text, unsigned int length, unsigned int line,
                                        unsigned int column)
{
    unsigned int index = 0;
    GetIndexFromLineAndColumn(line, column, index);
    return InsertText(text, length, index);
}

// The result is the number of bytes stored, which may be less than the length passed in. An index
// past the end appends. The history is left alone here; InsertText clears it before calling.
uint32 cHBWinTextEdit::InsertAt(const char* text, uint32 length, uint32 index)
{
    if (!text || length == 0)
        return 0;
    index = std::min(index, TextLength());
    cJXString incoming;
    incoming.FromChar(text, length);
    // Cleaning comes before any change to the editor, so an insertion that is wholly rejected
    // leaves text, lines and caret as they were.
    const uint32 inserted = CleanIncoming(incoming, index);
    if (inserted == 0)
        return 0;
    if (mLineStarts.empty())
        AddFirstLineLength();
    msText.Insert(index, incoming.Data(), inserted);
    // The caret advances by characters and not by bytes: one two-byte character gives 2 for
    // inserted but moves it by 1. The count uses the cleaned text, so dropped characters do not
    // move it.
    IncrementInsertionPosition(int(GetGlyphCountFromString(incoming.Data(), inserted, mnCodePage)));
    if (IsVisible())
    {
        RelayFromIndex(index);
        if (IsInitialized())
        {
            PutInsertionPositionInView();
            TestForPossibleScrollBarAdditionOrRemoval();
        }
        InvalidateSelfAndParents();
    }
    return inserted;
}

// ---------------------------------------------------------------------------
// Removing

bool cHBWinTextEdit::RemoveChar(unsigned int index, bool single, cIHBString* removed)
{
    ClearHistory();
    return RemoveCharAt(index, single, removed);
}

bool cHBWinTextEdit::RemoveCharAt(uint32 index, bool single, cIHBString* removed)
{
    const uint32 length = TextLength();
    if (length == 0)
        return false;
    // An index at or past the end is pulled back into the text, so removal fails only when the
    // text is empty.
    index = std::min(index, length - 1);
    const uint32 size = single ? CharLengthAt(index) : ComposedLengthAt(index);
    EraseAndRelay(index, size, removed);
    RecomputeLineAndColumn();
    AfterRemoval();
    return true;
}

unsigned int cHBWinTextEdit::RemoveText(unsigned int index, unsigned int count, cIHBString* removed)
{
    ClearHistory();
    return RemoveAt(index, count, removed);
}

uint32 cHBWinTextEdit::RemoveAt(uint32 index, uint32 count, cIHBString* removed)
{
    const uint32 length = TextLength();
    if (index >= length)
        return 0;
    // Limiting the count by what remains avoids adding index and count, which could wrap. With 10
    // bytes, index 7 and a count of 100, 3 bytes are removed.
    count = std::min(count, length - index);
    EraseAndRelay(index, count, removed);
    AfterRemoval();
    return count;
}

unsigned int cHBWinTextEdit::RemoveText(unsigned int line, unsigned int column, unsigned int count,
                                        cIHBString* removed)
{
    unsigned int index = 0;
    GetIndexFromLineAndColumn(line, column, index);
    return RemoveText(index, count, removed);
}

unsigned int cHBWinTextEdit::RemoveText(unsigned int line1, unsigned int column1, unsigned int line2,
                                        unsigned int column2, cIHBString* removed)
{
    unsigned int first = 0;
    unsigned int second = 0;
    GetIndexFromLineAndColumn(line1, column1, first);
    GetIndexFromLineAndColumn(line2, column2, second);
    // The two positions may come in either order; without the swap the unsigned difference would
    // wrap to a huge count.
    if (first > second)
        std::swap(first, second);
    return RemoveText(first, second - first, removed);
}

// The steps depend on each other: the removed bytes are copied while they still exist, the offsets
// are clamped to the shortened text, and the line is worked out from the new index before the
// layout uses it.
void cHBWinTextEdit::EraseAndRelay(uint32 index, uint32 count, cIHBString* removed)
{
    if (removed)
        removed->FromChar(TextData() + index, count);
    msText.Erase(index, count);
    ClampSelectionToText();
    mInsertionPosition.mnIndex = index;
    RecomputeLineAndColumn();
    // The layout restarts one line early, since after a removal the line above may have room for
    // text that had wrapped.
    CalculateAllLineLengths(mInsertionPosition.mnLine - 1);
    SetScrollBarValues(true);
}

void cHBWinTextEdit::AfterRemoval()
{
    PullViewUpToLastLine();
    PutInsertionPositionInView();
    TestForPossibleScrollBarAdditionOrRemoval();
    // When all lines fit, the view must start at the top or lines would stay hidden above it. This
    // is tested after the scroll bars are settled, because a bar takes room from the text.
    if (GetLineCount() <= mnVisibleLineCount && mnFirstVisibleLine != 0)
    {
        mnFirstVisibleLine = 0;
        SetScrollBarValues(false);
    }
    InvalidateSelfAndParents();
}

// Offsets are only ever lowered. With a selection from 2 to 9 in 10 bytes, removing 5 bytes leaves
// it at 2 to 5. Start and end keep their direction, so a backward selection stays backward unless
// both meet at the end.
void cHBWinTextEdit::ClampSelectionToText()
{
    const uint32 length = TextLength();
    mInsertionPosition.mnSelectionStart = std::min(mInsertionPosition.mnSelectionStart, length);
    mInsertionPosition.mnSelectionEnd = std::min(mInsertionPosition.mnSelectionEnd, length);
    mInsertionPosition.mnIndex = std::min(mInsertionPosition.mnIndex, length);
}
