/*
 * Blends, shades and table-maps straight into the pixels of 16-bit destination buffers. A clipping
 * form trims copies of the caller's rectangle and position, then passes them to its NoClip
 * counterpart. The NoClip work ends in WalkBlit, or in WalkStretch for 2 x 2 shading; both check
 * the rectangles, lock the buffers and run the loop, and WalkBlit takes the per-pixel operation as
 * a lambda. A true result means the call was accepted, not that pixels changed, since a
 * destination without a suitable layout is left alone and still gives true. The lookup tables are
 * shared, so InitAlphaSystem has to run before the first blit.
 */
#include "HBFrame/Graphic/HBDraw/JXBufferClipping.h"
#include "HBFrame/Graphic/KorGL/HBAlphaBlt.h"
#include "HBFrame/Graphic/KorGL/HBAlphaPixels.h"
#include "HBFrame/Graphic/KorGL/cHBAlphaBufferLocks.h"

#include <array>

using namespace HBAlphaPixels;

namespace
{
// The source pixel value that is skipped: the colour key's low 16 bits.
struct cSourceKey
{
    // Kept apart from the key because 0 is itself a possible key value; a default-made key skips
    // nothing.
    bool active = false;
    uint16 key = 0;

    static cSourceKey Of(const cIHBBuffer& source)
    {
        uint32 key = 0;
        // Both answers are needed: a buffer with transparency switched off, or one that yields no
        // key colour, gives an inactive key, so all its pixels are drawn.
        if (!source.GetTransparency() || !source.GetTransparentColor(key))
            return {};
        // Pixels are compared as 16-bit values, so higher bits of the key are dropped: 0x1F81F
        // would match a pixel of 0xF81F.
        return {true, uint16(key)};
    }
    bool Skips(uint16 pixel) const { return active && pixel == key; }
};

// The up to two buffers read at the source rectangle, in argument order.
using tSources = std::array<cSurface, 2>;

// Accepts null because callers evaluate it as an argument of WalkBlit, before WalkBlit has had the
// chance to reject a null destination. A null result makes the blit succeed without drawing.
const cLayout16* BlendLayout(const cIHBBuffer* destination)
{
    return destination ? Layout16For(*destination, false) : nullptr;
}

// Any 16-bit destination: the shade-table blits index whole pixels.
const cLayout16* AnySixteenBit(const cIHBBuffer* destination)
{
    // The layout returned here only signals that drawing may go ahead; the lambda in
    // ShadeBltConstAlphaNoClip ignores it, so 555 is handed out for 565 destinations too.
    return destination && destination->GetBitsPerPixel() == 16 ? &kLayout555 : nullptr;
}

// The frame every NoClip blit shares: the rectangles must lie inside their
// buffers; the buffers are locked in the order given; without a layout the
// pixels stay as they are. Then pixel(layout, destination pixel, sources,
// source x, source y) runs for each pixel, rows top to bottom.
template <class tPixel>
bool WalkBlit(std::initializer_list<cIHBBuffer*> lockOrder, cIHBBuffer* destination,
              std::initializer_list<cIHBBuffer*> sources, const cJXRect& sourceRect, const cJXPoint& point,
              const cLayout16* layout, tPixel pixel)
{
    // All checks come before locking, so a rejected call touches no buffer. The destination area
    // has the size of the source rectangle, moved to the point.
    if (!destination || !IsInside(*destination, PlacedAt(point, sourceRect)))
        return false;
    // One rectangle serves all the sources, so a level map has to cover the same coordinates as
    // the colour source it goes with. This loop is also where a null map or mask is refused.
    for (cIHBBuffer* source : sources)
        if (!source || !IsInside(*source, sourceRect))
            return false;
    // The lock object lives until the function returns, so the surfaces taken below stay covered
    // for the whole loop and each early return releases what was locked.
    cHBAlphaBufferLocks locks(lockOrder);
    if (!locks.Held())
        return false;
    // An unsupported destination format is not an error to the caller. It is tested after the
    // locks, so a failed lock gives false even for such a format.
    if (!layout)
        return true;
    // Slots follow the order of the sources list, not of the lock list, and the lambdas index them
    // by that order. There are two slots, so a caller must not list more than two sources.
    tSources from{};
    size_t index = 0;
    for (cIHBBuffer* source : sources)
        from[index++] = cSurface::Of(source);
    const cSurface to = cSurface::Of(destination);
    // Offsets run from zero and are added to both origins. With a source rectangle starting at (5,
    // 10) and the point (100, 50), row 2, column 3 reads (8, 12) and writes (103, 52). An empty
    // rectangle draws nothing and gives true.
    for (int32 row = 0; row < sourceRect.Height(); ++row)
        for (int32 column = 0; column < sourceRect.Width(); ++column)
            pixel(*layout, to.Pixel16(point.x + column, point.y + row), from, sourceRect.left + column,
                  sourceRect.top + row);
    return true;
}

// Clips the destination rectangle at the point to the destination buffer and
// the clip, moving the source rectangle and the point along.
bool ClipPlacement(cIHBBuffer* destination, cJXRect& sourceRect, cJXPoint& point, const cJXRect* clip)
{
    if (!destination)
        return false;
    cJXRect placed = PlacedAt(point, sourceRect);
    if (!GenericBufferClip(destination, sourceRect, placed, clip))
        return false;
    // The point has to follow the clipped rectangle: if three columns are cut from the left, both
    // the reading and the writing start three columns further right, and the image does not shift.
    point = {placed.left, placed.top};
    return true;
}

// The stretched forms' clipping: afterwards the destination's width and
// height are even.
bool ClipStretch(cIHBBuffer* destination, cJXRect& mapRect, cJXRect& destinationRect, const cJXRect* clip)
{
    if (!destination || !GenericBufferClipStretch(destination, mapRect, destinationRect, clip))
        return false;
    // Blocks are two pixels wide and high, so an odd last column or row is given up: a width of 7
    // becomes 6, which then matches a map width of 3 in WalkStretch. The map rectangle is not
    // changed here.
    destinationRect.right -= destinationRect.Width() & 1;
    destinationRect.bottom -= destinationRect.Height() & 1;
    return true;
}

// The shade level pulled towards 15 by the alpha; at 1 it stays as it is.
uint32 ShadeLevelWithAlpha(uint8 shade, float alpha)
{
    // A negative or huge product counts as 31, which keeps the shade level.
    const float scaled = alpha * 31.0f;
    // The range test comes before the cast because converting a negative, oversized or NaN float
    // to an unsigned integer is undefined. An alpha of 0.5 gives 15.5 and so level 15; an alpha of
    // 1 gives 31.0, which fails the upper test and takes the 31 branch.
    const uint32 alphaLevel = scaled >= 0.0f && scaled < 31.0f ? uint32(scaled) : 31;
    return shadeAlphaModificationTable[LevelFromByte(shade)][alphaLevel];
}

// Each map byte shades a 2 x 2 block of the destination; a destination that
// is not twice the map's width draws nothing, and only map rows inside the
// map rectangle are read.
bool WalkStretch(cIHBBuffer* destination, cIHBBuffer* shadeMap, float alpha, const cJXRect& mapRect,
                 const cJXRect& destinationRect)
{
    if (!destination || !shadeMap || !IsInside(*destination, destinationRect) ||
        !IsInside(*shadeMap, mapRect))
        return false;
    cHBAlphaBufferLocks locks({destination, shadeMap});
    if (!locks.Held())
        return false;
    const cLayout16* layout = BlendLayout(destination);
    // Checked after clipping, so a clip that leaves the two widths out of step makes the call draw
    // nothing, yet still return true.
    if (!layout || destinationRect.Width() != 2 * mapRect.Width())
        return true;
    const cSurface to = cSurface::Of(destination);
    const cSurface map = cSurface::Of(shadeMap);
    // Heights need not match as widths do. A destination 10 high offers 5 block rows; with a map 4
    // high only 4 are drawn and the last two pixel rows stay as they are.
    const int32 rows = std::min(destinationRect.Height() / 2, mapRect.Height());
    for (int32 row = 0; row < rows; ++row)
        for (int32 column = 0; column < mapRect.Width(); ++column)
        {
            const uint32 level =
                ShadeLevelWithAlpha(map.Byte(mapRect.left + column, mapRect.top + row), alpha);
            // Level 15 is the neutral shade, so the whole block is skipped without reading or
            // writing its four pixels.
            if (level == 15)
                continue;
            // Map column 3 covers destination columns 6 and 7, counted from the left edge of the
            // destination rectangle.
            const int32 x = destinationRect.left + 2 * column;
            const int32 y = destinationRect.top + 2 * row;
            for (int32 dy = 0; dy < 2; ++dy)
                for (int32 dx = 0; dx < 2; ++dx)
                {
                    uint16& pixel = to.Pixel16(x + dx, y + dy);
                    pixel = Shade16(*layout, pixel, level);
                }
        }
    return true;
}
} // namespace

bool AlphaBltNoClip(cIHBBuffer* source, cIHBBuffer* destination, cIHBBuffer* levelMap,
                    const cJXRect& sourceRect, const cJXPoint& destinationPoint)
{
    // The key is read from the source before WalkBlit runs its own null checks, so null has to be
    // caught here first.
    if (!source)
        return false;
    const cSourceKey key = cSourceKey::Of(*source);
    // The level map is locked last but read as from[1], because it stands second in the sources
    // list.
    return WalkBlit({source, destination, levelMap}, destination, {source, levelMap}, sourceRect,
                    destinationPoint, BlendLayout(destination),
                    [&](const cLayout16& layout, uint16& pixel, const tSources& from, int32 x, int32 y)
                    {
                        const uint16 value = from[0].Pixel16(x, y);
                        // The colour key wins over the level map: a keyed pixel leaves the
                        // destination untouched even where the map holds 31.
                        if (!key.Skips(value))
                            pixel = Blend16(layout, value, pixel, LevelFromByte(from[1].Byte(x, y)));
                    });
}

bool AlphaBlt(cIHBBuffer* source, cIHBBuffer* destination, cIHBBuffer* levelMap, const cJXRect& sourceRect,
              const cJXPoint& destinationPoint, const cJXRect* clip)
{
    cJXRect from = sourceRect;
    cJXPoint to = destinationPoint;
    // The order matters: the NoClip form must see the trimmed copies, and it is not called at all
    // when clipping reports failure.
    return ClipPlacement(destination, from, to, clip) &&
           AlphaBltNoClip(source, destination, levelMap, from, to);
}

bool AlphaBltConstAlphaNoClip(cIHBBuffer* source, cIHBBuffer* destination, float alpha,
                              const cJXRect& sourceRect, const cJXPoint& destinationPoint)
{
    if (!source)
        return false;
    const cSourceKey key = cSourceKey::Of(*source);
    // Worked out once, since one level holds for the whole rectangle; the lambda captures it.
    const uint32 level = LevelFromAlpha(alpha);
    return WalkBlit({source, destination}, destination, {source}, sourceRect, destinationPoint,
                    BlendLayout(destination),
                    [&](const cLayout16& layout, uint16& pixel, const tSources& from, int32 x, int32 y)
                    {
                        const uint16 value = from[0].Pixel16(x, y);
                        if (!key.Skips(value))
                            pixel = Blend16(layout, value, pixel, level);
                    });
}

bool AlphaBltConstAlpha(cIHBBuffer* source, cIHBBuffer* destination, float alpha, const cJXRect& sourceRect,
                        const cJXPoint& destinationPoint, const cJXRect* clip)
{
    cJXRect from = sourceRect;
    cJXPoint to = destinationPoint;
    return ClipPlacement(destination, from, to, clip) &&
           AlphaBltConstAlphaNoClip(source, destination, alpha, from, to);
}

bool AlphaBltConstSourceNoClip(uint32 color, cIHBBuffer* destination, cIHBBuffer* levelMap,
                               const cJXRect& mapRect, const cJXPoint& destinationPoint)
{
    // The colour is constant, so no colour key applies; a map byte of 0 is the way to leave a
    // pixel alone.
    return WalkBlit({destination, levelMap}, destination, {levelMap}, mapRect, destinationPoint,
                    BlendLayout(destination),
                    [&](const cLayout16& layout, uint16& pixel, const tSources& from, int32 x, int32 y)
                    { pixel = Blend16(layout, color, pixel, LevelFromByte(from[0].Byte(x, y))); });
}

bool AlphaBltConstSource(uint32 color, cIHBBuffer* destination, cIHBBuffer* levelMap, const cJXRect& mapRect,
                         const cJXPoint& destinationPoint, const cJXRect* clip)
{
    cJXRect from = mapRect;
    cJXPoint to = destinationPoint;
    return ClipPlacement(destination, from, to, clip) &&
           AlphaBltConstSourceNoClip(color, destination, levelMap, from, to);
}

bool ShadeBltConstAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                              const cJXPoint& destinationPoint, const uint16* pixelTable)
{
    // The destination is tested here as well as in WalkBlit because its colour type is read before
    // that call.
    if (!pixelTable || !destination)
        return false;
    // Bit 15 of a 555 or 1555 pixel carries no colour.
    const uint32 type = destination->GetColorType().type;
    // Without the mask, two 555 pixels that differ only in bit 15 would use different table
    // entries: 0xFFFF is looked up as 0x7FFF. In other 16-bit formats all bits count, so the table
    // must then hold 65536 entries.
    const uint32 indexMask =
        type == cHBBufferColorType::kColorType555 || type == cHBBufferColorType::kColorType1555 ? 0x7FFF
                                                                                                : 0xFFFF;
    return WalkBlit({destination, mask}, destination, {mask}, maskRect, destinationPoint,
                    AnySixteenBit(destination),
                    [&](const cLayout16&, uint16& pixel, const tSources& from, int32 x, int32 y)
                    {
                        // The mask is a plain on/off switch here; a byte of 1 and a byte of 255
                        // have the same effect.
                        if (from[0].Byte(x, y) != 0)
                            pixel = pixelTable[pixel & indexMask];
                    });
}

bool ShadeBltConstAlpha(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                        const cJXPoint& destinationPoint, const uint16* pixelTable, const cJXRect* clip)
{
    cJXRect from = maskRect;
    cJXPoint to = destinationPoint;
    return ClipPlacement(destination, from, to, clip) &&
           ShadeBltConstAlphaNoClip(destination, mask, from, to, pixelTable);
}

bool ShadowBlitConstAlpha(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                          const cJXPoint& destinationPoint, const cJXRect* clip)
{
    // Runs the same masked lookup as a caller's table would, with defaultShadowTable supplying the
    // new pixel values.
    return ShadeBltConstAlpha(destination, mask, maskRect, destinationPoint, defaultShadowTable, clip);
}

bool ShadowBlitConstAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                                const cJXPoint& destinationPoint)
{
    return ShadeBltConstAlphaNoClip(destination, mask, maskRect, destinationPoint, defaultShadowTable);
}

bool BrightBlitConstAlpha(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                          const cJXPoint& destinationPoint, const cJXRect* clip)
{
    // Differs from the shadow form only in the table, so clipping, mask and format rules stay
    // shared.
    return ShadeBltConstAlpha(destination, mask, maskRect, destinationPoint, defaultBrightTable, clip);
}

bool BrightBlitConstAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                                const cJXPoint& destinationPoint)
{
    return ShadeBltConstAlphaNoClip(destination, mask, maskRect, destinationPoint, defaultBrightTable);
}

bool ShadeBltWithAdditionalAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap, float alpha,
                                       const cJXRect& mapRect, const cJXPoint& destinationPoint)
{
    return WalkBlit({destination, shadeMap}, destination, {shadeMap}, mapRect, destinationPoint,
                    BlendLayout(destination),
                    [&](const cLayout16& layout, uint16& pixel, const tSources& from, int32 x, int32 y)
                    {
                        // The alpha is applied for each map byte, so a shade other than 15 can
                        // also end up at 15 and is then skipped.
                        const uint32 level = ShadeLevelWithAlpha(from[0].Byte(x, y), alpha);
                        if (level != 15)
                            pixel = Shade16(layout, pixel, level);
                    });
}

bool ShadeBltWithAdditionalAlpha(cIHBBuffer* destination, cIHBBuffer* shadeMap, float alpha,
                                 const cJXRect& mapRect, const cJXPoint& destinationPoint,
                                 const cJXRect* clip)
{
    cJXRect from = mapRect;
    cJXPoint to = destinationPoint;
    return ClipPlacement(destination, from, to, clip) &&
           ShadeBltWithAdditionalAlphaNoClip(destination, shadeMap, alpha, from, to);
}

bool ShadeBltNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
                    const cJXPoint& destinationPoint)
{
    // A shade level of 15 keeps the pixel, whatever the alpha.
    return ShadeBltWithAdditionalAlphaNoClip(destination, shadeMap, 1.0f, mapRect, destinationPoint);
}

bool ShadeBlt(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
              const cJXPoint& destinationPoint, const cJXRect* clip)
{
    return ShadeBltWithAdditionalAlpha(destination, shadeMap, 1.0f, mapRect, destinationPoint, clip);
}

bool ShadeBltStretchNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
                           const cJXRect& destinationRect)
{
    return ShadeBltStretchWithAdditionalAlphaNoClip(destination, shadeMap, 1.0f, mapRect, destinationRect);
}

bool ShadeBltStretch(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
                     const cJXRect& destinationRect, const cJXRect* clip)
{
    cJXRect from = mapRect;
    cJXRect to = destinationRect;
    return ClipStretch(destination, from, to, clip) && ShadeBltStretchNoClip(destination, shadeMap, from, to);
}

bool ShadeBltStretchWithAdditionalAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap, float alpha,
                                              const cJXRect& mapRect, const cJXRect& destinationRect)
{
    return WalkStretch(destination, shadeMap, alpha, mapRect, destinationRect);
}

bool ShadeBltStretchWithAdditionalAlpha(cIHBBuffer* destination, cIHBBuffer* shadeMap, float alpha,
                                        const cJXRect& mapRect, const cJXRect& destinationRect,
                                        const cJXRect* clip)
{
    cJXRect from = mapRect;
    cJXRect to = destinationRect;
    return ClipStretch(destination, from, to, clip) &&
           ShadeBltStretchWithAdditionalAlphaNoClip(destination, shadeMap, alpha, from, to);
}

bool AlphaBltSelfAlphaNoClip(cIHBBuffer* source, cIHBBuffer* destination, const cJXRect& sourceRect,
                             const cJXPoint& destinationPoint)
{
    if (!source)
        return false;
    const cSourceKey key = cSourceKey::Of(*source);
    return WalkBlit({source, destination}, destination, {source}, sourceRect, destinationPoint,
                    BlendLayout(destination),
                    [&](const cLayout16& layout, uint16& pixel, const tSources& from, int32 x, int32 y)
                    {
                        const uint16 value = from[0].Pixel16(x, y);
                        // The low five bits serve both as colour and as level: a source pixel of
                        // 0x7C10 blends at level 16, and one whose low five bits are zero leaves
                        // the destination as it was.
                        if (!key.Skips(value))
                            pixel = Blend16(layout, value, pixel, value & 31u);
                    });
}

bool AlphaBltSelfAlpha(cIHBBuffer* source, cIHBBuffer* destination, const cJXRect& sourceRect,
                       const cJXPoint& destinationPoint, const cJXRect* clip)
{
    cJXRect from = sourceRect;
    cJXPoint to = destinationPoint;
    return ClipPlacement(destination, from, to, clip) &&
           AlphaBltSelfAlphaNoClip(source, destination, from, to);
}

bool AlphaBltHalfAlphaVariableSource1ConstSource2NoClip(cIHBBuffer* source, cIHBBuffer* destination, uint32,
                                                        const cJXRect& sourceRect,
                                                        const cJXPoint& destinationPoint)
{
    if (!source)
        return false;
    const cSourceKey key = cSourceKey::Of(*source);
    // The layout goes unused in the lambda but still decides which destinations are changed: one
    // without a blend layout is not cleared.
    return WalkBlit({source, destination}, destination, {source}, sourceRect, destinationPoint,
                    BlendLayout(destination),
                    [&](const cLayout16&, uint16& pixel, const tSources& from, int32 x, int32 y)
                    {
                        // The source acts only as a stencil. Writing 0 clears the whole 16-bit
                        // value, including bit 15.
                        if (!key.Skips(from[0].Pixel16(x, y)))
                            pixel = 0;
                    });
}

bool AlphaBltHalfAlphaVariableSource1ConstSource2(cIHBBuffer* source, cIHBBuffer* destination, uint32 color,
                                                  const cJXRect& sourceRect, const cJXPoint& destinationPoint,
                                                  const cJXRect* clip)
{
    cJXRect from = sourceRect;
    cJXPoint to = destinationPoint;
    return ClipPlacement(destination, from, to, clip) &&
           AlphaBltHalfAlphaVariableSource1ConstSource2NoClip(source, destination, color, from, to);
}
