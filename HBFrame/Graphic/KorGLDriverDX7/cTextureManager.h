#pragma once
#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Graphic/KorGLDriverDX7/InternalFormatTable.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cDXTextureFormatInfo.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cTexHandle.h"
#include "HBFrame/Graphic/KorGLHelp/TextureFormats.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"

#include <vector>

class IDirectDraw7;
class IDirect3DDevice7;
class IDirectDrawSurface7;

namespace nKGLDX7
{
// The driver's texture store: small integer names, one DirectDraw texture
// surface (with its mip levels) per name, and the conversion of the
// caller's texels into the device format chosen for each internal format.
// Names are reused most recently freed first. Name 0 is an opaque white
// 1 x 1 texture made by Init. Main thread only.
class cTextureManager : public cJXRefCount
{
public:
    // The largest side of a texture.
    static constexpr uint32 kMaxSide = 4096;

    cTextureManager() = default;
    ~cTextureManager() override;
    cTextureManager(const cTextureManager&) = delete;
    cTextureManager& operator=(const cTextureManager&) = delete;

    // Keeps both objects and chooses the device formats. Ignored when either
    // is null or the store is already initialised.
    void Init(IDirectDraw7* directDraw, IDirect3DDevice7* device,
              const std::vector<cDXTextureFormatInfo>& advertised);
    // Releases everything, names included.
    void Shutdown();
    // A new device: every name with storage gets a new, empty surface of its
    // recorded size, levels, format and hints.
    void InitDevice(IDirect3DDevice7* device);
    // Releases the surfaces and the device; the names and their sizes stay.
    void ShutdownDevice();

    uint32 NewTexture();
    void FreeTexture(uint32 handle);
    // Sides from 1 to kMaxSide. Without a device only the values are kept.
    bool CreateTexture(uint32 handle, eGDTextureHintFlags hints, eGDInternalTextureFormat format,
                       uint32 width, uint32 height, uint32 levels);
    // Writes a rectangle of one level. rowLength is the source's texels per
    // row, 0 meaning width. Refuses rectangles outside the level, format
    // pairs without a converter and textures without storage. A block
    // texture takes blocks at offsets that are multiples of 4.
    bool LoadTextureLevel(uint32 handle, uint32 level, uint32 x, uint32 y, uint32 width, uint32 height,
                          eGDTextureFormat format, eGDType type, uint32 rowLength, const void* data);

    bool IsValid(uint32 handle) const { return Used(handle) != nullptr; }
    bool IsResident(uint32 handle) const { return IsValid(handle); }
    bool HasTexture(uint32 handle) const;
    bool HasAlpha(uint32 handle) const;
    // Null for an unknown or free name.
    cTexHandle* TextureHandle(uint32 handle) { return Used(handle); }
    // Exactly 0.95 also marks the texture dynamic.
    void SetPriority(uint32 handle, float priority);
    bool SetTextureParam(uint32 handle, eGDTextureParamType type, eGDTextureParam value);
    bool GetTextureParams(uint32 handle, cTextureParams& params) const;

    // The device format chosen for an internal format; empty when none.
    const cDXTextureFormatInfo& InternalFormatInfo(eGDInternalTextureFormat format) const;

private:
    struct sLockedLevel;

    cTexHandle* Used(uint32 handle);
    const cTexHandle* Used(uint32 handle) const;
    bool CreateD3DTexture(cTexHandle& handle);
    void ReleaseSurface(cTexHandle& handle);
    void ReleaseAllSurfaces();
    void CreateDefaultTexture();
    void SetDevice(IDirect3DDevice7* device);
    bool LockTextureSurface(IDirectDrawSurface7* surface, uint32 level, sLockedLevel& locked);
    bool WriteCompressed(const cTexHandle& handle, uint32 level, uint32 x, uint32 y, uint32 width,
                         uint32 height, int32 sourcePitch, const void* data, const sLockedLevel& locked);

    IDirectDraw7* mpDirectDraw = nullptr;
    IDirect3DDevice7* mpDevice = nullptr;
    cDXTextureFormatInfo mInternalFormats[kInternalFormatCount];
    nsTexelOp::tTexelConverter mConverters[nJXKorGL::kSourceFormatCount][kInternalFormatCount] = {};
    std::vector<cTexHandle> mHandles;
    // Most recently freed last.
    std::vector<uint32> mFreeHandles;
};
} // namespace nKGLDX7
