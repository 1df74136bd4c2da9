/*
 * Declares the object that holds a city's money: the balance, the departments and their groups,
 * twelve tax types and the bonds. Clock messages drive it through DoMessage, and the daily and
 * monthly steps work on that shared state. What is saved passes through tSavedState, a separate
 * copy, so a record that fails halfway leaves the live members as they were. Tuning stays outside
 * the record and is read afresh by Init. Read has to come before Init, which uses the flags it
 * leaves to decide between setting up a new city and repairing a loaded one.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include <array>
#include <list>
#include <map>
#include <set>
#include <vector>

class cIHBCommandParameterSet;
class cIHBMessageServer2;
class cIHBVariant;
class cIVQMCity;
class cIVQMDepartmentBudget;
class cIVQMGameDataRegistry;
class cIVQMLandValueSimulator;
class cIVQMLot;
class cIVQMOrdinanceSimulator;

// The city's treasury (see cIVQMBudgetSimulator). Books the month that has
// just ended at the start of each month, services the bonds, and saves the
// departments with the city. Main thread only.
class cVQMBudgetSimulator
    : public cJXCountedObject<cVQMBudgetSimulator, eJXLastRelease::kShutdownThenDelete, cIVQMBudgetSimulator,
                              cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0xE990BE01;
    // ForEachField chooses a record's fields by this number, so adding, removing or reordering
    // saved fields needs a new version.
    static constexpr uint16 kRecordVersion = 6;
    static constexpr uint16 kOldestRecordVersion = 4;
    // Records before this one lack the year so far, which Init rebuilds.
    static constexpr uint16 kFirstVersionWithYearSoFar = 6;
    // Sizes the tax arrays as well as kPropTaxTypeFactors. Raising it without adding a property ID
    // there would compile and leave a zero ID at the end. The log line's split into homes, shops
    // and offices, and industry also rests on this order.
    static constexpr int kTaxTypeCount = 12;
    // The first of the industrial types, 8 to 11. Init can put its rate alone back to the default.
    static constexpr int kAgricultureTaxType = 8;

    // Messages posted on message server 2.
    static constexpr uint32 kMsgFundsChanged = 0x0772FAD4;
    static constexpr uint32 kMsgBondIssued = 0xC772FADA;
    static constexpr uint32 kMsgBondPaidOff = 0xCA3FBDCE;
    static constexpr uint32 kMsgFundsBelowMinimum = 0xAA5CF1E3;
    static constexpr uint32 kMsgBudgetGroupChanged = 0x0A3E7624;
    // Messages received.
    static constexpr uint32 kMsgCityEstablished = 0x26D31EC4;
    // The first data value of this message has to be one of the two window values below; others
    // are ignored.
    static constexpr uint32 kMsgBudgetWindowSwitch = 0x29222F02;
    static constexpr uint32 kShowExpenseWindow = 0x892230F2;
    static constexpr uint32 kShowIncomeWindow = 0xC92230EE;

    static constexpr uint32 kCheatRiskyMoney = 0xCBF31943;
    static constexpr uint32 kCheatWeaknessPays = 0x4AB87766;
    static constexpr uint32 kCheatMoolah = 0x493F4FE6;
    static constexpr uint32 kEarthquakeDisasterID = 0x42963812;

    // History series.
    static constexpr uint32 kHistoryTaxRateFirst = 0xAABAAA9F;
    // SetUpNewCity records this series in thousands of the balance, not in single units.
    static constexpr uint32 kHistoryFunds = 0x4A5BA3D0;
    static constexpr uint32 kHistoryMonthlyIncome = 0x6A51178B;
    static constexpr uint32 kHistoryMonthlyExpense = 0xCA5BA3FB;
    static constexpr uint32 kHistoryTaxRateQueueLength = 365;

    // The tuning exemplar and the properties read from it.
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0x0BFF6824;
    static constexpr uint32 kPropStartingFunds = 0x6A9C7718;
    static constexpr uint32 kPropMinAllowableFunds = 0x090E0A9F;
    static constexpr uint32 kPropTaxRecordSeed = 0x890E0A99;
    static constexpr uint32 kPropDefaultTaxRates = 0x0C032488;
    static constexpr uint32 kPropTaxScale = 0xEBFF69E7;
    // One factor per tax type, in tax-type order.
    static constexpr std::array<uint32, kTaxTypeCount> kPropTaxTypeFactors = {
        0xA9188EF5, 0xE918C920, 0x4918C925, 0xA918C929, 0x4918C92C, 0x4918C930,
        0x8918C937, 0x4918C93A, 0x69A36E40, 0xA918C942, 0x8918C93E, 0xA9A36E47};
    static constexpr uint32 kPropWealthMismatchFactors = 0x8A480DF7;
    static constexpr uint32 kPropLandValueCurve = 0x4AC519B8;
    static constexpr uint32 kPropBondIncrement = 0x490E0AA6;
    static constexpr uint32 kPropMaxOutstandingBonds = 0x090E0AAC;
    static constexpr uint32 kPropBondLimit = 0x890E0AB4;
    // The property is in percent while mfBondInterestRate is a fraction: 8.5 here becomes 0.085
    // there.
    static constexpr uint32 kPropBondInterestRate = 0x8A3FB98D;
    static constexpr uint32 kPropLoanTimeInMonths = 0x0A3FB9A8;

    // The budget-item arrays of a property holder.
    static constexpr uint32 kPropItemDepartment = 0xEA54D283;
    static constexpr uint32 kPropItemLine = 0xEA54D284;
    static constexpr uint32 kPropItemPurpose = 0xEA54D285;
    static constexpr uint32 kPropItemCost = 0xEA54D286;
    static constexpr uint32 kPropItemLocalFunding = 0xEA54D287;

    // A building's own value, which its lot is taxed on besides the land.
    static constexpr uint32 kPropBuildingValue = 0xE91A0B5F;

    // Names of departments and groups are text resources of this type and group.
    static constexpr uint32 kNameResourceType = 0x2026960B;
    static constexpr uint32 kNameResourceGroup = 0x6A3FF01C;

    // The state of one tax type, addressed by its index in mTaxTypes. A new city starts it with
    // zeros apart from the rate and the seed.
    struct TaxTypeInfo
    {
        // In percent. Init replaces a value that is infinite or not a number with the default
        // rate.
        float mfRate = 0.0f;
        // Taken from mfTaxRecordSeed for a new city; establishing the city resets the rate but not
        // this.
        float mfSeed = 0.0f;
        std::array<int64, 12> mCarried{};
        int64 mnCarriedExtra = 0;
        int64 mnAssessedValue = 0;
        // Kept per type by the tax pass, so that the month's tax can later be summed by kind
        // without assessing the lots again.
        int64 mnMonthlyTax = 0;
    };

    // Members are listed by ID and not by pointer, so a group keeps no department alive; the
    // references are in mDepartments. The set drops duplicate IDs and runs in ascending order.
    struct BudgetGroup
    {
        uint32 groupID = 0;
        cJXString name;
        int64 totalExpenses = 0;
        int64 totalIncome = 0;
        std::set<uint32> departmentIDs;
    };

    // One bond with its due date as a calendar month and year. The time left is not stored but
    // worked out against today's date by RemainingTime, so it needs no monthly update.
    struct Bond
    {
        int32 dueMonth = 0;
        int32 dueYear = 0;
        int64 principal = 0;
        int64 fullCost = 0;
        int64 costRemaining = 0;
        int64 paidSoFar = 0;
        int64 monthlyPayment = 0;
        int64 balance = 0;
    };

    cVQMBudgetSimulator();

    bool Init() override;
    bool Shutdown() override;

    void SetTotalFunds(int64 funds) override;
    int64 GetTotalFunds() override;
    bool DepositFunds(int64 amount) override;
    bool WithdrawFunds(int64 amount) override;
    int64 GetMinAllowableFunds() override;
    int64 GetYTDIncome() override;
    int64 GetYTDExpenses() override;
    int64 GetEstIncome() override;
    int64 GetEstExpenses() override;
    int64 GetTotalMonthlyExpense() override;
    int64 GetTotalYearlyExpense() override;
    int64 GetTotalMonthlyIncome() override;
    int64 GetTotalYearlyIncome() override;
    int64 GetTaxIncome() override;
    int64 GetTaxIncome(int taxType) override;
    void SetTotalMonthlyExpense(int64 value) override;
    void SetTotalYearlyExpense(int64 value) override;
    void SetTotalMonthlyIncome(int64 value) override;
    void SetTotalYearlyIncome(int64 value) override;
    void ShowBudgetWindow() override;

    cIVQMDepartmentBudget* CreateDepartmentBudget(uint32 departmentID, uint32 groupID) override;
    bool RemoveDepartmentBudget(uint32 departmentID) override;
    cIVQMDepartmentBudget* GetDepartmentBudget(uint32 departmentID) override;
    cIVQMDepartmentBudget* GetDepartmentBudget(const cIHBString& name) override;
    void GetAllGroups(std::vector<BudgetGroupInfo>& groups) override;
    void SetGroupName(uint32 groupID, cJXString& name) override;
    void GetDepartmentBudgetsInGroup(uint32 groupID,
                                     std::vector<cIVQMDepartmentBudget*>& departments) override;
    void NeededFundingChanged(cIVQMDepartmentBudget* department) override;
    void FundingPercentageChanged(cIVQMDepartmentBudget* department) override;
    int64 GetFunding(cIVQMDepartmentBudget* department) override;
    int64 GetFunding(uint32 departmentID) override;

    float GetTaxRate(int taxType) override;
    void SetTaxRate(int taxType, float percent) override;
    int64 GetWeightedAssessedTaxValue(int taxType) override;

    int64 GetBondIncrement() override;
    bool IssueBond(int64 amount) override;
    int64 GetTotalBorrowed() override;
    int64 GetCurrentBorrowingLimit() override;
    int64 GetCurrentBondLimit() override;
    int64 GetCurrentMaxOutstandingBondsLimit() override;
    int64 GetTotalMonthlyBondPayments() override;
    void GetAllLoans(std::vector<LoanInfo>& loans) override;
    uint32 GetLoanTimeInMonths() override;
    int64 GetMonthlyPaymentForLoan(int64 principal) override;
    int64 GetFullCostOfLoan(int64 principal) override;

    bool GetBudgetItemInfo(cIKZPropertyHolder* holder, std::vector<BudgetItem>& items) override;
    bool GetBudgetItemForPurpose(cIKZPropertyHolder* holder, uint32 purpose, BudgetItem& item) override;
    void ChangeBudgetItemLine(cIKZPropertyHolder* holder, int index, uint32 lineItemID) override;
    void ChangeBudgetItemCost(cIKZPropertyHolder* holder, int index, int64 cost) override;
    void ChangeBudgetItemLocalFunding(cIKZPropertyHolder* holder, int index,
                                      const VQMPercentage& funding) override;
    void AddBudgetItemToBudget(cIKZPropertyHolder* holder, int index) override;
    void RemoveBudgetItemFromBudget(cIKZPropertyHolder* holder, int index) override;
    cIVQMLineItem* GetLineItemFromBudgetItem(BudgetItem& item) override;
    void CopyBudgetItemProperties(cIKZPropertyHolder* from, cIKZPropertyHolder* to) override;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;
    bool DoMessage(cIHBMessage2* message) override;
    // Answers the interface's ID, whereas GetHBCLSID answers kCLSID, the ID of this concrete
    // class.
    uint32 GetSimulatorType() const;

    // The tax pass: assesses every inhabited lot, keeps each tax type's
    // assessed value and tax, and answers the month's tax.
    int64 ComputeTax();
    // Books the month that has just ended.
    void DoMonthlySimulation();

protected:
    // Protected, so that outside code cannot delete the object directly; its lifetime ends with
    // the last reference.
    virtual ~cVQMBudgetSimulator();

private:
    using tDepartments = std::map<uint32, cJXAutoRefCount<cIVQMDepartmentBudget>>;
    using tBudgetGroups = std::map<uint32, BudgetGroup>;

    // Everything a save record holds, so that Read can fill a copy and take
    // it only once the whole record has been read. ForEachField walks the
    // fields a record version holds, in record order, for both directions.
    struct tSavedState
    {
        int64 totalFunds = 0;
        int64 confirmedFunds = 0;
        int64 totalBorrowed = 0;
        int64 lastMonthTaxIncome = 0;
        // Holds references, so a state copied from the live members shares their departments and
        // does not duplicate them.
        tDepartments departments;
        std::array<TaxTypeInfo, kTaxTypeCount> taxTypes;
        int64 ytdOrdinanceExpense = 0;
        int64 ytdOrdinanceIncome = 0;
        std::array<int64, 12> ordinanceExpenseByMonth{};
        std::array<int64, 12> ordinanceIncomeByMonth{};
        int64 ytdTaxIncome = 0;
        std::array<int64, 5> carriedTotals{};
        std::list<Bond> bonds;
        int64 ytdBondPayments = 0;
        int64 lastMonthIncome = 0;
        int64 yearlyIncome = 0;
        int64 lastMonthExpense = 0;
        int64 yearlyExpense = 0;
        tBudgetGroups budgetGroups;
        int64 ytdIncome = 0;
        int64 ytdExpenses = 0;

        // The type of self is a template parameter so that one body can walk a constant state for
        // writing and a changeable one for reading. That keeps the field order of both directions
        // the same.
        template <class tSelf, class tVisit>
        static bool ForEachField(tSelf& self, tVisit& visit, uint16 version);
    };

    // Lifecycle and tuning (cVQMBudgetSimulator.cpp).
    void ReadSimulatorTunableValues();
    // Runs in the constructor and again at the start of each tuning read.
    void SetTuningDefaults();
    int32 Difficulty() const;
    int64 StartingFunds() const;
    float DefaultTaxRate() const;
    void SubscribeToMessages(bool subscribe);
    void SetUpNewCity();
    void DoCityEstablished();
    void DoBudgetWindowSwitch(uint32 which);
    void PostFundsChanged();
    void Post(uint32 type, bool withSelf, uint64 data1 = 0, uint64 data2 = 0, uint64 data3 = 0);
    void RecordHistory(uint32 series, int32 value);

    // Cheats and the script registry (cVQMBudgetSimulatorScripts.cpp).
    void RegisterCheatCodes(bool add);
    bool DoCheatCode(uint32 cheatID, const cIHBString* typed);
    void DoRiskyMoney();
    void MaybeStartEarthquake();
    void AddRegistryEntries();
    void RemoveRegistryEntries();
    // A static callback has no object of its own, so what it needs of the treasury has to come
    // through datum or a global accessor.
    static bool ExchangeTotalFunds(void* datum, cIHBVariant& value, bool set,
                                   cIVQMGameDataRegistry* registry);
    static bool CallDepositFunds(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                                 cIVQMGameDataRegistry* registry);

    // Funds and the monthly step (cVQMBudgetSimulatorFunds.cpp).
    void StoreBalance(int64 funds);
    // This and TakeFunds take a size without a sign, the sign having chosen between them: a
    // deposit of -200 is a withdrawal of 200. Unsigned 64 bits also hold the opposite of the
    // lowest int64, which int64 itself cannot.
    bool AddFunds(uint64 amount);
    bool TakeFunds(uint64 amount);
    int64 OrdinanceMonthlyIncome() const;
    int64 OrdinanceMonthlyExpense() const;
    int64 NeighborDealIncome() const;
    int64 NeighborDealExpense() const;
    int64 BookDepartmentExpenses();
    void CloseYear();
    // One log line of the booked month's residents, taxes by kind, other
    // income, expenses and funds, for whoever weighs the city's economy.
    void LogBookedMonth(int32 year, size_t booked, int64 income, int64 expense) const;
    int64 MonthlyTaxOfTypes(size_t first, size_t last) const;
    int32 CurrentMonth() const;

    // Rates and the tax pass (cVQMBudgetSimulatorTaxes.cpp).
    void SetTaxTuningDefaults();
    void ReadTaxTuning(const cIKZPropertyHolder* tuning);
    float TaxScale() const;
    // The tax on an assessed value at the type's rate, before truncation.
    float TaxOn(int64 assessed, int taxType) const;
    // False for a lot that pays no tax.
    bool AssessLot(cIVQMLot& lot, int& taxType, int64& assessed) const;
    int64 LandPart(cIVQMLot& lot) const;
    float WealthMismatchFactor(int64 index) const;
    void DoDailySimulation();

    // Departments and groups (cVQMBudgetSimulatorDepartments.cpp).
    BudgetGroup& GetBudgetGroup(uint32 groupID);
    static cJXString LoadGroupName(uint32 groupID);
    void DoBudgetGroupChanged(uint32 groupID);
    // Shuts down and lets go of every department of the map.
    static void ShutdownDepartments(tDepartments& departments);

    // Bonds (cVQMBudgetSimulatorBonds.cpp).
    void CurrentDate(int32& month, int32& year) const;
    // The date is passed in, so one CurrentDate call can serve a whole list of bonds. With 30
    // months left the answer is 6 months and 2 years, as LoanInfo reports them.
    static void RemainingTime(const Bond& bond, int32 month, int32 year, int32& months, int32& years);
    int64 ServiceBonds();

    // The record (cVQMBudgetSimulatorRecord.cpp).
    tSavedState SavedState() const;
    void TakeState(tSavedState& state);
    void RebuildYearSoFar();

    // Makes repeated Init or Shutdown calls do nothing, so that subscriptions and the clock link
    // stay paired.
    bool mbInitialized = false;
    // Has to be true before Init runs for a loaded city; otherwise Init gives it starting funds
    // and default rates.
    bool mbLoadedFromSave = false;
    cJXAutoRefCount<cIVQMCity> mpCity;
    // Set only between Init and Shutdown. Post uses the global server while it is null.
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    cJXAutoRefCount<cIVQMLandValueSimulator> mpLandValueSimulator;
    cJXAutoRefCount<cIVQMOrdinanceSimulator> mpOrdinanceSimulator;
    // Can be below zero, since SetTotalFunds stores a value without any check.
    int64 mnTotalFunds = 0;
    int64 mnConfirmedFunds = 0;
    int64 mnTotalBorrowed = 0;
    int64 mnYTDExpenses = 0;
    int64 mnYTDIncome = 0;
    // Not part of tSavedState, so the count starts at 0 again with a new object.
    int32 mnRiskyMoneyCount = 0;
    // Owns the references. The department getters hand out plain pointers without adding one, so a
    // caller that keeps a department beyond its removal needs a reference of its own. The map's
    // ascending order decides which department a search by name finds first.
    tDepartments mDepartments;
    // A reference from GetBudgetGroup stays valid while other groups are added, but not once its
    // own group is erased or the map is replaced.
    tBudgetGroups mBudgetGroups;
    std::array<TaxTypeInfo, kTaxTypeCount> mTaxTypes;
    int64 mnLastMonthTaxIncome = 0;
    // Asks Init to put the rate of kAgricultureTaxType back to the default.
    bool mbResetAgricultureRate = false;
    // Set by Read for a record without the year so far.
    bool mbRebuildYearSoFar = false;
    int64 mnYTDOrdinanceExpense = 0;
    int64 mnYTDOrdinanceIncome = 0;
    std::array<int64, 12> mOrdinanceExpenseByMonth{};
    std::array<int64, 12> mOrdinanceIncomeByMonth{};
    int64 mnYTDTaxIncome = 0;
    std::array<int64, 5> mCarriedTotals{};
    std::list<Bond> mBonds;
    // Not part of tSavedState, which holds the bonds themselves.
    int32 mnBondCount = 0;
    int64 mnYTDBondPayments = 0;

    // Tuning.
    std::vector<int64> mStartingFunds;
    // From here on, the initial values that SetTuningDefaults also assigns are overwritten when
    // the constructor calls it. A default has to be changed there to take effect.
    float mfTaxRecordSeed = 25.0f;
    int64 mnMinAllowableFunds = -100000;
    int64 mnBondIncrement = 1000;
    int32 mnMaxOutstandingBonds = 5;
    int64 mnBondLimit = 10000;
    // A fraction, not a percentage: 0.085 is 8.5 percent.
    float mfBondInterestRate = 0.085f;
    uint32 mnLoanTimeInMonths = 120;
    std::array<float, kTaxTypeCount> mfTaxTypeFactor{};
    std::vector<float> mWealthMismatchFactors;
    cVQMResponseCurve mLandValueCurve;
    // One entry per difficulty level, like mDefaultTaxRates and mStartingFunds; a difficulty
    // beyond the end uses the last entry.
    std::vector<float> mTaxScale;
    std::vector<float> mDefaultTaxRates;

    int64 mnLastMonthIncome = 0;
    int64 mnYearlyIncome = 0;
    int64 mnLastMonthExpense = 0;
    int64 mnYearlyExpense = 0;
    // Remembers the window last switched to. It is not saved, so a new object opens the income
    // window first.
    bool mbShowExpenseWindow = false;

    // Decides whether the "RiskyMoney" cheat shakes the city.
    cJXRandom mRandom;
    // The seed comes from the day and kCLSID alone, so the draws after a reseed do not depend on
    // those of earlier days. The lambda captures this, which ties it to the object's address: a
    // copied or moved object would reseed the old one.
    cVQMDailyReseed mDailyReseed{[this](uint32 day) { mRandom.Seed(cVQMDailyReseed::SeedFor(day, kCLSID)); }};
    // Keeps the way back to this object for the clock. JoinClock in Init and LeaveClock in
    // Shutdown have to stay paired.
    cVQMSimulatorLinks mLinks{this};
};
