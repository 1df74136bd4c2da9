#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// Makes the score players, scores, cells, cell players and dimension players
// by class ID.
class cTarnwellCOMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0xFD53FF17;

    cTarnwellCOMDirector();

    bool OnStart(cIHBCOM*) override { return true; }
    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
cTarnwellCOMDirector* GetTarnwellCOMDirector();
