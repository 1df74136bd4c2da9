#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The director of the layout library: registers the UI script service, the
// scriptable control set, the legacy control and the custom window, and when
// started adds the service to the framework.
class cHBUIScriptCOMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0x9A3559B0;

    cHBUIScriptCOMDirector();

    // True also when the service could not be made.
    bool OnStart(cIHBCOM* registry) override;
    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
cHBUIScriptCOMDirector* GetHBUIScriptCOMDllDirector();
