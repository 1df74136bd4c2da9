/*
 * Checks how the texture binding factory turns image data, shape files and text into driver
 * textures. The fixture starts the framework parts around a recording graphics system; a test asks
 * the factory or the text helpers for a binding and then compares what the driver noted: textures
 * created, rectangles loaded and textures still live. Source texels are never zero in the first
 * byte, so zero padding can be told from image data. Bindings are counted by reference, and the
 * tests follow the textures until the last holder releases them.
 */
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Package/Pictavo/codex/cmn/ShapeFileBuilder.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "Q3DLib/Q3DTextureMakers.h"
#include "Q3DLib/cQ3DFSHTextureFactory.h"
#include "Q3DLib/cQ3DRect2D.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/cQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBindingInfo.h"
#include "Q3DLib/cQ3DTextureBufferInfo.h"
#include "Q3DLib/tests/TextureRecordingDriver.h"

#include <gtest/gtest.h>

std::map<uint32, FakeDriverClass>& FakeDriverClasses()
{
    // Built on the first call and kept until the process ends, so each caller gets the same map.
    static std::map<uint32, FakeDriverClass> classes;
    return classes;
}

namespace
{
using namespace nShapeFileBuilder;
// The default format and type of cSource, whose buffers are sized at four bytes a texel whatever
// format is passed in.
constexpr uint32 kARGB = 3;
constexpr uint32 kBytes = 1;

template <class T> cJXAutoRefCount<T> Made(T* object)
{
    return cJXAutoRefCount<T>(object);
}

// Image data of one image: levels of 8888 texels, each level's texels equal
// to its number plus one.
struct cSource
{
    // Builds the levels by halving each side, never below 1: 16 by 4 with three levels gives 16x4,
    // 8x2 and 4x1, which are 256, 64 and 16 bytes filled with 1, 2 and 3. mInfo points into
    // mLevels, so the source has to stay alive while the info is in use, and a copy of it would
    // still refer to the first object's pointers.
    cSource(uint32 width, uint32 height, uint32 levels, uint32 format = kARGB, uint32 type = kBytes)
    {
        for (uint32 j = 0; j < levels; ++j)
            mTexels.emplace_back(size_t(std::max(width >> j, 1u)) * std::max(height >> j, 1u) * 4,
                                 uint8(j + 1));
        for (const auto& level : mTexels)
            mLevels.push_back(level.data());
        // Taken only after the loop has filled mLevels, since a later push_back could move the
        // array and leave mInfo with an old address.
        mInfo = {1, levels, width, height, width, format, type, mLevels.data(), nullptr};
    }

    std::vector<std::vector<uint8>> mTexels;
    std::vector<const void*> mLevels;
    cQ3DTextureBufferInfo mInfo;
};

// Puts the rectangle into one vector, so that a single comparison covers all four numbers and a
// failure prints them together.
std::vector<uint32> Area(const cTextureRecordingDriver::cLoad& load)
{
    return {load.x, load.y, load.width, load.height};
}

struct TextureBindings : ::testing::Test
{
    // Declared first and therefore destroyed last, after the objects that it started.
    TestFramework running;
    cJXAutoRefCount<cHBPersistResourceManager> manager = Made(new cHBPersistResourceManager);
    cJXAutoRefCount<cMemorySegment> segment = Made(new cMemorySegment(1));
    cJXAutoRefCount<cQ3DFSHTextureFactory> textures = Made(new cQ3DFSHTextureFactory);
    cJXAutoRefCount<cTextureGraphicSystem> graphics = Made(new cTextureGraphicSystem);
    cJXAutoRefCount<cQ3DTextureBindingFactory> factory = Made(new cQ3DTextureBindingFactory);
    // Refers to the driver inside graphics and so must stay declared below it: members are
    // initialised in the order of declaration.
    cTextureRecordingDriver& driver = graphics->mDriver;

    // The binding factory starts last, when the resource manager, the graphics system, the message
    // server and the texture resources are already in place. A failed ASSERT here makes the
    // framework skip the test body, while TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(running.Start(manager));
        ASSERT_TRUE(running.Start(graphics));
        ASSERT_TRUE(running.Start(Made(new cHBMessageServer2)));
        ASSERT_TRUE(manager->RegisterObjectFactory(cQ3DFSHTextureFactory::kClassID, 0x7AB50E44, textures));
        manager->RegisterDBSegment(*segment);
        ASSERT_TRUE(running.Start(factory));
    }
    void TearDown() override { manager->Shutdown(); }

    // The type in the key is the one SetUp registered the texture factory for; another type would
    // not reach that factory.
    void PutShapeFile(uint32 group, uint32 instance, const std::vector<cEntry>& entries)
    {
        segment->Put(cHBPersistResourceKey(0x7AB50E44, group, instance), Build(entries));
    }
    // Answers a default info when the factory does not know the binding, because GetBindingInfo
    // then leaves its argument alone; the FlushAll test relies on the same rule.
    cQ3DTextureBindingInfo Info(const cQ3DTextureBinding* binding)
    {
        cQ3DTextureBindingInfo info;
        factory->GetBindingInfo(binding, &info);
        return info;
    }
};
} // namespace

TEST_F(TextureBindings, SizesRoundUpToPowersOfTwoAndDropTheLevelsOfTheOffset)
{
    // The first row rounds 100 to 128 and 60 to 64. The second drops two of seven levels, so 256
    // becomes 256 / 4 = 64 and five levels are left. The third asks to drop nine of three; one
    // level has to remain, so only two go and 16 by 4 becomes 4 by 1.
    const struct
    {
        uint32 width, height, levels, offset;
        uint32 wantWidth, wantHeight, wantLevels;
    } cases[] = {
        {100, 60, 1, 0, 128, 64, 1},
        {256, 256, 7, 2, 64, 64, 5},
        {16, 4, 3, 9, 4, 1, 1},
    };
    for (const auto& c : cases)
    {
        factory->SetLodOffset(c.offset);
        cSource source(c.width, c.height, c.levels);
        cQ3DTextureBinding* binding = nullptr;
        ASSERT_TRUE(factory->GetBinding(&source.mInfo, &binding));
        const cQ3DTextureBindingInfo info = Info(binding);
        EXPECT_EQ(info.mWidth, c.wantWidth);
        EXPECT_EQ(info.mHeight, c.wantHeight);
        EXPECT_EQ(info.mLevelCount, c.wantLevels);
        EXPECT_EQ(driver.mCreated.back().levels, c.wantLevels);
        // The smallest levels of the source are the ones uploaded.
        const auto texels = std::find_if(driver.mLoads.rbegin(), driver.mLoads.rend(),
                                         [](const auto& load) { return load.x == 0 && load.y == 0; });
        // The search runs backwards for a load at the origin, which passes over padding, as that
        // starts at a non-zero x or y. In the second row the last source level is number 6, filled
        // with 7, and it lands in texture level 4.
        EXPECT_EQ(texels->first, c.levels);
        EXPECT_EQ(texels->level, c.wantLevels - 1);
        binding->Release();
    }
    // Each binding had a single holder, so every release in the loop must have deleted its
    // texture.
    EXPECT_TRUE(driver.mLive.empty());
}

TEST_F(TextureBindings, InternalFormatFollowsTheAlphaBitsAndTheDepth)
{
    const struct
    {
        uint32 format, type, depth;
        eGDInternalTextureFormat want;
    } cases[] = {
        {kARGB, kBytes, 32, kGDInternalRGBA8}, {kARGB, kBytes, 16, kGDInternalRGBA4},
        {9, 0, 32, kGDInternalDXT3},           {9, 0, 16, kGDInternalDXT3},
        {7, 0, 16, kGDInternalDXT1},           {10, 0, 32, kGDInternalDXT5},
        {2, kBytes, 32, kGDInternalRGB24},     {2, kBytes, 16, kGDInternalRGB16},
        {kARGB, 10, 16, kGDInternalRGB5A1},
    };
    // Depth matters only for some rows: format 3 with type 1 falls from RGBA8 at 32 to RGBA4 at
    // 16, while format 9 stays DXT3 at both. The streamed numbers name the row that failed.
    for (const auto& c : cases)
        EXPECT_EQ(cQ3DTextureBindingFactory::ChooseInternalFormat(c.format, c.type, c.depth), c.want)
            << c.format << " " << c.type << " " << c.depth;
}

TEST_F(TextureBindings, SourcesUploadAtTheirOwnSizeWithZeroPadding)
{
    cSource source(100, 60, 1);
    cQ3DTextureBinding* binding = nullptr;
    ASSERT_TRUE(factory->GetBinding(&source.mInfo, &binding));
    // An ASSERT, since the lines below index the three loads. The texture is 128 by 64, so the
    // image leaves a strip of 128 - 100 = 28 on the right and one of 64 - 60 = 4 at the bottom.
    ASSERT_EQ(driver.mLoads.size(), 3u);
    const auto& texels = driver.mLoads[0];
    // The same address means that the source texels go to the driver directly, without a padded
    // copy in between.
    EXPECT_EQ(texels.pixels, source.mLevels[0]);
    EXPECT_EQ(Area(texels), (std::vector<uint32>{0, 0, 100, 60}));
    EXPECT_EQ(texels.pitch, 100u);
    const auto& right = driver.mLoads[1];
    // The right strip runs the full height of 64 and so covers the corner too; the bottom strip
    // need only be 100 wide.
    EXPECT_EQ(Area(right), (std::vector<uint32>{100, 0, 28, 64}));
    const auto& bottom = driver.mLoads[2];
    EXPECT_EQ(Area(bottom), (std::vector<uint32>{0, 60, 100, 4}));
    EXPECT_EQ(right.first, 0);
    EXPECT_EQ(bottom.first, 0);
    for (const auto& load : driver.mLoads)
        EXPECT_TRUE(load.special) << "a 32-bit upload with alpha";
    // The flag was up during each load recorded above and must be down again afterwards, or it
    // would affect later uploads.
    EXPECT_FALSE(bSpecialConvertFlag);
    binding->Release();
}

TEST_F(TextureBindings, OneKeySharesOneBindingUntilItsLastHolderLetsGo)
{
    // Two images in one file: 8 x 4 x 4 = 128 bytes and 4 x 4 x 4 = 64 bytes. The 9 given for the
    // second is what its load is recognised by further down.
    PutShapeFile(0x1ABE787D, 5, {{0, Texels(0x7D, 8, 4, 128), {}}, {0, Texels(0x7D, 4, 4, 64, 0, 9), {}}});
    cQ3DTextureBinding* first = nullptr;
    cQ3DTextureBinding* second = nullptr;
    factory->SetResGroup(0x12345678);
    ASSERT_TRUE(factory->GetBinding(5u, &first)) << "the texture group holds whatever the resource group";
    ASSERT_TRUE(factory->GetBinding(cHBPersistResourceKey(0x7AB50E44, 0x1ABE787D, 5), &second));
    EXPECT_EQ(first, second);
    // Two holders and the factory's own reference make three.
    EXPECT_EQ(first->RefCount(), 3u);
    EXPECT_EQ(first->GetImageCount(), 2u);
    EXPECT_EQ(Info(first).mInstance, 5u);
    EXPECT_EQ(driver.mLive.size(), 2u);

    // The narrower entry loads at its own width and pitch, the rest is zero.
    const auto narrow =
        std::find_if(driver.mLoads.begin(), driver.mLoads.end(),
                     [&](const auto& load) { return load.texture == first->GetTextureID(1); });
    // Checked before the iterator is used, as the lines below would otherwise read past the end of
    // the loads.
    ASSERT_NE(narrow, driver.mLoads.end());
    EXPECT_EQ(narrow->width, 4u);
    EXPECT_EQ(narrow->pitch, 4u);
    EXPECT_EQ(narrow->first, 9);

    cJXString stats;
    factory->GetStatsString(stats);
    // Bindings are counted here, not textures: the driver has two live textures, yet one is
    // reported.
    EXPECT_EQ(std::string(stats.ToChar()),
              "Textures: 1 (0.0 MB) in use, 0 (0.0 MB) awaiting reuse, 1 (0.0 MB) total\n");
    first->Release();
    // One holder is left, so both textures must still be there. The next release leaves just the
    // factory's reference, and that deletes them at once instead of keeping them for reuse.
    EXPECT_EQ(driver.mLive.size(), 2u);
    second->Release();
    EXPECT_TRUE(driver.mLive.empty());
    EXPECT_FALSE(factory->GetBinding(6u, &first));
    // A failed lookup clears the output. Before the call, first still held the address of the
    // binding released above.
    EXPECT_EQ(first, nullptr);
}

TEST_F(TextureBindings, FlushAllLeavesHeldBindingsWithoutTextures)
{
    cSource source(64, 64, 1);
    cQ3DTextureBinding* held = nullptr;
    cQ3DTextureBinding* other = nullptr;
    ASSERT_TRUE(factory->GetBinding(&source.mInfo, &held));
    // Image data has no key to share by, so the same source gives a second binding, as the count
    // of 2 in the statistics shows.
    ASSERT_TRUE(factory->GetBinding(&source.mInfo, &other));
    cJXString stats;
    factory->GetStatsString(stats);
    EXPECT_NE(std::string(stats.ToChar()).find("Textures: 2 (0.0 MB) in use"), std::string::npos);
    other->Release();

    factory->FlushAll();
    EXPECT_TRUE(driver.mLive.empty());
    EXPECT_EQ(held->GetTextureID(), 0u);
    cQ3DTextureBindingInfo info;
    // A marker value: it survives only if GetBindingInfo writes nothing for a binding that was
    // flushed.
    info.mWidth = 77;
    factory->GetBindingInfo(held, &info);
    EXPECT_EQ(info.mWidth, 77u) << "the factory no longer knows it";
    // The flush gave up the factory's reference as well, so this holder is the last one and the
    // count drops to 0.
    EXPECT_EQ(held->Release(), 0u);
}

TEST_F(TextureBindings, TextBecomesACentredPowerOfTwoTexture)
{
    cJXAutoRefCount<cFixedAdvanceFont> font(new cFixedAdvanceFont(5, 12));
    // Size and area have to be the same in both passes; compression may change only the internal
    // format.
    for (const bool compressed : {false, true})
    {
        cQ3DTextureBinding* binding = nullptr;
        cJXPoint size;
        cQ3DRect2D area;
        ASSERT_TRUE(nQ3D::CreateTextureFromText("0123456789", &binding, font, &size, &area, compressed));
        EXPECT_EQ(size.x, 64);
        EXPECT_EQ(size.y, 16);
        EXPECT_EQ(area, (cQ3DRect2D{58, 13, 8, 1}));
        EXPECT_EQ(driver.mCreated.back().format, compressed ? kGDInternalDXT3 : kGDInternalRGBA8);
        // The last load spans the full 64, so the text arrives as a whole image with no strip of
        // padding on its right.
        EXPECT_EQ(driver.mLoads.back().width, 64u);
        binding->Release();
    }
}

TEST_F(TextureBindings, CompressedTextNeedsWholeBlocksOf32BitTexels)
{
    // A compressed block is 4 by 4 texels: 32 divides by 4, while 30 leaves 2 over and is refused.
    // The last row has a fitting size but the wrong colour type.
    const struct
    {
        uint32 width, height;
        cHBBufferColorType::eColorType type;
        bool made;
    } cases[] = {
        {32, 16, cHBBufferColorType::kColorType8888, true},
        {30, 16, cHBBufferColorType::kColorType8888, false},
        {32, 16, cHBBufferColorType::kColorType888, false},
    };
    for (const auto& c : cases)
    {
        cJXAutoRefCount<cHBBuffer> buffer(new cHBBuffer);
        ASSERT_TRUE(buffer->Init(c.width, c.height, {c.type, 32}));
        buffer->Fill(0x80FFFFFF, nullptr);
        cQ3DTextureBinding* binding = nullptr;
        EXPECT_EQ(nQ3D::CreateCompressedTextureFromTextBuffer(buffer, &binding), c.made) << c.width;
        // A refused buffer leaves the binding null, and there is neither a block to look at nor
        // anything to release.
        if (!binding)
            continue;
        // Alpha 0x80 keeps its top four bits in every texel of the block.
        const std::vector<uint8>& block = driver.mLoads.back().head;
        // One DXT3 block is 16 bytes: eight of alpha at four bits a texel, two 16-bit colours and
        // four of indices. Alpha 0x80 gives 8, and two texels share a byte, hence 0x88. Byte 10 is
        // the low byte of the second colour, which is 0xFF for white.
        ASSERT_EQ(block.size(), 16u);
        EXPECT_EQ(block[0], 0x88);
        EXPECT_EQ(block[10], 0xFF);
        binding->Release();
    }
}
