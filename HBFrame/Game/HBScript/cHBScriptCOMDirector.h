#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The director of the layout interpreter library: makes interpreters and
// vocabularies by class ID.
class cHBScriptCOMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0xFA2E78C2;

    cHBScriptCOMDirector();

    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
cHBScriptCOMDirector* GetHBScriptCOMDirector();
