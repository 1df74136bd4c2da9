/*
 * Saves small buffers through a factory that keeps a stack of write versions, and loads the
 * results and hand-made records back. The version on top of the stack picks the form written: a
 * packed block by default, or a 24-bit bitmap. Loading takes the form from the record itself; for
 * bitmaps and lists of pixel values the tests first set the factory's colour type to the format
 * they want to compare in. The fixture's Save leaves its result in mbSaved, which has to be read
 * before the next Save.
 */
#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Persist/HBPersistUnix/cHBBufferResource.h"
#include "HBFrame/Persist/HBPersistUnix/cHBBufferResourceFactory.h"
#include "HBFrame/Persist/HBPersistUnix/cHBDBRecordBitmapRes.h"
#include "HBFrame/Persist/HBPersistUnix/tests/ImageFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
constexpr uint32 kBitmapVersion = cHBBufferResource::kWriteVersionBitmap;

cJXAutoRefCount<cIHBBuffer> FilledBuffer(cHBBufferColorType::eColorType type)
{
    cJXAutoRefCount<cIHBBuffer> buffer = CreateMemoryBuffer();
    buffer->Init(3, 2, ColorTypeWithDepth(type));
    // The colours at full or zero strength survive 16 bits exactly, while 128, 64, 32 also tests
    // values in between.
    const uint8 colors[6][3] = {{255, 0, 0},     {0, 255, 0}, {0, 0, 255},
                                {255, 255, 255}, {0, 0, 0},   {128, 64, 32}};
    for (uint32 i = 0; i < 6; ++i)
        buffer->SetPixel(i % 3, i / 3,
                         buffer->ConvertRGBValueToNative(colors[i][0], colors[i][1], colors[i][2]));
    return buffer;
}

class VersionedBuffers : public ::testing::Test
{
protected:
    std::vector<uint8> Save(cIHBBuffer* buffer)
    {
        auto record = RecordOver({});
        // The result is stored and not asserted here, because some tests expect the save to be
        // refused.
        mbSaved = mFactory->SaveToSerialRecord(buffer, record);
        return record->mBytes;
    }
    cJXAutoRefCount<cIHBBuffer> Load(std::vector<uint8> bytes)
    {
        cIHBBuffer* loaded = nullptr;
        if (!mFactory->LoadFromSerialRecord(&loaded, RecordOver(std::move(bytes)), false))
            return {};
        cJXAutoRefCount<cIHBBuffer> buffer(loaded);
        // The holder has added its own reference by now, so the one that came from the factory is
        // given back.
        loaded->Release();
        return buffer;
    }

    cJXAutoRefCount<cHBBufferResourceFactory> mFactory{new cHBBufferResourceFactory};
    bool mbSaved = false;
};
} // namespace

TEST_F(VersionedBuffers, KeepsAtLeastOneWriteVersion)
{
    EXPECT_EQ(mFactory->GetWriteVersion(), 2u);
    EXPECT_TRUE(mFactory->PushWriteVersion(kBitmapVersion));
    EXPECT_EQ(mFactory->GetWriteVersion(), kBitmapVersion);
    EXPECT_TRUE(mFactory->PopWriteVersion());
    EXPECT_EQ(mFactory->GetWriteVersion(), 2u);
    // Version 2 is the last one left. Popping it fails and leaves it in place, so a save has a
    // version to go by.
    EXPECT_FALSE(mFactory->PopWriteVersion());
    EXPECT_EQ(mFactory->GetWriteVersion(), 2u);
}

TEST_F(VersionedBuffers, Writes16BitBuffersAs24BitBitmaps)
{
    mFactory->PushWriteVersion(kBitmapVersion);
    // The bitmap form takes 16-bit buffers; a 32-bit one is refused and not converted.
    Save(FilledBuffer(cHBBufferColorType::kColorType8888));
    EXPECT_FALSE(mbSaved);

    auto original = FilledBuffer(cHBBufferColorType::kColorType565);
    const std::vector<uint8> bitmap = Save(original);
    ASSERT_TRUE(mbSaved);
    // The headers take 54 bytes, and two rows of 3 * 3 = 9 bytes are padded to 12 each.
    ASSERT_EQ(bitmap.size(), 54u + 2 * 12);
    EXPECT_EQ(cHBBitmapHeader::Parse(bitmap.data()).bitCount, 24);
    // The file now holds 24-bit colours. Loading it as 565 again makes the native pixel values
    // comparable with the original's, and they must come back unchanged.
    mFactory->SetColorType(ColorTypeWithDepth(cHBBufferColorType::kColorType565));
    auto loaded = Load(bitmap);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(PixelsOf(*loaded), PixelsOf(*original));

    cJXAutoRefCount<cHBDBRecordBitmapRes> readOnly(new cHBDBRecordBitmapRes);
    // The same buffer was saved a moment ago with the same version, so it is this kind of record
    // that refuses the write.
    EXPECT_FALSE(mFactory->SaveToSerialRecord(original, readOnly));

    // The stack accepts the number 7 without complaint here; the refusal comes at the save, which
    // has no form for it.
    mFactory->PushWriteVersion(7);
    Save(original);
    EXPECT_FALSE(mbSaved);
}

TEST_F(VersionedBuffers, RoundTripsEveryRecordForm)
{
    auto original = FilledBuffer(cHBBufferColorType::kColorType565);
    const std::vector<uint8> block = Save(original);
    ASSERT_TRUE(mbSaved);
    EXPECT_EQ(block[0], 2);
    auto fromBlock = Load(block);
    ASSERT_TRUE(fromBlock);
    EXPECT_EQ(PixelsOf(*fromBlock), PixelsOf(*original));

    // Five words, low byte first: version 1, 12 bytes of data, width 3, height 2 and colour code
    // 5. The pixels follow in two bytes each, without row padding.
    std::vector<uint8> raw = {1, 0, 0, 0, 12, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0};
    for (uint32 pixel : PixelsOf(*original))
        raw.insert(raw.end(), {uint8(pixel), uint8(pixel >> 8)});
    auto fromRaw = Load(raw);
    ASSERT_TRUE(fromRaw);
    EXPECT_EQ(PixelsOf(*fromRaw), PixelsOf(*original));

    // The first four bytes read as 0x62B9DA24 and mark a list of values. There is no size or
    // colour code, just width and height, and each 16-bit pixel is widened to four bytes.
    std::vector<uint8> values = {0x24, 0xDA, 0xB9, 0x62, 3, 0, 0, 0, 2, 0, 0, 0};
    for (uint32 pixel : PixelsOf(*original))
        values.insert(values.end(), {uint8(pixel), uint8(pixel >> 8), 0, 0});
    mFactory->SetColorType(ColorTypeWithDepth(cHBBufferColorType::kColorType565));
    auto fromValues = Load(values);
    ASSERT_TRUE(fromValues);
    EXPECT_EQ(PixelsOf(*fromValues), PixelsOf(*original));
    // The last pixel lacks its top byte. That byte is zero, so no colour is lost, but the record
    // must still be refused.
    values.pop_back();
    EXPECT_FALSE(Load(values));
}

TEST_F(VersionedBuffers, RefusesBitmapsWithoutATranslator)
{
    cBitmapSpec eightBit{2, 1, 8};
    // No colour count is stated, so the palette has its full 256 entries of 4 bytes.
    eightBit.palette.assign(1024, 0);
    eightBit.pixels = {1, 0, 0, 0};
    mFactory->SetColorType(ColorTypeWithDepth(cHBBufferColorType::kColorType8888));
    // This factory loads an 8-bit bitmap into a 16-bit buffer but not into a 32-bit one, and the
    // same bytes are used for both.
    EXPECT_FALSE(Load(MakeBitmap(eightBit)));
    mFactory->SetColorType(ColorTypeWithDepth(cHBBufferColorType::kColorType565));
    EXPECT_TRUE(Load(MakeBitmap(eightBit)));
    // The four pixel bytes would also make sense as run-length data, a run of one and an end of
    // line, so it is the compression that is refused.
    eightBit.compression = 1;
    EXPECT_FALSE(Load(MakeBitmap(eightBit)));
    EXPECT_FALSE(Load({'X', 'Y', 0, 0, 0, 0, 0, 0}));
}

TEST_F(VersionedBuffers, ResourcesAnswerTheirBuffersInterfacesWithTheBuffer)
{
    cJXAutoRefCount<cIHBBufferResource> resource;
    ASSERT_TRUE(mFactory->CreateInstance(cHBBufferResource::kResourceType, cIHBBufferResource::kIID,
                                         resource.AsPPVoidParam()));
    cJXAutoRefCount<cIHBBuffer> buffer;
    ASSERT_TRUE(resource->GetBuffer(reinterpret_cast<cIHBBuffer**>(buffer.AsPPVoidParam())));
    void* unknown = nullptr;
    ASSERT_TRUE(resource->QueryInterface(cIHBUnknown::kIID, &unknown));
    // Both sides are cast to cIHBUnknown before the comparison, since pointers to different bases
    // of one object may differ. Equal results mean that the resource answers with its buffer's
    // identity and not its own.
    EXPECT_EQ(static_cast<cIHBUnknown*>(unknown),
              static_cast<cIHBUnknown*>(static_cast<cIHBBuffer*>(buffer)));
    static_cast<cIHBUnknown*>(unknown)->Release();
    EXPECT_FALSE(resource->QueryInterface(cIHBBufferResource::kIID, nullptr));
    // The interface is one that worked above, so the unknown type alone causes the refusal.
    EXPECT_FALSE(mFactory->CreateInstance(0x856DDBAC, cIHBBufferResource::kIID, resource.AsPPVoidParam()));
}

TEST_F(VersionedBuffers, SavesAndLoadsLooseFiles)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "qm-versioned-buffer-test.img";
    // A file left over from an earlier run is removed first, so the load below can succeed only
    // through this save.
    std::filesystem::remove(path);
    auto original = FilledBuffer(cHBBufferColorType::kColorType565);
    ASSERT_TRUE(mFactory->SaveToFile(path.c_str(), original));
    cIHBBuffer* loaded = nullptr;
    ASSERT_TRUE(mFactory->LoadFromFile(path.c_str(), &loaded, false,
                                       ColorTypeWithDepth(cHBBufferColorType::kColorType565), false));
    cJXAutoRefCount<cIHBBuffer> buffer(loaded);
    loaded->Release();
    EXPECT_EQ(PixelsOf(*buffer), PixelsOf(*original));
    std::filesystem::remove(path);
    // With the file gone the load must fail. The earlier buffer stays alive through its holder,
    // whatever happens to the raw pointer.
    EXPECT_FALSE(mFactory->LoadFromFile(path.c_str(), &loaded, false,
                                        ColorTypeWithDepth(cHBBufferColorType::kColorType565), false));
    EXPECT_FALSE(mFactory->SaveToFile(path.c_str(), nullptr));
    EXPECT_FALSE(mFactory->LoadFromResourceId(nullptr, 1, &loaded));
}
