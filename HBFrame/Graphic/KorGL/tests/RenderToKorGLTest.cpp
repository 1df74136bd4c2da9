/*
 * Runs the hardware 2D engine against a recording driver and checks the draws, states and textures
 * that reach it. SetUp starts the draw system and the graphics system, registers the engine's
 * factory and then makes an engine on the test screen. Tests draw through that engine, or through
 * a draw context that obtains its own, and read the driver's records. An image keeps its textures
 * in a cache attached to it, which the draw system's ticks age. The driver serves the whole test,
 * so loops over cases clear its lists first.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContext.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContextRenderToBuffer.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawSystem.h"
#include "HBFrame/Graphic/KorGL/cHBBufferKorGLCache.h"
#include "HBFrame/Graphic/KorGL/cHBDrawContextRenderToKorGL.h"
#include "HBFrame/Graphic/KorGL/cHBDrawContextRenderToKorGLFactory.h"
#include "HBFrame/Graphic/KorGL/tests/RecordingGDriver.h"
#include "HBFrame/Graphic/KorGL/tests/TestGraphicSystem2.h"
#include "HBFrame/Graphic/KorGL/tests/TestScreenBuffer.h"
#include "HBFrame/Halberd/tests/TestFramework.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Opens the device hooks to the tests.
class cOpenKorGLEngine : public cHBDrawContextRenderToKorGL
{
public:
    using cHBDrawContextRenderToKorGL::HWDrawTriangleList;
};

constexpr cHBBufferColorType kScreenType{cHBBufferColorType::kColorType8888, 32};

// A framework with the draw system, a graphics system over a recording
// driver, and the hardware engine's factory registered; the engine draws
// into a 640 x 480 screen.
struct KorGLEngineFixture : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(framework.Start(drawSystem));
        ASSERT_TRUE(framework.Start(graphicSystem));
        // From here on the draw system can pick the hardware engine when asked for one.
        drawSystem->AddEngine(
            cJXAutoRefCount<cHBDrawContextRenderToKorGLFactory>(new cHBDrawContextRenderToKorGLFactory));
        ASSERT_TRUE(screen->Init(640, 480, kScreenType));
        // Made once the draw system runs, as its factory makes it.
        engine = new cOpenKorGLEngine;
        ASSERT_TRUE(engine->Init(static_cast<cIHBBuffer*>(screen)));
    }
    void TearDown() override
    {
        // TearDown also runs when an ASSERT stopped SetUp, and then there may be no engine yet.
        if (engine)
            engine->Shutdown();
    }

    cJXAutoRefCount<cHBBuffer> MakeImage(uint32 width, uint32 height, cHBBufferColorType type)
    {
        cJXAutoRefCount<cHBBuffer> image(new cHBBuffer);
        EXPECT_TRUE(image->Init(width, height, type));
        // Gives the pixels a known value before a test paints its own.
        image->Fill(0, nullptr);
        return image;
    }

    // Draws the whole image at the top-left corner.
    void DrawImage(cIHBBuffer* image)
    {
        cJXRect covered;
        // Sets covered to the area of the source, which then gives the size of the rectangle to
        // fill. ASSERT needs a function returning void, so a failure here ends only this helper.
        ASSERT_TRUE(engine->SetBltSource(image, 0, 0, 1, 1, covered));
        // Two points as x, y pairs, the top left and bottom right corners; the 2 passed to Draw
        // counts points, not floats.
        const float rect[4] = {0, 0, float(covered.right), float(covered.bottom)};
        engine->Draw(cIHBDrawContext::kFillRect, rect, 2);
    }

    // Relies on OnTick moving the cache clock on, and does nothing if the clock is already there.
    void TickUntil(uint32 clock)
    {
        while (drawSystem->GetBufferCacheClock() < clock)
            drawSystem->OnTick(0);
    }

    // Declared first and so destroyed last, after the systems and the engine that run in it.
    TestFramework framework;
    // Has to stay above the graphics system, whose initialiser takes the driver.
    cJXAutoRefCount<cRecordingGDriver> driver{new cRecordingGDriver};
    cJXAutoRefCount<cHBDrawSystem> drawSystem{new cHBDrawSystem};
    cJXAutoRefCount<cTestGraphicSystem2> graphicSystem{new cTestGraphicSystem2(driver)};
    cJXAutoRefCount<cTestScreenBuffer> screen{new cTestScreenBuffer};
    cJXAutoRefCount<cOpenKorGLEngine> engine;
};

TEST_F(KorGLEngineFixture, OnlyTheScreenBufferGetsTheHardwareEngine)
{
    cJXAutoRefCount<cIHBDrawContextEngine> made;
    ASSERT_TRUE(drawSystem->CreateEngine(static_cast<cIHBBuffer*>(screen),
                                         reinterpret_cast<cIHBDrawContextEngine**>(made.AsPPVoidParam())));
    EXPECT_NE(dynamic_cast<cHBDrawContextRenderToKorGL*>(static_cast<cIHBDrawContextEngine*>(made)), nullptr);

    // Has the same colour type as the screen, so the type cannot be what decides between the
    // engines.
    auto ordinary = MakeImage(8, 8, kScreenType);
    cJXAutoRefCount<cIHBDrawContextEngine> software;
    ASSERT_TRUE(
        drawSystem->CreateEngine(static_cast<cIHBBuffer*>(ordinary),
                                 reinterpret_cast<cIHBDrawContextEngine**>(software.AsPPVoidParam())));
    EXPECT_NE(dynamic_cast<cHBDrawContextRenderToBuffer*>(static_cast<cIHBDrawContextEngine*>(software)),
              nullptr);
}

TEST_F(KorGLEngineFixture, ADrawContextOnTheScreenDrawsLinesAndEllipsesAsDriverTriangles)
{
    cJXAutoRefCount<cHBDrawContext> context(new cHBDrawContext);
    context->SetTarget(static_cast<cIHBBuffer*>(screen));
    ASSERT_NE(dynamic_cast<cHBDrawContextRenderToKorGL*>(context->GetEngine()), nullptr);
    context->Line(10, 10, 50, 30);
    context->FillEllipse(100, 100, 140, 120);
    // Hands over geometry that is still held back, before the log is read.
    context->Flush();
    // Kind 0 is what HWDrawTriangleList sends and kind 6 is a filled rectangle, so both shapes
    // have to arrive as triangle lists.
    EXPECT_FALSE(driver->Logged("draw 0").empty());
    EXPECT_TRUE(driver->Logged("draw 6").empty());
}

TEST_F(KorGLEngineFixture, TriangleVerticesGoToTheDriverInChunksOf2046)
{
    std::vector<cHBDrawContextRenderToHardware::cVertex> vertices(5000);
    engine->HWDrawTriangleList(vertices.data(), int32(vertices.size()));
    // 2046 is 3 * 682, so no triangle is split between two chunks. 5000 - 2 * 2046 leaves 908 for
    // the last one.
    EXPECT_EQ(driver->mDrawn, (std::vector<int32>{2046, 2046, 908}));
    // The vertex arrays are set anew for each chunk.
    EXPECT_EQ(driver->Logged("arrays"), std::vector<std::string>(3, "arrays 10 24"));
    EXPECT_EQ(driver->Logged("draw 0").size(), 3u);
}

TEST_F(KorGLEngineFixture, QuadsAndViewportsReachTheDriverAndSuspendHandsTheDeviceBack)
{
    engine->SetClipRect({10, 20, 110, 70});
    const float rect[4] = {0, 0, 5, 5};
    engine->Draw(cIHBDrawContext::kFillRect, rect, 2);
    // The driver counts y from the bottom of the screen: the clip ends at 70, so its lower edge is
    // 480 - 70 = 410. The size is 110 - 10 by 70 - 20.
    EXPECT_EQ(driver->Logged("viewport"), (std::vector<std::string>{"viewport 10 410 100 50"}));
    EXPECT_EQ(driver->Logged("draw"), (std::vector<std::string>{"draw 6 4"}));
    // Setting up and drawing may already have called UI mode, so only the difference is checked.
    const int uiModeCalls = graphicSystem->mUIModeCalls;
    engine->Suspend();
    EXPECT_EQ(graphicSystem->mUIModeCalls, uiModeCalls + 1);
    EXPECT_EQ(graphicSystem->mLazyFlushes, 1);
    // The flush depends on a draw since the last Suspend, so this second call must not add one.
    engine->Suspend();
    EXPECT_EQ(graphicSystem->mLazyFlushes, 1) << "nothing was drawn since";
}

TEST_F(KorGLEngineFixture, WithTranslucencyOffHalfTransparentPixelsMeetTheThreshold)
{
    graphicSystem->SetForceNoTranslucency(true, 0.75f);
    engine->Resume();
    const float rect[4] = {0, 0, 5, 5};
    engine->Draw(cIHBDrawContext::kFillRect, rect, 2); // the first draw sets the whole state
    engine->SetAlphaBlend(1);
    // Leaves only what the change of alpha mode causes in the next draw.
    driver->mLog.clear();
    engine->Draw(cIHBDrawContext::kFillRect, rect, 2);
    // The threshold becomes the alpha test's reference and blending, state 4, goes off, so a pixel
    // is either drawn in full or dropped.
    EXPECT_EQ(driver->Logged("alpha"), (std::vector<std::string>{"alpha 4 0.75"}));
    EXPECT_EQ(driver->Logged("disable 4").size(), 1u);
    // Strong alpha blends even so.
    engine->SetAlphaBlend(2);
    driver->mLog.clear();
    engine->Draw(cIHBDrawContext::kFillRect, rect, 2);
    // The threshold no longer applies to strong alpha; the log's two decimals show a reference
    // below 0.01.
    EXPECT_EQ(driver->Logged("alpha"), (std::vector<std::string>{"alpha 4 0.00"}));
    EXPECT_EQ(driver->Logged("enable 4").size(), 1u);
}

TEST_F(KorGLEngineFixture, AnUnchangedImageIsNotUploadedAgainAChangedOneIs)
{
    auto image = MakeImage(64, 32, kScreenType);
    DrawImage(image);
    ASSERT_EQ(driver->mCreated.size(), 1u);
    // 64 and 32 are powers of two, and the single texture has exactly the image's size.
    EXPECT_EQ(driver->mCreated[0].width, 64u);
    EXPECT_EQ(driver->mCreated[0].height, 32u);
    EXPECT_EQ(driver->mLoads.size(), 1u);
    DrawImage(image);
    EXPECT_EQ(driver->mLoads.size(), 1u);
    // Changing pixels through the buffer is enough for the next draw to notice; the test does not
    // tell the cache.
    image->Fill(0xFF00FF00, cJXRect{0, 0, 4, 4}, nullptr);
    DrawImage(image);
    ASSERT_EQ(driver->mLoads.size(), 2u);
    // Column 1, row 1 lies inside the 4 x 4 square just filled.
    EXPECT_EQ(driver->mLoads[1].Texel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(driver->mCreated.size(), 1u) << "the textures stay";
}

TEST_F(KorGLEngineFixture, ImagesNotDrawnForFiveTicksLoseTheirTexturesUntilDrawnAgain)
{
    // 300 is 256 + 44, so the image is larger than one tile in both directions.
    auto image = MakeImage(300, 300, kScreenType);
    DrawImage(image);
    const size_t tiles = driver->mLiveTextures.size();
    ASSERT_EQ(tiles, 2u); // a full tile and one for both edge strips
    // The draw attached this cache to the image. The pointer is used to the end of the test, so
    // the cache object has to outlive its textures.
    auto* cache = dynamic_cast<cHBBufferKorGLCache*>(image->GetHardwareCache());
    ASSERT_NE(cache, nullptr);

    TickUntil(4);
    EXPECT_TRUE(cache->IsAllocated());
    TickUntil(5);
    EXPECT_TRUE(cache->IsAllocated()) << "the ageing tick comes after clock 5 is reached";
    TickUntil(6);
    EXPECT_FALSE(cache->IsAllocated());
    // The textures have to be deleted in the driver too, not just forgotten by the cache.
    EXPECT_TRUE(driver->mLiveTextures.empty());

    const size_t loads = driver->mLoads.size();
    DrawImage(image);
    EXPECT_EQ(driver->mLiveTextures.size(), tiles);
    // The pixels have not changed, but the new textures start without them, so they are loaded
    // again.
    EXPECT_GT(driver->mLoads.size(), loads);
    // Drawing stamps the cache with the current clock, which starts its ageing afresh.
    EXPECT_EQ(cache->GetLastAccess(), 6u);
}

// An image's colour type and the three values the driver has to receive for it.
struct LoadCase
{
    cHBBufferColorType type;
    eGDInternalTextureFormat internalFormat;
    eGDTextureFormat format;
    eGDType dataType;
};

TEST_F(KorGLEngineFixture, EachColourTypeLoadsAsItsOwnPixelData)
{
    // The texture's own format and the format of the loaded data are chosen separately: 565 pixels
    // are loaded as they are into an RGBA8 texture. 1555 and 555 share one row of values.
    const LoadCase cases[] = {
        {{cHBBufferColorType::kColorType8888, 32}, kGDInternalRGBA8, kGDFormatARGB, kGDTypeUnsignedByte},
        {{cHBBufferColorType::kColorType888, 32}, kGDInternalRGB24, kGDFormatARGB, kGDTypeUnsignedByte},
        {{cHBBufferColorType::kColorType565, 16}, kGDInternalRGBA8, kGDFormatRGB, eGDType(14)},
        {{cHBBufferColorType::kColorType4444, 16}, kGDInternalRGBA4, kGDFormatARGB, eGDType(13)},
        {{cHBBufferColorType::kColorType1555, 16}, kGDInternalRGB5A1, kGDFormatARGB, eGDType(10)},
        {{cHBBufferColorType::kColorType555, 16}, kGDInternalRGB5A1, kGDFormatARGB, eGDType(10)},
    };
    for (const LoadCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "colour type " << c.type.type);
        driver->mCreated.clear();
        driver->mLoads.clear();
        auto image = MakeImage(40, 30, c.type);
        DrawImage(image);
        ASSERT_EQ(driver->mCreated.size(), 1u);
        EXPECT_EQ(driver->mCreated[0].format, c.internalFormat);
        ASSERT_EQ(driver->mLoads.size(), 1u);
        EXPECT_EQ(driver->mLoads[0].format, c.format);
        EXPECT_EQ(driver->mLoads[0].type, c.dataType);
        // Counted in texels, so it is the image's width of 40 for two-byte and four-byte pixels
        // alike.
        EXPECT_EQ(driver->mLoads[0].rowLength, 40u);
    }
}

TEST_F(KorGLEngineFixture, AColourKeyBecomesTransparentTexelsInEveryKeyedFormat)
{
    // key and other are pixels in the image's layout; keyTexel and otherTexel are what the driver
    // should get for them.
    struct KeyCase
    {
        cHBBufferColorType type;
        uint32 key, other, keyTexel, otherTexel;
        eGDType dataType;
    };
    // 565 has no alpha bit, so keyed images are widened to 32 bits: 0x07E0, full green, becomes
    // 0xFF00FF00, and the key 0xF81F becomes 0x00FF00FF with alpha 0. 1555 keeps its layout and
    // the key only loses its top bit: 0xFC1F becomes 0x7C1F.
    const KeyCase cases[] = {
        {{cHBBufferColorType::kColorType8888, 32},
         0xFFFF00FF,
         0xFF102030,
         0x00FF00FF,
         0xFF102030,
         eGDType(1)},
        {{cHBBufferColorType::kColorType888, 32}, 0x00FF00FF, 0x00102030, 0x00FF00FF, 0xFF102030, eGDType(1)},
        {{cHBBufferColorType::kColorType888, 24}, 0x00FF00FF, 0x00102030, 0x00FF00FF, 0xFF102030, eGDType(1)},
        {{cHBBufferColorType::kColorType565, 16}, 0xF81F, 0x07E0, 0x00FF00FF, 0xFF00FF00, eGDType(1)},
        {{cHBBufferColorType::kColorType1555, 16}, 0xFC1F, 0x83E0, 0x7C1F, 0x83E0, eGDType(10)},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "colour type " << c.type.type);
        driver->mCreated.clear();
        driver->mLoads.clear();
        auto image = MakeImage(20, 10, c.type);
        image->Fill(c.other, nullptr);
        // Painted after the full fill, which would otherwise cover it. Pixel 0, 0 is now the key
        // and 1, 0 is not.
        image->Fill(c.key, cJXRect{0, 0, 1, 1}, nullptr);
        image->SetTransparency(c.key);
        DrawImage(image);
        ASSERT_EQ(driver->mLoads.size(), 1u);
        const auto& load = driver->mLoads[0];
        EXPECT_EQ(load.type, c.dataType);
        EXPECT_EQ(load.width, driver->mCreated[0].width) << "keyed images load whole tiles";
        EXPECT_NE(driver->mCreated[0].format, kGDInternalRGB24) << "keyed textures carry alpha";
        if (c.dataType == kGDTypeUnsignedByte)
        {
            EXPECT_EQ(load.Texel32(0, 0), c.keyTexel);
            EXPECT_EQ(load.Texel32(1, 0), c.otherTexel);
        }
        else
        {
            // Puts the two-byte texel together low byte first; bytes 2 and 3 are the next texel in
            // the row.
            EXPECT_EQ(load.texels[0] | load.texels[1] << 8, int(c.keyTexel));
            EXPECT_EQ(load.texels[2] | load.texels[3] << 8, int(c.otherTexel));
        }
    }
}

TEST_F(KorGLEngineFixture, TwentyFourBitPixelsLoadAsOpaqueTexels)
{
    auto image = MakeImage(20, 10, {cHBBufferColorType::kColorType888, 24});
    image->Fill(0x00102030, nullptr);
    // One odd pixel between two plain ones: a wrong step through the three-byte pixels would shift
    // colours into a neighbour.
    image->SetPixel(1, 0, 0x00A0B0C0);
    DrawImage(image);
    ASSERT_EQ(driver->mLoads.size(), 1u);
    const auto& load = driver->mLoads[0];
    // Without a colour key the texture stays RGB24, unlike the keyed 24-bit image in the test
    // above.
    EXPECT_EQ(driver->mCreated[0].format, kGDInternalRGB24);
    EXPECT_EQ(load.type, kGDTypeUnsignedByte);
    // The three colour bytes keep their places and the top byte is filled with 0xFF.
    EXPECT_EQ(load.Texel32(0, 0), 0xFF102030u);
    EXPECT_EQ(load.Texel32(1, 0), 0xFFA0B0C0u);
    EXPECT_EQ(load.Texel32(2, 0), 0xFF102030u);
}

TEST_F(KorGLEngineFixture, ABufferMadeAgainAtAnotherSizeGetsNewTiles)
{
    auto image = MakeImage(16, 16, kScreenType);
    DrawImage(image);
    image->Shutdown();
    // The same buffer object now has another size and pixel type, so tiles from its first life no
    // longer fit.
    ASSERT_TRUE(image->Init(8, 4, {cHBBufferColorType::kColorType565, 16}));
    DrawImage(image);
    ASSERT_EQ(driver->mLoads.size(), 2u);
    EXPECT_EQ(driver->mLoads[1].width, 8u);
    EXPECT_EQ(driver->mLoads[1].height, 4u);
    // The first texture has to be deleted as well, or two would be live.
    EXPECT_EQ(driver->mLiveTextures.size(), 1u);
}

TEST_F(KorGLEngineFixture, OneBytePixelsAreNeverReadAsTexels)
{
    // The same draw reaches the textures with either image; only the one of
    // two-byte pixels has its texels read.
    auto wide = MakeImage(20, 10, {cHBBufferColorType::kColorType565, 16});
    DrawImage(wide);
    ASSERT_FALSE(driver->mLoads.empty());
    // The second image has the same size and so needs as many textures. mCreated is not cleared,
    // which is why twice this number is expected.
    const size_t created = driver->mCreated.size();
    driver->mLoads.clear();
    auto image = MakeImage(20, 10, {cHBBufferColorType::kColorType8Bit, 8});
    DrawImage(image);
    EXPECT_EQ(driver->mCreated.size(), 2 * created) << "the image has its textures";
    EXPECT_TRUE(driver->mLoads.empty());
}

// Stands outside the fixture, whose SetUp requires the engine's Init to succeed.
TEST(KorGLEngine, InitFailsWithoutADriver)
{
    TestFramework framework;
    cJXAutoRefCount<cTestGraphicSystem2> graphicSystem{new cTestGraphicSystem2(nullptr)};
    ASSERT_TRUE(framework.Start(graphicSystem));
    cJXAutoRefCount<cTestScreenBuffer> screen{new cTestScreenBuffer};
    // The screen itself is set up properly, so Init is not refused for want of a usable target.
    ASSERT_TRUE(screen->Init(16, 16, kScreenType));
    cJXAutoRefCount<cHBDrawContextRenderToKorGL> engine{new cHBDrawContextRenderToKorGL};
    EXPECT_FALSE(engine->Init(static_cast<cIHBBuffer*>(screen)));
}
} // namespace
