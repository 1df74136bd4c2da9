/*
 * Blends one colour over a rectangle of a buffer, in 32 level steps for 16-bit layouts and by a
 * weight of 0 to 256 for 32-bit 8888 pixels. AlphaFill clips first and AlphaFillNoClip locks and
 * fills; other formats stay unchanged and still give true.
 */
#include "HBFrame/Graphic/HBDraw/JXBufferClipping.h"
#include "HBFrame/Graphic/KorGL/HBAlphaBlt.h"
#include "HBFrame/Graphic/KorGL/HBAlphaPixels.h"
#include "HBFrame/Graphic/KorGL/cHBAlphaBufferLocks.h"

using namespace HBAlphaPixels;

namespace
{
// trunc(alpha x 256) kept within 0 to 256.
uint32 WeightFromAlpha(float alpha)
{
    const float scaled = alpha * 256.0f;
    // Written as a negated test so that NaN also ends up at weight 0 and never reaches the cast.
    // An alpha of 0.5 gives 128.
    if (!(scaled >= 1.0f))
        return 0;
    return scaled >= 256.0f ? 256 : uint32(scaled);
}

template <class tPixel> void ForEachFillPixel(const cJXRect& rect, tPixel pixel)
{
    // Right and bottom are exclusive, so an empty rectangle visits no pixel.
    for (int32 y = rect.top; y < rect.bottom; ++y)
        for (int32 x = rect.left; x < rect.right; ++x)
            pixel(x, y);
}
} // namespace

bool AlphaFillNoClip(uint32 color, float alpha, cIHBBuffer* buffer, const cJXRect& rect)
{
    if (!buffer || !IsInside(*buffer, rect))
        return false;
    cHBAlphaBufferLocks locks({buffer});
    if (!locks.Held())
        return false;
    const cSurface pixels = cSurface::Of(buffer);
    if (const cLayout16* layout = Layout16For(*buffer, true))
    {
        const uint32 level = LevelFromAlpha(alpha);
        ForEachFillPixel(rect,
                         [&](int32 x, int32 y)
                         {
                             uint16& pixel = pixels.Pixel16(x, y);
                             pixel = Blend16(*layout, color, pixel, level);
                         });
    }
    else if (buffer->GetColorType().type == cHBBufferColorType::kColorType8888 &&
             buffer->GetBitsPerPixel() == 32)
    {
        const uint32 weight = WeightFromAlpha(alpha);
        ForEachFillPixel(rect, [&](int32 x, int32 y)
                         { pixels.SetPixelWide(x, y, Blend32(pixels.PixelWide(x, y), color, weight)); });
    }
    return true;
}

bool AlphaFill(uint32 color, float alpha, cIHBBuffer* buffer, const cJXRect& rect, const cJXRect* clip)
{
    // The clipper trims a pair of rectangles; a fill has no source, so this copy is discarded.
    cJXRect source = rect;
    cJXRect clipped = rect;
    return buffer && GenericBufferClip(buffer, source, clipped, clip) &&
           AlphaFillNoClip(color, alpha, buffer, clipped);
}
