#pragma once
#include "HBFrame/Halberd/cIHBInitShutdown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/CueMan/cICueSem.h"

#include <atomic>
#include <initializer_list>

class cVQMAudioEmanationSnapshot;
class cVQMAudioSoundManager;

// What the game's emanation models share: their name and ID, the game
// sound manager they serve while started, and the folding of its master
// volume into every channel's volume. They run on the sound system's thread
// and read the game only through the snapshot.
class cVQMAudioEmanationModel
    : public cJXCountedObject<cVQMAudioEmanationModel, eJXLastRelease::kOwnerDeletes, cICueSem,
                              cIHBInitShutdown>
{
public:
    // Track register 12 carries the final volume back to the track.
    static constexpr int32 kRegFinalVolume = 12;

    cVQMAudioEmanationModel(uint32 id, const char* name, const cVQMAudioEmanationSnapshot& snapshot);
    ~cVQMAudioEmanationModel() override;

    uint32 GetId() override { return mID; }
    bool GetName(cIHBString& out) override;
    // Takes the game sound manager; false without one.
    bool Init() override;
    bool Shutdown() override;

    // (register 21 × register 20) ÷ 1024 of the track, saturated to 32 bits.
    static int32 TrackVolume(const cIHBSndRegisterSet& track);
    // The master volume folded in: (master × volume), as an unsigned 32-bit
    // product, over 1024.
    static uint32 FinalVolume(int32 master, int32 volume);

protected:
    // 0 while no sound manager is held.
    int32 MasterVolume() const;
    int32 FinalVolumeOf(int32 volume) const { return int32(FinalVolume(MasterVolume(), volume)); }
    static void SetTrackVolume(cIHBSndRegisterSet& track, int32 final);
    static void SetChannelVolume(cIHBSndRegisterSet& channel, int32 final);
    // Both, for the volume given.
    void SetFinalVolume(cIHBSndRegisterSet& track, cIHBSndRegisterSet& channel, int32 volume) const;
    // Each register of the track onto the channel, noticed.
    static void Copy(const cIHBSndRegisterSet& track, cIHBSndRegisterSet& channel,
                     std::initializer_list<int32> registers);

    const cVQMAudioEmanationSnapshot& mSnapshot;

private:
    uint32 mID;
    cJXString mName;
    cJXAutoRefCount<cVQMAudioSoundManager> mpSoundManager;
    std::atomic<bool> mbHasSoundManager{false};
};
