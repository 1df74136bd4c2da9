#include "HBFrame/HBWin/Controls/cHBWinOptGrp.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr unsigned kStaticTextKind = 0x48963E33;
constexpr unsigned kCheckButtonKind = 0xA8963E4B;
constexpr int kOptionFontID = int(0xC8963C5C);
constexpr int kFallbackOptionFontID = 0x68963C4C;
constexpr int kImageStyle = 4;
constexpr int kNoTextWrapFlag = 2;
constexpr int32 kLargestSize = 65535;

bool VisitOption(cIHBWin*, uint32, void* option, void* data)
{
    (*static_cast<const std::function<void(cIHBWinBtn*)>*>(data))(static_cast<cIHBWinBtn*>(option));
    return true;
}
} // namespace

cHBWinOptGrp::cHBWinOptGrp() = default;

cHBWinOptGrp::cHBWinOptGrp(cIHBWinMgr* manager, cIHBKeyboard* keyboard) : cHBWin(manager, keyboard) {}

cHBWinOptGrp::~cHBWinOptGrp() = default;

bool cHBWinOptGrp::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBWinOptGrp::kIID)
        return cHBWin::QueryInterface(iid, out);
    if (!out)
        return false;
    *out = static_cast<cIHBWinOptGrp*>(this);
    AddRef();
    return true;
}

void cHBWinOptGrp::ForEachOption(const tOptionVisitor& visit)
{
    EnumChildren(cIHBWinBtn::kIID, VisitOption, const_cast<tOptionVisitor*>(&visit));
}

cIHBWinText* cHBWinOptGrp::GetLabel()
{
    cJXAutoRefCount<cIHBWinText> label;
    if (!GetChildAs(kLabelID, cIHBWinText::kIID, label.AsPPVoidParam()))
        return nullptr;
    // Lent: the group holds the label as its child.
    return label;
}

// Init and Shutdown ----------------------------------------------------------

bool cHBWinOptGrp::Init()
{
    if (mbGroupInitialised)
        return true;
    if (!CheckButtonFont() || !CheckLabelFont())
        return false;
    if (GetOptGrpFlag(OptGrpLabel) && !MakeLabel())
        return false;
    if (mFillType != 0)
        Layout(GetH());
    else
        AutoSize();
    mbGroupInitialised = true;
    return cHBWin::Init();
}

bool cHBWinOptGrp::Shutdown()
{
    mbGroupInitialised = false;
    HideWindow();
    SetBackBMP(nullptr);
    SetLabelFont(nullptr);
    SetBtnFont(nullptr);
    return cHBWin::Shutdown();
}

// Fonts and colours -----------------------------------------------------------

cIHBFont* cHBWinOptGrp::DefaultFont(std::initializer_list<int> unsetColors)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!controls)
        return nullptr;
    cIHBFont* font = controls->SystemFont(kOptionFontID);
    if (!font)
        font = controls->SystemFont(kFallbackOptionFontID);
    if (!font)
        return nullptr;
    for (int index : unsetColors)
        if (mFontColors[index] == kUnsetColor)
            mFontColors[index] = font->GetFontColor();
    return font;
}

bool cHBWinOptGrp::CheckButtonFont()
{
    if (mpBtnFont)
        return true;
    cIHBFont* font = DefaultFont({kOptionNormal, kOptionHighlighted, kOptionDisabled});
    return font && SetBtnFont(font);
}

bool cHBWinOptGrp::CheckLabelFont()
{
    if (mpLabelFont)
        return true;
    cIHBFont* font = DefaultFont({kLabelNormal, kLabelDisabled});
    return font && SetLabelFont(font);
}

void cHBWinOptGrp::SetFlagBits(uint32 bits, bool on)
{
    mGroupFlags = on ? (mGroupFlags | bits) : (mGroupFlags & ~bits);
}

void cHBWinOptGrp::UpdateLabelColorFlags()
{
    if (!GetOptGrpFlag(OptGrpLabel) || !mpLabelFont)
        return;
    const uint32 fontColor = mpLabelFont->GetFontColor();
    SetFlagBits(kLabelColorFlag, mFontColors[kLabelNormal] != fontColor);
    SetFlagBits(kLabelDisabledColorFlag, mFontColors[kLabelDisabled] != fontColor);
}

void cHBWinOptGrp::ApplyLabelColor()
{
    if (cIHBWinText* label = GetLabel())
    {
        if (IsEnabled() && GetOptGrpFlag(int(kLabelColorFlag)))
            label->SetTextColor(mFontColors[kLabelNormal]);
        else if (!IsEnabled() && GetOptGrpFlag(int(kLabelDisabledColorFlag)))
            label->SetTextColor(mFontColors[kLabelDisabled]);
    }
    InvalidateSelfAndParents();
}

void cHBWinOptGrp::UpdateOptionColorFlags()
{
    if (!mpBtnFont)
        return;
    const uint32 fontColor = mpBtnFont->GetFontColor();
    SetFlagBits(kOptionColorFlag, mFontColors[kOptionNormal] != fontColor);
    SetFlagBits(kOptionHighlightColorFlag, mFontColors[kOptionHighlighted] != fontColor);
    SetFlagBits(kOptionDisabledColorFlag, mFontColors[kOptionDisabled] != fontColor);
}

void cHBWinOptGrp::PassOptionColorsDown()
{
    // Each group colour stands for a pair of the button's font colours.
    static constexpr struct
    {
        uint32 flag;
        int groupIndex;
        int buttonIndex;
    } kPairs[] = {{kOptionColorFlag, kOptionNormal, 0},
                  {kOptionHighlightColorFlag, kOptionHighlighted, 2},
                  {kOptionDisabledColorFlag, kOptionDisabled, 4}};
    ForEachOption(
        [this](cIHBWinBtn* option)
        {
            for (const auto& pair : kPairs)
                for (int index : {pair.buttonIndex, pair.buttonIndex + 1})
                {
                    if (GetOptGrpFlag(int(pair.flag)))
                        option->SetFontColor(index, mFontColors[pair.groupIndex]);
                    else
                        option->ClearFontColor(index);
                }
        });
}

bool cHBWinOptGrp::SetLabelFont(cIHBFont* font)
{
    mpLabelFont = font;
    if (cIHBWinText* label = GetOptGrpFlag(OptGrpLabel) ? GetLabel() : nullptr)
    {
        label->SetFont(font);
        label->FitWindowToText(false, false);
    }
    UpdateLabelColorFlags();
    ApplyLabelColor();
    return true;
}

bool cHBWinOptGrp::SetBtnFont(cIHBFont* font)
{
    mpBtnFont = font;
    ForEachOption([font](cIHBWinBtn* option) { option->SetFont(font); });
    UpdateOptionColorFlags();
    InvalidateSelfAndParents();
    PassOptionColorsDown();
    return true;
}

bool cHBWinOptGrp::SetFontColor(tOptGrpFontColorIdx index, unsigned native)
{
    if (index < 0 || index >= kColorCount)
        return false;
    mFontColors[index] = native;
    if (index >= kOptionNormal)
    {
        UpdateOptionColorFlags();
        InvalidateSelfAndParents();
        PassOptionColorsDown();
    }
    else
    {
        UpdateLabelColorFlags();
        ApplyLabelColor();
    }
    return true;
}

bool cHBWinOptGrp::GetFontColor(tOptGrpFontColorIdx index, unsigned& native)
{
    if (index < 0 || index >= kColorCount || mFontColors[index] == kUnsetColor)
        return false;
    native = mFontColors[index];
    return true;
}

bool cHBWinOptGrp::ClearFontColor(tOptGrpFontColorIdx index)
{
    if (index < 0 || index >= kColorCount)
        return false;
    cIHBFont* font = index >= kOptionNormal ? mpBtnFont : mpLabelFont;
    return font && SetFontColor(index, font->GetFontColor());
}

// Options and the selection ----------------------------------------------------

void cHBWinOptGrp::PostValue()
{
    PostMsg(GetNotificationTarget(), cHBMessage::Command, kOptGrpNotifyValue, GetID(), mValue);
}

bool cHBWinOptGrp::SetValue(unsigned id)
{
    cJXAutoRefCount<cIHBWinBtn> chosen;
    if (id == 0 || !GetChildAs(id, cIHBWinBtn::kIID, chosen.AsPPVoidParam()))
        return false;
    cJXAutoRefCount<cIHBWinBtn> previous;
    if (GetChildAs(mValue, cIHBWinBtn::kIID, previous.AsPPVoidParam()))
        previous->SetBtnFlag(cIHBWinBtn::BtnOn, false);
    mValue = id;
    chosen->SetBtnFlag(cIHBWinBtn::BtnOn, true);
    PostValue();
    return true;
}

bool cHBWinOptGrp::OptBtnAdd(unsigned id, const cIHBString& caption, unsigned, cIHBBuffer* image,
                             cJXRect* area)
{
    if (id == 0 || ChildExists(uint32(id)) || !CheckButtonFont())
        return false;
    cIHBWinCtrlMgr* controls = JX::WCM();
    cJXAutoRefCount<cIHBWinBtn> option;
    if (!controls || !controls->CreateCtrl(kCheckButtonKind, cIHBWinBtn::kIID, option.AsPPVoidParam()) ||
        !option)
        return false;
    if (image)
        option->SetStyle(kImageStyle, image, area);
    cIHBWin* window = option->AsIHBWin();
    window->SetID(id);
    window->SetCaption(caption);
    option->SetFont(mpBtnFont);
    option->SetBtnFlag(cIHBWinBtn::BtnShowCaption, GetOptGrpFlag(OptGrpShowCaptions));
    const bool added = ChildAdd(window);
    InvalidateSelfAndParents();
    PassOptionColorsDown();
    Layout(GetH());
    InvalidateSelfAndParents();
    return added;
}

bool cHBWinOptGrp::OptBtnDelete(unsigned id)
{
    cIHBWin* option = GetChildWindowFromID(id);
    if (!option || !IsWindowValid(option))
        return false;
    ChildDelete(option);
    if (id == mValue)
        mValue = 0;
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinOptGrp::OptBtnMoveTo(unsigned id, int x, int y)
{
    cIHBWin* option = GetChildWindowFromID(id);
    return option && IsWindowValid(option) && option->HBWinMoveTo(x, y);
}

bool cHBWinOptGrp::OptBtnSize(unsigned id, int width, int height)
{
    cIHBWin* option = GetChildWindowFromID(id);
    return option && IsWindowValid(option) && option->SetSize(width, height);
}

bool cHBWinOptGrp::GetOptBtn(unsigned id, cIHBWinBtn** out)
{
    return GetChildAs(id, cIHBWinBtn::kIID, reinterpret_cast<void**>(out));
}

bool cHBWinOptGrp::HBOnCommand(uint32 id, uint64 value)
{
    if (id != cHBMessage::kStandardNotification)
        return false;
    SetValue(uint32(value));
    return true;
}

// The label ---------------------------------------------------------------------

bool cHBWinOptGrp::MakeLabel()
{
    if (ChildExists(kLabelID))
        return true;
    cIHBWinCtrlMgr* controls = JX::WCM();
    cJXAutoRefCount<cIHBWinText> label;
    if (!CheckLabelFont() || !controls ||
        !controls->CreateCtrl(kStaticTextKind, cIHBWinText::kIID, label.AsPPVoidParam()) || !label)
        return false;
    cIHBWin* window = label->AsIHBWin();
    window->SetID(kLabelID);
    window->SetCaption(GetCaption());
    label->SetFont(mpLabelFont);
    label->SetWinTextFlag(kNoTextWrapFlag, false);
    label->SetBackgroundOpaque(false);
    label->FitWindowToText(false, false);
    const bool added = ChildAdd(window);
    UpdateLabelColorFlags();
    ApplyLabelColor();
    return added;
}

int32 cHBWinOptGrp::FitLabel()
{
    cIHBWinText* label = GetOptGrpFlag(OptGrpLabel) ? GetLabel() : nullptr;
    if (!label)
        return -1;
    label->FitWindowToText(false, false);
    return label->AsIHBWin()->GetH();
}

bool cHBWinOptGrp::SetOptGrpFlag(int mask, bool on)
{
    const uint32 bits = uint32(mask);
    SetFlagBits(bits, on);
    if (bits & OptGrpLabel)
    {
        if (on)
            MakeLabel();
        else if (cIHBWin* label = GetChildWindowFromID(kLabelID))
            ChildDelete(label);
    }
    if (bits & (OptGrpFill | OptGrpOutline))
        InvalidateSelfAndParents();
    return true;
}

bool cHBWinOptGrp::SetCaption(const cIHBString& caption)
{
    if (cIHBWin* label = GetChildWindowFromID(kLabelID))
        label->SetCaption(caption);
    return cHBWin::SetCaption(caption);
}

uint32 cHBWinOptGrp::SetFlag(tWinFlag flag, bool on)
{
    const uint32 result = cHBWin::SetFlag(flag, on);
    if (flag == Enabled)
    {
        ForEachOption([on](cIHBWinBtn* option) { option->AsIHBWin()->SetFlag(Enabled, on); });
        UpdateLabelColorFlags();
        ApplyLabelColor();
    }
    return result;
}

// Layout and measure -------------------------------------------------------------

void cHBWinOptGrp::WalkColumns(int32 top, int32 limit, const tPlacement& place)
{
    int32 x = mGutterX;
    int32 y = top;
    int32 widest = 0;
    ForEachOption(
        [&](cIHBWinBtn* option)
        {
            cIHBWin* window = option->AsIHBWin();
            if (y + window->GetH() > limit)
            {
                x += widest + mGutterX;
                y = top;
            }
            widest = std::max(widest, window->GetW());
            place(window, x, y);
            y += window->GetH();
        });
}

void cHBWinOptGrp::Layout(int32 height)
{
    int32 top = mGutterY;
    if (const int32 labelHeight = FitLabel(); labelHeight >= 0)
    {
        GetChildWindowFromID(kLabelID)->HBWinMoveTo(mGutterX, mGutterY);
        top = labelHeight + 2 * mGutterY;
    }
    if (mFillType == 1)
        return;
    WalkColumns(top, height - mGutterY, [](cIHBWin* option, int32 x, int32 y) { option->HBWinMoveTo(x, y); });
}

// Measured with the layout's own column rule, so the size it gives holds the
// last column whole.
void cHBWinOptGrp::MeasureAutomatic(cJXRect& limits)
{
    limits = {mGutterX, mGutterY, kLargestSize, kLargestSize};
    int32 top = mGutterY;
    if (const int32 labelHeight = FitLabel(); labelHeight >= 0)
    {
        limits.left = std::max(limits.left, GetChildWindowFromID(kLabelID)->GetW() + mGutterX);
        limits.top += labelHeight;
        top = labelHeight + 2 * mGutterY;
    }
    WalkColumns(top, mFillHeight - mGutterY,
                [&limits](cIHBWin* option, int32 x, int32 y)
                {
                    limits.left = std::max(limits.left, x + option->GetW());
                    limits.top = std::max(limits.top, y + option->GetH());
                });
    limits.left += mGutterX;
    limits.top += mGutterY;
}

void cHBWinOptGrp::MeasureManual(cJXRect& limits)
{
    limits = {0, 0, kLargestSize, kLargestSize};
    EnumChildren(
        cIHBWin::kIID,
        [](cIHBWin*, uint32, void* child, void* data)
        {
            auto& measured = *static_cast<cJXRect*>(data);
            auto* window = static_cast<cIHBWin*>(child);
            measured.left = std::max(measured.left, window->GetR());
            measured.top = std::max(measured.top, window->GetB());
            return true;
        },
        &limits);
    limits.left += mGutterX;
    limits.top += mGutterY;
}

bool cHBWinOptGrp::GetMinMaxInfo(cJXRect& limits)
{
    if (mFillType != 0)
        MeasureManual(limits);
    else
        MeasureAutomatic(limits);
    return true;
}

bool cHBWinOptGrp::AutoSize()
{
    cJXRect limits;
    return GetMinMaxInfo(limits) && SetSize(limits.left, limits.top);
}

bool cHBWinOptGrp::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    int32 width = std::max(right - left, 1);
    int32 height = std::max(bottom - top, 1);
    if (width != GetW() || height != GetH())
    {
        if (mFillType == 0)
            mFillHeight = height;
        if (cJXRect limits; GetMinMaxInfo(limits))
        {
            width = std::clamp(width, limits.left, std::max(limits.left, limits.right));
            height = std::clamp(height, limits.top, std::max(limits.top, limits.bottom));
        }
    }
    const bool result = cHBWin::SetArea(left, top, left + width, top + height);
    Layout(height);
    return result;
}

bool cHBWinOptGrp::SetGutters(uint8 x, uint8 y)
{
    mGutterX = x;
    mGutterY = y;
    AutoSize();
    return true;
}

bool cHBWinOptGrp::GetGutters(int& x, int& y)
{
    x = mGutterX;
    y = mGutterY;
    return true;
}

bool cHBWinOptGrp::SetAutoFillType(int type, int height)
{
    mFillType = type;
    mFillHeight = std::max(height, 1);
    return true;
}

bool cHBWinOptGrp::GetAutoFillType(int& type, int& height)
{
    type = mFillType;
    height = mFillHeight;
    return true;
}

bool cHBWinOptGrp::SetBtnCLSID(unsigned clsid)
{
    mBtnCLSID = clsid;
    return true;
}

// Background and outline ------------------------------------------------------------

bool cHBWinOptGrp::SetBackBMP(cIHBBuffer* bitmap)
{
    mpBackBitmap = bitmap;
    return true;
}

bool cHBWinOptGrp::SetOutlineColors(unsigned left, unsigned top, unsigned right, unsigned bottom)
{
    const unsigned natives[4] = {left, top, right, bottom};
    for (int edge = 0; edge < 4; ++edge)
        mOutlineColors[edge] = ConvertNativeToPackedRGB(natives[edge]);
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinOptGrp::GetOutlineColors(unsigned& left, unsigned& top, unsigned& right, unsigned& bottom)
{
    left = ConvertPackedRGBToNative(mOutlineColors[0]);
    top = ConvertPackedRGBToNative(mOutlineColors[1]);
    right = ConvertPackedRGBToNative(mOutlineColors[2]);
    bottom = ConvertPackedRGBToNative(mOutlineColors[3]);
    return true;
}

bool cHBWinOptGrp::HBPaint()
{
    cHBWinSurface surface(*this, GetDrawArea());
    const cJXRect& area = surface.Area();
    if (mpBackBitmap)
    {
        if (cIHBDrawContext* context = GetDrawContext())
            context->BltTiled(mpBackBitmap, mpBackBitmap->GetBufferArea(), area, 0, 0);
        else if (cIHBBuffer* target = GetBufferToDrawTo())
            JXDrawBltTiled(target, mpBackBitmap, mpBackBitmap->GetBufferArea(), area, 0, 0, &area);
    }
    else if (GetOptGrpFlag(OptGrpFill))
        surface.Fill(area, GetFillColorRGB());
    if (GetOptGrpFlag(OptGrpOutline))
    {
        const int32 right = area.right - 1;
        const int32 bottom = area.bottom - 1;
        surface.Line(area.left, area.top, area.left, bottom, mOutlineColors[0]);
        surface.Line(area.left, area.top, right, area.top, mOutlineColors[1]);
        surface.Line(right, area.top, right, bottom, mOutlineColors[2]);
        surface.Line(area.left, bottom, right, bottom, mOutlineColors[3]);
    }
    return true;
}

// Keys ------------------------------------------------------------------------------

bool cHBWinOptGrp::HBOnKeyDown(uint32 key, uint32 flags)
{
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyDown, key, flags, 0);
}

bool cHBWinOptGrp::HBOnKeyUp(uint32 key, uint32 flags)
{
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyUp, key, flags, 0);
}
