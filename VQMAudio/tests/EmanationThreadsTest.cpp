/*
 * Runs the emanation models on a second thread while the main thread keeps changing what they
 * read. The worker updates the three models found by id and feeds the listener's position back
 * into its track. Meanwhile the main thread moves the camera, refreshes the snapshot and posts
 * master volumes. The manager is initialised before the worker starts and shut down after it has
 * been joined.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cCueMan.h"
#include "HBFrame/Sound/CueMan/cCueSem2dDefault.h"
#include "HBFrame/Sound/CueMan/cCueSem3dDefault.h"
#include "HBFrame/Sound/cHBSndEventStd.h"
#include "VQMAudio/SFX.h"
#include "VQMAudio/VQMSoundEvents.h"
#include "VQMAudio/cVQMAudioEmanationModel.h"
#include "VQMAudio/cVQMAudioEmanationSnapshot.h"
#include "VQMAudio/cVQMAudioSemManager.h"
#include "VQMAudio/cVQMAudioSoundManager.h"
#include "VQMAudio/tests/cListenerWorld.h"
#include "VQMAudio/tests/cRecordingRegisterSet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using namespace nsCueReg;

// The sound system's thread runs the models and asks where the listener is
// while the main thread moves the camera, re-takes the snapshot and changes
// the master volume.
TEST(EmanationThreads, TheModelsAndTheListenerAreReadOffTheMainThreadSafely)
{
    cListenerWorld world;
    world.OpenCity();
    cJXAutoRefCount<cVQMAudioSoundManager> soundManager(new cVQMAudioSoundManager);
    SFX::SetSoundManager(soundManager);
    SFX::SetListener(world.mpListener);
    // Declared ahead of the engine that registers them, so these two outlive the engine's local
    // reference when the test unwinds.
    cCueSem2dDefault engine2D;
    cCueSem3dDefault engine3D;
    cJXAutoRefCount<cCueMan> engine(new cCueMan);
    engine->RegisterSem(&engine2D);
    engine->RegisterSem(&engine3D);
    cJXAutoRefCount<cVQMAudioSemManager> manager(new cVQMAudioSemManager);
    ASSERT_TRUE(manager->Init(engine, world.mpSounds, &world.mMessages));

    std::atomic<bool> done{false};
    std::thread sounds(
        [&]
        {
            cRecordingRegisterSet track;
            track.mValues = {{kRegVolume, 1024}, {kRegFader, 1024}, {kRegMinDistance3D, 100}};
            while (!done)
            {
                for (uint32 id : {0x7DCDED2Du, 0x7DCDED3Du, 0x0A63A543u})
                {
                    // A fresh channel for each model keeps one model's registers from being taken
                    // for another's.
                    cRecordingRegisterSet channel;
                    cVQMAudioSemManager::GameModel(id).UpdateVolPan(&track, &channel);
                }
                const cQ3DVector3 heard = SFX::Listener()->GetPosition();
                track.mValues[kRegPositionX] = int32(heard.x);
            }
        });
    for (int i = 0; i < 200; ++i)
    {
        world.Look(i % 5, {float(i), 700.0f, 100.0f}, {float(i) * 2.0f, 0.0f, 200.0f});
        manager->RefreshSnapshot();
        cJXAutoRefCount<cHBSndEventStd> volume(
            new cHBSndEventStd(nVQMSoundEvent::kSetMasterVolume, uint32(i * 5), 0, 0, 0));
        manager->DoEvent(volume);
    }
    // The worker has to be joined before the shutdown and before the listener is cleared, because
    // it calls GameModel and uses SFX::Listener() without a null check.
    done = true;
    sounds.join();
    manager->Shutdown();
    SFX::SetListener(nullptr);
    SFX::SetSoundManager(nullptr);
    // The last round posts 199 * 5 = 995. The snapshot is reached statically and keeps its value
    // after the manager's Shutdown.
    EXPECT_EQ(cVQMAudioSemManager::Snapshot().GetMasterVolume(), 995);
}
} // namespace
