/*
 * Adapts the general resource factory to the one type cJXStringResource::kType.
 */
#pragma once
#include "HBFrame/Persist/cHBPersistResourceFactory.h"

// Text resources: one string field of the record.
class cJXStringResourceFactory : public cHBPersistResourceFactory
{
public:
    static constexpr uint32 kCLSID = 0x00436EB4;

    using cHBPersistResourceFactory::CreateInstance;
    // Without the using declaration above, this override would hide the other CreateInstance
    // overloads of the base.
    bool CreateInstance(uint32 type, uint32 iid, void** out) override;
    bool SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
    bool SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
};
