// The end of the frame with the loss and return of the device, the scene
// brackets, the buffer regions and the snapshot of the colour buffer.
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/KorGLDriverDX7/InterfaceSlot.h"
#include "HBFrame/Graphic/KorGLDriverDX7/KGLDX7Constants.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cDriverHost.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cIKGLDX7D3DX.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cKGLDX7Direct3DDevice7Stub.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cPrimitiveManager.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "Platform/DirectX/IDirect3D7.h"
#include "Platform/DirectX/IDirect3DDevice7.h"
#include "Platform/DirectX/IDirectDraw7.h"
#include "Platform/DirectX/IDirectDrawSurface7.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
using namespace nKGLDX7;

constexpr uint32 kOpaqueBlack = 0xFF000000;
// The snapshot fills the buffer with this colour when the surface format is not one it can copy,
// so that case is told apart from the black used where the rectangle leaves the surface.
constexpr uint32 kOpaqueCyan = 0xFF00FFFF;

// A 16-bit layout the snapshot widens to 8 bits a channel.
struct Layout16
{
    // Bit masks within the 16-bit pixel. An alpha mask of 0 means the layout has no alpha and its
    // pixels come out opaque.
    uint32 alpha, red, green, blue;
};

// In order: 5-6-5, 5-5-5 without alpha, 5-5-5 with alpha in the top bit, and 5-5-5 with alpha in
// the lowest bit. The alpha masks are one bit wide, which CopyRow16 relies on when it turns alpha
// into 0 or 255.
constexpr Layout16 kLayouts16[] = {
    {0, 0xF800, 0x07E0, 0x001F},
    {0, 0x7C00, 0x03E0, 0x001F},
    {0x8000, 0x7C00, 0x03E0, 0x001F},
    {0x0001, 0xF800, 0x07C0, 0x003E},
};

// Scales one channel to 0..255 by its own maximum, so a full channel gives exactly 255 whatever
// its width. With mask 0xF800 the shift is 11 and the maximum 31, so a channel value of 16 becomes
// 16 * 255 / 31 = 131.
uint32 Widen(uint32 pixel, uint32 mask)
{
    // A zero mask has no lowest set bit, and the shift and division below would be undefined for
    // it.
    if (!mask)
        return 255;
    const uint32 shift = uint32(std::countr_zero(mask));
    const uint32 largest = mask >> shift;
    return ((pixel & mask) >> shift) * 255 / largest;
}

void CopyRow16(const uint8* from, uint32* to, int32 count, const Layout16& layout)
{
    for (int32 i = 0; i < count; ++i)
    {
        // The pixel is put together from single bytes, low byte first, so the source row needs no
        // 16-bit alignment.
        const uint32 pixel = uint32(from[2 * i]) | uint32(from[2 * i + 1]) << 8;
        // With masks 0x8000, 0x7C00, 0x03E0 and 0x001F, pixel 0xFC00 has its alpha bit and five
        // red bits set and becomes 0xFFFF0000.
        const uint32 alpha = layout.alpha ? ((pixel & layout.alpha) ? 255 : 0) : 255;
        to[i] = alpha << 24 | Widen(pixel, layout.red) << 16 | Widen(pixel, layout.green) << 8 |
                Widen(pixel, layout.blue);
    }
}

// The three source bytes are taken as blue, green, red in memory order, and alpha is set to
// opaque. The masks of the surface are not consulted for this depth.
void CopyRow24(const uint8* from, uint32* to, int32 count)
{
    for (int32 i = 0; i < count; ++i)
        to[i] = 0xFF000000u | uint32(from[3 * i + 2]) << 16 | uint32(from[3 * i + 1]) << 8 | from[3 * i];
}

// All four masks must match exactly. The result points into the constant table, so it stays valid
// after the call; null means the layout is not one CopyRow16 can be given.
const Layout16* FindLayout16(const DDPIXELFORMAT& format)
{
    for (const Layout16& layout : kLayouts16)
    {
        if (layout.alpha == format.dwRGBAlphaBitMask && layout.red == format.dwRBitMask &&
            layout.green == format.dwGBitMask && layout.blue == format.dwBBitMask)
            return &layout;
    }
    return nullptr;
}

bool IsCopyableFormat(const DDPIXELFORMAT& format)
{
    const DWORD bits = format.dwRGBBitCount;
    return (format.dwFlags & DDPF_RGB) && (bits == 16 || bits == 24 || bits == 32);
}
} // namespace

namespace nKGLDX7
{
// Sends a message that carries nothing but its type. Without a message server the notice is
// dropped silently, so loss and return of the device still run to their end.
void cGDriver::Post(uint32 type)
{
    cIHBMessageServer2* server = cDriverHost::Get().GetMessageServer();
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    server->MessagePost(message, false);
}

// Ends one frame and opens the next. The order matters: the device is tested first, then the
// queued scene is flushed while the scene is still open, the scene is closed, the frame is handed
// to the context object, and a new scene is begun for the draws that follow. It does nothing until
// SetupDevice has finished.
void cGDriver::Flush()
{
    if (!mb3DEnvironmentSetUp || !mpDD)
        return;
    if (Failed(mpDD->TestCooperativeLevel()))
        return HandleLostDevice();
    // The device answers again after a loss. Restoring takes up this whole call, so FlushScene and
    // UpdateFrame are not reached before the next one.
    if (mbDeviceLost)
        return RestoreDevice();
    const HRESULT result = mpPrimitiveManager->FlushScene();
    // A surface-lost result is not recorded as an error, because loss of the device is handled by
    // the cooperative-level test at the top.
    if (Failed(result) && result != kResultSurfaceLost)
        SetError(kErrorBadEnum);
    EndScene();
    if (mpD3DX)
        mpD3DX->UpdateFrame(0);
    if (!mpPrimitiveManager->IsStarted())
        mpPrimitiveManager->Restart(this, mpD3D, mpD3DDevice);
    BeginScene();
}

// Runs once per loss, on the first frame end that finds the device gone; later calls return at the
// flag. The context object and mpDD are kept, since Flush needs mpDD to test for the return and
// RestoreDevice needs the context object to rebuild the device.
void cGDriver::HandleLostDevice()
{
    if (mbDeviceLost)
        return;
    mbDeviceLost = true;
    Post(kDeviceLostMessage);
    StopTextureDevice();
    mpPrimitiveManager->Stop();
    // The device slot is never left null during a loss: calls made through it reach the stub until
    // TakeContextObjects puts the real device back. The slot gets a reference of its own before
    // the old device is released.
    IDirect3DDevice7* placeholder = CreateDeviceStub();
    placeholder->AddRef();
    ReleaseSlot(mpD3DDevice);
    mpD3DDevice = placeholder;
    // The flag is cleared directly instead of through EndScene, because the device that held the
    // open scene has just been given up.
    mbInScene = false;
    ReleaseSurfaces();
    if (mpD3DX)
        mpD3DX->ShutdownDevice();
}

void cGDriver::RestoreDevice()
{
    // On failure mbDeviceLost stays set, so the next Flush that passes the cooperative-level test
    // tries again.
    if (!mpD3DX || Failed(mpD3DX->ReinitDevice()))
    {
        EndScene();
        if (mpD3DX)
            mpD3DX->ShutdownDevice();
        return;
    }
    mbDeviceLost = false;
    // This replaces the stub and fills the surface slots emptied by HandleLostDevice. It has to
    // come before the default state and the restart of the primitive manager, which both work on
    // the new device.
    TakeContextObjects();
    SetDefaultState();
    if (!mpPrimitiveManager->IsStarted())
        mpPrimitiveManager->Restart(this, mpD3D, mpD3DDevice);
    StartTextureDevice();
    // Posted last, when the device, its state and the texture device are back in place.
    Post(kDeviceRestoredMessage);
    Post(kDeviceRebuildMessage);
}

void cGDriver::BeginScene()
{
    if (mbInScene || !HasDevice())
        return;
    // Errors are gathered per scene: opening a new one forgets what the previous one recorded.
    mError = kErrorNone;
    const HRESULT result = mpD3DDevice->BeginScene();
    RecordFailure(result);
    // A device that reports it is already in a scene counts as open, so the matching EndScene
    // still closes it.
    mbInScene = !Failed(result) || result == kResultAlreadyInScene;
    ResetStages();
    if (mbClearAtSceneStart)
        Clear(kClearColor);
}

void cGDriver::EndScene()
{
    if (!mbInScene || !HasDevice())
        return;
    RecordFailure(mpD3DDevice->EndScene());
    // Cleared even when the device reports a failure, so the next BeginScene is not blocked by a
    // scene that could not be ended properly.
    mbInScene = false;
}

// Buffer regions.

IDirectDrawSurface7* cGDriver::LiveSurface(int32 type) const
{
    // Any type other than colour and depth maps to the third surface. The pointer is lent without
    // an added reference, so callers must not release it.
    switch (type)
    {
    case kRegionColor:
        return mpRenderTarget;
    case kRegionDepth:
        return mpDepthBuffer;
    default:
        return mpThirdSurface;
    }
}

cGDriver::sBufferRegion* cGDriver::LiveRegion(uint32 handle)
{
    // A handle is the index plus one, which keeps 0 free to mean failure. Handle 3 names
    // mRegions[2] and is live only while that entry's slot field is 2; a freed entry has slot -1
    // and fails the test.
    if (handle == 0 || handle > mRegions.size())
        return nullptr;
    sBufferRegion& region = mRegions[handle - 1];
    return region.slot == int32(handle - 1) ? &region : nullptr;
}

// Makes an off-screen surface with the size and pixel format of the live one, in video memory if
// the live one is there and in system memory otherwise. On success the caller owns the reference
// in out; on failure out is null.
HRESULT cGDriver::CreateRegionSurface(IDirectDrawSurface7* live, int32 type, IDirectDrawSurface7** out)
{
    DDSURFACEDESC2 liveDescription{};
    liveDescription.dwSize = sizeof liveDescription;
    DDPIXELFORMAT format{};
    format.dwSize = sizeof format;
    live->GetPixelFormat(&format);
    live->GetSurfaceDesc(&liveDescription);
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
    description.dwWidth = liveDescription.dwWidth;
    description.dwHeight = liveDescription.dwHeight;
    description.ddpfPixelFormat = format;
    const bool videoMemory = liveDescription.ddsCaps.dwCaps & kSurfaceVideoMemory;
    description.ddsCaps.dwCaps = (type == kRegionColor ? DDSCAPS_OFFSCREENPLAIN : DDSCAPS_ZBUFFER) |
                                 (videoMemory ? kSurfaceVideoMemory : DDSCAPS_SYSTEMMEMORY);
    *out = nullptr;
    HRESULT result = mpDD->CreateSurface(&description, out, nullptr);
    // Managed textures are evicted to make room and the creation is tried once more; a second
    // failure is final.
    if (result == kResultOutOfVideoMemory && mpD3D)
    {
        mpD3D->EvictManagedTextures();
        result = mpDD->CreateSurface(&description, out, nullptr);
    }
    if (Failed(result) || !*out)
    {
        *out = nullptr;
        return Failed(result) ? result : kResultGenericFailure;
    }
    return result;
}

uint32 cGDriver::NewBufferRegion(eGDBufferRegionType type)
{
    IDirectDrawSurface7* live = LiveSurface(int32(type));
    if (mbDeviceLost || !mpDD || !live)
        return 0;
    IDirectDrawSurface7* surface = nullptr;
    if (Failed(CreateRegionSurface(live, int32(type), &surface)))
        return 0;
    // Freed entries are reused before the list grows. Entries are never moved, since a handle
    // depends on its index.
    auto free = std::find_if(mRegions.begin(), mRegions.end(),
                             [](const sBufferRegion& region) { return region.slot == -1; });
    if (free == mRegions.end())
        free = mRegions.insert(mRegions.end(), sBufferRegion());
    // The viewport size at this moment is stored as the region's extent, and DrawBufferRegion
    // later checks its source rectangle against it, while the surface itself has the full size of
    // the live one.
    const auto slot = int32(free - mRegions.begin());
    *free = {slot, int32(type), surface, int32(mCurrentViewport.dwWidth), int32(mCurrentViewport.dwHeight)};
    return uint32(slot) + 1;
}

bool cGDriver::DeleteBufferRegion(uint32 handle)
{
    sBufferRegion* region = LiveRegion(handle);
    if (!region)
        return false;
    // The entry that DeleteAllBufferRegions leaves behind is live but has no surface.
    if (region->surface)
        region->surface->Release();
    *region = sBufferRegion();
    return true;
}

bool cGDriver::IsBufferRegion(uint32 handle)
{
    return LiveRegion(handle) != nullptr;
}

void cGDriver::DeleteAllBufferRegions()
{
    for (sBufferRegion& region : mRegions)
    {
        if (region.surface)
            region.surface->Release();
    }
    // One live entry without a surface remains in slot 0, so handle 1 is taken and the next new
    // region gets handle 2. Reading or drawing through handle 1 returns false because of the
    // missing surface.
    mRegions.assign(1, sBufferRegion{0, 0, nullptr, 0, 0});
}

// A rectangle of positive size at (x, y) that fits within the limits.
bool cGDriver::RegionRectInside(int32 x, int32 y, int32 width, int32 height, int32 limitWidth,
                                int32 limitHeight) const
{
    // The sums are made in 64 bits so that a huge x plus width cannot wrap round and pass. A
    // rectangle may touch the edge: x 700 with width 100 fits a limit of 800, x 701 does not.
    return x >= 0 && y >= 0 && width > 0 && height > 0 && int64(x) + width <= limitWidth &&
           int64(y) + height <= limitHeight;
}

namespace
{
int32 SurfaceWidth(IDirectDrawSurface7* surface, int32& height)
{
    // The description starts at zero, so a call that writes nothing yields 0 by 0, which
    // RegionRectInside rejects.
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    surface->GetSurfaceDesc(&description);
    height = int32(description.dwHeight);
    return int32(description.dwWidth);
}

bool BltRect(IDirectDrawSurface7* to, int32 toX, int32 toY, IDirectDrawSurface7* from, int32 x, int32 y,
             int32 width, int32 height)
{
    // Right and bottom are exclusive, and both rectangles have the same size, so nothing is
    // stretched. Callers check the rectangles first, which also keeps these sums from overflowing.
    RECT source{x, y, x + width, y + height};
    RECT destination{toX, toY, toX + width, toY + height};
    return !Failed(to->Blt(&destination, from, &source, kBltWait, nullptr));
}
} // namespace

// Copies from the live surface into the region: x and y lie in the current viewport, destX and
// destY in the region's surface. Queued drawing is flushed first so that the copy includes it.
bool cGDriver::ReadBufferRegion(uint32 handle, int32 x, int32 y, int32 width, int32 height, int32 destX,
                                int32 destY)
{
    if (mbDeviceLost || !RegionRectInside(x, y, width, height, int32(mCurrentViewport.dwWidth),
                                          int32(mCurrentViewport.dwHeight)))
        return false;
    FlushQueue();
    sBufferRegion* region = LiveRegion(handle);
    IDirectDrawSurface7* live = region ? LiveSurface(region->type) : nullptr;
    if (!region || !region->surface || !live)
        return false;
    int32 regionHeight = 0;
    const int32 regionWidth = SurfaceWidth(region->surface, regionHeight);
    if (!RegionRectInside(destX, destY, width, height, regionWidth, regionHeight))
        return false;
    return BltRect(region->surface, destX, destY, live, x, y, width, height);
}

bool cGDriver::DrawBufferRegion(uint32 handle, int32 x, int32 y, int32 width, int32 height, int32 destX,
                                int32 destY)
{
    if (mbDeviceLost || !RegionRectInside(x, y, width, height, int32(mCurrentViewport.dwWidth),
                                          int32(mCurrentViewport.dwHeight)))
        return false;
    FlushQueue();
    sBufferRegion* region = LiveRegion(handle);
    IDirectDrawSurface7* live = region ? LiveSurface(region->type) : nullptr;
    // The opposite direction to ReadBufferRegion: the source rectangle lies in the region and must
    // fit the extent stored at creation as well as the current viewport. A depth buffer is
    // required even for a colour region.
    if (!region || !region->surface || !live || !mpDepthBuffer ||
        !RegionRectInside(x, y, width, height, region->width, region->height))
        return false;
    int32 liveHeight = 0;
    const int32 liveWidth = SurfaceWidth(live, liveHeight);
    if (!RegionRectInside(destX, destY, width, height, liveWidth, liveHeight))
        return false;
    return BltRect(live, destX, destY, region->surface, x, y, width, height);
}

// The snapshot.

HRESULT cGDriver::LockRenderTarget(DDSURFACEDESC2& description)
{
    // Success means that the surface is locked and lpSurface is usable, and the caller must then
    // unlock it. Any failure returns with no lock held, so the caller must not unlock.
    description = DDSURFACEDESC2{};
    description.dwSize = sizeof description;
    HRESULT result;
    do
        result = mpRenderTarget->Lock(nullptr, &description, DDLOCK_WAIT, nullptr);
    while (result == kResultWasStillDrawing);
    if (!Failed(result) && !description.lpSurface)
    {
        mpRenderTarget->Unlock(nullptr);
        return kResultGenericFailure;
    }
    return result;
}

bool cGDriver::CanLockRenderTarget()
{
    // The trial lock is made once and its outcome kept. Without a render target the test is not
    // used up and waits for a later call.
    if (!mbSnapshotTested && mpRenderTarget)
    {
        DDSURFACEDESC2 description;
        mbSnapshotTested = true;
        mbSnapshotLockable = !Failed(LockRenderTarget(description));
        if (mbSnapshotLockable)
            mpRenderTarget->Unlock(nullptr);
    }
    return mbSnapshotLockable && mpRenderTarget;
}

// Returns null if the device is missing or the target cannot be locked; otherwise it returns the
// given or newly created buffer, even when nothing could be copied into it. A returned buffer is
// therefore no proof of a filled snapshot.
cIHBBuffer* cGDriver::CopyColorBuffer(int32 x, int32 y, int32 width, int32 height, cIHBBuffer* buffer)
{
    if (mbDeviceLost || !HasDevice())
        return nullptr;
    FlushQueue();
    if (!CanLockRenderTarget())
        return nullptr;
    DDSURFACEDESC2 surface;
    if (Failed(LockRenderTarget(surface)))
        return buffer;
    // From here on the render target is locked, and each return goes through this helper so that
    // the lock is given back.
    const auto finish = [&](cIHBBuffer* result)
    {
        mpRenderTarget->Unlock(nullptr);
        return result;
    };
    if (!buffer)
    {
        buffer = cDriverHost::Get().CreateBuffer();
        if (!buffer)
            return finish(nullptr);
    }
    // A ready buffer is used at its own size but must have 32 bits a pixel; one that is not ready
    // is initialised to the requested size, which must be positive.
    if (buffer->IsReady() && buffer->GetBitsPerPixel() != 32)
        return finish(buffer);
    if (!buffer->IsReady() && (width <= 0 || height <= 0 ||
                               !buffer->Init(uint32(width), uint32(height),
                                             cHBBufferColorType(cHBBufferColorType::kColorType8888, 32))))
        return finish(buffer);
    const int64 left = std::max(x, 0);
    const int64 top = std::max(y, 0);
    const int64 right = std::min<int64>(int64(x) + width, surface.dwWidth);
    const int64 bottom = std::min<int64>(int64(y) + height, surface.dwHeight);
    // The rectangle was clipped, so the buffer is blackened first. With x 750, width 100 and a
    // surface 800 wide, left is 750 and right 800: 50 columns are copied and the rest stay black.
    if (left != x || top != y || right != int64(x) + width || bottom != int64(y) + height)
        buffer->Fill(kOpaqueBlack, nullptr);
    const DDPIXELFORMAT& format = surface.ddpfPixelFormat;
    if (!IsCopyableFormat(format))
    {
        buffer->Fill(kOpaqueCyan, nullptr);
        return finish(buffer);
    }
    // Never more than the buffer holds, whatever the rectangle asked for.
    const int64 columns = std::min<int64>(right - left, buffer->Width());
    const int64 rows = std::min<int64>(bottom - top, buffer->Height());
    const Layout16* layout = format.dwRGBBitCount == 16 ? FindLayout16(format) : nullptr;
    // A rectangle wholly outside the surface gives a count of zero or less and skips the copy. The
    // layout test protects the dereference below: a 16-bit surface whose masks are not in the
    // table copies nothing.
    if (columns > 0 && rows > 0 && (format.dwRGBBitCount != 16 || layout) &&
        buffer->Lock(cIHBBuffer::kLockWrite))
    {
        const uint32 bytesPerPixel = format.dwRGBBitCount / 8;
        uint8* to = buffer->GetColorSurfaceBits();
        for (int64 row = 0; row < rows && to; ++row)
        {
            // Source rows are lPitch bytes apart, which may be more than the width in pixels
            // needs; the buffer has its own stride.
            const uint8* from = static_cast<const uint8*>(surface.lpSurface) + (top + row) * surface.lPitch +
                                left * bytesPerPixel;
            auto* target = reinterpret_cast<uint32*>(to + row * buffer->GetColorSurfaceStride());
            // 32-bit pixels are copied unchanged, including whatever the fourth byte holds.
            if (bytesPerPixel == 4)
                std::memcpy(target, from, size_t(columns) * 4);
            else if (bytesPerPixel == 3)
                CopyRow24(from, target, int32(columns));
            else
                CopyRow16(from, target, int32(columns), *layout);
        }
        buffer->Unlock(cIHBBuffer::kLockWrite);
    }
    return finish(buffer);
}
} // namespace nKGLDX7
