#pragma once
#include "HBFrame/Game/HBScript/cHBScriptParameter.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBScriptTerp;

// A script target that takes each closed tag whole. The list belongs to the
// interpreter: a target that keeps a value adds its own reference.
class cIHBScriptCompilingTarget : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x1A2BDEBA;

    virtual bool ScriptTag(cIHBScriptTerp* terp, uint32 tagID, cHBScriptParameterList& parameters) = 0;

protected:
    ~cIHBScriptCompilingTarget() override = default;
};
