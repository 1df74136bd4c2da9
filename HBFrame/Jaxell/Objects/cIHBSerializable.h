#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBOStream;
class cIHBIStream;

// An object that saves itself into a typed stream and reads itself back.
class cIHBSerializable : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE4FDA3D4;

    virtual bool Write(cIHBOStream& stream) const = 0;
    virtual bool Read(cIHBIStream& stream) = 0;
    // The class ID under which the class registry creates an empty instance.
    virtual uint32 GetHBCLSID() const = 0;
};
