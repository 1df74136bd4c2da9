/*
 * Runs the driver against recording objects: the host and the OpenGL table are swapped in before
 * Init and taken out after Shutdown, so driver calls in between reach the recorders.
 */
#include "HBFrame/Graphic/KorGLDriverDX7/tests/DriverTest.h"

#include "Platform/DirectX/tests/RecordingGL.h"

DriverTest::DriverTest() : mPreviousHost(nKGLDX7::cDriverHost::Use(&mHost)), mDriver(new nKGLDX7::cGDriver())
{
    RecordedCalls().clear();
    MacGL::Use(RecordingTable());
    mDriver->Init();
}

DriverTest::~DriverTest()
{
    mDriver->Shutdown();
    // The fixture drops its reference while the recording host is still installed; a destructor
    // run by it still finds that host.
    mDriver = nullptr;
    MacGL::Use(MacGLTable{});
    nKGLDX7::cDriverHost::Use(mPreviousHost);
}

size_t DriverTest::SetMode(int width, int height)
{
    const uint32 count = mDriver->CountVideoModes();
    for (uint32 index = 0; index < count; ++index)
    {
        sGDMode mode;
        mDriver->GetVideoModeInfo(index, mode);
        if (!mode.fullScreen && mode.width == width && mode.height == height)
        {
            mDriver->SetVideoMode(int32(index), nullptr, false, false);
            mDriver->Flush();
            return mWorld.Mark();
        }
    }
    // This marks the test as failed but does not stop it, so a mark is still returned.
    ADD_FAILURE() << "no windowed mode " << width << "x" << height;
    return mWorld.Mark();
}

std::vector<std::string> DriverTest::Draws(size_t mark) const
{
    return mWorld.Since(mark, "Draw");
}
