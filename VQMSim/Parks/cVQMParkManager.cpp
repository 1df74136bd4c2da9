// The park manager as a city component: its set-up, its tuning, its
// references and the messages it answers.
#include "VQMSim/Parks/cVQMParkManager.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

namespace
{
constexpr float kDefaultFundingThreshold = 0.25f;
} // namespace

cVQMParkManager::cVQMParkManager()
    : mFundingThreshold(kDefaultFundingThreshold), mRandom(cJXRandomSuper::kSeedFromClock)
{
}

cVQMParkManager::~cVQMParkManager()
{
    // A loaded city may be dropped before Init.
    ReleaseAll(mParks);
    // Shutdown empties both lists, so after it these calls release nothing a second time.
    ReleaseAll(mZoos);
}

bool cVQMParkManager::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    // This flag outlives Shutdown, so a later Init keeps the tuning already read and does not load
    // the exemplar again.
    if (!mbTuningRead)
    {
        mbTuningRead = true;
        ReadTuning();
    }
    // The references come first: TakeDepartment needs the budget simulator, and the links below
    // need the message server and the city.
    TakeReferences();
    TakeDepartment();
    mLinks.Subscribe(mpMessageServer, kSubscribedMessages);
    // The month's message comes through the clock, which is why kSubscribedMessages lists only the
    // two occupant messages.
    mLinks.JoinClock(mpCity, kAgentName, cVQMSimulator::kAgentRunsEstablished,
                     {cVQMSimulator::kIntervalMonth});
    return true;
}

bool cVQMParkManager::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    ReleaseAll(mParks);
    ReleaseAll(mZoos);
    // The links are undone while mpCity and mpMessageServer are still set; ReleaseReferences
    // clears both.
    mLinks.LeaveClock(mpCity);
    mLinks.Unsubscribe(mpMessageServer);
    ReleaseReferences();
    return true;
}

void cVQMParkManager::ReadTuning()
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kTuningType, kTuningGroup, kTuningInstance});
    // With no exemplar the threshold also keeps the constructor's default of 0.25.
    const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    // Without the exemplar the curve stays empty: no zoo escapes.
    if (!tuning)
        return;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropFundingThreshold, mFundingThreshold);
    // This built-in curve gives 50 percent at no funding and 1 percent at full funding; it is set
    // first so that the exemplar's own curve, where there is one, replaces it.
    mEscapeCurve.SetResponseCurveData({{0.0f, 50.0f}, {100.0f, 1.0f}});
    if (cIKZProperty* property = tuning->GetProperty(kPropEscapeCurve))
        mEscapeCurve.SetResponseCurveData(property);
}

void cVQMParkManager::TakeReferences()
{
    mpCity = WL::spCity;
    mpBudgetSimulator = WL::spBudgetSim;
    mpLotManager = WL::spLotManager;
    mpMessageServer = WL::spMS2;
}

void cVQMParkManager::ReleaseReferences()
{
    mpMessageServer = nullptr;
    mpLotManager = nullptr;
    mpDepartment = nullptr;
    mpBudgetSimulator = nullptr;
    mpCity = nullptr;
}

void cVQMParkManager::TakeDepartment()
{
    // Without a budget simulator mpDepartment stays null, and DepartmentFunding then reports 0.
    if (!mpBudgetSimulator)
        return;
    mpDepartment = mpBudgetSimulator->GetDepartmentBudget(kDepartmentID);
    // A department that already exists is taken as it is; only one created here gets its name and
    // its funding limit.
    if (mpDepartment)
        return;
    mpDepartment = mpBudgetSimulator->CreateDepartmentBudget(kDepartmentID, kDepartmentGroup);
    if (!mpDepartment)
        return;
    mpDepartment->SetDepartmentName(kNameGroup, kDepartmentName);
    mpDepartment->SetMaxAllowedFundingPercentage(kVQMPercentageOneHundred);
}

bool cVQMParkManager::DoMessage(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgOccupantInserted:
    case kMsgOccupantRemoved:
        // Both messages carry the occupant in their first pointer and share one handler, told
        // apart by the flag. A null occupant is dropped there.
        DoOccupantChanged(static_cast<cIVQMOccupant*>(standard->GetVoid1()),
                          message->GetType() == kMsgOccupantInserted);
        break;
    case cVQMSimulator::kMsgNewMonth:
        DoMonth();
        break;
    default:
        break;
    }
    return true;
}
