// The city view on a real display: SDL's mouse events go through the event
// pump, the canvas and the window manager to the view and its tools.
#include "HBFrame/Graphic/KorGLDriverDX7/tests/RealDisplay.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "Platform/Events/cSDLEventPump.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "Platform/Tools/tests/ScratchFolder.h"
#include "VQM000App/CityView/Window/cVQMView3DWin.h"
#include "VQM000App/CityView/Window/cVQMViewInputControlCityScroll.h"
#include "VQM000App/tests/CityView/RecordingViewControl.h"
#include "VQM000App/tests/display/ScreenPathServices.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Drives a real view window inside a main window with synthetic mouse buttons. SetUp builds the
// chain from the screen services down to the view, the helpers push recording tools and events
// through it, and TearDown takes it apart from the view upwards.
class View3DWinOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before anything starts, so that code which looks up XDG_CONFIG_HOME finds the
        // scratch folder and not the user's own settings.
        mEnvironment.Set("XDG_CONFIG_HOME", mFolder.Path().c_str());
        if (const std::string missing = MissingRealDisplay(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_EQ(MacDisplay::Initialize(), 0);
        ASSERT_TRUE(mScreen.Start(mFramework));
        WL::spMS2 = mScreen.mServer2;
        mMain = new cHBWin;
        mMain->SetArea(0, 0, 800, 600);
        mScreen.mWindows->SetMainWin(mMain);
        // The application's own view, as its city screen makes it.
        *reinterpret_cast<cIHBWin**>(mViewWindow.AsPPVoidParam()) = VQMNewView3DWin();
        // mView and mViewWindow are two interfaces of one object, each holding its own reference,
        // so both must be let go in TearDown.
        ASSERT_TRUE(mViewWindow->QueryInterface(cIVQMView3DWin::kIID, mView.AsPPVoidParam()));
        ASSERT_TRUE(mMain->ChildAdd(mViewWindow));
        mViewWindow->ShowWindow();
        // Offset, so that window coordinates differ from the screen's.
        mViewWindow->SetArea(100, 50, 800, 600);
        DrainEvents();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after SetUp has skipped or failed an assertion, so the
        // main window may not exist yet.
        if (mMain)
            mMain->ChildDeleteAll();
        mView = nullptr;
        mViewWindow = nullptr;
        mControls.clear();
        WL::spMS2 = nullptr;
        mScreen.Stop(mFramework);
    }

    void DrainEvents()
    {
        for (int i = 0; i < 4; ++i)
        {
            mPump.PumpEvents(mFramework.operator->());
            mScreen.mWindows->OnTick(1);
        }
    }
    void PushButton(uint32 type, uint8 button, int32 x, int32 y)
    {
        // A failed assertion leaves only this helper: the events are not drained, but the calling
        // test runs on.
        ASSERT_TRUE(PushMouseButton(type, button, x, y));
        DrainEvents();
    }
    cRecordingViewControl* PushTool(const char* name)
    {
        auto* control = new cRecordingViewControl(name, mLog);
        // Keeps a reference for the fixture, so the raw pointer handed back stays valid until
        // TearDown clears the list.
        mControls.emplace_back(control);
        mView->SetCurrentViewInputControl(control, cIVQMView3DWin::kPushControl);
        return control;
    }

    // Members are destroyed in reverse order, so the environment setting goes before the folder it
    // names, and the controls go before the log they write to.
    ScratchFolder mFolder;
    ScopedEnvironment mEnvironment;
    TestFramework mFramework;
    cScreenPathServices mScreen;
    cSDLEventPump mPump;
    cJXAutoRefCount<cHBWin> mMain;
    cJXAutoRefCount<cIHBWin> mViewWindow;
    cJXAutoRefCount<cIVQMView3DWin> mView;
    std::vector<std::string> mLog;
    std::vector<cJXAutoRefCount<cRecordingViewControl>> mControls;
};

TEST_F(View3DWinOnScreen, ALeftClickReachesTheTopToolAtWindowCoordinates)
{
    cRecordingViewControl* tool = PushTool("tool");
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 150, 120);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 150, 120);
    EXPECT_NE(std::find(mLog.begin(), mLog.end(), "tool OnMouseDownL"), mLog.end());
    // The view starts at (100, 50), so screen point (150, 120) becomes 150 - 100 = 50 and 120 - 50
    // = 70.
    EXPECT_EQ(tool->mLastX, 50);
    EXPECT_EQ(tool->mLastZ, 70);
}

TEST_F(View3DWinOnScreen, AnUnconsumedRightPressPushesTheCityScrollControl)
{
    cRecordingViewControl* tool = PushTool("tool");
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 300);
    cIVQMViewInputControl* top = mView->GetCurrentViewInputControl();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetID(), cVQMViewInputControlCityScroll::kToolID);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 300, 300);
    // Releasing the button takes the scroll control off again, which leaves the very tool that was
    // pushed before it.
    EXPECT_EQ(mView->GetCurrentViewInputControl(), tool);
}
} // namespace
