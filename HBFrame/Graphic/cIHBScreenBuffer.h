#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"

// The screen as a pixel buffer: drawing into it goes through the 3D driver.
// The graphics system draws the software cursor into its active draw buffer
// and calls Swap once per frame.
class cIHBScreenBuffer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE3094DC8;

    virtual cIHBBuffer* AsIHBBuffer() = 0;
    virtual bool Init(uint32 width, uint32 height, bool flipping, cHBBufferColorType colorType) = 0;
    virtual bool Shutdown() = 0;
    virtual bool Restore() = 0;
    virtual bool Uninitialize() = 0;
    virtual bool IsInitialized() = 0;
    virtual void GetAppWindow(cJXRect& out) = 0;
    virtual bool ModifyAppWindow(cJXRect& window) = 0;
    virtual bool IsPageFlipping() = 0;
    // Puts the frame on the screen; false while not ready.
    virtual bool Swap() = 0;
    virtual bool DisableFlipping(int disable) = 0;
    virtual bool DisableComposing(int disable) = 0;
    // The buffer windows draw into; no reference added.
    virtual cIHBBuffer* ActiveDrawBuffer() = 0;
    virtual uint32 GetCurrentBackBufferIndex() = 0;
    virtual bool SetActiveBackBufferSurface(uint32 index) = 0;
    virtual uint32 GetBufferWidthInPixels() = 0;
    virtual uint32 GetBufferHeightInPixels() = 0;
    virtual void RefreshVRAMPreferenceSetting() = 0;
    virtual bool IsReady() = 0;
    virtual bool PaletteChangedNotification() = 0;
    virtual bool LockFrontSurface(cIHBBuffer::eLockFlags flags) = 0;
    virtual bool UnlockFrontSurface(cIHBBuffer::eLockFlags flags) = 0;
    virtual void AdjustClientRect(cJXRect& rect) = 0;
    virtual void AdjustClientPoint(cJXPoint& point) = 0;
    virtual void EnableBackgroundPicturePreview() = 0;
    virtual void DisableBackgroundPicturePreview() = 0;
    virtual void DumpBufferInformation() = 0;
};
