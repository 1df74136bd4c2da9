/*
 * Builds bitmap and Targa files as byte vectors, wraps bytes in a memory record and reads a buffer
 * back as a flat pixel list. A bitmap starts as a cBitmapSpec, which MakeBitmap writes out without
 * checking it, so a test can spoil one field and get a file that is wrong in just that way.
 */
#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBBitmapHeader.h"
#include "HBFrame/Persist/tests/MemorySegment.h"

#include <vector>

// Small images built in code, and records over them.
struct cBitmapSpec
{
    cBitmapSpec(int32 w, int32 h, uint16 bits = 24, uint32 packing = 0)
        : width(w), height(h), bitCount(bits), compression(packing)
    {
    }

    int32 width = 0;
    int32 height = 0;
    uint16 bitCount = 24;
    uint32 compression = 0;
    uint32 colorsUsed = 0;
    // Blue, green, red, spare per entry.
    std::vector<uint8> palette;
    // The stored rows, bottom first, padded; or the run-length data.
    std::vector<uint8> pixels;
};

inline std::vector<uint8> MakeBitmap(const cBitmapSpec& spec)
{
    cHBBitmapHeader header;
    header.magic = cHBBitmapHeader::kMagic;
    header.width = spec.width;
    header.height = spec.height;
    header.bitCount = spec.bitCount;
    header.compression = spec.compression;
    header.colorsUsed = spec.colorsUsed;
    header.infoSize = cHBBitmapHeader::kInfoHeaderSize;
    header.planes = 1;
    // The palette lies between the headers and the pixels and is already counted in bytes. With 54
    // header bytes and 16 entries of 4 bytes, the pixels start at 118.
    header.pixelOffset = uint32(cHBBitmapHeader::kSize + spec.palette.size());
    header.imageSize = uint32(spec.pixels.size());
    header.fileSize = header.pixelOffset + header.imageSize;
    std::vector<uint8> bytes(cHBBitmapHeader::kSize);
    header.Write(bytes.data());
    bytes.insert(bytes.end(), spec.palette.begin(), spec.palette.end());
    bytes.insert(bytes.end(), spec.pixels.begin(), spec.pixels.end());
    return bytes;
}

// A 24-bit bitmap of the colours given as 0xRRGGBB, top row first.
inline std::vector<uint8> Make24BitBitmap(int32 width, int32 height, const std::vector<uint32>& colors)
{
    // Bitmap rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and are stored in
    // 12.
    const uint32 rowLength = (uint32(width) * 3 + 3) & ~3u;
    cBitmapSpec spec{width, height};
    spec.pixels.assign(size_t(rowLength) * uint32(height), 0);
    for (int32 y = 0; y < height; ++y)
        for (int32 x = 0; x < width; ++x)
        {
            const uint32 color = colors[size_t(y * width + x)];
            // The file keeps the bottom row first, so in an image of height 2 row 0 starts at
            // rowLength and row 1 at 0. The padding keeps the zeros it was assigned.
            uint8* pixel = spec.pixels.data() + size_t(height - 1 - y) * rowLength + size_t(x) * 3;
            pixel[0] = uint8(color);
            pixel[1] = uint8(color >> 8);
            pixel[2] = uint8(color >> 16);
        }
    return MakeBitmap(spec);
}

inline std::vector<uint8> MakeTarga(uint8 type, uint16 width, uint16 height, uint8 pixelBits,
                                    uint8 descriptor, const std::vector<uint8>& data)
{
    // With the two sides, the pixel size and the descriptor, these twelve bytes make up the
    // 18-byte Targa header. The zeros mean no image ID and no colour map.
    std::vector<uint8> bytes = {0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (uint16 side : {width, height})
    {
        bytes.push_back(uint8(side));
        bytes.push_back(uint8(side >> 8));
    }
    bytes.push_back(pixelBits);
    bytes.push_back(descriptor);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

inline cJXAutoRefCount<cMemoryRecord> RecordOver(std::vector<uint8> bytes, uint32 type = 0)
{
    return cJXAutoRefCount<cMemoryRecord>(new cMemoryRecord({type, 1, 2}, nullptr, std::move(bytes)));
}

// Pixel (x, y) lands at index y * Width + x, top row first. The values are in the buffer's own
// format, so two lists compare only between buffers of the same format.
inline std::vector<uint32> PixelsOf(cIHBBuffer& buffer)
{
    std::vector<uint32> pixels;
    for (uint32 y = 0; y < buffer.Height(); ++y)
        for (uint32 x = 0; x < buffer.Width(); ++x)
            pixels.push_back(buffer.GetPixel(x, y));
    return pixels;
}
