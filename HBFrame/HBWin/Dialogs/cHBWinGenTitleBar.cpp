#include "HBFrame/HBWin/Dialogs/cHBWinGenTitleBar.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace
{
constexpr int kTitleFontID = int(0xE2B14587);
constexpr int kFallbackTitleFontID = 0x68963C4C;
constexpr int kButtonImageID = int(0xE2B14589);
constexpr int kEllipsisTextID = 0x5377BE31;
constexpr uint32 kPlainButtonImageSize = 64;
constexpr int32 kTextInset = 4;
constexpr int32 kMinTitleWidth = 128;
constexpr int32 kMinTitleHeight = 8;
constexpr uint32 kButtonStyle = 2;
constexpr int kNoFocusBtnFlag = 4;

uint32 CountCharacters(const char* text, uint32 length)
{
    uint32 count = 0;
    for (uint32 i = 0; i < length; ++i)
        count += (uint8(text[i]) & 0xC0) != 0x80;
    return count;
}
} // namespace

cHBWinGenTitleBar::cHBWinGenTitleBar(cIHBWinMgr* manager, cIHBKeyboard* keyboard)
    : cHBWinFlatRect(manager, keyboard),
      mButtons{{cIHBWinGen::kCloseButtonID, kCloseButton, kCloseButtonDisabled, 0, nullptr},
               {cIHBWinGen::kSysButton55ID, kSysButton55, kSysButton55Disabled, 1, nullptr},
               {cIHBWinGen::kSysButton54ID, kSysButton54, kSysButton54Disabled, 2, nullptr}}
{
}

cHBWinGenTitleBar::~cHBWinGenTitleBar()
{
    ReleaseButtons();
}

bool cHBWinGenTitleBar::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBWinGenTitleBar::kIID)
        return cHBWinFlatRect::QueryInterface(iid, out);
    if (!out)
        return false;
    *out = static_cast<cIHBWinGenTitleBar*>(this);
    AddRef();
    return true;
}

bool cHBWinGenTitleBar::Init()
{
    if (mbTitleInitialised)
        return true;
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!controls)
        return false;
    cIHBFont* font = controls->SystemFont(kTitleFontID);
    SetTitleFont(font ? font : controls->SystemFont(kFallbackTitleFontID));
    cIHBBuffer* image = AcquireButtonImage();
    const bool made = image && MakeButtons(image);
    if (image)
        image->Release();
    if (!made)
        return false;
    mbTitleInitialised = true;
    return cHBWinFlatRect::Init();
}

// The system image of the three buttons, or a plain white one.
cIHBBuffer* cHBWinGenTitleBar::AcquireButtonImage()
{
    if (cIHBBuffer* image = JX::WCM()->SystemBMP(kButtonImageID))
    {
        image->AddRef();
        return image;
    }
    cIHBGraphicSystem* graphics = JX::GS();
    cIHBBuffer* image = nullptr;
    if (!graphics || !graphics->CreateBuffer(&image))
        return nullptr;
    const auto lock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockEllipseFill);
    const bool made =
        image->Init(kPlainButtonImageSize, kPlainButtonImageSize, graphics->GetScreenColorType()) &&
        image->Lock(lock);
    if (made)
    {
        image->Fill(0xFFFFFFFF, nullptr);
        image->Unlock(lock);
        return image;
    }
    image->Release();
    return nullptr;
}

bool cHBWinGenTitleBar::MakeButtons(cIHBBuffer* image)
{
    for (tButtonSlot& slot : mButtons)
        if (!MakeButton(slot, image))
            return false;
    return true;
}

// A button the control manager cannot make is left out; one that cannot
// join the title bar fails the title bar.
bool cHBWinGenTitleBar::MakeButton(tButtonSlot& slot, cIHBBuffer* image)
{
    const int32 bandHeight = int32(image->Height() / 4);
    const cJXRect band{0, slot.band * bandHeight, int32(image->Width()), (slot.band + 1) * bandHeight};
    cIHBWinBtn* button = JX::WCM()->CreateButton(kButtonStyle, slot.id, cJXString(), image, &band, 0);
    if (!button)
        return true;
    if (!ChildAdd(button->AsIHBWin()))
    {
        button->Release();
        return false;
    }
    slot.button = button;
    button->AsIHBWin()->SetNotificationTarget(GetParentWin());
    button->SetBtnFlag(kNoFocusBtnFlag, false);
    ApplyButtonFlags(slot);
    return true;
}

void cHBWinGenTitleBar::ApplyButtonFlags(tButtonSlot& slot)
{
    if (!slot.button)
        return;
    cIHBWin* window = slot.button->AsIHBWin();
    window->SetFlag(Visible, GetFlagBits(slot.shownFlag));
    window->SetFlag(Enabled, !GetFlagBits(slot.disabledFlag));
}

void cHBWinGenTitleBar::ReleaseButtons()
{
    for (tButtonSlot& slot : mButtons)
        if (cIHBWinBtn* button = std::exchange(slot.button, nullptr))
            button->Release();
}

bool cHBWinGenTitleBar::Shutdown()
{
    ReleaseButtons();
    mDisplayCaption.FromChar("");
    HideWindow();
    SetTitleFont(nullptr);
    mbTitleInitialised = false;
    return cHBWinFlatRect::Shutdown();
}

void cHBWinGenTitleBar::SetTitleFont(cIHBFont* font)
{
    if (font == mpTitleFont)
        return;
    mpTitleFont = font;
    InvalidateSelfAndParents();
}

bool cHBWinGenTitleBar::GetTitleFont(unsigned iid, void** out)
{
    return mpTitleFont && mpTitleFont->QueryInterface(iid, out);
}

void cHBWinGenTitleBar::SetTitleBarFlag(int flag, bool on)
{
    const uint32 bits = uint32(flag);
    mTitleFlags = on ? (mTitleFlags | bits) : (mTitleFlags & ~bits);
    bool shownChanged = false;
    for (tButtonSlot& slot : mButtons)
    {
        if (bits != slot.shownFlag && bits != slot.disabledFlag)
            continue;
        ApplyButtonFlags(slot);
        shownChanged = bits == slot.shownFlag;
    }
    if (shownChanged)
        PlaceButtons();
}

void cHBWinGenTitleBar::PlaceButtons()
{
    int32 x = GetW() - kTextInset;
    for (tButtonSlot& slot : mButtons)
    {
        if (!slot.button || !slot.button->AsIHBWin()->IsVisible())
            continue;
        cIHBWin* window = slot.button->AsIHBWin();
        window->HBWinMoveTo(x - window->GetW(), (GetH() - window->GetH()) / 2);
        window->SetFlag(Raisable, true);
        ChildToBack(window);
        window->SetFlag(Raisable, false);
        x = window->GetL();
    }
    const bool changed = x != mTextRightLimit;
    mTextRightLimit = x;
    if (x > 0 && changed)
        UpdateDisplayCaption();
}

int32 cHBWinGenTitleBar::FontHeight()
{
    return mpTitleFont ? mpTitleFont->CharHeight(nullptr, 0) : 0;
}

void cHBWinGenTitleBar::GetMinSize(int32& width, int32& height)
{
    width = kMinTitleWidth;
    height = kMinTitleHeight;
    if (mpTitleFont)
        height = std::max(height, FontHeight() + 8);
    if (cIHBWinBtn* close = mButtons[0].button)
        height = std::max(height, close->AsIHBWin()->GetH() + 2);
}

bool cHBWinGenTitleBar::AutoSize(const cJXRect& area)
{
    if (!mpTitleFont)
        return false;
    cHBWinFlatRect::AutoSize(area);
    int32 minWidth = 0, minHeight = 0;
    GetMinSize(minWidth, minHeight);
    if (GetH() < minHeight)
        SetH(minHeight);
    mTextX = kTextInset;
    mTextY = (GetH() - FontHeight()) / 2;
    return true;
}

bool cHBWinGenTitleBar::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    const int32 oldWidth = GetW();
    const int32 oldHeight = GetH();
    const bool result = cHBWinFlatRect::SetArea(left, top, right, bottom);
    if (GetW() != oldWidth || GetH() != oldHeight)
        PlaceButtons();
    return result;
}

bool cHBWinGenTitleBar::SetCaption(const cIHBString& caption)
{
    const bool result = cHBWinFlatRect::SetCaption(caption);
    UpdateDisplayCaption();
    return result;
}

void cHBWinGenTitleBar::UpdateDisplayCaption()
{
    const cIHBString& caption = GetCaption();
    mDisplayCaption.Copy(caption);
    if (!mpTitleFont)
    {
        mDisplayCaption.FromChar("");
        return;
    }
    const uint32 length = caption.Strlen();
    if (CountCharacters(caption.Data(), length) < 2)
        return;
    const int32 available = mTextRightLimit - mTextX;
    const uint32 fitting = available > 0 ? mpTitleFont->CalculateCharsToFitInWidth(caption.Data(), length,
                                                                                   uint32(available), nullptr)
                                         : 0;
    if (fitting == 0)
    {
        mDisplayCaption.FromChar("");
        return;
    }
    if (fitting >= length)
        return;
    cJXString ellipsis("...");
    if (cIHBWinCtrlMgr* controls = JX::WCM())
        if (const cIHBString* text = controls->DefaultText(kEllipsisTextID))
            ellipsis.Copy(*text);
    const uint32 ellipsisWidth = mpTitleFont->GetStringWidth(ellipsis.Data(), ellipsis.Strlen());
    if (int64(ellipsisWidth) >= available)
    {
        mDisplayCaption.FromChar("");
        return;
    }
    uint32 kept = mpTitleFont->CalculateCharsToFitInWidth(caption.Data(), length,
                                                          uint32(available) - ellipsisWidth, nullptr);
    while (kept > 0 && std::isspace(static_cast<unsigned char>(caption.Data()[kept - 1])))
        --kept;
    mDisplayCaption.FromChar(caption.Data(), kept);
    mDisplayCaption.Append(ellipsis);
}

bool cHBWinGenTitleBar::GetDisplayCaption(cIHBString** out)
{
    if (!out || mDisplayCaption.Strlen() == 0)
        return false;
    auto* copy = new cJXString;
    copy->Copy(mDisplayCaption);
    copy->AddRef();
    *out = copy;
    return true;
}

bool cHBWinGenTitleBar::GetGutters(int& left, int& top, int& right, int& bottom)
{
    left = top = right = bottom = kTextInset;
    return true;
}

bool cHBWinGenTitleBar::HBPaint()
{
    cHBWinFlatRect::HBPaint();
    if (!mpTitleFont)
        return true;
    const cJXRect& area = GetPaintArea();
    const uint32 color = GetFlagBits(kOwnTextColor) ? mTextColor : kFontColorUnset;
    mpTitleFont->DrawTextLine(GetBufferToDrawTo(), area.left + mTextX, area.top + mTextY,
                              mDisplayCaption.Data(), mDisplayCaption.Strlen(), color, kFontColorUnset, &area,
                              nullptr);
    return true;
}
