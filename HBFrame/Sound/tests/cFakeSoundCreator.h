#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/cIHBSoundCreator.h"
#include "HBFrame/Sound/tests/cFakeSnd.h"

#include <algorithm>
#include <vector>

// Builds its one sound for the IDs it accepts (any ID when it accepts
// none in particular) and notes every ID it is asked for.
class cFakeSoundCreator
    : public cJXCountedObject<cFakeSoundCreator, eJXLastRelease::kDelete, cIHBSoundCreator>
{
public:
    explicit cFakeSoundCreator(cFakeSnd* sound, std::vector<uint32> accepted = {})
        : mSound(sound), mAccepted(std::move(accepted))
    {
    }

    bool Create(uint32 soundId, uint32, cIHBVariant*, uint32 iid, void** out) override
    {
        mAsked.push_back(soundId);
        if (!mAccepted.empty() && std::find(mAccepted.begin(), mAccepted.end(), soundId) == mAccepted.end())
            return false;
        return mSound->QueryInterface(iid, out);
    }

    cJXAutoRefCount<cFakeSnd> mSound;
    std::vector<uint32> mAccepted;
    std::vector<uint32> mAsked;
};
