/*
 * Gives a test suite a fixture in which layouts from written packages run with real services. The
 * data folder is copied once per suite, while each test starts its own framework, opens the
 * packages and sets the WL globals to its own objects. A test puts its player's actions in mPlay,
 * which the window manager's turn hook calls with the modal window, and Click serves those
 * actions. TearDown takes down the globals, the registry, the directors and the packages in that
 * order. The second fixture wraps the first with one more COM director.
 */
#pragma once
#include "HBFrame/Game/HBScript/cHBScriptCOMDirector.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptCOMDirector.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptService.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawCOMDirector.h"
#include "HBFrame/HBWin/Window/cHBWinCOMDirector.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/cHBResManCOMDirector.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/cPVCOMDirector.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/tests/OnceWrittenDataFolder.h"
#include "Platform/StarterData/tests/ScreenGraphicSystem.h"
#include "Platform/StarterData/tests/StarterDataTestFolders.h"
#include "VQM000App/App/cVQMScriptedWindowCOMDirector.h"
#include "VQMLib/Lua/cVQMScriptServiceResourceFactory.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMLib/tests/Windows/ModalWinMgr.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A package of the generated folder under the real layout interpreter, the
// real controls, the real picture reader and a window manager whose modal
// runs the test plays; the
// folder is written under a name of the suite's own (tSuite::kSuffix) and
// the packages tSuite::kPackages are open.
template <class tSuite> class tWrittenLayouts : public ::testing::Test
{
protected:
    // The folder is copied once for the suite, before any test's framework
    // is installed.
    static void SetUpTestSuite() { sWritten = cOnceWrittenDataFolder::CopyInto(Parent(), sFailure); }
    // A folder of the process's own: the suite's tests may run at once, each
    // in a process that writes its folder.
    static std::filesystem::path Parent()
    {
        return std::filesystem::path(kWrittenDataFolder + std::string(tSuite::kSuffix) + "-" +
                                     std::to_string(getpid()));
    }
    static void TearDownTestSuite()
    {
        // With an error code, a folder that cannot be removed does not throw out of the tear-down.
        std::error_code error;
        std::filesystem::remove_all(Parent(), error);
    }

    void SetUp() override
    {
        // The copy is made outside any test, so its failure is reported here, by each test that
        // needed it.
        ASSERT_TRUE(sWritten) << sFailure;
        for (cIHBSystemService* service :
             std::initializer_list<cIHBSystemService*>{mMessages, mGraphics, mManager, mControls, mResources})
            ASSERT_TRUE(mRunning.Start(service));
        mControls->SetSystemFont(0x68963C4C, mFont);
        mControls->SetSystemFont(0x68963C54, mFont);
        // The layouts' pictures load through the game's picture reader.
        ASSERT_TRUE(
            mResources->RegisterObjectFactory(cHBPictavoFactory::kCLSID, cWLBuffer::kImageResourceType,
                                              cJXAutoRefCount<cHBPictavoFactory>(new cHBPictavoFactory)));
        for (const char* name : tSuite::kPackages)
        {
            const std::filesystem::path path = Parent() / GameDataFolder::kFolderName / name;
            cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
            ASSERT_TRUE(package->Init() && package->SetPath(cJXString(path.c_str())) &&
                        package->Open(true, false))
                << path;
            // Only a package that opened is registered and kept, so TearDown can close the whole
            // list even when SetUp stopped halfway.
            mResources->RegisterDBSegment(*package);
            mPackages.push_back(package);
        }
        // The directors come before RealInit, and the script service is asked for by class ID only
        // after it.
        for (cJXCOMDllDirector* director : Directors())
            JXGetCOMDllDirector()->AddDirector(director);
        // The assignment inside the check is meant: TearDown runs even after a failed SetUp and
        // shuts the registry down only if this succeeded.
        ASSERT_TRUE(mbRegistryStarted = mRunning->GetCOMObject()->RealInit());
        cJXAutoRefCount<cIHBSystemService> scripts;
        ASSERT_TRUE(mRunning->GetCOMObject()->GetClassObject(
            cHBUIScriptService::kCLSID, cIHBSystemService::kIID, scripts.AsPPVoidParam()));
        ASSERT_TRUE(mRunning.Start(scripts));
        // The WL globals point at this test's objects, so TearDown must clear them before those
        // objects go.
        WL::spRM = mResources;
        ASSERT_TRUE(cVQMScriptServiceResourceFactory::InstallInUIScriptService());
        mMain = mManager->GetMainWindow();
        ASSERT_NE(mMain, nullptr);
        mMain->SetArea(0, 0, 800, 600);
        WL::spWinVQMAppWin = mMain;
        WL::spPreferences = &mPreferences;
        mManager->mOnTurn = [this](cIHBWin& window, int turn)
        {
            // The play runs on turn 0 alone, so a modal run that lasts several turns does not
            // repeat it. An empty mPlay is skipped.
            if (turn == 0 && mPlay)
                mPlay(window);
            // Handled on every turn and after the play, so that what a click posted is dealt with
            // in the same turn.
            mManager->ProcessPostedMessages();
        };
    }
    void TearDown() override
    {
        WL::spWinVQMAppWin = nullptr;
        WL::spPreferences = nullptr;
        WL::spRM = nullptr;
        // The registry is shut down while its directors are still listed, the reverse of SetUp.
        if (mbRegistryStarted)
            mRunning->GetCOMObject()->RealShutdown();
        for (cJXCOMDllDirector* director : Directors())
            JXGetCOMDllDirector()->RemoveDirector(director);
        for (const cJXAutoRefCount<cHBDBSegmentPackedFile>& package : mPackages)
        {
            mResources->UnregisterDBSegment(*package);
            package->Close();
            package->Shutdown();
        }
    }

    // SetUp adds this list and TearDown removes it, so a director added here is covered at both
    // ends.
    static std::vector<cJXCOMDllDirector*> Directors()
    {
        return {GetHBScriptCOMDirector(),  GetHBUIScriptCOMDllDirector(), GetHBWinCOMDllDirector(),
                GetHBDrawCOMDllDirector(), GetHBResManCOMDirector(),      GetPictavoCOMDllDirector()};
    }

    // Presses and releases the mouse in the middle of a control of the
    // prompt, as the player does.
    static void Click(cIHBWin& window, uint32 control)
    {
        // The search goes through nested children, since a layout may hold its buttons inside
        // other windows. A missing control fails the test and leaves this function only, so the
        // caller goes on.
        cIHBWin* button = window.GetChildWindowFromIDRecursive(control);
        ASSERT_NE(button, nullptr) << control;
        for (uint32 type : {uint32(cHBMessage::MouseDownL), uint32(cHBMessage::MouseUpL)})
        {
            // The point is relative to the button itself: one of 80 by 20 is pressed at 40, 10.
            // The message goes straight to the button.
            cHBMessage press = cHBMessage::Mouse(type, button->GetW() / 2, button->GetH() / 2, 0);
            button->DoMessage(press);
        }
    }

    // Declared first and so destroyed last, after the references to the services that were started
    // in it.
    TestFramework mRunning;
    cJXAutoRefCount<cHBMessageServer> mMessages{new cHBMessageServer};
    cJXAutoRefCount<cScreenGraphicSystem> mGraphics{new cScreenGraphicSystem};
    cJXAutoRefCount<cModalWinMgr> mManager{new cModalWinMgr};
    cJXAutoRefCount<cHBWinCtrlMgr> mControls{new cHBWinCtrlMgr};
    cJXAutoRefCount<cIHBFont> mFont{new cFixedAdvanceFont(8, 10)};
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    std::vector<cJXAutoRefCount<cHBDBSegmentPackedFile>> mPackages;
    VQMPreferences mPreferences;
    cIHBWin* mMain = nullptr;
    bool mbRegistryStarted = false;
    std::function<void(cIHBWin&)> mPlay;
    // Static members of a template exist once per tSuite, so two suites in one process do not
    // share their result.
    static inline bool sWritten = false;
    static inline std::string sFailure;
};

// The same with the game's own window classes registered, for layouts that
// make them.
template <class tSuite> class tWrittenGameLayouts : public tWrittenLayouts<tSuite>
{
protected:
    void SetUp() override
    {
        // Added ahead of the base SetUp because that one calls RealInit.
        JXGetCOMDllDirector()->AddDirector(VQMGetVQMScriptedWindowCOMDirector());
        tWrittenLayouts<tSuite>::SetUp();
    }
    void TearDown() override
    {
        // The base shuts the registry down first, and only then does the extra director go.
        tWrittenLayouts<tSuite>::TearDown();
        JXGetCOMDllDirector()->RemoveDirector(VQMGetVQMScriptedWindowCOMDirector());
    }
};
