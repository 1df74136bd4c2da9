/*
 * Swaps entries of the global gTexConvVector for simple copies during a test and restores the old
 * table on destruction. Because the table is shared, overlapping objects must be destroyed in
 * reverse order of creation, or a stale copy would be put back.
 */
#pragma once
#include "HBFrame/Graphic/HBDraw/gTexConvVector.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// Stands in for the software renderers while tests run: a plain copy between
// formats of one pixel size, keyed copies skipping pixels whose colour bits
// equal the key. Installed for the life of the object, then the table is put
// back as it was.
class cScopedTestBlitters
{
public:
    cScopedTestBlitters()
    {
        // Saving comes before installing, and treats the three-dimensional table as one flat run
        // of entries.
        std::copy(&gTexConvVector[0][0][0], &gTexConvVector[0][0][0] + kEntries, mSaved);
        for (uint32 destination = 0; destination < kTexConvFormats; ++destination)
        {
            for (uint32 source = 0; source < kTexConvFormats; ++source)
                Install(destination, source);
        }
    }
    ~cScopedTestBlitters() { std::copy(mSaved, mSaved + kEntries, &gTexConvVector[0][0][0]); }
    // A copy would restore the table a second time, at the end of its own life.
    cScopedTestBlitters(const cScopedTestBlitters&) = delete;
    cScopedTestBlitters& operator=(const cScopedTestBlitters&) = delete;

private:
    static constexpr size_t kEntries = kTexConvFormats * kTexConvFormats * 2;
    // The colour bits of the six formats: 555, 565, 1555, 4444, 888, 8888.
    static constexpr uint32 kColorMasks[kTexConvFormats] = {0x7FFF, 0xFFFF,   0x7FFF,
                                                            0x0FFF, 0xFFFFFF, 0xFFFFFF};

    template <class tPixel, uint32 kMask, bool kKeyed>
    static void Copy(unsigned int width, unsigned int height, cHBBufferSurfaceDesc destination,
                     cHBBufferSurfaceDesc source, nHBDrawSoftRender::cBltInfo info)
    {
        for (unsigned int row = 0; row < height; ++row)
        {
            for (unsigned int column = 0; column < width; ++column)
            {
                tPixel pixel;
                std::memcpy(&pixel, source.pixels + row * source.pitch + column * sizeof pixel, sizeof pixel);
                // The mask is applied to the pixel and not to the key, so a key must hold colour
                // bits alone. Under mask 0x7FFF pixel 0x801F matches key 0x001F, but key 0x801F
                // would match nothing.
                if (!kKeyed || (pixel & kMask) != info.colorKey)
                    std::memcpy(destination.pixels + row * destination.pitch + column * sizeof pixel, &pixel,
                                sizeof pixel);
            }
        }
    }

    template <class tPixel, uint32 kMask> static void InstallPair(uint32 destination, uint32 source)
    {
        gTexConvVector[destination][source][0] = &Copy<tPixel, kMask, false>;
        gTexConvVector[destination][source][1] = &Copy<tPixel, kMask, true>;
    }

    static void Install(uint32 destination, uint32 source)
    {
        // Indexes 4 and 5 are the four-byte formats. Pairs of unequal pixel size keep the entry
        // they had.
        const bool wide = destination >= 4;
        if (wide != (source >= 4))
            return;
        if (wide)
            InstallPair<uint32, 0xFFFFFF>(destination, source);
        else if (kColorMasks[source] == 0xFFFF)
            InstallPair<uint16, 0xFFFF>(destination, source);
        else if (kColorMasks[source] == 0x0FFF)
            InstallPair<uint16, 0x0FFF>(destination, source);
        else
            InstallPair<uint16, 0x7FFF>(destination, source);
    }

    nHBDrawSoftRender::tBltRect mSaved[kEntries];
};
