#include "Platform/StarterData/Transport/GameDataPathSets.h"

#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <bit>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using GameDataFolder::kCarLaneOffset;
using GameDataFolder::kCarPathType;
constexpr int kPedestrianPaths = 2;
// People walk near the edges of the road, where a sidewalk would be.
constexpr float kPedestrianLaneOffset = 6.5f;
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

// Where cars coming in by the edge wait for the junction's light: on their
// lane at the edge, for any way out.
std::string StopPointLines(int pathType, float laneOffset, int entry)
{
    return "1\n" + std::to_string(pathType) + "\n0\n" + std::to_string(entry) + "\n255\n" +
           PointLine(LaneEnd(entry, 1.0f, laneOffset));
}

struct tLaneKind
{
    int pathType;
    float laneOffset;
    // Pedestrian paths are written one way only: the reader adds each
    // one's way back.
    bool readBothWays = false;
};

// Paths of each kind between every two edges the piece connects; stop
// points, when asked for, on the first kind's lanes.
std::string PathSetTextOf(uint8 edges, std::initializer_list<tLaneKind> kinds, bool stops)
{
    std::string paths;
    int count = 0;
    for (const tLaneKind& kind : kinds)
        for (int entry = 0; entry < 4; ++entry)
            for (int exit = 0; exit < 4; ++exit)
            {
                const bool connected = (edges >> entry) & (edges >> exit) & 1;
                // Only a dead end turns back.
                if (connected && (entry != exit || edges == (1u << entry)) &&
                    !(kind.readBothWays && exit < entry))
                {
                    paths += PathLines(kind.pathType, kind.laneOffset, entry, exit);
                    ++count;
                }
            }
    int stopCount = 0;
    for (int entry = 0; stops && entry < 4; ++entry)
        if ((edges >> entry) & 1)
        {
            paths += StopPointLines(kinds.begin()->pathType, kinds.begin()->laneOffset, entry);
            ++stopCount;
        }
    return "VQMPATHS\n1.2\n" + std::to_string(count) + "\n" + std::to_string(stopCount) + "\n0\n" + paths;
}
} // namespace

std::string GameDataFolder::TileRuleText(uint32 edgeWord, uint32 piece, bool fixed)
{
    // An edge's value is its minor type in tens and its major type in units.
    std::string text = fixed ? "notrans\n1" : "1";
    for (int edge = 0; edge < 4; ++edge)
    {
        const uint32 edgeByte = edgeWord >> (8 * edge) & 0xFF;
        text += "," + std::to_string(edgeByte / 8 * 10 + edgeByte % 8);
    }
    char solution[32];
    std::snprintf(solution, sizeof solution, "\n3,0,0x%X,0,0\n", unsigned(piece));
    return text + solution;
}

std::string GameDataFolder::TileRulesText(std::span<const tRoadPiece, 5> pieces)
{
    // The cross keeps its own shape: nothing turns it into another piece.
    constexpr size_t kCross = 3;
    std::string text = kTileRulesHeader;
    for (size_t index = 0; index < pieces.size(); ++index)
    {
        uint32 edgeWord = 0;
        for (int edge = 0; edge < 4; ++edge)
            if (pieces[index].mEdges >> edge & 1)
                edgeWord |= 2u << (8 * edge);
        text += TileRuleText(edgeWord, pieces[index].mId, index == kCross);
    }
    return text;
}

std::string GameDataFolder::PathSetText(uint8 edges, int pathType, float laneOffset)
{
    return PathSetTextOf(edges, {{pathType, laneOffset}}, false);
}

std::string GameDataFolder::RoadPathSetText(uint8 edges)
{
    // Where three or four roads meet, the junction is an intersection: its
    // stop points give it stop lights.
    return PathSetTextOf(edges,
                         {{kCarPathType, kCarLaneOffset}, {kPedestrianPaths, kPedestrianLaneOffset, true}},
                         std::popcount(edges) >= 3);
}

bool GameDataFolder::WriteRoadPathSets(cPackageWriter& package)
{
    for (const tRoadPiece& piece : kRoadPieces)
        if (!package.Raw({kPathSetType, kPathSetGroup, piece.mId}, RoadPathSetText(piece.mEdges)))
            return false;
    return true;
}
