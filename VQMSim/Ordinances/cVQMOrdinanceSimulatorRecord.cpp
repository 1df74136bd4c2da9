// The ordinance simulator's save record.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimulator.h"

namespace
{
// The fewest bytes a saved object reference takes.
constexpr uint64 kSmallestOrdinanceReference = 4;
} // namespace

// Read takes the fields back in this same order, so a change here needs the same change there and
// a new kRecordVersion.
bool cVQMOrdinanceSimulator::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream.SetSint64(mnMonthlyExpense);
    stream.SetSint64(mnMonthlyIncome);
    // Between Read and KeyLoadedOrdinances the loaded ordinances sit only in mLoadedOrdinances, so
    // both containers are counted and written: 3 keyed and 2 loaded give a count of 5.
    stream.SetUint32(uint32(mOrdinances.size() + mLoadedOrdinances.size()));
    for (const auto& [id, ordinance] : mOrdinances)
        if (!VQMWriteHBSerializable(stream, static_cast<cIVQMOrdinance*>(ordinance)))
            return false;
    for (const auto& ordinance : mLoadedOrdinances)
        if (!VQMWriteHBSerializable(stream, static_cast<cIVQMOrdinance*>(ordinance)))
            return false;
    stream.SetSint64(mnPendingChangeAmount);
    return !stream.GetError();
}

bool cVQMOrdinanceSimulator::ReadOrdinances(cIHBIStream& stream, OrdinanceList& ordinances)
{
    uint32 count = 0;
    if (!VQMReadBoundedCount(stream, kSmallestOrdinanceReference, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        cJXAutoRefCount<cIVQMOrdinance> ordinance;
        if (!VQMReadHBSerializable(stream, cIVQMOrdinance::kIID, ordinance.AsPPVoidParam()))
            return false;
        // Null references are passed over, so a count of 5 with one null gives a list of 4.
        if (ordinance)
            ordinances.push_back(ordinance);
    }
    return true;
}

// Keyed by ID, as a new city keys them, so that lookups by ID find loaded
// ordinances too; an ID listed twice keeps the later ordinance.
void cVQMOrdinanceSimulator::KeyLoadedOrdinances()
{
    for (const auto& ordinance : mLoadedOrdinances)
        mOrdinances[ordinance->GetID()] = ordinance;
    // Without the clear, a later Write would count and save these ordinances twice.
    mLoadedOrdinances.clear();
}

bool cVQMOrdinanceSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    // Everything is read into locals first, so a refused record leaves the simulator as it was.
    int64 expense = 0, income = 0, pending = 0;
    OrdinanceList ordinances;
    if (!stream.GetSint64(expense) || !stream.GetSint64(income) || !ReadOrdinances(stream, ordinances) ||
        !stream.GetSint64(pending) || stream.GetError())
        return false;
    mnMonthlyExpense = expense;
    mnMonthlyIncome = income;
    mOrdinances.clear();
    // The ordinances stay unkeyed here until KeyLoadedOrdinances moves them into mOrdinances; the
    // previous loaded list goes with the local when Read returns.
    mLoadedOrdinances.swap(ordinances);
    mnPendingChangeAmount = pending;
    mbLoadedFromSave = true;
    return true;
}
