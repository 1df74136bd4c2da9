#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <list>
#include <memory_resource>
#include <vector>

class cIVQMNetworkOccupant;
class cIVQMPropOccupant;
class cVQMTrafficAutomaton;

// The records of the city's traffic network map, plain so that the traffic
// automata, built before the map's library, can read tiles and
// intersections.
namespace VQMTrafficNetworkMapTypes
{
// Populate layers 1 to 12 keep a lane-statistics vector each; every other
// layer shares the first.
inline constexpr uint32 kLaneTickLayers = 12;
// Counts stop here rather than wrap.
inline constexpr uint16 kMaxAutomataCount = 0xFFFF;

// The statistics of one path through a piece, for one populate layer. The
// key is the path key with the lane bits clear.
struct LaneTickEntry
{
    uint32 key = 0;
    float laneTick = 0.0f;
    float autosPerSecond = 0.0f;
    uint16 count = 0;
};

// The statistics of one path type on a piece, over all its paths.
struct FrequencyEntry
{
    int32 type = 0;
    float autosPerSecond = 0.0f;
    uint16 count = 0;
};

// Whether traffic entering an intersection at one edge may go.
struct IntersectionInfo
{
    // 0 none, 1 stop sign, 2 stop light, 3 rail crossing.
    uint32 control = 0;
    uint8 go = 0;
    // Set once a green light has less than its amber time left.
    uint8 amber = 0;
    float greenTime = 0.0f;
    float redTime = 0.0f;
    // The seconds left in a stop light's current phase.
    float timer = 0.0f;
};

// The edge records of one intersection piece, with the props that show
// them and the trains that hold its crossing (one reference each).
struct IntersectionArray
{
    IntersectionInfo edges[4];
    uint8 reserved = 0;
    std::vector<cIVQMPropOccupant*> props;
    // The train with right of way first.
    std::list<cVQMTrafficAutomaton*> trains;
    bool changed = false;
};

// The junction path keys entering at each edge of a piece, and the one set.
struct TrainJunctionArray
{
    std::vector<uint32> keys[4];
    uint16 current[4] = {};
};
} // namespace VQMTrafficNetworkMapTypes

// One usable network piece in one cell: the piece (one reference), the lane
// statistics the automata keep on it, the traffic automata on it (one
// reference each, the latest entered first) and its neighbourhood estimates.
// A piece covering several cells has an independent record in each.
struct tVQMTrafficTileInfo
{
    cIVQMNetworkOccupant* piece = nullptr;
    // The lists take their storage from one resource; the map makes its
    // tiles from the same one, so that a read record's tiles and lists share
    // a few large blocks.
    using LaneTicks = std::pmr::vector<std::pmr::vector<VQMTrafficNetworkMapTypes::LaneTickEntry>>;
    using Frequencies = std::pmr::vector<VQMTrafficNetworkMapTypes::FrequencyEntry>;

    tVQMTrafficTileInfo() = default;
    explicit tVQMTrafficTileInfo(std::pmr::memory_resource* from) : laneTicks(from), frequencies(from) {}

    // Indexed by populate layer - 1 for layers 1 to 12, else 0; grown on
    // demand.
    LaneTicks laneTicks;
    Frequencies frequencies;
    std::list<cVQMTrafficAutomaton*> automata;
    uint32 zoneClassMask = 0;
    uint32 wealthMask = 0;
    uint32 purposeMask = 0;
    // Per edge.
    uint16 occupancy[4] = {};
    // By entry edge, then exit edge.
    uint16 flow[4][4] = {};
    // The next record of the same cell.
    tVQMTrafficTileInfo* next = nullptr;
};
