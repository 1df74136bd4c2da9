#include "HBFrame/Graphic/KorGLDriverDX7/cTextureManager.h"

#include "Platform/DirectX/IDirect3DDevice7.h"
#include "Platform/DirectX/IDirectDraw7.h"
#include "Platform/DirectX/IDirectDrawSurface7.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace nKGLDX7
{
namespace
{
using namespace nJXKorGL;

constexpr HRESULT kSurfaceLost = HRESULT(0x887601C2);

constexpr DWORD kLockWriteOnly = 0x20;
constexpr DWORD kLockNoSystemLock = 0x800;
constexpr DWORD kLoadLockFlags = DDLOCK_WAIT | kLockWriteOnly | kLockNoSystemLock | DDLOCK_DISCARDCONTENTS;

constexpr DWORD kCaps2HintDynamic = 0x4;
constexpr DWORD kCaps2Opaque = 0x80;
constexpr DWORD kCaps2TextureManage = 0x20000;

constexpr uint32 kBlockSide = 4;
constexpr uint32 kOpaqueWhite = 0xFFFFFFFF;
constexpr float kDynamicPriority = 0.95f;

uint32 LevelSide(uint32 side, uint32 level)
{
    return level >= 32 ? 1 : std::max<uint32>(side >> level, 1);
}

uint32 Blocks(uint32 texels)
{
    return (texels + kBlockSide - 1) / kBlockSide;
}

uint32 BlockBytes(const cDXTextureFormatInfo& format)
{
    return format.mIdentity == kIdentityDXT1 ? 8 : 16;
}

DWORD Caps2For(uint32 hints)
{
    if (hints & kTextureHintDynamic)
        return kCaps2TextureManage | kCaps2HintDynamic;
    if (hints & kTextureHintOpaque)
        return kCaps2TextureManage | kCaps2Opaque;
    return kCaps2TextureManage;
}
} // namespace

struct cTextureManager::sLockedLevel
{
    IDirectDrawSurface7* surface = nullptr;
    DDSURFACEDESC2 description{};
};

cTextureManager::~cTextureManager()
{
    Shutdown();
}

void cTextureManager::Init(IDirectDraw7* directDraw, IDirect3DDevice7* device,
                           const std::vector<cDXTextureFormatInfo>& advertised)
{
    if (!directDraw || !device || mpDirectDraw)
        return;
    mpDirectDraw = directDraw;
    mpDirectDraw->AddRef();
    SetDevice(device);
    Init_PopulateInternalFormatTable(advertised, mInternalFormats);
    for (uint32 source = 0; source < kSourceFormatCount; ++source)
        for (uint32 internal = 0; internal < kInternalFormatCount; ++internal)
            mConverters[source][internal] =
                mInternalFormats[internal].IsEmpty()
                    ? nullptr
                    : Init_FindTextureConverter(eSupportedSourceFormat(source),
                                                mInternalFormats[internal].mIdentity);
    CreateDefaultTexture();
}

void cTextureManager::CreateDefaultTexture()
{
    uint32 handle = NewTexture();
    CreateTexture(handle, kGDTextureHintNone, kGDInternalRGBA8, 1, 1, 1);
    const uint32 white = kOpaqueWhite;
    LoadTextureLevel(handle, 0, 0, 0, 1, 1, kGDFormatARGB, eGDType(1), 0, &white);
}

void cTextureManager::Shutdown()
{
    FreeTexture(0);
    ReleaseAllSurfaces();
    mHandles.clear();
    mFreeHandles.clear();
    SetDevice(nullptr);
    if (mpDirectDraw)
        mpDirectDraw->Release();
    mpDirectDraw = nullptr;
}

void cTextureManager::InitDevice(IDirect3DDevice7* device)
{
    SetDevice(device);
    for (cTexHandle& handle : mHandles)
        if (handle.mUsed && handle.mWidth != 0)
            CreateD3DTexture(handle);
}

void cTextureManager::ShutdownDevice()
{
    ReleaseAllSurfaces();
    SetDevice(nullptr);
}

void cTextureManager::SetDevice(IDirect3DDevice7* device)
{
    if (device)
        device->AddRef();
    if (mpDevice)
        mpDevice->Release();
    mpDevice = device;
}

uint32 cTextureManager::NewTexture()
{
    uint32 handle;
    if (!mFreeHandles.empty())
    {
        handle = mFreeHandles.back();
        mFreeHandles.pop_back();
    }
    else
    {
        handle = uint32(mHandles.size());
        mHandles.emplace_back();
    }
    // A reused name starts afresh, like a new one.
    mHandles[handle] = cTexHandle{};
    mHandles[handle].mUsed = true;
    return handle;
}

void cTextureManager::FreeTexture(uint32 handle)
{
    cTexHandle* texture = Used(handle);
    if (!texture)
        return;
    ReleaseSurface(*texture);
    texture->mUsed = false;
    mFreeHandles.push_back(handle);
}

bool cTextureManager::CreateTexture(uint32 handle, eGDTextureHintFlags hints, eGDInternalTextureFormat format,
                                    uint32 width, uint32 height, uint32 levels)
{
    cTexHandle* texture = Used(handle);
    if (!texture || width < 1 || width > kMaxSide || height < 1 || height > kMaxSide ||
        format >= kInternalFormatCount)
        return false;
    texture->mHints = hints;
    texture->mInternalFormat = format;
    texture->mWidth = width;
    texture->mHeight = height;
    texture->mLevels = levels;
    ReleaseSurface(*texture);
    return mpDevice ? CreateD3DTexture(*texture) : true;
}

bool cTextureManager::CreateD3DTexture(cTexHandle& handle)
{
    ReleaseSurface(handle);
    const cDXTextureFormatInfo& format = mInternalFormats[handle.mInternalFormat];
    if (!mpDirectDraw || format.IsEmpty())
        return false;
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT | DDSD_MIPMAPCOUNT;
    description.dwWidth = handle.mWidth;
    description.dwHeight = handle.mHeight;
    description.dwMipMapCount = std::max<uint32>(handle.mLevels, 1);
    description.ddsCaps.dwCaps = DDSCAPS_TEXTURE | DDSCAPS_COMPLEX | DDSCAPS_MIPMAP;
    description.ddsCaps.dwCaps2 = Caps2For(handle.mHints);
    description.ddpfPixelFormat = format.mFormat;
    IDirectDrawSurface7* surface = nullptr;
    if (mpDirectDraw->CreateSurface(&description, &surface, nullptr) != DD_OK || !surface)
        return false;
    handle.mpSurface = surface;
    return true;
}

void cTextureManager::ReleaseSurface(cTexHandle& handle)
{
    if (handle.mpSurface)
        handle.mpSurface->Release();
    handle.mpSurface = nullptr;
}

void cTextureManager::ReleaseAllSurfaces()
{
    for (cTexHandle& handle : mHandles)
        ReleaseSurface(handle);
}

bool cTextureManager::LockTextureSurface(IDirectDrawSurface7* surface, uint32 level, sLockedLevel& locked)
{
    surface->AddRef();
    for (uint32 i = 0; i < level; ++i)
    {
        DDSCAPS2 caps{DDSCAPS_TEXTURE | DDSCAPS_MIPMAP, 0, 0, 0};
        IDirectDrawSurface7* next = nullptr;
        HRESULT result = surface->GetAttachedSurface(&caps, &next);
        surface->Release();
        if (result != DD_OK || !next)
            return false;
        surface = next;
    }
    locked.description = DDSURFACEDESC2{};
    locked.description.dwSize = sizeof locked.description;
    HRESULT result = surface->Lock(nullptr, &locked.description, kLoadLockFlags, nullptr);
    while (result == kSurfaceLost && surface->Restore() == DD_OK)
        result = surface->Lock(nullptr, &locked.description, kLoadLockFlags, nullptr);
    if (result != DD_OK || !locked.description.lpSurface)
    {
        if (result == DD_OK)
            surface->Unlock(nullptr);
        surface->Release();
        return false;
    }
    locked.surface = surface;
    return true;
}

bool cTextureManager::LoadTextureLevel(uint32 handle, uint32 level, uint32 x, uint32 y, uint32 width,
                                       uint32 height, eGDTextureFormat format, eGDType type, uint32 rowLength,
                                       const void* data)
{
    cTexHandle* texture = Used(handle);
    if (!texture || !texture->mpSurface || !data || (level != 0 && level >= texture->mLevels))
        return false;
    const uint32 levelWidth = LevelSide(texture->mWidth, level);
    const uint32 levelHeight = LevelSide(texture->mHeight, level);
    if (uint64(x) + width > levelWidth || uint64(y) + height > levelHeight)
        return false;
    eSupportedSourceFormat source;
    if (!TranslateGDFormatToSourceFormat(format, type, source))
        return false;
    nsTexelOp::tTexelConverter convert = mConverters[source][texture->mInternalFormat];
    if (!convert)
        return false;

    const uint64 sourcePitch = SourceRowPitch(source, rowLength ? rowLength : width);
    if (sourcePitch > uint64(std::numeric_limits<int32>::max()))
        return false;
    sLockedLevel locked;
    if (!LockTextureSurface(texture->mpSurface, level, locked))
        return false;
    bool written = false;
    const DDSURFACEDESC2& description = locked.description;
    if (description.dwFlags & DDSD_PITCH)
    {
        const uint32 bytesPerTexel = mInternalFormats[texture->mInternalFormat].mFormat.dwRGBBitCount / 8;
        // Rows must hold the rectangle, or the writes would run into the next.
        written = description.lPitch > 0 && uint64(description.lPitch) >= (uint64(x) + width) * bytesPerTexel;
        if (written)
            convert(static_cast<uint8*>(description.lpSurface) + int64(y) * description.lPitch +
                        int64(x) * bytesPerTexel,
                    data, description.lPitch, int32(sourcePitch), width, height);
    }
    else
        written = WriteCompressed(*texture, level, x, y, width, height, int32(sourcePitch), data, locked);
    locked.surface->Unlock(nullptr);
    locked.surface->Release();
    return written;
}

// Block textures take whole block rows: the blocks covering the rectangle,
// which must start on a block boundary, copied row by row.
bool cTextureManager::WriteCompressed(const cTexHandle& handle, uint32 level, uint32 x, uint32 y,
                                      uint32 width, uint32 height, int32 sourcePitch, const void* data,
                                      const sLockedLevel& locked)
{
    if (x % kBlockSide != 0 || y % kBlockSide != 0)
        return false;
    const uint32 blockBytes = BlockBytes(mInternalFormats[handle.mInternalFormat]);
    const uint64 destinationPitch = uint64(Blocks(LevelSide(handle.mWidth, level))) * blockBytes;
    const uint32 firstRow = y / kBlockSide;
    const uint32 rows = Blocks(height);
    if (destinationPitch * (firstRow + rows) > locked.description.dwLinearSize)
        return false;
    uint8* destination = static_cast<uint8*>(locked.description.lpSurface) + firstRow * destinationPitch +
                         uint64(x / kBlockSide) * blockBytes;
    nsTexelOp::Copy_1UB(destination, data, int32(destinationPitch), sourcePitch, Blocks(width) * blockBytes,
                        rows);
    return true;
}

bool cTextureManager::HasTexture(uint32 handle) const
{
    const cTexHandle* texture = Used(handle);
    return texture && texture->mpSurface;
}

bool cTextureManager::HasAlpha(uint32 handle) const
{
    const cTexHandle* texture = Used(handle);
    return texture && texture->mInternalFormat > kGDInternalRGB24;
}

void cTextureManager::SetPriority(uint32 handle, float priority)
{
    cTexHandle* texture = Used(handle);
    if (!texture)
        return;
    texture->mPriority = priority;
    if (priority == kDynamicPriority)
        texture->mHints = eGDTextureHintFlags(texture->mHints | kTextureHintDynamic);
}

bool cTextureManager::SetTextureParam(uint32 handle, eGDTextureParamType type, eGDTextureParam value)
{
    cTexHandle* texture = Used(handle);
    if (!texture)
        return false;
    cTextureParams& params = texture->mParams;
    switch (type)
    {
    case kGDTextureMagFilter:
        params.magFilter = value;
        return true;
    case kGDTextureMinFilter:
        params.minFilter = value;
        return true;
    case kGDTextureWrapS:
        params.wrapS = value;
        return true;
    case kGDTextureWrapT:
        params.wrapT = value;
        return true;
    default:
        return false;
    }
}

bool cTextureManager::GetTextureParams(uint32 handle, cTextureParams& params) const
{
    const cTexHandle* texture = Used(handle);
    if (!texture)
        return false;
    params = texture->mParams;
    return true;
}

const cDXTextureFormatInfo& cTextureManager::InternalFormatInfo(eGDInternalTextureFormat format) const
{
    static const cDXTextureFormatInfo kNone;
    return format < kInternalFormatCount ? mInternalFormats[format] : kNone;
}

cTexHandle* cTextureManager::Used(uint32 handle)
{
    return const_cast<cTexHandle*>(std::as_const(*this).Used(handle));
}

const cTexHandle* cTextureManager::Used(uint32 handle) const
{
    return handle < mHandles.size() && mHandles[handle].mUsed ? &mHandles[handle] : nullptr;
}
} // namespace nKGLDX7
