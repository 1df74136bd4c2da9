#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupportRects.h"

#include <algorithm>
#include <cmath>
#include <limits>

class cIHBFont;

// Small pieces the graphs share when they draw.
namespace HBGraphDrawing
{
// Runs draw() with the buffer locked for the kind of drawing, unless a lock
// is held already; false when there is no buffer or the lock fails.
template <class tDraw> bool Locked(cIHBBuffer* buffer, uint32 flags, tDraw draw)
{
    if (!buffer)
        return false;
    const bool lock = !buffer->IsLocked();
    const auto lockFlags = cIHBBuffer::eLockFlags(flags);
    if (lock && !buffer->Lock(lockFlags))
        return false;
    const bool result = draw();
    if (lock)
        buffer->Unlock(lockFlags);
    return result;
}

// Runs draw() under a lock of its own, whether or not one is held: each
// drawing step of a paint brackets itself. Skipped when the lock fails.
template <class tDraw> void Step(cIHBBuffer* buffer, uint32 flags, tDraw draw)
{
    const auto lockFlags = cIHBBuffer::eLockFlags(flags);
    if (!buffer || !buffer->Lock(lockFlags))
        return;
    draw();
    buffer->Unlock(lockFlags);
}

// An amount as an int32, truncated toward zero: NaN counts as 0 and
// anything beyond the int32 range as its nearest end.
inline int32 ToPixels(double amount)
{
    if (std::isnan(amount))
        return 0;
    constexpr double kMin = std::numeric_limits<int32>::min();
    constexpr double kMax = std::numeric_limits<int32>::max();
    return int32(std::clamp(std::trunc(amount), kMin, kMax));
}

// A rectangle of edges worked out in 64 bits, each brought into range.
inline cJXRect RectOf(int64 left, int64 top, int64 right, int64 bottom)
{
    return {ClampToInt32(left), ClampToInt32(top), ClampToInt32(right), ClampToInt32(bottom)};
}

// The first of the two faces the font system knows at the size, with one
// reference for the caller; null without a font system or either face.
cIHBFont* AcquireFont(const char* face, const char* fallback, uint32 size);
// One glyph of a symbol font centred on the point, in the colour unless that
// is 0x80000000 (the font's own); the font's colour is put back afterwards.
void DrawSymbolGlyph(cIHBFont* font, cIHBBuffer* buffer, int32 x, int32 y, char glyph, uint32 color);
} // namespace HBGraphDrawing
