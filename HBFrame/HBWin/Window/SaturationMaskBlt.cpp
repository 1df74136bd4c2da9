/*
 * Changes the brightness of 16-bit pixels through an 8-bit mask, with a table worked out
 * beforehand. The clipping entry point trims the rectangle to both buffers and the clip and passes
 * the rest to the other one, which checks the bounds again, locks both buffers and runs the pixel
 * loop.
 */
#include "HBFrame/HBWin/Window/SaturationMaskBlt.h"

#include "HBFrame/Graphic/HBDraw/JXBufferClipping.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Graphs/HBGraphDrawing.h"

#include <array>
#include <cstring>

namespace
{
constexpr auto kLockPixels = cIHBBuffer::eLockFlags(0x8040);

// Integer division rounds down. Channel 100 becomes 100 + 127 * 155 / 128 = 253 under mask 255,
// and 100 * 64 / 128 = 50 under mask 64.
uint8 Saturate(uint32 channel, uint32 mask)
{
    if (mask >= 132)
        return uint8(channel + (mask - 128) * (255 - channel) / 128);
    if (mask < 125)
        return uint8(channel * mask / 128);
    return uint8(channel);
}

// Every channel value under every mask value, worked out once.
const std::array<std::array<uint8, 256>, 256>& SaturationTable()
{
    // Filled on the first call and shared by later ones.
    static const auto sTable = []
    {
        std::array<std::array<uint8, 256>, 256> table{};
        for (uint32 mask = 0; mask < 256; ++mask)
            for (uint32 channel = 0; channel < 256; ++channel)
                table[mask][channel] = Saturate(channel, mask);
        return table;
    }();
    return sTable;
}

bool Inside(const cJXRect& rect, cIHBBuffer* buffer)
{
    // Right and bottom are exclusive, so they may equal the buffer's size. An empty rectangle
    // passes.
    return rect.left >= 0 && rect.top >= 0 && rect.left <= rect.right && rect.top <= rect.bottom &&
           int64(rect.right) <= int64(buffer->Width()) && int64(rect.bottom) <= int64(buffer->Height());
}

// Both buffers must be locked and both rectangles checked beforehand, as nothing here tests
// bounds. Offsets are in bytes: two for each destination pixel, one for each mask pixel.
void Shade(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect, const cJXPoint& at)
{
    const auto& table = SaturationTable();
    uint8* destinationBits = destination->GetColorSurfaceBits();
    const uint8* maskBits = mask->GetColorSurfaceBits();
    const size_t destinationStride = destination->GetColorSurfaceStride();
    const size_t maskStride = mask->GetColorSurfaceStride();
    // Neighbouring pixels mostly share their colour: split it once.
    uint32 split = 0x10000;
    // The starting split value lies above every 16-bit pixel, so the first pixel to be changed is
    // sure to be split.
    uint8 red = 0, green = 0, blue = 0;
    for (int32 row = 0; row < maskRect.Height(); ++row)
    {
        const uint8* maskRow = maskBits + size_t(maskRect.top + row) * maskStride + size_t(maskRect.left);
        uint8* destinationRow = destinationBits + size_t(at.y + row) * destinationStride + size_t(at.x) * 2;
        for (int32 column = 0; column < maskRect.Width(); ++column)
        {
            const uint32 m = maskRow[column];
            // Skipping the neutral range spares the pixel a trip to RGB and back.
            if (m >= 125 && m <= 131)
                continue;
            uint16 pixel;
            // Copying the bytes avoids reading a 16-bit value through a pointer that may not be
            // aligned for it.
            std::memcpy(&pixel, destinationRow + size_t(column) * 2, sizeof(pixel));
            if (pixel != split)
            {
                destination->ConvertNativeValueToRGB(pixel, red, green, blue);
                split = pixel;
            }
            const auto& scale = table[m];
            pixel = uint16(destination->ConvertRGBValueToNative(scale[red], scale[green], scale[blue]));
            std::memcpy(destinationRow + size_t(column) * 2, &pixel, sizeof(pixel));
        }
    }
}
} // namespace

bool SaturationMaskBlt(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                       const cJXPoint& destinationPoint, const cJXRect* clip)
{
    if (!destination || !mask)
        return false;
    cJXRect source = maskRect;
    // The sums are made in 64 bits and clamped, so a point near the int32 limit cannot wrap to a
    // negative edge: 2147483640 + 20 becomes 2147483647.
    cJXRect target{destinationPoint.x, destinationPoint.y,
                   ClampToInt32(int64(destinationPoint.x) + maskRect.Width()),
                   ClampToInt32(int64(destinationPoint.y) + maskRect.Height())};
    // First to the mask, then to the destination and the clip.
    if (!GenericBufferClip(mask, target, source, nullptr) ||
        !GenericBufferClip(destination, source, target, clip))
        return false;
    // The target gives its top-left and the source gives the size, so both must have been clipped
    // together.
    return SaturationMaskBltNoClip(destination, mask, source, {target.left, target.top});
}

bool SaturationMaskBltNoClip(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                             const cJXPoint& destinationPoint)
{
    if (!destination || !mask)
        return false;
    const cJXRect target{destinationPoint.x, destinationPoint.y,
                         ClampToInt32(int64(destinationPoint.x) + maskRect.Width()),
                         ClampToInt32(int64(destinationPoint.y) + maskRect.Height())};
    if (!Inside(maskRect, mask) || !Inside(target, destination))
        return false;
    if (!destination->Lock(kLockPixels))
        return false;
    if (!mask->Lock(kLockPixels))
    {
        // The destination's lock is already held and must be given back.
        destination->Unlock(kLockPixels);
        return false;
    }
    // A wrong format is not an early return: it must still pass both unlocks below.
    const bool shaded = destination->GetBitsPerPixel() == 16 && mask->GetBitsPerPixel() == 8;
    if (shaded)
        Shade(destination, mask, maskRect, destinationPoint);
    mask->Unlock(kLockPixels);
    destination->Unlock(kLockPixels);
    return shaded;
}
