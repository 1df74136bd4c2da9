#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;

// A sound engine outside this one that cell players can hand their sounds
// to. The handle names one cell in every call about it.
class cIExternalSoundSystem : public cIHBUnknown
{
public:
    virtual bool StartSound(const cIHBString& fileName, uint32 soundId, uint32 handle, bool headRelative,
                            bool looped, float fadeInTime) = 0;
    virtual void StopSound(uint32 handle, float fadeOutTime) = 0;
    virtual void SetSoundPosition(uint32 handle, float x, float y, float z) = 0;
    // 1.0 is unity.
    virtual void SetSoundVolume(uint32 handle, float volume) = 0;
    virtual void SetSoundPitch(uint32 handle, float multiplier) = 0;
    virtual void SetSoundMinMaxDistance(uint32 handle, float minimum, float maximum) = 0;
    virtual bool IsSoundPlaying(uint32 handle) = 0;
};
