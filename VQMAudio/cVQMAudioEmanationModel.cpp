/*
 * Supplies the volume arithmetic and register copying that the concrete emanation models build on.
 * A model's UpdateVolPan works out a track volume, folds in the master volume from the snapshot,
 * and writes the result to both the track and the channel. Init and Shutdown decide whether that
 * master volume counts at all.
 */
#include "VQMAudio/cVQMAudioEmanationModel.h"

#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cIHBSndRegisterSet.h"
#include "VQMAudio/SFX.h"
#include "VQMAudio/cVQMAudioEmanationSnapshot.h"
#include "VQMAudio/cVQMAudioSoundManager.h"

#include <algorithm>
#include <limits>

cVQMAudioEmanationModel::cVQMAudioEmanationModel(uint32 id, const char* name,
                                                 const cVQMAudioEmanationSnapshot& snapshot)
    : mSnapshot(snapshot), mID(id), mName(name)
{
}

cVQMAudioEmanationModel::~cVQMAudioEmanationModel() = default;

bool cVQMAudioEmanationModel::GetName(cIHBString& out)
{
    out = mName;
    return true;
}

bool cVQMAudioEmanationModel::Init()
{
    mpSoundManager = SFX::SoundManager();
    mbHasSoundManager = mpSoundManager != nullptr;
    return mbHasSoundManager;
}

bool cVQMAudioEmanationModel::Shutdown()
{
    // The flag goes down before the reference. MasterVolume, which may run on the sound thread,
    // reads only this atomic flag and leaves the pointer alone.
    mbHasSoundManager = false;
    mpSoundManager = nullptr;
    return true;
}

int32 cVQMAudioEmanationModel::MasterVolume() const
{
    // A master of 0 makes every final volume 0, so a model that is not started is silent.
    return mbHasSoundManager ? mSnapshot.GetMasterVolume() : 0;
}

// Track data may hold factors whose product leaves 32 bits.
int32 cVQMAudioEmanationModel::TrackVolume(const cIHBSndRegisterSet& track)
{
    const int64 product =
        int64(track.GetRegisterVal(nsCueReg::kRegVolume)) * int64(track.GetRegisterVal(nsCueReg::kRegFader));
    // 1024 stands for a factor of one: registers of 1024 and 512 give 512. The clamp comes before
    // the narrowing, which would otherwise drop the high bits.
    return int32(std::clamp<int64>(product / 1024, std::numeric_limits<int32>::min(),
                                   std::numeric_limits<int32>::max()));
}

uint32 cVQMAudioEmanationModel::FinalVolume(int32 master, int32 volume)
{
    // Keeps the low 32 bits of the product: master 512 and volume 800 give 409600 >> 10 = 400.
    return (uint32(master) * uint32(volume)) >> 10;
}

void cVQMAudioEmanationModel::SetTrackVolume(cIHBSndRegisterSet& track, int32 final)
{
    track.SetRegisterVal(kRegFinalVolume, final, false);
}

// Noticed: a channel hands its registers to its sound when one of them
// changes with notice, so a quiet volume, stored last, would reach the
// sound only with the next change.
void cVQMAudioEmanationModel::SetChannelVolume(cIHBSndRegisterSet& channel, int32 final)
{
    channel.SetRegisterVal(nsCueReg::kRegVolume, final, false);
}

void cVQMAudioEmanationModel::SetFinalVolume(cIHBSndRegisterSet& track, cIHBSndRegisterSet& channel,
                                             int32 volume) const
{
    const int32 final = FinalVolumeOf(volume);
    SetTrackVolume(track, final);
    SetChannelVolume(channel, final);
}

void cVQMAudioEmanationModel::Copy(const cIHBSndRegisterSet& track, cIHBSndRegisterSet& channel,
                                   std::initializer_list<int32> registers)
{
    for (int32 id : registers)
        channel.SetRegisterVal(id, track.GetRegisterVal(id), false);
}
