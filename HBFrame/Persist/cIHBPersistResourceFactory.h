#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBPersistDBRecord;
class cIHBPersistResource;

// Builds the resources of one type, empty or from a record, and writes them
// back. param and outer pass through from the resource manager's callers.
class cIHBPersistResourceFactory : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA56B8F17;

    virtual bool CreateInstance(uint32 type, uint32 iid, void** out, uint32 param, cIHBUnknown* outer) = 0;
    virtual bool CreateInstance(cIHBPersistDBRecord& record, uint32 iid, void** out, uint32 param,
                                cIHBUnknown* outer) = 0;
    virtual bool Read(cIHBPersistResource& resource, cIHBPersistDBRecord& record) = 0;
    virtual bool Write(const cIHBPersistResource& resource, cIHBPersistDBRecord& record) = 0;
};
