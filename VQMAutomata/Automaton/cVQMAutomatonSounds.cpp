#include "VQMAutomata/Automaton/cVQMAutomaton.h"

#include "HBFrame/Graphic/HBDraw/DrawCoordinates.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQMAudio/Manager/cVQMAudioSoundManager.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"

// The one-off sounds of states go to the game's audio as messages; the
// looping sound plays through the sound system, by zoom level.

namespace
{
constexpr uint32 kMsgStartStateSound = 0x8A385DD8;
constexpr uint32 kMsgStopStateSound = 0xAA396960;
constexpr uint32 kSoundEventStart = 0xEA451903;
constexpr uint32 kSoundEventPlace = 0xCA45190F;
constexpr uint32 kSoundEventEnd = 0x6A451908;
constexpr uint32 kPropActiveSounds = 0x6C044BB5;

bool IsPlayerDriving()
{
    return WL::spVehicleManager && WL::spVehicleManager->IsDrivingMode();
}

// Far, infinite or NaN positions saturate (NaN: 0) rather than overflow.
uint32 SoundCoordinate(float metres)
{
    return uint32(nHBDrawCoordinates::ToInt32(metres));
}
} // namespace

// One count for every sound of the game, so that no two instances meet.
uint32 cVQMAutomaton::NewSoundInstanceID()
{
    return cVQMAudioSoundManager::GenerateNewInstanceId();
}

bool cVQMAutomaton::StartSFX(uint32 soundID)
{
    if (soundID == 0)
        return false;
    mSfxInstanceID = NewSoundInstanceID();
    if (auto message = MakeMessage(kMsgStartStateSound))
    {
        message->SetData1(soundID);
        message->SetData2(mSfxInstanceID);
        Post(message);
    }
    return true;
}

// The instance stays known: the same state sound may be stopped again.
bool cVQMAutomaton::StopSFX(uint32 soundID)
{
    if (mSfxInstanceID == 0)
        return true;
    if (auto message = MakeMessage(kMsgStopStateSound))
    {
        message->SetData1(soundID);
        message->SetData2(mSfxInstanceID);
        Post(message);
    }
    return true;
}

void cVQMAutomaton::EnableActiveSound(bool on)
{
    if (on && !mbActiveSoundEnabled)
    {
        mActiveSoundIDs.clear();
        cKZPropertyHelp::GetPropertyValue(AsPropertyHolder(), kPropActiveSounds, mActiveSoundIDs);
    }
    mbActiveSoundEnabled = on;
}

void cVQMAutomaton::UpdateActiveSound(float dt)
{
    cIHBSndSys* sounds = WL::spSS;
    if (!sounds || mActiveSoundIDs.empty())
        return;
    mfActiveSoundTimer += dt;
    if (mfActiveSoundTimer <= kfActiveSoundUpdateMs)
        return;
    mfActiveSoundTimer = 0.0f;
    uint32 wanted = 0;
    if (mbActiveSoundEnabled && !IsPlayerDriving())
        wanted = mActiveSoundIDs[std::min<size_t>(size_t(CurrentZoom()), mActiveSoundIDs.size() - 1)];
    if (mActiveSoundInstance != 0 && mActiveSoundID != wanted)
    {
        sounds->PostEvent(kSoundEventEnd, mActiveSoundInstance, 0, 0, 0);
        mActiveSoundInstance = 0;
        mActiveSoundID = 0;
    }
    if (wanted != 0 && mActiveSoundInstance == 0)
    {
        mActiveSoundInstance = NewSoundInstanceID();
        mActiveSoundID = wanted;
        sounds->PostEvent(kSoundEventStart, wanted, mActiveSoundInstance, 0, 0);
    }
    if (mActiveSoundInstance != 0)
        sounds->PostEvent(kSoundEventPlace, mActiveSoundInstance, SoundCoordinate(mPosition.x),
                          SoundCoordinate(mPosition.y), SoundCoordinate(mPosition.z));
}
