/*
 * Ties the graphics system to its window, canvas and display, using SDL for the cursor and
 * MacDisplay for video memory. The canvas callbacks drive most of the state: initialization stores
 * the window, applies full-screen mode and sets up the screen buffer, and shutdown undoes this.
 * mCanvasState records the phase and decides what SetFullScreenMode may do with the screen buffer.
 * Driver queries and switches build on the base class's driver list, while many of the remaining
 * interface methods give fixed answers or do nothing.
 */
#include "HBFrame/Graphic/KorGL/cHBGraphicSystemW32.h"

#include "HBFrame/Graphic/HBDraw/cIHBDrawSystem.h"
#include "HBFrame/Graphic/cIHBCanvasW32.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/sGDMode.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBFrameWorkW32.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "Platform/Tools/MacDisplay.h"

#include <SDL.h>

namespace
{
// The kinds of video memory the display answers for.
constexpr uint32 kLocalVideoMemory = 0;
constexpr uint32 kTextureVideoMemory = 2;

// Null when there is no framework or it lacks this interface, so callers test the result.
cJXAutoRefCount<cIHBFrameWorkW32> FrameWorkW32(cIHBFrameWork* framework)
{
    cJXAutoRefCount<cIHBFrameWorkW32> platform;
    if (framework)
        framework->QueryInterface(cIHBFrameWorkW32::kIID, platform.AsPPVoidParam());
    return platform;
}
} // namespace

// The mode-switch interface is a separate base, so the pointer must be cast to it before it goes
// out untyped. The caller receives a reference to release.
bool cHBGraphicSystemW32::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBGraphicSystemModeSwitch::kIID)
        return cHBGraphicSystem::QueryInterface(iid, out);
    *out = static_cast<cIHBGraphicSystemModeSwitch*>(this);
    AddRef();
    return true;
}

uint32 cHBGraphicSystemW32::AddRef()
{
    return cHBGraphicSystem::AddRef();
}

uint32 cHBGraphicSystemW32::Release()
{
    return cHBGraphicSystem::Release();
}

// Reports the total, not what is free, and 0 for other kinds of memory.
uint32 cHBGraphicSystemW32::VideoMemory(eVideoMemoryType type, bool)
{
    if (type != kLocalVideoMemory && type != kTextureVideoMemory)
        return 0;
    uint32 total = 0;
    uint32 available = 0;
    MacDisplay::GetVideoMemoryInfo(total, available);
    return total;
}

bool cHBGraphicSystemW32::GetCursorPosition(int& x, int& y)
{
    // SDL gives the position relative to the window that has mouse focus, not to the desktop.
    SDL_GetMouseState(&x, &y);
    return true;
}

bool cHBGraphicSystemW32::DoesSystemHaveCursorSupport()
{
    return cHBGraphicSystem::DoesSystemHaveCursorSupport();
}

// Returns without changing anything if the canvas or framework lacks its platform interface. The
// steps run in order: the window, then full-screen mode, then the screen buffer, whose format
// depends on the driver's mode.
void cHBGraphicSystemW32::OnCanvasInit()
{
    cJXAutoRefCount<cIHBCanvasW32> canvas;
    if (!mpCanvas || !mpCanvas->QueryInterface(cIHBCanvasW32::kIID, canvas.AsPPVoidParam()))
        return;
    cJXAutoRefCount<cIHBFrameWorkW32> platform = FrameWorkW32(mpFrameWork);
    if (!platform)
        return;
    if (void* window = canvas->Handle())
    {
        mpMainWindow = window;
        platform->SetMainHWND(window);
    }
    if (mbFullScreen)
    {
        // Cleared first so that the switch is carried out.
        mbFullScreen = false;
        SetFullScreenMode(true);
    }
    else
        mbDesiredPreferFlipping = false;

    const uint32 depth = TakeVideoModePixelFormat();
    if (mbUseScreenBuffer && mpScreenBuffer)
    {
        // Modes deeper than 16 bits, such as 24, get a 32-bit buffer; the others get 4444, which
        // keeps an alpha channel in 16 bits.
        const cHBBufferColorType colorType = depth > 16
                                                 ? cHBBufferColorType{cHBBufferColorType::kColorType8888, 32}
                                                 : cHBBufferColorType{cHBBufferColorType::kColorType4444, 16};
        mpScreenBuffer->Init(mDesiredStartupDisplayMetrics.width, mDesiredStartupDisplayMetrics.height,
                             mbDesiredPreferFlipping, colorType);
    }
    // Set last, so the SetFullScreenMode call above still sees the previous phase.
    mCanvasState = 0;
}

// Copies the current mode's masks into the screen format and returns its depth. Without a driver
// the masks stay and 32 is assumed.
uint32 cHBGraphicSystemW32::TakeVideoModePixelFormat()
{
    if (!mpCurrentDriver)
        return 32;
    sGDMode mode;
    mpCurrentDriver->GetVideoModeInfo(mode);
    mScreenPixelFormat.alphaMask = mode.alphaMask;
    mScreenPixelFormat.redMask = mode.redMask;
    mScreenPixelFormat.greenMask = mode.greenMask;
    mScreenPixelFormat.blueMask = mode.blueMask;
    return uint32(mode.bitsPerPixel);
}

void cHBGraphicSystemW32::OnCanvasShutdown()
{
    // Must precede SetFullScreenMode, which would otherwise restore the screen buffer right after
    // tearing it down.
    mCanvasState = 2;
    if (cJXAutoRefCount<cIHBFrameWorkW32> platform = FrameWorkW32(mpFrameWork))
        platform->SetMainHWND(nullptr);
    SetFullScreenMode(false);
    cJXSysServPtr<cIHBDrawSystem, cIHBDrawSystem::kIID, cIHBDrawSystem::kServiceID> drawSystem;
    if (drawSystem)
        drawSystem->FlushBufferCaches();
}

void cHBGraphicSystemW32::OnCanvasReInit()
{
    OnCanvasShutdown();
    OnCanvasInit();
}

// The screen buffer is taken down under the old mode and restored under the new one. State 0 does
// both, state 1 only restores, and state 2 only takes down. A call that changes nothing returns
// before taking the lock.
void cHBGraphicSystemW32::SetFullScreenMode(bool full)
{
    if (IsFullScreenMode() == full)
        return;
    cJXAutoLock lock(mLock);
    // A canvas that exists or existed drew into the screen buffer.
    if (mCanvasState != 1 && mpScreenBuffer)
        mpScreenBuffer->Uninitialize();
    mbFullScreen = full;
    if (mCanvasState != 2 && mpScreenBuffer)
    {
        mpScreenBuffer->RefreshVRAMPreferenceSetting();
        mpScreenBuffer->Restore();
    }
}

void cHBGraphicSystemW32::SetDefaultDriverClassID(uint32 classID)
{
    cHBGraphicSystem::SetDefaultDriverClassID(classID);
}

void cHBGraphicSystemW32::SetDriverSettingsIniFilePath(const cIHBString& path)
{
    cHBGraphicSystem::SetDriverSettingsIniFilePath(path);
}

cIHBGraphicSystem* cHBGraphicSystemW32::AsIHBGraphicSystem()
{
    return this;
}

bool cHBGraphicSystemW32::IsHardware2DAccellerated()
{
    return false;
}

bool cHBGraphicSystemW32::IsHardware3DAccellerated()
{
    return false;
}

void* cHBGraphicSystemW32::DirectDraw()
{
    return nullptr;
}

void* cHBGraphicSystemW32::DirectDrawCaps()
{
    return nullptr;
}

void cHBGraphicSystemW32::SetCooperativeLevel() {}

void cHBGraphicSystemW32::SetCooperativeLevel(bool) {}

bool cHBGraphicSystemW32::IsGraphicSystemUsingPrimaryDisplay()
{
    return true;
}

bool cHBGraphicSystemW32::IsVideo3Dfx()
{
    return false;
}

void cHBGraphicSystemW32::ForceFullSystemRedraw() {}

void cHBGraphicSystemW32::SetWindowHandle(void*) {}

void* cHBGraphicSystemW32::GetWindowHandle()
{
    return nullptr;
}

void* cHBGraphicSystemW32::GetDriverInformationList()
{
    return nullptr;
}

void* cHBGraphicSystemW32::GetDriverInformationCurrent()
{
    return nullptr;
}

uint32 cHBGraphicSystemW32::GetDriverCount() const
{
    return GetGDriverCount();
}

// The signature is the driver's whole information text, or an empty string if it has none.
bool cHBGraphicSystemW32::GetDriverSignature(uint32 index, cIHBString& out)
{
    cIHBGDriver* driver = index < GetGDriverCount() ? GetGDriverByIndex(index) : nullptr;
    if (!driver)
        return false;
    const char* info = driver->GetDriverInfo();
    out = cJXString(info ? info : "");
    return true;
}

bool cHBGraphicSystemW32::IsModeAvailable(uint32 driverIndex, uint32, uint32, uint32, bool, uint32&)
{
    return GetGDriverByIndex(driverIndex) != nullptr;
}

bool cHBGraphicSystemW32::SwitchToMode(uint32 driverIndex, uint32 modeIndex)
{
    cIHBGDriver* driver = driverIndex < GetGDriverCount() ? GetGDriverByIndex(driverIndex) : nullptr;
    if (!driver || modeIndex >= driver->CountVideoModes())
        return false;
    // SetGDriver ignores the driver that is already current, so deselecting first makes the canvas
    // restart even then. The map's reference keeps the driver alive meanwhile.
    SetGDriver(nullptr);
    mCanvasRect = {0, 0, 1024, 768};
    SetGDriver(driver);
    // The canvas was restored by SetGDriver, so this tells whether the restart worked; without a
    // canvas it is false.
    return mpCanvas && mpCanvas->IsInitialized();
}

cIHBUnknown* ZADID_CreatecHBGraphicSystemW32()
{
    // The cast settles which base's cIHBUnknown is handed out.
    return static_cast<cIHBGraphicSystem*>(new cHBGraphicSystemW32);
}
