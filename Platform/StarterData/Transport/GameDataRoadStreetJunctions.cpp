#include "Platform/StarterData/Transport/GameDataRoadStreetJunctions.h"

#include "Platform/StarterData/Transport/GameDataPathSets.h"

#include <cstdio>

namespace
{
constexpr uint8 kAllEdges = 0b1111;
constexpr uint32 kStraightCrossing = 2;

// The edge word of a network crossing the masked edges straight.
uint32 EdgeWord(uint8 edges)
{
    uint32 word = 0;
    for (int edge = 0; edge < 4; ++edge)
        if (edges & (1u << edge))
            word |= kStraightCrossing << (8 * edge);
    return word;
}

// The edges a piece crossing pieceEdges unturned crosses after the quarter
// turns: each takes edge e to edge e + 1.
uint8 TurnedPieceEdges(uint8 pieceEdges, unsigned turns)
{
    return uint8(((pieceEdges << turns) | (pieceEdges >> (4 - turns))) & kAllEdges);
}

// The road piece and the quarter turns that make it cross the masked edges.
bool PieceForEdges(uint8 edges, uint32& pieceId, uint8& rotation)
{
    for (const GameDataFolder::tRoadPiece& piece : GameDataFolder::kRoadPieces)
        for (uint8 turns = 0; turns < 4; ++turns)
            if (TurnedPieceEdges(piece.mEdges, turns) == edges)
            {
                pieceId = piece.mId;
                rotation = turns;
                return true;
            }
    return false;
}
} // namespace

std::string GameDataFolder::RoadStreetIntersectionSolutionsText()
{
    std::string text = "[RoadStreetIntersectionSolutions]\n";
    int entry = 0;
    for (uint8 road = 1; road <= kAllEdges; ++road)
        for (uint8 street = 1; street <= kAllEdges; ++street)
        {
            uint32 pieceId = 0;
            uint8 rotation = 0;
            if ((road & street) || !PieceForEdges(uint8(road | street), pieceId, rotation))
                continue;
            char line[80];
            std::snprintf(line, sizeof line, "%d = 0x%08X, 0x%08X, 0x%X, %u, 0\n", ++entry,
                          unsigned(EdgeWord(road)), unsigned(EdgeWord(street)), unsigned(pieceId),
                          unsigned(rotation));
            text += line;
        }
    return text;
}
