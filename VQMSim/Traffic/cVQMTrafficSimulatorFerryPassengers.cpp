// The passengers a replayed route puts on the ferries, and the fares they pay.
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <algorithm>

namespace
{
using RouteCell = cVQMCompressedRouteReader::UncompressedData;
using Style = cIVQMPathFinder::TrafficApplicationStyle;

constexpr uint64 kMostPassengers = 0xFFFF;

// A busy period holds at the most a count can say rather than wrap round to
// a quiet one.
void AddPassengers(uint16& passengers, uint64 count)
{
    passengers = uint16(std::min(passengers + count, kMostPassengers));
}

// The way out, the way back, or both for a route that serves both.
void CountOnConnectionLink(cVQMTrafficSimulator::FerryNeighborConnectionLink* link, uint32 count, Style style)
{
    if (!link)
        return;
    if (style != cIVQMPathFinder::kTrafficOneWaySecondPlane)
        AddPassengers(link->mCurrentOutbound, count);
    if (style != cIVQMPathFinder::kTrafficOneWay)
        AddPassengers(link->mCurrentReturn, count);
}

// Beside the rectangle through one of its sides, not at a corner.
bool IsEdgeAdjacent(int x, int z, const VQMRect<int>& rect)
{
    const bool besideX = x == rect.x1 - 1 || x == rect.x2 + 1;
    const bool besideZ = z == rect.z1 - 1 || z == rect.z2 + 1;
    return besideX != besideZ;
}
} // namespace

cVQMTrafficSimulator::FerryTerminal*
cVQMTrafficSimulator::TerminalAt(const std::unordered_map<uint16, size_t>& index, int x, int z)
{
    // The lookup reads the list; the terminal found is this simulator's own.
    return const_cast<FerryTerminal*>(FindFerryTerminal(index, x, z));
}

cVQMTrafficSimulator::FerryTerminalLink* cVQMTrafficSimulator::FindTerminalLink(FerryTerminal& from,
                                                                                const FerryTerminal& to)
{
    const uint16 key = CellKey(to.mDepartureX, to.mDepartureZ);
    for (FerryTerminalLink& link : from.mTerminalLinks)
        if (link.mKey == key)
            return &link;
    return nullptr;
}

cVQMTrafficSimulator::FerryNeighborConnectionLink*
cVQMTrafficSimulator::FindConnectionLinkAt(FerryTerminal& terminal, int x, int z)
{
    for (FerryNeighborConnectionLink& link : terminal.mConnectionLinks)
        if ((link.mConnectionX == x && link.mConnectionZ == z) || (link.mInnerX == x && link.mInnerZ == z))
            return &link;
    return nullptr;
}

double cVQMTrafficSimulator::CountFerryFromOrigin(const RouteCell& first, const VQMRect<int>& origin,
                                                  uint32 count, Style style)
{
    if (IsEdgeAdjacent(first.x, first.z, origin))
        return 0.0;
    FerryTerminal* terminal = TerminalAt(mFerryArrivalIndex, first.x, first.z);
    if (!terminal)
        return 0.0;
    CountOnConnectionLink(FindConnectionLinkAt(*terminal, origin.x1, origin.z1), count, style);
    return double(count) * double(mTuning.mfFerryFare);
}

double cVQMTrafficSimulator::CountFerryCrossing(const RouteCell& cell, const RouteCell& next, uint32 count,
                                                Style style)
{
    if (!next.jumpFlag)
        return 0.0;
    FerryTerminal* terminal = TerminalAt(mFerryDepartureIndex, cell.x, cell.z);
    if (!terminal)
        return 0.0;
    const bool bothWays = style == cIVQMPathFinder::kTrafficRoundTrip;
    AddPassengers(terminal->mCurrentPassengers, bothWays ? 2 * uint64(count) : count);
    if (FerryTerminal* other = TerminalAt(mFerryArrivalIndex, next.x, next.z))
    {
        if (FerryTerminalLink* link = FindTerminalLink(*terminal, *other))
            AddPassengers(style == cIVQMPathFinder::kTrafficOneWaySecondPlane ? link->mCurrentReturn
                                                                              : link->mCurrentOutbound,
                          count);
        if (FerryTerminalLink* back = bothWays ? FindTerminalLink(*other, *terminal) : nullptr)
            AddPassengers(back->mCurrentReturn, count);
    }
    else
        CountOnConnectionLink(FindConnectionLinkAt(*terminal, next.x, next.z), count, style);
    return double(count) * double(mTuning.mfFerryFare);
}
