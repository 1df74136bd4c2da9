#pragma once
#include "HBFrame/Persist/cHBPersistDBSerialRecord.h"

// A read-only record over a program module's bitmap resource. There are no
// such resources on this platform: Init always fails and the record holds
// no bytes.
class cHBDBRecordBitmapRes : public cHBPersistDBSerialRecord
{
public:
    cHBDBRecordBitmapRes();

    // The streams' Init (their byte order) stays beside the record's own.
    using cJXIStream::Init;
    using cJXOStream::Init;
    bool Init(void* module, uint32 resourceId);

    using cHBPersistDBSerialRecord::GetFieldVoid;
    using cHBPersistDBSerialRecord::SetFieldVoid;
    bool GetFieldVoid(void* bytes, uint32 length) override;
    bool SetFieldVoid(const void*, uint32) override { return false; }
    uint32 GetSize() override { return mpBlock != nullptr ? mSize : 0; }
    bool SetSize(uint32) override { return false; }
    uint32 GetPosition() override { return mPosition; }
    bool SkipBytes(uint32 count);

private:
    const uint8* mpBlock = nullptr;
    uint32 mSize = 0;
    uint32 mPosition = 0;
};
