/*
 * Turns transit switches, tunnels and ferry terminals into connections and transfers in the path
 * nodes. A switch's rules are read from its building's property and turned to city edges;
 * connecting its cells then opens ways between them and to the neighbors that have the needed
 * network. It must run after the network pieces are in the graph, because it extends the entries
 * and exits it finds in the neighboring nodes. Connections are masks with four exit bits per entry
 * edge, while transfers hold a four-bit travel type for each edge.
 */
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMRouteEdges.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

namespace
{
using Rule = cVQMTrafficSimulator::TransitSwitchRule;

// Replaces the travel type of one edge and keeps the other three: edge 2 with type 7 turns 0xFFFF
// into 0xF7FF. An edge holds a single type, so a later call for the same edge wins.
void SetTransfer(uint16& transfers, int edge, uint32 travelType)
{
    transfers = uint16((transfers & ~(0xFu << (4 * edge))) | ((travelType & 0xF) << (4 * edge)));
}
} // namespace

// Rule types come from property data and are used as array indexes and shift counts, so a rule
// that fails this test must not be applied.
bool cVQMTrafficSimulator::NamesKnownTravelTypes(const TransitSwitchRule& rule)
{
    return rule.mFromTravelType < kTravelTypes && rule.mToTravelType < kTravelTypes;
}

// The bit follows the type the rule leads to, and changes between types 6 and 7 also get 0x40: 6
// to 7 gives 0x48, 7 to 6 gives 0x44. Other target types give 0. The caller combines the bits of
// all its rules.
uint8 cVQMTrafficSimulator::KindOfRule(const TransitSwitchRule& rule)
{
    uint8 kind = 0;
    switch (rule.mToTravelType)
    {
    case 2:
        kind = 0x01;
        break;
    case 3:
        kind = 0x02;
        break;
    case 6:
        kind = 0x04;
        break;
    case 7:
        kind = 0x08;
        break;
    case 8:
        kind = 0x10;
        break;
    default:
        break;
    }
    const bool subwayAndLightRail = (rule.mFromTravelType == 6 && rule.mToTravelType == 7) ||
                                    (rule.mFromTravelType == 7 && rule.mToTravelType == 6);
    return subwayAndLightRail ? uint8(kind | 0x40) : kind;
}

void cVQMTrafficSimulator::ReadTransitSwitchRules(TransitSwitch& transitSwitch)
{
    transitSwitch.mTravelTypes = 0;
    cIVQMOccupant* occupant = transitSwitch.mpOccupant;
    if (!occupant)
        return;
    std::vector<uint8> bytes;
    if (const cIKZPropertyHolder* holder = occupant->AsPropertyHolder())
        cKZPropertyHelp::GetPropertyValue(holder, kPropTransitSwitchRules, bytes);
    VQMRect<int> cells;
    occupant->GetBoundingCityCells(cells);
    cIVQMLot* lot = WL::spLotManager ? WL::spLotManager->GetLot(cells.x1, cells.z1, false) : nullptr;
    if (!lot)
        return;
    // The rules name edges relative to the building, so the lot's facing is needed to turn them
    // into city edges; the & 3 keeps the table index in range.
    const uint8* edgeOfBuildingEdge = kLotFacingEdgeTranslation[uint32(lot->GetFacing()) & 3];
    transitSwitch.mRules.clear();
    transitSwitch.mKindMask = 0;
    // A rule takes four bytes: direction, edges, type from and type to. Bytes left over at the end
    // that do not make a full rule are ignored.
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4)
    {
        Rule rule;
        rule.mbLeaving = bytes[at] == kLeavingRule;
        // Building edges are read from the top bit down, and the low four bits are unused: 0xA0
        // means building edges 0 and 2.
        for (int j = 0; j < 4; ++j)
            rule.mEdges[edgeOfBuildingEdge[j]] = (bytes[at + 1] >> (7 - j)) & 1;
        rule.mFromTravelType = bytes[at + 2];
        rule.mToTravelType = bytes[at + 3];
        if (!NamesKnownTravelTypes(rule))
            continue;
        // Only rules for entering add their target type to the mask; leaving rules are stored but
        // do not count here.
        if (!rule.mbLeaving)
            transitSwitch.mTravelTypes |= uint16(1u << rule.mToTravelType);
        transitSwitch.mKindMask |= KindOfRule(rule);
        transitSwitch.mRules.push_back(rule);
    }
}

// An id of 0 means the cell has no switch.
void cVQMTrafficSimulator::ConnectTransitSwitches(const GraphRect& rect)
{
    for (int x = rect.x0; x <= rect.x1; ++x)
        for (int z = rect.z0; z <= rect.z1; ++z)
            if (const uint32 id = TransitSwitchIdAt(x, z))
                ConnectTransitSwitchCell(x, z, id);
}

// Rebuilds one cell of a switch, which may cover several. Its old connections and transfers are
// wiped first, so running it again for a cell outside the cleared area leaves no stale bits.
void cVQMTrafficSimulator::ConnectTransitSwitchCell(int x, int z, uint32 id)
{
    const TransitSwitch& transitSwitch = mTransitSwitches[id];
    // The subway runs under the switch as the pieces laid it.
    PathNodeInfo& node = mpPathNodeInfo[PathNodeIndex(x, z)];
    for (uint32 type = 0; type < kTravelTypes; ++type)
    {
        if (type == kTravelTypeSubway)
            continue;
        node.mConnections[type] = 0;
        node.mTransfers[type] = 0xFFFF;
    }
    for (int edge = 0; edge < 4; ++edge)
    {
        const int nx = x + kDX[edge];
        const int nz = z + kDZ[edge];
        if (!IsInCity(nx, nz))
            continue;
        // A neighbor without this switch's id, even one that belongs to another switch, is handled
        // as outside.
        if (TransitSwitchIdAt(nx, nz) != id)
        {
            ConnectSwitchToNeighbor(x, z, edge, transitSwitch);
            continue;
        }
        // Between two cells of the same switch only entering rules count. They open the way across
        // for the type the traveller has after the change.
        for (const Rule& rule : transitSwitch.mRules)
        {
            if (rule.mbLeaving || !rule.mEdges[edge] || !NamesKnownTravelTypes(rule))
                continue;
            for (int entry = 0; entry < 4; ++entry)
                if (rule.mEdges[entry])
                    FullSetPathNodeConnection(x, z, entry, edge, int(rule.mToTravelType));
        }
    }
}

// Applies each rule that covers this edge. A rule that keeps the travel type becomes a connection,
// one that changes it becomes a transfer. For leaving they go in the switch's own node, for
// entering in the neighbor's, because each belongs to the cell being left.
void cVQMTrafficSimulator::ConnectSwitchToNeighbor(int x, int z, int edge, const TransitSwitch& transitSwitch)
{
    const int nx = x + kDX[edge];
    const int nz = z + kDZ[edge];
    const int facing = VQMOppositeEdge(uint8(edge));
    for (const Rule& rule : transitSwitch.mRules)
    {
        if (!rule.mEdges[edge] || !NamesKnownTravelTypes(rule))
            continue;
        const int from = int(rule.mFromTravelType);
        const int to = int(rule.mToTravelType);
        // The type used on the neighbor's side of the edge. If the neighbor has no network for it,
        // the rule does nothing here.
        const int served = rule.mbLeaving ? to : from;
        if (!GetNetworkInfo(kTravelModeToTransitNetwork[size_t(served)], nx, nz))
            continue;
        if (rule.mbLeaving)
        {
            if (from == to)
                for (int entry = 0; entry < 4; ++entry)
                    FullSetPathNodeConnection(x, z, entry, edge, to);
            else
                SetTransfer(mpPathNodeInfo[PathNodeIndex(x, z)].mTransfers[from], edge, uint32(to));
        }
        else if (from == to)
        {
            // Only entries that already lead somewhere get an exit into the switch, so edges
            // without a way in stay closed.
            const uint32 entries = EntriesWithAnExit(nx, nz, from);
            for (int entry = 0; entry < 4; ++entry)
                if ((entries >> entry) & 1)
                    FullSetPathNodeConnection(nx, nz, entry, facing, from);
        }
        else
        {
            SetTransfer(mpPathNodeInfo[PathNodeIndex(nx, nz)].mTransfers[from], facing, uint32(to));
        }
        // Travellers arriving from the switch may go on wherever the
        // neighbour leads.
        if (!rule.mbLeaving && from != int(kTravelTypeCar))
            continue;
        const int onward = rule.mbLeaving ? to : int(kTravelTypeCar);
        const uint32 exits = ExitsFromAnyEntry(nx, nz, onward);
        for (int exit = 0; exit < 4; ++exit)
            if (exit != facing && ((exits >> exit) & 1))
                FullSetPathNodeConnection(nx, nz, facing, exit, onward);
    }
}

// Clearing a cell resets its flags, so tunnel cells have to be marked again after each rebuild.
void cVQMTrafficSimulator::MarkTunnelEntrances(const GraphRect& rect)
{
    for (int x = rect.x0; x <= rect.x1; ++x)
        for (int z = rect.z0; z <= rect.z1; ++z)
            if (mTunnels.count(CellKey(x, z)))
                mpPathNodeInfo[PathNodeIndex(x, z)].mFlags |= PathNodeInfo::kFlagTunnelEntrance;
}

// Departure and arrival are tested apart, since they can be different cells and only one may lie
// in the rectangle.
void cVQMTrafficSimulator::ConnectFerryTerminals(const GraphRect& rect)
{
    for (const FerryTerminal& terminal : mFerryTerminals)
    {
        if (rect.Contains(terminal.mDepartureX, terminal.mDepartureZ))
            ConnectFerryDeparture(terminal);
        if (rect.Contains(terminal.mArrivalX, terminal.mArrivalZ))
            ConnectFerryArrival(terminal);
    }
}

// Lets travellers of the terminal's types leave the neighboring cells into the departure cell, and
// stops the other types from doing so.
void cVQMTrafficSimulator::ConnectFerryDeparture(const FerryTerminal& terminal)
{
    const int x = terminal.mDepartureX;
    const int z = terminal.mDepartureZ;
    mpPathNodeInfo[PathNodeIndex(x, z)].mFlags |= PathNodeInfo::kFlagFerryTerminal;
    // Walkers and drivers board even where no road reaches the terminal.
    for (int network = 0; network < 2; ++network)
    {
        // Data already there from a real piece is kept; only a missing entry is filled with a
        // plain one.
        if (GetNetworkInfo(network, x, z))
            continue;
        NetworkInfo* info = AddNetworkInfo(network, x, z);
        info->mConnectionCount = 1;
        info->mNetworkType = 0;
        info->mInverseCapacity = mTuning.mfInverseCapacity[0];
        info->mExtraCost = 0.0f;
    }
    for (int edge = 0; edge < 4; ++edge)
    {
        const int nx = x + kDX[edge];
        const int nz = z + kDZ[edge];
        if (!IsInCity(nx, nz))
            continue;
        const int facing = VQMOppositeEdge(uint8(edge));
        for (int type = 0; type < int(kTravelTypes); ++type)
        {
            if (!((terminal.mTravelTypes >> type) & 1))
            {
                ClearExitsThrough(nx, nz, facing, type);
                continue;
            }
            const uint32 entries = EntriesWithAnExit(nx, nz, type);
            // An entry through the terminal's own side is left out, so nobody is sent straight
            // back into it.
            for (int entry = 0; entry < 4; ++entry)
                if (entry != facing && ((entries >> entry) & 1))
                    FullSetPathNodeConnection(nx, nz, entry, facing, type);
        }
    }
}

// The reverse of a departure: opens the neighboring cells to travellers who step off at the
// arrival cell. The neighbor's side facing the terminal gains exits that its other entries already
// have.
void cVQMTrafficSimulator::ConnectFerryArrival(const FerryTerminal& terminal)
{
    const int x = terminal.mArrivalX;
    const int z = terminal.mArrivalZ;
    for (int edge = 0; edge < 4; ++edge)
    {
        const int nx = x + kDX[edge];
        const int nz = z + kDZ[edge];
        if (!IsInCity(nx, nz))
            continue;
        const int facing = VQMOppositeEdge(uint8(edge));
        for (int type = 0; type < int(kTravelTypes); ++type)
        {
            if (!((terminal.mTravelTypes >> type) & 1))
            {
                ClearExitsThrough(nx, nz, facing, type);
                continue;
            }
            const uint16 connections = mpPathNodeInfo[PathNodeIndex(nx, nz)].mConnections[type];
            bool any = false;
            for (int entry = 0; entry < 4; ++entry)
                for (int exit = 0; exit < 4; ++exit)
                    if (entry != facing && ((connections >> (4 * entry + exit)) & 1))
                    {
                        FullSetPathNodeConnection(nx, nz, facing, exit, type);
                        any = true;
                    }
            // With no way on from the neighbor, the arrival cell gets no exit toward it, so
            // arrivals are not led into a dead cell.
            if (!any)
                continue;
            // The exit is opened for all four entries, so it can be used whatever entry edge the
            // traveller has in the arrival cell.
            for (int entry = 0; entry < 4; ++entry)
                FullSetPathNodeConnection(x, z, entry, edge, type);
        }
    }
}

// Bit n of the result is set when entry n has at least one exit: 0x0120 has exits for entries 1
// and 2, which gives 6.
uint32 cVQMTrafficSimulator::EntriesWithAnExit(int x, int z, int travelType) const
{
    const uint16 connections = mpPathNodeInfo[PathNodeIndex(x, z)].mConnections[travelType];
    uint32 entries = 0;
    for (int entry = 0; entry < 4; ++entry)
        if ((connections >> (4 * entry)) & 0xF)
            entries |= 1u << entry;
    return entries;
}

// Folds the four groups of exit bits into one: 0x0120 holds exit 1 for entry 1 and exit 0 for
// entry 2, which gives 3.
uint32 cVQMTrafficSimulator::ExitsFromAnyEntry(int x, int z, int travelType) const
{
    const uint16 connections = mpPathNodeInfo[PathNodeIndex(x, z)].mConnections[travelType];
    return (connections | (connections >> 4) | (connections >> 8) | (connections >> 12)) & 0xFu;
}

// Clears one exit for all four entries: edge 3 removes the bits 0x8888. Entering through that edge
// remains possible.
void cVQMTrafficSimulator::ClearExitsThrough(int x, int z, int edge, int travelType)
{
    mpPathNodeInfo[PathNodeIndex(x, z)].mConnections[travelType] &= uint16(~(0x1111u << edge));
}
