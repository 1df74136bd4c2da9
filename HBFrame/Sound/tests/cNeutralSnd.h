#pragma once
#include "HBFrame/Sound/cIHBSnd.h"

// A playable sound that does nothing: every operation answers false, zero or
// true for the harmless setters. It counts no references: a test's fake
// derives from it and from cJXCountedObject, naming it as its interface,
// and overrides what it watches.
class cNeutralSnd : public cIHBSnd
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool Play(int32, bool, SndDup) override { return false; }
    bool Play(int32, int32, int32, int32) override { return false; }
    bool IsPlaying() override { return false; }
    bool Stop() override { return true; }
    bool Kill() override { return true; }
    bool StopAllInstances() override { return false; }
    int32 GetUseCount() override { return 0; }
    uint32 GetID() override { return 0; }
    void SetID(uint32) override {}
    bool Load() override { return true; }
    bool Unload() override { return true; }
    bool IsLoaded() override { return true; }
    bool Pause(bool) override { return true; }
    bool Unpause() override { return true; }
    bool IsPaused() override { return false; }
    int32 GetVolume() override { return 0; }
    bool SetVolume(int32) override { return true; }
    bool FadeVolume(int32, int32, uint32, bool) override { return false; }
    bool IsFading() override { return false; }
    int32 GetPan() override { return 0; }
    bool SetPan(int32) override { return true; }
    int32 GetFrequency() override { return 0; }
    bool SetFrequency(int32) override { return true; }
    int32 GetOriginalFrequency() override { return 0; }
    bool SetEffectsType(int32, uint32) override { return false; }
    bool SetEffectsLevel(int32, uint32) override { return false; }
    int32 GetSoundPriority() override { return 0; }
    void SetSoundPriority(int32) override {}
    bool SetName(const cIHBString&) override { return true; }
    bool GetName(cIHBString&) override { return true; }
    bool SetSoundFile(const cIHBString&, SndStreamingType) override { return false; }
    bool SetSoundFile(const char*, uint32, SndStreamingType) override { return false; }
};
