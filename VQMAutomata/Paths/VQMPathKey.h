#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The 32-bit key of a path-set record: record kind in bits 28 to 31, path
// type in 24 to 27, lane in 16 to 23, entry edge in 8 to 15, exit edge in 0
// to 7. Edge 255 is no edge in a record and any edge in a query.
namespace VQMPathKey
{
inline constexpr uint8 kNoEdge = 255;
inline constexpr uint8 kAnyLane = 255;
inline constexpr uint32 kKindPath = 0;
inline constexpr uint32 kKindStopPoint = 1;
// A stop point of the other driving side: kept in a template, never active.
inline constexpr uint32 kKindOtherSideStopPoint = 2;

constexpr uint32 Make(uint32 kind, uint32 type, uint32 lane, uint32 entry, uint32 exit)
{
    return (kind << 28) | ((type & 0xF) << 24) | ((lane & 0xFF) << 16) | ((entry & 0xFF) << 8) |
           (exit & 0xFF);
}
constexpr uint32 Kind(uint32 key)
{
    return key >> 28;
}
constexpr uint32 Type(uint32 key)
{
    return (key >> 24) & 0xF;
}
constexpr uint8 Lane(uint32 key)
{
    return uint8(key >> 16);
}
constexpr uint8 Entry(uint32 key)
{
    return uint8(key >> 8);
}
constexpr uint8 Exit(uint32 key)
{
    return uint8(key);
}
constexpr uint32 WithLane(uint32 key, uint32 lane)
{
    return (key & 0xFF00FFFFu) | ((lane & 0xFF) << 16);
}
constexpr uint32 WithEdges(uint32 key, uint32 entry, uint32 exit)
{
    return (key & 0xFFFF0000u) | ((entry & 0xFF) << 8) | (exit & 0xFF);
}
constexpr bool IsRegularPath(uint32 key)
{
    return Kind(key) == kKindPath;
}
// An edge of a query matches a record's edge; 255 in the query matches any.
constexpr bool EdgeMatches(uint8 query, uint8 recorded)
{
    return query == kNoEdge || query == recorded;
}
} // namespace VQMPathKey
