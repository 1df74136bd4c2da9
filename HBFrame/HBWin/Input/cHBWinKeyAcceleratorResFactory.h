#pragma once
#include "HBFrame/Persist/cHBPersistResourceFactory.h"

// Builds key accelerator resources (resource type 0xA2E3D533) from text.
class cHBWinKeyAcceleratorResFactory : public cHBPersistResourceFactory
{
public:
    static constexpr uint32 kCLSID = 0x42E411C2;

    using cHBPersistResourceFactory::CreateInstance;
    // Another type: null and false.
    bool CreateInstance(uint32 type, uint32 iid, void** out) override;
    bool SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
    // Always false: the resource cannot be saved.
    bool SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
};
