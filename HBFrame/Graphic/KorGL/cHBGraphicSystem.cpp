/*
 * Runs the graphics service from its start-up wishes to the finished frame. The PreInit calls
 * write statics that Init reads, so they have to come before it. Init settles driver, size, window
 * mode and pixel format in that order, creates the screen buffer, registers for ticks and messages
 * and looks up the canvas. Its registrations leave a pointer or flag behind, which tells a
 * repeated Init what is already done and Shutdown what to undo. A tick leads to Draw, which paints
 * the canvas and then shows the result through the screen buffer's swap, the driver's flush or
 * both. The nested message target passes canvas events back to the service and shares its
 * reference count.
 */
#include "HBFrame/Graphic/KorGL/cHBGraphicSystem.h"

#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawSystem.h"
#include "HBFrame/Graphic/KorGL/cHBScreenBuffer.h"
#include "HBFrame/Graphic/cIHBCanvasMessage.h"
#include "HBFrame/Graphic/cIHBCanvasMessaging.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cIHBCmdLine.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "Platform/Tools/MacDisplay.h"

#include <cstring>

// Init adjusts this value in place, so afterwards it holds the settled size and no longer the one
// that was asked for.
cHBDisplayMetrics cHBGraphicSystem::mDesiredStartupDisplayMetrics{640, 480, 16};
bool cHBGraphicSystem::mbDesiredWindowedMode = false;
bool cHBGraphicSystem::mbDesiredResolutionChosen = false;
bool cHBGraphicSystem::mbDesiredPreferFlipping = true;
bool cHBGraphicSystem::mbDesiredUse3DAccelleration = true;
uint32 cHBGraphicSystem::mDesiredExtraVRAMForTextures = 0;
uint8 cHBGraphicSystem::mDesiredVideoDriverIdentfierArray[32] = {};

namespace
{
// The two sizes the game asks for when it has no preference of its own.
bool IsDefaultResolution(const cHBDisplayMetrics& metrics)
{
    // Only the size is compared, not the depth: 640 x 480 matches at 16 and at 32 bits, while 800
    // x 600 never does.
    return (metrics.width == 640 && metrics.height == 480) ||
           (metrics.width == 1024 && metrics.height == 768);
}

// A maximal window width that means the window may have any size.
constexpr int kNoWindowLimit = 9999;
} // namespace

cHBGraphicSystem::cHBGraphicSystem() : cJXSystemService(kServiceID, kServicePriority) {}

cHBGraphicSystem::~cHBGraphicSystem()
{
    // Whatever registered this service held a reference, so only the
    // drivers can be left; the canvas is let go first so it is not told.
    mpCanvas = nullptr;
    FreeAllDrivers();
}

bool cHBGraphicSystem::QueryInterface(uint32 iid, void** out)
{
    // The casts matter: each interface is a different base subobject with its own address, so a
    // plain this would hand out the wrong pointer.
    if (iid == cIHBGraphicSystem::kIID)
        *out = static_cast<cIHBGraphicSystem*>(this);
    else if (iid == cIHBGraphicSystem2::kIID)
        *out = static_cast<cIHBGraphicSystem2*>(this);
    else if (iid == cIHBFrameWorkHooks::kIID)
        *out = static_cast<cIHBFrameWorkHooks*>(this);
    else if (iid == cIHBMessageTarget::kIID)
        *out = static_cast<cIHBMessageTarget*>(this);
    else
        return cJXSystemService::QueryInterface(iid, out);
    AddRef();
    return true;
}

// Several bases declare AddRef and Release; these overrides send them all to the one count in
// cJXSystemService, whichever interface the caller holds.
uint32 cHBGraphicSystem::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cHBGraphicSystem::Release()
{
    return cJXSystemService::Release();
}

bool cHBGraphicSystem::Init()
{
    if (mbInitialized)
        return true;
    mpFrameWork = JXGetFramework();
    if (!mpFrameWork)
        return false;
    // Only a starting value: SettleWindowSize can turn it on and the search for a full-screen mode
    // can turn it off again.
    mbFullScreen = !mbDesiredWindowedMode;

    cJXString flipping;
    cIHBCmdLine* commandLine = mpFrameWork->CommandLine();
    if (commandLine && commandLine->IsSwitchPresent(cJXString("flipping"), flipping, true))
    {
        // Lower case first, so that "OFF" works as well as "off". The switch can only turn
        // flipping off; another value leaves the preference as it was. It has to be read before
        // the screen buffer is initialised with it.
        flipping.MakeLower();
        if (flipping.BeginsWith("off", 3))
            mbDesiredPreferFlipping = false;
    }

    if (mpCurrentDriver)
    {
        // A driver that is already current is kept and no others are loaded. The map takes its
        // reference only when the entry is new, so running Init again does not count the driver
        // twice.
        const uint32 classID = mpCurrentDriver->GetHBCLSID();
        if (mDrivers.emplace(classID, mpCurrentDriver).second)
            mpCurrentDriver->AddRef();
    }
    else if (!LoadAllDrivers())
        return false;

    // A reference to the static, not a copy: the steps below change the size that GetGameMetrics
    // reports.
    cHBDisplayMetrics& desired = mDesiredStartupDisplayMetrics;
    mScreenMetrics = GetScreenMetrics();
    // The result is not needed here: when the window does not fit, the call has already switched
    // mbFullScreen on, and the full-screen check below then applies.
    if (!mbFullScreen)
        SettleWindowSize(desired);
    const uint32 driverClassID = mpCurrentDriver ? mpCurrentDriver->GetHBCLSID() : 0;
    // A full-screen mode that cannot be had falls back to a window.
    if (mbFullScreen && !IsScreenSettingAvailable(desired, driverClassID) &&
        !DowngradeToAvailableScreenSetting(desired, driverClassID))
        mbFullScreen = false;
    ReplaceDefaultResolution(desired);
    // The canvas, the game metrics and the pixel format are all taken from the size, so they must
    // follow the last step that can change it.
    mCanvasRect = {0, 0, int32(desired.width), int32(desired.height)};
    mGameMetrics = {desired.width, desired.height, desired.bitDepth};
    if (!DeterminePixelFormat(desired, driverClassID))
        return false;

    // A second Init after one that stopped at the canvas registers nothing twice.
    if (!mpScreenBuffer)
        CreateAndInitScreenBuffer(desired);
    if (!mbTicking)
    {
        mbTicking = mpFrameWork->AddToTick(this);
        mpFrameWork->AddHook(this);
    }
    if (!mpMessageServer2)
    {
        mpMessageServer2 = JX::MS2();
        if (mpMessageServer2)
            mpMessageServer2->AddNotification(this, kDeviceRestoredMessage);
    }
    // Without a canvas Init fails with mbInitialized still false, so it can be called again, and
    // the tests above skip what was already set up.
    if (!ConnectCanvas())
        return false;
    mbInitialized = true;
    return true;
}

bool cHBGraphicSystem::SettleWindowSize(cHBDisplayMetrics& desired)
{
    // A window needs the display's depth and room on the display.
    if (mScreenMetrics.bitDepth != desired.bitDepth || mScreenMetrics.width < desired.width ||
        mScreenMetrics.height < desired.height)
    {
        mbFullScreen = true;
        return false;
    }
    int maxWidth = 0;
    int maxHeight = 0;
    QRT_GetWindowMaxSizes(maxWidth, maxHeight);
    // The driver lists the windows below the largest one in both sides, and
    // the largest itself: a window that reaches it in one side would find no
    // mode, and the game would not start.
    if (int64(desired.width) >= maxWidth || int64(desired.height) >= maxHeight)
    {
        desired.width = uint32(maxWidth);
        desired.height = uint32(maxHeight);
    }
    return true;
}

void cHBGraphicSystem::ReplaceDefaultResolution(cHBDisplayMetrics& desired)
{
    // A size marked as chosen is kept even when it equals a default, and so is a size other than
    // the two defaults, such as 800 x 600.
    if (mbDesiredResolutionChosen || !IsDefaultResolution(desired))
        return;
    int width = 0;
    int height = 0;
    // A full screen the game did not choose a size for shows the display's
    // own pixels, unscaled, when the driver offers them; a window takes the
    // largest window; otherwise the display's second native resolution.
    if (mbFullScreen)
        MacDisplay::GetDisplaySize(width, height);
    else
        QRT_GetWindowMaxSizes(width, height);
    // Full screen on a 2560 x 1440 display gives 2560 x 1440 if the driver has that mode at the
    // desired depth; otherwise the native resolution with index 1 is asked for. A window goes
    // there only when its width limit is 9999. If that lookup fails too, the desired size stays as
    // it is.
    const bool displaySize = mbFullScreen && mpCurrentDriver && width > 0 && height > 0 &&
                             HasMode(mpCurrentDriver, uint32(width), uint32(height), desired.bitDepth);
    if (!displaySize && (mbFullScreen || width == kNoWindowLimit) &&
        !MacDisplay::GetNthNativeResolution(1, width, height))
        return;
    // Tested before the casts, since a negative size would turn into a huge unsigned one.
    if (width <= 0 || height <= 0)
        return;
    desired.width = uint32(width);
    desired.height = uint32(height);
}

void cHBGraphicSystem::CreateAndInitScreenBuffer(const cHBDisplayMetrics& desired)
{
    // Runs after the size is settled, because the buffer is initialised with it. A null from
    // CreateScreenBuffer is tolerated here, and the other methods test the pointer before using
    // it.
    mpScreenBuffer = CreateScreenBuffer();
    if (mpScreenBuffer)
        mpScreenBuffer->Init(desired.width, desired.height, mbDesiredPreferFlipping,
                             cHBBufferColorType{cHBBufferColorType::kColorTypeScreen, 0});
}

cIHBScreenBuffer* cHBGraphicSystem::CreateScreenBuffer()
{
    return new cHBScreenBuffer;
}

bool cHBGraphicSystem::ConnectCanvas()
{
    // A missing canvas service is the only failure. A canvas without the messaging interface still
    // counts as connected; its life-cycle events then simply do not arrive.
    cJXSysServPtr<cIHBCanvas, cIHBCanvas::kIID, cIHBCanvas::kServiceID> canvas;
    if (!canvas)
        return false;
    mpCanvas = canvas;
    // Must be set before the target is registered: its AddRef and Release are passed on to this
    // system, and with a null pointer they would count nothing.
    mCanvasMessageTarget.mpGraphicSystem = this;
    cJXAutoRefCount<cIHBCanvasMessaging> messaging;
    if (!mpCanvas->QueryInterface(cIHBCanvasMessaging::kIID, messaging.AsPPVoidParam()))
        return true;
    if (!mpCanvasMessageServer)
        mpCanvasMessageServer = messaging->MessageServer();
    if (mpCanvasMessageServer)
        mpCanvasMessageServer->AddNotification(&mCanvasMessageTarget, cIHBCanvasMessage::kType);
    return true;
}

void cHBGraphicSystem::DisconnectCanvas()
{
    mpCanvas = nullptr;
    // The target is removed with the same message type it was added with. Clearing the server
    // makes a second call harmless and lets a later Init fetch it anew.
    if (mpCanvasMessageServer)
    {
        mpCanvasMessageServer->RemoveNotification(&mCanvasMessageTarget, cIHBCanvasMessage::kType);
        mpCanvasMessageServer = nullptr;
    }
}

// Undoes whatever Init did, also when Init stopped half way.
bool cHBGraphicSystem::Shutdown()
{
    mbInitialized = false;
    mpCanvas = nullptr;
    mpCursorBuffer = nullptr;
    // The pointer is set only when Init got a server, so a null here means there is nothing to
    // remove.
    if (mpMessageServer2)
    {
        mpMessageServer2->RemoveNotification(this, kDeviceRestoredMessage);
        mpMessageServer2 = nullptr;
    }
    DisconnectCanvas();
    if (mpScreenBuffer)
    {
        mpScreenBuffer->Shutdown();
        mpScreenBuffer = nullptr;
    }
    FreeAllDrivers();
    // Both the tick and the hook hang on this flag. Clearing it afterwards lets a later Init
    // register them again, and keeps a second Shutdown from removing them twice.
    if (mbTicking && mpFrameWork)
    {
        mpFrameWork->RemoveFromTick(this);
        mpFrameWork->RemoveHook(this);
    }
    mbTicking = false;
    return true;
}

bool cHBGraphicSystem::OnTick(uint32)
{
    Draw();
    return true;
}

bool cHBGraphicSystem::CreateBuffer(uint32 iid, void** out)
{
    // On success the caller owns the reference taken by QueryInterface. With a null out pointer or
    // an unknown interface nobody else holds the new buffer, so it is deleted directly.
    auto* buffer = new cHBBuffer;
    if (out && buffer->QueryInterface(iid, out))
        return true;
    delete buffer;
    return false;
}

bool cHBGraphicSystem::CreateBuffer(cIHBBuffer** out)
{
    // Here the reference for the caller is added by hand, as no QueryInterface call does it.
    if (!out)
        return false;
    *out = new cHBBuffer;
    (*out)->AddRef();
    return true;
}

bool cHBGraphicSystem::IsForceSystemRAMSurfaces()
{
    return mbForceSystemRAMSurfaces;
}

void cHBGraphicSystem::SetForceSystemRAMSurfaces(bool force)
{
    mbForceSystemRAMSurfaces = force;
}

cIHBScreenBuffer* cHBGraphicSystem::ScreenBuffer()
{
    return mpScreenBuffer;
}

cIHBBuffer* cHBGraphicSystem::ActiveDrawBuffer()
{
    return mpScreenBuffer ? mpScreenBuffer->ActiveDrawBuffer() : nullptr;
}

cHBBufferColorType cHBGraphicSystem::GetScreenColorType()
{
    // Before Init has made a screen buffer the answer is a 16-bit screen type, so callers get a
    // usable value at any time.
    if (!mpScreenBuffer)
        return {cHBBufferColorType::kColorTypeScreen, 16};
    return mpScreenBuffer->AsIHBBuffer()->GetColorType();
}

// Asks the display anew on each call; mScreenMetrics is the copy that Init took and does not
// follow later mode changes.
cHBDisplayMetrics cHBGraphicSystem::GetScreenMetrics()
{
    int width = 0;
    int height = 0;
    int depth = 0;
    MacDisplay::GetCurrentMode(width, height, depth);
    return {uint32(width), uint32(height), uint32(depth)};
}

// The size the game runs at, not the display's: Init may have replaced the requested values in
// this static.
cHBDisplayMetrics cHBGraphicSystem::GetGameMetrics()
{
    return mDesiredStartupDisplayMetrics;
}

bool cHBGraphicSystem::IsFullScreenMode()
{
    return mbFullScreen;
}

bool cHBGraphicSystem::IsScreenPaletted()
{
    return false;
}

bool cHBGraphicSystem::GetCanvas(uint32 iid, void** out)
{
    return mpCanvas && mpCanvas->QueryInterface(iid, out);
}

cIHBCanvas* cHBGraphicSystem::GetCanvas()
{
    return mpCanvas;
}

cJXRect cHBGraphicSystem::CanvasRect()
{
    return mCanvasRect;
}

bool cHBGraphicSystem::Draw()
{
    // A paused frame is skipped whole and still reports success. A pending flush stays pending
    // until the first frame after the pause.
    if (mDrawPauseCount != 0)
        return true;
    // Comes before the redraw, since the windows draw during that call and need the 2D mode
    // already in place.
    SetUIRenderingMode();
    // Windows plot themselves on the paint message.
    if (mpCanvas)
        mpCanvas->ForceFullSystemRedraw();
    if (mbUseScreenBuffer && mpScreenBuffer)
    {
        // The cursor goes in after the windows and before the swap, so it lies on top of them in
        // the frame being shown.
        DrawSoftwareCursor();
        mpScreenBuffer->Swap();
    }
    // Only a frame that drew through the driver is presented.
    if (mbLazyFlushPending)
    {
        // Rendered before the flush so that the cursor belongs to the frame that the flush
        // presents.
        if (mpCursorBuffer)
            RenderBufferToScreen(mpCursorBuffer, {0, 0, mCursorWidth, mCursorHeight}, CursorDestination());
        if (mpCurrentDriver)
            mpCurrentDriver->Flush();
        mbLazyFlushPending = false;
    }
    return true;
}

void cHBGraphicSystem::DrawSoftwareCursor()
{
    // Draw has already checked mpScreenBuffer, which is used here without a test of its own.
    cIHBBuffer* target = mpScreenBuffer->ActiveDrawBuffer();
    if (!target || !target->IsReady() || !mpCursorBuffer || mCursorHideCount != 0)
        return;
    // Lock and Unlock get the same flags, and the copy has to happen between them.
    const auto flags = static_cast<cIHBBuffer::eLockFlags>(kCursorLockFlags);
    target->Lock(flags);
    target->Blt(mpCursorBuffer, {0, 0, mCursorWidth, mCursorHeight}, CursorDestination(), nullptr);
    target->Unlock(flags);
}

cJXRect cHBGraphicSystem::CursorDestination()
{
    // Shifts the image so that its hot spot lies on the cursor position: at x = 100 with a hot
    // spot of 4 and a width of 32 it covers 96 to 128. Near the edge the left side may be
    // negative, as at x = 2, which gives -2. Without a canvas the position counts as 0, 0.
    const int32 left = (mpCanvas ? mpCanvas->LastCursorPositionX() : 0) - mCursorHotX;
    const int32 top = (mpCanvas ? mpCanvas->LastCursorPositionY() : 0) - mCursorHotY;
    return {left, top, left + mCursorWidth, top + mCursorHeight};
}

void cHBGraphicSystem::PauseDraw()
{
    // Pauses nest: after two calls it takes two calls of UnpauseDraw before frames are drawn
    // again.
    ++mDrawPauseCount;
}

void cHBGraphicSystem::UnpauseDraw()
{
    --mDrawPauseCount;
}

bool cHBGraphicSystem::IsDrawPaused()
{
    return mDrawPauseCount != 0;
}

int cHBGraphicSystem::MessageBoxA(const cIHBString&, const cIHBString&)
{
    // No box is shown; callers get 0 whatever the text.
    return 0;
}

uint32 cHBGraphicSystem::VideoMemoryFree(eVideoMemoryType type)
{
    return VideoMemory(type, true);
}

uint32 cHBGraphicSystem::VideoMemoryTotal(eVideoMemoryType type)
{
    return VideoMemory(type, false);
}

uint32 cHBGraphicSystem::VideoMemory(eVideoMemoryType, bool)
{
    // Free and total memory both end here, and neither is measured, so a 0 does not mean that the
    // memory is used up.
    return 0;
}

void cHBGraphicSystem::TraceDriverInformation() {}

bool cHBGraphicSystem::GetVideoDriverVersionInformation(uint32& major, uint32& minor)
{
    // Reports version 0.0 as a success, so the result does not tell a real version from this
    // placeholder.
    major = 0;
    minor = 0;
    return true;
}

uint32 cHBGraphicSystem::GetVideoDriverInfoCount()
{
    return GetGDriverCount();
}

void cHBGraphicSystem::ShowCursor(bool show)
{
    // Hide and show calls are counted: two hides raise the count to 2, and the software cursor is
    // drawn again only after two shows bring it back to 0.
    mCursorHideCount += show ? -1 : 1;
}

void cHBGraphicSystem::SetCursorBuffer(cIHBBuffer* image, int hotX, int hotY)
{
    // A null image removes the cursor. The old size and hot spot then stay behind unused, because
    // the drawing code tests the image first.
    mpCursorBuffer = image;
    if (!image)
        return;
    // The size is copied now, so an image that changes its size later has to be set again.
    mCursorWidth = uint16(image->Width());
    mCursorHeight = uint16(image->Height());
    mCursorHotX = uint16(hotX);
    mCursorHotY = uint16(hotY);
}

bool cHBGraphicSystem::DoesSystemHaveCursorSupport()
{
    return mbSystemCursorSupport;
}

bool cHBGraphicSystem::GetCursorPosition(int&, int&)
{
    return false;
}

bool cHBGraphicSystem::ConvertRGBValueToNative(uint32& out, uint8 red, uint8 green, uint8 blue)
{
    // Native colours depend on the screen buffer's format, so without one there is no answer and
    // out is left untouched.
    if (!mpScreenBuffer)
        return false;
    out = mpScreenBuffer->AsIHBBuffer()->ConvertRGBValueToNative(red, green, blue);
    return true;
}

uint32 cHBGraphicSystem::ConvertRGBValueToNative(uint8 red, uint8 green, uint8 blue)
{
    // Returns 0 when there is no screen buffer, which cannot be told from a colour whose native
    // value is 0; the overload returning bool can tell them apart.
    uint32 native = 0;
    ConvertRGBValueToNative(native, red, green, blue);
    return native;
}

bool cHBGraphicSystem::ConvertNativeValueToRGB(uint32 color, uint8& red, uint8& green, uint8& blue)
{
    return mpScreenBuffer && mpScreenBuffer->AsIHBBuffer()->ConvertNativeValueToRGB(color, red, green, blue);
}

void cHBGraphicSystem::GetScreenTiming(cHBDisplayTiming& out)
{
    out = mDisplayTiming;
}

// No frame timing is sampled: the rate reads 0 and says it is unknown.
bool cHBGraphicSystem::GetRefreshRate(float& out)
{
    out = 0.0f;
    return false;
}

bool cHBGraphicSystem::GetRefreshRateAvg(float& out)
{
    return GetRefreshRate(out);
}

bool cHBGraphicSystem::GetRefreshRateAvgLong(float& out)
{
    return GetRefreshRate(out);
}

void cHBGraphicSystem::PreInitSetDesiredGameResolution(const cHBDisplayMetrics& metrics)
{
    mDesiredStartupDisplayMetrics = metrics;
    // Any size from 640 x 480 up to the display's opens, in a window or in
    // full screen with bars, not only the sizes the display lists itself.
    MacDisplay::OfferResolution(int(metrics.width), int(metrics.height));
}

void cHBGraphicSystem::PreInitSetHardware3DAccellerationUse(bool use)
{
    mbDesiredUse3DAccelleration = use;
}

void cHBGraphicSystem::PreInitSetWindowedMode(bool windowed)
{
    mbDesiredWindowedMode = windowed;
}

void cHBGraphicSystem::PreInitSetDesiredVRAMForTextures(uint32 bytes)
{
    mDesiredExtraVRAMForTextures = bytes;
}

void cHBGraphicSystem::PreInitSetGameResolutionChosen(bool chosen)
{
    // Needed when 640 x 480 or 1024 x 768 is a real choice: without it Init may replace these two
    // sizes, even if they were set explicitly.
    mbDesiredResolutionChosen = chosen;
}

void cHBGraphicSystem::PreInitSetDesiredVideoDriverIdentifier(uint8* identifier)
{
    // Copies the full 32 bytes, so the caller's array must be at least that long. A null pointer
    // keeps the earlier identifier.
    if (identifier)
        std::memcpy(mDesiredVideoDriverIdentfierArray, identifier, sizeof mDesiredVideoDriverIdentfierArray);
}

// Surface memory is not counted: the three totals are 0, and the increment and decrement calls
// below do nothing.
uint32 cHBGraphicSystem::GetTotalSurfaceMemory()
{
    return 0;
}

uint32 cHBGraphicSystem::GetTotalSystemSurfaceMemory()
{
    return 0;
}

uint32 cHBGraphicSystem::GetTotalVideoSurfaceMemory()
{
    return 0;
}

void cHBGraphicSystem::IncrementTotalSystemSurfaceMemory(uint32) {}

void cHBGraphicSystem::DecrementTotalSystemSurfaceMemory(uint32) {}

void cHBGraphicSystem::IncrementTotalVideoSurfaceMemory(uint32) {}

void cHBGraphicSystem::DecrementTotalVideoSurfaceMemory(uint32) {}

void cHBGraphicSystem::MakeMemoryUsageString() {}

// These three are reached from the canvas message target and have nothing to do here.
void cHBGraphicSystem::OnCanvasInit() {}

void cHBGraphicSystem::OnCanvasShutdown() {}

void cHBGraphicSystem::OnCanvasReInit() {}

cIHBGDriver* cHBGraphicSystem::GetGDriver()
{
    // Adds no reference, so a caller that keeps the driver must take its own. Null when no driver
    // is selected.
    return mpCurrentDriver;
}

void cHBGraphicSystem::SetDefaultDriverClassID(uint32 classID)
{
    mDefaultDriverClassID = classID;
}

void cHBGraphicSystem::SetDriverSettingsIniFilePath(const cIHBString& path)
{
    mDriverSettingsIniPath = path;
}

void cHBGraphicSystem::DisableScreenBuffer()
{
    // Works only before Init and is silently ignored afterwards. Init still creates the buffer;
    // what stops is the software cursor and the swap in Draw.
    if (!mbInitialized)
        mbUseScreenBuffer = false;
}

void cHBGraphicSystem::GetScreenPixelFormat(cHBGPixelFormatDesc& out)
{
    out = mScreenPixelFormat;
}

void cHBGraphicSystem::LazyFlush()
{
    // Presents nothing itself: however many calls come during a frame, Draw flushes once and
    // clears the flag.
    mbLazyFlushPending = true;
}

void cHBGraphicSystem::SetEnableRenderToScreen(bool) {}

void cHBGraphicSystem::SetForceNoTranslucency(bool force, float threshold)
{
    // The threshold is stored as given, even when force is false, and does not affect
    // IsTranslucencyEnabled.
    mbForceNoTranslucency = force;
    mTranslucencyThreshold = threshold;
}

bool cHBGraphicSystem::IsTranslucencyEnabled()
{
    return !mbForceNoTranslucency;
}

float cHBGraphicSystem::GetTranslucencyThreshold()
{
    return mTranslucencyThreshold;
}

void cHBGraphicSystem::EnableCursorEmulation(bool enable)
{
    // The flag is the inverse of the argument: with emulation on, DoesSystemHaveCursorSupport
    // answers false.
    mbSystemCursorSupport = !enable;
}

void cHBGraphicSystem::EnablePageFlipping(bool enable)
{
    // Separate from mbDesiredPreferFlipping, which is the value the screen buffer is initialised
    // with.
    mbPageFlippingEnabled = enable;
}

bool cHBGraphicSystem::IsPageFlippingEnabled()
{
    return mbPageFlippingEnabled;
}

bool cHBGraphicSystem::PreFrameWorkInit()
{
    return true;
}

bool cHBGraphicSystem::PreAppInit()
{
    return true;
}

bool cHBGraphicSystem::PostAppInit()
{
    return true;
}

bool cHBGraphicSystem::PreAppShutdown()
{
    return true;
}

bool cHBGraphicSystem::PostAppShutdown()
{
    return true;
}

bool cHBGraphicSystem::PostSystemServiceShutdown()
{
    return true;
}

bool cHBGraphicSystem::AbortiveQuit()
{
    return true;
}

bool cHBGraphicSystem::OnInstall()
{
    return true;
}

bool cHBGraphicSystem::DoMessage(cHBMessage&)
{
    return true;
}

bool cHBGraphicSystem::DoMessage(cIHBMessage2* message)
{
    // Init subscribes to this type alone. Null and other messages are accepted and ignored, and a
    // missing draw system leaves nothing to flush.
    if (message && message->GetType() == kDeviceRestoredMessage)
    {
        cJXSysServPtr<cIHBDrawSystem, cIHBDrawSystem::kIID, cIHBDrawSystem::kServiceID> drawSystem;
        if (drawSystem)
            drawSystem->FlushBufferCaches();
    }
    return true;
}

bool cHBGraphicSystem::cCanvasMessageTarget::QueryInterface(uint32 iid, void** out)
{
    // Answers for its own two interfaces only and does not lead to those of the graphics system,
    // though the reference taken is counted there.
    if (iid != cIHBUnknown::kIID && iid != cIHBMessageTarget2::kIID)
        return false;
    *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

uint32 cHBGraphicSystem::cCanvasMessageTarget::AddRef()
{
    // Before ConnectCanvas sets the pointer there is no count to change, and the fixed 1 only
    // stands for an object that is alive.
    return mpGraphicSystem ? mpGraphicSystem->AddRef() : 1;
}

uint32 cHBGraphicSystem::cCanvasMessageTarget::Release()
{
    return mpGraphicSystem ? mpGraphicSystem->Release() : 1;
}

bool cHBGraphicSystem::cCanvasMessageTarget::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBCanvasMessage> canvasMessage;
    // A message that is not a canvas message is dropped here but still reported as handled, as are
    // event types the switch does not name.
    if (!mpGraphicSystem || !message ||
        !message->QueryInterface(cIHBCanvasMessage::kIID, canvasMessage.AsPPVoidParam()))
        return true;
    switch (canvasMessage->EventType())
    {
    case cIHBCanvasMessage::kInitialized:
        mpGraphicSystem->OnCanvasInit();
        break;
    case cIHBCanvasMessage::kShutdown:
        mpGraphicSystem->OnCanvasShutdown();
        break;
    case cIHBCanvasMessage::kRestored:
        mpGraphicSystem->OnCanvasReInit();
        break;
    default:
        break;
    }
    return true;
}
