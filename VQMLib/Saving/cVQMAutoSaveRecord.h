#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"

class cIHBOStream;

// Opens (or creates) a record of any segment for writing and writes its
// leading 16-bit version; closing it, at the latest when this goes, commits
// the record.
class cVQMAutoSaveRecord
{
public:
    cVQMAutoSaveRecord(cIHBPersistDBSegment* segment, uint32 type, uint32 group, uint32 instance,
                       uint16 version);
    // In the segment of a game output stream; any other stream opens nothing.
    cVQMAutoSaveRecord(cIHBOStream& stream, uint32 type, uint32 group, uint32 instance, uint16 version);
    virtual ~cVQMAutoSaveRecord();
    cVQMAutoSaveRecord(const cVQMAutoSaveRecord&) = delete;
    cVQMAutoSaveRecord& operator=(const cVQMAutoSaveRecord&) = delete;

    virtual bool IsOpen() const { return mpRecord != nullptr; }
    // False when the record could not be committed.
    virtual bool Close();
    // Lets the record go uncommitted, as after a failed write.
    void Abandon();

    cJXAutoRefCount<cIHBPersistDBSegment> mpSegment;
    cJXAutoRefCount<cIHBPersistDBSerialRecord> mpRecord;
    uint16 mVersion;
};
