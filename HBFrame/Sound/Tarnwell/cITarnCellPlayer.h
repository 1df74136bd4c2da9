/*
 * Drives one cell's sound: SetCell comes before Start, Update follows once a beat, and Stop or
 * Kill ends it. Stop may leave the player busy with a fade, which a later Update brings to its
 * end.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIExternalSoundSystem;
class cITarnCell;

// Plays one cell of a score as one sound.
class cITarnCellPlayer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x5DD9D787;

    virtual cITarnCell* GetCell() = 0;
    virtual bool SetCell(cITarnCell* cell) = 0;
    virtual bool Start() = 0;
    // One beat of the score.
    virtual void Update() = 0;
    virtual bool Stop() = 0;
    virtual bool Kill() = 0;
    virtual bool SetVol(int32 volume) = 0;
    virtual bool IsPlaying() = 0;
    // Playing or fading out.
    virtual bool IsBusy() = 0;
    virtual bool IsDead() = 0;
    // In cTarnCellPlayer the flag only makes Start refuse; a sound already playing goes on.
    virtual void SetDead(bool dead) = 0;
    virtual void AutoPan() = 0;
    virtual bool SetHeadRelative(bool relative) = 0;
    virtual bool Set3DPosition(int32 x, int32 y, int32 z) = 0;
    virtual bool SetMinMaxDistance(uint32 minimum, uint32 maximum) = 0;
    virtual void SetExternalSoundSystemInterface(cIExternalSoundSystem* system) = 0;
    virtual bool GetHeadRelative() = 0;
    virtual int32 Get3DPosX() = 0;
    virtual int32 Get3DPosY() = 0;
    virtual int32 Get3DPosZ() = 0;
};
