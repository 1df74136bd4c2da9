/*
 * Drives the disaster fire handler with occupant and city messages and checks what it asks of an
 * audio scape. The fixture starts one handler on fakes: a message server, a scape that records
 * definitions and calls, and a list of occupants to walk. Messages go straight to the handler's
 * DoMessage, so the recorded calls are its direct reaction. The last two tests stop that handler
 * first and then use the audio-scape manager from a test bed, reading the start and stop events
 * that reach the bed's sound system.
 */
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAudio/Handlers/cVQMAudioEventHandlerDisasterFire.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"
#include "VQMAudio/tests/cFakeAudioScape.h"
#include "VQMAudio/tests/cListeningMessageServer2.h"
#include "VQMAudio/tests/cPostingGameSndSys.h"
#include "VQMAudio/tests/cWalkedOccupants.h"
#include "VQMAudio/tests/tAudioScapeBed.h"
#include "VQMLib/Occupants/cVQMOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr uint32 kFireInterface = 0x69D25C60;
constexpr uint32 kMsgFireTestCityInitialised = 0x26D31EC1;

} // namespace

class FireSoundsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // This interface id is what marks an occupant as a fire here; mBuilding is of the same
        // class but lacks it.
        mFire.mInterfaces.insert(kFireInterface);
        // With both x bounds at 12 the box has no width, so its low edge, high edge and middle all
        // give the 12 that the insert test expects.
        mFire.mMin[0] = mFire.mMax[0] = 12;
        ASSERT_TRUE(mpHandler->Init(&mMessages, &mScape, &mOccupants));
    }
    // Also runs after tests that stopped the handler themselves, so Shutdown has to accept a
    // second call.
    void TearDown() override { mpHandler->Shutdown(); }

    // Bypasses mMessages, so it works whether or not the handler subscribed to the type. The
    // object may be null, as for the city message, and DoMessage has to answer true even for
    // occupants it passes over.
    void Send(uint32 type, cIHBUnknown* object)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetIHBUnknown(object);
        EXPECT_TRUE(mpHandler->DoMessage(message));
    }

    cListeningMessageServer2 mMessages;
    cFakeAudioScape mScape;
    cWalkedOccupants mOccupants;
    cFilterTestOccupant mFire;
    cFilterTestOccupant mBuilding;
    cJXAutoRefCount<cVQMAudioEventHandlerDisasterFire> mpHandler{new cVQMAudioEventHandlerDisasterFire};
};

TEST_F(FireSoundsTest, TheFiresLayerPlaysASmallMiddleOrLargeFireByTheGroupsCount)
{
    EXPECT_EQ(mScape.mLayers.count(cVQMAudioEventHandlerDisasterFire::kLayerID), 1u);
    EXPECT_EQ(mScape.mRadius, 100.0f);
    ASSERT_EQ(mScape.mDefinitions.size(), 3u);
    // The ranges are inclusive and meet without gaps: a group of 9 fires plays the first sound, 10
    // the second, 49 still the second, and 50 or more the third.
    const cFakeAudioScape::tDefinition expected[] = {{0x49E4CE85, 0x29DC19EF, 1, 9},
                                                     {0x49E4CE85, 0x09DC19A2, 10, 49},
                                                     {0x49E4CE85, 0x09DC1982, 50, 0x7FFFFFFF}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(mScape.mDefinitions[i].layer, expected[i].layer);
        EXPECT_EQ(mScape.mDefinitions[i].sound, expected[i].sound);
        EXPECT_EQ(mScape.mDefinitions[i].fewest, expected[i].fewest);
        EXPECT_EQ(mScape.mDefinitions[i].most, expected[i].most);
    }
    // A second start changes nothing; a layer that is taken fails a new handler.
    EXPECT_TRUE(mpHandler->Init(&mMessages, &mScape, &mOccupants));
    EXPECT_EQ(mScape.mDefinitions.size(), 3u);
    cJXAutoRefCount<cVQMAudioEventHandlerDisasterFire> other(new cVQMAudioEventHandlerDisasterFire);
    EXPECT_FALSE(other->Init(&mMessages, &mScape, &mOccupants));
    EXPECT_FALSE(other->Init(&mMessages, nullptr, &mOccupants));
    // A handler that failed to start leaves no subscription behind when it goes.
    const size_t before = mMessages.mListening.size();
    // The failed handler still holds three entries in mListening at this point; giving up the
    // test's pointer to it must remove exactly those.
    other = nullptr;
    EXPECT_EQ(mMessages.mListening.size(), before - 3);
}

TEST_F(FireSoundsTest, OnlyAFireOccupantsInsertAndRemoveReachTheLayer)
{
    Send(cIVQMOccupant::kMsgInserted, &mBuilding);
    Send(cIVQMOccupant::kMsgInserted, &mFire);
    Send(cIVQMOccupant::kMsgRemoved, &mBuilding);
    Send(cIVQMOccupant::kMsgRemoved, &mFire);
    ASSERT_EQ(mScape.mCalls.size(), 2u);
    EXPECT_EQ(mScape.mCalls[0].op, 'i');
    EXPECT_EQ(mScape.mCalls[0].position.x, 12.0f);
    EXPECT_EQ(mScape.mCalls[0].radius, 0.0f);
    EXPECT_EQ(mScape.mCalls[1].op, 'r');
    // The removal has to name the instance that the insert gave, or the layer could not tell which
    // fire went out.
    EXPECT_EQ(mScape.mCalls[1].instance, mScape.mCalls[0].instance);
}

TEST_F(FireSoundsTest, OpeningACitySoundsItsSavedFires)
{
    cFilterTestOccupant otherFire;
    otherFire.mInterfaces.insert(kFireInterface);
    mOccupants.mOccupants = {&mBuilding, &mFire, &otherFire};
    Send(kMsgFireTestCityInitialised, nullptr);
    // Three occupants are walked and the building is passed over, which leaves two inserts. Their
    // instances differ, so each fire can later be removed by itself.
    ASSERT_EQ(mScape.mCalls.size(), 2u);
    EXPECT_NE(mScape.mCalls[0].instance, mScape.mCalls[1].instance);

    mpHandler->Shutdown();
    EXPECT_FALSE(mMessages.Hears(kMsgFireTestCityInitialised));
}

// Started from the framework's services, the handler walks the occupants of
// the city that opens, not those of the city open when it started, which
// may have closed since.
TEST_F(FireSoundsTest, EachCityOpenedSoundsItsOwnSavedFires)
{
    tAudioScapeBed<cPostingGameSndSys> bed;
    ASSERT_TRUE(bed.scape->Init());
    bed.framework->AddSystemService(bed.scape);
    cJXAutoRefCount<cHBMessageServer2> messages(new cHBMessageServer2);
    ASSERT_TRUE(bed.framework.Start(messages));
    mpHandler->Shutdown();
    cWalkedOccupants firstCity, secondCity;
    secondCity.mOccupants = {&mFire};
    // The first city is empty: a handler that held on to the manager it saw in Init would find no
    // fire and post no start.
    WL::spOccupantManager = &firstCity;
    cJXAutoRefCount<cVQMAudioEventHandlerDisasterFire> handler(new cVQMAudioEventHandlerDisasterFire);
    ASSERT_TRUE(handler->Init());
    WL::spOccupantManager = &secondCity;
    cJXAutoRefCount<cJXMessage2Standard> opened(new cJXMessage2Standard);
    opened->SetType(kMsgFireTestCityInitialised);
    handler->DoMessage(opened);
    // Both cities are locals, so the global pointer is cleared before they are destroyed.
    WL::spOccupantManager = nullptr;
    EXPECT_EQ(bed.sounds->PostedOf(nVQMSoundEvent::kStartSound).size(), 1u)
        << "the opened city's fire does not sound";
    handler->Shutdown();
    bed.scape->Shutdown();
}

// Through the audio-scape manager itself, a first fire starts the small
// fire's sound and its removal stops it.
TEST_F(FireSoundsTest, OnTheAudioScapeAFirstFirePlaysTheSmallFire)
{
    tAudioScapeBed<cPostingGameSndSys> bed;
    ASSERT_TRUE(bed.scape->Init());
    // Init on a running handler changes nothing, so without this Shutdown the handler would stay
    // bound to mScape.
    mpHandler->Shutdown();
    ASSERT_TRUE(mpHandler->Init(&mMessages, bed.scape, &mOccupants));
    Send(cIVQMOccupant::kMsgInserted, &mFire);
    const auto starts = bed.sounds->PostedOf(nVQMSoundEvent::kStartSound);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].data[0], 0x29DC19EFu);
    Send(cIVQMOccupant::kMsgRemoved, &mFire);
    const auto stops = bed.sounds->PostedOf(nVQMSoundEvent::kStopSound);
    ASSERT_EQ(stops.size(), 1u);
    // A start event carries the sound in data[0] and the instance in data[1]; a stop carries the
    // instance in data[0].
    EXPECT_EQ(stops[0].data[0], starts[0].data[1]);
    // The bed is a local and is gone by the time TearDown runs, so the handler must let go of its
    // scape here.
    mpHandler->Shutdown();
    bed.scape->Shutdown();
}
