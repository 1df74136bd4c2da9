#pragma once
#include "HBFrame/Persist/cHBPersistResourceFactory.h"

// Makes, reads and writes prop placement properties, field by field.
class cVQMPropPlacementPropertiesFactory : public cHBPersistResourceFactory
{
public:
    static constexpr uint32 kCLSID = 0xA83479EA;

    using cHBPersistResourceFactory::CreateInstance;
    // Only for the placement properties' type; false and null otherwise.
    bool CreateInstance(uint32 type, uint32 iid, void** out) override;
    // False for any other resource or a record that ends early.
    bool SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
    bool SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
};
