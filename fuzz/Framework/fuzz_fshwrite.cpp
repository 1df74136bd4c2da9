// The shape writer on fuzzer-chosen frames: sizes, depths, bit counts,
// compression, flags and names through FSH_wopen, FSH_write and FSH_wclose,
// the file written to a temporary stream and parsed back by its own layout.
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoCodec.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstring>
#include <vector>

namespace fuzz_fshwrite
{
namespace
{
// Reads the fuzzer's bytes as fields, zeros once they run out.
class cFuzzFields
{
public:
    cFuzzFields(const uint8_t* data, size_t size) : mpData(data), mSize(size) {}

    uint32 Take(int bytes)
    {
        uint32 v = 0;
        for (int i = 0; i < bytes; ++i)
            v = v << 8 | (mAt < mSize ? mpData[mAt++] : 0);
        return v;
    }
    bool Left() const { return mAt < mSize; }

private:
    const uint8_t* mpData;
    size_t mSize;
    size_t mAt = 0;
};

// Frames stay small: the writer's cost grows with the pixels, not its paths.
void FillFrame(cFuzzFields& in, GINFO& info, std::vector<uint8>& pixels, int& pitch)
{
    std::memset(&info, 0, sizeof(info));
    info.code = in.Take(1) & 1 ? 0x53687046 : 0;
    info.size = in.Take(1) & 1 ? kGInfoExtendedSize : kGInfoSize;
    info.width = int32(in.Take(1) % 70);
    info.height = int32(in.Take(1) % 70);
    info.bitsPerPixel = in.Take(1) & 1 ? 8 : 32;
    info.fileBitsPerPixel = int32(in.Take(1) % 40);
    info.alphaBits = int32(in.Take(1) % 12);
    info.redBits = int32(in.Take(1) % 12);
    info.greenBits = int32(in.Take(1) % 12);
    info.blueBits = int32(in.Take(1) % 12);
    info.compression = int32(in.Take(1) % 7);
    info.quality = int32(in.Take(1) % 101);
    info.variant = int32(in.Take(4));
    info.paletteCount = int32(in.Take(2) % 300);
    for (int i = 0; i < 256; ++i)
        info.palette[i] = uint32(i) * 0x01030507u;
    info.pointCount = int32(in.Take(2) % 1100);
    info.extraValues[0] = int32(in.Take(1));
    info.x = int32(in.Take(2));
    const uint32 nameLength = in.Take(1) % 12;
    for (uint32 i = 0; i < nameLength; ++i)
        info.name[i] = char("mm0_wal1"[in.Take(1) % 8]);
    const uint32 commentLength = in.Take(1) % 40;
    std::memset(info.comment, 'c', commentLength);
    info.dataAlignment = int32(in.Take(2));
    info.userDataSize = int32(in.Take(2));
    pitch = info.width * (info.bitsPerPixel / 8) + int(in.Take(1) % 8);
    pixels.resize(size_t(pitch) * size_t(info.height) + 1);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8(in.Take(1) ^ i);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFile output;
    cFuzzFields in(data, size);
    const int announced = int(in.Take(1) % 6);
    cJXFile file(output.Write(nullptr, 0).c_str());
    FuzzRequire(file.Open(cIHBFile::kAccessReadWrite, cIHBFile::kCreateAlways, 1));
    GINSTANCE* instance = nullptr;
    FuzzRequire(FSH_wopen(&instance, &file, nullptr, announced) != 0);
    static GINFO frame;
    std::vector<uint8> pixels;
    for (int i = 0; i < announced + 1 && in.Left(); ++i)
    {
        int pitch = 0;
        FillFrame(in, frame, pixels, pitch);
        const int result = FSH_write(instance, &frame, reinterpret_cast<char*>(pixels.data()), pitch);
        FuzzRequire(i < announced || result == 0);
    }
    FuzzRequire(FSH_wclose(instance) == 1);
    // The container's length field names the bytes written.
    uint8 header[8];
    FuzzRequire(gseek(&file, 0) && gread(&file, header, 8) == 8);
    FuzzRequire((uint32(header[4]) | uint32(header[5]) << 8 | uint32(header[6]) << 16 |
                 uint32(header[7]) << 24) == uint32(glen(&file)));
    return 0;
}
} // namespace fuzz_fshwrite

QM_FUZZ_ENTRY(fshwrite)
