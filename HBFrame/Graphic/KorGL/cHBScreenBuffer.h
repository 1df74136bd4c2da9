#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContextEngineFactory.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Graphic/cIHBScreenBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"

// The screen as a pixel buffer. It has no pixel memory of its own: windows
// draw into its active draw buffer, a draw context whose engine renders
// through the 3D driver, and blits into it go straight to the screen.
// Main thread only.
class cHBScreenBuffer : public cJXAddedFaces<cHBScreenBuffer, cHBBuffer, cIHBScreenBuffer>
{
public:
    // Lock parties that need pixel memory, which the screen has not.
    static constexpr uint32 kPixelMemoryLockFlags = 0x0FE0;

    cHBScreenBuffer() = default;
    ~cHBScreenBuffer() override;

    // cIHBScreenBuffer; the flipping argument is not used.
    cIHBBuffer* AsIHBBuffer() override;
    bool Init(uint32 width, uint32 height, bool flipping, cHBBufferColorType colorType) override;
    bool Shutdown() override;
    bool Restore() override;
    // Clears only the ready flag: Swap stops and Init answers true unchanged.
    bool Uninitialize() override;
    bool IsInitialized() override;
    void GetAppWindow(cJXRect& out) override;
    bool ModifyAppWindow(cJXRect& window) override;
    bool IsPageFlipping() override;
    bool Swap() override;
    bool DisableFlipping(int disable) override;
    bool DisableComposing(int disable) override;
    cIHBBuffer* ActiveDrawBuffer() override;
    uint32 GetCurrentBackBufferIndex() override;
    bool SetActiveBackBufferSurface(uint32 index) override;
    uint32 GetBufferWidthInPixels() override;
    uint32 GetBufferHeightInPixels() override;
    void RefreshVRAMPreferenceSetting() override;
    bool IsReady() override;
    bool PaletteChangedNotification() override;
    bool LockFrontSurface(cIHBBuffer::eLockFlags flags) override;
    bool UnlockFrontSurface(cIHBBuffer::eLockFlags flags) override;
    void AdjustClientRect(cJXRect& rect) override;
    void AdjustClientPoint(cJXPoint& point) override;
    void EnableBackgroundPicturePreview() override;
    void DisableBackgroundPicturePreview() override;
    void DumpBufferInformation() override;

    // cIHBBuffer
    bool IsReady() const override;
    // No pixel memory is needed, but the lock parties of kPixelMemoryLockFlags
    // are refused.
    bool Lock(eLockFlags flags) override;
    bool Unlock(eLockFlags flags) override;
    const cJXRect& GetBufferArea() const override;
    void GetBufferArea(cJXRect& out) const override;
    // Clears the rectangle on the screen through the driver.
    bool Fill(uint32 color, const cJXRect& rect, cJXRect* clip) override;
    bool Fill(uint32 color, int32 left, int32 top, int32 right, int32 bottom, cJXRect* clip) override;
    bool Fill(uint32 color, cJXRect* clip) override;
    // Without pixel memory the source goes straight to the screen, scaled to
    // the destination; the clip is not used.
    bool Blt(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destinationRect,
             const cJXRect* clip) override;

    void SetGraphicSystem(cIHBGraphicSystem* graphicSystem);
    bool FloodFill(int x, int y, uint32 color);

private:
    void CreateActiveDrawBuffer();
    void RemoveEngineFactory();
    // Clears the rectangle, already clipped, with the driver's colour clear;
    // false without a driver.
    bool ClearOnDriver(uint32 color, const cJXRect& rect);

    bool mbInitialized = false;
    cJXRect mAppWindow;
    cJXRect mBufferArea;
    cJXAutoRefCount<cIHBGraphicSystem> mpGraphicSystem;
    cJXAutoRefCount<cIHBGraphicSystem2> mpGraphicSystem2;
    cJXAutoRefCount<cIHBBuffer> mpActiveDrawBuffer;
    // What this buffer added to the draw system, taken back at Shutdown.
    cJXAutoRefCount<cIHBDrawContextEngineFactory> mpEngineFactory;
};
