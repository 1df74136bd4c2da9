#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Platform/StarterData/Transport/GameDataNetworkLooks.h"

#include <vector>

// The avenue and the highway of the generated data folder, in the network
// package: roads two cells wide, each cell one carriageway. Every shape a
// cell of them can take (running through, ending, alone, crossing or
// meeting another) is a piece of its own, with its tile rule in every turn,
// its roadway texture and its car paths, and on the avenue its pavements'
// paths, between the edges it crosses.
namespace GameDataFolder
{
class cPackageWriter;

// A piece and the edges it crosses unturned: edge byte e of the word holds 2
// where the road runs on across edge e, 4 where the edge joins the road's
// other carriageway, 0 where the road does not cross it.
struct tWidePiece
{
    uint32 mId;
    uint32 mEdgeWord;
};

struct tWideNetwork
{
    uint32 type;
    // The complex and the simple tile-rule resources.
    uint32 ruleInstances[2];
    uint32 firstPiece;
    tRoadwayLook look;
    bool pavements;
};

// Pieces lie this far apart in ID, so that the variations of one piece's
// texture (16 IDs on for each) never reach the next piece's.
constexpr uint32 kWidePieceStep = 0x100;
constexpr tWideNetwork kAvenueNetwork{
    6, {14, 13}, 0x0D4E0001, {0xFF4C4C4C, 0xFFB4B0A8, 0xFFF0F0F0, 0xFFE8C820}, true};
constexpr tWideNetwork kHighwayNetwork{
    2, {2, 1}, 0x0D4E4001, {0xFF383A3C, 0xFFA0A098, 0xFFF0F0F0, 0xFFF0B820}, false};

// The network's pieces, one for each shape up to turns and mirror images.
std::vector<tWidePiece> WidePieces(const tWideNetwork& network);

// Writes both networks' rules, textures and paths into the open package;
// false when one could not be written.
bool WriteWideNetworks(cPackageWriter& package);
} // namespace GameDataFolder
