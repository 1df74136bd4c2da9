#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The sequencing engine's director: registers the engine's classes and the
// XML parser, adds the engine and its debug-info service to the framework's
// services, registers the engine's resource factory and channel creator
// before the application initialises, and shuts the services down before
// it shuts down.
class cCueManCOMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0x9B2D3D2F;
    static constexpr uint32 kDebugInfoServiceID = 0xFBC9CD04;
    static constexpr uint32 kDebugInfoIID = 0x7BBA0CBD;

    cCueManCOMDirector();

    bool OnStart(cIHBCOM* registry) override;
    uint32 GetDirectorID() const override { return kDirectorID; }
    bool PreAppInit() override;
    bool PreAppShutdown() override;

private:
    static void AddService(cIHBCOM* registry, cIHBFrameWork* framework, uint32 classID);
    void RegisterChannelCreator();
};

// The one director, made on first use.
cCueManCOMDirector* GetCueManCOMDirector();
