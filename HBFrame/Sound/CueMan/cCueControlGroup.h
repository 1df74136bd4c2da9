/*
 * Keeps the tracks that belong to a numbered group, along with a volume, an ID and a name that are
 * stored and read back without being applied to a sound here. The transport calls change no state,
 * so Play, Stop and Pause leave the later answers as they were.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/CueMan/cICueControlGroup.h"
#include "HBFrame/Sound/cIHBSnd.h"

#include <set>

// A control group. Its sound face plays nothing: it keeps a volume, an ID
// and a name, and answers the rest as done or as nothing. It starts with
// the one reference the engine's map holds.
class cCueControlGroup
    : public cJXCountedObject<cCueControlGroup, eJXLastRelease::kDelete, cICueControlGroup, cIHBSnd>
{
public:
    using tFaces = tJXFaces<cICueControlGroup>;
    static constexpr int32 kFullVolume = 1024;

    // The count is raised here, so whoever makes the group takes over that reference without
    // another AddRef, and the last Release deletes the group.
    explicit cCueControlGroup(int32 group) : mGroup(group) { AddRef(); }

    bool AddTrack(int32 track) override;
    cIHBSnd* AsIHBSnd() override { return this; }
    int32 Group() const { return mGroup; }
    const std::set<int32>& Tracks() const { return mTracks; }

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // The two forms differ in their answer: this one says false, the one with four numbers says
    // true.
    bool Play(int32, bool, SndDup) override { return false; }
    bool Play(int32, int32, int32, int32) override { return true; }
    // A fixed answer, as in IsLoaded and IsPaused: a group reports playing and paused at once, so
    // neither tells anything about its tracks.
    bool IsPlaying() override { return true; }
    bool Stop() override { return true; }
    bool Kill() override { return true; }
    bool StopAllInstances() override { return false; }
    int32 GetUseCount() override { return 0; }
    uint32 GetID() override { return mID; }
    void SetID(uint32 soundId) override { mID = soundId; }
    bool Load() override { return true; }
    bool Unload() override { return true; }
    bool IsLoaded() override { return true; }
    bool Pause(bool) override { return true; }
    bool Unpause() override { return true; }
    bool IsPaused() override { return true; }
    int32 GetVolume() override { return mVolume; }
    bool SetVolume(int32 volume) override;
    bool FadeVolume(int32, int32, uint32, bool) override { return false; }
    bool IsFading() override { return false; }
    int32 GetPan() override { return 0; }
    bool SetPan(int32) override { return true; }
    int32 GetFrequency() override { return 0; }
    bool SetFrequency(int32) override { return false; }
    int32 GetOriginalFrequency() override { return 0; }
    bool SetEffectsType(int32, uint32) override { return true; }
    bool SetEffectsLevel(int32, uint32) override { return true; }
    int32 GetSoundPriority() override { return 0; }
    void SetSoundPriority(int32) override {}
    bool SetName(const cIHBString& name) override;
    bool GetName(cIHBString& name) override;
    bool SetSoundFile(const cIHBString&, SndStreamingType) override { return false; }
    bool SetSoundFile(const char*, uint32, SndStreamingType) override { return false; }

private:
    int32 mGroup;
    uint32 mID = 0;
    int32 mVolume = kFullVolume;
    cJXString mName;
    // Each track number occurs once, and the numbers are listed in ascending order.
    std::set<int32> mTracks;
};
