#pragma once
#include "HBFrame/Persist/cHBPersistResourceFactory.h"

// Makes model resources (type 0x5AD0E817) and reads them from "3DMD"
// records. Models are never written.
class cQ3DResModelFactory : public cHBPersistResourceFactory
{
public:
    static constexpr uint32 kClassID = 0xFAD0F0B6;

    bool CreateInstance(uint32 type, uint32 iid, void** out) override;
    bool SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
    bool SerialWrite(cIHBPersistResource&, cIHBPersistDBSerialRecord&) override { return false; }
};
