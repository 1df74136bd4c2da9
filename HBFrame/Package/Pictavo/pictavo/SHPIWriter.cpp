/*
 * Builds a complete shape file in memory as one byte vector: a header, a directory of eight bytes
 * per entry, then blocks that start at multiples of 16. SHPIWriteFile reserves the front part,
 * appends the blocks and patches in their offsets once they are known. The two entry makers
 * prepare its input by turning pixels or palette indices into stored bytes.
 */
#include "HBFrame/Package/Pictavo/pictavo/SHPIWriter.h"

#include "HBFrame/Package/Pictavo/codex/cmn/DXT.h"

#include <algorithm>

namespace
{
constexpr uint32 kHeaderBytes = 16;
constexpr uint32 kBlockHeaderBytes = 16;

// Overwrites bytes that must already exist, so the vector has to be resized first.
void PutLE(std::vector<uint8>& out, size_t at, uint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[at + size_t(i)] = uint8(value >> (8 * i));
}

size_t Aligned(size_t size)
{
    // Rounds up to a multiple of 16: 17 becomes 32, while 32 stays.
    return (size + 15) & ~size_t(15);
}

// Appends a block (header and data) at a 16-byte boundary; returns its offset.
size_t AppendBlock(std::vector<uint8>& file, uint8 code, uint16 width, uint16 height, uint16 field10,
                   uint32 positionWord, const std::vector<uint8>& data)
{
    file.resize(Aligned(file.size()), 0);
    const size_t at = file.size();
    // Header bytes not set below stay zero, among them the three after the code that SHPIWriteFile
    // may fill with a palette offset.
    file.resize(at + kBlockHeaderBytes, 0);
    file[at] = code;
    PutLE(file, at + 4, width, 2);
    PutLE(file, at + 6, height, 2);
    PutLE(file, at + 10, field10, 2);
    PutLE(file, at + 12, positionWord, 4);
    file.insert(file.end(), data.begin(), data.end());
    return at;
}

// The 4 x 4 tiles of the image gathered as the DXT encoders take them: as
// many across and down as the reader decodes (a side / 4, at least 1).
std::vector<uint8> GatherTiles(uint16 width, uint16 height, const uint32* argb)
{
    std::vector<uint8> tiles;
    // Whole tiles only: a width of 10 gives two tiles, so columns 8 and 9 are not stored.
    const uint32 across = std::max(width / 4, 1), down = std::max(height / 4, 1);
    for (uint32 ty = 0; ty < down * 4; ty += 4)
        for (uint32 tx = 0; tx < across * 4; tx += 4)
            for (uint32 y = 0; y < 4; ++y)
                for (uint32 x = 0; x < 4; ++x)
                {
                    // A side shorter than 4 repeats its last pixel to fill the tile: width 2 reads
                    // columns 0, 1, 1, 1.
                    const uint32 px = std::min<uint32>(tx + x, width - 1u),
                                 py = std::min<uint32>(ty + y, height - 1u);
                    const uint32 v = argb[size_t(py) * width + px];
                    for (int b = 0; b < 4; ++b)
                        tiles.push_back(uint8(v >> (8 * b)));
                }
    return tiles;
}
} // namespace

std::vector<uint8> SHPIWriteFile(const std::vector<sSHPIEntry>& entries)
{
    // The directory is reserved in advance. Three entries end at byte 40, so the first block lands
    // at 48.
    std::vector<uint8> file(kHeaderBytes + 8 * entries.size(), 0);
    std::copy_n("SHPI", 4, file.begin());
    PutLE(file, 8, uint32(entries.size()), 4);
    std::copy_n("G264", 4, file.begin() + 12);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const sSHPIEntry& e = entries[i];
        // Position takes the low 12 bits and the mipmap count the top four: position 5 with 2
        // mipmaps gives 0x20000005.
        const uint32 positionWord = (uint32(e.position) & 0xFFF) | uint32(e.mipmapCount & 15) << 28;
        const size_t at = AppendBlock(file, e.code, e.width, e.height, 0, positionWord, e.texels);
        if (!e.paletteRGB.empty())
        {
            const size_t palette =
                AppendBlock(file, 0x24, uint16(e.paletteRGB.size() / 3), 1, e.firstIndex, 0, e.paletteRGB);
            // The palette offset counts from the entry's own block, unlike the directory offset,
            // which counts from the start of the file.
            PutLE(file, at + 1, uint32(palette - at), 3);
        }
        const size_t dir = kHeaderBytes + 8 * i;
        // Names fill exactly four bytes, cut when longer and padded with zeros when shorter.
        for (size_t c = 0; c < 4; ++c)
            file[dir + c] = c < e.name.size() ? uint8(e.name[c]) : 0;
        PutLE(file, dir + 4, uint32(at), 4);
    }
    file.resize(Aligned(file.size()), 0);
    // Written last, because the total includes the final padding.
    PutLE(file, 4, uint32(file.size()), 4);
    return file;
}

sSHPIEntry SHPIEntryFromPixels(uint8 code, uint16 width, uint16 height, const char* name, const uint32* argb)
{
    sSHPIEntry e;
    e.code = code;
    e.width = width;
    e.height = height;
    e.name = name;
    if (code >= 0x60 && code <= 0x62)
    {
        const std::vector<uint8> tiles = GatherTiles(width, height, argb);
        yumcoorddef mode;
        mode.mode = code == 0x61 ? kDXTModeDXT3 : code == 0x62 ? kDXTModeDXT5 : 0;
        std::vector<uint8> stream(size_t(DXTEncodedBytes(int(tiles.size()), mode.mode)));
        const int size =
            DXT_encode(reinterpret_cast<char*>(stream.data()), tiles.data(), int(tiles.size()), &mode);
        // The encoder's prefix is left out of the texels; size counts from the start of the
        // stream, prefix included.
        e.texels.assign(stream.begin() + kDXTPrefixBytes, stream.begin() + size);
        return e;
    }
    // Code 0x7F stores B, G, R; the other uncompressed codes add alpha as a fourth byte.
    const int bytes = code == 0x7F ? 3 : 4;
    for (size_t i = 0; i < size_t(width) * height; ++i)
        for (int b = 0; b < bytes; ++b)
            e.texels.push_back(uint8(argb[i] >> (8 * b)));
    return e;
}

sSHPIEntry SHPIIndexedEntry(uint16 width, uint16 height, const char* name, const std::vector<uint8>& indices,
                            const std::vector<uint32>& palette)
{
    sSHPIEntry e;
    e.code = 0x7B;
    e.width = width;
    e.height = height;
    e.name = name;
    e.texels = indices;
    for (uint32 color : palette)
        e.paletteRGB.insert(e.paletteRGB.end(), {uint8(color >> 16), uint8(color >> 8), uint8(color)});
    return e;
}
