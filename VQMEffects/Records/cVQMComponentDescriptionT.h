#pragma once
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "VQMEffects/Records/cIVQMComponentDescription.h"

// The shared face of the component descriptions of one kind that the effect
// text describes on the component line itself: counted by reference, their
// fields public values of the deriving record.
template <tVQMComponentEffectType tKind>
class cVQMComponentDescriptionT : public cIVQMComponentDescription, public cJXRefCount
{
public:
    tVQMComponentEffectType Type() const override { return tKind; }
    cIVQMComponentEffect* Instantiate() override { return nullptr; }
    bool Read(cIHBIStream&) override { return false; }
    bool Write(cIHBOStream&) override { return false; }
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }
};
