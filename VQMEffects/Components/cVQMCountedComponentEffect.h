#pragma once
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "VQMEffects/Components/cIVQMComponentEffect.h"

// The shared face of the component effects made from component
// descriptions: counted by reference, and taking no parameters unless the
// component says otherwise.
class cVQMCountedComponentEffect : public cIVQMComponentEffect, public cJXRefCount
{
public:
    bool SetFloatParams(tParamType, const float*, int) override { return false; }
    bool SetVoidParams(tParamType, void* const*, int) override { return false; }
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }
};
