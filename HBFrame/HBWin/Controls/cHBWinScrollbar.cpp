/*
 * Turns presses on the arrows, track and thumb into changes of the slider's value, and paints the
 * bar flat or from an image strip. Mouse down records the pressed part, captures the mouse and
 * makes the first step; painting then repeats the step while the part is held, and mouse up ends
 * it. Steps are derived from a line count and a page count over the current range, not stored as
 * sizes. Set the orientation before the image, since SetImage picks its pieces by direction.
 */
#include "HBFrame/HBWin/Controls/cHBWinScrollbar.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Window/cHBWinPainter.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32 kScrollbarPieceCount = 12;
constexpr int32 kScrollbarVerticalPieces = 6;
constexpr int32 kScrollbarUnlimited = 65535;

cJXRect Moved(const cJXRect& rect, int32 dx, int32 dy)
{
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}
} // namespace

cHBWinScrollbar::cHBWinScrollbar()
{
    cHBWin::SetFlag(AcceptFocus, false);
}

cHBWinScrollbar::~cHBWinScrollbar() = default;

bool cHBWinScrollbar::QueryInterface(uint32 iid, void** out)
{
    // Answers for the one interface added here and leaves other ids to the slider. The cast
    // matters: the scrollbar interface is a second base with its own address, which a bare this
    // stored in a void pointer would miss. The caller owns the reference added below.
    if (iid != cIHBWinScrollbar::kIID)
        return cHBWinSlider::QueryInterface(iid, out);
    *out = static_cast<cIHBWinScrollbar*>(this);
    AddRef();
    return true;
}

// ---------------------------------------------------------------------------
// Range, orientation and steps

bool cHBWinScrollbar::SetMinMax(int minimum, int maximum)
{
    // The minimum goes in while the old maximum still stands: moving from 0..10 to 50..100, the
    // slider is given 50 while its maximum is 10. The line and page counts stay as they are, so
    // the steps scale with the new range.
    SetMinimumValue(minimum);
    SetMaximumValue(maximum);
    return true;
}

bool cHBWinScrollbar::GetMinMax(int& minimum, int& maximum)
{
    minimum = GetMinimumValue();
    maximum = GetMaximumValue();
    return true;
}

bool cHBWinScrollbar::SetOrientation(int orientation)
{
    // Any other number is stored as direction 0, and the call still returns true.
    const bool known = orientation == Horizontal || orientation == Vertical;
    SetDirection(tSliderWindowDirection(known ? orientation : 0));
    return true;
}

int cHBWinScrollbar::GetOrientation()
{
    const int32 direction = Direction();
    return direction == Horizontal || direction == Vertical ? direction : 0;
}

int32 cHBWinScrollbar::LineStep()
{
    // Whole-number division: a range of 0..100 with 32 lines gives a step of 3. A count of 0 gives
    // 0 instead of dividing by it.
    return mLineCount == 0 ? 0 : int32(Range() / int64(mLineCount));
}

int32 cHBWinScrollbar::PageStep()
{
    // Counts the values, not the distance between the ends: 0..99 holds 100 values, so 10 pages
    // give a step of 10.
    return mPageCount == 0 ? 0 : int32((Range() + 1) / int64(mPageCount));
}

bool cHBWinScrollbar::SetLineSize(int size)
{
    if (size == 0)
        return false;
    // The size is kept as a count, so it can read back differently: on 0..100 a size of 30 becomes
    // 3 lines, and GetLineSize then returns 33. Set the range first, because the count is taken
    // from the range at this moment.
    mLineCount = uint32(Range() / size);
    return true;
}

bool cHBWinScrollbar::SetPageSize(int size)
{
    if (size == 0)
        return false;
    mPageCount = uint32(Range() / size);
    return true;
}

int cHBWinScrollbar::GetLineSize()
{
    return LineStep();
}

int cHBWinScrollbar::GetPageSize()
{
    return PageStep();
}

bool cHBWinScrollbar::SetLineAndPageCount(unsigned lines, unsigned pages)
{
    // Zero asks for a default. On 0..100, 0 lines become 100 lines with a step of 1, and 0 pages
    // become one page with a step of 101.
    mLineCount = lines == 0 ? uint32(Range()) : lines;
    mPageCount = pages == 0 ? 1 : pages;
    CalculateAllMetrics();
    return true;
}

bool cHBWinScrollbar::GetLineAndPageCount(unsigned& lines, unsigned& pages)
{
    lines = mLineCount;
    pages = mPageCount;
    return true;
}

void cHBWinScrollbar::StepBy(int64 delta)
{
    // Added in 64 bits, so a value near the int limit cannot overflow before it is clamped to int.
    // Keeping it between minimum and maximum is not done here.
    SetValue(ClampToInt(int64(GetValue()) + delta));
}

void cHBWinScrollbar::MoveLinePrevious()
{
    if (mLineCount != 0)
        StepBy(-int64(LineStep()));
}

void cHBWinScrollbar::MoveLineNext()
{
    if (mLineCount != 0)
        StepBy(LineStep());
}

void cHBWinScrollbar::MovePagePrevious()
{
    if (mPageCount != 0)
        StepBy(-int64(PageStep()));
}

void cHBWinScrollbar::MovePageNext()
{
    if (mPageCount != 0)
        StepBy(PageStep());
}

int cHBWinScrollbar::CurrentStepOf(uint32 count)
{
    // The steps run from 0 at the minimum to count - 1 at the maximum: on 0..100 with 5 steps, the
    // value 60 gives 4 * 60 / 100 = 2.4, cut to step 2. The check also keeps an empty range from
    // being divided by.
    if (count <= 1 || Range() == 0)
        return 0;
    const double offset = double(int64(GetValue()) - GetMinimumValue());
    return ClampToInt(int64(double(count - 1) * offset / double(Range())));
}

int cHBWinScrollbar::ValueOfStep(uint32 count, unsigned step)
{
    // The reverse of CurrentStepOf: step 2 of 5 on 0..100 gives 100 * 2 / 4 = 50. With one step or
    // none, count - 1 could not serve as a divisor. The step is not checked against the count.
    if (count <= 1)
        return GetMinimumValue();
    // The product can pass the int64 range before it is divided.
    return ClampToInt(GetMinimumValue() + std::trunc(double(Range()) * step / double(count - 1)));
}

int cHBWinScrollbar::GetCurrentLine()
{
    return CurrentStepOf(mLineCount);
}

int cHBWinScrollbar::GetValueOfGivenLine(unsigned line)
{
    return ValueOfStep(mLineCount, line);
}

int cHBWinScrollbar::GetCurrentPage()
{
    return CurrentStepOf(mPageCount);
}

int cHBWinScrollbar::GetValueOfGivenPage(unsigned page)
{
    return ValueOfStep(mPageCount, page);
}

// ---------------------------------------------------------------------------
// Image and geometry

bool cHBWinScrollbar::SetImage(cIHBBuffer* image, const cJXRect* pieces)
{
    // Runs before the null check, so passing null removes the current image and succeeds.
    ReplaceImage(image);
    if (!image)
        return true;
    const cJXRect area = pieces ? *pieces : image->GetBufferArea();
    // The strip holds 12 equal pieces side by side, 6 for a horizontal bar and then 6 for a
    // vertical one. In a strip 240 wide a piece is 20 wide, and the vertical set starts at 120.
    // The bar's thickness is then set to fit the piece.
    const int32 pieceW = area.Width() / kScrollbarPieceCount;
    const cJXRect piece{area.left, area.top, area.left + pieceW, area.bottom};
    if (Direction() == Vertical)
    {
        SetPieceRect(Moved(piece, kScrollbarVerticalPieces * pieceW, 0));
        return SetW(pieceW);
    }
    SetPieceRect(piece);
    if (Direction() == Horizontal)
        return SetH(area.Height());
    return false;
}

bool cHBWinScrollbar::ImageSetup(const cJXRect& pieces, cIHBBuffer* image, int)
{
    return SetImage(image, &pieces);
}

bool cHBWinScrollbar::GetImage(cJXRect& piece, cIHBBuffer*& image, int& unused)
{
    // Gives back the first piece for the bar's direction, not the whole strip passed to SetImage.
    // It is written even when there is no image and the result is false.
    piece = PieceRect();
    image = Image();
    unused = 0;
    return image != nullptr;
}

bool cHBWinScrollbar::GetMinMaxInfo(cJXRect& limits)
{
    // The limits are sizes, not edges: smallest width and height, then largest width and height.
    // The length must hold two arrows and the thumb, all of one size, so a 16 by 16 thumb on a
    // vertical bar needs at least 16 by 48.
    const int32 thumbW = GetThumbWidth();
    const int32 thumbH = GetThumbHeight();
    if (Direction() == Vertical)
        limits = {thumbW, 3 * thumbH, thumbW, kScrollbarUnlimited};
    else if (Direction() == Horizontal)
        limits = {3 * thumbW, thumbH, kScrollbarUnlimited, thumbH};
    else
        return false;
    return true;
}

int32 cHBWinScrollbar::ArrowSize()
{
    return Direction() == Horizontal ? GetPrevNextButtonWidth() : GetPrevNextButtonHeight();
}

int32 cHBWinScrollbar::Length()
{
    return Direction() == Horizontal ? GetW() : GetH();
}

void cHBWinScrollbar::CalculateAllMetrics()
{
    const int32 thumb = Direction() == Horizontal ? GetThumbWidth() : GetThumbHeight();
    // The track limits are places for the thumb's leading edge. With a length of 200 and pieces of
    // 16 they are 16 and 168, so at the far end the thumb stops at 184, where the next arrow
    // begins. They must be set before the thumb is placed between them.
    SetTrack(ArrowSize(), Length() - ArrowSize() - thumb);
    CalculateThumbPosition();
}

bool cHBWinScrollbar::DoCursorPositionHitTest(tScrollHitTestResult& part, int32 x, int32 y)
{
    if (x < 0 || y < 0 || x >= GetW() || y >= GetH())
    {
        part = HitNone;
        return false;
    }
    const int32 along = Direction() == Horizontal ? x : y;
    const int32 thumb = Direction() == Horizontal ? GetThumbWidth() : GetThumbHeight();
    const int32 arrow = ArrowSize();
    // Each test relies on the ones before it having failed, so their order matters. With length
    // 200, pieces of 16 and the thumb at 60, a point at 40 is track before, 60 to 75 is thumb, 100
    // is track after and 184 is the next arrow.
    if (along < arrow)
        part = HitPreviousArrow;
    else if (along < GetThumbPosition())
        part = HitTrackBefore;
    else if (along < GetThumbPosition() + thumb)
        part = HitThumb;
    else if (along < Length() - arrow)
        part = HitTrackAfter;
    else
        part = HitNextArrow;
    return true;
}

// ---------------------------------------------------------------------------
// Mouse and auto-repeat

void cHBWinScrollbar::StepPressedPart()
{
    switch (mPressedPart)
    {
    case HitPreviousArrow:
        MoveLinePrevious();
        break;
    case HitNextArrow:
        MoveLineNext();
        break;
    case HitTrackBefore:
        MovePagePrevious();
        break;
    case HitTrackAfter:
        MovePageNext();
        break;
    default:
        break;
    }
}

bool cHBWinScrollbar::HBOnMouseDownL(int32 x, int32 y, uint32)
{
    tScrollHitTestResult part = HitNone;
    if (DoCursorPositionHitTest(part, x, y))
    {
        mbOverPressedPart = true;
        // Capture keeps moves and the release coming when the cursor leaves the bar, and the other
        // handlers take it as the sign that a press is under way.
        HBSetCapture();
    }
    // Set before StepPressedPart, which reads it. The first step is made at once; restarting the
    // timer makes the second wait its full time.
    mPressedPart = part;
    mRepeatTimer.Restart();
    InvalidateSelfAndParents();
    StepPressedPart();
    return true;
}

bool cHBWinScrollbar::HBOnMouseMove(int32 x, int32 y, uint32)
{
    if (!HBAmCapturing())
        return true;
    if (mPressedPart == HitThumb)
    {
        FollowCursor(x, y);
        return true;
    }
    tScrollHitTestResult part = HitNone;
    // Sliding off the pressed part pauses the repeat, and sliding back resumes it without a new
    // press.
    mbOverPressedPart = DoCursorPositionHitTest(part, x, y) && part == mPressedPart;
    return true;
}

bool cHBWinScrollbar::HBOnMouseUpL(int32 x, int32 y, uint32)
{
    if (!HBAmCapturing())
        return true;
    HBReleaseCapture();
    // Takes the release point as the thumb's last position, so this must come before the pressed
    // part is cleared.
    if (mPressedPart == HitThumb)
        FollowCursor(x, y);
    mPressedPart = HitNone;
    InvalidateSelfAndParents();
    return true;
}

// ---------------------------------------------------------------------------
// Painting

bool cHBWinScrollbar::HBPaint()
{
    // Relies on the enum order: the repeating parts are 1 to 4, with none at 0 and the thumb at 5.
    const bool repeating = mPressedPart >= HitPreviousArrow && mPressedPart <= HitTrackAfter;
    if (repeating && mbOverPressedPart && HBAmCapturing())
    {
        if (mRepeatTimer.GetElapsedTime() > kRepeatMilliseconds)
        {
            // Steps before the slider paints, so this frame already shows the new position.
            StepPressedPart();
            mRepeatTimer.Restart();
        }
        // Painted (and checked) again next frame while the part is held.
        InvalidateSelfAndParents();
    }
    return cHBWinSlider::HBPaint();
}

void cHBWinScrollbar::PaintFlat(const cJXRect& area)
{
    cHBWinPainter painter = MakePainter();
    const uint32 fill = GetFillColorRGB() & 0xFFFFFF;
    // Inverting also sets the unused top byte, so it is masked off again: 0x204060 becomes
    // 0xDFBF9F.
    const uint32 inverse = ~fill & 0xFFFFFF;
    const int32 thumbW = GetThumbWidth();
    const int32 thumbH = GetThumbHeight();
    const bool horizontal = Direction() == Horizontal;
    const cJXRect previous{area.left, area.top, area.left + thumbW, area.top + thumbH};
    const cJXRect next = horizontal
                             ? cJXRect{area.right - thumbW, area.top, area.right, area.top + thumbH}
                             : cJXRect{area.left, area.bottom - thumbH, area.left + thumbW, area.bottom};
    const cJXRect track = horizontal ? cJXRect{previous.right, area.top, next.left, area.top + thumbH}
                                     : cJXRect{area.left, previous.bottom, area.left + thumbW, next.top};
    painter.Fill(fill, previous);
    painter.Fill(inverse, track);
    painter.Fill(fill, next);
    // Painted last, so that it lies over the track.
    painter.Fill(fill, Moved(GetThumbRect(), area.left, area.top));
}

void cHBWinScrollbar::PaintImage(const cJXRect& area)
{
    cHBWinPainter painter = MakePainter();
    cIHBBuffer* image = Image();
    const int32 pieceW = PieceRect().Width();
    const int32 pieceH = PieceRect().Height();
    // Counts from the piece SetImage chose for the direction, so the same indexes serve both bars:
    // 0 and 1 are the previous arrow normal and pressed, 2 the thumb, 3 the track, 4 and 5 the
    // next arrow normal and pressed.
    auto piece = [&](int32 index) { return Moved(PieceRect(), index * pieceW, 0); };
    const int32 previous = mPressedPart == HitPreviousArrow ? 1 : 0;
    const int32 next = mPressedPart == HitNextArrow ? 5 : 4;
    painter.Blt(image, piece(previous), area.left, area.top);
    if (Direction() == Horizontal)
    {
        painter.BltTiled(image, piece(3),
                         {area.left + pieceW, area.top, area.right - pieceW, area.top + pieceH});
        painter.Blt(image, piece(next), area.right - pieceW, area.top);
        painter.Blt(image, piece(2), area.left + GetThumbRect().left, area.top);
    }
    else
    {
        painter.BltTiled(image, piece(3),
                         {area.left, area.top + pieceH, area.left + pieceW, area.bottom - pieceH});
        painter.Blt(image, piece(next), area.left, area.bottom - pieceH);
        painter.Blt(image, piece(2), area.left, area.top + GetThumbRect().top);
    }
}
