// The regional city's edge connections: the changes a neighbour makes at the
// shared edge while this city is closed, and their replay once the open
// city's terrain has matched its edges.
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Region/VQMConnectionChanges.h"
#include "VQM000App/Region/cVQMRegionalCity.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Tool/cIVQMNetworkTool.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"

#include <algorithm>

namespace nVQMConnectionRebuild
{
using tChange = VQMRegionalCityRecord::ConnectionChange;
using tNetwork = cIVQMNetworkManager::eNetworkType;
using tSim = cIVQMNeighborsSimulator;
constexpr int kNoStub = -1;
constexpr uint8 kAcrossEdge = 2;
constexpr uint32 kEdgeBit4 = 4;

// The network that draws each connection type's stub; ferries and unknown
// types have none.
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

// The stub's cells: the city's own cell beside the connection cell, and the
// one two cells further in.
struct tStub
{
    int edge = 0;
    int outerX = 0, outerZ = 0;
    int innerX = 0, innerZ = 0;
};

tStub StubOf(const tChange& change, int cellsX, int cellsZ)
{
    tStub stub;
    stub.edge = nVQMConnectionChanges::EdgeOf(change, cellsX);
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

cIVQMNetworkOccupant* PieceAt(int x, int z, int network)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    cIVQMNetworkOccupant* piece = map ? map->FindNetworkOccupant(x, z) : nullptr;
    return piece && piece->IsOfType(tNetwork(network)) ? piece : nullptr;
}

// The edge byte of the outer cell's piece, and, when the piece joins a
// neighbouring piece (bit 4 of an edge byte), of that one too.
void SetEdgeByte(const tStub& stub, int network, uint8 value)
{
    cIVQMNetworkOccupant* piece = PieceAt(stub.outerX, stub.outerZ, network);
    if (!piece)
        return;
    const uint32 word = piece->GetEdgeTypesFlag(tNetwork(network));
    piece->SetEdgeType(tNetwork(network), stub.edge, value);
    static constexpr int kStepX[4] = {-1, 0, 1, 0};
    static constexpr int kStepZ[4] = {0, -1, 0, 1};
    for (int edge = 0; edge < 4; ++edge)
    {
        if (!((word >> (8 * edge)) & kEdgeBit4))
            continue;
        if (cIVQMNetworkOccupant* next =
                PieceAt(stub.outerX + kStepX[edge], stub.outerZ + kStepZ[edge], network))
            next->SetEdgeType(tNetwork(network), stub.edge, value);
        return;
    }
}

void DrawStub(tSim& simulator, cIVQMNetworkTool& tool, const nVQMConnectionChanges::tPlannedChange& plan,
              int network, const tStub& stub)
{
    const tChange& change = plan.change;
    const int type = int(change.mType);
    simulator.CreateConnection(type, change.mX, change.mZ, plan.side);
    tool.PlaceNetworkOccupants(stub.outerX, stub.outerZ, stub.innerX, stub.innerZ, 0, nullptr, true, -1);
    if (type != tSim::kPowerLine && !PieceAt(stub.outerX, stub.outerZ, network))
    {
        // The network could not reach the edge: no connection without it.
        simulator.DeleteConnection(type, change.mX, change.mZ);
        return;
    }
    SetEdgeByte(stub, network, kAcrossEdge);
    tool.PlaceNetworkOccupants(stub.outerX, stub.outerZ, stub.innerX, stub.innerZ, 0, nullptr, true, -1);
}

void StripStub(tSim& simulator, cIVQMNetworkTool& tool, const tChange& change, int network, const tStub& stub)
{
    simulator.DeleteConnection(int(change.mType), change.mX, change.mZ);
    SetEdgeByte(stub, network, 0);
    tool.Init();
    tool.PlaceNetworkOccupants(stub.outerX, stub.outerZ, stub.outerX, stub.outerZ, 0, nullptr, true, -1);
}

// Connections without a network only come and go.
void ApplyWithoutStub(tSim& simulator, const nVQMConnectionChanges::tPlannedChange& plan)
{
    const tChange& change = plan.change;
    if (change.mbAdd)
        simulator.CreateConnection(int(change.mType), change.mX, change.mZ, plan.side);
    else if (simulator.HasConnection(int(change.mType), change.mX, change.mZ))
        simulator.DeleteConnection(int(change.mType), change.mX, change.mZ);
}

void ApplyChange(tSim& simulator, const nVQMConnectionChanges::tPlannedChange& plan, int cellsX, int cellsZ)
{
    const tChange& change = plan.change;
    const int network = NetworkOf(change.mType);
    if (network == kNoStub)
    {
        ApplyWithoutStub(simulator, plan);
        return;
    }
    cIVQMNetworkManager* manager = WL::NetworkManager();
    cIVQMNetworkTool* tool = manager ? manager->GetNetworkTool(uint32(network), true) : nullptr;
    if (!tool)
        return;
    tool->Init();
    const bool exists = simulator.HasConnection(int(change.mType), change.mX, change.mZ);
    const tStub stub = StubOf(change, cellsX, cellsZ);
    if (change.mbAdd && !exists && !plan.draw)
        simulator.CreateConnection(int(change.mType), change.mX, change.mZ, plan.side);
    else if (change.mbAdd && !exists)
        DrawStub(simulator, *tool, plan, network, stub);
    else if (!change.mbAdd && exists)
        StripStub(simulator, *tool, change, network, stub);
    tool->Shutdown();
    tool->Release();
}

void CellOf(cIVQMNeighborConnection* connection, int& x, int& z)
{
    x = z = 0;
    connection->GetConnectionCell(x, z);
}
} // namespace nVQMConnectionRebuild

namespace nCR = nVQMConnectionRebuild;

void cVQMRegionalCity::ChangeSymmetricConnection(cIVQMNeighborConnection* connection, bool add)
{
    if (!connection)
        return;
    int x = 0, z = 0, regionX = 0, regionZ = 0, neighborX = 0, neighborZ = 0;
    cIVQMRegionalCity* neighbor = nullptr;
    nCR::CellOf(connection, x, z);
    if (!cVQMNeighborsSimulator::ConvertConnectionCellToNeighborCell(x, z, regionX, regionZ, neighbor,
                                                                     neighborX, neighborZ))
        return;
    mRecord.mConnectionChanges.push_back(
        nCR::tChange{uint32(connection->GetType()), int32(neighborX), int32(neighborZ), add});
}

void cVQMRegionalCity::CityCellCounts(int& cellsX, int& cellsZ)
{
    cellsX = nVQMConnectionChanges::CellCountOf(mRecord.mWidth);
    cellsZ = nVQMConnectionChanges::CellCountOf(mRecord.mHeight);
}

void cVQMRegionalCity::DropChangesOffTheRing(VQMRegionalCityRecord& record)
{
    const int cellsX = nVQMConnectionChanges::CellCountOf(record.mWidth);
    const int cellsZ = nVQMConnectionChanges::CellCountOf(record.mHeight);
    std::erase_if(record.mConnectionChanges,
                  [&](const nCR::tChange& change)
                  {
                      if (cVQMNeighborsSimulator::IsBesideCity(change.mX, change.mZ, cellsX, cellsZ))
                          return false;
                      cVQMNeighborsSimulator::LogDropped("a saved edge change off the city's edge",
                                                         int(change.mType), change.mX, change.mZ);
                      return true;
                  });
}

void cVQMRegionalCity::MarkConnectionsForRemoval()
{
    cIVQMNeighborsSimulator* simulator = WL::spNeighborsSim;
    if (!simulator)
        return;
    for (cIVQMNeighborConnection* connection : mRecord.mConnections)
    {
        int x = 0, z = 0;
        nCR::CellOf(connection, x, z);
        cIVQMRegionalCity* beyond = simulator->FindCityOnOtherSideOfConnection(x, z);
        if (beyond && beyond->GetEstablished())
            mRecord.mConnectionChanges.push_back(nCR::tChange{uint32(connection->GetType()), x, z, false});
    }
}

void cVQMRegionalCity::TreatAllIncomingConnectionsAsNew()
{
    cIVQMNeighborsSimulator* simulator = WL::spNeighborsSim;
    if (!simulator)
        return;
    cIVQMNeighborsSimulator::tCityList cities;
    simulator->GetAdjacentCities(cities, true);
    for (cIVQMRegionalCity* city : cities)
    {
        tConnectionList connections;
        city->GetAllConnections(connections);
        for (cIVQMNeighborConnection* connection : connections)
        {
            if (connection->GetCityOnOtherSideOfConnection() != static_cast<cIVQMRegionalCity*>(this))
                continue;
            int x = 0, z = 0, cellX = 0, cellZ = 0;
            nCR::CellOf(connection, x, z);
            if (cVQMNeighborsSimulator::ConvertNeighborCellToConnectionCell(city, x, z, cellX, cellZ))
                mRecord.mConnectionChanges.push_back(
                    nCR::tChange{uint32(connection->GetType()), cellX, cellZ, true});
        }
    }
}

// An established city whose edges stayed as they were replays what its
// neighbours changed; a new city, or one whose edges changed or that was
// moved, takes its connections afresh from its neighbours.
void cVQMRegionalCity::RebuildConnections(bool edgesChanged)
{
    std::vector<nCR::tChange>& changes = mRecord.mConnectionChanges;
    if (!edgesChanged && GetEstablished())
    {
        if (mRecord.mbMoved)
        {
            changes.clear();
            MarkConnectionsForRemoval();
            TreatAllIncomingConnectionsAsNew();
        }
    }
    else
    {
        changes.clear();
        if (mRecord.mbMoved)
            MarkConnectionsForRemoval();
        TreatAllIncomingConnectionsAsNew();
    }
    CreateSymmetricConnections();
    mRecord.mbMoved = false;
}

void cVQMRegionalCity::CreateSymmetricConnections()
{
    int cellsX = 0, cellsZ = 0;
    CityCellCounts(cellsX, cellsZ);
    const bool symmetric = cVQMAutomataManager::sTuningParams.mbSymmetricConnections;
    const std::vector<nVQMConnectionChanges::tPlannedChange> planned =
        nVQMConnectionChanges::PlanChanges(mRecord.mConnectionChanges, cellsX, cellsZ, symmetric);
    mRecord.mConnectionChanges.clear();
    if (cIVQMNeighborsSimulator* simulator = WL::spNeighborsSim)
        for (const nVQMConnectionChanges::tPlannedChange& plan : planned)
            nCR::ApplyChange(*simulator, plan, cellsX, cellsZ);
    VQMPostMessage2(kMsgConnectionsRebuilt, 0, 0, 0, 0, nullptr);
}
