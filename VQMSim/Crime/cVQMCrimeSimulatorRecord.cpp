// The crime simulator's save record.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Crime/cVQMCrimeSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Simulator/VQMReadSimGrid.h"

#include <cstring>
#include <type_traits>

namespace
{
// The least an event takes: a null lot reference (an object number of 0),
// the crime type, an empty name and the resource key.
constexpr uint64 kLeastCrimeEventBytes = 8 + 4 + 4 + 3 * 4;
// Version 6 records are still accepted but hold no pass fields, so for them the pass keeps the
// values a fresh tMonthlyPass has.
constexpr uint16 kOldestRecordVersion = 6;
constexpr uint16 kFirstVersionWithPass = 7;

// A field of the pass, by its type.
template <class T> bool PutPassField(cIHBOStream& stream, T value)
{
    if constexpr (std::is_same_v<T, uint8>)
        return stream.SetUint8(value);
    else if constexpr (std::is_same_v<T, int32>)
        return stream.SetSint32(value);
    else
        return stream.SetFloat32(value);
}
// Has to mirror PutPassField branch by branch. Types other than uint8 and int32 take the float
// branch in both, so a pass field of a new type needs its own branch in each.
template <class T> bool GetPassField(cIHBIStream& stream, T& value)
{
    if constexpr (std::is_same_v<T, uint8>)
        return stream.GetUint8(value);
    else if constexpr (std::is_same_v<T, int32>)
        return stream.GetSint32(value);
    else
        return stream.GetFloat32(value);
}
} // namespace

// Writing and reading share this one walk, which keeps their field order the same. Reordering or
// adding fields here changes the record's layout and calls for a new version. The first failure
// stops the walk, and the fields after it are left alone.
template <class tPass, class tField> bool cVQMCrimeSimulator::ForEachPassField(tPass& pass, tField field)
{
    bool done = field(pass.state) && field(pass.criminalBase) && field(pass.crimesToCommit);
    for (auto& classes : pass.census)
        for (auto& residents : classes)
            done = done && field(residents);
    for (auto& factor : pass.economicFactor)
        done = done && field(factor);
    return done;
}

cVQMCrimeSimulator::tMonthlyPass cVQMCrimeSimulator::MonthlyPass() const
{
    tMonthlyPass pass;
    pass.state = mnCensusState;
    pass.criminalBase = mnCriminalBase;
    pass.crimesToCommit = mnCrimesToCommit;
    // Copied as raw bytes by the member's size, so the arrays in tMonthlyPass must match the
    // members in element type and dimensions.
    std::memcpy(pass.census, mCensus, sizeof mCensus);
    std::memcpy(pass.economicFactor, mEconomicFactor, sizeof mEconomicFactor);
    return pass;
}

// The counterpart of MonthlyPass. A field added to the pass has to appear in both of them and in
// ForEachPassField, or it is lost on saving.
void cVQMCrimeSimulator::TakeMonthlyPass(const tMonthlyPass& pass)
{
    mnCensusState = pass.state;
    mnCriminalBase = pass.criminalBase;
    mnCrimesToCommit = pass.crimesToCommit;
    std::memcpy(mCensus, pass.census, sizeof mCensus);
    std::memcpy(mEconomicFactor, pass.economicFactor, sizeof mEconomicFactor);
}

// The order of the writes is the format: ReadRecord takes the values back in exactly this
// sequence. A grid or lot that fails to write ends the record at once, while errors in the plain
// values are looked for at the end through GetError.
bool cVQMCrimeSimulator::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    if (!VQMWriteHBSerializable(stream, static_cast<const cIVQMSimGrid<uint8>*>(mpCrimeGrid)) ||
        !VQMWriteHBSerializable(stream, static_cast<const cIVQMSimGrid<uint8>*>(mpCrimeEffectGrid)))
        return false;
    stream << mTractIterator;
    stream.SetUint32(mnReserved1);
    stream.SetUint32(mnReserved2);
    stream.SetFloat32(mfAverageCrime);
    stream.SetFloat32(mfCrimeFactor);
    stream.SetUint32(mnMonthlyCrimeCount);
    for (int32 value : {mnHotspotX, mnHotspotZ, mnHotspotValue})
        stream.SetSint32(value);
    // A city saved part-way through the month's pass finishes it when
    // reopened, rather than going without that month's crimes.
    const tMonthlyPass pass = MonthlyPass();
    ForEachPassField(pass, [&](auto value) { return PutPassField(stream, value); });
    // The count goes ahead of the events so that the reader can check it and size its list. The
    // visualsCreated flag isn't saved; ReadEvent sets it to false.
    stream.SetSint32(int32(mCrimeEvents.size()));
    for (const tCrimeEvent& event : mCrimeEvents)
    {
        if (!VQMWriteHBSerializable(stream, static_cast<const cIVQMLot*>(event.lot)))
            return false;
        stream.SetUint32(event.crimeType);
        stream.SetHBStr(cJXString(event.name.c_str()));
        stream << event.resourceKey;
    }
    return !stream.GetError();
}

// Everything is read into a local record first and adopted once all of it has succeeded, so a
// refused version or a broken stream leaves the simulator's own state as it was.
bool cVQMCrimeSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version < kOldestRecordVersion || version > kRecordVersion)
        return false;
    // The city being loaded is read after its simulators: Init fits the
    // grids to it.
    tRecord record;
    if (!ReadRecord(stream, version, record) || stream.GetError())
        return false;
    AdoptRecord(record);
    return true;
}

bool cVQMCrimeSimulator::ReadRecord(cIHBIStream& stream, uint16 version, tRecord& record)
{
    int32 count = 0;
    if (!VQMReadSimGrid(stream, record.crimeGrid) || !VQMReadSimGrid(stream, record.crimeEffectGrid))
        return false;
    stream >> record.tractIterator;
    if (stream.GetError() || !stream.GetUint32(record.reserved1) || !stream.GetUint32(record.reserved2) ||
        !stream.GetFloat32(record.averageCrime) || !stream.GetFloat32(record.crimeFactor) ||
        !stream.GetUint32(record.monthlyCrimeCount) || !stream.GetSint32(record.hotspotX) ||
        !stream.GetSint32(record.hotspotZ) || !stream.GetSint32(record.hotspotValue))
        return false;
    // Read from version 7 on. A state beyond kStepIdle is refused, since DoIdle has no step for it
    // and the pass would stay stuck there.
    if (version >= kFirstVersionWithPass &&
        (!ForEachPassField(record.pass, [&](auto& value) { return GetPassField(stream, value); }) ||
         record.pass.state > kStepIdle))
        return false;
    // The count is checked against the bytes left before any memory is reserved. An event takes at
    // least 8 + 4 + 4 + 12 = 28 bytes, so with 280 bytes left a count of 10 passes and 11 is
    // refused. Negative counts are refused before the conversion to unsigned.
    if (!stream.GetSint32(count) || count < 0 ||
        VQMStreamBytesLeft(stream) / kLeastCrimeEventBytes < uint64(count))
        return false;
    record.events.resize(size_t(count));
    for (tCrimeEvent& event : record.events)
        if (!ReadEvent(stream, event))
            return false;
    return true;
}

// Reads the fields in the order Write puts them: lot, type, name, key. The lot reference may come
// back null, which is why GetCrimeIncidentArray tests it.
bool cVQMCrimeSimulator::ReadEvent(cIHBIStream& stream, tCrimeEvent& event)
{
    cJXString name;
    if (!VQMReadHBSerializable(stream, cIVQMLot::kIID, event.lot.AsPPVoidParam()) ||
        !stream.GetUint32(event.crimeType) || !stream.GetHBStr(name))
        return false;
    // The operator's result isn't tested directly, so a failed key shows up through GetError on
    // the next line.
    stream >> event.resourceKey;
    if (stream.GetError())
        return false;
    event.name = name.ToChar();
    event.visualsCreated = false;
    return true;
}

// Meant for a record that was read completely, as nothing is checked here and the old state is
// replaced.
void cVQMCrimeSimulator::AdoptRecord(tRecord& record)
{
    // The old grids are let go while the members still point to them; after the assignments below
    // they could no longer be reached.
    ShutDownGrids();
    mpCrimeGrid = record.crimeGrid;
    mpCrimeEffectGrid = record.crimeEffectGrid;
    mTractIterator = record.tractIterator;
    mnReserved1 = record.reserved1;
    mnReserved2 = record.reserved2;
    mfAverageCrime = record.averageCrime;
    mfCrimeFactor = record.crimeFactor;
    mnMonthlyCrimeCount = record.monthlyCrimeCount;
    mnHotspotX = record.hotspotX;
    mnHotspotZ = record.hotspotZ;
    mnHotspotValue = record.hotspotValue;
    // The events are moved, not copied, so the record is used up after this call.
    mCrimeEvents = std::move(record.events);
    TakeMonthlyPass(record.pass);
    mbLoaded = true;
}
