/*
 * Checks the global pointers and shortcut functions through which the game reaches its city, view
 * and services. City pointers follow the calls OnCityCreate, OnCityInit, OnCityShutdown and
 * OnCityDestroy, view pointers follow OnView3DCreate, OnView3DInit and OnView3DShutdown, and
 * service pointers are filled by OnAppInit1 from the installed framework. The fixture's framework
 * counts lookups, which shows what a shortcut keeps and what it asks for again. The pointers are
 * shared by the whole process, so the fixture clears them after each test.
 */
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "HBFrame/Tools/HBTools/cIHBTestService.h"
#include "Q3DLib/cQ3DTextureBindingFactory.h"
#include "VQM000App/CityView/Window/cIVQMGameWindow.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeService.h"
#include "VQMLib/tests/Utility/FakeView.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// The game window showing the city view.
class cFakeGameWindow : public cIVQMGameWindow
{
public:
    cIHBWin* AsIHBWin() override { return StandIn<cIHBWin>(6); }
    cIVQMView3DWin* View3D() override { return &mView; }
    uint32 GetFrameCount() const override { return 0; }
    float GetFrameRate() const override { return 0; }
    uint32 GetProgressFrameCount() const override { return 0; }
    uint32 GetProgressMiddleColour() const override { return 0; }
    bool ReplaceWithRegionScreen() override { return false; }

    cFakeView mView;
};

// A framework that counts the lookups of each service ID.
class cCountingFramework : public cHBFramework
{
public:
    bool GetSystemService(uint32 serviceID, uint32 iid, void** out) override
    {
        // Counted before the lookup runs, so services that are not found count as well.
        ++mLookups[serviceID];
        return cHBFramework::GetSystemService(serviceID, iid, out);
    }

    std::map<uint32, int> mLookups;
};

// Installs a counting framework for the test and leaves every accessor null.
class Accessors : public ::testing::Test
{
protected:
    Accessors() { cHBFramework::sSetFrameWork(&mFramework); }
    ~Accessors() override
    {
        // Services come off newest first while the framework is still alive, and mServices keeps
        // its references until after this body.
        for (auto service = mServices.rbegin(); service != mServices.rend(); ++service)
            mFramework.RemoveSystemService(*service);
        cHBFramework::sSetFrameWork(nullptr);
        WL::OnCityShutdown();
        // OnCityDestroy clears the pointer only for the city it is given, so the current one is
        // handed back to it.
        WL::OnCityDestroy(WL::spCity);
        WL::OnView3DShutdown();
        // The shutdown calls above do not cover these, and OnAppInit1 leaves some of them alone
        // when a service is absent, so leftovers would reach the next test.
        WL::spWinVQMApp = nullptr;
        WL::spCommandServer = nullptr;
        WL::spGS = nullptr;
        WL::spGS2 = nullptr;
        WL::spGDriver = nullptr;
        WL::spRM = nullptr;
        WL::spSS = nullptr;
        WL::spMS = nullptr;
        WL::spMS2 = nullptr;
        WL::spTextureBindingFactory = nullptr;
    }

    template <class Service> Service* Add(Service* service)
    {
        // The fixture's own reference keeps the returned pointer good until the test is over,
        // whatever the framework holds.
        mServices.emplace_back(service);
        EXPECT_TRUE(mFramework.AddSystemService(service));
        return service;
    }

    cCountingFramework mFramework;
    std::vector<cJXAutoRefCount<cIHBSystemService>> mServices;
};

void ExpectCityPointersNull()
{
#define WL_EXPECT_NULL(type, pointer, accessor) EXPECT_EQ(WL::pointer, nullptr) << #pointer;
    // The list macro expands the check once for each city component, so a component added to the
    // list is checked here without further work.
    WL_CITY_COMPONENTS(WL_EXPECT_NULL)
#undef WL_EXPECT_NULL
}
} // namespace

TEST_F(Accessors, CityPointersLiveFromInitialisationToShutdown)
{
    EXPECT_EQ(WL::NetworkManager(), nullptr);
    EXPECT_EQ(WL::TerrainView(), nullptr);

    cFakeCity city;
    city.mTerrain.mpView = StandIn<cITRNTerrainView>(0);
    city.mpBudgetSimulator = StandIn<cIVQMBudgetSimulator>(1);
    WL::OnCityCreate(&city);
    EXPECT_EQ(WL::spCity, &city);
    // Creation stores the city alone; its components are fetched by OnCityInit.
    ExpectCityPointersNull();

    ASSERT_TRUE(WL::OnCityInit());
// Equality by itself would also pass if both sides were null, so the pointer is first checked to
// be set. The cast turns the accessor's result into the pointer's declared type before comparing.
#define WL_EXPECT_FROM_CITY(type, pointer, accessor)                                                         \
    EXPECT_NE(WL::pointer, nullptr) << #pointer;                                                             \
    EXPECT_EQ(WL::pointer, static_cast<type*>(city.accessor())) << #pointer;
    WL_CITY_COMPONENTS(WL_EXPECT_FROM_CITY)
#undef WL_EXPECT_FROM_CITY
    EXPECT_EQ(WL::spTerrain, &city.mTerrain);
    // Both name the same terrain; the cast matters because an interface can sit at another address
    // inside the object.
    EXPECT_EQ(WL::spTerrainMap, static_cast<cITRNTerrainMap*>(WL::spTerrain));
    EXPECT_EQ(WL::Terrain(), WL::spTerrain);
    EXPECT_EQ(WL::TerrainView(), city.mTerrain.mpView);
    EXPECT_EQ(WL::NetworkManager(), city.mpNetworkManager);

    ASSERT_TRUE(WL::OnCityShutdown());
    ExpectCityPointersNull();
    EXPECT_EQ(WL::TerrainView(), nullptr);
    EXPECT_EQ(WL::City(), &city);

    cFakeCity other;
    WL::OnCityDestroy(&other);
    EXPECT_EQ(WL::spCity, &city);
    WL::OnCityDestroy(&city);
    EXPECT_EQ(WL::spCity, nullptr);
}

TEST_F(Accessors, ViewPointersNeedTheGameWindow)
{
    cFakeGameWindow window;
    cIVQMView3DWin* created = StandIn<cIVQMView3DWin>(5);
    WL::OnView3DCreate(created);
    // Fails without a game window and leaves the pointer from OnView3DCreate as it was.
    EXPECT_FALSE(WL::OnView3DInit());
    EXPECT_EQ(WL::spView3D, created);
    EXPECT_EQ(WL::spView3DWin, nullptr);
    EXPECT_EQ(WL::spRenderer, nullptr);

    WL::spWinVQMApp = &window;
    ASSERT_TRUE(WL::OnView3DInit());
    // Init takes the view from the window, replacing the pointer given at creation.
    EXPECT_EQ(WL::spView3D, &window.mView);
    EXPECT_EQ(WL::spView3DWin, window.mView.AsIHBWin());
    EXPECT_EQ(WL::spRenderer, &window.mView.mRenderer);
    EXPECT_EQ(WL::ViewUtilities(), window.mView.mRenderer.GetViewUtilities());
    EXPECT_EQ(WL::spLightingManager, window.mView.mRenderer.GetLightingManager());
    EXPECT_EQ(WL::ViewManager(), window.mView.GetViewManager());

    ASSERT_TRUE(WL::OnView3DShutdown());
    EXPECT_EQ(WL::spView3D, nullptr);
    EXPECT_EQ(WL::spView3DWin, nullptr);
    EXPECT_EQ(WL::spRenderer, nullptr);
    EXPECT_EQ(WL::spViewUtilities, nullptr);
    EXPECT_EQ(WL::spLightingManager, nullptr);
    EXPECT_EQ(WL::ViewManager(), nullptr);
}

TEST_F(Accessors, ServicesFoundOnlyKeepTheirValueWhenAbsent)
{
    cIHBPersistResourceManager* oldRM = StandIn<cIHBPersistResourceManager>(6);
    cIHBSndSys* oldSS = StandIn<cIHBSndSys>(7);
    cIHBMessageServer* oldMS = StandIn<cIHBMessageServer>(8);
    cIHBMessageServer2* oldMS2 = StandIn<cIHBMessageServer2>(9);
    cIQ3DTextureBindingFactory* oldFactory = StandIn<cIQ3DTextureBindingFactory>(10);
    // Five pointers that must survive a failed lookup, and then four that must not. All start
    // non-null, so a cleared one can be told from one left alone.
    WL::spRM = oldRM;
    WL::spSS = oldSS;
    WL::spMS = oldMS;
    WL::spMS2 = oldMS2;
    WL::spTextureBindingFactory = oldFactory;
    WL::spGS = StandIn<cIHBGraphicSystem>(11);
    WL::spGS2 = StandIn<cIHBGraphicSystem2>(13);
    WL::spGDriver = StandIn<cIHBGDriver>(14);
    WL::spCommandServer = StandIn<cIHBCommandServer>(12);

    // None of these services is registered yet, so the lookups fail, and the call still reports
    // success.
    ASSERT_TRUE(WL::OnAppInit1());
    EXPECT_EQ(WL::spRM, oldRM);
    EXPECT_EQ(WL::spSS, oldSS);
    EXPECT_EQ(WL::spMS, oldMS);
    EXPECT_EQ(WL::spMS2, oldMS2);
    EXPECT_EQ(WL::spTextureBindingFactory, oldFactory);
    // These are written whether found or not: the graphics driver goes
    // with the graphics system.
    EXPECT_EQ(WL::spGS, nullptr);
    EXPECT_EQ(WL::spGS2, nullptr);
    EXPECT_EQ(WL::spGDriver, nullptr);
    EXPECT_EQ(WL::spCommandServer, nullptr);

    cHBPersistResourceManager* resources = Add(new cHBPersistResourceManager);
    cFakeSndSys* sound = Add(new cFakeSndSys);
    cHBMessageServer* server = Add(new cHBMessageServer);
    cHBMessageServer2* server2 = Add(new cHBMessageServer2);
    auto* factory = Add(new cQ3DTextureBindingFactory);
    // With the services registered, the same call now overwrites the old values.
    ASSERT_TRUE(WL::OnAppInit1());
    EXPECT_EQ(WL::spRM, static_cast<cIHBPersistResourceManager*>(resources));
    EXPECT_EQ(WL::RM(), WL::spRM);
    EXPECT_EQ(WL::spSS, static_cast<cIHBSndSys*>(sound));
    EXPECT_EQ(WL::SS(), WL::spSS);
    EXPECT_EQ(WL::spMS, static_cast<cIHBMessageServer*>(server));
    EXPECT_EQ(WL::spMS2, static_cast<cIHBMessageServer2*>(server2));
    EXPECT_EQ(WL::spTextureBindingFactory, static_cast<cIQ3DTextureBindingFactory*>(factory));
}

TEST_F(Accessors, ShortcutsKeepWhatTheyFindAndLookAgainForWhatTheyDoNot)
{
    for (int call = 0; call < 3; ++call)
    {
        EXPECT_EQ(JX::TS(), nullptr);
        EXPECT_EQ(JX::SS(), nullptr);
    }
    // Three calls, three lookups: a miss is not remembered, so a service added later can still be
    // found.
    EXPECT_EQ(mFramework.mLookups[cIHBTestService::kServiceID], 3);
    EXPECT_EQ(mFramework.mLookups[cIHBSndSys::kServiceID], 3);

    cFakeSndSys* sound = Add(new cFakeSndSys);
    for (int call = 0; call < 3; ++call)
        EXPECT_EQ(JX::SS(), static_cast<cIHBSndSys*>(sound));
    // 3 misses and 1 hit make 4; the second and third of these calls use the kept pointer.
    EXPECT_EQ(mFramework.mLookups[cIHBSndSys::kServiceID], 4);

    // Lookups of the game's own services are never kept.
    auto* ticks = Add(new cFakeAnimationTicks);
    EXPECT_EQ(WL::ATM(), static_cast<cIVQMAnimationTickManager*>(ticks));
    EXPECT_EQ(WL::ATM(), static_cast<cIVQMAnimationTickManager*>(ticks));
    EXPECT_EQ(mFramework.mLookups[cIVQMAnimationTickManager::kServiceID], 2);
    EXPECT_EQ(WL::LYRA(), nullptr);
    EXPECT_EQ(WL::LYRA(), nullptr);
    EXPECT_EQ(mFramework.mLookups[cIVQMLYRAEvents::kServiceID], 2);

    // What was found in one framework is forgotten when it goes.
    cHBFramework::sSetFrameWork(nullptr);
    // No framework means null and no counted lookup; the kept pointer is gone too, so the same
    // service takes a fifth lookup once the framework is back.
    EXPECT_EQ(JX::SS(), nullptr);
    cHBFramework::sSetFrameWork(&mFramework);
    EXPECT_EQ(JX::SS(), static_cast<cIHBSndSys*>(sound));
    EXPECT_EQ(mFramework.mLookups[cIHBSndSys::kServiceID], 5);
}

TEST_F(Accessors, FolderShortcutsNeedTheFileSystem)
{
    cJXString folder("unchanged");
    EXPECT_FALSE(JX::ADir(folder));
    EXPECT_FALSE(JX::DDir(folder));
    WL::AppDirectory(folder);
    WL::DataDirectory(folder);
    WL::PluginDirectory(folder);
    WL::UserDataDirectory(folder);
    // One check covers all six calls: the text starts out non-empty, so a call that cleared or
    // replaced it would show.
    EXPECT_STREQ(folder.ToChar(), "unchanged");
}
