#include "HBFrame/HBWin/Files/cHBWinFolderRow.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/HBWin/Window/cHBWinPainter.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>

namespace
{
constexpr int kFolderOutlineImageID = int(0xE8963EDF);
constexpr uint32 kFolderOwnFontColor = 0x08000000;
constexpr int kFolderCentred = 1;
constexpr int32 kFolderSelectedWidening = 2;
constexpr int kFolderFallbackFontType = 9;
constexpr uint32 kFolderFallbackFontSize = 15;
} // namespace

cHBWinFolderRow::~cHBWinFolderRow()
{
    if (GetFlag(Initialized))
        cHBWinFolderRow::Shutdown();
}

uint32 cHBWinFolderRow::EdgeWidth(uint32 halfWidth)
{
    return std::max<uint32>(halfWidth / 8, 4);
}

int64 cHBWinFolderRow::TabWidth(int64 textWidth, uint32 halfWidth)
{
    return textWidth + 2 * int64(EdgeWidth(halfWidth)) + 10;
}

int64 cHBWinFolderRow::UsedWidth() const
{
    int64 used = 0;
    for (const tFolderTab& tab : mTabs)
        used += tab.mRect.Width();
    return used;
}

int64 cHBWinFolderRow::NameWidth(const cIHBString* name)
{
    return name ? mpFont->GetStringWidth(name->Data(), name->Strlen()) : 0;
}

bool cHBWinFolderRow::CanThisTabBeAdded(const cIHBString* name)
{
    if (!mpFont)
        return false;
    const int64 width = NameWidth(name);
    if (mTabs.empty() && width >= GetW())
        return true;
    return UsedWidth() + TabWidth(width, mnHalfBmpWidth) <= GetW();
}

bool cHBWinFolderRow::AddTab(const cIHBString* name, uint32 id)
{
    if (!mpFont)
        return false;
    const int64 left = UsedWidth();
    const int64 width = TabWidth(NameWidth(name), mnHalfBmpWidth);
    if (left + width > GetW())
        return false;
    tFolderTab tab;
    if (name)
        tab.mName = *name;
    tab.mRect = {int32(left), 0, int32(left + width), int32(mnTabHeight)};
    tab.mnID = id;
    mTabs.push_back(tab);
    ++mnTabCount;
    return true;
}

bool cHBWinFolderRow::StretchToFit()
{
    const int64 spare = GetW() - UsedWidth();
    if (spare <= 0 || mTabs.empty())
        return true;
    const int64 count = int64(mTabs.size());
    int32 left = 0;
    for (int64 index = 0; index < count; ++index)
    {
        cJXRect& rect = mTabs[size_t(index)].mRect;
        const int32 width = rect.Width() + int32(spare / count + (index < spare % count ? 1 : 0));
        rect.left = left;
        rect.right = left + width;
        left = rect.right;
    }
    return true;
}

bool cHBWinFolderRow::SetFont(cIHBFont* font)
{
    mpFont = font;
    return true;
}

bool cHBWinFolderRow::SetOutlineBmp(cIHBBuffer* image)
{
    mpOutlineBmp = image;
    mnHalfBmpWidth = image ? image->Width() / 2 : 0;
    mnTabHeight = image ? image->Height() : 0;
    return true;
}

bool cHBWinFolderRow::ClearSelection()
{
    mnSelection = -1;
    return true;
}

bool cHBWinFolderRow::GetSelectedTabName(cIHBString& name)
{
    if (mnSelection < 0)
        return false;
    name.Copy(mTabs[size_t(mnSelection)].mName);
    return true;
}

bool cHBWinFolderRow::GetSelectedTabID(uint32& id)
{
    if (mnSelection < 0)
        return false;
    id = mTabs[size_t(mnSelection)].mnID;
    return true;
}

bool cHBWinFolderRow::SelectTab(const cIHBString& name)
{
    const auto found = std::find_if(mTabs.begin(), mTabs.end(),
                                    [&name](const tFolderTab& tab) { return tab.mName.IsEqual(name, true); });
    if (found == mTabs.end())
        return false;
    mnSelection = int32(found - mTabs.begin());
    return true;
}

bool cHBWinFolderRow::SelectTab(uint32 id)
{
    const auto found =
        std::find_if(mTabs.begin(), mTabs.end(), [id](const tFolderTab& tab) { return tab.mnID == id; });
    if (found == mTabs.end())
        return false;
    mnSelection = int32(found - mTabs.begin());
    return true;
}

bool cHBWinFolderRow::Init()
{
    if (GetFlag(Initialized))
        return true;
    if (!cHBWin::Init())
        return false;
    if (!mpFont)
        if (cIHBFontSys* fonts = JX::FO())
        {
            cIHBFont* font = fonts->FontAcquire(kFolderFallbackFontType, kFolderFallbackFontSize, 0, 0, true);
            mpFont = font;
            if (font)
                font->Release();
        }
    if (!mpOutlineBmp)
        if (cIHBWinCtrlMgr* controls = JX::WCM())
            SetOutlineBmp(controls->SystemBMP(kFolderOutlineImageID));
    return true;
}

bool cHBWinFolderRow::Shutdown()
{
    mpOutlineBmp = nullptr;
    mpFont = nullptr;
    return cHBWin::Shutdown();
}

bool cHBWinFolderRow::HBPaint()
{
    const uint32 count = uint32(mTabs.size());
    for (uint32 index = 0; index < count; ++index)
        if (int32(index) != mnSelection)
            DrawTab(&mTabs[index], false, index == 0, index + 1 == count);
    if (mnSelection >= 0)
        DrawTab(&mTabs[size_t(mnSelection)], true, mnSelection == 0, uint32(mnSelection) + 1 == count);
    return true;
}

void cHBWinFolderRow::DrawTab(tFolderTab* tab, bool selected, bool first, bool last)
{
    const cJXRect origin = GetPaintArea();
    const int32 ox = origin.left, oy = origin.top;
    const int32 h = int32(mnTabHeight);
    if (mpOutlineBmp)
    {
        const int32 edge = int32(EdgeWidth(mnHalfBmpWidth));
        const int32 half = int32(mnHalfBmpWidth);
        const int32 sx = selected ? half : 0;
        const int32 dl = selected && !first ? kFolderSelectedWidening : 0;
        const int32 dr = selected && !last ? kFolderSelectedWidening : 0;
        const int32 left = ox + tab->mRect.left - dl;
        const int32 right = ox + tab->mRect.right + dr;
        cHBWinPainter painter(GetDrawContext(), GetBufferToDrawTo());
        painter.Blt(mpOutlineBmp, {sx, 0, sx + edge, h}, left, oy);
        painter.BltTiled(mpOutlineBmp, {sx + edge, 0, sx + 2 * edge, h},
                         {left + edge, oy, right - edge, oy + h});
        painter.Blt(mpOutlineBmp, {sx + half - edge, 0, sx + half, h}, right - edge, oy);
    }
    if (!mpFont || !GetBufferToDrawTo())
        return;
    const cJXRect& rect = tab->mRect;
    const int32 top = oy + rect.top + (rect.Height() - mpFont->CharHeight(nullptr, 0)) / 2;
    mpFont->DrawTextParagraph(GetBufferToDrawTo(), {ox + rect.left, top, ox + rect.right, oy + rect.bottom},
                              tab->mName.Data(), tab->mName.Strlen(), kFolderCentred, kFolderOwnFontColor,
                              kFolderOwnFontColor, nullptr, nullptr);
}

bool cHBWinFolderRow::HBOnMouseDownL(int32 x, int32 y, uint32 modifiers)
{
    const auto hit =
        std::find_if(mTabs.begin(), mTabs.end(),
                     [x](const tFolderTab& tab) { return tab.mRect.left <= x && x <= tab.mRect.right; });
    if (hit != mTabs.end())
        mnSelection = int32(hit - mTabs.begin());
    cIHBWin* parent = GetParentWin();
    if (!parent)
        return false;
    WindowToWindowCoordinates(parent, x, y);
    cHBMessage press = cHBMessage::Mouse(cHBMessage::MouseDownL, x, y, modifiers);
    return SendMsg(parent, press);
}
