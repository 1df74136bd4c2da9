/*
 * Works out the shapes a carriageway cell can take from the values 0, 2 and 4 on its four edges,
 * and writes the tile rules, textures and paths of the avenue and the highway. WidePieces keeps
 * one edge word for each set of turns and mirror images and numbers it; WriteNetwork then writes a
 * texture and a path set per piece while gathering the rule text, which goes out last. The first
 * failed write ends the run.
 */
#include "Platform/StarterData/Transport/GameDataWideNetworks.h"

#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Transport/GameDataPathSets.h"

#include <algorithm>
#include <string>

namespace GameDataFolder
{
namespace
{
constexpr uint8 kEdgeValues[] = {0, 2, 4};

// A quarter turn moves each edge's byte to the next edge.
uint32 Turned(uint32 word)
{
    // Edge 0 is the lowest byte: 0x00000002 becomes 0x00000200, and edge 3's byte wraps round to
    // edge 0.
    return word << 8 | word >> 24;
}

// Mirrored across x, edges 0 and 2 change places.
uint32 Mirrored(uint32 word)
{
    return (word & 0xFF00FF00) | (word & 0xFF) << 16 | (word >> 16 & 0xFF);
}

// The word's smallest turn or mirror image stands for them all.
uint32 Canonical(uint32 word)
{
    uint32 smallest = word;
    // Four turns of the word and four of its mirror image: 0x02000000 comes out as 0x00000002.
    for (uint32 candidate : {word, Mirrored(word)})
        for (int turn = 0; turn < 4; ++turn, candidate = Turned(candidate))
            smallest = std::min(smallest, candidate);
    return smallest;
}

// The edges with a straight connection, bit e for edge e.
uint8 RunningEdges(uint32 word)
{
    // 0x00020402 gives 0b0101: edge 1 holds 4, a join to the other carriageway, and sets no bit.
    uint8 edges = 0;
    for (int edge = 0; edge < 4; ++edge)
        if ((word >> (8 * edge) & 0x7) == 2)
            edges |= uint8(1u << edge);
    return edges;
}

bool WriteNetwork(cPackageWriter& package, const tWideNetwork& network)
{
    const std::vector<tWidePiece> pieces = WidePieces(network);
    std::string rules = kTileRulesHeader;
    for (const tWidePiece& piece : pieces)
    {
        rules += TileRuleText(piece.mEdgeWord, piece.mId);
        const uint8 edges = RunningEdges(piece.mEdgeWord);
        const std::string paths =
            network.pavements ? RoadPathSetText(edges) : PathSetText(edges, kCarPathType, kCarLaneOffset);
        if (!WriteRoadwayTexture(package, piece.mId, piece.mEdgeWord, network.look) ||
            !package.Raw({kPathSetType, kPathSetGroup, piece.mId}, paths))
            return false;
    }
    for (const uint32 instance : network.ruleInstances)
        if (!package.Raw({kTileRuleType, kTileRuleGroup, instance}, rules))
            return false;
    return true;
}
} // namespace

std::vector<tWidePiece> WidePieces(const tWideNetwork& network)
{
    std::vector<tWidePiece> pieces;
    uint32 id = network.firstPiece;
    for (uint8 e3 : kEdgeValues)
        for (uint8 e2 : kEdgeValues)
            for (uint8 e1 : kEdgeValues)
                for (uint8 e0 : kEdgeValues)
                {
                    const uint32 word = uint32(e3) << 24 | uint32(e2) << 16 | uint32(e1) << 8 | e0;
                    // Words rise through the loops, so 0x2 takes firstPiece and 0x4 takes
                    // firstPiece + 0x100. Twenty words pass; other edge values or another loop
                    // order would renumber the pieces.
                    if (word != 0 && Canonical(word) == word)
                    {
                        pieces.push_back({id, word});
                        id += kWidePieceStep;
                    }
                }
    return pieces;
}

bool WriteWideNetworks(cPackageWriter& package)
{
    return WriteNetwork(package, kAvenueNetwork) && WriteNetwork(package, kHighwayNetwork);
}
} // namespace GameDataFolder
