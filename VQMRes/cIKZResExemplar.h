#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIKZPropertyHolder;

// An exemplar: a property set that is also a resource.
class cIKZResExemplar : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA52160F5;

    // No reference added.
    virtual cIKZPropertyHolder* AsIKZPropertyHolder() = 0;
};
