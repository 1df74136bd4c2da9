// The seaport developer as a city component: its messages, its freight
// trips and capacities, and its month.
#include "VQMSim/Ports/cVQMSeaportDeveloper.h"

#include "HBFrame/Halberd/cIHBMessage2.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

// Links the seaports to the traffic simulator: arriving freight is read as a port's trips, and its
// funded capacity is written back as the limit. New ports and ended terrain operations merely set
// mbAccessCheckPending; the monthly tick then runs a single sea access check, however many changes
// came before.
cVQMSeaportDeveloper::cVQMSeaportDeveloper()
    : cJXAddedFaces(
          {kCLSID, kSimulatorType, kTuningInstance, kZoneType, kHistoryID, kDepartmentID, kOccupantGroup},
          kDepartmentName, {kUpgradeEvent, kMsgTerrainOperationEnded})
{
}

bool cVQMSeaportDeveloper::Init()
{
    if (IsInitialized())
        return true;
    cVQMFundedPortDeveloper::Init();
    BuildWaterAccessMap();
    return true;
}

void cVQMSeaportDeveloper::DoOwnMessage(cIHBMessage2* message)
{
    if (message->GetType() == kUpgradeEvent)
    {
        GrowPortsToNextStage();
        return;
    }
    // Reached by anything but the upgrade event; the constructor names one other message, the end
    // of a terrain operation. The map is rebuilt at once, while the ports are checked at the next
    // tick.
    BuildWaterAccessMap();
    mbAccessCheckPending = true;
}

uint32 cVQMSeaportDeveloper::GetTripsForPort(cPortLot& portLot)
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    cIVQMLot* lot = LotOf(portLot);
    return traffic && lot ? traffic->GetTrafficArrived(lot->AsPropertyHolder(), kFreightDestination) : 0;
}

void cVQMSeaportDeveloper::UpdateTripCapacity(cPortLot& portLot)
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    cIVQMLot* lot = LotOf(portLot);
    if (!traffic || !lot)
        return;
    const uint32 capacity = portLot.GetType().GetRule(portLot.GetStage()).tripCapacity;
    // Repeated each month because the funded capacity can change while the stage stays the same.
    traffic->SetMaxTripCapacity(lot->AsPropertyHolder(), kFreightDestination, FundedCapacity(capacity));
}

void cVQMSeaportDeveloper::OnNewLotCreated(cPortLot& portLot)
{
    UpdateTripCapacity(portLot);
    mbAccessCheckPending = true;
    if (cIVQMLot* lot = LotOf(portLot))
        ShapeGround(portLot, *lot);
}

void cVQMSeaportDeveloper::DoMonthlyTick()
{
    for (const auto& portLot : GetPortLots())
        UpdateTripCapacity(*portLot);
    if (!mbAccessCheckPending)
        return;
    mbAccessCheckPending = false;
    CheckSeaAccess();
}
