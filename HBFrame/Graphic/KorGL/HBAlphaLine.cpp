/*
 * Draws lines one pixel wide into a buffer, blending the pixels beside a sloped path so that it
 * looks smooth. DrawLineAntialiased cuts the line to the clip and buffer area and hands it to
 * DrawLineAntialiasedNoClip, which locks the buffer if needed and wraps it in a cLinePixels.
 * DrawLinePixels then picks a straight, steep or shallow walk by the slope. The lock must come
 * before the cLinePixels, whose constructor copies the address of the pixels.
 */
#include "HBFrame/Graphic/HBDraw/JXBufferClipping.h"
#include "HBFrame/Graphic/KorGL/HBAlphaBlt.h"
#include "HBFrame/Graphic/KorGL/HBAlphaPixels.h"
#include "HBFrame/Graphic/KorGL/cHBAlphaBufferLocks.h"

#include <cstdlib>
#include <optional>
#include <utility>

using namespace HBAlphaPixels;

namespace
{
constexpr int32 kAntialiasedMode = 1;

// Sets and blends the line's pixels in a locked 16-, 24- or 32-bit buffer:
// 16-bit pixels take the colour's low 16 bits and blend through the 5-bit
// table, wider ones the whole colour and 8-bit weights (888 and 8888 only).
class cLinePixels
{
public:
    cLinePixels(cIHBBuffer* buffer, uint32 color)
        : mPixels(cSurface::Of(buffer)), mColor(color), mpLayout(Layout16For(*buffer, true)),
          mbBlendsWide(buffer->GetBitsPerPixel() != 16 &&
                       (buffer->GetColorType().type == cHBBufferColorType::kColorType888 ||
                        buffer->GetColorType().type == cHBBufferColorType::kColorType8888))
    {
    }

    void Set(int32 x, int32 y) const
    {
        if (mPixels.bytesPerPixel == 2)
            mPixels.Pixel16(x, y) = uint16(mColor);
        else
            mPixels.SetPixelWide(x, y, mColor);
    }

    // The pair of pixels across the line's path: the first gets the
    // complement of the error's fraction, the second the fraction.
    void BlendPair(int32 x1, int32 y1, int32 x2, int32 y2, uint16 error) const
    {
        // A 16-bit type without a layout, or a wide type other than 888 and 8888, passes both
        // tests by and its pixels stay unchanged.
        if (mpLayout)
        {
            // The top 5 bits pick the table level: error 26214 gives 12, so the pair gets levels
            // 19 and 12.
            const uint32 fraction = error >> 11;
            Blend16At(x1, y1, 31 - fraction);
            Blend16At(x2, y2, fraction);
        }
        else if (mbBlendsWide)
        {
            const uint32 fraction = error >> 8;
            // For a value of 0 to 255 the XOR equals 255 - fraction: 64 gives 191.
            BlendWideAt(x1, y1, fraction ^ 255);
            BlendWideAt(x2, y2, fraction);
        }
    }

private:
    void Blend16At(int32 x, int32 y, uint32 level) const
    {
        uint16& pixel = mPixels.Pixel16(x, y);
        pixel = Blend16(*mpLayout, mColor, pixel, level);
    }
    void BlendWideAt(int32 x, int32 y, uint32 weight) const
    {
        mPixels.SetPixelWide(x, y, Blend32(mPixels.PixelWide(x, y), mColor, weight));
    }

    cSurface mPixels;
    uint32 mColor;
    const cLayout16* mpLayout;
    bool mbBlendsWide;
};

// Both end points are included. The line must be horizontal, vertical or exactly diagonal, or the
// walk would miss (x2, y2) and never stop; a single point has steps of 0 and is set once.
void DrawStraight(const cLinePixels& pixels, int32 x1, int32 y1, int32 x2, int32 y2)
{
    const int32 stepX = x1 == x2 ? 0 : (x2 > x1 ? 1 : -1);
    const int32 stepY = y1 == y2 ? 0 : (y2 > y1 ? 1 : -1);
    for (int32 x = x1, y = y1;; x += stepX, y += stepY)
    {
        pixels.Set(x, y);
        if (x == x2 && y == y2)
            break;
    }
}

// Adds the step to the 16-bit error word; true when it wrapped.
bool Advance(uint16& error, uint16 step)
{
    const uint16 before = error;
    error = uint16(error + step);
    // A sum past 65535 loses 65536 and so ends below its old value: 52428 + 26214 gives 13106.
    return error < before;
}

// From the upper end point (x1, y1) down to (x2, y2), end points excluded.
void DrawSteep(const cLinePixels& pixels, int32 x1, int32 y1, int32 x2, int32 y2)
{
    const int32 side = x2 > x1 ? 1 : -1;
    const int32 height = y2 - y1;
    // The sideways move per row in 65536ths. It fits 16 bits only because the width is smaller
    // than the height: (0, 0) to (2, 5) gives 131072 / 5 = 26214.
    const uint16 step = uint16((uint32(std::abs(x2 - x1)) << 16) / uint32(height));
    uint16 error = 0;
    int32 x = x1;
    for (int32 y = y1 + 1; y < y2; ++y)
    {
        if (Advance(error, step))
            x += side;
        // The step is rounded down, so before the last row x is still at least one column short of
        // x2, and x + side stays within the line's bounding box.
        pixels.BlendPair(x, y, x + side, y, error);
    }
}

void DrawShallow(const cLinePixels& pixels, int32 x1, int32 y1, int32 x2, int32 y2)
{
    const int32 side = x2 > x1 ? 1 : -1;
    const int32 width = std::abs(x2 - x1);
    // The same scheme with the axes exchanged: (0, 0) to (4, 1) gives 16384, so the wide weights
    // of the lower pixel are 64, 128 and 192.
    const uint16 step = uint16((uint32(y2 - y1) << 16) / uint32(width));
    uint16 error = 0;
    int32 y = y1;
    for (int32 x = x1 + side; x != x2; x += side)
    {
        if (Advance(error, step))
            ++y;
        pixels.BlendPair(x, y, x, y + 1, error);
    }
}

void DrawLinePixels(const cLinePixels& pixels, int32 x1, int32 y1, int32 x2, int32 y2)
{
    if (x1 == x2 || y1 == y2)
        return DrawStraight(pixels, x1, y1, x2, y2);
    // Both sloped walks expect to go downwards; the swap also keeps the height positive for their
    // divisions.
    if (y1 > y2)
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    pixels.Set(x1, y1);
    const int32 width = std::abs(x2 - x1);
    const int32 height = y2 - y1;
    // A diagonal needs its own case, as its step of 65536 would become 0 in 16 bits. Setting the
    // end points twice does no harm, since Set overwrites.
    if (width == height)
        DrawStraight(pixels, x1, y1, x2, y2);
    else if (height > width)
        DrawSteep(pixels, x1, y1, x2, y2);
    else
        DrawShallow(pixels, x1, y1, x2, y2);
    pixels.Set(x2, y2);
}

bool IsPointInside(const cIHBBuffer& buffer, int32 x, int32 y)
{
    return x >= 0 && y >= 0 && uint32(x) < buffer.Width() && uint32(y) < buffer.Height();
}
} // namespace

bool DrawLineAntialiasedNoClip(cIHBBuffer* buffer, int32 x1, int32 y1, int32 x2, int32 y2, uint32 color,
                               int32 mode)
{
    if (!buffer)
        return false;
    if (mode != kAntialiasedMode)
        return buffer->DrawLine(x1, y1, x2, y2, int32(color), uint32(mode));
    // With both end points inside, each pixel of the walks is inside too, so no later check is
    // made per pixel.
    if (!IsPointInside(*buffer, x1, y1) || !IsPointInside(*buffer, x2, y2))
        return false;
    // A buffer locked by the caller stays locked, and unlocked here only
    // when locked here.
    std::optional<cHBAlphaBufferLocks> locks;
    if (!buffer->IsLocked())
    {
        locks.emplace(std::initializer_list<cIHBBuffer*>{buffer});
        if (!locks->Held())
            return false;
    }
    const uint32 bits = buffer->GetBitsPerPixel();
    // Other depths draw nothing and still return true.
    if (bits == 16 || bits == 24 || bits == 32)
        DrawLinePixels(cLinePixels(buffer, color), x1, y1, x2, y2);
    return true;
}

bool DrawLineAntialiased(cIHBBuffer* buffer, int32 x1, int32 y1, int32 x2, int32 y2, uint32 color, int32 mode,
                         const cJXRect* clip)
{
    if (!buffer)
        return false;
    // The clip rectangle is used in antialiased mode only.
    if (mode != kAntialiasedMode)
        return buffer->DrawLine(x1, y1, x2, y2, int32(color), uint32(mode));
    cJXRect area = buffer->GetBufferArea();
    if (clip)
        area = {std::max(area.left, clip->left), std::max(area.top, clip->top),
                std::min(area.right, clip->right), std::min(area.bottom, clip->bottom)};
    if (area.IsEmpty())
        return true;
    // The area excludes its right and bottom edges while the line's limits are inclusive, hence
    // the - 1: a width of 640 ends at column 639.
    if (!ClipLineToRect(x1, y1, x2, y2, area.left, area.top, area.right - 1, area.bottom - 1))
        return true;
    return DrawLineAntialiasedNoClip(buffer, x1, y1, x2, y2, color, mode);
}
