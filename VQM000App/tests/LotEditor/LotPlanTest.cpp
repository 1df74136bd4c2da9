/*
 * Checks the arithmetic behind drawing and editing a lot plan: the scale and hits in pixels,
 * moves, turns, copies, shrinking and the preview's ramp. A cell is 16 m wide throughout, so a 1
 * by 1 lot runs from 0 to 16 on both axes. Footprint() builds the objects that the edit and bounds
 * tests feed in. Each test makes its own plan, bounds or lot, so none depends on another having
 * run.
 */
#include "HBFrame/Halberd/cHBMessage.h"
#include "VQM000App/LotEditor/cVQMLotBounds.h"
#include "VQM000App/LotEditor/cVQMLotObjectEdits.h"
#include "VQM000App/LotEditor/cVQMLotPlan.h"
#include "VQM000App/LotEditor/cVQMLotPlanPainter.h"
#include "VQM000App/LotEditor/cVQMLotPreview.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
using tObject = cVQMLotConfigurationObject;

// The corners hold x at index 0 and z at index 1, but the position holds z at index 2. The
// position is the middle of the footprint, which the rotation and flora cases count on.
tObject Footprint(uint8 kind, float minX, float minZ, float maxX, float maxZ)
{
    tObject object;
    object.mKind = kind;
    object.mMin[0] = minX;
    object.mMin[1] = minZ;
    object.mMax[0] = maxX;
    object.mMax[1] = maxZ;
    object.mPosition[0] = (minX + maxX) / 2.0f;
    object.mPosition[2] = (minZ + maxZ) / 2.0f;
    return object;
}

TEST(LotPlanTest, TheScaleFitsTheLotIntoTheCanvasLessItsFrame)
{
    // The frame takes seven pixels, so 407 by 207 leaves 400 by 200. The larger ratio wins so that
    // both sides fit: a 1 by 4 lot needs 16 / 400 = 0.04 across but 64 / 200 = 0.32 down. A canvas
    // counted as eight pixels keeps one after the frame, hence 16 / 1 = 16.
    const struct
    {
        uint32 width, depth;
        int32 canvasWidth, canvasHeight;
        float scale;
    } cases[] = {
        {4, 2, 407, 207, 0.16f},
        {1, 4, 407, 207, 0.32f},
        // A lot of no cells counts one, a canvas of no pixels eight.
        {0, 0, 407, 207, 0.08f},
        {1, 1, 0, 0, 16.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.depth));
        const float scale = cVQMLotPlan::ScaleFor(c.width, c.depth, c.canvasWidth, c.canvasHeight);
        EXPECT_NEAR(scale, c.scale, 1e-5f);
        EXPECT_GT(cVQMLotPlan(c.width, c.depth, scale).Right(), 0);
    }
}

TEST(LotPlanTest, APointHitsAGridLineTheFoundationStripTheLotOrNothing)
{
    // A 2 by 1 lot at a quarter metre a pixel: 128 by 64 pixels.
    const cVQMLotPlan plan(2, 1, 0.25f);
    // The line between the two cells is at x = 64: pixel 67, three away, still hits it, while 68
    // is plain lot. Four pixels past the right edge and six past the bottom is strip; twelve or
    // eleven past is nothing.
    const struct
    {
        int32 x, y;
        cVQMLotPlan::HitCode hit;
    } cases[] = {
        {65, 10, cVQMLotPlan::kHitFenceLine}, {67, 10, cVQMLotPlan::kHitFenceLine},
        {10, 61, cVQMLotPlan::kHitFenceLine}, {132, 70, cVQMLotPlan::kHitFoundationStrip},
        {70, 30, cVQMLotPlan::kHitLot},       {68, 30, cVQMLotPlan::kHitLot},
        {140, 30, cVQMLotPlan::kHitNothing},  {70, 75, cVQMLotPlan::kHitNothing},
        {-10, 30, cVQMLotPlan::kHitNothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plan.HitWithoutObjects(c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST(LotPlanTest, AFenceSegmentIsTheCellEdgeOfTheLineNearThePoint)
{
    const cVQMLotPlan plan(2, 1, 0.25f);
    cIVQMLotConfiguration::FenceSegment segment{};
    ASSERT_TRUE(plan.FenceSegmentAt(65, 10, segment));
    EXPECT_EQ(segment, (cIVQMLotConfiguration::FenceSegment{1, 0, 1, 1}));
    ASSERT_TRUE(plan.FenceSegmentAt(100, 62, segment));
    EXPECT_EQ(segment, (cIVQMLotConfiguration::FenceSegment{1, 1, 2, 1}));
    EXPECT_FALSE(plan.FenceSegmentAt(30, 30, segment)) << "away from every line nothing is toggled";
}

TEST(LotPlanTest, FootprintsFromAFileStayWithinThePixelArithmetic)
{
    const cVQMLotPlan plan(1, 1, 0.0f);
    // The NaN corner makes the x position NaN as well, while z averages to 0.
    const tObject huge = Footprint(tObject::kBuilding, -std::numeric_limits<float>::infinity(), -3e38f,
                                   std::numeric_limits<float>::quiet_NaN(), 3e38f);
    const cJXRect rect = plan.ObjectRect(huge);
    // Widened before abs(), because the magnitude of the smallest 32-bit integer does not fit in
    // 32 bits.
    EXPECT_LE(std::abs(int64(rect.left)), 1000000);
    EXPECT_LE(std::abs(int64(rect.bottom)), 1000000);
    EXPECT_FALSE(plan.ObjectContains(huge, 5, 5) && rect.left > rect.right);
}

TEST(LotPlanTest, ArrowStepsRunFromAQuarterMetreToSixteen)
{
    const uint32 shift = cHBMessage::kShift;
    const uint32 control = cHBMessage::kControl;
    const uint32 alt = cHBMessage::kAlt;
    EXPECT_FLOAT_EQ(cVQMLotObjectEdits::ArrowStep(0), 0.25f);
    // Control doubles the step, alone or with the others. Shift and alt together multiply it by
    // 32: 0.25 * 32 = 8, and 16 with control.
    EXPECT_FLOAT_EQ(cVQMLotObjectEdits::ArrowStep(control), 0.5f);
    EXPECT_FLOAT_EQ(cVQMLotObjectEdits::ArrowStep(shift | alt), 8.0f);
    EXPECT_FLOAT_EQ(cVQMLotObjectEdits::ArrowStep(shift | alt | control), 16.0f);
}

TEST(LotPlanTest, RotatingTurnsTheFootprintAQuarterAboutThePosition)
{
    // The centre is (20, 12) and the half sides are 8 and 4. A quarter turn swaps them, so x
    // becomes 20 - 4 to 20 + 4 and z becomes 12 - 8 to 12 + 8.
    tObject object = Footprint(tObject::kBuilding, 12.0f, 8.0f, 28.0f, 16.0f);
    cVQMLotObjectEdits::Rotate(object);
    EXPECT_EQ(object.mOrientation, 1);
    EXPECT_FLOAT_EQ(object.mMin[0], 16.0f);
    EXPECT_FLOAT_EQ(object.mMax[0], 24.0f);
    EXPECT_FLOAT_EQ(object.mMin[1], 4.0f);
    EXPECT_FLOAT_EQ(object.mMax[1], 20.0f);
    // Three more turns close the circle, so the orientation must wrap from 3 to 0.
    for (int turn = 0; turn < 3; ++turn)
        cVQMLotObjectEdits::Rotate(object);
    EXPECT_EQ(object.mOrientation, 0);
    EXPECT_FLOAT_EQ(object.mMin[0], 12.0f);
}

TEST(LotPlanTest, ACopyTriesItsPlacesUntilOneReachesTheLot)
{
    const cVQMLotBounds bounds(1, 1);
    // A shift of 4 m on both axes serves the last row. In the first it would put x at 18..20, past
    // the 16 m edge, so the copy goes 4 m back instead. In the second, going back would put z at
    // -4..-2, and the copy ends 8 m back in x and 4 m on in z.
    const struct
    {
        float from[4];
        float to[4];
    } cases[] = {
        {{14, 6, 16, 8}, {10, 2, 12, 4}},
        {{13, 0, 16, 2}, {5, 4, 8, 6}},
        {{2, 2, 4, 4}, {6, 6, 8, 8}},
    };
    for (const auto& c : cases)
    {
        const tObject copy = cVQMLotObjectEdits::PlaceCopy(
            Footprint(tObject::kProp, c.from[0], c.from[1], c.from[2], c.from[3]), bounds);
        EXPECT_FLOAT_EQ(copy.mMin[0], c.to[0]) << c.from[0];
        EXPECT_FLOAT_EQ(copy.mMin[1], c.to[1]) << c.from[0];
        EXPECT_FLOAT_EQ(copy.mMax[0], c.to[2]) << c.from[0];
        EXPECT_FLOAT_EQ(copy.mMax[1], c.to[3]) << c.from[0];
    }
}

TEST(LotPlanTest, ObjectsAreHeldInsideTheLotByAMargin)
{
    const cVQMLotBounds bounds(1, 1);
    tObject building = Footprint(tObject::kBuilding, -4.0f, 10.0f, 4.0f, 20.0f);
    // With true the whole footprint has to fit, 0.05 m clear of the edges: z ends at 16 - 0.05 =
    // 15.95.
    bounds.MoveInside(building, true);
    EXPECT_NEAR(building.mMin[0], 0.05f, 1e-4f);
    EXPECT_FLOAT_EQ(building.mMax[1], 15.95f);
    EXPECT_TRUE(bounds.Contains(building, true));
    // Wider than the lot: it ends against the far edge.
    tObject wide = Footprint(tObject::kBuilding, 0.0f, 0.0f, 20.0f, 4.0f);
    bounds.MoveInside(wide, true);
    EXPECT_FLOAT_EQ(wide.mMax[0], 15.95f);
    // Flora keeps its footprint across the edge, only its position inside.
    tObject tree = Footprint(tObject::kFlora, 14.0f, 2.0f, 20.0f, 4.0f);
    // The position starts at (14 + 20) / 2 = 17, outside the lot.
    bounds.MoveInside(tree, false);
    EXPECT_FLOAT_EQ(tree.mPosition[0], 15.95f);
    EXPECT_FALSE(bounds.Contains(tree, true));
    EXPECT_TRUE(bounds.Contains(tree, false));
}

TEST(LotPlanTest, ShrinkingTakesAwayOnlyWhatLiesWhollyOutside)
{
    cJXAutoRefCount<cVQMLotConfiguration> lot(new cVQMLotConfiguration);
    lot->SetSize(2, 2);
    auto& objects = lot->GetLotConfigurationObjectArray();
    // The lot ends at 32 m. The first building starts at 40 and goes; the second spans 24..40 and
    // stays. The last two lie wholly outside as well, but their kinds are kept.
    objects = {Footprint(tObject::kBuilding, 40.0f, 4.0f, 56.0f, 12.0f),
               Footprint(tObject::kBuilding, 24.0f, 4.0f, 40.0f, 12.0f),
               Footprint(tObject::kWaterConstraint, 48.0f, 48.0f, 56.0f, 56.0f),
               Footprint(tObject::kNetworkNode, 40.0f, 40.0f, 56.0f, 56.0f)};
    lot->GetFenceSegmentPositionArray() = {{2, 0, 3, 0}, {0, 0, 1, 0}};
    // Objects and fence segments are counted together: one building and the segment from corner 2
    // to 3.
    EXPECT_EQ(cVQMLotBounds(*lot).RemoveOutside(*lot), 2u);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_FLOAT_EQ(objects[0].mMin[0], 24.0f);
    EXPECT_EQ(objects[1].mKind, tObject::kWaterConstraint);
    EXPECT_EQ(objects[2].mKind, tObject::kNetworkNode);
    EXPECT_EQ(lot->GetFenceSegmentPositionArray(),
              (std::vector<cIVQMLotConfiguration::FenceSegment>{{0, 0, 1, 0}}));
}

TEST(LotPlanTest, ARampOnHighGroundEndsSixteenMetresAboveTheSea)
{
    const float sea = 250.0f;
    // A 10 degree slope falls 70.5 m: from 20 m above sea it would dip
    // under the sea, so the ramp is raised.
    EXPECT_NEAR(cVQMLotPreview::RowAltitude(25, sea + 20.0f, sea, 10), sea + 16.0f, 1e-3f);
    // Row 0 is the top: 25 rows of 16 m make 400 m, and 400 * tan(10 degrees) = 70.53. The whole
    // ramp is lifted, which keeps its slope.
    EXPECT_NEAR(cVQMLotPreview::RowAltitude(0, sea + 20.0f, sea, 10), sea + 16.0f + 70.53f, 0.01f);
    EXPECT_FLOAT_EQ(cVQMLotPreview::RowAltitude(25, sea + 20.0f, sea, 0), sea + 20.0f);
}

TEST(LotPlanTest, ARaisedPropIsLabelledWithItsSignedHeight)
{
    char text[16];
    cVQMLotPlanPainter::ElevationLabel(0.5f, text, sizeof text);
    EXPECT_STREQ(text, "+0.5");
    cVQMLotPlanPainter::ElevationLabel(-0.5f, text, sizeof text);
    EXPECT_STREQ(text, "-0.5");
}
} // namespace
