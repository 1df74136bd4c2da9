/*
 * Saves buffers as pixel-block records and loads them back, and feeds the factory hand-made
 * records that it must read or refuse. A block is five 32-bit words (version, data size, width,
 * height and colour code) followed by the rows, raw in version 1 and packed in version 2.
 * BlockHeader and PutWord build such records byte by byte, while the fixture's Save and Load go
 * through the factory. The last tests cover a form with one word per pixel, and whole bitmaps read
 * into resources.
 */
#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/tests/FixedScreenGraphicSystem.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Files/JXRefPack.h"
#include "HBFrame/Persist/HBPersistUnix/cHBPersistBufferResourceFactory.h"
#include "HBFrame/Persist/HBPersistUnix/tests/ImageFixtures.h"
#include "HBFrame/Persist/cHBPersistBufferResource.h"
#include "HBFrame/Persist/cIHBPersistResourceFactory.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32 kImageType = cHBPersistBufferResource::kResourceType;

// A 565 buffer 3 pixels wide: 6 bytes of pixels in a row of 8.
cJXAutoRefCount<cIHBBuffer> PaddedBuffer()
{
    cJXAutoRefCount<cIHBBuffer> buffer = CreateMemoryBuffer();
    buffer->Init(3, 2, ColorTypeWithDepth(cHBBufferColorType::kColorType565));
    for (uint32 i = 0; i < 6; ++i)
        buffer->SetPixel(i % 3, i / 3, 0x1111 * (i + 1));
    return buffer;
}

void PutWord(std::vector<uint8>& bytes, uint32 value)
{
    // The low byte goes first: 0x1234 becomes 0x34, 0x12, 0, 0.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8(value >> (8 * i)));
}

// The header of a pixel-block record.
std::vector<uint8> BlockHeader(uint32 version, uint32 size, uint32 width, uint32 height, uint32 code)
{
    std::vector<uint8> bytes;
    for (uint32 value : {version, size, width, height, code})
        PutWord(bytes, value);
    return bytes;
}

class PixelBlockFactory : public ::testing::Test
{
protected:
    // A refused record gives a null holder. On success the holder adds its own reference and the
    // one from the factory is given back, so the buffer ends with a single owner.
    cJXAutoRefCount<cIHBBuffer> Load(std::vector<uint8> bytes)
    {
        cIHBBuffer* loaded = nullptr;
        if (!mFactory->LoadFromSerialRecord(&loaded, RecordOver(std::move(bytes)), false))
            return {};
        cJXAutoRefCount<cIHBBuffer> buffer(loaded);
        loaded->Release();
        return buffer;
    }
    std::vector<uint8> Save(cIHBBuffer* buffer, bool compress)
    {
        auto record = RecordOver({});
        // A fatal assertion cannot be used in a function that returns a value, so a failed save is
        // noted and the bytes are returned anyway.
        EXPECT_TRUE(mFactory->SaveToSerialRecord(buffer, record, compress));
        return record->mBytes;
    }

    cJXAutoRefCount<cHBPersistBufferResourceFactory> mFactory{new cHBPersistBufferResourceFactory};
};
} // namespace

TEST_F(PixelBlockFactory, AnswersBothFactoryInterfaces)
{
    void* asked = nullptr;
    ASSERT_TRUE(mFactory->QueryInterface(cIHBPersistBufferResourceFactory::kIID, &asked));
    EXPECT_EQ(asked, static_cast<cIHBPersistBufferResourceFactory*>(mFactory));
    // A void pointer from QueryInterface must first be cast back to the very interface that was
    // asked for; another base of the same object may lie at a different address.
    static_cast<cIHBUnknown*>(static_cast<cIHBPersistBufferResourceFactory*>(asked))->Release();
    ASSERT_TRUE(mFactory->QueryInterface(cIHBPersistResourceFactory::kIID, &asked));
    static_cast<cIHBPersistResourceFactory*>(asked)->Release();
}

TEST_F(PixelBlockFactory, WritesRowsWithoutStridePaddingAndReadsThemBack)
{
    auto buffer = PaddedBuffer();
    ASSERT_EQ(buffer->GetColorSurfaceStride(), 8u);
    const std::vector<uint8> raw = Save(buffer, false);
    // The header takes 20 bytes and the pixels 3 * 2 * 2 = 12. With the padding of the 8-byte
    // stride there would be 16.
    ASSERT_EQ(raw.size(), 20u + 12u);
    EXPECT_EQ(std::vector<uint8>(raw.begin(), raw.begin() + 20), BlockHeader(1, 12, 3, 2, 5));
    // Byte 26 is six bytes into the pixels, so it belongs to the fourth pixel, 0x4444. With
    // padding it would be part of the gap after the first row.
    EXPECT_EQ(raw[20 + 6], 0x44); // the second row follows the first directly
    for (bool compress : {false, true})
    {
        auto loaded = Load(Save(buffer, compress));
        ASSERT_TRUE(loaded) << compress;
        EXPECT_EQ(loaded->GetColorType().type, cHBBufferColorType::kColorType565);
        EXPECT_EQ(PixelsOf(*loaded), PixelsOf(*buffer));
    }
    // The first byte is the low byte of the version word, and 2 marks the packed form.
    EXPECT_EQ(Save(buffer, true)[0], 2);
}

TEST_F(PixelBlockFactory, RefusesBlocksOfTheWrongSize)
{
    const std::vector<uint8> rows(11, 0x5A); // one byte short of 3 × 2 × 2
    // The packed length is not known beforehand, so the buffer starts at the encoder's upper bound
    // and is cut to the length it returns.
    std::vector<uint8> stream(RefPackMaxEncodedLength(long(rows.size())));
    const int quick = 1;
    stream.resize(size_t(encoderef(reinterpret_cast<const char*>(rows.data()), long(rows.size()),
                                   reinterpret_cast<char*>(stream.data()), &quick)));
    // Packed data opens with a word holding its own length, the word itself included, and the
    // header states the same number. Both sizes are consistent here, so the fault appears only
    // when the stream unpacks to 11 bytes and not 12.
    std::vector<uint8> shortStream = BlockHeader(2, uint32(stream.size() + 4), 3, 2, 5);
    PutWord(shortStream, uint32(stream.size() + 4));
    shortStream.insert(shortStream.end(), stream.begin(), stream.end());
    EXPECT_FALSE(Load(shortStream));

    // The stated size matches the 11 bytes present, but not the 12 that the dimensions need.
    std::vector<uint8> shortRaw = BlockHeader(1, 11, 3, 2, 5);
    shortRaw.insert(shortRaw.end(), rows.begin(), rows.end());
    EXPECT_FALSE(Load(shortRaw));
    // Now the stated size fits the dimensions, but the record ends one byte early.
    std::vector<uint8> statedLonger = BlockHeader(1, 12, 3, 2, 5);
    statedLonger.insert(statedLonger.end(), rows.begin(), rows.end());
    EXPECT_FALSE(Load(statedLonger));
    EXPECT_FALSE(Load(BlockHeader(1, 0, 0, 2, 5)));
    // 0x8000 * 0x8000 is 0x40000000, the size stated, yet no data follows the header.
    EXPECT_FALSE(Load(BlockHeader(1, 0x40000000, 0x8000, 0x8000, 9)));
    EXPECT_FALSE(Load(BlockHeader(1, 12, 3, 2, 12)));
    EXPECT_FALSE(Load(BlockHeader(3, 12, 3, 2, 5)));
}

TEST_F(PixelBlockFactory, ReadsScreenTypedRowsOnEveryScreenDepth)
{
    // Code 3 stores 16-bit pixels: opaque blue and half-transparent red.
    std::vector<uint8> block = BlockHeader(1, 4, 2, 1, 3);
    // Low byte first, the pixels are 0xF00F and 0x8F00, with alpha in the top four bits. A 16-bit
    // screen keeps them; on a 32-bit screen each digit is doubled, so alpha 8 becomes 0x88.
    block.insert(block.end(), {0x0F, 0xF0, 0x00, 0x8F});
    const cHBBufferColorType k4444{cHBBufferColorType::kColorType4444, 16};
    struct Case
    {
        cHBBufferColorType screen;
        std::vector<uint32> pixels;
    };
    const Case cases[] = {
        {k4444, {0xF00F, 0x8F00}},
        {{cHBBufferColorType::kColorType8888, 32}, {0xFF0000FF, 0x88FF0000}},
    };
    for (const Case& c : cases)
    {
        // The framework lives for one pass of the loop, so one screen is gone before the next
        // starts. The fixture made the factory before either, so the screen's format must be
        // looked up at load time.
        TestFramework framework;
        ASSERT_TRUE(framework.Start(new cFixedScreenGraphicSystem(c.screen)));
        auto loaded = Load(block);
        ASSERT_TRUE(loaded) << c.screen.bitsPerPixel << "-bit screen";
        EXPECT_EQ(loaded->GetColorType(), c.screen);
        EXPECT_EQ(PixelsOf(*loaded), c.pixels);
    }
}

TEST_F(PixelBlockFactory, ReadsPixelValuesIntoA16BitBuffer)
{
    std::vector<uint8> bytes;
    // The first word stands where a block has its version and selects this form. Width 2, height 1
    // and one 32-bit word per pixel follow.
    for (uint32 value : {0x856DDBACu, 2u, 1u, 0x1234u, 0xABCDu})
        PutWord(bytes, value);
    auto loaded = Load(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetBitsPerPixel(), 16u);
    EXPECT_EQ(PixelsOf(*loaded), (std::vector<uint32>{0x1234, 0xABCD}));
    // One byte less leaves the last pixel's word incomplete, and the whole record is refused.
    bytes.resize(bytes.size() - 1);
    EXPECT_FALSE(Load(bytes));
}

TEST_F(PixelBlockFactory, DecodesImagesIntoTheResourcesItReads)
{
    mFactory->SetColorType(ColorTypeWithDepth(cHBBufferColorType::kColorType8888));
    cJXAutoRefCount<cIHBPersistResource> resource;
    ASSERT_TRUE(mFactory->CreateInstance(cHBPersistBufferResource::kResourceType, cIHBPersistResource::kIID,
                                         resource.AsPPVoidParam()));
    // A type other than the image type must be refused even though the interface asked for is a
    // valid one.
    EXPECT_FALSE(mFactory->CreateInstance(0x1234, cIHBPersistResource::kIID, resource.AsPPVoidParam()));
    cJXAutoRefCount<cIHBPersistResource> image;
    ASSERT_TRUE(mFactory->CreateInstance(*RecordOver(Make24BitBitmap(2, 1, {0x102030, 0x405060}), kImageType),
                                         cIHBPersistResource::kIID, image.AsPPVoidParam()));
    cJXAutoRefCount<cIHBBuffer> buffer;
    ASSERT_TRUE(image->QueryInterface(cIHBBuffer::kIID, buffer.AsPPVoidParam()));
    EXPECT_EQ(PixelsOf(*buffer), (std::vector<uint32>{0xFF102030, 0xFF405060}));
    // Read again, the resource's buffer takes the new picture.
    ASSERT_TRUE(mFactory->SerialRead(*image, *RecordOver(Make24BitBitmap(1, 1, {0x708090}), kImageType)));
    // The buffer was fetched before the second read and still shows the new picture, now 1 by 1.
    // The resource refills the buffer it has, so holders of it see the change.
    EXPECT_EQ(PixelsOf(*buffer), (std::vector<uint32>{0xFF708090}));
    // Three bytes are too few for any image header, so creation from the record fails as a whole.
    EXPECT_FALSE(mFactory->CreateInstance(*RecordOver({1, 2, 3}, kImageType), cIHBPersistResource::kIID,
                                          image.AsPPVoidParam()));
}
