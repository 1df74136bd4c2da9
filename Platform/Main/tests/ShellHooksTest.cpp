/*
 * Checks that a window's close request goes through the registered quit command while a city is
 * open, and otherwise ends the framework directly. The fixture publishes its own application,
 * command server and hooks through process-wide pointers, which the code under test reads. Edge
 * scrolling is checked against the application's preferences in both directions.
 */
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/tests/CommandLog.h"
#include "Platform/Events/SDLHandleEvent.h"
#include "Platform/Main/cVQMShellHooks.h"
#include "VQM000App/App/cVQMApp.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
class cGameApp : public cVQMApp
{
public:
    // Sets the inherited state directly, so a test can pose as an open city without starting a
    // game.
    void SetState(int32 state) { mAppState = state; }
};

class ShellHooks : public ::testing::Test
{
protected:
    ShellHooks()
    {
        mServer->SetCommandDispatcher(&mDispatcher);
        mServer->Init();
        WL::spVQM = mApp.get();
        WL::spCommandServer = mServer;
        MacSetShellHooks(&mHooks);
    }
    ~ShellHooks() override
    {
        // The hooks, server and application die with the fixture, so the global pointers are
        // cleared first; otherwise they would dangle into the next test.
        MacSetShellHooks(nullptr);
        WL::spCommandServer = nullptr;
        WL::spVQM = nullptr;
        mServer->Shutdown();
    }

    // Whether the window's close request ended the framework at once.
    bool CloseEndsFramework()
    {
        // A new framework for each call keeps an earlier quit from showing in a later check.
        cHBFramework framework;
        MacRequestQuit(&framework);
        return framework.IsQuitting();
    }

    // Declared before the server, which is given its address, so it is destroyed after it.
    cCommandLog mDispatcher;
    cJXAutoRefCount<cHBCommandServer> mServer{new cHBCommandServer};
    std::unique_ptr<cGameApp> mApp = std::make_unique<cGameApp>();
    cVQMShellHooks mHooks;
};

TEST_F(ShellHooks, ARunningGameQuitsThroughItsCommandAndNothingElseIsLost)
{
    // No game open: straight to the framework.
    EXPECT_TRUE(CloseEndsFramework());
    // A game open but no quit command anywhere.
    mApp->SetState(cIVQMApp::kStateCity);
    EXPECT_TRUE(CloseEndsFramework());
    WL::spCommandServer = nullptr;
    EXPECT_TRUE(CloseEndsFramework());
    EXPECT_TRUE(mDispatcher.mCommands.empty());

    WL::spCommandServer = mServer;
    cIHBCommandServer::cHBCommandInfo quit[] = {{cVQMShellHooks::kQuitGameCommand, "QuitGame", nullptr}};
    ASSERT_TRUE(mServer->RegisterCommands(quit, 1));
    EXPECT_FALSE(CloseEndsFramework());
    EXPECT_EQ(mDispatcher.mCommands, std::vector<uint32>{cVQMShellHooks::kQuitGameCommand});
}

TEST_F(ShellHooks, EdgeScrollingIsTheApplicationPreference)
{
    mApp->GetPreferences()->mbEdgeScrolling = 1;
    EXPECT_TRUE(mHooks.GetEdgeScrolling());
    mHooks.SetEdgeScrolling(false);
    EXPECT_EQ(mApp->GetPreferences()->mbEdgeScrolling, 0);
    WL::spVQM = nullptr;
    EXPECT_FALSE(mHooks.GetEdgeScrolling());
}
} // namespace
