#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIKZResExemplar;

// A holder that answers from its own properties first and then from a
// default exemplar.
class cIKZExemplarPropertyHolder : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0AC2B5F7;

    virtual void SetDefaultExemplar(cIKZResExemplar* exemplar) = 0;
    // No reference added.
    virtual cIKZResExemplar* GetDefaultExemplar() const = 0;
};
