#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <span>
#include <string>

// The path sets of the road pieces in the network package: text resources
// by piece ID, with car and pedestrian paths both ways between every two edges a piece
// connects (and a turn back on a dead end), on the ground; junctions of
// three or four roads have stop points.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kPathSetType = 0x296678F7;
constexpr uint32 kPathSetGroup = 0x69668828;
constexpr int kCarPathType = 1;
// Car lanes keep this far from an edge's middle, the way in on one side and
// the way out on the other.
constexpr float kCarLaneOffset = 2.0f;

// A road piece of the tile rules and the edges it connects unturned, bit e
// for edge e.
struct tRoadPiece
{
    uint32 mId;
    uint8 mEdges;
};
// Straight, corner, T, cross and dead end.
constexpr tRoadPiece kRoadPieces[] = {
    {0x5D00, 0b0101}, {0x5D01, 0b0011}, {0x5D02, 0b0111}, {0x5D03, 0b1111}, {0x5D04, 0b0001}};

// The tile rules that lay a network's straight, corner, T, cross and
// dead-end pieces, given in that order with their edges, in all their turns.
std::string TileRulesText(std::span<const tRoadPiece, 5> pieces);
// One tile rule: a cell whose edges are the edge word's bytes (edge e in
// bits 8e to 8e + 7) takes the piece unturned, and, unless fixed, each turn
// and mirror image of the word takes the piece turned and mirrored alike.
// The text's header asks for those turns.
std::string TileRuleText(uint32 edgeWord, uint32 piece, bool fixed = false);
constexpr const char* kTileRulesHeader = "#Transmogrify\n";
// Where the network tools read tile rules: the instances by network type.
constexpr uint32 kTileRuleType = 0x0A5BCF4B;
constexpr uint32 kTileRuleGroup = 0xAA5BCF57;

// The path-set text of a piece connecting the edges: paths of the type
// between every two of them, each lane laneOffset metres to the right of an
// edge's middle (0: one lane both ways).
std::string PathSetText(uint8 edges, int pathType, float laneOffset);
// The car and pedestrian paths of a road piece connecting the edges; a T or a cross also
// has a stop point on the way in at each edge, which makes it an
// intersection with stop lights.
std::string RoadPathSetText(uint8 edges);
bool WriteRoadPathSets(cPackageWriter& package);
} // namespace GameDataFolder
