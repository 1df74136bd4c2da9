#include "HBFrame/Jaxell/cIHBIStream.h"
#include "HBFrame/Jaxell/cIHBOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"

namespace
{
// The fewest bytes each counted entry takes, for checking a count against
// what the record holds: an ID and the smallest object reference; a bond's
// eight numbers; a group's IDs, totals and count around an empty name.
constexpr uint64 kDepartmentEntryBytes = 4 + 4;
constexpr uint64 kBondEntryBytes = 4 + 4 + 6 * 8;
constexpr uint64 kGroupEntryBytes = 4 + 4 + 8 + 8 + 4;
constexpr uint64 kGroupDepartmentBytes = 4;

template <size_t n> void WriteAll(cIHBOStream& stream, const std::array<int64, n>& values)
{
    for (const int64 value : values)
        stream.SetSint64(value);
}

template <size_t n> void ReadAll(cIHBIStream& stream, std::array<int64, n>& values)
{
    for (int64& value : values)
        stream.GetSint64(value);
}
} // namespace

bool cVQMBudgetSimulator::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream.SetSint64(mnTotalFunds);
    stream.SetSint64(mnConfirmedFunds);
    stream.SetSint64(mnTotalBorrowed);
    stream.SetSint64(mnLastMonthTaxIncome);

    stream.SetUint32(uint32(mDepartments.size()));
    for (const auto& [id, department] : mDepartments)
    {
        stream.SetUint32(id);
        VQMWriteHBSerializable(stream, department);
    }

    for (const TaxTypeInfo& info : mTaxTypes)
    {
        stream.SetFloat32(info.mfRate);
        stream.SetFloat32(info.mfSeed);
        WriteAll(stream, info.mCarried);
        stream.SetSint64(info.mnCarriedExtra);
        stream.SetSint64(info.mnAssessedValue);
        stream.SetSint64(info.mnMonthlyTax);
    }

    stream.SetSint64(mnYTDOrdinanceExpense);
    stream.SetSint64(mnYTDOrdinanceIncome);
    WriteAll(stream, mOrdinanceExpenseByMonth);
    WriteAll(stream, mOrdinanceIncomeByMonth);
    stream.SetSint64(mnYTDTaxIncome);
    WriteAll(stream, mCarriedTotals);

    stream.SetUint32(uint32(mBonds.size()));
    for (const Bond& bond : mBonds)
    {
        stream.SetSint32(bond.dueMonth);
        stream.SetSint32(bond.dueYear);
        WriteAll(stream, std::array<int64, 6>{bond.principal, bond.fullCost, bond.costRemaining,
                                              bond.paidSoFar, bond.monthlyPayment, bond.balance});
    }
    stream.SetSint64(mnYTDBondPayments);
    WriteAll(stream,
             std::array<int64, 4>{mnLastMonthIncome, mnYearlyIncome, mnLastMonthExpense, mnYearlyExpense});

    stream.SetUint32(uint32(mBudgetGroups.size()));
    for (const auto& [id, group] : mBudgetGroups)
    {
        stream.SetUint32(id);
        stream.SetUint32(group.groupID);
        stream.SetHBStr(group.name);
        stream.SetSint64(group.totalExpenses);
        stream.SetSint64(group.totalIncome);
        stream.SetUint32(uint32(group.departmentIDs.size()));
        for (const uint32 department : group.departmentIDs)
            stream.SetUint32(department);
    }
    return !stream.GetError();
}

bool cVQMBudgetSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version < kOldestRecordVersion || version > kRecordVersion)
        return false;
    // Read whole into a copy, so that a record that fails part-way leaves
    // the treasury as it was.
    tSavedState state;
    if (!ReadState(stream, state))
    {
        // Departments read before the failure hold their line items, which
        // hold them in turn.
        ShutdownDepartments(state.departments);
        return false;
    }
    mbResetAgricultureRate =
        version == kOldestRecordVersion && state.taxTypes[kAgricultureTaxType].mfRate == 0.0f;
    TakeState(state);
    mbLoadedFromSave = true;
    return true;
}

bool cVQMBudgetSimulator::ReadState(cIHBIStream& stream, tSavedState& state)
{
    stream.GetSint64(state.totalFunds);
    stream.GetSint64(state.confirmedFunds);
    stream.GetSint64(state.totalBorrowed);
    stream.GetSint64(state.lastMonthTaxIncome);
    if (!ReadDepartments(stream, state.departments))
        return false;

    for (TaxTypeInfo& info : state.taxTypes)
    {
        stream.GetFloat32(info.mfRate);
        stream.GetFloat32(info.mfSeed);
        ReadAll(stream, info.mCarried);
        stream.GetSint64(info.mnCarriedExtra);
        stream.GetSint64(info.mnAssessedValue);
        stream.GetSint64(info.mnMonthlyTax);
    }

    stream.GetSint64(state.ytdOrdinanceExpense);
    stream.GetSint64(state.ytdOrdinanceIncome);
    ReadAll(stream, state.ordinanceExpenseByMonth);
    ReadAll(stream, state.ordinanceIncomeByMonth);
    stream.GetSint64(state.ytdTaxIncome);
    ReadAll(stream, state.carriedTotals);

    if (!ReadBonds(stream, state.bonds))
        return false;
    stream.GetSint64(state.ytdBondPayments);
    stream.GetSint64(state.lastMonthIncome);
    stream.GetSint64(state.yearlyIncome);
    stream.GetSint64(state.lastMonthExpense);
    stream.GetSint64(state.yearlyExpense);
    return ReadGroups(stream, state.budgetGroups) && !stream.GetError();
}

bool cVQMBudgetSimulator::ReadDepartments(cIHBIStream& stream, tDepartments& departments)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kDepartmentEntryBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        uint32 id = 0;
        cJXAutoRefCount<cIVQMDepartmentBudget> department;
        if (!stream.GetUint32(id))
            return false;
        const bool read =
            VQMReadHBSerializable(stream, cIVQMDepartmentBudget::kIID, department.AsPPVoidParam());
        if (stream.GetError())
            return false;
        // A department that did not come back is left out rather than kept
        // as an empty entry that every booking would trip over.
        if (read && department)
            departments.emplace(id, department);
    }
    return true;
}

bool cVQMBudgetSimulator::ReadBonds(cIHBIStream& stream, std::list<Bond>& bonds)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kBondEntryBytes, count))
        return false;
    // A stream that cannot tell its length stops the count at its end.
    for (uint32 i = 0; i < count && !stream.GetError(); ++i)
    {
        Bond& bond = bonds.emplace_back();
        stream.GetSint32(bond.dueMonth);
        stream.GetSint32(bond.dueYear);
        for (int64* value : {&bond.principal, &bond.fullCost, &bond.costRemaining, &bond.paidSoFar,
                             &bond.monthlyPayment, &bond.balance})
            stream.GetSint64(*value);
    }
    return !stream.GetError();
}

bool cVQMBudgetSimulator::ReadGroups(cIHBIStream& stream, tBudgetGroups& groups)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kGroupEntryBytes, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        uint32 key = 0, departments = 0;
        BudgetGroup group;
        cJXString storedName;
        stream.GetUint32(key);
        stream.GetUint32(group.groupID);
        stream.GetHBStr(storedName);
        stream.GetSint64(group.totalExpenses);
        stream.GetSint64(group.totalIncome);
        if (!VQMReadBoundedCount(stream, kGroupDepartmentBytes, departments))
            return false;
        for (uint32 d = 0; d < departments; ++d)
        {
            uint32 id = 0;
            if (!stream.GetUint32(id))
                return false;
            group.departmentIDs.insert(id);
        }
        // Names follow the player's language, not the one the city was saved in.
        group.name = LoadGroupName(group.groupID);
        groups[key] = std::move(group);
    }
    return !stream.GetError();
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
}
