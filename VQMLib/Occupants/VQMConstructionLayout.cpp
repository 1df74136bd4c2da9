/*
 * Plans the ground around a building under construction by plain geometry in x and z, keeping no
 * state between calls. DivideLot cuts the free ground into areas, from whose strips the outer
 * crane functions work out where a crane stands and how far it swings. OuterCraneClearance gives
 * the ground such a crane takes, in the form RemoveRectangle cuts from an area. Props and workers
 * get random spots inside an area, and their fit tests must pass first. Draws come from the
 * caller's generator, so the order of calls affects the results.
 */
#include "VQMLib/Occupants/VQMConstructionLayout.h"

#include "HBFrame/Jaxell/Memory/LinearRandomIterator.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace nVQMConstructionLayout
{
namespace
{
constexpr float kPi = std::numbers::pi_v<float>;
// Models that need a tall and wide scaffold before they stand beside it.
constexpr float kOuterCraneMinimumScaffold = 12.0f;
constexpr float kOuterCraneJibShare = 0.8f;

// Facing of the jib over the building from each strip: +z, -x, -z, +x.
constexpr float kStripCentreYaw[kStripCount] = {1.5f * kPi, kPi, 0.5f * kPi, 2.0f * kPi};

float Area(const cQ3DBoundingBox& box)
{
    // Two negative extents would multiply to a positive area, so a box without room counts as 0.
    return HasRoom(box) ? ExtentX(box) * ExtentZ(box) : 0.0f;
}

// The swing of a jib of the given length whose tip must stay within room
// of the crane across the jib's centre line.
void SetSwing(CranePlacement& crane, float centreYaw, float room, float front)
{
    // The tip strays front * sin(angle) from the centre line, so a front of 20 with a room of 10
    // may turn 30 degrees either way. A jib no longer than room gets a quarter turn either way,
    // which also keeps the argument of asin from passing 1.
    const float half = front > room ? std::asin(room / front) : 0.5f * kPi;
    crane.mYawMinimum = centreYaw - half;
    crane.mYawMaximum = centreYaw + half;
}

// How far the jib may reach from the strip's inner edge across the lot.
float ReachFromStrip(int strip, const cQ3DBoundingBox areas[kAreaCount], const VQMRect<float>& lot)
{
    // Measured from the scaffold's near side to the far lot edge, so the jib may also pass over
    // the opposite strip.
    switch (strip)
    {
    case 0:
        return lot.z2 - areas[0].maximum.z;
    case 1:
        return areas[1].minimum.x - lot.x1;
    case 2:
        return areas[2].minimum.z - lot.z1;
    default:
        return lot.x2 - areas[3].maximum.x;
    }
}

float StripThickness(int strip, const cQ3DBoundingBox& area)
{
    return strip % 2 == 0 ? ExtentZ(area) : ExtentX(area);
}

float ClearanceNeeded(const CraneArms& arms, const CraneSpacing& spacing)
{
    return arms.mBack + spacing.mPostWidth + spacing.mPostToBuildingGap;
}
} // namespace

float ExtentX(const cQ3DBoundingBox& area)
{
    return area.maximum.x - area.minimum.x;
}

float ExtentZ(const cQ3DBoundingBox& area)
{
    return area.maximum.z - area.minimum.z;
}

bool HasRoom(const cQ3DBoundingBox& area)
{
    return ExtentX(area) > 0.0f && ExtentZ(area) > 0.0f;
}

cQ3DBoundingBox MakeArea(float x1, float z1, float x2, float z2)
{
    return {{x1, 0.0f, z1}, {x2, 1.0f, z2}};
}

void DivideLot(const VQMRect<float>& lot, const cQ3DBoundingBox& building, float gap,
               cQ3DBoundingBox areas[kAreaCount])
{
    // Clamping the cuts leaves a strip of no extent where the widened building reaches the lot's
    // edge. A lot of 30 by 40 with a building over x 10 to 20 and z 12 to 28 and a gap of 2 gives
    // cuts 8, 22, 10 and 30, so area 0 spans x 8 to 22 and z 0 to 10.
    const float a = std::max(lot.x1, building.minimum.x - gap);
    const float b = std::min(lot.x2, building.maximum.x + gap);
    const float c = std::max(lot.z1, building.minimum.z - gap);
    const float d = std::min(lot.z2, building.maximum.z + gap);
    areas[0] = MakeArea(a, lot.z1, b, c);
    areas[1] = MakeArea(b, c, lot.x2, d);
    areas[2] = MakeArea(a, d, b, lot.z2);
    areas[3] = MakeArea(lot.x1, c, a, d);
    areas[4] = MakeArea(lot.x1, lot.z1, a, c);
    areas[5] = MakeArea(b, lot.z1, lot.x2, c);
    areas[6] = MakeArea(b, d, lot.x2, lot.z2);
    areas[7] = MakeArea(lot.x1, d, a, lot.z2);
}

void RemoveRectangle(cQ3DBoundingBox& area, const cQ3DBoundingBox& rectangle)
{
    const cQ3DBoundingBox& in = area;
    // All four are built before area changes, as in refers to it. Cutting x 4 to 6, z 0 to 3 from
    // an area of 10 by 4 leaves 0, 16, 10 and 16, and the earlier 16, x 6 to 10, wins. The
    // rectangle's edges are not clamped, so it must lie within the area.
    const cQ3DBoundingBox remainders[] = {
        MakeArea(in.minimum.x, in.minimum.z, in.maximum.x, rectangle.minimum.z),
        MakeArea(rectangle.maximum.x, in.minimum.z, in.maximum.x, in.maximum.z),
        MakeArea(in.minimum.x, rectangle.maximum.z, in.maximum.x, in.maximum.z),
        MakeArea(in.minimum.x, in.minimum.z, rectangle.minimum.x, in.maximum.z),
    };
    const cQ3DBoundingBox* best = nullptr;
    for (const cQ3DBoundingBox& remainder : remainders)
        if (Area(remainder) > 0.0f && (!best || Area(remainder) > Area(*best)))
            best = &remainder;
    if (best)
        area = *best;
    else
        area = MakeArea(in.minimum.x, in.minimum.z, in.minimum.x, in.minimum.z);
}

uint32 OuterCraneStrips(const cQ3DBoundingBox areas[kAreaCount], const VQMRect<float>& lot,
                        float scaffoldHeight, const CraneArms& arms, const CraneSpacing& spacing)
{
    // The scaffold's footprint within the lot lies between the strips.
    const float width = areas[0].maximum.x - areas[0].minimum.x;
    const float depth = areas[1].maximum.z - areas[1].minimum.z;
    if (arms.mLength == 0.0f || scaffoldHeight < kOuterCraneMinimumScaffold)
        return 0;
    // A shallow scaffold is refused only when it is also narrow for the jib: at a depth below 12,
    // a front of 20 needs a width of at least 16.
    if (depth < kOuterCraneMinimumScaffold && kOuterCraneJibShare * arms.mFront > width)
        return 0;
    uint32 strips = 0;
    // The jib may not pass the far lot edge, and with the default spacing a back arm of 6 needs a
    // strip thicker than 8. If only strips 1 and 3 pass, the result is 10.
    for (int strip = 0; strip < kStripCount; ++strip)
        if (arms.mFront <= ReachFromStrip(strip, areas, lot) &&
            StripThickness(strip, areas[strip]) > ClearanceNeeded(arms, spacing))
            strips |= 1u << strip;
    return strips;
}

int ChooseStrip(uint32 strips, cJXRandom& random)
{
    const int count = std::popcount(strips);
    if (count == 0)
        return -1;
    // The pick counts set bits, not strips: for a mask of 10, a pick of 1 passes over strip 1 and
    // returns strip 3. Bits beyond the four strips would be counted but never found, so the mask
    // must hold none.
    uint32 pick = random.RandomUint32Uniform(static_cast<uint32>(count));
    for (int strip = 0; strip < kStripCount; ++strip)
        if ((strips & (1u << strip)) && pick-- == 0)
            return strip;
    return -1;
}

CranePlacement PlaceOuterCrane(int strip, const cQ3DBoundingBox& stripArea, const VQMRect<float>& lot,
                               const CraneArms& arms, const CraneSpacing& spacing)
{
    // Distance from the strip's inner edge to the tower's centre: 1.25 with the default spacing,
    // so a strip 0 ending at z 10 puts the crane at z 8.75.
    const float h = 0.5f * spacing.mPostWidth + spacing.mPostToBuildingGap;
    const float cx = 0.5f * (stripArea.minimum.x + stripArea.maximum.x);
    const float cz = 0.5f * (stripArea.minimum.z + stripArea.maximum.z);
    CranePlacement crane;
    switch (strip)
    {
    case 0:
        crane.mX = cx, crane.mZ = stripArea.maximum.z - h;
        break;
    case 1:
        crane.mX = stripArea.minimum.x + h, crane.mZ = cz;
        break;
    case 2:
        crane.mX = cx, crane.mZ = stripArea.minimum.z + h;
        break;
    default:
        crane.mX = stripArea.maximum.x - h, crane.mZ = cz;
        break;
    }
    // The nearer of the two lot sides across the jib limits the swing, which is the same in both
    // directions.
    const float room = strip % 2 == 0 ? std::min(lot.x2 - crane.mX, crane.mX - lot.x1)
                                      : std::min(lot.z2 - crane.mZ, crane.mZ - lot.z1);
    SetSwing(crane, kStripCentreYaw[strip], room, arms.mFront);
    return crane;
}

cQ3DBoundingBox OuterCraneClearance(const CranePlacement& crane, const cQ3DBoundingBox& stripArea,
                                    const CraneArms& arms, const CraneSpacing& spacing)
{
    // The back arm swings with the jib, so the full distance is kept on each side of the foot,
    // then cut to the strip.
    const float need = ClearanceNeeded(arms, spacing);
    return MakeArea(
        std::max(stripArea.minimum.x, crane.mX - need), std::max(stripArea.minimum.z, crane.mZ - need),
        std::min(stripArea.maximum.x, crane.mX + need), std::min(stripArea.maximum.z, crane.mZ + need));
}

bool InnerCraneFits(const cQ3DBoundingBox& building, const CraneArms& arms)
{
    return arms.mLength > 0.0f && arms.mFront + arms.mBack < std::max(ExtentX(building), ExtentZ(building));
}

CranePlacement PlaceInnerCrane(const cQ3DBoundingBox& building, const CraneArms& arms, bool backwards)
{
    const float width = ExtentX(building);
    const float depth = ExtentZ(building);
    const float cx = 0.5f * (building.minimum.x + building.maximum.x);
    const float cz = 0.5f * (building.minimum.z + building.maximum.z);
    // Moving the foot by half the difference of the arms centres the whole crane: with a front of
    // 20 and a back of 6 in a width of 30, the foot moves from 15 to 8 and the crane spans 2 to
    // 28. The jib then points away from the shift, and half the shorter side limits its swing.
    const float offset = (backwards ? 0.5f : -0.5f) * (arms.mFront - arms.mBack);
    CranePlacement crane{cx, cz};
    if (width >= depth)
    {
        crane.mX += offset;
        SetSwing(crane, offset < 0.0f ? 2.0f * kPi : kPi, 0.5f * depth, arms.mFront);
    }
    else
    {
        crane.mZ += offset;
        SetSwing(crane, offset < 0.0f ? 1.5f * kPi : 0.5f * kPi, 0.5f * width, arms.mFront);
    }
    return crane;
}

bool PropFits(const cQ3DBoundingBox& area, float sizeX, float sizeZ)
{
    return sizeX < ExtentX(area) && sizeZ < ExtentZ(area);
}

PropSpot ChoosePropSpot(const cQ3DBoundingBox& area, float sizeX, float sizeZ, const int (&orientations)[4],
                        cJXRandom& random)
{
    // Only the turned prop is tested here; PropFits must already have passed for the unturned one.
    // A prop of 4 by 2 in an area of 6 by 3 cannot turn, as 3 is not above 4.
    const bool turnable = ExtentX(area) > sizeZ && ExtentZ(area) > sizeX;
    PropSpot spot;
    spot.mOrientation = orientations[random.RandomUint32Uniform(turnable ? 4 : 2)];
    // Odd orientations lie across the axes, so the sizes are swapped before the ranges below are
    // taken from them; otherwise a turned prop could stick out of the area.
    if (spot.mOrientation % 2 == 1)
        std::swap(sizeX, sizeZ);
    const float x =
        area.minimum.x + static_cast<float>(random.RandomDoubleRangeUniform(0.0, ExtentX(area) - sizeX));
    const float z =
        area.minimum.z + static_cast<float>(random.RandomDoubleRangeUniform(0.0, ExtentZ(area) - sizeZ));
    spot.mX = x + 0.5f * sizeX;
    spot.mZ = z + 0.5f * sizeZ;
    spot.mFootprint = MakeArea(x, z, x + sizeX, z + sizeZ);
    return spot;
}

std::vector<uint32> VisitOrder(uint32 count, cJXRandom& random)
{
    LinearRandomIterator visits([&random](uint32 n) { return random.RandomUint32Uniform(n); });
    visits.SetSize(int32(count));
    visits.Reset(true);
    std::vector<uint32> order;
    order.reserve(count);
    for (int32 index = 0; visits.Next(index);)
        order.push_back(uint32(index));
    return order;
}

bool WorkerFits(const cQ3DBoundingBox& area)
{
    // More than 2 m keeps the range drawn in ChooseWorkerSpot from being empty, as that leaves
    // half a metre free on both sides of the 1 m square.
    return ExtentX(area) > kWorkerRoom && ExtentZ(area) > kWorkerRoom;
}

cQ3DBoundingBox ChooseWorkerSpot(const cQ3DBoundingBox& area, cJXRandom& random)
{
    const float x =
        static_cast<float>(random.RandomDoubleRangeUniform(area.minimum.x + 0.5, area.maximum.x - 1.5));
    const float z =
        static_cast<float>(random.RandomDoubleRangeUniform(area.minimum.z + 0.5, area.maximum.z - 1.5));
    return MakeArea(x, z, x + 1.0f, z + 1.0f);
}
} // namespace nVQMConstructionLayout
