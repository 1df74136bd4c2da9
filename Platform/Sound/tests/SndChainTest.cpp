/*
 * Drives a sound from a posted event to the output samples. A test starts the services on a chosen
 * SDL driver, registers a tone record as a platform sound and posts a play event; the update
 * thread hands the event to the handlers, and the sound plays through the renderer. With the disk
 * driver the result is read back from a file, once the framework is gone. With a driver that does
 * not exist, only the playing time is checked.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Sound/cHBSndDefaultEventHandler.h"
#include "HBFrame/Sound/cHBSndMgr.h"
#include "HBFrame/Sound/cHBSndSegmentDataSourceXA.h"
#include "HBFrame/Sound/cHBSndSegmentWavDataSource.h"
#include "HBFrame/Sound/cHBSndSys.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "HBFrame/Sound/tests/SndRecordPackage.h"
#include "HBFrame/Sound/tests/cRecordingHandler.h"
#include "Platform/Sound/cHBSnd.h"
#include "Platform/Sound/cHBSndSysMac.h"
#include "Platform/Sound/tests/SndTestFile.h"
#include "Platform/Sound/tests/SndToneRecords.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr uint32 kPlayEvent = 1;
// One number serves as the record's key, the id the sound is registered under and the id the play
// event carries; the event finds the sound only while these agree.
constexpr uint32 kToneSound = 0x4A0D3E21;

// Polls every 2 ms and asks once more after the deadline, so a condition that came true during the
// last sleep still counts.
template <class tCondition> bool WaitFor(tCondition condition, std::chrono::milliseconds limit = 2s)
{
    const auto deadline = Clock::now() + limit;
    while (!condition() && Clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    return condition();
}

// The framework's sound chain on SDL's audio: the sound system with its
// update thread, the sound manager, the renderer and the default handler,
// with a watching handler asked before the default one.
class SndChainTest : public testing::Test
{
protected:
    // Starts SDL's audio on the driver, then the services.
    void StartWithDriver(const char* driver)
    {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
        SDL_setenv("SDL_DISKAUDIOFILE", mPath.c_str(), 1);
        // Kept and not asserted, because the test without a device needs the start to go on after
        // SDL has refused the driver.
        mAudioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        mFramework.emplace();
        ASSERT_TRUE((*mFramework)->GetCOMObject()->RealInit());
        // The resource manager starts first, then the sound system, the sound manager and the
        // renderer. The handlers come after them, since the default one looks up the sound manager
        // in its constructor.
        ASSERT_TRUE(mFramework->Start(mResources));
        HBSndSysCreate()->QueryInterface(cIHBSystemService::kIID, mSoundService.AsPPVoidParam());
        ASSERT_TRUE(mFramework->Start(mSoundService));
        ASSERT_TRUE(mFramework->Start(mManager));
        ASSERT_TRUE(mFramework->Start(mRenderer));
        mSounds = JX::SS();
        ASSERT_TRUE(mSounds);
        // It finds the sound manager when it is made.
        mDefaultHandler = new cHBSndDefaultEventHandler;
        mSounds->RegisterEventHandler(mDefaultHandler);
        // The action is set before the watcher is registered, because from then on the update
        // thread may call it. It runs on whichever thread dispatches the event.
        mWatcher->mAction = [this](cIHBSndEventStd*)
        { mOffTheMainThread = std::this_thread::get_id() != mMain; };
        mSounds->RegisterEventHandler(mWatcher);
    }

    void TearDown() override
    {
        if (mSounds && mDefaultHandler)
        {
            mSounds->UnregisterEventHandler(mWatcher);
            mSounds->UnregisterEventHandler(mDefaultHandler);
        }
        mSound = nullptr;
        // Does nothing if the test has already reset the framework. Either way the services are
        // gone before SDL's audio is shut down beneath them.
        mFramework.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        std::remove(mPath.c_str());
    }

    // A platform sound over the record, registered with the manager.
    template <class tSource> void RegisterTone(std::vector<uint8> record)
    {
        // The record goes into the package before a source is made for its key. The template
        // argument picks the source that decodes it, so the same steps serve the wave and the XA
        // record.
        const cHBPersistResourceKey key = SndRecordPackage::Key(kToneSound);
        mPackage.Put(key, std::move(record));
        cJXAutoRefCount<cIHBSndDataSource> source(new tSource(mPackage.Manager(), key));
        mSound = new cHBSnd;
        mSound->SetDataSource(source, cIHBSnd::kSndStreamingDefault);
        ASSERT_TRUE(mManager->RegisterSnd(mSound, kToneSound));
    }

    // Posts a play of the tone and waits for it to start and end; how long
    // it played.
    Clock::duration PlayTheTone()
    {
        // These are EXPECT checks because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(mSounds->PostEvent(kPlayEvent, kToneSound, 0, 0, 0));
        EXPECT_TRUE(WaitFor([&] { return mSound->IsPlaying(); })) << "the play did not reach the sound";
        // The clock starts when the poll first sees the sound playing, a little after the real
        // start, so the measured time can come out slightly short.
        const Clock::time_point started = Clock::now();
        EXPECT_TRUE(WaitFor([&] { return !mSound->IsPlaying(); })) << "the tone never ended";
        return Clock::now() - started;
    }

    // Output samples the device wrote above the level.
    long LoudSamples(float level) const
    {
        std::ifstream in(mPath, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        // Takes the absolute value, so both halves of the wave count.
        return std::count_if(samples.begin(), samples.end(),
                             [level](float value) { return std::fabs(value) > level; });
    }

    const std::string mPath = SndTestFile("chain.raw");
    // Set while the fixture is constructed, which happens on the thread that runs the test.
    const std::thread::id mMain = std::this_thread::get_id();
    bool mAudioStarted = false;
    std::optional<TestFramework> mFramework;
    SndRecordPackage mPackage;
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cIHBSystemService> mSoundService;
    cJXAutoRefCount<cHBSndMgr> mManager{new cHBSndMgr};
    cJXAutoRefCount<cHBSndSysMac> mRenderer{new cHBSndSysMac};
    cIHBSndSys* mSounds = nullptr;
    cJXAutoRefCount<cHBSndDefaultEventHandler> mDefaultHandler;
    cJXAutoRefCount<cRecordingHandler> mWatcher{new cRecordingHandler(false)};
    // Written on the update thread and read by the test, hence atomic. It starts false, so the
    // check also fails if the watcher is never called.
    std::atomic<bool> mOffTheMainThread{false};
    cJXAutoRefCount<cHBSnd> mSound;
};

// Both channels of the tone's samples at the output's rate, twice its own.
constexpr long kToneOutputSamples = 2 * 2 * long(SndToneRecords::kSamples);

TEST_F(SndChainTest, APlayEventSoundsTheWaveToneOnTheDevice)
{
    // A failed ASSERT inside a helper leaves only the helper; this wrapper makes the test stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(StartWithDriver("disk"));
    ASSERT_TRUE(mAudioStarted) << SDL_GetError();
    ASSERT_NO_FATAL_FAILURE(RegisterTone<cHBSndSegmentWavDataSource>(SndToneRecords::WaveRecord()));
    PlayTheTone();
    EXPECT_TRUE(mOffTheMainThread) << "the event was not dispatched on the update thread";
    // Takes the renderer down before the file is read. The sound can report its end while the
    // device still has samples to write.
    mFramework.reset();
    // The tenth of tolerance absorbs the tone's edges, yet silence or a tone played twice would
    // fall far outside it.
    EXPECT_NEAR(LoudSamples(0.2f), kToneOutputSamples, kToneOutputSamples / 10);
}

TEST_F(SndChainTest, APlayEventSoundsTheXAToneOnTheDevice)
{
    ASSERT_NO_FATAL_FAILURE(StartWithDriver("disk"));
    ASSERT_TRUE(mAudioStarted) << SDL_GetError();
    ASSERT_NO_FATAL_FAILURE(RegisterTone<cHBSndSegmentDataSourceXA>(SndToneRecords::XARecord()));
    PlayTheTone();
    EXPECT_TRUE(mOffTheMainThread) << "the event was not dispatched on the update thread";
    mFramework.reset();
    // The same count as for the wave tone, but against a higher level, 0.6 in place of 0.2.
    EXPECT_NEAR(LoudSamples(0.6f), kToneOutputSamples, kToneOutputSamples / 10);
}

TEST_F(SndChainTest, WithoutADeviceTheToneStillTakesItsLength)
{
    // SDL knows no driver of this name, so its audio does not start and the sound has to keep time
    // without a device.
    ASSERT_NO_FATAL_FAILURE(StartWithDriver("no-such-driver"));
    EXPECT_FALSE(mAudioStarted);
    ASSERT_NO_FATAL_FAILURE(RegisterTone<cHBSndSegmentWavDataSource>(SndToneRecords::WaveRecord()));
    const Clock::duration played = PlayTheTone();
    // The tone's length in whole milliseconds, from its own rate and not the output's.
    const auto length = std::chrono::milliseconds(1000 * SndToneRecords::kSamples / SndToneRecords::kRate);
    // The 40 ms below allow for the late start of the measurement; the second above allows for a
    // busy machine.
    EXPECT_GE(played, length - 40ms);
    EXPECT_LT(played, length + 1s);
}
} // namespace
