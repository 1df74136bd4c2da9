#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBFile;
class cIHBPersistDBSerialRecord;

// Presents a serial record where a file is expected.
class cIHBDBSerialRecordAsIHBFile : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8A32C0AC;

    virtual bool SetDBSerialRecord(cIHBPersistDBSerialRecord* record) = 0;
    virtual cIHBPersistDBSerialRecord* GetDBSerialRecord() = 0;
    virtual cIHBFile* AsIHBFile() = 0;
};
