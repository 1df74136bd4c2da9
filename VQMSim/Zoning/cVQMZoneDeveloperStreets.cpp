/*
 * Finds out which networks a cell holds and connects to, and lays streets based on the answers.
 * ExtendAsStreets looks for dead ends inside a rectangle, LayInJogStreets looks along the lines
 * just outside it, and both pass their streets to DrawStreet. While mbCommitMode is off, the
 * queries also ask the street and dirt road tools, so pieces laid earlier in a preview affect
 * later decisions. DrawStreet does nothing until mpWorkRegion and the street tool are set.
 */
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Tool/cIVQMNetworkTool.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

namespace
{
using eStreetNetworkType = cIVQMNetworkManager::eNetworkType;

constexpr uint32 kStreetFlag = 0x8;
constexpr uint32 kDirtRoadFlag = 0x800;
constexpr uint32 kStreetOrDirtRoadMask = kStreetFlag | kDirtRoadFlag;
// Road-like networks a placed street may join: road, street, avenue,
// one-way road and dirt road.
constexpr uint32 kStreetPlacementMask = 0xC49;
// Edge words carry one byte per edge.
constexpr int kBitsPerEdge = 8;
constexpr uint32 kEdgeByte = 0xFF;

// A lot side as a network piece's edge: sides run from north, edges from
// west; -1 for no side.
int SideToEdge(int side)
{
    // North, side 0, becomes edge 1, and west, side 3, wraps round to edge 0.
    return side >= 0 && side <= 3 ? (side + 1) % 4 : -1;
}

int StreetSign(int value)
{
    return (value > 0) - (value < 0);
}

struct tStreetCell
{
    int x;
    int z;
    bool operator==(const tStreetCell&) const = default;
    tStreetCell operator+(const tStreetCell& step) const { return {x + step.x, z + step.z}; }
    tStreetCell operator-(const tStreetCell& step) const { return {x - step.x, z - step.z}; }
};

// The types whose connections make a piece more than a dead end.
constexpr eStreetNetworkType kExtendedConnectionTypes[] = {
    cIVQMNetworkManager::kRoad, cIVQMNetworkManager::kOneWayRoad, cIVQMNetworkManager::kStreet,
    cIVQMNetworkManager::kDirtRoad};

// A line just outside a rectangle that a jog street may start from.
struct tJogLine
{
    // False when the rectangle touches the city border on this side, which leaves no line to scan.
    bool exists;
    tStreetCell first;
    tStreetCell step;
    int cells;
    // The side a dead end must open to, and the two sides along the line.
    int deadEndSide;
    int alongSides[2];
    // The street runs along the rectangle's own border cells, not along the scanned line beside
    // them.
    tStreetCell streetFrom;
    tStreetCell streetTo;
};

// Pieces running along a line stop a jog street: a street there already
// serves the rectangle.
struct tAlongType
{
    uint32 flag;
    eStreetNetworkType type;
};
constexpr tAlongType kBlockingAlongTypes[] = {{0x40, cIVQMNetworkManager::kAvenue},
                                              {0x1, cIVQMNetworkManager::kRoad},
                                              {0x400, cIVQMNetworkManager::kOneWayRoad},
                                              {kStreetFlag, cIVQMNetworkManager::kStreet}};
constexpr tAlongType kDirtRoadAlong{kDirtRoadFlag, cIVQMNetworkManager::kDirtRoad};
} // namespace

bool cVQMZoneDeveloper::ExistsNetworkOfType(int x, int z, uint32 flags) const
{
    if (GetNetwork(x, z, flags))
        return true;
    if (mbCommitMode)
        return false;
    // A preview also sees the streets and dirt roads it has laid so far.
    uint32 edges = 0;
    // The street flag is tested first, so a mask holding both flags would get only the street
    // tool's answer. The callers here pass a single bit.
    if (flags & kStreetFlag)
        return mpStreetTool && mpStreetTool->OccupantExists(x, z, kStreetFlag, edges);
    if (flags & kDirtRoadFlag)
        return mpDirtRoadTool && mpDirtRoadTool->OccupantExists(x, z, kDirtRoadFlag, edges);
    return false;
}

// Takes a lot side and converts it to an edge. For a placed piece the connection must be of the
// given type; for a previewed one, any nonzero byte for that edge is enough.
bool cVQMZoneDeveloper::ExistsConnectionOfType(int x, int z, uint32 flags, int side, uint32 type) const
{
    const int edge = SideToEdge(side);
    cIVQMNetworkOccupant* piece = GetNetwork(x, z, flags);
    if (piece && piece->ConnectsToNeighbor(edge, eStreetNetworkType(type)))
        return true;
    if (mbCommitMode || !(flags & kStreetOrDirtRoadMask) || edge < 0)
        return false;
    uint32 edges = 0;
    const bool previewed = (mpStreetTool && mpStreetTool->OccupantExists(x, z, kStreetFlag, edges)) ||
                           (mpDirtRoadTool && mpDirtRoadTool->OccupantExists(x, z, kDirtRoadFlag, edges));
    // Edge 2 is read by shifting 16 bits down and keeping the low byte.
    return previewed && ((edges >> (kBitsPerEdge * edge)) & kEdgeByte) != 0;
}

// A piece can be of several types at once, so a street or dirt road that is also a road or one-way
// road is turned down.
bool cVQMZoneDeveloper::IsConnectable(cIVQMNetworkOccupant* piece)
{
    return (piece->IsOfType(cIVQMNetworkManager::kStreet) ||
            piece->IsOfType(cIVQMNetworkManager::kDirtRoad)) &&
           !piece->IsOfType(cIVQMNetworkManager::kOneWayRoad) && !piece->IsOfType(cIVQMNetworkManager::kRoad);
}

// Splits the line into runs of cells inside the work region and lays each run in turn. With x from
// 2 to 9 and cell 5 excluded, the runs are 2 to 4 and 6 to 9. With perCell set, each cell of a run
// is also placed on its own.
void cVQMZoneDeveloper::DrawStreet(int x1, int z1, int x2, int z2, bool perCell)
{
    // The street tool lays straight runs only; a slanted line would never
    // reach its end.
    if (!mpStreetTool || !mpWorkRegion || (x1 != x2 && z1 != z2))
        return;
    const auto place = [this](tStreetCell a, tStreetCell b)
    {
        return mpStreetTool->PlaceNetworkOccupants(a.x, a.z, b.x, b.z, kStreetPlacementMask, mpStreetTool,
                                                   mbCommitMode, -1);
    };
    const auto inside = [this](tStreetCell c) { return mpWorkRegion->IsCellIncluded(c.x, c.z); };
    const tStreetCell end{x2, z2};
    const tStreetCell step{StreetSign(x2 - x1), StreetSign(z2 - z1)};
    const tStreetCell beforeEnd = end - step;
    tStreetCell c{x1, z1};
    // A single cell has a step of zero, so it is handled before the loop that advances by that
    // step.
    if (c == end)
    {
        if (inside(end))
            place(end, end);
        return;
    }
    for (;;)
    {
        // Also stops at an excluded end cell, otherwise the walk would run past the line.
        while (!inside(c) && !(c == end))
            c = c + step;
        if (c == end)
        {
            // Each try is shorter than the last; the first the tool takes is kept.
            if (inside(end))
                (void)(place(end, end) || place(end + step, end) || place(end, beforeEnd) ||
                       place(end + step, beforeEnd));
            return;
        }
        tStreetCell e = c;
        while (!(e == end) && inside(e + step))
            e = e + step;
        // The chain stops at the first placement the tool accepts. A run of one cell is left to
        // the per-cell loop below when perCell is set.
        if (!(perCell && c == e))
            (void)(place(c, e) || place(c + step, end) || place(c, beforeEnd) || place(c + step, beforeEnd));
        if (perCell)
            for (tStreetCell cell = c;; cell = cell + step)
            {
                place(cell, cell);
                if (cell == e)
                    break;
            }
        if (e == end)
            return;
        // This cell is known to be excluded, so the next pass starts by skipping it.
        c = e + step;
    }
}

void cVQMZoneDeveloper::ExtendAsStreets(const VQMRect<int>& rect, uint32 type)
{
    // The type is a bit number: type 3 gives 0x8, the street flag.
    const uint32 mask = 1u << type;
    for (int x = rect.x1; x <= rect.x2; ++x)
    {
        for (int z = rect.z1; z <= rect.z2; ++z)
        {
            if (!ExistsNetworkOfType(x, z, mask))
                continue;
            // Avenue connections count on alternate cells only, in a checkerboard: at (4, 7) they
            // do, at (4, 6) they do not.
            const bool avenueCounts = (x + z) % 2 != 0;
            int connected = 0, firstSide = -1;
            // Two connected sides already rule out a dead end, so the search stops there.
            for (int side = 0; side < 4 && connected < 2; ++side)
            {
                bool connects =
                    avenueCounts && ExistsConnectionOfType(x, z, mask, side, cIVQMNetworkManager::kAvenue);
                for (eStreetNetworkType with : kExtendedConnectionTypes)
                    connects = connects || ExistsConnectionOfType(x, z, mask, side, with);
                if (!connects)
                    continue;
                if (connected++ == 0)
                    firstSide = side;
            }
            if (connected != 1)
                continue;
            // The street runs from the dead end across to the far edge.
            const tStreetCell targets[4] = {{x, rect.z2}, {rect.x1, z}, {x, rect.z1}, {rect.x2, z}};
            // Indexed by the connected side, so the street leads away from it. In a rectangle with
            // z from 3 to 8, a piece at (5, 3) connected to the north is drawn on to (5, 8).
            const tStreetCell target = targets[firstSide];
            if (!(target == tStreetCell{x, z}))
                DrawStreet(x, z, target.x, target.z, false);
        }
    }
}

// Checks the lines north, south, west and east of the rectangle, each independently. A line gets a
// street only if it holds a dead end facing the rectangle and no piece running along it stops the
// scan.
void cVQMZoneDeveloper::LayInJogStreets(const VQMRect<int>& rect, uint32 type)
{
    const int countX = mCountX, countZ = mCountZ;
    const int width = rect.x2 - rect.x1 + 1, depth = rect.z2 - rect.z1 + 1;
    const tJogLine lines[4] = {
        {rect.z1 > 0,
         {rect.x1, rect.z1 - 1},
         {1, 0},
         width,
         0,
         {3, 1},
         {rect.x1, rect.z1},
         {rect.x2, rect.z1}},
        {rect.z2 < countZ - 1,
         {rect.x1, rect.z2 + 1},
         {1, 0},
         width,
         2,
         {3, 1},
         {rect.x1, rect.z2},
         {rect.x2, rect.z2}},
        {rect.x1 > 0,
         {rect.x1 - 1, rect.z1},
         {0, 1},
         depth,
         3,
         {0, 2},
         {rect.x1, rect.z1},
         {rect.x1, rect.z2}},
        {rect.x2 < countX - 1,
         {rect.x2 + 1, rect.z1},
         {0, 1},
         depth,
         1,
         {0, 2},
         {rect.x2, rect.z1},
         {rect.x2, rect.z2}},
    };
    const uint32 mask = 1u << type;
    const auto runsAlong = [this](tStreetCell c, const tJogLine& line, const tAlongType& along)
    {
        return ExistsConnectionOfType(c.x, c.z, along.flag, line.alongSides[0], along.type) ||
               ExistsConnectionOfType(c.x, c.z, along.flag, line.alongSides[1], along.type);
    };
    for (const tJogLine& line : lines)
    {
        if (!line.exists)
            continue;
        bool deadEnd = false, stopped = false;
        tStreetCell c = line.first;
        for (int i = 0; i < line.cells && !stopped; ++i, c = c + line.step)
        {
            if (!ExistsNetworkOfType(c.x, c.z, mask))
                continue;
            int connected = 0, firstSide = -1;
            for (int side = 0; side < 4 && connected < 2; ++side)
                if (ExistsConnectionOfType(c.x, c.z, mask, side, type) && connected++ == 0)
                    firstSide = side;
            for (const tAlongType& along : kBlockingAlongTypes)
                stopped = stopped || runsAlong(c, line, along);
            if (stopped)
                break;
            // The single connection must point away from the rectangle. If z1 is 5, a piece on the
            // line z = 4 has to connect to the north, which leaves its open end towards the new
            // street at z = 5.
            if (connected == 1 && firstSide == line.deadEndSide)
                deadEnd = true;
            // A dirt road along the line also cancels the street, even when this same cell has
            // just counted as a dead end.
            stopped = runsAlong(c, line, kDirtRoadAlong);
        }
        if (!stopped && deadEnd)
            DrawStreet(line.streetFrom.x, line.streetFrom.z, line.streetTo.x, line.streetTo.z, true);
    }
}
