/*
 * Keeps an integer value between two bounds and shows it as a thumb between two arrows, drawn from
 * images or in plain colours. Setters and mouse handlers do not lay the bar out: they set bits in
 * mDirty, and painting or hit testing runs CalcImageSizes and CalcPositions when a bit is set.
 * Arrow steps, page steps and drags end in SetValue, which clamps, stores and notifies. A press
 * takes the capture and starts the timer, whose callback posts a message back, so repeated steps
 * run in DoMessage. Init must come before the repeat can work, as it gives the timer its callback.
 */
#include "HBFrame/HBWin/Controls/cHBWinScrollbar2.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupportRects.h"
#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCallbackTimer.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>

namespace
{
// The control manager's bitmaps for a bar without images of its own.
constexpr int kVerticalArrowsBMP = 0x0BD7935F;
// The literal is above the largest int, so it is unsigned and needs the cast to the signed id
// type.
constexpr int kVerticalContainerBMP = int(0xCBD79361);
constexpr int kVerticalThumbBMP = 0x4BD79362;
constexpr int kHorizontalArrowsBMP = 0x4BD79360;
constexpr int kHorizontalContainerBMP = int(0x8BD79361);
constexpr int kHorizontalThumbBMP = 0x0BD79363;

// The look without images.
constexpr int32 kPlainArrowLength = 18;
// The thumb is held to at least two caps, so a plain thumb is never shorter than 8 unless it is
// hidden.
constexpr int32 kPlainThumbCap = 4;
constexpr int32 kPlainThickness = 18;
// Two arrows of 18 leave a track of 18, which is above the 2 * 4 + 2 that CalcPositions asks for
// before it shows a thumb.
constexpr int32 kPlainMinimumLength = 54;
constexpr uint32 kPlainFace = 0xFFC8C8FF;
constexpr uint32 kPlainHoveredFace = 0xFFDCDCFF;
constexpr uint32 kPlainPressedFace = 0xFFB4B4FF;
constexpr uint32 kPlainDisabledFace = 0xFF808080;
constexpr uint32 kPlainArrowMark = 0xFF646482;
constexpr uint32 kPlainTrack = 0xFF9696BE;
constexpr uint32 kPlainDisabledThumb = 0xFFBEBEBE;

// A missing image measures 0, so CalcImageSizes can take the maximum over a partial set without
// testing each one.
int64 ScrollbarImageWidth(cIHBBuffer* image)
{
    return image ? int64(image->Width()) : 0;
}

int64 ScrollbarImageHeight(cIHBBuffer* image)
{
    return image ? int64(image->Height()) : 0;
}

// Relies on the order of tPart: the two arrows and the two track parts are 1 to 4, with PartNone
// below and PartThumb above. A new part inside that span would start to repeat.
bool IsSteppingPart(uint8 part)
{
    return part >= cHBWinScrollbar2::PartFirstArrow && part <= cHBWinScrollbar2::PartSecondArrow;
}
} // namespace

// The timer is made here, so Shutdown and the destructor can stop it without a null test even if
// Init never ran. It has no callback yet.
cHBWinScrollbar2::cHBWinScrollbar2() : mpRepeatTimer(HBWinCallbackTimers::Make())
{
    cHBWin::SetFlag(AcceptFocus, false);
    // No dirty bit is set at this point, so SetArea does not measure images that are still absent.
    cHBWinScrollbar2::SetArea(0, 0, 32, 96);
}

cHBWinScrollbar2::~cHBWinScrollbar2()
{
    // Before any member goes: a callback in flight still reaches the bar.
    mpRepeatTimer->Stop();
}

// ---------------------------------------------------------------------------
// Life cycle

bool cHBWinScrollbar2::Init()
{
    // A second call must not take the system images again or run the base class's Init twice.
    if (GetFlag(Initialized))
        return true;
    // Set before anything can start the timer. The pointer is passed as this exact type, which
    // TimerCallback's cast from void* depends on.
    mpRepeatTimer->SetCallbackFunction(TimerCallback, this);
    if (!mpArrowsImage && !mpContainerImage)
        TakeSystemImages();
    // Measured now, so that the minimum size is known before the base class initializes.
    // DirtyPositions stays set until the first paint or hit test.
    CalcImageSizes();
    return cHBWin::Init();
}

// Picks the set that matches the orientation, so SetOrientation has to be called before Init for
// these bitmaps to fit. Without a control manager all three become null and the bar takes its
// plain look. A thumb image set alone does not prevent this call and is replaced.
void cHBWinScrollbar2::TakeSystemImages()
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    const bool vertical = mOrientation == Vertical;
    const auto bitmap = [controls](int id) { return controls ? controls->SystemBMP(id) : nullptr; };
    mpArrowsImage = bitmap(vertical ? kVerticalArrowsBMP : kHorizontalArrowsBMP);
    mpContainerImage = bitmap(vertical ? kVerticalContainerBMP : kHorizontalContainerBMP);
    mpThumbImage = bitmap(vertical ? kVerticalThumbBMP : kHorizontalThumbBMP);
    mDirty |= DirtyImageSizes | DirtyPositions;
}

bool cHBWinScrollbar2::Shutdown()
{
    // Stop waits for a callback in flight, so nothing is posted after it.
    mpRepeatTimer->Stop();
    // The timer holds a bare pointer to the bar, which is dropped here once no callback can be
    // using it.
    mpRepeatTimer->SetCallbackFunction(nullptr, nullptr);
    // A repeat message posted before the stop may still be waiting. With no pressed part,
    // DoMessage takes no step for it.
    mPressedPart = PartNone;
    mpArrowsImage = nullptr;
    mpContainerImage = nullptr;
    mpThumbImage = nullptr;
    return cHBWin::Shutdown();
}

// ---------------------------------------------------------------------------
// Value and range

int64 cHBWinScrollbar2::Range() const
{
    // Subtracted in 64 bits, since two int32 bounds can lie further apart than an int32 holds.
    // Crossed bounds count as an empty range.
    return std::max<int64>(int64(mMaximum) - mMinimum, 0);
}

// The highest value is the maximum less the visible range: with 0, 256 and 16, a request for 300
// is stored as 240. If the visible range were 300, the upper limit would be -44 and the minimum,
// 0, would be stored. The result is true whether or not the value changed.
bool cHBWinScrollbar2::SetValue(int value, bool notify)
{
    // The minimum wins when the bounds cross.
    const int32 clamped =
        int32(std::max<int64>(std::min<int64>(value, int64(mMaximum) - mVisibleRange), mMinimum));
    // Nothing is sent for an unchanged value, so a target that answers a notification by setting
    // the same value does not start a loop.
    if (clamped == mValue)
        return true;
    Changed(DirtyPositions);
    // Stored before the message goes out, so a target that reads the bar while handling it sees
    // the new value. The message carries the value widened with its sign, so negative values
    // survive.
    mValue = clamped;
    if (notify && GetFlag(Initialized))
        SendMsg(GetNotificationTarget(), Scrollbar2NotifyValue,
                uint64(reinterpret_cast<uintptr_t>(static_cast<cIHBWin*>(this))), GetID(),
                uint64(int64(mValue)));
    return true;
}

bool cHBWinScrollbar2::GetValue(int& value)
{
    value = mValue;
    return true;
}

// Only marks and invalidates. Several changes in a row therefore cost one layout, done at the next
// paint or hit test.
void cHBWinScrollbar2::Changed(uint8 dirty)
{
    mDirty |= dirty;
    InvalidateSelfAndParents();
}

// Shared by the minimum, the maximum and the visible range, because each of them can push the
// current value out of range. The bound is stored first, as SetValue clamps against it.
bool cHBWinScrollbar2::SetBound(int32& bound, int32 value)
{
    if (bound == value)
        return true;
    bound = value;
    // Clamps the value into the new range and reports a change.
    SetValue(mValue, true);
    // Needed even if the value stayed the same, since the thumb's length and place depend on the
    // bounds too.
    Changed(DirtyPositions);
    return true;
}

bool cHBWinScrollbar2::SetMinimumValue(int minimum)
{
    return SetBound(mMinimum, minimum);
}

bool cHBWinScrollbar2::GetMinimumValue(int& minimum)
{
    minimum = mMinimum;
    return true;
}

bool cHBWinScrollbar2::SetMaximumValue(int maximum)
{
    return SetBound(mMaximum, maximum);
}

bool cHBWinScrollbar2::GetMaximumValue(int& maximum)
{
    maximum = mMaximum;
    return true;
}

bool cHBWinScrollbar2::SetVisibleRange(int range)
{
    return SetBound(mVisibleRange, std::max(range, 0));
}

bool cHBWinScrollbar2::GetVisibleRange(int& range)
{
    range = mVisibleRange;
    return true;
}

bool cHBWinScrollbar2::SetPageOverlapRange(int range)
{
    // Affects only the size of a page step, so no layout or repaint is asked for.
    mPageOverlap = std::max(range, 0);
    return true;
}

bool cHBWinScrollbar2::GetPageOverlapRange(int& range)
{
    range = mPageOverlap;
    return true;
}

bool cHBWinScrollbar2::SetIncrementDelta(int delta)
{
    mIncrementDelta = std::max(delta, 0);
    return true;
}

bool cHBWinScrollbar2::GetIncrementDelta(int& delta)
{
    delta = mIncrementDelta;
    return true;
}

// A page keeps the overlap in view: 16 visible with an overlap of 1 moves by 15. An overlap as
// large as the page would give no movement or a backward one, so the step is then 1.
int64 cHBWinScrollbar2::PageStep() const
{
    const int64 step = int64(mVisibleRange) - mPageOverlap;
    return step > 0 ? step : 1;
}

// Computes in 64 bits and clamps to int32, so a step near the ends of the integer range cannot
// wrap round. SetValue then applies the bar's own limits and notifies.
void cHBWinScrollbar2::Step(uint8 part)
{
    int64 next = mValue;
    switch (part)
    {
    case PartFirstArrow:
        next -= mIncrementDelta;
        break;
    case PartTrackBefore:
        next -= PageStep();
        break;
    case PartTrackAfter:
        next += PageStep();
        break;
    case PartSecondArrow:
        next += mIncrementDelta;
        break;
    default:
        return;
    }
    SetValue(ClampToInt32(next), true);
}

// ---------------------------------------------------------------------------
// Orientation and images

bool cHBWinScrollbar2::SetOrientation(int orientation)
{
    // Every value but 0 is vertical, and is kept as 1, so that 1 turns a
    // horizontal bar back and Init picks the images that match.
    const uint8 wanted = orientation == Horizontal ? uint8(Horizontal) : uint8(Vertical);
    if (wanted == mOrientation)
        return true;
    mOrientation = wanted;
    // Along and Across exchange width and height when the orientation changes, so lengths, caps
    // and thumb all have to be worked out again.
    mDirty |= DirtyImageSizes | DirtyPositions;
    return true;
}

bool cHBWinScrollbar2::GetOrientation(int& orientation)
{
    orientation = mOrientation;
    return true;
}

// The sizes are marked dirty even when the same image is set again, so a buffer whose dimensions
// changed in place is measured afresh. Null is accepted, and once all three are null the bar is
// drawn plain.
bool cHBWinScrollbar2::ReplaceImage(cJXAutoRefCount<cIHBBuffer>& slot, cIHBBuffer* image)
{
    mDirty |= DirtyImageSizes | DirtyPositions;
    if (slot != image)
        slot = image;
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinScrollbar2::SetArrowsImage(cIHBBuffer* image)
{
    return ReplaceImage(mpArrowsImage, image);
}

bool cHBWinScrollbar2::SetContainerImage(cIHBBuffer* image)
{
    return ReplaceImage(mpContainerImage, image);
}

bool cHBWinScrollbar2::SetThumbImage(cIHBBuffer* image)
{
    return ReplaceImage(mpThumbImage, image);
}

// ---------------------------------------------------------------------------
// Geometry

int64 cHBWinScrollbar2::Along(cIHBBuffer* image) const
{
    return IsVertical() ? ScrollbarImageHeight(image) : ScrollbarImageWidth(image);
}

int64 cHBWinScrollbar2::Across(cIHBBuffer* image) const
{
    return IsVertical() ? ScrollbarImageWidth(image) : ScrollbarImageHeight(image);
}

int64 cHBWinScrollbar2::Length()
{
    return IsVertical() ? GetH() : GetW();
}

int64 cHBWinScrollbar2::Thickness()
{
    return IsVertical() ? GetW() : GetH();
}

// Lets the layout and painting code work in one pair of axes. Along 0 to 16 and across 32 to 48
// becomes {32, 0, 48, 16} on a vertical bar and {0, 32, 16, 48} on a horizontal one.
cJXRect cHBWinScrollbar2::Oriented(int64 alongStart, int64 acrossStart, int64 alongEnd, int64 acrossEnd) const
{
    if (IsVertical())
        return {ClampToInt32(acrossStart), ClampToInt32(alongStart), ClampToInt32(acrossEnd),
                ClampToInt32(alongEnd)};
    return {ClampToInt32(alongStart), ClampToInt32(acrossStart), ClampToInt32(alongEnd),
            ClampToInt32(acrossEnd)};
}

// Arrows and thumb hold four states side by side across the bar, so their thickness is a quarter
// of that extent; the container counts in full. On a vertical bar, arrows of 64 by 32, a container
// of 16 by 64 and a thumb of 64 by 32 give a thickness of 16, arrows of 16, and caps of 16 and 8.
// The minimum length is then 2 * 16 + 2 * 16 = 64.
void cHBWinScrollbar2::CalcImageSizes()
{
    mDirty &= uint8(~DirtyImageSizes);
    if (!mpArrowsImage && !mpContainerImage && !mpThumbImage)
    {
        mArrowLength = kPlainArrowLength;
        mContainerCap = 0;
        mThumbCap = kPlainThumbCap;
        mMinimumSize = IsVertical() ? cJXSize{kPlainThickness, kPlainMinimumLength}
                                    : cJXSize{kPlainMinimumLength, kPlainThickness};
        return;
    }
    const int64 thickness =
        std::max({Across(mpArrowsImage) / 4, Across(mpContainerImage), Across(mpThumbImage) / 4});
    mArrowLength = ClampToInt32(Along(mpArrowsImage) / 2);
    mContainerCap = ClampToInt32(Along(mpContainerImage) / 4);
    mThumbCap = ClampToInt32(Along(mpThumbImage) / 4);
    const int64 length = 2 * std::max<int64>(mContainerCap, mThumbCap) + 2 * int64(mArrowLength);
    mMinimumSize = IsVertical() ? cJXSize{ClampToInt32(thickness), ClampToInt32(length)}
                                : cJXSize{ClampToInt32(length), ClampToInt32(thickness)};
}

bool cHBWinScrollbar2::GetMinimumSize(cJXSize& size)
{
    if (mDirty & DirtyImageSizes)
        CalcImageSizes();
    size = mMinimumSize;
    return true;
}

// For a plain bar 96 long with bounds 0 and 256, 16 visible and value 120, the track is 96 - 36 =
// 60. The proportional thumb would be 16 * 60 / 256 = 3, so it is raised to two caps, 8. Its
// position is (52 * 120 + 120) / 240 = 26, counted from the end of the first arrow and not from
// the edge of the bar.
void cHBWinScrollbar2::CalcPositions()
{
    // The image sizes come first, because the track is what the arrows leave over.
    if (mDirty & DirtyImageSizes)
        CalcImageSizes();
    mDirty &= uint8(~DirtyPositions);
    const int64 track = Length() - 2 * int64(mArrowLength);
    const int64 range = Range();
    const int64 visible = mVisibleRange;
    mThumbPosition = 0;
    // A track that cannot hold both caps and a little more gets length 0, which the painting and
    // dragging code takes as no thumb.
    if (track <= 2 * int64(mThumbCap) + 2)
    {
        mThumbLength = 0;
        return;
    }
    // Everything is in view, so the thumb fills the track. Returning here also keeps the divisors
    // below above zero.
    if (range <= visible)
    {
        mThumbLength = int32(track);
        return;
    }
    const int64 length = std::max(visible * track / range, 2 * int64(mThumbCap));
    const int64 scrollable = range - visible;
    // The value lies in the scrollable span; held there, no product passes
    // 64 bits. Adding half the divisor rounds to the nearest.
    const int64 offset = std::clamp<int64>(int64(mValue) - mMinimum, 0, scrollable);
    mThumbLength = int32(length);
    mThumbPosition = int32(((track - length) * offset + scrollable / 2) / scrollable);
}

// The parts are half-open spans. In a plain bar 96 long with its thumb of 8 at 26, the first arrow
// covers 0 to 17, the track before 18 to 43, the thumb 44 to 51, the track after 52 to 77 and the
// second arrow 78 to 95. With a hidden thumb the whole track counts as the part after it.
cHBWinScrollbar2::tPart cHBWinScrollbar2::PickPart(int32 x, int32 y)
{
    if (mDirty & DirtyPositions)
        CalcPositions();
    if (x < 0 || y < 0 || x >= GetW() || y >= GetH())
        return PartNone;
    const int64 along = IsVertical() ? y : x;
    const int64 thumbStart = int64(mArrowLength) + mThumbPosition;
    if (along < mArrowLength)
        return PartFirstArrow;
    if (along < thumbStart)
        return PartTrackBefore;
    if (along < thumbStart + mThumbLength)
        return PartThumb;
    if (along < Length() - mArrowLength)
        return PartTrackAfter;
    return PartSecondArrow;
}

// The caller's position and length are kept, but the far edge across the bar is derived from the
// minimum size. A vertical bar with a minimum width of 18 placed from 10 to 50 ends at 28. A
// minimum of 0 leaves the caller's edge alone.
bool cHBWinScrollbar2::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    if (mDirty & DirtyImageSizes)
        CalcImageSizes();
    if (IsVertical() && mMinimumSize.width != 0)
        right = ClampToInt32(int64(left) + mMinimumSize.width);
    else if (!IsVertical() && mMinimumSize.height != 0)
        bottom = ClampToInt32(int64(top) + mMinimumSize.height);
    const bool applied = cHBWin::SetArea(left, top, right, bottom);
    // Marked after the base class has taken the area, as the track is computed from the window's
    // new size.
    mDirty |= DirtyPositions;
    return applied;
}

// ---------------------------------------------------------------------------
// Mouse and auto-repeat

bool cHBWinScrollbar2::HBOnMouseDownL(int32 x, int32 y, uint32)
{
    const tPart part = PickPart(x, y);
    // Without the capture the release might go elsewhere and leave the repeat running, so the
    // press is then ignored.
    if (!HBSetCapture())
        return false;
    if (IsSteppingPart(part))
    {
        // The first step happens at once; the timer supplies the later ones.
        Step(part);
        StartRepeat();
    }
    else if (part == PartThumb)
        mDragOffset = ClampToInt32(int64(IsVertical() ? y : x) - mThumbPosition);
    mPressedPart = part;
    InvalidateSelfAndParents();
    return false;
}

// Dragging leaves the hovered part alone. While an arrow or the track is held, hover is still
// followed, because DoMessage repeats only with the pointer over the held part. A capture without
// a pressed part changes nothing.
bool cHBWinScrollbar2::HBOnMouseMove(int32 x, int32 y, uint32)
{
    const bool capturing = HBAmCapturing();
    if (capturing && mPressedPart == PartThumb && mThumbLength > 0)
        DragThumbTo(IsVertical() ? y : x);
    else if (!(capturing && mPressedPart == PartNone))
        UpdateHover(x, y);
    return false;
}

// Turns thumb travel back into a value, the reverse of CalcPositions. With a bar of 96, arrows of
// 18 and a thumb of 8 the space is 52, so a travel of 26 over a scrollable 240 gives 26 * 240 / 52
// = 120. The grip offset taken at the press already contains the arrow length, so it is not
// subtracted again.
void cHBWinScrollbar2::DragThumbTo(int64 along)
{
    const int64 space = Length() - mThumbLength - 2 * int64(mArrowLength);
    if (space < 1)
    {
        SetValue(0, true);
        return;
    }
    // Beyond either end of the space the value would be clamped anyway;
    // held inside it, the product stays within 64 bits.
    const int64 travelled = std::clamp<int64>(along - mDragOffset, 0, space);
    const int64 scrollable = std::max<int64>(Range() - mVisibleRange, 0);
    SetValue(ClampToInt32(mMinimum + travelled * scrollable / space), true);
}

// Repaints only when the pointer crosses into another part, not on every move.
void cHBWinScrollbar2::UpdateHover(int32 x, int32 y)
{
    const uint8 part = PickPart(x, y);
    if (part == mHoveredPart)
        return;
    mHoveredPart = part;
    InvalidateSelfAndParents();
}

bool cHBWinScrollbar2::HBOnMouseUpL(int32 x, int32 y, uint32)
{
    if (!HBAmCapturing())
        return false;
    HBReleaseCapture();
    mPressedPart = PartNone;
    // Picked again because a drag does not update the hovered part, and the pointer may have left
    // the thumb or the bar.
    mHoveredPart = PickPart(x, y);
    InvalidateSelfAndParents();
    mpRepeatTimer->Stop();
    return false;
}

bool cHBWinScrollbar2::HBOnMouseExit(cIHBWin*)
{
    // During a capture the moves keep the hover state, so leaving the window must not clear it
    // here.
    if (HBAmCapturing() || mHoveredPart == PartNone)
        return false;
    mHoveredPart = PartNone;
    InvalidateSelfAndParents();
    return false;
}

// The cast selects the same interface pointer that the window system passes, so the two addresses
// can be compared. Gaining the capture itself must not end the press.
bool cHBWinScrollbar2::HBOnCaptureChanged(cIHBWin*, cIHBWin* gained)
{
    if (gained != static_cast<cIHBWin*>(this))
        EndPress();
    return false;
}

void cHBWinScrollbar2::EndPress()
{
    // Stopped before the test, so the timer cannot outlive a press that was already cleared.
    mpRepeatTimer->Stop();
    if (mPressedPart == PartNone)
        return;
    mPressedPart = PartNone;
    InvalidateSelfAndParents();
}

void cHBWinScrollbar2::StartRepeat()
{
    // The window is not kept by the timer: its reference count belongs to
    // the main thread, and Shutdown stops the timer before the bar goes.
    mpRepeatTimer->StartPeriodic(kFirstRepeatDelay, nullptr);
}

// May do no more than post: the bar's fields have no lock, and the main thread changes them.
void cHBWinScrollbar2::TimerCallback(void* window)
{
    auto* bar = static_cast<cHBWinScrollbar2*>(window);
    bar->PostMsg(bar, Scrollbar2Repeat, 0, 0, 0);
}

void cHBWinScrollbar2::SwitchToRepeatPeriod()
{
    // Here on the main thread rather than in the callback: changing the
    // period restarts the timer, which must not happen on its own thread.
    unsigned period = 0;
    // A message left over from a stopped timer must not start it again, hence the running test.
    // The period test makes the switch once per press; otherwise each repeat would restart the
    // timer.
    if (mpRepeatTimer->IsRunning() && mpRepeatTimer->GetPeriod(period) && period != kRepeatPeriod)
        mpRepeatTimer->SetPeriod(kRepeatPeriod);
}

bool cHBWinScrollbar2::DoMessage(cHBMessage& message)
{
    if (message.mType != Scrollbar2Repeat)
        return cHBWin::DoMessage(message);
    SwitchToRepeatPeriod();
    // Paused while the pointer is off the held part.
    if (IsSteppingPart(mPressedPart) && mHoveredPart == mPressedPart)
        Step(mPressedPart);
    return true;
}

// ---------------------------------------------------------------------------
// Painting

bool cHBWinScrollbar2::HBPaint()
{
    // Also done when there is no draw context, so the thumb getters are current after a paint.
    if (mDirty & DirtyPositions)
        CalcPositions();
    cIHBDrawContext* context = GetDrawContext();
    if (!context)
        return true;
    if (mpArrowsImage || mpContainerImage || mpThumbImage)
        PaintImages(context);
    else
        PaintProcedural(context);
    return true;
}

// The result doubles as an index into the image's states. A held arrow looks pressed only while
// the pointer is on it, which matches the pause in repeating.
cHBWinScrollbar2::tState cHBWinScrollbar2::ArrowState(uint8 arrow)
{
    if (!IsEnabled())
        return StateDisabled;
    if (mHoveredPart != arrow)
        return StateNormal;
    return mPressedPart == arrow ? StatePressed : StateHovered;
}

// Unlike an arrow, the thumb stays pressed when the pointer slides off it, since the drag goes on.
cHBWinScrollbar2::tState cHBWinScrollbar2::ThumbState()
{
    if (!IsEnabled())
        return StateDisabled;
    if (mPressedPart == PartThumb)
        return StatePressed;
    return mHoveredPart == PartThumb ? StateHovered : StateNormal;
}

void cHBWinScrollbar2::PaintImages(cIHBDrawContext* context)
{
    if (mpArrowsImage)
        PaintArrowImages(context);
    if (mpContainerImage)
        PaintContainerImage(context);
    // A track too short for a thumb shows none.
    if (mpThumbImage && mThumbLength > 0)
        PaintThumbImage(context);
}

// Along the bar, the first half of the image is the first arrow and the second half the other.
// Across it, the state times the cell picks the column or row: with cells of 16, hovered starts at
// 2 * 16 = 32.
void cHBWinScrollbar2::PaintArrowImages(cIHBDrawContext* context)
{
    const int64 a = mArrowLength;
    const int64 cell = Across(mpArrowsImage) / 4;
    const int64 length = Length();
    const int64 first = ArrowState(PartFirstArrow) * cell;
    const int64 second = ArrowState(PartSecondArrow) * cell;
    context->Blt(mpArrowsImage, Oriented(0, first, a, first + cell), Oriented(0, 0, a, cell));
    context->Blt(mpArrowsImage, Oriented(a, second, 2 * a, second + cell),
                 Oriented(length - a, 0, length, cell));
}

// The container has no states: its full extent across is drawn from offset 0, between the two
// arrows.
void cHBWinScrollbar2::PaintContainerImage(cIHBDrawContext* context)
{
    PaintCapped(context, mpContainerImage, 0, Across(mpContainerImage), mContainerCap, mArrowLength,
                Length() - mArrowLength);
}

void cHBWinScrollbar2::PaintThumbImage(cIHBDrawContext* context)
{
    const int64 cell = Across(mpThumbImage) / 4;
    const int64 start = int64(mArrowLength) + mThumbPosition;
    PaintCapped(context, mpThumbImage, ThumbState() * cell, cell, mThumbCap, start, start + mThumbLength);
}

// For an image 64 long with a cap of 16, source 0 to 16 goes to the start, 48 to 64 to the end,
// and 16 to 48 is tiled between them. For the thumb, CalcPositions keeps the span at two caps or
// more, so its caps do not overlap.
void cHBWinScrollbar2::PaintCapped(cIHBDrawContext* context, cIHBBuffer* image, int64 stateOffset,
                                   int64 stateExtent, int64 cap, int64 start, int64 end)
{
    const int64 extent = Along(image);
    const int64 stateEnd = stateOffset + stateExtent;
    context->Blt(image, Oriented(0, stateOffset, cap, stateEnd),
                 Oriented(start, 0, start + cap, stateExtent));
    context->Blt(image, Oriented(extent - cap, stateOffset, extent, stateEnd),
                 Oriented(end - cap, 0, end, stateExtent));
    context->BltTiled(image, Oriented(cap, stateOffset, extent - cap, stateEnd),
                      Oriented(start + cap, 0, end - cap, stateExtent), 0, 0);
}

void cHBWinScrollbar2::PaintProcedural(cIHBDrawContext* context)
{
    const int64 a = mArrowLength;
    const int64 length = Length();
    const int64 thickness = Thickness();
    const int64 thumbStart = a + mThumbPosition;
    PaintProceduralArrow(context, PartFirstArrow, Oriented(0, 0, a, thickness));
    PaintProceduralArrow(context, PartSecondArrow, Oriented(length - a, 0, length, thickness));
    context->SetColor(kPlainTrack);
    context->Fill(Oriented(a, 0, length - a, thickness));
    // Drawn after the track, which fills the whole space between the arrows and would otherwise
    // cover it.
    PaintProceduralThumb(context, Oriented(thumbStart, 0, thumbStart + mThumbLength, thickness));
}

// For a box of 18 by 18 at the origin the upward mark has the corners (9, 4), (4, 14) and (14,
// 14); the downward one is its mirror image. A pressed arrow is drawn sunken.
void cHBWinScrollbar2::PaintProceduralArrow(cIHBDrawContext* context, uint8 arrow, const cJXRect& box)
{
    const tState state = ArrowState(arrow);
    const uint32 face = state == StateDisabled  ? kPlainDisabledFace
                        : state == StatePressed ? kPlainPressedFace
                        : state == StateHovered ? kPlainHoveredFace
                                                : kPlainFace;
    JXDrawRaisedRect(context, box, face, state != StatePressed, true);
    const float l = float(box.left), t = float(box.top), r = float(box.right), b = float(box.bottom);
    const float w = float(box.Width() / 2), quarterW = float(box.Width() / 4),
                quarterH = float(box.Height() / 4);
    // The same two shapes, up and down, whichever way the bar lies.
    const float up[6] = {l + w, t + quarterH, l + quarterW, b - quarterH, r - quarterW, b - quarterH};
    const float down[6] = {l + w, b - quarterH, r - quarterW, t + quarterH, l + quarterW, t + quarterH};
    context->SetColor(kPlainArrowMark);
    context->Draw(cIHBDrawContext::kFillTri, arrow == PartFirstArrow ? up : down, 3);
}

void cHBWinScrollbar2::PaintProceduralThumb(cIHBDrawContext* context, const cJXRect& box)
{
    // A thumb of length 0 arrives here as an empty box and must leave no trace.
    if (box.IsEmpty())
        return;
    switch (ThumbState())
    {
    case StateDisabled:
        context->SetColor(kPlainDisabledThumb);
        context->Fill(box);
        break;
    case StatePressed:
        JXDrawRaisedRect(context, box, kPlainPressedFace, false, true);
        break;
    case StateHovered:
        JXDrawRaisedRect(context, box, kPlainHoveredFace, true, true);
        break;
    default:
        JXDrawRaisedRect(context, box, kPlainFace, true, true);
        break;
    }
}
