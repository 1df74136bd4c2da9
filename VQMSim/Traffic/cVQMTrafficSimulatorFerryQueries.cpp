// What the ferries' routes are, for the watercraft and the queries.
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Ferries/cVQMWaterPathFinder.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <algorithm>
#include <set>

namespace
{
// Works on both the terminal and the connection link lists. With a const list the result points to
// const. The pointer leads into the list itself, so it dies with that link; null means no link
// matched.
template <class Links, class Match> auto FindLink(Links& links, Match&& match)
{
    const auto found = std::find_if(links.begin(), links.end(), match);
    return found == links.end() ? nullptr : &*found;
}

// Reads the mLast counts, not the mCurrent ones that route replay is still adding to, so the
// answer holds steady while a new count builds up.
template <class Link> bool CarriedPassengers(const Link& link)
{
    return link.mLastOutbound != 0 || link.mLastReturn != 0;
}

// Null when there is no lot manager, so mpLotA and mpLotB in a route report can be null.
cIVQMLot* LotAt(int x, int z)
{
    return WL::spLotManager ? WL::spLotManager->GetLot(x, z, false) : nullptr;
}
} // namespace

// The result points into a link owned by a terminal and is null when no link fits. It must not be
// kept across a change to the terminals or a new routing, which swaps the vector's contents.
const std::vector<uint8>* cVQMTrafficSimulator::GetFerryRouteBetweenTiles(int x0, int z0, int x1,
                                                                          int z1) const
{
    const auto connectionAt = [](int x, int z)
    {
        return [x, z](const FerryNeighborConnectionLink& link)
        { return link.mConnectionX == x && link.mConnectionZ == z; };
    };
    // A start outside the city can only be a ferry connection, so the link is looked up on the
    // terminal at the far end and its way back is returned. If both ends lie outside, the terminal
    // lookup yields null and so does this.
    if (!IsInCity(x0, z0))
    {
        const FerryTerminal* terminal = FindFerryTerminal(mFerryArrivalIndex, x1, z1);
        const auto* link = terminal ? FindLink(terminal->mConnectionLinks, connectionAt(x0, z0)) : nullptr;
        return link ? &link->mRouteBack : nullptr;
    }
    // From here the trip starts in the city, so the start must be a departure cell; an arrival
    // cell is not found in this index.
    const FerryTerminal* terminal = FindFerryTerminal(mFerryDepartureIndex, x0, z0);
    if (!terminal)
        return nullptr;
    if (!IsInCity(x1, z1))
    {
        const auto* link = FindLink(terminal->mConnectionLinks, connectionAt(x1, z1));
        return link ? &link->mRoute : nullptr;
    }
    // Trips end at an arrival cell, but terminal links are keyed by the departure cell of the
    // other terminal, so the key is built from the terminal found and not from x1 and z1.
    if (const FerryTerminal* other = FindFerryTerminal(mFerryArrivalIndex, x1, z1))
    {
        const uint16 key = CellKey(other->mDepartureX, other->mDepartureZ);
        const auto* link = FindLink(terminal->mTerminalLinks,
                                    [key](const FerryTerminalLink& each) { return each.mKey == key; });
        return link ? &link->mRoute : nullptr;
    }
    // The end is in the city but is no terminal, so it may be the city cell just inside a
    // connection, which stands for that connection.
    const auto* link = FindLink(terminal->mConnectionLinks, [x1, z1](const FerryNeighborConnectionLink& each)
                                { return each.mInnerX == x1 && each.mInnerZ == z1; });
    return link ? &link->mRoute : nullptr;
}

// Two linked terminals give two routes, one from each one's own link. A neighbor connection gives
// only its outward route.
void cVQMTrafficSimulator::GetAllFerryRoutes(std::list<std::vector<uint8>>& routes) const
{
    routes.clear();
    for (const FerryTerminal& terminal : mFerryTerminals)
    {
        for (const FerryTerminalLink& link : terminal.mTerminalLinks)
            routes.push_back(link.mRoute);
        for (const FerryNeighborConnectionLink& link : terminal.mConnectionLinks)
            routes.push_back(link.mRoute);
    }
}

void cVQMTrafficSimulator::GetFerryRoutesInUse(std::list<FerryRouteInfo>& routes) const
{
    routes.clear();
    // Holds the departure keys of the terminals visited so far, in the same form as link.mKey.
    std::set<uint16> reported;
    for (const FerryTerminal& a : mFerryTerminals)
    {
        const uint16 keyOfA = CellKey(a.mDepartureX, a.mDepartureZ);
        reported.insert(keyOfA);
        for (const FerryTerminalLink& link : a.mTerminalLinks)
        {
            // A pair is reported once, from the terminal met first.
            if (!CarriedPassengers(link) || reported.count(link.mKey))
                continue;
            FerryRouteInfo& info = routes.emplace_back();
            info.mpLotA = LotAt(a.mLotX, a.mLotZ);
            info.mFerryType = a.mFerryType;
            info.mOutboundAToB = link.mLastOutbound;
            info.mReturnAToB = link.mLastReturn;
            info.mRouteAToB = link.mRoute;
            // The key carries x in its high byte and z in its low byte: 0x0A14 is cell (10, 20).
            const FerryTerminal* b =
                FindFerryTerminal(mFerryDepartureIndex, link.mKey >> 8, link.mKey & 0xFF);
            // The entry is already in the list, so it stays there with only its A side filled.
            if (!b)
                continue;
            info.mpLotB = LotAt(b->mLotX, b->mLotZ);
            if (const auto* back = FindLink(b->mTerminalLinks, [keyOfA](const FerryTerminalLink& each)
                                            { return each.mKey == keyOfA; }))
            {
                info.mOutboundBToA = back->mLastOutbound;
                info.mReturnBToA = back->mLastReturn;
                info.mRouteBToA = back->mRoute;
            }
        }
        for (const FerryNeighborConnectionLink& link : a.mConnectionLinks)
        {
            if (!CarriedPassengers(link))
                continue;
            FerryRouteInfo& info = routes.emplace_back();
            info.mpLotA = LotAt(a.mLotX, a.mLotZ);
            info.mFerryType = a.mFerryType;
            // The far end is no terminal with counts of its own, so the link's single pair of
            // counts is given for both directions.
            info.mOutboundAToB = info.mOutboundBToA = link.mLastOutbound;
            info.mReturnAToB = info.mReturnBToA = link.mLastReturn;
            info.mRouteAToB = link.mRoute;
            info.mRouteBToA = link.mRouteBack;
            info.mbToNeighbor = true;
            info.mConnectionX = link.mConnectionX;
            info.mConnectionZ = link.mConnectionZ;
        }
    }
}

// The search writes to a local vector, so the caller's route keeps its old contents when there is
// no path finder or no path.
void cVQMTrafficSimulator::GetWaterRoute(int x0, int z0, int x1, int z1, std::vector<uint8>& route)
{
    int length = 0;
    std::vector<uint8> found;
    if (mpWaterPathFinder && mpWaterPathFinder->FindPath(x0, z0, x1, z1, length, &found, nullptr))
        route.swap(found);
}
