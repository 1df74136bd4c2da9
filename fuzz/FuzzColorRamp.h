#pragma once
#include "VQMUI/Windows/VQMColorRamp.h"
#include "fuzz/cFuzzByteReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The fuzzer's bytes as a colour ramp as an exemplar holds one: a palette
// size (two bytes, up to 1023 entries), then the ramp's words, four bytes
// each, low byte first; a short tail is left over. Every entry written must
// lie inside the palette.
inline void FuzzColorRamp(const uint8_t* data, size_t size)
{
    cFuzzByteReader reader(data, size);
    const int count = int(reader.Next<uint8_t>() | (uint32_t(reader.Next<uint8_t>()) << 8)) % 1024;
    std::vector<uint32_t> ramp;
    while (reader.Left() >= 4)
    {
        uint32_t word = 0;
        for (int shift = 0; shift < 32; shift += 8)
            word |= uint32_t(reader.Next<uint8_t>()) << shift;
        ramp.push_back(word);
    }
    // Exactly the palette's size, so that a write past it is caught.
    std::vector<uint32_t> palette(static_cast<size_t>(count));
    nVQMUI::InterpolateRampToPalette(palette.data(), count, ramp.data(), int(ramp.size()));
}
