/*
 * Lets an ordinary memory buffer be found and used through the screen buffer interface. Storage,
 * size, readiness and reference counting come from cHBBuffer, while the display side is reduced to
 * fixed answers: swapping succeeds without doing anything, there is no page flipping, and client
 * coordinates are left as they are. Drawing therefore lands in memory that belongs to the object
 * itself.
 */
#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/cIHBScreenBuffer.h"

// A memory buffer that answers as the screen buffer, so that draw contexts
// on it get the hardware engine.
class cTestScreenBuffer : public cHBBuffer, public cIHBScreenBuffer
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Only the screen buffer ID is answered here; the rest, including the plain buffer
        // interfaces, is left to cHBBuffer. A successful query adds a reference.
        if (iid != cIHBScreenBuffer::kIID)
            return cHBBuffer::QueryInterface(iid, out);
        *out = static_cast<cIHBScreenBuffer*>(this);
        AddRef();
        return true;
    }
    // One count serves both bases, so a reference taken through either interface can be released
    // through the other.
    uint32 AddRef() override { return cHBBuffer::AddRef(); }
    uint32 Release() override { return cHBBuffer::Release(); }

    cIHBBuffer* AsIHBBuffer() override { return this; }
    // The unnamed bool has no effect: both Init forms make the same memory buffer.
    bool Init(uint32 width, uint32 height, bool, cHBBufferColorType colorType) override
    {
        return cHBBuffer::Init(width, height, colorType);
    }
    bool Init(uint32 width, uint32 height, cHBBufferColorType colorType) override
    {
        return cHBBuffer::Init(width, height, colorType);
    }
    bool Shutdown() override { return cHBBuffer::Shutdown(); }
    bool Restore() override { return true; }
    bool Uninitialize() override { return cHBBuffer::Uninitialize(); }
    // Initialized and ready are one state here, so this buffer cannot show the initialized but not
    // ready state.
    bool IsInitialized() override { return cHBBuffer::IsReady(); }
    // Writes an empty rectangle, so a caller never reads leftover values.
    void GetAppWindow(cJXRect& out) override { out = {}; }
    bool ModifyAppWindow(cJXRect&) override { return false; }
    bool IsPageFlipping() override { return false; }
    bool Swap() override { return true; }
    bool DisableFlipping(int) override { return true; }
    bool DisableComposing(int) override { return true; }
    // There is no separate back buffer: drawing goes to this object, the index stays 0 and
    // choosing another is refused.
    cIHBBuffer* ActiveDrawBuffer() override { return this; }
    uint32 GetCurrentBackBufferIndex() override { return 0; }
    bool SetActiveBackBufferSurface(uint32) override { return false; }
    uint32 GetBufferWidthInPixels() override { return Width(); }
    uint32 GetBufferHeightInPixels() override { return Height(); }
    void RefreshVRAMPreferenceSetting() override {}
    bool IsReady() override { return cHBBuffer::IsReady(); }
    bool IsReady() const override { return cHBBuffer::IsReady(); }
    bool PaletteChangedNotification() override { return false; }
    // Only front surface locks are refused; ordinary locking is inherited from cHBBuffer.
    bool LockFrontSurface(cIHBBuffer::eLockFlags) override { return false; }
    bool UnlockFrontSurface(cIHBBuffer::eLockFlags) override { return false; }
    void AdjustClientRect(cJXRect&) override {}
    void AdjustClientPoint(cJXPoint&) override {}
    void EnableBackgroundPicturePreview() override {}
    void DisableBackgroundPicturePreview() override {}
    void DumpBufferInformation() override {}
};
