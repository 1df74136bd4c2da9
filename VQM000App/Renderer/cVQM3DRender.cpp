/*
 * Carries the renderer's short operations: lifetime and interface lookup, viewport size, view
 * changes, the fog and lighting switches and the statistics texts. Zoom and rotation requests are
 * not carried out here but passed to the camera control, and they fail while none is set. Turning
 * fog or lighting on or off asks for a full redraw, while a new viewport size is only stored.
 */
#include "VQM000App/Renderer/cVQM3DRender.h"

#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/cIHBGSnapshotExtension.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQMLib/Utility/VQMQuadGrid.h"

#include <cstdio>

cVQM3DRender::cVQM3DRender() : mpDrawContext(std::make_unique<VQMDrawContext>())
{
    mViewUtilities.SetRenderer(this);
}

// Defined here, where VQMQuadGrid is a complete type: the header only declares that class, and the
// unique_ptr member needs the full definition to delete it.
cVQM3DRender::~cVQM3DRender() = default;

bool cVQM3DRender::QueryInterface(uint32 iid, void** out)
{
    // Each base has its own address inside the object, so the cast must come before the pointer is
    // stored as void*. An unknown ID leaves out unwritten.
    if (iid == 1 || iid == cIVQM3DRender::kIID || iid == kCLSID)
        *out = static_cast<cIVQM3DRender*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cIHBSerializable::kIID)
        *out = static_cast<cIHBSerializable*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQM3DRender::AddRef()
{
    return uint32(++mRefCount);
}

uint32 cVQM3DRender::Release()
{
    // The last reference is not counted down before Shutdown, so an AddRef and Release pair made
    // during it goes from 1 to 2 and back and does not delete the object a second time.
    if (mRefCount <= 1)
    {
        Shutdown();
        delete this;
        return 0;
    }
    return uint32(--mRefCount);
}

void cVQM3DRender::GetViewportSize(unsigned& width, unsigned& height)
{
    width = unsigned(mViewportWidth);
    height = unsigned(mViewportHeight);
}

void cVQM3DRender::SetViewportSize(unsigned width, unsigned height)
{
    mViewportWidth = int32(width);
    mViewportHeight = int32(height);
    // Left and top keep their values, so width and height equal the rectangle's extent only while
    // both are 0.
    mViewportRect.right = mViewportWidth;
    mViewportRect.bottom = mViewportHeight;
}

void cVQM3DRender::SetSubpixelImageBias(float x, float y)
{
    mSubpixelBiasX = x;
    mSubpixelBiasY = y;
}

bool cVQM3DRender::SetCameraControl(cVQMCameraControl* control)
{
    mpCameraControl = control;
    // The view utilities take over the new control's camera at once. With null they keep the last
    // position.
    if (control)
        mViewUtilities.UpdateCameraPosition(control);
    return true;
}

bool cVQM3DRender::SetZoom(int zoom)
{
    return mpCameraControl && mpCameraControl->SetZoom(float(zoom));
}

bool cVQM3DRender::ZoomIn()
{
    return mpCameraControl && mpCameraControl->ZoomIn();
}

bool cVQM3DRender::ZoomOut()
{
    return mpCameraControl && mpCameraControl->ZoomOut();
}

bool cVQM3DRender::SetRotation(int rotation)
{
    return mpCameraControl && mpCameraControl->SetRotation(rotation);
}

bool cVQM3DRender::RotateLeft()
{
    return mpCameraControl && mpCameraControl->RotateLeft();
}

bool cVQM3DRender::RotateRight()
{
    return mpCameraControl && mpCameraControl->RotateRight();
}

bool cVQM3DRender::SetZoomAndRotation(int zoom, int rotation)
{
    return mpCameraControl && mpCameraControl->SetZoomAndRotation(zoom, rotation);
}

void cVQM3DRender::SetViewFogEnabled(bool enable)
{
    // Setting the value already in force must stay free, as a change costs a redraw of the whole
    // view.
    if (enable == mbViewFogEnabled)
        return;
    mbViewFogEnabled = enable;
    ForceFullRedraw();
}

void cVQM3DRender::SetLightingEnabled(bool enable)
{
    if (enable == mbLightingEnabled)
        return;
    mbLightingEnabled = enable;
    ForceFullRedraw();
}

void cVQM3DRender::GetStatsString1(cIHBString& out)
{
    char text[256];
    std::snprintf(text, sizeof text, "SPS:%.1f BST:%u BRT:%u VCT:%u PrVDT:%u TeDT:%u PoVDT:%u ToDT:%u",
                  double(mStatistics[0]), mStatistics[1], mStatistics[2], mStatistics[3], mStatistics[4],
                  mStatistics[5], mStatistics[6], mStatistics[7]);
    out.FromChar(text);
}

void cVQM3DRender::GetStatsString2(cIHBString& out)
{
    char text[256];
    std::snprintf(text, sizeof text, "QGT:%u MST:%u MTC:%u, MC1:%u MDC:%u AIT:%u AMT:%u ART:%u TPT%u MPT:%u",
                  mStatistics[0], mStatistics[1], mStatistics[2], mStatistics[3], mStatistics[4],
                  mStatistics[5], mStatistics[6], mStatistics[7], mStatistics[8], mStatistics[9]);
    out.FromChar(text);
}

void cVQM3DRender::GetPendingScrollOffset(int& x, int& y) const
{
    x = mPendingScrollX;
    y = mPendingScrollY;
}

void cVQM3DRender::GetCitySize(float& x, float& z) const
{
    x = mCitySizeX;
    z = mCitySizeZ;
}

void cVQM3DRender::RebuildDrawFrustum()
{
    RebuildDrawFrustum(mViewportRect);
}
