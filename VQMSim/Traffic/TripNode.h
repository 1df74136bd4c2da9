#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Utility/VQMRouteEdges.h"

// One search state of the path finder: a cell, a travel type, the edge the
// trip came in through and the edge it had entered the cell before through.
// Nodes live in the pages of TripNodeStore and are never freed singly.
struct TripNode
{
    // The key (trip location): bits 0-7 z, 8-15 x, 16-23 travel type,
    // 24-25 entry edge, 26-27 the parent's entry edge, bit 28 a start node,
    // bit 31 an off-map state. An off-map state keeps the city cell beside
    // it; its entry edge is the edge leading out of that cell.
    static constexpr uint32 kStartBit = 1u << 28;
    static constexpr uint32 kOffMapBit = 1u << 31;

    static uint32 MakeTripLocation(int x, int z, uint8 travelType, uint8 entryEdge, uint8 parentEntryEdge,
                                   bool offMap)
    {
        return uint32(z & 0xFF) | (uint32(x & 0xFF) << 8) | (uint32(travelType) << 16) |
               (uint32(entryEdge & 3) << 24) | (uint32(parentEntryEdge & 3) << 26) |
               (offMap ? kOffMapBit : 0);
    }
    // The travel type and the cell, outside the city for an off-map state.
    static void ParseTripLocation(uint32 key, uint8& travelType, int& x, int& z)
    {
        travelType = uint8(key >> 16);
        x = int((key >> 8) & 0xFF);
        z = int(key & 0xFF);
        if (key & kOffMapBit)
        {
            const uint8 edge = uint8((key >> 24) & 3);
            x += kDX[edge];
            z += kDZ[edge];
        }
    }
    bool IsOffMap() const { return (key & kOffMapBit) != 0; }
    // The edge the parent's cell was entered through, kept in the key: every
    // parent the node is given is one of that key's.
    uint8 ParentEntryEdge() const { return uint8((key >> 26) & 3); }

    TripNode* parent;
    uint32 key;
    float cost;
    // cost + estimate x heuristic weight: the open list's order.
    float score;
    // The number the open list gave the node when it was last pushed.
    uint32 openListNumber;
    int16 x;
    int16 z;
    bool inOpenList;
    // Kept out of the open list for the call: its expansion would offer
    // nothing new (TripParkedNodes).
    bool parked;
    uint8 entryEdge;
    uint8 travelType;
};
