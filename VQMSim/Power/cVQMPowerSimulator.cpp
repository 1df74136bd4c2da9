/*
 * Starts, stops and feeds messages to the city's power simulation. Init takes references to the
 * other simulators, joins the clock and message server, then keeps a loaded record that fits the
 * city or builds fresh data. From then on DoMessage drives the work: occupant, zone, terrain and
 * lot messages go to their handlers, while clock messages step the grid cycle or run the monthly
 * pass. Shutdown undoes Init in two halves, each guarded by its own flag. Poles and the supply
 * grid are raw pointers whose references are released by hand.
 */
#include "VQMSim/Power/cVQMPowerSimulator.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/PowerLines/cIVQMPowerPoleOccupant.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Simulator/VQMNeighborDeals.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

cVQMPowerSimulator::cVQMPowerSimulator()
{
    // The curves hold their defaults until the tuning is read.
    ReadSimulatorTunableValues();
}

// After a full Shutdown both calls do nothing, because the pole list is empty and the grid pointer
// null.
cVQMPowerSimulator::~cVQMPowerSimulator()
{
    // A simulator dropped before it started (a load that failed on another
    // record) still holds what its record handed it.
    ReleasePoles();
    ReleaseSupplyGrid();
}

// Further calls without a Shutdown skip the registration but check the data sizes again. The wire
// map holds one bit per cell, so a city of 64 by 64 cells needs 4096 / 32 = 128 words.
bool cVQMPowerSimulator::Init()
{
    sbStaticInitialized = true;
    TakeReferences();
    if (!mbRegistered)
    {
        mbRegistered = true;
        // Must come before SetUpCityData, since MakeDepartment takes the funding limit from the
        // tuning.
        ReadSimulatorTunableValues();
        // The month interval leads to DoMonthlySimulation, the day and idle intervals to DoIdle;
        // see DoMessage.
        mLinks.JoinClock(
            mpCity, kAgentName, cVQMSimulator::kAgentRunsEstablished,
            {cVQMSimulator::kIntervalMonth, cVQMSimulator::kIntervalDay, cVQMSimulator::kIntervalIdle});
        if (cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse)
            for (uint32 series : kProductionHistory)
                history->SetHistoryDataQueueLength(series, 2);
        mLinks.Subscribe(WL::spMS2, kSubscribedMessages);
    }
    // A record of another city's cells is set aside for the city's own.
    if (mbHaveCityData && !CellsFitCity())
        DropCityData();
    if (!mbHaveCityData)
        SetUpCityData();
    // SetUpCityData does not size the consumption map, so a new city gets it here.
    if (mConsumption.size() != size_t(MapSide()))
        SizeConsumptionToCity();
    // A record may hold no maps and no supply grid, or a grid of other
    // cells; the city always has its own.
    if (mWireMap.size() != size_t(MapSide()) * size_t(MapSide()) / 32)
        AllocateMaps();
    // MakeSupplyGrid keeps any grid it finds, so a misfit has to go first.
    if (!SupplyGridFitsCity())
        ReleaseSupplyGrid();
    MakeSupplyGrid();
    return true;
}

bool cVQMPowerSimulator::CellsFitCity() const
{
    // The tests run in this order so that front() is reached only when the map has at least one
    // column.
    const int32 side = MapSide();
    return side > 0 && mConsumption.size() == size_t(side) &&
           mConsumption.front().size() == size_t(mpCity->CellCountZ());
}

// Also true without a city or a grid: there is then nothing to replace, and MakeSupplyGrid fills a
// missing grid.
bool cVQMPowerSimulator::SupplyGridFitsCity() const
{
    return !mpCity || !mpSupplyGrid ||
           (mpSupplyGrid->GetTractSize() == 1 && mpSupplyGrid->GetTractCountX() == mpCity->CellCountX() &&
            mpSupplyGrid->GetTractCountZ() == mpCity->CellCountZ());
}

bool cVQMPowerSimulator::Shutdown()
{
    if (mbHaveCityData)
    {
        mbHaveCityData = false;
        mLinks.Unsubscribe(WL::spMS2);
        // Needs mpCity, so it comes before ReleaseReferences clears it.
        mLinks.LeaveClock(mpCity);
        ReleaseReferences();
    }
    if (mbRegistered)
    {
        mbRegistered = false;
        ReleasePlantsAndPoles();
        FreeMaps();
        ReleaseSupplyGrid();
        mpNeighborsSimulator = nullptr;
        mConsumption.clear();
    }
    return true;
}

// Fills only the empty members, so a department that is already held stays. The budget simulator
// comes before the department, which is looked up through it.
void cVQMPowerSimulator::TakeReferences()
{
    if (!mpCity)
        mpCity = WL::spCity;
    if (!mpOccupantManager)
        mpOccupantManager = WL::spOccupantManager;
    if (!mpZoneManager)
        mpZoneManager = WL::spZoneManager;
    if (!mpDemolition)
        mpDemolition = WL::spDemolition;
    if (!mpNeighborsSimulator)
        mpNeighborsSimulator = WL::spNeighborsSim;
    if (!mpBudgetSimulator)
        mpBudgetSimulator = WL::spBudgetSim;
    if (!mpDepartment && mpBudgetSimulator)
        mpDepartment = mpBudgetSimulator->GetDepartmentBudget(kDepartmentID);
}

// The neighbors simulator is not dropped here but in the second half of Shutdown.
void cVQMPowerSimulator::ReleaseReferences()
{
    mpCity = nullptr;
    mpOccupantManager = nullptr;
    mpZoneManager = nullptr;
    mpDemolition = nullptr;
    mpDepartment = nullptr;
    mpBudgetSimulator = nullptr;
}

void cVQMPowerSimulator::ReleasePlantsAndPoles()
{
    mPlants.clear();
    // Connections are broken for every pole before the first reference is released, so the whole
    // list is still held while the poles are unlinked.
    for (cIVQMPowerPoleOccupant* pole : mPoles)
        pole->BreakAllConnectionsAtDestination(false);
    ReleasePoles();
    mnPoleCount = 0;
    mnDistressedPoleCount = 0;
}

// Gives back the one reference held for each listed pole. Clearing the list keeps a second call
// from releasing them again.
void cVQMPowerSimulator::ReleasePoles()
{
    for (cIVQMPowerPoleOccupant* pole : mPoles)
        pole->Release();
    mPoles.clear();
}

void cVQMPowerSimulator::SetUpCityData()
{
    mbHaveCityData = true;
    mbReserved = false;
    mbDirty = false;
    mbAgePlants = false;
    mbPendingRect = false;
    AllocateMaps();
    MakeSupplyGrid();
    mMonthlyProduction = {};
    mAnnualProduction = {};
    mnCycleState = kCycleRest;
    // TakeReferences has already looked for a department, so one is created only when the budget
    // has none.
    if (!mpDepartment)
        MakeDepartment();
}

// Without a budget simulator, or when creation fails, mpDepartment stays null.
void cVQMPowerSimulator::MakeDepartment()
{
    if (!mpBudgetSimulator)
        return;
    mpDepartment = mpBudgetSimulator->CreateDepartmentBudget(kDepartmentID, kDepartmentGroup);
    if (!mpDepartment)
        return;
    mpDepartment->SetDepartmentName(kNameGroup, kDepartmentName);
    mpDepartment->SetMaxAllowedFundingPercentage(VQMPercentage(mTuning.maxDepartmentFunding));
    // The line that carries the poles' upkeep and the generation costs.
    if (cIVQMLineItem* line = mpDepartment->CreateLineItem(kGenerationLineItem, false))
        line->SetName(kNameGroup, kGenerationLineName);
}

// Nulling the pointer makes repeated calls harmless and lets MakeSupplyGrid build a new grid.
void cVQMPowerSimulator::ReleaseSupplyGrid()
{
    if (!mpSupplyGrid)
        return;
    mpSupplyGrid->Shutdown();
    mpSupplyGrid->Release();
    mpSupplyGrid = nullptr;
}

void cVQMPowerSimulator::MakeSupplyGrid()
{
    if (mpSupplyGrid)
        return;
    cIHBCOM* registry = ZADID();
    if (!registry ||
        !registry->GetClassObject(kVQMSimGridClassID<uint8>, cIVQMSimGrid<uint8>::kIID,
                                  reinterpret_cast<void**>(&mpSupplyGrid)) ||
        !mpSupplyGrid)
    {
        // On failure the simulator goes on without a grid, and GetPoweredGrid returns null.
        mpSupplyGrid = nullptr;
        return;
    }
    mpSupplyGrid->Init();
    // One tract per cell is what SupplyGridFitsCity expects; a city of 64 by 64 cells needs 64 by
    // 64 tracts.
    mpSupplyGrid->SetTractSize(1);
    mpSupplyGrid->SetInstanceID(kSupplyGridInstance);
    mpSupplyGrid->SetTractValues(kSupplyUnwired);
}

// Discards the old values: one column per x, each with a zero per z. Without a city the columns
// are empty, and the clamp keeps a negative count from turning into a huge size_t.
void cVQMPowerSimulator::SizeConsumptionToCity()
{
    const int32 cellsZ = mpCity ? mpCity->CellCountZ() : 0;
    mConsumption.assign(size_t(MapSide()), std::vector<int16>(size_t(std::max(cellsZ, 0)), 0));
}

bool cVQMPowerSimulator::DoMessage(cIHBMessage2* message)
{
    // The cast is made before the type is known, so its payload may be read only in cases whose
    // messages are standard ones.
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgOccupantInserted:
        DoOccupantInserted(static_cast<cIVQMOccupant*>(standard->GetVoid1()));
        break;
    case kMsgOccupantRemoved:
        DoOccupantRemoved(static_cast<cIVQMOccupant*>(standard->GetVoid1()));
        break;
    case kMsgZonesChanged:
        DoZonesChanged(message);
        break;
    case kMsgTuningReload:
        ReadSimulatorTunableValues();
        break;
    case kMsgTerrainChanged:
        DoTerrainChanged(message);
        break;
    case kMsgOrdinanceSwitched:
        // Data 2 is the ordinance; any nonzero data 3 means it was switched on.
        DoOrdinanceSwitched(uint32(standard->GetData2()), standard->GetData3() != 0);
        break;
    case kMsgLotStateChanged:
        DoLotStateChanged(standard->GetIHBUnknown());
        break;
    case kMsgRegionalConnectionsCreated:
        mbGridActive = true;
        break;
    case kMsgCityInitialized:
        DoCityInitialized();
        break;
    case cVQMSimulator::kMsgNewDay:
    case cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalIdle:
        // Day and idle messages each advance the grid cycle by one step.
        DoIdle(0);
        break;
    case cVQMSimulator::kMsgNewMonth:
        DoMonthlySimulation();
        break;
    case kMsgCommoditySupplyChanged:
        // A changed power deal starts a new cycle at the next step.
        if (VQMIsDealSupplyChange(message, cIVQMNeighborDeal::kBuyPower))
        {
            // Drops the cycle in progress; the rest state waits for a change, which mbDirty
            // reports.
            mnCycleState = kCycleRest;
            mbDirty = true;
        }
        break;
    default:
        break;
    }
    // True for every message, including types not handled above.
    return true;
}
