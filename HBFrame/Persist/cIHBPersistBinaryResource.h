#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// A record's raw bytes as a resource.
class cIHBPersistBinaryResource : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA63D8E9;

    virtual bool SetData(void* data, uint32 length) = 0;
    virtual void* GetData() const = 0;
    virtual uint32 GetDataLength() const = 0;
};
