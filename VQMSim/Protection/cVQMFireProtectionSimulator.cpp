// The fire service's set-up, its department, its fire planes and the
// questions about its stations.
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Protection/VQMDispatchUnits.h"

// These values configure the protection base, which has its own fields for them.
cVQMFireProtectionSimulator::cVQMFireProtectionSimulator()
{
    mnTractSize = kTractSize;
    mnDaysPerCycle = kDaysPerCycle;
    mnBudgetPurpose = kPurpose;
    mnCoverageGridInstance = kCoverageInstance;
    mnUnadjustedGridInstance = kUnadjustedInstance;
    ReadTuning();
}

cVQMFireProtectionSimulator::~cVQMFireProtectionSimulator() = default;

bool cVQMFireProtectionSimulator::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    mnBudgetPurpose = kPurpose;
    // Comes before CreateDepartment, which hands mMaxFunding to the new department.
    ReadTuning();
    ProtectionInit();
    CreateDepartment();
    // A source that Read took from the save is kept, with its stations; one is made only when
    // there is none. Either way it still has to be initialised.
    if (!mpFirePlaneSource)
        mpFirePlaneSource = new cVQMFirePlaneDispatchSource();
    mpFirePlaneSource->Init();
    return true;
}

bool cVQMFireProtectionSimulator::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    // Shut down by name rather than left to the last release, since others may still hold a
    // reference. It goes before the base is taken down.
    if (mpFirePlaneSource)
        mpFirePlaneSource->Shutdown();
    mpFirePlaneSource = nullptr;
    ProtectionShutdown();
    mpDepartmentBudget = nullptr;
    return true;
}

// A loaded city brings its department along.
void cVQMFireProtectionSimulator::CreateDepartment()
{
    // Without a budget simulator the service runs on with no department, and GetDepartmentBudget
    // returns null.
    if (mpDepartmentBudget || !mpBudgetSimulator)
        return;
    mpDepartmentBudget = mpBudgetSimulator->CreateDepartmentBudget(kDepartmentID, kDepartmentGroup);
    cIVQMDepartmentBudget* department = mpDepartmentBudget;
    if (!department)
        return;
    department->SetDepartmentName(kDepartmentNameGroup, kDepartmentNameInstance);
    department->SetMaxAllowedFundingPercentage(mMaxFunding);
    department->CreateLineItem(kLineItem, true);
    if (cIVQMLineItem* line = department->GetLineItem(kLineItem))
        line->SetDisplayFlag(1, false);
}

bool cVQMFireProtectionSimulator::DoMessage(cIHBMessage2* message)
{
    // The base has first say; a message it answers never reaches the tuning test below.
    if (cVQMProtectionSimulator::DoMessage(message))
        return true;
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    if (message->GetType() == kMsgExemplarChanged && standard->GetData1() == kTuningGroup &&
        standard->GetData2() == kTuningInstance)
        ReadTuning();
    return true;
}

cIVQMSimGrid<uint8>* cVQMFireProtectionSimulator::GetFireProtectionGrid()
{
    return mpCoverageGrid;
}

cIVQMDepartmentBudget* cVQMFireProtectionSimulator::GetDepartmentBudget()
{
    return mpDepartmentBudget;
}

// Any occupant with the radius property counts, whatever its type or the value; null or one
// without properties gives false.
bool cVQMFireProtectionSimulator::IsFireStation(cIVQMOccupant* occupant)
{
    const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    return holder && holder->HasProperty(kPropRadius);
}

float cVQMFireProtectionSimulator::GetAverageCoverage()
{
    return mfAverageCoverage;
}

const VQMPercentage& cVQMFireProtectionSimulator::GetPercentCoverage()
{
    return mPercentCoverage;
}

void cVQMFireProtectionSimulator::GetFireStations(ilist<cIVQMOccupant*>& stations)
{
    // Emptied first, so the result holds this call's stations alone.
    stations.clear();
    CopyOccupantList(stations, mStations);
}

uint32 cVQMFireProtectionSimulator::GetFireStationCount()
{
    return uint32(mStations.size());
}

// Counts over the service's own stations; the fire planes' stations are in their source's separate
// list and are not included.
uint32 cVQMFireProtectionSimulator::GetTotalDispatchCount()
{
    return VQMDispatchUnits::TotalUnits(*this, mStations);
}
