#pragma once
#include "HBFrame/Persist/cHBPersistLockedUnknown.h"
#include "HBFrame/Persist/cIHBPersistResourceFactory.h"

class cIHBPersistDBSerialRecord;

// Base of the factories. One factory reads or writes one record at a time:
// building from a record, Read and Write run under the factory's lock.
class cHBPersistResourceFactory : public cHBPersistLockedUnknown<cIHBPersistResourceFactory>
{
public:
    bool CreateInstance(uint32 type, uint32 iid, void** out, uint32 param, cIHBUnknown* outer) override;
    bool CreateInstance(cIHBPersistDBRecord& record, uint32 iid, void** out, uint32 param,
                        cIHBUnknown* outer) override;
    bool Read(cIHBPersistResource& resource, cIHBPersistDBRecord& record) override;
    bool Write(const cIHBPersistResource& resource, cIHBPersistDBRecord& record) override;

    ~cHBPersistResourceFactory() override = default;

    // Each concrete factory makes its empty resource here.
    virtual bool CreateInstance(uint32 type, uint32 iid, void** out) = 0;
    virtual bool CreateInstance(cIHBPersistDBRecord& record, uint32 iid, void** out);
    virtual bool SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) = 0;
    virtual bool SerialWrite(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) = 0;

protected:
    using tSerialStep = bool (cHBPersistResourceFactory::*)(cIHBPersistResource&, cIHBPersistDBSerialRecord&);
    // Runs step on the record's serial form; false when it has none.
    bool WithSerialRecord(cIHBPersistResource& resource, cIHBPersistDBRecord& record, tSerialStep step);
};
