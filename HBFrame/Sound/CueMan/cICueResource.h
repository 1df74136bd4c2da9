#pragma once
#include "HBFrame/Persist/cIHBPersistResource.h"

class cIHBIStream;
class cIHBOStream;

// A package resource of the music engine: it reads and writes its own
// record and makes private copies of itself.
class cICueResource : public cIHBPersistResource
{
public:
    static constexpr uint32 kIID = 0x3B93C5E7;

    virtual bool Read(cIHBIStream& stream, uint32 flags, cIHBUnknown* context) = 0;
    virtual bool Write(cIHBOStream& stream, uint32 flags, cIHBUnknown* context) = 0;
    // A new object with the same key and state; the caller holds its only reference.
    virtual bool CreatePrivateCopy(uint32 iid, void** out) = 0;
};
