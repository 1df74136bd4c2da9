/*
 * Paints one square texture per network piece and hands it to the package writer. Both public
 * writers wrap a colour function in a lambda for WritePainted, which has it called with a texel's
 * middle in metres, so shapes are measured on the 16 m cell and not in texels. A roadway texel is
 * coloured by its distances from the edges, a track texel by its place beside the nearest track
 * line. In both colour functions the first matching test wins, so the tests' order decides what
 * lies on top.
 */
#include "Platform/StarterData/Transport/GameDataNetworkLooks.h"

#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Folder/GameDataPlainTexture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

namespace GameDataFolder
{
namespace
{
constexpr float kCell = 16.0f;
constexpr float kHalfCell = kCell / 2;
constexpr uint32 kNamedTexture = 0x6E657477;

// Where a texel's middle lies in the cell, in metres from its low corner.
struct tCellPoint
{
    float x;
    float z;
};

tCellPoint TexelPoint(int x, int y)
{
    // A texel is 16 / 64 = 0.25 m wide, so middles run from 0.125 to 15.875 m. A thin line shows
    // only where it covers a middle.
    constexpr float kTexel = kCell / kPieceTextureSide;
    return {(float(x) + 0.5f) * kTexel, (float(y) + 0.5f) * kTexel};
}

// How far the point lies inside the cell from its edge.
float FromEdge(const tCellPoint& at, int edge)
{
    // Edges 0 and 2 are the low and high x sides, 1 and 3 the low and high z sides, so (edge + 2)
    // % 4 is the opposite edge. The index is not checked: edge must be 0 to 3.
    const float distances[4] = {at.x, at.z, kCell - at.x, kCell - at.z};
    return distances[edge];
}

uint8 EdgeMajor(uint32 edgeWord, int edge)
{
    // Edge word 0x00020002 gives 2 for edges 0 and 2, and 0 for edges 1 and 3.
    return uint8(edgeWord >> (8 * edge) & 0x7);
}

bool WritePainted(cPackageWriter& package, uint32 instance,
                  const std::function<uint32(const tCellPoint&)>& paint)
{
    const std::vector<uint8> file = PaintedTextureFile(kNamedTexture, kPieceTextureSide,
                                                       [&](int x, int y) { return paint(TexelPoint(x, y)); });
    // The view only borrows the bytes, so file has to live until Raw returns.
    return package.Raw({kTextureType, kBindingTextureGroup, instance},
                       std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

constexpr uint8 kStraight = 2;
constexpr uint8 kOtherCarriageway = 4;
constexpr float kKerbWidth = 1.5f;
// The centre line lies a little in from the edge each carriageway shares,
// so that the two cells draw a double line.
constexpr float kCentreLineFrom = 0.3f;
constexpr float kCentreLineTo = 0.8f;
constexpr float kLaneMarkHalfWidth = 0.2f;
constexpr float kLaneMarkPeriod = 4.0f;

uint32 RoadwayTexel(uint32 edgeWord, const tRoadwayLook& look, const tCellPoint& at)
{
    for (int edge = 0; edge < 4; ++edge)
    {
        const float from = FromEdge(at, edge);
        const uint8 major = EdgeMajor(edgeWord, edge);
        // Near a corner two edges can claim the same texel; the lower-numbered edge then decides
        // its colour.
        if (major == 0 && from < kKerbWidth)
            return look.kerbBGRA;
        if (major == kOtherCarriageway && from > kCentreLineFrom && from < kCentreLineTo)
            return look.centreLineBGRA;
    }
    // A straight run carries a broken line between its lanes.
    const bool alongX = EdgeMajor(edgeWord, 0) == kStraight && EdgeMajor(edgeWord, 2) == kStraight;
    const bool alongZ = EdgeMajor(edgeWord, 1) == kStraight && EdgeMajor(edgeWord, 3) == kStraight;
    // Just one direction may be straight. A cross is straight both ways and gets no lane marks; a
    // T such as 0x00020202 keeps them along x.
    if (alongX != alongZ)
    {
        const float across = alongX ? at.z : at.x;
        const float along = alongX ? at.x : at.z;
        // Marks are 2 m long with 2 m gaps. The 4 m period divides the 16 m cell, so the pattern
        // runs on evenly into the next cell.
        if (std::abs(across - kHalfCell) < kLaneMarkHalfWidth &&
            std::fmod(along, kLaneMarkPeriod) < kLaneMarkPeriod / 2)
            return look.laneBGRA;
    }
    return look.asphaltBGRA;
}

// A track's middle line near the point: how far across it the point lies
// and how far along it.
struct tTrackPlace
{
    float across;
    float along;
};

// Across a straight track from edge to opposite edge, or from an edge to the
// cell's middle.
tTrackPlace StraightTrackPlace(const tCellPoint& at, int edge, bool throughCell)
{
    const bool alongX = edge % 2 == 0;
    const float across = (alongX ? at.z : at.x) - kHalfCell;
    const float along = alongX ? at.x : at.z;
    if (throughCell)
        return {std::abs(across), along};
    const float fromEdge = FromEdge(at, edge);
    if (fromEdge <= kHalfCell)
        return {std::abs(across), along};
    // Past the middle the track has ended, so the distance is taken to its end point: 4 m aside
    // and 3 m beyond gives 5 m.
    return {std::hypot(across, fromEdge - kHalfCell), along};
}

// Along a quarter circle between two neighbouring edges, round the corner
// they share.
tTrackPlace CurvedTrackPlace(const tCellPoint& at, int firstEdge)
{
    constexpr tCellPoint kSharedCorners[4] = {{0, 0}, {kCell, 0}, {kCell, kCell}, {0, kCell}};
    const tCellPoint& corner = kSharedCorners[firstEdge];
    const float dx = at.x - corner.x, dz = at.z - corner.z;
    // The half-cell radius makes the curve meet both edges at their middles, as straight tracks
    // do. Angle times radius is the arc length, which keeps sleepers evenly spaced along the
    // centre line.
    return {std::abs(std::hypot(dx, dz) - kHalfCell), std::atan2(std::abs(dz), std::abs(dx)) * kHalfCell};
}

tTrackPlace NearestTrack(uint8 edges, const tCellPoint& at)
{
    std::vector<tTrackPlace> places;
    for (int edge = 0; edge < 4; ++edge)
    {
        const bool here = edges >> edge & 1;
        const bool opposite = edges >> ((edge + 2) % 4) & 1;
        const bool next = edges >> ((edge + 1) % 4) & 1;
        // Testing edges 0 and 1 alone adds each opposite pair once.
        if (here && opposite && edge < 2)
            places.push_back(StraightTrackPlace(at, edge, true));
        // Curves are left out only when all four edges are joined. Mask 0b0111 gets the straight
        // track 0 to 2 and the curves 0 to 1 and 1 to 2.
        if (here && next && !(opposite && (edges >> ((edge + 3) % 4) & 1)))
            places.push_back(CurvedTrackPlace(at, edge));
    }
    if (places.empty())
        for (int edge = 0; edge < 4; ++edge)
            if (edges >> edge & 1)
                places.push_back(StraightTrackPlace(at, edge, false));
    // With no edge joined, 16 m across lies beyond the ballast, so the whole cell is ground.
    return places.empty()
               ? tTrackPlace{kCell, 0}
               : *std::min_element(places.begin(), places.end(),
                                   [](const auto& a, const auto& b) { return a.across < b.across; });
}

constexpr uint32 kGroundBGRA = 0xFF4A5A3E;
constexpr uint32 kBallastBGRA = 0xFF6E767A;
constexpr uint32 kSleeperBGRA = 0xFF5C4126;
constexpr uint32 kRailBGRA = 0xFFD8D8D0;
constexpr uint32 kBufferBGRA = 0xFFC82020;
constexpr float kBallastHalfWidth = 2.2f;
constexpr float kSleeperHalfLength = 1.5f;
constexpr float kSleeperPeriod = 1.0f;
constexpr float kSleeperWidth = 0.45f;
constexpr float kRailOffset = 0.75f;
// On a straight track the nearest texel middles, 0.625 and 0.875, are both 0.125 m from the rail's
// line; a half width of 0.125 or less would make the rails vanish there.
constexpr float kRailHalfWidth = 0.14f;

uint32 TrackTexel(uint8 edges, const tCellPoint& at)
{
    // A single track ends at a buffer stop in the cell's middle.
    if (std::popcount(edges) == 1)
    {
        const int edge = std::countr_zero(edges);
        const float beyond = FromEdge(at, edge) - kHalfCell;
        const float across = std::abs((edge % 2 == 0 ? at.z : at.x) - kHalfCell);
        if (beyond >= 0 && beyond < 0.6f && across < kSleeperHalfLength)
            return kBufferBGRA;
    }
    const tTrackPlace track = NearestTrack(edges, at);
    if (std::abs(track.across - kRailOffset) < kRailHalfWidth)
        return kRailBGRA;
    if (track.across < kSleeperHalfLength && std::fmod(track.along, kSleeperPeriod) < kSleeperWidth)
        return kSleeperBGRA;
    return track.across < kBallastHalfWidth ? kBallastBGRA : kGroundBGRA;
}
} // namespace

bool WriteRoadwayTexture(cPackageWriter& package, uint32 instance, uint32 edgeWord, const tRoadwayLook& look)
{
    return WritePainted(package, instance,
                        [edgeWord, &look](const tCellPoint& at) { return RoadwayTexel(edgeWord, look, at); });
}

bool WriteTrackTexture(cPackageWriter& package, uint32 instance, uint8 edges)
{
    return WritePainted(package, instance, [edges](const tCellPoint& at) { return TrackTexel(edges, at); });
}
} // namespace GameDataFolder
