/*
 * Serialises entries into one byte vector that grows block by block. Build reserves the header and
 * directory first, fills each directory slot as its chain of blocks is appended, and writes the
 * header last, when the total length is known. Texels and Palette make sample blocks to feed it.
 */
#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <algorithm>
#include <vector>

// Builds small shape files for the tests and the starter data: a header, the directory and per entry
// its block, followed by its attached blocks, each padded to 16 bytes.
namespace nShapeFileBuilder
{
struct cBlock
{
    uint8 mCode = 0;
    uint16 mWidth = 0;
    uint16 mHeight = 0;
    uint16 mField10 = 0;
    // The top four bits carry the mipmap count.
    uint32 mPositionWord = 0;
    std::vector<uint8> mData;
};

struct cEntry
{
    uint32 mName = 0;
    cBlock mBlock;
    std::vector<cBlock> mAttached;
};

// Writes the low byte first. The vector must already reach past the written bytes.
inline void PutUint32(std::vector<uint8>& bytes, size_t at, uint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = uint8(value >> (8 * i));
}

inline void PutUint16(std::vector<uint8>& bytes, size_t at, uint16 value)
{
    bytes[at] = uint8(value);
    bytes[at + 1] = uint8(value >> 8);
}

// The bytes a block takes, header and padding included.
inline size_t BlockSize(const cBlock& block)
{
    // Data of 20 bytes takes 16 + 32 = 48; a block without data takes 16.
    return 16 + (block.mData.size() + 15) / 16 * 16;
}

inline void PutBlock(std::vector<uint8>& bytes, size_t at, const cBlock& block, uint32 next)
{
    // The code fills the low byte and next the 24 bits above, so next must stay below 2^24. It
    // counts from this block's start, and 0 ends the chain.
    PutUint32(bytes, at, block.mCode | (next << 8));
    PutUint16(bytes, at + 4, block.mWidth);
    PutUint16(bytes, at + 6, block.mHeight);
    PutUint16(bytes, at + 10, block.mField10);
    PutUint32(bytes, at + 12, block.mPositionWord);
    std::copy(block.mData.begin(), block.mData.end(), bytes.begin() + long(at + 16));
}

inline std::vector<uint8> Build(const std::vector<cEntry>& entries)
{
    std::vector<uint8> bytes(16 + 8 * entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const cEntry& entry = entries[i];
        size_t at = bytes.size();
        PutUint32(bytes, 16 + 8 * i, entry.mName);
        // Offsets count from the start of the file.
        PutUint32(bytes, 16 + 8 * i + 4, uint32(at));
        std::vector<const cBlock*> chain{&entry.mBlock};
        for (const cBlock& attached : entry.mAttached)
            chain.push_back(&attached);
        for (size_t j = 0; j < chain.size(); ++j)
        {
            const size_t size = BlockSize(*chain[j]);
            // Resizing fills with zeros, which supplies the padding and the two header bytes
            // PutBlock leaves alone.
            bytes.resize(at + size);
            PutBlock(bytes, at, *chain[j], j + 1 < chain.size() ? uint32(size) : 0);
            at += size;
        }
    }
    std::copy_n("SHPI", 4, bytes.begin());
    PutUint32(bytes, 4, uint32(bytes.size()));
    PutUint32(bytes, 8, uint32(entries.size()));
    std::copy_n("G264", 4, bytes.begin() + 12);
    return bytes;
}

// A block of the code and size whose data counts up from seed.
inline cBlock Texels(uint8 code, uint16 width, uint16 height, size_t bytes, uint32 mipmaps = 0,
                     uint8 seed = 1)
{
    cBlock block{code, width, height, 0, mipmaps << 28, std::vector<uint8>(bytes)};
    // The count wraps after 255: from seed 1 it runs 1 to 255, then 0.
    for (size_t i = 0; i < bytes; ++i)
        block.mData[i] = uint8(seed + i);
    return block;
}

inline cBlock Palette(uint8 code, uint16 colours, uint32 bytesPerColour)
{
    // Height 1 makes width times height equal the number of colours.
    return cBlock{code, colours, 1, 0, 0, std::vector<uint8>(colours * bytesPerColour, 0x5A)};
}
} // namespace nShapeFileBuilder
