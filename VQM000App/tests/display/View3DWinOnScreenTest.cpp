// The city view on a real display: SDL's mouse events go through the event
// pump, the canvas and the window manager to the view and its tools.
#include "HBFrame/Graphic/HBDraw/cHBDrawSystem.h"
#include "HBFrame/Graphic/KorGL/cHBCanvasW32.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicSystemW32.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/RealDisplay.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/ScreenPathWindow.h"
#include "HBFrame/HBWin/HBWinSDL/cHBWinMgrW32.h"
#include "HBFrame/HBWin/cHBWin.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "Platform/Events/cSDLEventPump.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "Platform/Tools/tests/ScratchFolder.h"
#include "VQM000App/cVQMView3DWin.h"
#include "VQM000App/cVQMViewInputControlCityScroll.h"
#include "VQM000App/tests/RecordingViewControl.h"
#include "VQMLib/WLAccessors.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class View3DWinOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mEnvironment.Set("XDG_CONFIG_HOME", mFolder.Path().c_str());
        if (const std::string missing = MissingRealDisplay(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_EQ(MacDisplay::Initialize(), 0);
        ASSERT_TRUE(mFramework.Start(mServer2));
        ASSERT_TRUE(mFramework.Start(mServer));
        ASSERT_TRUE(mFramework.Start(mDrawSystem));
        ASSERT_TRUE(OpenScreenPathWindow(mFramework, mGraphicSystem, mDriver, mCanvas));
        ASSERT_TRUE(mFramework.Start(mWindows));
        WL::spMS2 = mServer2;
        mMain = new cHBWin;
        mMain->SetArea(0, 0, 800, 600);
        mWindows->SetMainWin(mMain);
        // The application's own view, as its city screen makes it.
        *reinterpret_cast<cIHBWin**>(mViewWindow.AsPPVoidParam()) = cVQMView3DWin::Create();
        ASSERT_TRUE(mViewWindow->QueryInterface(cIVQMView3DWin::kIID, mView.AsPPVoidParam()));
        ASSERT_TRUE(mMain->ChildAdd(mViewWindow));
        mViewWindow->ShowWindow();
        // Offset, so that window coordinates differ from the screen's.
        mViewWindow->SetArea(100, 50, 800, 600);
        DrainEvents();
    }
    void TearDown() override
    {
        if (mMain)
            mMain->ChildDeleteAll();
        mView = nullptr;
        mViewWindow = nullptr;
        mControls.clear();
        WL::spMS2 = nullptr;
        if (mCanvas->IsInitialized())
        {
            mCanvas->Shutdown();
            mFramework->RemoveSystemService(mCanvas);
        }
    }

    void DrainEvents()
    {
        for (int i = 0; i < 4; ++i)
        {
            mPump.PumpEvents(mFramework.operator->());
            mWindows->OnTick(1);
        }
    }
    void PushButton(uint32 type, uint8 button, int32 x, int32 y)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        DrainEvents();
    }
    cRecordingViewControl* PushTool(const char* name)
    {
        auto* control = new cRecordingViewControl(name, mLog);
        mControls.emplace_back(control);
        mView->SetCurrentViewInputControl(control, cIVQMView3DWin::kPushControl);
        return control;
    }

    ScratchFolder mFolder;
    ScopedEnvironment mEnvironment;
    TestFramework mFramework;
    cJXAutoRefCount<cHBMessageServer2> mServer2{new cHBMessageServer2};
    cJXAutoRefCount<cHBMessageServer> mServer{new cHBMessageServer};
    cJXAutoRefCount<cHBDrawSystem> mDrawSystem{new cHBDrawSystem};
    cJXAutoRefCount<nKGLDX7::cGDriver> mDriver{new nKGLDX7::cGDriver};
    cJXAutoRefCount<cHBCanvasW32> mCanvas{new cHBCanvasW32};
    cJXAutoRefCount<cHBGraphicSystemW32> mGraphicSystem{new cHBGraphicSystemW32};
    cJXAutoRefCount<cHBWinMgrW32> mWindows{new cHBWinMgrW32};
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
    EXPECT_EQ(mView->GetCurrentViewInputControl(), tool);
}
} // namespace
