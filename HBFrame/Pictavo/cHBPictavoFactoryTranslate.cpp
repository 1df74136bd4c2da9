// The factory's pixel translations between the codecs' layouts (8-bit
// indices with a palette, 32-bit 0xAARRGGBB words) and the buffers' colour
// types.
#include "HBFrame/Graphic/HBDraw/PixelAccess.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"

#include <algorithm>
#include <cstring>

namespace
{
// The same flags go to Lock and to the matching Unlock. Joining them with | gives an integer,
// hence the cast back to eLockFlags.
constexpr auto kTranslateLock =
    cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockAlphaBlitter);

// Packs 0xAARRGGBB by dropping the low bits of each channel, without rounding. 0x80FF8040 becomes
// 0xFC08 in 565, 0xFE08 in 1555 and 0x8F84 in 4444.
uint16 ToNative16(uint32 word, cHBBufferColorType::eColorType type)
{
    const uint32 a = word >> 24, r = (word >> 16) & 0xFF, g = (word >> 8) & 0xFF, b = word & 0xFF;
    switch (type)
    {
    case cHBBufferColorType::kColorType555:
        // 555 keeps no alpha, so the top bit is set whatever the source alpha was.
        return uint16(0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
    case cHBBufferColorType::kColorType565:
        return uint16((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
    case cHBBufferColorType::kColorType1555:
        // Alpha shrinks to one bit: 128 and above sets it, 127 and below leaves it out.
        return uint16((a >= 128 ? 0x8000 : 0) | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
    default: // kColorType4444
        return uint16((a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4);
    }
}

// Stretches a channel so that its maximum lands exactly on 255: 31 of 31 gives 255 and 16 of 31
// gives 131. A shift left by three would stop at 248, and dividing before multiplying would lose
// nearly everything.
uint32 Expand(uint32 value, uint32 maximum)
{
    return value * 255 / maximum;
}

// A native 16-bit value as 0xAARRGGBB.
uint32 FromNative16(uint32 pixel, cHBBufferColorType::eColorType type)
{
    uint32 a = 255, r = 0, g = 0, b = 0;
    switch (type)
    {
    case cHBBufferColorType::kColorType565:
        r = Expand(pixel >> 11, 31), g = Expand((pixel >> 5) & 63, 63), b = Expand(pixel & 31, 31);
        break;
    case cHBBufferColorType::kColorType4444:
        // Times 17 repeats the four bits in both halves of the byte: 8 becomes 136 (0x88) and 15
        // becomes 255.
        a = (pixel >> 12) * 17, r = ((pixel >> 8) & 15) * 17, g = ((pixel >> 4) & 15) * 17,
        b = (pixel & 15) * 17;
        break;
    default: // 555 and 1555
        r = Expand((pixel >> 10) & 31, 31), g = Expand((pixel >> 5) & 31, 31), b = Expand(pixel & 31, 31);
        // 555 ignores its top bit and stays at alpha 255.
        if (type == cHBBufferColorType::kColorType1555)
            a = (pixel & 0x8000) ? 255 : 0;
        break;
    }
    return a << 24 | r << 16 | g << 8 | b;
}

// A range test, so it depends on the 16-bit types standing together in the enum, from 555 first to
// 4444 last.
bool Is16BitType(cHBBufferColorType::eColorType type)
{
    return type >= cHBBufferColorType::kColorType555 && type <= cHBBufferColorType::kColorType4444;
}

// 888 belongs here even when its pixels take three bytes. Code that uses this test must get the
// real size from GetBytesPerPixel.
bool Is32BitType(cHBBufferColorType::eColorType type)
{
    return type == cHBBufferColorType::kColorType888 || type == cHBBufferColorType::kColorType8888;
}

// Joins bytes lowest first, so it works at any address and on any host byte order: the bytes 40 80
// FF 80 (hex) give 0x80FF8040.
uint32 LoadWord(const uint8* p)
{
    return uint32(p[0]) | uint32(p[1]) << 8 | uint32(p[2]) << 16 | uint32(p[3]) << 24;
}

// The reverse of LoadWord: blue goes to the lowest address, alpha to the highest.
void StoreWord(uint8* p, uint32 word)
{
    p[0] = uint8(word), p[1] = uint8(word >> 8), p[2] = uint8(word >> 16), p[3] = uint8(word >> 24);
}

// The colour values of a palette entry (stored B, G, R, A).
void EntryChannels(uint32 entry, uint32& r, uint32& g, uint32& b)
{
    r = (entry >> 16) & 0xFF, g = (entry >> 8) & 0xFF, b = entry & 0xFF;
}

// True when the frame fits the buffer it is translated into.
bool FrameFits(const cHBPictavoInfo* info, cIHBBuffer* buffer)
{
    // A smaller frame passes too: a 64 by 64 image in a 128 by 128 buffer fills the top left
    // corner and leaves the rest as it was. Empty and negative sizes are refused before the casts
    // to unsigned.
    return info->width > 0 && info->height > 0 && uint32(info->width) <= buffer->Width() &&
           uint32(info->height) <= buffer->Height() && buffer->GetColorSurfaceBits() != nullptr;
}
} // namespace

// Picks the translation from the codec's pixel size first and, for palette images, from the
// buffer's. Pairs without a translation, such as palette indices into a 24-bit buffer, return
// false and write nothing.
bool cHBPictavoFactory::TranslatePictavoToHBBuffer(cHBPictavoInfo* info, void* pixels, cIHBBuffer* buffer)
{
    if (info == nullptr || pixels == nullptr || buffer == nullptr || !FrameFits(info, buffer))
        return false;
    if (info->bitsPerPixel == 32)
        return TranslatePictavo32ToHBBuffer(info, pixels, buffer);
    if (info->bitsPerPixel != 8)
        return false;
    switch (buffer->GetBitsPerPixel())
    {
    case 8:
        return TranslatePictavo8ToHBBuffer8(info, pixels, buffer);
    case 16:
        return TranslatePictavo8ToHBBuffer16(info, pixels, buffer);
    case 32:
        return TranslatePictavo8ToHBBuffer32(info, pixels, buffer);
    default:
        return false;
    }
}

bool cHBPictavoFactory::TranslatePictavo32ToHBBuffer(cHBPictavoInfo* info, void* pixels, cIHBBuffer* buffer)
{
    const cHBBufferColorType::eColorType type = buffer->GetColorType().type;
    // Refusing a type before the lock is taken leaves nothing to undo.
    if (!Is16BitType(type) && !Is32BitType(type))
        return false;
    if (!buffer->Lock(kTranslateLock))
        return false;
    // The result is kept rather than returned at once, so that the Unlock below runs however the
    // dither ends.
    bool translated = true;
    if (mDither && type == cHBBufferColorType::kColorType4444 &&
        mDefaultColorType == cHBBufferColorType::kColorTypeScreen)
        translated = TranslatePictavo24ToHBBufferARGB4444Dither(info, pixels, buffer);
    else
    {
        const auto* from = static_cast<const uint8*>(pixels);
        uint8* to = buffer->GetColorSurfaceBits();
        const size_t stride = buffer->GetColorSurfaceStride();
        const size_t width = size_t(info->width);
        const uint32 bytesPerPixel = buffer->GetBytesPerPixel();
        // Source rows are packed at four bytes a pixel, while the surface moves by its own stride:
        // a 100 pixel row steps 400 bytes in the source.
        for (int32 y = 0; y < info->height; ++y, from += width * 4, to += stride)
        {
            // Both 32-bit types go through the shared run converter, which is told the buffer's
            // real pixel size.
            if (Is32BitType(type))
                ConvertPixelRun(to, bytesPerPixel, from, 4, uint32(width));
            else
                for (size_t x = 0; x < width; ++x)
                {
                    const uint16 pixel = ToNative16(LoadWord(from + 4 * x), type);
                    // Copying the two bytes puts no alignment demand on the surface.
                    std::memcpy(to + 2 * x, &pixel, 2);
                }
        }
    }
    buffer->Unlock(kTranslateLock);
    return translated;
}

// Copies the indices as they are and does not touch info->palette, so the colours depend on the
// palette used with the buffer later.
bool cHBPictavoFactory::TranslatePictavo8ToHBBuffer8(cHBPictavoInfo* info, void* pixels, cIHBBuffer* buffer)
{
    const auto* from = static_cast<const uint8*>(pixels);
    uint8* to = buffer->GetColorSurfaceBits();
    const size_t stride = buffer->GetColorSurfaceStride();
    for (int32 y = 0; y < info->height; ++y, from += info->width, to += stride)
        std::memcpy(to, from, size_t(info->width));
    return true;
}

bool cHBPictavoFactory::TranslatePictavo8ToHBBuffer16(cHBPictavoInfo* info, void* pixels, cIHBBuffer* buffer)
{
    const cHBBufferColorType::eColorType type = buffer->GetColorType().type;
    // Each palette entry is converted once per image.
    uint16 table[256];
    bool known[256] = {};
    const auto* from = static_cast<const uint8*>(pixels);
    uint8* to = buffer->GetColorSurfaceBits();
    // Rounds the stride down to whole 16-bit pixels.
    const size_t stride = buffer->GetColorSurfaceStride() & ~size_t(1);
    for (int32 y = 0; y < info->height; ++y, from += info->width, to += stride)
        for (int32 x = 0; x < info->width; ++x)
        {
            const uint8 index = from[x];
            // Entries are converted on first use, so a palette slot that no pixel names is never
            // read.
            if (!known[index])
            {
                uint32 r, g, b;
                EntryChannels(info->palette[index], r, g, b);
                // Stays in place when the buffer has 16 bits per pixel but a type not listed
                // below.
                uint16 value = 0xFFFF;
                if (type == cHBBufferColorType::kColorType555 || type == cHBBufferColorType::kColorType1555)
                    value = uint16((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
                else if (type == cHBBufferColorType::kColorType565)
                    value = uint16((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
                else if (type == cHBBufferColorType::kColorType4444)
                    value = uint16(0xF000 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4);
                table[index] = value;
                known[index] = true;
            }
            std::memcpy(to + 2 * size_t(x), &table[index], 2);
        }
    return true;
}

// Looks up the palette for each pixel and writes four bytes, so the buffer must really hold 32
// bits per pixel; the caller has checked that.
bool cHBPictavoFactory::TranslatePictavo8ToHBBuffer32(cHBPictavoInfo* info, void* pixels, cIHBBuffer* buffer)
{
    const auto* from = static_cast<const uint8*>(pixels);
    uint8* to = buffer->GetColorSurfaceBits();
    const size_t stride = buffer->GetColorSurfaceStride() & ~size_t(3);
    for (int32 y = 0; y < info->height; ++y, from += info->width, to += stride)
        for (int32 x = 0; x < info->width; ++x)
        {
            uint32 r, g, b;
            EntryChannels(info->palette[from[x]], r, g, b);
            StoreWord(to + 4 * size_t(x), r << 16 | g << 8 | b);
        }
    return true;
}

// Serpentine error diffusion (7, 5, 3 and 1 sixteenths) carrying the four
// channels' remainders packed in one word per pixel, byte k for channel k.
bool cHBPictavoFactory::TranslatePictavo24ToHBBufferARGB4444Dither(cHBPictavoInfo* info, void* pixels,
                                                                   cIHBBuffer* buffer)
{
    const int32 width = info->width;
    // Each row gets width + 2 cells. The cells at index -1 and at index width take the shares that
    // fall off the ends, so the loop needs no edge tests.
    mDitherScratch.assign(size_t(2 * width + 4), 0);
    uint32* rowE = mDitherScratch.data() + 1;
    uint32* rowN = mDitherScratch.data() + width + 3;
    // The first row has no row above to pass errors down, so each channel starts at 72 sixteenths,
    // which counts as 4 once the low four bits are dropped.
    std::fill(rowE, rowE + width, 0x48484848u);

    const auto* source = static_cast<const uint8*>(pixels);
    uint8* destination = buffer->GetColorSurfaceBits();
    const size_t stride = buffer->GetColorSurfaceStride() & ~size_t(1);
    int32 direction = 1;
    int32 x = 0;
    int32 end = width;
    for (int32 y = 0; y < info->height; ++y, source += size_t(width) * 4, destination += stride)
    {
        const uint32 r = source[4 * size_t(x)] & 0xF;
        rowE[x] += 7 * r;
        rowN[x] += r;
        const int32 first = x;
        uint32 q = 0;
        int32 last = x;
        for (; x != end; x += direction)
        {
            const uint32 e = rowE[x];
            uint32 clamped[4];
            for (int k = 0; k < 4; ++k)
            {
                // Errors are held in sixteenths: the high four bits are the whole part, and taking
                // off 8 centres it around zero. With a channel byte of 107 and an error of 0x48, v
                // is 107 + 4 - 8 = 103, which gives an output of 6 and a remainder of 7.
                const int32 v = int32(source[4 * size_t(x) + k]) + int32((e >> (8 * k + 4)) & 0xF) - 8;
                // Without the clamp a dark or bright channel could leave the byte range and spill
                // into its neighbours in the packed pixel.
                clamped[k] = uint32(std::clamp(v, 0, 255));
            }
            const uint16 pixel = uint16((clamped[3] >> 4) << 12 | (clamped[2] >> 4) << 8 |
                                        (clamped[1] >> 4) << 4 | clamped[0] >> 4);
            std::memcpy(destination + 2 * size_t(x), &pixel, 2);
            q = (clamped[0] & 0xF) | (clamped[1] & 0xF) << 8 | (clamped[2] & 0xF) << 16 |
                (clamped[3] & 0xF) << 24;
            // A remainder is at most 15, so 7 * q is at most 105 in each byte and one
            // multiplication scales all four channels with no carry between them. The remainder of
            // 7 above adds 49, taking the next pixel's 72 to 121, whose whole part is 7.
            rowE[x + direction] += 7 * q;
            // An assignment, not a sum: after a swap rowN still holds errors the previous row has
            // used, and this starts the cell ahead afresh.
            rowN[x + direction] = q;
            rowN[x] += 5 * q;
            // On the first pixel of a row this lands in a spare cell.
            rowN[x - direction] += 3 * q;
            last = x;
        }
        // No later pixel follows to send its three sixteenths back here, so the last pixel's own
        // remainder takes their place.
        rowN[last] += 3 * q;
        x = last;
        direction = -direction;
        // The next row starts where this one stopped and runs the other way. For a width of 4, the
        // first row goes from 0 to 3, the second from 3 down to an end of -1, the third from 0 up
        // to an end of 4.
        end = first + direction;
        // What was gathered for the row below becomes the current row; only the pointers change
        // places.
        std::swap(rowE, rowN);
    }
    return true;
}

// Copies a rectangle of the buffer out as 0xAARRGGBB words, packed with no gap between rows. The
// area's right and bottom edges are exclusive, so they may equal the buffer's width and height.
bool cHBPictavoFactory::TranslateHBBufferToPictavo(cIHBBuffer* buffer, cJXRect& area, cHBPictavoInfo* info,
                                                   void* pixels)
{
    if (buffer == nullptr || info == nullptr || pixels == nullptr)
        return false;
    const cHBBufferColorType::eColorType type = buffer->GetColorType().type;
    if (!Is16BitType(type) && !Is32BitType(type))
        return false;
    // An area reaching outside the buffer would read memory it does not own.
    if (area.left < 0 || area.top < 0 || area.right > int32(buffer->Width()) ||
        area.bottom > int32(buffer->Height()) || area.Width() <= 0 || area.Height() <= 0)
        return false;
    if (!buffer->Lock(kTranslateLock))
        return false;
    const uint8* bits = buffer->GetColorSurfaceBits();
    // The lock is already held here, so this way out has to release it too.
    if (bits == nullptr)
    {
        buffer->Unlock(kTranslateLock);
        return false;
    }
    const size_t bytesPerPixel = buffer->GetBytesPerPixel();
    const size_t stride = buffer->GetColorSurfaceStride();
    // First pixel of the area: with top 2, left 10, a stride of 256 and two bytes per pixel, that
    // is 2 * 256 + 10 * 2 = 532 bytes in.
    const uint8* from = bits + size_t(area.top) * stride + size_t(area.left) * bytesPerPixel;
    auto* to = static_cast<uint8*>(pixels);
    // Only the source skips by stride; the output pointer runs straight on across rows.
    for (int32 y = 0; y < area.Height(); ++y, from += stride)
        for (int32 x = 0; x < area.Width(); ++x, to += 4)
        {
            const uint32 pixel = LoadPixel(from + bytesPerPixel * size_t(x), uint32(bytesPerPixel));
            if (Is32BitType(type))
                // Packed 24-bit pixels hold no alpha: they are opaque.
                StoreWord(to, bytesPerPixel == 3 ? pixel | 0xFF000000 : pixel);
            else
                StoreWord(to, FromNative16(pixel, type));
        }
    buffer->Unlock(kTranslateLock);
    return true;
}
