#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"

#include <list>
#include <map>
#include <set>
#include <utility>

namespace
{
using tBudget = cVQMBudgetSimulator;
using tDepartmentRef = cJXAutoRefCount<cIVQMDepartmentBudget>;

// The fewest bytes each counted entry takes, for checking a count against
// what the record holds: an ID and the smallest object reference; a bond's
// eight numbers; a group's IDs, totals and count around an empty name; a
// group's department ID.
constexpr uint64 kDepartmentEntryBytes = 4 + 4;
constexpr uint64 kBondEntryBytes = 4 + 4 + 6 * 8;
constexpr uint64 kGroupEntryBytes = 4 + 4 + 8 + 8 + 4;
constexpr uint64 kGroupDepartmentBytes = 4;

// Writes each field in its wire form; every call answers whether the
// stream is still sound.
class cBudgetRecordWriter
{
public:
    explicit cBudgetRecordWriter(cIHBOStream& stream) : mStream(stream) {}

    bool operator()(int64 value)
    {
        mStream.SetSint64(value);
        return Sound();
    }
    bool operator()(int32 value)
    {
        mStream.SetSint32(value);
        return Sound();
    }
    bool operator()(uint32 value)
    {
        mStream.SetUint32(value);
        return Sound();
    }
    bool operator()(float value)
    {
        mStream.SetFloat32(value);
        return Sound();
    }
    bool operator()(const cJXString& value)
    {
        mStream.SetHBStr(value);
        return Sound();
    }
    template <size_t n> bool operator()(const std::array<int64, n>& values)
    {
        for (const int64 value : values)
            if (!(*this)(value))
                return false;
        return true;
    }
    bool operator()(const tDepartmentRef& department)
    {
        VQMWriteHBSerializable(mStream, department);
        return Sound();
    }
    bool operator()(const std::set<uint32>& ids)
    {
        return Entries(ids, kGroupDepartmentBytes, [this](uint32 id) { return (*this)(id); });
    }
    // A count, then each entry by its fields.
    template <class tEntries, class tFields> bool Entries(const tEntries& entries, uint64, tFields fields)
    {
        if (!(*this)(uint32(entries.size())))
            return false;
        for (const auto& entry : entries)
            if (!fields(entry))
                return false;
        return true;
    }

private:
    bool Sound() const { return !mStream.GetError(); }

    cIHBOStream& mStream;
};

// Reads each field into the copy being filled; every call answers whether
// the stream is still sound. Counts are held to what the record can hold.
class cBudgetRecordReader
{
public:
    explicit cBudgetRecordReader(cIHBIStream& stream) : mStream(stream) {}

    bool operator()(int64& value)
    {
        mStream.GetSint64(value);
        return Sound();
    }
    bool operator()(int32& value)
    {
        mStream.GetSint32(value);
        return Sound();
    }
    bool operator()(uint32& value)
    {
        mStream.GetUint32(value);
        return Sound();
    }
    bool operator()(float& value)
    {
        mStream.GetFloat32(value);
        return Sound();
    }
    bool operator()(cJXString& value)
    {
        mStream.GetHBStr(value);
        return Sound();
    }
    template <size_t n> bool operator()(std::array<int64, n>& values)
    {
        for (int64& value : values)
            if (!(*this)(value))
                return false;
        return true;
    }
    bool operator()(tDepartmentRef& department)
    {
        VQMReadHBSerializable(mStream, cIVQMDepartmentBudget::kIID, department.AsPPVoidParam());
        return Sound();
    }
    bool operator()(std::set<uint32>& ids)
    {
        return Entries(ids, kGroupDepartmentBytes, [this](uint32& id) { return (*this)(id); });
    }
    template <class tEntries, class tFields> bool Entries(tEntries& entries, uint64 bytesEach, tFields fields)
    {
        uint32 count = 0;
        if (!VQMReadBoundedCount(mStream, bytesEach, count))
            return false;
        for (uint32 index = 0; index < count; ++index)
        {
            typename tEntry<tEntries>::type entry{};
            if (!fields(entry))
                return false;
            Insert(entries, std::move(entry));
        }
        return true;
    }

private:
    template <class tEntries> struct tEntry
    {
        using type = typename tEntries::value_type;
    };
    template <class tKey, class tValue> struct tEntry<std::map<tKey, tValue>>
    {
        using type = std::pair<tKey, tValue>;
    };

    static void Insert(std::set<uint32>& ids, uint32 id) { ids.insert(id); }
    static void Insert(std::list<tBudget::Bond>& bonds, tBudget::Bond&& bond) { bonds.push_back(bond); }
    // A department that did not come back is left out rather than kept as
    // an empty entry that every booking would trip over.
    static void Insert(std::map<uint32, tDepartmentRef>& departments,
                       std::pair<uint32, tDepartmentRef>&& entry)
    {
        if (entry.second)
            departments.emplace(std::move(entry));
    }
    static void Insert(std::map<uint32, tBudget::BudgetGroup>& groups,
                       std::pair<uint32, tBudget::BudgetGroup>&& entry)
    {
        groups[entry.first] = std::move(entry.second);
    }
    bool Sound() const { return !mStream.GetError(); }

    cIHBIStream& mStream;
};
} // namespace

template <class tSelf, class tVisit>
bool cVQMBudgetSimulator::tSavedState::ForEachField(tSelf& self, tVisit& visit, uint16 version)
{
    const auto taxType = [&visit](auto& info)
    {
        return visit(info.mfRate) && visit(info.mfSeed) && visit(info.mCarried) &&
               visit(info.mnCarriedExtra) && visit(info.mnAssessedValue) && visit(info.mnMonthlyTax);
    };
    const auto department = [&visit](auto& entry) { return visit(entry.first) && visit(entry.second); };
    const auto bond = [&visit](auto& entry)
    {
        return visit(entry.dueMonth) && visit(entry.dueYear) && visit(entry.principal) &&
               visit(entry.fullCost) && visit(entry.costRemaining) && visit(entry.paidSoFar) &&
               visit(entry.monthlyPayment) && visit(entry.balance);
    };
    const auto group = [&visit](auto& entry)
    {
        return visit(entry.first) && visit(entry.second.groupID) && visit(entry.second.name) &&
               visit(entry.second.totalExpenses) && visit(entry.second.totalIncome) &&
               visit(entry.second.departmentIDs);
    };
    if (!(visit(self.totalFunds) && visit(self.confirmedFunds) && visit(self.totalBorrowed) &&
          visit(self.lastMonthTaxIncome) &&
          visit.Entries(self.departments, kDepartmentEntryBytes, department)))
        return false;
    for (auto& info : self.taxTypes)
        if (!taxType(info))
            return false;
    if (!(visit(self.ytdOrdinanceExpense) && visit(self.ytdOrdinanceIncome) &&
          visit(self.ordinanceExpenseByMonth) && visit(self.ordinanceIncomeByMonth) &&
          visit(self.ytdTaxIncome) && visit(self.carriedTotals) &&
          visit.Entries(self.bonds, kBondEntryBytes, bond) && visit(self.ytdBondPayments) &&
          visit(self.lastMonthIncome) && visit(self.yearlyIncome) && visit(self.lastMonthExpense) &&
          visit(self.yearlyExpense) && visit.Entries(self.budgetGroups, kGroupEntryBytes, group)))
        return false;
    return version < kFirstVersionWithYearSoFar || (visit(self.ytdIncome) && visit(self.ytdExpenses));
}

bool cVQMBudgetSimulator::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    const tSavedState state = SavedState();
    cBudgetRecordWriter writer(stream);
    return tSavedState::ForEachField(state, writer, kRecordVersion) && !stream.GetError();
}

bool cVQMBudgetSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version < kOldestRecordVersion || version > kRecordVersion)
        return false;
    // Read whole into a copy, so that a record that fails part-way leaves
    // the treasury as it was.
    tSavedState state;
    cBudgetRecordReader reader(stream);
    if (!tSavedState::ForEachField(state, reader, version) || stream.GetError())
    {
        // Departments read before the failure hold their line items, which
        // hold them in turn.
        ShutdownDepartments(state.departments);
        return false;
    }
    // Names follow the player's language, not the one the city was saved in.
    for (auto& [id, group] : state.budgetGroups)
        group.name = LoadGroupName(group.groupID);
    mbResetAgricultureRate =
        version == kOldestRecordVersion && state.taxTypes[kAgricultureTaxType].mfRate == 0.0f;
    mbRebuildYearSoFar = version < kFirstVersionWithYearSoFar;
    TakeState(state);
    mbLoadedFromSave = true;
    return true;
}

cVQMBudgetSimulator::tSavedState cVQMBudgetSimulator::SavedState() const
{
    tSavedState state;
    state.totalFunds = mnTotalFunds;
    state.confirmedFunds = mnConfirmedFunds;
    state.totalBorrowed = mnTotalBorrowed;
    state.lastMonthTaxIncome = mnLastMonthTaxIncome;
    state.departments = mDepartments;
    state.taxTypes = mTaxTypes;
    state.ytdOrdinanceExpense = mnYTDOrdinanceExpense;
    state.ytdOrdinanceIncome = mnYTDOrdinanceIncome;
    state.ordinanceExpenseByMonth = mOrdinanceExpenseByMonth;
    state.ordinanceIncomeByMonth = mOrdinanceIncomeByMonth;
    state.ytdTaxIncome = mnYTDTaxIncome;
    state.carriedTotals = mCarriedTotals;
    state.bonds = mBonds;
    state.ytdBondPayments = mnYTDBondPayments;
    state.lastMonthIncome = mnLastMonthIncome;
    state.yearlyIncome = mnYearlyIncome;
    state.lastMonthExpense = mnLastMonthExpense;
    state.yearlyExpense = mnYearlyExpense;
    state.budgetGroups = mBudgetGroups;
    state.ytdIncome = mnYTDIncome;
    state.ytdExpenses = mnYTDExpenses;
    return state;
}

void cVQMBudgetSimulator::TakeState(tSavedState& state)
{
    ShutdownDepartments(mDepartments);
    mnTotalFunds = state.totalFunds;
    mnConfirmedFunds = state.confirmedFunds;
    mnTotalBorrowed = state.totalBorrowed;
    mnLastMonthTaxIncome = state.lastMonthTaxIncome;
    mDepartments.swap(state.departments);
    mTaxTypes = state.taxTypes;
    mnYTDOrdinanceExpense = state.ytdOrdinanceExpense;
    mnYTDOrdinanceIncome = state.ytdOrdinanceIncome;
    mOrdinanceExpenseByMonth = state.ordinanceExpenseByMonth;
    mOrdinanceIncomeByMonth = state.ordinanceIncomeByMonth;
    mnYTDTaxIncome = state.ytdTaxIncome;
    mCarriedTotals = state.carriedTotals;
    mBonds.swap(state.bonds);
    mnBondCount = int32(mBonds.size());
    mnYTDBondPayments = state.ytdBondPayments;
    mnLastMonthIncome = state.lastMonthIncome;
    mnYearlyIncome = state.yearlyIncome;
    mnLastMonthExpense = state.lastMonthExpense;
    mnYearlyExpense = state.yearlyExpense;
    mBudgetGroups.swap(state.budgetGroups);
    mnYTDIncome = state.ytdIncome;
    mnYTDExpenses = state.ytdExpenses;
}

// A record from before the year so far was kept: what it keeps of the year
// is its taxes, its ordinances, its bond payments and what each department
// spent; its neighbour deals' and departments' income are lost. The
// departments' records are read after this one, so this waits for Init.
void cVQMBudgetSimulator::RebuildYearSoFar()
{
    mbRebuildYearSoFar = false;
    mnYTDIncome = VQMAddMoney(mnYTDTaxIncome, mnYTDOrdinanceIncome);
    int64 expenses = VQMAddMoney(mnYTDOrdinanceExpense, mnYTDBondPayments);
    for (const auto& [id, department] : mDepartments)
        expenses = VQMAddMoney(expenses, department->GetTotalSpending());
    mnYTDExpenses = expenses;
}
