/*
 * Checks how shape files become textures: which files are accepted, and which sizes, formats and
 * level pointers the buffer information then holds. Most tests build a file in memory and pass it
 * through the factory with Read, which turns a refusal at any stage into a null texture. Flag 1
 * asks for an information-only read that gives sizes but no level pointers. The last test opens a
 * shape file directly, without the factory.
 */
#include "HBFrame/Graphic/KorGLHelp/TextureFormats.h"
#include "HBFrame/Package/Pictavo/codex/cmn/ShapeFileBuilder.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "Q3DLib/cQ3DFSHTexture.h"
#include "Q3DLib/cQ3DFSHTextureFactory.h"
#include "Q3DLib/cQ3DTextureBufferInfo.h"

#include <gtest/gtest.h>

namespace
{
using namespace nShapeFileBuilder;

// The texture read from a shape file through the factory, or null.
cJXAutoRefCount<cIQ3DResTexture> Read(const std::vector<cEntry>& entries, uint32 flags = 0,
                                      std::vector<uint8>* fileOut = nullptr)
{
    std::vector<uint8> file = Build(entries);
    if (fileOut)
        *fileOut = file;
    cQ3DFSHTextureFactory factory;
    // The factory lives on the stack, so this reference keeps paired AddRef and Release calls made
    // during the read from bringing its count to zero.
    factory.AddRef();
    cJXAutoRefCount<cIHBPersistResource> resource;
    if (!factory.CreateInstance(0x7AB50E44, cIHBPersistResource::kIID, resource.AsPPVoidParam(), flags,
                                nullptr))
        return {};
    // The key has to be set before the record is made, since the record takes its key from the
    // resource.
    resource->SetKey(cHBPersistResourceKey(0x7AB50E44, 1, 1));
    cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord(resource->GetKey(), nullptr, file));
    cJXAutoRefCount<cIQ3DResTexture> texture;
    if (!factory.SerialRead(*resource, *record) ||
        !resource->QueryInterface(cIQ3DResTexture::kIID, texture.AsPPVoidParam()))
        return {};
    return texture;
}

// Offsets of each level from the first entry's texels.
std::vector<size_t> LevelOffsets(const cQ3DTextureBufferInfo& info, uint32 image = 0)
{
    // Level pointers are stored image by image, so level j of an image stands at image *
    // mLevelCount + j. Not for information-only textures, whose mpLevels is null.
    std::vector<size_t> offsets;
    const auto* first = static_cast<const uint8*>(info.mpLevels[image * info.mLevelCount]);
    for (uint32 j = 0; j < info.mLevelCount; ++j)
        offsets.push_back(
            size_t(static_cast<const uint8*>(info.mpLevels[image * info.mLevelCount + j]) - first));
    return offsets;
}
} // namespace

TEST(ShapeFileTexture, LevelsFollowOneAnotherOnSixteenByteSteps)
{
    // Offsets follow from the level sizes: 64 x 64 x 4 is 16384 bytes and 32 x 32 x 4 is 4096, so
    // the third level starts at 20480. The 565 level of 6 x 2 texels takes 24 bytes, and its
    // successor starts on the next step of 16, at 32. A DXT1 image of 2 x 2 is reported as one
    // whole 4 x 4 block.
    const struct
    {
        const char* name;
        cBlock block;
        uint32 format, type, width, height;
        std::vector<size_t> offsets;
    } cases[] = {
        {"8888 with two mipmaps",
         Texels(0x7D, 64, 64, 16384 + 4096 + 1024, 2),
         3,
         1,
         64,
         64,
         {0, 16384, 20480}},
        {"DXT1 at the least height", Texels(0x60, 8, 4, 24, 1), 7, 0, 8, 4, {0, 16}},
        {"DXT1 raised to its least size", Texels(0x60, 2, 2, 8), 7, 0, 4, 4, {0}},
        {"565 bytes", Texels(0x78, 6, 2, 32 + 6, 1), 2, 14, 6, 2, {0, 32}},
    };
    for (const auto& c : cases)
    {
        auto texture = Read({{0, c.block, {}}});
        ASSERT_TRUE(texture) << c.name;
        const cQ3DTextureBufferInfo& info = *texture->GetBufInfo();
        EXPECT_EQ(info.mImageCount, 1u) << c.name;
        EXPECT_EQ(info.mTextureFormat, c.format) << c.name;
        EXPECT_EQ(info.mDataType, c.type) << c.name;
        EXPECT_EQ(info.mWidth, c.width) << c.name;
        EXPECT_EQ(info.mHeight, c.height) << c.name;
        EXPECT_EQ(LevelOffsets(info), c.offsets) << c.name;
        // The built texels start with the value 1, so this shows that the first level points at
        // the texels themselves and not at a header before them.
        EXPECT_EQ(*static_cast<const uint8*>(info.mpLevels[0]), 1) << c.name;
        // Each level's readable bytes run to the same end.
        ASSERT_NE(info.mpLevelBytes, nullptr) << c.name;
        // A level's byte count is what remains up to the common end, not the size of that level:
        // in the 565 case the second level has 32 bytes fewer than the first.
        EXPECT_GE(info.mpLevelBytes[0], c.block.mData.size()) << c.name;
        for (size_t j = 0; j < c.offsets.size(); ++j)
            EXPECT_EQ(info.mpLevelBytes[j], info.mpLevelBytes[0] - c.offsets[j]) << c.name;
    }
}

// Every uncompressed direct-colour code reaches the driver as a format and
// type pair it can load; otherwise its textures could never show.
TEST(ShapeFileTexture, DirectColourCodesAreFormsTheDriverLoads)
{
    for (uint8 code : {0x6D, 0x78, 0x7D, 0x7E, 0x7F})
    {
        // 64 bytes hold 4 x 4 texels at up to four bytes each, so one size serves all the codes.
        auto texture = Read({{0, Texels(code, 4, 4, 64), {}}});
        ASSERT_TRUE(texture) << int(code);
        const cQ3DTextureBufferInfo& info = *texture->GetBufInfo();
        nJXKorGL::eSupportedSourceFormat source;
        EXPECT_TRUE(nJXKorGL::TranslateGDFormatToSourceFormat(eGDTextureFormat(info.mTextureFormat),
                                                              eGDType(info.mDataType), source))
            << std::hex << int(code);
    }
}

TEST(ShapeFileTexture, EntriesShareHeightCodeAndMipmapsButNotWidth)
{
    // The second entry's texels start at 50, so that the two images can be told apart by their
    // first byte.
    auto texture = Read({{0, Texels(0x7D, 8, 4, 128), {}}, {0, Texels(0x7D, 16, 4, 256, 0, 50), {}}});
    ASSERT_TRUE(texture);
    const cQ3DTextureBufferInfo& info = *texture->GetBufInfo();
    EXPECT_EQ(info.mImageCount, 2u);
    EXPECT_EQ(info.mWidth, 8u) << "entry 0's width, as the information-only read reports it";
    auto informationOnly =
        Read({{0, Texels(0x7D, 8, 4, 128), {}}, {0, Texels(0x7D, 16, 4, 256, 0, 50), {}}}, 1);
    ASSERT_TRUE(informationOnly);
    EXPECT_EQ(informationOnly->GetBufInfo()->mWidth, info.mWidth);
    ASSERT_NE(info.mpImageWidths, nullptr);
    EXPECT_EQ(info.mpImageWidths[0], 8u);
    EXPECT_EQ(info.mpImageWidths[1], 16u);
    // Without mipmaps each image has one level, so index 1 is the second image's base level.
    EXPECT_EQ(*static_cast<const uint8*>(info.mpLevels[1]), 50);

    const struct
    {
        const char* name;
        std::vector<cEntry> entries;
    } refused[] = {
        {"another code", {{0, Texels(0x7D, 8, 4, 128), {}}, {0, Texels(0x7E, 8, 4, 64), {}}}},
        {"another height", {{0, Texels(0x7D, 8, 4, 128), {}}, {0, Texels(0x7D, 8, 8, 256), {}}}},
        {"other mipmaps", {{0, Texels(0x7D, 8, 4, 128, 1), {}}, {0, Texels(0x7D, 8, 4, 128), {}}}},
        {"height not a power of two", {{0, Texels(0x7D, 8, 3, 96), {}}}},
        {"not a texture", {{0, Texels(0x7A, 8, 4, 16), {}}}},
        {"levels past the file", {{0, Texels(0x7D, 8, 4, 128, 1), {}}}},
        // Blocks are padded to 16 bytes, so these levels fall short after it.
        {"a DXT1 level short of its last blocks", {{0, Texels(0x60, 5, 16, 40), {}}}},
        {"a DXT3 level short of its last blocks", {{0, Texels(0x61, 5, 8, 40), {}}}},
        {"a 16-colour palette", {{0, Texels(0x7B, 4, 4, 16), {Palette(0x24, 16, 3)}}}},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(Read(c.entries)) << c.name;
    // The same texels were refused above with 16 colours; here the palette has 256.
    EXPECT_TRUE(Read({{0, Texels(0x7B, 4, 4, 16), {Palette(0x24, 256, 3)}}}));
    // Compressed levels whose width is no multiple of 4 still take whole blocks.
    EXPECT_TRUE(Read({{0, Texels(0x60, 5, 16, 64), {}}}));
    // Width 5 takes two blocks and height 8 two rows, so four blocks of 16 bytes make 64. The
    // refused 40 bytes are what 5 x 8 texels would need without rounding up to whole blocks.
    EXPECT_TRUE(Read({{0, Texels(0x61, 5, 8, 64), {}}}));
}

TEST(ShapeFileTexture, InformationOnlyGivesSizesWithoutLevels)
{
    // The second entry has no mipmap, yet this read succeeds. The level count of 2 matches the
    // first entry: its base level and one mipmap.
    auto texture = Read({{0, Texels(0x61, 16, 16, 256 + 64, 1), {}}, {0, Texels(0x61, 16, 16, 320), {}}}, 1);
    ASSERT_TRUE(texture);
    const cQ3DTextureBufferInfo& info = *texture->GetBufInfo();
    EXPECT_EQ(info.mImageCount, 2u);
    EXPECT_EQ(info.mLevelCount, 2u);
    EXPECT_EQ(info.mTextureFormat, 9u);
    EXPECT_EQ(info.mpLevels, nullptr);
    EXPECT_EQ(info.mpLevelBytes, nullptr);
}

TEST(ShapeFileTexture, AFileWhoseLengthFieldIsOneOffIsNoTexture)
{
    std::vector<uint8> file = Build({{0, Texels(0x7D, 4, 4, 64), {}}});
    // The length field sits at offset 4. Being a single byte too large is enough for a refusal,
    // and the failed Open leaves the object closed.
    PutUint32(file, 4, uint32(file.size() + 1));
    cQ3DShapeFile shapeFile;
    EXPECT_FALSE(shapeFile.Open(file.data(), uint32(file.size())));
    EXPECT_FALSE(shapeFile.IsOpen());
}
