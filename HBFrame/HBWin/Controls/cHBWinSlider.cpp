/*
 * Shows an integer between two bounds as a thumb on a track. The stored state is a fraction from 0
 * to 1, and GetValue derives the integer from it. SetValue, SetPercentage and the mouse handlers
 * end in ApplyFraction, which moves the thumb, notifies the target and asks for a repaint, while
 * mbBusy turns away nested changes. The track depends on the window's size, the direction and the
 * image, so CalculateAllMetrics runs after an area or bound changes and in Init. Set the direction
 * before the image, because SetImage cuts the image along it.
 */
#include "HBFrame/HBWin/Controls/cHBWinSlider.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Window/cHBWinPainter.h"
#include "HBFrame/Halberd/cHBMessage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int32 kSliderDefaultPiece = 16;
// Along the slider an image holds the first cap, the tiled middle, the second cap and the thumb,
// in that order.
constexpr int32 kSliderPieceCount = 4;
} // namespace

int cHBWinSlider::ClampToInt(int64 value)
{
    return int(std::clamp<int64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Both int limits are exact as doubles, so the clamped number can be converted without overflow.
int cHBWinSlider::ClampToInt(double value)
{
    return int(std::clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

cHBWinSlider::cHBWinSlider()
{
    cHBWin::SetFlag(AcceptFocus, false);
    // Goes straight to the base class, so no metrics are computed yet; Init does that.
    cHBWin::SetArea(0, 0, 32, 96);
}

cHBWinSlider::~cHBWinSlider() = default;

// ---------------------------------------------------------------------------
// Value and range

int cHBWinSlider::GetValue()
{
    // The bounds are subtracted in 64 bits, as their distance may not fit an int. Adding 0.5
    // rounds a rising range to the nearest value: with 0 to 100, a fraction of 0.333 gives 33.8,
    // cut to 33.
    const double range = double(int64(mMaximum) - mMinimum);
    return ClampToInt(mMinimum + int64(range * double(mFraction) + 0.5));
}

// Returns true only if a new fraction was applied. A call made while a change is being reported is
// refused, and so is one for the current value.
bool cHBWinSlider::SetValue(int value)
{
    if (mbBusy)
        return false;
    mbBusy = true;
    if (value == GetValue())
    {
        mbBusy = false;
        return false;
    }
    float fraction = 0.0f;
    // Equal bounds would divide by zero, so the fraction stays 0.
    if (mMaximum != mMinimum)
    {
        // The bounds are sorted because std::clamp needs the lower one first and the minimum may
        // be the larger. With 100 as minimum and 0 as maximum, 75 becomes -25 / -100 = 0.25.
        const int64 clamped =
            std::clamp<int64>(value, std::min(mMinimum, mMaximum), std::max(mMinimum, mMaximum));
        fraction = float(double(clamped - mMinimum) / double(int64(mMaximum) - mMinimum));
    }
    ApplyFraction(fraction);
    return true;
}

// Not-a-number is replaced before the comparison, as it equals nothing and would pass through the
// clamp unchanged.
bool cHBWinSlider::SetPercentage(float fraction)
{
    if (mbBusy)
        return false;
    // A fraction that is not a number stands for the start of the track.
    if (std::isnan(fraction))
        fraction = 0.0f;
    if (fraction == mFraction)
        return false;
    mbBusy = true;
    ApplyFraction(std::clamp(fraction, 0.0f, 1.0f));
    return true;
}

// The caller has already set mbBusy. It is cleared after the message is sent, so a target that
// sets the slider from its handler gets false instead of a recursion. The thumb is moved first, so
// the target finds the new state in place.
void cHBWinSlider::ApplyFraction(float fraction)
{
    mFraction = fraction;
    CalculateThumbPosition();
    NotifyTarget(SliderNotifyValue);
    mbBusy = false;
    InvalidateSelfAndParents();
}

void cHBWinSlider::NotifyTarget(uint32 code)
{
    // The message carries the code and the id but not the value, which the target has to ask for.
    SendMsg(GetNotificationTarget(), cHBMessage::Command, code, GetID(), 0);
}

// The fraction is kept, so the value moves with the bound and nobody is notified: at 0.5 on 0 to
// 100 the value is 50, and raising the minimum to 50 makes it 75.
bool cHBWinSlider::SetMinimumValue(int minimum)
{
    mMinimum = minimum;
    CalculateAllMetrics();
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinSlider::SetMaximumValue(int maximum)
{
    mMaximum = maximum;
    CalculateAllMetrics();
    InvalidateSelfAndParents();
    return true;
}

// Only stored. Track and thumb follow at the next area or bound change or at Init, and the piece
// rectangle at the next SetImage.
bool cHBWinSlider::SetDirection(tSliderWindowDirection direction)
{
    mDirection = direction;
    return true;
}

bool cHBWinSlider::GetDirection(tSliderWindowDirection& direction)
{
    direction = tSliderWindowDirection(mDirection);
    return true;
}

// ---------------------------------------------------------------------------
// Image

bool cHBWinSlider::SetImage(cIHBBuffer* image, const cJXRect* pieces)
{
    mpImage = image;
    if (!image)
    {
        mPieceRect = {0, 0, kSliderDefaultPiece, kSliderDefaultPiece};
        if (mDirection == Vertical)
            return SetW(kSliderDefaultPiece);
        if (mDirection == Horizontal)
            return SetH(kSliderDefaultPiece);
        return false;
    }
    // Without a given rectangle the whole buffer is cut up. A vertical image of 16 by 64 gives
    // pieces of 16 by 16 and makes the window 16 wide; a remainder of the division by four is left
    // unused.
    const cJXRect area = pieces ? *pieces : image->GetBufferArea();
    if (mDirection == Vertical)
    {
        mPieceRect = {area.left, area.top, area.right, area.top + area.Height() / kSliderPieceCount};
        return SetW(mPieceRect.Width());
    }
    if (mDirection == Horizontal)
    {
        mPieceRect = {area.left, area.top, area.left + area.Width() / kSliderPieceCount, area.bottom};
        return SetH(mPieceRect.Height());
    }
    return false;
}

bool cHBWinSlider::GetImage(cIHBBuffer*& image, cJXRect& piece)
{
    image = mpImage;
    piece = mPieceRect;
    return true;
}

// ---------------------------------------------------------------------------
// Geometry

int32 cHBWinSlider::GetThumbWidth()
{
    if (mpImage)
        return mPieceRect.Width();
    // Without an image the thumb is a square as wide as the slider is thick.
    return mDirection == Horizontal ? GetH() : GetW();
}

int32 cHBWinSlider::GetThumbHeight()
{
    if (mpImage)
        return mPieceRect.Height();
    return mDirection == Horizontal ? GetH() : GetW();
}

void cHBWinSlider::SetTrack(int32 start, int32 end)
{
    mTrackStart = start;
    mTrackEnd = end;
}

// A horizontal track runs left to right, a vertical one from the bottom up, so fraction 0 is at
// the bottom. With a height of 96 and a thumb of 32 the start is 64 and the end 0.
void cHBWinSlider::CalculateAllMetrics()
{
    if (mDirection == Horizontal)
        SetTrack(0, GetW() - GetThumbWidth());
    else
        SetTrack(GetH() - GetThumbHeight(), 0);
    CalculateThumbPosition();
    InvalidateSelfAndParents();
}

// Turns the fraction into the thumb's leading edge and centres the thumb across the slider. On a
// vertical track from 64 to 0, a fraction of 0.25 gives 64 - 16 = 48. With equal bounds the thumb
// rests at the start, whatever the fraction.
void cHBWinSlider::CalculateThumbPosition()
{
    const int32 thumbW = GetThumbWidth();
    const int32 thumbH = GetThumbHeight();
    if (mMaximum == mMinimum)
        mThumbPosition = mTrackStart;
    else if (mDirection == Horizontal)
        mThumbPosition = mTrackStart + int32(float(mTrackEnd - mTrackStart) * mFraction);
    else
        mThumbPosition = mTrackStart - int32(float(mTrackStart - mTrackEnd) * mFraction);
    if (mDirection == Horizontal)
    {
        const int32 top = GetH() / 2 - thumbH / 2;
        mThumbRect = {mThumbPosition, top, mThumbPosition + thumbW, top + thumbH};
    }
    else
    {
        const int32 left = GetW() / 2 - thumbW / 2;
        mThumbRect = {left, mThumbPosition, left + thumbW, mThumbPosition + thumbH};
    }
}

bool cHBWinSlider::ConvertCursorPositionToPercentage(float& fraction, int32 x, int32 y)
{
    // Half the thumb is taken off so that its middle follows the pointer. On the track from 64 to
    // 0 with a thumb of 32, y = 64 gives 48, and (48 - 64) / -64 = 0.25.
    int32 along = mDirection == Horizontal ? x - GetThumbWidth() / 2 : y - GetThumbHeight() / 2;
    along = std::clamp(along, std::min(mTrackStart, mTrackEnd), std::max(mTrackStart, mTrackEnd));
    const int32 span = mTrackEnd - mTrackStart;
    // A track of no length has only its start.
    fraction = span == 0 ? 0.0f : float(along - mTrackStart) / float(span);
    return true;
}

// An image fixes the thickness, so the caller's far edge across the slider is replaced by one
// piece's extent. The metrics come last because they read the new size.
bool cHBWinSlider::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    if (mpImage && mDirection == Horizontal)
        bottom = top + mPieceRect.Height();
    else if (mpImage && mDirection == Vertical)
        right = left + mPieceRect.Width();
    if (!mpImage || mDirection == Horizontal || mDirection == Vertical)
        cHBWin::SetArea(left, top, right, bottom);
    CalculateAllMetrics();
    return true;
}

// ---------------------------------------------------------------------------
// Life cycle

bool cHBWinSlider::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    CalculateAllMetrics();
    return cHBWin::Init();
}

bool cHBWinSlider::Shutdown()
{
    mpImage = nullptr;
    return cHBWin::Shutdown();
}

// ---------------------------------------------------------------------------
// Painting

cJXRect cHBWinSlider::PaintArea()
{
    return GetPaintArea();
}

cHBWinPainter cHBWinSlider::MakePainter()
{
    return cHBWinPainter(GetDrawContext(), GetBufferToDrawTo());
}

bool cHBWinSlider::HBPaint()
{
    const cJXRect area = PaintArea();
    if (mpImage)
        PaintImage(area);
    else
        PaintFlat(area);
    return true;
}

void cHBWinSlider::PaintFlat(const cJXRect& area)
{
    cHBWinPainter painter = MakePainter();
    // Only the low 24 bits are kept, and the line and thumb use their complement: a fill of
    // 0x202020 gives 0xDFDFDF.
    const uint32 fill = GetFillColorRGB() & 0xFFFFFF;
    const uint32 inverse = ~fill & 0xFFFFFF;
    painter.Fill(fill, area);
    if (mDirection == Horizontal)
    {
        const int32 y = area.top + GetH() / 2;
        painter.Line(inverse, area.left, y, area.right, y);
    }
    else
        painter.Line(inverse, area.left + GetW() / 2, area.top, area.right - GetW() / 2, area.bottom - 1);
    // A copy is shifted by the paint area's origin, since mThumbRect itself stays relative to the
    // window for later paints.
    cJXRect thumb = mThumbRect;
    thumb.left += area.left;
    thumb.right += area.left;
    thumb.top += area.top;
    thumb.bottom += area.top;
    painter.Fill(inverse, thumb);
}

void cHBWinSlider::PaintImage(const cJXRect& area)
{
    cHBWinPainter painter = MakePainter();
    const int32 pieceW = mPieceRect.Width();
    const int32 pieceH = mPieceRect.Height();
    const int32 stepX = mDirection == Horizontal ? pieceW : 0;
    const int32 stepY = mDirection == Vertical ? pieceH : 0;
    // Moves the first piece's rectangle along the slider: with horizontal pieces 16 wide starting
    // at 0, piece 3 starts at 48.
    auto piece = [&](int32 index)
    {
        return cJXRect{mPieceRect.left + index * stepX, mPieceRect.top + index * stepY,
                       mPieceRect.right + index * stepX, mPieceRect.bottom + index * stepY};
    };
    painter.Blt(mpImage, piece(0), area.left, area.top);
    if (mDirection == Horizontal)
    {
        painter.BltTiled(mpImage, piece(1),
                         {area.left + pieceW, area.top, area.right - pieceW, area.top + pieceH});
        painter.Blt(mpImage, piece(2), area.right - pieceW, area.top);
    }
    else if (mDirection == Vertical)
    {
        painter.BltTiled(mpImage, piece(1),
                         {area.left, area.top + pieceH, area.left + pieceW, area.bottom - pieceH});
        painter.Blt(mpImage, piece(2), area.left, area.bottom - pieceH);
    }
    else
        return;
    // Drawn last so that the thumb lies over the track.
    painter.Blt(mpImage, piece(3), area.left + mThumbRect.left, area.top + mThumbRect.top);
}

// ---------------------------------------------------------------------------
// Keys and mouse

bool cHBWinSlider::HBOnKeyDown(uint32 key, uint32 flags)
{
    // The slider does not act on keys itself; the target's answer becomes the result.
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyDown, key, flags, 0);
}

bool cHBWinSlider::HBOnKeyUp(uint32 key, uint32 flags)
{
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyUp, key, flags, 0);
}

void cHBWinSlider::FollowCursor(int32 x, int32 y)
{
    float fraction = 0.0f;
    if (ConvertCursorPositionToPercentage(fraction, x, y))
        SetPercentage(fraction);
}

bool cHBWinSlider::HBOnMouseDownL(int32 x, int32 y, uint32)
{
    // Without the capture the press does not move the thumb, and later moves are ignored too.
    if (HBSetCapture())
        FollowCursor(x, y);
    return true;
}

bool cHBWinSlider::HBOnMouseMove(int32 x, int32 y, uint32)
{
    if (HBAmCapturing())
        FollowCursor(x, y);
    return true;
}

bool cHBWinSlider::HBOnMouseUpL(int32 x, int32 y, uint32)
{
    if (!HBAmCapturing())
        return true;
    HBReleaseCapture();
    // The last position is applied before the release is reported, so the target can read the
    // final value then.
    FollowCursor(x, y);
    NotifyTarget(SliderNotifyReleased);
    return true;
}
