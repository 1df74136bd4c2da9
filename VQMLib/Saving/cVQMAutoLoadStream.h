#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Saving/cIVQMDBSegment.h"
#include "VQMLib/Saving/cIVQMDBSegmentIStream.h"

class cIHBPersistDBSegment;

// Opens a game input stream on a record of a game save segment and reads its
// leading 16-bit version; the stream is closed when this goes. On a plain
// package segment, an absent record or a short one nothing is open and the
// version stays 0xFFFF.
class cVQMAutoLoadStream
{
public:
    static constexpr uint16 kNoVersion = 0xFFFF;

    cVQMAutoLoadStream(cIHBPersistDBSegment* segment, uint32 type, uint32 group, uint32 instance);
    virtual ~cVQMAutoLoadStream();
    cVQMAutoLoadStream(const cVQMAutoLoadStream&) = delete;
    cVQMAutoLoadStream& operator=(const cVQMAutoLoadStream&) = delete;

    bool IsOpen() const { return mpSegment && mpStream; }
    // Closes the stream early; false when it did not close cleanly.
    bool Close();

    cJXAutoRefCount<cIVQMDBSegment> mpSegment;
    cJXAutoRefCount<cIVQMDBSegmentIStream> mpStream;
    uint16 mVersion = kNoVersion;
};
