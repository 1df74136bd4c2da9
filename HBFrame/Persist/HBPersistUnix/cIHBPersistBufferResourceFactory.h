#pragma once
#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBPersistDBSerialRecord;

// Loads and saves pixel buffers in the image resource's own forms: bitmap
// files, and the raw pixel-block record.
class cIHBPersistBufferResourceFactory : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x656DDC26;

    virtual bool LoadFromFile(const char* name, cIHBBuffer** out, bool unused, cHBBufferColorType colorType,
                              bool unusedToo) = 0;
    virtual bool SaveToFile(const char* name, cIHBBuffer** buffer) = 0;
    virtual bool LoadFromResourceId(int id, cIHBBuffer** out, bool unused, cHBBufferColorType colorType,
                                    bool unusedToo) = 0;
    virtual bool LoadFromSerialRecord(cIHBBuffer** out, cIHBPersistDBSerialRecord* record, bool unused) = 0;
    virtual bool SaveToSerialRecord(cIHBBuffer* buffer, cIHBPersistDBSerialRecord* record, bool compress) = 0;
    // The colour type of the resources CreateInstance makes from now on.
    virtual void SetColorType(cHBBufferColorType colorType) = 0;
};
