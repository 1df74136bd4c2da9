/*
 * Supplies fake sound services and a test clock. The sound system only records who registered for
 * updates, and the tests call those updates themselves; the manager answers each request with a
 * new fake sound and keeps it for inspection. The fixture installs its clock before starting both
 * services, and time moves only through Advance.
 */
#pragma once
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/Tarnwell/tests/cFakeTarnSnd.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"
#include "HBFrame/Sound/tests/cNeutralSndMgr.h"
#include "HBFrame/Sound/tests/cNeutralSndSys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <vector>

// A sound system that keeps its update targets for the test to drive.
class cTarnSndSys : public cNeutralSndSys
{
public:
    bool Shutdown() override
    {
        mTargets.clear();
        return cNeutralSndSys::Shutdown();
    }
    bool RegisterTarget(cIHBSndUpdateTarget* target, SndCallbackInterval interval) override
    {
        // The list holds a reference, so a registered target stays alive until it is unregistered
        // or the system shuts down. Registering twice makes two entries.
        mTargets.emplace_back(target);
        mIntervals.push_back(interval);
        return true;
    }
    bool UnregisterTarget(cIHBSndUpdateTarget* target) override
    {
        // Removes every entry for the target, and reports success even if there was none. The
        // intervals stay, so they do not line up with the targets afterwards.
        std::erase_if(mTargets,
                      [&](const cJXAutoRefCount<cIHBSndUpdateTarget>& held) { return held == target; });
        return true;
    }
    void SetTestMode(bool on) override { mTestMode = on; }
    bool GetTestMode() override { return mTestMode; }

    bool IsTarget(cIHBSndUpdateTarget* target) const
    {
        return std::any_of(mTargets.begin(), mTargets.end(),
                           [&](const auto& held) { return held == target; });
    }

    std::vector<cJXAutoRefCount<cIHBSndUpdateTarget>> mTargets;
    std::vector<SndCallbackInterval> mIntervals;
    bool mTestMode = false;
};

// A sound manager that hands out a new fake sound for every ask and keeps
// what was asked for and what it gave.
class cTarnSndMgr : public cNeutralSndMgr
{
public:
    bool GetSound(uint32 soundId, uint32, cIHBVariant*, uint32 iid, void** out) override
    {
        // Noted before the answer is known, so refused requests are recorded as well.
        mAskedIds.push_back(soundId);
        return Give(iid, out);
    }
    bool GetSound(cIHBString& name, uint32, cIHBVariant*, uint32 iid, void** out) override
    {
        mAskedNames.emplace_back(name.ToChar());
        return Give(iid, out);
    }

    std::vector<uint32> mAskedIds;
    std::vector<std::string> mAskedNames;
    std::vector<cJXAutoRefCount<cFakeTarnSnd>> mGiven;
    bool mCanFade = true;
    bool mHasSounds = true;

private:
    bool Give(uint32 iid, void** out)
    {
        if (!mHasSounds)
            return false;
        cJXAutoRefCount<cFakeTarnSnd> sound(new cFakeTarnSnd);
        // Copied when the sound is made: a later change of the flag affects only sounds handed out
        // after it.
        sound->mCanFade = mCanFade;
        // Keeps a reference besides the caller's, so a test can still look at a sound the player
        // has let go.
        mGiven.push_back(sound);
        return sound->QueryInterface(iid, out);
    }
};

// The sound services, and a clock every stopwatch reads while the fixture
// lives.
class TarnSoundFixture : public testing::Test
{
protected:
    TarnSoundFixture()
    {
        // The clock is static and keeps its value between tests, so each one sets it back.
        sNow = 1000;
        cJXTimer::SetTickSource(&Now);
        mFramework.Start(mSounds);
        mFramework.Start(mManager);
    }
    ~TarnSoundFixture() override { cJXTimer::SetTickSource(nullptr); }

    static void Advance(uint64 ms) { sNow += ms; }
    static uint64 Now() { return sNow; }

    // Needs at least one sound handed out; on an empty list the call is undefined.
    cFakeTarnSnd& LastSound() { return *mManager->mGiven.back(); }

    TestFramework mFramework;
    cJXAutoRefCount<cTarnSndSys> mSounds{new cTarnSndSys};
    cJXAutoRefCount<cTarnSndMgr> mManager{new cTarnSndMgr};

    // Static because the tick source is a plain function with no fixture to read from.
    static inline std::atomic<uint64> sNow{1000};
};
