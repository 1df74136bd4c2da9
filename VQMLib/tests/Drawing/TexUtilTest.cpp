/*
 * Drives nsTexUtil in both directions: buffers are uploaded through a recording driver, and
 * texture resources are turned back into buffers. The upload tests start a framework with a
 * recording graphics system, call SetupTexture, and then read the driver's lists of created,
 * loaded and live textures. The conversion tests put a resource manager into the global WL::spRM,
 * because TextureResourceToHBBuffer takes no manager argument, and clear it again before they end.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "HBFrame/Package/Pictavo/codex/cmn/ShapeFileBuilder.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "Q3DLib/cQ3DFSHTextureFactory.h"
#include "Q3DLib/cQ3DTextureBufferInfo.h"
#include "Q3DLib/tests/FakeResTexture.h"
#include "Q3DLib/tests/TextureRecordingDriver.h"
#include "VQMLib/Drawing/nsTexUtil.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// The map is a function-local static, built on the first call, so it is ready even if another
// static initializer asks for it. Each caller shares the same map.
std::map<uint32, FakeDriverClass>& FakeDriverClasses()
{
    static std::map<uint32, FakeDriverClass> classes;
    return classes;
}

namespace
{
// A buffer whose lock always fails.
class cUnlockableBuffer : public cHBBuffer
{
public:
    bool Lock(eLockFlags) override { return false; }
};

// A buffer whose rows lie further apart than its width, as a surface with
// padded rows does.
class cWideRowsBuffer : public cHBBuffer
{
public:
    static constexpr uint32 kExtraBytes = 16;
    // Resizes to stride times height on every call. Resizing to the same size does not reallocate,
    // so the address stays the same while the dimensions do, and a test may compare it with the
    // pointer the driver was given.
    uint8* GetColorSurfaceBits() override
    {
        mRows.resize(size_t(GetColorSurfaceStride()) * Height());
        return mRows.data();
    }
    // Four bytes a texel plus the extra: a buffer 4 wide has rows 32 bytes apart instead of 16.
    uint32 GetColorSurfaceStride() const override { return Width() * 4 + kExtraBytes; }

    std::vector<uint8> mRows;
};

// A resource manager that hands out one texture of hand-made buffer info for
// every key.
class cHandMadeTextureManager : public cHBPersistResourceManager
{
public:
    explicit cHandMadeTextureManager(cIQ3DResTexture& texture) : mTexture(texture) {}
    // The key plays no part. The texture answers for whatever interface the caller names in iid,
    // and its answer is the result of the lookup.
    bool GetResource(const cHBPersistResourceKey&, uint32 iid, void** out, uint32, cIHBUnknown*) override
    {
        return mTexture.QueryInterface(iid, out);
    }

private:
    // Held by plain reference and not counted, so the texture must be declared before the manager
    // and outlive it.
    cIQ3DResTexture& mTexture;
};

// A running framework whose graphics system records the driver's textures.
struct cRecordingGraphics
{
    // Declared first and therefore destroyed last: the graphics reference below is dropped while
    // the framework still exists.
    TestFramework running;
    cJXAutoRefCount<cTextureGraphicSystem> graphics{new cTextureGraphicSystem};

    bool Start() { return running.Start(graphics); }
    cTextureRecordingDriver& Driver() { return graphics->mDriver; }
};

// Takes a freshly made buffer and puts it under a counted reference before anything else, so
// callers can pass a bare new. The cHBBuffer parameter lets the special buffers above go through
// the same setup.
cJXAutoRefCount<cHBBuffer> Filled(cHBBuffer* buffer, uint32 width, uint32 height)
{
    cJXAutoRefCount<cHBBuffer> held(buffer);
    held->Init(width, height, {cHBBufferColorType::kColorType8888, 32});
    held->Fill(0xFF102030, nullptr);
    return held;
}
} // namespace

// The side is the larger of the two rounded dimensions: 100 by 60 rounds to 128 and 64, so the
// texture is 128 by 128. The width and height handed back are those of the padded texture, not of
// the source.
TEST(TexUtil, SetupTexturePadsToASquarePowerOfTwo)
{
    cRecordingGraphics graphics;
    ASSERT_TRUE(graphics.Start());
    cTextureRecordingDriver& driver = graphics.Driver();
    const struct
    {
        uint32 width, height;
        size_t loads;
    } cases[] = {{128, 128, 1}, {100, 60, 1}, {3, 1, 1}};
    for (const auto& c : cases)
    {
        auto source = Filled(new cHBBuffer, c.width, c.height);
        uint32 id = 0, width = 0, height = 0;
        // Cleared for each case so that mLoads[0] belongs to it. The created list keeps growing,
        // which is why the checks below look at its last entry.
        driver.mLoads.clear();
        ASSERT_TRUE(nsTexUtil::SetupTexture(source, &driver, id, true, nullptr, &width, &height));
        const uint32 side = std::max(nsTexUtil::GetNearestPowerOfTwo(int(c.width)),
                                     nsTexUtil::GetNearestPowerOfTwo(int(c.height)));
        EXPECT_EQ(width, side);
        EXPECT_EQ(height, side);
        EXPECT_EQ(driver.mCreated.back().width, side);
        EXPECT_EQ(driver.mCreated.back().format, kGDInternalRGBA8);
        ASSERT_EQ(driver.mLoads.size(), c.loads);
        EXPECT_EQ(driver.mLoads[0].width, side);
        // Each case must give its texture back, or the check for an empty live list after the loop
        // fails.
        nsTexUtil::ReleaseTexture(&driver, id);
    }
    EXPECT_TRUE(driver.mLive.empty());

    // 128 by 128 needs no padding, so the failed lock is what makes this setup fail.
    auto locked = Filled(new cUnlockableBuffer, 128, 128);
    uint32 id = 0;
    EXPECT_FALSE(nsTexUtil::SetupTexture(locked, &driver, id, false, nullptr, nullptr, nullptr));
}

TEST(TexUtil, TextureResourcesComeBackAsBuffersExceptDXT5)
{
    using namespace nShapeFileBuilder;
    TestFramework running;
    cJXAutoRefCount<cHBPersistResourceManager> manager(new cHBPersistResourceManager);
    ASSERT_TRUE(running.Start(manager));
    ASSERT_TRUE(running.Start(cJXAutoRefCount<cTextureGraphicSystem>(new cTextureGraphicSystem)));
    cJXAutoRefCount<cQ3DFSHTextureFactory> textures(new cQ3DFSHTextureFactory);
    cJXAutoRefCount<cMemorySegment> segment(new cMemorySegment(1));
    // Ties the resource type of the keys below to the texture factory, so that the manager can
    // build a texture from the bytes in the segment.
    ASSERT_TRUE(manager->RegisterObjectFactory(cQ3DFSHTextureFactory::kClassID, 0x7AB50E44, textures));
    manager->RegisterDBSegment(*segment);
    // A DXT1 block of one colour, and the same size in DXT5.
    cBlock dxt1 = Texels(0x60, 4, 4, 8);
    // Both end colours are 0xF800, stored low byte first, which is full red in 5-6-5. The zero
    // index bits pick the first colour for all sixteen texels.
    dxt1.mData = {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
    segment->Put({0x7AB50E44, 1, 1}, Build({{0, dxt1, {}}}));
    segment->Put({0x7AB50E44, 1, 2}, Build({{0, Texels(0x62, 4, 4, 16), {}}}));
    WL::spRM = manager;

    cIHBBuffer* buffer = nullptr;
    ASSERT_TRUE(nsTexUtil::TextureResourceToHBBuffer({0x7AB50E44, 1, 1}, buffer));
    EXPECT_EQ(buffer->Width(), 4u);
    buffer->Lock(cIHBBuffer::kLockWrite);
    uint32 texel;
    // Copied out with memcpy because the surface is a byte array. The mask in the check drops the
    // alpha byte and leaves red in bits 16 to 23.
    std::memcpy(&texel, buffer->GetColorSurfaceBits(), 4);
    EXPECT_EQ(texel & 0xFFFFFF, 0xFF0000u) << "red";
    buffer->Unlock(cIHBBuffer::kLockWrite);
    // The converted buffer comes with a reference that the caller has to release.
    buffer->Release();
    // The pointer still holds the released buffer here, so the null afterwards shows that a failed
    // conversion clears its output.
    EXPECT_FALSE(nsTexUtil::TextureResourceToHBBuffer({0x7AB50E44, 1, 2}, buffer));
    EXPECT_EQ(buffer, nullptr);
    // The global is cleared before the manager shuts down, so nothing can reach a stopped manager
    // through it.
    WL::spRM = nullptr;
    manager->Shutdown();
}

// The area is cut to the source before its size is rounded up. On an 8 by 8 source, {4, 0, 12, 8}
// becomes 4 by 8 and gives a side of 8. Right and bottom are exclusive, so an area starting at x =
// 8 holds nothing.
TEST(TexUtil, SetupTextureTakesOnlyTheAreaInsideTheSource)
{
    cRecordingGraphics graphics;
    ASSERT_TRUE(graphics.Start());
    cTextureRecordingDriver& driver = graphics.Driver();
    const struct
    {
        const char* name;
        cJXRect area;
        bool made;
        uint32 side;
    } cases[] = {
        {"an area around the source", {-4, -4, 20, 20}, true, 8},
        {"an area over the right edge", {4, 0, 12, 8}, true, 8},
        {"an area of the top-left quarter", {0, 0, 4, 4}, true, 4},
        {"an inverted area", {6, 6, 2, 2}, false, 0},
        {"an empty area", {2, 2, 2, 6}, false, 0},
        {"an area beside the source", {8, 0, 12, 8}, false, 0},
    };
    for (const auto& c : cases)
    {
        auto source = Filled(new cHBBuffer, 8, 8);
        driver.mCreated.clear();
        uint32 id = 0, width = 0, height = 0;
        EXPECT_EQ(nsTexUtil::SetupTexture(source, &driver, id, false, &c.area, &width, &height), c.made)
            << c.name;
        // A refused area must be refused before the driver makes a texture, so there is nothing to
        // release here.
        if (!c.made)
        {
            EXPECT_TRUE(driver.mCreated.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(driver.mCreated.size(), 1u) << c.name;
        EXPECT_EQ(driver.mCreated[0].width, c.side) << c.name;
        EXPECT_EQ(width, c.side) << c.name;
        nsTexUtil::ReleaseTexture(&driver, id);
    }
}

TEST(TexUtil, SetupTextureReadsRowsAtTheSourceStride)
{
    cRecordingGraphics graphics;
    ASSERT_TRUE(graphics.Start());
    cTextureRecordingDriver& driver = graphics.Driver();
    auto source = Filled(new cWideRowsBuffer, 4, 4);
    // The driver's pitch counts texels, not bytes: 32 bytes a row divided by 4 is 8, twice the
    // width.
    const uint32 pitch = (4 * 4 + cWideRowsBuffer::kExtraBytes) / 4;
    const cJXRect lowerRight{2, 2, 4, 4};
    // The cast gives both list entries one type; a bare nullptr beside a rectangle pointer would
    // not deduce.
    for (const cJXRect* area : {static_cast<const cJXRect*>(nullptr), &lowerRight})
    {
        driver.mLoads.clear();
        uint32 id = 0;
        ASSERT_TRUE(nsTexUtil::SetupTexture(source, &driver, id, false, area, nullptr, nullptr));
        ASSERT_EQ(driver.mLoads.size(), 1u);
        if (area)
            continue; // the area goes through a padded buffer of its own
        EXPECT_EQ(driver.mLoads[0].pitch, pitch);
        // Without an area the driver gets the source's own memory rather than a copy, so the
        // stride must travel with it.
        EXPECT_EQ(driver.mLoads[0].pixels, source->GetColorSurfaceBits());
    }
}

// Sources that say how many bytes their first level holds are read no
// further, each image at its own width.
TEST(TexUtil, TextureResourcesAreReadAtTheFirstImagesWidthWithinItsBytes)
{
    TestFramework running;
    ASSERT_TRUE(running.Start(cJXAutoRefCount<cTextureGraphicSystem>(new cTextureGraphicSystem)));
    cFakeResTexture texture;
    cJXAutoRefCount<cHandMadeTextureManager> manager(new cHandMadeTextureManager(texture));
    WL::spRM = manager;
    const struct
    {
        const char* name;
        // width is that of the widest image and firstWidth that of the first one, which is the one
        // converted.
        uint32 format, type, width, firstWidth;
        // The bytes needed follow from firstWidth and a height of 4. Six texels span two blocks,
        // so DXT1 needs 2 * 8 = 16 and DXT3 2 * 16 = 32. Four texels need 4 * 4 * 4 = 64 in 8888
        // and 4 * 4 * 3 = 48 in 888.
        uint64 bytes;
        bool made;
    } cases[] = {
        {"DXT1 six wide in whole blocks", kGDFormatDXT1, 0, 6, 6, 16, true},
        {"DXT1 six wide short of a block", kGDFormatDXT1, 0, 6, 6, 12, false},
        {"DXT3 six wide short of a block", kGDFormatDXT3, 0, 6, 6, 24, false},
        {"8888 narrower than the widest image", kGDFormatARGB, kGDTypeUnsignedByte, 16, 4, 64, true},
        {"8888 short of its last texel", kGDFormatARGB, kGDTypeUnsignedByte, 4, 4, 63, false},
        {"888 at its own width", kGDFormatRGB, kGDTypeUnsignedByte, 16, 4, 48, true},
    };
    for (const auto& c : cases)
    {
        // Exactly the bytes the source says it holds, so that a read past
        // them leaves the allocation.
        auto texels = std::make_unique<uint8[]>(c.bytes);
        std::fill_n(texels.get(), c.bytes, uint8(0x40));
        const void* level = texels.get();
        const uint32 widths[] = {c.firstWidth, c.width};
        // The info points at level, widths and the byte count of this pass, so it is filled anew
        // for each case and must not be read after the pass ends.
        texture.mInfo = {2, 1, c.width, 4, c.width, c.format, c.type, &level, widths, &c.bytes};
        cIHBBuffer* buffer = nullptr;
        EXPECT_EQ(nsTexUtil::TextureResourceToHBBuffer({0x7AB50E44, 1, 1}, buffer), c.made) << c.name;
        if (!buffer)
            continue;
        EXPECT_EQ(buffer->Width(), c.firstWidth) << c.name;
        EXPECT_EQ(buffer->Height(), 4u) << c.name;
        buffer->Release();
    }
    WL::spRM = nullptr;
}
