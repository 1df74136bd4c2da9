// The protection base's set-up, its references and the messages it answers.
#include "VQMSim/Protection/cVQMProtectionSimulator.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Protection/VQMDispatchUnits.h"
#include "VQMSim/Simulator/VQMFitSimGrid.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <algorithm>

// Brings the protection base into a running city, takes it out again, and sorts the messages that
// reach it in between. ProtectionInit takes the references first, because joining the clock and
// subscribing use them, and fits the grids before it works out the daily share of tracts.
// ProtectionShutdown leaves the dispatch manager, message server and clock before it drops the
// grids and references. DoMessage hands days, months, occupant changes and dispatch news to the
// handlers.
cVQMProtectionSimulator::cVQMProtectionSimulator() = default;

// A simulator that read a record but never ran still holds its stations.
cVQMProtectionSimulator::~cVQMProtectionSimulator()
{
    VQMDispatchUnits::ReleaseStations(mStations);
}

void cVQMProtectionSimulator::ProtectionInit()
{
    // The flag makes a second call do nothing, so the simulator is not registered or subscribed
    // twice.
    if (mbProtectionInitialized)
        return;
    mbProtectionInitialized = true;
    TakeReferences();
    MakeGridsFitCity();
    // MakeGridsFitCity can end with no grids. The counts are then 0, and the rest of the set-up
    // still runs.
    const int32 tractsX = mpCoverageGrid ? mpCoverageGrid->GetTractCountX() : 0;
    const int32 tractsZ = mpCoverageGrid ? mpCoverageGrid->GetTractCountZ() : 0;
    // The far corner is the last tract, not the count: 64 by 64 tracts give 0 to 63. Without a
    // grid the corner stays at 0 instead of -1.
    mTractIterator.SetRect(cJXRect{0, 0, std::max(tractsX - 1, 0), std::max(tractsZ - 1, 0)});
    mTractIterator.mbNeedsRebuild = 1;
    mLinks.JoinClock(mpCity, kAgentName, cVQMSimulator::kAgentRunsEstablished,
                     {cVQMSimulator::kIntervalDay, cVQMSimulator::kIntervalMonth});
    mLinks.Subscribe(mpMessageServer, kSubscribedMessages);
    if (cIVQMDispatchManager* manager = WL::spDispatchManager)
        manager->RegisterDispatchSource(this);
    // Spreads the grid over the cycle: 4,096 tracts over 30 days make 136 a day, the remainder
    // being dropped. The lower bound of 1 avoids a division by 0.
    mnTractsPerDay = tractsX * tractsZ / std::max(mnDaysPerCycle, 1);
}

void cVQMProtectionSimulator::ProtectionShutdown()
{
    if (!mbProtectionInitialized)
        return;
    mbProtectionInitialized = false;
    if (cIVQMDispatchManager* manager = WL::spDispatchManager)
        manager->UnregisterDispatchSource(this);
    VQMDispatchUnits::ReleaseStations(mStations);
    mLinks.Unsubscribe(mpMessageServer);
    mLinks.LeaveClock(mpCity);
    ShutDownGrids();
    // Last, because Unsubscribe and LeaveClock above still need the message server and the city.
    ReleaseReferences();
}

void cVQMProtectionSimulator::TakeReferences()
{
    mpCity = WL::spCity;
    mpBudgetSimulator = WL::spBudgetSim;
    mpZoneManager = WL::spZoneManager;
    mpMessageServer = WL::spMS2;
}

void cVQMProtectionSimulator::ReleaseReferences()
{
    mpMessageServer = nullptr;
    mpZoneManager = nullptr;
    mpBudgetSimulator = nullptr;
    mpCity = nullptr;
}

void cVQMProtectionSimulator::MakeGridsFitCity()
{
    // Both grids are asked for with the same tract size, since they are used as a pair.
    VQMFitSimGrid(mpCoverageGrid, mnTractSize, mnCoverageGridInstance);
    VQMFitSimGrid(mpUnadjustedGrid, mnTractSize, mnUnadjustedGridInstance);
    // A grid of another size than its partner's would be read past its end.
    if (mpCoverageGrid && mpUnadjustedGrid &&
        (mpCoverageGrid->GetTractCountX() != mpUnadjustedGrid->GetTractCountX() ||
         mpCoverageGrid->GetTractCountZ() != mpUnadjustedGrid->GetTractCountZ()))
        ShutDownGrids();
}

void cVQMProtectionSimulator::ShutDownGrids()
{
    // Either grid may be missing, so each is tested alone, and shut down while its pointer is
    // still held.
    if (mpCoverageGrid)
        mpCoverageGrid->Shutdown();
    if (mpUnadjustedGrid)
        mpUnadjustedGrid->Shutdown();
    mpCoverageGrid = nullptr;
    mpUnadjustedGrid = nullptr;
}

bool cVQMProtectionSimulator::DoMessage(cIHBMessage2* message)
{
    // The cast is unchecked, so messages sent here must be of the standard kind.
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    const uint32 type = message->GetType();
    // The first data field depends on the type: here it is compared as a dispatch type, while for
    // a new day it is the value passed to DoDailySimulation. The result is therefore used only in
    // the dispatch cases.
    const bool ownDispatch = standard->GetData1() == ProtectionGetDispatchType();
    switch (type)
    {
    case cVQMSimulator::kMsgNewDay:
        DoDailySimulation(uint32(standard->GetData1()));
        return true;
    case cVQMSimulator::kMsgNewMonth:
        DoMonthlySimulation();
        return true;
    // Known but needing no work; true says that the type was recognised, not that something was
    // done.
    case cVQMSimulator::kIntervalMessage:
        return true;
    case kMsgOccupantInserted:
    case kMsgOccupantRemoved:
    case kMsgOccupantChanged:
        // Ignored occupants reach no handler, yet the message still counts as answered.
        if (auto* occupant = static_cast<cIVQMOccupant*>(standard->GetVoid1());
            !VQMDispatchUnits::IsIgnoredOccupant(occupant))
        {
            if (type == kMsgOccupantInserted)
                DoOccupantInserted(occupant);
            else if (type == kMsgOccupantRemoved)
                DoOccupantRemoved(occupant);
            else
                DoOccupantChanged(occupant);
        }
        return true;
    case kMsgDepartmentFundingChanged:
        // Only a change to this service's own department matters, and without stations there is no
        // coverage to work out again.
        if (mpDepartmentBudget && standard->GetData2() == mpDepartmentBudget->GetDepartmentID() &&
            !mStations.empty())
            UpdateUnadjustedProtectionGrid();
        return true;
    case kMsgDispatchEnded:
        // Ends of other services' dispatches arrive here too and are passed over.
        if (ownDispatch)
            DoDispatchEnd(uint32(standard->GetData2()));
        return true;
    case kMsgWorkingStarted:
    case kMsgWorkingStopped:
        if (ownDispatch)
            DoDispatchActivated(uint32(standard->GetData2()), false);
        return true;
    case kMsgDispatchBegun:
        return true;
    default:
        return false;
    }
}
