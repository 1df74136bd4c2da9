/*
 * Runs a numeric up/down control: mouse and key input becomes a step, the step a clamped value,
 * and the value a caption and a message to the notification target. The mouse handlers record
 * which button is pressed and which is under the cursor, and painting reads both to choose the
 * button look and to drive the repeat. Image, font, gutter and type changes pass through SetArea,
 * which enlarges the window when its contents need more room. Init takes a system image and font
 * where none was set, and Shutdown lets go of both.
 */
#include "HBFrame/HBWin/Controls/cHBWinSpinner.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int kSpinnerDefaultFontID = 0x68963C4C;
constexpr int kSpinnerDefaultImageID = 0x68963ED6;
// The font draws in its own colour when given this as a colour.
constexpr uint32 kSpinnerFontColour = 0x08000000;
// Serves as both the decrement and the floor of the repeat delay, so the delay can't reach zero.
constexpr int32 kSpinnerDelayStep = 50;

// The values equal the Windows virtual-key codes and are compared directly with the key
// HBOnKeyDown receives.
enum : uint32
{
    kSpinnerKeyEnd = 0x23,
    kSpinnerKeyHome = 0x24,
    kSpinnerKeyUp = 0x26,
    kSpinnerKeyDown = 0x28,
};

// Sets the alpha byte to opaque for drawing, since the stored colours are packed RGB: 0xC0C0C0
// becomes 0xFFC0C0C0.
uint32 SpinnerARGB(uint32 packed)
{
    return 0xFF000000u | packed;
}
} // namespace

cHBWinSpinner::cHBWinSpinner()
{
    // The array has no initialiser in the class, so the slots must be marked unset before
    // PaintText or GetFontColor reads them.
    mFontColors.fill(kColorUnset);
}

cHBWinSpinner::~cHBWinSpinner()
{
    // Covers an owner that did not call Shutdown. The qualified call names this class's version,
    // as virtual dispatch can't reach a derived one from here.
    if (mbInitialized)
        cHBWinSpinner::Shutdown();
}

// ---------------------------------------------------------------------------
// Life cycle

bool cHBWinSpinner::Init()
{
    if (mType > SpinnerTextRight)
        return false;
    // Without a control manager Init still goes on, with whatever image and font were set before,
    // possibly none.
    if (cIHBWinCtrlMgr* controls = JX::WCM())
    {
        // An image set before Init is kept. The null area makes the whole buffer the source of the
        // button cells.
        if (!mpImage)
            SetImage(controls->SystemBMP(kSpinnerDefaultImageID), nullptr);
        if (!mpFont && mType != SpinnerButtonsOnly)
        {
            cIHBFont* font = controls->SystemFont(int(mFontStyle));
            SetFont(font ? font : controls->SystemFont(kSpinnerDefaultFontID));
        }
    }
    if (GetW() < 1 || GetH() < 1)
        SetSize(std::max(GetW(), 1), std::max(GetH(), 1));
    // SetValue returns early for an unchanged value, so the caption for the starting value has to
    // be made here.
    RebuildCaption();
    if (!cHBWin::Init())
        return false;
    // Set after the base class succeeds, so a failed Init does not make the destructor call
    // Shutdown.
    mbInitialized = true;
    return true;
}

bool cHBWinSpinner::Shutdown()
{
    if (mbInitialized)
    {
        // Cleared so that a second Shutdown skips the hiding and the destructor does not shut down
        // again.
        mbInitialized = false;
        HideWindow();
    }
    // Direct assignment drops the references without the relayout that SetFont and SetButtonImage
    // would cause.
    mpImage = nullptr;
    mpFont = nullptr;
    return cHBWin::Shutdown();
}

// ---------------------------------------------------------------------------
// Value

bool cHBWinSpinner::SetValue(int value)
{
    // The maximum wins over an inverted range.
    const int32 clamped = std::min(std::max(value, mMinimum), mMaximum);
    // An unchanged value is a success but sends no message, so stepping against a limit is silent.
    if (clamped == mValue)
        return true;
    // Value and caption are updated before the message, so a target that calls GetValue in its
    // handler gets the new value.
    mValue = clamped;
    RebuildCaption();
    // The value is sign-extended to 64 bits, so -1 travels as 0xFFFFFFFFFFFFFFFF and must be read
    // back as signed.
    SendMsg(GetNotificationTarget(), ValueChanged, GetID(), uint64(int64(mValue)), 0);
    return true;
}

void cHBWinSpinner::Step(int32 button)
{
    // Computed in 64 bits because the sum can leave int32: 2147483647 plus 1 gives 2147483648,
    // which is cut back to 2147483647 before SetValue applies the range. A negative mStep swaps
    // the directions of the buttons.
    const int64 next = button == kUpper ? int64(mValue) + mStep : int64(mValue) - mStep;
    SetValue(
        int32(std::clamp<int64>(next, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max())));
}

bool cHBWinSpinner::SetMinMax(int minimum, int maximum)
{
    // The bounds are stored as given; the present value meets them at the next SetValue or Step.
    mMinimum = minimum;
    mMaximum = maximum;
    return true;
}

bool cHBWinSpinner::GetMinMax(int& minimum, int& maximum)
{
    minimum = mMinimum;
    maximum = mMaximum;
    return true;
}

bool cHBWinSpinner::SetStepSize(int step)
{
    mStep = step;
    return true;
}

bool cHBWinSpinner::GetStepSize(int& step)
{
    step = mStep;
    return true;
}

void cHBWinSpinner::RebuildCaption()
{
    // With the flag off the caption is left alone, so text set by the owner survives value
    // changes.
    if (!GetSpinnerFlag(SpinnerShowValue))
        return;
    cJXString caption;
    // Plain decimal is used when no format flag is set, when no language utility is available and
    // when the conversion fails.
    if (!FormatWithLanguage(caption))
        caption.Sprintf("%d", mValue);
    SetCaption(caption);
    InvalidateSelfAndParents();
}

bool cHBWinSpinner::FormatWithLanguage(cIHBString& caption)
{
    if (!GetSpinnerFlag(tSpinnerFlag(SpinnerNumberFormat | SpinnerMoneyFormat)))
        return false;
    cIHBLanguageManager* languages = JX::LM();
    cIHBLanguageUtility* utility = languages ? languages->GetLanguageUtility(0) : nullptr;
    if (!utility)
        return false;
    if (GetSpinnerFlag(SpinnerNumberFormat))
        return utility->MakeNumberString(mValue, caption);
    return utility->MakeMoneyString(mValue, caption, nullptr);
}

// ---------------------------------------------------------------------------
// Settings

bool cHBWinSpinner::SetSpinnerType(tSpinnerType type)
{
    if (type < SpinnerButtonsOnly || type > SpinnerTextRight)
        return false;
    // The text types draw with a font. Before Init, SetFontStyle merely stores the id and Init
    // does the loading.
    if (type != SpinnerButtonsOnly && !mpFont)
        SetFontStyle(mFontStyle);
    mType = type;
    Relayout();
    return true;
}

bool cHBWinSpinner::GetSpinnerType(tSpinnerType& type)
{
    type = tSpinnerType(mType);
    return true;
}

bool cHBWinSpinner::SetSpinnerFlag(tSpinnerFlag flag, bool on)
{
    if (on)
        mSpinnerFlags |= flag;
    else
        mSpinnerFlags &= ~uint32(flag);
    // The two formats exclude each other. If one call turns on both, the number format wins
    // because it is tested first.
    if (on && (flag & SpinnerNumberFormat))
        mSpinnerFlags &= ~uint32(SpinnerMoneyFormat);
    else if (on && (flag & SpinnerMoneyFormat))
        mSpinnerFlags &= ~uint32(SpinnerNumberFormat);
    if (flag & (SpinnerOutline | SpinnerFill))
        InvalidateSelfAndParents();
    if (flag & (SpinnerNumberFormat | SpinnerMoneyFormat))
        RebuildCaption();
    if (flag & SpinnerImageArea)
    {
        // The cells must be derived from the newly chosen source area before the layout reads
        // their size.
        ComputeCells();
        Relayout();
    }
    return true;
}

bool cHBWinSpinner::SetFontStyle(unsigned int id)
{
    mFontStyle = id;
    // Before Init the id is just remembered. Afterwards an id without a system font leaves the
    // current font in place.
    if (mbInitialized)
        if (cIHBWinCtrlMgr* controls = JX::WCM())
            if (cIHBFont* font = controls->SystemFont(int(id)))
                SetFont(font);
    return true;
}

bool cHBWinSpinner::GetFontStyle(unsigned int& id)
{
    id = mFontStyle;
    return true;
}

bool cHBWinSpinner::SetFont(cIHBFont* font)
{
    if (font == mpFont)
        return true;
    mpFont = font;
    // The height is limited to 0 to 32767 to fit mTextHeight. A null font keeps the last height,
    // which SetArea goes on using for the text types.
    if (font)
        mTextHeight =
            int16(std::clamp(font->CharHeight(nullptr, 0), 0, int(std::numeric_limits<int16>::max())));
    Relayout();
    return true;
}

bool cHBWinSpinner::SetFontColor(tFontColorIdx index, cJXColor color)
{
    if (index < 0 || index >= kFontColorCount)
        return false;
    if (mFontColors[size_t(index)] != color.value)
    {
        mFontColors[size_t(index)] = color.value;
        InvalidateSelfAndParents();
    }
    return true;
}

bool cHBWinSpinner::SetFontColor(tFontColorIdx index, unsigned int native)
{
    return SetFontColor(index, cJXColor(ConvertNativeToPackedRGB(native)));
}

bool cHBWinSpinner::GetFontColor(tFontColorIdx index, cJXColor& color)
{
    // An unset slot returns false and leaves the output untouched; PaintText uses the font's own
    // colour for it.
    if (index < 0 || index >= kFontColorCount || mFontColors[size_t(index)] == kColorUnset)
        return false;
    color = cJXColor(mFontColors[size_t(index)]);
    return true;
}

bool cHBWinSpinner::GetFontColor(tFontColorIdx index, unsigned int& native)
{
    cJXColor color;
    if (!GetFontColor(index, color))
        return false;
    native = ConvertPackedRGBToNative(color.value);
    return true;
}

bool cHBWinSpinner::ClearFontColor(tFontColorIdx index)
{
    if (index < 0 || index >= kFontColorCount)
        return false;
    mFontColors[size_t(index)] = kColorUnset;
    return true;
}

bool cHBWinSpinner::SetTextAlignment(tTextAlignment alignment)
{
    if (alignment < AlignLeft || alignment > AlignRight)
        return false;
    mAlignment = uint8(alignment);
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinSpinner::GetTextAlignment(tTextAlignment& alignment)
{
    if (mAlignment > AlignRight)
        return false;
    alignment = tTextAlignment(mAlignment);
    return true;
}

bool cHBWinSpinner::SetGutters(unsigned char x, unsigned char y)
{
    mGutterX = x;
    mGutterY = y;
    Relayout();
    return true;
}

bool cHBWinSpinner::GetGutters(unsigned char& x, unsigned char& y)
{
    x = mGutterX;
    y = mGutterY;
    return true;
}

bool cHBWinSpinner::SetOutlineColors(unsigned int left, unsigned int top, unsigned int right,
                                     unsigned int bottom)
{
    // The order has to match the OutlineLeft, OutlineTop, OutlineRight and OutlineBottom indices
    // that PaintBox and the getters use.
    mOutlineColors = {ConvertNativeToPackedRGB(left), ConvertNativeToPackedRGB(top),
                      ConvertNativeToPackedRGB(right), ConvertNativeToPackedRGB(bottom)};
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinSpinner::GetOutlineColors(unsigned int& left, unsigned int& top, unsigned int& right,
                                     unsigned int& bottom)
{
    left = ConvertPackedRGBToNative(mOutlineColors[OutlineLeft]);
    top = ConvertPackedRGBToNative(mOutlineColors[OutlineTop]);
    right = ConvertPackedRGBToNative(mOutlineColors[OutlineRight]);
    bottom = ConvertPackedRGBToNative(mOutlineColors[OutlineBottom]);
    return true;
}

bool cHBWinSpinner::SetOutlineColor(tOutlineIndex index, const cJXColor& color)
{
    if (index < 0 || index >= kOutlineCount)
        return false;
    mOutlineColors[size_t(index)] = color.value;
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinSpinner::GetOutlineColor(tOutlineIndex index, cJXColor& color)
{
    if (index < 0 || index >= kOutlineCount)
        return false;
    color = cJXColor(mOutlineColors[size_t(index)]);
    return true;
}

// ---------------------------------------------------------------------------
// Button image and layout

bool cHBWinSpinner::SetImage(cIHBBuffer* image, cJXRect* area)
{
    if (image != mpImage)
        mpImage = image;
    // The flag tells ComputeCells whether to use the given part or the whole buffer. Without an
    // area the old mImageArea stays stored but is ignored.
    if (area)
    {
        mImageArea = *area;
        mSpinnerFlags |= SpinnerImageArea;
    }
    else
        mSpinnerFlags &= ~uint32(SpinnerImageArea);
    ComputeCells();
    Relayout();
    return true;
}

bool cHBWinSpinner::SetButtonImage(cIHBBuffer* image)
{
    mpImage = image;
    ComputeCells();
    Relayout();
    return true;
}

bool cHBWinSpinner::GetButtonImage(cIHBBuffer*& image)
{
    image = mpImage;
    return true;
}

bool cHBWinSpinner::SetButtonImageArea(const cJXRect& area)
{
    // The area counts while SpinnerImageArea is set; this method does not change that flag.
    mImageArea = area;
    ComputeCells();
    Relayout();
    return true;
}

bool cHBWinSpinner::GetButtonImageArea(cJXRect& area)
{
    area = mImageArea;
    return true;
}

// Divides the source area into four state columns and two button rows, so a 64 by 32 area gives
// cells of 16 by 16. Division drops leftover pixels, and an inverted area gives a size of zero.
// Without an image the button size is left to SetArea.
void cHBWinSpinner::ComputeCells()
{
    if (!mpImage)
        return;
    const cJXRect area = GetSpinnerFlag(SpinnerImageArea) ? mImageArea : mpImage->GetBufferArea();
    mCellX = uint16(area.left);
    mCellY = uint16(area.top);
    mButtonW = std::max(0, area.right - area.left) / 4;
    mButtonH = std::max(0, area.bottom - area.top) / 2;
}

// Takes the requested size as a minimum: the top left corner stays, and the right and bottom edges
// move out when the image, text or smallest button needs it. Without an image it also derives the
// button size from the result.
bool cHBWinSpinner::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    int32 w = right - left;
    int32 h = bottom - top;
    const int32 textBox = mTextHeight + 2 * mGutterY;
    if (mpImage)
    {
        if (mType == SpinnerButtonsOnly)
        {
            w = std::max(w, mButtonW);
            h = std::max(h, 2 * mButtonH);
        }
        else
        {
            w = std::max(w, mButtonW + 2 * mGutterX);
            h = std::max({h, 2 * mButtonH, textBox});
        }
    }
    else if (mType == SpinnerButtonsOnly)
    {
        w = std::max<int32>(w, mMinButtonW);
        h = std::max<int32>(h, mMinButtonW);
        mButtonH = h / 2;
        mButtonW = w;
    }
    else
    {
        // The height must be final before the button size is taken from it. A height of 20 gives
        // buttons 10 high and 10 wide; at 40 they are 20 high, but the width stops at mMaxButtonW,
        // 16.
        h = std::max(h, textBox);
        w = std::max<int32>(w, mMinButtonW + 2 * mGutterX);
        mButtonH = h / 2;
        mButtonW = std::clamp<int32>(h / 2, mMinButtonW, mMaxButtonW);
    }
    const cJXRect wanted{left, top, left + w, top + h};
    // Tested after the button size is set, because that size can change while the area stays the
    // same.
    if (wanted == GetArea())
        return true;
    const bool applied = cHBWin::SetArea(wanted.left, wanted.top, wanted.right, wanted.bottom);
    InvalidateSelfAndParents();
    return applied;
}

// ---------------------------------------------------------------------------
// Painting

int32 cHBWinSpinner::ButtonOffset()
{
    return mType == SpinnerTextLeft ? GetW() - mButtonW : 0;
}

bool cHBWinSpinner::HBPaint()
{
    const cJXRect area = GetPaintArea();
    const int32 width = GetW();
    cJXRect box = area;
    // With a width of 100, mButtonW 16 and mGutterX 4, the box ends at 80 when the text is on the
    // left and starts at 20 when it is on the right.
    if (mType == SpinnerTextLeft)
        box.right = area.left + width - mButtonW - mGutterX;
    else if (mType == SpinnerTextRight)
        box.left = area.left + mButtonW + mGutterX;
    if (mType != SpinnerButtonsOnly)
        PaintBox(box);
    PaintButtons(area);
    if (mType != SpinnerButtonsOnly)
        PaintText(area, box);
    // Runs after the drawing, so a step made here becomes visible in the next paint, which it also
    // requests.
    RepeatWhileHeld();
    return true;
}

void cHBWinSpinner::PaintBox(cJXRect box)
{
    cIHBDrawContext* context = GetDrawContext();
    if (!context)
        return;
    if (GetSpinnerFlag(SpinnerOutline))
    {
        context->SetColor(SpinnerARGB(mOutlineColors[OutlineLeft]));
        context->Line(box.left, box.top, box.left, box.bottom - 1);
        context->SetColor(SpinnerARGB(mOutlineColors[OutlineTop]));
        context->Line(box.left, box.top, box.right - 1, box.top);
        context->SetColor(SpinnerARGB(mOutlineColors[OutlineRight]));
        context->Line(box.right - 1, box.top, box.right - 1, box.bottom - 1);
        context->SetColor(SpinnerARGB(mOutlineColors[OutlineBottom]));
        context->Line(box.left, box.bottom - 1, box.right - 1, box.bottom - 1);
        // Shrinking the local copy keeps the fill off the outline, while the caller's box still
        // goes to PaintText at full size.
        box = {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    }
    if (GetSpinnerFlag(SpinnerFill))
    {
        context->SetColor(SpinnerARGB(GetFillColorRGB()));
        context->Fill(box);
    }
}

// Column 0 is disabled, 1 normal, 2 pressed and 3 hovered. A held button shows 1 once the cursor
// slides off it, and the other button gets no hover look meanwhile.
int32 cHBWinSpinner::ImageColumn(int32 button)
{
    if (!IsEnabled())
        return 0;
    if (mPressed == button)
        return mUnderMouse == button ? 2 : 1;
    if (mPressed != kNoButton)
        return 1;
    return mUnderMouse == button ? 3 : 1;
}

void cHBWinSpinner::PaintButtons(const cJXRect& area)
{
    cIHBDrawContext* context = GetDrawContext();
    if (!context)
        return;
    const int32 x = area.left + ButtonOffset();
    const int32 half = GetH() / 2;
    if (mpImage)
    {
        // Centres each cell in its half of the window: with a height of 40 and cells 16 high, the
        // buttons start at 2 and 22.
        const int32 top = area.top + (half - mButtonH) / 2;
        for (int32 button : {kUpper, kLower})
        {
            const int32 sourceX = mCellX + ImageColumn(button) * mButtonW;
            const int32 sourceY = mCellY + (button - 1) * mButtonH;
            const int32 y = top + (button - 1) * half;
            context->Blt(mpImage, {sourceX, sourceY, sourceX + mButtonW, sourceY + mButtonH},
                         {x, y, x + mButtonW, y + mButtonH});
        }
        return;
    }
    const auto sunken = [this](int32 button) { return mPressed == button && mUnderMouse == button; };
    JXDrawRaisedRect(context, {x, area.top, x + mButtonW, area.top + mButtonH}, mButtonFace, !sunken(kUpper),
                     true);
    // Ends at the bottom edge rather than at twice mButtonH, so an odd height is covered: 21
    // splits into 10 and 11.
    JXDrawRaisedRect(context, {x, area.top + mButtonH, x + mButtonW, area.bottom}, mButtonFace,
                     !sunken(kLower), true);
}

void cHBWinSpinner::PaintText(const cJXRect& area, const cJXRect& box)
{
    if (!mpFont)
        return;
    const int32 top = area.top + (GetH() - mTextHeight) / 2;
    const cJXRect text{box.left + mGutterX, top, box.right - mGutterX, top + mTextHeight};
    size_t index = FontColorNormal;
    // Disabled takes precedence over hover, and hovering over either button recolours the text.
    if (!IsEnabled())
        index = FontColorDisabled;
    else if (mUnderMouse != kNoButton)
        index = FontColorHover;
    const uint32 packed = mFontColors[index];
    const uint32 colour = packed == kColorUnset ? kSpinnerFontColour : ConvertPackedRGBToNative(packed);
    const cIHBString& caption = GetCaption();
    mpFont->DrawTextParagraph(GetBufferToDrawTo(), text, caption.Data(), caption.Strlen(), mAlignment, colour,
                              kSpinnerFontColour, nullptr, nullptr);
}

void cHBWinSpinner::RepeatWhileHeld()
{
    // Sliding off the held button pauses the repeat.
    if (mPressed == kNoButton || mPressed != mUnderMouse)
        return;
    if (int64(mRepeatTimer.GetElapsedTime()) > mRepeatDelay)
    {
        Step(mPressed);
        if (mRepeatDelay > kSpinnerDelayStep)
            mRepeatDelay -= kSpinnerDelayStep;
        // Restarting from now means at most one step per paint, however late the paint comes.
        mRepeatTimer.Restart();
    }
    // Requested even when no step was due, since the next check of the timer happens in a paint.
    InvalidateSelfAndParents();
}

// ---------------------------------------------------------------------------
// Mouse and keys

bool cHBWinSpinner::IsOnButtons(int32 x)
{
    if (mType == SpinnerTextLeft)
        return x >= GetW() - mButtonW;
    if (mType == SpinnerTextRight)
        return x <= mButtonW;
    return true;
}

int32 cHBWinSpinner::CalcMousePos(int32 x, int32 y)
{
    if (x < 0 || y < 0 || x >= GetW() || y >= GetH() || !IsOnButtons(x))
        return kNoButton;
    // At a height of 21, rows 0 to 9 belong to the upper button and 10 to 20 to the lower.
    return y < GetH() / 2 ? kUpper : kLower;
}

void cHBWinSpinner::RestartRepeat()
{
    mRepeatDelay = kFirstRepeatDelay;
    mRepeatTimer.Restart();
}

bool cHBWinSpinner::HBOnMouseMove(int32 x, int32 y, uint32)
{
    const int32 under = CalcMousePos(x, y);
    // Leaving early keeps small movements within a button from restarting the repeat timer.
    if (under == mUnderMouse)
        return true;
    mUnderMouse = under;
    // Capture taken on hover keeps moves coming after the cursor leaves the window, so the hover
    // can be cleared. During a press the capture is left alone and the repeat starts over at its
    // first delay.
    if (mPressed == kNoButton)
    {
        if (under != kNoButton)
            HBSetCapture();
        else
            HBReleaseCapture();
    }
    else
        RestartRepeat();
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinSpinner::HBOnMouseDownL(int32 x, int32 y, uint32)
{
    mPressed = mUnderMouse = CalcMousePos(x, y);
    RestartRepeat();
    // The first step comes at the press itself; later ones come from RepeatWhileHeld.
    if (mPressed != kNoButton)
        Step(mPressed);
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinSpinner::HBOnMouseUpL(int32, int32, uint32)
{
    mRepeatDelay = kFirstRepeatDelay;
    // If the cursor is still on a button, the capture stays for hover tracking.
    if (mUnderMouse == kNoButton)
        HBReleaseCapture();
    mPressed = kNoButton;
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinSpinner::HBOnCaptureChanged(cIHBWin*, cIHBWin* gained)
{
    // Another window taking the capture may also receive the button release, so the press ends
    // here and the repeat with it.
    if (gained != static_cast<cIHBWin*>(this))
        mPressed = kNoButton;
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinSpinner::HBOnKeyDown(uint32 key, uint32 flags)
{
    switch (key)
    {
    case kSpinnerKeyEnd:
        return SetValue(mMaximum);
    case kSpinnerKeyHome:
        return SetValue(mMinimum);
    case kSpinnerKeyUp:
        Step(kUpper);
        return true;
    case kSpinnerKeyDown:
        Step(kLower);
        return true;
    default:
        // Keys the spinner does not use go to the target, whose answer is returned.
        return SendMsg(GetNotificationTarget(), cHBMessage::KeyDown, key, flags, 0);
    }
}

bool cHBWinSpinner::HBOnKeyUp(uint32 key, uint32 flags)
{
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyUp, key, flags, 0);
}
