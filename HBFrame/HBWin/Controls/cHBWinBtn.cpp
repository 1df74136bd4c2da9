/*
 * Implements a push button window that can act as a standard button, a toggle, a radio or check
 * box, or a plain label. Input handlers and setters change flag bits and fields, and Layout then
 * turns that state into a strip frame, an image position and a caption position. HBPaint only
 * reads those stored results, so a change that affects the look has to go through Layout before it
 * shows. State changes and clicks are posted to the notification target as Command messages.
 * Flashing is driven by a timer thread that does nothing but post ticks back to the button.
 */
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/HBWinSounds.h"
#include "HBFrame/HBWin/Controls/cIHBWinToolTipMgr.h"
#include "HBFrame/HBWin/Controls/tHBTipInfo.h"
#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int kBtnDefaultFontID = 0x68963C4C;
constexpr int kBtnFallbackFontID = 0x68963C54;
constexpr int kBtnDefaultImageID = int(0xE8963EF1);
constexpr int32 kBtnUnlimited = 0x7FFFFFFF;
constexpr uint32 kBtnLightGrey = 0xFFC0C0C0;
constexpr uint32 kBtnOpaqueWhite = 0xFFFFFFFF;
constexpr uint32 kBtnKeyReturn = 13;
constexpr uint32 kBtnKeySpace = 32;
constexpr uint32 kBtnSoundEventPlay = 1;
constexpr int kBtnTipColorCount = 3;

// A size limit: the value when it is positive, else no limit.
int32 PositiveOrUnlimited(int32 value)
{
    return value > 0 ? value : kBtnUnlimited;
}

// Clamps instead of wrapping, because caption sizes and positions are kept in 16 bits: 40000
// becomes 32767, where a bare cast would give -25536.
int16 ToInt16(int64 value)
{
    return int16(
        std::clamp<int64>(value, std::numeric_limits<int16>::min(), std::numeric_limits<int16>::max()));
}

cIHBFont* ControlManagerFont(int id)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    return controls ? controls->SystemFont(id) : nullptr;
}
} // namespace

cHBWinBtn::cHBWinBtn() : mpFlashTimer(HBWinCallbackTimers::Make())
{
    // The marker lets FillUnsetColorsFrom tell colours nobody chose from those set by a caller.
    mFontColors.fill(kColorUnset);
    // Pressing a button must not raise it above its neighbours.
    cHBWin::SetFlag(Raisable, false);
    cHBWin::SetFillColor(cJXColor(kBtnLightGrey));
}

cHBWinBtn::~cHBWinBtn()
{
    // The qualified call names this class's own Shutdown, the version a virtual call would reach
    // here anyway, since derived parts are already destroyed. The timer is stopped separately
    // below because Flash can start it on a button that never went through Init.
    if (mbInitialized)
        cHBWinBtn::Shutdown();
    // The timer thread must not post for a button that is gone.
    mpFlashTimer->Stop();
}

// ---------------------------------------------------------------------------
// Flags

bool cHBWinBtn::SetBtnFlag(int mask, bool on)
{
    const uint32 changed = on ? (mBtnFlags | uint32(mask)) : (mBtnFlags & ~uint32(mask));
    // Setting a flag to the value it already has ends here, so no notification is posted and no
    // layout is done twice.
    if (changed == mBtnFlags)
        return true;
    mBtnFlags = changed;
    AfterFlagChange(mask, on);
    return true;
}

// The switch compares the whole mask, so these reactions come only when one flag is changed at a
// time. A combined mask such as BtnOn | BtnHover is stored but lands in the default case.
void cHBWinBtn::AfterFlagChange(int mask, bool on)
{
    switch (mask)
    {
    case BtnOn:
        Notify(BtnNotifyOnChanged, on);
        Layout();
        break;
    case BtnPressed:
        Notify(BtnNotifyPressedChanged, on);
        Layout();
        break;
    case BtnHover:
        Notify(BtnNotifyHoverChanged, on);
        Layout();
        break;
    case BtnShowCaption:
    case BtnAutoSize:
    case BtnWrapCaption:
        Layout();
        break;
    case BtnRepaint:
        InvalidateSelfAndParents();
        break;
    default:
        break;
    }
}

void cHBWinBtn::Notify(uint32 code, uint64 value)
{
    // The target gets the notification code, this button's ID and the value, so one target can
    // serve many buttons.
    PostMsg(GetNotificationTarget(), cHBMessage::Command, code, GetID(), value);
}

bool cHBWinBtn::ButtonActivated()
{
    Notify(BtnNotifyActivated, IsOn() ? 1 : 0);
    return true;
}

bool cHBWinBtn::ButtonRightClicked()
{
    Notify(BtnNotifyRightClicked, 0);
    return true;
}

// ---------------------------------------------------------------------------
// Style and image

int32 cHBWinBtn::FrameCount() const
{
    switch (mStyle)
    {
    case BtnStyleStandard:
    case BtnStyleToggle:
        return 4;
    case BtnStyleRadioCheck:
        return 8;
    default:
        return 1;
    }
}

// The area, when given, covers the whole strip and not one frame. Style 0 is refused before
// anything changes, since Init reads 0 as "no style chosen yet". A label needs no image and
// returns early.
bool cHBWinBtn::SetStyle(int style, cIHBBuffer* image, const cJXRect* area)
{
    if (style == 0)
        return false;
    mStyle = style;
    switch (style)
    {
    case BtnStyleLabel:
        mImageLayout = kNoStrip;
        Layout();
        return true;
    case BtnStyleStandard:
    case BtnStyleToggle:
        mImageLayout = kFourFrames;
        break;
    case BtnStyleRadioCheck:
        mImageLayout = kEightFrames;
        SetBtnFlag(BtnShiftCaption, false);
        break;
    default:
        return false;
    }
    if (image != mpImage)
        mpImage = image;
    const int32 count = FrameCount();
    // mFrame becomes the first frame of the strip. An area from 0 to 100 with four frames gives a
    // frame 25 wide; a remainder is dropped, so 102 also gives 25.
    if (area)
        mFrame = {area->left, area->top, area->left + (area->right - area->left) / count, area->bottom};
    else if (image)
        mFrame = {0, 0, int32(image->Width() / uint32(count)), int32(image->Height())};
    else
    {
        // With neither area nor image there is no strip to cut. The style itself stays stored,
        // which is how Init ends up with a standard button that HBPaint draws flat.
        mImageLayout = kNoStrip;
        return false;
    }
    return Layout();
}

bool cHBWinBtn::SetButtonStyle(int style)
{
    // The full strip is rebuilt from one frame while mStyle still holds the old style, so this
    // must come before SetStyle. Four frames of 20 make a strip of 80, which a change to the radio
    // style cuts into eight frames of 10.
    const cJXRect strip{mFrame.left, mFrame.top, mFrame.left + GetImageW() * FrameCount(), mFrame.bottom};
    const bool result = SetStyle(style, mpImage, &strip);
    InvalidateSelfAndParents();
    return result;
}

bool cHBWinBtn::GetImageArea(cJXRect& area)
{
    area = mFrame;
    return true;
}

bool cHBWinBtn::SetBuffer(cIHBBuffer* image)
{
    // No area is passed, so the frame size is taken afresh from the new image's width and height.
    const bool result = SetStyle(mStyle, image, nullptr);
    InvalidateSelfAndParents();
    return result;
}

bool cHBWinBtn::GetBuffer(cIHBBuffer*& image)
{
    image = mpImage;
    return true;
}

// ---------------------------------------------------------------------------
// Font, colours, caption and gutters

bool cHBWinBtn::SetFont(cIHBFont* font)
{
    if (font == mpFont)
        return true;
    mpFont = font;
    if (font)
        FillUnsetColorsFrom(font);
    Layout();
    return true;
}

// Even entries are text colours and odd ones their backgrounds, the pairs PaintCaption reads. A
// filled entry no longer counts as unset, so a later font does not replace it.
void cHBWinBtn::FillUnsetColorsFrom(cIHBFont* font)
{
    for (int index = 0; index < kColorCount; ++index)
        if (mFontColors[size_t(index)] == kColorUnset)
            mFontColors[size_t(index)] =
                index % 2 == 0 ? font->GetFontColor() : font->GetFontBackgroundColor();
}

bool cHBWinBtn::SetFontStyle(unsigned id)
{
    mFontStyleID = id;
    // Before Init, and with no font yet, only the ID is kept; Init or EnsureFont looks the font up
    // later. ID 0 stands for the default font, which is why GetFontStyle returns false for it.
    if (mbInitialized || mpFont)
        if (cIHBWinCtrlMgr* controls = JX::WCM())
            SetFont(controls->SystemFont(id ? int(id) : kBtnDefaultFontID));
    return true;
}

bool cHBWinBtn::GetFontStyle(unsigned& id)
{
    if (mFontStyleID == 0)
        return false;
    id = mFontStyleID;
    return true;
}

bool cHBWinBtn::SetFontColor(int index, unsigned native)
{
    if (index < 0 || index >= kColorCount)
        return false;
    // Storing kColorUnset is possible and makes the entry open again: the getter then fails and
    // the next new font fills it.
    if (mFontColors[size_t(index)] != native)
    {
        mFontColors[size_t(index)] = native;
        InvalidateSelfAndParents();
    }
    return true;
}

bool cHBWinBtn::GetFontColor(int index, unsigned& native)
{
    if (index < 0 || index >= kColorCount || mFontColors[size_t(index)] == kColorUnset)
        return false;
    native = mFontColors[size_t(index)];
    return true;
}

bool cHBWinBtn::SetFontColor(int index, cJXColor color)
{
    return SetFontColor(index, unsigned(ConvertPackedRGBToNative(color.value)));
}

bool cHBWinBtn::GetFontColor(int index, cJXColor& color)
{
    unsigned native = 0;
    if (!GetFontColor(index, native))
        return false;
    color = cJXColor(ConvertNativeToPackedRGB(native));
    return true;
}

bool cHBWinBtn::SetCaptionStyle(int style)
{
    // The paragraph alignment matters only for wrapped captions, which the font draws itself. An
    // unknown style is stored but leaves the alignment as it was, and PlaceCaption then puts the
    // caption at 0, 0.
    mCaptionStyle = style;
    if (style == CaptionCentre)
        mParagraphAlignment = 1;
    else if (style == CaptionLeft)
        mParagraphAlignment = 0;
    else if (style == CaptionRight)
        mParagraphAlignment = 2;
    Layout();
    return true;
}

bool cHBWinBtn::GetCaptionStyle(int& style)
{
    style = mCaptionStyle;
    return true;
}

bool cHBWinBtn::GetGutters(int& left, int& top)
{
    left = mGutterLeft;
    top = mGutterTop;
    return true;
}

bool cHBWinBtn::SetGutters(uint8 left, uint8 top, uint8 right, uint8 bottom)
{
    mGutterLeft = left;
    mGutterTop = top;
    mGutterRight = right;
    mGutterBottom = bottom;
    Layout();
    return true;
}

bool cHBWinBtn::GetGutters(int& left, int& top, int& right, int& bottom)
{
    GetGutters(left, top);
    right = mGutterRight;
    bottom = mGutterBottom;
    return true;
}

bool cHBWinBtn::SetCaption(const cIHBString& caption)
{
    const bool result = cHBWin::SetCaption(caption);
    if (GetCaption().Strlen() != 0)
    {
        SetBtnFlag(BtnShowCaption, true);
        MeasureCaption();
    }
    else
        SetBtnFlag(BtnShowCaption, false);
    // When one text replaces another, BtnShowCaption is already on and SetBtnFlag does nothing, so
    // this call is what places the new text.
    Layout();
    return result;
}

void cHBWinBtn::SetKeyEquivalent(uint32 key)
{
    cHBWin::SetKeyEquivalent(key);
    // A copy is taken so that SetCaption is not handed a reference to the very caption it
    // replaces. Setting the same text again measures and places it anew after the key has changed.
    const cJXString caption(GetCaption());
    SetCaption(caption);
}

// ---------------------------------------------------------------------------
// Layout

cIHBFont* cHBWinBtn::EnsureFont()
{
    if (mpFont)
        return mpFont;
    cIHBFont* font = mFontStyleID ? ControlManagerFont(int(mFontStyleID)) : nullptr;
    if (!font)
        font = ControlManagerFont(kBtnFallbackFontID);
    if (!font)
        font = ControlManagerFont(kBtnDefaultFontID);
    mpFont = font;
    return font;
}

void cHBWinBtn::MeasureCaption()
{
    cIHBFont* font = EnsureFont();
    // The size is cleared first, so a hidden caption or one without a font takes up no room in
    // Layout and GetMinMaxInfo.
    mCaptionW = mCaptionH = 0;
    if (!font || !GetBtnFlag(BtnShowCaption))
        return;
    const cIHBString& caption = GetCaption();
    cJXRect area;
    font->TextArea(caption.Data(), caption.Strlen(), area);
    if (!GetBtnFlag(BtnWrapCaption))
    {
        mCaptionW = ToInt16(int64(area.right) - area.left);
        mCaptionH = ToInt16(int64(area.bottom) - area.top);
        return;
    }
    // Wrapping depends on the room inside the gutters, less the image for a radio or check box. A
    // width of 10 with gutters of 8 and 8 gives -6, which is raised to 0 below, because the cast
    // to uint32 would turn it into a huge width.
    int64 available = int64(GetW()) - mGutterLeft - mGutterRight;
    if (mStyle == BtnStyleRadioCheck)
        available -= GetImageW();
    const uint32 lines =
        font->CalculateNumberOfLines(caption.Data(), caption.Strlen(), uint32(std::max<int64>(available, 0)));
    // The height must be set before the width, since CalculateWidthOfLines is given it as an
    // argument. A single line needs no such call and uses the width already measured.
    mCaptionH = ToInt16(int64(font->CharHeight(nullptr, 0)) * lines);
    mCaptionW = lines == 1 ? ToInt16(int64(area.right) - area.left)
                           : ToInt16(font->CalculateWidthOfLines(caption.Data(), caption.Strlen(),
                                                                 uint32(std::max<int16>(mCaptionH, 0))));
}

// Aligns the measured caption across the box by caption style and always centres it vertically.
// With a box from 10 to 110 and a caption 40 wide, centring gives 10 + (100 - 40) / 2 = 40. A
// caption wider than its box starts left of it: 50 in a box from 0 to 30 gives -10.
void cHBWinBtn::PlaceCaption(const cJXRect& box)
{
    int32 x = 0;
    switch (mCaptionStyle)
    {
    case CaptionCentre:
        x = box.left + (box.right - box.left - mCaptionW) / 2;
        break;
    case CaptionLeft:
        x = box.left;
        break;
    case CaptionRight:
        x = box.right - mCaptionW;
        break;
    default:
        mCaptionX = mCaptionY = 0;
        return;
    }
    mCaptionX = ToInt16(x);
    mCaptionY = ToInt16(box.top + (box.bottom - box.top - mCaptionH) / 2);
}

// Strip frames: layout 1 is disabled, normal, pressed, highlighted; layout 2
// pairs on and off looks: normal, highlighted, pressed, disabled.
int32 cHBWinBtn::ChooseFrame()
{
    const bool enabled = IsEnabled();
    // An odd counter shows the highlighted look. The endless flash uses -1 and -2, and -1 % 2 is
    // -1 in C++, so the test is against 0 and not against 1.
    const bool flashing = mFlashCounter % 2 != 0;
    const bool pressed = GetBtnFlag(BtnPressed);
    const bool hover = GetBtnFlag(BtnHover);
    if (mImageLayout == kFourFrames)
    {
        if (!enabled)
            return 0;
        if (flashing)
            return 3;
        // A toggle that is on keeps the pressed look after the mouse button is released.
        if (pressed || (mStyle == BtnStyleToggle && GetBtnFlag(BtnOn)))
            return 2;
        return hover ? 3 : 1;
    }
    // On looks sit at even frames and off looks one further. A button that is off with the mouse
    // over it gets 2 + 1 = 3.
    const int32 off = GetBtnFlag(BtnOn) ? 0 : 1;
    if (!enabled)
        return 6 + off;
    if (flashing)
        return 2 + off;
    if (pressed)
        return 4 + off;
    return (hover ? 2 : 0) + off;
}

// Recomputes everything HBPaint relies on from the current flags, size, font and style. It also
// asks for the repaint, so callers need not do so themselves. The caption is measured first
// because the placement below uses its size.
bool cHBWinBtn::Layout()
{
    InvalidateSelfAndParents();
    MeasureCaption();
    const int32 width = GetW();
    const int32 height = GetH();
    const int32 frameW = GetImageW();
    const int32 frameH = GetImageH();
    const bool showCaption = GetBtnFlag(BtnShowCaption);
    const cJXRect inner{mGutterLeft, mGutterTop, width - mGutterRight, height - mGutterBottom};
    mFrameX = mFrame.left;
    if (mImageLayout == kNoStrip || mImageLayout == kFourFrames)
    {
        if (mImageLayout == kFourFrames)
        {
            // The strip need not start at 0 in its image, so the frame offset is added to
            // mFrame.left. With left 5 and frames 20 wide, the pressed frame 2 starts at 45.
            mFrameX += ChooseFrame() * frameW;
            mImageX = mImageY = 0;
        }
        if (showCaption)
            PlaceCaption(inner);
        return true;
    }
    // From here on the image stands beside the caption: on the left for centred and right
    // captions, at the right edge for left captions. The box is exactly as large as the caption,
    // so PlaceCaption lands on the box's top left corner whichever of the three styles is set.
    mFrameX += ChooseFrame() * frameW;
    cJXRect box;
    if (mCaptionStyle == CaptionCentre || mCaptionStyle == CaptionRight)
    {
        mImageX = 0;
        box = {frameW + mGutterLeft, mGutterTop, frameW + mGutterLeft + mCaptionW, mGutterTop + mCaptionH};
    }
    else if (mCaptionStyle == CaptionLeft)
    {
        mImageX = width - frameW;
        box = {mGutterLeft, mGutterTop, mGutterLeft + mCaptionW, mGutterTop + mCaptionH};
    }
    else
        return false;
    mImageY = (height - frameH) / 2;
    if (showCaption)
        PlaceCaption(box);
    return true;
}

bool cHBWinBtn::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    // Edges given the wrong way round collapse to an empty area at left and top: left 50 with
    // right 40 gives width 0. Layout runs after the base call because it reads the new width and
    // height.
    const int32 width = std::max(right - left, 0);
    const int32 height = std::max(bottom - top, 0);
    const bool result = cHBWin::SetArea(left, top, left + width, top + height);
    Layout();
    return result;
}

uint32 cHBWinBtn::SetFlag(tWinFlag flag, bool on)
{
    // The base call goes first, since ChooseFrame asks IsEnabled while Layout runs.
    const uint32 result = cHBWin::SetFlag(flag, on);
    if (flag == Enabled)
    {
        Layout();
        InvalidateSelfAndParents();
    }
    else if (flag == Visible)
        InvalidateSelfAndParents();
    return result;
}

// ---------------------------------------------------------------------------
// Size

bool cHBWinBtn::GetMinMaxInfo(cJXRect& limits)
{
    const int32 frameW = GetImageW();
    const int32 frameH = GetImageH();
    const int32 textW = mCaptionW;
    const int32 textH = mCaptionH;
    const int32 captionW = textW + mGutterLeft + mGutterRight;
    const int32 captionH = textH + mGutterTop + mGutterBottom;
    const bool caption = GetBtnFlag(BtnShowCaption);
    int32 minW = 0, minH = 0, maxW = kBtnUnlimited, maxH = kBtnUnlimited;
    switch (mStyle)
    {
    case BtnStyleStandard:
    case BtnStyleToggle:
        if (!caption)
            minW = frameW, minH = frameH;
        else
        {
            // A wrapped caption has no width of its own, as its lines follow the window's width,
            // so the current width is kept and only the height adapts.
            minW = GetBtnFlag(BtnWrapCaption) ? GetW() : std::max(captionW, frameW);
            minH = std::max(captionH, frameH);
        }
        break;
    case BtnStyleRadioCheck:
        if (caption)
        {
            // Image and text stand side by side, so widths add up while the larger height wins. A
            // 16 by 16 frame, a 60 by 12 text and gutters of 2 give a minimum of 80 by 16; the
            // height is then fixed and the width may grow.
            minW = frameW + captionW;
            minH = std::max(frameH, captionH);
            maxH = PositiveOrUnlimited(minH);
        }
        else
        {
            minW = frameW, minH = frameH;
            maxW = PositiveOrUnlimited(frameW);
            maxH = PositiveOrUnlimited(frameH);
        }
        break;
    case BtnStyleLabel:
        minW = captionW, minH = captionH;
        break;
    default:
        if (mpImage)
        {
            minW = caption ? std::max(frameW, textW) : frameW;
            minH = caption ? std::max(frameH, textH) : frameH;
        }
        else
        {
            minW = caption ? textW : GetW();
            minH = caption ? textH : GetH();
        }
        // Any other style is held at exactly its minimum. A side that measures 0 gets no limit
        // instead, so the button is not locked at zero size.
        maxW = PositiveOrUnlimited(minW);
        maxH = PositiveOrUnlimited(minH);
        break;
    }
    limits = {minW, minH, maxW, maxH};
    return true;
}

bool cHBWinBtn::FitSizeToContent()
{
    cJXRect limits;
    if (!GetMinMaxInfo(limits))
        return false;
    // Two zero minimums mean there is nothing to fit to, and the present size is kept.
    if (limits.left != 0 || limits.top != 0)
        SetSize(limits.left, limits.top);
    return true;
}

// ---------------------------------------------------------------------------
// Life cycle

bool cHBWinBtn::Init()
{
    if (mbInitialized)
        return true;
    if (!cHBWin::Init())
        return false;
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (GetBtnFlag(BtnShowCaption) && controls && !mpFont)
        SetFont(controls->SystemFont(mFontStyleID ? int(mFontStyleID) : kBtnDefaultFontID));
    if (mStyle == 0)
    {
        cIHBBuffer* image = controls ? controls->SystemBMP(kBtnDefaultImageID) : nullptr;
        if (image)
            SetStyle(BtnStyleStandard, image, &image->GetBufferArea());
        else
            SetStyle(BtnStyleStandard, nullptr, nullptr);
    }
    // Fitting comes after the font and image are in place, because the minimum size is computed
    // from both.
    if (GetBtnFlag(BtnAutoSize))
        FitSizeToContent();
    // A sound ID of 0 means none was chosen, so those slots take the control manager's sounds.
    if (controls)
        for (int index = 0; index < kSoundCount; ++index)
            if (mSoundIDs[size_t(index)] == 0)
                SetSoundID(index, controls->SystemSndID(index));
    mbInitialized = true;
    return true;
}

// The button's own cleanup runs once per Init, guarded by mbInitialized, while the base Shutdown
// is called every time. The timer is stopped first, before the tip, image and font go.
bool cHBWinBtn::Shutdown()
{
    if (mbInitialized)
    {
        mbInitialized = false;
        if (mpFlashTimer->IsRunning())
            mpFlashTimer->Stop();
        HideTip();
        HideWindow();
        mpImage = nullptr;
        mpFont = nullptr;
    }
    return cHBWin::Shutdown();
}

// ---------------------------------------------------------------------------
// Flashing

bool cHBWinBtn::Flash(unsigned count, unsigned periodMs)
{
    if (mpFlashTimer->IsRunning())
        mpFlashTimer->Stop();
    // The counter sets the look through its parity and counts down once per tick. Flash(3) is
    // highlighted at 3, normal at 2, highlighted at 1 and normal at 0, where the timer stops. A
    // count of 0xFFFFFFFF becomes -1 and flashes until it is stopped.
    mFlashCounter = int32(count);
    Layout();
    mpFlashTimer->SetCallbackFunction(FlashCallback, this);
    return mpFlashTimer->StartPeriodic(periodMs, nullptr);
}

bool cHBWinBtn::IsFlashing() const
{
    return mpFlashTimer->IsRunning();
}

// On the timer thread: only post, the look changes on the main thread. The
// post goes through the window manager the button was made with, the one
// the framework names: looking the service up again here would count a
// reference to it on this thread.
void cHBWinBtn::FlashCallback(void* button)
{
    // The cast is right only because Flash passes a cHBWinBtn pointer. With several base classes,
    // passing one of their pointers instead could give a wrong address here.
    auto* self = static_cast<cHBWinBtn*>(button);
    if (cIHBWinMgr* windows = self->GetWindowManager())
        windows->PostMessageToTarget(self, BtnFlashTick, 0, 0, 0);
}

void cHBWinBtn::FlashTick()
{
    // The look for the present count is applied before the count changes. That way the normal look
    // at 0 is put in place before the timer stops. The values -1 and -2 swap with each other and
    // never reach 0.
    Layout();
    if (mFlashCounter == -2)
        mFlashCounter = -1;
    else if (mFlashCounter == -1)
        mFlashCounter = -2;
    else if (mFlashCounter == 0)
    {
        if (mpFlashTimer->IsRunning())
            mpFlashTimer->Stop();
    }
    else
        --mFlashCounter;
}

bool cHBWinBtn::DoMessage(cHBMessage& message)
{
    if (message.mType != BtnFlashTick)
        return cHBWin::DoMessage(message);
    FlashTick();
    return true;
}

// ---------------------------------------------------------------------------
// Painting

bool cHBWinBtn::HBPaint()
{
    const cJXRect area = GetPaintArea();
    // An image takes the place of the flat face, so BtnNoFill matters only without one. The
    // caption comes last so that it lies on top of either.
    if (mpImage)
        PaintImage(area);
    else if (!GetBtnFlag(BtnNoFill))
        PaintFlat(area);
    PaintCaption(area);
    return true;
}

void cHBWinBtn::PaintImage(const cJXRect& area)
{
    const int32 frameW = GetImageW();
    const int32 frameH = GetImageH();
    const cJXRect source{mFrameX, mFrame.top, mFrameX + frameW, mFrame.bottom};
    cIHBDrawContext* context = GetDrawContext();
    cIHBBuffer* target = GetBufferToDrawTo();
    // The frame is drawn at its own size when the button was fitted to it, when the widths match,
    // or for a radio or check box, whose image shares the window with the caption.
    const bool unscaled = (GetBtnFlag(BtnAutoSize) && !GetBtnFlag(BtnShowCaption)) ||
                          area.right - area.left == frameW || mStyle == BtnStyleRadioCheck;
    if (unscaled)
    {
        const int32 left = area.left + mImageX;
        const int32 top = area.top + mImageY;
        const cJXRect destination{left, top, left + frameW, top + frameH};
        if (context)
            context->Blt(mpImage, source, destination);
        else if (target)
            target->Blt(mpImage, source, destination, &area);
        return;
    }
    // Otherwise only the top left third of the frame in each direction is named as the corner: 10
    // by 10 for a 30 by 30 frame. The edge drawing call gets the whole paint area as its
    // destination.
    const cJXRect corner{mFrameX, mFrame.top, mFrameX + frameW / 3, mFrame.top + frameH / 3};
    if (context)
        JXDrawBltEdge(context, mpImage, corner, area, true);
    else if (target)
        JXDrawBltEdge(target, mpImage, corner, area, true);
}

void cHBWinBtn::PaintFlat(const cJXRect& area)
{
    // Styles other than the three tested below keep the raised look whatever their flags say.
    bool raised = true;
    if (mStyle == BtnStyleStandard)
        raised = !GetBtnFlag(BtnPressed);
    else if (mStyle == BtnStyleToggle || mStyle == BtnStyleRadioCheck)
        raised = !GetBtnFlag(BtnPressed | BtnOn);
    cHBWinSurface surface(*this, GetDrawArea());
    surface.RaisedRect(area, GetFillColorRGB(), raised);
    if (GetBtnFlag(BtnHover))
        surface.Outline({area.left + 1, area.top + 1, area.right, area.bottom}, kBtnOpaqueWhite);
}

void cHBWinBtn::PaintCaption(const cJXRect& area)
{
    if (!GetBtnFlag(BtnShowCaption) || !mpFont)
        return;
    // Each look has a text colour followed by its background at the next index. Disabled is tested
    // before hover, so a disabled button under the mouse keeps its disabled colours.
    size_t first = NormalText;
    if (!IsEnabled())
        first = DisabledText;
    else if (GetBtnFlag(BtnHover))
        first = HighlightText;
    const uint32 colour = mFontColors[first];
    const uint32 background = mFontColors[first + 1];
    // Moves the text one pixel right and down while pressed, if the flag asks for it. SetStyle
    // turns that flag off for the radio and check style.
    const int32 shift = GetBtnFlag(BtnShiftCaption) && GetBtnFlag(BtnPressed) ? 1 : 0;
    const int32 x = area.left + shift + mCaptionX;
    const int32 y = area.top + shift + mCaptionY;
    const cIHBString& caption = GetCaption();
    void* surface = GetBufferToDrawTo();
    if (!GetBtnFlag(BtnWrapCaption))
    {
        mpFont->DrawTextLine(surface, x, y, caption.Data(), caption.Strlen(), colour, background, &area,
                             nullptr);
        return;
    }
    // A wrapped text taller than the button would start above it, so its top is held at the area's
    // top: with the area at 100 and y at 95, the box starts at 100.
    const cJXRect box{x, std::max(y, area.top), x + mCaptionW, y + mCaptionH};
    mpFont->DrawTextParagraph(surface, box, caption.Data(), caption.Strlen(), mParagraphAlignment, colour,
                              background, &area, nullptr);
}

// ---------------------------------------------------------------------------
// Mouse and keys

void cHBWinBtn::Activate()
{
    PlaySound(BtnSndActivate);
    SetBtnFlag(BtnOn, !IsOn());
    ButtonActivated();
}

bool cHBWinBtn::PressWith(bool rightButton)
{
    // While one mouse button holds the control down, a press of the other is ignored and cannot
    // trigger a second action.
    if (GetBtnFlag(BtnPressed))
        return true;
    PlaySound(BtnSndDown);
    // The capture is taken before the pressed flag is set, because HBOnCaptureChanged clears that
    // flag when the capture goes elsewhere.
    HBSetCapture();
    HideTip();
    SetBtnFlag(BtnPressed, true);
    if (GetBtnFlag(BtnTriggerOnDown))
    {
        const bool rightActivates = GetBtnFlag(BtnRightActivates);
        if (!rightButton && !rightActivates)
            Activate();
        else if (rightButton && rightActivates)
            Activate();
        else if (rightButton)
            ButtonRightClicked();
    }
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinBtn::ReleaseWith(bool rightButton, int32 x, int32 y)
{
    // Remembered now because the flag is cleared just below, while the decision to activate and
    // the repaint still depend on it.
    const bool wasPressed = GetBtnFlag(BtnPressed);
    if (wasPressed)
    {
        PlaySound(BtnSndUp);
        SetBtnFlag(BtnPressed, false);
    }
    if (HBAmCapturing())
    {
        // With BtnTriggerOnDown the action was already taken at the press. Otherwise the release
        // must fall inside the window, so dragging off the button before letting go cancels the
        // click.
        if (!GetBtnFlag(BtnTriggerOnDown) && wasPressed && IsPointInWindowWindowCoordinates(x, y))
        {
            if (!rightButton || GetBtnFlag(BtnRightActivates))
                Activate();
            else
                ButtonRightClicked();
        }
        HBReleaseCapture();
    }
    if (wasPressed)
        InvalidateSelfAndParents();
    return true;
}

bool cHBWinBtn::HBOnMouseDownL(int32, int32, uint32)
{
    return PressWith(false);
}

bool cHBWinBtn::HBOnMouseDownR(int32, int32, uint32)
{
    return PressWith(true);
}

bool cHBWinBtn::HBOnMouseUpL(int32 x, int32 y, uint32)
{
    return ReleaseWith(false, x, y);
}

bool cHBWinBtn::HBOnMouseUpR(int32 x, int32 y, uint32)
{
    return ReleaseWith(true, x, y);
}

bool cHBWinBtn::HBOnMouseEnter(cIHBWin*)
{
    if (!GetBtnFlag(BtnPressed))
    {
        SetBtnFlag(BtnHover, true);
        ShowTip();
    }
    return true;
}

bool cHBWinBtn::HBOnMouseExit(cIHBWin*)
{
    // Only the hover flag goes; a press in progress survives leaving the window and is settled by
    // ReleaseWith.
    SetBtnFlag(BtnHover, false);
    HideTip();
    return true;
}

bool cHBWinBtn::HBOnCaptureChanged(cIHBWin*, cIHBWin* gained)
{
    // A null gained window counts as a loss too. The press is dropped without activating, so a
    // later release finds BtnPressed off and does nothing.
    if (gained != static_cast<cIHBWin*>(this))
    {
        SetBtnFlag(BtnHover, false);
        SetBtnFlag(BtnPressed, false);
        HideTip();
    }
    return true;
}

bool cHBWinBtn::HBOnKeyDown(uint32 key, uint32 flags)
{
    // Return posts the activation at once, with no press, no sound and no change of BtnOn. Space
    // instead goes through the full mouse path.
    if (key == kBtnKeyReturn)
        return ButtonActivated();
    if (key != kBtnKeySpace)
        return SendMsg(GetNotificationTarget(), cHBMessage::KeyDown, key, flags, 0);
    if (GetBtnFlag(BtnSpaceDown))
        return true;
    // Repeated key-down messages from a held space bar stop at the test above until HBOnKeyUp
    // clears this bit. The press is sent as a left click at 1, 1, and the key-up sends the release
    // at the same point, so ReleaseWith judges it like a mouse click.
    mBtnFlags |= BtnSpaceDown;
    cHBMessage press = cHBMessage::Mouse(cHBMessage::MouseDownL, 1, 1, flags);
    SendMsg(this, press);
    return true;
}

bool cHBWinBtn::HBOnKeyUp(uint32 key, uint32 flags)
{
    if (key != kBtnKeySpace)
        return SendMsg(GetNotificationTarget(), cHBMessage::KeyUp, key, flags, 0);
    mBtnFlags &= ~uint32(BtnSpaceDown);
    cHBMessage release = cHBMessage::Mouse(cHBMessage::MouseUpL, 1, 1, flags);
    SendMsg(this, release);
    return true;
}

// ---------------------------------------------------------------------------
// Sounds

bool cHBWinBtn::SetSoundID(int index, unsigned id)
{
    if (index < 0 || index >= kSoundCount)
        return false;
    mSoundIDs[size_t(index)] = id;
    return true;
}

unsigned cHBWinBtn::GetSoundID(int index)
{
    return index < 0 || index >= kSoundCount ? 0 : mSoundIDs[size_t(index)];
}

// The index must be a valid sound slot, as it is used directly; the callers here pass the BtnSnd
// constants.
void cHBWinBtn::PlaySound(int index)
{
    HBWinSounds::Play(kBtnSoundEventPlay, mSoundIDs[size_t(index)]);
}

// ---------------------------------------------------------------------------
// Tool tips

bool cHBWinBtn::SetTipText(const cIHBString& text)
{
    if (text.Strlen() == 0)
    {
        // Empty text switches tips off and also takes down one that is showing. New text is only
        // stored here and appears at the next mouse entry.
        SetBtnFlag(BtnTips, false);
        return ClearTipText();
    }
    mTipText = cJXString(text);
    SetBtnFlag(BtnTips, true);
    return true;
}

bool cHBWinBtn::GetTipText(cIHBString& text)
{
    text.Copy(mTipText);
    return true;
}

bool cHBWinBtn::ClearTipText()
{
    HideTip();
    mTipText = cJXString();
    return true;
}

bool cHBWinBtn::SetTipPlacementType(int type)
{
    mTipPlacementType = uint32(type);
    return true;
}

bool cHBWinBtn::GetTipPlacementType(int& type)
{
    type = int(mTipPlacementType);
    return true;
}

bool cHBWinBtn::SetTipPlacementOffsets(int x, int y)
{
    // Offsets are kept in 16 bits, so x and y should lie between -32768 and 32767.
    mTipOffsetX = int16(x);
    mTipOffsetY = int16(y);
    return true;
}

bool cHBWinBtn::GetTipPlacementOffsets(int& x, int& y)
{
    x = mTipOffsetX;
    y = mTipOffsetY;
    return true;
}

bool cHBWinBtn::SetTipColor(int index, uint8 red, uint8 green, uint8 blue)
{
    if (index < 0 || index >= kBtnTipColorCount)
        return false;
    // Packs red, green and blue from high to low byte: 255, 128, 0 is stored as 0xFF8000. ShowTip
    // uses index 0 for text, 1 for background and 2 for outline.
    mTipColors[size_t(index)] = (uint32(red) << 16) | (uint32(green) << 8) | blue;
    return true;
}

bool cHBWinBtn::GetTipColor(int index, uint8& red, uint8& green, uint8& blue)
{
    if (index < 0 || index >= kBtnTipColorCount)
        return false;
    const uint32 colour = mTipColors[size_t(index)];
    red = uint8(colour >> 16);
    green = uint8(colour >> 8);
    blue = uint8(colour);
    return true;
}

void cHBWinBtn::ShowTip()
{
    cIHBMessageServer* server = JX::MS();
    if (!GetBtnFlag(BtnTips) || mTipText.Strlen() == 0 || !server)
        return;
    tHBTipInfo info;
    info.kind = 1;
    // BtnTipNoDelay and BtnTipNoTimeout become the tip's show-at-once and
    // keep-shown bits.
    info.flags = ((mBtnFlags >> 9) & 3) | mTipPlacementType;
    info.text = &mTipText;
    if (mTipPlacementType & tHBTipInfo::kPlaceAtAnchorTopLeft)
    {
        // The anchor is a single point, the offset from the window's top left corner in screen
        // coordinates, so both pairs of edges get the same value.
        int32 x = mTipOffsetX, y = mTipOffsetY;
        WindowToScreenCoordinates(x, y);
        info.left = info.right = x;
        info.top = info.bottom = y;
    }
    else
    {
        const cJXRect& area = GetAreaAbsolute();
        info.left = area.left, info.top = area.top, info.right = area.right, info.bottom = area.bottom;
    }
    info.textColor = mTipColors[0];
    info.backgroundColor = mTipColors[1];
    info.outlineColor = mTipColors[2];
    server->MessageSend(cHBMessage{cIHBWinToolTipMgr::kTipStart, reinterpret_cast<uint64>(&info), 0, 0});
    // The ID is read back from the local info structure after the send and kept for HideTip, which
    // names the tip by it.
    mTipID = info.tipID;
}

void cHBWinBtn::HideTip()
{
    if (cIHBMessageServer* server = JX::MS())
        server->MessageSend(cHBMessage{cIHBWinToolTipMgr::kTipHideAny, mTipID, 0, 0});
}
