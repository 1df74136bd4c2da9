#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBScriptTerp;
class cIHBVariant;

// A script target that follows each tag as it is read: opened, one call per
// parameter (value null when the text gave none), closed.
class cIHBScriptInterpretingTarget : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x1A2BDEB9;

    virtual bool BeginExecuteTag(cIHBScriptTerp* terp, uint32 tagID) = 0;
    virtual bool EndExecuteTag(cIHBScriptTerp* terp, uint32 tagID) = 0;
    virtual bool ApplyProperty(cIHBScriptTerp* terp, uint32 parameterID, cIHBVariant* value) = 0;

protected:
    ~cIHBScriptInterpretingTarget() override = default;
};
