// The regional city's edge connections: the changes a neighbour makes at the
// shared edge while this city is closed, and their replay once the open
// city's terrain has matched its edges.
#include "VQM000App/Region/VQMConnectionChanges.h"
#include "VQM000App/Region/VQMConnectionStub.h"
#include "VQM000App/Region/cVQMRegionalCity.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"

#include <algorithm>

namespace nVQMConnectionRebuild
{
using tChange = VQMRegionalCityRecord::ConnectionChange;

void CellOf(cIVQMNeighborConnection* connection, int& x, int& z)
{
    // Zeroed first, so the caller has defined values whatever the call below writes.
    x = z = 0;
    connection->GetConnectionCell(x, z);
}
} // namespace nVQMConnectionRebuild

namespace nCR = nVQMConnectionRebuild;

// Only queues the change; CreateSymmetricConnections applies it later. The connection's cell
// belongs to the city that made it, so it is converted to the matching cell on the neighbour's
// side before it is stored. When the conversion fails nothing is queued.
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

// Works on the record passed in, not on mRecord, because SettleReadRecord checks a freshly read
// record before it takes the old one's place. The cell counts therefore come from that record's
// own size.
void cVQMRegionalCity::DropChangesOffTheRing(VQMRegionalCityRecord& record)
{
    const int cellsX = nVQMConnectionChanges::CellCountOf(record.mWidth);
    const int cellsZ = nVQMConnectionChanges::CellCountOf(record.mHeight);
    std::erase_if(record.mConnectionChanges,
                  [&](const nCR::tChange& change)
                  {
                      // Returning false keeps the change; the ones that are erased are logged
                      // first.
                      if (cVQMNeighborsSimulator::IsBesideCity(change.mX, change.mZ, cellsX, cellsZ))
                          return false;
                      cVQMNeighborsSimulator::LogDropped("a saved edge change off the city's edge",
                                                         int(change.mType), change.mX, change.mZ);
                      return true;
                  });
}

// Queues a removal for each cached connection that leads to an established city. Connections
// toward an empty or unfounded tile get none, as no running neighbour stands behind them.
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

// Looks from the neighbours' side: each connection of an adjacent city that leads here is queued
// as an addition, in this city's own cells.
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
            // A neighbour's list also holds its connections to other cities, which must not be
            // copied here.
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
    // An unmoved city in this branch leaves the queue untouched, so the changes its neighbours
    // made while it was closed are what gets replayed.
    if (!edgesChanged && GetEstablished())
    {
        if (mRecord.mbMoved)
        {
            // The queued changes are dropped before the removals and additions are gathered, since
            // both of those calls append to the same list.
            changes.clear();
            MarkConnectionsForRemoval();
            TreatAllIncomingConnectionsAsNew();
        }
    }
    else
    {
        changes.clear();
        // Without a move no removals are queued here, and the list holds just the neighbours'
        // incoming connections.
        if (mRecord.mbMoved)
            MarkConnectionsForRemoval();
        TreatAllIncomingConnectionsAsNew();
    }
    CreateSymmetricConnections();
    // Cleared after the rebuild, so that the next one can replay queued changes instead of
    // gathering them all again.
    mRecord.mbMoved = false;
}

// Turns the queue into a plan for this city's size and the symmetric-connections setting, then
// applies the plan through the neighbours simulator.
void cVQMRegionalCity::CreateSymmetricConnections()
{
    int cellsX = 0, cellsZ = 0;
    CityCellCounts(cellsX, cellsZ);
    const bool symmetric = cVQMAutomataManager::sTuningParams.mbSymmetricConnections;
    const std::vector<nVQMConnectionChanges::tPlannedChange> planned =
        nVQMConnectionChanges::PlanChanges(mRecord.mConnectionChanges, cellsX, cellsZ, symmetric);
    // Emptied once the plan is made, so a later rebuild does not apply the same changes twice.
    mRecord.mConnectionChanges.clear();
    if (cIVQMNeighborsSimulator* simulator = WL::spNeighborsSim)
        for (const nVQMConnectionChanges::tPlannedChange& plan : planned)
            nVQMConnectionStub::ApplyChange(*simulator, plan, cellsX, cellsZ);
    // Posted even when the plan was empty, so listeners hear of each rebuild.
    VQMPostMessage2(kMsgConnectionsRebuilt, 0, 0, 0, 0, nullptr);
}
