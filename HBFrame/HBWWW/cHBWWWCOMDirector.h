#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The director of the HTML library: registers the HTML window and the web system.
class cHBWWWCOMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0x649B0FBE;

    cHBWWWCOMDirector();

    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
cHBWWWCOMDirector* GetHBWWWCOMDllDirector();
