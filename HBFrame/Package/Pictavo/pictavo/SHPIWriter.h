#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>
#include <vector>

// Writes the "SHPI" shape files the game reads its textures from (the model
// library's reader): a directory of four-character names, each entry a
// 16-byte block header with its texels, a palette block attached to 8-bit
// entries. Used to make small texture files from images.
struct sSHPIEntry
{
    uint8 code = 0x7D;
    uint16 width = 0, height = 0;
    std::string name;
    std::vector<uint8> texels;
    // 0x7B only: colours as bytes red, green, blue, from index firstIndex on.
    std::vector<uint8> paletteRGB;
    uint16 firstIndex = 0;
    // The header's signed 12-bit position value and its mipmap count.
    int16 position = 0;
    uint8 mipmapCount = 0;
};

std::vector<uint8> SHPIWriteFile(const std::vector<sSHPIEntry>& entries);

// An entry of the code made from 0xAARRGGBB pixels, rows of width pixels:
// 0x60-0x62 encoded as DXT1/3/5 blocks, 0x7F as bytes blue, green, red, 0x7D
// as blue, green, red, alpha. 0x7B takes indices and a palette instead.
sSHPIEntry SHPIEntryFromPixels(uint8 code, uint16 width, uint16 height, const char* name, const uint32* argb);
sSHPIEntry SHPIIndexedEntry(uint16 width, uint16 height, const char* name, const std::vector<uint8>& indices,
                            const std::vector<uint32>& palette);
