#pragma once
#include "HBFrame/Persist/cHBPersistResourceFactory.h"

// Makes shape-file textures (resource type 0x7AB50E44); with flags that are
// not 0 they read information only.
class cQ3DFSHTextureFactory : public cHBPersistResourceFactory
{
public:
    static constexpr uint32 kClassID = 0x3AB50E2A;

    bool CreateInstance(uint32 type, uint32 iid, void** out, uint32 flags, cIHBUnknown* context) override;
    bool CreateInstance(uint32 type, uint32 iid, void** out) override;
    bool SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
    bool SerialWrite(cIHBPersistResource&, cIHBPersistDBSerialRecord&) override { return false; }
};
