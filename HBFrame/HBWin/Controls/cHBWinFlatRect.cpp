#include "HBFrame/HBWin/Controls/cHBWinFlatRect.h"

#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Controls/HBWinPassOn.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>

namespace
{
constexpr int kFlatRectDarkColorID = int(0xA8963FAD);
constexpr int kFlatRectLightColorID = 0x08963FAF;
constexpr uint32 kFlatRectBlack = 0x000000;
constexpr uint32 kFlatRectWhite = 0xFFFFFF;

uint32 PackRGB(uint8 red, uint8 green, uint8 blue)
{
    return (uint32(red) << 16) | (uint32(green) << 8) | blue;
}

bool IsEdgeIndex(int index)
{
    return index >= 0 && index < cIHBWinFlatRect::kEdgeCount;
}

// The control manager's bevel colour, or the fallback without one.
uint32 BevelColor(int id, uint32 fallback)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!controls)
        return fallback;
    uint8 red = 0, green = 0, blue = 0;
    controls->DefaultColor(id, red, green, blue);
    return PackRGB(red, green, blue);
}
} // namespace

cHBWinFlatRect::~cHBWinFlatRect()
{
    cHBWin::Shutdown();
}

// ---------------------------------------------------------------------------
// Outline

void cHBWinFlatRect::SetOutlineColor(int index, uint8 red, uint8 green, uint8 blue)
{
    if (IsEdgeIndex(index))
        mOutlineColors[size_t(index)] = PackRGB(red, green, blue);
}

void cHBWinFlatRect::GetOutlineColor(int index, uint8& red, uint8& green, uint8& blue)
{
    if (!IsEdgeIndex(index))
        return;
    uint32 packed = mOutlineColors[size_t(index)];
    red = uint8(packed >> 16);
    green = uint8(packed >> 8);
    blue = uint8(packed);
}

void cHBWinFlatRect::SetOutlineColor(uint8 red, uint8 green, uint8 blue)
{
    mOutlineColors.fill(PackRGB(red, green, blue));
}

void cHBWinFlatRect::SetOutlineColor(unsigned native)
{
    uint8 red = 0, green = 0, blue = 0;
    cIHBGraphicSystem* graphics = JX::GS();
    if (graphics && graphics->ConvertNativeValueToRGB(native, red, green, blue))
        SetOutlineColor(red, green, blue);
}

bool cHBWinFlatRect::SetOutlineColors(unsigned left, unsigned top, unsigned right, unsigned bottom)
{
    cIHBGraphicSystem* graphics = JX::GS();
    if (!graphics)
        return false;
    std::array<unsigned, kEdgeCount> natives{left, top, right, bottom};
    std::array<uint32, kEdgeCount> packed{};
    for (size_t edge = 0; edge < natives.size(); ++edge)
    {
        uint8 red = 0, green = 0, blue = 0;
        if (!graphics->ConvertNativeValueToRGB(natives[edge], red, green, blue))
            return false;
        packed[edge] = PackRGB(red, green, blue);
    }
    mOutlineColors = packed;
    return true;
}

void cHBWinFlatRect::GetOutlineColors(unsigned& left, unsigned& top, unsigned& right, unsigned& bottom)
{
    cIHBGraphicSystem* graphics = JX::GS();
    if (!graphics)
        return;
    auto native = [graphics](uint32 packed)
    { return graphics->ConvertRGBValueToNative(uint8(packed >> 16), uint8(packed >> 8), uint8(packed)); };
    left = native(mOutlineColors[EdgeLeft]);
    top = native(mOutlineColors[EdgeTop]);
    right = native(mOutlineColors[EdgeRight]);
    bottom = native(mOutlineColors[EdgeBottom]);
}

bool cHBWinFlatRect::SetOutlineFlags(int flags)
{
    mOutlineFlags = uint8(flags);
    if (!(mOutlineFlags & (OutlineRaised | OutlineSunken)))
        return true;
    uint32 dark = BevelColor(kFlatRectDarkColorID, kFlatRectBlack);
    uint32 light = BevelColor(kFlatRectLightColorID, kFlatRectWhite);
    bool raised = (mOutlineFlags & OutlineRaised) != 0;
    uint32 topLeft = raised ? light : dark;
    uint32 bottomRight = raised ? dark : light;
    mOutlineColors = {topLeft, topLeft, bottomRight, bottomRight};
    mOutlineFlags |= OutlineEdges;
    return true;
}

// ---------------------------------------------------------------------------
// Size

bool cHBWinFlatRect::SetSizeMode(int mode)
{
    mSizeMode = int8(mode);
    return true;
}

bool cHBWinFlatRect::AutoSize(const cJXRect& area)
{
    if (mSizeMode == SizeFixed)
        return true;
    if (mSizeMode < 0 || mSizeMode > kLastSizeMode)
        return false;
    cJXRect sized = GetArea();
    if (mSizeMode == SizeFollowRight || mSizeMode == SizeFollowLeftRight)
        sized.right = area.right;
    if (mSizeMode == SizeFollowBottom)
        sized.bottom = area.bottom;
    if (mSizeMode == SizeFollowLeftRight)
        sized.left = area.left;
    sized.bottom = std::max(sized.bottom, sized.top);
    sized.right = std::max(sized.right, sized.left);
    SetArea(sized);
    return true;
}

// ---------------------------------------------------------------------------
// Messages and painting

bool cHBWinFlatRect::DoMessage(cHBMessage& message)
{
    return HBWinPassOn::ToParent(*this, message);
}

bool cHBWinFlatRect::HBOnKeyDown(uint32 key, uint32 flags)
{
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyDown, key, flags, 0);
}

bool cHBWinFlatRect::HBOnKeyUp(uint32 key, uint32 flags)
{
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyUp, key, flags, 0);
}

bool cHBWinFlatRect::HBPaint()
{
    cHBWinSurface surface(*this, GetDrawArea());
    const cJXRect& area = surface.Area();
    if (!(mOutlineFlags & OutlineNoFill))
        surface.Fill(area, GetFillColorRGB());
    PaintEdges(surface);
    return true;
}

void cHBWinFlatRect::PaintEdges(cHBWinSurface& surface)
{
    const cJXRect& area = surface.Area();
    const int32 right = area.right - 1;
    const int32 bottom = area.bottom - 1;
    struct tEdgeLine
    {
        int flag;
        int edge;
        int32 x0, y0, x1, y1;
    };
    const tEdgeLine lines[] = {
        {OutlineLeft, EdgeLeft, area.left, area.top, area.left, bottom},
        {OutlineTop, EdgeTop, area.left, area.top, right, area.top},
        {OutlineRight, EdgeRight, right, area.top, right, bottom},
        {OutlineBottom, EdgeBottom, area.left, bottom, right, bottom},
    };
    for (const tEdgeLine& line : lines)
        if (mOutlineFlags & line.flag)
            surface.Line(line.x0, line.y0, line.x1, line.y1, mOutlineColors[size_t(line.edge)]);
}
