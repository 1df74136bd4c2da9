/*
 * Declares the factory that creates one type of resource and copies its bytes from and to records.
 */
#pragma once
#include "HBFrame/Persist/cHBPersistResourceFactory.h"

// Binary resources: the whole record is the data.
class cHBPersistBinaryResourceFactory : public cHBPersistResourceFactory
{
public:
    static constexpr uint32 kCLSID = 0x0A63DF8C;

    using cHBPersistResourceFactory::CreateInstance;
    // Without the using line, this override would hide the base's other overloads.
    bool CreateInstance(uint32 type, uint32 iid, void** out) override;
    bool SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
    bool SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
};
