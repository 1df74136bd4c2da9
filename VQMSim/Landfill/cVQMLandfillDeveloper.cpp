// The landfill developer as a city component: its set-up, its references
// and the messages it answers.
#include "VQMSim/Landfill/cVQMLandfillDeveloper.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Landfill/VQMLandfillTuning.h"
#include "VQMSim/Landfill/cVQMLandfillZone.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

cVQMLandfillDeveloper::cVQMLandfillDeveloper() = default;

cVQMLandfillDeveloper::~cVQMLandfillDeveloper()
{
    // A loaded city may be dropped before Init.
    ReleaseZones();
}

// A repeated call does nothing until Shutdown has run. The references come first because joining
// the clock needs the city and subscribing needs the message server.
bool cVQMLandfillDeveloper::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    // The flag outlives Shutdown, so a developer that is set up again does not read the exemplar a
    // second time.
    if (!mbTuningRead)
    {
        mbTuningRead = true;
        VQMLandfillTuning::sCurrent.Read();
    }
    TakeReferences();
    mLinks.JoinClock(mpCity, kAgentName, cVQMSimulator::kAgentRunsEstablished,
                     {cVQMSimulator::kIntervalMonth});
    mLinks.Subscribe(mpMessageServer, kSubscribedMessages);
    return true;
}

// Undoes Init in an order that matters: unsubscribing needs the message server and leaving the
// clock needs the city, so each reference is dropped only after its last use. The zones go while
// the terrain and the city are still held.
bool cVQMLandfillDeveloper::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    mLinks.Unsubscribe(mpMessageServer);
    mpMessageServer = nullptr;
    ReleaseZones();
    mLinks.LeaveClock(mpCity);
    ReleaseReferences();
    return true;
}

// The list is emptied by the swap before any zone shuts down, so code that comes back to the
// developer meanwhile finds no zones rather than half-released ones. Release then gives back the
// one reference the list held.
void cVQMLandfillDeveloper::ReleaseZones()
{
    ZoneList zones;
    zones.swap(mZones);
    for (cVQMLandfillZone* zone : zones)
    {
        zone->Shutdown();
        zone->Release();
    }
}

void cVQMLandfillDeveloper::TakeReferences()
{
    mpCity = WL::spCity;
    mpTerrain = WL::spTerrain;
    mpPollution = WL::spPollutionSim;
    mpBudgetSimulator = WL::spBudgetSim;
    mpMessageServer = WL::spMS2;
}

void cVQMLandfillDeveloper::ReleaseReferences()
{
    mpDepartment = nullptr;
    mpBudgetSimulator = nullptr;
    mpPollution = nullptr;
    mpTerrain = nullptr;
    mpCity = nullptr;
}

// The new month is not among kSubscribedMessages; it belongs to the clock Init joins with the
// monthly interval.
bool cVQMLandfillDeveloper::DoMessage(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgZonePlaced:
        // A message without a region is ignored.
        if (const auto* region = static_cast<const VQMCellRegion<int>*>(standard->GetVoid2()))
            DoZoneChange(*region, int32(standard->GetData3()));
        break;
    case kMsgPostCityInit:
        DoPostCityInit();
        break;
    case kMsgTerrainChanged:
        DoTerrainChange(standard->GetData1(), standard->GetData2(), standard->GetData4());
        break;
    case kMsgFundsChanged:
        DoFundsChange();
        break;
    case kMsgViewLevelChanged:
        DoViewLevelChange();
        break;
    case cVQMSimulator::kMsgNewMonth:
        DoMonthlySimulation();
        break;
    default:
        break;
    }
    return true;
}

// The seagulls show only at the first view level.
void cVQMLandfillDeveloper::DoViewLevelChange()
{
    cIVQMView3DWin* view = WL::spView3D;
    if (mZones.empty() || !view)
        return;
    const bool shown = view->GetCurrentViewLevel() == 1;
    for (cVQMLandfillZone* zone : mZones)
    {
        cIVQMVisualEffect* seagulls = zone->GetSeagullEffect();
        // A zone without the effect, or with one already in the wanted state, is passed over, so
        // repeated messages do not restart running seagulls.
        if (!seagulls || seagulls->IsStarted() == shown)
            continue;
        if (shown)
            seagulls->Start(cIVQMVisualEffect::kTransitionSoft);
        else
            seagulls->Stop(cIVQMVisualEffect::kTransitionHard);
    }
}

// Any funding above zero keeps the trucks running, 1% as much as 100%. Before DoPostCityInit has
// found the department there is nothing to judge by, and the trucks stay as they are.
void cVQMLandfillDeveloper::DoFundsChange()
{
    if (!mpDepartment)
        return;
    const bool funded = mpDepartment->GetFundingPercentage().GetFraction() > 0.0f;
    for (cVQMLandfillZone* zone : mZones)
        zone->ActivateTruckGenerator(funded);
}

// Finishes what Init could not: it finds the department and, in a loaded city, sets up the zones
// that Read left without Init. The totals are then worked out so that efficiency and usage can be
// asked for before the first month.
void cVQMLandfillDeveloper::DoPostCityInit()
{
    if (mpBudgetSimulator)
        mpDepartment = mpBudgetSimulator->GetDepartmentBudget(kDepartmentID);
    if (mbLoaded)
    {
        // Only now is the city's size known: a zone outside it goes.
        ZoneList zones;
        zones.swap(mZones);
        // Zones that do not fit are released without Shutdown, since they never had their Init.
        for (cVQMLandfillZone* zone : zones)
            if (zone->FitsCity())
            {
                mZones.push_back(zone);
                zone->Init();
            }
            else
                zone->Release();
    }
    UpdateBudgetRequirements();
    UpdateCapacityValues();
}

// Paying 750 of an upkeep of 1000 gives 0.75. The test also keeps a zero total out of the
// division, and the result is not capped at 1.0.
float cVQMLandfillDeveloper::GetEfficiency()
{
    if (mMaintenanceTotal < 1)
        return 1.0f;
    return float(GetCurrentBudget()) / float(mMaintenanceTotal);
}

// Without a department or its landfill line the budget is zero, which reads as unfunded wherever
// there is upkeep.
int64 cVQMLandfillDeveloper::GetCurrentBudget()
{
    cIVQMLineItem* line = mpDepartment ? mpDepartment->GetLineItem(kLandfillLineItem) : nullptr;
    return line ? line->GetCurrentExpenses() : 0;
}

void cVQMLandfillDeveloper::GetLandfillUsage(uint32& used, uint32& capacity)
{
    capacity = mCapacityTotal;
    used = std::min(mUsedTotal, mCapacityTotal);
}

// Counts the city's zoned cells, not the cells of mZones; a negative count becomes zero before the
// unsigned cast.
uint32 cVQMLandfillDeveloper::GetLandfillTileCount()
{
    cIVQMZoneManager* zones = WL::spZoneManager;
    return zones ? uint32(std::max(0, zones->GetZoneCount(kLandfillZone))) : 0;
}

cVQMLandfillZone* cVQMLandfillDeveloper::GetLandfillZoneFromCell(int x, int z)
{
    for (cVQMLandfillZone* zone : mZones)
    {
        const VQMRect<int>& r = zone->GetRect();
        // A rectangle from 10 to 14 in x answers for 10 to 13.
        if (r.x1 <= x && x < r.x2 && r.z1 <= z && z < r.z2)
            return zone;
    }
    return nullptr;
}
