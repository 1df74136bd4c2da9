#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The director of the window library: registers the window manager's
// companions, the controls, the plain window and the key accelerator with
// the class registry (the window manager itself through its platform child
// director) and, when started, adds the window manager and the control
// manager to the framework's services.
class cHBWinCOMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0xA41740D1;
    // The class ID of the plain window.
    static constexpr uint32 kPlainWindowCLSID = 0xE2BA00EE;

    cHBWinCOMDirector();

    // Also takes the framework's hooks. True also when a service could not
    // be made.
    bool OnStart(cIHBCOM* registry) override;
    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
cHBWinCOMDirector* GetHBWinCOMDllDirector();
