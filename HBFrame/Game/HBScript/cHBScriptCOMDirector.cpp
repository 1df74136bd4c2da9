/*
 * Registers one maker function per class, so that interpreters and vocabularies can be created
 * from their class IDs alone; the static director fills its table once, on the first call.
 */
#include "HBFrame/Game/HBScript/cHBScriptCOMDirector.h"

#include "HBFrame/Game/HBScript/cHBScriptTerp.h"
#include "HBFrame/Game/HBScript/cHBScriptVocab.h"

namespace
{
cIHBUnknown* MakeScriptTerp()
{
    return static_cast<cIHBScriptTerp*>(new cHBScriptTerp());
}

cIHBUnknown* MakeScriptVocab()
{
    return static_cast<cIHBScriptVocab*>(new cHBScriptVocab());
}
} // namespace

cHBScriptCOMDirector::cHBScriptCOMDirector()
{
    AddCls(cHBScriptTerp::kCLSID, &MakeScriptTerp);
    AddCls(cHBScriptVocab::kCLSID, &MakeScriptVocab);
}

cHBScriptCOMDirector* GetHBScriptCOMDirector()
{
    static cHBScriptCOMDirector sDirector;
    return &sDirector;
}
