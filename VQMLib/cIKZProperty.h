#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBVariant;

// One property: a 32-bit ID with a typed value.
class cIKZProperty : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x452160EC;

    virtual const cIHBVariant* GetPropertyValue() const = 0;
    // A resource property loads its resource first.
    virtual cIHBVariant* GetPropertyValue() = 0;
};
