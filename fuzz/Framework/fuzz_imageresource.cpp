// Arbitrary bytes through the image resource factory's record readers: the
// bitmap and Targa decoders into buffers of each depth (dithered 4444
// included), the bitmap reader of disk files, and the pixel-block record. A block that loads must write and
// read back unchanged.
#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Persist/HBPersistUnix/cHBPersistBufferResourceFactory.h"
#include "HBFrame/Persist/cHBPersistBufferResource.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <vector>

namespace fuzz_imageresource
{
namespace
{
// The bytes come in by value and are moved into the record, so each record owns its own copy and
// one input can feed many readers. The type fills only the first part of the key; readers called
// directly leave it at 0.
cJXAutoRefCount<cMemoryRecord> FuzzRecord(std::vector<uint8> bytes, uint32 type = 0)
{
    return cJXAutoRefCount<cMemoryRecord>(new cMemoryRecord({type, 0, 0}, nullptr, std::move(bytes)));
}

// Row by row from the top, so pixel (1, 2) of a buffer 4 wide lands at index 2 * 4 + 1 = 9.
std::vector<uint32> FuzzPixels(cIHBBuffer& buffer)
{
    std::vector<uint32> pixels;
    for (uint32 y = 0; y < buffer.Height(); ++y)
        for (uint32 x = 0; x < buffer.Width(); ++x)
            pixels.push_back(buffer.GetPixel(x, y));
    return pixels;
}

void DecodeImage(const std::vector<uint8>& bytes, cHBBufferColorType::eColorType type)
{
    cJXAutoRefCount<cHBPersistBufferResource> resource(
        new cHBPersistBufferResource(ColorTypeWithDepth(type)));
    // Refusing the bytes is a valid outcome; only a successful load promises a buffer with a
    // nonzero size. The temporary record lives until the call has returned.
    if (resource->LoadFromRecord(*FuzzRecord(bytes), false))
    {
        cJXAutoRefCount<cIHBBuffer> buffer(resource->GetBuffer());
        // The smart pointer holds its own reference, so this gives back the one GetBuffer handed
        // out.
        buffer->Release();
        FuzzRequire(buffer && buffer->Width() > 0 && buffer->Height() > 0);
    }
}

void DecodeImageFile(cHBPersistBufferResourceFactory& factory, const uint8_t* data, size_t size)
{
    // Static, so one file object serves every input and is rewritten on each call.
    static cFuzzTempFile file;
    cIHBBuffer* loaded = nullptr;
    if (!factory.LoadFromFile(file.Write(data, size).c_str(), &loaded, false,
                              ColorTypeWithDepth(cHBBufferColorType::kColorType8888), false))
    {
        // A failed load must leave the out pointer null, since nothing here would release it.
        FuzzRequire(loaded == nullptr);
        return;
    }
    FuzzRequire(loaded && loaded->Width() > 0 && loaded->Height() > 0);
    loaded->Release();
}

void ReadBlock(cHBPersistBufferResourceFactory& factory, const std::vector<uint8>& bytes)
{
    cIHBBuffer* loaded = nullptr;
    if (!factory.LoadFromSerialRecord(&loaded, FuzzRecord(bytes), false))
    {
        FuzzRequire(loaded == nullptr);
        return;
    }
    cJXAutoRefCount<cIHBBuffer> buffer(loaded);
    loaded->Release();
    // Only buffers whose bits per pixel match the depth of their colour type go through the round
    // trip.
    if (BitDepthOfColorType(buffer->GetColorType().type) != buffer->GetBitsPerPixel())
        return;
    for (const bool compress : {false, true})
    {
        // A fresh empty record per pass keeps the plain bytes out of the compressed pass.
        auto written = FuzzRecord({});
        FuzzRequire(factory.SaveToSerialRecord(buffer, written, compress));
        cIHBBuffer* again = nullptr;
        // Reads from a new record over a copy of the written bytes, independent of the state
        // writing left behind.
        FuzzRequire(factory.LoadFromSerialRecord(&again, FuzzRecord(written->mBytes), false));
        FuzzRequire(FuzzPixels(*again) == FuzzPixels(*buffer));
        again->Release();
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8> bytes(data, data + size);
    for (const auto type : {cHBBufferColorType::kColorTypeScreen, cHBBufferColorType::kColorType8Bit,
                            cHBBufferColorType::kColorType4444, cHBBufferColorType::kColorType8888})
        DecodeImage(bytes, type);
    cJXAutoRefCount<cHBPersistBufferResourceFactory> factory(new cHBPersistBufferResourceFactory);
    ReadBlock(*factory, bytes);
    DecodeImageFile(*factory, data, size);
    cJXAutoRefCount<cIHBPersistResource> resource;
    // Here the record carries the real resource type, unlike the direct reads above. The result is
    // not checked, as arbitrary bytes may be refused; whatever is created is released before the
    // factory, which was declared earlier.
    factory->CreateInstance(*FuzzRecord(bytes, cHBPersistBufferResource::kResourceType),
                            cIHBPersistResource::kIID, resource.AsPPVoidParam());
    return 0;
}
} // namespace fuzz_imageresource

QM_FUZZ_ENTRY(imageresource)
