/*
 * Takes the sound director through the life of an application: OnStart adds the sound services and
 * class objects, PostAppInit makes the global properties, and PreAppShutdown ends the target
 * updates. The fixture supplies a framework and a registry and joins the director to them.
 * Services are fetched from the framework by id, and what a test started is stopped in the
 * fixture's destructor.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Sound/cHBSndPropertyCache.h"
#include "HBFrame/Sound/cHBSoundCOMDirector.h"
#include "HBFrame/Sound/cIHBSndDataSourceCreator.h"
#include "HBFrame/Sound/cIHBSndMgr.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "HBFrame/Sound/tests/cCountingTarget.h"
#include "HBFrame/Sound/tests/cFakePropertySetFactory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// Holds the framework, its registry and the joined director for one test.
class SoundDirector : public testing::Test
{
protected:
    SoundDirector()
    {
        // The registry belongs to the framework and is set here, before anything uses the pointer.
        // By now the director has joined, as members are made before this body runs.
        mRegistry = mFramework->GetCOMObject();
        mRegistry->RealInit();
    }
    ~SoundDirector() override
    {
        // Stopping here also covers a test that ended early at a failed ASSERT. The service is
        // shut down before it is removed, and its reference is dropped at the end of the block,
        // before the registry closes.
        if (cJXAutoRefCount<cIHBSystemService> service = Service())
        {
            service->Shutdown();
            mFramework->RemoveSystemService(service);
        }
        mRegistry->RealShutdown();
    }

    // Gives an empty pointer when no sound system has been added, which the destructor relies on.
    cJXAutoRefCount<cIHBSystemService> Service()
    {
        cJXAutoRefCount<cIHBSystemService> service;
        mFramework->GetSystemService(cIHBSndSys::kServiceID, cIHBSystemService::kIID,
                                     service.AsPPVoidParam());
        return service;
    }
    cJXAutoRefCount<cIHBSndSys> Sounds()
    {
        cJXAutoRefCount<cIHBSndSys> sounds;
        mFramework->GetSystemService(cIHBSndSys::kServiceID, cIHBSndSys::kIID, sounds.AsPPVoidParam());
        return sounds;
    }

    TestFramework mFramework;
    cIHBCOM* mRegistry;
    // Declared last, so it is destroyed first, while the framework still exists.
    cJoinedDirector mDirector{GetHBSoundCOMDirector()};
};

TEST_F(SoundDirector, StartingAddsTheSoundSystemWhichThenMakesTheGlobalPropertiesAndStopsUpdatingAtShutdown)
{
    cHBSoundCOMDirector* director = GetHBSoundCOMDirector();
    EXPECT_EQ(director->GetDirectorID(), 0xE9D3A40Bu);
    // PostAppInit needs the sound system that OnStart adds and fails without it, whereas
    // PreAppShutdown has nothing to stop and succeeds.
    EXPECT_FALSE(director->PostAppInit()) << "no sound system yet";
    EXPECT_TRUE(director->PreAppShutdown());

    cJXAutoRefCount<cHBPersistResourceManager> resources(new cHBPersistResourceManager);
    cJXAutoRefCount<cFakePropertySetFactory> factory(new cFakePropertySetFactory);
    ASSERT_TRUE(mFramework.Start(resources));
    // The factory must be known before PostAppInit, which makes the global property instance.
    ASSERT_TRUE(resources->RegisterObjectFactory(cFakePropertySetFactory::kCLSID,
                                                 cHBSndPropertyCache::kSetType, factory));

    ASSERT_TRUE(director->OnStart(mRegistry));
    cJXAutoRefCount<cIHBSndSys> sounds = Sounds();
    ASSERT_TRUE(sounds);
    ASSERT_TRUE(Service()->Init());
    ASSERT_NE(sounds->GetSndPropertyCache(), nullptr);
    ASSERT_NE(sounds->GetSndInstanceCache(), nullptr);

    EXPECT_TRUE(director->PostAppInit());
    EXPECT_TRUE(sounds->GetSndPropertyCache()->HasInstance(cIHBSndPropertyCache::kGlobalInstance));
    // The default handler takes the property requests.
    EXPECT_FALSE(sounds->DoEvent(0x0A355411, 0x31, 9, 0, 0));
    // The request was carried out although DoEvent returned false: property 0x31, the event's
    // first number, now exists.
    EXPECT_TRUE(sounds->GetSndPropertyCache()->HasGlobalProperty(0x31));

    cJXAutoRefCount<cCountingTarget> target(new cCountingTarget);
    std::atomic<int> updates{0};
    target->mAction = [&] { ++updates; };
    sounds->RegisterTarget(target, cIHBSndSys::kIntervalFast);
    EXPECT_TRUE(director->PreAppShutdown());
    int before = 0;
    {
        // An update already running ends before the lock is had.
        cJXLock lock(*static_cast<cJXCriticalSection*>(sounds->GetCriticalSection()));
        // Read under the lock, so no update can raise the counter between the end of the last pass
        // and this line.
        before = updates;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(updates, before) << "the timer runs on, the targets are no longer updated";
    // The sound system lives on until the fixture's destructor, but the counter used by the action
    // ends with this test, so the target has to go now.
    sounds->UnregisterTarget(target);
}

TEST_F(SoundDirector, StartingAddsTheSoundManagerAndRegistersTheSegmentDataSourceCreator)
{
    // The manager and the creator are there right after OnStart, without starting the framework or
    // initialising a service.
    ASSERT_TRUE(GetHBSoundCOMDirector()->OnStart(mRegistry));
    cJXAutoRefCount<cIHBSndMgr> manager;
    ASSERT_TRUE(
        mFramework->GetSystemService(cIHBSndMgr::kServiceID, cIHBSndMgr::kIID, manager.AsPPVoidParam()));
    cJXAutoRefCount<cIHBSystemService> service;
    // The manager itself offers the service face, through which its priority can be read.
    ASSERT_TRUE(manager->QueryInterface(cIHBSystemService::kIID, service.AsPPVoidParam()));
    EXPECT_EQ(service->GetServicePriority(), 499998);

    cJXAutoRefCount<cIHBSndDataSourceCreator> creator;
    EXPECT_TRUE(mRegistry->GetClassObject(cHBSoundCOMDirector::kSegmentDataSourceCreatorCLSID,
                                          cIHBSndDataSourceCreator::kIID, creator.AsPPVoidParam()));
    EXPECT_NE(creator, nullptr);
}
