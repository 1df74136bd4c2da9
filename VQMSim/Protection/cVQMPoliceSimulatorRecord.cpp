// The police simulator's save record: the protection base's, then the
// jails, the criminals and the month's counts, and the helicopters.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Protection/VQMDispatchUnits.h"
#include "VQMSim/Protection/cVQMPoliceSimulator.h"
#include "VQMSim/Protection/cVQMProtectionSimulatorRecord.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <array>

namespace
{
constexpr uint16 kFirstPoliceVersionWithHelicopters = 8;
} // namespace

// The police's own part, read whole before any of it is adopted; the lists
// hold a reference to each jail until then.
struct cVQMPoliceSimulator::tPoliceRecord
{
    ~tPoliceRecord()
    {
        VQMDispatchUnits::ReleaseStations(fundedJails);
        VQMDispatchUnits::ReleaseStations(jails);
    }

    cJXAutoRefCount<cIVQMDepartmentBudget> jailDepartment;
    tOccupants fundedJails;
    tOccupants jails;
    // Capacity, population, criminals, last month's arrests, this month's
    // arrests, unsolved crimes, last month's crimes, this month's crimes.
    std::array<int32, 8> counts{};
    cJXAutoRefCount<cVQMPoliceHelicopterDispatchSource> helicopters;
};

bool cVQMPoliceSimulator::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kPoliceRecordVersion);
    if (!cVQMProtectionSimulator::Write(stream) ||
        !VQMWriteHBSerializable(stream, static_cast<const cIVQMDepartmentBudget*>(mpJailDepartmentBudget)))
        return false;
    stream << mFundedJails;
    stream << mJails;
    for (int32 count : {mnJailCapacity, mnJailPopulation, mnCriminalCount, mnLastMonthArrests,
                        mnArrestsThisMonth, mnUnsolvedCrimes, mnLastMonthCrimes, mnCrimesThisMonth})
        stream.SetSint32(count);
    if (!VQMWriteHBSerializable(stream, static_cast<const cIVQMDispatchSource*>(mpHelicopterSource)))
        return false;
    return !stream.GetError();
}

bool cVQMPoliceSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > kPoliceRecordVersion)
        return false;
    tRecord base;
    tPoliceRecord own;
    if (!ReadProtectionRecord(stream, base) || !ReadPoliceRecord(stream, version, own) || stream.GetError())
        return false;
    AdoptRecord(base);
    AdoptPoliceRecord(own);
    return true;
}

bool cVQMPoliceSimulator::ReadPoliceRecord(cIHBIStream& stream, uint16 version, tPoliceRecord& record) const
{
    if (!VQMReadHBSerializable(stream, cIVQMDepartmentBudget::kIID, record.jailDepartment.AsPPVoidParam()) ||
        !VQMDispatchUnits::ReadStations(stream, record.fundedJails) ||
        !VQMDispatchUnits::ReadStations(stream, record.jails))
        return false;
    // Custody, capacity and the month's counts are never below 0.
    for (int32& count : record.counts)
        if (!stream.GetSint32(count) || count < 0)
            return false;
    if (version < kFirstPoliceVersionWithHelicopters)
        return true;
    cJXAutoRefCount<cIVQMDispatchSource> source;
    if (!VQMReadHBSerializable(stream, cIVQMDispatchSource::kIID, source.AsPPVoidParam()))
        return false;
    if (!source)
        return true;
    // Another source class under the reference would be taken for ours.
    const cJXAutoRefCount<cIHBSerializable> saved = VQMSimNumbers::Face<cIHBSerializable>(source);
    if (!saved || saved->GetHBCLSID() != cVQMPoliceHelicopterDispatchSource::kCLSID)
        return false;
    record.helicopters =
        static_cast<cVQMPoliceHelicopterDispatchSource*>(static_cast<cIVQMDispatchSource*>(source));
    return true;
}

void cVQMPoliceSimulator::AdoptPoliceRecord(tPoliceRecord& record)
{
    mpJailDepartmentBudget = record.jailDepartment;
    mFundedJails.swap(record.fundedJails);
    mJails.swap(record.jails);
    VQMDispatchUnits::ReleaseStations(mJailbreaks);
    mnJailCapacity = record.counts[0];
    mnJailPopulation = record.counts[1];
    mnCriminalCount = record.counts[2];
    mnLastMonthArrests = record.counts[3];
    mnArrestsThisMonth = record.counts[4];
    mnUnsolvedCrimes = record.counts[5];
    mnLastMonthCrimes = record.counts[6];
    mnCrimesThisMonth = record.counts[7];
    if (mpHelicopterSource)
        mpHelicopterSource->Shutdown();
    mpHelicopterSource = record.helicopters;
    if (mbInitialized)
        StartHelicopters();
}
