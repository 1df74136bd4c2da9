#pragma once
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"

#include <array>

// The vocabulary every network piece, tool and simulator shares: per-type
// tables indexed by cIVQMNetworkManager::eNetworkType, the network-flag word,
// the edge-word masks and the road dressing tables. All compiled in.

inline constexpr int kNetworkTypeCount = cIVQMNetworkManager::kNetworkTypeCount;

template <class T> using tPerNetworkType = std::array<T, kNetworkTypeCount>;

inline constexpr tPerNetworkType<const char*> kNetworkTypeNames = {
    "Road",   "Rail",      "Highway",  "Street",     "Pipe",     "PowerLine",    "Avenue",
    "Subway", "LightRail", "Monorail", "OneWayRoad", "DirtRoad", "GroundHighway"};

inline constexpr tPerNetworkType<uint32> kFlagForNetworkType = {
    0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040, 0x0080, 0x0100, 0x0200, 0x0400, 0x0800, 0x1000};

// The exemplar instance each type's tool reads its placement data from; 0: none.
inline constexpr tPerNetworkType<uint32> kNetworkPlacementExemplarIDs = {
    0x0781214F, 0x0814E612, 0xA8433F6B, 0x492A03A3, 0x095117DB, 0x00000000, 0x2B730A17,
    0x0A367CA7, 0xCB79E089, 0xEBE08882, 0x8BDA0C2B, 0xEBE08CDA, 0x0BE08C87};

inline constexpr tPerNetworkType<uint32> kNetworkTypeToNeighborConnectionType = {2, 1, 3,  0, 5,  4, 8,
                                                                                 6, 7, 11, 0, 10, 12};

// Bit k: the type carries traffic of transit kind k.
inline constexpr tPerNetworkType<uint32> kNetworkManagerTypeToTransitNetworkType = {3, 4,  2,  3, 0, 0, 3,
                                                                                    8, 16, 32, 3, 3, 2};

inline constexpr tPerNetworkType<uint32> kNetworkDragSound = {
    0x495A6C6E, 0x495A6C6E, 0x495A6C6E, 0x495A6C6E, 0x495A6C6E, 0x495A6C6E, 0x495A6C6E,
    0x495A6C6E, 0x495A6C6E, 0x495A6C6E, 0x495A6C6E, 0x495A6C6E, 0x495A6C6E};
inline constexpr tPerNetworkType<uint32> kNetworkDragErrorSound = {
    0x495A6D86, 0x495A6D86, 0x495A6D86, 0x495A6D86, 0x495A6D86, 0x495A6D86, 0x495A6D86,
    0x495A6D86, 0x495A6D86, 0x495A6D86, 0x495A6D86, 0x495A6D86, 0x495A6D86};
inline constexpr tPerNetworkType<uint32> kNetworkPlopSound = {
    0x6A5EC1D8, 0x6A5EC1AE, 0x6A5EC1D8, 0x6A5EC1D8, 0x8A5EC185, 0x0A5EC4F2, 0x6A5EC1D8,
    0x0A5EC22A, 0x6A5EC1AE, 0x6A5EC1AE, 0x6A5EC1D8, 0x6A5EC1D8, 0x6A5EC1D8};

// Sets of network types.
inline constexpr uint32 kNetworkMaskSurfaceTransport = 0x1F4F; // all but Pipe, PowerLine and Subway
inline constexpr uint32 kNetworkMaskVisibleTraffic = 0x1FCF;   // surface transport and Subway
inline constexpr uint32 kNetworkMaskRaised = 0x0304;           // Highway, LightRail, Monorail
inline constexpr uint32 kNetworkMaskUndergroundRefit = 0x0090; // Pipe, Subway
inline constexpr uint32 kNetworkMaskOtherConnections = 0x00B0; // Pipe, PowerLine, Subway
inline constexpr uint32 kNetworkMaskAllTypes = 0x1FFF;

// The minor-type bits of the four edge bytes of an edge word.
inline constexpr uint32 kEdgeWordMinorTypeBits = 0xF8F8F8F8;

// The network-flag word above the type bits.
inline constexpr uint32 kNetworkFlagPathConnectionsValid = 0x00002000;
inline constexpr uint32 kNetworkFlagTranslucent = 0x00004000;
inline constexpr uint32 kNetworkFlagLightingValid = 0x00008000;
inline constexpr uint32 kNetworkFlagPipeDistressed = 0x00010000;
inline constexpr uint32 kNetworkFlagPipeBurst = 0x00020000;
inline constexpr uint32 kNetworkFlagBridge = 0x00040000;
inline constexpr uint32 kNetworkFlagTunnel = 0x00080000;
inline constexpr uint32 kNetworkFlagIntersectionPart = 0x00100000;
inline constexpr uint32 kNetworkFlagConnectionNode = 0x00200000;
inline constexpr uint32 kNetworkFlagImmovable = 0x00400000;
inline constexpr uint32 kNetworkFlagStructure = 0x00800000;
inline constexpr uint32 kNetworkFlagQuadFlipped = 0x01000000;
inline constexpr uint32 kNetworkFlagDrawFirstTriangle = 0x02000000;
inline constexpr uint32 kNetworkFlagDrawSecondTriangle = 0x04000000;
inline constexpr uint32 kNetworkFlagCoversWholeCell = 0x08000000;
inline constexpr uint32 kNetworkFlagUsable = 0x10000000;
inline constexpr uint32 kNetworkFlagLit = 0x20000000;
inline constexpr uint32 kNetworkFlagSupportStructure = 0x40000000;
inline constexpr uint32 kNetworkFlagPreview = 0x80000000;
// A piece's or a rule's rotation byte: quarter turns in the low bits,
// mirrored when the top bit is set.
inline constexpr uint8 kRotationFlipBit = 0x80;
inline constexpr uint8 kRotationTurnBits = 0x7F;

// A new piece draws both triangles and is nothing else yet.
inline constexpr uint32 kNetworkFlagsOfNewPiece =
    kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle;

// Road dressing by zone type (16 rows) and wealth (0 to 3).
inline constexpr int kNetworkDressingZoneTypes = 16;
inline constexpr std::array<std::array<uint32, 4>, kNetworkDressingZoneTypes> kNetworkUnderTextureId = {{
    {0, 0x08100000, 0x08200000, 0x08300000},          // 0
    {0x08200000, 0x08100000, 0x08200000, 0x08300000}, // 1
    {0x08200000, 0x08100000, 0x08200000, 0x08300000}, // 2
    {0x08200000, 0x08100000, 0x08200000, 0x08300000}, // 3
    {0x08200000, 0x08100000, 0x08200000, 0x08300000}, // 4
    {0x08200000, 0x08100000, 0x08200000, 0x08300000}, // 5
    {0x08200000, 0x08100000, 0x08200000, 0x08300000}, // 6
    {0x08400000, 0x08400000, 0x08400000, 0x08400000}, // 7
    {0x08200000, 0x08100000, 0x08200000, 0x08200000}, // 8
    {0x08200000, 0x08100000, 0x08200000, 0x08200000}, // 9
    {0x08200000, 0x08100000, 0x08200000, 0x08300000}, // 10
    {0x08200000, 0x08100000, 0x08200000, 0x08300000}, // 11
    {0x08200000, 0x08100000, 0x08200000, 0x08300000}, // 12
    {0x08200000, 0x08100000, 0x08200000, 0x08300000}, // 13
    {0x08400000, 0x08400000, 0x08400000, 0x08400000}, // 14
    {0x08200000, 0x08100000, 0x08200000, 0x08300000}, // 15
}};
// Indexed by max(wealth - 1, 0): wealth 0 and 1 share the first entry.
inline constexpr std::array<std::array<uint8, 3>, kNetworkDressingZoneTypes> kNetworkVariationTable = {{
    {0, 0, 0},
    {1, 2, 3},
    {4, 5, 6},
    {4, 5, 6},
    {1, 2, 3},
    {4, 5, 6},
    {4, 5, 6},
    {7, 7, 7},
    {1, 1, 2},
    {1, 1, 2},
    {1, 1, 1},
    {1, 1, 1},
    {1, 1, 1},
    {1, 1, 1},
    {7, 7, 7},
    {1, 1, 1},
}};

namespace nVQMNetworks
{
// Higher wins where several types meet in one cell.
inline constexpr tPerNetworkType<uint32> kNetworkMultitypePriority = {3, 5, 6, 2, 1, 0, 4, 1, 7, 7, 3, 0, 5};

// The neighbour across edge e: edge 0 faces -x, 1 -z, 2 +x, 3 +z.
inline constexpr std::array<int, 4> kNextX = {-1, 0, 1, 0};
inline constexpr std::array<int, 4> kNextZ = {0, -1, 0, 1};

// An edge word holds one byte per edge: bits 0 to 2 the major type, the bit
// of value 4 the group marker. These give 4-bit masks, bit i for edge i.
constexpr uint32 EdgeMask(uint32 edgeWord, uint32 byteBits)
{
    uint32 mask = 0;
    for (int edge = 0; edge < 4; ++edge)
        if ((edgeWord >> (8 * edge)) & byteBits)
            mask |= 1u << edge;
    return mask;
}
constexpr uint32 ActiveEdges(uint32 edgeWord)
{
    return EdgeMask(edgeWord, 0x07);
}
constexpr uint32 ActiveEdgesNoGroup(uint32 edgeWord)
{
    return EdgeMask(edgeWord, 0x03);
}
constexpr uint32 GroupedEdges(uint32 edgeWord)
{
    return EdgeMask(edgeWord, 0x04);
}
} // namespace nVQMNetworks
