// Ports coming and going: new port buildings, ports demolished, and a
// port's lot swapped for its next stage's.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Demand/cIVQMDemandSimulator.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Ports/cVQMPortDeveloper.h"

// Turns occupant and lot messages into changes of the port list, and performs the swap that a
// growing port goes through. A new building passes DoOccupantInserted's filters, leads to its lot,
// and DoLotInserted pairs that lot with the first port type that starts with its configuration. A
// lot entering destruction ends in removeLot, unless mbSwapping says swapLot is demolishing it.
// That flag is what lets a port outlive its lot: swapLot raises it before the demolition and
// DoLotStateChanged lowers it.
void cVQMPortDeveloper::DoOccupantInserted(cIVQMOccupant* occupant)
{
    if (!occupant || occupant->GetType() != cIVQMOccupant::kTypeBuilding ||
        !occupant->IsOccupantGroup(mSettings.occupantGroup))
        return;
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    if ((holder && holder->HasProperty(kPropPreview)) || !mpLotManager)
        return;
    if (cIVQMLot* lot = mpLotManager->GetOccupantLot(occupant))
        DoLotInserted(lot);
}

void cVQMPortDeveloper::DoLotInserted(cIVQMLot* lot)
{
    // Growth stage 1 is required because a port enters the list at its first stage; later stages
    // belong to ports that grew.
    cIVQMLotConfiguration* configuration = lot->GetLotConfiguration();
    // A lot already known is a port rebuilt in place, not a new one.
    if (!configuration || configuration->GetGrowthStage() != 1 || findPortLot(lot))
        return;
    for (const auto& type : mPortTypes)
    {
        if (!type->StartsWith(configuration->GetID()))
            continue;
        // List nodes don't move, so this reference stays good while other ports come and go.
        // UpdateBudget runs before the subclass hook, where the seaport developer works out a
        // funded capacity.
        cPortLot& portLot = *mPortLots.emplace_back(std::make_unique<cPortLot>(*type, lot));
        UpdateBudget();
        OnNewLotCreated(portLot);
        return;
    }
}

void cVQMPortDeveloper::DoLotStateChanged(cIVQMLot* lot, int32 state)
{
    cIVQMLotConfiguration* configuration = lot->GetLotConfiguration();
    if (state != cIVQMLot::kDestructing || !configuration ||
        !configuration->IsCompatibleWithZoneType(mSettings.zoneType))
        return;
    cPortLot* portLot = findPortLot(lot);
    if (!portLot)
        return;
    // The developer's own swap demolished it: the port stays.
    if (portLot->mbSwapping)
        portLot->mbSwapping = false;
    else
        removeLot(*portLot);
}

// Erases the entry that owns portLot, so the reference is dead once this returns and the caller
// must not touch it again.
void cVQMPortDeveloper::removeLot(cPortLot& portLot)
{
    cIVQMLot* lot = LotOf(portLot);
    // Takes back the demand effects ReportUsage last reported, by moving them from the stored
    // usage to zero. This has to happen before mUsage is cleared below.
    if (cIVQMDemandSimulator* demand = WL::spDemandSim; demand && lot)
        demand->UpdateOccupantEffects(lot->GetBuildingType(false), VQMPercentage(portLot.mUsage),
                                      kVQMPercentageZero);
    portLot.mUsage = 0.0f;
    if (lot && mpZoneManager)
    {
        VQMRect<int> cells;
        lot->GetBoundingRect(cells);
        VQMCellRegion<int> region(cells);
        region.SetRectInclusion(cells, true);
        mpZoneManager->PlaceZone(region, 0, true, true, false, true, false, nullptr, nullptr, nullptr);
    }
    mPortLots.remove_if([&](const auto& entry) { return entry.get() == &portLot; });
    UpdateBudget();
}

bool cVQMPortDeveloper::swapLot(cPortLot& portLot, uint32 lotConfigurationID)
{
    cIVQMLotConfigurationManager* configurations = WL::spLotConfigurationManager;
    cIVQMLotConfiguration* configuration =
        configurations ? configurations->GetLotConfiguration(lotConfigurationID) : nullptr;
    cIVQMLotDeveloper* lotDeveloper = WL::spLotDeveloper;
    cJXAutoRefCount<cIVQMLot> oldLot = LotOf(portLot);
    // Nothing is demolished unless the next stage can be built.
    if (!configuration || !lotDeveloper || !oldLot || !mpLotManager)
        return false;
    // Raised before the demolition: otherwise the destruction message would reach removeLot and
    // delete the port this method is still working on.
    portLot.mbSwapping = true;
    // Facing and rectangle are read while the old lot still stands, since the new lot takes over
    // both.
    const int facing = oldLot->GetFacing();
    VQMRect<int> cells;
    oldLot->GetBoundingRect(cells);
    lotDeveloper->StartDemolishLot(oldLot);
    lotDeveloper->EndDemolishLot(oldLot);
    portLot.SetLot(nullptr);
    cIVQMLot* newLot = nullptr;
    // The rectangle's corners are inclusive, hence the + 1: x1 = 10 and x2 = 15 make a lot 6 cells
    // wide.
    if (!mpLotManager->CreateLot(cells.x1, cells.z1, uint8(cells.x2 - cells.x1 + 1),
                                 uint8(cells.z2 - cells.z1 + 1), facing, newLot) ||
        !newLot)
        return false;
    // The port holds the caller's reference.
    portLot.SetLot(newLot);
    newLot->Release();
    newLot->SetLotConfiguration(configuration);
    newLot->UpdateZoneType();
    return lotDeveloper->ConstructDefaultLot(newLot, configuration, 0, true);
}
