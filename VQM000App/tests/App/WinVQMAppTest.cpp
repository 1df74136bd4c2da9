/*
 * Tests the main application window: which full-screen child it holds, which keys and cheats it
 * answers and how it counts frames. The screens come from creator functions registered on the
 * class, here replaced by plain test windows, and the key bindings come from a fake resource
 * manager. The fixture registers all of this before the window's Init, which already puts up the
 * splash screen. Much of the state is static or global, so the fixture's destructor puts it back
 * for the next test.
 */
#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "HBFrame/HBWin/Input/cIHBWinKeyAcceleratorRes.h"
#include "HBFrame/HBWin/tests/FakeWinMgr.h"
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/tests/CommandLog.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQM000App/App/cWinVQMApp.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The creator functions take no arguments, so the screens find their window manager through this
// pointer; the fixture sets it before a screen is made.
FakeWinMgr* sScreenManager = nullptr;

// A full-screen screen as the game's panels would make it.
class cTestScreen : public cHBWin
{
public:
    // Without this flag a screen could not become the focus window that the tests look for.
    cTestScreen() : cHBWin(sScreenManager, nullptr) { SetFlag(AcceptFocus, true); }
};

// Both bases declare reference counting. Forwarding it to the window leaves one count for the
// object, whichever interface a caller holds.
class cTestCityView : public cTestScreen, public cNullView3DWin
{
public:
    // Only the city view's interface is answered here, the rest by the window. The cast matters:
    // the two bases lie at different addresses, and a void pointer no longer knows which one it
    // holds.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMView3DWin::kIID)
            return cTestScreen::QueryInterface(iid, out);
        *out = static_cast<cIVQMView3DWin*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cTestScreen::AddRef(); }
    uint32 Release() override { return cTestScreen::Release(); }
    cIHBWin* AsIHBWin() override { return this; }
};

// Returns the window with one reference, which passes to the caller. Each instance is a plain
// function that fits the creator table.
template <class Window> cIHBWin* MakeTestWindow()
{
    cIHBWin* window = new Window;
    window->AddRef();
    return window;
}

int sTimeDisplays = 0;
bool OpenTestTimeDisplay()
{
    ++sTimeDisplays;
    return true;
}

// The global accelerators: F1 down runs command 0x1234.
class cTestAcceleratorResource : public cJXUnknown, public cIHBWinKeyAcceleratorRes
{
public:
    static constexpr uint32 kF1 = 0x70;
    static constexpr uint32 kCommand = 0x1234;

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBWinKeyAcceleratorRes::kIID)
            return cJXUnknown::QueryInterface(iid, out);
        *out = static_cast<cIHBWinKeyAcceleratorRes*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }
    bool RegisterResources(cIHBWinKeyAccelerator* table) override
    {
        // The entry is for the key going down, so letting F1 go finds no match.
        return table->RegisterAccelerator(cIHBWinKeyAccelerator::MakeAcceleratorKey(kF1, 0, true), kCommand);
    }
};

class WinVQMApp : public ::testing::Test
{
protected:
    // The creators, the resource manager and the command server must be in place before the last
    // line, because Init makes the splash screen from them and the bindings are found through
    // them.
    WinVQMApp()
    {
        sScreenManager = &mManager;
        cWinVQMApp::SetWindowCreator(cWinVQMApp::kSplashScreen, &MakeTestWindow<cTestScreen>);
        cWinVQMApp::SetWindowCreator(cWinVQMApp::kCityView, &MakeTestWindow<cTestCityView>);
        cWinVQMApp::SetTimeDisplayOpener(&OpenTestTimeDisplay);
        // The window finds the bindings under this key; without the entry F1 would run nothing.
        mResources->mObjects[{0xA2E3D533, 0x6A231EAA, 0x6A9362F1}] =
            static_cast<cIHBWinKeyAcceleratorRes*>(mBindings);
        WL::spRM = mResources;
        mServer->SetCommandDispatcher(&mDispatcher);
        mServer->Init();
        WL::spCommandServer = mServer;
        mWindow->Init();
    }
    ~WinVQMApp() override
    {
        // The window goes first, while the command server and resource manager it uses are still
        // reachable.
        mWindow->Shutdown();
        mWindow = nullptr;
        WL::spCommandServer = nullptr;
        WL::spRM = nullptr;
        mServer->Shutdown();
        // Clears every kind, including the region screen that one test registers for itself.
        for (int kind = 0; kind < cWinVQMApp::kWindowKindCount; ++kind)
            cWinVQMApp::SetWindowCreator(cWinVQMApp::eWindowKind(kind), nullptr);
        cWinVQMApp::SetTimeDisplayOpener(nullptr);
        sScreenManager = nullptr;
    }

    // A key message that no window handled, as the window manager offers it.
    bool OfferUnhandledKey(uint32 type, uint32 key)
    {
        cHBMessage inner{type, key, 0, 0};
        // The notice carries the address of the inner message as a number. That message lives on
        // the stack, so it is valid only during this call.
        cHBMessage notice{cHBMessage::KeyUnhandled, 0, type, uint64(reinterpret_cast<uintptr_t>(&inner))};
        return mWindow->DoMessage(notice);
    }

    // Declared before the window that points to it, and so destroyed after it.
    FakeWinMgr mManager;
    cJXAutoRefCount<cRecordingResourceManager> mResources{new cRecordingResourceManager};
    cJXAutoRefCount<cTestAcceleratorResource> mBindings{new cTestAcceleratorResource};
    cJXAutoRefCount<cHBCommandServer> mServer{new cHBCommandServer};
    cCommandLog mDispatcher;
    cJXAutoRefCount<cWinVQMApp> mWindow{new cWinVQMApp(nullptr, &mManager)};
};

TEST_F(WinVQMApp, HoldsOneScreenAtATime)
{
    EXPECT_EQ(mWindow->GetChildCount(), 1u); // the splash screen
    // Refused because the splash screen still takes the only place.
    EXPECT_FALSE(mWindow->CreateCityScreen());
    EXPECT_EQ(mWindow->View3D(), nullptr);

    EXPECT_TRUE(mWindow->DestroyCurrentScreen());
    EXPECT_EQ(mWindow->GetChildCount(), 0u);
    EXPECT_FALSE(mWindow->DestroyCurrentScreen());
    EXPECT_TRUE(mWindow->CreateCityScreen());
    ASSERT_NE(mWindow->View3D(), nullptr);
    // The new screen receives the focus without being asked to.
    EXPECT_EQ(mManager.mpFocus, mWindow->View3D()->AsIHBWin());

    EXPECT_TRUE(mWindow->DestroyCurrentScreen());
    EXPECT_EQ(mWindow->View3D(), nullptr);
    // Nothing registered makes the region screen yet.
    EXPECT_FALSE(mWindow->CreateRegionScreen());
    EXPECT_EQ(mWindow->GetChildCount(), 0u);
}

TEST_F(WinVQMApp, TheRegionScreenReplacesTheSplashOnlyOnceItIsMade)
{
    // The splash screen took the focus when it was made, so the manager's focus leads to it.
    cIHBWin* splash = mManager.mpFocus;
    ASSERT_NE(splash, nullptr);
    // No creator is registered for the region screen, so the splash stays and music is not yet
    // allowed.
    EXPECT_FALSE(mWindow->ReplaceWithRegionScreen());
    EXPECT_TRUE(mWindow->ChildExists(splash));
    EXPECT_FALSE(cWinVQMApp::sReadyToHearMusic);

    cWinVQMApp::SetWindowCreator(cWinVQMApp::kRegionScreen, &MakeTestWindow<cTestScreen>);
    EXPECT_TRUE(mWindow->ReplaceWithRegionScreen());
    EXPECT_EQ(mWindow->GetChildCount(), 1u);
    EXPECT_FALSE(mWindow->ChildExists(splash));
    EXPECT_TRUE(cWinVQMApp::sReadyToHearMusic);
    // Static, and not restored by the fixture, so the test puts it back itself.
    cWinVQMApp::sReadyToHearMusic = false;
}

TEST_F(WinVQMApp, UnhandledKeysRunTheirGlobalAcceleratorOnce)
{
    EXPECT_TRUE(OfferUnhandledKey(cHBMessage::KeyDown, cTestAcceleratorResource::kF1));
    EXPECT_FALSE(OfferUnhandledKey(cHBMessage::KeyUp, cTestAcceleratorResource::kF1));
    EXPECT_FALSE(OfferUnhandledKey(cHBMessage::KeyDown, cTestAcceleratorResource::kF1 + 1));
    // One entry after three offers: neither the release nor the neighbouring key ran a command.
    EXPECT_EQ(mDispatcher.mCommands, std::vector<uint32>{cTestAcceleratorResource::kCommand});
}

TEST_F(WinVQMApp, CountsPaintsAndOpensTheTimeDisplayOnItsCheat)
{
    for (int paint = 0; paint < 3; ++paint)
        EXPECT_TRUE(mWindow->HBPaint());
    EXPECT_EQ(mWindow->GetFrameCount(), 3u);
    EXPECT_GT(mWindow->GetFrameRate(), 0.0f);
    EXPECT_EQ(mWindow->GetFPSText().Strlen(), 0u); // "show-fps" is off

    // The counter is shared by all tests, so it starts afresh here.
    sTimeDisplays = 0;
    cHBMessage cheat{cIHBCheatCodeManager::kCheatCodeEnteredMessage, cWinVQMApp::kShowTimeCheat, 0, 0};
    EXPECT_TRUE(mWindow->DoMessage(cheat));
    EXPECT_EQ(sTimeDisplays, 1);
}
} // namespace
