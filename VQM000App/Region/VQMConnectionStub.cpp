/*
 * Replays one planned change at the city's edge, keeping the neighbours simulator's connections
 * and the network pieces on the ground in step. StubOf turns the change's cell, which lies just
 * outside the city, into a short straight run inside it, and the helpers work on that run.
 * ApplyChange picks the course: a type without a network only touches the simulator, while the
 * others get a tool and, depending on whether the connection already exists, are connected, drawn,
 * stripped or left alone.
 */
#include "VQM000App/Region/VQMConnectionStub.h"

#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMViewLevelOccupantFilter.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Tool/cIVQMNetworkTool.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"

#include <limits>
#include <vector>

namespace nVQMConnectionStub
{
namespace
{
using tChange = nVQMConnectionChanges::tChange;
using tPlan = nVQMConnectionChanges::tPlannedChange;
using tNetwork = cIVQMNetworkManager::eNetworkType;
using tSim = cIVQMNeighborsSimulator;
using tPieces = std::vector<cJXAutoRefCount<cIVQMNetworkOccupant>>;
constexpr int kNoStub = -1;
// Has to agree with StubOf, which puts the inner cell two steps in from the outer one.
constexpr int kStubLength = 3;
constexpr uint8 kAcrossEdge = 2;
// Tested as a single bit of an edge byte, whereas kAcrossEdge is written as the whole byte.
constexpr uint32 kJoinsNeighbour = 4;

// Pipes are drawn under the ground, subways deeper; the rest on the surface.
int32 ViewLevelOf(uint32 type)
{
    if (type == tSim::kPipe)
        return kVQMViewLevelPlumbing;
    if (type == tSim::kSubway)
        return kVQMViewLevelSubway;
    return kVQMViewLevelSurface;
}

// The stub's cells from the outer cell inwards.
std::vector<std::pair<int, int>> StubCells(const tStub& stub)
{
    // A stub runs straight in from its edge, so one of the steps is 0. From outer column 63 to
    // inner column 61 the step is -1, giving 63, 62, 61.
    const int stepX = stub.innerX > stub.outerX ? 1 : (stub.innerX < stub.outerX ? -1 : 0);
    const int stepZ = stub.innerZ > stub.outerZ ? 1 : (stub.innerZ < stub.outerZ ? -1 : 0);
    std::vector<std::pair<int, int>> cells;
    for (int step = 0; step < kStubLength; ++step)
        cells.emplace_back(stub.outerX + step * stepX, stub.outerZ + step * stepZ);
    return cells;
}

VQMRect<int> StubRect(const tStub& stub)
{
    // On the east and south edges the outer cell has the larger coordinate, so the corners are put
    // in order here.
    VQMRect<int> rect{stub.outerX, stub.outerZ, stub.outerX, stub.outerZ};
    rect.x1 = std::min(stub.outerX, stub.innerX), rect.x2 = std::max(stub.outerX, stub.innerX);
    rect.z1 = std::min(stub.outerZ, stub.innerZ), rect.z2 = std::max(stub.outerZ, stub.innerZ);
    return rect;
}

bool CellHolds(int x, int z, uint32 occupantType)
{
    cIVQMOccupantManager* manager = WL::OccupantManager();
    cIVQMOccupant* found = nullptr;
    if (!manager || !manager->GetFirstOccupantByStandardCityCell(found, x, z, occupantType) || !found)
        return false;
    // Only the presence of an occupant matters, so the reference that came with it is given back
    // at once.
    found->Release();
    return true;
}

// A power line keeps its poles and wires; other networks keep whatever
// network already crosses the cell, which the tool then joins.
bool CellKeepsItsNetwork(uint32 type, int x, int z)
{
    if (type == tSim::kPowerLine)
        return CellHolds(x, z, cIVQMOccupant::kTypePowerPole) ||
               CellHolds(x, z, cIVQMOccupant::kTypePowerLine);
    // Without the map no cell counts as keeping its network, and the whole stub is cleared.
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    return map && map->FindNetworkOccupant(x, z);
}

// Clears the stub's cells that do not hold the network, on the type's own
// view level only, so that a pipe stub leaves the streets above it alone.
void ClearStubCells(uint32 type, const tStub& stub)
{
    VQMCellRegion<int> marked(StubRect(stub));
    bool any = false;
    for (const auto& [x, z] : StubCells(stub))
        if (!CellKeepsItsNetwork(type, x, z))
        {
            marked.SetRectInclusion(VQMRect<int>{x, z, x, z}, true);
            any = true;
        }
    cIVQMDemolition* demolition = WL::spDemolition;
    if (!any || !demolition)
        return;
    // Held by a counted pointer so that the filter lives through the demolition and is let go on
    // return.
    cJXAutoRefCount<cVQMViewLevelOccupantFilter> filter(new cVQMViewLevelOccupantFilter(ViewLevelOf(type)));
    demolition->DemolishRegion(true, marked, cIVQMDemolition::kPrivilegeSystem, 1, false, filter.operator->(),
                               nullptr, nullptr, nullptr, 0, 0);
}

// Nothing may grow under a power line's stub.
void UnzoneStubCells(const tStub& stub)
{
    cIVQMZoneManager* zones = WL::spZoneManager;
    if (!zones)
        return;
    VQMCellRegion<int> region(StubRect(stub));
    region.SetRectInclusion(StubRect(stub), true);
    zones->PlaceZone(region, cIVQMZoneManager::kUnzoned, true, true, false, true, false, nullptr, nullptr,
                     nullptr);
}

// Every piece of the network in a city cell.
tPieces PiecesIn(int x, int z, int network)
{
    tPieces pieces;
    cIVQMOccupantManager* manager = WL::OccupantManager();
    if (!manager)
        return pieces;
    ilist<cIVQMOccupant*> found;
    const int cell[2] = {x, z};
    manager->GetOccupantsByStandardCityCells(found, cell, cell, cIVQMOccupant::kTypeNetwork,
                                             std::numeric_limits<uint32>::max());
    for (cIVQMOccupant* occupant : found)
        if (cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(occupant);
            piece && piece->IsOfType(tNetwork(network)))
            pieces.push_back(piece);
    // The collected pieces carry references of their own, so they stay valid after the list gives
    // up its own.
    manager->ReleaseOccupantList(found);
    return pieces;
}

// The first edge whose byte says the piece joins the piece beyond it; -1
// when none does.
int JoinedEdge(uint32 edgeWord)
{
    // Each edge has one byte, lowest first: in 0x00040000 the bit is found in the third byte,
    // which gives edge 2.
    for (int edge = 0; edge < 4; ++edge)
        if ((edgeWord >> (8 * edge)) & kJoinsNeighbour)
            return edge;
    return -1;
}

// Sets the stub's edge byte of every piece of the network in the outer cell,
// and of the pieces in the cell that such a piece joins.
void SetEdgeBytes(const tStub& stub, int network, uint8 value)
{
    // Indexed by edge in the order EdgeOf uses: west, north, east, south.
    static constexpr int kStepX[4] = {-1, 0, 1, 0};
    static constexpr int kStepZ[4] = {0, -1, 0, 1};
    for (const cJXAutoRefCount<cIVQMNetworkOccupant>& piece : PiecesIn(stub.outerX, stub.outerZ, network))
    {
        // Read before the write below, which replaces one of the bytes examined here.
        const int joined = JoinedEdge(piece->GetEdgeTypesFlag(tNetwork(network)));
        piece->SetEdgeType(tNetwork(network), stub.edge, value);
        if (joined < 0)
            continue;
        for (const cJXAutoRefCount<cIVQMNetworkOccupant>& next :
             PiecesIn(stub.outerX + kStepX[joined], stub.outerZ + kStepZ[joined], network))
            next->SetEdgeType(tNetwork(network), stub.edge, value);
    }
}

void PlaceStub(cIVQMNetworkTool& tool, const tStub& stub)
{
    tool.PlaceNetworkOccupants(stub.outerX, stub.outerZ, stub.innerX, stub.innerZ, 0, nullptr, true, -1);
}

void DrawStub(tSim& simulator, cIVQMNetworkTool& tool, const tPlan& plan, int network, const tStub& stub)
{
    const tChange& change = plan.change;
    const int type = int(change.mType);
    ClearStubCells(change.mType, stub);
    // ApplyChange has already initialised the tool, but the clearing may have changed the cells
    // since then.
    tool.Init();
    if (type == tSim::kPowerLine)
        UnzoneStubCells(stub);
    // The connection is made before any piece is placed, and is taken back below if the outer cell
    // ends up without one.
    simulator.CreateConnection(type, change.mX, change.mZ, plan.side);
    PlaceStub(tool, stub);
    // Power lines are exempt from this test, so their connection stands whatever the tool has
    // placed.
    if (type != tSim::kPowerLine && PiecesIn(stub.outerX, stub.outerZ, network).empty())
    {
        // The network could not reach the edge: no connection without it.
        simulator.DeleteConnection(type, change.mX, change.mZ);
        return;
    }
    SetEdgeBytes(stub, network, kAcrossEdge);
    // The first placing ran before the pieces had their edge bytes; this one goes over the same
    // cells with the bytes set.
    PlaceStub(tool, stub);
}

void StripStub(tSim& simulator, cIVQMNetworkTool& tool, const tChange& change, int network, const tStub& stub)
{
    simulator.DeleteConnection(int(change.mType), change.mX, change.mZ);
    // The bytes are zeroed before the tool runs, so it works on pieces that no longer lead across
    // the edge. It is given the outer cell as both start and end, which leaves the inner cells out
    // of the run.
    SetEdgeBytes(stub, network, 0);
    tool.Init();
    tool.PlaceNetworkOccupants(stub.outerX, stub.outerZ, stub.outerX, stub.outerZ, 0, nullptr, true, -1);
}

// Connections without a network only come and go.
void ApplyWithoutStub(tSim& simulator, const tPlan& plan)
{
    const tChange& change = plan.change;
    // An addition goes to the simulator without asking whether the connection is there; only a
    // removal checks first.
    if (change.mbAdd)
        simulator.CreateConnection(int(change.mType), change.mX, change.mZ, plan.side);
    else if (simulator.HasConnection(int(change.mType), change.mX, change.mZ))
        simulator.DeleteConnection(int(change.mType), change.mX, change.mZ);
}
} // namespace

// The results are cast to the network manager's own type and also choose the tool, so they must
// follow its numbering. Road is 0, a valid network, which is why the value for no stub is
// negative.
int NetworkOf(uint32 type)
{
    switch (type)
    {
    case tSim::kRail:
        return 1;
    case tSim::kRoad:
        return 0;
    case tSim::kHighway:
        return 2;
    case tSim::kPowerLine:
        return 5;
    case tSim::kPipe:
        return 4;
    case tSim::kSubway:
        return 7;
    case tSim::kLightRail:
        return 8;
    case tSim::kAvenue:
        return 6;
    case tSim::kDirtRoad:
        return 11;
    case tSim::kMonorail:
        return 9;
    case tSim::kGroundHighway:
        return 12;
    default:
        return kNoStub;
    }
}

tStub StubOf(const tChange& change, int cellsX, int cellsZ)
{
    tStub stub;
    stub.edge = nVQMConnectionChanges::EdgeOf(change, cellsX);
    // Both cells start at the change's own position, and the switch replaces only the coordinate
    // across the edge. In a city 64 columns wide, a change at column 64 and row 10 gets outer cell
    // 63, 10 and inner cell 61, 10.
    stub.outerX = stub.innerX = change.mX;
    stub.outerZ = stub.innerZ = change.mZ;
    switch (stub.edge)
    {
    case 0:
        stub.outerX = 0, stub.innerX = 2;
        break;
    case 1:
        stub.outerZ = 0, stub.innerZ = 2;
        break;
    case 2:
        stub.outerX = cellsX - 1, stub.innerX = cellsX - 3;
        break;
    default:
        stub.outerZ = cellsZ - 1, stub.innerZ = cellsZ - 3;
        break;
    }
    return stub;
}

void ApplyChange(tSim& simulator, const tPlan& plan, int cellsX, int cellsZ)
{
    const tChange& change = plan.change;
    const int network = NetworkOf(change.mType);
    if (network == kNoStub)
    {
        ApplyWithoutStub(simulator, plan);
        return;
    }
    // A tool of the rebuild's own, so that the player's shared tool keeps
    // its state.
    cIVQMNetworkManager* manager = WL::NetworkManager();
    cIVQMNetworkTool* tool = manager ? manager->GetNetworkTool(uint32(network), true) : nullptr;
    // Without a tool nothing is applied, not even the simulator's connection.
    if (!tool)
        return;
    tool->Init();
    // Asked before anything is altered, because the answer selects the branch: adding a connection
    // that exists or removing one that does not changes nothing, so replaying a change twice does
    // no harm to the connection.
    const bool exists = simulator.HasConnection(int(change.mType), change.mX, change.mZ);
    const tStub stub = StubOf(change, cellsX, cellsZ);
    // The first cell of a wide pair gets its connection only; the stub is drawn when the second
    // cell's change arrives.
    if (change.mbAdd && !exists && !plan.draw)
        simulator.CreateConnection(int(change.mType), change.mX, change.mZ, plan.side);
    else if (change.mbAdd && !exists)
        DrawStub(simulator, *tool, plan, network, stub);
    else if (!change.mbAdd && exists)
        StripStub(simulator, *tool, change, network, stub);
    // Each branch above falls through to here, so the tool is shut down and its reference given
    // back whatever was done.
    tool->Shutdown();
    tool->Release();
}
} // namespace nVQMConnectionStub
