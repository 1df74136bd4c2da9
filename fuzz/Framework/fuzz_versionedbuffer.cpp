// Arbitrary bytes through the versioned buffer resource's record forms
// (bitmap, pixel values, raw and compressed blocks) with 8-, 16- and 32-bit
// reading colour types. A buffer that loads must write as a compressed
// block and, at 16 bits, as a bitmap, and read back unchanged.
#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Persist/HBPersistUnix/cHBBufferResource.h"
#include "HBFrame/Persist/HBPersistUnix/cHBBufferResourceFactory.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <vector>

namespace fuzz_versionedbuffer
{
namespace
{
cJXAutoRefCount<cMemoryRecord> VersionedRecord(std::vector<uint8> bytes)
{
    return cJXAutoRefCount<cMemoryRecord>(new cMemoryRecord({}, nullptr, std::move(bytes)));
}

std::vector<uint32> VersionedPixels(cIHBBuffer& buffer)
{
    std::vector<uint32> pixels;
    for (uint32 y = 0; y < buffer.Height(); ++y)
        for (uint32 x = 0; x < buffer.Width(); ++x)
            pixels.push_back(buffer.GetPixel(x, y));
    return pixels;
}

void WriteAndReread(cHBBufferResourceFactory& factory, cIHBBuffer& buffer, uint32 version)
{
    factory.PushWriteVersion(version);
    auto written = VersionedRecord({});
    const bool saved = factory.SaveToSerialRecord(&buffer, written);
    factory.PopWriteVersion();
    if (version == cHBBufferResource::kWriteVersionBitmap)
    {
        // Bitmaps take 16-bit buffers only, and come back through RGB.
        FuzzRequire(saved == (buffer.GetBitsPerPixel() == 16));
        return;
    }
    FuzzRequire(saved);
    factory.SetColorType(buffer.GetColorType());
    cIHBBuffer* again = nullptr;
    FuzzRequire(factory.LoadFromSerialRecord(&again, VersionedRecord(written->mBytes), false));
    FuzzRequire(VersionedPixels(*again) == VersionedPixels(buffer));
    again->Release();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8> bytes(data, data + size);
    cJXAutoRefCount<cHBBufferResourceFactory> factory(new cHBBufferResourceFactory);
    for (const auto type : {cHBBufferColorType::kColorType8Bit, cHBBufferColorType::kColorType565,
                            cHBBufferColorType::kColorType8888})
    {
        factory->SetColorType(ColorTypeWithDepth(type));
        cIHBBuffer* loaded = nullptr;
        if (!factory->LoadFromSerialRecord(&loaded, VersionedRecord(bytes), false))
            continue;
        cJXAutoRefCount<cIHBBuffer> buffer(loaded);
        loaded->Release();
        if (BitDepthOfColorType(buffer->GetColorType().type) != buffer->GetBitsPerPixel())
            continue;
        WriteAndReread(*factory, *buffer, cHBBufferResource::kWriteVersionBlock);
        WriteAndReread(*factory, *buffer, cHBBufferResource::kWriteVersionBitmap);
    }
    return 0;
}
} // namespace fuzz_versionedbuffer

QM_FUZZ_ENTRY(versionedbuffer)
