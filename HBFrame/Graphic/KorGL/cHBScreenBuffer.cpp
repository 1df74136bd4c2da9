/*
 * Presents the screen as a buffer: Init records the size and colour type and builds a draw context
 * wrapped as a buffer, which ActiveDrawBuffer hands to those who draw. Fills become colour clears
 * on the driver, blits go through the second graphics system interface, and Swap flushes what is
 * pending there. Init sets both state flags, Uninitialize clears just the ready flag and Shutdown
 * clears both, so a new size through Init needs a Shutdown first.
 */
#include "HBFrame/Graphic/KorGL/cHBScreenBuffer.h"

#include "HBFrame/Graphic/HBDraw/cHBDrawContext.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContextAsBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawSystem.h"
#include "HBFrame/Graphic/KorGL/cHBDrawContextRenderToKorGLFactory.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"

cHBScreenBuffer::~cHBScreenBuffer() = default;

cIHBBuffer* cHBScreenBuffer::AsIHBBuffer()
{
    return this;
}

bool cHBScreenBuffer::Init(uint32 width, uint32 height, bool, cHBBufferColorType colorType)
{
    if (mbInitialized)
        return true;
    // A side of zero is refused before anything is stored, so a failed Init leaves the object as
    // it was.
    if (mbReady || width == 0 || height == 0)
        return false;
    if (!mpGraphicSystem)
        mpGraphicSystem = JX::GS();
    // Init also succeeds without this second interface; Fill then answers false, while Swap and
    // Blt without pixel memory answer true and draw nothing.
    if (mpGraphicSystem && !mpGraphicSystem2)
        mpGraphicSystem->QueryInterface(cIHBGraphicSystem2::kIID, mpGraphicSystem2.AsPPVoidParam());

    mAppWindow = {0, 0, int32(width), int32(height)};
    mBufferArea = mAppWindow;
    mArea = mAppWindow;
    mColorType = colorType;
    DeterminePixelFormat();
    mbReady = true;
    mbInitialized = true;
    // Comes last because the wrapper is given this buffer, which by now has its size, format and
    // flags. Its outcome is not checked: without a draw system Init still answers true.
    CreateActiveDrawBuffer();
    return true;
}

void cHBScreenBuffer::CreateActiveDrawBuffer()
{
    cJXSysServPtr<cIHBDrawSystem, cIHBDrawSystem::kIID, cIHBDrawSystem::kServiceID> drawSystem;
    if (!drawSystem)
        return;
    // Asked before the software engine, the hardware engine draws for this
    // buffer through the driver.
    mpEngineFactory = new cHBDrawContextRenderToKorGLFactory;
    drawSystem->AddEngine(mpEngineFactory);
    cJXAutoRefCount<cHBDrawContextAsBuffer> wrapper(new cHBDrawContextAsBuffer);
    cJXAutoRefCount<cHBDrawContext> context(new cHBDrawContext);
    wrapper->Init(context, this);
    context->SetAlphaBlend(1);
    context->SetBltModulate(true);
    // The member keeps the wrapper in use after the two local references end with this method.
    mpActiveDrawBuffer = wrapper->AsIHBBuffer();
}

bool cHBScreenBuffer::Shutdown()
{
    // The draw buffer goes before the engine factory and the graphics interfaces that its drawing
    // relies on. A second call finds null pointers and changes nothing.
    mpActiveDrawBuffer = nullptr;
    RemoveEngineFactory();
    mpGraphicSystem2 = nullptr;
    mpGraphicSystem = nullptr;
    mbReady = false;
    mbInitialized = false;
    return true;
}

void cHBScreenBuffer::RemoveEngineFactory()
{
    if (!mpEngineFactory)
        return;
    // The service is looked up afresh, since no pointer to it is kept; if it has gone, the factory
    // reference is still dropped.
    cJXSysServPtr<cIHBDrawSystem, cIHBDrawSystem::kIID, cIHBDrawSystem::kServiceID> drawSystem;
    if (drawSystem)
        drawSystem->RemoveEngine(mpEngineFactory);
    mpEngineFactory = nullptr;
}

bool cHBScreenBuffer::Restore()
{
    return true;
}

bool cHBScreenBuffer::Uninitialize()
{
    if (!mbInitialized)
        return false;
    // With mbInitialized still set, a repeated call answers true as well.
    mbReady = false;
    return true;
}

bool cHBScreenBuffer::IsInitialized()
{
    return mbInitialized;
}

void cHBScreenBuffer::GetAppWindow(cJXRect& out)
{
    out = mAppWindow;
}

bool cHBScreenBuffer::ModifyAppWindow(cJXRect& window)
{
    // The window keeps its position, while the drawing areas start at the origin: {100, 50, 740,
    // 530} gives areas of {0, 0, 640, 480}.
    mAppWindow = window;
    mArea = {0, 0, window.Width(), window.Height()};
    mBufferArea = mArea;
    cJXAutoRefCount<cIHBDrawContextAsBuffer> drawBuffer;
    if (mpActiveDrawBuffer &&
        mpActiveDrawBuffer->QueryInterface(cIHBDrawContextAsBuffer::kIID, drawBuffer.AsPPVoidParam()))
        drawBuffer->ResetSize();
    return true;
}

bool cHBScreenBuffer::IsPageFlipping()
{
    return false;
}

// What was drawn through the driver is on the screen already; only pixels
// held in memory still need to go there.
bool cHBScreenBuffer::Swap()
{
    if (!mbReady)
        return false;
    if (mpGraphicSystem2)
    {
        if (mpPixels)
            mpGraphicSystem2->RenderBufferToScreen(this, mArea, mArea);
        mpGraphicSystem2->LazyFlush();
    }
    return true;
}

bool cHBScreenBuffer::DisableFlipping(int)
{
    return false;
}

bool cHBScreenBuffer::DisableComposing(int)
{
    return false;
}

// Never null: this buffer stands in when no draw system was found, and again after Shutdown.
cIHBBuffer* cHBScreenBuffer::ActiveDrawBuffer()
{
    return mpActiveDrawBuffer ? mpActiveDrawBuffer.operator->() : this;
}

uint32 cHBScreenBuffer::GetCurrentBackBufferIndex()
{
    return 0;
}

bool cHBScreenBuffer::SetActiveBackBufferSurface(uint32)
{
    return true;
}

uint32 cHBScreenBuffer::GetBufferWidthInPixels()
{
    return uint32(mAppWindow.Width());
}

uint32 cHBScreenBuffer::GetBufferHeightInPixels()
{
    return uint32(mAppWindow.Height());
}

void cHBScreenBuffer::RefreshVRAMPreferenceSetting() {}

bool cHBScreenBuffer::IsReady()
{
    return mbReady;
}

bool cHBScreenBuffer::IsReady() const
{
    return mbReady;
}

bool cHBScreenBuffer::PaletteChangedNotification()
{
    return true;
}

// There is no separate front surface, so this lock counts together with those of Lock and needs
// its own unlock.
bool cHBScreenBuffer::LockFrontSurface(cIHBBuffer::eLockFlags flags)
{
    return Lock(flags);
}

bool cHBScreenBuffer::UnlockFrontSurface(cIHBBuffer::eLockFlags flags)
{
    return Unlock(flags);
}

// Shifts by the window's position: with the window at (100, 50), {0, 0, 10, 10} becomes {100, 50,
// 110, 60}. Straight after Init the shift is zero.
void cHBScreenBuffer::AdjustClientRect(cJXRect& rect)
{
    rect.left += mAppWindow.left;
    rect.right += mAppWindow.left;
    rect.top += mAppWindow.top;
    rect.bottom += mAppWindow.top;
}

void cHBScreenBuffer::AdjustClientPoint(cJXPoint& point)
{
    point.x += mAppWindow.left;
    point.y += mAppWindow.top;
}

void cHBScreenBuffer::EnableBackgroundPicturePreview() {}

void cHBScreenBuffer::DisableBackgroundPicturePreview() {}

void cHBScreenBuffer::DumpBufferInformation() {}

bool cHBScreenBuffer::Lock(eLockFlags flags)
{
    // Tested first, so that a refused request leaves the change counter, the flags and the lock
    // count as they were.
    if (flags & kPixelMemoryLockFlags)
        return false;
    if (flags & kLockWrite)
        ++mChangeCounter;
    mLockFlags |= flags;
    ++mLockCount;
    return true;
}

bool cHBScreenBuffer::Unlock(eLockFlags flags)
{
    // Mirrors the test in Lock: a refused lock was not counted, so its unlock must not lower the
    // count.
    if (flags & kPixelMemoryLockFlags)
        return false;
    return cHBBuffer::Unlock(flags);
}

const cJXRect& cHBScreenBuffer::GetBufferArea() const
{
    return mBufferArea;
}

void cHBScreenBuffer::GetBufferArea(cJXRect& out) const
{
    out = mBufferArea;
}

bool cHBScreenBuffer::Fill(uint32 color, const cJXRect& rect, cJXRect* clip)
{
    cJXRect destination = rect;
    // A fill has no source, but the clip function trims a source and a destination together, so
    // one of equal size is made up.
    cJXRect source{0, 0, rect.Width(), rect.Height()};
    if (!GenericBufferClip(this, source, destination, clip))
        return false;
    return ClearOnDriver(color, destination);
}

bool cHBScreenBuffer::Fill(uint32 color, int32 left, int32 top, int32 right, int32 bottom, cJXRect* clip)
{
    return Fill(color, cJXRect{left, top, right, bottom}, clip);
}

bool cHBScreenBuffer::Fill(uint32 color, cJXRect* clip)
{
    return Fill(color, GetBufferArea(), clip);
}

// The clipped rectangle is cleared, so that neither the clip nor the
// buffer's edges are passed over.
bool cHBScreenBuffer::ClearOnDriver(uint32 color, const cJXRect& rect)
{
    cIHBGDriver* driver = mpGraphicSystem2 ? mpGraphicSystem2->GetGDriver() : nullptr;
    if (!driver)
        return false;
    // Read before the change and put back as read after the clear, so that later drawing keeps its
    // viewport. At a height of 600, a rectangle from row 100 to 150 gets a viewport that starts at
    // 600 - 150 = 450.
    const cJXRect saved = driver->GetViewport();
    // The driver counts rows from the bottom.
    driver->SetViewport(uint32(rect.left), uint32(int32(Height()) - rect.bottom), uint32(rect.Width()),
                        uint32(rect.Height()));
    // The native value is split by this buffer's pixel format, then scaled from 0..255 to 0..1, so
    // that 51 becomes 0.2. Alpha is fixed at 1.
    uint8 red = 0, green = 0, blue = 0;
    ConvertNativeValueToRGB(color, red, green, blue);
    driver->ClearColor(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f);
    driver->Clear(cIHBGDriver::kClearColor);
    driver->SetViewport(uint32(saved.left), uint32(saved.top), uint32(saved.Width()), uint32(saved.Height()));
    return true;
}

bool cHBScreenBuffer::Blt(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destinationRect,
                          const cJXRect* clip)
{
    if (mpPixels)
        return cHBBuffer::Blt(source, sourceRect, destinationRect, clip);
    // An empty source counts as done, not as a failure.
    if (sourceRect.IsEmpty() || !mpGraphicSystem2)
        return true;
    mpGraphicSystem2->RenderBufferToScreen(source, sourceRect, destinationRect);
    mpGraphicSystem2->LazyFlush();
    return true;
}

void cHBScreenBuffer::SetGraphicSystem(cIHBGraphicSystem*) {}

bool cHBScreenBuffer::FloodFill(int, int, uint32)
{
    return false;
}
