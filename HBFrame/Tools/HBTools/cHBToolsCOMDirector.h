#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The director of the developer tools: registers the debug display, its
// window and the test window, starts the display service and, when the
// command line asks for it, installs the window spy's hot key.
class cHBToolsCOMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0x5C54909C;

    // The one director, made on first use.
    static cHBToolsCOMDirector* Get();

    bool OnStart(cIHBCOM* registry) override;
    bool PreFrameWorkInit() override;
    bool PostAppInit() override;
    uint32 GetDirectorID() const override { return kDirectorID; }

private:
    cHBToolsCOMDirector();
};
