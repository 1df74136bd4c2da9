#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Sound/Tarnwell/cITarnCellPlayer.h"

class cIHBSnd;
class cIHBString;
class cITarnCellOwner;
class cJXString;

// Plays a cell through the sound manager's sounds, or through an outside
// sound system when one is handed over: its volume, 3D placement and random
// pitch at each start, its loops counted beat by beat, its fade-out at stop.
class cTarnCellPlayer : public cJXCountedObject<cTarnCellPlayer, eJXLastRelease::kDelete, cITarnCellPlayer>
{
public:
    static constexpr uint32 kClassID = 0xBDD9D7A5;
    static constexpr int32 kRegister3D = 28;
    static constexpr uint32 kSoundClass = 0x206077D2;

    enum eState : int32
    {
        kIdle = 0,
        kPlaying = 2,
        kFadingOut = 3,
    };

    explicit cTarnCellPlayer(cITarnCellOwner* owner = nullptr);
    cTarnCellPlayer(const cTarnCellPlayer&) = delete;
    cTarnCellPlayer& operator=(const cTarnCellPlayer&) = delete;
    ~cTarnCellPlayer() override;

    cITarnCell* GetCell() override { return mCell; }
    bool SetCell(cITarnCell* cell) override;
    bool Start() override;
    void Update() override;
    bool Stop() override;
    bool Kill() override;
    bool SetVol(int32 volume) override;
    bool IsPlaying() override { return mState == kPlaying; }
    bool IsBusy() override { return mState != kIdle; }
    bool IsDead() override { return mDead; }
    void SetDead(bool dead) override { mDead = dead; }
    void AutoPan() override;
    bool SetHeadRelative(bool relative) override;
    bool Set3DPosition(int32 x, int32 y, int32 z) override;
    bool SetMinMaxDistance(uint32 minimum, uint32 maximum) override;
    void SetExternalSoundSystemInterface(cIExternalSoundSystem* system) override;
    bool GetHeadRelative() override { return mHeadRelative; }
    int32 Get3DPosX() override { return mX; }
    int32 Get3DPosY() override { return mY; }
    int32 Get3DPosZ() override { return mZ; }

    // Whether the text holds a run of eight hexadecimal digits.
    static bool FilenameHasGuid(const cIHBString& text);
    // The ID a file name spells in the eight hexadecimal digits that end its
    // part before the first dot, or 0.
    static uint32 SoundIdFromFilename(const cJXString& name);

    bool IsDying() const { return mDying; }
    void SetDying(bool dying) { mDying = dying; }
    int64 LoopsLeft() const { return mLoopsLeft; }
    int32 State() const { return mState; }

private:
    bool StartOwnSound();
    bool StartExternal();
    cJXAutoRefCount<cIHBSnd> FindSound();
    void PlaceSound();
    void DrawVolumeFactor();
    int32 ComputeVolume() const;
    // The shift in semitones drawn from the cell's range, or 0.
    int32 DrawPitchShift();
    void ShiftPitch();
    void UpdateExternal();
    uint32 NextRandom();
    int32 OwnerVolume() const;
    int32 ScoreVolume() const;

    cITarnCellOwner* mOwner;
    cJXAutoRefCount<cIHBSnd> mSound;
    int32 mState = kIdle;
    cITarnCell* mCell = nullptr;
    // 64 bits: a loop length at the end of the 32-bit range still counts down.
    int64 mLoopsLeft = 0;
    bool mDying = false;
    int32 mVolumeFactor = 1024;
    int32 mOwnVolume = 1024;
    int32 mVolume = 0;
    bool mHas3DPosition = false;
    bool mHeadRelative = true;
    int32 mX = 0;
    int32 mY = 0;
    int32 mZ = 0;
    uint32 mMinDistance = 0;
    uint32 mMaxDistance = 0;
    cJXAutoRefCount<cIExternalSoundSystem> mExternal;
    bool mDead = false;
    uint32 mHandle;
    // Draws of a player that no score player owns.
    cJXRandom mOwnRandom;
};
