// The neighbours simulator as a city component: its set-up and the messages
// it answers.
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/PowerLines/cIVQMPowerPoleOccupant.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <algorithm>

// Joins the city's clock and message server, and turns their messages into work on the connections
// and deals. Init expects saved connections to be in the list already: it sorts and repairs them
// before it rebuilds the deals. Supply messages note in two flags what kind of change occurred,
// and the daily and idle messages hand those flags to the update of the regional cities. Shutdown
// undoes the links and empties both lists, after which Init can run again.
cVQMNeighborsSimulator::cVQMNeighborsSimulator() = default;

cVQMNeighborsSimulator::~cVQMNeighborsSimulator() = default;

bool cVQMNeighborsSimulator::Init()
{
    // A repeated call succeeds without joining the clock or subscribing a second time.
    if (mbInitialized)
        return true;
    mbInitialized = true;
    mpCity = WL::spCity;
    mLinks.JoinClock(
        mpCity, kAgentName, cVQMSimulator::kAgentRunsEstablished,
        {cVQMSimulator::kIntervalMonth, cVQMSimulator::kIntervalDay, cVQMSimulator::kIntervalIdle});
    mpMessageServer = WL::spMS2;
    mLinks.Subscribe(mpMessageServer, kSubscribedMessages);
    // Strays go first, so that RepairConnections works only on cells beside the city.
    DropStrayConnections();
    RepairConnections();
    ReloadAdjacentCities();
    LoadDealTuning();
    RebuildDeals();
    return true;
}

bool cVQMNeighborsSimulator::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    // Both links are undone while their pointers are still set; cleared earlier, there would be
    // nothing left to leave.
    mLinks.Unsubscribe(mpMessageServer);
    mpMessageServer = nullptr;
    mLinks.LeaveClock(mpCity);
    mpCity = nullptr;
    mConnections.clear();
    mDeals.clear();
    mpTuning = nullptr;
    return true;
}

void cVQMNeighborsSimulator::DropStrayConnections()
{
    const int countX = CellCountX();
    const int countZ = CellCountZ();
    std::erase_if(mConnections,
                  [&](const cJXAutoRefCount<cIVQMNeighborConnection>& connection)
                  {
                      int x = 0, z = 0;
                      connection->GetConnectionCell(x, z);
                      if (IsBesideCity(x, z, countX, countZ))
                          return false;
                      // Logged before returning true, as that makes erase_if remove the
                      // connection.
                      LogDropped("a saved connection not beside the city", connection->GetType(), x, z);
                      return true;
                  });
}

void cVQMNeighborsSimulator::RepairConnections()
{
    // A loaded city may sit at another place in the region.
    const cJXAutoRefCount<cIVQMRegionalCity> city = CurrentRegionalCity();
    for (cIVQMNeighborConnection* connection : mConnections)
        connection->Repair(city);
}

void cVQMNeighborsSimulator::ReloadAdjacentCities()
{
    cIVQMRegion* region = CurrentRegion();
    if (!region)
        return;
    // The list holds references of its own, so the cities stay alive while the region reloads
    // their holders.
    tCityList cities;
    GetAdjacentCities(cities, false);
    for (cIVQMRegionalCity* city : cities)
    {
        int x = 0, z = 0;
        city->GetPosition(x, z);
        if (cIVQMRegion::tCityHolder* holder = region->GetCity(x, z))
            region->ReloadCity(*holder);
    }
}

// Outside the span from Init to Shutdown the open city is used instead, and with no city the count
// is 0.
int32 cVQMNeighborsSimulator::CellCountX() const
{
    const cIVQMCity* city = mpCity ? mpCity.operator->() : WL::City();
    return city ? city->CellCountX() : 0;
}

int32 cVQMNeighborsSimulator::CellCountZ() const
{
    const cIVQMCity* city = mpCity ? mpCity.operator->() : WL::City();
    return city ? city->CellCountZ() : 0;
}

// Returns true for every message, including types it does not handle. The cast to a standard
// message is unchecked, so each type whose data is read here must be sent as one.
bool cVQMNeighborsSimulator::DoMessage(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgCityShutdownStage:
    case kMsgCityEstablishedChanged:
        mDeals.clear();
        break;
    case kMsgRegionalConnectionsCreated:
        mbDealsEnabled = true;
        break;
    case kMsgTerrainChanged:
        DoTerrainMessage(message);
        break;
    case kMsgOccupantRemoved:
        DoOccupantRemoved(static_cast<cIVQMOccupant*>(standard->GetVoid1()));
        break;
    case kMsgDemolished:
        DeleteOccupantConnection(static_cast<cIVQMOccupant*>(standard->GetVoid1()));
        break;
    case kMsgCommoditySupplyChanged:
        // These two codes mark the imports and exports as changed; any other code marks the local
        // deals. The deals are simulated in both cases.
        if (standard->GetData1() == kDealChanged || standard->GetData1() == kDealPassDeferred)
            mbImportExportChanged = true;
        else
            mbLocalDealsChanged = true;
        SimulateDeals();
        break;
    case cVQMSimulator::kMsgNewMonth:
        SimulateDeals();
        break;
    case cVQMSimulator::kMsgNewDay:
    // The idle message has no constant of its own: its type is the base number plus the interval's
    // index.
    case cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalIdle:
        UpdateDealsInRegionalCities(mbLocalDealsChanged, mbImportExportChanged);
        break;
    default:
        break;
    }
    return true;
}

// Each data word packs a range for one axis, x in the first and z in the second, with the start in
// the upper 16 bits and the end in the lower. The start is widened by one cell: 0x0005000A gives
// cells 4 to 10. A start of 0 stays 0, and an end of 64 in a city 64 cells wide becomes 63.
void cVQMNeighborsSimulator::DoTerrainMessage(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    const auto range = [](uint32 data, int32 count, int& low, int& high)
    {
        const int first = int(data >> 16);
        low = first == 0 ? 0 : first - 1;
        high = std::min(int(data & 0xFFFF), count - 1);
    };
    VQMRect<int> cells;
    range(uint32(standard->GetData1()), CellCountX(), cells.x1, cells.x2);
    range(uint32(standard->GetData2()), CellCountZ(), cells.z1, cells.z2);
    DoTerrainChanged(cells);
}

void cVQMNeighborsSimulator::DoOccupantRemoved(cIVQMOccupant* occupant)
{
    const auto pole = VQMSimNumbers::Face<cIVQMPowerPoleOccupant>(occupant);
    // Removal cuts connections only for real power poles. Other occupants lose theirs through the
    // demolished message, which makes no such distinction.
    if (pole && !pole->IsPreview())
        DeleteOccupantConnection(occupant);
}
