#pragma once
#include "HBFrame/Persist/cHBPersistResourceFactory.h"

// Makes sprite animations (type 0x29A5D1EC) and their tables (type
// 0x09ADCD75) and reads them from their records. Neither is ever written.
class cQ3DResSpriteAnimFactory : public cHBPersistResourceFactory
{
public:
    static constexpr uint32 kClassID = 0x69B6F01C;

    bool CreateInstance(uint32 type, uint32 iid, void** out) override;
    bool SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
    bool SerialWrite(cIHBPersistResource&, cIHBPersistDBSerialRecord&) override { return false; }
};
