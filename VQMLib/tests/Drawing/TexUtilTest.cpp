#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/cJXRect.h"
#include "HBFrame/Package/Pictavo/codex/cmn/tests/ShapeFileBuilder.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "Q3DLib/cQ3DFSHTextureFactory.h"
#include "Q3DLib/tests/TextureRecordingDriver.h"
#include "VQMLib/Drawing/nsTexUtil.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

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

cJXAutoRefCount<cHBBuffer> Filled(cHBBuffer* buffer, uint32 width, uint32 height)
{
    cJXAutoRefCount<cHBBuffer> held(buffer);
    held->Init(width, height, {cHBBufferColorType::kColorType8888, 32});
    held->Fill(0xFF102030, nullptr);
    return held;
}
} // namespace

TEST(TexUtil, SetupTexturePadsToASquarePowerOfTwo)
{
    TestFramework running;
    cJXAutoRefCount<cTextureGraphicSystem> graphics(new cTextureGraphicSystem);
    ASSERT_TRUE(running.Start(graphics));
    cTextureRecordingDriver& driver = graphics->mDriver;
    const struct
    {
        uint32 width, height;
        size_t loads;
    } cases[] = {{128, 128, 1}, {100, 60, 1}, {3, 1, 1}};
    for (const auto& c : cases)
    {
        auto source = Filled(new cHBBuffer, c.width, c.height);
        uint32 id = 0, width = 0, height = 0;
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
        nsTexUtil::ReleaseTexture(&driver, id);
    }
    EXPECT_TRUE(driver.mLive.empty());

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
    ASSERT_TRUE(manager->RegisterObjectFactory(cQ3DFSHTextureFactory::kClassID, 0x7AB50E44, textures));
    manager->RegisterDBSegment(*segment);
    // A DXT1 block of one colour, and the same size in DXT5.
    cBlock dxt1 = Texels(0x60, 4, 4, 8);
    dxt1.mData = {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
    segment->Put({0x7AB50E44, 1, 1}, Build({{0, dxt1, {}}}));
    segment->Put({0x7AB50E44, 1, 2}, Build({{0, Texels(0x62, 4, 4, 16), {}}}));
    WL::spRM = manager;

    cIHBBuffer* buffer = nullptr;
    ASSERT_TRUE(nsTexUtil::TextureResourceToHBBuffer({0x7AB50E44, 1, 1}, buffer));
    EXPECT_EQ(buffer->Width(), 4u);
    buffer->Lock(cIHBBuffer::kLockWrite);
    uint32 texel;
    std::memcpy(&texel, buffer->GetColorSurfaceBits(), 4);
    EXPECT_EQ(texel & 0xFFFFFF, 0xFF0000u) << "red";
    buffer->Unlock(cIHBBuffer::kLockWrite);
    buffer->Release();
    EXPECT_FALSE(nsTexUtil::TextureResourceToHBBuffer({0x7AB50E44, 1, 2}, buffer));
    EXPECT_EQ(buffer, nullptr);
    WL::spRM = nullptr;
    manager->Shutdown();
}
