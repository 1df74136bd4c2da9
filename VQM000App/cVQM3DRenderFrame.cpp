// What later parts of the renderer fill in: frame drawing, picking and
// screen shake answer as an empty view does.
#include "VQM000App/cVQM3DRender.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "VQM000App/cVQMCameraControl.h"

bool cVQM3DRender::Draw()
{
    // A nested call is refused before the frame count changes, so one running Draw counts as one
    // frame.
    if (mbDrawing)
        return false;
    mbDrawing = true;
    ++mFrameCount;
    mbDrawing = false;
    return true;
}

bool cVQM3DRender::TakeSnapshot(cIHBBuffer**, bool)
{
    return false;
}

bool cVQM3DRender::TakeSnapshot(cIHBString&, bool)
{
    return false;
}

// Both overloads answer 0, and StopScreenShake reports false for whatever number it is given.
unsigned cVQM3DRender::StartScreenShake(float, float)
{
    return 0;
}

unsigned cVQM3DRender::StartScreenShake(const cVQMShakeDescription&, const cQ3DVector2*)
{
    return 0;
}

bool cVQM3DRender::StopScreenShake(unsigned)
{
    return false;
}

void cVQM3DRender::GetShakeOffsets(float& x, float& y)
{
    // Both outputs are written, so a caller can add them to a position without checking whether a
    // shake is running.
    x = y = 0.0f;
}

void cVQM3DRender::SetViewportClearColor(const float* rgba)
{
    // Four floats are read from the pointer, so it must not be null and must have at least four
    // elements behind it.
    mClearColor = {rgba[0], rgba[1], rgba[2], rgba[3]};
    // Lowered with the new colour, because an earlier hand-over says nothing about the value just
    // stored.
    mbClearColorHandedOver = false;
}

void cVQM3DRender::ClearViewport(bool) {}

void cVQM3DRender::ClearViewportWithSolidColor(const float*, bool, bool) {}

void cVQM3DRender::DrawViewportRectangle(const cJXRect&, const float*, bool, bool) {}

void cVQM3DRender::DrawTexturedViewportRectangle(const cJXRect&, unsigned, float, bool, bool) {}

// The flag pointer is optional. The result is null after the texture overload of
// SetBackgroundPicture, since that one clears the buffer.
cIHBBuffer* cVQM3DRender::GetBackgroundPicture(bool* flag)
{
    if (flag)
        *flag = mbBackgroundFlag;
    return mpBackgroundPicture;
}

// A background is either a buffer or a texture. Setting a buffer zeroes the texture and its size,
// so values from an earlier texture cannot linger beside it.
bool cVQM3DRender::SetBackgroundPicture(cIHBBuffer* buffer, bool flag)
{
    mbBackgroundFlag = flag;
    mpBackgroundPicture = buffer;
    mBackgroundTexture = 0;
    mBackgroundWidth = mBackgroundHeight = 0;
    return true;
}

// The counterpart for textures: the buffer is cleared, and the size is kept exactly as the caller
// gives it.
bool cVQM3DRender::SetBackgroundPicture(unsigned texture, int width, int height, bool flag)
{
    mbBackgroundFlag = flag;
    mpBackgroundPicture = nullptr;
    mBackgroundTexture = texture;
    mBackgroundWidth = width;
    mBackgroundHeight = height;
    return true;
}

// The borrowed flag is lowered before the camera is told to update, so code reached from that
// update already sees the render system as returned. Without a camera control only the flag
// changes.
void cVQM3DRender::ReturnRenderSystem()
{
    mbRenderSystemBorrowed = false;
    if (mpCameraControl)
        mpCameraControl->UpdateCameraPosition(cVQMCameraControl::kReasonTweak);
}

bool cVQM3DRender::PickTerrain(const float*, const float*, float*, bool, bool)
{
    return false;
}

bool cVQM3DRender::PickTerrain(int, int, float*, bool, bool)
{
    return false;
}

bool cVQM3DRender::PickTerrainAlways(const float*, const float*, float*, bool)
{
    return false;
}

bool cVQM3DRender::PickTerrainAlways(int, int, float*, bool)
{
    return false;
}

// The output is nulled even though the call fails, so a caller cannot go on using a pointer left
// from an earlier pick.
bool cVQM3DRender::Pick(int, int, cIVQMOccupantFilter*, cIQ3DModelInstance*& out)
{
    out = nullptr;
    return false;
}

bool cVQM3DRender::Pick(int, int, const float*, const float*, cIVQMOccupantFilter*, cIQ3DModelInstance*& out)
{
    out = nullptr;
    return false;
}

bool cVQM3DRender::GetModelsInVolume(const cQ3DBoundingBox&, cIQ3DModelInstance**, unsigned& count)
{
    // Only the count is written; the caller's array keeps its old contents.
    count = 0;
    return false;
}

bool cVQM3DRender::IsModelVisible(cIQ3DModelInstance*, FrustumType)
{
    return false;
}

bool cVQM3DRender::IsModelVisible(VQM3DGridElement*, FrustumType)
{
    return false;
}
