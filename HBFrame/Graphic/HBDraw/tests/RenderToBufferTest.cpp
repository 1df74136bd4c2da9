/*
 * Draws through a software engine into small in-memory buffers and checks the pixels that result.
 * A fixture creates the engine from the factory, binds it to a buffer, then sets the clip and
 * colours, in that order; a test then changes state and draws rows or shapes. The cases cover
 * locking, refused targets and sources, antialiased coverage, clipping, blending, gradients and
 * blits. Many rely on a fresh buffer reading as 0, so a pixel of 0 means that nothing was drawn
 * there.
 */
#include "HBFrame/Graphic/HBDraw/cHBDrawContextRenderToBuffer.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContextRenderToBufferFactory.h"
#include "HBFrame/Graphic/HBDraw/tests/DrawTestBuffer.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
constexpr uint32 kRed = 0xFFFF0000;
constexpr cHBBufferColorType kType8Bit{cHBBufferColorType::kColorType8Bit, 8};

// An engine bound to a fresh buffer, drawing in red over the whole buffer.
struct EngineFixture
{
    explicit EngineFixture(uint32 width = 16, uint32 height = 16, cHBBufferColorType type = kDrawType8888)
        : buffer(MakeDrawBuffer(width, height, type))
    {
        cIHBDrawContextEngine* created = nullptr;
        EXPECT_TRUE(factory->CreateEngine(static_cast<cIHBBuffer*>(buffer), &created));
        // The member takes its own reference before the one handed out by CreateEngine is
        // released; the other way round, the engine could be destroyed in between.
        engine = created;
        created->Release();
        EXPECT_TRUE(engine->Init(static_cast<cIHBBuffer*>(buffer)));
        engine->SetClipRect(buffer->GetBufferArea());
        // The first entry is the colour that plain fills use.
        const uint32 colors[4] = {kRed, 0, 0, 0};
        engine->SetColorTable(0, 4, colors);
    }
    // Runs even after a test has called Shutdown itself, so a second Shutdown has to be harmless.
    ~EngineFixture()
    {
        if (engine)
            engine->Shutdown();
    }

    // Packs one span as start and end words, y in the high half and x in the low half, with x1
    // exclusive. Both coordinates must stay below 65536.
    void FillRow(uint32 y, uint32 x0, uint32 x1)
    {
        const uint32 spans[] = {y << 16 | x0, y << 16 | x1};
        engine->DrawPreclippedSpanList(spans, 1);
    }

    cJXAutoRefCount<cHBDrawContextRenderToBufferFactory> factory{new cHBDrawContextRenderToBufferFactory};
    cJXAutoRefCount<cHBBuffer> buffer;
    // Declared last so that it is released first, before the buffer it draws into and the factory.
    cJXAutoRefCount<cIHBDrawContextEngine> engine;
};

TEST(RenderToBuffer, TheTargetStaysLockedForTheEngineLifeAndSuspendGivesItUp)
{
    EngineFixture f;
    EXPECT_TRUE(f.buffer->IsLocked());
    f.engine->Suspend();
    EXPECT_FALSE(f.buffer->IsLocked());
    f.engine->Resume();
    EXPECT_TRUE(f.buffer->IsLocked());
    f.engine->Shutdown();
    EXPECT_FALSE(f.buffer->IsLocked());
}

// A buffer that reports the unresolved 16-bit screen type, which no
// software renderer draws.
class cScreen16Buffer : public cHBBuffer
{
public:
    // Only the reported type differs. Init still sets the buffer up as 8888, so a refusal can only
    // come from the type.
    cHBBufferColorType GetColorType() const override { return {cHBBufferColorType::kColorTypeScreen16, 16}; }
    void GetColorType(cHBBufferColorType& out) const override { out = GetColorType(); }
};

TEST(RenderToBuffer, OnlySupportedColourTypesAndBuffersAreTargets)
{
    cJXAutoRefCount<cHBBuffer> screen16(new cScreen16Buffer);
    ASSERT_TRUE(screen16->Init(4, 4, kDrawType8888));
    cJXAutoRefCount<cHBDrawContextRenderToBuffer> engine(new cHBDrawContextRenderToBuffer);
    EXPECT_FALSE(engine->Init(static_cast<cIHBBuffer*>(screen16)));
    // A refused Init must not leave the buffer locked.
    EXPECT_FALSE(screen16->IsLocked());
    EXPECT_FALSE(engine->Init(nullptr));
    // The renderers walk 888 in four bytes a pixel.
    auto packed = MakeDrawBuffer(4, 4, {cHBBufferColorType::kColorType888, 24});
    EXPECT_FALSE(engine->Init(static_cast<cIHBBuffer*>(packed)));
    EXPECT_FALSE(packed->IsLocked());
    cJXAutoRefCount<cHBDrawContextRenderToBufferFactory> factory(new cHBDrawContextRenderToBufferFactory);
    cIHBDrawContextEngine* none = nullptr;
    // Passes an engine where a buffer is expected. The call must fail and leave the output pointer
    // null.
    EXPECT_FALSE(factory->CreateEngine(static_cast<cIHBDrawContextEngine*>(engine), &none));
    EXPECT_EQ(none, nullptr);
}

TEST(RenderToBuffer, WithoutAntialiasingEveryShapeIsRasterised)
{
    EngineFixture f;
    const float points[8] = {0, 0, 4, 0, 4, 4, 0, 4};
    // Steps through the operations by number, so it relies on the enumerators from kDrawPoint to
    // kFillPolygon being consecutive.
    for (int op = cIHBDrawContext::kDrawPoint; op <= cIHBDrawContext::kFillPolygon; ++op)
        EXPECT_EQ(f.engine->Draw(cIHBDrawContext::eDrawingOp(op), points, 4),
                  cIHBDrawContextEngine::kDrawRasterize);
    f.engine->SetAntialiasing(true);
    // With antialiasing on, the rectangle is handed back to the caller to be split up, while the
    // engine draws the quad itself.
    EXPECT_EQ(f.engine->Draw(cIHBDrawContext::kFillRect, points, 2), cIHBDrawContextEngine::kDrawTesselate);
    EXPECT_EQ(f.engine->Draw(cIHBDrawContext::kFillQuad, points, 4), cIHBDrawContextEngine::kDrawDone);
}

TEST(RenderToBuffer, AnAntialiasedSquareOnPixelEdgesEqualsTheAliasedFill)
{
    EngineFixture f;
    f.engine->SetAntialiasing(true);
    // Five columns by four rows, 20 pixels. All edges lie on whole coordinates, so no pixel is
    // partly covered and the result can match a plain fill.
    const float square[8] = {2, 2, 2, 6, 7, 6, 7, 2};
    f.engine->Draw(cIHBDrawContext::kFillPolygon, square, 4);
    auto expected = MakeDrawBuffer(16, 16);
    expected->Fill(kRed, 2, 2, 7, 6, nullptr);
    EXPECT_EQ(Picture(*f.buffer, kRed), Picture(*expected, kRed));
    EXPECT_EQ(CountColor(*f.buffer, 0), 16 * 16 - 20);
}

TEST(RenderToBuffer, AnAntialiasedEdgeThroughPixelsBlendsByCoverage)
{
    EngineFixture f;
    f.engine->SetAntialiasing(true);
    // Half of column 4 is covered.
    const float square[8] = {2, 2, 2, 6, 4.5f, 6, 4.5f, 2};
    f.engine->Draw(cIHBDrawContext::kFillPolygon, square, 4);
    EXPECT_EQ(f.buffer->GetPixel(3, 3), kRed);
    // Coverage 32 of 64: weight 127 moves red from 0 to 127.
    EXPECT_EQ(f.buffer->GetPixel(4, 3), 0xFF7F0000u);
    // Column 5 begins beyond the edge at 4.5 and has no coverage.
    EXPECT_EQ(f.buffer->GetPixel(5, 3), 0u);
}

TEST(RenderToBuffer, DegenerateOrBadAntialiasedPolygonsDrawNothing)
{
    EngineFixture f;
    f.engine->SetAntialiasing(true);
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Two points enclose no area. This call and the next two draw into the same buffer, and the
    // count of 256 after them shows that none left a mark.
    const float twoPoints[4] = {0, 0, 10, 10};
    f.engine->Draw(cIHBDrawContext::kFillPolygon, twoPoints, 2);
    const float nan[6] = {0, 0, kNaN, 10, 10, 0};
    f.engine->Draw(cIHBDrawContext::kFillPolygon, nan, 3);
    const float inf[6] = {0, 0, 0, kInf, 10, 0};
    f.engine->Draw(cIHBDrawContext::kFillTri, inf, 3);
    EXPECT_EQ(CountColor(*f.buffer, 0), 256);
    // Huge but finite: clamped, and only the target is written.
    const float huge[6] = {0, -3e38f, -3e38f, 3e38f, 3e38f, 3e38f};
    // The apex is far above the buffer and the base far below it, so the triangle covers all 16 by
    // 16 pixels.
    f.engine->Draw(cIHBDrawContext::kFillTri, huge, 3);
    EXPECT_EQ(CountColor(*f.buffer, kRed), 256);
}

TEST(RenderToBuffer, SpansOutsideTheTargetAreCutOff)
{
    EngineFixture f(8, 8);
    // Starts at column 4 of 8, so just four pixels remain after the cut. The second row lies below
    // the buffer and adds none.
    f.FillRow(2, 4, 60000);
    f.FillRow(40, 0, 8);
    EXPECT_EQ(CountColor(*f.buffer, kRed), 4);
}

TEST(RenderToBuffer, AlphaBlendAndGradientReplaceTheSolidFill)
{
    EngineFixture f(8, 1);
    const uint32 halfRed[4] = {0x80FF0000, 0, 0, 0};
    f.engine->SetColorTable(0, 4, halfRed);
    // Half-strength red over 0 should land near 128. The test accepts 0x71 to 0x8F, leaving the
    // exact rounding open.
    f.engine->SetAlphaBlend(128);
    f.FillRow(0, 0, 1);
    const uint32 blended = f.buffer->GetPixel(0, 0);
    EXPECT_GT((blended >> 16) & 0xFF, 0x70u);
    EXPECT_LT((blended >> 16) & 0xFF, 0x90u);
    // Zero turns blending off again, so the gradient is tested alone.
    f.engine->SetAlphaBlend(0);
    // Blue rises by a quarter of full intensity per pixel from 0 at x = 0.
    const float gradient[3][4] = {{0, 0, 0, 1}, {0.25f, 0, 0, 0}, {0, 0, 0, 0}};
    // Blue at x is 0.25 * x of full intensity: 0 at x = 0, 127.5 at x = 2, which rounds to 128,
    // and 255 at x = 4.
    f.engine->SetGradientTransform(gradient, 0, 0);
    f.FillRow(0, 0, 5);
    EXPECT_EQ(f.buffer->GetPixel(0, 0) & 0xFF, 0u);
    // Levels carry half a step of rounding.
    EXPECT_EQ(f.buffer->GetPixel(2, 0) & 0xFF, 128u);
    EXPECT_EQ(f.buffer->GetPixel(4, 0) & 0xFF, 255u);
    // A null transform brings back the solid fill. The table entry still has alpha 0x80, yet the
    // pixel is expected to be fully opaque red.
    f.engine->SetGradientTransform(nullptr, 0, 0);
    f.FillRow(0, 0, 1);
    EXPECT_EQ(f.buffer->GetPixel(0, 0), kRed);
}

TEST(RenderToBuffer, UnscaledBlitOffsetsRoundToTheNearestPixel)
{
    EngineFixture f;
    auto source = MakeDrawBuffer(2, 2);
    cJXRect covered;
    // The covered rectangle is the 2 by 2 image moved by the rounded offset: 3.4 goes to 3 and 3.5
    // goes to 4.
    ASSERT_TRUE(f.engine->SetBltSource(static_cast<cIHBBuffer*>(source), 3.4f, 1.0f, 1, 1, covered));
    EXPECT_EQ(covered, (cJXRect{3, 1, 5, 3}));
    ASSERT_TRUE(f.engine->SetBltSource(static_cast<cIHBBuffer*>(source), 3.5f, 1.0f, 1, 1, covered));
    EXPECT_EQ(covered, (cJXRect{4, 1, 6, 3}));
    EXPECT_FALSE(f.engine->SetBltSource(nullptr, 0, 0, 1, 1, covered));
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    // A NaN offset and, below, a horizontal scale of zero are refused just like a null source.
    EXPECT_FALSE(f.engine->SetBltSource(static_cast<cIHBBuffer*>(source), kNaN, 0, 1, 1, covered));
    EXPECT_FALSE(f.engine->SetBltSource(static_cast<cIHBBuffer*>(source), 0, 0, 0, 1, covered));
}

TEST(RenderToBuffer, AThreeBytePixelSourceIsNotDrawn)
{
    EngineFixture f(8, 1);
    auto source = MakeDrawBuffer(2, 1, {cHBBufferColorType::kColorType888, 24});
    source->Fill(0x112233, nullptr);
    cJXRect covered;
    f.engine->SetBltSource(static_cast<cIHBBuffer*>(source), 0, 0, 1, 1, covered);
    // The span lies fully over the image, so pixels that stay 0 mean the source was left undrawn,
    // not clipped away.
    f.FillRow(0, 0, 2);
    EXPECT_EQ(f.buffer->GetPixel(0, 0), 0u);
    EXPECT_EQ(f.buffer->GetPixel(1, 0), 0u);
    EXPECT_FALSE(source->IsLocked());
}

TEST(RenderToBuffer, AnUnscaledBlitReadsOnlyThePixelsOfItsImage)
{
    EngineFixture f(8, 1);
    auto source = MakeDrawBuffer(2, 1);
    source->SetPixel(0, 0, 0xFF000011);
    source->SetPixel(1, 0, 0xFF000022);
    cJXRect covered;
    // The image is placed at column 3, so it covers columns 3 and 4 of the eight.
    f.engine->SetBltSource(static_cast<cIHBBuffer*>(source), 3, 0, 1, 1, covered);
    // Wider than the image: the rest is left alone.
    f.FillRow(0, 0, 8);
    EXPECT_EQ(f.buffer->GetPixel(2, 0), 0u);
    EXPECT_EQ(f.buffer->GetPixel(3, 0), 0xFF000011u);
    EXPECT_EQ(f.buffer->GetPixel(4, 0), 0xFF000022u);
    EXPECT_EQ(f.buffer->GetPixel(5, 0), 0u);
    // The source must not stay locked once the row has been drawn.
    EXPECT_FALSE(source->IsLocked());
}

TEST(RenderToBuffer, ATiledBlitStartsAtTheNegatedOffsetModuloTheTile)
{
    EngineFixture f(4, 1);
    auto source = MakeDrawBuffer(16, 1);
    for (uint32 x = 0; x < 16; ++x)
        source->SetPixel(x, 0, 0xFF000000 | x);
    cJXRect covered;
    // An offset of -5 puts tile column 5 at the buffer's left edge, so columns 0 to 3 show 5 to 8.
    // Each source pixel holds its own column in blue, which makes the phase readable.
    f.engine->SetBltSource(static_cast<cIHBBuffer*>(source), -5, 0, 1, 1, covered);
    f.engine->SetBltTiling({0, 0, 16, 1});
    f.FillRow(0, 0, 4);
    EXPECT_EQ(f.buffer->GetPixel(0, 0), 0xFF000005u);
    EXPECT_EQ(f.buffer->GetPixel(3, 0), 0xFF000008u);
    // A tile beyond the image is cut to it; nothing left draws nothing.
    f.engine->SetBltTiling({20, 0, 30, 1});
    // Clears the earlier tiles, which would otherwise hide whether the next row draws anything.
    f.buffer->Fill(0, nullptr);
    f.FillRow(0, 0, 4);
    EXPECT_EQ(CountColor(*f.buffer, 0), 4);
}

TEST(RenderToBuffer, AStretchedBlitSamplesPixelCentres)
{
    EngineFixture f(4, 4);
    auto source = MakeDrawBuffer(2, 2);
    source->SetPixel(0, 0, 0xFF000001);
    source->SetPixel(1, 0, 0xFF000002);
    source->SetPixel(0, 1, 0xFF000003);
    source->SetPixel(1, 1, 0xFF000004);
    cJXRect covered;
    f.engine->SetBltSource(static_cast<cIHBBuffer*>(source), 0, 0, 2, 2, covered);
    EXPECT_EQ(covered, (cJXRect{0, 0, 4, 4}));
    for (uint32 y = 0; y < 4; ++y)
        f.FillRow(y, 0, 4);
    // At scale 2 the centres of columns 0 to 3 fall at 0.25, 0.75, 1.25 and 1.75 in the source,
    // giving columns 0, 0, 1, 1. Rows work alike.
    const uint32 expected[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
    for (uint32 y = 0; y < 4; ++y)
        for (uint32 x = 0; x < 4; ++x)
            EXPECT_EQ(f.buffer->GetPixel(x, y), 0xFF000000 | expected[y][x]) << x << "," << y;
}

TEST(RenderToBuffer, AnEightBitSourceIsDrawnWithoutItsColourKey)
{
    EngineFixture f(2, 1);
    auto alpha = MakeDrawBuffer(2, 1, kType8Bit);
    alpha->SetPixel(0, 0, 0x00);
    alpha->SetPixel(1, 0, 0xFF);
    // The key equals the first pixel's value, so honouring it would skip that pixel.
    alpha->SetTransparency(0x00);
    cJXRect covered;
    // Blue makes a skipped pixel distinguishable from one that was drawn as black.
    f.buffer->Fill(0xFF0000FF, nullptr);
    f.engine->SetBltSource(static_cast<cIHBBuffer*>(alpha), 0, 0, 1, 1, covered);
    f.FillRow(0, 0, 2);
    // A keyed pixel would have stayed blue.
    EXPECT_NE(f.buffer->GetPixel(0, 0), 0xFF0000FFu);
}
} // namespace
