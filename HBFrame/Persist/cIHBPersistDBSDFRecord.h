#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIHBString;

// One file of a folder segment opened as a record: read, rewritten whole or
// newly created. A rewrite goes to a new file beside the old one, which
// takes the old one's place only when the record is closed.
class cIHBPersistDBSDFRecord : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x856C8D04;

    enum dbsdfFlags : uint32
    {
        kModeNone = 0,
        kModeRead = 1,
        kModeWrite = 2,
        kModeCreate = 3,
    };
    enum eSeekMethod : int
    {
        kSeekStart = 0,
        kSeekCurrent = 1,
        kSeekEnd = 2,
    };

    // The size and position of a record that is not open.
    static constexpr uint32 kNotOpen = 0xFFFFFFFF;

    // The file's length; kNotOpen when not open.
    virtual uint32 GetSize() = 0;
    // Read mode only.
    virtual bool GetFieldVoid(void* buffer, uint32 length) = 0;
    // Write and create modes only.
    virtual bool SetFieldVoid(const void* buffer, uint32 length) = 0;
    // Read mode only: up to length bytes; the number read.
    virtual uint32 Read(void* buffer, uint32 length) = 0;
    // Any mode but read: the number written.
    virtual uint32 Write(const void* buffer, uint32 length) = 0;
    virtual bool Tell(uint32& position) = 0;
    // Refused for an offset beyond the file's length.
    virtual bool Seek(uint32 offset, eSeekMethod method) = 0;
    virtual void Flush() = 0;
    // Each gives a new string owned by the caller.
    virtual bool GetPath(cIHBString** path) = 0;
    virtual bool GetName(cIHBString** name) = 0;
    virtual bool GetExtension(cIHBString** extension) = 0;
    virtual bool Init(const cHBPersistResourceKey& key, const cIHBString& path, dbsdfFlags mode) = 0;
    // Ends the record keeping what was written; false when it could not be kept.
    virtual bool CloseInternal() = 0;
    // Ends the record; a rewritten file keeps its old content.
    virtual bool AbortInternal() = 0;
};
