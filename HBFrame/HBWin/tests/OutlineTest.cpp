#include "HBFrame/HBWin/Controls/cHBWinOutline.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32 kOutlineDarkRGB = 0x404040;
constexpr uint32 kOutlineLightRGB = 0xE0E0E0;
constexpr uint32 kOutlineFillRGB = 0xBDBCBC;

// An outline at (10, 10, 30, 30) in the noting parent, whose screen place
// is (100, 100).
struct Outline : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        controls->SetDefaultColor(int(0xA8963FAD), 0x40, 0x40, 0x40);
        controls->SetDefaultColor(0x08963FAF, 0xE0, 0xE0, 0xE0);
        controls->SetDefaultColor(0x68963F6F, 189, 188, 188);
        outline = new cHBWinOutline;
        outline->SetArea(10, 10, 30, 30);
        ASSERT_TRUE(parent->ChildAdd(outline));
    }
    uint32 At(int32 x, int32 y) { return graphics->ScreenRGB(uint32(110 + x), uint32(110 + y)); }
    void Plot()
    {
        graphics->mScreen->Fill(0, nullptr);
        main->Plot();
    }

    cHBWinOutline* outline = nullptr;
};
} // namespace

TEST_F(Outline, RectangleFramesLookFlatSunkenOrRaised)
{
    struct Case
    {
        uint32 flags;
        uint32 topLeft, bottomRight, inside;
    };
    const Case cases[] = {
        {0x01, kOutlineDarkRGB, kOutlineDarkRGB, 0},
        {0x00, kOutlineDarkRGB, kOutlineDarkRGB, 0},
        {0x02, kOutlineDarkRGB, kOutlineLightRGB, 0},
        {0x04, kOutlineLightRGB, kOutlineDarkRGB, 0},
        {0x06, kOutlineDarkRGB, kOutlineLightRGB, 0},
        {0x24, kOutlineLightRGB, kOutlineDarkRGB, kOutlineFillRGB},
    };
    for (const Case& c : cases)
    {
        outline->SetFlags(c.flags);
        Plot();
        EXPECT_EQ(At(0, 10), c.topLeft) << c.flags << " left";
        EXPECT_EQ(At(10, 0), c.topLeft) << c.flags << " top";
        EXPECT_EQ(At(19, 10), c.bottomRight) << c.flags << " right";
        EXPECT_EQ(At(10, 19), c.bottomRight) << c.flags << " bottom";
        EXPECT_EQ(At(10, 10), c.inside) << c.flags << " inside";
    }
    EXPECT_EQ(outline->GetPolyCount(), 4);
    cJXPoint corners[4];
    ASSERT_TRUE(outline->GetShapePoly(corners));
    EXPECT_EQ(corners[2], (cJXPoint{130, 130})) << "the draw area on the screen";
}

TEST_F(Outline, PolygonIsKeptFromItsTopmostPoint)
{
    cJXPoint points[] = {{10, 20}, {5, 5}, {20, 5}};
    ASSERT_TRUE(outline->SetShapePoly(3, points, false, false));
    ASSERT_EQ(outline->GetPolyCount(), 3);
    cJXPoint stored[3];
    outline->GetShapePoly(stored);
    EXPECT_EQ(stored[0], (cJXPoint{5, 5}));
    EXPECT_EQ(stored[1], (cJXPoint{20, 5}));
    EXPECT_EQ(stored[2], (cJXPoint{10, 20}));
    cJXRect bounds;
    outline->GetVertexBounds(bounds);
    EXPECT_EQ(bounds, (cJXRect{5, 5, 20, 20}));

    EXPECT_FALSE(outline->SetShapePoly(0, points, false, false));
    EXPECT_FALSE(outline->SetShapePoly(3, nullptr, false, false));
    EXPECT_EQ(outline->GetPolyCount(), 3);

    outline->ResizeToFitVertexBounds(false);
    EXPECT_EQ(outline->GetW(), 20);
    EXPECT_EQ(outline->GetH(), 20);
    outline->SetArea(10, 10, 40, 40);
    outline->ResizeToFitVertexBounds(false);
    EXPECT_EQ(outline->GetW(), 30);
    outline->ResizeToFitVertexBounds(true);
    EXPECT_EQ(outline->GetW(), 20);
    EXPECT_EQ(outline->GetH(), 20);
}

TEST_F(Outline, TriangleIsFilledRowByRowInsideItsEdges)
{
    cJXPoint points[] = {{2, 2}, {17, 2}, {2, 17}};
    outline->SetShapePoly(3, points, false, false);
    EXPECT_EQ(outline->Crossings(10), (std::vector<int32>{2, 9}));
    outline->SetFlags(0x30);
    Plot();
    EXPECT_EQ(At(4, 4), kOutlineFillRGB);
    EXPECT_EQ(At(2, 10), kOutlineFillRGB) << "no outline over the fill";
    EXPECT_EQ(At(15, 15), 0u);
    outline->SetFlags(0x31);
    Plot();
    EXPECT_EQ(At(2, 10), kOutlineDarkRGB);
    EXPECT_EQ(At(4, 4), kOutlineFillRGB);
}

TEST_F(Outline, EdgesFarOutsideInterpolateWithoutOverflow)
{
    cJXPoint points[] = {{-2147483647, 0}, {2147483647, 1000}, {0, 2000000000}};
    ASSERT_TRUE(outline->SetShapePoly(3, points, false, false));
    // Row 10 of the first edge: a hundredth of the way across.
    const std::vector<int32>& crossings = outline->Crossings(10);
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_EQ(crossings[1], -2147483647 + int32(int64(10) * 2 * 2147483647 / 1000));
    outline->SetFlags(0x31);
    Plot();
}

// A vertex far out sizes the window to no more than its parent (200 x 100)
// or, without one, the largest extent, and the rows kept go no further.
TEST_F(Outline, AVertexFarOutFitsNoFurtherThanTheParentOrTheLargestExtent)
{
    cJXPoint points[] = {{0, 0}, {50, 2000000000}, {3000000, 5}};
    ASSERT_TRUE(outline->SetShapePoly(3, points, true, true));
    EXPECT_EQ(outline->GetW(), 200);
    EXPECT_EQ(outline->GetH(), 100);

    constexpr int32 largest = cHBWinOutline::kLargestExtent;
    cJXAutoRefCount<cHBWinOutline> alone(new cHBWinOutline);
    cJXPoint far[] = {{0, 0}, {10, 5000000}, {0, 10}};
    ASSERT_TRUE(alone->SetShapePoly(3, far, true, true));
    EXPECT_EQ(alone->GetW(), 10);
    EXPECT_EQ(alone->GetH(), largest);
    EXPECT_FALSE(alone->Crossings(largest - 1).empty());
    alone->SetArea(0, 0, 10, 2000000000);
    EXPECT_TRUE(alone->Crossings(largest).empty()) << "no rows past the largest extent";
}

TEST_F(Outline, MessagesReachTheParentInItsCoordinates)
{
    cHBMessage click = cHBMessage::Mouse(cHBMessage::MouseDownL, 3, 4, cHBMessage::kLeftButton);
    outline->DoMessage(click);
    ASSERT_FALSE(parent->mMessages.empty());
    const cHBMessage& got = parent->mMessages.back();
    EXPECT_EQ(got.mType, uint32(cHBMessage::MouseDownL));
    EXPECT_EQ(int64(got.mData1), 13);
    EXPECT_EQ(int64(got.mData2), 14);
}
