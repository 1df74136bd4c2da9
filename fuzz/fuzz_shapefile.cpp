// Arbitrary bytes as a shape file. Every entry that can be selected hands out
// texels and a palette that lie wholly inside the copy it holds.
#include "HBFrame/Package/Pictavo/codex/cmn/cQ3DShapeFile.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>

namespace
{
// Reads the first and the last byte of a range, so that the sanitizers see a
// range that leaves the copy.
uint32 Touch(const uint8* bytes, uint64 size)
{
    return size == 0 ? 0 : bytes[0] + bytes[size - 1];
}

void ReadEveryEntry(cQ3DShapeFile& file)
{
    for (uint32 i = 0; i < file.GetNumFrames(); ++i)
    {
        if (!file.SetCurrentFrameByIndex(int32(i)))
            continue;
        cQ3DShapeFile::cFrameInfo frame;
        FuzzRequire(file.GetCurrentFrameInfo(frame));
        FuzzRequire(frame.mWidth >= 0 && frame.mHeight >= 0);
        Touch(frame.mpTexels, frame.mTexelBytes);
        cQ3DShapeFile::cFrameExtent extent;
        FuzzRequire(file.GetCurrentFrameExtent(extent) && extent.mSize >= cQ3DShapeFile::kBlockHeaderSize);
        cQ3DShapeFile::cPaletteInfo palette;
        if (file.GetCurrentFramePaletteInfo(palette))
        {
            const uint64 size =
                uint64(palette.mWidth) * palette.mHeight * cQ3DShapeFile::PaletteColorBytes(palette.mCode);
            FuzzRequire(size <= palette.mDataBytes);
            Touch(palette.mpData, palette.mDataBytes);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cQ3DShapeFile file;
    if (size <= UINT32_MAX && file.Open(data, uint32(size)))
        ReadEveryEntry(file);
    return 0;
}
