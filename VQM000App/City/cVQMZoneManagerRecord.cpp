/*
 * Saves the zone manager as a versioned binary record and restores it. Write and Read run the same
 * two field lists, ForEachRecordField and ForEachReference, with a writer or a reader as the
 * visitor, so the two sides cannot disagree on the order. The record holds the version, the zone
 * grid, the saved state and then the references to other city objects. Read fills local copies and
 * installs them only when everything was read, so a failed load leaves the manager as it was.
 */
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"

namespace
{
// Zone type, result code and count.
constexpr uint64 kZoneDevelopmentEntryBytes = 6;

// The record's fields, written as stored.
class cZoneRecordWriter
{
public:
    explicit cZoneRecordWriter(cIHBOStream& stream) : mStream(stream) {}

    // The overload is picked by the field's declared type, so changing a field's type in the saved
    // state also changes the record's layout.
    void Field(int32 value) { mStream.SetSint32(value); }
    void Field(int64 value) { mStream.SetSint64(value); }
    void Field(uint32 value) { mStream.SetUint32(value); }
    void Field(uint8 value) { mStream.SetUint8(value); }
    // No length is written: the array's size is part of the format, and a different size would
    // shift everything after it.
    template <class T, size_t N> void Field(const std::array<T, N>& values)
    {
        for (const T& value : values)
            Field(value);
    }
    void Field(const cVQMZoneManager::DevelopmentTable& table)
    {
        // The count goes first so that the reader knows where the table ends; three entries then
        // take 18 bytes.
        mStream.SetUint32(uint32(table.size()));
        for (const auto& [key, count] : table)
        {
            mStream.SetSint8(key.first);
            mStream.SetSint8(key.second);
            mStream.SetUint32(count);
        }
    }
    template <class I> void Reference(const cJXAutoRefCount<I>& object)
    {
        // The write stands left of the && so that it still runs after an earlier failure, while
        // the flag stays false once cleared.
        mbReferencesWritten = VQMWriteHBSerializable(mStream, object) && mbReferencesWritten;
    }

    bool ReferencesWritten() const { return mbReferencesWritten; }

private:
    cIHBOStream& mStream;
    bool mbReferencesWritten = true;
};

// The record's fields, read as stored. After the first failed read the
// stream's sticky error leaves every later field alone.
class cZoneRecordReader
{
public:
    explicit cZoneRecordReader(cIHBIStream& stream) : mStream(stream) {}

    void Field(int32& value) { mStream.GetSint32(value); }
    void Field(int64& value) { mStream.GetSint64(value); }
    void Field(uint32& value) { mStream.GetUint32(value); }
    void Field(uint8& value) { mStream.GetUint8(value); }
    template <class T, size_t N> void Field(std::array<T, N>& values)
    {
        for (T& value : values)
            Field(value);
    }
    void Field(cVQMZoneManager::DevelopmentTable& table)
    {
        uint32 count = 0;
        // A count can be refused without the stream itself being in error, so the failure is noted
        // in mbRead as well.
        if (!VQMReadBoundedCount(mStream, count, kVQMMaxStreamedVectorSize, kZoneDevelopmentEntryBytes))
        {
            mbRead = false;
            return;
        }
        // The state being filled began as a copy of the current one, so its old entries must go
        // first.
        table.clear();
        for (uint32 i = 0; i < count; ++i)
        {
            int8 zone = 0, result = 0;
            uint32 entry = 0;
            // No flag is needed here: the stream's error remains set and makes Succeeded false.
            if (!mStream.GetSint8(zone) || !mStream.GetSint8(result) || !mStream.GetUint32(entry))
                return;
            // If a key occurs twice, the later count replaces the earlier one.
            table[{zone, result}] = entry;
        }
    }
    template <class I> void Reference(cJXAutoRefCount<I>& object)
    {
        cJXAutoRefCount<I> read;
        // The object is read into a local first, so a failed read leaves the caller's reference
        // alone. After a stream error no further object is attempted.
        if (!mStream.GetError() && VQMReadHBSerializable(mStream, I::kIID, read.AsPPVoidParam()))
            object = read;
        else
            mbRead = false;
    }

    bool Succeeded() const { return mbRead && !mStream.GetError(); }

private:
    cIHBIStream& mStream;
    bool mbRead = true;
};
} // namespace

// The order of these calls is the record's format; adding, removing or moving one needs a new
// kRecordVersion. tState is const when writing and plain when reading, so one list serves both.
template <class tState, class tFields>
void cVQMZoneManager::ForEachRecordField(tState& state, tFields& fields)
{
    fields.Field(state.zoneCounts);
    fields.Field(state.undevelopedCounts);
    fields.Field(state.undevelopedCountsAgain);
    fields.Field(state.totalUndeveloped);
    fields.Field(state.firstCounter);
    fields.Field(state.abandonedCount);
    fields.Field(state.secondCounter);
    fields.Field(state.minZoneSize);
    fields.Field(state.maxZoneSize);
    fields.Field(state.zoningCost);
    fields.Field(state.dezoningCost);
    fields.Field(state.textureInstance);
    fields.Field(state.dragColor);
    fields.Field(state.displayAlpha);
    fields.Field(state.developmentResults[0]);
    fields.Field(state.developmentResults[1]);
}

template <class tHeld, class tFields>
void cVQMZoneManager::ForEachReference(tHeld& references, tFields& fields)
{
    fields.Reference(references.city);
    fields.Reference(references.occupantManager);
    fields.Reference(references.terrain);
    fields.Reference(references.pollutionSim);
    fields.Reference(references.budgetSim);
}

bool cVQMZoneManager::Write(cIHBOStream& stream) const
{
    // Must come first, because Read decides by it whether to go on.
    stream.SetUint16(kRecordVersion);
    cZoneRecordWriter writer(stream);
    writer.Reference(mpZoneGrid);
    ForEachRecordField(mSaved, writer);
    ForEachReference(mReferences, writer);
    return writer.ReferencesWritten() && !stream.GetError();
}

bool cVQMZoneManager::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // Any other version is refused before a single field is read.
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    cZoneRecordReader reader(stream);
    cJXAutoRefCount<cIVQMSimGrid<signed char>> grid;
    reader.Reference(grid);
    tSavedState state = mSaved;
    ForEachRecordField(state, reader);
    tReferences references;
    ForEachReference(references, reader);
    // Nothing above has touched a member yet; the assignments below are reached only with a
    // complete record.
    if (!reader.Succeeded())
        return false;
    mpZoneGrid = grid;
    mSaved = state;
    mReferences = references;
    mbLoaded = true;
    return true;
}
