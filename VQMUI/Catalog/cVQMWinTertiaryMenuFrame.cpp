/*
 * Builds the frame's picture from pieces of one background image and turns presses on its arrows
 * into scroll requests. SetBackgroundImage gives the piece sizes that PositionFrame needs, so it
 * has to come first. Changes only mark the picture as dirty, and the next HBPaint composes it
 * again. A press posts one request at once and starts the repeat timer, whose ticks come back
 * through DoMessage and post further requests until the button is released. The frame scrolls
 * nothing itself: the notification target does that and reports through EnableScrollArrow which
 * arrows still have somewhere to go.
 */
#include "VQMUI/Catalog/cVQMWinTertiaryMenuFrame.h"

#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/Halberd/cHBMessage.h"

#include <algorithm>

cVQMWinTertiaryMenuFrame::cVQMWinTertiaryMenuFrame() : mpRepeatTimer(HBWinCallbackTimers::Make()) {}

cVQMWinTertiaryMenuFrame::cVQMWinTertiaryMenuFrame(cIHBWinMgr* manager, cIHBKeyboard* keyboard)
    : cJXAddedFaces(manager, keyboard), mpRepeatTimer(HBWinCallbackTimers::Make())
{
}

cVQMWinTertiaryMenuFrame::~cVQMWinTertiaryMenuFrame()
{
    // The timer's callback holds a raw pointer to this frame, so it is stopped and cleared here,
    // whether or not Shutdown has run.
    mpRepeatTimer->Stop();
    mpRepeatTimer->SetCallbackFunction(nullptr, nullptr);
    ReleaseImages();
}

bool cVQMWinTertiaryMenuFrame::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    SetFlag(AlphaBlend, true);
    SetFlag(PBuff, false);
    return cHBWin::Init();
}

bool cVQMWinTertiaryMenuFrame::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    ReleaseImages();
    mpRepeatTimer->Stop();
    return cHBWin::Shutdown();
}

void cVQMWinTertiaryMenuFrame::ReleaseImages()
{
    mpBackground = nullptr;
    mpComposed = nullptr;
}

void cVQMWinTertiaryMenuFrame::SetBackgroundImage(cIHBBuffer* image, int32 stripWidth, int32 capHeight,
                                                  int32 pointerWidth, int32 pointerHeight, int32 overlap,
                                                  int32 offsetX, int32 offsetY)
{
    // The sizes describe the image and are checked only when Compose runs. With an image 100 high
    // and caps of 20, the middle piece is 100 - 2 * 20 = 60.
    mpBackground = image;
    mStripWidth = stripWidth;
    mCapHeight = capHeight;
    mPointerWidth = pointerWidth;
    mPointerHeight = pointerHeight;
    mOverlap = overlap;
    mOffsetX = offsetX;
    mOffsetY = offsetY;
    // Without an image there is no middle to tile.
    mMiddleHeight = image ? int32(image->Height()) - 2 * capHeight : 0;
    mbDirty = true;
}

void cVQMWinTertiaryMenuFrame::PositionFrame(int32 contentWidth, int32 contentHeight, int32 anchorX,
                                             int32 anchorY, int32 topLimit, int32 bottomLimit)
{
    const int32 width = FrameWidth();
    // The caps come on top of the taller of content and pointer, so there is always room for the
    // pointer between them.
    const int32 height = std::max(mPointerHeight, contentHeight) + 2 * mCapHeight;
    const int32 left = anchorX - mOffsetX;
    const int32 pointerY = anchorY - mOffsetY;
    // Centres the frame on the pointer, then applies the limits, the bottom one last so that it
    // wins when both cannot hold. With pointer height 40, content 200 and caps of 20 the height is
    // 240; a pointer at 280 gives 280 + 20 - 120 = 180, and a bottom limit of 400 pulls that up to
    // 160.
    int32 top = pointerY + mPointerHeight / 2 - height / 2;
    top = std::max(top, topLimit);
    top = std::min(top, bottomLimit - height);
    // The pointer stays between the caps, whatever the limits say.
    top = std::min(top, pointerY - mCapHeight);
    // This bound cannot undo the one before it, because the height is at least the pointer plus
    // two caps.
    top = std::max(top, pointerY + mCapHeight + mPointerHeight - height);
    SetArea(left, top, left + width, top + height);
    // Centres the content in the strip at the frame's right edge, then moves it one pixel left.
    // With width 90, strip 60 and content 50 it starts at 90 - 55 - 1 = 34.
    const int32 contentLeft = width - (mStripWidth + contentWidth) / 2 - 1;
    const int32 contentTop = (height - contentHeight) / 2;
    mContentRect = {contentLeft, contentTop, contentLeft + contentWidth, contentTop + contentHeight};
    // Kept relative to the frame, so the pointer still meets its anchor after the limits have
    // moved the frame.
    mPointerOffset = pointerY - top;
    mbDirty = true;
}

void cVQMWinTertiaryMenuFrame::EnableScrollArrow(bool up, bool down)
{
    // The catalog view calls this on each SetScrollPosition, so an unchanged state must not cost a
    // new composition.
    if (up == mbUpEnabled && down == mbDownEnabled)
        return;
    mbUpEnabled = up;
    mbDownEnabled = down;
    Changed();
}

void cVQMWinTertiaryMenuFrame::Changed()
{
    mbDirty = true;
    InvalidateSelfAndParents();
}

// ---------------------------------------------------------------------------
// Painting

int32 cVQMWinTertiaryMenuFrame::ArrowState(eArrow arrow, bool enabled) const
{
    // The result is the column of the arrow's picture in the image: 0 disabled, 1 normal, 2
    // pressed, 3 under the mouse. A pressed arrow looks pressed only while the mouse is still over
    // it.
    if (!enabled)
        return 0;
    if (mHovered == arrow)
        return mPressed == arrow ? 2 : 3;
    return 1;
}

// The atlas must hold a middle row between the caps and the pointer beside
// all four arrow states; anything less would tile a piece of no height.
bool cVQMWinTertiaryMenuFrame::HasUsableBackground() const
{
    // The four states stand side by side to the right of the pointer: a pointer 30 wide and a
    // strip of 60 need an image at least 30 + 4 * 60 = 270 wide. The sum is 64-bit so that large
    // sizes cannot overflow it.
    return mpBackground && mStripWidth > 0 && mCapHeight >= 0 && mPointerWidth >= 0 && mMiddleHeight > 0 &&
           int64(mpBackground->Width()) >= int64(mPointerWidth) + 4 * int64(mStripWidth);
}

bool cVQMWinTertiaryMenuFrame::Compose()
{
    if (!HasUsableBackground())
    {
        mpComposed = nullptr;
        return false;
    }
    const int32 width = GetW();
    const int32 height = GetH();
    // The buffer is used again while the frame keeps its size, and made anew when either side
    // differs.
    if (!mpComposed || int32(mpComposed->Width()) != width || int32(mpComposed->Height()) != height)
    {
        mpComposed = CreateMemoryBuffer();
        if (!mpComposed || !mpComposed->Init(uint32(width), uint32(height), mpBackground->GetColorType()))
        {
            mpComposed = nullptr;
            return false;
        }
        // What no piece covers stays see-through.
        mpComposed->SetTransparency(0);
    }
    // Wipes the last picture first; otherwise a pointer that has moved would leave its old image
    // behind.
    mpComposed->Fill(0, nullptr);
    const int32 strip = width - mStripWidth;
    // With a pointer 30 wide and a strip of 60, an up arrow under the mouse (state 3) is cut from
    // 30 + 3 * 60 = 210. Each arrow picks its own column, so the two caps can show different
    // states.
    const int32 upX = mPointerWidth + ArrowState(kUpArrow, mbUpEnabled) * mStripWidth;
    const int32 downX = mPointerWidth + ArrowState(kDownArrow, mbDownEnabled) * mStripWidth;
    const int32 imageHeight = int32(mpBackground->Height());
    mpComposed->Blt(mpBackground, {upX, 0, upX + mStripWidth, mCapHeight}, {strip, 0, width, mCapHeight},
                    nullptr);
    // The middle is the same for all states, so it is taken from the first column and repeated
    // down to the lower cap.
    JXDrawBltTiled(mpComposed, mpBackground,
                   {mPointerWidth, mCapHeight, mPointerWidth + mStripWidth, mCapHeight + mMiddleHeight},
                   {strip, mCapHeight, width, height - mCapHeight}, 0, 0, nullptr);
    mpComposed->Blt(mpBackground, {downX, mCapHeight + mMiddleHeight, downX + mStripWidth, imageHeight},
                    {strip, height - mCapHeight, width, height}, nullptr);
    // The pointer last: it covers the strip where they overlap.
    mpComposed->Blt(mpBackground, {0, 0, mPointerWidth, mPointerHeight},
                    {0, mPointerOffset, mPointerWidth, mPointerOffset + mPointerHeight}, nullptr);
    return true;
}

bool cVQMWinTertiaryMenuFrame::HBPaint()
{
    if (mbDirty)
    {
        // Cleared before composing, so a failure is not tried again on each paint but only after
        // the next change. Until then mpComposed is null and nothing is drawn.
        mbDirty = false;
        if (!Compose())
            return true;
    }
    if (mpComposed)
    {
        cHBWinSurface surface(*this, GetDrawArea());
        surface.Blt(mpComposed, mpComposed->GetBufferArea(), surface.Area());
    }
    return true;
}

// ---------------------------------------------------------------------------
// The arrows

bool cVQMWinTertiaryMenuFrame::IsPointInWindowWindowCoordinates(int32 x, int32 y)
{
    const int32 width = GetW();
    // Only the strip counts as the window: a point over the pointer piece to its left is reported
    // as outside.
    return x >= 0 && x < width && y >= 0 && y < GetH() && x >= width - mStripWidth;
}

bool cVQMWinTertiaryMenuFrame::IsPointInWindowScreenCoordinates(int32 x, int32 y)
{
    // The conversion has to run first, because the second test needs window coordinates.
    return ScreenToWindowCoordinates(x, y) && IsPointInWindowWindowCoordinates(x, y);
}

cVQMWinTertiaryMenuFrame::eArrow cVQMWinTertiaryMenuFrame::ArrowAt(int32 x, int32 y) const
{
    if (x < FrameWidth() - mStripWidth)
        return kNoArrow;
    // The arrow areas are whatever the content leaves free above and below, not the caps
    // themselves. Content shorter than the pointer makes them taller than the caps.
    if (y < mContentRect.top)
        return kUpArrow;
    return y > mContentRect.bottom ? kDownArrow : kNoArrow;
}

bool cVQMWinTertiaryMenuFrame::HBOnMouseMove(int32 x, int32 y, uint32)
{
    const eArrow arrow = ArrowAt(x, y);
    if (arrow != mHovered)
    {
        mHovered = arrow;
        Changed();
    }
    return true;
}

bool cVQMWinTertiaryMenuFrame::HBOnMouseExit(cIHBWin*)
{
    if (mHovered != kNoArrow)
    {
        mHovered = kNoArrow;
        Changed();
    }
    return true;
}

bool cVQMWinTertiaryMenuFrame::HBOnMouseDownL(int32, int32, uint32)
{
    if (mHovered == kNoArrow)
        return true;
    // Has to be set before PostScrollRequest, which takes its direction from it.
    mPressed = mHovered;
    Changed();
    PostScrollRequest();
    mpRepeatTimer->SetCallbackFunction(ScrollContentCallback, this);
    mpRepeatTimer->StartPeriodic(kInitialScrollRepeatPeriodMS, nullptr);
    // The capture brings the button's release here even when the mouse has left the frame, so that
    // the repeat stops.
    HBSetCapture();
    return true;
}

bool cVQMWinTertiaryMenuFrame::HBOnMouseUpL(int32, int32, uint32)
{
    HBReleaseCapture();
    if (mPressed != kNoArrow)
    {
        mPressed = kNoArrow;
        Changed();
    }
    mpRepeatTimer->Stop();
    return true;
}

void cVQMWinTertiaryMenuFrame::PostScrollRequest()
{
    // Any value but the up arrow means down. The -1 is widened with its sign and travels as an
    // unsigned number with all bits set; the catalog view cuts it to 32 bits and reads -1 again.
    PostMsg(GetNotificationTarget(), kScrollRequest, uint64(int64(mPressed == kUpArrow ? -1 : 1)), 0, 0);
}

void cVQMWinTertiaryMenuFrame::ScrollContentCallback(void* frame)
{
    auto* self = static_cast<cVQMWinTertiaryMenuFrame*>(frame);
    // Only posts a tick to the frame itself; DoMessage decides whether the press still holds.
    self->PostMsg(self, kRepeatTick, 0, 0, 0);
}

bool cVQMWinTertiaryMenuFrame::DoMessage(cHBMessage& message)
{
    if (message.mType != kRepeatTick)
        return cHBWin::DoMessage(message);
    // A tick posted just before the release can still arrive after it, and must not scroll once
    // more.
    if (mPressed != kNoArrow && mpRepeatTimer->IsRunning())
    {
        PostScrollRequest();
        // The first tick ends the initial delay, and from then on the timer runs at the repeat
        // period.
        mpRepeatTimer->SetPeriod(kScrollRepeatPeriodMS);
    }
    return true;
}
