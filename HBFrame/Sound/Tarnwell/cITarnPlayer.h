/*
 * Declares what a host calls to set up a score player, load scores by index, start and stop them,
 * and steer volume, tempo, position and 3D placement while they play. It holds no state and no
 * code of its own. cITarnDimensionPlayer hands out this interface too, through AsITarnPlayer.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// Declaring the names is enough, because these types are passed only by pointer or reference;
// users of this header are spared their definitions.
class cIExternalSoundSystem;
class cIHBString;
class cITarnCellPlayer;
class cITarnScore;
struct cHBPersistResourceKey;

// A score played on a beat clock: cells of a selection area that moves over
// the grid start and end by chance, group and exclusion.
class cITarnPlayer : public cIHBUnknown
{
public:
    // Callers ask for this interface by the ID, so it must differ from those of the other
    // interfaces and stay the same for code built against it.
    static constexpr uint32 kIID = 0xDC1CF595;

    virtual bool Init() = 0;
    virtual bool Init(const cHBPersistResourceKey& key) = 0;
    virtual bool LoadScore(const cIHBString& name, uint32 index) = 0;
    virtual cITarnScore* GetScore(uint32 index) = 0;
    virtual bool Shutdown() = 0;
    virtual bool Play() = 0;
    virtual bool IsPlaying() = 0;
    virtual bool Stop() = 0;
    virtual bool SetVolume(int32 volume) = 0;
    virtual bool FadeVolume(int32 timeMs, int32 target, bool stopAtEnd) = 0;
    virtual bool SetYPos(int32 y) = 0;
    virtual bool SetXPos(int32 x) = 0;
    virtual bool SetZoom(int32 zoom) = 0;
    virtual bool SetPlayPercent(int32 percent) = 0;
    virtual bool SetTempo(int32 tempo) = 0;
    virtual int32 GetYPos() = 0;
    virtual int32 GetXPos() = 0;
    virtual int32 GetZoom() = 0;
    virtual bool SetManual(bool manual) = 0;
    virtual int32 GetFirstSelectableRow() = 0;
    virtual int32 GetLastSelectableRow() = 0;
    virtual int32 GetFirstSelectableColumn() = 0;
    virtual int32 GetLastSelectableColumn() = 0;
    virtual cITarnCellPlayer* GetCellPlayer(uint32 row, uint32 column, uint32 index) = 0;
    virtual bool Reseed(uint32 seed) = 0;
    virtual bool SetHeadRelative(bool relative) = 0;
    virtual bool SetMinMaxDistance(uint32 minimum, uint32 maximum) = 0;
    virtual bool SetNumDivisionsX(uint32 n) = 0;
    virtual bool SetNumDivisionsZ(uint32 n) = 0;
    virtual bool SetDivisionEnabled(uint32 x, uint32 z, bool enabled) = 0;
    virtual bool SetDivision3DPosition(uint32 x, uint32 z, int32 px, int32 py, int32 pz) = 0;
    virtual bool SetKey(const cHBPersistResourceKey& key) = 0;
    // Returns a reference, so a caller that needs the key beyond the player's life has to copy it.
    virtual const cHBPersistResourceKey& GetKey() = 0;
    virtual bool SetExternalSoundSystemInterface(cIExternalSoundSystem* system) = 0;
};
