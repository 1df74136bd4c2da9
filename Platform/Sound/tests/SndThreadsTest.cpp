#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Platform/Sound/cHBSnd3D.h"
#include "Platform/Sound/cHBSnd3DListener.h"
#include "Platform/Sound/tests/cMasterVolumeSndSys.h"
#include "Platform/Sound/tests/cSoundRef.h"
#include "Platform/Sound/tests/cToneDataSource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

// Runs the work on a thread of its own until the time is up.
template <class tWork> std::thread RunFor(std::chrono::milliseconds length, tWork work)
{
    return std::thread(
        [length, work]() mutable
        {
            const auto end = std::chrono::steady_clock::now() + length;
            while (std::chrono::steady_clock::now() < end)
                work();
        });
}

// Sounds are driven from the game's thread and the sound system's while
// their fade timers tick and the output mixes them.
TEST(SndThreads, FadesPlaysAndMovesMeetWithoutRaceOrDeadlock)
{
    cMasterVolumeSndSys master(1024);
    cJXAutoRefCount<cToneDataSource> tone(new cToneDataSource(2, 22050, 1000));
    cJXAutoRefCount<cHBSnd3DListener> listener(new cHBSnd3DListener);
    listener->Init();
    cHBSnd3DListener::SetCurrent(listener);
    auto owned = std::make_optional<cSoundRef<cHBSnd3D>>(&master);
    cHBSnd3D* sound = owned->Get();
    sound->SetDataSource(tone, cIHBSnd::kSndStreamingDefault);
    ASSERT_TRUE(sound->Play(1024, true, cIHBSnd::kSndDupNone));

    std::vector<std::thread> threads;
    threads.push_back(RunFor(300ms,
                             [&]
                             {
                                 sound->FadeVolume(1024, 0, 40, true);
                                 std::this_thread::sleep_for(3ms);
                                 sound->Play(800, true, cIHBSnd::kSndDupNone);
                             }));
    threads.push_back(RunFor(300ms,
                             [&]
                             {
                                 sound->SetPan(300);
                                 sound->SetPosition(1, 0, 2);
                                 sound->IsPlaying();
                                 std::this_thread::sleep_for(1ms);
                             }));
    threads.push_back(RunFor(300ms,
                             [&]
                             {
                                 listener->SetPosition(0, 0, 1);
                                 listener->SetOrientation(0, 0, 1, 0, 1, 0);
                                 listener->CommitDeferredSettings();
                                 std::this_thread::sleep_for(1ms);
                             }));
    for (std::thread& thread : threads)
        thread.join();
    sound->Stop();
    EXPECT_FALSE(sound->IsFading());
    EXPECT_FALSE(sound->IsPlaying());
    cHBSnd3DListener::SetCurrent(nullptr);
    // The fade timer's last tick drops the last reference to the sound, and
    // the sound its source's.
    owned.reset();
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (tone->References() > 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    EXPECT_EQ(tone->References(), 1u);
}
} // namespace
