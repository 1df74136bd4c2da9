#pragma once
#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBPersistDBSerialRecord;

// Loads and saves pixel buffers in the versioned record forms, in records
// and as loose files. A stack of write versions chooses the written form.
class cIHBBufferResourceFactory : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA2C72982;

    virtual bool LoadFromFile(const char* name, cIHBBuffer** out, bool unused, cHBBufferColorType colorType,
                              bool unusedToo) = 0;
    virtual bool SaveToFile(const char* name, cIHBBuffer* buffer) = 0;
    virtual bool LoadFromResourceId(int id, cIHBBuffer** out, bool unused, cHBBufferColorType colorType,
                                    bool unusedToo) = 0;
    // A bitmap resource of a program module; there are none here.
    virtual bool LoadFromResourceId(void* module, uint32 resourceId, cIHBBuffer** out) = 0;
    virtual bool LoadFromSerialRecord(cIHBBuffer** out, cIHBPersistDBSerialRecord* record, bool unused) = 0;
    virtual bool SaveToSerialRecord(cIHBBuffer* buffer, cIHBPersistDBSerialRecord* record) = 0;
    // The colour type records are read with.
    virtual void SetColorType(cHBBufferColorType colorType) = 0;
    virtual bool PushWriteVersion(uint32 version) = 0;
    // False, keeping it, when only one version is left.
    virtual bool PopWriteVersion() = 0;
    virtual uint32 GetWriteVersion() = 0;
};
