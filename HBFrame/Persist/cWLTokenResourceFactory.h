#pragma once
#include "HBFrame/Persist/cHBPersistResourceFactory.h"

// Builds resources that keep themselves in token records: the resource's
// class is the one whose class ID is the resource type, and it must answer
// the token-resource interface.
class cWLTokenResourceFactory : public cHBPersistResourceFactory
{
public:
    static constexpr uint32 kCLSID = 0x02AE197F;

    using cHBPersistResourceFactory::CreateInstance;
    ~cWLTokenResourceFactory() override = default;
    bool CreateInstance(uint32 type, uint32 iid, void** out) override;
    // An empty record reads as success and leaves the resource as it was.
    bool SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
    // True only when the resource filled the token record and it was written.
    bool SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
    // The record's first four bytes; 0 when it has none.
    virtual uint32 ReadCookie(cIHBPersistDBSerialRecord& record);
};
