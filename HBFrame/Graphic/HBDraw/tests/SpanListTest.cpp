/*
 * Checks the spans that cJXSpanList builds for ellipses and polygons, both by drawing them into
 * memory buffers and by reading the list itself. FillEllipse goes straight to a buffer, while the
 * list object is given a shape, optionally within a row window, and then drawn or inspected. A
 * pixel belongs to a shape when its centre does.
 */
#include "HBFrame/Graphic/HBDraw/JXBufferDrawing.h"
#include "HBFrame/Graphic/HBDraw/cJXSpanList.h"
#include "HBFrame/Graphic/HBDraw/tests/DrawTestBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr uint32 kSpanInk = 0xFF112233;

TEST(SpanList, AnEllipseFillOfTenByTenCoversTenRowsWidestAtTheMiddle)
{
    auto buffer = MakeDrawBuffer(12, 12);
    // Corners are inclusive, so 0 to 9 is ten pixels: centre 5, radius 5. In row 0 the centre line
    // is 4.5 away, the half width is sqrt(25 - 20.25) = 2.18, and the centres between 2.82 and
    // 7.18 are columns 3 to 6.
    FillEllipse(buffer, 0, 0, 9, 9, kSpanInk);
    const std::vector<std::string> expected = {
        "...####.....", ".########...", ".########...", "##########..", "##########..", "##########..",
        "##########..", ".########...", ".########...", "...####.....", "............", "............",
    };
    EXPECT_EQ(Picture(*buffer, kSpanInk), expected);
    EXPECT_FALSE(buffer->IsLocked());
}

TEST(SpanList, AnEllipseOverTheBufferEdgesDrawsOnlyInside)
{
    auto buffer = MakeDrawBuffer(8, 8);
    FillEllipse(buffer, -20, -20, 30, 30, kSpanInk);
    EXPECT_EQ(CountColor(*buffer, kSpanInk), 64);
    // The right edge plus one no longer fits in a signed 32-bit integer. Drawing with 0 means a
    // wrongly touched pixel would lower the count of 64.
    FillEllipse(buffer, 0x7FFFFFF0, 0x7FFFFFF0, 0x7FFFFFFF, 0x7FFFFFFF, 0);
    EXPECT_EQ(CountColor(*buffer, kSpanInk), 64);
}

TEST(SpanList, ATriangleGivenDownItsLeftSideFillsAndTheOtherOrderDrawsNothing)
{
    auto buffer = MakeDrawBuffer(18, 18);
    cJXSpanList spans;
    const float down[] = {0, 0, 8, 16, 16, 0};
    spans.SetPolygonSimple(down, 3);
    spans.Draw(buffer, kSpanInk);
    // No pixel centre lies on an edge of this triangle.
    for (uint32 y = 0; y < 18; ++y)
        for (uint32 x = 0; x < 18; ++x)
        {
            const float cx = x + 0.5f, cy = y + 0.5f;
            const bool inside = cx > cy / 2 && cx < 16 - cy / 2;
            EXPECT_EQ(buffer->GetPixel(x, y) == kSpanInk, inside) << x << "," << y;
        }

    // The list still holds the previous triangle here, so an empty result also shows that a new
    // shape replaces the old spans.
    const float up[] = {0, 0, 16, 0, 8, 16};
    spans.SetPolygonSimple(up, 3);
    EXPECT_TRUE(spans.Spans().empty());
}

TEST(SpanList, BadPolygonsProduceNothingOrStayInsideTheRowWindow)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    cJXSpanList spans;
    // The window stays in force for the shapes set later. Its end is exclusive, giving rows 0 to
    // 99.
    spans.SetRowWindow(0, 100);
    const float twoPoints[] = {0, 0, 50, 50};
    spans.SetPolygonSimple(twoPoints, 2);
    EXPECT_TRUE(spans.Spans().empty());
    for (float bad : {kNaN, kInf, -kInf})
    {
        const float points[] = {0, 0, bad, 50, 50, 0};
        spans.SetPolygonSimple(points, 3);
        EXPECT_TRUE(spans.Spans().empty());
        spans.SetEllipse(0, 0, bad, 10);
        EXPECT_TRUE(spans.Spans().empty());
    }
    // A huge triangle covering the window: every row of it, clamped ends.
    const float huge[] = {0, -1e30f, -1e30f, 1e30f, 1e30f, 1e30f};
    spans.SetPolygonSimple(huge, 3);
    ASSERT_EQ(spans.Spans().size(), 100u);
    EXPECT_EQ(spans.Spans().front().y, 0);
    EXPECT_EQ(spans.Spans().back().y, 99);
    EXPECT_LT(spans.Spans().front().x0, -1000000);
    EXPECT_GT(spans.Spans().front().x1, 1000000);
    spans.SetEllipse(-1e30f, -1e30f, 1e30f, 1e30f);
    EXPECT_EQ(spans.Spans().size(), 100u);
}
} // namespace
