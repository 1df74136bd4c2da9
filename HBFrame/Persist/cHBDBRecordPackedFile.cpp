#include "HBFrame/Persist/cHBDBRecordPackedFile.h"

#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"

cHBDBRecordPackedFile::cHBDBRecordPackedFile(eKind kind, const cHBPersistResourceKey& key,
                                             cHBDBSegmentPackedFile* segment, uint16 accessFlags)
    : cHBPersistDBSerialRecord(key, segment->AsIHBPersistDBSegment(), true), mKind(kind),
      mpPackedFile(segment)
{
    SetAccessFlags(accessFlags);
}

void cHBDBRecordPackedFile::DoPostClose()
{
    SetAccessFlags(0);
    ReleaseSegment();
    mpPackedFile = nullptr;
}
