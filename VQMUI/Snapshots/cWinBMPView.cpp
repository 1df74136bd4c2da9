/*
 * Draws one picture in a window, with a zoom and an origin deciding which part of it shows.
 * Loading, zooming, scrolling and resizing change those values, then run CalculateAllMetrics,
 * which clamps them and derives mImageRect, the rectangle HBPaint draws into. The origin counts
 * zoomed pixels: top-left aligned, it is the picture point at the window's corner; centred, the
 * point at the window's middle. The right button starts a chain of posted messages that scrolls
 * while the mouse capture lasts. Files are read through one factory shared by the views, while
 * writing makes its own.
 */
#include "VQMUI/Snapshots/cWinBMPView.h"

#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCallbackTimer.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Snapshots/VQMCubicResampler.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint32 kKeyLeft = 37;
constexpr uint32 kKeyUp = 38;
constexpr uint32 kKeyRight = 39;
constexpr uint32 kKeyDown = 40;
constexpr uint32 kKeyPadPlus = 107;
constexpr uint32 kKeyPadMinus = 109;
constexpr float kZoomKeyFactor = 2.0f;
constexpr float kLowestMinimumZoom = 0.25f;
constexpr float kHighestMaximumZoom = 256.0f;
constexpr int32 kScrollStepsPerImage = 32;
constexpr uint32 kSaveQuality = 100;

cIHBPictavoFactory* gpBMPViewFactory = nullptr;

// The origin's range on one axis: the picture fits (size <= window) or
// slides under the window.
int32 PlaceOrigin(int32 origin, int32 scaled, int32 window, bool centred)
{
    // Centred, the origin stays half a window from both ends: 800 zoomed pixels in a window of 300
    // allow 150 to 650. Top-left, the same sizes allow 0 to 500. A picture that fits gets a fixed
    // origin, its middle or 0.
    if (window >= scaled)
        return centred ? scaled / 2 : 0;
    if (centred)
        return std::max(std::min(origin, scaled - window / 2), window / 2);
    return std::max(std::min(origin, scaled - window), 0);
}

// A step of 1 or -1 is one notch, a 32nd of the unzoomed picture but at least one pixel: 640 wide
// gives 20, 20 wide gives 1. Other values are taken as pixels.
int32 ScrollPixels(int32 step, uint32 imageSize)
{
    if (step != 1 && step != -1)
        return step;
    return step * std::max<int32>(int32(imageSize) / kScrollStepsPerImage, 1);
}

const char* FormatExtension(uint32 format)
{
    switch (format)
    {
    case cWinBMPView::kFormatPNG:
        return ".png";
    case cWinBMPView::kFormatDefault:
    case cWinBMPView::kFormatJPEG:
        return ".jpg";
    case cWinBMPView::kFormatGIF:
        return ".gif";
    case cWinBMPView::kFormatBMP:
        return ".bmp";
    default:
        return nullptr;
    }
}

// With one reference for the caller, or null.
cIHBPictavoFactory* NewImageFactory()
{
    cIHBPictavoFactory* factory = nullptr;
    cIHBCOM* registry = ZADID();
    if (!registry || !registry->GetClassObject(cWinBMPView::kImageFactoryClassID, cIHBPictavoFactory::kIID,
                                               reinterpret_cast<void**>(&factory)))
        return nullptr;
    return factory;
}

// A buffer of the graphics system is tried first, then one in plain memory. Null when neither can
// be had or Init fails.
cJXAutoRefCount<cIHBBuffer> NewARGBBuffer(int32 width, int32 height)
{
    cJXAutoRefCount<cIHBBuffer> buffer;
    if (!WL::spGS || !WL::spGS->CreateBuffer(reinterpret_cast<cIHBBuffer**>(buffer.AsPPVoidParam())))
        buffer = CreateMemoryBuffer();
    if (!buffer)
        return {};
    if (!buffer->Init(uint32(width), uint32(height),
                      cHBBufferColorType(cHBBufferColorType::kColorType8888, 32)))
        return {};
    return buffer;
}
} // namespace

cWinBMPView::~cWinBMPView()
{
    ReleaseSharedFactory();
}

// Made on first use and again after a view has released it, so call this each time rather than
// keep the pointer. The caller gets no reference of its own. A failed creation is tried again on
// the next call.
cIHBPictavoFactory* cWinBMPView::SharedFactory()
{
    if (!gpBMPViewFactory)
        gpBMPViewFactory = NewImageFactory();
    return gpBMPViewFactory;
}

// Both Shutdown and the destructor come here. The pointer is cleared as it is taken, so its one
// reference is given back once.
void cWinBMPView::ReleaseSharedFactory()
{
    if (cIHBPictavoFactory* factory = std::exchange(gpBMPViewFactory, nullptr))
        factory->Release();
}

bool cWinBMPView::DoMessage(cHBMessage& message)
{
    if (message.mType == kAutoScrollMessage)
    {
        AutoScrollStep();
        return true;
    }
    // Mouse messages go straight to cHBWin, passing over cHBWinBMP's own handling.
    if (message.mType >= cHBMessage::MouseDownL && message.mType <= cHBMessage::MouseWheel)
        return cHBWin::DoMessage(message);
    return cHBWinBMP::DoMessage(message);
}

bool cWinBMPView::Init()
{
    if (!cHBWinBMP::Init())
        return false;
    CalculateAllMetrics();
    SharedFactory();
    return true;
}

bool cWinBMPView::Shutdown()
{
    ReleaseSharedFactory();
    return cHBWinBMP::Shutdown();
}

bool cWinBMPView::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    // The base class goes first, since the metrics read the new size through GetW and GetH.
    const bool result = cHBWinBMP::SetArea(left, top, right, bottom);
    CalculateAllMetrics();
    return result;
}

// Must run after a change of picture, zoom, alignment, origin or window size, because painting and
// pixel conversion use the mImageRect it leaves. Without a picture it changes nothing.
void cWinBMPView::CalculateAllMetrics()
{
    const uint32 width = GetImageWidth();
    const uint32 height = GetImageHeight();
    if (width == 0 || height == 0)
        return;
    mZoom = std::clamp(mZoom, mMinimumZoom, mMaximumZoom);
    const int32 scaledWidth = int32(float(width) * mZoom);
    const int32 scaledHeight = int32(float(height) * mZoom);
    const int32 windowWidth = GetW();
    const int32 windowHeight = GetH();
    const bool centred = mAlignment == kCentered;
    mOriginX = PlaceOrigin(mOriginX, scaledWidth, windowWidth, centred);
    mOriginY = PlaceOrigin(mOriginY, scaledHeight, windowHeight, centred);
    // Centred in a window of 300, a zoomed width of 800 with origin 400 gives left 150 - 400 =
    // -250 and right 550. A width of 100 has origin 50, so left is 100 and right 200.
    mImageRect.left = centred ? windowWidth / 2 - mOriginX : -mOriginX;
    mImageRect.top = centred ? windowHeight / 2 - mOriginY : -mOriginY;
    mImageRect.right = mImageRect.left + scaledWidth;
    mImageRect.bottom = mImageRect.top + scaledHeight;
}

bool cWinBMPView::HBPaint()
{
    cHBWinSurface surface(*this, GetDrawArea());
    const cJXRect& area = surface.Area();
    // A picture that covers the window on both axes needs no background. mpBitmap is tested before
    // mImageRect, which keeps its old values once the picture is cleared.
    if (!GetWinBMPFlag(BMPNoFill) &&
        (!mpBitmap || mImageRect.Width() < area.Width() || mImageRect.Height() < area.Height()))
        surface.Fill(area, GetFillColorRGB());
    if (!mpBitmap)
        return true;
    const cJXRect source = mpBitmap->GetBufferArea();
    const cJXRect destination{area.left + mImageRect.left, area.top + mImageRect.top,
                              area.left + mImageRect.right, area.top + mImageRect.bottom};
    if (mZoom == 1.0f)
        surface.Blt(mpBitmap, source, destination);
    else
        surface.BltStretched(mpBitmap, source, destination);
    return true;
}

bool cWinBMPView::HBOnKeyDown(uint32 key, uint32)
{
    if (mbScrollingEnabled)
    {
        if (key == kKeyLeft)
            Scroll(-1, 0);
        else if (key == kKeyUp)
            Scroll(0, -1);
        else if (key == kKeyRight)
            Scroll(1, 0);
        else if (key == kKeyDown)
            Scroll(0, 1);
    }
    if (mbZoomingEnabled && key == kKeyPadPlus)
        ZoomIn(kZoomKeyFactor);
    else if (mbZoomingEnabled && key == kKeyPadMinus)
        ZoomOut(kZoomKeyFactor);
    return true;
}

bool cWinBMPView::HBOnKeyUp(uint32, uint32)
{
    return true;
}

bool cWinBMPView::HBOnMouseDownL(int32 x, int32 y, uint32)
{
    if (mbScrollingEnabled)
        CenterOnWindowPixel(x, y);
    return true;
}

bool cWinBMPView::HBOnMouseDownR(int32 x, int32 y, uint32)
{
    // The capture keeps the scrolling alive: AutoScrollStep posts the next message only while it
    // is held, and HBOnMouseUpR ends the chain by releasing it.
    HBSetCapture();
    mAnchorX = x;
    mAnchorY = y;
    if (cIHBWinMgr* manager = GetWindowManager())
        manager->PostMessageToTarget(this, kAutoScrollMessage, 0, 0, 0);
    return true;
}

bool cWinBMPView::HBOnMouseUpR(int32 x, int32 y, uint32)
{
    HBReleaseCapture();
    // One message may still be waiting. Measured from the release point, a pointer that has stayed
    // near it causes no further scrolling.
    mAnchorX = x;
    mAnchorY = y;
    return true;
}

bool cWinBMPView::HBOnMouseMove(int32, int32, uint32)
{
    return true;
}

bool cWinBMPView::HBOnMouseWheel(int32, int32, uint32, int32)
{
    return true;
}

// Gives a direction, not a speed: offsets from -8 to 8 give 0, while 9 and 90 both give 1.
int32 cWinBMPView::StepToward(int32 offset)
{
    if (offset > kScrollDeadZone)
        return 1;
    if (offset < -kScrollDeadZone)
        return -1;
    return 0;
}

void cWinBMPView::AutoScrollStep()
{
    cIHBWinMgr* manager = GetWindowManager();
    const long now = cJXCallbackTimer::GetCurrentSystemMillisecondTime();
    // A step waits until more than mMinMsPerScroll has passed. The message is posted again below
    // even when the step is skipped, or the chain would stop at the first early one.
    if (manager && now - mLastScrollTime > long(mMinMsPerScroll))
    {
        int32 x = mAnchorX;
        int32 y = mAnchorY;
        manager->GetCursorRelativePosition(this, x, y);
        Scroll(StepToward(x - mAnchorX), StepToward(y - mAnchorY));
        mLastScrollTime = now;
    }
    if (manager && HBAmCapturing())
        manager->PostMessageToTarget(this, kAutoScrollMessage, 0, 0, 0);
}

bool cWinBMPView::SetBMP(cIHBBuffer* bitmap)
{
    mpBitmap = bitmap;
    cHBWinBMP::SetBMP(bitmap);
    // The clamp turns origin 0 into the picture's top-left corner for either alignment: centred,
    // 800 pixels in a window of 300 get origin 150 and so left 0. The zoom is kept from the
    // previous picture.
    mOriginX = 0;
    mOriginY = 0;
    CalculateAllMetrics();
    InvalidateSelfAndParents();
    return true;
}

// No reference is added for the caller, neither through out nor in the result.
cIHBBuffer* cWinBMPView::GetBMP(cIHBBuffer** out)
{
    if (out)
        *out = mpBitmap;
    return mpBitmap;
}

uint32 cWinBMPView::GetImageWidth()
{
    return mpBitmap ? mpBitmap->Width() : 0;
}

uint32 cWinBMPView::GetImageHeight()
{
    return mpBitmap ? mpBitmap->Height() : 0;
}

void cWinBMPView::SetAlignment(Alignment alignment)
{
    if (alignment == mAlignment)
        return;
    mAlignment = alignment;
    CalculateAllMetrics();
    InvalidateSelfAndParents();
}

bool cWinBMPView::SetZoom(float zoom)
{
    zoom = std::clamp(zoom, mMinimumZoom, mMaximumZoom);
    if (zoom == mZoom)
        return true;
    int32 x = 0;
    int32 y = 0;
    // Finds the picture point at the window's middle. This needs the old zoom and rectangle, so it
    // must come before mZoom changes; CenterOnImagePixel then tries to bring that point back to
    // the middle.
    WindowPixelToImagePixel(GetW() / 2, GetH() / 2, x, y);
    mZoom = zoom;
    CalculateAllMetrics();
    CenterOnImagePixel(x, y);
    CalculateAllMetrics();
    // The zoom changed, so the picture is drawn anew whatever the origin did.
    InvalidateSelfAndParents();
    return true;
}

bool cWinBMPView::ZoomIn(float factor)
{
    return SetZoom(mZoom * factor);
}

bool cWinBMPView::ZoomOut(float factor)
{
    // The smallest zoom is above zero, so this also turns away a factor of 0 before the division.
    if (factor < mMinimumZoom)
        return false;
    return SetZoom(mZoom / factor);
}

bool cWinBMPView::SetZoomRangeMinMax(float minimum, float maximum)
{
    // A range of 0.1 to 500 becomes 0.25 to 256. The current zoom is not touched here; with a
    // picture set, the next CalculateAllMetrics brings it into range.
    mMinimumZoom = std::max(kLowestMinimumZoom, minimum);
    mMaximumZoom = std::min(kHighestMaximumZoom, maximum);
    return true;
}

bool cWinBMPView::SetOrigin(int32 x, int32 y)
{
    mOriginX = x;
    mOriginY = y;
    CalculateAllMetrics();
    InvalidateSelfAndParents();
    return true;
}

bool cWinBMPView::CenterOnImagePixel(int32 x, int32 y)
{
    const int32 width = int32(GetImageWidth());
    const int32 height = int32(GetImageHeight());
    if ((width < GetW() && height < GetH()) || x < 0 || y < 0 || x >= width || y >= height)
        return false;
    const bool centred = mAlignment == kCentered;
    // Pixel 100 at zoom 2 lies at 200. In a window of 300 the origin is 200 when centred and 200 -
    // 150 = 50 when top-left; both put the picture's left edge at -50.
    mOriginX = int32(float(x) * mZoom) - (centred ? 0 : GetW() / 2);
    mOriginY = int32(float(y) * mZoom) - (centred ? 0 : GetH() / 2);
    CalculateAllMetrics();
    InvalidateSelfAndParents();
    return true;
}

bool cWinBMPView::CenterOnWindowPixel(int32 x, int32 y)
{
    int32 imageX = 0;
    int32 imageY = 0;
    WindowPixelToImagePixel(x, y, imageX, imageY);
    return CenterOnImagePixel(imageX, imageY);
}

bool cWinBMPView::WindowPixelToImagePixel(int32 x, int32 y, int32& outX, int32& outY)
{
    if (!mpBitmap)
    {
        outX = x;
        outY = y;
        return false;
    }
    // Undoes the placement: with left -50 and zoom 2, window x 150 gives (150 + 50) / 2 = 100. The
    // outputs are written even when the result is false.
    outX = int32(float(x - mImageRect.left) / mZoom);
    outY = int32(float(y - mImageRect.top) / mZoom);
    return outX >= 0 && outY >= 0 && outX < int32(GetImageWidth()) && outY < int32(GetImageHeight());
}

bool cWinBMPView::Scroll(int32 dx, int32 dy)
{
    const int32 oldX = mOriginX;
    const int32 oldY = mOriginY;
    mOriginX += ScrollPixels(dx, GetImageWidth());
    mOriginY += ScrollPixels(dy, GetImageHeight());
    CalculateAllMetrics();
    // At the picture's edge the clamp takes the step back, and nothing is redrawn.
    if (oldX != mOriginX || oldY != mOriginY)
        InvalidateSelfAndParents();
    return true;
}

bool cWinBMPView::SetBMPFromFile(cJXAutoRefCount<cIHBBuffer>& out, const cIHBString& path)
{
    // Cleared first, so that a failure, even for want of a factory, does not leave the caller with
    // an earlier picture.
    out = nullptr;
    cIHBPictavoFactory* factory = SharedFactory();
    if (!factory || !factory->LoadFromFile(path, reinterpret_cast<cIHBBuffer**>(out.AsPPVoidParam()),
                                           cHBBufferColorType::kColorType8888))
    {
        out = nullptr;
        return false;
    }
    return out != nullptr;
}

bool cWinBMPView::SetBMPFromFile(const cIHBString& path)
{
    cJXAutoRefCount<cIHBBuffer> picture;
    if (!SetBMPFromFile(picture, path))
    {
        // A failed load empties the view rather than keep the previous picture up.
        SetBMP(nullptr);
        return false;
    }
    const int32 width = GetW();
    const int32 height = GetH();
    const bool tooLarge = int32(picture->Width()) > width || int32(picture->Height()) > height;
    // Fitting happens only here, at load: a later change of the flag or the window size does not
    // resample the picture. The copy has the window's exact width and height. If it cannot be
    // made, the picture is shown at its own size.
    if (mbFitImageInView && tooLarge && width > 0 && height > 0)
    {
        cJXAutoRefCount<cIHBBuffer> fitted = NewARGBBuffer(width, height);
        if (fitted && VQMCubicResampler::ResampleBuffer(picture, fitted))
            picture = fitted;
    }
    SetBMP(picture);
    return true;
}

bool cWinBMPView::WriteBMPToFile(cIHBBuffer* buffer, uint32 format, cIHBString& path)
{
    // SaveToFile is given no format, so the extension has to carry it. An unknown format leaves
    // the path as it is.
    if (const char* extension = FormatExtension(format))
    {
        const cJXString given(path.ToChar());
        if (!given.EndsWith(extension, std::strlen(extension)))
        {
            // With PNG, "shot" becomes "shot.png", and a file already named "shot" is deleted,
            // before it is known whether the save succeeds.
            if (cJXFile::FileExists(given))
                cJXFile::Remove(given);
            path.Append(extension, uint32(std::strlen(extension)));
        }
    }
    cIHBPictavoFactory* factory = NewImageFactory();
    if (!factory)
        return false;
    // A null buffer counts as a failed save, but path has already been changed by then.
    const bool saved = buffer && factory->SaveToFile(path, buffer, kSaveQuality);
    factory->Release();
    return saved;
}
