/*
 * Draws one buffer onto another tiled, stretched or as a nine-cell frame. The tiled and stretched
 * calls first ask whether the destination is a draw context seen as a buffer; if so the context
 * does the work, otherwise the pixels are copied here. Both pixel paths first cut the destination
 * to its drawn area and do their position sums in 64 bits. The frame calls let ForEachNineCell
 * choose the cells and then tile or copy each one.
 */
#include "HBFrame/Graphic/HBDraw/cBufferPixelLock.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBBufferShader.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContextAsBuffer.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupportRects.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <vector>

namespace
{
// The remainder from 0 to modulus - 1, for negative values too.
int64 WrapInto(int64 value, int64 modulus)
{
    // In C++ the remainder takes the sign of the dividend: -3 % 8 is -3, which becomes 5 here. The
    // modulus must be positive.
    const int64 rest = value % modulus;
    return rest < 0 ? rest + modulus : rest;
}

// A single pixel source is a fill with that pixel's colour, unless it is the
// colour key.
bool TileOnePixel(cIHBBuffer* destination, cIHBBuffer* source, const cJXRect& pixel,
                  const cJXRect& destinationRect, const cJXRect* clip)
{
    // A see-through pixel leaves nothing to draw, which counts as success.
    if (source->IsPixelTransparent(uint32(pixel.left), uint32(pixel.top)))
        return true;
    uint8 red = 0, green = 0, blue = 0;
    source->ConvertNativeValueToRGB(source->GetPixel(uint32(pixel.left), uint32(pixel.top)), red, green,
                                    blue);
    // Fill gets a pointer to a copy, so the caller's const rectangle cannot be changed through it.
    cJXRect clipCopy = clip ? *clip : cJXRect{};
    return destination->Fill(destination->ConvertRGBValueToNative(red, green, blue), destinationRect,
                             clip ? &clipCopy : nullptr);
}

// Copies one whole tile per Blt, the tiles lying on the grid through the
// origin, each cut to the drawn area.
void TileBuffer(cIHBBuffer* destination, cIHBBuffer* source, const cJXRect& tile, const cJXRect& area,
                int64 originX, int64 originY)
{
    const int64 width = tile.Width();
    const int64 height = tile.Height();
    // Steps back from the area's edge to the grid line at or before it. With origin 10, width 8
    // and an area from 25, 15 wraps to 7 and the first tile starts at 18; with an area from 3, -7
    // wraps to 1 and it starts at 2.
    const int64 firstX = area.left - WrapInto(area.left - originX, width);
    const int64 firstY = area.top - WrapInto(area.top - originY, height);
    for (int64 y = firstY; y < area.bottom; y += height)
        for (int64 x = firstX; x < area.right; x += width)
        {
            const cJXRect cut = Intersection(
                cJXRect{ClampToInt32(x), ClampToInt32(y), ClampToInt32(x + width), ClampToInt32(y + height)},
                area);
            // What the cut takes from the tile's edges is taken from the source too. A tile at 18
            // cut to start at 25 is read from its column 7 on, so the pattern does not shift at
            // the border.
            const cJXRect from{int32(tile.left + (cut.left - x)), int32(tile.top + (cut.top - y)),
                               int32(tile.left + (cut.right - x)), int32(tile.top + (cut.bottom - y))};
            destination->Blt(source, from, cut, nullptr);
        }
}

// A destination that is a draw context seen as a buffer is drawn through its
// context, in the source's shade colour and within the clip. The context is
// taken locked: between uses it is suspended and would draw nothing.
template <class tDraw>
bool DrawThroughContext(cIHBBuffer* destination, cIHBBuffer* source, const cJXRect* clip, tDraw draw)
{
    cJXAutoRefCount<cIHBDrawContextAsBuffer> wrapper;
    if (!destination->QueryInterface(cIHBDrawContextAsBuffer::kIID, wrapper.AsPPVoidParam()) || !wrapper)
        return false;
    // UnlockContext is called even when this returns null. In that case the function returns false
    // and the caller falls back to copying pixels.
    cIHBDrawContext* context = wrapper->LockContext();
    if (context)
    {
        wrapper->SetBltShader(source);
        context->PushTransform();
        if (clip)
            context->Clip(*clip);
        draw(context);
        context->PopTransform();
        // The flush has to come before the unlock, while the context is still able to draw.
        context->Flush();
    }
    wrapper->UnlockContext();
    return context != nullptr;
}

// The source's shade colour as 0xAARRGGBB, white without one.
uint32 ShadeColorOf(cIHBBuffer* source)
{
    cJXAutoRefCount<cIHBBufferShader> shader;
    uint8 red = 0, green = 0, blue = 0, alpha = 0;
    if (source->QueryInterface(cIHBBufferShader::kIID, shader.AsPPVoidParam()) && shader &&
        shader->GetShadeColor(red, green, blue, alpha))
        return uint32(alpha) << 24 | uint32(red) << 16 | uint32(green) << 8 | blue;
    return 0xFFFFFFFF;
}

// Relies on the order of the enumerators: every type declared from 555 to 8888 passes.
// StretchBuffer uses it to turn down other sources before any pixel is read.
bool CanSplitIntoChannels(cHBBufferColorType::eColorType type)
{
    return type >= cHBBufferColorType::kColorType555 && type <= cHBBufferColorType::kColorType8888;
}

// Source position in 16.16 fixed point of each destination step, sampled at
// the middle of the step.
std::vector<uint32> StretchPositions(int32 sourceStart, int64 sourceLength, int64 destinationLength,
                                     int64 firstStep, int64 count)
{
    // Stretching 2 pixels to 4 gives a step of 0.5 and samples at 0.25, 0.75, 1.25 and 1.75, so
    // columns 0, 0, 1, 1. The step is rounded down, which keeps the last sample inside the source.
    // destinationLength must not be 0.
    const uint64 step = (uint64(sourceLength) << 16) / uint64(destinationLength);
    std::vector<uint32> positions(static_cast<size_t>(count));
    for (int64 i = 0; i < count; ++i)
        positions[size_t(i)] =
            uint32(((int64(sourceStart) << 16) + int64(step / 2) + (firstStep + i) * int64(step)) >> 16);
    return positions;
}

bool StretchBuffer(cIHBBuffer* destination, cIHBBuffer* source, const cJXRect& sourceRect,
                   const cJXRect& destinationRect, const cJXRect* clip)
{
    // The sampled positions are not checked again later, so the source rectangle must lie wholly
    // inside the buffer. Empty rectangles are refused here, before a length could become a divisor
    // of 0.
    if (sourceRect.IsEmpty() || destinationRect.IsEmpty() || !Contains(source->GetBufferArea(), sourceRect) ||
        !CanSplitIntoChannels(source->GetColorType().type))
        return false;
    const cJXRect area = DrawnArea(destination, destinationRect, clip);
    if (area.IsEmpty())
        return true;
    // The scale comes from the full destination width, and only the visible steps are computed.
    // Clipping therefore hides pixels without changing which source column the others show.
    const std::vector<uint32> columns = StretchPositions(
        sourceRect.left, sourceRect.Width(), int64(destinationRect.right) - destinationRect.left,
        int64(area.left) - destinationRect.left, area.Width());
    const std::vector<uint32> rows = StretchPositions(sourceRect.top, sourceRect.Height(),
                                                      int64(destinationRect.bottom) - destinationRect.top,
                                                      int64(area.top) - destinationRect.top, area.Height());
    // Both locks last until the function returns and so cover the whole loop.
    const cBufferPixelLock sourceLock(source, cIHBBuffer::kLockStretchSource);
    const cBufferPixelLock destinationLock(destination);
    if (!sourceLock.IsHeld() || !destinationLock.IsHeld())
        return false;
    for (int32 y = area.top; y < area.bottom; ++y)
        for (int32 x = area.left; x < area.right; ++x)
        {
            uint8 red = 0, green = 0, blue = 0, alpha = 0;
            // Going through separate channels lets the two buffers have different colour formats.
            source->ConvertNativeValueToRGBA(
                source->GetPixel(columns[size_t(x - area.left)], rows[size_t(y - area.top)]), red, green,
                blue, alpha);
            destination->SetPixel(uint32(x), uint32(y),
                                  destination->ConvertRGBAValueToNative(red, green, blue, alpha));
        }
    return true;
}
} // namespace

bool JXDrawBltTiled(cIHBBuffer* destination, cIHBBuffer* source, const cJXRect& sourceRect,
                    const cJXRect& destinationRect, int32 offsetX, int32 offsetY, const cJXRect* clip)
{
    if (!destination || !source)
        return false;
    // An empty tile has no pattern to repeat.
    const cJXRect tile = Intersection(sourceRect, source->GetBufferArea());
    if (tile.IsEmpty())
        return false;
    // The tile has already been cut to the source buffer, so a larger rectangle that overlaps it
    // in one pixel also ends up here. This comes before the context is tried.
    if (tile.Width() == 1 && tile.Height() == 1)
        return TileOnePixel(destination, source, tile, destinationRect, clip);
    if (DrawThroughContext(destination, source, clip,
                           [&](cIHBDrawContext* context)
                           { context->BltTiled(source, tile, destinationRect, offsetX, offsetY); }))
        return true;
    const cJXRect area = DrawnArea(destination, destinationRect, clip);
    // The offset moves the grid, not the area: a destination at 10 with offset 3 and tiles 8 wide
    // has grid lines at 5, 13 and 21. Widening first keeps the sum from overflowing.
    if (!area.IsEmpty())
        TileBuffer(destination, source, tile, area, int64(destinationRect.left) + offsetX,
                   int64(destinationRect.top) + offsetY);
    return true;
}

bool JXDrawBltStretch(cIHBBuffer* destination, cIHBBuffer* source, const cJXRect& sourceRect,
                      const cJXRect& destinationRect, const cJXRect* clip)
{
    if (!destination || !source)
        return false;
    if (DrawThroughContext(destination, source, clip,
                           [&](cIHBDrawContext* context)
                           { context->Blt(source, sourceRect, destinationRect); }))
        return true;
    return StretchBuffer(destination, source, sourceRect, destinationRect, clip);
}

bool JXDrawBltEdge(cIHBBuffer* destination, cIHBBuffer* source, const cJXRect& cornerCell,
                   const cJXRect& destinationRect, bool drawCentre)
{
    if (!destination || !source)
        return false;
    // Offsets of 0 start the pattern of each tiled cell at that cell's own top left corner.
    ForEachNineCell(cornerCell, destinationRect, drawCentre,
                    [&](const cJXRect& cell, const cJXRect& to, bool tiled)
                    {
                        if (tiled)
                            JXDrawBltTiled(destination, source, cell, to, 0, 0, nullptr);
                        else
                            destination->Blt(source, cell, to, nullptr);
                    });
    return true;
}

void JXDrawBltEdge(cIHBDrawContext* context, cIHBBuffer* source, const cJXRect& cornerCell,
                   const cJXRect& destinationRect, bool drawCentre)
{
    if (!context || !source)
        return;
    // The state is saved before the shade colour is set, so that the caller's colour is back after
    // PopState.
    context->PushState();
    context->SetColor(ShadeColorOf(source));
    ForEachNineCell(cornerCell, destinationRect, drawCentre,
                    [&](const cJXRect& cell, const cJXRect& to, bool tiled)
                    {
                        if (tiled)
                            context->BltTiled(source, cell, to, 0, 0);
                        else
                            context->Blt(source, cell, to);
                    });
    context->PopState();
}
