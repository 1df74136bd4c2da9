/*
 * Drives the default event handler with hand-made events and watches the services it calls. Sound
 * events go to a manager that knows a single sound and counts requests, while property events go
 * to a real property cache reached through the sound system. The return value tells whether the
 * event was consumed: a play that finds its sound stops the event there, and the other requests
 * fall through to the handlers behind.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/cHBSndDefaultEventHandler.h"
#include "HBFrame/Sound/cHBSndEventStd.h"
#include "HBFrame/Sound/cHBSndPropertyCache.h"
#include "HBFrame/Sound/tests/cFakePropertySetFactory.h"
#include "HBFrame/Sound/tests/cFakeSnd.h"
#include "HBFrame/Sound/tests/cManualSndSys.h"
#include "HBFrame/Sound/tests/cNeutralSndMgr.h"
#include "HBFrame/Sound/tests/cPostRecordingSndSys.h"
#include "HBFrame/Sound/tests/cRecordingHandler.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32 kKnownSound = 0x2A5C322B;

// A sound manager that knows one sound and counts how often it is asked.
class cOneSoundMgr : public cNeutralSndMgr
{
public:
    using cNeutralSndMgr::GetSound;

    // Counts the request before looking at the ID, so refused IDs are counted too. The using line
    // keeps the base's other GetSound overloads visible, which this override would otherwise hide.
    bool GetSound(uint32 soundId, uint32, cIHBVariant*, uint32 iid, void** out) override
    {
        ++mAsked;
        return soundId == kKnownSound && mSound->QueryInterface(iid, out);
    }

    // The same object answers every request, so its play, stop and kill counters add up over a
    // test.
    cJXAutoRefCount<cFakeSnd> mSound{new cFakeSnd(kKnownSound)};
    int mAsked = 0;
};

cJXAutoRefCount<cIHBSndEventStd> Event(uint32 eventId, uint32 d1, uint32 d2 = 0, uint32 d3 = 0)
{
    return cJXAutoRefCount<cIHBSndEventStd>(new cHBSndEventStd(eventId, d1, d2, d3, 0));
}
} // namespace

class SndDefaultHandler : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFramework.Start(mManager));
        ASSERT_TRUE(mManager->RegisterObjectFactory(cFakePropertySetFactory::kCLSID,
                                                    cHBSndPropertyCache::kSetType, mFactory));
        ASSERT_TRUE(mFramework.Start(mSoundManager));
        ASSERT_TRUE(mFramework.Start(mSounds));
        mCache = new cHBSndPropertyCache;
        // The handler is never handed the cache itself; it has to find it through the sound
        // system.
        mSounds->mpCache = mCache;
        mHandler = new cHBSndDefaultEventHandler;
    }

    TestFramework mFramework;
    cJXAutoRefCount<cHBPersistResourceManager> mManager{new cHBPersistResourceManager};
    cJXAutoRefCount<cFakePropertySetFactory> mFactory{new cFakePropertySetFactory};
    cJXAutoRefCount<cOneSoundMgr> mSoundManager{new cOneSoundMgr};
    cJXAutoRefCount<cPostRecordingSndSys> mSounds{new cPostRecordingSndSys};
    cJXAutoRefCount<cHBSndPropertyCache> mCache;
    cJXAutoRefCount<cHBSndDefaultEventHandler> mHandler;
};

TEST_F(SndDefaultHandler, PlayWithoutASoundIdAsksNothing)
{
    // A zero ID is refused before the manager is asked, while an unknown ID costs one request.
    EXPECT_FALSE(mHandler->DoEvent(Event(1, 0)));
    EXPECT_EQ(mSoundManager->mAsked, 0);
    EXPECT_FALSE(mHandler->DoEvent(Event(1, 0x1234))) << "an unknown sound";
    EXPECT_EQ(mSoundManager->mAsked, 1);
}

TEST_F(SndDefaultHandler, OnlyAPlayThatFindsItsSoundConsumesTheEvent)
{
    // The counters are running totals, so the rows depend on their order. Event 1 adds a play, 2 a
    // stop and 4 a kill; event 3 changes none of them and the last row repeats 1, 1, 1.
    const struct
    {
        uint32 eventId;
        bool consumed;
        int plays, stops, kills;
    } cases[] = {{1, true, 1, 0, 0}, {2, false, 1, 1, 0}, {4, false, 1, 1, 1}, {3, false, 1, 1, 1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(mHandler->DoEvent(Event(c.eventId, kKnownSound)), c.consumed) << c.eventId;
        const cFakeSnd& sound = *mSoundManager->mSound;
        EXPECT_EQ(static_cast<int>(sound.mPlays.size()), c.plays) << c.eventId;
        EXPECT_EQ(sound.mStops, c.stops) << c.eventId;
        EXPECT_EQ(sound.mKills, c.kills) << c.eventId;
    }
    EXPECT_EQ(mSoundManager->mSound->mPlays.front(),
              (cFakeSnd::PlayCall{1024, false, cIHBSnd::kSndDupRestart}));
}

TEST_F(SndDefaultHandler, InTheSoundSystemItIsAskedAfterEveryLaterHandler)
{
    cJXAutoRefCount<cManualSndSys> system(new cManualSndSys);
    cJXAutoRefCount<cRecordingHandler> earlier(new cRecordingHandler(false));
    cJXAutoRefCount<cRecordingHandler> later(new cRecordingHandler(false));
    system->RegisterEventHandler(earlier);
    system->RegisterEventHandler(mHandler);
    system->RegisterEventHandler(later);

    // Handlers are asked from the last registered to the first. Event 1 passes the later handler
    // and is consumed by the default one, so the earlier handler never sees it. Event 2 passes all
    // three and comes back as false.
    EXPECT_TRUE(system->DoEvent(1, kKnownSound, 0, 0, 0));
    EXPECT_FALSE(system->DoEvent(2, kKnownSound, 0, 0, 0));
    EXPECT_EQ(later->mSeen, (std::vector<uint32>{1, 2}));
    EXPECT_EQ(earlier->mSeen, (std::vector<uint32>{2})) << "a stop still reaches the handler behind";
    EXPECT_EQ(mSoundManager->mSound->mStops, 1);
    system->Shutdown();
}

TEST_F(SndDefaultHandler, PropertyRequestsReachTheCacheAndFallThrough)
{
    const uint32 global = cIHBSndPropertyCache::kGlobalInstance;
    EXPECT_FALSE(mHandler->DoEvent(Event(0xCA3553D6, global)));
    EXPECT_TRUE(mCache->HasInstance(global));

    // The words are instance, property and value. Since the instance is the global one, the value
    // can be read back as a global property.
    EXPECT_FALSE(mHandler->DoEvent(Event(0xEA355407, global, 0x77, 5)));
    AnyUint32 value;
    EXPECT_TRUE(mCache->GetGlobalProperty(0x77, &value));
    EXPECT_EQ(value.Get(), 5u);
    EXPECT_TRUE(mSounds->mPosted.empty()) << "an instance request is not announced";

    // This form has no instance word: property 0x78 comes first, then the value 6.
    EXPECT_FALSE(mHandler->DoEvent(Event(0x0A355411, 0x78, 6)));
    EXPECT_TRUE(mCache->HasGlobalProperty(0x78));
    EXPECT_FALSE(mHandler->DoEvent(Event(0x0A355417, 0x78)));
    EXPECT_FALSE(mCache->HasGlobalProperty(0x78));
    // One post for setting 0x78 and one for removing it; the earlier requests that named the
    // global instance added none.
    EXPECT_EQ(mSounds->mPosted.size(), 2u);

    EXPECT_FALSE(mHandler->DoEvent(Event(0x0A35540C, global, 0x77)));
    EXPECT_FALSE(mCache->HasGlobalProperty(0x77));
    EXPECT_FALSE(mHandler->DoEvent(Event(0xCA3553E7, global)));
    EXPECT_FALSE(mCache->HasInstance(global));
}

TEST(SndDefaultHandlerAlone, WithoutServicesEveryRequestIsRefused)
{
    cJXAutoRefCount<cHBSndDefaultEventHandler> handler(new cHBSndDefaultEventHandler);
    // The first word is not zero, so event 1 is refused for want of a sound manager and not for a
    // missing sound ID.
    for (uint32 eventId : {1u, 2u, 4u, 0xCA3553D6u, 0xEA355407u, 0x0A355411u})
        EXPECT_FALSE(handler->DoEvent(Event(eventId, kKnownSound, 1, 1))) << std::hex << eventId;
}
