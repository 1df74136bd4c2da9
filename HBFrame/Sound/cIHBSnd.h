/*
 * Declares the calls that drive one playable sound: setup, loading, playback, volume, pan,
 * frequency, effects and the file it reads. Everything but the constants is pure virtual, so the
 * order of the declarations fixes the table that callers and implementers share, and both must be
 * rebuilt together when it changes. No method is const, getters included, so a holder needs a
 * non-const pointer even to ask for the volume.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;

// A playable sound, built by the sound manager's creators.
class cIHBSnd : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x206077D2;

    // What a play does while the same sound already plays.
    enum SndDup : int32
    {
        kSndDupNone = 0,
        kSndDupRestart = 1,
    };
    enum SndStreamingType : int32
    {
        kSndStreamingDefault = 0,
    };

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Three arguments reach this overload and four integers the next one. A plain integer does not
    // convert to SndDup, so the last argument has to be an enumerator.
    virtual bool Play(int32 volume, bool loop, SndDup dup) = 0;
    virtual bool Play(int32 a, int32 b, int32 c, int32 d) = 0;
    virtual bool IsPlaying() = 0;
    virtual bool Stop() = 0;
    virtual bool Kill() = 0;
    virtual bool StopAllInstances() = 0;
    virtual int32 GetUseCount() = 0;
    virtual uint32 GetID() = 0;
    virtual void SetID(uint32 soundId) = 0;
    virtual bool Load() = 0;
    virtual bool Unload() = 0;
    virtual bool IsLoaded() = 0;
    virtual bool Pause(bool pause) = 0;
    virtual bool Unpause() = 0;
    virtual bool IsPaused() = 0;
    virtual int32 GetVolume() = 0;
    virtual bool SetVolume(int32 volume) = 0;
    virtual bool FadeVolume(int32 from, int32 to, uint32 durationMs, bool fade) = 0;
    virtual bool IsFading() = 0;
    virtual int32 GetPan() = 0;
    virtual bool SetPan(int32 pan) = 0;
    virtual int32 GetFrequency() = 0;
    virtual bool SetFrequency(int32 hz) = 0;
    virtual int32 GetOriginalFrequency() = 0;
    virtual bool SetEffectsType(int32 type, uint32 flags) = 0;
    virtual bool SetEffectsLevel(int32 level, uint32 flags) = 0;
    virtual int32 GetSoundPriority() = 0;
    virtual void SetSoundPriority(int32 priority) = 0;
    virtual bool SetName(const cIHBString& name) = 0;
    virtual bool GetName(cIHBString& name) = 0;
    virtual bool SetSoundFile(const cIHBString& path, SndStreamingType type) = 0;
    // Takes characters and a count, for a caller that has no string object.
    virtual bool SetSoundFile(const char* path, uint32 length, SndStreamingType type) = 0;
};
