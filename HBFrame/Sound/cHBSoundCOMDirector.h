#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The sound engine's director: registers its classes, adds the sound system
// and the sound manager to the framework's services, registers the default
// event handler, makes the global sound properties once the application
// has started and stops the target updates before it shuts down.
class cHBSoundCOMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0xE9D3A40B;
    static constexpr uint32 kSoundManagerCLSID = 0x7AF85B98;
    static constexpr uint32 kSegmentDataSourceCreatorCLSID = 0xDC1F73D6;

    cHBSoundCOMDirector();

    bool OnStart(cIHBCOM* registry) override;
    uint32 GetDirectorID() const override { return kDirectorID; }
    // False without a sound system.
    bool PostAppInit() override;
    bool PreAppShutdown() override;

private:
    static void AddService(cIHBCOM* registry, cIHBFrameWork* framework, uint32 classID);
    static void RegisterDefaultHandler(cIHBCOM* registry, cIHBFrameWork* framework);
};

// The one director, made on first use.
cHBSoundCOMDirector* GetHBSoundCOMDirector();
