#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"

class cIHBIStream;

// Opens a record of any segment for reading and reads its leading 16-bit
// version; the record is closed when this goes. A record that is absent or
// too short is not open and its version stays 0xFFFF.
class cVQMAutoLoadRecord
{
public:
    static constexpr uint16 kNoVersion = 0xFFFF;

    cVQMAutoLoadRecord(cIHBPersistDBSegment* segment, uint32 type, uint32 group, uint32 instance);
    // In the segment of a game input stream; any other stream opens nothing.
    cVQMAutoLoadRecord(cIHBIStream& stream, uint32 type, uint32 group, uint32 instance);
    virtual ~cVQMAutoLoadRecord();
    cVQMAutoLoadRecord(const cVQMAutoLoadRecord&) = delete;
    cVQMAutoLoadRecord& operator=(const cVQMAutoLoadRecord&) = delete;

    // False when the record did not close cleanly.
    virtual bool Close();
    virtual bool IsOpen() const { return mpRecord != nullptr; }

    cJXAutoRefCount<cIHBPersistDBSegment> mpSegment;
    cJXAutoRefCount<cIHBPersistDBSerialRecord> mpRecord;
    uint16 mVersion = kNoVersion;
};
