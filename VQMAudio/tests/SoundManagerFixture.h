/*
 * Gives sound manager tests a running manager whose surroundings are all fakes. SetUp puts the
 * fake simulator, preferences and listener in the global slots before Init, and TearDown stops the
 * manager before taking them away again. Helpers post sound events through the sound system, as
 * the game would, while time and messages go to the manager directly. Tests then look up an
 * instance's fake sound to read what the manager did to it.
 */
#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "VQMAudio/Director/SFX.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"
#include "VQMAudio/Manager/cVQMAudioSoundManager.h"
#include "VQMAudio/Manager/tSound.h"
#include "VQMAudio/tests/cFakeAudioListener.h"
#include "VQMAudio/tests/cFakeGameSndMgr.h"
#include "VQMAudio/tests/cFakeGameSndSys.h"
#include "VQMAudio/tests/cFakePausingSimulator.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

// A started game sound manager over fake sounds, a fake simulator and the
// test's preferences; time moves only by Advance. Three sounds are known:
// two one-offs and a three-dimensional loop heard up to 4 x 100 m.
class SoundManagerFixture : public testing::Test
{
protected:
    static constexpr uint32 kOneOff = 0x100;
    static constexpr uint32 kOtherOneOff = 0x200;
    static constexpr uint32 kLoop = 0x300;
    static constexpr int32 kLoopBaseDistance = 100;

    void SetUp() override
    {
        mpSavedSimulator = WL::spSimulator;
        mpSavedPreferences = WL::spPreferences;
        WL::spSimulator = &mSimulator;
        WL::spPreferences = &mPreferences;
        SFX::SetListener(&mListener);
        // Describes the loop through its registers before a sound is started; the two one-offs get
        // none here.
        mSoundMgr->mRegisters[kLoop] = {{nsCueReg::kRegLoop, 1},
                                        {nsCueReg::kRegMinDistance3D, kLoopBaseDistance},
                                        {nsCueReg::kRegSemaphore, tSound::kModel3D}};
        ASSERT_TRUE(mManager->Init(mSounds, mSoundMgr));
    }

    void TearDown() override
    {
        // Stopped first, while the listener, simulator and preferences it was started with are
        // still in place.
        mManager->Shutdown();
        SFX::SetListener(nullptr);
        WL::spSimulator = mpSavedSimulator;
        WL::spPreferences = mpSavedPreferences;
    }

    // Each sends its event through the sound system; the answer is whether
    // the instance exists afterwards.
    bool Start(uint32 soundID, uint32 instanceID, uint32 flags = 0)
    {
        mSounds->DoEvent(nVQMSoundEvent::kStartSound, soundID, instanceID, flags, 0);
        // Also true when the id was already in use, so a test about a refused start needs a fresh
        // instance id.
        return mManager->FindSound(instanceID) != nullptr;
    }
    void Stop(uint32 instanceID, bool atOnce = true)
    {
        mSounds->DoEvent(nVQMSoundEvent::kStopSound, instanceID, atOnce ? 1 : 0, 0, 0);
    }
    void Place(uint32 instanceID, int32 x, int32 y, int32 z)
    {
        // Event data is unsigned; a negative coordinate travels as its 32-bit pattern, so -1 is
        // sent as 0xFFFFFFFF.
        mSounds->DoEvent(nVQMSoundEvent::kSetSoundPosition, instanceID, uint32(x), uint32(y), uint32(z));
    }
    void SetVolume(uint32 instanceID, int32 volume)
    {
        mSounds->DoEvent(nVQMSoundEvent::kSetSoundVolume, instanceID, uint32(volume), 0, 0);
    }
    void Advance(int32 ms) { mManager->Update(ms); }
    void Message(uint32 type, uint64 data1 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData1(data1);
        mManager->DoMessage(message);
    }

    // The fake sound object an instance plays through.
    cFakeGameSnd* SoundOf(uint32 instanceID) const
    {
        const tSound* record = mManager->FindSound(instanceID);
        // The cast holds because the manager was given mSoundMgr, the fake sound source; an
        // unknown instance gives null.
        return record ? static_cast<cFakeGameSnd*>(record->GetSound()) : nullptr;
    }
    // The instance must exist, since the result of SoundOf is used without a check.
    int32 Register(uint32 instanceID, int32 id) const { return SoundOf(instanceID)->GetRegisterVal(id); }

    cFakePausingSimulator mSimulator;
    cFakeAudioListener mListener;
    VQMPreferences mPreferences;
    cJXAutoRefCount<cFakeGameSndSys> mSounds{new cFakeGameSndSys};
    // Built from mSounds, which therefore has to be declared above it.
    cJXAutoRefCount<cFakeGameSndMgr> mSoundMgr{new cFakeGameSndMgr(mSounds)};
    cJXAutoRefCount<cVQMAudioSoundManager> mManager{new cVQMAudioSoundManager};

private:
    cIVQMSimulator* mpSavedSimulator = nullptr;
    VQMPreferences* mpSavedPreferences = nullptr;
};
