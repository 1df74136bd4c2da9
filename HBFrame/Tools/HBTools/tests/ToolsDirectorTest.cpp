/*
 * Checks that the developer tools exist only once their COM director has joined the root director
 * and been started. StartTools walks through the start-up in order, and two probes then try to
 * create the display window and to open the spy with Shift and Pause. Since the root director is
 * shared by the whole process, TearDown takes the tools director out again.
 */
#include "HBFrame/HBWin/Window/cHBWinCOMDirector.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Tools/HBTools/cHBToolsCOMDirector.h"
#include "HBFrame/Tools/HBTools/cHBWinDebugDisplay.h"
#include "HBFrame/Tools/HBTools/cHBWinProcSpy.h"
#include "HBFrame/Tools/HBTools/cHBWinSpyHotKeyFilter.h"

#include <gtest/gtest.h>

namespace
{
// The developer tools as the game starts them: the director joins the root
// director and starts, and after the application's set-up looks at the
// command line.
struct ToolsDirector : ControlTestBed
{
    void SetUp() override
    {
        // A function's static is initialised once per process, so the window classes are added a
        // single time however many tests run. The comma expression merely supplies the value true.
        static const bool sWindowClassesAdded =
            (JXGetCOMDllDirector()->AddDirector(GetHBWinCOMDllDirector()), true);
        (void)sWindowClassesAdded;
        ControlTestBed::SetUp();
    }
    void TearDown() override
    {
        // Left in place, the director would still be there for later tests, and the one expecting
        // no tools would fail depending on the order of the run.
        if (mbJoined)
            JXGetCOMDllDirector()->RemoveDirector(cHBToolsCOMDirector::Get());
        ControlTestBed::TearDown();
    }
    void StartTools(const char* commandLine)
    {
        // Has to come before PostAppInit, which reads the command line to decide about the spy.
        framework->SetCommandLine(cJXCmdLine(commandLine));
        JXGetCOMDllDirector()->AddDirector(cHBToolsCOMDirector::Get());
        mbJoined = true;
        cHBToolsCOMDirector::Get()->OnStart(registry);
        cHBToolsCOMDirector::Get()->PostAppInit();
    }
    bool MakesTheDisplayWindow()
    {
        cJXAutoRefCount<cIHBWin> window;
        // Both the call's success and a non-null window are required; the reference is dropped on
        // return.
        return registry->GetClassObject(cHBWinDebugDisplay::kCLSID, cIHBWin::kIID, window.AsPPVoidParam()) &&
               window;
    }
    bool ShiftPauseOpensASpy()
    {
        cHBMessage pause{cHBMessage::KeyDown, cHBWinSpyHotKeyFilter::kKeyPause, cHBMessage::kShift, 1};
        // Goes through the window manager, so the spy opens only if a hot-key filter has been
        // installed there.
        windows->ProcessKeyboardMessage(pause);
        return main->GetChildWindowFromID(cHBWinProcSpy::kSpyWindowID) != nullptr;
    }

    bool mbJoined = false;
};

TEST_F(ToolsDirector, WithoutTheDirectorNoToolExists)
{
    EXPECT_FALSE(MakesTheDisplayWindow());
    EXPECT_EQ(JX::RDD(), nullptr);
    EXPECT_FALSE(ShiftPauseOpensASpy());
}

TEST_F(ToolsDirector, StartsTheDisplayAndLeavesTheSpyToItsSwitch)
{
    StartTools("X");
    EXPECT_TRUE(MakesTheDisplayWindow());
    EXPECT_NE(JX::RDD(), nullptr);
    EXPECT_FALSE(ShiftPauseOpensASpy());
}

TEST_F(ToolsDirector, TheSpySwitchInstallsTheHotKey)
{
    StartTools("X -HBSpy");
    EXPECT_TRUE(ShiftPauseOpensASpy());
}
} // namespace
