#include "HBFrame/Graphic/KorGLDriverDX7/tests/DriverTest.h"

#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "Platform/DirectX/tests/RecordingGL.h"

void RecordingHost::GetNthMode(int index, int& width, int& height, int& bitsPerPixel)
{
    width = modes[size_t(index)].width;
    height = modes[size_t(index)].height;
    bitsPerPixel = modes[size_t(index)].bitsPerPixel;
}

void RecordingHost::GetWindowMaxSizes(int& width, int& height)
{
    width = maxWindowWidth;
    height = maxWindowHeight;
}

bool RecordingHost::SetupDisplay(bool windowed, int width, int height)
{
    mWorld.width = width;
    mWorld.height = height;
    mWorld.Log("SetupDisplay " + std::to_string(windowed) + " " + std::to_string(width) + "x" +
               std::to_string(height));
    return true;
}

void RecordingHost::GetWindowRect(void*, int32& left, int32& top, int32& right, int32& bottom)
{
    left = top = 0;
    right = mWorld.width;
    bottom = mWorld.height;
}

void RecordingHost::GetClientSize(void*, int32& width, int32& height)
{
    width = mWorld.width;
    height = mWorld.height;
}

HRESULT RecordingHost::CreateContextInfoOnly(cIKGLDX7D3DX** out)
{
    *out = new RecordingContext(mWorld, false);
    (*out)->AddRef();
    return D3D_OK;
}

HRESULT RecordingHost::CreateContext(uint32, bool, bool, void*, int32, int32, int32, int32,
                                     cIKGLDX7D3DX** out)
{
    *out = new RecordingContext(mWorld, true);
    (*out)->AddRef();
    return D3D_OK;
}

cIHBBuffer* RecordingHost::CreateBuffer()
{
    auto* buffer = new cHBBuffer();
    buffer->AddRef();
    return buffer;
}

DriverTest::DriverTest() : mPreviousHost(nKGLDX7::cDriverHost::Use(&mHost)), mDriver(new nKGLDX7::cGDriver())
{
    RecordedCalls().clear();
    MacGL::Use(RecordingTable());
    mDriver->Init();
}

DriverTest::~DriverTest()
{
    mDriver->Shutdown();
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
    ADD_FAILURE() << "no windowed mode " << width << "x" << height;
    return mWorld.Mark();
}

std::vector<std::string> DriverTest::Draws(size_t mark) const
{
    return mWorld.Since(mark, "Draw");
}
