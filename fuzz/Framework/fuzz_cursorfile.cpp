// Arbitrary bytes as an icon or cursor file. The reader must refuse what it
// cannot read without leaving the file, and a file it reads yields hot spots
// inside the 32 x 32 image.
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/System/cJXCursorFileReader.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>

namespace fuzz_cursorfile
{
int TestOneInput(const uint8_t* data, size_t size)
{
    cJXCursorFileReader reader(data, size);
    if (!reader.ReadHeader())
        return 0;
    constexpr int16 kSide = int16(cJXCursorFileReader::kSide);
    FuzzRequire(reader.HotX() >= 0 && reader.HotX() <= kSide && reader.HotY() >= 0 && reader.HotY() <= kSide);
    cJXAutoRefCount<cHBBuffer> buffer(new cHBBuffer);
    FuzzRequire(buffer->Init(kSide, kSide, {cHBBufferColorType::kColorType8888, 32}));
    const uint32 transparent = buffer->ConvertRGBValueToNative(255, 0, 255);
    buffer->SetTransparency(transparent);
    reader.ReadImage(*buffer, transparent);
    return 0;
}
} // namespace fuzz_cursorfile

QM_FUZZ_ENTRY(cursorfile)
