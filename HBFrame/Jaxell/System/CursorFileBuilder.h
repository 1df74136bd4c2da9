#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <functional>
#include <vector>

// Builds icon and cursor files whose first image has the given layout.
struct sCursorFileLayout
{
    uint16 type = 2;
    uint8 width = 32;
    uint8 height = 32;
    uint8 colorCount = 16;
    uint16 hotX = 0;
    uint16 hotY = 0;
    uint16 bitsPerPixel = 4;
    // Mask rows written, from the bottom row up; the file ends after them.
    uint32 maskRows = 32;
};

struct sCursorColor
{
    uint8 red, green, blue;
};

// The palette every built file carries.
inline sCursorColor CursorPaletteColor(uint32 index)
{
    return {uint8(index * 16 + 3), uint8(0x80 ^ index), uint8(255 - index)};
}

// pixel(x, y) gives a palette index, or the 32-bit value at 32 bits; masked
// pixels have their mask bit set.
inline std::vector<uint8> BuildCursorFile(const sCursorFileLayout& layout,
                                          const std::function<uint32(uint32, uint32)>& pixel,
                                          const std::function<bool(uint32, uint32)>& masked)
{
    std::vector<uint8> out;
    const auto put16 = [&](uint32 v) { out.insert(out.end(), {uint8(v), uint8(v >> 8)}); };
    const auto put32 = [&](uint32 v) {
        out.insert(out.end(), {uint8(v), uint8(v >> 8), uint8(v >> 16), uint8(v >> 24)});
    };
    const auto putBig32 = [&](uint32 v) {
        out.insert(out.end(), {uint8(v >> 24), uint8(v >> 16), uint8(v >> 8), uint8(v)});
    };
    put16(0);
    put16(layout.type);
    put16(1);
    out.insert(out.end(), {layout.width, layout.height, layout.colorCount, 0});
    put16(layout.hotX);
    put16(layout.hotY);
    put32(0); // image size, not read
    put32(22);
    put32(40);
    put32(32);
    put32(64);
    put16(1);
    put16(layout.bitsPerPixel);
    for (int field = 0; field < 6; ++field)
        put32(0);
    const uint32 bits = layout.bitsPerPixel;
    if (bits <= 8)
        for (uint32 index = 0; index < (1u << bits); ++index)
        {
            const sCursorColor color = CursorPaletteColor(index);
            out.insert(out.end(), {color.blue, color.green, color.red, 0});
        }
    for (uint32 y = 32; y-- > 0;)
    {
        if (bits > 8)
        {
            for (uint32 x = 0; x < 32; ++x)
                for (uint32 byte = 0; byte < bits / 8; ++byte)
                    out.push_back(uint8(pixel(x, y) >> (8 * byte)));
            continue;
        }
        std::vector<uint8> row(32 * bits / 8);
        for (uint32 x = 0; x < 32; ++x)
            row[x * bits / 8] |= uint8(pixel(x, y) << (8 - bits - x * bits % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    for (uint32 row = 0; row < layout.maskRows; ++row)
    {
        const uint32 y = 31 - row;
        uint32 word = 0;
        for (uint32 x = 0; x < 32; ++x)
            word |= masked(x, y) ? 1u << (31 - x) : 0;
        putBig32(word);
    }
    return out;
}
