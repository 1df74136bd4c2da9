/*
 * Brings the treasury into a city and out of it, loads its tuning, and handles its messages and
 * its log line. Init reads the tuning first, because the starting funds and tax rates it gives a
 * new city come from there, and Shutdown lets go of everything Init took. In between, DoMessage is
 * the entry point: clock ticks, the established city, the budget window's switch and cheat codes
 * each go to their own handler. News of changed funds leaves through Post.
 */
#include "VQMSim/Budget/cVQMBudgetSimulator.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMUI/Budget/cVQMBudgetUIExpenseWinProc.h"
#include "VQMUI/Budget/cVQMBudgetUIIncomeWinProc.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* kBudgetAgentName = "cVQMBudgetSimulator";
constexpr const char* kBudgetLogGroup = "Simulation";
constexpr float kDefaultTaxScale = 100000.0f;

using BudgetLogPtr = cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

// The entry of a per-difficulty tuning array. Tuning data with fewer entries
// than difficulties gives its last one; none at all gives 0, logged.
template <class T> T EntryForDifficulty(const std::vector<T>& values, int32 difficulty, const char* what)
{
    // This test must come before the clamp, whose upper bound would be -1 for an empty array. With
    // three entries, difficulty 5 gives the entry at index 2 and a negative difficulty the one at
    // index 0.
    if (values.empty())
    {
        if (BudgetLogPtr log; log)
            log->Output(kBudgetLogGroup, "The budget's tuning has no %s; 0 is used\n", what);
        return T(0);
    }
    return values[size_t(std::clamp<int32>(difficulty, 0, int32(values.size()) - 1))];
}
} // namespace

cVQMBudgetSimulator::cVQMBudgetSimulator()
{
    // Fills the tuning arrays that the member initialisers leave empty, such as the tax scale, so
    // the object has its defaults before Init reads the exemplar.
    SetTuningDefaults();
}

cVQMBudgetSimulator::~cVQMBudgetSimulator() = default;

uint32 cVQMBudgetSimulator::GetHBCLSID() const
{
    return kCLSID;
}

uint32 cVQMBudgetSimulator::GetSimulatorType() const
{
    return cIVQMBudgetSimulator::kIID;
}

bool cVQMBudgetSimulator::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    // Has to precede SetUpNewCity and each DefaultTaxRate call below, which would otherwise find
    // empty arrays and answer 0.
    ReadSimulatorTunableValues();
    // Set before any per-difficulty value is looked up, since Difficulty answers 0 while there is
    // no city.
    mpCity = WL::spCity;
    mLinks.JoinClock(mpCity, kBudgetAgentName, cVQMSimulator::kAgentRunsEstablished,
                     {cVQMSimulator::kIntervalSimulationBegin, cVQMSimulator::kIntervalMonth,
                      cVQMSimulator::kIntervalDay});
    mpMessageServer = WL::spMS2;
    SubscribeToMessages(true);
    mpLandValueSimulator = WL::spLandValueSim;
    mpOrdinanceSimulator = WL::spOrdinanceSim;
    RegisterCheatCodes(true);
    // A loaded city keeps its balance, rates and tax records, all of which SetUpNewCity would
    // overwrite.
    if (!mbLoadedFromSave)
        SetUpNewCity();
    // Comes after the new-city setup and touches the rate of this one tax type only.
    if (mbResetAgricultureRate)
        mTaxTypes[kAgricultureTaxType].mfRate = DefaultTaxRate();
    if (mbRebuildYearSoFar)
        RebuildYearSoFar();
    // A damaged save's rate that is no number would make its type's tax
    // none at all; such a rate takes the default, as a new city's does.
    for (TaxTypeInfo& info : mTaxTypes)
        if (!std::isfinite(info.mfRate))
            info.mfRate = DefaultTaxRate();
    AddRegistryEntries();
    return true;
}

bool cVQMBudgetSimulator::Shutdown()
{
    // A repeated call ends here, before it reaches the pointers released below.
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    RemoveRegistryEntries();
    RegisterCheatCodes(false);
    // Needs mpMessageServer, so the pointer is cleared only afterwards. For the same reason the
    // city is released last, after LeaveClock has used it.
    SubscribeToMessages(false);
    mpMessageServer = nullptr;
    mpLandValueSimulator = nullptr;
    mpOrdinanceSimulator = nullptr;
    ShutdownDepartments(mDepartments);
    mLinks.LeaveClock(mpCity);
    mpCity = nullptr;
    return true;
}

void cVQMBudgetSimulator::SetTuningDefaults()
{
    // Starting funds and default tax rates have no built-in values: left empty, they give 0 and a
    // log line from EntryForDifficulty.
    mStartingFunds.clear();
    mnMinAllowableFunds = -100000;
    mfTaxRecordSeed = 25.0f;
    mTaxScale.assign(3, kDefaultTaxScale);
    SetTaxTuningDefaults();
    mDefaultTaxRates.clear();
    mnBondIncrement = 1000;
    mnMaxOutstandingBonds = 5;
    mnBondLimit = 10000;
    mfBondInterestRate = 0.085f;
    mnLoanTimeInMonths = 120;
}

void cVQMBudgetSimulator::ReadSimulatorTunableValues()
{
    // Starts again from the defaults, so that the early returns below leave a complete set and not
    // the values of an earlier read.
    SetTuningDefaults();
    // Held until the function ends, because the property holder taken from it is used through a
    // plain pointer.
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({cIKZResExemplar::kType, kTuningGroup, kTuningInstance});
    if (!exemplar)
        return;
    const cIKZPropertyHolder* tuning = exemplar->AsIKZPropertyHolder();
    if (!tuning)
        return;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropStartingFunds, mStartingFunds);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropMinAllowableFunds, mnMinAllowableFunds);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropTaxRecordSeed, mfTaxRecordSeed);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropTaxScale, mTaxScale);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropDefaultTaxRates, mDefaultTaxRates);
    ReadTaxTuning(tuning);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropBondIncrement, mnBondIncrement);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropMaxOutstandingBonds, mnMaxOutstandingBonds);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropBondLimit, mnBondLimit);
    // Stored in percent.
    if (float percent = 0.0f; cKZPropertyHelp::GetPropertyValue(tuning, kPropBondInterestRate, percent))
        mfBondInterestRate = percent * 0.01f;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropLoanTimeInMonths, mnLoanTimeInMonths);
}

int32 cVQMBudgetSimulator::Difficulty() const
{
    return mpCity ? int32(mpCity->GetDifficultyLevel()) : 0;
}

int64 cVQMBudgetSimulator::StartingFunds() const
{
    return EntryForDifficulty(mStartingFunds, Difficulty(), "starting funds");
}

float cVQMBudgetSimulator::DefaultTaxRate() const
{
    return EntryForDifficulty(mDefaultTaxRates, Difficulty(), "default tax rates");
}

void cVQMBudgetSimulator::SubscribeToMessages(bool subscribe)
{
    // One list serves both directions, so whatever was subscribed is also removed. Clock ticks are
    // not in it; Init asks for those through JoinClock.
    if (mpMessageServer)
        HBSetNotifications(*mpMessageServer, this, {kMsgCityEstablished, kMsgBudgetWindowSwitch}, subscribe);
}

void cVQMBudgetSimulator::SetUpNewCity()
{
    StoreBalance(StartingFunds());
    PostFundsChanged();
    const float rate = DefaultTaxRate();
    for (TaxTypeInfo& info : mTaxTypes)
    {
        // Clears the carried amounts, assessed value and tax of the type before its rate and seed
        // are set.
        info = TaxTypeInfo();
        info.mfRate = rate;
        info.mfSeed = mfTaxRecordSeed;
    }
    // The series IDs are consecutive, one for each tax type: type 0 uses kHistoryTaxRateFirst
    // itself and type 11 uses 0xAABAAAAA.
    if (cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse)
        for (uint32 type = 0; type < kTaxTypeCount; ++type)
            history->SetHistoryDataQueueLength(kHistoryTaxRateFirst + type, kHistoryTaxRateQueueLength);
    // The series holds thousands, which also helps the balance fit an int32. The division drops
    // the remainder, so 49,999 is recorded as 49.
    RecordHistory(kHistoryFunds, int32(mnTotalFunds / 1000));
}

void cVQMBudgetSimulator::DoCityEstablished()
{
    // Looks the difficulty up again, so funds and rates follow the level the city has when the
    // message arrives, not the one Init saw. Unlike SetUpNewCity, this leaves the seeds and the
    // other tax records alone.
    StoreBalance(StartingFunds());
    PostFundsChanged();
    const float rate = DefaultTaxRate();
    for (TaxTypeInfo& info : mTaxTypes)
        info.mfRate = rate;
}

void cVQMBudgetSimulator::ShowBudgetWindow()
{
    // The dialog's window holds its procedure from here on; both go when
    // the dialog ends.
    cJXAutoRefCount<cVQMBudgetUIDialogWinProc> dialog;
    if (mbShowExpenseWindow)
        dialog = new cVQMBudgetUIExpenseWinProc;
    else
        dialog = new cVQMBudgetUIIncomeWinProc;
}

void cVQMBudgetSimulator::DoBudgetWindowSwitch(uint32 which)
{
    // An unknown value neither opens a window nor changes which one is shown next.
    if (which != kShowExpenseWindow && which != kShowIncomeWindow)
        return;
    mbShowExpenseWindow = which == kShowExpenseWindow;
    ShowBudgetWindow();
}

bool cVQMBudgetSimulator::DoMessage(cIHBMessage2* message)
{
    // Only the cases that read a payload use this pointer; the others go by the type alone.
    auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalSimulationBegin:
        PostFundsChanged();
        return true;
    case cVQMSimulator::kMsgNewMonth:
        DoMonthlySimulation();
        return true;
    case cVQMSimulator::kMsgNewDay:
        DoDailySimulation();
        return true;
    case kMsgCityEstablished:
        DoCityEstablished();
        return true;
    case kMsgBudgetWindowSwitch:
        DoBudgetWindowSwitch(uint32(standard->GetData1()));
        return true;
    case cIHBCheatCodeManager::kCheatCodeEnteredMessage:
        return DoCheatCode(uint32(standard->GetData1()),
                           static_cast<const cIHBString*>(standard->GetVoid2()));
    // Types without a case are answered with true. The cheat case alone passes on its handler's
    // answer.
    default:
        return true;
    }
}

void cVQMBudgetSimulator::PostFundsChanged()
{
    Post(kMsgFundsChanged, true);
}

void cVQMBudgetSimulator::Post(uint32 type, bool withSelf, uint64 data1, uint64 data2, uint64 data3)
{
    // Falls back to the global server, so that a post made before Init or after Shutdown can still
    // go out. With neither server the message is dropped.
    cIHBMessageServer2* server =
        mpMessageServer ? static_cast<cIHBMessageServer2*>(mpMessageServer) : WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    if (withSelf)
    {
        // The object has several bases, so the cast fixes which one the untyped pointer refers to.
        // A receiver has to cast it back to cIVQMBudgetSimulator and to nothing else. In this form
        // the three data values are ignored.
        message->SetVoid1(static_cast<cIVQMBudgetSimulator*>(this));
        message->SetIHBUnknown(static_cast<cIVQMBudgetSimulator*>(this));
    }
    else
    {
        message->SetData1(data1);
        message->SetData2(data2);
        message->SetData3(data3);
    }
    server->MessagePost(message, false);
}

void cVQMBudgetSimulator::RecordHistory(uint32 series, int32 value)
{
    if (cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse)
        history->RecordHistoryData(series, value);
}

int64 cVQMBudgetSimulator::MonthlyTaxOfTypes(size_t first, size_t last) const
{
    int64 tax = 0;
    // Both ends are included; the second test keeps a too-large last type inside the array.
    for (size_t type = first; type <= last && type < kTaxTypeCount; ++type)
        tax = VQMAddMoney(tax, mTaxTypes[type].mnMonthlyTax);
    return tax;
}

void cVQMBudgetSimulator::LogBookedMonth(int32 year, size_t booked, int64 income, int64 expense) const
{
    BudgetLogPtr log;
    if (!log)
        return;
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    // Tax types 0 to 2 are the homes', 3 to 7 the shops' and offices', the
    // rest industry's.
    const int64 residential = MonthlyTaxOfTypes(0, 2), commercial = MonthlyTaxOfTypes(3, 7),
                industrial = MonthlyTaxOfTypes(8, kTaxTypeCount - 1);
    // The month index starts at 0, hence the added 1: index 0 prints as 01. Other income is what
    // remains after tax, so income 5,000 with tax 4,200 prints 800; mnLastMonthTaxIncome must
    // therefore already belong to the booked month.
    log->Output(kBudgetLogGroup,
                "Treasury %d-%02d: residents %u, residential tax %lld, commercial tax %lld, industrial tax "
                "%lld, other income %lld, expenses %lld, funds %lld\n",
                int(year), int(booked + 1), residents ? unsigned(residents->GetPopulation()) : 0u,
                (long long)residential, (long long)commercial, (long long)industrial,
                (long long)(income - mnLastMonthTaxIncome), (long long)expense, (long long)mnTotalFunds);
}
