/*
 * Brings the pollution simulator into a city and out again, and routes the messages that drive it.
 * Init creates the grids, reads the tuning and joins the clock and the message server; from then
 * on DoMessage hands each day, month, occupant or view change to its handler. Shutdown undoes this
 * in an order that stops deliveries before the data goes. mbInitialized makes a repeated Init or
 * Shutdown do nothing, and mbLoaded makes Init keep what a save restored.
 */
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Props/cIVQMPropDeveloper.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

namespace
{
// The daily, monthly and simulation-begin messages are not listed, since they come from the clock
// that Init joins.
constexpr std::array<uint32, 5> kPollutionMessages = {
    cVQMPollutionSimulator::kMessageOccupantInserted, cVQMPollutionSimulator::kMessageOccupantRemoved,
    cVQMPollutionSimulator::kMessageCityInitialized, cVQMPollutionSimulator::kMessageTuningReload,
    cVQMPollutionSimulator::kMessageViewLevelChanged};
} // namespace

cVQMPollutionSimulator::~cVQMPollutionSimulator()
{
    // After a Shutdown these calls find null grids and empty lists, so nothing is released twice.
    ReleaseEffects();
    ReleaseGrids();
    for (OccupantList& list : mDisposalLists)
        ReleaseOccupants(list);
}

void cVQMPollutionSimulator::ReleaseOccupants(OccupantList& list)
{
    // The entries are counted plain pointers, so clearing the list alone would leak their
    // references.
    for (cIVQMOccupant* occupant : list)
        if (occupant)
            occupant->Release();
    list.clear();
}

bool cVQMPollutionSimulator::Init()
{
    if (mbInitialized)
        return true;
    CreateGrids();
    // A loaded city keeps its grids and pass; a grid its record lacked
    // starts clean.
    if (mbLoaded)
        FitTractIteratorToGrid();
    else
        StartTractIterator();
    // A loaded city's prop developer restores the registration from its own
    // record.
    if (cIVQMPropDeveloper* props = WL::spPropDeveloper; props && !mbLoaded)
        props->AddPropRequester(this);
    mbInitialized = true;
    ReadSimulatorTunableValues();
    // The clock calls a simulation-begin agent once, which is how the
    // simulation-begin message arrives.
    mLinks.JoinClock(WL::spCity, kAgentName, kAgentFlags,
                     {cVQMSimulator::kIntervalSimulationBegin, cVQMSimulator::kIntervalMonth,
                      cVQMSimulator::kIntervalDay});
    mLinks.Subscribe(WL::spMS2, kPollutionMessages);
    PrepareEffects();
    MakeDepartment();
    if (cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse)
        history->SetHistoryDataQueueLength(kHistoryRadiationAndAir, 2);
    return true;
}

bool cVQMPollutionSimulator::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    // Both sources of messages are cut first, so that no handler is called while the lists and
    // grids below are being released.
    mLinks.Unsubscribe(WL::spMS2);
    mLinks.LeaveClock(WL::spCity);
    // This runs for loaded cities too, whose registration came back through the prop developer and
    // not through Init.
    if (cIVQMPropDeveloper* props = WL::spPropDeveloper)
        props->RemovePropRequester(this);
    for (OccupantList& list : mDisposalLists)
        ReleaseOccupants(list);
    // The count goes back to zero together with the lists, so that a later Init does not build on
    // the old number.
    mnRecyclingCenterCount = 0;
    ReleaseEffects();
    ReleaseGrids();
    mpDepartment = nullptr;
    return true;
}

void cVQMPollutionSimulator::CreateGrids()
{
    cIHBCOM* registry = ZADID();
    for (size_t index = 0; index < kGridCount; ++index)
    {
        cIVQMSimGrid<int16>*& grid = mpGrids[index];
        // A slot that loading has filled is kept and not set up again.
        if (grid)
            continue;
        if (!registry ||
            !registry->GetClassObject(kVQMSimGridClassID<int16>, cIVQMSimGrid<int16>::kIID,
                                      reinterpret_cast<void**>(&grid)) ||
            !grid)
        {
            // A grid that cannot be made leaves its slot null while the others are still created,
            // and Init succeeds all the same, so code using mpGrids must allow for null.
            grid = nullptr;
            continue;
        }
        grid->Init();
        // Size and instance are picked by the slot's index, so both tables must keep the order of
        // mpGrids.
        grid->SetTractSize(kGridTractSizes[index]);
        grid->SetInstanceID(kGridInstances[index]);
    }
}

void cVQMPollutionSimulator::ReleaseGrids()
{
    for (cIVQMSimGrid<int16>*& grid : mpGrids)
    {
        if (!grid)
            continue;
        // The grid is shut down while the reference still holds it; nulling the slot then lets
        // CreateGrids fill it again.
        grid->Shutdown();
        grid->Release();
        grid = nullptr;
    }
}

bool cVQMPollutionSimulator::DoMessage(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMessageOccupantInserted:
    case kMessageOccupantRemoved:
        DoOccupantChanged(static_cast<cIVQMOccupant*>(standard->GetVoid1()),
                          message->GetType() == kMessageOccupantInserted);
        break;
    case kMessageDaily:
        DoDailySimulation();
        break;
    case kMessageMonthly:
        DoMonthlySimulation();
        break;
    // A reload repeats the read that Init made, without touching the grids or the links.
    case kMessageTuningReload:
        ReadSimulatorTunableValues();
        break;
    case kMessageSimulationBegin:
        SimulationBegin();
        break;
    case kMessageViewLevelChanged:
        // The level arrives by pointer; a message without one is ignored.
        if (const auto* level = static_cast<const uint32*>(standard->GetVoid2()))
            ViewLevelChanged(*level);
        break;
    case kMessageCityInitialized:
        UpdatePollutionVisualEffect();
        break;
    default:
        break;
    }
    return true;
}

void cVQMPollutionSimulator::ViewLevelChanged(uint32 level)
{
    const bool atEffectsLevel = level == kEffectsViewLevel;
    // Only entering or leaving the effects level matters; a move between two other levels ends
    // here without refreshing the effect.
    if (atEffectsLevel == mbAtEffectsViewLevel)
        return;
    // The flag is stored first so that it is already current while the effect is updated.
    mbAtEffectsViewLevel = atEffectsLevel;
    UpdatePollutionVisualEffect();
}

void cVQMPollutionSimulator::PostMessage(uint32 type, uint32 data1)
{
    cIHBMessageServer2* server = WL::spMS2;
    // Without a message server the message is dropped and the caller is not told.
    if (!server)
        return;
    // The holder gives up this function's reference on return, so no release is needed after
    // posting.
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    message->SetData1(data1);
    server->MessagePost(message, false);
}
