// The civic building simulator as a city component: its set-up, its
// departments, its references, the messages it answers and its registry
// entries.
#include "VQMSim/Civic/cVQMCivicBuildingSimulator.h"

#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQM000App/App/cIVQMGameDataRegistry.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

namespace
{
using CivicRegistryPtr =
    cJXSysServPtr<cIVQMGameDataRegistry, cIVQMGameDataRegistry::kIID, cIVQMGameDataRegistry::kServiceID>;
} // namespace

// Seeded from the clock at first; mDailyReseed can seed it again from the day and the class ID.
cVQMCivicBuildingSimulator::cVQMCivicBuildingSimulator() : mRandom(cJXRandomSuper::kSeedFromClock) {}

cVQMCivicBuildingSimulator::~cVQMCivicBuildingSimulator()
{
    // A loaded city may be dropped before Init.
    ReleaseAll(mGroupBuildings);
    ReleaseAll(mLandmarks);
    ReleaseAll(mIncomeBuildings);
}

bool cVQMCivicBuildingSimulator::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    TakeReferences();
    MakeSureOfDepartments();
    // The record keeps only the excluded IDs, so the counts are taken from the city's buildings,
    // which needs the references from TakeReferences.
    RebuildExclusionCounts();
    RebuildIncomeBuildings();
    // Subscribed only after both rebuilds, so no building message arrives while the counts and
    // lists are still being put together.
    mLinks.Subscribe(mpMessageServer, kSubscribedMessages);
    mLinks.JoinClock(mpCity, kAgentName, cVQMSimulator::kAgentRunsEstablished,
                     {cVQMSimulator::kIntervalMonth});
    AddRegistryEntries();
    return true;
}

bool cVQMCivicBuildingSimulator::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    // The entries carry a pointer to this simulator, so they go before its lists are emptied.
    RemoveRegistryEntries();
    ReleaseAll(mGroupBuildings);
    ReleaseAll(mLandmarks);
    ReleaseAll(mIncomeBuildings);
    // Leaving the clock and unsubscribing use the city and the message server, so the references
    // are released last.
    mLinks.LeaveClock(mpCity);
    mLinks.Unsubscribe(mpMessageServer);
    ReleaseReferences();
    return true;
}

void cVQMCivicBuildingSimulator::TakeReferences()
{
    mpCity = WL::spCity;
    mpBudgetSimulator = WL::spBudgetSim;
    mpLotManager = WL::spLotManager;
    mpMessageServer = WL::spMS2;
}

void cVQMCivicBuildingSimulator::ReleaseReferences()
{
    mpMessageServer = nullptr;
    mpLotManager = nullptr;
    mpDepartment = nullptr;
    mpBudgetSimulator = nullptr;
    mpCity = nullptr;
}

void cVQMCivicBuildingSimulator::MakeSureOfDepartments()
{
    if (!mpBudgetSimulator)
        return;
    for (const DepartmentRow& row : kDepartments)
    {
        // The simulator keeps its own department, saved with it.
        const bool own = row.id == kDepartmentID;
        // The own department is judged by the held pointer, the other two by asking the budget
        // simulator for their ID. A loaded simulator that already holds its department therefore
        // does not create it again.
        if (own ? mpDepartment != nullptr : mpBudgetSimulator->GetDepartmentBudget(row.id) != nullptr)
            continue;
        cIVQMDepartmentBudget* department = mpBudgetSimulator->CreateDepartmentBudget(row.id, row.group);
        // A department that cannot be made is passed over, and the remaining rows are still tried.
        if (!department)
            continue;
        department->SetDepartmentName(kNameGroup, row.name);
        department->SetMaxAllowedFundingPercentage(kVQMPercentageOneHundred);
        // Only the own department is held here; the others stay with the budget simulator and are
        // found by ID.
        if (own)
            mpDepartment = department;
    }
}

void cVQMCivicBuildingSimulator::AddRegistryEntries()
{
    CivicRegistryPtr registry;
    if (!registry)
        return;
    // The cast picks the interface pointer that RemoveRegistryEntries passes again. With several
    // bases its address can differ from that of the whole object, so both places must use the same
    // cast.
    const auto node = registry->AddChildEntry(static_cast<cIVQMCivicBuildingSimulator*>(this), kRegistryNode,
                                              registry->GetRootNodeEntry(), 0, this);
    if (node)
        registry->AddChildEntry(nullptr, kRegistryLandmarkCount, &CallGetLandmarkCount, node,
                                cIVQMGameDataRegistry::kEntryFlagCall, this);
}

void cVQMCivicBuildingSimulator::RemoveRegistryEntries()
{
    if (CivicRegistryPtr registry; registry)
        registry->RemoveChildEntry(static_cast<cIVQMCivicBuildingSimulator*>(this));
}

bool cVQMCivicBuildingSimulator::CallGetLandmarkCount(void* datum, cIHBCommandParameterSet*,
                                                      cIHBCommandParameterSet* out,
                                                      cIVQMGameDataRegistry* registry)
{
    // The context is the plain this pointer given when the entry was added, so it is cast back to
    // this class and not to an interface.
    const auto* civic = registry ? static_cast<const cVQMCivicBuildingSimulator*>(
                                       registry->GetEntryContext(registry->GetEntryID(datum)))
                                 : nullptr;
    cJXVariant count;
    // Without a registry or context the script gets 0 instead of an error.
    count.SetValUint32(civic ? civic->GetLandmarkCount() : 0);
    if (out)
        out->SetParameter(1, count);
    return true;
}

bool cVQMCivicBuildingSimulator::IsBuildingExcluded(uint32 id)
{
    // Only the presence of the ID matters, not its count: with two excluders, removing one leaves
    // a count of 1 and the ID still excluded. An entry must therefore be erased when its count
    // reaches 0.
    return mExcluded.contains(id);
}

const cIVQMCivicBuildingSimulator::ConditionalBuildingStatus*
cVQMCivicBuildingSimulator::GetConditionalBuildingStatus(uint32 id) const
{
    const auto found = mStatuses.find(id);
    // Points into the map itself. Adding other entries does not move it, and a later update of the
    // same ID shows through it; it is valid only while the entry exists.
    return found == mStatuses.end() ? nullptr : &found->second;
}

bool cVQMCivicBuildingSimulator::UpdateConditionalBuildingStatus(uint32 id,
                                                                 const ConditionalBuildingStatus* status)
{
    if (!status)
        return false;
    // Overwrites the whole status, count and text included, so a caller changing only the state
    // must start from the stored values.
    mStatuses[id] = *status;
    return true;
}

bool cVQMCivicBuildingSimulator::DoMessage(cIHBMessage2* message)
{
    // The cast is made before the type is known, but the standard fields are read only in the
    // cases that carry them.
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgOccupantInserted:
    case kMsgOccupantRemoved:
        // One handler serves both messages; the flag is true for an insertion and false for a
        // removal.
        DoOccupantChanged(static_cast<cIVQMOccupant*>(standard->GetVoid1()),
                          message->GetType() == kMsgOccupantInserted);
        break;
    case kMsgLotStateChanged:
        DoLotStateChanged(standard->GetIHBUnknown(), uint32(standard->GetData2()));
        break;
    case cVQMSimulator::kMsgNewMonth:
        DoMonthlySimulation();
        break;
    default:
        break;
    }
    return true;
}
