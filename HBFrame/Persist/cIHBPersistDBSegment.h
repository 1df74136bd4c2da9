#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIHBString;
class cIHBPersistDBRecord;
class cIHBPersistResourceKeyFilter;
class cIHBPersistResourceKeyList;

// A store of keyed records: a package file, a folder of loose files, several
// packages as one, the open city's save file.
class cIHBPersistDBSegment : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x656B8F0C;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual bool Open(bool read, bool write) = 0;
    virtual bool IsOpen() = 0;
    virtual bool Close() = 0;
    virtual bool Flush() = 0;
    virtual void GetPath(cIHBString& path) = 0;
    virtual bool SetPath(const cIHBString& path) = 0;
    virtual bool Lock() = 0;
    virtual bool Unlock() = 0;
    virtual uint32 GetSegmentID() = 0;
    virtual bool SetSegmentID(const uint32& segmentID) = 0;
    virtual uint32 GetRecordCount(cIHBPersistResourceKeyFilter* filter) = 0;
    virtual uint32 GetResourceKeyList(cIHBPersistResourceKeyList* list,
                                      cIHBPersistResourceKeyFilter* filter) = 0;
    virtual bool GetResourceKeyList(cIHBPersistResourceKeyList& list) = 0;
    virtual bool TestForRecord(const cHBPersistResourceKey& key) = 0;
    // Stands for the size of a record that is missing or cannot be read.
    static constexpr uint32 kNoSize = 0xFFFFFFFF;
    // kNoSize when the record is missing.
    virtual uint32 GetRecordSize(const cHBPersistResourceKey& key) = 0;
    // mode: bit 0 read, bit 1 write, bit 2 (with write) start from an empty
    // record, the stored one kept until the new one is committed.
    virtual bool OpenRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record, uint32 mode) = 0;
    virtual bool CreateNewRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record) = 0;
    virtual bool CloseRecord(cIHBPersistDBRecord* record) = 0;
    // On success releases the record once; the caller's pointer is left as it is.
    virtual bool CloseRecord(cIHBPersistDBRecord** record) = 0;
    virtual bool AbortRecord(cIHBPersistDBRecord* record) = 0;
    virtual bool AbortRecord(cIHBPersistDBRecord** record) = 0;
    virtual bool DeleteRecord(const cHBPersistResourceKey& key) = 0;
    virtual uint32 ReadRecord(const cHBPersistResourceKey& key, void* buffer, uint32& size) = 0;
    virtual bool WriteRecord(const cHBPersistResourceKey& key, void* data, uint32 size) = 0;
    virtual bool Init(uint32 segmentID, const cIHBString* path, bool flag) = 0;
};
