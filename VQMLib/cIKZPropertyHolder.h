#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIKZProperty;

// A set of properties with unique IDs.
class cIKZPropertyHolder : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x25216283;

    // Null when absent; no reference added.
    virtual cIKZProperty* GetProperty(uint32 id) const = 0;
};
