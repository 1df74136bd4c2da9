#pragma once
#include "HBFrame/Persist/cHBPersistDBSerialRecord.h"

class cHBDBSegmentPackedFile;

// Base of the records a package segment hands out. Once the segment has
// closed a record (DoPostClose), its reads, writes and seeks fail.
class cHBDBRecordPackedFile : public cHBPersistDBSerialRecord
{
public:
    enum eKind : uint32
    {
        kKindFileRead = 1,
        kKindMemoryRead = 2,
        kKindWrite = 3,
    };

    cHBDBRecordPackedFile(eKind kind, const cHBPersistResourceKey& key, cHBDBSegmentPackedFile* segment,
                          uint16 accessFlags);
    ~cHBDBRecordPackedFile() override = default;

    eKind GetKind() const { return mKind; }
    // The segment has closed the record: it lets go of the segment.
    virtual void DoPostClose();

protected:
    bool IsClosed() const { return mAccessFlags == 0; }
    // Valid while the record holds its segment reference, that is until
    // DoPostClose.
    cHBDBSegmentPackedFile* PackedFile() const { return mpPackedFile; }

private:
    eKind mKind;
    cHBDBSegmentPackedFile* mpPackedFile;
};
