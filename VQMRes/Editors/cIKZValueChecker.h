#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBVariant;

// Tells whether an edited value may be stored for a property.
class cIKZValueChecker : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x873B785A;

    virtual bool ValueIsValid(uint32 propertyID, const cIHBVariant& value) = 0;
};
