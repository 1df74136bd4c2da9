// The protection base's save record.
#include "VQMSim/Protection/cVQMProtectionSimulatorRecord.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Protection/VQMDispatchUnits.h"
#include "VQMSim/Protection/cVQMProtectionSimulator.h"
#include "VQMSim/Simulator/VQMReadSimGrid.h"

namespace
{
// Older versions kept the share of covered tracts as a percent.
constexpr uint16 kFirstProtectionVersionWithFraction = 3;

} // namespace

bool cVQMProtectionSimulator::Write(cIHBOStream& stream) const
{
    // The order of the fields is the format: ReadRecord takes them in this same sequence. A field
    // added, dropped or moved needs a new version number and a branch for it in the reader.
    stream.SetUint16(kRecordVersion);
    if (!VQMWriteHBSerializable(stream, static_cast<const cIVQMDepartmentBudget*>(mpDepartmentBudget)))
        return false;
    stream << mTractIterator;
    if (!VQMWriteHBSerializable(stream, static_cast<const cIVQMSimGrid<uint8>*>(mpCoverageGrid)) ||
        !VQMWriteHBSerializable(stream, static_cast<const cIVQMSimGrid<int16>*>(mpUnadjustedGrid)))
        return false;
    stream << mStations;
    stream.SetSint32(mnZonedTracts);
    stream.SetSint32(mnCoverageSum);
    stream.SetSint32(mnCoveredTracts);
    stream.SetFloat32(mfAverageCoverage);
    // The share is stored as a fraction, 0.75 and not 75, which is what version 3 stands for in
    // the reader.
    stream.SetFloat32(mPercentCoverage.GetFraction());
    stream << mbOnStrike;
    stream.SetUint32(mnStrikeStartDay);
    stream.SetUint32(mnCallNumberLimit);
    // The plain writes above are not tested one by one; this answers for them.
    return !stream.GetError();
}

bool cVQMProtectionSimulator::Read(cIHBIStream& stream)
{
    // Everything is read into this local first. When the read is refused, its destructor gives
    // back the station references and the members stay untouched.
    tRecord record;
    if (!ReadProtectionRecord(stream, record))
        return false;
    AdoptRecord(record);
    return true;
}

// The city is read after its simulators: Init fits the grids to it.
bool cVQMProtectionSimulator::ReadProtectionRecord(cIHBIStream& stream, tRecord& record) const
{
    uint16 version = 0;
    // The version must be known before anything else is read, because a newer layout cannot be
    // followed.
    if (!stream.GetUint16(version) || version > kRecordVersion)
        return false;
    return ReadRecord(stream, version, record) && !stream.GetError();
}

bool cVQMProtectionSimulator::ReadRecord(cIHBIStream& stream, uint16 version, tRecord& record) const
{
    if (!VQMReadHBSerializable(stream, cIVQMDepartmentBudget::kIID, record.department.AsPPVoidParam()))
        return false;
    stream >> record.iterator;
    // The stream operator returns no verdict, so the error state is asked for before the grids are
    // read.
    if (stream.GetError() || !VQMReadSimGrid(stream, record.coverageGrid) ||
        !VQMReadSimGrid(stream, record.unadjustedGrid))
        return false;
    if (!VQMDispatchUnits::ReadStations(stream, record.stations) || !stream.GetSint32(record.zonedTracts) ||
        !stream.GetSint32(record.coverageSum) || !stream.GetSint32(record.coveredTracts) ||
        !stream.GetFloat32(record.averageCoverage) || !stream.GetFloat32(record.percentCoverage))
        return false;
    stream >> record.onStrike;
    if (stream.GetError() || !stream.GetUint32(record.strikeStartDay) ||
        !stream.GetUint32(record.callNumberLimit))
        return false;
    // An old record's 75 percent becomes 0.75 here, so AdoptRecord sees one unit whatever the
    // version.
    if (version < kFirstProtectionVersionWithFraction)
        record.percentCoverage *= 0.01f;
    // A limit too large for a call number refuses the record even though all of its fields were
    // read.
    return record.callNumberLimit <= VQMDispatchUnits::kMaxCallNumberLimit;
}

void cVQMProtectionSimulator::AdoptRecord(tRecord& record)
{
    // Nothing from here on can refuse. The old grids are shut down while the members still point
    // to them.
    ShutDownGrids();
    mpDepartmentBudget = record.department;
    mTractIterator = record.iterator;
    mpCoverageGrid = record.coverageGrid;
    mpUnadjustedGrid = record.unadjustedGrid;
    VQMDispatchUnits::ReleaseStations(mStations);
    // The swap hands over the record's references without adding any. The record receives the old
    // list in exchange, so ReleaseStations must leave that list empty, or the record's destructor
    // would release the same stations again.
    mStations.swap(record.stations);
    mnZonedTracts = record.zonedTracts;
    mnCoverageSum = record.coverageSum;
    mnCoveredTracts = record.coveredTracts;
    mfAverageCoverage = record.averageCoverage;
    mPercentCoverage = VQMPercentage(record.percentCoverage);
    mbOnStrike = record.onStrike;
    mnStrikeStartDay = record.strikeStartDay;
    mnCallNumberLimit = record.callNumberLimit;
}
