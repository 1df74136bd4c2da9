/*
 * Checks the draw context in two ways. Most tests let it draw through the software engine into a
 * small buffer and compare which pixels are lit, covering lines, fills, curves, clips, offsets,
 * blits and extreme coordinates. The others run a draw system that hands the context a recording
 * engine, which refuses everything but filled triangles, so that the context has to break shapes
 * down and the test can read the resulting vertices. In both fixtures the target is set at
 * construction and taken away before the members are destroyed.
 */
#include "HBFrame/Graphic/HBDraw/cHBDrawContext.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContextEngine.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawSystem.h"
#include "HBFrame/Graphic/HBDraw/tests/DrawTestBuffer.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace
{
// Opaque, not zero and different in each channel, so a lit pixel cannot be mistaken for an empty
// one and swapped channels would show.
constexpr uint32 kInk = 0xFF204060;
using tLitPixels = std::set<std::pair<uint32, uint32>>;
using Op = cIHBDrawContext::eDrawingOp;

// Collects the positions as (x, y) pairs. A pixel counts as lit when it is not zero, so the partly
// covered edges of antialiased shapes are included; tests that need full coverage compare with
// kInk instead.
tLitPixels LitPixels(const cHBBuffer& buffer)
{
    tLitPixels lit;
    for (uint32 y = 0; y < buffer.Height(); ++y)
        for (uint32 x = 0; x < buffer.Width(); ++x)
            if (buffer.GetPixel(x, y) != 0)
                lit.emplace(x, y);
    return lit;
}

// A draw context on a fresh 8888 buffer, drawing in kInk; with no draw
// system running it draws through the software engine.
struct ContextFixture
{
    explicit ContextFixture(uint32 width = 16, uint32 height = 16) : buffer(MakeDrawBuffer(width, height))
    {
        // Attaching the target locks the buffer until the context is suspended or given another
        // target, which is why the destructor sets it to null.
        context->SetTarget(buffer);
        context->SetColor(kInk);
    }
    ~ContextFixture() { context->SetTarget(nullptr); }

    cJXAutoRefCount<cHBBuffer> buffer;
    cJXAutoRefCount<cHBDrawContext> context{new cHBDrawContext};
};

TEST(DrawContext, AliasedLinesLightTheStartPixelAndNotAnEndInsideItsDiamond)
{
    struct Case
    {
        int32 x0, y0, x1, y1;
        tLitPixels lit;
    };
    // A line runs between pixel centres and leaves its end pixel out, so the result depends on
    // direction: 0 to 10 lights 0 to 9, while 10 to 0 lights 10 down to 1. From (0, 0) to (4, 2),
    // column 1 is at height 0.5 and goes to row 1, and column 3 is at 1.5 and goes to row 2. A
    // line whose ends coincide lights nothing.
    const Case cases[] = {
        {0, 0, 10, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
        {10, 0, 0, 0, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}}},
        {0, 0, 5, 5, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {2, 0, 2, 3, {{2, 0}, {2, 1}, {2, 2}}},
        // A centre on the line goes to the lower row.
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        {3, 3, 3, 3, {}},
    };
    for (const Case& c : cases)
    {
        ContextFixture f;
        f.context->Line(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(LitPixels(*f.buffer), c.lit) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    }
}

TEST(DrawContext, AnAliasedLineIsOnePixelWideWhateverItsThickness)
{
    ContextFixture thin, thick;
    thick.context->SetLineThickness(5);
    thin.context->Line(1, 2, 12, 9);
    thick.context->Line(1, 2, 12, 9);
    EXPECT_EQ(LitPixels(*thick.buffer), LitPixels(*thin.buffer));
    // The line spans 11 columns and 7 rows, so it lights one pixel in each column and omits the
    // one at its end.
    EXPECT_EQ(LitPixels(*thin.buffer).size(), 11u);
}

TEST(DrawContext, AnAntialiasedThickLineCoversItsWidth)
{
    ContextFixture f;
    f.context->SetAntialiasing(true);
    f.context->SetLineThickness(4);
    f.context->Line(2, 8, 13, 8);
    // Centre row 8.5 +- 2: rows 7 to 9 whole, rows 6 and 10 half.
    for (uint32 y : {7u, 8u, 9u})
        EXPECT_EQ(f.buffer->GetPixel(8, y), kInk) << y;
    // Half coverage means a blend, so neither the background nor the full ink may be found here.
    // Column 8 is far from both ends, so their shape plays no part.
    EXPECT_NE(f.buffer->GetPixel(8, 6), 0u);
    EXPECT_NE(f.buffer->GetPixel(8, 6), kInk);
    EXPECT_EQ(f.buffer->GetPixel(8, 4), 0u);
}

TEST(DrawContext, AnAntialiasedRectangleOnPixelEdgesEqualsTheAliasedFill)
{
    ContextFixture aliased, smooth;
    smooth.context->SetAntialiasing(true);
    aliased.context->Fill({3, 2, 11, 9});
    smooth.context->Fill({3, 2, 11, 9});
    // With its edges exactly between pixels, each pixel is covered fully or not at all, and
    // antialiasing must not soften the border. The size is (11 - 3) by (9 - 2).
    EXPECT_EQ(Picture(*smooth.buffer, kInk), Picture(*aliased.buffer, kInk));
    EXPECT_EQ(CountColor(*aliased.buffer, kInk), 8 * 7);
}

TEST(DrawContext, PrimitivesFollowEachOtherInThePointArray)
{
    for (bool antialiasing : {false, true})
    {
        ContextFixture f;
        f.context->SetAntialiasing(antialiasing);
        // The count passed to Draw is in points, not floats: 16 floats are 8 points, which make
        // two quads of four. A quad from 1 to 3 lights pixels 1 and 2.
        const float twoQuads[16] = {1, 1, 1, 3, 3, 3, 3, 1, 10, 10, 10, 12, 12, 12, 12, 10};
        f.context->Draw(cIHBDrawContext::kFillQuad, twoQuads, 8);
        EXPECT_EQ(LitPixels(*f.buffer),
                  (tLitPixels{{1, 1}, {2, 1}, {1, 2}, {2, 2}, {10, 10}, {11, 10}, {10, 11}, {11, 11}}));

        f.buffer->Fill(0, nullptr);
        // A point lights the pixel that contains it, so (4.5, 7.5) lights (4, 7).
        const float points[6] = {0.5f, 0.5f, 4.5f, 7.5f, 9.5f, 2.5f};
        f.context->Draw(cIHBDrawContext::kDrawPoint, points, 3);
        EXPECT_EQ(LitPixels(*f.buffer), (tLitPixels{{0, 0}, {4, 7}, {9, 2}}));

        f.buffer->Fill(0, nullptr);
        const float line[4] = {0, 0, 15, 15};
        // Two points are too few for a triangle or a polygon, and the call has to draw nothing
        // instead of reading on past the array.
        f.context->Draw(cIHBDrawContext::kFillPolygon, line, 2);
        f.context->Draw(cIHBDrawContext::kFillTri, line, 2);
        EXPECT_TRUE(LitPixels(*f.buffer).empty());
    }
}

TEST(DrawContext, EllipseAndFillEllipseDrawTheSameFilledShape)
{
    ContextFixture a, b;
    a.context->Ellipse(1, 2, 14, 11);
    b.context->FillEllipse(1, 2, 14, 11);
    EXPECT_EQ(LitPixels(*a.buffer), LitPixels(*b.buffer));
    // The box is 13 by 9, so a filled ellipse covers about 92 pixels; an outline would stay well
    // below 80.
    EXPECT_GT(LitPixels(*a.buffer).size(), 80u);
    // The outline operation lights a ring: not the centre.
    ContextFixture ring;
    // The ellipse operations take two points, the opposite corners of the bounding box.
    const float box[4] = {1, 1, 15, 15};
    ring.context->Draw(cIHBDrawContext::kDrawEllipse, box, 2);
    EXPECT_EQ(ring.buffer->GetPixel(8, 8), 0u);
    EXPECT_NE(ring.buffer->GetPixel(8, 1), 0u);
    EXPECT_NE(ring.buffer->GetPixel(1, 8), 0u);
}

TEST(DrawContext, ARasterisedCurveEndsAtItsLastPoint)
{
    ContextFixture f;
    // Control points on the straight line: exactly the line's pixels.
    const float curve[8] = {0.5f, 3.5f, 4.5f, 3.5f, 9.5f, 3.5f, 12.5f, 3.5f};
    f.context->Draw(cIHBDrawContext::kDrawCubicBezier, curve, 4);
    ContextFixture line;
    // Line takes whole pixel positions and runs between their centres, so (0, 3) corresponds to
    // the curve's (0.5, 3.5). The curve is drawn in short pieces; equality shows that they leave
    // no gaps and that the last pixel is omitted just as for a line.
    line.context->Line(0, 3, 12, 3);
    EXPECT_EQ(LitPixels(*f.buffer), LitPixels(*line.buffer));
}

TEST(DrawContext, AClipBesideTheCurrentClipLeavesNothingUntilPopped)
{
    ContextFixture f;
    f.context->PushTransform();
    f.context->Clip({0, 0, 8, 8});
    f.context->Offset({20, 0});
    // With the origin at 20 this clip covers columns 20 to 24, which do not meet columns 0 to 8.
    // The intersection is stored as an empty rectangle at zero, and it has to block drawing
    // instead of counting as "no clip".
    f.context->Clip({0, 0, 4, 4});
    EXPECT_EQ(f.context->GetClipRect(), (cJXRect{0, 0, 0, 0}));
    f.context->Clear();
    // Moved by the origin, this covers columns 0 to 20 and so the whole target; the empty clip is
    // what keeps it dark.
    f.context->Fill({-20, 0, 0, 16});
    EXPECT_EQ(CountColor(*f.buffer, kInk), 0);
    f.context->PopTransform();
    EXPECT_EQ(f.context->GetClipRect(), (cJXRect{0, 0, 16, 16}));
    EXPECT_EQ(f.context->GetOrigin(), (cJXPoint{0, 0}));
    // Both stacks are empty by now, and popping them again must have no effect.
    f.context->PopTransform();
    f.context->PopState();
    f.context->Clip({4, 4, 8, 8});
    f.context->ClipReset();
    // Clear fills the clip area with the current drawing colour, here all 16 * 16 pixels.
    f.context->Clear();
    EXPECT_EQ(CountColor(*f.buffer, kInk), 256);
}

TEST(DrawContext, TheOriginMovesShapesAndClipsButNotTheAbsoluteClip)
{
    ContextFixture f;
    f.context->Offset({4, 5});
    f.context->Clip({0, 0, 2, 2});
    // GetClipRect answers in target coordinates, with the origin already added.
    EXPECT_EQ(f.context->GetClipRect(), (cJXRect{4, 5, 6, 7}));
    // The fill would reach from (4, 5) to (14, 15), but the clip leaves the four pixels at its
    // corner.
    f.context->Fill({0, 0, 10, 10});
    EXPECT_EQ(LitPixels(*f.buffer), (tLitPixels{{4, 5}, {5, 5}, {4, 6}, {5, 6}}));
}

TEST(DrawContext, SuspensionNestsAndTheLastResumeTakesTheTargetUp)
{
    ContextFixture f;
    EXPECT_TRUE(f.buffer->IsLocked());
    for (int i = 0; i < 3; ++i)
        f.context->Suspend();
    EXPECT_FALSE(f.buffer->IsLocked());
    // Three suspensions need three resumes: after two the buffer must still be unlocked.
    f.context->Resume();
    f.context->Resume();
    EXPECT_TRUE(f.context->IsSuspended());
    EXPECT_FALSE(f.buffer->IsLocked());
    f.context->Resume();
    EXPECT_FALSE(f.context->IsSuspended());
    EXPECT_TRUE(f.buffer->IsLocked());
    // A resume without a matching suspension is ignored, so it cannot cancel a suspension that
    // comes later.
    f.context->Resume();
    EXPECT_TRUE(f.buffer->IsLocked());
    f.context->SetTarget(nullptr);
    EXPECT_FALSE(f.buffer->IsLocked());
    EXPECT_FALSE(f.context->IsTargetAttached());
}

TEST(DrawContext, ABltStretchesAndATiledBltRepeatsFromItsOffset)
{
    ContextFixture f(10, 4);
    auto source = MakeDrawBuffer(2, 2);
    // The low byte numbers the four source pixels 1 to 4, so the tables below can show where each
    // one ends up.
    source->SetPixel(0, 0, 0xFF000001);
    source->SetPixel(1, 0, 0xFF000002);
    source->SetPixel(0, 1, 0xFF000003);
    source->SetPixel(1, 1, 0xFF000004);
    f.context->Blt(source, {0, 0, 2, 2}, {0, 0, 4, 4});
    const uint32 stretched[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
    for (uint32 y = 0; y < 4; ++y)
        for (uint32 x = 0; x < 4; ++x)
            EXPECT_EQ(f.buffer->GetPixel(x, y), 0xFF000000 | stretched[y][x]) << x << "," << y;
    // The blit is cleared afterwards: fills use the colour again, anywhere.
    f.context->Fill({0, 0, 10, 4});
    EXPECT_EQ(CountColor(*f.buffer, kInk), 40);

    // The offset of 1 starts the two-pixel row at its second pixel, which gives 2, 1, 2, 1, 2
    // across columns 4 to 8. Column 9 is outside the destination and keeps the ink of the fill.
    f.context->BltTiled(source, {0, 0, 2, 1}, {4, 0, 9, 1}, 1, 0);
    const uint32 row[5] = {2, 1, 2, 1, 2};
    for (uint32 x = 0; x < 5; ++x)
        EXPECT_EQ(f.buffer->GetPixel(4 + x, 0), 0xFF000000 | row[x]) << x;
    EXPECT_EQ(f.buffer->GetPixel(9, 0), kInk);
    // A source rectangle without width draws nothing, and the scale must not be worked out from
    // it, since that would divide by zero.
    f.context->Blt(source, {0, 0, 0, 2}, {0, 0, 4, 4});
    EXPECT_EQ(f.buffer->GetPixel(0, 0), kInk);
}

TEST(DrawContext, NonFiniteAndHugeCoordinatesAreDroppedOrClampedInsideTheTarget)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kHuge = 3e38f;
    for (bool antialiasing : {false, true})
    {
        ContextFixture f(8, 8);
        f.context->SetAntialiasing(antialiasing);
        // Walks the operations by number, which relies on kDrawPoint being the first and
        // kFillPolygon the last of a run without gaps.
        for (int op = cIHBDrawContext::kDrawPoint; op <= cIHBDrawContext::kFillPolygon; ++op)
            for (float bad : {kNaN, kInf, -kInf})
            {
                // Each of the four points has one bad coordinate, so whichever points an operation
                // uses, nothing valid is left to draw.
                const float points[8] = {bad, 1, bad, 6, 6, bad, 6, bad};
                f.context->Draw(Op(op), points, 4);
            }
        EXPECT_EQ(CountColor(*f.buffer, kInk), 0) << antialiasing;
        // A NaN primitive is left out; the others of the call are drawn.
        const float mixed[12] = {0, 0, 0, kNaN, 2, 0, 4, 4, 4, 8, 8, 4};
        f.context->Draw(cIHBDrawContext::kFillTri, mixed, 6);
        EXPECT_GT(CountColor(*f.buffer, kInk), 0);
        for (int op = cIHBDrawContext::kDrawPoint; op <= cIHBDrawContext::kFillPolygon; ++op)
        {
            // The difference between the two extremes is 6e38, which is more than a float can
            // hold, so even finite input can turn infinite inside the drawing code. From here on
            // no pixels are compared: the calls have to return without writing outside the target.
            const float points[8] = {-kHuge, -kHuge, -kHuge, kHuge, kHuge, kHuge, kHuge, -kHuge};
            f.context->Draw(Op(op), points, 4);
            const float far[8] = {kHuge, kHuge, kHuge, kHuge, kHuge, kHuge, kHuge, kHuge};
            f.context->Draw(Op(op), far, 4);
        }
        f.context->SetLineThickness(kInf);
        const float line[4] = {-kHuge, 4, kHuge, 4};
        f.context->Draw(cIHBDrawContext::kDrawLine, line, 2);
        // An origin at the ends of the 32-bit range: adding a coordinate to it would overflow
        // plain int32 arithmetic, both in the clip and in the shapes that follow.
        f.context->Offset({INT32_MAX, INT32_MIN});
        f.context->Clip({0, 0, INT32_MAX, INT32_MAX});
        f.context->Line(0, 0, 100, 100);
        f.context->FillEllipse(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    }
}

// An engine that asks for tessellation of everything and keeps what
// reaches it, to show what the context hands on.
class cRecordingEngine : public cJXCountedInterface<cIHBDrawContextEngine>
{
public:
    bool Init(cIHBUnknown*) override { return true; }
    void Shutdown() override {}
    // Larger than the 4 by 4 target used with this engine, so a test can tell whether a rectangle
    // came from the canvas or from the buffer.
    void GetCanvasArea(cJXRect& area) override { area = {0, 0, 100, 100}; }
    void SetClipRect(const cJXRect& clip) override { mClip = clip; }
    void SetColorTable(int32, int32, const uint32*) override {}
    void SetAlphaBlend(int32) override {}
    void SetBltModulate(bool) override {}
    void SetAntialiasing(bool) override {}
    void SetLineThickness(float thickness) override { mThickness = thickness; }
    void SetGradientTransform(const float[][4], float, float) override {}
    bool SetBltSource(cIHBUnknown*, float, float, float, float, cJXRect&) override { return false; }
    void ClearBltTiling() override {}
    void SetBltTiling(const cJXRect&) override {}
    void Flush() override {}
    void Suspend() override {}
    void Resume() override {}
    bool LockTarget(cHBBufferSurfaceDesc&, bool) override { return false; }
    void UnlockTarget() override {}
    // Refusing an operation with kDrawTesselate makes the context split it up and call again with
    // triangles. Those are appended as x, y pairs, hence two floats a point, and they pile up
    // until a test clears them.
    int32 Draw(cIHBDrawContext::eDrawingOp op, const float* points, int32 count) override
    {
        if (op != cIHBDrawContext::kFillTri)
            return kDrawTesselate;
        mTriangles.insert(mTriangles.end(), points, points + 2 * count);
        return kDrawDone;
    }
    void DrawPreclippedSpanList(const uint32*, int32) override {}

    cJXRect mClip;
    // Starts at a value that the context does not pass on, so a stored 0 proves that
    // SetLineThickness was called.
    float mThickness = -1;
    std::vector<float> mTriangles;
};

// A draw system that hands out one given engine, as a hardware factory
// would for its targets.
class cOneEngineDrawSystem : public cIHBDrawSystem, public cJXSystemService
{
public:
    explicit cOneEngineDrawSystem(cIHBDrawContextEngine* engine)
        : cJXSystemService(cIHBDrawSystem::kServiceID, 1500000), mpEngine(engine)
    {
    }
    // Answers for the draw system interface itself and leaves other ids to the service base class.
    // The reference is added before returning, as the caller has to release what it receives.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBDrawSystem::kIID)
            return cJXSystemService::QueryInterface(iid, out);
        *out = static_cast<cIHBDrawSystem*>(this);
        AddRef();
        return true;
    }
    // Both base classes declare reference counting. Forwarding to the service keeps a single
    // count, whichever interface the caller holds.
    uint32 AddRef() override { return cJXSystemService::AddRef(); }
    uint32 Release() override { return cJXSystemService::Release(); }
    void AddEngine(cIHBDrawContextEngineFactory*) override {}
    void RemoveEngine(cIHBDrawContextEngineFactory*) override {}
    bool CreateEngine(cIHBUnknown*, cIHBDrawContextEngine** engine) override
    {
        *engine = mpEngine;
        // The caller receives a reference of its own, in addition to the one this object keeps in
        // mpEngine.
        mpEngine->AddRef();
        return true;
    }
    bool CreatePrivateBuffer(cIHBBuffer**, int32, int32, cHBBufferColorType::eColorType) override
    {
        return false;
    }
    void RegisterBufferCache(cIHBBufferHardwareCache*) override {}
    void UnregisterBufferCache(cIHBBufferHardwareCache*) override {}
    void FlushOldBufferCaches(uint32) override {}
    void FlushBufferCaches() override {}
    uint32 GetBufferCacheClock() override { return 0; }

private:
    cJXAutoRefCount<cIHBDrawContextEngine> mpEngine;
};

// A context drawing through a recording engine handed out by a running
// draw system.
struct RecordingFixture
{
    RecordingFixture()
    {
        // The draw system has to be running before SetTarget, since that is when the context asks
        // for an engine. Otherwise it would fall back to the software engine and nothing would be
        // recorded.
        framework.Start(new cOneEngineDrawSystem(engine));
        context->SetTarget(buffer);
    }
    ~RecordingFixture() { context->SetTarget(nullptr); }

    TestFramework framework;
    cJXAutoRefCount<cRecordingEngine> engine{new cRecordingEngine};
    cJXAutoRefCount<cHBBuffer> buffer{MakeDrawBuffer(4, 4)};
    cJXAutoRefCount<cHBDrawContext> context{new cHBDrawContext};
};

TEST(DrawContext, LineThicknessIsStoredNonNegativeAndRoundedForAliasedSegments)
{
    struct Case
    {
        float given, stored, halfWidth;
    };
    // A negative or NaN thickness is stored as 0 and drawn one pixel wide, half a pixel to either
    // side. 2.4 reaches the engine unchanged, but the segment rounds it to 2, so the half width is
    // 1.
    const Case cases[] = {{-3, 0, 0.5f}, {std::numeric_limits<float>::quiet_NaN(), 0, 0.5f}, {2.4f, 2.4f, 1}};
    for (const Case& c : cases)
    {
        RecordingFixture f;
        f.context->SetLineThickness(c.given);
        EXPECT_EQ(f.engine->mThickness, c.stored) << c.given;
        // A horizontal segment becomes a quad half a pixel longer at each
        // end and the rounded thickness wide: two triangles.
        const float line[4] = {2, 5, 8, 5};
        f.context->Draw(cIHBDrawContext::kDrawLine, line, 2);
        // For thickness 2.4 the segment from (2, 5) to (8, 5) becomes the quad from (1.5, 4) to
        // (8.5, 6), cut along the diagonal from its first to its third corner.
        const std::vector<float> expected = {1.5f, 5 - c.halfWidth, 1.5f, 5 + c.halfWidth,
                                             8.5f, 5 + c.halfWidth, 1.5f, 5 - c.halfWidth,
                                             8.5f, 5 + c.halfWidth, 8.5f, 5 - c.halfWidth};
        EXPECT_EQ(f.engine->mTriangles, expected) << c.given;
    }
}

TEST(DrawContext, ClipResetAndPoppedTransformsReachTheEngine)
{
    RecordingFixture f;
    // Setting the target clips to the buffer's size, while the canvas is what the engine reports.
    EXPECT_EQ(f.engine->mClip, (cJXRect{0, 0, 4, 4}));
    EXPECT_EQ(f.context->GetCanvasArea(), (cJXRect{0, 0, 100, 100}));
    f.context->PushTransform();
    f.context->Clip({1, 1, 3, 3});
    EXPECT_EQ(f.engine->mClip, (cJXRect{1, 1, 3, 3}));
    f.context->ClipReset();
    // ClipReset opens the clip to the engine's canvas and not back to the buffer's 4 by 4. Popping
    // the transform then has to send the saved clip to the engine again, or the engine would go on
    // drawing with the wide one.
    EXPECT_EQ(f.engine->mClip, (cJXRect{0, 0, 100, 100}));
    f.context->PopTransform();
    EXPECT_EQ(f.engine->mClip, (cJXRect{0, 0, 4, 4}));
}

TEST(DrawContext, APolygonIsHandedOnAsAFanOfTriangles)
{
    RecordingFixture f;
    const float pentagon[10] = {0, 0, 0, 4, 3, 6, 6, 4, 6, 0};
    f.context->Draw(cIHBDrawContext::kFillPolygon, pentagon, 5);
    // The triangles share the first point, so five points give 5 - 2 = 3 triangles, or 18 floats.
    // The order of the points is kept.
    const std::vector<float> fan = {0, 0, 0, 4, 3, 6, 0, 0, 3, 6, 6, 4, 0, 0, 6, 4, 6, 0};
    EXPECT_EQ(f.engine->mTriangles, fan);
}

TEST(DrawContext, EllipsesAreTessellatedIntoARingOfQuadsOrOnePolygon)
{
    RecordingFixture f;
    // Radius 10: 4 samples a quarter turn less one, 16 ring quads and 4
    // corners, each quad two triangles.
    const float box[4] = {0, 0, 20, 20};
    f.context->Draw(cIHBDrawContext::kDrawEllipse, box, 2);
    // 20 quads, 2 triangles each, 3 points each, 2 floats each: 240 values.
    ASSERT_EQ(f.engine->mTriangles.size(), size_t(20 * 2 * 3 * 2));
    for (size_t i = 0; i < f.engine->mTriangles.size(); i += 2)
    {
        const float dx = f.engine->mTriangles[i] - 10, dy = f.engine->mTriangles[i + 1] - 10;
        const float distance = std::sqrt(dx * dx + dy * dy);
        // The vertices lie on the radius of 10 or outside it, so the ring grows outwards; 9.99
        // leaves room for rounding.
        EXPECT_GE(distance, 9.99f);
        EXPECT_LE(distance, 11.5f);
    }
    f.engine->mTriangles.clear();
    // The filled ellipse: 16 points, a fan of 14 triangles.
    f.context->Draw(cIHBDrawContext::kFillEllipse, box, 2);
    // A fan of 16 points has 16 - 2 = 14 triangles, 84 floats. The recorded ring had to be cleared
    // first because the engine appends.
    EXPECT_EQ(f.engine->mTriangles.size(), size_t(14 * 3 * 2));
}
} // namespace
