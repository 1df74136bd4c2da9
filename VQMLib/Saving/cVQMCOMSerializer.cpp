/*
 * Turns object pointers in game streams into an ID and a class ID and back, and moves the objects'
 * bodies to and from one record per class. While saving, a first reference numbers its object in
 * mIDs and queues it in mPending; SaveClassObjects writes the queued bodies, which may queue more,
 * until mTotal is reached, then the index. While loading, LoadClassObjects reads the index and
 * then each class record, and FindObject makes an object at its first mention, so references may
 * come before bodies. Open has to come first, and Close clears the tables.
 */
#include "VQMLib/Saving/cVQMCOMSerializer.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Memory/JXPrefetch.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Types/JXHash.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "VQMLib/Saving/cIVQMDBSegment.h"
#include "VQMLib/Saving/cIVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cIVQMDBSegmentOStream.h"

#include <algorithm>

namespace
{
// Size and CRC in front of every entry.
constexpr uint32 kEntryHeader = 8;

uint64 BytesLeft(cIHBPersistDBSerialRecord& record)
{
    // A position past the end gives 0 rather than wrapping round to a huge unsigned count.
    const uint32 size = record.GetSize();
    const uint32 position = record.GetPosition();
    return position < size ? size - position : 0;
}

uint32 IDWidth(uint32 saveVersion)
{
    return saveVersion > cVQMCOMSerializer::kLastNarrowIDVersion ? 8 : 4;
}

// A reference's bytes are little-endian, as the record keeps its fields.
uint64 GetLittle(const uint8* bytes, uint32 width)
{
    uint64 value = 0;
    // The highest byte goes in first: bytes 34 12 with width 2 give 0x12 and then 0x1234. Testing
    // k before lowering it lets index 0 still be visited.
    for (uint32 k = width; k-- > 0;)
        value = (value << 8) | bytes[k];
    return value;
}

void PutLittle(uint8* bytes, uint64 value, uint32 width)
{
    // The value is padded or cut to width bytes: 0x1234 in 4 bytes becomes 34 12 00 00.
    for (uint32 k = 0; k < width; ++k)
        bytes[k] = uint8(value >> (8 * k));
}

bool ReadID(cIHBIStream& stream, uint32 width, uint64& id)
{
    if (width == 8)
        return stream.GetUint64(id);
    // A narrow ID is widened with zeros, so the maps work with 64-bit IDs whatever the file's
    // version.
    uint32 narrow = 0;
    if (!stream.GetUint32(narrow))
        return false;
    id = narrow;
    return true;
}

uint32 SaveVersionOf(cIHBIStream& stream)
{
    uint32 version = 0;
    // LoadClass and loadSingleObject attach the version to their streams, so that a reference
    // inside a body is decoded with the ID width of its file.
    cIHBVariant* data = stream.GetUserData();
    return data && data->GetValUint32(version) ? version : cVQMCOMSerializer::kCurrentSaveVersion;
}

// Passes a holder to calls that hand out a typed pointer with a reference already added; the
// holder takes over that reference.
template <class tStream> tStream** Slot(cJXAutoRefCount<tStream>& holder)
{
    return reinterpret_cast<tStream**>(holder.AsPPVoidParam());
}
} // namespace

cVQMCOMSerializer::~cVQMCOMSerializer()
{
    // In save mode this may still write through mpSegment, which is not counted, so the segment
    // must outlive an open serializer.
    Close();
}

bool cVQMCOMSerializer::Open(cIVQMDBSegment* segment, int32 mode)
{
    // Opening again ends the earlier session first, which in save mode writes its objects. A
    // request for kModeClosed leaves a running session as it is and returns false.
    if (mpSegment && mode != kModeClosed)
        Close();
    if (!segment || mode == kModeClosed || !segment->AsIHBPersistDBSegment()->IsOpen())
        return false;
    mpSegment = segment;
    mMode = mode;
    return true;
}

bool cVQMCOMSerializer::Close()
{
    // Only a save has anything to write here. After a successful save mbSaved skips the call;
    // after a failed one the call returns false at once.
    const bool saved = mMode != kModeSave || mbSaved || SaveClassObjects();
    reset();
    return saved;
}

void cVQMCOMSerializer::reset()
{
    mbLoaded = mbSaved = mbSaveFailed = false;
    mPending.clear();
    mClasses.clear();
    mIDs.clear();
    // Numbering starts at 1 because an ID of 0 in a stream stands for a null reference.
    mNextID = 1;
    mMode = kModeClosed;
    mTotal = 0;
    mpSegment = nullptr;
}

bool cVQMCOMSerializer::GetCRC(cIHBPersistDBSerialRecord* record, uint32 length, uint32& crc)
{
    if (!record || length > kMaxCRCLength)
        return false;
    const uint32 position = record->GetPosition();
    // The buffer is a member so that its capacity serves the next entry too. The extra byte keeps
    // it from being empty for a length of 0, where nothing is read and the CRC is that of no
    // bytes.
    mCRCBuffer.resize(size_t(length) + 1);
    const bool read = length == 0 || record->GetFieldVoid(mCRCBuffer.data(), length);
    if (read)
        crc = nJXHash::CRC32(mCRCBuffer.data(), length);
    // The seek stands first so that the position is put back after a failed read too; crc is set
    // only when the read worked.
    return record->SeekAbsolute(position) && read;
}

// References.

bool cVQMCOMSerializer::WriteHBSerializable(cIHBOStream& stream, const cIHBSerializable* object)
{
    // The ID and class go to the record in one write, not one call per field.
    uint8 bytes[kLongestReference];
    const uint32 written = EncodeHBSerializable(object, bytes);
    // Zero bytes mean that the serializer is closed, since even a null object encodes to 8 bytes.
    return written != 0 && stream.SetVoid(bytes, written) && !stream.GetError();
}

// The buffer needs room for 12 bytes: 8 of ID and 4 of class ID. Encoding an object also registers
// it, so in save mode a mere reference is enough to have its body written.
uint32 cVQMCOMSerializer::EncodeHBSerializable(const cIHBSerializable* object, uint8* bytes)
{
    if (!mpSegment || mMode == kModeClosed)
        return 0;
    // Written always with 64-bit IDs, as WriteHBSerializable writes them.
    if (!object)
    {
        PutLittle(bytes, 0, 8);
        return 8;
    }
    PutLittle(bytes, Register(*object), 8);
    PutLittle(bytes + 8, object->GetHBCLSID(), 4);
    return kLongestReference;
}

uint64 cVQMCOMSerializer::Register(const cIHBSerializable& object)
{
    // The counter's value is used only for a new address: the first object gets 1, the second 2,
    // and the first one named again still gives 1.
    const auto [known, added] = mIDs.try_emplace(&object, mNextID);
    // An object known already sits in its class: no second look-up for
    // every further reference to it.
    if (added)
    {
        ++mNextID;
        onSetHBSerializable(object, known->second, object.GetHBCLSID());
    }
    return known->second;
}

void cVQMCOMSerializer::onSetHBSerializable(const cIHBSerializable& object, uint64 id, uint32 classID)
{
    // The class gets an entry in mClasses in save mode too, because WriteIndex takes its list of
    // classes and their counts from there.
    const auto [entry, newClass] = mClasses.try_emplace(classID);
    // A record left from an earlier save into this package would otherwise
    // be appended to. Loading never deletes anything.
    if (newClass && mMode == kModeSave)
    {
        cIHBPersistDBSegment* package = mpSegment->AsIHBPersistDBSegment();
        if (package->TestForRecord(ClassKey(classID)))
            package->DeleteRecord(ClassKey(classID));
    }
    cClassInfo& info = entry->second;
    auto* held = const_cast<cIHBSerializable*>(&object);
    if (mMode == kModeSave)
        // Only a new object gets here, and a save hands out IDs in rising
        // order: it goes last, and the pending objects stay in ID order.
        mPending[classID].objects.push_back(cPendingObject{id, cJXAutoRefCount<cIHBSerializable>(held)});
    else
    {
        // IDs mostly come in rising order, so the end is where a new one
        // goes: no search down the tree for each.
        const size_t known = info.objects.size();
        // The end is only a hint: an ID already present inserts nothing, wherever it sorts. The
        // unchanged size shows this, and the return then keeps the counts from rising twice for
        // one object.
        info.objects.try_emplace(info.objects.end(), id, cIDInfo{held});
        if (info.objects.size() == known)
            return;
    }
    // knownCount becomes the class's count in the index and mTotal is what WritePasses has to
    // reach, so both must rise with every object queued for saving.
    ++info.knownCount;
    ++mTotal;
}

bool cVQMCOMSerializer::ReadHBSerializable(cIHBIStream& stream, cIHBSerializable** out, bool loadNow)
{
    if (!out)
        return false;
    *out = nullptr;
    if (!mpSegment || mMode == kModeClosed)
        return false;
    const uint32 version = SaveVersionOf(stream);
    uint64 id = 0;
    if (!ReadID(stream, IDWidth(version), id))
        return false;
    // A null reference has no class ID behind it, so reading must stop here or it would take bytes
    // of the next field.
    if (id == 0)
        return !stream.GetError();
    uint32 classID = 0;
    // The object may still be blank at this point: FindObject can make it from the class ID alone,
    // and its body follows when LoadClassObjects gets to its entry.
    if (!stream.GetUint32(classID) || !onGetHBSerializable(out, id, classID))
        return false;
    if (loadNow)
        loadSingleObject(**out, id, classID, version);
    return !stream.GetError();
}

// Decodes a reference from bytes already in memory; the stream only supplies the save version.
// With 64-bit IDs used becomes 8 for a null reference and 12 for any other, and it is set even
// when size falls short, so it then tells how many bytes were needed. The object comes without an
// added reference, unlike in ReadHBSerializable.
bool cVQMCOMSerializer::FindHBSerializable(cIHBIStream& stream, const uint8* bytes, uint32 size, uint32& used,
                                           cIHBSerializable*& object)
{
    object = nullptr;
    used = 0;
    if (!mpSegment || mMode == kModeClosed)
        return false;
    const uint32 width = IDWidth(SaveVersionOf(stream));
    used = width;
    if (size < width)
        return false;
    const uint64 id = GetLittle(bytes, width);
    if (id == 0)
        return true;
    used = width + 4;
    if (size < used)
        return false;
    object = FindObject(id, uint32(GetLittle(bytes + width, 4)));
    return object != nullptr;
}

bool cVQMCOMSerializer::onGetHBSerializable(cIHBSerializable** out, uint64 id, uint32 classID)
{
    *out = FindObject(id, classID);
    if (!*out)
        return false;
    // The map keeps its own reference: the caller's is the one added here.
    (*out)->AddRef();
    return true;
}

cIHBSerializable* cVQMCOMSerializer::FindObject(uint64 id, uint32 classID)
{
    // Objects being saved sit only in mPending, so they are tried first; in load mode this gives
    // null at once.
    if (cIHBSerializable* saved = FindSaveObject(id, classID))
        return saved;
    const auto entry = mClasses.find(classID);
    // Classes enter mClasses through the index or a registration. An ID of a class that neither
    // has named fails here instead of making an object.
    if (entry == mClasses.end())
        return nullptr;
    cClassInfo& info = entry->second;
    const auto end = info.objects.end();
    // A record names its objects mostly in the order they were saved, so
    // the entry after the last one found, and that one again, are tried
    // before the whole map.
    auto found = end;
    // With IDs 5, 7 and 9 in the map and 7 found last, asking for 9 or for 7 again needs no
    // search, while 5 does. Both iterators can be kept because inserting into a map leaves them
    // valid.
    if (info.nextFound != end && info.nextFound->first == id)
        found = info.nextFound;
    else if (info.lastFound != end && info.lastFound->first == id)
        found = info.lastFound;
    else
        found = info.objects.find(id);
    if (found == end)
    {
        cJXAutoRefCount<cIHBSerializable> object;
        cIHBCOM* registry = ZADID();
        // A class that cannot be made ends here before anything is counted, so knownCount covers
        // only objects that exist.
        if (!registry || !registry->GetClassObject(classID, cIHBSerializable::kIID, object.AsPPVoidParam()))
            return nullptr;
        found = info.objects.emplace(id, cIDInfo{object}).first;
        ++info.knownCount;
        ++mTotal;
        mIDs.emplace(object, id);
        // An object registered later must not get an ID already met: after ID 12 the next is at
        // least 13.
        mNextID = std::max(mNextID, id + 1);
    }
    info.lastFound = found;
    // The object likely asked for next is fetched while the caller takes
    // this one: taking a reference to an object not in cache stalls on it.
    info.nextFound = std::next(found);
    if (info.nextFound != end)
        JXPrefetchObject(info.nextFound->second.object);
    return found->second.object;
}

cIHBSerializable* cVQMCOMSerializer::FindSaveObject(uint64 id, uint32 classID) const
{
    const auto pending = mMode == kModeSave ? mPending.find(classID) : mPending.end();
    if (pending == mPending.end())
        return nullptr;
    const auto& objects = pending->second.objects;
    // All classes share one numbering, so a class's IDs have gaps. Looking for 4 among 2 and 5
    // stops at 5, which the comparison of IDs below then rejects.
    const auto found =
        std::lower_bound(objects.begin(), objects.end(), id,
                         [](const cPendingObject& object, uint64 key) { return object.id < key; });
    return found != objects.end() && found->id == id ? static_cast<cIHBSerializable*>(found->object)
                                                     : nullptr;
}

// Saving.

bool cVQMCOMSerializer::SaveClassObjects()
{
    if (mbSaveFailed)
        return false;
    // Nothing to save counts as success: a save that met no object writes no index record.
    if (mMode != kModeSave || mbSaved || mClasses.empty())
        return true;
    cSaveRun run;
    const bool written = WritePasses(run);
    // The class streams are closed after a failed pass too. The index comes last and only when
    // every body was written and every class record closed.
    const bool closed = CloseClassStreams(run);
    // An object that declined to write would leave the file short of what its
    // index lists, which no load accepts: the save fails instead.
    mbSaved = written && closed && !run.refused && WriteIndex(int32(run.written));
    mbSaveFailed = !mbSaved;
    return mbSaved;
}

bool cVQMCOMSerializer::WritePasses(cSaveRun& run)
{
    // mTotal can rise inside the loop. If a class A object and a class B object are queued and the
    // B body names a new A object, mTotal goes from 2 to 3 after A has had its turn, and a second
    // pass writes the third.
    while (run.processed < mTotal)
    {
        const uint32 before = run.processed;
        // Objects registered while a body is written join the pass when the
        // walk has not passed them yet, else the next pass.
        for (auto entry = mPending.begin(); entry != mPending.end();)
        {
            // The following class is fixed before this one is written, so a class first met
            // meanwhile that sorts between the two waits for the next pass.
            const auto next = std::next(entry);
            const cPendingClass& pending = entry->second;
            if (pending.next < pending.objects.size() && !WriteClass(entry->first, entry->second, run))
                return false;
            entry = next;
        }
        // The loop condition keeps mTotal above 0 here. The share can fall when bodies add
        // objects; the segment ignores a lower figure.
        mpSegment->SetPercentageCompletion(float(run.processed) * 100.0f / float(mTotal));
        // A pass that got nowhere while objects are still counted as open would repeat for ever,
        // so the save fails instead.
        if (run.processed == before)
            return false;
    }
    return true;
}

bool cVQMCOMSerializer::WriteClass(uint32 classID, cPendingClass& pending, cSaveRun& run)
{
    // The caller has checked that next is below the list's size, so the first turn of the loop has
    // an object to take.
    cIVQMDBSegmentOStream* stream = ClassStream(classID, run);
    if (!stream)
        return false;
    // Objects registered while a body is written join this walk, unless
    // that body was the last of it: those wait for the next pass.
    for (bool more = true; more;)
    {
        // The list may grow, and move, while the body is written.
        const uint64 id = pending.objects[pending.next].id;
        // The plain pointer stays good even if the vector moves, because the list's reference to
        // the object lasts until reset.
        const cIHBSerializable* object = pending.objects[pending.next++].object;
        // This is settled before the body is written. With two objects left, one added by the
        // first body is still written in this walk, but one added by the last body is not.
        more = pending.next < pending.objects.size();
        bool refused = false;
        if (!WriteEntry(*stream, id, *object, refused))
            return false;
        // A refused object counts as processed, so that the passes can end, but not as written.
        run.refused = run.refused || refused;
        run.written += refused ? 0 : 1;
        ++run.processed;
    }
    return true;
}

cIVQMDBSegmentOStream* cVQMCOMSerializer::ClassStream(uint32 classID, cSaveRun& run)
{
    // The first use makes an empty holder. If opening fails it stays null, and CloseClassStreams
    // passes over it.
    auto& stream = run.streams[classID];
    if (!stream && !mpSegment->OpenOStream(ClassKey(classID), Slot(stream), false))
        return nullptr;
    return stream;
}

bool cVQMCOMSerializer::WriteEntry(cIVQMDBSegmentOStream& stream, uint64 id, const cIHBSerializable& object,
                                   bool& refused)
{
    cIHBPersistDBSerialRecord* record = stream.GetRecord();
    const uint32 start = record->GetPosition();
    // Size and CRC stay zero until the body is written.
    uint8 header[kEntryHeader + 8] = {};
    // The 16 bytes hold the size at 0, the CRC at 4 and the ID at 8. The ID lies behind the entry
    // header, so the CRC covers it as well as the body.
    PutLittle(header + kEntryHeader, id, 8);
    stream.SetVoid(header, sizeof header);
    bool wrote = false;
    try
    {
        wrote = object.Write(stream);
    }
    catch (...)
    {
        wrote = false;
    }
    // A stream error ends the whole save at once, whatever Write returned. A refusal or an
    // exception without one only marks the run as refused, and the walk goes on.
    if (stream.GetError())
        return false;
    refused = !wrote;
    // A refused entry is given up by going back to its start, where the class's next entry then
    // goes.
    return wrote ? FinishEntry(stream, start) : record->SeekAbsolute(start);
}

bool cVQMCOMSerializer::FinishEntry(cIVQMDBSegmentOStream& stream, uint32 start)
{
    cIHBPersistDBSerialRecord* record = stream.GetRecord();
    const uint32 end = record->GetPosition();
    // The size counts its own header. An entry from 100 to 136 has size 36, and its CRC covers the
    // 28 bytes from 108 on; of a longer entry only the first kMaxCRCLength bytes behind the header
    // are covered.
    const uint32 size = end - start;
    uint32 crc = 0;
    // Size and CRC sit side by side in front of the body: one step back to
    // fill both in.
    if (!record->SeekAbsolute(start + kEntryHeader) ||
        !GetCRC(record, std::min(size - kEntryHeader, kMaxCRCLength), crc) || !record->SeekAbsolute(start))
        return false;
    uint8 header[kEntryHeader];
    PutLittle(header, size, 4);
    PutLittle(header + 4, crc, 4);
    // The position has to return to the end, or the next entry would overwrite this body.
    return stream.SetVoid(header, kEntryHeader) && record->SeekAbsolute(end);
}

bool cVQMCOMSerializer::CloseClassStreams(cSaveRun& run)
{
    bool closed = true;
    // Each close stands before the running result, so one failure does not leave the other streams
    // open.
    for (auto& [classID, stream] : run.streams)
        if (stream)
            closed = mpSegment->CloseOStream(stream) && closed;
    run.streams.clear();
    return closed;
}

bool cVQMCOMSerializer::WriteIndex(int32 written)
{
    cJXAutoRefCount<cIVQMDBSegmentOStream> stream;
    // Unlike the class records, which grow over several passes, the index is written in one go and
    // asks for a rewrite.
    if (!mpSegment->OpenOStream(kIndexKey, Slot(stream), true))
        return false;
    stream->SetUint32(kIndexVersion);
    stream->SetUint32(uint32(mClasses.size()));
    stream->SetSint32(written);
    // Each class takes 8 bytes, which ReadIndex relies on for its size check. The map's order puts
    // the class IDs in rising order, whatever the order they were met in.
    for (const auto& [classID, info] : mClasses)
    {
        stream->SetUint32(classID);
        stream->SetUint32(info.knownCount);
    }
    return mpSegment->CloseOStream(stream) && !stream->GetError();
}

// Loading.

bool cVQMCOMSerializer::LoadClassObjects(uint32 version)
{
    cJXAutoRefCount<cIHBVariant> saveVersion(new cJXVariant(version));
    if (mMode != kModeLoad || mbLoaded)
        return false;
    // Set before anything is read, so a second call returns false even after a failure, rather
    // than reading bodies into the same objects again.
    mbLoaded = true;
    if (!ReadIndex(saveVersion))
        return false;
    bool loaded = true;
    const float classCount = float(mClasses.size());
    uint32 finished = 0;
    for (auto& [classID, info] : mClasses)
    {
        // LoadClass stands first so that the remaining classes are still read after one has
        // failed.
        loaded = LoadClass(classID, info, saveVersion, IDWidth(version)) && loaded;
        // The count from before this class is reported: four classes give 0, 25, 50 and 75.
        mpSegment->SetPercentageCompletion(float(finished++) * 100.0f / classCount);
    }
    return loaded;
}

bool cVQMCOMSerializer::ReadIndex(cIHBVariant* saveVersion)
{
    cJXAutoRefCount<cIVQMDBSegmentIStream> stream;
    if (!mpSegment->OpenIStream(kIndexKey, Slot(stream)))
        return false;
    stream->SetUserData(saveVersion);
    uint32 version = 0, classCount = 0;
    int32 written = 0;
    stream->GetUint32(version);
    stream->GetUint32(classCount);
    stream->GetSint32(written);
    // The product needs 64 bits: a damaged count of 0x20000000 times 8 would wrap to 0 in 32 bits
    // and pass the check.
    const uint64 entryBytes = uint64(classCount) * 8;
    bool good =
        !stream->GetError() && version == kIndexVersion && entryBytes <= BytesLeft(*stream->GetRecord());
    for (uint32 i = 0; good && i < classCount; ++i)
    {
        uint32 classID = 0, count = 0;
        good = stream->GetUint32(classID) && stream->GetUint32(count);
        if (good)
        {
            cClassInfo& info = mClasses[classID];
            info.indexCount = count;
            // FindObject raises this with every object it makes, and LoadClass compares it with
            // indexCount in the end.
            info.knownCount = 0;
        }
    }
    return mpSegment->CloseIStream(stream) && good;
}

bool cVQMCOMSerializer::LoadClass(uint32 classID, cClassInfo& info, cIHBVariant* saveVersion, uint32 idWidth)
{
    cJXAutoRefCount<cIVQMDBSegmentIStream> stream;
    // A record that cannot be opened is accepted only for a class with no listed objects and none
    // made through a reference.
    if (!mpSegment->OpenIStream(ClassKey(classID), Slot(stream)))
        return info.indexCount == 0 && info.knownCount == 0;
    stream->SetUserData(saveVersion);
    const bool read = ReadClassEntries(*stream, classID, info, idWidth);
    const bool closed = mpSegment->CloseIStream(stream);
    // With 3 objects listed, entries 1, 2 and 2 make only two objects and fail. So does a
    // reference to ID 9 read before this point, when the record has only 1, 2 and 3: it makes a
    // fourth.
    return read && closed && info.knownCount == info.indexCount;
}

bool cVQMCOMSerializer::ReadClassEntries(cIVQMDBSegmentIStream& stream, uint32 classID, cClassInfo& info,
                                         uint32 idWidth)
{
    cIHBPersistDBSerialRecord& record = *stream.GetRecord();
    // Every entry needs at least its header and ID, so 1000 objects with 8-byte IDs need 16000
    // bytes. A damaged count is refused before the loop starts.
    const uint64 smallestEntries = uint64(info.indexCount) * (kEntryHeader + idWidth);
    if (info.indexCount > kMaxObjectsPerClass || smallestEntries > BytesLeft(record))
        return false;
    // A bad header, an exception or a failed seek ends the record at once. An object that cannot
    // be made or refuses its body only clears this flag, and the next entry is still read.
    bool read = true;
    for (uint32 i = 0; i < info.indexCount; ++i)
    {
        cEntry entry;
        if (!ReadEntryHeader(stream, idWidth, entry))
            return false;
        cJXAutoRefCount<cIHBSerializable> object;
        // An earlier reference may have made the object already; the body then fills that same
        // object, so pointers handed out before stay right.
        if (!onGetHBSerializable(Slot(object), entry.id, classID))
            read = false;
        else if (const tBodyResult body = ReadBody(stream, *object, entry); body == tBodyResult::kThrew)
            return false;
        else
            read = read && body == tBodyResult::kRead;
        // The stored size, not how far Read got, decides where the next entry starts.
        if (record.GetPosition() != entry.end && !record.SeekAbsolute(entry.end))
            return false;
    }
    return read;
}

bool cVQMCOMSerializer::ReadEntryHeader(cIVQMDBSegmentIStream& stream, uint32 idWidth, cEntry& entry)
{
    cIHBPersistDBSerialRecord* record = stream.GetRecord();
    entry.start = record->GetPosition();
    // Taken before the size field is read, because the size counts from the entry's start.
    const uint64 available = BytesLeft(*record);
    uint32 size = 0, storedCRC = 0, crc = 0;
    // The lower bound keeps the subtraction below from wrapping and leaves room for the ID: 16
    // bytes at least with 8-byte IDs.
    if (!stream.GetUint32(size) || size > available || size < kEntryHeader + idWidth)
        return false;
    // GetCRC puts the position back behind the CRC field, so the ID read below comes from bytes
    // already checked.
    if (!stream.GetUint32(storedCRC) || !GetCRC(record, std::min(size - kEntryHeader, kMaxCRCLength), crc) ||
        crc != storedCRC)
        return false;
    entry.end = entry.start + size;
    return ReadID(stream, idWidth, entry.id);
}

cVQMCOMSerializer::tBodyResult cVQMCOMSerializer::ReadBody(cIVQMDBSegmentIStream& stream,
                                                           cIHBSerializable& object, const cEntry& entry)
{
    bool read = false;
    try
    {
        read = object.Read(stream);
    }
    catch (...)
    {
        return tBodyResult::kThrew;
    }
    // A body that ran into the next entry read bytes that were not its own.
    return read && stream.GetRecord()->GetPosition() <= entry.end ? tBodyResult::kRead
                                                                  : tBodyResult::kRefused;
}

// Walks the class record from its start to the entry with this ID. Entries on the way have their
// headers and CRCs checked but their bodies skipped, so the cost grows with the entry's place in
// the record.
bool cVQMCOMSerializer::loadSingleObject(cIHBSerializable& object, uint64 id, uint32 classID, uint32 version)
{
    cClassInfo& info = mClasses[classID];
    cJXAutoRefCount<cIVQMDBSegmentIStream> stream;
    if (!mpSegment->OpenIStream(ClassKey(classID), Slot(stream)))
        return false;
    cJXAutoRefCount<cIHBVariant> saveVersion(new cJXVariant(version));
    stream->SetUserData(saveVersion);
    const uint32 idWidth = IDWidth(version);
    // indexCount comes from ReadIndex; while it is 0 the loop does not run and the result is
    // false.
    bool found = false, sound = info.indexCount >= 1 && info.indexCount <= kMaxObjectsPerClass;
    for (uint32 i = 0; sound && !found && i < info.indexCount; ++i)
    {
        cEntry entry;
        sound = ReadEntryHeader(*stream, idWidth, entry);
        if (sound && entry.id == id)
        {
            found = true;
            sound = ReadBody(*stream, object, entry) == tBodyResult::kRead;
        }
        else if (sound)
            sound = stream->GetRecord()->SeekAbsolute(entry.end);
    }
    const bool closed = mpSegment->CloseIStream(stream);
    return found && sound && closed && info.knownCount == info.indexCount;
}
