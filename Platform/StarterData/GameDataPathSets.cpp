#include "Platform/StarterData/GameDataPathSets.h"

#include "Platform/StarterData/GameDataPackageWriter.h"

#include <cstdio>
#include <vector>

namespace
{
constexpr int kCarPaths = 1;
constexpr int kPedestrianPaths = 2;
// Car lanes keep this far from an edge's middle, the way in on one side and
// the way out on the other; walkers keep to the road's sides.
constexpr float kCarLaneOffset = 2.0f;
constexpr float kWalkwayOffset = 6.0f;
constexpr float kHalfCell = 8.0f;

struct tGroundPoint
{
    float mX;
    float mZ;
};

// Where a lane meets the edge: side +1 the way in, -1 the way out.
tGroundPoint LaneEnd(int edge, float side, float laneOffset)
{
    const float sign = edge < 2 ? -1.0f : 1.0f;
    const float along = side * laneOffset * (edge == 0 || edge == 3 ? 1.0f : -1.0f);
    return edge % 2 == 0 ? tGroundPoint{sign * kHalfCell, along} : tGroundPoint{along, sign * kHalfCell};
}

// A point line: x, the negated z and the height.
std::string PointLine(const tGroundPoint& point)
{
    char line[64];
    std::snprintf(line, sizeof line, "%g,%g,0\n", point.mX, point.mZ == 0.0f ? 0.0f : -point.mZ);
    return line;
}

std::string PathLines(int pathType, float laneOffset, int entry, int exit)
{
    const std::vector<tGroundPoint> points = {
        LaneEnd(entry, 1.0f, laneOffset), {0, 0}, LaneEnd(exit, -1.0f, laneOffset)};
    std::string text = std::to_string(pathType) + "\n0\n" + std::to_string(entry) + "\n" +
                       std::to_string(exit) + "\n0\n" + std::to_string(points.size()) + "\n";
    for (const tGroundPoint& point : points)
        text += PointLine(point);
    return text;
}

struct tPathLines
{
    std::string mText;
    int mCount = 0;
};

// Paths of the type between every two edges the piece connects.
tPathLines PathsBetweenEdges(uint8 edges, int pathType, float laneOffset)
{
    tPathLines paths;
    for (int entry = 0; entry < 4; ++entry)
        for (int exit = 0; exit < 4; ++exit)
        {
            const bool connected = (edges >> entry) & (edges >> exit) & 1;
            // Only a dead end turns back.
            if (connected && (entry != exit || edges == (1u << entry)))
            {
                paths.mText += PathLines(pathType, laneOffset, entry, exit);
                ++paths.mCount;
            }
        }
    return paths;
}

std::string PathSetFile(int count, const std::string& paths)
{
    return "VQMPATHS\n1.2\n" + std::to_string(count) + "\n0\n0\n" + paths;
}
} // namespace

std::string GameDataFolder::TileRulesText(std::span<const tRoadPiece, 5> pieces)
{
    // The cross keeps its own shape: nothing turns it into another piece.
    constexpr size_t kCross = 3;
    std::string text = "#Transmogrify\n";
    for (size_t index = 0; index < pieces.size(); ++index)
    {
        const uint8 edges = pieces[index].mEdges;
        char rule[96];
        std::snprintf(rule, sizeof rule, "%s1,%d,%d,%d,%d\n3,0,0x%X,0,0\n",
                      index == kCross ? "notrans\n" : "", edges & 1 ? 2 : 0, edges & 2 ? 2 : 0,
                      edges & 4 ? 2 : 0, edges & 8 ? 2 : 0, unsigned(pieces[index].mId));
        text += rule;
    }
    return text;
}

std::string GameDataFolder::PathSetText(uint8 edges, int pathType, float laneOffset)
{
    const tPathLines paths = PathsBetweenEdges(edges, pathType, laneOffset);
    return PathSetFile(paths.mCount, paths.mText);
}

std::string GameDataFolder::RoadPathSetText(uint8 edges)
{
    const tPathLines cars = PathsBetweenEdges(edges, kCarPaths, kCarLaneOffset);
    const tPathLines walkers = PathsBetweenEdges(edges, kPedestrianPaths, kWalkwayOffset);
    return PathSetFile(cars.mCount + walkers.mCount, cars.mText + walkers.mText);
}

bool GameDataFolder::WriteRoadPathSets(cPackageWriter& package)
{
    for (const tRoadPiece& piece : kRoadPieces)
        if (!package.Raw({kPathSetType, kPathSetGroup, piece.mId}, RoadPathSetText(piece.mEdges)))
            return false;
    return true;
}
