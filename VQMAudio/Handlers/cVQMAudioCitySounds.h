#pragma once
#include "VQMAudio/Handlers/cVQMAudioRateLimit.h"
#include "VQMAudio/Manager/cVQMAudioObjectInstanceIds.h"

class cIHBMessage2Standard;
class cIHBSndSys;
class cIVQMAudioScapeManager;

// The city's messages that become sounds: automata starting and stopping
// their sounds, crowd reactions, residents moving in, dispatches and the
// network construction crews, as sound events and audio-scape instances.
class cVQMAudioCitySounds
{
public:
    using Clock = cVQMAudioRateLimit::Clock;

    // A sound of this ID plays at most once per random interval.
    static constexpr uint32 kRateLimitedSoundID = 0xA9F14C47;

    static constexpr uint32 kMessages[] = {0xE94671EB, 0xE94671ED, 0x894671F6, 0xA9E3B6E3,
                                           0x8A385DD8, 0xAA396960, 0x49F10111, 0xC9F1011A,
                                           0xEA3ADA33, 0x89F10866, 0xA9F10E45};

    explicit cVQMAudioCitySounds(Clock clock = nullptr);

    // Neither is held; the owner keeps them alive while attached.
    void Attach(cIHBSndSys* sounds, cIVQMAudioScapeManager* scape);
    // True when the type is one of the city's messages.
    bool DoMessage(uint32 type, cIHBMessage2Standard& message);

private:
    void AutomatonSoundStarted(cIHBMessage2Standard& message);
    void AutomatonSoundStopped(cIHBMessage2Standard& message);
    void CrowdReaction(cIHBMessage2Standard& message);
    void ResidentMovedIn(cIHBMessage2Standard& message);
    void Dispatch(uint32 soundID, cIHBMessage2Standard& message);
    void CrewWorking(cIHBMessage2Standard& message);
    void CrewMoved(cIHBMessage2Standard& message);
    uint32 DispatchInstance(uint32 soundID, const void* object);

    cVQMAudioRateLimit mRateLimit;
    cIHBSndSys* mpSounds = nullptr;
    cIVQMAudioScapeManager* mpScape = nullptr;
    cVQMAudioObjectInstanceIds mCrowdIds;
    cVQMAudioObjectInstanceIds mDispatchIds;
};
