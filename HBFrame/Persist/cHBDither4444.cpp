#include "HBFrame/Persist/cHBDither4444.h"

#include <algorithm>
#include <cstring>
#include <utility>

void cHBDither4444::Dither(const uint8* firstRow, std::ptrdiff_t rowStep, uint32 bytesPerPixel, uint32 width,
                           uint32 height, uint8* destination, std::ptrdiff_t destinationStride)
{
    const size_t rowEntries = size_t(width) + 2;
    if (mScratch.size() < 2 * rowEntries)
        mScratch.resize(2 * rowEntries);
    std::fill(mScratch.begin(), mScratch.begin() + std::ptrdiff_t(2 * rowEntries), 0u);
    mpCurrentErrors = mScratch.data();
    mpNextErrors = mScratch.data() + rowEntries;
    for (uint32 row = 0; row < height; ++row)
    {
        DitherRow(firstRow + std::ptrdiff_t(row) * rowStep, bytesPerPixel, width, row % 2 == 0,
                  destination + std::ptrdiff_t(row) * destinationStride);
        std::swap(mpCurrentErrors, mpNextErrors);
        std::fill(mpNextErrors, mpNextErrors + rowEntries, 0u);
    }
}

void cHBDither4444::DitherRow(const uint8* source, uint32 bytesPerPixel, uint32 width, bool leftToRight,
                              uint8* destination)
{
    const std::ptrdiff_t step = leftToRight ? 1 : -1;
    for (uint32 i = 0; i < width; ++i)
    {
        const uint32 x = leftToRight ? i : width - 1 - i;
        const uint8* pixel = source + size_t(x) * bytesPerPixel;
        const uint8 channels[4] = {pixel[0], pixel[1], pixel[2], bytesPerPixel == 4 ? pixel[3] : uint8(255)};
        const uint32 carried = mpCurrentErrors[x + 1];
        uint32 errors = 0;
        uint32 output = 0;
        for (uint32 channel = 0; channel < 4; ++channel)
        {
            const uint32 value =
                std::min<uint32>(channels[channel] + ((carried >> (8 * channel)) & 0xFF) / 16, 255);
            output |= (value >> 4) << (4 * channel);
            errors |= (value & 0x0F) << (8 * channel);
        }
        const std::ptrdiff_t slot = std::ptrdiff_t(x) + 1;
        mpCurrentErrors[slot + step] += errors * 7;
        mpNextErrors[slot - step] += errors * 3;
        mpNextErrors[slot] += errors * 5;
        mpNextErrors[slot + step] += errors;
        const uint16 packed = uint16(output);
        std::memcpy(destination + size_t(x) * 2, &packed, sizeof packed);
    }
}
