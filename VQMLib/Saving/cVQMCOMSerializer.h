#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Saving/cIVQMCOMSerializer.h"

#include <map>
#include <unordered_map>
#include <vector>

class cIHBPersistDBSerialRecord;
class cIHBVariant;
class cIVQMDBSegmentIStream;
class cIVQMDBSegmentOStream;

// Saves every object that a game stream refers to in one record per class,
// keyed by the class ID, with an index record of the classes; loading
// creates each object once by class ID and reads its body back.
//
// A class record is a run of entries: the entry's size, a CRC of its next
// bytes, the object ID and the body. Object IDs number the objects of one
// save in the order they were first referred to, so that the same city saves
// to the same bytes; readers take them as opaque. Files of save version 65
// and older carry 32-bit IDs. Any damage found while loading (a bad CRC, an
// entry past its record's end or too short for its ID, an unknown class, a
// body that cannot be read, fewer objects than the index lists) makes the
// whole load fail, whatever loads after it.
class cVQMCOMSerializer
    : public cJXCountedObject<cVQMCOMSerializer, eJXLastRelease::kDelete, cIVQMCOMSerializer>
{
public:
    static constexpr uint32 kRecordGroup = 0x299B2D1B;
    static constexpr cHBPersistResourceKey kIndexKey{0x499B23FE, kRecordGroup, 0};
    static constexpr uint32 kIndexVersion = 1;
    // The save version of the files written now, and the last with 32-bit IDs.
    static constexpr uint32 kCurrentSaveVersion = 66;
    static constexpr uint32 kLastNarrowIDVersion = 65;
    static constexpr uint32 kMaxCRCLength = 250000;
    static constexpr uint32 kMaxObjectsPerClass = 9999999;

    struct cIDInfo
    {
        cJXAutoRefCount<cIHBSerializable> object;
    };
    struct cClassInfo
    {
        // Stays where it was made: lastFound and nextFound may be the end of
        // its own map.
        cClassInfo() = default;
        cClassInfo(const cClassInfo&) = delete;
        cClassInfo& operator=(const cClassInfo&) = delete;

        uint32 indexCount = 0; // listed in the index (load)
        uint32 knownCount = 0; // registered (save) or created (load)
        std::map<uint64, cIDInfo> objects;
        // Where the last look-up by ID ended and the entry after it, or
        // objects.end() before any.
        std::map<uint64, cIDInfo>::iterator lastFound = objects.end();
        std::map<uint64, cIDInfo>::iterator nextFound = objects.end();
    };

    static constexpr cHBPersistResourceKey ClassKey(uint32 classID) { return {classID, kRecordGroup, 0}; }

    cVQMCOMSerializer() = default;
    // Saves what a save-mode serializer has not saved yet.
    ~cVQMCOMSerializer() override;

    bool Open(cIVQMDBSegment* segment, int32 mode) override;
    bool Close() override;
    int32 GetMode() override { return mMode; }
    bool LoadClassObjects(uint32 version) override;
    // Writes once; a save that failed keeps failing rather than write twice.
    bool SaveClassObjects() override;
    bool WriteHBSerializable(cIHBOStream& stream, const cIHBSerializable* object) override;
    // A stream without a save version in its user data is read as the
    // current version.
    bool ReadHBSerializable(cIHBIStream& stream, cIHBSerializable** out, bool loadNow) override;
    uint32 EncodeHBSerializable(const cIHBSerializable* object, uint8* bytes) override;
    bool FindHBSerializable(cIHBIStream& stream, const uint8* bytes, uint32 size, uint32& used,
                            cIHBSerializable*& object) override;

    // The CRC of the next length bytes of the record (at most
    // kMaxCRCLength), which stays where it was.
    bool GetCRC(cIHBPersistDBSerialRecord* record, uint32 length, uint32& crc);

private:
    // One entry of a class record, its size and CRC checked.
    struct cEntry
    {
        uint32 start = 0;
        uint32 end = 0;
        uint64 id = 0;
    };
    enum class tBodyResult
    {
        kRead,
        kRefused, // Read said false or read past its entry
        kThrew,
    };
    // What one SaveClassObjects keeps: each class record stays open for the
    // whole save, so later passes append to it without reopening it.
    struct cSaveRun
    {
        std::map<uint32, cJXAutoRefCount<cIVQMDBSegmentOStream>> streams;
        uint32 processed = 0;
        uint32 written = 0;
        bool refused = false;
    };
    struct cPendingObject
    {
        uint64 id = 0;
        cJXAutoRefCount<cIHBSerializable> object;
    };
    // A class's objects of this save in ID order, each held until reset, so
    // that no address in mIDs is reused meanwhile; those before next are
    // written. A save keeps its objects here alone: cClassInfo::objects is
    // the load's.
    struct cPendingClass
    {
        std::vector<cPendingObject> objects;
        size_t next = 0;
    };

    void reset();

    // Saving.
    uint64 Register(const cIHBSerializable& object);
    void onSetHBSerializable(const cIHBSerializable& object, uint64 id, uint32 classID);
    bool WritePasses(cSaveRun& run);
    bool WriteClass(uint32 classID, cPendingClass& pending, cSaveRun& run);
    cIVQMDBSegmentOStream* ClassStream(uint32 classID, cSaveRun& run);
    // False when the entry could not be finished; refused tells a body that
    // its object declined to write.
    bool WriteEntry(cIVQMDBSegmentOStream& stream, uint64 id, const cIHBSerializable& object, bool& refused);
    bool FinishEntry(cIVQMDBSegmentOStream& stream, uint32 start);
    bool CloseClassStreams(cSaveRun& run);
    bool WriteIndex(int32 written);

    // Loading.
    bool ReadIndex(cIHBVariant* saveVersion);
    bool LoadClass(uint32 classID, cClassInfo& info, cIHBVariant* saveVersion, uint32 idWidth);
    bool ReadClassEntries(cIVQMDBSegmentIStream& stream, uint32 classID, cClassInfo& info, uint32 idWidth);
    bool ReadEntryHeader(cIVQMDBSegmentIStream& stream, uint32 idWidth, cEntry& entry);
    tBodyResult ReadBody(cIVQMDBSegmentIStream& stream, cIHBSerializable& object, const cEntry& entry);
    bool onGetHBSerializable(cIHBSerializable** out, uint64 id, uint32 classID);
    // The object with the ID, made when it is not known yet; null when its
    // class is unknown or cannot be made. No reference is added.
    cIHBSerializable* FindObject(uint64 id, uint32 classID);
    // An object this save registered; null when there is none.
    cIHBSerializable* FindSaveObject(uint64 id, uint32 classID) const;
    bool loadSingleObject(cIHBSerializable& object, uint64 id, uint32 classID, uint32 version);

    int32 mMode = kModeClosed;
    // Not counted: the segment owns this serializer and closes it before it
    // goes, so a segment let go without Close is not kept alive by a cycle.
    cIVQMDBSegment* mpSegment = nullptr;
    std::map<uint32, cClassInfo> mClasses;
    std::map<uint32, cPendingClass> mPending;
    // The ID of every object known in this save or load.
    std::unordered_map<const cIHBSerializable*, uint64> mIDs;
    uint64 mNextID = 1;
    bool mbLoaded = false;
    bool mbSaved = false;
    bool mbSaveFailed = false;
    uint32 mTotal = 0;
    std::vector<uint8> mCRCBuffer;
};
