/*
 * Opens a record through nVQMScopedRecord::Open, with a callback that reads the leading version;
 * the stream constructor finds the segment and delegates.
 */
#include "VQMLib/Saving/cVQMAutoLoadRecord.h"

#include "VQMLib/Saving/VQMScopedRecord.h"

namespace
{
constexpr uint32 kAccessRead = 1;
} // namespace

cVQMAutoLoadRecord::cVQMAutoLoadRecord(cIHBPersistDBSegment* segment, uint32 type, uint32 group,
                                       uint32 instance)
{
    nVQMScopedRecord::Open(
        mpSegment, mpRecord, segment, {type, group, instance}, kAccessRead,
        [](cIHBPersistDBSerialRecord& record, uint16& version)
        {
            // Reads into a local first, so a failed read leaves the caller's version as it was.
            uint16 read = 0;
            if (!record.GetFieldUint16(read))
                return false;
            version = read;
            return true;
        },
        mVersion);
}

cVQMAutoLoadRecord::cVQMAutoLoadRecord(cIHBIStream& stream, uint32 type, uint32 group, uint32 instance)
    : cVQMAutoLoadRecord(nVQMScopedRecord::SegmentOf(stream), type, group, instance)
{
}

cVQMAutoLoadRecord::~cVQMAutoLoadRecord()
{
    // The qualified name binds to this class's Close without virtual dispatch.
    cVQMAutoLoadRecord::Close();
}

bool cVQMAutoLoadRecord::Close()
{
    return nVQMScopedRecord::Close(mpSegment, mpRecord);
}
