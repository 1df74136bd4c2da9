// The two event handlers on the sound system's update thread: the torch's
// and the distance events reach them there while the main thread sends them
// the game's messages, does events at once and shuts them down.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"
#include "VQMAudio/Handlers/cVQMAudioEventHandler.h"
#include "VQMAudio/Handlers/cVQMAudioEventHandlerDisasterFire.h"
#include "VQMAudio/Handlers/cVQMAudioTorchSounds.h"
#include "VQMAudio/tests/cFakeAudioScape.h"
#include "VQMAudio/tests/cFakeStationRadio.h"
#include "VQMAudio/tests/cGlobalsPropertyCache.h"
#include "VQMAudio/tests/cListeningMessageServer2.h"
#include "VQMAudio/tests/cThreadedGameSndSys.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/BoxQueryRecorder.h"

#include <gtest/gtest.h>

namespace
{
// Sets up both handlers against fakes and a sound system with a thread of its own. Events sent
// with PostEvent go to that thread, while DoMessage and Shutdown run on the test's thread, so a
// test can make the two meet inside one handler.
class SoundThreadEvents : public testing::Test
{
protected:
    static constexpr uint32 kMsgSpeedChanged = 0x4A7FB7E9;

    void SetUp() override
    {
        // These pointers are global to the process. They are swapped before the handlers' Init, so
        // that it already finds the test's objects, and put back in TearDown, because the test's
        // objects go with the fixture.
        mpSavedMessages = WL::spMS2;
        mpSavedPreferences = WL::spPreferences;
        WL::spMS2 = &mMessages;
        WL::spPreferences = &mPreferences;
        mSounds->mpCache = &mCache;
        cVQMAudioEventHandler::tServices services;
        services.mpSounds = mSounds;
        services.mpRadio = mRadio;
        services.mpScape = &mScape;
        services.mpMessages = &mMessages;
        services.mpCanvasMessages = &mCanvasMessages;
        // The handler's clock stands at 0; the torch's events bring their own times.
        services.mClock = [] { return 0u; };
        mpHandler = new cVQMAudioEventHandler(services);
        ASSERT_TRUE(mpHandler->Init());
        ASSERT_TRUE(mpFires->Init(&mMessages, &mScape, &mOccupants));
        mSounds->RegisterEventHandler(mpFires);
        // Started last, so that the thread does not meet a handler that is half set up.
        mSounds->StartThread();
    }

    void TearDown() override
    {
        // The thread goes first, since an event still under way may use the globals restored
        // below. The test may have stopped it already, so StopThread has to bear a second call.
        mSounds->StopThread();
        WL::spMS2 = mpSavedMessages;
        WL::spPreferences = mpSavedPreferences;
    }

    // Queues an event for the sound thread; its effect can be read after WaitUntilDone. The
    // coordinates and time travel as uint32.
    void Torch(uint32 event, int32 x = 0, int32 y = 0, int32 time = 0)
    {
        mSounds->PostEvent(event, uint32(x), uint32(y), uint32(time), 0);
    }

    // Calls the handler directly, so the message is handled on the calling thread while the sound
    // thread may be busy in the same handler.
    void SimulationSpeed(uint32 speed)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(kMsgSpeedChanged);
        message->SetData1(speed);
        mpHandler->DoMessage(message);
    }

    // Goes through the posted volume events in order and keeps the last match, so later ones win.
    // The result is -1 if the instance had none, which tells silence at volume 0 from no event at
    // all.
    int32 LastVolumeOf(uint32 instance)
    {
        int32 volume = -1;
        for (const auto& event : mSounds->PostedOf(nVQMSoundEvent::kSetSoundVolume))
            if (event.data[0] == instance)
                volume = int32(event.data[1]);
        return volume;
    }

    cJXAutoRefCount<cThreadedGameSndSys> mSounds{new cThreadedGameSndSys};
    cJXAutoRefCount<cFakeStationRadio> mRadio{new cFakeStationRadio};
    cGlobalsPropertyCache mCache;
    cFakeAudioScape mScape;
    cListeningMessageServer2 mMessages;
    cListeningMessageServer2 mCanvasMessages;
    cBoxQueryRecorder mOccupants;
    VQMPreferences mPreferences;
    // Declared after the fakes: members are destroyed in reverse order, so these references are
    // dropped while the objects the handlers point to still exist.
    cJXAutoRefCount<cVQMAudioEventHandler> mpHandler;
    cJXAutoRefCount<cVQMAudioEventHandlerDisasterFire> mpFires{new cVQMAudioEventHandlerDisasterFire};

private:
    cIHBMessageServer2* mpSavedMessages = nullptr;
    VQMPreferences* mpSavedPreferences = nullptr;
};
} // namespace

TEST_F(SoundThreadEvents, TheTorchFlaresOnTheSoundThreadWhileTheMainThreadDoesEvents)
{
    Torch(cVQMAudioTorchSounds::kEventTorchOn);
    Torch(cVQMAudioTorchSounds::kEventButtonPressed, 0, 0, 10);
    // Torch and distance events for the sound thread alternate with messages handled on this one,
    // to make both threads work at the same time. The speeds run 1, 2, 3, 0 and end on 0, so the 2
    // read from the cache below comes from the last message.
    for (int32 step = 1; step <= 40; ++step)
    {
        Torch(cVQMAudioTorchSounds::kEventCursorMoved, step * 100, 0, 10 + step * 10);
        mSounds->PostEvent(cVQMAudioEventHandler::kEventUpdateMinMaxDistances, 0, 0, 0, 0);
        SimulationSpeed(uint32(step % 4));
    }
    Torch(cVQMAudioTorchSounds::kEventFlare, 1);
    SimulationSpeed(2);
    // The volumes are posted from the sound thread; read before it is done, the list could lack
    // the last ones.
    mSounds->WaitUntilDone();
    EXPECT_EQ(LastVolumeOf(cVQMAudioTorchSounds::kIdleInstance), 1024);
    EXPECT_EQ(LastVolumeOf(cVQMAudioTorchSounds::kBurnInstance), 1024);
    EXPECT_EQ(LastVolumeOf(cVQMAudioTorchSounds::kRoarInstance), 600);
    EXPECT_EQ(mCache.mGlobals[cVQMAudioEventHandler::kSimulationSpeedProperty], 2u);
    // The handlers go while the thread still carries events out.
    for (int32 step = 0; step < 200; ++step)
        Torch(cVQMAudioTorchSounds::kEventCursorMoved, 4000 + step * 100, 0, 500 + step * 10);
    // There is no wait before this, so moves may still be queued or under way. Shutdown has to
    // hold off a running event and make later ones do nothing.
    EXPECT_TRUE(mpHandler->Shutdown());
    EXPECT_TRUE(mpFires->Shutdown());
    mSounds->UnregisterEventHandler(mpFires);
    // Counted once both shutdowns are back. A handler that still posted a volume after its
    // Shutdown would make the final count larger.
    const size_t heard = mSounds->PostedOf(nVQMSoundEvent::kSetSoundVolume).size();
    Torch(cVQMAudioTorchSounds::kEventCursorMoved, 9000, 0, 900);
    // Without this wait the last move might not have been carried out yet, and the equal counts
    // would prove nothing.
    mSounds->WaitUntilDone();
    mSounds->StopThread();
    EXPECT_EQ(mSounds->PostedOf(nVQMSoundEvent::kSetSoundVolume).size(), heard)
        << "a handler shut down still heard the torch";
}
