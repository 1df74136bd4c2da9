#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstddef>
#include <vector>

// Serpentine error diffusion of 8-bit channels down to 4444 pixels. The
// four channel errors of a pixel travel packed in one word, a byte each;
// the weights of 16ths never carry more than 240 into a byte, so packed
// words add without one channel spilling into the next.
class cHBDither4444
{
public:
    // Source pixels are blue, green, red and, with 4 bytes per pixel, alpha
    // (opaque with 3). Rows are taken from firstRow in steps of rowStep
    // bytes, which may be negative, and written top-down.
    void Dither(const uint8* firstRow, std::ptrdiff_t rowStep, uint32 bytesPerPixel, uint32 width,
                uint32 height, uint8* destination, std::ptrdiff_t destinationStride);

private:
    void DitherRow(const uint8* source, uint32 bytesPerPixel, uint32 width, bool leftToRight,
                   uint8* destination);

    // Two rows of width + 2 carried errors; the extra entry at each end
    // takes what is pushed past the edge.
    std::vector<uint32> mScratch;
    uint32* mpCurrentErrors = nullptr;
    uint32* mpNextErrors = nullptr;
};
