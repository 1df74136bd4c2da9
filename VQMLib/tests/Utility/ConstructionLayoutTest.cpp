/*
 * Checks the ground plan of a construction site against positions worked out by hand and against
 * rules that must hold for random placements. A lot is divided into four strips and four corners
 * around the scaffold; a crane then stands in one of the strips or inside the building, and props
 * and workers take spots in an area. Positions are in x and z, while y serves only as height.
 * After a spot is taken its footprint is cut from the area, which is what keeps the next one clear
 * of it.
 */
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMLib/Occupants/VQMConstructionLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
namespace layout = nVQMConstructionLayout;
constexpr float kPi = std::numbers::pi_v<float>;
// The order in which orientations are handed to the prop placement. Odd values are quarter turns,
// which exchange the prop's x and z sizes; 0 and 2 keep them.
constexpr int kOrientations[4] = {0, 2, 1, 3};

cQ3DBoundingBox Box(float x1, float z1, float x2, float z2, float y2 = 30.0f)
{
    return {{x1, 0.0f, z1}, {x2, y2, z2}};
}

void ExpectArea(const cQ3DBoundingBox& area, float x1, float z1, float x2, float z2)
{
    EXPECT_FLOAT_EQ(area.minimum.x, x1);
    EXPECT_FLOAT_EQ(area.minimum.z, z1);
    EXPECT_FLOAT_EQ(area.maximum.x, x2);
    EXPECT_FLOAT_EQ(area.maximum.z, z2);
}

// The comparisons are strict, so boxes that share an edge do not overlap. That is needed because
// the area left after a removal touches the footprint just removed.
bool Overlap(const cQ3DBoundingBox& a, const cQ3DBoundingBox& b)
{
    return a.minimum.x < b.maximum.x && b.minimum.x < a.maximum.x && a.minimum.z < b.maximum.z &&
           b.minimum.z < a.maximum.z;
}

// Edges may coincide here: a footprint may fill its area up to the border. Height is ignored.
bool Inside(const cQ3DBoundingBox& inner, const cQ3DBoundingBox& outer)
{
    return inner.minimum.x >= outer.minimum.x && inner.maximum.x <= outer.maximum.x &&
           inner.minimum.z >= outer.minimum.z && inner.maximum.z <= outer.maximum.z;
}

// A square lot of 64 m with the scaffold's footprint set by the building.
struct CraneLot
{
    VQMRect<float> lot{0.0f, 0.0f, 64.0f, 64.0f};
    cQ3DBoundingBox areas[layout::kAreaCount];
    explicit CraneLot(const cQ3DBoundingBox& building, VQMRect<float> lotRect = {0.0f, 0.0f, 64.0f, 64.0f})
        : lot(lotRect)
    {
        // The margin of 1 m turns the building into the scaffold's footprint, so a building from
        // 16 to 48 takes 15 to 49 out of the lot.
        layout::DivideLot(lot, building, 1.0f, areas);
    }
};
} // namespace

TEST(ConstructionLayoutTest, DividesTheLotIntoStripsAndCornersAroundTheScaffold)
{
    cQ3DBoundingBox areas[layout::kAreaCount];
    layout::DivideLot({0.0f, 0.0f, 48.0f, 32.0f}, Box(10.0f, 8.0f, 30.0f, 20.0f), 1.0f, areas);
    // The footprint is 9 to 31 in x and 7 to 21 in z. Strips come first, in the order -z, +x, +z,
    // -x; the corners follow from (-x, -z) on in the same turning sense.
    const float expected[layout::kAreaCount][4] = {
        {9, 0, 31, 7}, {31, 7, 48, 21}, {9, 21, 31, 32},  {0, 7, 9, 21},
        {0, 0, 9, 7},  {31, 0, 48, 7},  {31, 21, 48, 32}, {0, 21, 9, 32},
    };
    for (int i = 0; i < layout::kAreaCount; ++i)
    {
        SCOPED_TRACE(i);
        ExpectArea(areas[i], expected[i][0], expected[i][1], expected[i][2], expected[i][3]);
    }

    // A building at the lot's edge leaves no strip on that side.
    layout::DivideLot({0.0f, 0.0f, 48.0f, 32.0f}, Box(0.5f, 8.0f, 30.0f, 20.0f), 1.0f, areas);
    // The footprint would start at 0.5 - 1 = -0.5 and is cut at the lot's edge, which leaves strip
    // 3 without width and lets strip 0 begin at 0.
    EXPECT_FALSE(layout::HasRoom(areas[3]));
    EXPECT_FLOAT_EQ(areas[0].minimum.x, 0.0f);
}

TEST(ConstructionLayoutTest, RemovingARectangleKeepsTheLargestRemainder)
{
    struct Case
    {
        cQ3DBoundingBox rectangle;
        float expected[4];
    };
    // The remainder is one full-length rectangle beside the removed one, not an L shape. Removing
    // 6 to 8 in both axes leaves 60 square metres before it in x or in z, against 20 beyond; the
    // tie goes to the part before it in z.
    const Case cases[] = {
        // Beyond in x and beyond in z tie: the earlier wins.
        {Box(2, 2, 4, 4), {4, 0, 10, 10}},
        {Box(6, 6, 8, 8), {0, 0, 10, 6}},
        {Box(0, 0, 10, 3), {0, 3, 10, 10}},
        {Box(7, 0, 10, 10), {0, 0, 7, 10}},
        // Nothing left: the area shrinks to its minimum corner.
        {Box(-1, -1, 11, 11), {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected[0] + 100 * c.expected[3]);
        cQ3DBoundingBox area = layout::MakeArea(0, 0, 10, 10);
        layout::RemoveRectangle(area, c.rectangle);
        ExpectArea(area, c.expected[0], c.expected[1], c.expected[2], c.expected[3]);
    }
}

TEST(ConstructionLayoutTest, OuterCraneStripsNeedReachThicknessAndATallScaffold)
{
    const layout::CraneSpacing spacing{1.5f, 0.5f};
    const layout::CraneArms arms{40.0f, 30.0f, 10.0f};
    struct Case
    {
        const char* name;
        cQ3DBoundingBox building;
        layout::CraneArms arms;
        float scaffoldHeight;
        uint32 strips;
    };
    // Bit i of the result stands for strip i. In 0xE strip 0 is missing, as the building starts at
    // z = 2 and the margin leaves it 1 m deep; 0xA has strips 1 and 3.
    const Case cases[] = {
        {"all four", Box(16, 16, 48, 48), arms, 30.0f, 0xF},
        {"no model", Box(16, 16, 48, 48), {0.0f, 30.0f, 10.0f}, 30.0f, 0},
        {"low scaffold", Box(16, 16, 48, 48), arms, 11.0f, 0},
        {"shallow and narrow", Box(28, 28, 36, 36), arms, 30.0f, 0},
        {"thin strips", Box(8, 8, 56, 56), arms, 30.0f, 0},
        {"no strip at the -z edge", Box(16, 2, 48, 34), arms, 30.0f, 0xE},
        {"jib too long from +z", Box(16, 2, 48, 34), {42.0f, 36.0f, 6.0f}, 30.0f, 0xA},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CraneLot lot(c.building);
        EXPECT_EQ(layout::OuterCraneStrips(lot.areas, lot.lot, c.scaffoldHeight, c.arms, spacing), c.strips);
    }
}

TEST(ConstructionLayoutTest, OuterCraneStandsBesideTheScaffoldAndSwingsWithinTheLot)
{
    const layout::CraneSpacing spacing{1.5f, 0.5f};

    // A half turn when the jib cannot leave the lot.
    CraneLot roomy(Box(16, 16, 48, 48));
    const layout::CraneArms arms{40.0f, 30.0f, 10.0f};
    layout::CranePlacement crane = layout::PlaceOuterCrane(0, roomy.areas[0], roomy.lot, arms, spacing);
    EXPECT_FLOAT_EQ(crane.mX, 32.0f);
    // The crane stands 1.25 m from the scaffold's edge at z = 15, in the middle of the strip's
    // length.
    EXPECT_FLOAT_EQ(crane.mZ, 13.75f);
    // The swing is centred on 3 pi / 2, facing +z across the building. The front arm of 30 m is
    // shorter than the 32 m to either side of the lot.
    EXPECT_FLOAT_EQ(crane.mYawMinimum, kPi);
    EXPECT_FLOAT_EQ(crane.mYawMaximum, 2.0f * kPi);
    // The box reaches 12 m around the crane, 32 - 12 to 32 + 12 in x and down to 13.75 - 12 in z,
    // but is cut at the strip's edge at 15.
    const cQ3DBoundingBox clearance = layout::OuterCraneClearance(crane, roomy.areas[0], arms, spacing);
    ExpectArea(clearance, 20.0f, 1.75f, 44.0f, 15.0f);

    // Near a lot edge the swing narrows so that the tip stays over the lot.
    CraneLot edge(Box(16, 2, 48, 34));
    const layout::CraneArms longJib{42.0f, 36.0f, 6.0f};
    crane = layout::PlaceOuterCrane(1, edge.areas[1], edge.lot, longJib, spacing);
    EXPECT_FLOAT_EQ(crane.mX, 50.25f);
    EXPECT_FLOAT_EQ(crane.mZ, 18.0f);
    // The crane is 18 m from the lot's edge at z = 0 and its front arm is 36 m long, so it may
    // turn by asin(18 / 36) = pi / 6 to either side of pi.
    EXPECT_NEAR(crane.mYawMinimum, kPi - kPi / 6.0f, 1e-5f);
    EXPECT_NEAR(crane.mYawMaximum, kPi + kPi / 6.0f, 1e-5f);
    // Yaw 0 faces +x and pi/2 faces -z.
    for (float yaw : {crane.mYawMinimum, crane.mYawMaximum})
    {
        // The sine is subtracted because positive yaw turns towards -z. At the two limits the tip
        // is at about 0 and 36, so the first one touches the edge and needs the tolerance.
        const float tipZ = crane.mZ - longJib.mFront * std::sin(yaw);
        EXPECT_GE(tipZ, edge.lot.z1 - 1e-4f);
        EXPECT_LE(tipZ, edge.lot.z2 + 1e-4f);
    }
}

TEST(ConstructionLayoutTest, ChoosesOnlyStripsThatFit)
{
    cJXRandom random(7);
    // An empty set of strips gives -1, so a caller has to test the result before using it as an
    // index.
    EXPECT_EQ(layout::ChooseStrip(0, random), -1);
    bool seen[layout::kStripCount] = {};
    for (int i = 0; i < 200; ++i)
    {
        // 0xA offers strips 1 and 3 only; over the 200 draws both have to turn up.
        const int strip = layout::ChooseStrip(0xA, random);
        ASSERT_TRUE(strip == 1 || strip == 3) << strip;
        seen[strip] = true;
    }
    EXPECT_TRUE(seen[1] && seen[3]);
}

TEST(ConstructionLayoutTest, InnerCraneStandsOffCentreAlongTheLongerSide)
{
    const layout::CraneArms arms{28.0f, 20.0f, 8.0f};
    const cQ3DBoundingBox wide = Box(0, 0, 40, 20);
    ASSERT_TRUE(layout::InnerCraneFits(wide, arms));
    EXPECT_FALSE(layout::InnerCraneFits(wide, {40.0f, 30.0f, 10.0f}));
    EXPECT_FALSE(layout::InnerCraneFits(wide, {0.0f, 20.0f, 8.0f}));

    struct Case
    {
        cQ3DBoundingBox building;
        bool backwards;
        float x, z, centreYaw, halfSwing;
    };
    // The crane is shifted so that its two arms together are centred: from 14 the back arm of 8
    // reaches 6 and the front arm of 20 reaches 34, around the middle at 20. Backwards mirrors
    // this to 26. The half swing is the asin of half the width over the front arm, 10 / 20 in the
    // first case.
    const Case cases[] = {
        {wide, false, 14.0f, 10.0f, 2.0f * kPi, kPi / 6.0f},
        {wide, true, 26.0f, 10.0f, kPi, kPi / 6.0f},
        {Box(0, 0, 10, 40), false, 5.0f, 14.0f, 1.5f * kPi, std::asin(0.25f)},
        {Box(0, 0, 10, 40), true, 5.0f, 26.0f, 0.5f * kPi, std::asin(0.25f)},
        // A jib shorter than the half width swings a half turn.
        {Box(0, 0, 80, 60), false, 34.0f, 30.0f, 2.0f * kPi, 0.5f * kPi},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x + 100 * c.z);
        const layout::CranePlacement crane = layout::PlaceInnerCrane(c.building, arms, c.backwards);
        EXPECT_FLOAT_EQ(crane.mX, c.x);
        EXPECT_FLOAT_EQ(crane.mZ, c.z);
        EXPECT_NEAR(crane.mYawMinimum, c.centreYaw - c.halfSwing, 1e-5f);
        EXPECT_NEAR(crane.mYawMaximum, c.centreYaw + c.halfSwing, 1e-5f);
    }
}

TEST(ConstructionLayoutTest, PropAndWorkerFootprintsNeverOverlapWithinAnArea)
{
    for (uint32 seed = 1; seed <= 40; ++seed)
    {
        cJXRandom random(seed);
        const cQ3DBoundingBox original = layout::MakeArea(3.0f, -5.0f, 23.0f, 9.0f);
        cQ3DBoundingBox area = original;
        std::vector<cQ3DBoundingBox> placed;
        for (int i = 0; i < 12; ++i)
        {
            cQ3DBoundingBox footprint;
            const float sizeX = static_cast<float>(random.RandomDoubleRangeUniform(0.5, 6.0));
            const float sizeZ = static_cast<float>(random.RandomDoubleRangeUniform(0.5, 6.0));
            // Even turns try a prop and fall back to a worker if it does not fit; odd turns go
            // straight to a worker. The loop ends once neither fits.
            if (i % 2 == 0 && layout::PropFits(area, sizeX, sizeZ))
            {
                const layout::PropSpot spot =
                    layout::ChoosePropSpot(area, sizeX, sizeZ, kOrientations, random);
                footprint = spot.mFootprint;
                EXPECT_FLOAT_EQ(spot.mX, 0.5f * (footprint.minimum.x + footprint.maximum.x));
                const bool turned = spot.mOrientation % 2 == 1;
                EXPECT_NEAR(layout::ExtentX(footprint), turned ? sizeZ : sizeX, 1e-4f);
            }
            else if (layout::WorkerFits(area))
                footprint = layout::ChooseWorkerSpot(area, random);
            else
                break;
            // Tested against the area as it is before the footprint is cut out, so this also
            // covers the shrunken areas of later turns.
            ASSERT_TRUE(Inside(footprint, area)) << "seed " << seed;
            for (const cQ3DBoundingBox& other : placed)
                ASSERT_FALSE(Overlap(footprint, other)) << "seed " << seed;
            placed.push_back(footprint);
            layout::RemoveRectangle(area, footprint);
            ASSERT_TRUE(Inside(area, original));
        }
        // Without this a seed whose loop ended at once would pass with nothing checked.
        EXPECT_GE(placed.size(), 2u);
    }
}

TEST(ConstructionLayoutTest, PropsTurnOnlyWhereTheTurnedFootprintFits)
{
    cJXRandom random(3);
    // The prop of 6 by 2 fits as it is, but turned it would be 6 deep in an area only 3 deep, so
    // the odd orientations must not be chosen.
    const cQ3DBoundingBox narrow = layout::MakeArea(0.0f, 0.0f, 10.0f, 3.0f);
    for (int i = 0; i < 50; ++i)
    {
        const layout::PropSpot spot = layout::ChoosePropSpot(narrow, 6.0f, 2.0f, kOrientations, random);
        ASSERT_TRUE(spot.mOrientation == 0 || spot.mOrientation == 2);
        ASSERT_TRUE(Inside(spot.mFootprint, narrow));
    }
}
