#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicSystem.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/RealDisplay.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/TestVertex.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/cIHBGSnapshotExtension.h"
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

namespace
{
// Offers the driver class as the game's driver director does.
class cDriverDirector : public cJXCOMDllDirector
{
public:
    cDriverDirector() { AddCls(nKGLDX7::cGDriver::kCLSID, &ZADID_CreatecKGLDriverDX7); }
    uint32 GetDirectorID() const override { return 0x7E57D1D7; }
};

void RegisterDriverClass()
{
    static cDriverDirector sDrivers;
    static const bool sRegistered = (JXGetCOMDllDirector()->AddDirector(&sDrivers), true);
    (void)sRegistered;
}

// Green: the emulation feeds a vertex colour's bytes in memory order as red,
// green, blue and alpha, so only a colour with equal red and blue reads the
// same either way.
constexpr uint32 kQuadColour = 0xFF00FF00;
constexpr uint32 kClearColour = 0xFF0000FF;

// The driver as the game gets it: loaded by the graphics system from its
// built-in entries, on the real display and Direct3D emulation.
class OnTheDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mEnvironment.Set("XDG_CONFIG_HOME", mFolder.Path().c_str());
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

    ScratchFolder mFolder;
    ScopedEnvironment mEnvironment;
    TestFramework mFramework;
    cJXAutoRefCount<cHBMessageServer2> mServer{new cHBMessageServer2};
    cJXAutoRefCount<cHBGraphicSystem> mGraphicSystem{new cHBGraphicSystem};
};

TEST_F(OnTheDisplay, AColouredQuadShowsInTheSnapshotOnTheClearColour)
{
    ASSERT_TRUE(mGraphicSystem->LoadAllDrivers());
    cIHBGDriver* driver = mGraphicSystem->GetGDriver();
    ASSERT_NE(driver, nullptr);
    ASSERT_EQ(driver->GetHBCLSID(), cIHBGDriver::kHardwareDriverClassID);
    const int32 mode = WindowedMode(*driver, 800, 600);
    ASSERT_NE(mode, -1);
    driver->SetVideoMode(mode, nullptr, false, false);
    ASSERT_EQ(driver->GetError(), 0u);
    EXPECT_EQ(driver->GetViewport(), (cJXRect{0, 0, 800, 600}));
    driver->Flush();

    driver->ClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    driver->Clear(cIHBGDriver::kClearColor | cIHBGDriver::kClearDepth);
    const TestVertex quad[4] = {{200, 150, 0, kQuadColour},
                                {600, 150, 0, kQuadColour},
                                {600, 450, 0, kQuadColour},
                                {200, 450, 0, kQuadColour}};
    driver->InterleavedArrays(kGDVertexFormatV3F_C4UB, 0, quad);
    driver->DrawArrays(kGDPrimQuads, 0, 4);

    cJXAutoRefCount<cIHBGSnapshotExtension> snapshots;
    ASSERT_TRUE(driver->QueryInterface(cIHBGSnapshotExtension::kIID, snapshots.AsPPVoidParam()));
    cJXAutoRefCount<cHBBuffer> buffer(new cHBBuffer());
    cIHBBuffer* snapshot = snapshots->CopyColorBuffer(0, 0, 800, 600, buffer);
    ASSERT_EQ(snapshot, buffer.operator->());
    EXPECT_EQ(snapshot->GetPixel(400, 300), kQuadColour);
    EXPECT_EQ(snapshot->GetPixel(210, 160), kQuadColour);
    EXPECT_EQ(snapshot->GetPixel(590, 440), kQuadColour);
    EXPECT_EQ(snapshot->GetPixel(100, 100), kClearColour);
    EXPECT_EQ(snapshot->GetPixel(700, 500), kClearColour);
    EXPECT_EQ(snapshot->GetPixel(400, 140), kClearColour);

    driver->Flush();
    EXPECT_EQ(driver->GetError(), 0u);
    driver->SetVideoMode(-1, nullptr, false, false);
}
} // namespace
