#pragma once
#include "HBFrame/Persist/cHBPersistResourceFactory.h"

// Makes, reads and writes the packed effects resources of their type.
class cVQMEffectsResourceFactory : public cHBPersistResourceFactory
{
public:
    static constexpr uint32 kCLSID = 0xEA5118B5;

    using cHBPersistResourceFactory::CreateInstance;
    // Another type: null and false.
    bool CreateInstance(uint32 type, uint32 iid, void** out) override;
    // False for another type or a record without the stream needed.
    bool SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
    bool SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;

protected:
    ~cVQMEffectsResourceFactory() override = default;
};
