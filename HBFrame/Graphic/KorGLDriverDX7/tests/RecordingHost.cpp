/*
 * Answers the driver's display questions from plain values, so a mode can be set up without a real
 * window. SetupDisplay stores the requested size in the recording world and the window queries
 * read it back, so they follow the latest set-up.
 */
#include "HBFrame/Graphic/KorGLDriverDX7/tests/RecordingHost.h"

#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"

#include <string>

void RecordingHost::GetNthMode(int index, int& width, int& height, int& bitsPerPixel)
{
    // The index is not checked here and must lie between 0 and GetNumModes() - 1.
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
    // The bool is written as 1 or 0, so a windowed 800 by 600 set-up is logged as "SetupDisplay 1
    // 800x600".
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
    // This reference is taken for the caller, who has to release it.
    buffer->AddRef();
    return buffer;
}
