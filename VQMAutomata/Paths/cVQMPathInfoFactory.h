#pragma once
#include "HBFrame/Persist/cHBPersistResourceFactory.h"

// Makes path sets and reads them from their text; cannot write them.
class cVQMPathInfoFactory : public cHBPersistResourceFactory
{
public:
    static constexpr uint32 kCLSID = 0x496678FE;

    bool CreateInstance(uint32 type, uint32 iid, void** out) override;
    bool SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
    bool SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;

    // Reads the text for a given driving side; the resource keeps what it
    // had unless the whole text was read.
    static bool ReadPathSet(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record,
                            bool leftHandTraffic);

    using cHBPersistResourceFactory::CreateInstance;
};
