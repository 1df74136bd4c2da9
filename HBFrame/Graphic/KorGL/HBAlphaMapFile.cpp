#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/KorGL/HBAlphaBlt.h"
#include "HBFrame/Graphic/KorGL/HBAlphaPixels.h"
#include "HBFrame/Graphic/KorGL/cHBAlphaBufferLocks.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Types/HBImageLimits.h"
#include "HBFrame/Persist/HBPersistCreate.h"

#include <vector>

namespace
{
// An uncompressed 8-bit Windows bitmap: the 14-byte file header, the 40-byte
// info header and a full palette of 256 entries, then the rows bottom-up,
// each padded to a multiple of 4 bytes. The palette is not used: the bytes
// themselves are the levels.
constexpr uint16 kMapBitmapMagic = 0x4D42; // "BM"
constexpr uint32 kMapFileHeaderSize = 14;
constexpr uint32 kMapInfoHeaderSize = 40;
constexpr uint32 kMapPaletteSize = 256 * 4;
constexpr uint32 kPixelsStart = kMapFileHeaderSize + kMapInfoHeaderSize + kMapPaletteSize;

struct cMapLayout
{
    uint32 width = 0;
    uint32 height = 0;
    uint32 rowBytes = 0;
};

// The map's sides, from a header that must describe an 8-bit bitmap whose
// rows all lie inside a file of fileLength bytes.
bool ReadMapLayout(const uint8* header, uint32 fileLength, cMapLayout& layout)
{
    cJXMemIStream in(header, kPixelsStart, true);
    uint16 magic = 0, planes = 0, bitsPerPixel = 0;
    uint32 infoSize = 0;
    int32 width = 0, height = 0;
    in.GetUint16(magic);
    in.Skip(kMapFileHeaderSize - 2);
    in.GetUint32(infoSize);
    in.GetSint32(width);
    in.GetSint32(height);
    in.GetUint16(planes);
    in.GetUint16(bitsPerPixel);
    if (in.GetError() || magic != kMapBitmapMagic || infoSize != kMapInfoHeaderSize || bitsPerPixel != 8 ||
        width <= 0 || height <= 0 || !IsImageSizeAllowed(uint32(width), uint32(height)))
        return false;
    layout = {uint32(width), uint32(height), ((uint32(width) - 1) | 3) + 1};
    return uint64(kPixelsStart) + uint64(layout.rowBytes) * layout.height <= fileLength;
}

// Reads the rows into the buffer top-down, each byte divided by the divisor.
bool ReadMapRows(cJXFile& file, const cMapLayout& layout, uint32 divisor, cIHBBuffer* buffer)
{
    cHBAlphaBufferLocks locks({buffer});
    if (!locks.Held())
        return false;
    const HBAlphaPixels::cSurface pixels = HBAlphaPixels::cSurface::Of(buffer);
    std::vector<uint8> row(layout.rowBytes);
    for (uint32 fileRow = 0; fileRow < layout.height; ++fileRow)
    {
        if (!file.Read(row.data(), layout.rowBytes))
            return false;
        uint8* to = pixels.At(0, int32(layout.height - 1 - fileRow));
        for (uint32 x = 0; x < layout.width; ++x)
            to[x] = uint8(row[x] / divisor);
    }
    return true;
}

cIHBBuffer* ReadMapFile(const char* path, uint32 divisor)
{
    if (!path)
        return nullptr;
    cJXFile file(path);
    if (!file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1))
        return nullptr;
    uint8 header[kPixelsStart];
    const uint32 length = file.Length();
    cMapLayout layout;
    if (length == cIHBFile::kFailure || length < kPixelsStart || !file.Read(header, kPixelsStart) ||
        !ReadMapLayout(header, length, layout))
        return nullptr;
    cJXAutoRefCount<cIHBBuffer> buffer = HBPersistCreate<cIHBBuffer, cHBBuffer>(cHBBuffer::kCLSID);
    if (!buffer || !buffer->Init(layout.width, layout.height, {cHBBufferColorType::kColorType8Bit, 8}) ||
        !ReadMapRows(file, layout, divisor, buffer))
        return nullptr;
    buffer->AddRef();
    return buffer;
}
} // namespace

cIHBBuffer* AlphaSurfaceFromFile(const char* path, uint32 levels)
{
    const uint32 usable = std::clamp<uint32>(levels, 1, kHBAlphaLevelCount);
    return ReadMapFile(path, 256 / usable);
}

cIHBBuffer* MaskSurfaceFromFile(const char* path)
{
    return ReadMapFile(path, 1);
}
