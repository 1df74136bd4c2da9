#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBIStream;
class cIHBOStream;
class cIHBVariant;

// One property: a 32-bit ID with a typed value.
class cIKZProperty : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x452160EC;

    virtual uint32 GetPropertyID() const = 0;
    // A holder holding the property keeps it where it was.
    virtual void SetPropertyID(uint32 id) = 0;
    virtual const cIHBVariant* GetPropertyValue() const = 0;
    // A resource property loads its resource first.
    virtual cIHBVariant* GetPropertyValue() = 0;
    virtual bool SetPropertyValue(const cIHBVariant& value) = 0;
    // The ID, then the value in the game stream's variant form.
    virtual bool Write(cIHBOStream& stream) const = 0;
    virtual bool Read(cIHBIStream& stream) = 0;
};
