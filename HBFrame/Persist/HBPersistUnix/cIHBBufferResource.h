#pragma once
#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBPersistDBSerialRecord;

// A resource holding one pixel buffer, read and written in versioned
// record forms.
class cIHBBufferResource : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x22B9DA52;

    // References the new buffer and lets go of the old one.
    virtual bool SetBuffer(cIHBBuffer* buffer) = 0;
    // False without a buffer.
    virtual bool GetBuffer(cIHBBuffer** out) = 0;
    virtual bool GetBufferAs(uint32 iid, void** out) = 0;
    virtual bool LoadFromSerialRecord(cIHBPersistDBSerialRecord* record, cHBBufferColorType colorType) = 0;
    virtual bool SaveToSerialRecord(cIHBPersistDBSerialRecord* record, uint32 writeVersion) = 0;
};
