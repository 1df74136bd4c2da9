// Arbitrary bytes as a run of the game sound manager: the first bytes give
// three sound IDs' registers (looping, base distance, emanation model), the
// rest a sequence of its ten events with extreme positions and volumes,
// instance 0 and repeats, with updates, completions, a listener that moves
// or goes, and the simulation pausing in between. Counters never go below
// zero and agree with the instances, and every instance's average stays a
// number.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "VQMAudio/Director/SFX.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"
#include "VQMAudio/Manager/cIVQMAudioSoundEnumerator.h"
#include "VQMAudio/Manager/cVQMAudioSoundManager.h"
#include "VQMAudio/Manager/tSound.h"
#include "VQMAudio/tests/cFakeAudioListener.h"
#include "VQMAudio/tests/cFakeGameSndMgr.h"
#include "VQMAudio/tests/cFakeGameSndSys.h"
#include "VQMAudio/tests/cFakePausingSimulator.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <cmath>
#include <cstdint>

namespace fuzz_soundmanager
{
namespace
{
// Events draw on three sound IDs and six instance IDs, so even a short input returns to the same
// sounds. Instance IDs run from 0 to 5, which makes instance 0 and repeated starts of one instance
// common.
constexpr uint32 kSoundCount = 3;
constexpr uint32 kInstanceCount = 6;
// Indexed by two bits of a sound's shape byte; the modulus in SetUpSounds has to match the number
// of entries.
constexpr int32 kModels[] = {tSound::kModel2D, tSound::kModel3D, tSound::kModel3DEffects, 0};

// Visits a number of sounds, then asks to stop.
class cCountingEnumerator
    : public cJXCountedObject<cCountingEnumerator, eJXLastRelease::kDelete, cIVQMAudioSoundEnumerator>
{
public:
    explicit cCountingEnumerator(uint32 visits) : mVisits(visits) {}
    // Counts down on each visit and asks to stop when the count is used up: 3 answers true, true,
    // false. Both 0 and 1 stop at the first sound. The count isn't restored, so an enumerator
    // serves one enumeration.
    bool EnumSound(tSound*) override { return mVisits-- > 1; }

private:
    uint32 mVisits;
};

uint32 SoundID(uint8_t byte)
{
    // Must stay in the range SetUpSounds fills, 0x100 to 0x102, or an event would name a sound
    // without registers; byte 5 gives 0x102.
    return 0x100 + byte % kSoundCount;
}

uint32 InstanceID(uint8_t byte)
{
    return byte % kInstanceCount;
}

void SetUpSounds(cFuzzByteReader& bytes, cFakeGameSndMgr& soundMgr)
{
    for (uint32 i = 0; i < kSoundCount; ++i)
    {
        // Bit 0 is the loop flag and the next two bits pick the model: shape 5 gives a looping
        // sound with kModels[2], the 3D effects model.
        const uint8_t shape = bytes.Next<uint8_t>();
        soundMgr.mRegisters[0x100 + i] = {{nsCueReg::kRegLoop, shape & 1},
                                          {nsCueReg::kRegMinDistance3D, bytes.Next<int32_t>()},
                                          {nsCueReg::kRegSemaphore, kModels[(shape >> 1) % 4]}};
    }
}

void SendEvent(cFuzzByteReader& bytes, cFakeGameSndSys& sounds, uint8_t kind)
{
    // Read for every kind, even where the event ignores it, so a step uses at least two bytes of
    // input.
    const uint8_t target = bytes.Next<uint8_t>();
    switch (kind)
    {
    case 0:
        sounds.DoEvent(nVQMSoundEvent::kStartSound, SoundID(target), InstanceID(bytes.Next<uint8_t>()),
                       bytes.Next<uint8_t>(), 0);
        break;
    case 1:
        sounds.DoEvent(nVQMSoundEvent::kStopSound, InstanceID(target), bytes.Next<uint8_t>() & 1, 0, 0);
        break;
    case 2:
        // The coordinates are passed as raw 32-bit patterns with no range limit, which is what
        // puts the finite average in Check to the test.
        sounds.DoEvent(nVQMSoundEvent::kSetSoundPosition, InstanceID(target), bytes.Next<uint32_t>(),
                       bytes.Next<uint32_t>(), bytes.Next<uint32_t>());
        break;
    case 3:
        sounds.DoEvent(nVQMSoundEvent::kSetSoundVolume, InstanceID(target), bytes.Next<uint32_t>(), 0, 0);
        break;
    case 4:
        sounds.DoEvent(nVQMSoundEvent::kResetSound, InstanceID(target), 0, 0, 0);
        break;
    case 5:
    {
        // The target byte serves here as the number of visits. The reference is held until the
        // event has returned.
        cJXAutoRefCount<cCountingEnumerator> enumerator(new cCountingEnumerator(target));
        sounds.DoEvent(nVQMSoundEvent::kEnumerateSounds, enumerator, 0, 0, 0, 0);
        break;
    }
    case 6:
        sounds.DoEvent(nVQMSoundEvent::kSetMasterVolume, bytes.Next<uint32_t>(), 0, 0, 0);
        break;
    case 7:
        sounds.DoEvent(nVQMSoundEvent::kUpdateAllSounds, 0, 0, 0, 0);
        break;
    case 8:
        sounds.DoEvent(nVQMSoundEvent::kFocusChange, target & 1, 0, 0, 0);
        break;
    default:
        sounds.DoEvent(nVQMSoundEvent::kStopAllSounds, target & 1, 0, 0, 0);
        break;
    }
}

void Disturb(cFuzzByteReader& bytes, uint8_t kind, cVQMAudioSoundManager& manager, cFakeGameSndMgr& soundMgr,
             cFakeAudioListener& listener, cFakePausingSimulator& simulator)
{
    const uint8_t which = bytes.Next<uint8_t>();
    switch (kind)
    {
    case 10:
        manager.Update(int32(which) * 3);
        break;
    case 11:
        // The test for an empty list also keeps the modulus from dividing by zero. Nothing is
        // removed here, so a later step can finish the same entry again.
        if (!soundMgr.mMade.empty())
            soundMgr.mMade[which % soundMgr.mMade.size()]->Finish();
        break;
    case 12:
        // Converted from integers, so the listener's own coordinates are always finite. The braces
        // fix the reading order as x, y, z.
        listener.mPosition = {float(bytes.Next<int32_t>()), float(bytes.Next<int16_t>()),
                              float(bytes.Next<int32_t>())};
        listener.mTarget = {float(bytes.Next<int16_t>()), 0.0f, float(bytes.Next<int16_t>())};
        break;
    case 13:
        SFX::SetListener((which & 1) ? &listener : nullptr);
        break;
    default:
        simulator.mbPaused = (which & 1) != 0;
        break;
    }
}

bool IsFinite(const cQ3DVector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void Check(const cVQMAudioSoundManager& manager)
{
    // The signs are checked first because a negative count would turn into a huge size_t in the
    // comparison below.
    FuzzRequire(manager.GetRegisteredCount() >= 0 && manager.GetPlayingOneOffCount() >= 0 &&
                manager.GetPlayingLoopCount() >= 0);
    FuzzRequire(size_t(manager.GetRegisteredCount()) == manager.GetSounds().size());
    for (const tSound* sound : manager.GetSounds())
    {
        // Also requires instance IDs to be unique: of two sounds sharing an ID, the lookup could
        // return just one.
        FuzzRequire(manager.FindSound(sound->GetInstanceID()) == sound);
        FuzzRequire(sound->GetPauseCount() >= 0);
        FuzzRequire(IsFinite(sound->GetAveragePosition()));
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cFuzzByteReader bytes(data, size);
    cFakePausingSimulator simulator;
    cFakeAudioListener listener;
    cIVQMSimulator* savedSimulator = WL::spSimulator;
    WL::spSimulator = &simulator;
    SFX::SetListener(&listener);
    {
        // The inner scope releases the manager and both fakes while the simulator and listener
        // they may use are still installed.
        cJXAutoRefCount<cFakeGameSndSys> sounds(new cFakeGameSndSys);
        cJXAutoRefCount<cFakeGameSndMgr> soundMgr(new cFakeGameSndMgr(sounds));
        cJXAutoRefCount<cVQMAudioSoundManager> manager(new cVQMAudioSoundManager);
        SetUpSounds(bytes, *soundMgr);
        FuzzRequire(manager->Init(sounds, soundMgr));
        // The cap bounds the time of one run; bytes left after 4096 steps stay unread.
        for (int steps = 0; bytes.Left() > 0 && steps < 4096; ++steps)
        {
            // Kinds 0 to 9 are events and 10 to 14 disturbances: byte 17 gives 2, a position
            // event.
            const uint8_t kind = bytes.Next<uint8_t>() % 15;
            if (kind < 10)
                SendEvent(bytes, *sounds, kind);
            else
                Disturb(bytes, kind, *manager, *soundMgr, listener, simulator);
            // Checked after each step, so a broken count stops the run at the step that caused it.
            Check(*manager);
        }
        manager->Shutdown();
        // Must hold even if the input ended with sounds still playing.
        FuzzRequire(manager->GetSounds().empty() && manager->GetPlayingLoopCount() == 0 &&
                    manager->GetPlayingOneOffCount() == 0);
    }
    // The listener and simulator are locals of this call, so the globals must let go of them
    // before it returns; the next input runs in the same process.
    SFX::SetListener(nullptr);
    WL::spSimulator = savedSimulator;
    return 0;
}
} // namespace fuzz_soundmanager

QM_FUZZ_ENTRY(soundmanager)
