#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Saving/cIVQMDBSegment.h"
#include "VQMLib/Saving/cIVQMDBSegmentOStream.h"

class cIHBPersistDBSegment;

// Opens a game output stream on a record of a game save segment, written
// from its start, and writes its leading 16-bit version; closing it, at the
// latest when this goes, commits the record.
class cVQMAutoSaveStream
{
public:
    cVQMAutoSaveStream(cIHBPersistDBSegment* segment, uint32 type, uint32 group, uint32 instance,
                       uint16 version);
    virtual ~cVQMAutoSaveStream();
    cVQMAutoSaveStream(const cVQMAutoSaveStream&) = delete;
    cVQMAutoSaveStream& operator=(const cVQMAutoSaveStream&) = delete;

    bool IsOpen() const { return mpSegment && mpStream; }
    // Commits the record early; false when it could not be committed.
    bool Close();

    cJXAutoRefCount<cIVQMDBSegment> mpSegment;
    cJXAutoRefCount<cIVQMDBSegmentOStream> mpStream;
    uint16 mVersion;
};
