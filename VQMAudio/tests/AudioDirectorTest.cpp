/*
 * Runs the audio director through its start and stop against a small class table and checks which
 * components live at each point. Two handlers are fakes that write their steps to a shared list,
 * while the sound manager, listener and semaphore manager are the real classes. A switchable
 * configuration function decides whether the start makes anything. The list and the switch are
 * globals that outlast a test, so the fixture clears the first and each test sets the second.
 */
#include "HBFrame/Halberd/cIHBInitShutdown.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/cIHBSndEventHandler.h"
#include "VQMAudio/SFX.h"
#include "VQMAudio/cIVQMAudioListener.h"
#include "VQMAudio/cVQMAudioCOMDirector.h"
#include "VQMAudio/cVQMAudioListener.h"
#include "VQMAudio/cVQMAudioSemManager.h"
#include "VQMAudio/cVQMAudioSoundManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What the fake handlers did, in order.
std::vector<std::string> sSteps;

// An event handler that notes its start and stop, and whether the game
// sound manager was still in place when it stopped.
template <int tKind>
class cFakeAudioHandler : public cJXCountedObject<cFakeAudioHandler<tKind>, eJXLastRelease::kDelete,
                                                  cIHBSndEventHandler, cIHBInitShutdown>
{
public:
    bool DoEvent(cIHBSndEventStd*) override { return false; }
    bool Init() override
    {
        sSteps.push_back(Name() + " init");
        return true;
    }
    bool Shutdown() override
    {
        // The suffix records the state at the moment of stopping, which could not be checked once
        // PreAppShutdown has returned.
        sSteps.push_back(Name() + " shutdown" + (SFX::SoundManager() ? " with sounds" : ""));
        return true;
    }

    static cIHBUnknown* Create()
    {
        sSteps.push_back(Name() + " made");
        // The object has two interface bases, so the cast names the one through which it becomes a
        // cIHBUnknown.
        return static_cast<cIHBSndEventHandler*>(new cFakeAudioHandler);
    }

private:
    static std::string Name() { return tKind == 0 ? "events" : "fires"; }
};

// The fakes are listed under the IDs and names of real handlers, so the director makes them
// without knowing the difference.
const VQMClassTableEntry kTestClasses[] = {
    {0xBDB6171E, "cVQMAudioEventHandler", 37, &cFakeAudioHandler<0>::Create},
    {0x69E500BC, "cVQMAudioEventHandlerDisasterFire", 37, &cFakeAudioHandler<1>::Create},
    {cVQMAudioSoundManager::kClassID, "cVQMAudioSoundManager", 37,
     &VQMMakeClass<cVQMAudioSoundManager, cIHBSndEventHandler>},
    {cVQMAudioListener::kClassID, "cVQMAudioListener", 37,
     &VQMMakeClass<cVQMAudioListener, cIVQMAudioListener>},
    {cVQMAudioSemManager::kClassID, "cVQMAudioSemManager", 37,
     &VQMMakeClass<cVQMAudioSemManager, cIHBMessageTarget2>},
};

bool sConfigured = false;
// The director takes a plain function pointer, which can carry no state, so the answer comes from
// a global.
bool Configure()
{
    return sConfigured;
}

class AudioDirector : public testing::Test
{
protected:
    AudioDirector()
    {
        sSteps.clear();
        // Runs in the constructor body, after the members are built, so the director is already
        // joined when the framework initialises.
        mFramework->GetCOMObject()->RealInit();
    }

    TestFramework mFramework;
    cVQMAudioCOMDirector mDirector{kTestClasses, &Configure};
    // Must stay below mDirector: it takes that member's address, and reverse destruction removes
    // it first.
    cJoinedDirector mJoined{&mDirector};
};

TEST_F(AudioDirector, WithoutTheSequencingConfigurationMakesNoAudioComponent)
{
    sConfigured = false;
    EXPECT_EQ(mDirector.GetDirectorID(), 0xFDB5CA17u);
    EXPECT_FALSE(mDirector.PostAppInit());
    EXPECT_EQ(SFX::SoundManager(), nullptr);
    EXPECT_TRUE(sSteps.empty());
    // Stopping must also succeed when the start made nothing.
    EXPECT_TRUE(mDirector.PreAppShutdown());
    EXPECT_TRUE(sSteps.empty());
}

// The components that cannot be made or started here (no radio, scape or
// ambience manager, no sequencing engine for the emanation models) make the
// start report false; the others stay and stop
// in order: the handlers while the sound manager still plays.
TEST_F(AudioDirector, MakesAndStartsTheHandlersAndStopsThemBeforeTheSoundManager)
{
    sConfigured = true;
    EXPECT_FALSE(mDirector.PostAppInit());
    EXPECT_NE(SFX::SoundManager(), nullptr);
    // Both handlers are made before either is initialised.
    EXPECT_EQ(sSteps, (std::vector<std::string>{"events made", "fires made", "events init", "fires init"}));

    // Cleared so that the next comparison holds the stop steps alone, which run in the reverse of
    // the start order.
    sSteps.clear();
    EXPECT_TRUE(mDirector.PreAppShutdown());
    EXPECT_EQ(sSteps,
              (std::vector<std::string>{"fires shutdown with sounds", "events shutdown with sounds"}));
    EXPECT_EQ(SFX::SoundManager(), nullptr);
}

TEST_F(AudioDirector, HandsOutTheListenerWhileTheComponentsLive)
{
    sConfigured = true;
    EXPECT_EQ(SFX::Listener(), nullptr);
    // The result is not checked here, since a false start still leaves the listener in place.
    mDirector.PostAppInit();
    cIVQMAudioListener* listener = SFX::Listener();
    ASSERT_NE(listener, nullptr);
    void* face = nullptr;
    EXPECT_TRUE(listener->QueryInterface(cVQMAudioListener::kClassID, &face));
    EXPECT_EQ(face, listener);
    // Gives back the reference that the successful QueryInterface added.
    listener->Release();
    cJXAutoRefCount<cIHBUnknown> semManager;
    EXPECT_TRUE(mFramework->GetCOMObject()->GetClassObject(
        cVQMAudioSemManager::kClassID, cVQMAudioSemManager::kIID, semManager.AsPPVoidParam()));
    EXPECT_TRUE(mDirector.PreAppShutdown());
    // The director must drop its listener on stopping, or this would still return the old one.
    EXPECT_EQ(SFX::Listener(), nullptr);
}
} // namespace
