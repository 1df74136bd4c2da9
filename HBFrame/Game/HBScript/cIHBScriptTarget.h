#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBScriptTerp;
class cIHBString;

// The receiver of a run: its start, its end and the free text between tags.
// The interpreter ignores every result.
class cIHBScriptTarget : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x1A2BDEB8;

    virtual bool ScriptBegin(cIHBScriptTerp* terp) = 0;
    virtual bool ScriptEnd(cIHBScriptTerp* terp, bool ok) = 0;
    virtual bool ScriptLiteral(cIHBScriptTerp* terp, cIHBString* text) = 0;

protected:
    ~cIHBScriptTarget() override = default;
};
