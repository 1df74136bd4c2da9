/*
 * Saves and loads the dispatch manager's state through one list of fields that serves both
 * directions. ForEachRecordField walks the manager's fields and ForEachDispatchField those of one
 * dispatch; each is handed a writer or a reader with methods of the same names, which keeps the
 * stored order the same both ways. Write puts a version number in front. Read checks that number,
 * fills a separate Saved, and changes the manager only once the whole record has been read.
 */
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "VQM000App/Dispatch/cVQMDispatchManager.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"

namespace
{
using DispatchLogPtr =
    cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

// The least a saved object reference takes: the object's number, 0 for none.
constexpr uint64 kReferenceBytes = 8;
// Type, ID, call number, working, the point and three references.
constexpr uint64 kDispatchRecordBytes = 4 + 4 + 4 + 1 + 3 * 4 + 3 * kReferenceBytes;

// Field picks its overload by the member's type, so both the order and the types here are the
// stored format. kDispatchRecordBytes adds up the same fields, 12 + 1 + 12 + 24 = 49 bytes, and
// has to follow any change made here.
template <class tRecord, class tFields> void ForEachDispatchField(tRecord& record, tFields& fields)
{
    fields.Field(record.type);
    fields.Field(record.id);
    fields.Field(record.callNumber);
    fields.Field(record.working);
    fields.Field(record.x);
    fields.Field(record.y);
    fields.Field(record.z);
    fields.Reference(record.station);
    fields.Reference(record.automaton);
    fields.Reference(record.pylon);
}

// The record's fields, written as stored.
class cDispatchRecordWriter
{
public:
    explicit cDispatchRecordWriter(cIHBOStream& stream) : mStream(stream) {}

    void Field(int32 value) { mStream.SetSint32(value); }
    void Field(uint32 value) { mStream.SetUint32(value); }
    void Field(float value) { mStream.SetFloat32(value); }
    void Field(bool value) { mStream << value; }
    template <class I> void Reference(const cJXAutoRefCount<I>& object)
    {
        // The write stands to the left of && so that it still runs after an earlier failure, while
        // mbWritten, once false, stays false.
        mbWritten = VQMWriteHBSerializable(mStream, static_cast<I*>(object)) && mbWritten;
    }
    void Records(const std::list<cVQMDispatchManager::Record>& records)
    {
        mStream.SetUint32(uint32(records.size()));
        for (const cVQMDispatchManager::Record& record : records)
            ForEachDispatchField(record, *this);
    }
    void References(const cVQMDispatchManager::Pylons& pylons)
    {
        mStream.SetUint32(uint32(pylons.size()));
        for (const auto& pylon : pylons)
            Reference(pylon);
    }

    // References report their own failures; the plain fields' results are not looked at, so those
    // count through the stream's error state.
    bool Written() const { return mbWritten && !mStream.GetError(); }

private:
    cIHBOStream& mStream;
    bool mbWritten = true;
};

// The record's fields, read as stored; after the first failure the rest is
// left alone.
class cDispatchRecordReader
{
public:
    explicit cDispatchRecordReader(cIHBIStream& stream) : mStream(stream) {}

    void Field(int32& value) { mStream.GetSint32(value); }
    void Field(uint32& value) { mStream.GetUint32(value); }
    void Field(float& value) { mStream.GetFloat32(value); }
    void Field(bool& value) { mStream >> value; }
    template <class I> void Reference(cJXAutoRefCount<I>& object)
    {
        // Read into a local first, so that a failure leaves the target as it was.
        cJXAutoRefCount<I> read;
        if (Succeeded() && VQMReadHBSerializable(mStream, I::kIID, read.AsPPVoidParam()))
            object = read;
        else
            mbRead = false;
    }
    void Records(std::list<cVQMDispatchManager::Record>& records)
    {
        uint32 count = 0;
        if (!Count(count, kDispatchRecordBytes))
            return;
        for (uint32 i = 0; i < count && Succeeded(); ++i)
        {
            cVQMDispatchManager::Record record;
            ForEachDispatchField(record, *this);
            // The fields have been read by now, so dropping a record leaves the stream at the
            // start of the next one. A record cut short by a failure does reach the list, but Read
            // then throws the whole Saved away.
            if (Succeeded() && !record.station)
                LogDropped(record);
            else
                records.push_back(std::move(record));
        }
    }
    void References(cVQMDispatchManager::Pylons& pylons)
    {
        uint32 count = 0;
        if (!Count(count, kReferenceBytes))
            return;
        for (uint32 i = 0; i < count && Succeeded(); ++i)
        {
            // An empty entry stands for no unit: the tool lays out pylons only.
            cJXAutoRefCount<cIVQMPylonOccupant> pylon;
            Reference(pylon);
            if (pylon)
                pylons.push_back(pylon);
        }
    }

    bool Succeeded() const { return mbRead && !mStream.GetError(); }

private:
    // The result goes into mbRead, so a refused count fails the whole read and not just this list.
    // A count of 0 is a success with nothing to loop over.
    bool Count(uint32& count, uint64 bytesEach)
    {
        mbRead = Succeeded() && VQMReadBoundedCount(mStream, count, kVQMMaxStreamedVectorSize, bytesEach);
        return mbRead;
    }
    // A dispatch whose station is gone cannot end: its unit has nowhere to
    // go back to.
    static void LogDropped(const cVQMDispatchManager::Record& record)
    {
        // Without a log service the record is dropped silently.
        if (DispatchLogPtr log; log)
            log->Output("Simulation", "Dispatch %u of type %d has no station and is dropped\n",
                        unsigned(record.id), int(record.type));
    }

    cIHBIStream& mStream;
    bool mbRead = true;
};
} // namespace

// What a saved city keeps of the manager.
struct cVQMDispatchManager::Saved
{
    // The members carry the manager's own names because ForEachRecordField is instantiated for
    // both types.
    std::list<Record> mDispatches;
    uint32 mnLastDispatchID = 0;
    cJXAutoRefCount<cIVQMPylonOccupant> mpActivePylon;
    Pylons mAvailablePylons;
    tDispatchType mnToolDispatchType = kNoDispatchTool;
};

template <class tState, class tFields>
void cVQMDispatchManager::ForEachRecordField(tState& state, tFields& fields)
{
    fields.Records(state.mDispatches);
    fields.Field(state.mnLastDispatchID);
    fields.Reference(state.mpActivePylon);
    fields.References(state.mAvailablePylons);
    fields.Field(state.mnToolDispatchType);
}

bool cVQMDispatchManager::Write(cIHBOStream& stream) const
{
    // Written ahead of the field list, so that Read can refuse a record before it interprets
    // anything else.
    stream.SetUint16(kRecordVersion);
    cDispatchRecordWriter writer(stream);
    ForEachRecordField(*this, writer);
    return writer.Written();
}

bool cVQMDispatchManager::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // Just the one version is accepted; any other leaves the manager untouched.
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    Saved saved;
    cDispatchRecordReader reader(stream);
    ForEachRecordField(saved, reader);
    if (!reader.Succeeded())
        return false;
    // Nothing from here on returns false, so the manager is never left half loaded. The saved
    // lists replace the present ones and are not added to them.
    mDispatches = std::move(saved.mDispatches);
    mnLastDispatchID = saved.mnLastDispatchID;
    mpActivePylon = saved.mpActivePylon;
    mAvailablePylons = std::move(saved.mAvailablePylons);
    mnToolDispatchType = saved.mnToolDispatchType;
    mbLoaded = true;
    return true;
}
