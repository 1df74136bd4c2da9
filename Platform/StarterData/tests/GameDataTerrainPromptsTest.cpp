// The generated data folder's terrain prompts, built by the UI script
// service from their layouts and answered by clicking their buttons.
#include "Platform/StarterData/GameDataTerrainPrompts.h"
#include "HBFrame/Game/HBScript/cHBScriptCOMDirector.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptCOMDirector.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptService.h"
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/HBWin/cHBWinCOMDirector.h"
#include "HBFrame/HBWin/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/cIHBWinBtn.h"
#include "HBFrame/HBWin/cIHBWinOptGrp.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "Platform/StarterData/GameDataFolder.h"
#include "VQM000App/Terrain/cTRNChangeTerrainUI.h"
#include "VQM000App/Terrain/cTRNEdgeReconcileInformDamage.h"
#include "VQM000App/Terrain/cTRNEdgeReconcileInformMismatch.h"
#include "VQM000App/Terrain/cTRNEdgeReconcileInformNoMismatch.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Windows/ModalWinMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The three edge prompts are answered through the same two button IDs, which lets one table of
// cases drive them all.
constexpr uint32 kAccept = cTRNEdgeReconcilePrompt::kAcceptButtonID;
constexpr uint32 kDecline = cTRNEdgeReconcilePrompt::kDeclineButtonID;

// The generated folder's prompt package under the real layout interpreter,
// the real controls and a window manager whose modal runs the test plays.
class GameDataTerrainPrompts : public ::testing::Test
{
protected:
    // The folder is written once, before any test's framework is installed:
    // its writers use the process's framework when there is one.
    static void SetUpTestSuite()
    {
        // The error_code overloads do not throw, and removing a folder that is not there is no
        // error. The removal clears what an earlier process with the same ID may have left.
        std::error_code error;
        fs::remove_all(Parent(), error);
        fs::create_directories(Parent(), error);
        // A failure is only stored here; each test's SetUp then reports it with its text.
        sWritten = GameDataFolder::Write(Parent().string(), sFailure);
    }
    // A folder of the process's own: the suite's tests may run at once, each
    // in a process that writes its folder.
    static fs::path Parent()
    {
        return fs::path(QM_GAME_WITH_DATA_FOLDER "-terrain-prompts-" + std::to_string(getpid()));
    }
    static void TearDownTestSuite()
    {
        std::error_code error;
        fs::remove_all(Parent(), error);
    }

    void SetUp() override
    {
        // A failed assertion in SetUp skips the test's body, but TearDown still runs, so TearDown
        // has to cope with a fixture that is only partly set up.
        ASSERT_TRUE(sWritten) << sFailure;
        for (cIHBSystemService* service :
             std::initializer_list<cIHBSystemService*>{mMessages, mGraphics, mManager, mControls, mResources})
            ASSERT_TRUE(mRunning.Start(service));
        mControls->SetSystemFont(0x68963C4C, mFont);
        mControls->SetSystemFont(0x68963C54, mFont);
        const fs::path path = Parent() / GameDataFolder::kFolderName / GameDataFolder::kTerrainPromptPackage;
        ASSERT_TRUE(mPackage->Init() && mPackage->SetPath(cJXString(path.c_str())) &&
                    mPackage->Open(true, false));
        // The package is registered once it is open, and TearDown goes the other way: unregister,
        // close, shut down.
        mResources->RegisterDBSegment(*mPackage);
        for (cJXCOMDllDirector* director : Directors())
            JXGetCOMDllDirector()->AddDirector(director);
        // The assignment inside the assertion records whether RealInit succeeded, so that TearDown
        // calls RealShutdown only after a successful start.
        ASSERT_TRUE(mbRegistryStarted = mRunning->GetCOMObject()->RealInit());
        // The script service is made by class ID through the COM object, so it can start only
        // after the directors are added and RealInit has run. The other five services are members
        // and are started directly above.
        cJXAutoRefCount<cIHBSystemService> scripts;
        ASSERT_TRUE(mRunning->GetCOMObject()->GetClassObject(
            cHBUIScriptService::kCLSID, cIHBSystemService::kIID, scripts.AsPPVoidParam()));
        ASSERT_TRUE(mRunning.Start(scripts));
        mMain = mManager->GetMainWindow();
        ASSERT_NE(mMain, nullptr);
        mMain->SetArea(0, 0, 800, 600);
        // These globals point at this fixture's window and preferences, which end with the test,
        // so TearDown must set them back to null.
        WL::spWinVQMAppWin = mMain;
        WL::spPreferences = &mPreferences;
        // A modal run blocks its caller, so the test acts from inside it through this callback.
        // The clicks are played on turn 0 only, once for each run, while posted messages are
        // processed on every turn, on the first one after the clicks.
        mManager->mOnTurn = [this](cIHBWin& window, int turn)
        {
            if (turn == 0 && mPlay)
                mPlay(window);
            mManager->ProcessPostedMessages();
        };
    }
    void TearDown() override
    {
        WL::spWinVQMAppWin = nullptr;
        WL::spPreferences = nullptr;
        if (mbRegistryStarted)
            mRunning->GetCOMObject()->RealShutdown();
        for (cJXCOMDllDirector* director : Directors())
            JXGetCOMDllDirector()->RemoveDirector(director);
        mResources->UnregisterDBSegment(*mPackage);
        mPackage->Close();
        mPackage->Shutdown();
    }

    // SetUp and TearDown both walk this list, so a director added here is also removed again.
    static std::vector<cJXCOMDllDirector*> Directors()
    {
        return {GetHBScriptCOMDirector(), GetHBUIScriptCOMDllDirector(), GetHBWinCOMDllDirector()};
    }

    // Presses and releases the mouse in the middle of a control of the
    // prompt, as the player does.
    static void Click(cIHBWin& window, uint32 control)
    {
        cIHBWin* button = window.GetChildWindowFromIDRecursive(control);
        // A missing control fails the test but returns from Click alone; the lambda that called it
        // carries on with its next step.
        ASSERT_NE(button, nullptr) << control;
        for (uint32 type : {uint32(cHBMessage::MouseDownL), uint32(cHBMessage::MouseUpL)})
        {
            // The point is relative to the button, so one of 80 by 20 is pressed at 40, 10. The
            // message goes straight to the button, without the window manager looking for the
            // window under the mouse.
            cHBMessage press = cHBMessage::Mouse(type, button->GetW() / 2, button->GetH() / 2, 0);
            button->DoMessage(press);
        }
    }

    // Members are destroyed in reverse order, so the framework, declared first, outlives the
    // holders of the services that were started on it.
    TestFramework mRunning;
    cJXAutoRefCount<cHBMessageServer> mMessages{new cHBMessageServer};
    cJXAutoRefCount<cTestGraphicSystem> mGraphics{new cTestGraphicSystem};
    cJXAutoRefCount<cModalWinMgr> mManager{new cModalWinMgr};
    cJXAutoRefCount<cHBWinCtrlMgr> mControls{new cHBWinCtrlMgr};
    cJXAutoRefCount<cIHBFont> mFont{new cFixedAdvanceFont(8, 10)};
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cHBDBSegmentPackedFile> mPackage{new cHBDBSegmentPackedFile};
    VQMPreferences mPreferences;
    cIHBWin* mMain = nullptr;
    bool mbRegistryStarted = false;
    // What a modal run should do on its first turn; when empty, nothing is clicked. A test sets it
    // before opening each prompt, and a lambda that captures locals by reference must not be
    // played after they are gone.
    std::function<void(cIHBWin&)> mPlay;
    static inline bool sWritten = false;
    static inline std::string sFailure;
};

TEST_F(GameDataTerrainPrompts, TheEdgePromptsAnswerTheirButtons)
{
    using tAsk = bool (*)();
    // Each instance of the Ask template is a plain function of the same signature, so prompts of
    // different classes fit in one table.
    const struct
    {
        const char* name;
        tAsk ask;
        uint32 click;
        bool agreed;
    } cases[] = {
        {"mismatch accepted", cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformMismatch>, kAccept, true},
        {"mismatch declined", cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformMismatch>, kDecline, false},
        {"damage accepted", cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformDamage>, kAccept, true},
        {"damage declined", cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformDamage>, kDecline, false},
        {"no mismatch", cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformNoMismatch>, kAccept, true},
    };
    for (const auto& c : cases)
    {
        // This stays 0 if no window reaches the callback, and the comparison with kWindowID then
        // fails.
        uint32 shown = 0;
        mPlay = [&](cIHBWin& window)
        {
            shown = window.GetID();
            Click(window, c.click);
        };
        // Ask returns only when its modal run is over, so the click and the write to shown have
        // both happened by the next line.
        EXPECT_EQ(c.ask(), c.agreed) << c.name;
        EXPECT_EQ(shown, cTRNEdgeReconcilePrompt::kWindowID) << c.name;
        EXPECT_EQ(mMain->GetChildCount(), 0u) << c.name << ": the window is gone";
    }
}

TEST_F(GameDataTerrainPrompts, TheMismatchPromptsCheckBoxTurnsTheQuestionOff)
{
    // The notice starts switched on, so the 0 expected at the end shows that the prompt changed
    // it.
    mPreferences.mApp.mbTerrainEdgeMismatchNotice = 1;
    mPlay = [](cIHBWin& window)
    {
        // The box is clicked first, because the button after it answers the prompt. Declining is
        // used here to show that the box takes effect even when the answer is no.
        Click(window, cTRNEdgeReconcileInformMismatch::kDontAskCheckBoxID);
        Click(window, kDecline);
    };
    EXPECT_FALSE(cTRNEdgeReconcilePrompt::Ask<cTRNEdgeReconcileInformMismatch>());
    EXPECT_EQ(mPreferences.mApp.mbTerrainEdgeMismatchNotice, 0);
}

TEST_F(GameDataTerrainPrompts, TheChangeTerrainDialogOffersItsOptions)
{
    // Option 0 means that no option is clicked before OK. That case expects 0 although choice
    // starts at 7, so the dialog itself must write the first option's value.
    const struct
    {
        const char* name;
        uint32 option;
        int choice;
    } cases[] = {{"the first option", 0, 0}, {"the second option", 2, 7}};
    for (const auto& c : cases)
    {
        mPlay = [&](cIHBWin& window)
        {
            if (c.option != 0)
                Click(window, c.option);
            Click(window, cTRNChangeTerrainUI::kOKButtonID);
        };
        int choice = 7;
        // Each case has a dialog of its own, so an option picked in one cannot carry over to the
        // next.
        const cJXAutoRefCount<cTRNChangeTerrainUI> dialog(new cTRNChangeTerrainUI);
        EXPECT_TRUE(dialog->DoDialog(choice)) << c.name;
        EXPECT_EQ(choice, c.choice) << c.name;
    }
}
} // namespace
