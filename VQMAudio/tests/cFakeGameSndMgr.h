#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/tests/cNeutralSndMgr.h"
#include "VQMAudio/tests/cFakeGameSnd.h"
#include "VQMAudio/tests/cFakeGameSndSys.h"

#include <map>
#include <vector>

// Makes a new fake sound for every ask, with the registers the test gave
// its sound ID; each is an update target of the sound system, as the
// engine's playing sounds are.
class cFakeGameSndMgr : public cNeutralSndMgr
{
public:
    explicit cFakeGameSndMgr(cFakeGameSndSys* sounds) : mpSounds(sounds) {}

    bool GetSound(uint32 soundId, uint32, cIHBVariant*, uint32 iid, void** out) override
    {
        if (mRefused.count(soundId))
            return false;
        cJXAutoRefCount<cFakeGameSnd> sound(new cFakeGameSnd(soundId));
        sound->mRegisters = mRegisters[soundId];
        sound->mbRefusePlay = mbRefusePlays;
        mMade.push_back(sound);
        if (mpSounds)
            mpSounds->RegisterTarget(sound, cIHBSndSys::kIntervalFast);
        return sound->QueryInterface(iid, out);
    }

    // The sounds made, oldest first.
    std::vector<cJXAutoRefCount<cFakeGameSnd>> mMade;
    std::map<uint32, std::map<int32, int32>> mRegisters;
    std::map<uint32, bool> mRefused;
    bool mbRefusePlays = false;

private:
    cFakeGameSndSys* mpSounds;
};
