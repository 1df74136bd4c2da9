/*
 * Opens a record for writing with its version as the first field, then ends it by either Close or
 * Abandon. The destructor calls Close, so a caller that wants to drop the record must call Abandon
 * first.
 */
#include "VQMLib/Saving/cVQMAutoSaveRecord.h"

#include "VQMLib/Saving/VQMScopedRecord.h"

namespace
{
// Reading and writing: the package segment creates a missing record.
constexpr uint32 kAccessReadWrite = 3;
} // namespace

cVQMAutoSaveRecord::cVQMAutoSaveRecord(cIHBPersistDBSegment* segment, uint32 type, uint32 group,
                                       uint32 instance, uint16 version)
    : mVersion(version)
{
    nVQMScopedRecord::Open(
        mpSegment, mpRecord, segment, {type, group, instance}, kAccessReadWrite,
        [](cIHBPersistDBSerialRecord& record, uint16& version) { return record.SetFieldUint16(version); },
        mVersion);
}

cVQMAutoSaveRecord::cVQMAutoSaveRecord(cIHBOStream& stream, uint32 type, uint32 group, uint32 instance,
                                       uint16 version)
    : cVQMAutoSaveRecord(nVQMScopedRecord::SegmentOf(stream), type, group, instance, version)
{
}

cVQMAutoSaveRecord::~cVQMAutoSaveRecord()
{
    cVQMAutoSaveRecord::Close();
}

bool cVQMAutoSaveRecord::Close()
{
    return nVQMScopedRecord::Close(mpSegment, mpRecord);
}

void cVQMAutoSaveRecord::Abandon()
{
    // Aborting needs both pointers, so they are cleared only afterwards; the destructor's Close
    // then gets null ones and cannot reach the aborted record.
    if (mpSegment && mpRecord)
        mpSegment->AbortRecord(mpRecord->AsIHBPersistDBRecord());
    mpRecord = nullptr;
    mpSegment = nullptr;
}
