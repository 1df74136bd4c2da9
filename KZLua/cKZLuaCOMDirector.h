#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The director of the Lua module: registers the interpreter, thread and
// command generator classes so that any subsystem can create them by class
// ID. The game's main director adds it as a child when modules register.
class cKZLuaCOMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0xCA107F8B;

    cKZLuaCOMDirector();

    bool OnStart(cIHBCOM* registry) override;
    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
cKZLuaCOMDirector* GetKZLuaCOMDirector();
