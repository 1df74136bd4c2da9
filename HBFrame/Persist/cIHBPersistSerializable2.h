#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistTypeInfo.h"

class cIHBPersistReader;
class cIHBPersistWriter;

// An object embedded by value in the object that writes it.
class cIHBPersistSerializable2 : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x5B0AAA74;

    virtual cHBPersistTypeInfo GetTypeInfo() = 0;
    virtual bool Write(cIHBPersistWriter& writer) = 0;
    virtual bool Read(cIHBPersistReader& reader) = 0;
};
