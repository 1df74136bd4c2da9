#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/CueMan/cICueSem.h"

#include <initializer_list>

// The name and ID of a semaphore. The engine's built-in semaphores are
// members of the engine: their count does nothing.
class cCueSem : public cICueSem
{
public:
    cCueSem(uint32 id, const char* name) : mID(id), mName(name) {}

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }

    uint32 GetId() override { return mID; }
    bool GetName(cIHBString& out) override;

protected:
    // The track's volume scaled by its fader, halved while a sound of a
    // higher duck priority than the track's plays.
    static int32 DuckedVolume(const cIHBSndRegisterSet& track);
    // Pan and volume into the channel; the volume store applies both.
    static void ApplyVolPan(const cIHBSndRegisterSet& track, cIHBSndRegisterSet& channel);
    static void CopyQuietly(const cIHBSndRegisterSet& track, cIHBSndRegisterSet& channel,
                            std::initializer_list<int32> registers);

private:
    uint32 mID;
    cJXString mName;
};
