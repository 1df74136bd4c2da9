#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The director of the window library: registers the window manager's
// companions, the controls, the plain window and the key accelerator with
// the class registry. The window manager itself is the platform's class
// (cHBWin32COMDirector); the application makes both managers among its
// services.
class cHBWinCOMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0xA41740D1;
    // The class ID of the plain window.
    static constexpr uint32 kPlainWindowCLSID = 0xE2BA00EE;

    cHBWinCOMDirector();

    // Takes the framework's hooks.
    bool OnStart(cIHBCOM* registry) override;
    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
cHBWinCOMDirector* GetHBWinCOMDllDirector();
