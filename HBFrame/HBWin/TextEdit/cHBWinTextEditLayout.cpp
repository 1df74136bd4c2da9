// The editor's line table, the conversions between indexes, lines, columns
// and pixels, the view's metrics, scrolling and the scroll bars.
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"

#include <algorithm>
#include <cstring>

namespace
{
// Breaks the text into display lines and converts between byte indexes, line and column pairs and
// pixels. The base is mLineStarts, the byte offset at which each line begins; columns are byte
// offsets from there, and pixels come from measuring with mpFont. RecalculateAll rebuilds the
// view's metrics, the line table and the scroll bars in that order, as each depends on the one
// before. The scrolling methods change the first visible line, the first visible character or the
// pixel scroll and pass it to the bars, while HandleScrollBarCommand carries a bar's value the
// other way.
constexpr uint32 kTextEditLineHeightWithoutFont = 16;
constexpr uint32 kTextEditVerticalBarID = 0;
constexpr uint32 kTextEditHorizontalBarID = 1;
constexpr int kTextEditVerticalDirection = 2;
constexpr int kTextEditHorizontalDirection = 1;
constexpr int kTextEditBarMaximum = 100;

// Takes a 64-bit value so that callers can subtract mixed signed and unsigned sizes without
// wrapping; a negative result, such as a window smaller than its gutters, becomes 0.
int32 NonNegative(int64 value)
{
    return int32(std::max<int64>(0, value));
}
} // namespace

uint32 cHBWinTextEdit::Width(uint32 index, uint32 count) const
{
    if (!mpFont || count == 0)
        return 0;
    return mpFont->GetStringWidth(TextData() + index, count);
}

// ---------------------------------------------------------------------------
// The line table

void cHBWinTextEdit::AddFirstLineLength()
{
    if (mLineStarts.empty())
        mLineStarts.push_back(0);
}

void cHBWinTextEdit::AdjustLinePositionArray(uint32 length, uint32 count)
{
    // Here count is the number of lines once this one is added, so it must be at least 2. With
    // starts {0}, a length of 3 and a count of 2, the table becomes {0, 3}. Entries left from an
    // earlier layout are overwritten, and the caller trims the rest.
    const uint32 value = mLineStarts[count - 2] + length;
    if (mLineStarts.size() < count)
        mLineStarts.push_back(value);
    else
        mLineStarts[count - 1] = value;
}

uint32 cHBWinTextEdit::NextLineLength(uint32 position) const
{
    const uint32 left = TextLength() - position;
    // A single-line editor, or one with no width yet, treats the whole remainder as one line, line
    // feeds included.
    if (mnVisibleWidth == 0 || IsSingleLine())
        return left;
    const char* start = TextData() + position;
    const void* feed = std::memchr(start, kLineFeed, left);
    // The line feed belongs to the line it ends: in "ab\ncd" the first line is 3 bytes long.
    const uint32 toFeed = feed ? uint32(static_cast<const char*>(feed) - start) + 1 : left;
    if (!(mnFlags & kFlagWrapped))
        return toFeed;
    // The font is used without a test because CalculateAllLineLengths has already returned if
    // there is none. The count it answers may run past a line feed, and the clamp below cuts it
    // back.
    const uint32 fits =
        mpFont->CalculateWordsToFitInWidth(start, left, mnVisibleWidth, nullptr, cIHBFont::kWrapBreakWords);
    // A line holds at least one character and never passes its line feed,
    // whatever the font answers.
    return std::clamp(fits, std::min(CharLengthAt(position), toFeed), toFeed);
}

void cHBWinTextEdit::CalculateAllLineLengths(uint32 first)
{
    // Without a font nothing can be measured, so the table is left as it was.
    if (!mpFont)
        return;
    const uint32 length = TextLength();
    if (length == 0)
    {
        mLineStarts.clear();
        mInsertionPosition.mnLine = mInsertionPosition.mnColumn = mInsertionPosition.mnIndex = 0;
        return;
    }
    uint32 line = first < mLineStarts.size() && mLineStarts[first] <= length ? first : 0;
    if (line == 0)
    {
        AddFirstLineLength();
        mLineStarts[0] = 0;
    }
    uint32 count = line + 1;
    uint32 position = mLineStarts[line];
    uint32 last = 0;
    // A start is added only while text remains. For "ab\ncd" the position goes from 0 to 3, which
    // adds a start at 3, then to 5, which adds none.
    while (position < length)
    {
        last = NextLineLength(position);
        position += last;
        if (position < length)
            AdjustLinePositionArray(last, ++count);
    }
    // A final line feed opens an empty line for the caret. "ab\ncd\n" gives starts 0 and 3 from
    // the loop and 6 from here, the length of the text.
    if (TextData()[length - 1] == kLineFeed)
        AdjustLinePositionArray(last, ++count);
    // Drops the starts that remain from a longer text or a narrower layout.
    mLineStarts.resize(count);
}

void cHBWinTextEdit::RelayFromIndex(uint32 index)
{
    uint32 line = 0;
    uint32 column = 0;
    GetLineAndColumnFromIndex(line, column, index);
    CalculateAllLineLengths(line - 1);
    RecomputeLineAndColumn();
    SetScrollBarValues(true);
}

void cHBWinTextEdit::RecomputeLineAndColumn()
{
    // The index is the authority, and line and column are derived from it. The result is right
    // only if the line table already matches the text.
    GetLineAndColumnFromIndex(mInsertionPosition.mnLine, mInsertionPosition.mnColumn,
                              mInsertionPosition.mnIndex);
}

void cHBWinTextEdit::FixInsertionPositionIfBroken()
{
    const uint32 length = TextLength();
    if (length == 0)
    {
        mInsertionPosition = {};
        return;
    }
    // The index is cut first, since line and column are computed from it on the next line.
    mInsertionPosition.mnIndex = std::min(mInsertionPosition.mnIndex, length);
    RecomputeLineAndColumn();
    mInsertionPosition.mnSelectionEnd = std::min(mInsertionPosition.mnSelectionEnd, length);
    mInsertionPosition.mnSelectionStart = std::min(mInsertionPosition.mnSelectionStart, length);
}

void cHBWinTextEdit::UpdateVisibleWidth()
{
    // A missing bar counts as 0. With a width of 200, a bar of 16 and a gutter of 4 on both sides,
    // 176 pixels are left for text.
    mnVisibleWidth = uint32(NonNegative(int64(GetW()) - VerticalBarWidth() - 2 * int64(mnTextGutterX)));
}

void cHBWinTextEdit::RecalculateAll()
{
    if (!IsInitialized())
        return;
    const int lineHeight = mpFont ? mpFont->GetLineHeight() : int(kTextEditLineHeightWithoutFont);
    // At least 1, so that a font answering 0 or less cannot lead to a division by zero or to lines
    // without height.
    mnLineHeight = uint32(std::max(lineHeight, 1));
    mnVisibleHeight = uint32(NonNegative(int64(GetH()) - HorizontalBarHeight() - 2 * int64(mnTextGutterY)));
    // A view lower than one line still counts as showing one; otherwise a partly visible line at
    // the bottom is not counted. With a line height of 16, a height of 10 gives 1 and 40 gives 2.
    mnVisibleLineCount =
        mnVisibleHeight > 0 && mnVisibleHeight < mnLineHeight ? 1 : mnVisibleHeight / DivisorLineHeight();
    // The width has to be known before the lines are computed, since wrapping depends on it.
    UpdateVisibleWidth();
    CalculateAllLineLengths(0);
    SetScrollBarValues(true);
    FixInsertionPositionIfBroken();
    if (mLineStarts.empty())
        mnFirstVisibleLine = 0;
    else if (uint32(mnFirstVisibleLine) > LastLine())
        mnFirstVisibleLine = int32(LastLine());
    // Adding or removing a bar calls this method again and changes the width, which could reverse
    // the decision just made. The counter lets the inner call update the layout but skip this
    // test, so the two cannot call each other forever.
    if (nAlreadyHere <= 0)
    {
        ++nAlreadyHere;
        TestForPossibleScrollBarAdditionOrRemoval();
        --nAlreadyHere;
    }
}

// ---------------------------------------------------------------------------
// Conversions

unsigned int cHBWinTextEdit::GetCharacterCountOfLine(unsigned int line)
{
    if (TextLength() == 0 || mLineStarts.empty())
        return 0;
    if (line < LastLine())
        return LineStart(line + 1) - LineStart(line);
    return TextLength() - LineStart(LastLine());
}

bool cHBWinTextEdit::GetLineAndColumnFromIndex(unsigned int& line, unsigned int& column, unsigned int index)
{
    line = column = 0;
    if (mLineStarts.empty() || index == 0 || TextLength() == 0)
        return true;
    const auto after = std::upper_bound(mLineStarts.begin(), mLineStarts.end(), index);
    line = uint32(std::max<ptrdiff_t>(0, (after - mLineStarts.begin()) - 1));
    column = index - std::min(LineStart(line), index);
    return true;
}

bool cHBWinTextEdit::GetIndexFromLineAndColumn(unsigned int line, unsigned int column, unsigned int& index)
{
    index = 0;
    if (mLineStarts.empty() || TextLength() == 0)
        return false;
    // The column is not limited to its line, so a larger one runs on into the following lines.
    // Past the end of the text the index is set to the end and the result is false. The 64-bit sum
    // keeps a huge column from wrapping.
    const uint64 at = uint64(LineStart(ClampLine(line))) + column;
    if (at > TextLength())
    {
        index = TextLength();
        return false;
    }
    index = uint32(at);
    return true;
}

bool cHBWinTextEdit::GetPositionFromLineAndColumn(unsigned int line, unsigned int column, int& x, int& y)
{
    x = int(mnTextGutterX);
    y = int(mnTextGutterY);
    if (!mLineStarts.empty())
    {
        line = ClampLine(line);
        const uint32 start = LineStart(line);
        // The column is cut at the end of the text, so the measuring does not read past it.
        const uint32 measured = uint64(start) + column >= TextLength() ? TextLength() - start : column;
        x += int(Width(start, measured));
        y += (int(line) - mnFirstVisibleLine) * int(mnLineHeight);
    }
    x -= int(GetHorizontalScrollPixels());
    return true;
}

uint32 cHBWinTextEdit::GetHorizontalScrollPixels() const
{
    // A single-line editor scrolls by whole characters and keeps a byte index, which is turned
    // into pixels here; otherwise the scroll is already in pixels. Callers can then treat both
    // modes alike.
    if (IsSingleLine())
        return Width(0, std::min(uint32(mnFirstVisibleChar), TextLength()));
    return uint32(mnHorizontalScroll);
}

const cJXString& cHBWinTextEdit::MeasuredText()
{
    if (!IsPassword())
        return msText;
    const uint32 count = GetGlyphCountFromString(TextData(), TextLength(), mnCodePage);
    // The mask has one byte per character, not per byte of text. It is rebuilt in a member on each
    // call in password mode, so a reference obtained earlier shows the new mask.
    msPasswordText.FromChar(std::string(count, mPasswordChar).c_str(), count);
    return msPasswordText;
}

bool cHBWinTextEdit::GetLineAndColumnFromPosition(unsigned int& line, unsigned int& column, int x, int y)
{
    line = column = 0;
    // A point above the editor counts as its top left corner, which gives the first visible line.
    if (y < 0)
        x = y = 0;
    x = std::max(x, 0);
    if (mLineStarts.empty() || TextLength() == 0)
        return true;
    line = ClampLine(uint32(int64(mnFirstVisibleLine) + y / int32(DivisorLineHeight())));
    const cJXString& text = MeasuredText();
    const uint32 start = LineStart(line);
    const uint32 bytes = GetCharacterCountOfLine(line);
    // In password mode the mask has one byte per character of the line.
    const uint32 maskStart = IsPassword() ? GetGlyphCountFromString(TextData(), start, mnCodePage) : start;
    const uint32 count =
        IsPassword() ? GetGlyphCountFromString(TextData() + start, bytes, mnCodePage) : bytes;
    // The target is measured from the start of the line, so the gutter is taken off and the
    // scrolled part added.
    const int64 target = int64(x) - mnTextGutterX + GetHorizontalScrollPixels();
    uint32 at = 0;
    // The answer for a point right of the text, used when the loop finds no character there.
    column = count;
    while (at < count)
    {
        const uint32 size = IsPassword() ? 1 : std::min(CharLengthAt(start + at), count - at);
        // Widths are measured from the start of the line and not added up per character, so they
        // agree with how the font measures the whole run.
        const int64 before = mpFont ? mpFont->GetStringWidth(text.Data() + maskStart, at) : 0;
        const int64 width = mpFont ? mpFont->GetStringWidth(text.Data() + maskStart, at + size) : 0;
        if (width > target)
        {
            // Picks the nearer side of the character hit. If it spans 20 to 30, a target of 23
            // gives its left side and 27 its right; exactly in the middle, at 25, the left side
            // wins.
            column = target - before > width - target ? at + size : at;
            break;
        }
        at += size;
    }
    if (IsPassword())
        column = LengthFromGlyphCount(TextData() + start, column, mnCodePage);
    return true;
}

bool cHBWinTextEdit::GetColumnFromPosition(unsigned int line, unsigned int& column, int x)
{
    column = 0;
    const int64 target = int64(x) - mnTextGutterX + GetHorizontalScrollPixels();
    if (target <= 0 || mLineStarts.empty())
        return true;
    line = ClampLine(line);
    const uint32 start = LineStart(line);
    const uint32 count = GetCharacterCountOfLine(line);
    uint32 at = 0;
    while (at < count)
    {
        const uint32 size = std::min(CharLengthAt(start + at), count - at);
        // Unlike GetLineAndColumnFromPosition, this does not round to the nearer side. With
        // characters 10 wide and a target of 25, the widths 10 and 20 fall short and 30 stops the
        // loop, so the column is 2.
        if (int64(Width(start, at + size)) >= target)
            break;
        at += size;
    }
    column = at;
    return true;
}

bool cHBWinTextEdit::GetIndexFromPosition(unsigned int& index, int x, int y)
{
    index = 0;
    if (TextLength() == 0)
        return true;
    unsigned int line = 0;
    unsigned int column = 0;
    GetLineAndColumnFromPosition(line, column, x, y);
    index = std::min(LineStart(line) + column, TextLength());
    return true;
}

void cHBWinTextEdit::GetHorizontalLineMetrics(uint32 line, uint32 scroll, LineSpan& span) const
{
    const uint32 start = LineStart(line);
    const uint32 count = std::min(line < LastLine() ? LineStart(line + 1) - start : TextLength() - start,
                                  TextLength() - start);
    uint32 first = 0;
    span.offset = 0;
    if (scroll != 0)
    {
        uint32 at = 0;
        uint32 lastStart = 0;
        bool found = false;
        while (at < count)
        {
            const uint32 size = std::min(CharLengthAt(start + at), count - at);
            // Looks for the first character that reaches into the view. With characters 10 wide
            // and a scroll of 25 it is the third, and the offset becomes 20 - 25 = -5, so drawing
            // begins 5 pixels left of the edge.
            if (Width(start, at + size) > scroll)
            {
                found = true;
                break;
            }
            lastStart = at;
            at += size;
        }
        // If the line ends before the scroll position, its last character is used and the offset
        // is negative.
        first = found ? at : lastStart;
        span.offset = int32(Width(start, first)) - int32(scroll);
    }
    uint32 end = first;
    // The part cut off at the left has to be made up for: a width of 100 and an offset of -5 need
    // 105 pixels of text.
    const int64 room = int64(mnVisibleWidth) - span.offset;
    while (end < count)
    {
        end += std::min(CharLengthAt(start + end), count - end);
        // Tested after the character is added, so one that is cut by the right edge is still part
        // of the span.
        if (int64(Width(start + first, end - first)) >= room)
            break;
    }
    // The span holds byte offsets in the whole text, with the end not included.
    span.start = start + first;
    span.end = start + end;
}

uint32 cHBWinTextEdit::GetPixelWidthOfLongestLine() const
{
    uint32 longest = 0;
    // Measures the whole text on each call. That is why SetScrollBarValues asks for it only when
    // the ranges have to change.
    for (uint32 line = 0; line < mLineStarts.size(); ++line)
    {
        const uint32 start = LineStart(line);
        const uint32 end = line < LastLine() ? LineStart(line + 1) : TextLength();
        longest = std::max(longest, Width(start, end - start));
    }
    return longest;
}

// ---------------------------------------------------------------------------
// Keeping the insertion point in view

void cHBWinTextEdit::PutInsertionPositionInView()
{
    // Kept to find out below whether the view moved, so the bars are left alone when it did not.
    const int32 firstBefore = mnFirstVisibleLine;
    const int32 charBefore = mnFirstVisibleChar;
    const int32 scrollBefore = mnHorizontalScroll;
    const int64 line = mInsertionPosition.mnLine;
    if (line < mnFirstVisibleLine)
        mnFirstVisibleLine = int32(line);
    else if (line >= int64(mnFirstVisibleLine) + mnVisibleLineCount)
        mnFirstVisibleLine = NonNegative(line - mnVisibleLineCount + 1);
    // Wrapped text fits the width, so without a horizontal bar there is nothing to scroll
    // sideways.
    const bool wrappedWithoutBar = (mnFlags & kFlagWrapped) && !mpHorizontalScrollbar && !IsSingleLine();
    if (IsSingleLine())
        PutSingleLineColumnInView();
    else if (!wrappedWithoutBar && !mLineStarts.empty())
    {
        // The caret's x as seen from the left edge of the view: negative when it is hidden on the
        // left.
        const int64 x = int64(Width(LineStart(ClampLine(mInsertionPosition.mnLine)),
                                    std::min(mInsertionPosition.mnColumn, GetCharacterCountOfLine(line)))) -
                        mnHorizontalScroll;
        if (x < 0)
            mnHorizontalScroll = NonNegative(mnHorizontalScroll + x);
        else if (x >= int64(mnVisibleWidth))
            mnHorizontalScroll += int32(x - mnVisibleWidth);
    }
    if (firstBefore != mnFirstVisibleLine || charBefore != mnFirstVisibleChar ||
        scrollBefore != mnHorizontalScroll)
        SetScrollBarValues(false);
}

void cHBWinTextEdit::PutSingleLineColumnInView()
{
    const uint32 column = std::min(mInsertionPosition.mnColumn, TextLength());
    if (uint32(mnFirstVisibleChar) > column)
    {
        mnFirstVisibleChar = int32(column);
        return;
    }
    // Once the caret passes the right edge, characters leave on the left until it lies within the
    // first three quarters. With a width of 200 it ends below 150, which leaves room to type
    // before the view has to move again.
    const uint32 limit = mnVisibleWidth * 3 / 4;
    // Measured anew on each call, because it depends on mnFirstVisibleChar, which the loop
    // changes.
    auto caretX = [&] { return int64(Width(0, column)) - int64(GetHorizontalScrollPixels()); };
    if (caretX() <= int64(mnVisibleWidth))
        return;
    while (uint32(mnFirstVisibleChar) < TextLength() && caretX() >= int64(limit))
        mnFirstVisibleChar += int32(CharLengthAt(uint32(mnFirstVisibleChar)));
}

void cHBWinTextEdit::PullViewUpToLastLine()
{
    const int64 excess = int64(mnFirstVisibleLine) + mnVisibleLineCount - int64(mLineStarts.size());
    if (mnFirstVisibleLine > 0 && excess > 0)
    {
        mnFirstVisibleLine = NonNegative(mnFirstVisibleLine - excess);
        SetScrollBarValues(false);
    }
}

// ---------------------------------------------------------------------------
// Scrolling

bool cHBWinTextEdit::ScrollLineUp()
{
    // The result tells whether the view moved; DoCursorScroll extends the selection only if it
    // did.
    if (mnFirstVisibleLine <= 0)
        return false;
    --mnFirstVisibleLine;
    SetScrollBarValues(false);
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinTextEdit::ScrollLineDown()
{
    if (int64(mLineStarts.size()) - mnFirstVisibleLine <= int64(mnVisibleLineCount))
        return false;
    ++mnFirstVisibleLine;
    SetScrollBarValues(false);
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinTextEdit::ScrollPageUp()
{
    if (mnFirstVisibleLine == 0)
        return false;
    mnFirstVisibleLine = NonNegative(int64(mnFirstVisibleLine) - mnVisibleLineCount);
    SetScrollBarValues(false);
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinTextEdit::ScrollPageDown()
{
    if (int64(mLineStarts.size()) - mnFirstVisibleLine <= int64(mnVisibleLineCount))
        return false;
    mnFirstVisibleLine += int32(std::max<uint32>(mnVisibleLineCount, 1));
    SetScrollBarValues(false);
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinTextEdit::ScrollToStart()
{
    if (mnFirstVisibleLine == 0 && mnFirstVisibleChar == 0)
        return false;
    mnFirstVisibleLine = mnFirstVisibleChar = mnHorizontalScroll = 0;
    SetScrollBarValues(false);
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinTextEdit::ScrollToEnd()
{
    if (int64(mLineStarts.size()) - mnFirstVisibleLine <= int64(mnVisibleLineCount))
        return false;
    // The test above guarantees more lines than fit in the view, so the unsigned subtraction
    // cannot wrap.
    mnFirstVisibleLine = int32(mLineStarts.size() - mnVisibleLineCount);
    mnFirstVisibleChar = mnHorizontalScroll = 0;
    SetScrollBarValues(false);
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinTextEdit::ScrollLeft()
{
    const bool wrappedWithoutBar = (mnFlags & kFlagWrapped) && !mpHorizontalScrollbar;
    if (IsSingleLine())
    {
        // Steps back by the length of the character before, so the view does not begin inside a
        // multi-byte one. In the other branch the step is one line height in pixels.
        if (mnFirstVisibleChar > 0)
            mnFirstVisibleChar -= int32(CharLengthBefore(uint32(mnFirstVisibleChar)));
    }
    else if (!wrappedWithoutBar && mnHorizontalScroll > 0)
        mnHorizontalScroll = NonNegative(int64(mnHorizontalScroll) - mnLineHeight);
    // The single-line scroll is a character index, which means nothing to a bar that counts
    // pixels.
    if (!IsSingleLine())
        SetScrollBarValues(false);
    if (!wrappedWithoutBar)
        InvalidateSelfAndParents();
    return true;
}

bool cHBWinTextEdit::ScrollRight()
{
    const bool wrappedWithoutBar = (mnFlags & kFlagWrapped) && !mpHorizontalScrollbar;
    if (IsSingleLine())
    {
        if (uint32(mnFirstVisibleChar) < TextLength())
            mnFirstVisibleChar += int32(CharLengthAt(uint32(mnFirstVisibleChar)));
    }
    else if (!wrappedWithoutBar && uint32(mnHorizontalScroll) <= mnVisibleWidth)
        mnHorizontalScroll =
            int32(std::min<uint64>(uint64(mnHorizontalScroll) + mnLineHeight, mnVisibleWidth));
    if (!IsSingleLine())
        SetScrollBarValues(false);
    if (!wrappedWithoutBar)
        InvalidateSelfAndParents();
    return true;
}

bool cHBWinTextEdit::ResizeWindowForExactLineHeights()
{
    const uint32 inner = uint32(NonNegative(int64(GetH()) - 2 * int64(mnTextGutterY)));
    // Rounds down to whole lines, but keeps at least one. An inner height of 50 with lines of 16
    // gives 3 lines, so the inner height becomes 48 and the gutters are added back.
    const uint32 lines = std::max<uint32>(inner / DivisorLineHeight(), 1);
    if (lines * mnLineHeight != inner)
    {
        SetH(int32(lines * mnLineHeight + 2 * mnTextGutterY));
        RecalculateAll();
    }
    SetScrollBarSizes();
    SetScrollBarValues(true);
    InvalidateSelfAndParents();
    return true;
}

// ---------------------------------------------------------------------------
// Scroll bars

int32 cHBWinTextEdit::VerticalBarWidth()
{
    return mpVerticalScrollbar ? mpVerticalScrollbar->AsIHBWin()->GetW() : 0;
}

int32 cHBWinTextEdit::HorizontalBarHeight()
{
    return mpHorizontalScrollbar ? mpHorizontalScrollbar->AsIHBWin()->GetH() : 0;
}

void cHBWinTextEdit::TestForPossibleScrollBarAdditionOrRemoval()
{
    // A view without width or height needs no bars, so existing ones are removed as well.
    const bool sized = mnVisibleHeight != 0 && mnVisibleWidth != 0;
    if (mnFlags & kFlagVerticalScrollbar)
    {
        const bool wanted = sized && mLineStarts.size() > mnVisibleLineCount;
        // Acts only when the need and the present state differ, since adding or removing a bar
        // recalculates the whole layout.
        if (wanted && !mpVerticalScrollbar)
            AddScrollBar(true, false);
        else if (!wanted && mpVerticalScrollbar)
            RemoveScrollBar(true, false);
    }
    if ((mnFlags & kFlagHorizontalScrollbar) && !(mnFlags & kFlagWrapped))
    {
        // The vertical bar is settled first because it narrows the text: by now the visible width
        // includes its effect.
        const bool wanted = sized && GetPixelWidthOfLongestLine() > mnVisibleWidth;
        if (wanted && !mpHorizontalScrollbar)
            AddScrollBar(false, true);
        else if (!wanted && mpHorizontalScrollbar)
            RemoveScrollBar(false, true);
    }
}

cIHBWinScrollbar* cHBWinTextEdit::MakeScrollBar(bool vertical)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!controls)
        return nullptr;
    // The ID given here comes back in the bar's messages and is how HandleScrollBarCommand tells
    // the two bars apart.
    cIHBWinScrollbar* bar = controls->CreateScrollbar(
        vertical ? kTextEditVerticalBarID : kTextEditHorizontalBarID,
        vertical ? kTextEditVerticalDirection : kTextEditHorizontalDirection, 0, kTextEditBarMaximum, 0);
    if (!bar)
        return nullptr;
    cIHBBuffer* image = vertical ? mpVerticalScrollbarImage : mpHorizontalScrollbarImage;
    const cJXRect& rect = vertical ? mVerticalScrollbarImageRect : mHorizontalScrollbarImageRect;
    if (image)
        bar->ImageSetup(rect.IsEmpty() ? image->GetBufferArea() : rect, image, 0);
    bar->AsIHBWin()->SetNotificationTarget(this);
    ChildAdd(bar->AsIHBWin());
    // The caller receives the reference from the creation and has to release it, as AddScrollBar
    // does.
    return bar;
}

void cHBWinTextEdit::AddScrollBar(bool vertical, bool horizontal)
{
    bool added = false;
    const auto add = [&](bool wanted, tFlag flag, cJXAutoRefCount<cIHBWinScrollbar>& slot, bool isVertical)
    {
        if (!wanted || !(mnFlags & flag) || slot)
            return;
        cIHBWinScrollbar* bar = MakeScrollBar(isVertical);
        if (!bar)
        {
            // With the flag cleared, later recalculations do not try again to create a bar that
            // cannot be made.
            ClearFlag(flag);
            return;
        }
        // The slot takes the bar before the creation reference is released, so the bar stays owned
        // throughout.
        slot = bar;
        bar->Release();
        added = true;
    };
    add(vertical, kFlagVerticalScrollbar, mpVerticalScrollbar, true);
    add(horizontal, kFlagHorizontalScrollbar, mpHorizontalScrollbar, false);
    if (!added)
        return;
    // Done once for both bars. The new bar takes room from the text, so the layout comes first,
    // then the bars' areas, and last their ranges, which depend on the new line count.
    RecalculateAll();
    SetScrollBarSizes();
    SetScrollBarValues(true);
}

void cHBWinTextEdit::RemoveScrollBar(bool vertical, bool horizontal)
{
    bool removed = false;
    const auto remove = [&](bool wanted, cJXAutoRefCount<cIHBWinScrollbar>& slot)
    {
        if (!wanted || !slot)
            return;
        // This local holder keeps the bar alive until ChildDelete is done, while the slot is
        // already empty and the layout no longer reserves room for it.
        cJXAutoRefCount<cIHBWinScrollbar> bar = slot;
        slot = nullptr;
        ChildDelete(bar->AsIHBWin());
        removed = true;
    };
    remove(vertical, mpVerticalScrollbar);
    remove(horizontal, mpHorizontalScrollbar);
    if (removed)
        RecalculateAll();
}

void cHBWinTextEdit::SetScrollBarSizes()
{
    const int32 width = GetW();
    const int32 height = GetH();
    const int32 barWidth = VerticalBarWidth();
    const int32 barHeight = HorizontalBarHeight();
    // The bars leave the corner between them free. In a window of 200 by 100 with both bars 16
    // thick, the horizontal one runs from 0 to 184 at a height of 84 to 100.
    if (mpHorizontalScrollbar)
        mpHorizontalScrollbar->AsIHBWin()->SetArea(0, height - barHeight, width - barWidth, height);
    if (mpVerticalScrollbar)
        mpVerticalScrollbar->AsIHBWin()->SetArea(width + 1 - barWidth, 0, width, height - barHeight);
}

void cHBWinTextEdit::SetScrollBarValues(bool ranges)
{
    const uint32 lines = uint32(mLineStarts.size());
    // The ranges follow the text and the view's size, so plain scrolling passes false and skips
    // the measuring. The test for 0 also protects the division by the visible line count.
    if (ranges && mnVisibleLineCount != 0)
    {
        if (mpVerticalScrollbar)
        {
            // The highest value is the first line at which the last page is full. With 15 lines
            // and 10 visible it is 5, and the page count is 15 / 10 + 1 = 2.
            const int m = NonNegative(int64(lines) - mnVisibleLineCount);
            mpVerticalScrollbar->SetMinMax(0, m);
            mpVerticalScrollbar->SetLineAndPageCount(unsigned(m), lines / mnVisibleLineCount + 1);
        }
        if (mpHorizontalScrollbar)
        {
            const uint32 longest = GetPixelWidthOfLongestLine();
            // Here the unit is pixels: a longest line of 250 in a width of 100 gives a range of
            // 150 and 3 pages.
            const int m = NonNegative(int64(longest) - mnVisibleWidth);
            mpHorizontalScrollbar->SetMinMax(0, m);
            mpHorizontalScrollbar->SetLineAndPageCount(unsigned(m),
                                                       longest / std::max<uint32>(mnVisibleWidth, 1) + 1);
        }
    }
    if (mpVerticalScrollbar)
        mpVerticalScrollbar->SetValue(mnFirstVisibleLine);
    if (mpHorizontalScrollbar)
        mpHorizontalScrollbar->SetValue(mnHorizontalScroll);
}

bool cHBWinTextEdit::HandleScrollBarCommand(const cHBMessage& message)
{
    // False means that the message is not from one of the editor's bars. Once the ID matches the
    // result is true, even if the bar is gone by now.
    if (message.mData1 != kScrollbarCommand ||
        (message.mData2 != kTextEditVerticalBarID && message.mData2 != kTextEditHorizontalBarID))
        return false;
    const bool vertical = message.mData2 == kTextEditVerticalBarID;
    cIHBWinScrollbar* bar = vertical ? mpVerticalScrollbar : mpHorizontalScrollbar;
    if (!bar)
        return true;
    // The vertical bar counts lines and the horizontal one pixels, and each writes straight to its
    // own scroll value. The bars need no update, since the value came from one of them.
    int32& target = vertical ? mnFirstVisibleLine : mnHorizontalScroll;
    const int32 value = std::max(bar->GetValue(), 0);
    if (value != target)
    {
        target = value;
        InvalidateSelfAndParents();
    }
    return true;
}
