// Arbitrary bytes as a shape file. Every entry that can be selected hands out
// texels and a palette that lie wholly inside the copy it holds. The same
// bytes read as a shape-file texture, in full and information only, give
// levels that lie inside the file, and each of its images tints whole as a
// condition texture or not at all; the texture converted back into a pixel
// buffer reads only the bytes its first image holds.
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/Graphic/KorGLHelp/TextureFormats.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Package/Pictavo/codex/cmn/cQ3DShapeFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "Q3DLib/cQ3DFSHTexture.h"
#include "Q3DLib/cQ3DFSHTextureFactory.h"
#include "VQM000App/Models/cVQMConditionTint.h"
#include "VQMLib/Drawing/nsTexUtil.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <algorithm>

#include <cstdint>

namespace fuzz_shapefile
{
namespace
{
// Reads the first and the last byte of a range, so that the sanitizers see a
// range that leaves the copy.
uint32 Touch(const uint8* bytes, uint64 size)
{
    return size == 0 ? 0 : bytes[0] + bytes[size - 1];
}

void ReadEveryEntry(cQ3DShapeFile& file, uint64 size)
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
        // Another entry may start inside this one's header: the extent is then
        // short, never past the end.
        FuzzRequire(file.GetCurrentFrameExtent(extent) && extent.mSize > 0 &&
                    extent.mOffset + extent.mSize <= size);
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
// The bytes a texture upload or conversion reads from a level: compressed
// levels in whole blocks, others at their texel size.
uint64 LevelReadBytes(const cQ3DTextureBufferInfo& info, uint64 width, uint64 height,
                      uint32 bytesPerTexelTimes2)
{
    const auto format = eGDTextureFormat(info.mTextureFormat);
    const uint64 blocks = nJXKorGL::CompressedLevelBytes(format, uint32(width), uint32(height));
    return blocks != 0 ? blocks : width * height * bytesPerTexelTimes2 / 2;
}

// Touches the last byte of every level, each level read at its image's own
// width as the upload and the conversion read it, and requires the texture
// to say it holds those bytes.
void TouchLevels(const cQ3DTextureBufferInfo& info, uint32 bytesPerTexelTimes2)
{
    const uint64 least = info.mTextureFormat >= 7 && info.mTextureFormat <= 10 ? 4 : 1;
    FuzzRequire(info.mpLevelBytes != nullptr);
    for (uint32 i = 0; i < info.mImageCount; ++i)
    {
        uint64 width = info.mpImageWidths ? info.mpImageWidths[i] : info.mWidth;
        uint64 height = info.mHeight;
        for (uint32 j = 0; j < info.mLevelCount; ++j)
        {
            const uint64 at = uint64(i) * info.mLevelCount + j;
            const uint64 size = LevelReadBytes(info, width, height, bytesPerTexelTimes2);
            FuzzRequire(size <= info.mpLevelBytes[at]);
            Touch(static_cast<const uint8*>(info.mpLevels[at]), size);
            width = width > least ? width / 2 : width;
            height = height > least ? height / 2 : height;
        }
    }
}

void TintEveryImage(const cQ3DTextureBufferInfo& info)
{
    cVQMConditionTint tint;
    for (uint32 i = 0; i < info.mImageCount; ++i)
        if (tint.Make(info, i, 0xFF808080))
            FuzzRequire(tint.GetInfo().mLevelCount == info.mLevelCount && tint.GetInfo().mpLevels);
        else
            FuzzRequire(!tint.GetInfo().mpLevels);
}

void ReadTexture(const uint8_t* data, size_t size, uint32 flags)
{
    cQ3DFSHTextureFactory factory;
    factory.AddRef();
    cJXAutoRefCount<cIHBPersistResource> resource;
    FuzzRequire(factory.CreateInstance(cQ3DFSHTexture::kType, cIHBPersistResource::kIID,
                                       resource.AsPPVoidParam(), flags, nullptr));
    resource->SetKey(cHBPersistResourceKey(cQ3DFSHTexture::kType, 1, 1));
    cJXAutoRefCount<cMemoryRecord> record(
        new cMemoryRecord(resource->GetKey(), nullptr, std::vector<uint8>(data, data + size)));
    if (!factory.SerialRead(*resource, *record))
        return;
    cJXAutoRefCount<cIQ3DResTexture> texture;
    FuzzRequire(resource->QueryInterface(cIQ3DResTexture::kIID, texture.AsPPVoidParam()));
    const cQ3DTextureBufferInfo& info = *texture->GetBufInfo();
    FuzzRequire(info.mImageCount > 0 && info.mLevelCount > 0 && info.mLevelCount <= 16);
    if (flags != 0)
    {
        FuzzRequire(info.mpLevels == nullptr);
        return;
    }
    // A record may hold more than the file's own length, which the texture
    // read is content with.
    const uint32 length = uint32(data[4] | data[5] << 8 | data[6] << 16 | uint32(data[7]) << 24);
    cQ3DShapeFile file;
    cQ3DShapeFile::cFrameInfo first;
    FuzzRequire(file.Open(data, length) && file.GetCurrentFrameInfo(first));
    TouchLevels(info, cQ3DShapeFile::PixelWidthMul2(first.mCode));
    TintEveryImage(info);
}
// The services the conversion reaches, made on first use and kept for the
// process: a framework whose graphics system makes the pixel buffers.
struct cConversionBed
{
    cConversionBed() { FuzzRequire(mFramework.Start(mGraphics)); }

    TestFramework mFramework;
    cJXAutoRefCount<cTestGraphicSystem> mGraphics{new cTestGraphicSystem};
};

// The bytes as a texture resource converted into a pixel buffer, as the lot
// editor converts its thumbnails.
void ConvertToBuffer(const uint8_t* data, size_t size)
{
    static cConversionBed sBed;
    cJXAutoRefCount<cHBPersistResourceManager> manager(new cHBPersistResourceManager);
    cJXAutoRefCount<cMemorySegment> segment(new cMemorySegment(1));
    cJXAutoRefCount<cQ3DFSHTextureFactory> textures(new cQ3DFSHTextureFactory);
    FuzzRequire(
        manager->RegisterObjectFactory(cQ3DFSHTextureFactory::kClassID, cQ3DFSHTexture::kType, textures));
    manager->RegisterDBSegment(*segment);
    const cHBPersistResourceKey key(cQ3DFSHTexture::kType, 1, 1);
    segment->Put(key, std::vector<uint8>(data, data + size));
    WL::spRM = manager;
    cIHBBuffer* buffer = nullptr;
    if (nsTexUtil::TextureResourceToHBBuffer(key, buffer))
    {
        FuzzRequire(buffer && buffer->Width() > 0 && buffer->Height() > 0);
        buffer->Release();
    }
    WL::spRM = nullptr;
    manager->Shutdown();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cQ3DShapeFile file;
    if (size <= UINT32_MAX && file.Open(data, uint32(size)))
        ReadEveryEntry(file, size);
    if (size <= UINT32_MAX)
    {
        ReadTexture(data, size, 0);
        ReadTexture(data, size, 1);
        ConvertToBuffer(data, size);
    }
    return 0;
}
} // namespace fuzz_shapefile

QM_FUZZ_ENTRY(shapefile)
