#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/HBWin/Controls/cHBWinFlatRect.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGenTitleBar.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/cIHBCursor.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int kSystemBackgroundBMP = int(0xE2B14588);
constexpr int kBarFillColor = int(0xBB5B2EC6);
constexpr int kBarOutlineColor = int(0xBB5B2EC7);
constexpr int kSideBarWidth = 8;
constexpr int kDividerHeight = 8;
constexpr uint32 kEscapeKey = 27;
constexpr uint32 kF4Key = 115;
constexpr uint32 kCloseModifier = 0x4;
constexpr uint32 kFallbackCursor = 17;
constexpr uint32 kArrowCursor = 1;

// The title-bar flag each general-window button flag stands for.
constexpr std::pair<uint32, uint32> kTitleBarFlagOf[] = {
    {cIHBWinGen::kCloseButton, cIHBWinGenTitleBar::kCloseButton},
    {cIHBWinGen::kSysButton55, cIHBWinGenTitleBar::kSysButton55},
    {cIHBWinGen::kSysButton54, cIHBWinGenTitleBar::kSysButton54},
    {cIHBWinGen::kCloseButtonDisabled, cIHBWinGenTitleBar::kCloseButtonDisabled},
    {cIHBWinGen::kSysButton55Disabled, cIHBWinGenTitleBar::kSysButton55Disabled},
    {cIHBWinGen::kSysButton54Disabled, cIHBWinGenTitleBar::kSysButton54Disabled},
};

uint32 TitleBarFlagOf(uint32 flag)
{
    for (const auto& [genFlag, titleFlag] : kTitleBarFlagOf)
        if (genFlag == flag)
            return titleFlag;
    return 0;
}

// The cursor a size mode shows.
uint32 CursorForMode(int mode)
{
    switch (mode)
    {
    case cHBWinGen::kSizeMove:
        return 1;
    case cHBWinGen::kSizeTop:
    case cHBWinGen::kSizeBottom:
        return 8;
    case cHBWinGen::kSizeTopLeft:
    case cHBWinGen::kSizeBottomRight:
        return 9;
    case cHBWinGen::kSizeTopRight:
    case cHBWinGen::kSizeBottomLeft:
        return 7;
    case cHBWinGen::kSizeLeft:
    case cHBWinGen::kSizeRight:
        return 10;
    default:
        return 0;
    }
}

// Narrower or lower than the limits: the minimum; wider or higher: the maximum.
void ClampToLimits(cJXRect& area, const cIHBWinProc::tSizeLimits& limits)
{
    if (area.Width() < limits.minWidth)
        area.right = area.left + limits.minWidth;
    else if (area.Width() > limits.maxWidth)
        area.right = area.left + limits.maxWidth;
    if (area.Height() < limits.minHeight)
        area.bottom = area.top + limits.minHeight;
    else if (area.Height() > limits.maxHeight)
        area.bottom = area.top + limits.maxHeight;
}

bool AutoSizeFlatRect(cIHBWin*, uint32, void* child, void* data)
{
    static_cast<cIHBWinFlatRect*>(child)->AutoSize(*static_cast<const cJXRect*>(data));
    return true;
}

uint64 PointerParam(const void* pointer)
{
    return uint64(reinterpret_cast<uintptr_t>(pointer));
}
} // namespace

cHBWinGen::cHBWinGen() = default;

cHBWinGen::cHBWinGen(cIHBWinMgr* manager, cIHBKeyboard* keyboard) : cHBWin(manager, keyboard) {}

cHBWinGen::~cHBWinGen()
{
    // Without an Init the procedure and user data are still held; they are
    // let go without notices, the window being half gone.
    if (cIHBWinProc* procedure = std::exchange(mpWinProc, nullptr))
        procedure->Release();
    ReleaseUserData();
}

bool cHBWinGen::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBWinGen::kIID)
        return cHBWin::QueryInterface(iid, out);
    if (!out)
        return false;
    *out = static_cast<cIHBWinGen*>(this);
    AddRef();
    return true;
}

bool cHBWinGen::NotifyWinProc(cHBMessage& message)
{
    if (!mpWinProc)
        return false;
    cJXAutoRefCount<cIHBWinProc> procedure(mpWinProc);
    if (procedure->DoWinProcMessage(this, message))
        return true;
    // The first form may have detached the procedure, or replaced it.
    cJXAutoRefCount<cIHBWinProc> current(mpWinProc);
    return current && current->DoWinMsg(this, message.mType, message.mData1, message.mData2, message.mData3);
}

bool cHBWinGen::NotifyWinProc(uint32 type, uint64 param1, uint64 param2, uint64 param3)
{
    cHBMessage message{type, param1, param2, param3};
    return NotifyWinProc(message);
}

bool cHBWinGen::DoMessage(cHBMessage& message)
{
    if (message.mType == cIHBWinProc::kRelayout)
    {
        if (message.mData1 != GetID())
            return false;
        RunLayoutNegotiation();
        return true;
    }
    if (!mpWinProc)
        return cHBWin::DoMessage(message);
    // The procedure may close the window.
    cJXAutoRefCount<cIHBWin> keep(this);
    const bool isMouse = message.mType >= cHBMessage::MouseDownL && message.mType <= cHBMessage::MouseWheel;
    if (NotifyWinProc(message) && !isMouse)
        return true;
    return cHBWin::DoMessage(message);
}

bool cHBWinGen::Init()
{
    if (mbGenInitialised)
        return true;
    if (!cHBWin::Init())
        return false;
    mbGenInitialised = true;
    if (cIHBWinCtrlMgr* controls = JX::WCM(); controls && !mpBackgroundBitmap)
        if (cIHBBuffer* bitmap = controls->SystemBMP(kSystemBackgroundBMP))
            SetBackgroundBitmap(kBGTiled, bitmap);
    if (!GetWinGenFlag(kNoTitleBar))
        CreateTitleBar();
    AutoSizeFlatRects();
    ComputeUserArea();
    if (cIHBMessageServer* server = JX::MS())
        mbSubscribed = server->AddNotification(this, cIHBWinProc::kRelayout);
    if (cIHBWinMgr* manager = GetWindowManager())
        manager->HBSetCapture(nullptr);
    SetFocus();
    if (mpWinProc && !NotifyWinProc(cIHBWinProc::kInit))
        return false;
    RunLayoutNegotiation();
    return true;
}

bool cHBWinGen::Shutdown()
{
    if (!mbGenInitialised)
        return cHBWin::Shutdown();
    mbGenInitialised = false;
    cJXAutoRefCount<cIHBWin> keep(this);
    HideWindow();
    if (cIHBMessageServer* server = JX::MS(); server && mbSubscribed)
        server->RemoveNotification(this, cIHBWinProc::kRelayout);
    mbSubscribed = false;
    if (mpTitleBar)
    {
        cHBWinGenTitleBar* titleBar = std::exchange(mpTitleBar, nullptr);
        ChildRemove(titleBar);
        titleBar->Shutdown();
        titleBar->Release();
    }
    SetBackgroundBitmap(nullptr);
    NotifyWinProc(cIHBWinProc::kShutdown);
    SetWinProc(nullptr);
    ReleaseUserData();
    return cHBWin::Shutdown();
}

void cHBWinGen::ReleaseUserData()
{
    for (auto& [key, object] : std::exchange(mUserData, {}))
        object->Release();
}

// Layout ---------------------------------------------------------------------

cJXRect cHBWinGen::UserAreaForSize(int32 width, int32 height)
{
    cJXRect area;
    area.left = mHGutter + (GetWinGenFlag(kSideBar) ? mHGutter + kSideBarWidth : 0);
    area.right = width - mHGutter;
    area.top = mpTitleBar ? TitleBarBottom() + mVGutter : mVGutter;
    area.bottom = std::max(height - mVGutter, area.top);
    return area;
}

cJXRect cHBWinGen::WindowAreaForUserArea(const cJXRect& userArea)
{
    cJXRect area;
    area.left = userArea.left - mHGutter - (GetWinGenFlag(kSideBar) ? mHGutter + kSideBarWidth : 0);
    area.right = userArea.right + mHGutter;
    area.top = mpTitleBar ? userArea.top - (TitleBarHeight() + 2 * mVGutter) : userArea.top - mVGutter;
    area.bottom = userArea.bottom + mVGutter;
    return area;
}

int32 cHBWinGen::TitleBarHeight()
{
    return mpTitleBar ? mpTitleBar->GetH() : 0;
}

int32 cHBWinGen::TitleBarBottom()
{
    return mpTitleBar ? mpTitleBar->GetB() : 0;
}

bool cHBWinGen::QueryLayout(cJXRect& userArea)
{
    cIHBWinProc::tSizeLimits limits;
    if (!NotifyWinProc(cIHBWinProc::kLayoutQuery, PointerParam(&limits), PointerParam(&userArea)))
        return false;
    ClampToLimits(userArea, limits);
    return true;
}

void cHBWinGen::NotifyLayoutDone()
{
    cJXRect windowArea = GetArea();
    NotifyWinProc(cIHBWinProc::kLayoutDone, PointerParam(&mUserArea), PointerParam(&windowArea));
}

void cHBWinGen::RunLayoutNegotiation()
{
    if (!mpWinProc)
        return;
    cJXRect proposed = mUserArea;
    if (QueryLayout(proposed))
    {
        const cJXRect wanted = WindowAreaForUserArea(proposed);
        if (wanted.Width() != GetW() || wanted.Height() != GetH())
        {
            // The resize runs the next negotiation.
            SetSize(wanted.Width(), wanted.Height());
            return;
        }
    }
    NotifyLayoutDone();
}

void cHBWinGen::AutoSizeFlatRects()
{
    const cJXRect area{mHGutter, mVGutter, GetW() - mHGutter, GetH() - mVGutter};
    EnumChildren(cIHBWinFlatRect::kIID, AutoSizeFlatRect, const_cast<cJXRect*>(&area));
}

bool cHBWinGen::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    int32 width = std::max(right - left, mMinWidth);
    int32 height = std::max(bottom - top, mMinHeight);
    bool result;
    if (width == GetW() && height == GetH())
        result = cHBWin::SetArea(left, top, left + width, top + height);
    else
    {
        if (mpWinProc)
        {
            cJXRect proposed = UserAreaForSize(width, height);
            if (QueryLayout(proposed))
            {
                const cJXRect wanted = WindowAreaForUserArea(proposed);
                width = wanted.Width();
                height = wanted.Height();
            }
        }
        result = cHBWin::SetArea(left, top, left + width, top + height);
        AutoSizeFlatRects();
        ComputeUserArea();
    }
    if (mpWinProc)
        NotifyLayoutDone();
    return result;
}

void cHBWinGen::GetMinSize(int32& width, int32& height) const
{
    width = mMinWidth;
    height = mMinHeight;
}

void cHBWinGen::SetGutters(uint8 horizontal, uint8 vertical)
{
    mHGutter = horizontal;
    mVGutter = vertical;
}

void cHBWinGen::GetGutters(int& horizontal, int& vertical)
{
    horizontal = mHGutter;
    vertical = mVGutter;
}

void cHBWinGen::SetGutters(int8 left, int8 top, int8, int8)
{
    SetGutters(uint8(left), uint8(top));
}

void cHBWinGen::GetGutters(int& left, int& top, int& right, int& bottom)
{
    GetGutters(left, top);
    right = left;
    bottom = top;
}

// Flags, title bar, side bar and colour bars -----------------------------------

void cHBWinGen::SetWinGenFlag(int flag, bool on)
{
    const uint32 bits = uint32(flag);
    mGenFlags = on ? (mGenFlags | bits) : (mGenFlags & ~bits);
    if (const uint32 titleFlag = TitleBarFlagOf(bits); titleFlag && mpTitleBar)
    {
        mpTitleBar->SetTitleBarFlag(int(titleFlag), on);
        return;
    }
    if (bits == kNoTitleBar)
    {
        if (on)
            RemoveTitleBar();
        else
            CreateTitleBar();
    }
    else if (bits == kSideBar)
    {
        if (on)
            CreateSideBar();
        else if (cIHBWin* sideBar = GetChildWindowFromID(kSideBarID))
            ChildDelete(sideBar);
    }
    else
        return;
    ComputeUserArea();
    RunLayoutNegotiation();
}

void cHBWinGen::MoveChildToBack(cIHBWin* child)
{
    child->SetFlag(Raisable, true);
    ChildToBack(child);
    child->SetFlag(Raisable, false);
}

void cHBWinGen::MoveChildToFront(cIHBWin* child)
{
    child->SetFlag(Raisable, true);
    ChildToFront(child);
    child->SetFlag(Raisable, false);
}

void cHBWinGen::PlaceSideBar(int32 top)
{
    if (cIHBWin* sideBar = GetChildWindowFromID(kSideBarID))
        sideBar->SetArea(mHGutter, top, mHGutter + kSideBarWidth, GetH() - mVGutter);
}

bool cHBWinGen::CreateTitleBar()
{
    if (mpTitleBar)
        return true;
    cIHBWinCtrlMgr* controls = JX::WCM();
    const uint32 fill = controls ? controls->DefaultColor(kBarFillColor) : 0;
    const uint32 outline = controls ? controls->DefaultColor(kBarOutlineColor) : 0;

    auto* titleBar = new cHBWinGenTitleBar(GetWindowManager(), GetKeyboard());
    titleBar->AddRef();
    titleBar->SetID(kTitleBarID);
    titleBar->HBWinMoveTo(mHGutter, mVGutter);
    titleBar->SetFlag(Raisable, false);
    mpTitleBar = titleBar;
    for (uint32 flag : {kCloseButton, kSysButton54, kSysButton55, kCloseButtonDisabled, kSysButton54Disabled,
                        kSysButton55Disabled})
        SetWinGenFlag(int(flag), GetWinGenFlag(int(flag)));
    titleBar->SetOutlineFlags(15);
    titleBar->SetSizeMode(5);
    static_cast<cIHBWin*>(titleBar)->SetFillColor(fill);
    titleBar->SetOutlineColor(outline);
    if (!ChildAdd(titleBar))
    {
        mpTitleBar = nullptr;
        titleBar->Release();
        return false;
    }
    titleBar->SetCaption(GetCaption());
    titleBar->AutoSize(cJXRect{mHGutter, mVGutter, GetW() - mHGutter, GetH() - mVGutter});

    int32 width = 0, height = 0;
    titleBar->GetMinSize(width, height);
    mMinWidth = width + 2 * mHGutter;
    mMinHeight = height + 2 * mVGutter;
    if (GetW() < mMinWidth || GetH() < mMinHeight)
        SetSize(mMinWidth, mMinHeight);
    if (cIHBWin* sideBar = GetChildWindowFromID(kSideBarID))
    {
        MoveChildToFront(sideBar);
        PlaceSideBar(titleBar->GetB() - 1);
    }
    return true;
}

void cHBWinGen::RemoveTitleBar()
{
    if (!mpTitleBar)
        return;
    cHBWinGenTitleBar* titleBar = std::exchange(mpTitleBar, nullptr);
    ChildRemove(titleBar);
    titleBar->Release();
    mMinWidth = 2 * mHGutter;
    mMinHeight = 2 * mVGutter;
    PlaceSideBar(mVGutter);
}

void cHBWinGen::CreateSideBar()
{
    if (ChildExists(kSideBarID))
        return;
    const int32 top = mpTitleBar ? TitleBarBottom() - 1 : mVGutter;
    AddColorBar(int(kSideBarID), 4, 13, cJXRect{mHGutter, top, mHGutter + kSideBarWidth, GetH() - mVGutter});
    if (cIHBWin* sideBar = GetChildWindowFromID(kSideBarID))
        MoveChildToBack(sideBar);
    if (mpTitleBar)
        MoveChildToBack(mpTitleBar);
}

bool cHBWinGen::AddColorBar(int id, int sizeMode, int outlineFlags, const cJXRect& area)
{
    if (ChildExists(uint32(id)))
        return false;
    cIHBWinCtrlMgr* controls = JX::WCM();
    cJXAutoRefCount<cHBWinFlatRect> bar(new cHBWinFlatRect(GetWindowManager(), GetKeyboard()));
    bar->SetID(uint32(id));
    bar->SetArea(area);
    bar->SetFlag(Raisable, false);
    static_cast<cIHBWin*>(bar)->SetFillColor(controls ? controls->DefaultColor(kBarFillColor) : 0u);
    bar->SetOutlineColor(controls ? controls->DefaultColor(kBarOutlineColor) : 0u);
    bar->SetSizeMode(sizeMode & 0xFF);
    bar->SetOutlineFlags(outlineFlags & 0xFF);
    if (ChildAdd(bar))
        return true;
    if (cIHBWinMgr* manager = GetWindowManager())
        manager->DestroyWindow(bar);
    return false;
}

// A divider whose bottom lies beyond the coordinate range has no place.
bool cHBWinGen::AddDividerH(int id, int y)
{
    if (y > std::numeric_limits<int32>::max() - kDividerHeight)
        return false;
    const int32 left = mHGutter - 1 + (GetWinGenFlag(kSideBar) ? kSideBarWidth : 0);
    return AddColorBar(id, 3, 14, cJXRect{left, y, GetW() - mHGutter, y + kDividerHeight});
}

bool cHBWinGen::RemoveColorBar(int id)
{
    cIHBWin* bar = GetChildWindowFromID(uint32(id));
    return bar && ChildDelete(bar);
}

// Procedure, background and user data ------------------------------------------

void cHBWinGen::SetWinProc(cIHBWinProc* procedure)
{
    if (procedure == mpWinProc)
        return;
    if (mpWinProc)
    {
        NotifyWinProc(cIHBWinProc::kDetaching);
        // The notice may itself have replaced the procedure.
        if (cIHBWinProc* old = std::exchange(mpWinProc, nullptr))
            old->Release();
    }
    mpWinProc = procedure;
    if (!procedure)
        return;
    procedure->AddRef();
    NotifyWinProc(cIHBWinProc::kAttached);
    NotifyWinProc(cIHBWinProc::kRelayout);
}

bool cHBWinGen::GetWinProcAs(unsigned iid, void** out)
{
    return mpWinProc && mpWinProc->QueryInterface(iid, out);
}

void cHBWinGen::SetBackgroundBitmap(BGBltType type, cIHBBuffer* bitmap)
{
    mBGBltType = type;
    SetBackgroundBitmap(bitmap);
}

void cHBWinGen::GetBackgroundBitmap(BGBltType& type, cIHBBuffer*& bitmap)
{
    type = mBGBltType;
    bitmap = mpBackgroundBitmap;
}

void cHBWinGen::SetBackgroundBitmap(cIHBBuffer* bitmap)
{
    mpBackgroundBitmap = bitmap;
}

void cHBWinGen::GetBackgroundBitmap(cIHBBuffer** out)
{
    if (!out)
        return;
    *out = mpBackgroundBitmap;
    if (mpBackgroundBitmap)
        mpBackgroundBitmap->AddRef();
}

bool cHBWinGen::SetUserData(unsigned key, unsigned value)
{
    if (key != 0)
        return false;
    mUserValue = value;
    return true;
}

bool cHBWinGen::GetUserData(unsigned key, unsigned& value)
{
    if (key != 0)
        return false;
    value = mUserValue;
    return true;
}

bool cHBWinGen::SetUserData(unsigned key, cIHBUnknown* object)
{
    RemoveUserData(key);
    if (!object)
        return true;
    object->AddRef();
    mUserData[key] = object;
    return true;
}

bool cHBWinGen::GetUserData(unsigned key, unsigned iid, void** out)
{
    const auto entry = mUserData.find(key);
    return entry != mUserData.end() && entry->second->QueryInterface(iid, out);
}

bool cHBWinGen::RemoveUserData(unsigned key)
{
    const auto entry = mUserData.find(key);
    if (entry == mUserData.end())
        return false;
    cIHBUnknown* object = entry->second;
    mUserData.erase(entry);
    object->Release();
    return true;
}

bool cHBWinGen::SetCaption(const cIHBString& caption)
{
    const bool result = cHBWin::SetCaption(caption);
    if (mpTitleBar)
        mpTitleBar->SetCaption(caption);
    return result;
}

bool cHBWinGen::SetCursor(cIHBCursor* cursor, bool show)
{
    mpOwnCursor = cursor;
    return mHoverMode != kSizeNone || cHBWin::SetCursor(cursor, show);
}

// Painting and hit tests -------------------------------------------------------

void cHBWinGen::PaintBackground(cHBWinSurface& surface)
{
    const bool drawFrame = !GetWinGenFlag(kNoFrame);
    const bool drawBackground = !GetWinGenFlag(kNoBackground);
    if (drawBackground && mpBackgroundBitmap)
        PaintBackgroundBitmap(surface);
    else if (drawBackground && drawFrame)
    {
        PaintRaisedFill(surface);
        return;
    }
    else if (drawBackground)
        surface.Fill(surface.Area(), GetFillColorRGB());
    if (drawFrame)
        PaintFrameOutline(surface);
}

void cHBWinGen::PaintBackgroundBitmap(cHBWinSurface& surface)
{
    const cJXRect& area = surface.Area();
    const cJXRect whole = mpBackgroundBitmap->GetBufferArea();
    cIHBDrawContext* context = GetDrawContext();
    cIHBBuffer* target = GetBufferToDrawTo();
    if (mBGBltType == kBGEdge)
        surface.BltEdge(
            mpBackgroundBitmap,
            cJXRect{0, 0, int32(mpBackgroundBitmap->Width() / 3), int32(mpBackgroundBitmap->Height() / 3)},
            area);
    else if (mBGBltType == kBGStretched)
        surface.BltStretched(mpBackgroundBitmap, whole, area);
    else if (mBGBltType == kBGTiled && context)
        context->BltTiled(mpBackgroundBitmap, whole, area, 0, 0);
    else if (mBGBltType == kBGTiled)
        JXDrawBltTiled(target, mpBackgroundBitmap, whole, area, 0, 0, &area);
}

void cHBWinGen::PaintRaisedFill(cHBWinSurface& surface)
{
    surface.RaisedRect(surface.Area(), GetFillColorRGB(), true);
}

// White on the top and left, black on the bottom and right.
void cHBWinGen::PaintFrameOutline(cHBWinSurface& surface)
{
    surface.Outline3D(surface.Area(), 0xFFFFFF, 0x000000);
}

bool cHBWinGen::HBPaint()
{
    if (GetWinGenFlag(kPaintsNothing))
        return true;
    cHBWinSurface surface(*this, GetDrawArea());
    cJXRect area = surface.Area();
    if (!NotifyWinProc(cIHBWinProc::kPaintFirst, PointerParam(&area)) && surface.CanDraw())
        PaintBackground(surface);
    NotifyWinProc(cIHBWinProc::kPaintAfterBackground, PointerParam(&area));
    NotifyWinProc(cIHBWinProc::kPaintLast, PointerParam(&area));
    return true;
}

bool cHBWinGen::IsPointInWindowWindowCoordinates(int32 x, int32 y)
{
    if (mpWinProc)
    {
        bool inside = false;
        const uint64 point = (uint64(uint32(x)) << 16) | (uint32(y) & 0xFFFF);
        if (NotifyWinProc(cIHBWinProc::kPointTest, point, PointerParam(&inside)))
            return inside;
    }
    return cHBWin::IsPointInWindowWindowCoordinates(x, y);
}

bool cHBWinGen::IsPointInWindowScreenCoordinates(int32 x, int32 y)
{
    if (!ScreenToWindowCoordinates(x, y))
        return false;
    return IsPointInWindowWindowCoordinates(x, y);
}

// Keyboard and commands --------------------------------------------------------

bool cHBWinGen::CloseWithCode(uint32 code)
{
    if (GetFlag(Modal))
    {
        if (cIHBWinMgr* manager = GetWindowManager())
            manager->HBWinMsgPost(cHBMessage::DlgEnd, PointerParam(static_cast<cIHBWin*>(this)), code);
    }
    else
        PostMsg(GetParentWin(), cHBMessage::ChildDelete, PointerParam(static_cast<cIHBWin*>(this)), 0, 0);
    return true;
}

bool cHBWinGen::HBOnKeyDown(uint32 key, uint32 flags)
{
    const bool closeKey = key == kEscapeKey || (key == kF4Key && (flags & kCloseModifier));
    if (GetWinGenFlag(kCloseOnEscape) && closeKey)
        return CloseWithCode(kCloseButtonID);
    if (GetFlag(Modal))
        return false;
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyDown, key, flags, 0);
}

bool cHBWinGen::HBOnKeyUp(uint32 key, uint32 flags)
{
    if (GetFlag(Modal))
        return false;
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyUp, key, flags, 0);
}

bool cHBWinGen::HBOnCommand(uint32 id, uint64 value)
{
    if (id == cHBMessage::kStandardNotification && (value == kCloseButtonID || value == kAcceptButtonID))
        return CloseWithCode(uint32(value));
    return false;
}

// Frame dragging ---------------------------------------------------------------

int cHBWinGen::GetSizeMode(int32 x, int32 y)
{
    if (mUserArea.ContainsCell(x, y))
        return kSizeNone;
    int mode = kSizeNone;
    if (GetWinGenFlag(kSizable))
    {
        const bool top = y < mVGutter;
        const bool bottom = y > GetH() - mVGutter;
        if (x < mHGutter)
            mode = top ? kSizeTopLeft : bottom ? kSizeBottomLeft : kSizeLeft;
        else if (x > GetW() - mHGutter)
            mode = top ? kSizeTopRight : bottom ? kSizeBottomRight : kSizeRight;
        else
            mode = top ? kSizeTop : bottom ? kSizeBottom : kSizeNone;
    }
    if (GetWinGenFlag(kMovable) && (!mpTitleBar || mpTitleBar->GetArea().ContainsCell(x, y)))
        mode = kSizeMove;
    return mode;
}

bool cHBWinGen::HBOnMouseDownL(int32 x, int32 y, uint32)
{
    mDragMode = GetSizeMode(x, y);
    if (mDragMode == kSizeNone)
        return true;
    if (HBSetCapture())
        mPressPoint = cJXPoint{x, y};
    else
        mDragMode = kSizeNone;
    return true;
}

bool cHBWinGen::HBOnMouseUpL(int32, int32, uint32)
{
    if (mDragMode == kSizeNone)
        return false;
    mDragMode = kSizeNone;
    HBReleaseCapture();
    return true;
}

void cHBWinGen::DragTo(int32 x, int32 y)
{
    const int32 dx = x - mPressPoint.x;
    const int32 dy = y - mPressPoint.y;
    cJXRect area = GetArea();
    const bool moveLeft = mDragMode == kSizeLeft || mDragMode == kSizeTopLeft || mDragMode == kSizeBottomLeft;
    const bool moveRight =
        mDragMode == kSizeRight || mDragMode == kSizeTopRight || mDragMode == kSizeBottomRight;
    const bool moveTop = mDragMode == kSizeTop || mDragMode == kSizeTopLeft || mDragMode == kSizeTopRight;
    const bool moveBottom =
        mDragMode == kSizeBottom || mDragMode == kSizeBottomLeft || mDragMode == kSizeBottomRight;
    const bool move = mDragMode == kSizeMove;
    if (move || moveLeft)
        area.left += dx;
    if (move || moveTop)
        area.top += dy;
    if (move)
    {
        area.right += dx;
        area.bottom += dy;
    }
    // Dragging the right or bottom edge moves the window's own coordinates
    // with the pointer, so the press point follows it.
    if (moveRight)
    {
        area.right += dx;
        mPressPoint.x += dx;
    }
    if (moveBottom)
    {
        area.bottom += dy;
        mPressPoint.y += dy;
    }
    SetArea(area.left, area.top, area.right, area.bottom);
    if (move)
    {
        if (cIHBWin* parent = GetParentWin())
            parent->InvalidateSelfAndParents();
    }
    else
        InvalidateSelfAndParents();
}

void cHBWinGen::ShowCursorForMode(int mode)
{
    cIHBCursorManager* cursors = GetCursorManager();
    if (!cursors)
        return;
    cIHBCursor* cursor = nullptr;
    if (mode == kSizeNone)
        cursor = mpOwnCursor ? static_cast<cIHBCursor*>(mpOwnCursor) : cursors->GetCursor(kArrowCursor);
    else
    {
        cursor = cursors->GetCursor(CursorForMode(mode));
        if (!cursor)
            cursor = cursors->GetCursor(kFallbackCursor);
    }
    cHBWin::SetCursor(cursor, true);
}

bool cHBWinGen::HBOnMouseMove(int32 x, int32 y, uint32 modifiers)
{
    if (mDragMode != kSizeNone)
    {
        DragTo(x, y);
        return true;
    }
    if (!GetWinGenFlag(kMovable) || !GetWinGenFlag(kSizable))
        return cHBWin::HBOnMouseMove(x, y, modifiers);
    const int mode = GetSizeMode(x, y);
    if (mode != mHoverMode)
    {
        mHoverMode = mode;
        ShowCursorForMode(mode);
    }
    return cHBWin::HBOnMouseMove(x, y, modifiers);
}
