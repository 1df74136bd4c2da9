#pragma once
#include "VQMEffects/Records/tVQMComponentEffectType.h"

class cIHBIStream;
class cIHBOStream;
class cIVQMComponentEffect;

// What a component of kinds 3 to 15 is made from; the collection keeps one
// table of them per kind.
class cIVQMComponentDescription
{
public:
    virtual tVQMComponentEffectType Type() const = 0;
    // A new component for this description, with one reference for the caller.
    virtual cIVQMComponentEffect* Instantiate() = 0;
    virtual bool Read(cIHBIStream& stream) = 0;
    virtual bool Write(cIHBOStream& stream) = 0;
    virtual uint32 AddRef() = 0;
    virtual uint32 Release() = 0;

protected:
    virtual ~cIVQMComponentDescription() = default;
};
