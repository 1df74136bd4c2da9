/*
 * Creates, averages, crops and marks pictures by direct access to their pixel rows. Inputs are
 * checked before a buffer is locked, so the early returns leave no lock behind, and each lock is
 * paired with an unlock of the same kind. Averaging and marking need 4 bytes per pixel, while
 * cropping copies bytes and keeps the source's colour type. Failure gives a null picture, or an
 * empty rectangle from marking.
 */
#include "VQMLib/Drawing/VQMThumbnailImages.h"

#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr cHBBufferColorType kARGB{cHBBufferColorType::kColorType8888, 32};
constexpr uint32 kVisibleLevel = 4;

bool Is32Bit(cIHBBuffer* image)
{
    return image && image->GetBytesPerPixel() == 4;
}

bool SameSize(cIHBBuffer* a, cIHBBuffer* b)
{
    return a->Width() == b->Width() && a->Height() == b->Height();
}

// The four channels' rounded mean without carries between them: each 8-bit
// channel is summed in its own 16-bit lane.
uint32 MeanOfFour(uint32 a, uint32 b, uint32 c, uint32 d)
{
    // Blue stays in bits 0 to 7, red in 16 to 23, and green moves up to 32 to 39; alpha is
    // dropped.
    const auto spread = [](uint32 pixel)
    { return (uint64(pixel) & 0xFF00FF) | ((uint64(pixel) & 0xFF00) << 24); };
    // The constant adds 2 to each lane for rounding: blues 1, 2, 2, 2 give 7 + 2 = 9, and 9 >> 2 =
    // 2. The largest lane sum, 4 * 255 + 2 = 1022, cannot carry into the next lane.
    const uint64 sum = spread(a) + spread(b) + spread(c) + spread(d) + ((uint64(2) << 32) | 0x20002);
    // The shift pushes the low two bits of a lane into the top of the lane below; the mask removes
    // them.
    const uint64 mean = (sum >> 2) & 0xFF00FF00FFull;
    return uint32((mean & 0xFF00FF) | ((mean >> 24) & 0xFF00));
}
} // namespace

uint32* VQMImageRow(cIHBBuffer* image, uint32 row)
{
    // The stride counts bytes, so the offset is added before the cast to pixels. Widening row
    // first keeps the product from wrapping at 32 bits where size_t is wider.
    return reinterpret_cast<uint32*>(image->GetColorSurfaceBits() +
                                     size_t(row) * image->GetColorSurfaceStride());
}

cJXAutoRefCount<cIHBBuffer> VQMMakeARGBImage(uint32 width, uint32 height)
{
    cJXAutoRefCount<cIHBBuffer> image(new cHBBuffer);
    if (width == 0 || height == 0 || !image->Init(width, height, kARGB))
        return {};
    image->Fill(0, nullptr);
    return image;
}

cJXAutoRefCount<cIHBBuffer> VQMMake4PtAntialiasedImage(cIHBBuffer* a, cIHBBuffer* b, cIHBBuffer* c,
                                                       cIHBBuffer* d)
{
    // The first pass checks a itself, so a is known to be non-null before its size is compared
    // with the others.
    for (cIHBBuffer* image : {a, b, c, d})
        if (!Is32Bit(image) || !SameSize(a, image))
            return {};
    cJXAutoRefCount<cIHBBuffer> result = VQMMakeARGBImage(a->Width(), a->Height());
    if (!result)
        return {};
    cIHBBuffer* sources[] = {a, b, c, d};
    for (cIHBBuffer* image : sources)
        image->Lock(cIHBBuffer::kLockStretchSource);
    result->Lock(cIHBBuffer::kLockWrite);
    for (uint32 y = 0; y < a->Height(); ++y)
    {
        const uint32* rows[4];
        for (int i = 0; i < 4; ++i)
            rows[i] = VQMImageRow(sources[i], y);
        uint32* out = VQMImageRow(result, y);
        for (uint32 x = 0; x < a->Width(); ++x)
            out[x] = MeanOfFour(rows[0][x], rows[1][x], rows[2][x], rows[3][x]);
    }
    result->Unlock(cIHBBuffer::kLockWrite);
    for (cIHBBuffer* image : sources)
        image->Unlock(cIHBBuffer::kLockStretchSource);
    return result;
}

cJXAutoRefCount<cIHBBuffer> VQMCropImage(cIHBBuffer* image, const cJXRect& area)
{
    if (!image)
        return {};
    const cJXRect& whole = image->GetBufferArea();
    // The result here is the source picture, not a copy: writing to its pixels changes the source
    // too.
    if (area.left == whole.left && area.top == whole.top && area.right == whole.right &&
        area.bottom == whole.bottom)
        return cJXAutoRefCount<cIHBBuffer>(image);
    // Also makes the later casts to uint32 sound, since no edge or extent can be negative past
    // this point.
    if (area.left < 0 || area.top < 0 || area.right <= area.left || area.bottom <= area.top ||
        area.right > int32(image->Width()) || area.bottom > int32(image->Height()))
        return {};
    cJXAutoRefCount<cIHBBuffer> part(new cHBBuffer);
    if (!part->Init(uint32(area.right - area.left), uint32(area.bottom - area.top), image->GetColorType()))
        return {};
    const size_t rowBytes = size_t(part->Width()) * image->GetBytesPerPixel();
    image->Lock(cIHBBuffer::kLockStretchSource);
    part->Lock(cIHBBuffer::kLockWrite);
    // Copies row by row because the two strides may differ. With left 2, top 3 and 4 bytes per
    // pixel, output row 0 starts 8 bytes into source row 3.
    for (uint32 y = 0; y < part->Height(); ++y)
        std::memcpy(part->GetColorSurfaceBits() + size_t(y) * part->GetColorSurfaceStride(),
                    image->GetColorSurfaceBits() +
                        size_t(y + uint32(area.top)) * image->GetColorSurfaceStride() +
                        size_t(area.left) * image->GetBytesPerPixel(),
                    rowBytes);
    part->Unlock(cIHBBuffer::kLockWrite);
    image->Unlock(cIHBBuffer::kLockStretchSource);
    return part;
}

cJXRect VQMMarkVisiblePixels(cIHBBuffer* image)
{
    cJXRect bounds{0, 0, 0, 0};
    if (!Is32Bit(image))
        return bounds;
    bool any = false;
    image->Lock(cIHBBuffer::kLockWrite);
    for (uint32 y = 0; y < image->Height(); ++y)
    {
        uint32* row = VQMImageRow(image, y);
        for (uint32 x = 0; x < image->Width(); ++x)
        {
            const uint32 pixel = row[x];
            // A pixel is skipped, its alpha untouched, only when all three colours are below the
            // level: 0x00030303 is skipped, 0x00040000 becomes 0xFF040000.
            if ((pixel >> 16 & 0xFF) < kVisibleLevel && (pixel >> 8 & 0xFF) < kVisibleLevel &&
                (pixel & 0xFF) < kVisibleLevel)
                continue;
            row[x] = pixel | 0xFF000000;
            const cJXRect cell{int32(x), int32(y), int32(x) + 1, int32(y) + 1};
            // The first visible pixel replaces the zero rectangle, which would otherwise hold left
            // and top at 0. Pixels (5, 7) and (2, 9) give 5, 7, 6, 8 and then 2, 7, 6, 10, right
            // and bottom exclusive.
            bounds = any ? cJXRect{std::min(bounds.left, cell.left), std::min(bounds.top, cell.top),
                                   std::max(bounds.right, cell.right), std::max(bounds.bottom, cell.bottom)}
                         : cell;
            any = true;
        }
    }
    image->Unlock(cIHBBuffer::kLockWrite);
    return bounds;
}
