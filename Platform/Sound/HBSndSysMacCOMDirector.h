#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The platform sound's director: registers the sound, the positional sound
// and the renderer, and adds the renderer to the framework's services.
class HBSndSysMacCOMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0xE9D3A016;

    HBSndSysMacCOMDirector();

    bool OnStart(cIHBCOM* registry) override;
    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
HBSndSysMacCOMDirector* GetHBSndSysMacCOMDirector();
