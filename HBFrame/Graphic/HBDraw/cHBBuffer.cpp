/*
 * Keeps a pixel surface in ordinary memory and draws on it with fills, lines, single pixels and
 * copies from other buffers. Init settles the size and colour type and allocates the rows; drawing
 * then works out byte addresses from the stride and pixel size stored at that moment. A null
 * mpPixels marks a buffer without memory, before Init or after Shutdown. Fills and copies are cut
 * to the buffer first, and the row loops below them trust the rectangle they are given. The change
 * counter moves on allocation, write locks, fills, copies and SetDirty, so a reader can compare it
 * to notice new content.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"

#include "HBFrame/Graphic/HBDraw/ChannelExpansion.h"
#include "HBFrame/Graphic/HBDraw/JXBufferClipping.h"
#include "HBFrame/Graphic/HBDraw/PixelAccess.h"
#include "HBFrame/Graphic/HBDraw/ScreenColorType.h"
#include "HBFrame/Graphic/HBDraw/gTexConvVector.h"
#include "HBFrame/Jaxell/Memory/JXMemset.h"
#include "HBFrame/Jaxell/Types/HBImageLimits.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace
{
using tColorType = cHBBufferColorType::eColorType;

// The colour types the blitters convert between: 555 to 8888.
bool IsBlittable(tColorType type)
{
    // Relies on the enum order: each type between the two bounds counts as blittable, so a type
    // inserted there is accepted here too.
    return type >= cHBBufferColorType::kColorType555 && type <= cHBBufferColorType::kColorType8888;
}

// The blitters walk 2- and 4-byte pixels; a 24-bit side goes through a row
// of 32-bit 888 pixels.
constexpr int32 kWideBytes = 4;
constexpr int32 kPackedBytes = 3;

cHBBufferSurfaceDesc OneRow(const cHBBufferSurfaceDesc& surface, uint32 row)
{
    // The pitch may be negative, because BltNoClip flips it for bottom-up copies. The 64-bit
    // product keeps the sign: row 2 at pitch -64 lies 128 bytes before the start.
    cHBBufferSurfaceDesc line = surface;
    line.pixels += int64(row) * surface.pitch;
    line.height = 1;
    return line;
}

// The row as 4-byte pixels: the row itself, or its pixels widened into wide.
cHBBufferSurfaceDesc WideRow(const cHBBufferSurfaceDesc& row, std::vector<uint8>& wide)
{
    if (row.bytesPerPixel != kPackedBytes)
        return row;
    // The returned surface points into wide, so it is valid only until the next resize and while
    // the caller keeps the vector alive.
    wide.resize(size_t(row.width) * kWideBytes);
    ConvertPixelRun(wide.data(), kWideBytes, row.pixels, kPackedBytes, uint32(row.width));
    cHBBufferSurfaceDesc widened = row;
    widened.pixels = wide.data();
    widened.pitch = int64(wide.size());
    widened.bytesPerPixel = kWideBytes;
    return widened;
}

// Row by row, so that overlapping rows of one buffer are read before they
// are written, in the order the caller's pitches give.
void BlitThroughWideRows(nHBDrawSoftRender::tBltRect blitter, uint32 width, uint32 height,
                         const cHBBufferSurfaceDesc& to, const cHBBufferSurfaceDesc& from,
                         const nHBDrawSoftRender::cBltInfo& info)
{
    // Declared outside the loop so that the memory is reused from row to row. Two vectors are
    // needed because both sides may be packed at once.
    std::vector<uint8> wideFrom;
    std::vector<uint8> wideTo;
    for (uint32 row = 0; row < height; ++row)
    {
        const cHBBufferSurfaceDesc toRow = OneRow(to, row);
        const cHBBufferSurfaceDesc fromRow = WideRow(OneRow(from, row), wideFrom);
        // A keyed blit keeps the destination's pixels where the key matches.
        const cHBBufferSurfaceDesc wideToRow = WideRow(toRow, wideTo);
        // A destination that is not packed was passed through by WideRow, so the blitter writes
        // straight into the buffer here.
        blitter(width, 1, wideToRow, fromRow, info);
        // Only a packed destination was drawn in the scratch row and has to be narrowed back into
        // the buffer.
        if (toRow.bytesPerPixel == kPackedBytes)
            ConvertPixelRun(toRow.pixels, kPackedBytes, wideTo.data(), kWideBytes, width);
    }
}

// The source rectangle cut to its own buffer, the destination's corner moving
// along, in 64 bits: the edges may lie anywhere in int32. False when nothing
// is left, or the corner has moved beyond where any buffer reaches.
bool CutSourceToItsBuffer(cIHBBuffer& source, const cJXRect& sourceRect, const cJXRect& destinationRect,
                          cJXRect& from, cJXRect& to)
{
    // Widened before the negation, since the negative of the lowest int32 does not fit in int32.
    // Example: a source from -5 to 20 in a buffer 16 wide, drawn at 100, gives a cut of 5, source
    // columns 0 to 16 and destination columns 105 to 121.
    const int64 cutLeft = std::max<int64>(0, -int64(sourceRect.left));
    const int64 cutTop = std::max<int64>(0, -int64(sourceRect.top));
    const int64 left = int64(sourceRect.left) + cutLeft;
    const int64 top = int64(sourceRect.top) + cutTop;
    const int64 right = std::min<int64>(sourceRect.right, source.Width());
    const int64 bottom = std::min<int64>(sourceRect.bottom, source.Height());
    // Only the destination's corner is used. Its far edges are rebuilt from the size of the cut
    // source, so a copy never stretches.
    const int64 toLeft = int64(destinationRect.left) + cutLeft;
    const int64 toTop = int64(destinationRect.top) + cutTop;
    if (right <= left || bottom <= top || toLeft > INT32_MAX || toTop > INT32_MAX)
        return false;
    from = {int32(left), int32(top), int32(right), int32(bottom)};
    // A far edge past int32 lies beyond every buffer: it stops at the limit.
    to = {int32(toLeft), int32(toTop), int32(std::min<int64>(toLeft + right - left, INT32_MAX)),
          int32(std::min<int64>(toTop + bottom - top, INT32_MAX))};
    return true;
}

} // namespace

cHBBuffer::~cHBBuffer()
{
    mpPixels.reset();
    mbReady = false;
}

bool cHBBuffer::Init(uint32 width, uint32 height, cHBBufferColorType colorType)
{
    // A buffer that is ready refuses a second Init; Shutdown has to come first.
    if (mbReady || width == 0 || height == 0 || !IsImageSizeAllowed(width, height) ||
        !colorType.IsAcceptedByInit())
        return false;
    // Area and colour type must be set before CreateSurfaces, which reads both to work out the
    // stride and the allocation.
    mArea = {0, 0, int32(width), int32(height)};
    mColorType = colorType;
    if (!CreateSurfaces())
        return false;
    mbReady = true;
    return true;
}

bool cHBBuffer::Shutdown()
{
    // Size and colour type survive, so Width and Height still answer afterwards; it is the null
    // pixel pointer that stops drawing.
    DestroySurfaces();
    mbReady = false;
    return true;
}

bool cHBBuffer::Uninitialize()
{
    return Shutdown();
}

bool cHBBuffer::Lock(eLockFlags flags)
{
    if (!mpPixels)
        return false;
    // The change is counted when the write lock is taken, not when it is released.
    if (flags & kLockWrite)
        ++mChangeCounter;
    mLockFlags |= flags;
    ++mLockCount;
    return true;
}

bool cHBBuffer::Unlock(eLockFlags flags)
{
    mLockFlags &= ~uint32(flags);
    // A surplus Unlock leaves the count at zero instead of taking it below.
    if (mLockCount > 0)
        --mLockCount;
    return true;
}

bool cHBBuffer::IsLocked() const
{
    return mLockCount != 0;
}

uint32 cHBBuffer::Width() const
{
    // The area starts at (0, 0), so its right edge is the width, as its bottom edge is the height.
    return uint32(mArea.right);
}

uint32 cHBBuffer::Height() const
{
    return uint32(mArea.bottom);
}

const cJXRect& cHBBuffer::GetBufferArea() const
{
    return mArea;
}

void cHBBuffer::GetBufferArea(cJXRect& out) const
{
    out = mArea;
}

uint32 cHBBuffer::GetMemoryUsage() const
{
    if (!mpPixels)
        return 0;
    return mBytesPerPixel * Height() * ((Width() + 3) & ~3u);
}

cHBBufferColorType cHBBuffer::GetColorType() const
{
    return mColorType;
}

void cHBBuffer::GetColorType(cHBBufferColorType& out) const
{
    out = mColorType;
}

uint32 cHBBuffer::GetBitsPerPixel() const
{
    return mColorType.bitsPerPixel;
}

uint32 cHBBuffer::GetBytesPerPixel() const
{
    return mColorType.BytesPerPixel();
}

bool cHBBuffer::Fill(uint32 color, const cJXRect& rect, cJXRect* clip)
{
    cJXRect destination = rect;
    // A fill has no source; this rectangle of the same size only satisfies the clipper, which cuts
    // source and destination together.
    cJXRect source{0, 0, rect.Width(), rect.Height()};
    if (!mpPixels || !GenericBufferClip(this, source, destination, clip))
        return false;
    FillRows(color, destination);
    ++mChangeCounter;
    return true;
}

bool cHBBuffer::Fill(uint32 color, int32 left, int32 top, int32 right, int32 bottom, cJXRect* clip)
{
    return Fill(color, cJXRect{left, top, right, bottom}, clip);
}

bool cHBBuffer::Fill(uint32 color, cJXRect* clip)
{
    return Fill(color, mArea, clip);
}

void cHBBuffer::FillRows(uint32 color, const cJXRect& rect)
{
    // The rectangle must already lie inside the buffer, as nothing is checked from here on.
    uint8* row = PixelAddress(rect.left, rect.top);
    uint32 count = uint32(rect.Width());
    uint32 rows = uint32(rect.Height());
    // Whole unpadded rows are one run.
    if (count == Width() && int64(count) * mBytesPerPixel == mStride)
    {
        // A buffer 64 wide at 4 bytes has a stride of 256, so 64 x 10 pixels become one run of
        // 640. At width 5 and 2 bytes, the 10 bytes sit in a stride of 12 and the rows stay
        // separate.
        count *= rows;
        rows = 1;
    }
    for (; rows > 0; --rows, row += mStride)
    {
        // The colour is already in the buffer's native format; narrower pixels take its low bits.
        switch (mBytesPerPixel)
        {
        case 1:
            memset8(row, uint8(color), count);
            break;
        case 2:
            memset16(row, uint16(color), count);
            break;
        case 3:
            for (uint32 i = 0; i < count; ++i)
                StorePixel(row + size_t(i) * 3, 3, color);
            break;
        case 4:
            memset32(row, color, count);
            break;
        default:
            return;
        }
    }
}

uint8* cHBBuffer::PixelAddress(int32 x, int32 y) const
{
    // The stride counts bytes and includes the row padding. The offset is computed in 64 bits, and
    // the caller keeps x and y inside the buffer.
    return mpPixels.get() + int64(y) * mStride + int64(x) * mBytesPerPixel;
}

uint32 cHBBuffer::GetPixel(uint32 x, uint32 y) const
{
    // The 0 for a buffer without memory cannot be told from a pixel whose value is 0.
    if (!mpPixels)
        return 0;
    return LoadPixel(PixelAddress(int32(x), int32(y)), mBytesPerPixel);
}

void cHBBuffer::SetPixel(uint32 x, uint32 y, uint32 color)
{
    if (mpPixels)
        StorePixel(PixelAddress(int32(x), int32(y)), mBytesPerPixel, color);
}

void cHBBuffer::SetTransparency(uint32 key)
{
    mTransparencyKey = key;
    mFlags |= kFlagColorKey;
    // Changing the key alters no pixel and leaves the change counter alone, so the cache has to be
    // told directly.
    if (mpHardwareCache)
        mpHardwareCache->Invalidate();
}

bool cHBBuffer::GetTransparency() const
{
    return (mFlags & kFlagColorKey) != 0;
}

bool cHBBuffer::IsPixelTransparent(uint32 x, uint32 y) const
{
    // The bounds come first because GetPixel does not test them. The XOR leaves the differing bits
    // and the mask drops those that are not colour, so a pixel that differs from the key only
    // there still matches.
    return GetTransparency() && x < Width() && y < Height() &&
           ((GetPixel(x, y) ^ mTransparencyKey) & cHBBufferColorType::ColorKeyMask(mColorType.type)) == 0;
}

bool cHBBuffer::GetTransparentColor(uint32& key) const
{
    if (!GetTransparency())
        return false;
    // The key is returned as it was set; BltNoClip masks it to the colour bits itself.
    key = mTransparencyKey;
    return true;
}

void cHBBuffer::RemoveTransparency()
{
    mFlags &= ~kFlagColorKey;
    if (mpHardwareCache)
        mpHardwareCache->Invalidate();
}

bool cHBBuffer::DrawLine(int32 x1, int32 y1, int32 x2, int32 y2, int32 color, uint32 thickness)
{
    const int64 lastX = int64(Width()) - thickness;
    const int64 lastY = int64(Height()) - thickness;
    if (lastX < 0 || lastY < 0 ||
        !ClipRect(&x1, &y1, &x2, &y2, 0, 0, int32(std::min<int64>(lastX, INT32_MAX)),
                  int32(std::min<int64>(lastY, INT32_MAX))))
        return true;
    // Thick straight lines grow downwards and to the right.
    const int32 t = int32(thickness);
    // Both end points belong to the line while Fill excludes its right and bottom edges, hence the
    // + 1: a line from x = 7 to x = 3 fills 3 up to 8, five pixels.
    if (y1 == y2)
        return Fill(uint32(color), std::min(x1, x2), y1, std::max(x1, x2) + 1, y1 + t, nullptr);
    if (x1 == x2)
        return Fill(uint32(color), x1, std::min(y1, y2), x1 + t, std::max(y1, y2) + 1, nullptr);
    if (mpPixels && thickness > 0)
        DrawDiagonal(x1, y1, x2, y2, uint32(color), thickness);
    return true;
}

void cHBBuffer::DrawDiagonal(int32 x1, int32 y1, int32 x2, int32 y2, uint32 color, uint32 thickness)
{
    const int32 dx = std::abs(x2 - x1);
    const int32 dy = std::abs(y2 - y1);
    const int32 stepX = x2 >= x1 ? 1 : -1;
    const int32 stepY = y2 >= y1 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int32 major = xMajor ? dx : dy;
    const int32 minor = xMajor ? dy : dx;
    // Bresenham's method: the longer axis advances at each point, the shorter one only when
    // decision is not negative. From (0, 0) to (5, 2) decision starts at -1 and the points are (0,
    // 0), (1, 0), (2, 1), (3, 1), (4, 2), (5, 2).
    int32 decision = 2 * minor - major;
    int32 x = x1;
    int32 y = y1;
    // Runs major + 1 times, so that both ends are drawn.
    for (int32 point = 0; point <= major; ++point)
    {
        // DrawLine has already clipped the end points, so a single pixel needs no bounds check. A
        // block can reach past the edge on the left or top, and StampBlock cuts it.
        if (thickness == 1)
            StorePixel(PixelAddress(x, y), mBytesPerPixel, color);
        else
            StampBlock(x, y, color, thickness, stepX > 0, stepY > 0);
        if (decision < 0)
        {
            if (xMajor)
                x += stepX;
            else
                y += stepY;
            decision += 2 * minor;
        }
        else
        {
            x += stepX;
            y += stepY;
            decision += 2 * (minor - major);
        }
    }
}

void cHBBuffer::StampBlock(int32 x, int32 y, uint32 color, uint32 thickness, bool rightward, bool downward)
{
    // Signed 64-bit, because x - t + 1 may go below zero and would wrap if computed with the
    // unsigned thickness.
    const int64 t = thickness;
    // The block extends in the line's direction: with thickness 3 at x = 10 it covers columns 10
    // to 12 going right and 8 to 10 going left.
    const int64 firstX = std::max<int64>(rightward ? x : x - t + 1, 0);
    const int64 endX = std::min<int64>(rightward ? x + t : x + 1, Width());
    const int64 firstY = std::max<int64>(downward ? y : y - t + 1, 0);
    const int64 endY = std::min<int64>(downward ? y + t : y + 1, Height());
    for (int64 row = firstY; row < endY; ++row)
    {
        for (int64 column = firstX; column < endX; ++column)
            StorePixel(PixelAddress(int32(column), int32(row)), mBytesPerPixel, color);
    }
}

bool cHBBuffer::Blt(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destinationRect,
                    const cJXRect* clip)
{
    cJXRect from;
    cJXRect to;
    if (!source || !CutSourceToItsBuffer(*source, sourceRect, destinationRect, from, to))
        return false;
    // The second cut is against this buffer and the optional clip. It moves both rectangles, so
    // they stay the same size as BltNoClip requires.
    if (!GenericBufferClip(this, from, to, clip))
        return false;
    return BltNoClip(source, from, to);
}

bool cHBBuffer::BltNoClip(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destinationRect)
{
    // Expects a source that is not null and two rectangles of equal, non-zero size inside their
    // buffers; Blt arranges this.
    cHBBufferColorType sourceType = source->GetColorType();
    if (!IsBlittable(mColorType.type) || !IsBlittable(sourceType.type))
        return false;
    const nHBDrawSoftRender::tBltRect plain = GetPixelBlitter(mColorType, sourceType);
    const nHBDrawSoftRender::tBltRect keyed = GetPixelBlitterColorKey(mColorType, sourceType);
    if (!plain || !keyed)
        return false;
    ++mChangeCounter;
    uint8* sourceBits = source->GetColorSurfaceBits();
    // Without pixel memory on either side nothing is copied, yet the call succeeds and the change
    // has been counted.
    if (!mpPixels || !sourceBits)
        return true;

    const uint32 width = uint32(destinationRect.Width());
    const uint32 height = uint32(destinationRect.Height());
    nHBDrawSoftRender::tBltRect blitter = plain;
    cHBBufferSurfaceDesc to{PixelAddress(destinationRect.left, destinationRect.top),
                            mStride,
                            int32(width),
                            int32(height),
                            int32(mColorType.type),
                            int32(mBytesPerPixel)};
    // The stride is widened to a signed 64-bit pitch so that it can be negated below.
    cHBBufferSurfaceDesc from{sourceBits + int64(sourceRect.top) * source->GetColorSurfaceStride() +
                                  int64(sourceRect.left) * sourceType.BytesPerPixel(),
                              int64(source->GetColorSurfaceStride()),
                              int32(width),
                              int32(height),
                              int32(sourceType.type),
                              int32(sourceType.BytesPerPixel())};
    nHBDrawSoftRender::cBltInfo info;
    uint32 key;
    if (source->GetTransparentColor(key))
    {
        blitter = keyed;
        // The blitters expect a key that is already reduced to the source's colour bits.
        info.colorKey = key & cHBBufferColorType::ColorKeyMask(sourceType.type);
        info.useKey = true;
    }

    // Within one buffer a destination below the source is copied bottom up,
    // so that no row is read after it was overwritten; the blitter itself
    // walks a row right to left when the destination lies to its right.
    const bool sameBuffer = source == static_cast<cIHBBuffer*>(this);
    // Only rows are compared. When the columns do not overlap, copying bottom up gives the same
    // result.
    const bool sharedRows =
        sourceRect.top < destinationRect.bottom && destinationRect.top < sourceRect.bottom;
    if (sameBuffer && sharedRows && sourceRect.top < destinationRect.top)
    {
        // Starts both sides at their last row and walks back: 3 rows at pitch 64 begin at offset
        // 128, then 64, then 0. Copying top down from row 0 to row 4 would overwrite row 4 before
        // it was read.
        const int64 lastRow = int64(height - 1);
        to.pixels += lastRow * to.pitch;
        from.pixels += lastRow * from.pitch;
        to.pitch = -to.pitch;
        from.pitch = -from.pitch;
    }
    // Both paths step by the pitches set above, so the bottom-up order holds for packed pixels
    // too.
    if (to.bytesPerPixel == kPackedBytes || from.bytesPerPixel == kPackedBytes)
        BlitThroughWideRows(blitter, width, height, to, from, info);
    else
        blitter(width, height, to, from, info);
    return true;
}

uint32 cHBBuffer::ConvertRGBValueToNative(uint8 red, uint8 green, uint8 blue) const
{
    return ConvertRGBAValueToNative(red, green, blue, 0xFF);
}

bool cHBBuffer::ConvertNativeValueToRGB(uint32 color, uint8& red, uint8& green, uint8& blue) const
{
    uint8 alpha;
    return ConvertNativeValueToRGBA(color, red, green, blue, alpha);
}

uint32 cHBBuffer::ConvertRGBAValueToNative(uint8 red, uint8 green, uint8 blue, uint8 alpha) const
{
    switch (mColorType.type)
    {
    case cHBBufferColorType::kColorType555:
    case cHBBufferColorType::kColorType1555:
        // Each colour keeps its top five bits and alpha its top bit: red 255, green 128, blue 8,
        // alpha 255 gives 0xFE01. Type 555 shares the layout, so its top bit also follows alpha.
        return uint32(red & 0xF8) << 7 | uint32(green & 0xF8) << 2 | blue >> 3 | uint32(alpha & 0x80) << 8;
    case cHBBufferColorType::kColorType565:
        return uint32(red & 0xF8) << 8 | uint32(green & 0xFC) << 3 | blue >> 3;
    case cHBBufferColorType::kColorType4444:
        // The top four bits of each channel are kept: red 0x12, green 0x34, blue 0x56, alpha 0x78
        // gives 0x7135.
        return uint32(alpha & 0xF0) << 8 | uint32(red & 0xF0) << 4 | uint32(green & 0xF0) | blue >> 4;
    case cHBBufferColorType::kColorType888:
    case cHBBufferColorType::kColorType8888:
        return uint32(alpha) << 24 | uint32(red) << 16 | uint32(green) << 8 | blue;
    default:
        return 0;
    }
}

bool cHBBuffer::ConvertNativeValueToRGBA(uint32 color, uint8& red, uint8& green, uint8& blue,
                                         uint8& alpha) const
{
    switch (mColorType.type)
    {
    case cHBBufferColorType::kColorType555:
    case cHBBufferColorType::kColorType1555:
        red = ExpandChannel5To8(color >> 10);
        green = ExpandChannel5To8(color >> 5);
        blue = ExpandChannel5To8(color);
        // One bit of alpha can only become fully clear or fully opaque.
        alpha = (color & 0x8000) ? 0xFF : 0;
        return true;
    case cHBBufferColorType::kColorType565:
        red = ExpandChannel5To8(color >> 11);
        green = ExpandChannel6To8(color >> 5);
        blue = ExpandChannel5To8(color);
        alpha = 0xFF;
        return true;
    case cHBBufferColorType::kColorType4444:
    {
        red = ExpandChannel4To8(color >> 8);
        green = ExpandChannel4To8(color >> 4);
        blue = ExpandChannel4To8(color);
        const uint32 level = (color >> 12) & 0xF;
        // The highest level is lifted to 255 so that opaque pixels stay opaque: 8 gives 128, 14
        // gives 224, and 15 gives 255 rather than 240.
        alpha = level == 0xF ? 0xFF : uint8(level * 16);
        return true;
    }
    case cHBBufferColorType::kColorType888:
    case cHBBufferColorType::kColorType8888:
        red = uint8(color >> 16);
        green = uint8(color >> 8);
        blue = uint8(color);
        alpha = uint8(color >> 24);
        return true;
    default:
        // The output values are left untouched for other colour types, so the caller has to test
        // the result.
        return false;
    }
}

uint8* cHBBuffer::GetColorSurfaceBits()
{
    // The buffer keeps ownership, and the pointer dies with Shutdown or the destructor.
    return mpPixels.get();
}

uint32 cHBBuffer::GetColorSurfaceStride() const
{
    return uint32(mStride);
}

uint32 cHBBuffer::GetChangeCounter() const
{
    return mChangeCounter;
}

cIHBBufferHardwareCache* cHBBuffer::GetHardwareCache() const
{
    return mpHardwareCache;
}

bool cHBBuffer::SetHardwareCache(cIHBBufferHardwareCache* cache)
{
    if (!cache)
        return false;
    // The former cache is dropped before the new one is tried, so a failed Init leaves the buffer
    // with none. A null argument returns earlier and keeps the former one.
    mpHardwareCache = nullptr;
    if (!cache->Init(this))
        return false;
    mpHardwareCache = cache;
    return true;
}

bool cHBBuffer::IsReady() const
{
    return mbReady;
}

bool cHBBuffer::GenericBufferClip(cIHBBuffer* buffer, cJXRect& source, cJXRect& destination,
                                  const cJXRect* clip)
{
    // The leading :: reaches the free function; without it the member would call itself.
    return ::GenericBufferClip(buffer, source, destination, clip);
}

bool cHBBuffer::SetShadeColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
    // Red sits in the lowest byte here, unlike in an 8888 pixel where blue does: red 1, green 2,
    // blue 3, alpha 4 is stored as 0x04030201.
    mShadeColor = uint32(red) | uint32(green) << 8 | uint32(blue) << 16 | uint32(alpha) << 24;
    return true;
}

bool cHBBuffer::GetShadeColor(uint8& red, uint8& green, uint8& blue, uint8& alpha)
{
    if (mShadeColor == kNoShadeColor)
        return false;
    red = uint8(mShadeColor);
    green = uint8(mShadeColor >> 8);
    blue = uint8(mShadeColor >> 16);
    alpha = uint8(mShadeColor >> 24);
    return true;
}

bool cHBBuffer::CreateSurfaces()
{
    if (InitializeSurfaces())
        return true;
    // A failed set-up must leave the pointer null, because the other methods take that as the sign
    // of a missing surface.
    mpPixels.reset();
    return false;
}

bool cHBBuffer::InitializeSurfaces()
{
    // Has to run first: a screen type must be replaced by a concrete one before its pixel size is
    // asked for.
    DeterminePixelFormat();
    const uint64 bytesPerPixel = mColorType.BytesPerPixel();
    if (bytesPerPixel == 0)
        return false;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 3 bytes take 15 and get a stride of
    // 16. The sum is done in 64 bits, so it can be checked against int32 before it is stored.
    const uint64 stride = (bytesPerPixel * Width() + 3) & ~uint64(3);
    if (stride > INT32_MAX)
        return false;
    // A failed allocation gives null instead of an exception. The new pixels are not initialised,
    // so their content is undefined until something is drawn.
    mpPixels.reset(new (std::nothrow) uint8[stride * Height()]);
    if (!mpPixels)
        return false;
    mStride = int32(stride);
    mBytesPerPixel = uint8(bytesPerPixel);
    ++mChangeCounter;
    return true;
}

bool cHBBuffer::DestroySurfaces()
{
    mpPixels.reset();
    return true;
}

void cHBBuffer::DeterminePixelFormat()
{
    // The concrete type replaces the requested one, so GetColorType reports what the screen type
    // resolved to.
    if (mColorType.type == cHBBufferColorType::kColorTypeScreen ||
        mColorType.type == cHBBufferColorType::kColorTypeScreen16)
        mColorType = ScreenColorType();
}

void cHBBuffer::SetDirty()
{
    // Lets a caller announce changes that are not counted on their own, such as SetPixel or writes
    // through GetColorSurfaceBits.
    ++mChangeCounter;
}

bool cHBBuffer::ClipRect(int32* x1, int32* y1, int32* x2, int32* y2, int32 minX, int32 minY, int32 maxX,
                         int32 maxY)
{
    return ClipLineToRect(*x1, *y1, *x2, *y2, minX, minY, maxX, maxY);
}

cIHBUnknown* ZADID_CreatecHBBuffer()
{
    // The object is handed out without a surface; Init must succeed before it can be drawn on.
    return static_cast<cIHBBuffer*>(new cHBBuffer);
}

uint32 ZADID_cHBBufferCLSID()
{
    return cHBBuffer::kCLSID;
}
