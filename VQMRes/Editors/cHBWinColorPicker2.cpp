/*
 * Draws a colour chooser and turns mouse positions into a colour. Recalculate lays out ring and
 * triangle from the window size, and the same layout serves painting and hit testing, so what is
 * drawn matches what is picked. A press on a shape starts a drag, each move updates either the
 * alpha and hue or the saturation and value, and Recompute then packs them into mColour and asks
 * for a repaint. PickColor wraps the control in a modal dialog and reads the colour once the
 * dialog has ended.
 */
#include "VQMRes/Editors/cHBWinColorPicker2.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <algorithm>
#include <cmath>

namespace
{
// Six sectors over a full turn, 6 / (2 * pi), so an angle in radians becomes a position among the
// hue's six sectors.
constexpr float kSectorsPerRadian = 0.9549304f;
constexpr float kHalfRootThree = 0.8660254f;
constexpr float kRootThree = 1.7320508f;
constexpr auto kPickerPaintLock =
    cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockAlphaBlitter);
constexpr auto kPickerFillLock =
    cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockEllipseFill);
constexpr int32 kGridSquare = 4;
constexpr uint32 kLightGrey = 224;
constexpr uint32 kDarkGrey = 192;
// The dialog's extent about the main window's centre.
constexpr int32 kDialogHalfWidth = 200;
constexpr int32 kDialogHalfHeight = 140;
// The control manager's kind of a general window.
constexpr unsigned kGeneralWindowKind = 0x88963E39;

// Rounds to the nearest step after clamping: 0.5 gives 128, and 1.2 gives 255 rather than spilling
// into the next channel when packed.
uint32 Channel(float unit)
{
    return uint32(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f);
}

uint32 Pack(uint32 alpha, uint32 red, uint32 green, uint32 blue)
{
    return alpha << 24 | red << 16 | green << 8 | blue;
}

uint32 ChannelOf(uint32 colour, int shift)
{
    return colour >> shift & 0xFF;
}
} // namespace

cHBWinColorPicker2::sGeometry cHBWinColorPicker2::Recalculate(int32 width, int32 height)
{
    sGeometry geometry;
    const int32 half = std::min(width, height) / 2;
    geometry.centreX = half;
    geometry.centreY = float(height) * 0.5f;
    geometry.outerRadius = half - 1;
    geometry.innerRadius = float(geometry.outerRadius) * 0.75f;
    geometry.left = int32(std::floor(float(half) - 0.5f * geometry.innerRadius));
    geometry.top = int32(std::floor(geometry.centreY - geometry.innerRadius * kHalfRootThree));
    geometry.right = geometry.left + int32(1.5f * geometry.innerRadius);
    geometry.bottom = geometry.top + int32(kRootThree * geometry.innerRadius);
    return geometry;
}

bool cHBWinColorPicker2::PointToAlphaHue(const sGeometry& geometry, int32 x, int32 y, sComponents& components,
                                         bool clamp)
{
    const float dx = float(x - geometry.centreX);
    // Window y grows downwards, so it is flipped to make hues run anticlockwise from red at the
    // right.
    const float dy = geometry.centreY - float(y);
    const float width = float(geometry.outerRadius) - geometry.innerRadius;
    // A window too small for a ring fails even when clamping, and components keep their old
    // content, as on every false return.
    if (width <= 0.0f)
        return false;
    // Opacity runs from 0 at the inner edge to 1 at the outer: with radii 75 and 100, a point 90
    // from the centre gives 0.6.
    float alpha = (std::sqrt(dx * dx + dy * dy) - geometry.innerRadius) / width;
    if ((alpha < 0.0f || alpha > 1.0f) && !clamp)
        return false;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    const float angle = std::atan2(dy, dx) * kSectorsPerRadian;
    const float whole = std::floor(angle);
    // atan2 gives negative angles below the centre, so 6 is added before the remainder: sector -1
    // becomes 5. Straight up is 1.5, thus sector 1 with f 0.5, which gives red 0.5, green 1, blue
    // 0.
    const int sector = (int(whole) + 6) % 6;
    const float f = angle - whole;
    const float hues[6][3] = {{1, f, 0}, {1 - f, 1, 0}, {0, 1, f}, {0, 1 - f, 1}, {f, 0, 1}, {1, 0, 1 - f}};
    components = {alpha, hues[sector][0], hues[sector][1], hues[sector][2]};
    return true;
}

bool cHBWinColorPicker2::PointToSV(const sGeometry& geometry, int32 x, int32 y, float& saturation,
                                   float& value, bool clamp)
{
    const bool inBox = x >= geometry.left && x < geometry.right && y >= geometry.top && y < geometry.bottom;
    // One less than the size, so that the last column and row of the box reach exactly 1.
    const float across = float(geometry.right - geometry.left - 1);
    const float down = float(geometry.bottom - geometry.top - 1);
    if ((!inBox && !clamp) || across <= 0.0f || down <= 0.0f)
        return false;
    const float u = float(x - geometry.left) / across;
    const float t = float(y - geometry.top) / down;
    // At u across, the triangle spans t from u / 2 to 1 - u / 2, narrowing to a point at the
    // right.
    if (!clamp && (t < 0.5f * u || t > 1.0f - 0.5f * u))
        return false;
    saturation = std::clamp(u, 0.0f, 1.0f);
    // Value is the share of the way down the column at u, whose height is 1 - u: u 0.5 and t 0.5
    // give 0.5. At the tip that height is zero, so value is set to 0 instead of dividing.
    value = saturation < 1.0f ? std::clamp((t - 0.5f * u) / (1.0f - u), 0.0f, 1.0f) : 0.0f;
    return true;
}

uint32 cHBWinColorPicker2::ComputeColor(const sComponents& components, float saturation, float value)
{
    // Value weighs only the grey part, so it has no effect at full saturation. Opaque red with
    // saturation and value 0.5 gives red 0.75 and the others 0.25, which packs to 0xFFBF4040.
    const float grey = (1.0f - saturation) * value;
    return Pack(Channel(components.alpha), Channel(components.red * saturation + grey),
                Channel(components.green * saturation + grey), Channel(components.blue * saturation + grey));
}

void cHBWinColorPicker2::SetColor(uint32 colour)
{
    // Kept exactly as given, so GetColor answers the same colour until a mouse press recomputes it
    // from the components.
    mColour = colour;
    mComponents.alpha = float(ChannelOf(colour, 24)) / 255.0f;
    const float channels[3] = {float(ChannelOf(colour, 16)) / 255.0f, float(ChannelOf(colour, 8)) / 255.0f,
                               float(ChannelOf(colour, 0)) / 255.0f};
    const float highest = std::max({channels[0], channels[1], channels[2]});
    const float lowest = std::min({channels[0], channels[1], channels[2]});
    mSaturation = highest - lowest;
    // A grey has no hue and would divide by zero below, so the hue falls back to red.
    if (mSaturation <= 0.0f)
    {
        mComponents.red = 1.0f;
        mComponents.green = mComponents.blue = 0.0f;
        mValue = 0.0f;
    }
    else
    {
        // Stretches the channels so that the lowest becomes 0 and the highest 1, the form the
        // ring's hues have.
        mComponents.red = (channels[0] - lowest) / mSaturation;
        mComponents.green = (channels[1] - lowest) / mSaturation;
        mComponents.blue = (channels[2] - lowest) / mSaturation;
        mValue = lowest / mSaturation;
    }
    InvalidateSelf();
}

void cHBWinColorPicker2::GridShades(uint32 colour, uint32& light, uint32& dark)
{
    const uint32 alpha = ChannelOf(colour, 24);
    const auto shade = [&](uint32 back)
    {
        // The squares are opaque, since the colour's alpha has already been blended in. Black at
        // alpha 128 gives 111 over the light grey and 95 over the dark one.
        uint32 packed = 0xFF000000;
        for (int shift : {16, 8, 0})
            packed |= ((ChannelOf(colour, shift) * alpha + back * (255 - alpha)) / 255) << shift;
        return packed;
    };
    light = shade(kLightGrey);
    dark = shade(kDarkGrey);
}

void cHBWinColorPicker2::FillWithTransparencyGrid(cIHBBuffer& buffer, const cJXRect& rectangle, uint32 colour)
{
    uint32 light = 0, dark = 0;
    GridShades(colour, light, dark);
    const auto native = [&](uint32 packed)
    { return buffer.ConvertRGBValueToNative(uint8(packed >> 16), uint8(packed >> 8), uint8(packed)); };
    if (!buffer.Lock(kPickerFillLock))
        return;
    // The whole area is filled light first, so only the dark squares need drawing after it.
    buffer.Fill(native(light), rectangle, nullptr);
    for (int32 y = rectangle.top; y < rectangle.bottom; y += kGridSquare)
        for (int32 x = rectangle.left; x < rectangle.right; x += kGridSquare)
            if (((x - rectangle.left) ^ (y - rectangle.top)) & kGridSquare)
                buffer.Fill(native(dark), x, y, std::min(x + kGridSquare, rectangle.right),
                            std::min(y + kGridSquare, rectangle.bottom), nullptr);
    buffer.Unlock(kPickerFillLock);
}

// Walks the rows of the outer circle, skips the inner hole and colours each remaining pixel by the
// same function that handles clicks. The offsets move window coordinates to buffer coordinates,
// and pixels outside the buffer are dropped.
void cHBWinColorPicker2::PaintRing(cIHBBuffer& buffer, int32 offsetX, int32 offsetY) const
{
    const sGeometry& g = mGeometry;
    const float outer = float(g.outerRadius), inner = g.innerRadius;
    const int32 width = int32(buffer.Width()), height = int32(buffer.Height());
    for (int32 i = int32(std::ceil(g.centreY - outer)); i < int32(std::ceil(g.centreY + outer)); ++i)
    {
        const float dy = float(i) - g.centreY;
        const float o = std::sqrt(std::max(outer * outer - dy * dy, 0.0f));
        // Above and below the inner circle the difference is negative; held at 0, it makes
        // holeFrom one more than holeTo, so nothing is skipped.
        const float w = std::sqrt(std::max(inner * inner - dy * dy, 0.0f));
        const int32 holeFrom = int32(std::ceil(float(g.centreX) - w));
        const int32 holeTo = int32(std::ceil(float(g.centreX) + w)) - 1;
        for (int32 j = int32(std::ceil(float(g.centreX) - o));
             j <= int32(std::ceil(float(g.centreX) + o)) - 2; ++j)
        {
            sComponents at;
            if ((j >= holeFrom && j <= holeTo) || !PointToAlphaHue(g, j, i, at, false))
                continue;
            // The opacity is shown by blending the hue over a grey grid, which follows window
            // coordinates and so stays put when the offset changes.
            const float back =
                ((i ^ j) & kGridSquare) == 0 ? float(kLightGrey) / 255.0f : float(kDarkGrey) / 255.0f;
            const auto mix = [&](float hue)
            { return uint8(Channel(hue * at.alpha + (1.0f - at.alpha) * back)); };
            const int32 x = j + offsetX, y = i + offsetY;
            if (x >= 0 && y >= 0 && x < width && y < height)
                buffer.SetPixel(uint32(x), uint32(y),
                                buffer.ConvertRGBValueToNative(mix(at.red), mix(at.green), mix(at.blue)));
        }
    }
}

void cHBWinColorPicker2::PaintTriangle(cIHBBuffer& buffer, int32 offsetX, int32 offsetY) const
{
    const sGeometry& g = mGeometry;
    const int32 rows = g.bottom - g.top, columns = g.right - g.left;
    const int32 width = int32(buffer.Width()), height = int32(buffer.Height());
    for (int32 n = 0; n < rows; ++n)
    {
        const float t = float(n) / float(rows);
        for (int32 m = 0; m < columns; ++m)
        {
            const float s = float(m) / float(columns);
            if (!(s * 0.5f < t && t < 1.0f - s * 0.5f))
                continue;
            // This is the grey part of ComputeColor on a 0 to 255 scale. The divisor 1.001 - s
            // stays clear of zero near the tip and darkens the grey only slightly: s and t of 0.5
            // give 63.6 instead of 63.75.
            const float grey = (255.0f - 255.0f * s) * ((t - 0.5f * s) / (1.001f - s));
            const auto channel = [&](float hue)
            { return uint8(std::clamp(hue * 255.0f * s + grey + 0.5f, 0.0f, 255.0f)); };
            const int32 x = g.left + m + offsetX, y = g.top + n + offsetY;
            if (x >= 0 && y >= 0 && x < width && y < height)
                buffer.SetPixel(uint32(x), uint32(y),
                                buffer.ConvertRGBValueToNative(channel(mComponents.red),
                                                               channel(mComponents.green),
                                                               channel(mComponents.blue)));
        }
    }
}

bool cHBWinColorPicker2::HBPaint()
{
    // Taken from the current size at each paint, so the layout follows a resized window.
    mGeometry = Recalculate(GetW(), GetH());
    cIHBBuffer* buffer = GetBufferToDrawTo();
    if (buffer && buffer->Lock(kPickerPaintLock))
    {
        const cJXRect& area = GetAreaToDrawTo();
        PaintRing(*buffer, area.left, area.top);
        PaintTriangle(*buffer, area.left, area.top);
        // Released before the swatch is drawn, because FillWithTransparencyGrid takes its own lock
        // with different flags.
        buffer->Unlock(kPickerPaintLock);
        const cJXRect swatch{area.left + 2 * mGeometry.outerRadius + 4, area.top, area.right, area.bottom};
        FillWithTransparencyGrid(*buffer, swatch, mColour);
    }
    return cHBWin::HBPaint();
}

// Must follow every change of components, saturation or value, as mColour is what GetColor and the
// swatch use.
void cHBWinColorPicker2::Recompute()
{
    mColour = ComputeColor(mComponents, mSaturation, mValue);
    InvalidateSelf();
}

bool cHBWinColorPicker2::HBOnMouseDownL(int32 x, int32 y, uint32)
{
    mGeometry = Recalculate(GetW(), GetH());
    // Without clamping, a press counts only on the ring or in the triangle; a miss writes nothing,
    // so the colour stays and no drag begins.
    if (PointToAlphaHue(mGeometry, x, y, mComponents, false))
        mbRingDrag = true;
    else if (PointToSV(mGeometry, x, y, mSaturation, mValue, false))
        mbTriangleDrag = true;
    else
        return true;
    Recompute();
    HBSetCapture();
    return true;
}

bool cHBWinColorPicker2::HBOnMouseMove(int32 x, int32 y, uint32)
{
    // The shape pressed first keeps the drag, and clamping holds the point at its edge: moving
    // beyond the ring keeps alpha at 1 while the hue still follows the angle.
    if (mbRingDrag)
        PointToAlphaHue(mGeometry, x, y, mComponents, true);
    else if (mbTriangleDrag)
        PointToSV(mGeometry, x, y, mSaturation, mValue, true);
    else
        return true;
    Recompute();
    return true;
}

bool cHBWinColorPicker2::HBOnMouseUpL(int32, int32, uint32)
{
    mbRingDrag = mbTriangleDrag = false;
    HBReleaseCapture();
    return true;
}

uint32 cHBWinColorPicker2::PickColor(uint32 colour)
{
    cIHBWinMgr* windows = JX::WM();
    cIHBWinCtrlMgr* controls = JX::WCM();
    cIHBWin* main = windows ? windows->GetMainWindow() : nullptr;
    cJXAutoRefCount<cIHBWinGen> dialog;
    // Without a main window, a control manager or a dialog, the caller gets its own colour back.
    if (!main || !controls ||
        !controls->CreateCtrl(kGeneralWindowKind, cIHBWinGen::kIID, dialog.AsPPVoidParam()) || !dialog)
        return colour;
    cIHBWin* window = dialog->AsIHBWin();
    const int32 middleX = main->GetW() / 2, middleY = main->GetH() / 2;
    window->SetArea(middleX - kDialogHalfWidth, middleY - kDialogHalfHeight, middleX + kDialogHalfWidth - 1,
                    middleY + kDialogHalfHeight - 1);
    window->SetCaption(cJXString("Pick color"));
    main->ChildAdd(window);
    // This reference keeps the picker alive after the dialog is taken off the main window, so its
    // colour can still be read at the end.
    cJXAutoRefCount<cHBWinColorPicker2> picker(new cHBWinColorPicker2);
    cJXRect user;
    dialog->GetUserArea(user);
    picker->SetArea(user);
    window->ChildAdd(picker);
    window->SetFlag(cIHBWin::PBuff, true);
    window->SetFlag(cIHBWin::PBuffTrans, false);
    picker->SetColor(colour);
    // The modal result is not looked at: the picker's current colour is returned however the
    // dialog was ended.
    windows->DoModalWin(window);
    main->ChildDelete(window);
    return picker->GetColor();
}
