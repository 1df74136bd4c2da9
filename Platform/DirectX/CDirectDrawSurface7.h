#pragma once
#include "Platform/DirectX/IDirectDrawSurface7.h"
#include "Platform/DirectX/MacAlignedBlock.h"

// A DirectDraw surface whose pixels live in system memory: the primary,
// the back buffer, depth buffers, textures and off-screen copies. Main
// thread only, with the display's OpenGL context current.
class CDirectDrawSurface7 : public IDirectDrawSurface7
{
public:
    enum Kind : uint32
    {
        kOther = 0,
        kPrimary = 1,
        kDeviceDepth = 2,
        kBackBuffer = 3,
        kTexture = 4,
        kColorCopy = 5,
        kDepthCopy = 6,
    };

    // A rectangle outside the surface or the frame buffer.
    static constexpr HRESULT kInvalidRect = HRESULT(0x88760096);

    explicit CDirectDrawSurface7(const DDSURFACEDESC2& description);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT Blt(RECT* destination, IDirectDrawSurface7* source, RECT* sourceRect, DWORD flags,
                void* effects) override;
    HRESULT Flip(IDirectDrawSurface7* target, DWORD flags) override;
    HRESULT GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** surface) override;
    HRESULT GetPixelFormat(DDPIXELFORMAT* format) override;
    HRESULT GetSurfaceDesc(DDSURFACEDESC2* description) override;
    HRESULT Lock(RECT* rect, DDSURFACEDESC2* description, DWORD flags, void* event) override;
    HRESULT Unlock(RECT* rect) override;
    HRESULT SetPrivateData(REFGUID tag, const void* data, DWORD size, DWORD flags) override;
    HRESULT GetPrivateData(REFGUID tag, void* buffer, DWORD* size) override;
    HRESULT FreePrivateData(REFGUID tag) override;

    Kind GetKind() const { return mKind; }
    uint32 GetLevelCount() const;

    // The mip levels the image holds: the asked count, cut at the level
    // where both sides reach 1; at least one.
    static uint32 GetLevelCount(const DDSURFACEDESC2& description);
    static uint32 GetLevelSizeInBytes(uint32 width, uint32 height, const DDPIXELFORMAT& format);
    static uint64 GetImageSizeInBytes(const DDSURFACEDESC2& description);

protected:
    ~CDirectDrawSurface7() override;

private:
    static Kind KindOf(const DDSURFACEDESC2& description);
    bool RectInside(const RECT& rect) const;
    RECT Whole() const;
    void ReadFrameBuffer(const RECT& rect, uint32 levelWidth, uint32 levelHeight, uint8* memory, int32 pitch);
    void TransferWithFrameBuffer(CDirectDrawSurface7& memorySide, const RECT& memoryRect,
                                 const RECT& frameRect);
    void DeleteTextureObjects();

    uint32 mRefCount = 0;
    Kind mKind;
    uint32 mMipLevel = 0;
    DDSURFACEDESC2 mDescription;
    MacAlignedBlock mPrivateData;
    MacAlignedBlock mImage;
};
