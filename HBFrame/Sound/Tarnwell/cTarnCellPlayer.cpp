/*
 * Takes one cell's sound from idle to playing, perhaps to fading out, and back to idle. Start
 * fetches a sound from the sound manager or, when an outside system is set, hands the file name to
 * that system under mHandle. The volume is a product of five factors on a 1024 scale, and random
 * draws come from the owner's generator when there is an owner. Update, called once a beat,
 * notices finished sounds and fades. Cell and owner are held by plain pointers, so both must stay
 * alive while the player uses them.
 */
#include "HBFrame/Sound/Tarnwell/cTarnCellPlayer.h"

#include "HBFrame/Jaxell/Files/cJXPath.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXHash.h"
#include "HBFrame/Sound/CueMan/cIHBSndRegisterSet.h"
#include "HBFrame/Sound/Tarnwell/cIExternalSoundSystem.h"
#include "HBFrame/Sound/Tarnwell/cITarnCell.h"
#include "HBFrame/Sound/Tarnwell/cITarnCellOwner.h"
#include "HBFrame/Sound/cIHBSnd.h"
#include "HBFrame/Sound/cIHBSnd3D.h"
#include "HBFrame/Sound/cIHBSndMgr.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int32 kUnity = 1024;
constexpr int32 kCentre = 512;
constexpr int32 kGuidLength = 8;
// Also the last index of the table below; DrawPitchShift clamps to it, so the size of a shift can
// be used as an index.
constexpr int32 kMaxShift = 12;
// 2^(i/12) for the semitones of one octave.
constexpr double kSemitoneFactors[kMaxShift + 1] = {1.0,      1.059463, 1.122462, 1.189207, 1.259921,
                                                    1.334840, 1.414214, 1.498307, 1.587401, 1.681793,
                                                    1.781797, 1.887749, 2.0};

bool IsHexDigit(char c)
{
    // strchr also finds the closing zero of its string, so '\0' has to be ruled out first.
    return c != '\0' && std::strchr("0123456789abcdefABCDEF", c) != nullptr;
}

uint32 NextHandle()
{
    // Atomic, so players made on different threads get different handles.
    static std::atomic<uint32> next{1};
    return next++;
}

// Does nothing for a null sound, without a sound system, or for a sound that takes no updates.
// When Stop goes on to Kill it runs twice for one sound, so UnregisterTarget has to accept a
// target that is already gone.
void Unregister(cIHBSnd* sound)
{
    cIHBSndSys* sounds = JX::SS();
    cJXAutoRefCount<cIHBSndUpdateTarget> target;
    if (sounds && sound && sound->QueryInterface(cIHBSndUpdateTarget::kIID, target.AsPPVoidParam()) && target)
        sounds->UnregisterTarget(target);
}
} // namespace

cTarnCellPlayer::cTarnCellPlayer(cITarnCellOwner* owner) : mOwner(owner), mHandle(NextHandle()) {}

cTarnCellPlayer::~cTarnCellPlayer()
{
    // Takes the sound out of the sound system's update list before the last reference held here is
    // dropped.
    Kill();
}

bool cTarnCellPlayer::SetCell(cITarnCell* cell)
{
    mCell = cell;
    return true;
}

// The run may stand anywhere: "deadbeef_a.wav" passes here, yet SoundIdFromFilename gives 0 for it
// because its stem ends in "adbeef_a".
bool cTarnCellPlayer::FilenameHasGuid(const cIHBString& text)
{
    const char* bytes = text.Data();
    int32 run = 0;
    for (uint32 i = 0; i < text.Strlen(); ++i)
    {
        run = IsHexDigit(bytes[i]) ? run + 1 : 0;
        if (run == kGuidLength)
            return true;
    }
    return false;
}

// "boom_0012ABCD.wav" gives 0x0012ABCD. Eight zeros also give 0, which callers treat as no ID.
uint32 cTarnCellPlayer::SoundIdFromFilename(const cJXString& name)
{
    cJXString rest(name);
    const cJXString stem = rest.SplitToken(".");
    if (stem.Strlen() < uint32(kGuidLength))
        return 0;
    const cJXString digits = stem.Right(kGuidLength);
    for (uint32 i = 0; i < digits.Strlen(); ++i)
        if (!IsHexDigit(digits.Data()[i]))
            return 0;
    return JXAtoUint32HexA(digits.ToChar());
}

bool cTarnCellPlayer::Start()
{
    // A sound still fading out counts as busy, so a new start has to wait until the fade is over.
    if (!JX::SS() || mDead || IsBusy() || !mCell)
        return false;
    mDying = false;
    return mExternal ? StartExternal() : StartOwnSound();
}

bool cTarnCellPlayer::StartOwnSound()
{
    cJXAutoRefCount<cIHBSnd> sound = FindSound();
    // Nothing has changed yet, so the player stays idle and a later Start can try again.
    if (!sound)
        return false;
    mSound = sound;
    cJXAutoRefCount<cIHBSndRegisterSet> registers;
    if (sound->QueryInterface(cIHBSndRegisterSet::kIID, registers.AsPPVoidParam()) && registers)
        registers->SetRegisterVal(kRegister3D, 1, false);
    // Placed before Play, so that the sound is not heard from another position first.
    PlaceSound();
    // The draw must come before ComputeVolume, which multiplies by it.
    DrawVolumeFactor();
    mVolume = ComputeVolume();
    const bool looped = mCell->GetSampleLooped();
    const int32 fadeIn = mCell->GetFadeInTime();
    if (fadeIn == 0)
        sound->Play(mVolume, looped, cIHBSnd::kSndDupRestart);
    else
    {
        sound->Play(0, looped, cIHBSnd::kSndDupRestart);
        // Tracks and channels cannot fade: they start at their volume.
        if (!sound->FadeVolume(0, mVolume, uint32(fadeIn), true))
            sound->SetVolume(mVolume);
    }
    mState = kPlaying;
    cJXAutoRefCount<cIHBSndUpdateTarget> target;
    if (sound->QueryInterface(cIHBSndUpdateTarget::kIID, target.AsPPVoidParam()) && target)
        JX::SS()->RegisterTarget(target, cIHBSndSys::kIntervalSlow);
    // Only looped sounds count beats; for others Update asks the sound whether it still plays.
    if (looped)
        mLoopsLeft = mCell->GetLoopLength();
    ShiftPitch();
    return true;
}

cJXAutoRefCount<cIHBSnd> cTarnCellPlayer::FindSound()
{
    cJXAutoRefCount<cIHBSnd> sound;
    cIHBSndMgr* manager = JX::SM();
    if (!manager)
        return sound;
    cJXString name(mCell->GetFilename());
    // An ID in the name decides alone: if the manager has no sound for it, the name is not tried.
    // Without an ID the lookup uses the file name stripped of its folders.
    if (const uint32 soundId = FilenameHasGuid(name) ? SoundIdFromFilename(name) : 0)
    {
        mCell->SetSndId(soundId);
        manager->GetSound(soundId, 0, nullptr, kSoundClass, sound.AsPPVoidParam());
        return sound;
    }
    cJXString bare = cJXPath(name).GetFileName();
    manager->GetSound(bare, 0, nullptr, kSoundClass, sound.AsPPVoidParam());
    return sound;
}

void cTarnCellPlayer::PlaceSound()
{
    cJXAutoRefCount<cIHBSnd3D> placed;
    if (!mSound->QueryInterface(cIHBSnd3D::kIID, placed.AsPPVoidParam()) || !placed)
        return;
    placed->SetHeadRelative(mHeadRelative);
    placed->SetMinimumDistance(float(mMinDistance));
    placed->SetMaximumDistance(float(mMaxDistance));
    // A position that was never set is left out, so the sound is not moved to the origin.
    if (mHas3DPosition)
        placed->SetPosition(float(mX), float(mY), float(mZ));
}

bool cTarnCellPlayer::StartExternal()
{
    mState = kPlaying;
    DrawVolumeFactor();
    mVolume = ComputeVolume();
    const bool looped = mCell->GetSampleLooped();
    if (looped)
        mLoopsLeft = mCell->GetLoopLength();
    const int32 shift = DrawPitchShift();
    const float multiplier = float(kSemitoneFactors[std::abs(shift)]);
    const cJXString name(mCell->GetFilename());
    uint32 soundId = FilenameHasGuid(name) ? SoundIdFromFilename(name) : 0;
    if (soundId == 0)
    {
        cJXPath path(name);
        // The hash fills the low 24 bits and the top byte is set to FF: 0x12ABCD becomes
        // 0xFF12ABCD. This keeps hashed names apart from spelled IDs that do not begin with FF.
        soundId = nJXHash::CRC24(path.FileName().ToChar(), false) | 0xFF000000;
    }
    if (!mExternal->StartSound(name, soundId, mHandle, mHeadRelative, looped, float(mCell->GetFadeInTime())))
        return false;
    mExternal->SetSoundPosition(mHandle, float(mX), float(mY), float(mZ));
    mExternal->SetSoundMinMaxDistance(mHandle, float(mMinDistance), float(mMaxDistance));
    // The outside system takes 1.0 as unity, so a volume of 512 is passed as 0.5.
    mExternal->SetSoundVolume(mHandle, float(mVolume / 1024.0));
    mExternal->SetSoundPitch(mHandle, multiplier);
    return true;
}

// Drawn once per start and kept, so that a later SetVol recomputes the volume without a random
// jump. The remainder lies between -255 and 255 and its size is taken off 1024, which leaves 769
// to 1024.
void cTarnCellPlayer::DrawVolumeFactor()
{
    mVolumeFactor = kUnity;
    if (mCell->GetVolIsRandom())
        mVolumeFactor = kUnity - std::abs(int32(NextRandom()) % 256);
}

int32 cTarnCellPlayer::ComputeVolume() const
{
    // In doubles, exact on the 0..1024 scale; volumes a file puts far
    // beyond it cannot overflow.
    constexpr double kScale = 1 << 20;
    // Dividing by 1024 squared takes two of the three scales out again. With the cell at 512 and
    // the rest at unity this gives 512; a player volume of 512 then brings the result below to
    // 256. The clamp there is needed because converting a double outside the int32 range is
    // undefined.
    const double partial = std::trunc(double(mVolumeFactor) * mCell->GetVolume() * OwnerVolume() / kScale);
    return int32(std::clamp(std::trunc(partial * ScoreVolume() * mOwnVolume / kScale), double(INT32_MIN),
                            double(INT32_MAX)));
}

int32 cTarnCellPlayer::DrawPitchShift()
{
    const int32 low = mCell->GetRandPitchShiftLow();
    const int32 high = mCell->GetRandPitchShiftHigh();
    if ((low == 0 && high == 0) || low > high)
        return 0;
    // For -2 to 3 the span is 6, and draws of 0 to 5 give -2 to 3. The full 32-bit range has 2^32
    // values, which wraps to 0; the test below then avoids a division by zero.
    const uint32 span = uint32(int64(high) - low + 1);
    const int64 shift = int64(low) + (span == 0 ? 0 : NextRandom() % span);
    return int32(std::clamp<int64>(shift, -kMaxShift, kMaxShift));
}

void cTarnCellPlayer::ShiftPitch()
{
    const int32 shift = DrawPitchShift();
    if (shift == 0)
        return;
    const double frequency = mSound->GetFrequency();
    const double factor = kSemitoneFactors[std::abs(shift)];
    // Up multiplies and down divides by the same factor: 44100 becomes 88200 at +12 and 22050 at
    // -12.
    mSound->SetFrequency(int32(shift > 0 ? frequency * factor : frequency / factor));
}

void cTarnCellPlayer::Update()
{
    // An outside sound is polled when it fades or is not looped; a looped one that is playing
    // takes the beat count below.
    if (mExternal && mState != kIdle && (mState == kFadingOut || !mCell->GetSampleLooped()))
        return UpdateExternal();
    if (mState == kFadingOut)
    {
        // The end of a fade is recognised by silence; Kill then releases the sound and makes the
        // player idle.
        if (!mSound || mSound->GetVolume() == 0)
            Kill();
        return;
    }
    if (mState != kPlaying)
        return;
    if (!mCell->GetSampleLooped())
    {
        if (!mSound || !mSound->IsPlaying())
        {
            Stop();
            // Set after Stop, because Stop may have begun a fade and left the state at kFadingOut,
            // although the sound has already ended.
            mState = kIdle;
        }
        return;
    }
    // With a loop length of 8 the eighth beat brings this to 0 and, unless the player is dying,
    // the count starts again at 8; the sound itself is not restarted.
    --mLoopsLeft;
    if (mDying)
    {
        if (mLoopsLeft != 0)
            Kill();
    }
    else if (mLoopsLeft == 0)
        mLoopsLeft = mCell->GetLoopLength();
}

void cTarnCellPlayer::UpdateExternal()
{
    // Goes idle only once the outside system reports silence, so that Start cannot reuse the
    // handle while the old sound is heard.
    if (mExternal->IsSoundPlaying(mHandle))
        return;
    mExternal->StopSound(mHandle, float(mCell->GetFadeOutTime()));
    mState = kIdle;
}

bool cTarnCellPlayer::Stop()
{
    if (mExternal)
    {
        const int32 fadeOut = mCell ? mCell->GetFadeOutTime() : 0;
        // Sent only while playing, so a second Stop does not disturb a fade under way.
        if (mState == kPlaying)
            mExternal->StopSound(mHandle, float(fadeOut));
        if (mState == kPlaying && fadeOut != 0)
            mState = kFadingOut;
        else if (mState != kPlaying && mState != kFadingOut)
            mState = kIdle;
        return true;
    }
    Unregister(mSound);
    // A fade already running is left to finish; starting it again would lengthen it.
    if (mState == kFadingOut)
        return true;
    if (mState != kPlaying)
    {
        mState = kIdle;
        return true;
    }
    // The cell may have been taken away with SetCell(nullptr); there is then no fade. The fade
    // below starts from the sound's current volume, so a fade-in cut short does not jump.
    const int32 fadeOut = mCell ? mCell->GetFadeOutTime() : 0;
    // A sound that cannot fade would never reach silence: it ends now.
    if (fadeOut != 0 && mSound && mSound->FadeVolume(mSound->GetVolume(), 0, uint32(fadeOut), true))
        mState = kFadingOut;
    else
        Kill();
    return true;
}

// Ends without a fade and leaves the player idle from whatever state; with no sound held it only
// resets the fields.
bool cTarnCellPlayer::Kill()
{
    if (mSound)
    {
        Unregister(mSound);
        mSound->Kill();
    }
    mSound = nullptr;
    mDying = false;
    mState = kIdle;
    return true;
}

bool cTarnCellPlayer::SetVol(int32 volume)
{
    // Kept even when nothing plays, so the next start uses it.
    mOwnVolume = volume;
    if (mSound && mCell)
    {
        mVolume = ComputeVolume();
        mSound->SetVolume(mVolume);
    }
    return true;
}

// Needs a sound from StartOwnSound and does nothing before that. It replaces the position
// PlaceSound gave; a pan of 768 becomes 0.5 and then 50 units along the axis.
void cTarnCellPlayer::AutoPan()
{
    cJXAutoRefCount<cIHBSnd3D> placed;
    if (!mCell || !mSound || !mSound->QueryInterface(cIHBSnd3D::kIID, placed.AsPPVoidParam()) || !placed)
        return;
    double x = (mCell->GetPanX() - kCentre) / double(kCentre);
    double z = (mCell->GetPanZ() - kCentre) / double(kCentre);
    const bool centredX = mCell->GetPanX() == kCentre;
    const bool centredZ = mCell->GetPanZ() == kCentre;
    if (mCell->GetPanIsRandom() && centredX && centredZ)
    {
        static constexpr double kDirections[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
        // With both axes centred, one draw picks one of four directions, so the sound sits on an
        // axis and never on a diagonal or at the listener.
        const uint32 direction = NextRandom() & 3;
        x = kDirections[direction][0];
        z = kDirections[direction][1];
    }
    else if (mCell->GetPanIsRandom())
    {
        // The lowest bit gives 0 or 1, which becomes -1 or 1. An axis the cell has moved off
        // centre keeps its own value.
        if (centredX)
            x = 2.0 * (NextRandom() & 1) - 1;
        if (centredZ)
            z = 2.0 * (NextRandom() & 1) - 1;
    }
    placed->SetPosition(float(x * 100), 0, float(z * 100));
}

bool cTarnCellPlayer::SetHeadRelative(bool relative)
{
    // Only stored, like the position and distances below: a running sound keeps its setting until
    // the next start.
    mHeadRelative = relative;
    return true;
}

bool cTarnCellPlayer::Set3DPosition(int32 x, int32 y, int32 z)
{
    mX = x;
    mY = y;
    mZ = z;
    // A flag is needed because (0, 0, 0) is itself a valid position.
    mHas3DPosition = true;
    return true;
}

bool cTarnCellPlayer::SetMinMaxDistance(uint32 minimum, uint32 maximum)
{
    mMinDistance = minimum;
    mMaxDistance = maximum;
    return true;
}

void cTarnCellPlayer::SetExternalSoundSystemInterface(cIExternalSoundSystem* system)
{
    // Start, Update and Stop choose their path by this pointer, so change it only while idle;
    // otherwise a sound begun on one path would be ended on the other. Null goes back to the sound
    // manager.
    mExternal = system;
}

uint32 cTarnCellPlayer::NextRandom()
{
    // A start draws for volume first, then pitch. Adding or reordering draws shifts the later
    // results of the same generator.
    return mOwner ? mOwner->CellRandom().RandomUint32Uniform() : mOwnRandom.RandomUint32Uniform();
}

int32 cTarnCellPlayer::OwnerVolume() const
{
    // Without an owner, unity leaves the volume product as it is.
    return mOwner ? mOwner->CellOwnerVolume() : kUnity;
}

int32 cTarnCellPlayer::ScoreVolume() const
{
    return mOwner ? mOwner->CellScoreVolume() : kUnity;
}
