#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicSystem.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/ColorBufferSnapshot.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/RealDisplay.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/sGDMode.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "Platform/Tools/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

// The driver as the game gets it: loaded by the graphics system from its
// built-in entries, on the real display and Direct3D emulation. Skips where
// there is no real display.
class OnTheDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mEnvironment.Set("XDG_CONFIG_HOME", mFolder.Path().c_str());
        // The software rasteriser draws on the calling thread: its worker
        // threads, still winding down at exit, crash the leak checker's scan.
        mEnvironment.Set("LP_NUM_THREADS", "0");
        if (const std::string missing = MissingRealDisplay(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_EQ(MacDisplay::Initialize(), 0);
        RegisterDriverClass();
        mFramework->GetCOMObject()->RealInit();
        ASSERT_TRUE(mFramework.Start(mServer));
        mGraphicSystem->SetDriverSettingsIniFilePath(cJXString((mFolder.Path() + "/missing.ini").c_str()));
    }

    void TearDown() override
    {
        if (mGraphicSystem)
            mGraphicSystem->FreeAllDrivers();
        mFramework->GetCOMObject()->RealShutdown();
    }

    // The first windowed mode of that size; -1 when there is none.
    int32 WindowedMode(cIHBGDriver& driver, int32 width, int32 height)
    {
        for (uint32 index = 0; index < driver.CountVideoModes(); ++index)
        {
            sGDMode mode;
            driver.GetVideoModeInfo(index, mode);
            if (!mode.fullScreen && mode.width == width && mode.height == height)
                return int32(index);
        }
        return -1;
    }

    // The hardware driver in an 800 × 600 window, its first frame begun; null
    // when it cannot be had.
    cIHBGDriver* OpenDriverWindow()
    {
        if (!mGraphicSystem->LoadAllDrivers())
            return nullptr;
        cIHBGDriver* driver = mGraphicSystem->GetGDriver();
        if (!driver || driver->GetHBCLSID() != cIHBGDriver::kHardwareDriverClassID)
            return nullptr;
        const int32 mode = WindowedMode(*driver, 800, 600);
        if (mode == -1)
            return nullptr;
        driver->SetVideoMode(mode, nullptr, false, false);
        driver->Flush();
        return driver->GetError() == 0 ? driver : nullptr;
    }

    // The driver window with the graphic system offered as a framework
    // service first, as the game offers it: the driver makes its snapshots'
    // buffers and binds textures through it. Null when either cannot be had.
    cIHBGDriver* OpenDriverWindowWithGraphicService()
    {
        if (!mFramework->AddSystemService(mGraphicSystem))
            return nullptr;
        mbGraphicSystemOffered = true;
        return OpenDriverWindow();
    }

    // Closes what OpenDriverWindowWithGraphicService opened.
    void CloseDriverWindowWithGraphicService(cIHBGDriver* driver)
    {
        if (driver)
            driver->SetVideoMode(-1, nullptr, false, false);
        if (mbGraphicSystemOffered)
            mFramework->RemoveSystemService(mGraphicSystem);
        mbGraphicSystemOffered = false;
    }

    // The colour buffer as drawn so far, before the frame is presented.
    static cJXAutoRefCount<cHBBuffer> Snapshot(cIHBGDriver& driver, uint32 width, uint32 height)
    {
        return ColorBufferSnapshot(driver, width, height);
    }

    ScratchFolder mFolder;
    ScopedEnvironment mEnvironment;
    TestFramework mFramework;
    cJXAutoRefCount<cHBMessageServer2> mServer{new cHBMessageServer2};
    cJXAutoRefCount<cHBGraphicSystem> mGraphicSystem{new cHBGraphicSystem};

private:
    bool mbGraphicSystemOffered = false;

    // Offers the driver class as the game's driver director does.
    class cDriverDirector : public cJXCOMDllDirector
    {
    public:
        cDriverDirector() { AddCls(nKGLDX7::cGDriver::kCLSID, &ZADID_CreatecKGLDriverDX7); }
        uint32 GetDirectorID() const override { return 0x7E57D1D7; }
    };

    static void RegisterDriverClass()
    {
        static cDriverDirector sDrivers;
        static const bool sRegistered = (JXGetCOMDllDirector()->AddDirector(&sDrivers), true);
        (void)sRegistered;
    }
};
