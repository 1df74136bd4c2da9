// Camera set-ups and the clearing of the view behind the city.
#include "VQM000App/Renderer/cVQM3DRender.h"

#include "HBFrame/Graphic/cIHBGDriver.h"
#include "Q3DLib/cQ3DCamera.h"
#include "VQM000App/Renderer/VQMDrawContext.h"

#include <algorithm>
#include <cmath>

void cVQM3DRender::Set3DCameraView()
{
    // The remembered view saves repeated set-up. Code that changes the camera or matrices behind
    // its back must first set mCurrentCameraView to kCameraViewNone, as ReturnRenderSystem does,
    // or this call has no effect.
    if (mCurrentCameraView == kCameraView3D)
        return;
    if (VQMDrawContext* context = ActiveDrawContext())
        context->SetCamera(mpCamera);
    if (mpCamera)
        mLastViewState = mpCamera->GetViewState();
    mCurrentCameraView = kCameraView3D;
}

void cVQM3DRender::Set2DCameraView()
{
    if (mCurrentCameraView == kCameraView2D)
        return;
    if (VQMDrawContext* context = ActiveDrawContext())
        context->SetCamera(mpUICamera);
    mCurrentCameraView = kCameraView2D;
}

void cVQM3DRender::SetUICameraView()
{
    if (mCurrentCameraView == kCameraViewUI)
        return;
    // The matrices go straight to the driver, past the draw context, so the context must be told
    // below that the model-view transform is no longer the one it set.
    if (spDriver)
    {
        spDriver->MatrixMode(kGDMatrixProjection);
        spDriver->LoadMatrix(mUIProjectionMatrix.data());
        spDriver->MatrixMode(kGDMatrixModelView);
        spDriver->LoadIdentity();
    }
    if (VQMDrawContext* context = ActiveDrawContext())
        context->SetModelViewTransformChanged();
    mCurrentCameraView = kCameraViewUI;
}

void cVQM3DRender::SetViewportClearColor(const float* rgba)
{
    mClearColor = {rgba[0], rgba[1], rgba[2], rgba[3]};
    // The driver gets the new colour only when the static part is next drawn afresh, because a
    // frame that restores the store does not call HandOverClearColor.
    mbClearColorHandedOver = false;
}

// Whether the ground under the drawn rectangle leaves the city, so that
// something other than terrain shows and the colour must be cleared.
bool cVQM3DRender::ViewReachesOutside() const
{
    // With no projection to judge by, the view counts as reaching outside, which costs a colour
    // clear but leaves no stale pixels.
    if (!mViewUtilities.IsReady())
        return true;
    float corners[4][2] = {};
    mViewUtilities.GetDrawFrustumGroundPlanePositions(corners[0], corners[1], corners[2], corners[3]);
    // Four corners are enough: the city is a rectangle, so if all of them lie in it, so does
    // everything between them. A corner exactly on the border still counts as inside.
    for (const float* corner : corners)
        if (corner[0] < 0 || corner[0] > mCitySizeX || corner[1] < 0 || corner[1] > mCitySizeZ)
            return true;
    return false;
}

void cVQM3DRender::ClearViewport(bool force)
{
    if (!spDriver)
        return;
    if (!HasUsableBackgroundPicture())
        ClearViewportPlain(force);
    else if (mbBackgroundFlag)
        ClearViewportOverGround(force);
    else
        TileBackgroundPicture();
}

void cVQM3DRender::ClearViewportPlain(bool force)
{
    // Where the depth mask also governs clearing, as in OpenGL, a mask left off by earlier drawing
    // would keep the old depths.
    if (VQMDrawContext* context = ActiveDrawContext())
        context->EnableDepthMaskFlag(true);
    uint32 mask = cIHBGDriver::kClearDepth;
    // Colour is left alone when terrain will cover the whole view, unless forced. A transparent
    // background rules the colour clear out even then.
    if ((force || ViewReachesOutside()) && !mbTransparentBackground)
        mask |= cIHBGDriver::kClearColor;
    spDriver->Clear(mask);
}

void cVQM3DRender::ClearViewportWithSolidColor(const float* rgba, bool depth, bool)
{
    if (!spDriver)
        return;
    spDriver->ClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    spDriver->Clear(cIHBGDriver::kClearColor | (depth ? cIHBGDriver::kClearDepth : 0));
    // Puts the regular clear colour back, since HandOverClearColor sends it only once and would
    // not repair the change.
    spDriver->ClearColor(mClearColor.x, mClearColor.y, mClearColor.z, mClearColor.w);
}

void cVQM3DRender::DrawViewportRectangle(const cJXRect& rect, const float* rgba, bool writeDepth,
                                         bool writeColor)
{
    const uint8 color[4] = {ViewportColorByte(rgba[0]), ViewportColorByte(rgba[1]),
                            ViewportColorByte(rgba[2]), ViewportColorByte(rgba[3])};
    // The depth test always passes, so this rectangle covers whatever is there. The textured
    // variant below uses less-or-equal and stays hidden behind nearer things.
    DrawViewportQuad(rect, color, 0, kViewportRectangleDepth, kGDTestAlways, writeDepth, writeColor);
}

void cVQM3DRender::DrawTexturedViewportRectangle(const cJXRect& rect, unsigned texture, float depth,
                                                 bool writeDepth, bool writeColor)
{
    const uint8 white[4] = {255, 255, 255, 255};
    DrawViewportQuad(rect, white, texture, depth, kGDTestLessEqual, writeDepth, writeColor);
}

// A quad over the viewport rectangle through the UI camera.
void cVQM3DRender::DrawViewportQuad(const cJXRect& rect, const uint8* rgba, unsigned texture, float depth,
                                    int depthFunc, bool writeDepth, bool writeColor, const float* texCoordMax)
{
    VQMDrawContext* context = ActiveDrawContext();
    if (!context || rect.IsEmpty())
        return;
    // The UI camera and the states set below stay in force after the call, so a caller that goes
    // on with the city must call Set3DCameraView again.
    SetUICameraView();
    // The test stays on even for rectangles that always pass, because in OpenGL switching it off
    // would also stop depth writes.
    context->EnableDepthTestFlag(true);
    context->SetDepthFunc(depthFunc);
    context->EnableDepthMaskFlag(writeDepth);
    context->EnableColorMaskFlag(writeColor);
    context->EnableBlendStateFlag(false);
    context->EnableTextureStateFlag(texture != 0, 0);
    if (texture)
        context->SetTexture(int(texture), 0);
    const float left = float(rect.left), right = float(rect.right);
    const float top = float(rect.top), bottom = float(rect.bottom);
    // A picture that fills only part of its texture passes smaller limits: 800 of 1024 texels
    // gives u = 0.78125. Without limits the whole texture is used.
    const float u = texCoordMax ? texCoordMax[0] : 1.0f, v = texCoordMax ? texCoordMax[1] : 1.0f;
    // The corners run round the rectangle, as a quad needs. The member order of the vertex must
    // match the format named in the draw call: three floats, four colour bytes, two floats.
    const cViewportQuadVertex corners[4] = {
        {left, top, -depth, {rgba[0], rgba[1], rgba[2], rgba[3]}, 0, 0},
        {right, top, -depth, {rgba[0], rgba[1], rgba[2], rgba[3]}, u, 0},
        {right, bottom, -depth, {rgba[0], rgba[1], rgba[2], rgba[3]}, u, v},
        {left, bottom, -depth, {rgba[0], rgba[1], rgba[2], rgba[3]}, 0, v},
    };
    context->DrawPrims(kGDPrimQuads, kGDVertexFormatV3F_C4UB_T2F, 4, corners);
}

// The byte nearest to 256 v, 256 itself becoming 255.
uint8 cVQM3DRender::ViewportColorByte(float value)
{
    // Clamped before narrowing, because 256 cut to a byte would turn full intensity into 0. So 0.5
    // gives 128, 1.0 gives 255 and negative values give 0.
    return uint8(std::clamp<long>(std::lround(value * 256.0f), 0, 255));
}
