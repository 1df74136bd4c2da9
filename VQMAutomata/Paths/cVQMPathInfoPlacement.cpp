/*
 * Places path templates on a network piece, cuts paths to a rectangle, and corrects or checks them
 * against one-way edges and the cell border. CreateTransformedCopy gathers rotation, flip and
 * traffic side in a tPlacement, rebuilds the records through AddPlacedRecord, and moves junction
 * flags last. OffsetAndScissor shifts each record's points and stores a new record for each run
 * inside the rectangle. RemoveWrongWayPaths, MakeTunnelPaths and VerifyPathEdges instead change
 * the object's own mPathMap. Edges 0 to 3 are the sides of smaller x, smaller z, larger x and
 * larger z, and kNoEdge marks an end that meets none.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cVQMPathInfo.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMRoadDrivingSide.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace VQMPathKey;

namespace
{
// One-way bits of a piece, per edge: entering or leaving through the edge is
// forbidden.
constexpr uint8 kForbiddenEntryBit[4] = {0x02, 0x08, 0x10, 0x40};
constexpr uint8 kForbiddenExitBit[4] = {0x01, 0x04, 0x20, 0x80};
// Road, street, avenue, one-way road and dirt road.
constexpr cIVQMNetworkManager::eNetworkType kPlacementRoadLikeTypes[] = {
    cIVQMNetworkManager::eNetworkType(0), cIVQMNetworkManager::eNetworkType(3),
    cIVQMNetworkManager::eNetworkType(6), cIVQMNetworkManager::eNetworkType(10),
    cIVQMNetworkManager::eNetworkType(11)};
constexpr cIVQMNetworkManager::eNetworkType kPlacementOneWayRoad = cIVQMNetworkManager::eNetworkType(10);
// Sine and cosine of the quarter turns.
constexpr float kPlacementTurnSine[4] = {0, 1, 0, -1};
constexpr float kPlacementTurnCosine[4] = {1, 0, -1, 0};
// A two-point path gains its middle point where the ground there lies farther
// than this from the straight line.
constexpr float kPlacementHumpHeight = 0.2f;
// A tunnel's far portal is appended unless the path already ends this near.
constexpr float kPlacementTunnelJoin = 1.0f;
// Path ends closer than this to their edge meet it.
constexpr float kPlacementEdgeTolerance = 1.0f;
constexpr float kPlacementSamePoint = 0.001f;
constexpr float kPlacementHalfCell = 8.0f;
constexpr float kPlacementCellSize = 16.0f;

bool PlacementIsRoadEdge(uint8 edge, uint32 roadEdges)
{
    // An end on no edge passes, so a path that starts or stops within the piece is judged by its
    // other end.
    return edge == kNoEdge || (edge < 4 && (roadEdges >> edge) & 1);
}

bool PlacementForbids(const uint8 (&table)[4], uint8 edge, uint8 oneWayBits)
{
    // The range test comes first because the tables have four entries; kNoEdge is therefore never
    // forbidden.
    return edge < 4 && (oneWayBits & table[edge]);
}

uint8 PlacementRotatedEdge(uint8 edge, uint32 rotation)
{
    // Rotation 1 carries edge 3 to (3 + 1) & 3 = 0. kNoEdge is passed through, since the mask
    // would make a real edge of it.
    return edge == kNoEdge ? edge : uint8((edge + rotation) & 3);
}

uint8 PlacementMirroredEdge(uint8 edge)
{
    // Matches the negated x in tPlacement::Transform: the two x sides change places, the z sides
    // and kNoEdge stay.
    return edge == 0 ? 2 : edge == 2 ? 0 : edge;
}

uint32 PlacementOutcode(const VQMRect<float>& rect, const cQ3DVector3& point)
{
    // The comparisons are strict, so a point on the border has code 0 and counts as inside. Beyond
    // the corner of smaller x and smaller z the code is 1 | 2 = 3.
    return (point.x < rect.x1 ? 1u : 0u) | (point.z < rect.z1 ? 2u : 0u) | (point.x > rect.x2 ? 4u : 0u) |
           (point.z > rect.z2 ? 8u : 0u);
}

// A side of the rectangle: its outcode bit, the axis it cuts (0 x, 2 z) and
// its edge number; the sides in edge order.
struct tPlacementBorder
{
    uint32 mBit;
    float mAt;
    int mAxis;
    uint8 mEdge;
};

std::array<tPlacementBorder, 4> PlacementBorders(const VQMRect<float>& rect)
{
    // ComputeLineToRectIntersection relies on edge 0 coming first, while its fraction is still 0.
    return {{{1, rect.x1, 0, 0}, {2, rect.z1, 2, 1}, {4, rect.x2, 0, 2}, {8, rect.z2, 2, 3}}};
}

// Where the segment from a point along a vector crosses the side, as a
// fraction of the vector.
float PlacementCrossing(const tPlacementBorder& border, const cQ3DVector3& from, const cQ3DVector3& along)
{
    // Callers pass only sides whose outcode bit differs between the two ends, so the divisor is
    // not zero. From x = -4 to x = 12, a side at 0 gives 4 / 16 = 0.25.
    return (border.mAt - from[border.mAxis]) / along[border.mAxis];
}

bool PlacementSamePoint(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return std::fabs(a.x - b.x) <= kPlacementSamePoint && std::fabs(a.y - b.y) <= kPlacementSamePoint &&
           std::fabs(a.z - b.z) <= kPlacementSamePoint;
}
} // namespace

// What a template needs of the piece it is placed on.
struct cVQMPathInfo::tPlacement
{
    cIVQMNetworkOccupant* mpPiece = nullptr;
    // Quarter turns, 0 to 3. It indexes the sine and cosine tables, so it must be masked before it
    // is stored.
    uint32 mRotation = 0;
    bool mbFlip = false;
    bool mbLeftHand = false;
    bool mbElevation = false;
    cQ3DVector3 mPosition;

    // Turns, then mirrors, then moves the point; edges are treated in the same order, so keys and
    // points agree. After TransformNode, rotation 1 takes (-8, y, 0) to (0, y, -8): a point on
    // edge 0 lands on edge 1, as PlacementRotatedEdge says.
    cQ3DVector3 Transform(cQ3DVector3 point) const
    {
        mpPiece->TransformNode(point);
        const float s = kPlacementTurnSine[mRotation], c = kPlacementTurnCosine[mRotation];
        cQ3DVector3 placed{c * point.x - s * point.z, point.y, s * point.x + c * point.z};
        if (mbFlip)
            placed.x = -placed.x;
        placed = placed + mPosition;
        // The ground is sampled at the final x and z, hence after the move. The template's own
        // height survives only when elevation is used.
        if (!mbElevation)
            placed.y = mpPiece->GetAltitude(placed.x, placed.z);
        return placed;
    }
};

float cVQMPathInfo::ComputePathLength(const Points& points)
{
    // Fewer than two points give a length of 0.
    float length = 0.0f;
    for (size_t k = 1; k < points.size(); ++k)
        length += (points[k] - points[k - 1]).GetLength();
    return length;
}

cIVQMPathInfo* cVQMPathInfo::CreateTransformedCopy(cIVQMNetworkOccupant* piece)
{
    return CreateTransformedCopy(piece, DrivesOnTheLeft());
}

// The copy comes back holding one reference, which the caller must release. A null piece gives an
// empty copy, not a null pointer.
cIVQMPathInfo* cVQMPathInfo::CreateTransformedCopy(cIVQMNetworkOccupant* piece, bool leftHand)
{
    cVQMPathInfo* copy = new cVQMPathInfo;
    copy->AddRef();
    if (!piece)
        return copy;
    tPlacement placement;
    placement.mpPiece = piece;
    placement.mRotation = piece->GetRotation() & 3u;
    placement.mbFlip = piece->GetFlip();
    placement.mbLeftHand = leftHand;
    placement.mbElevation = UseElevation();
    if (cIVQMOccupant* occupant = piece->AsOccupant())
    {
        float position[3] = {};
        occupant->GetPosition(position);
        placement.mPosition = {position[0], position[1], position[2]};
    }
    // Must be known before the first record is placed, because a flip counts lanes from the other
    // side: with lanes 0 to 3, lane 0 becomes 3 and lane 1 becomes 2.
    uint32 highestLane = 0;
    for (const auto& [key, path] : mPathMap)
        highestLane = std::max<uint32>(highestLane, Lane(key));
    for (const auto& [key, path] : mPathMap)
        copy->AddPlacedRecord(key, path, placement, uint8(highestLane));
    // Runs once all records are in, as the path that takes over a flag may be placed after the one
    // that gives it up.
    if (placement.mbFlip)
        copy->MoveJunctionFlagsOfFlip();
    copy->SetUseElevationFlag(placement.mbElevation);
    return copy;
}

void cVQMPathInfo::AddPlacedRecord(uint32 key, const tPath& path, const tPlacement& placement,
                                   uint8 highestLane)
{
    uint8 entry = PlacementRotatedEdge(Entry(key), placement.mRotation);
    uint8 exit = PlacementRotatedEdge(Exit(key), placement.mRotation);
    uint8 lane = Lane(key);
    if (Kind(key) == kKindStopPoint)
    {
        // kAnyLane names no particular lane, so the flip must leave it alone.
        if (placement.mbFlip && lane != kAnyLane)
            lane = uint8(highestLane - lane);
        if (!path.mPoints.empty())
            NewStopPoint(placement.Transform(path.mPoints.front()),
                         Make(kKindStopPoint, Type(key), lane, entry, exit));
        return;
    }
    // Records of another kind, such as kKindOtherSideStopPoint, do not reach the copy.
    if (Kind(key) != kKindPath)
        return;
    // Mirroring alone would put traffic on the other side of the road, so the direction is
    // exchanged as well. A path from edge 0 to 3 is mirrored to 2 to 3, then swapped to run from 3
    // to 2.
    if (placement.mbFlip)
    {
        entry = PlacementMirroredEdge(entry);
        exit = PlacementMirroredEdge(exit);
        std::swap(entry, exit);
        lane = uint8(highestLane - lane);
    }
    const bool leftHandExchange = placement.mbLeftHand && (Type(key) == 1 || Type(key) == 5);
    if (leftHandExchange)
        std::swap(entry, exit);
    tPath* placed = NewPath(Make(kKindPath, Type(key), lane, entry, exit));
    if (!placed)
        return;
    placed->mFlags = path.mFlags;
    for (const cQ3DVector3& point : path.mPoints)
        placed->mPoints.push_back(placement.Transform(point));
    // The points must run the way the key says. Flip and left-hand exchange each turn the key
    // once; when both apply they cancel out and the points keep the template's order.
    if (placement.mbFlip != leftHandExchange)
        std::reverse(placed->mPoints.begin(), placed->mPoints.end());
    // Comes before the length is measured, so that the added point counts.
    if (placed->mPoints.size() == 2 && !placement.mbElevation)
        AddHumpMidpoint(*placed, *placement.mpPiece);
    placed->mLength = ComputePathLength(placed->mPoints);
}

// Expects exactly two points and leaves the length to the caller. With ends at heights 10 and 12
// the line passes 11 in the middle: ground at 11.1 changes nothing, ground at 11.5 inserts a point
// at 11.5.
void cVQMPathInfo::AddHumpMidpoint(tPath& path, cIVQMNetworkOccupant& piece)
{
    cQ3DVector3 middle = (path.mPoints[0] + path.mPoints[1]) * 0.5f;
    const float ground = piece.GetAltitude(middle.x, middle.z);
    if (std::fabs(ground - middle.y) <= kPlacementHumpHeight)
        return;
    middle.y = ground;
    path.mPoints.insert(path.mPoints.begin() + 1, middle);
}

// A flip reverses the paths, so a flag placed on 3 to 2 belongs on the paths from 2 to 3, whatever
// their lane or type. All flags are collected and cleared first; setting them in the same walk
// would let a moved flag be taken for an old one.
void cVQMPathInfo::MoveJunctionFlagsOfFlip()
{
    std::vector<uint32> junctions;
    for (auto& [key, path] : mPathMap)
    {
        if (!(path.mFlags & kPathFlagJunction))
            continue;
        junctions.push_back(key);
        path.mFlags &= uint8(~kPathFlagJunction);
    }
    for (const uint32 junction : junctions)
        for (auto& [key, path] : mPathMap)
            if (IsRegularPath(key) && Entry(key) == Exit(junction) && Exit(key) == Entry(junction))
                path.mFlags |= kPathFlagJunction;
}

// Erases type 1 paths that break the one-way bits and puts back the reverse where that is
// permitted. With bits 0x22, entering by edge 0 and leaving by edge 2 are forbidden, so 0 to 2
// goes; if both edges carry the one-way road, it returns as 2 to 0.
void cVQMPathInfo::RemoveWrongWayPaths(cIVQMNetworkOccupant* piece)
{
    if (!piece)
        return;
    const uint8 oneWay = piece->GetOneWayDirections();
    const uint32 oneWayRoadEdges = piece->GetActiveEdgesForType(kPlacementOneWayRoad);
    uint32 roadEdges = 0;
    for (const auto type : kPlacementRoadLikeTypes)
        roadEdges |= piece->GetActiveEdgesForTypeNoGroup(type);
    // Turned paths wait here until the walk is over, so the loop neither meets them nor has them
    // collide with records about to be erased.
    std::vector<std::pair<uint32, tPath>> reversed;
    for (auto record = mPathMap.begin(); record != mPathMap.end();)
    {
        const uint32 key = record->first;
        const uint8 in = Entry(key), out = Exit(key);
        const bool wrongWay = Type(key) == 1 && PlacementIsRoadEdge(in, roadEdges) &&
                              PlacementIsRoadEdge(out, roadEdges) &&
                              (PlacementForbids(kForbiddenEntryBit, in, oneWay) ||
                               PlacementForbids(kForbiddenExitBit, out, oneWay));
        if (!wrongWay)
        {
            ++record;
            continue;
        }
        // The reverse enters by the old exit and leaves by the old entry, so the bits are tested
        // crosswise. Every real edge must also belong to the one-way road; an end on no edge sets
        // no condition.
        const bool turnable = IsRegularPath(key) && !PlacementForbids(kForbiddenEntryBit, out, oneWay) &&
                              (in == kNoEdge || (!PlacementForbids(kForbiddenExitBit, in, oneWay) &&
                                                 ((oneWayRoadEdges >> in) & 1))) &&
                              (out == kNoEdge || ((oneWayRoadEdges >> out) & 1));
        if (turnable)
        {
            tPath turned = record->second;
            std::reverse(turned.mPoints.begin(), turned.mPoints.end());
            reversed.emplace_back(Make(kKindPath, 1, Lane(key), out, in), std::move(turned));
        }
        record = mPathMap.erase(record);
    }
    // The stored key only carries lane and edges; the final key is chosen now, against the records
    // that remain.
    for (auto& [key, path] : reversed)
        mPathMap[GetUniquePathKey(1, Entry(key), Exit(key), Lane(key))] = std::move(path);
}

void cVQMPathInfo::InitializeNetworkConnectionBitmap(cIVQMNetworkOccupant* piece)
{
    if (!piece)
        return;
    for (const auto& [key, path] : mPathMap)
        if (IsRegularPath(key))
            piece->AddPathConnection(int(Type(key)), Entry(key), Exit(key));
}

// Sides are tried in edge order, so a point on the corner of smaller x and smaller z gives 0, not
// 1.
uint8 cVQMPathInfo::GetEdgeFromPoint(const VQMRect<float>& rect, const cQ3DVector3& point)
{
    constexpr float kOnBorder = 0.1f;
    if (std::fabs(point.x - rect.x1) <= kOnBorder)
        return 0;
    if (std::fabs(point.z - rect.z1) <= kOnBorder)
        return 1;
    if (std::fabs(point.x - rect.x2) <= kOnBorder)
        return 2;
    if (std::fabs(point.z - rect.z2) <= kOnBorder)
        return 3;
    return kNoEdge;
}

// Expects a start outside, with its outcode, and an end inside. For a rectangle from 0 to 16,
// going from (-4, -12) to (4, 4) in x and z, the x side is crossed at 0.5 and the z side at 0.75.
// The later one is where the line really gets in: (2, 0) on edge 1.
cQ3DVector3 cVQMPathInfo::ComputeLineToRectIntersection(const VQMRect<float>& rect, uint32 outcode,
                                                        const cQ3DVector3& from, const cQ3DVector3& to,
                                                        uint8& edge)
{
    const cQ3DVector3 along = to - from;
    float t = 0.0f;
    edge = kNoEdge;
    // The smaller x side counts only ahead of the start; the others take the
    // latest crossing.
    for (const tPlacementBorder& border : PlacementBorders(rect))
    {
        if (!(outcode & border.mBit))
            continue;
        const float crossing = PlacementCrossing(border, from, along);
        if (border.mEdge == 0 ? crossing >= 0.0f : t <= crossing)
        {
            t = crossing;
            edge = border.mEdge;
        }
    }
    return from + along * t;
}

// One source record can yield several runs, so each asks for its own key. The length is measured
// again because the cut changed it.
void cVQMPathInfo::StoreClippedRun(uint32 sourceKey, uint8 flags, const Points& run, uint8 entryEdge,
                                   uint8 exitEdge)
{
    tPath& stored = mPathMap[GetUniquePathKey(Type(sourceKey), entryEdge, exitEdge, Lane(sourceKey))];
    stored.mPoints = run;
    stored.mFlags = flags;
    stored.mLength = ComputePathLength(run);
}

// Handles a segment with both ends outside. It narrows the fractions low and high to the part
// within: across a rectangle from 0 to 16, going from x = -8 to 24 at z = 4 leaves 0.25 to 0.75,
// entry 0 and exit 2.
void cVQMPathInfo::ClipCrossingSegment(uint32 sourceKey, uint8 flags, const VQMRect<float>& rect,
                                       const cQ3DVector3& from, const cQ3DVector3& to)
{
    const uint32 fromCode = PlacementOutcode(rect, from), toCode = PlacementOutcode(rect, to);
    float low = 0.0f, high = 1.0f;
    uint8 entry = kNoEdge, exit = kNoEdge;
    const cQ3DVector3 along = to - from;
    for (const tPlacementBorder& border : PlacementBorders(rect))
    {
        const bool entering = (fromCode & border.mBit) && !(toCode & border.mBit);
        const bool leaving = (toCode & border.mBit) && !(fromCode & border.mBit);
        if (!entering && !leaving)
            continue;
        const float t = PlacementCrossing(border, from, along);
        if (entering && t > low)
        {
            low = t;
            entry = border.mEdge;
        }
        if (leaving && t < high)
        {
            high = t;
            exit = border.mEdge;
        }
    }
    // A segment that passes a corner outside has its exit before its entry and is dropped; so is
    // one that merely touches the corner.
    if (high > low)
        StoreClippedRun(sourceKey, flags, {from + along * low, from + along * high}, entry, exit);
}

void cVQMPathInfo::ScissorRecord(uint32 key, const tPath& path, const cQ3DVector3& offset,
                                 const VQMRect<float>& rect)
{
    Points run;
    uint8 entry = kNoEdge;
    bool open = false;
    cQ3DVector3 previous;
    uint32 previousCode = 0;
    const auto collect = [&run](const cQ3DVector3& point)
    {
        if (run.empty() || !PlacementSamePoint(run.back(), point))
            run.push_back(point);
    };
    for (size_t k = 0; k < path.mPoints.size(); ++k)
    {
        const cQ3DVector3 point = path.mPoints[k] + offset;
        const uint32 code = PlacementOutcode(rect, point);
        if (code == 0 && !open)
        {
            run.clear();
            // The first point has no predecessor to cross from, so its edge is read from its
            // position; later entries take theirs from the border crossing.
            if (k == 0)
                entry = GetEdgeFromPoint(rect, point);
            else
                run.push_back(ComputeLineToRectIntersection(rect, previousCode, previous, point, entry));
            open = true;
        }
        if (code == 0)
            collect(point);
        else if (open)
        {
            uint8 exit = kNoEdge;
            const cQ3DVector3 crossing = ComputeLineToRectIntersection(rect, code, point, previous, exit);
            // Points that coincide with the crossing give way to it, but the run's first point is
            // kept.
            while (run.size() > 1 && PlacementSamePoint(run.back(), crossing))
                run.pop_back();
            run.push_back(crossing);
            StoreClippedRun(key, path.mFlags, run, entry, exit);
            open = false;
        }
        else if (k > 0 && (code & previousCode) == 0)
            ClipCrossingSegment(key, path.mFlags, rect, previous, point);
        previous = point;
        previousCode = code;
    }
    // A path that ends inside gets an exit edge only if its last point lies on the border.
    if (open)
        StoreClippedRun(key, path.mFlags, run, entry, GetEdgeFromPoint(rect, previous));
}

// The offset is applied before the test, so the rectangle is given in shifted coordinates. This
// object stays unchanged, and the caller owns the returned reference.
cIVQMPathInfo* cVQMPathInfo::OffsetAndScissor(float dx, float dy, float dz, const VQMRect<float>& rect)
{
    cVQMPathInfo* cut = new cVQMPathInfo;
    cut->AddRef();
    cut->SetUseElevationFlag(UseElevation());
    for (const auto& [key, path] : mPathMap)
        cut->ScissorRecord(key, path, {dx, dy, dz}, rect);
    cut->RemoveDuplicatePaths();
    return cut;
}

// Lengthens only paths leaving towards the other portal, by the first point of the other end's
// path with the same key. A second call adds nothing, because the end then already lies on that
// point.
void cVQMPathInfo::MakeTunnelPaths(cIVQMNetworkOccupant* piece, cIVQMNetworkOccupant* otherEnd)
{
    if (!piece || !otherEnd || !piece->AsOccupant() || !otherEnd->AsOccupant())
        return;
    VQMRect<int> here, there;
    piece->AsOccupant()->GetBoundingCityCells(here);
    otherEnd->AsOccupant()->GetBoundingCityCells(there);
    // The x difference is tested before z: with this end at cell x 5 and the other at 9, the
    // facing edge is 2.
    const uint8 facing = here.x1 < there.x1                          ? 2
                         : here.z1 < there.z1                        ? 3
                         : here.x1 == there.x1 && here.z1 > there.z1 ? 1
                                                                     : 0;
    cIVQMPathInfo* other = otherEnd->GetPathInfo();
    if (!other)
        return;
    for (auto& [key, path] : mPathMap)
    {
        if (Exit(key) != facing || path.mPoints.empty())
            continue;
        const Points* beyond = other->GetPath(key, nullptr);
        if (beyond && !beyond->empty() &&
            (beyond->front() - path.mPoints.back()).GetLength() > kPlacementTunnelJoin)
            path.mPoints.push_back(beyond->front());
    }
}

// Compares only the coordinate across the edge, not the position along it. An end on no edge
// always passes.
bool cVQMPathInfo::VerifyPathPoint(uint8 edge, const cQ3DVector3& point, const cQ3DVector3& minimum,
                                   const cQ3DVector3& maximum)
{
    switch (edge)
    {
    case 0:
        return std::fabs(point.x - minimum.x) < kPlacementEdgeTolerance;
    case 1:
        return std::fabs(point.z - minimum.z) < kPlacementEdgeTolerance;
    case 2:
        return std::fabs(point.x - maximum.x) < kPlacementEdgeTolerance;
    case 3:
        return std::fabs(point.z - maximum.z) < kPlacementEdgeTolerance;
    default:
        return true;
    }
}

// Flags each path whose ends miss their edges and returns whether none did; a null piece counts as
// a match. The loop goes on after a miss so that every such path is marked.
bool cVQMPathInfo::VerifyPathEdges(cIVQMNetworkOccupant* piece)
{
    if (!piece)
        return true;
    uint32 cellX = 0, cellZ = 0;
    piece->GetOccupiedCell(cellX, cellZ);
    float centreX = float(cellX) * kPlacementCellSize + kPlacementHalfCell,
          centreZ = float(cellZ) * kPlacementCellSize + kPlacementHalfCell;
    if (cIVQMCity* city = WL::City())
        city->CellCenterToPosition(int(cellX), int(cellZ), centreX, centreZ);
    // For cell 3 the fallback centre is 3 * 16 + 8 = 56, so the box runs from 48 to 64. Heights
    // are not compared, hence the zeros.
    const cQ3DVector3 minimum{centreX - kPlacementHalfCell, 0.0f, centreZ - kPlacementHalfCell};
    const cQ3DVector3 maximum{centreX + kPlacementHalfCell, 0.0f, centreZ + kPlacementHalfCell};
    bool allMeet = true;
    for (auto& [key, path] : mPathMap)
    {
        if (!IsRegularPath(key) || path.mPoints.empty())
            continue;
        if (VerifyPathPoint(Entry(key), path.mPoints.front(), minimum, maximum) &&
            VerifyPathPoint(Exit(key), path.mPoints.back(), minimum, maximum))
            continue;
        path.mFlags |= kPathFlagEdgeMismatch;
        allMeet = false;
    }
    return allMeet;
}
