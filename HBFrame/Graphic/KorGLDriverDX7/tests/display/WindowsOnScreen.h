#pragma once
// The game's screen path on a real display with the window manager and the
// control manager running: windows are drawn into the screen buffer,
// presented through OpenGL and read back.
#include "HBFrame/Graphic/HBDraw/cHBDrawSystem.h"
#include "HBFrame/Graphic/KorGL/cHBCanvasW32.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicSystemW32.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/RealDisplay.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/ScreenPathWindow.h"
#include "HBFrame/HBWin/HBWinSDL/cHBWinMgrW32.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "Platform/Tools/tests/ScratchFolder.h"
#include "Platform/ZTK/MacGL.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

// The real driver, which reads its colour buffer back just before each
// frame is presented.
class cReadBackDriver : public nKGLDX7::cGDriver
{
public:
    void Flush() override
    {
        const cJXRect viewport = GetViewport();
        mWidth = viewport.Width();
        mHeight = viewport.Height();
        mPixels.assign(size_t(mWidth) * size_t(mHeight), 0);
        gl().ReadPixels(0, 0, mWidth, mHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, mPixels.data());
        ++mPresented;
        nKGLDX7::cGDriver::Flush();
    }
    // 0xRRGGBB at a point from the top left; OpenGL's rows run bottom up.
    uint32 RGBAt(int32 x, int32 y) const
    {
        return mPixels[size_t(mHeight - 1 - y) * size_t(mWidth) + size_t(x)] & 0xFFFFFF;
    }
    bool Shows(const cJXRect& area, uint32 rgb) const
    {
        for (int32 y = area.top; y < area.bottom; ++y)
            for (int32 x = area.left; x < area.right; ++x)
                if (RGBAt(x, y) == rgb)
                    return true;
        return false;
    }

    std::vector<uint32> mPixels;
    int32 mWidth = 0;
    int32 mHeight = 0;
    int mPresented = 0;
};

// The services started in an 800 x 600 window; a test adds its windows
// under the main window, which notes what it is sent.
class WindowsOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mEnvironment.Set("XDG_CONFIG_HOME", mFolder.Path().c_str());
        if (const std::string missing = MissingRealDisplay(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
        ASSERT_EQ(MacDisplay::Initialize(), 0);
        AddDirectors();
        JXGetCOMDllDirector()->InitializeCOM(mFramework->GetCOMObject(), cJXString());
        ASSERT_TRUE(mFramework->GetCOMObject()->RealInit());
        StartGraphics();
        StartWindows();
    }

    void TearDown() override
    {
        // The test's windows are shut down while the window manager is
        // there, and SDL's timer thread ends before the manager goes: no
        // caret timer of a window that outlives the test posts to it.
        if (mMain)
            mMain->ChildDeleteAll();
        SDL_QuitSubSystem(SDL_INIT_TIMER);
        if (mCanvas->IsInitialized())
        {
            mCanvas->Shutdown();
            mFramework->RemoveSystemService(mCanvas);
        }
    }

    // The class directors the test needs, added once before the registry
    // starts.
    virtual void AddDirectors() {}

    // The screen path of the game in an 800 x 600 window.
    void StartGraphics()
    {
        ASSERT_TRUE(mFramework.Start(mServer2));
        ASSERT_TRUE(mFramework.Start(mServer));
        ASSERT_TRUE(mFramework.Start(mDrawSystem));
        ASSERT_TRUE(OpenScreenPathWindow(mFramework, mGraphicSystem, mDriver, mCanvas));
        mDriver->Flush();
    }

    // The window manager with a main window that notes what it is sent, and
    // the control manager with a font that fills its glyphs.
    void StartWindows()
    {
        ASSERT_TRUE(mFramework.Start(mWindows));
        ASSERT_TRUE(mFramework.Start(mControls));
        // Windows join the manager that exists when they are made.
        mMain = new cNotedWin;
        mWindows->SetMainWin(mMain);
        mFont->mbFillGlyphs = true;
        for (const int id : {ControlTestBed::kDefaultFontID, ControlTestBed::kFallbackFontID})
            mControls->SetSystemFont(id, mFont);
        mControls->SetFontMapping(ControlTestBed::kDefaultFontID,
                                  cJXAutoRefCount<cIHBString>(new cJXString("main9")));
    }

    void Present()
    {
        mDriver->mPresented = 0;
        ASSERT_TRUE(mGraphicSystem->Draw());
        ASSERT_EQ(mDriver->mPresented, 1);
    }

    void Click(int32 x, int32 y)
    {
        cHBMessage down = cHBMessage::Mouse(cHBMessage::MouseDownL, x, y, cHBMessage::kLeftButton);
        mWindows->ProcessMouseMessage(down);
        cHBMessage up = cHBMessage::Mouse(cHBMessage::MouseUpL, x, y, 0);
        mWindows->ProcessMouseMessage(up);
        mWindows->OnTick(1);
    }

    ScratchFolder mFolder;
    ScopedEnvironment mEnvironment;
    TestFramework mFramework;
    cJXAutoRefCount<cHBMessageServer2> mServer2{new cHBMessageServer2};
    cJXAutoRefCount<cHBMessageServer> mServer{new cHBMessageServer};
    cJXAutoRefCount<cHBDrawSystem> mDrawSystem{new cHBDrawSystem};
    cJXAutoRefCount<cReadBackDriver> mDriver{new cReadBackDriver};
    cJXAutoRefCount<cHBCanvasW32> mCanvas{new cHBCanvasW32};
    cJXAutoRefCount<cHBGraphicSystemW32> mGraphicSystem{new cHBGraphicSystemW32};
    cJXAutoRefCount<cHBWinMgrW32> mWindows{new cHBWinMgrW32};
    cJXAutoRefCount<cHBWinCtrlMgr> mControls{new cHBWinCtrlMgr};
    cJXAutoRefCount<cFixedAdvanceFont> mFont{new cFixedAdvanceFont(8, 10)};
    cJXAutoRefCount<cNotedWin> mMain;
};
