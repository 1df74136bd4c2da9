// Arbitrary bytes as the alpha blitter's map files, read as a 32-level map
// and as a mask. Both readers must agree on whether the file is a map, and a
// map must hold exactly the file's pixel bytes, divided by 8 for the levels.
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/KorGL/HBAlphaBlt.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>

namespace fuzz_alphamap
{
namespace
{
constexpr size_t kMapPixelsStart = 1078;

// Each level is the mask's byte divided by 8, and both fit in the file.
void RequireMatchingMaps(cIHBBuffer& levels, cIHBBuffer& mask, size_t fileSize)
{
    FuzzRequire(levels.Width() == mask.Width() && levels.Height() == mask.Height());
    FuzzRequire(levels.GetColorType().type == cHBBufferColorType::kColorType8Bit && !levels.IsLocked());
    const uint64_t rowBytes = ((uint64_t(levels.Width()) - 1) | 3) + 1;
    FuzzRequire(kMapPixelsStart + rowBytes * levels.Height() <= fileSize);
    for (uint32 y = 0; y < levels.Height(); ++y)
        for (uint32 x = 0; x < levels.Width(); ++x)
            FuzzRequire(levels.GetPixel(x, y) == mask.GetPixel(x, y) / 8);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFile file;
    const std::string& path = file.Write(data, size);
    cIHBBuffer* levels = AlphaSurfaceFromFile(path.c_str(), 32);
    cIHBBuffer* mask = MaskSurfaceFromFile(path.c_str());
    FuzzRequire((levels == nullptr) == (mask == nullptr));
    if (levels && mask)
        RequireMatchingMaps(*levels, *mask, size);
    if (levels)
        levels->Release();
    if (mask)
        mask->Release();
    return 0;
}
} // namespace fuzz_alphamap

QM_FUZZ_ENTRY(alphamap)
