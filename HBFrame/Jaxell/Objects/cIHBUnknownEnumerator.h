#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// Called once per element of an enumeration; no reference is added around the call.
class cIHBUnknownEnumerator : public cIHBUnknown
{
public:
    virtual void Enumerate(cIHBUnknown* element, cIHBUnknown* context, uint32 data) = 0;
};
