#pragma once
#include "HBFrame/Persist/cHBDBRecordPackedFile.h"

// A record read on demand from its span in the package, through the
// segment and under its lock.
class cHBDBReadRecordPackedFile : public cHBDBRecordPackedFile
{
public:
    cHBDBReadRecordPackedFile(const cHBPersistResourceKey& key, cHBDBSegmentPackedFile* segment,
                              uint32 storedPosition, uint32 size);

    bool GetFieldVoid(void* bytes, uint32 size) override;
    bool SetFieldVoid(const void*, uint32) override { return false; }
    uint32 GetSize() override { return mSize; }
    bool SetSize(uint32) override { return false; }
    uint32 GetPosition() override { return mPosition; }
    bool SeekAbsolute(uint32 position) override;
    bool SeekRelative(int32 offset) override;
    void DoPostClose() override;

    uint32 GetStoredPosition() const { return mStoredPosition; }

private:
    uint32 mStoredPosition;
    uint32 mPosition = 0;
    uint32 mSize;
};
