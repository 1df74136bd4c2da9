#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

#include <string>

// The path sets of the road pieces in the network package: text resources
// by piece ID, with car paths both ways between every two edges a piece
// connects (and a turn back on a dead end), on the ground.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kPathSetType = 0x296678F7;
constexpr uint32 kPathSetGroup = 0x69668828;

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

// The path-set text of a piece connecting the edges.
std::string RoadPathSetText(uint8 edges);
bool WriteRoadPathSets(cPackageWriter& package);
} // namespace GameDataFolder
