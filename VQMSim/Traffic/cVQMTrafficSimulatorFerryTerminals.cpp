// Ferry terminals: found on their lots by three marker props, linked by
// water to the other terminals of their type and to the ferry connections.
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMRouteEdges.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Ferries/cVQMWaterPathFinder.h"
#include "VQMSim/Traffic/cVQMOccupantsInCells.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <algorithm>

namespace
{
// While mCyclePhase has this value the two ferry cursors are walking the terminal list, and
// removing a terminal has to move them.
constexpr uint32 kCycleStateFerryRoutes = 19;
} // namespace

// Keeps an existing finder, so repeated calls neither leak one nor take a second reference. Until
// this has run, terminals can be added but get no links, because each routing step treats a
// missing finder as no path.
void cVQMTrafficSimulator::CreateWaterPathFinder()
{
    if (mpWaterPathFinder)
        return;
    mpWaterPathFinder = new cVQMWaterPathFinder();
    mpWaterPathFinder->AddRef();
    mpWaterPathFinder->Init();
}

void cVQMTrafficSimulator::ReleaseWaterPathFinder()
{
    if (!mpWaterPathFinder)
        return;
    // Shutdown has to come first, since Release may destroy the finder.
    mpWaterPathFinder->Shutdown();
    mpWaterPathFinder->Release();
    mpWaterPathFinder = nullptr;
}

// Adds a terminal only when the lot's building has a supported ferry type, that type is below its
// limit and all the markers are found. Nothing is stored before those checks pass, so a refused
// lot leaves the list and the indexes untouched.
void cVQMTrafficSimulator::DoFerryTerminalActivated(cIVQMLot* lot)
{
    cIVQMBuildingOccupant* building = lot->GetBuilding();
    const cIKZPropertyHolder* holder = building ? building->AsOccupant()->AsPropertyHolder() : nullptr;
    uint8 ferryType = 0;
    // Only the passenger and car ferries have travel types and counts.
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, kPropFerryType, ferryType) ||
        ferryType >= kTravelTypesSupportedByFerryType.size() ||
        mFerryTerminalCounts[ferryType] >= kMostFerryTerminalsOfAType)
        return;
    VQMRect<int> lotCells;
    lot->GetBoundingRect(lotCells);
    FerryTerminal terminal;
    if (!FindFerryTerminalCells(lotCells, terminal))
        return;
    terminal.mFerryType = ferryType;
    terminal.mTravelTypes = kTravelTypesSupportedByFerryType[ferryType];
    int x = 0;
    int z = 0;
    lot->GetLocation(x, z);
    // The lot position is kept because deactivation finds the terminal by it and the route queries
    // look up the lot with it.
    terminal.mLotX = uint8(x);
    terminal.mLotZ = uint8(z);
    FerryTerminal& added = mFerryTerminals.emplace_back(std::move(terminal));
    // Needed before anyone looks the terminal up by cell, and it also brings the count for this
    // ferry type up to date for the next limit check.
    RebuildFerryIndexes();
    // Only terminals of the same ferry type are linked. One call per pair is enough, as it sets
    // the links on both sides.
    for (FerryTerminal& other : mFerryTerminals)
        if (&other != &added && other.mFerryType == added.mFerryType)
            RouteAndLinkTerminals(added, other);
    std::vector<std::pair<int, int>> connections;
    GetFerryConnectionCells(connections);
    for (const auto& [cx, cz] : connections)
        RouteTerminalToNeighbor(added, cx, cz);
}

// Returns true only when all three markers were found. The cells are written as the props are met,
// so on failure the terminal may be partly filled and has to be dropped. If a marker occurs twice,
// the later one decides the cell.
bool cVQMTrafficSimulator::FindFerryTerminalCells(const VQMRect<int>& lotCells, FerryTerminal& terminal) const
{
    bool departure = false;
    bool arrival = false;
    bool water = false;
    cVQMOccupantsInCells props(lotCells.x1, lotCells.z1, lotCells.x2, lotCells.z2, cIVQMOccupant::kTypeProp);
    for (cIVQMOccupant* occupant : props.Get())
    {
        cJXAutoRefCount<cIVQMPropOccupant> prop;
        int x = 0;
        int z = 0;
        if (!occupant || !occupant->QueryInterface(cIVQMPropOccupant::kIID, prop.AsPPVoidParam()) || !prop ||
            !PieceCell(occupant, x, z))
            continue;
        switch (prop->GetPropType())
        {
        case kPropDepartureMarker:
            terminal.mDepartureX = uint8(x);
            terminal.mDepartureZ = uint8(z);
            departure = true;
            break;
        case kPropArrivalMarker:
            terminal.mArrivalX = uint8(x);
            terminal.mArrivalZ = uint8(z);
            arrival = true;
            break;
        case kPropWaterMarker:
            // The call stands before the || so that it runs for each water marker; a later marker
            // with no water beside it does not undo an earlier success.
            water = FindFerryWaterCell(x, z, lotCells, terminal) || water;
            break;
        default:
            break;
        }
    }
    return departure && arrival && water;
}

// Takes the first of the four neighbors, in edge order, that is off the lot, inside the city and
// has water. The terminal is changed only on success. This cell, not the marker's own, is where
// the water routes start and end.
bool cVQMTrafficSimulator::FindFerryWaterCell(int x, int z, const VQMRect<int>& lotCells,
                                              FerryTerminal& terminal) const
{
    const cITRNTerrainMap* terrain = WL::spTerrainMap;
    if (!terrain)
        return false;
    for (int edge = 0; edge < 4; ++edge)
    {
        const int nx = x + kDX[edge];
        const int nz = z + kDZ[edge];
        const bool onLot = nx >= lotCells.x1 && nx <= lotCells.x2 && nz >= lotCells.z1 && nz <= lotCells.z2;
        if (onLot || !IsInCity(nx, nz) || !terrain->CellHasWater(uint32(nx), uint32(nz)))
            continue;
        terminal.mWaterX = uint8(nx);
        terminal.mWaterZ = uint8(nz);
        return true;
    }
    return false;
}

// Removes at most one terminal, the first whose lot position lies in the rectangle, borders
// included. Links that other terminals hold to it go first, while its departure cell can still be
// read.
void cVQMTrafficSimulator::DoFerryTerminalDeactivated(const VQMRect<int>& cells)
{
    auto gone = std::find_if(mFerryTerminals.begin(), mFerryTerminals.end(),
                             [&cells](const FerryTerminal& terminal)
                             {
                                 return terminal.mLotX >= cells.x1 && terminal.mLotX <= cells.x2 &&
                                        terminal.mLotZ >= cells.z1 && terminal.mLotZ <= cells.z2;
                             });
    if (gone == mFerryTerminals.end())
        return;
    UnlinkFerryTerminal(*gone);
    // The routing pass carries on from the next terminal.
    if (mCyclePhase == kCycleStateFerryRoutes)
    {
        // Erasing would leave a cursor on a dead element, so this must happen before the erase.
        // Both cursors are tested because both can stand on the same terminal.
        if (mFerryCursorA == gone)
            ++mFerryCursorA;
        if (mFerryCursorB == gone)
            ++mFerryCursorB;
    }
    mFerryTerminals.erase(gone);
    // The indexes hold positions, and removal shifts the later ones: with three terminals, erasing
    // position 1 moves the last from 2 to 1.
    RebuildFerryIndexes();
}

// Links are matched by the departure cell of their target. The removed terminal's own links need
// no work, as they are destroyed with it.
void cVQMTrafficSimulator::UnlinkFerryTerminal(const FerryTerminal& gone)
{
    const uint16 key = CellKey(gone.mDepartureX, gone.mDepartureZ);
    for (FerryTerminal& terminal : mFerryTerminals)
        terminal.mTerminalLinks.remove_if([key](const FerryTerminalLink& link) { return link.mKey == key; });
}

// Must run after each insertion or removal in mFerryTerminals, since the maps store list
// positions. It starts from empty maps and zero counts, so it can be repeated freely. If two
// terminals share a cell, the later one in the list owns the entry.
void cVQMTrafficSimulator::RebuildFerryIndexes()
{
    mFerryDepartureIndex.clear();
    mFerryArrivalIndex.clear();
    std::fill(std::begin(mFerryTerminalCounts), std::end(mFerryTerminalCounts), 0u);
    size_t position = 0;
    for (const FerryTerminal& terminal : mFerryTerminals)
    {
        mFerryDepartureIndex[CellKey(terminal.mDepartureX, terminal.mDepartureZ)] = position;
        mFerryArrivalIndex[CellKey(terminal.mArrivalX, terminal.mArrivalZ)] = position;
        // A stored terminal of the third type has no count.
        if (size_t(terminal.mFerryType) < std::size(mFerryTerminalCounts))
            ++mFerryTerminalCounts[terminal.mFerryType];
        ++position;
    }
}

// The city check comes before the key is built, because a key has room for city coordinates only
// and an outside cell could pass for another one. The result points into the list and is null when
// no terminal has that cell.
const cVQMTrafficSimulator::FerryTerminal*
cVQMTrafficSimulator::FindFerryTerminal(const std::unordered_map<uint16, size_t>& index, int x, int z) const
{
    if (!IsInCity(x, z))
        return nullptr;
    const auto found = index.find(CellKey(x, z));
    if (found == index.end() || found->second >= mFerryTerminals.size())
        return nullptr;
    return &*std::next(mFerryTerminals.begin(), ptrdiff_t(found->second));
}

// One search yields both directions. When it fails, links from an earlier success are removed on
// both sides, so a pair is either linked both ways or not at all.
void cVQMTrafficSimulator::RouteAndLinkTerminals(FerryTerminal& a, FerryTerminal& b)
{
    const uint16 keyOfA = CellKey(a.mDepartureX, a.mDepartureZ);
    const uint16 keyOfB = CellKey(b.mDepartureX, b.mDepartureZ);
    int length = 0;
    std::vector<uint8> routeAB;
    std::vector<uint8> routeBA;
    if (!mpWaterPathFinder ||
        !mpWaterPathFinder->FindPath(a.mWaterX, a.mWaterZ, b.mWaterX, b.mWaterZ, length, &routeAB, &routeBA))
    {
        a.mTerminalLinks.remove_if([keyOfB](const FerryTerminalLink& link) { return link.mKey == keyOfB; });
        b.mTerminalLinks.remove_if([keyOfA](const FerryTerminalLink& link) { return link.mKey == keyOfA; });
        return;
    }
    // Reuses the link with this key if there is one, so its passenger counts survive a new
    // routing; only the target, the cost and the route are replaced. The route is swapped in,
    // which leaves the caller's vector with the old one.
    const auto link =
        [length](FerryTerminal& from, const FerryTerminal& to, uint16 key, std::vector<uint8>& route)
    {
        auto found = std::find_if(from.mTerminalLinks.begin(), from.mTerminalLinks.end(),
                                  [key](const FerryTerminalLink& existing) { return existing.mKey == key; });
        FerryTerminalLink& entry =
            found != from.mTerminalLinks.end() ? *found : from.mTerminalLinks.emplace_back();
        entry.mKey = key;
        entry.mArrivalX = to.mArrivalX;
        entry.mArrivalZ = to.mArrivalZ;
        entry.mCost = float(length) * kFerryCostPerCell;
        entry.mRoute.swap(route);
    };
    link(a, b, keyOfB, routeAB);
    link(b, a, keyOfA, routeBA);
}

// Takes the cell of a connection, which lies one step outside the city. An existing link for that
// cell is updated with its counts kept, and it is removed when water no longer leads there.
void cVQMTrafficSimulator::RouteTerminalToNeighbor(FerryTerminal& terminal, int x, int z)
{
    const bool outsideX = x == -1 || x == mCellCountX;
    const bool outsideZ = z == -1 || z == mCellCountZ;
    // Only a cell beside one edge of the city has a city cell next to it.
    if (outsideX == outsideZ || (outsideX && !IsInCity(0, z)) || (outsideZ && !IsInCity(x, 0)))
        return;
    // Clamping gives the city cell beside the connection, which is where the water route ends. In
    // a city 64 cells wide, x = -1 becomes 0 and x = 64 becomes 63.
    const int innerX = std::clamp(x, 0, mCellCountX - 1);
    const int innerZ = std::clamp(z, 0, mCellCountZ - 1);
    auto& links = terminal.mConnectionLinks;
    const auto isThisConnection = [x, z](const FerryNeighborConnectionLink& link)
    { return link.mConnectionX == x && link.mConnectionZ == z; };
    int length = 0;
    std::vector<uint8> route;
    std::vector<uint8> routeBack;
    if (!mpWaterPathFinder || !mpWaterPathFinder->FindPath(terminal.mWaterX, terminal.mWaterZ, innerX, innerZ,
                                                           length, &route, &routeBack))
    {
        links.remove_if(isThisConnection);
        return;
    }
    auto found = std::find_if(links.begin(), links.end(), isThisConnection);
    FerryNeighborConnectionLink& link = found != links.end() ? *found : links.emplace_back();
    link.mCost = float(length) * kFerryCostPerCell;
    link.mConnectionX = int16(x);
    link.mConnectionZ = int16(z);
    link.mInnerX = int16(innerX);
    link.mInnerZ = int16(innerZ);
    link.mRoute.swap(route);
    link.mRouteBack.swap(routeBack);
}
