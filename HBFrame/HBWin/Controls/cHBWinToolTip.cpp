#include "HBFrame/HBWin/Controls/cHBWinToolTip.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Controls/tHBTipInfo.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <algorithm>
#include <string_view>

namespace
{
constexpr int kTipEllipsisTextID = 0x5377BE31;
constexpr uint32 kTipMessageTargetIID = 0xE98B2F57;
constexpr uint32 kTipFontOwnColor = 0x08000000;
constexpr uint32 kTipPlacementBits = 0x1FFF0000;
constexpr auto kTipFillLock = cIHBBuffer::eLockFlags(0x8001);
constexpr auto kTipOutlineLock = cIHBBuffer::eLockFlags(0x8004);

// Where the last whole UTF-8 character of the first `length` bytes starts:
// cutting there drops that character and never part of one.
uint32 StartOfLastCharacter(const char* text, uint32 length)
{
    if (length == 0)
        return 0;
    uint32 start = length - 1;
    while (start > 0 && (uint8(text[start]) & 0xC0) == 0x80)
        --start;
    return start;
}

uint32 WithoutTrailingSpace(const char* text, uint32 length)
{
    while (length > 0 && std::string_view(" \t\r\n").find(text[length - 1]) != std::string_view::npos)
        --length;
    return length;
}

cJXString EllipsisText()
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    const cIHBString* text = controls ? controls->DefaultText(kTipEllipsisTextID) : nullptr;
    return text ? cJXString(*text) : cJXString("...");
}
} // namespace

cHBWinToolTip::cHBWinToolTip() = default;
cHBWinToolTip::~cHBWinToolTip() = default;

bool cHBWinToolTip::QueryInterface(uint32 iid, void** out)
{
    if (iid == kTipMessageTargetIID)
    {
        *out = static_cast<cIHBMessageTarget*>(static_cast<cHBWin*>(this));
        AddRef();
        return true;
    }
    if (iid == cIHBWinToolTip::kIID)
    {
        *out = static_cast<cIHBWinToolTip*>(this);
        AddRef();
        return true;
    }
    return cHBWin::QueryInterface(iid, out);
}

bool cHBWinToolTip::Init()
{
    if (GetFlag(Initialized))
        return true;
    cHBWin::SetFlag(DelayedPlot, true);
    if (!cHBWin::Init())
        return false;
    cIHBGraphicSystem* graphics = JX::GS();
    cJXAutoRefCount<cIHBBuffer> buffer;
    if (graphics && graphics->CreateBuffer(cIHBBuffer::kIID, buffer.AsPPVoidParam()) &&
        buffer->Init(kMaxWidth, kMaxHeight, {cHBBufferColorType::kColorTypeScreen, 0}))
        mpBuffer = buffer;
    HideWindow();
    return true;
}

bool cHBWinToolTip::Shutdown()
{
    if (mpBuffer)
    {
        mpBuffer->Shutdown();
        mpBuffer = nullptr;
    }
    mpFont = nullptr;
    return cHBWin::Shutdown();
}

void cHBWinToolTip::SetFont(cIHBFont* font, int8 hGutter, int8 vGutter)
{
    if (font != mpFont)
        mpFont = font;
    mHGutter = hGutter;
    mVGutter = vGutter;
}

void cHBWinToolTip::CopyTipInfo(const tHBTipInfo& info)
{
    if (info.text)
        SetShortenedCaption(*info.text);
    else
        SetCaption(cJXString());
    mAnchor = {info.left, info.top, info.right, info.bottom};
    mTipFlags = info.flags;
    if (mTipFlags < tHBTipInfo::kFirstPlacement)
        mTipFlags += tHBTipInfo::kPlaceBelowCentred;
    if (mpBuffer)
    {
        mTextColor = Native(info.textColor);
        mBackgroundColor = Native(info.backgroundColor);
        mOutlineColor = Native(info.outlineColor);
    }
}

// A text wider than the tip loses whole characters from its end, one more
// than fit beside the ellipsis, and ends with the ellipsis.
void cHBWinToolTip::SetShortenedCaption(const cIHBString& text)
{
    const char* bytes = text.Data();
    const uint32 length = text.Strlen();
    const uint32 fitting = mpFont ? mpFont->CalculateCharsToFitInWidth(bytes, length, kMaxWidth, nullptr) : 0;
    if (fitting == 0 || fitting == length)
    {
        SetCaption(text);
        return;
    }
    const cJXString ellipsis = EllipsisText();
    const uint32 ellipsisWidth = mpFont->GetStringWidth(ellipsis.Data(), ellipsis.Strlen());
    if (ellipsisWidth >= uint32(kMaxWidth))
    {
        SetCaption(cJXString());
        return;
    }
    const uint32 besideEllipsis =
        mpFont->CalculateCharsToFitInWidth(bytes, length, uint32(kMaxWidth) - ellipsisWidth, nullptr);
    cJXString shortened;
    shortened.FromChar(bytes, WithoutTrailingSpace(bytes, StartOfLastCharacter(bytes, besideEllipsis)));
    shortened.Append(ellipsis);
    SetCaption(shortened);
}

uint32 cHBWinToolTip::Native(uint32 rgb) const
{
    return mpBuffer->ConvertRGBValueToNative(uint8(rgb >> 16), uint8(rgb >> 8), uint8(rgb));
}

bool cHBWinToolTip::DoMessage(cHBMessage& message)
{
    switch (message.mType)
    {
    case kShow:
        if (Render())
        {
            cHBWin::SetFlag(Raisable, true);
            PullToFront();
            cHBWin::SetFlag(Raisable, false);
            ShowWindow();
        }
        return true;
    case kHide:
        HideWindow();
        return true;
    case kSetTextColor:
    case kSetBackgroundColor:
    case kSetOutlineColor:
        if (mpBuffer)
        {
            const uint32 native = Native(uint32(message.mData1));
            if (message.mType == kSetTextColor)
                mTextColor = native;
            else if (message.mType == kSetBackgroundColor)
                mBackgroundColor = native;
            else
                mOutlineColor = native;
            Render();
        }
        return true;
    default:
        // The tip ignores input.
        return false;
    }
}

void cHBWinToolTip::MeasureContent()
{
    mContent = {0, 0, 0, 0};
    const cIHBString& caption = GetCaption();
    std::string_view rest(caption.Data(), caption.Strlen());
    for (;;)
    {
        const size_t end = std::min(rest.find('\n'), rest.size());
        cJXRect line;
        mpFont->TextArea(rest.data(), uint32(end), line);
        mContent.right = std::max(mContent.right, line.right);
        mContent.bottom += line.bottom - line.top;
        if (end == rest.size())
            break;
        rest.remove_prefix(end + 1);
    }
    mContent.right = std::min(mContent.right + 2 * mHGutter, int32(mpBuffer->Width()));
    mContent.bottom = std::min(mContent.bottom + 2 * mVGutter, int32(mpBuffer->Height()));
}

void cHBWinToolTip::DrawOutline()
{
    const cJXRect& c = mContent;
    if (c.right <= c.left || c.bottom <= c.top)
        return;
    mpBuffer->Lock(kTipOutlineLock);
    mpBuffer->Fill(mOutlineColor, cJXRect{c.left, c.top, c.right, c.top + 1}, nullptr);
    mpBuffer->Fill(mOutlineColor, cJXRect{c.left, c.bottom - 1, c.right, c.bottom}, nullptr);
    mpBuffer->Fill(mOutlineColor, cJXRect{c.left, c.top, c.left + 1, c.bottom}, nullptr);
    mpBuffer->Fill(mOutlineColor, cJXRect{c.right - 1, c.top, c.right, c.bottom}, nullptr);
    mpBuffer->Unlock(kTipOutlineLock);
}

bool cHBWinToolTip::Render()
{
    const cIHBString& caption = GetCaption();
    if (caption.Strlen() == 0 || !mpBuffer || !mpFont)
        return false;
    MeasureContent();
    mpBuffer->Lock(kTipFillLock);
    mpBuffer->Fill(mBackgroundColor, mContent, nullptr);
    mpBuffer->Unlock(kTipFillLock);
    const cJXRect text{mContent.left + mHGutter, mContent.top + mVGutter, mContent.right - mHGutter,
                       mContent.bottom - mVGutter};
    mpFont->DrawTextParagraph(static_cast<cIHBBuffer*>(mpBuffer), text, caption.Data(), caption.Strlen(), 1,
                              mTextColor, kTipFontOwnColor, nullptr, nullptr);
    DrawOutline();
    PlaceInsideMainWindow();
    return true;
}

// The first placement bit set, from 0x10000 up, chooses the side of the
// anchor; without one the tip is centred below it.
cJXPoint cHBWinToolTip::Placement(int32 width, int32 height) const
{
    const cJXRect& a = mAnchor;
    const int32 leftOf = a.left - width - kEdgeMargin;
    const int32 rightOf = a.right + kEdgeMargin;
    const int32 above = a.top - height - kEdgeMargin;
    const int32 below = a.bottom + kEdgeMargin;
    const int32 middleY = a.top + (a.bottom - (a.top + height)) / 2;
    const int32 middleX = a.left + (a.right - (a.left + width)) / 2;
    const uint32 placement = mTipFlags & kTipPlacementBits;
    switch (placement & (~placement + 1))
    {
    case 0x10000:
        return {a.left, a.top};
    case 0x20000:
        return {leftOf, a.top};
    case 0x40000:
        return {leftOf, middleY};
    case 0x80000:
        return {leftOf, a.bottom - height};
    case 0x100000:
        return {rightOf, a.top};
    case 0x200000:
        return {rightOf, middleY};
    case 0x400000:
        return {rightOf, a.bottom - height};
    case 0x800000:
        return {a.left, above};
    case 0x1000000:
        return {middleX, above};
    case 0x2000000:
        return {a.right - width, above};
    case 0x4000000:
        return {a.left, below};
    case 0x10000000:
        return {a.right - width, below};
    default:
        return {middleX, below};
    }
}

void cHBWinToolTip::PlaceInsideMainWindow()
{
    const int32 width = mContent.right - mContent.left;
    const int32 height = mContent.bottom - mContent.top;
    cJXPoint place = Placement(width, height);
    if (cIHBWin* main = GetMainWindow())
    {
        place.x = std::max(place.x, kEdgeMargin);
        if (place.x + width > main->GetW() - kEdgeMargin)
            place.x = main->GetW() - width - kEdgeMargin;
        place.y = std::max(place.y, kEdgeMargin);
        if (place.y + height > main->GetH() - kEdgeMargin)
            place.y = main->GetH() - height - kEdgeMargin;
    }
    SetArea(place.x, place.y, place.x + width, place.y + height);
}

bool cHBWinToolTip::HBPaint()
{
    if (!mpBuffer)
        return true;
    if (cIHBDrawContext* context = GetDrawContext())
        context->Blt(mpBuffer, mContent, GetAreaToDrawTo());
    else if (cIHBBuffer* target = GetBufferToDrawTo())
        target->Blt(mpBuffer, mContent, GetDrawArea(), nullptr);
    return true;
}
