// The police simulator's set-up, its interfaces and the messages it answers.
#include "VQMSim/Protection/cVQMPoliceSimulator.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"
#include "VQMSim/Protection/VQMDispatchUnits.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <array>

namespace
{
constexpr uint32 kPoliceDepartmentGroup = 0x4A357B40;
constexpr uint32 kPoliceNameGroup = 0x6A3FF01C;
constexpr uint32 kPoliceNameInstance = 0xAA493855;
constexpr uint32 kJailNameInstance = 0x4A4FC955;
constexpr uint32 kPoliceLineItem = 1;
constexpr uint32 kPoliceMessageTargetIID = 0x452294AA;
// Init subscribes and Shutdown withdraws exactly this list; the other messages that DoMessage
// handles are not subscribed through it.
constexpr std::array<uint32, 1> kPoliceMessages = {cVQMPoliceSimulator::kMsgCrimeCommitted};
} // namespace

cVQMPoliceSimulator::cVQMPoliceSimulator()
{
    mnTractSize = 2;
    mnDaysPerCycle = 40;
    mnBudgetPurpose = kPurpose;
    mnCoverageGridInstance = kCoverageInstance;
    mnUnadjustedGridInstance = kUnadjustedInstance;
}

cVQMPoliceSimulator::~cVQMPoliceSimulator()
{
    // Shutdown returns early for a simulator that was never initialized, so references its lists
    // may hold by then are dropped here.
    ReleaseLists();
}

bool cVQMPoliceSimulator::Init()
{
    if (mbInitialized)
        return true;
    // Set at once, so that a second Init returns without subscribing or creating anything again.
    mbInitialized = true;
    // Tuning comes before the departments, because CreateDepartment takes the funding ceiling from
    // mTuning.
    ReadTuning();
    ProtectionInit();
    CreateDepartments();
    mpCrimeSimulator = WL::spCrimeSim;
    if (mpMessageServer)
        HBSetNotifications(*mpMessageServer, static_cast<cIHBMessageTarget2*>(this), kPoliceMessages, true);
    StartHelicopters();
    return true;
}

bool cVQMPoliceSimulator::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    // The helicopters are shut down explicitly before the reference goes, since another holder
    // could keep the object alive.
    if (mpHelicopterSource)
        mpHelicopterSource->Shutdown();
    mpHelicopterSource = nullptr;
    // Withdrawn before the lists and simulators go, so that no crime message arrives at a
    // half-dismantled object.
    if (mpMessageServer)
        HBSetNotifications(*mpMessageServer, static_cast<cIHBMessageTarget2*>(this), kPoliceMessages, false);
    ProtectionShutdown();
    ReleaseLists();
    mpCrimeSimulator = nullptr;
    mpJailDepartmentBudget = nullptr;
    mpDepartmentBudget = nullptr;
    return true;
}

void cVQMPoliceSimulator::ReleaseLists()
{
    VQMDispatchUnits::ReleaseStations(mJails);
    VQMDispatchUnits::ReleaseStations(mFundedJails);
    VQMDispatchUnits::ReleaseStations(mJailbreaks);
}

void cVQMPoliceSimulator::CreateDepartments()
{
    // A department already held is kept; one that could not be made is tried again on the next
    // call.
    if (!mpDepartmentBudget)
        mpDepartmentBudget = CreateDepartment(kPoliceDepartmentID, kPoliceNameInstance);
    if (!mpJailDepartmentBudget)
        mpJailDepartmentBudget = CreateDepartment(kJailDepartmentID, kJailNameInstance);
}

// Gives null when there is no budget simulator or it makes no department; the members then stay
// null and their users have to test them, as DoMessage does.
cJXAutoRefCount<cIVQMDepartmentBudget> cVQMPoliceSimulator::CreateDepartment(uint32 id, uint32 nameInstance)
{
    cJXAutoRefCount<cIVQMDepartmentBudget> department;
    if (mpBudgetSimulator)
        department = mpBudgetSimulator->CreateDepartmentBudget(id, kPoliceDepartmentGroup);
    if (!department)
        return department;
    department->SetDepartmentName(kPoliceNameGroup, nameInstance);
    department->SetMaxAllowedFundingPercentage(VQMPercentage(mTuning.mfMaxFunding));
    department->CreateLineItem(kPoliceLineItem, true);
    // The item is fetched and tested rather than assumed, so a department without it merely goes
    // without the display setting.
    if (cIVQMLineItem* line = department->GetLineItem(kPoliceLineItem))
        line->SetDisplayFlag(1, false);
    return department;
}

// A loaded record brings its own helicopters, an older one none.
void cVQMPoliceSimulator::StartHelicopters()
{
    if (!mpHelicopterSource)
        mpHelicopterSource = new cVQMPoliceHelicopterDispatchSource();
    mpHelicopterSource->Init();
}

void cVQMPoliceSimulator::RecordHistory(uint32 id, int32 value)
{
    if (!mpMessageServer)
        return;
    constexpr uint32 kMsgRecordHistory = 0x89EFA536;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(kMsgRecordHistory);
    message->SetData1(id);
    // Widened through int64 to keep the sign: -1 travels as 0xFFFFFFFFFFFFFFFF and reads as -1
    // again when cast back.
    message->SetData2(uint64(int64(value)));
    mpMessageServer->MessageSend(message);
}

bool cVQMPoliceSimulator::DoMessage(cIHBMessage2* message)
{
    cVQMProtectionSimulator::DoMessage(message);
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgExemplarChanged:
        // Other exemplars may change under the same message, so group and instance must both match
        // before the tuning is read again.
        if (standard->GetData1() == kTuningGroup && standard->GetData2() == kTuningInstance)
            ReadTuning();
        break;
    case kMsgDepartmentFundingChanged:
        // Jail capacity is scaled by JailEfficiency, so a change to the jail department calls for
        // a fresh spread of the criminals; a change to the police department's funding does not
        // lead here.
        if (mpJailDepartmentBudget && standard->GetData2() == mpJailDepartmentBudget->GetDepartmentID())
            RecalculateCriminalStatistics();
        break;
    case kMsgCrimeCommitted:
        CountCrime(standard->GetIHBUnknown());
        break;
    default:
        break;
    }
    return true;
}

// The daily renewal publishes the coverage as it stands.
void cVQMPoliceSimulator::DoDailySimulation(uint32 day)
{
    // Has to precede the base call, which then does its daily work with a scale of one, whatever
    // was left in the member.
    mfGridScale = 1.0f;
    cVQMProtectionSimulator::DoDailySimulation(day);
}

// The releases come first, so the jailbreak steps see the reduced custody. Ending jailbreaks
// before starting new ones keeps one begun this month from being ended in the same pass.
void cVQMPoliceSimulator::DoMonthlySimulation()
{
    Rehabilitate();
    CheckForStrikeStartOrEnd();
    EndJailbreaks();
    StartJailbreaks();
}

void cVQMPoliceSimulator::DoOccupantInserted(cIVQMOccupant* occupant)
{
    cVQMProtectionSimulator::DoOccupantInserted(occupant);
    if (occupant->GetType() != cIVQMOccupant::kTypeBuilding)
        return;
    if (IsPoliceStation(occupant))
        PostToCity(kMsgStationsChanged, static_cast<cIVQMPoliceSimulator*>(this), nullptr);
    // Not an alternative to the test above: a building may be station and jail at once.
    if (IsJail(occupant))
        InsertJail(occupant);
}

void cVQMPoliceSimulator::DoOccupantRemoved(cIVQMOccupant* occupant)
{
    if (occupant->GetType() == cIVQMOccupant::kTypeBuilding)
    {
        if (IsPoliceStation(occupant))
            PostToCity(kMsgStationsChanged, static_cast<cIVQMPoliceSimulator*>(this), nullptr);
        // No IsJail test is needed, as RemoveJail leaves a building that is not on its lists
        // alone.
        RemoveJail(occupant);
    }
    cVQMProtectionSimulator::DoOccupantRemoved(occupant);
}

void cVQMPoliceSimulator::DoOccupantChanged(cIVQMOccupant* occupant)
{
    cVQMProtectionSimulator::DoOccupantChanged(occupant);
    if (occupant->GetType() == cIVQMOccupant::kTypeBuilding && IsPoliceStation(occupant))
        PostToCity(kMsgStationsChanged, static_cast<cIVQMPoliceSimulator*>(this), nullptr);
}

void cVQMPoliceSimulator::ProtectionEndOfCycle()
{
    // Both figures lose their fraction: a coverage of 0.756 is recorded as 75. They go out before
    // the city message, so its receivers find the history already sent.
    RecordHistory(kHistoryPercentCoverage,
                  VQMSimNumbers::Truncate<int32>(mPercentCoverage.GetFraction() * 100.0f));
    RecordHistory(kHistoryAverageCoverage, VQMSimNumbers::Truncate<int32>(mfAverageCoverage));
    PostToCity(kMsgCoverageCycleEnded, static_cast<cIVQMPoliceSimulator*>(this),
               static_cast<cIVQMPoliceSimulator*>(this));
}

cIVQMSimGrid<uint8>* cVQMPoliceSimulator::GetPolicePowerGrid() const
{
    return mpCoverageGrid;
}

cIVQMDepartmentBudget* cVQMPoliceSimulator::GetDepartmentBudget() const
{
    return mpDepartmentBudget;
}

cIVQMDepartmentBudget* cVQMPoliceSimulator::GetJailDepartmentBudget() const
{
    return mpJailDepartmentBudget;
}

float cVQMPoliceSimulator::GetAverageCoverage()
{
    return mfAverageCoverage;
}

const VQMPercentage& cVQMPoliceSimulator::GetPercentCoverage()
{
    return mPercentCoverage;
}
