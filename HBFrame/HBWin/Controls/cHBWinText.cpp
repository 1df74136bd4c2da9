#include "HBFrame/HBWin/Controls/cHBWinText.h"

#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/HBWinPassOn.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>
#include <string_view>

namespace
{
constexpr unsigned kTextDefaultFontID = 0x68963C4C;
// Tells the font to draw in its own colours.
constexpr uint32 kTextFontOwnColor = 0x08000000;
// Measured without line breaks, a caption wraps at this many line heights.
constexpr int32 kTextWrapLineHeights = 60;

bool IsTopAlignment(uint32 alignment)
{
    return alignment % 3 == 0;
}

bool IsMiddleAlignment(uint32 alignment)
{
    return alignment % 3 == 1;
}
} // namespace

cHBWinText::cHBWinText()
{
    cHBWin::SetFlag(AcceptFocus, false);
}

cHBWinText::cHBWinText(cIHBWinMgr* manager, cIHBKeyboard* keyboard) : cJXAddedFaces(manager, keyboard)
{
    cHBWin::SetFlag(AcceptFocus, false);
}

cHBWinText::~cHBWinText()
{
    if (mbInitialized)
        cHBWinText::Shutdown();
}

// ---------------------------------------------------------------------------
// Life cycle

bool cHBWinText::Init()
{
    if (mbInitialized)
        return true;
    cHBWin::Init();
    mbInitialized = true;
    if (!mpFont)
        if (cIHBFont* font = ControlManagerFont())
            SetFont(font);
    return true;
}

bool cHBWinText::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    mpFont = nullptr;
    return cHBWin::Shutdown();
}

cIHBFont* cHBWinText::ControlManagerFont()
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!controls)
        return nullptr;
    cIHBFont* font = controls->SystemFont(int(mFontStyleID ? mFontStyleID : kTextDefaultFontID));
    return font ? font : controls->SystemFont(int(kTextDefaultFontID));
}

// ---------------------------------------------------------------------------
// Caption, size and placement

bool cHBWinText::SetCaption(const cIHBString& caption)
{
    cHBWin::SetCaption(caption);
    PlaceTextRect();
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinText::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    const int32 oldW = std::max(GetW(), 0);
    const int32 oldH = std::max(GetH(), 0);
    const bool result = cHBWin::SetArea(left, top, right, bottom);
    if (std::max(GetW(), 0) != oldW || std::max(GetH(), 0) != oldH)
        PlaceTextRect();
    return result;
}

void cHBWinText::PlaceTextRect()
{
    if (GetCaption().Strlen() == 0 || mAlignment > kLastAlignment)
        return;
    const int32 width = GetW();
    const int32 height = GetH();
    if (IsTopAlignment(mAlignment))
    {
        mTextRect = {mGutterX, mGutterY, width - mGutterX, height - mGutterY};
        return;
    }
    const int32 textH = MinTextArea(false, false).Height();
    const int32 top = IsMiddleAlignment(mAlignment) ? (height - textH) / 2 : height - textH - mGutterY;
    mTextRect = {mGutterX, top, width - mGutterX, top + textH};
}

uint32 cHBWinText::LinesAt(uint32 width)
{
    const cIHBString& caption = GetCaption();
    return mpFont->CalculateNumberOfLines(caption.Data(), caption.Strlen(), width);
}

uint32 cHBWinText::WidestLine()
{
    const cIHBString& caption = GetCaption();
    const std::string_view text(caption.Data(), caption.Strlen());
    uint32 widest = 0;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        widest = std::max(widest, mpFont->GetStringWidth(text.data() + start, uint32(end - start)));
        start = end + 1;
    }
    return widest;
}

cJXRect cHBWinText::MinTextArea(bool measureLines, bool breakAtNewlines)
{
    if (!mpFont)
        return {0, 0, 1, 1};
    const cIHBString& caption = GetCaption();
    if (!GetWinTextFlag(TextMultiLine))
    {
        cJXRect area;
        mpFont->TextArea(caption.Data(), caption.Strlen(), area);
        return {0, 0, area.Width(), area.Height()};
    }
    const int32 lineH = mpFont->CharHeight(nullptr, 0);
    if (!measureLines)
    {
        const uint32 width = uint32(std::max(GetW() - 2 * mGutterX, 1));
        return {0, 0, int32(width), int32(LinesAt(width)) * lineH};
    }
    if (breakAtNewlines)
    {
        const uint32 width = std::max(WidestLine(), 1u);
        return {0, 0, int32(width), int32(LinesAt(width)) * lineH};
    }
    const int32 wrapWidth = kTextWrapLineHeights * lineH;
    const uint32 lines = LinesAt(uint32(std::max(wrapWidth, 1)));
    const int32 oneLine = int32(mpFont->GetStringWidth(caption.Data(), caption.Strlen()));
    const int32 width = lines < 2 && oneLine < wrapWidth ? oneLine : wrapWidth;
    return {0, 0, width, int32(lines) * lineH};
}

bool cHBWinText::FitWindowToText(bool measureLines, bool breakAtNewlines)
{
    const cJXRect area = MinTextArea(measureLines, breakAtNewlines);
    SetSize(area.Width() + 2 * mGutterX, area.Height() + 2 * mGutterY);
    return true;
}

// ---------------------------------------------------------------------------
// Flags, alignment and gutters

bool cHBWinText::SetWinTextFlag(int mask, bool on)
{
    if (on)
        mTextFlags |= uint32(mask);
    else
        mTextFlags &= ~uint32(mask);
    if (mask == TextOpaque)
    {
        // A transparent text lets its parent show through its own buffer.
        cHBWin::SetFlag(PBuffTrans, !on);
        cHBWin::SetFlag(PBuffErase, GetFlag(PBuffTrans));
        InvalidateSelfAndParents();
    }
    else if (mask == TextMultiLine)
    {
        PlaceTextRect();
        InvalidateSelfAndParents();
    }
    return true;
}

bool cHBWinText::SetAlignment(unsigned alignment)
{
    if (alignment == mAlignment)
        return true;
    if (alignment > kLastAlignment)
        return false;
    mAlignment = alignment;
    mParagraphAlignment = alignment / 3;
    PlaceTextRect();
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinText::GetAlignment(unsigned& alignment)
{
    alignment = mAlignment;
    return true;
}

bool cHBWinText::SetGutters(int8 x, int8 y)
{
    mGutterX = x;
    mGutterY = y;
    PlaceTextRect();
    return true;
}

bool cHBWinText::GetGutters(int8& x, int8& y)
{
    x = mGutterX;
    y = mGutterY;
    return true;
}

bool cHBWinText::SetTextOffsets(int8 x, int8 y)
{
    mTextOffsetX = x;
    mTextOffsetY = y;
    return true;
}

bool cHBWinText::GetTextOffsets(int8& x, int8& y)
{
    x = mTextOffsetX;
    y = mTextOffsetY;
    return true;
}

bool cHBWinText::SetOutlineUse(bool on, unsigned colour)
{
    if (on)
        mTextFlags |= TextOutline;
    else
        mTextFlags &= ~uint32(TextOutline);
    mOutlineColor = colour;
    return true;
}

bool cHBWinText::GetOutlineUse(bool& on, unsigned& colour)
{
    on = GetWinTextFlag(TextOutline);
    colour = mOutlineColor;
    return true;
}

// ---------------------------------------------------------------------------
// Font and colours

bool cHBWinText::SetFontStyle(unsigned id)
{
    mFontStyleID = id;
    if (mbInitialized)
        if (cIHBWinCtrlMgr* controls = JX::WCM())
            if (cIHBFont* font = controls->SystemFont(int(id ? id : kTextDefaultFontID)))
                SetFont(font);
    return true;
}

bool cHBWinText::GetFontStyle(unsigned& id)
{
    id = mFontStyleID;
    return mFontStyleID != 0;
}

bool cHBWinText::SetFont(cIHBFont* font)
{
    if (font == mpFont)
        return true;
    mpFont = font;
    if (mpFont)
        FillUnsetColorsFromFont();
    // Set again so the font-colour flag follows the new font.
    SetTextColor(TextColor, cJXColor(mTextColors[TextColor]));
    SetTextColor(TextBackgroundColor, cJXColor(mTextColors[TextBackgroundColor]));
    PlaceTextRect();
    InvalidateSelfAndParents();
    return true;
}

void cHBWinText::FillUnsetColorsFromFont()
{
    if (mTextColors[TextColor] == kColorUnset)
        SetTextColor(TextColor, unsigned(mpFont->GetFontColor()));
    if (mTextColors[TextBackgroundColor] == kColorUnset)
        SetTextColor(TextBackgroundColor, unsigned(mpFont->GetFontBackgroundColor()));
}

bool cHBWinText::TextColorIndexValid(tFontColorIdx index) const
{
    return index == TextColor || index == TextBackgroundColor;
}

bool cHBWinText::ColorsMatchFont()
{
    return mpFont && mTextColors[TextColor] == ConvertNativeToPackedRGB(mpFont->GetFontColor()) &&
           mTextColors[TextBackgroundColor] == ConvertNativeToPackedRGB(mpFont->GetFontBackgroundColor());
}

bool cHBWinText::SetTextColor(tFontColorIdx index, unsigned native)
{
    return SetTextColor(index, cJXColor(ConvertNativeToPackedRGB(native)));
}

bool cHBWinText::SetTextColor(tFontColorIdx index, cJXColor packed)
{
    if (!TextColorIndexValid(index))
        return false;
    mTextColors[size_t(index)] = packed.value;
    SetWinTextFlag(TextFontColours, ColorsMatchFont());
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinText::GetTextColor(tFontColorIdx index, cJXColor& packed)
{
    if (!TextColorIndexValid(index) || mTextColors[size_t(index)] == kColorUnset)
        return false;
    packed = cJXColor(mTextColors[size_t(index)]);
    return true;
}

bool cHBWinText::GetTextColor(tFontColorIdx index, unsigned& native)
{
    cJXColor packed;
    if (!GetTextColor(index, packed))
        return false;
    native = ConvertPackedRGBToNative(packed.value);
    return true;
}

bool cHBWinText::ClearTextColor(tFontColorIdx index)
{
    if (!TextColorIndexValid(index))
        return false;
    if (!mpFont)
        return true;
    const uint32 fontColor = index == TextColor ? mpFont->GetFontColor() : mpFont->GetFontBackgroundColor();
    return SetTextColor(index, unsigned(fontColor));
}

void cHBWinText::SetFillColor(uint32 native)
{
    cHBWin::SetFillColor(native);
    InvalidateSelfAndParents();
}

// ---------------------------------------------------------------------------
// Messages and painting

bool cHBWinText::DoMessage(cHBMessage& message)
{
    if (message.mType == cHBMessage::KeyDown || message.mType == cHBMessage::KeyUp)
        return cHBWin::DoMessage(message);
    if (!GetWinTextFlag(TextPassToParent))
        return false;
    return HBWinPassOn::ToParent(*this, message);
}

bool cHBWinText::HBOnKeyDown(uint32 key, uint32 flags)
{
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyDown, key, flags, 0);
}

bool cHBWinText::HBOnKeyUp(uint32 key, uint32 flags)
{
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyUp, key, flags, 0);
}

bool cHBWinText::HBPaint()
{
    cHBWinSurface surface(*this, GetDrawArea());
    if (GetWinTextFlag(TextOpaque))
        surface.Fill(surface.Area(), GetFillColorRGB());
    const cIHBString& caption = GetCaption();
    if (mpFont && caption.Strlen() > 0)
    {
        const cJXRect& paintArea = GetPaintArea();
        cJXRect rect = mTextRect;
        rect.left += paintArea.left;
        rect.right += paintArea.left;
        rect.top += paintArea.top;
        rect.bottom += paintArea.top;
        const bool fontColors = GetWinTextFlag(TextFontColours);
        const uint32 colour =
            fontColors ? kTextFontOwnColor : ConvertPackedRGBToNative(mTextColors[TextColor]);
        const uint32 background =
            fontColors ? kTextFontOwnColor : ConvertPackedRGBToNative(mTextColors[TextBackgroundColor]);
        mpFont->DrawTextParagraph(GetBufferToDrawTo(), rect, caption.Data(), caption.Strlen(),
                                  int(mParagraphAlignment), colour, background, nullptr, nullptr);
    }
    if (GetWinTextFlag(TextOutline))
        surface.Outline(surface.Area(), mOutlineColor);
    return true;
}
