#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <fstream>
#include <string>
#include <vector>

// An 8-bit bitmap file of the rows given top-down, as the alpha blitter's map
// readers expect it: file header, 40-byte info header, a 256-entry palette,
// then the rows bottom-up, each padded to a multiple of 4 bytes.
inline std::vector<uint8> AlphaMapFileBytes(const std::vector<std::vector<uint8>>& rows)
{
    const uint32 width = rows.empty() ? 0 : uint32(rows[0].size());
    const uint32 height = uint32(rows.size());
    const uint32 rowBytes = (width + 3) & ~3u;
    std::vector<uint8> file;
    auto put = [&](uint32 value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            file.push_back(uint8(value >> (8 * i)));
    };
    file.push_back('B');
    file.push_back('M');
    put(1078 + rowBytes * height, 4);
    put(0, 4);
    put(1078, 4);
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);
    put(8, 2);
    put(0, 4);
    put(rowBytes * height, 4);
    file.resize(file.size() + 16, 0);
    for (uint32 entry = 0; entry < 256; ++entry)
        put(entry * 0x010101, 4);
    for (uint32 row = height; row-- > 0;)
    {
        file.insert(file.end(), rows[row].begin(), rows[row].end());
        file.resize(file.size() + rowBytes - width, 0);
    }
    return file;
}

inline void WriteAlphaMapFile(const std::string& path, const std::vector<uint8>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
