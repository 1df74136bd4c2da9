#include "Platform/DirectX/CDirectDrawSurface7.h"

#include "Platform/DirectX/MacOpenGL.h"
#include "Platform/DirectX/OpenGLTextureState.h"
#include "Platform/ZTK/MacGL.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr size_t kImageAlignment = 32;
constexpr HRESULT kInvalidParams = HRESULT(0x80070057);

bool IsDXT(const DDPIXELFORMAT& format)
{
    // The mask drops the fourth character, which sits in the top byte, so the DXT formats match on
    // their shared first three letters.
    return (format.dwFlags & DDPF_FOURCC) && (format.dwFourCC & 0xFFFFFF) == (FOURCC_DXT1 & 0xFFFFFF);
}

uint32 Half(uint32 side)
{
    // A side never falls below 1, so 5 goes to 2, then 1, and stays there.
    return std::max<uint32>(side / 2, 1);
}

// Walks the mip chain: the byte offset and the size of `level`.
void LevelPlace(const DDSURFACEDESC2& description, uint32 level, uint64& offset, uint32& width,
                uint32& height)
{
    width = std::max<uint32>(description.dwWidth, 1);
    height = std::max<uint32>(description.dwHeight, 1);
    offset = 0;
    // Stops early at 1x1. With 8x8 pixels of 4 bytes, level 2 lies at 256 + 64 = 320 and measures
    // 2x2.
    for (uint32 i = 0; i < level && (width >= 2 || height >= 2); ++i)
    {
        offset += CDirectDrawSurface7::GetLevelSizeInBytes(width, height, description.ddpfPixelFormat);
        width = Half(width);
        height = Half(height);
    }
}

GLenum PackedType(uint32 bytesPerPixel)
{
    // Paired with GL_BGRA, the reversed types put alpha in the top bits of a native integer. Any
    // size other than 4 bytes is taken as 16-bit 1-5-5-5.
    return bytesPerPixel == 4 ? GL_UNSIGNED_INT_8_8_8_8_REV : GL_UNSIGNED_SHORT_1_5_5_5_REV;
}

// Turns n rows of rowBytes upside down in place.
void FlipRows(uint8* first, uint32 n, uint32 rowBytes, int32 pitch)
{
    if (n < 2)
        return;
    std::vector<uint8> row(rowBytes);
    // Halving n leaves an odd middle row in place: with 5 rows, 0 swaps with 4 and 1 with 3. Just
    // rowBytes are moved per row, so pixels beside a partial rectangle keep their values.
    for (uint32 i = 0; i < n / 2; ++i)
    {
        uint8* top = first + int64(i) * pitch;
        uint8* bottom = first + int64(n - 1 - i) * pitch;
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
}

// Everything pixel transfers must not see, saved and switched off.
void PushPlainPixelState()
{
    // The caller owes a PopAttrib. Pixel-store settings and the read buffer are not in these
    // groups, so the code that changes them must reset them by hand.
    gl().PushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
                    GL_TEXTURE_BIT | GL_FOG_BIT | GL_LIGHTING_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT |
                    GL_POLYGON_BIT | GL_CURRENT_BIT);
    for (GLenum cap : {GL_SCISSOR_TEST, GL_ALPHA_TEST, GL_STENCIL_TEST, GL_DEPTH_TEST, GL_BLEND, GL_DITHER,
                       GL_LIGHTING, GL_FOG})
        gl().Disable(cap);
    // Unit 0 comes last so that it is the active one afterwards.
    for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0})
    {
        gl().ActiveTexture(unit);
        gl().Disable(GL_TEXTURE_2D);
        gl().Disable(GL_TEXTURE_CUBE_MAP);
    }
    gl().ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Stencil and depth writes are shut off for colour transfers; a depth transfer has to turn the
    // depth mask on again.
    gl().StencilMask(0);
    gl().DepthMask(GL_FALSE);
}

void SetRasterPosition(GLint x, GLint y)
{
    GLint viewport[4] = {0, 0, 0, 0};
    gl().GetIntegerv(GL_VIEWPORT, viewport);
    // Callers count y down from the top and OpenGL counts it up from the bottom: in a viewport 480
    // high, 480 becomes 0 and 100 becomes 380.
    y = viewport[3] - y;
    // WindowPos takes window coordinates directly, so the matrices need no change.
    if (MacOpenGL::IsWindowPosSupported())
    {
        gl().WindowPos2i(x, y);
        return;
    }
    // RasterPos is transformed by both matrices, so each is replaced for the call and then popped.
    // The matrix mode itself comes back with the caller's PopAttrib, which covers the transform
    // group.
    gl().MatrixMode(GL_PROJECTION);
    gl().PushMatrix();
    gl().LoadIdentity();
    gl().Ortho(viewport[0], viewport[2], viewport[1], viewport[3], -1, 1);
    gl().MatrixMode(GL_MODELVIEW);
    gl().PushMatrix();
    gl().LoadIdentity();
    gl().RasterPos3f(float(x), float(y), 0.0f);
    gl().PopMatrix();
    gl().MatrixMode(GL_PROJECTION);
    gl().PopMatrix();
    gl().MatrixMode(GL_MODELVIEW);
}

void CopyThroughAux(GLenum readBuffer, GLenum drawBuffer, const RECT& frame, GLenum what)
{
    gl().ReadBuffer(readBuffer);
    gl().DrawBuffer(drawBuffer);
    // The pixels land at the current raster position, so SetRasterPosition has to run first.
    gl().CopyPixels(frame.left, 0, frame.right - frame.left, frame.bottom - frame.top, what);
    // The read buffer is not among the pushed attributes; left on the auxiliary buffer, it would
    // misdirect later reads.
    gl().ReadBuffer(GL_BACK);
    gl().DrawBuffer(GL_BACK);
}
} // namespace

CDirectDrawSurface7::CDirectDrawSurface7(const DDSURFACEDESC2& description)
    : mKind(KindOf(description)), mDescription(description)
{
    // The primary and device depth surfaces, and other device surfaces without a kind of their
    // own, get no memory; Lock then returns a null pointer for them.
    const bool hasImage = mKind != kPrimary && mKind != kDeviceDepth &&
                          !(mKind == kOther && (description.ddsCaps.dwCaps & DDSCAPS_3DDEVICE));
    if (mKind == kTexture)
    {
        // A new texture begins with zeroed object names, meaning that nothing exists in OpenGL
        // yet, and with the default texture parameters.
        OpenGLTextureState state{};
        GetDefaultOpenGLTexState(GL_TEXTURE_2D, state.parameters);
        WriteTextureState(*this, state);
    }
    if (hasImage)
        mImage.Allocate(size_t(GetImageSizeInBytes(description)), kImageAlignment);
    AddRef();
}

CDirectDrawSurface7::~CDirectDrawSurface7()
{
    if (mDescription.ddsCaps.dwCaps & DDSCAPS_TEXTURE)
        DeleteTextureObjects();
}

void CDirectDrawSurface7::DeleteTextureObjects()
{
    OpenGLTextureState state{};
    if (!ReadTextureState(*this, state))
        return;
    // A name of 0 was never created, and the entry points are tested because they can be absent.
    if (state.name && gl().DeleteTextures)
        gl().DeleteTextures(1, &state.name);
    if (state.unpackBuffer && gl().DeleteBuffers)
        gl().DeleteBuffers(1, &state.unpackBuffer);
}

// The order of the tests settles overlapping bits. The device bit comes first, so a Z-buffer with
// it is the window's depth buffer and one without it is a copy in memory; a texture that is also
// marked offscreen stays a texture.
CDirectDrawSurface7::Kind CDirectDrawSurface7::KindOf(const DDSURFACEDESC2& description)
{
    DWORD caps = description.ddsCaps.dwCaps;
    if (caps & DDSCAPS_3DDEVICE)
    {
        if (caps & DDSCAPS_PRIMARYSURFACE)
            return kPrimary;
        if (caps & DDSCAPS_ZBUFFER)
            return kDeviceDepth;
        if (caps & DDSCAPS_BACKBUFFER)
            return kBackBuffer;
        return kOther;
    }
    if (caps & DDSCAPS_TEXTURE)
        return kTexture;
    if (caps & DDSCAPS_OFFSCREENPLAIN)
        return kColorCopy;
    if (caps & DDSCAPS_ZBUFFER)
        return kDepthCopy;
    return kOther;
}

// Compressed levels count 4x4 blocks, rounded up: 5x5 pixels take 2 x 2 blocks, 32 bytes in DXT1
// and 64 in the other DXT formats. Other four-character codes yield 0, and a side of 0 counts as
// 1.
uint32 CDirectDrawSurface7::GetLevelSizeInBytes(uint32 width, uint32 height, const DDPIXELFORMAT& format)
{
    if (format.dwFlags & DDPF_FOURCC)
    {
        if (!IsDXT(format))
            return 0;
        uint32 across = width == 0 ? 1 : (width + 3) / 4;
        uint32 down = height == 0 ? 1 : (height + 3) / 4;
        return across * down * (format.dwFourCC == FOURCC_DXT1 ? 8 : 16);
    }
    return std::max<uint32>(width, 1) * std::max<uint32>(height, 1) * (BitCountOf(format) / 8);
}

uint32 CDirectDrawSurface7::GetLevelCount(const DDSURFACEDESC2& description)
{
    const uint32 asked = description.dwFlags & DDSD_MIPMAPCOUNT ? description.dwMipMapCount : 1;
    uint32 width = std::max<uint32>(description.dwWidth, 1);
    uint32 height = std::max<uint32>(description.dwHeight, 1);
    uint32 levels = 1;
    // Limits the requested count to the levels that exist: 8x2 runs 8x2, 4x1, 2x1, 1x1, so a
    // request for 10 gives 4. The result is at least 1, even for a request of 0.
    for (; levels < asked && (width >= 2 || height >= 2); ++levels)
    {
        width = Half(width);
        height = Half(height);
    }
    return levels;
}

uint64 CDirectDrawSurface7::GetImageSizeInBytes(const DDSURFACEDESC2& description)
{
    // A mip-map count of 0 holds no image at all.
    const bool empty = (description.dwFlags & DDSD_MIPMAPCOUNT) && description.dwMipMapCount == 0;
    const uint32 levels = empty ? 0 : GetLevelCount(description);
    uint32 width = description.dwWidth;
    uint32 height = description.dwHeight;
    uint64 size = 0;
    // Levels lie back to back from the largest down, the order LevelPlace relies on. A 4x4 image
    // of 4-byte pixels with 3 levels takes 64 + 16 + 4 = 84 bytes.
    for (uint32 level = 0; level < levels; ++level)
    {
        size += GetLevelSizeInBytes(width, height, description.ddpfPixelFormat);
        width = Half(width);
        height = Half(height);
    }
    return size;
}

uint32 CDirectDrawSurface7::GetLevelCount() const
{
    return GetLevelCount(mDescription);
}

HRESULT CDirectDrawSurface7::QueryInterface(REFIID, void** object)
{
    // Whatever identifier is asked for, the answer is this object with one more reference.
    AddRef();
    *object = static_cast<IDirectDrawSurface7*>(this);
    return DD_OK;
}

ULONG CDirectDrawSurface7::AddRef()
{
    return ++mRefCount;
}

ULONG CDirectDrawSurface7::Release()
{
    if (--mRefCount == 0)
    {
        delete this;
        return 0;
    }
    return mRefCount;
}

HRESULT CDirectDrawSurface7::Flip(IDirectDrawSurface7*, DWORD)
{
    MacOpenGL::Flip();
    return DD_OK;
}

// The next mip level of a texture is the same object; the cursor stops at
// the last level so that a Lock never points past the image.
HRESULT CDirectDrawSurface7::GetAttachedSurface(DDSCAPS2*, IDirectDrawSurface7** surface)
{
    // With three levels, successive calls select 1, 2 and 2 again.
    if (mMipLevel + 1 < GetLevelCount())
        ++mMipLevel;
    // Each call adds a reference to the same object, so each pointer handed out needs its own
    // Release.
    AddRef();
    *surface = this;
    return DD_OK;
}

HRESULT CDirectDrawSurface7::GetPixelFormat(DDPIXELFORMAT* format)
{
    *format = mDescription.ddpfPixelFormat;
    return DD_OK;
}

HRESULT CDirectDrawSurface7::GetSurfaceDesc(DDSURFACEDESC2* description)
{
    *description = mDescription;
    return DD_OK;
}

RECT CDirectDrawSurface7::Whole() const
{
    return {0, 0, int32(mDescription.dwWidth), int32(mDescription.dwHeight)};
}

bool CDirectDrawSurface7::RectInside(const RECT& rect) const
{
    // The sign tests come before the casts, since a negative edge would turn into a huge unsigned
    // number. Empty rectangles pass.
    return rect.left >= 0 && rect.top >= 0 && rect.left <= rect.right && rect.top <= rect.bottom &&
           uint32(rect.right) <= mDescription.dwWidth && uint32(rect.bottom) <= mDescription.dwHeight;
}

HRESULT CDirectDrawSurface7::Lock(RECT* rect, DDSURFACEDESC2* description, DWORD, void*)
{
    uint64 levelOffset = 0;
    uint32 width = 0, height = 0;
    LevelPlace(mDescription, mMipLevel, levelOffset, width, height);
    const DDPIXELFORMAT& format = mDescription.ddpfPixelFormat;
    const bool compressed = format.dwFlags & DDPF_FOURCC;
    RECT level{0, 0, int32(width), int32(height)};
    // For compressed formats the rectangle is ignored and the whole level is returned, as single
    // pixels in a block have no address.
    if (rect && !compressed)
    {
        bool inside = rect->left >= 0 && rect->top >= 0 && rect->left <= rect->right &&
                      rect->top <= rect->bottom && uint32(rect->right) <= width &&
                      uint32(rect->bottom) <= height;
        if (!inside)
            return kInvalidRect;
        level = *rect;
    }
    if (mKind == kTexture)
    {
        OpenGLTextureState state{};
        if (ReadTextureState(*this, state))
        {
            // Set on every Lock of a texture, because nothing reports later whether the caller
            // wrote to the memory.
            state.needsUpload = 1;
            WriteTextureState(*this, state);
        }
    }
    *description = mDescription;
    // Width and height in the description remain those of the top level even when the cursor
    // stands on a smaller one; the pitch or linear size belongs to the selected level.
    description->dwFlags |= DDSD_LPSURFACE;
    const uint32 bytesPerPixel = BitCountOf(format) / 8;
    uint64 offset = 0;
    if (compressed)
    {
        description->dwFlags |= DDSD_LINEARSIZE;
        description->dwLinearSize = GetLevelSizeInBytes(width, height, format);
    }
    else
    {
        description->dwFlags |= DDSD_PITCH;
        description->lPitch = int32(width * bytesPerPixel);
        // In a level 64 pixels wide with 2 bytes each, left 3 and top 2 give 2 * 64 * 2 + 3 * 2 =
        // 262.
        offset = uint64(level.top) * width * bytesPerPixel + uint64(level.left) * bytesPerPixel;
    }
    uint8* memory = mImage.Data() ? mImage.Data() + levelOffset + offset : nullptr;
    description->lpSurface = memory;
    // The memory of a back buffer is filled from the frame at each Lock, so the caller sees the
    // pixels drawn so far.
    if (mKind == kBackBuffer && memory)
        ReadFrameBuffer(level, width, height, memory, description->lPitch);
    return DD_OK;
}

void CDirectDrawSurface7::ReadFrameBuffer(const RECT& rect, uint32 levelWidth, uint32 levelHeight,
                                          uint8* memory, int32 pitch)
{
    MacOpenGL::OpenGLTextureFormat external = MacOpenGL::GetOpenGLFormat(mDescription.ddpfPixelFormat);
    PushPlainPixelState();
    // Makes OpenGL step a full level row between lines, so a partial rectangle lands at the pitch
    // that Lock reported.
    gl().PixelStorei(GL_PACK_ROW_LENGTH, GLint(levelWidth));
    // The lower edge is converted to a bottom-up y: at height 480, a bottom of 100 reads from 380.
    gl().ReadPixels(rect.left, GLint(levelHeight) - rect.bottom, rect.right - rect.left,
                    rect.bottom - rect.top, external.format, external.type, memory);
    gl().PixelStorei(GL_PACK_ROW_LENGTH, 0);
    gl().PopAttrib();
    uint32 rowBytes = uint32(rect.right - rect.left) * (BitCountOf(mDescription.ddpfPixelFormat) / 8);
    // ReadPixels delivers the bottom row first, while callers of Lock expect the top row first.
    FlipRows(memory, uint32(rect.bottom - rect.top), rowBytes, pitch);
}

HRESULT CDirectDrawSurface7::Unlock(RECT*)
{
    // A caller that wants a smaller level again must step down from the top with
    // GetAttachedSurface before its next Lock.
    mMipLevel = 0;
    return DD_OK;
}

HRESULT CDirectDrawSurface7::SetPrivateData(REFGUID, const void* data, DWORD size, DWORD)
{
    // There is one block per surface and the identifier is ignored, so data stored under a second
    // identifier overwrites the first. A block that is already large enough is reused.
    if (mPrivateData.Length() < size)
        mPrivateData.Allocate(size, kImageAlignment);
    if (size)
        std::memcpy(mPrivateData.Data(), data, size);
    return DD_OK;
}

HRESULT CDirectDrawSurface7::GetPrivateData(REFGUID, void* buffer, DWORD* size)
{
    // On entry the size is the room in the buffer, on return the bytes copied: room for 32 with 20
    // stored gives 20. A buffer that is too small gets the leading part and no error.
    size_t copied = std::min<size_t>(*size, mPrivateData.Length());
    if (copied)
        std::memcpy(buffer, mPrivateData.Data(), copied);
    *size = DWORD(copied);
    return DD_OK;
}

HRESULT CDirectDrawSurface7::FreePrivateData(REFGUID)
{
    mPrivateData.Free();
    return DD_OK;
}

HRESULT CDirectDrawSurface7::Blt(RECT* destination, IDirectDrawSurface7* source, RECT* sourceRect, DWORD,
                                 void*)
{
    // Unchecked cast: the source must be a surface of this class.
    auto* from = static_cast<CDirectDrawSurface7*>(source);
    const bool framebufferTarget = mKind == kDeviceDepth || mKind == kBackBuffer;
    const bool memoryTarget = mKind == kColorCopy || mKind == kDepthCopy;
    if (!from || (!framebufferTarget && !memoryTarget))
    {
        // Nothing to move, but the state is saved and restored all the same.
        PushPlainPixelState();
        gl().PopAttrib();
        return DD_OK;
    }
    RECT to = destination ? *destination : Whole();
    RECT in = sourceRect ? *sourceRect : from->Whole();
    bool sameSize = to.right - to.left == in.right - in.left && to.bottom - to.top == in.bottom - in.top;
    // Copies are one to one, so differing sizes are refused here instead of being scaled.
    if (!RectInside(to) || !from->RectInside(in) || !sameSize)
        return kInvalidRect;
    // The surface that owns memory is passed first. When the target is the frame that is the
    // source; otherwise it is this surface, and the two rectangles change places.
    if (framebufferTarget)
        TransferWithFrameBuffer(*from, in, to);
    else
        TransferWithFrameBuffer(*this, to, in);
    return DD_OK;
}

// Moves pixels between one surface's memory and the frame buffer, in the
// direction this surface's kind says.
void CDirectDrawSurface7::TransferWithFrameBuffer(CDirectDrawSurface7& memorySide, const RECT& memoryRect,
                                                  const RECT& frameRect)
{
    PushPlainPixelState();
    gl().Color4f(1, 1, 1, 1);
    gl().PixelStorei(GL_PACK_ALIGNMENT, 8);
    gl().PixelStorei(GL_UNPACK_ALIGNMENT, 8);
    // The raster position marks where drawn or copied pixels go, so it follows the destination:
    // the frame when writing to it, otherwise the rectangle of the memory surface.
    const RECT& target = (mKind == kDeviceDepth || mKind == kBackBuffer) ? frameRect : memoryRect;
    SetRasterPosition(target.left, target.bottom);

    DDSURFACEDESC2 locked;
    memorySide.Lock(nullptr, &locked, DDLOCK_WAIT, nullptr);
    const int32 H = int32(locked.dwHeight);
    const uint32 B = BitCountOf(locked.ddpfPixelFormat) / 8;
    gl().PixelStorei(GL_UNPACK_ROW_LENGTH, GLint(locked.dwWidth));
    gl().PixelStorei(GL_PACK_ROW_LENGTH, GLint(locked.dwWidth));
    // Blt keeps these images bottom row first, as OpenGL does, so no flip is needed. With a height
    // of 480 and a rectangle ending at 100, the transfer starts 380 rows in.
    uint8* memory = static_cast<uint8*>(locked.lpSurface) + int64(H - memoryRect.bottom) * locked.lPitch +
                    int64(memoryRect.left) * B;
    const GLsizei width = frameRect.right - frameRect.left;
    const GLsizei height = frameRect.bottom - frameRect.top;
    const GLint frameX = frameRect.left;
    const GLint frameY = H - frameRect.bottom;
    // Method 2 moves pixels through the surface's memory; the others keep them inside OpenGL in
    // the first auxiliary buffer and leave that memory untouched.
    const uint32 method = MacOpenGL::GetFrameBufferBltTransferMethod();
    const bool depth = mKind == kDeviceDepth || mKind == kDepthCopy;
    if (depth)
    {
        // Drawing depth values also produces colour fragments, which this mask keeps out of the
        // picture. The depth mask was switched off by PushPlainPixelState and has to come back on,
        // and GL_ALWAYS lets new depths replace nearer ones.
        gl().ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        gl().DepthFunc(GL_ALWAYS);
        gl().DepthMask(GL_TRUE);
        if (method == 0)
            gl().Disable(GL_DEPTH_TEST);
        else
            gl().Enable(GL_DEPTH_TEST);
    }
    RECT frame{frameX, frameY, frameX + width, frameY + height};
    switch (mKind)
    {
    case kDeviceDepth:
        // GL_FLOAT means four bytes per pixel, so the memory lines up with the surface's pitch
        // when its depth format has 32 bits.
        if (method == 2)
            gl().DrawPixels(width, height, GL_DEPTH_COMPONENT, GL_FLOAT, memory);
        else
            CopyThroughAux(GL_AUX0, GL_BACK, frame, GL_DEPTH);
        break;
    case kBackBuffer:
        if (method == 2)
            gl().DrawPixels(width, height, GL_BGRA, PackedType(B), memory);
        else
            CopyThroughAux(GL_AUX0, GL_BACK, frame, GL_COLOR);
        break;
    case kColorCopy:
        if (method == 2)
            gl().ReadPixels(frameX, frameY, width, height, GL_BGRA, PackedType(B), memory);
        else
            CopyThroughAux(GL_BACK, GL_AUX0, frame, GL_COLOR);
        break;
    // Stands for kDepthCopy, as Blt lets just four kinds through and the other three have cases
    // above.
    default:
        if (method == 2)
            gl().ReadPixels(frameX, frameY, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, memory);
        else
            CopyThroughAux(GL_BACK, GL_AUX0, frame, GL_DEPTH);
        break;
    }
    gl().PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl().PixelStorei(GL_PACK_ROW_LENGTH, 0);
    // Also returns the memory surface's mip cursor to the top level.
    memorySide.Unlock(nullptr);
    gl().PopAttrib();
    // Pixel-store settings survive PopAttrib, so they are set by hand. They end at 1, meaning rows
    // without padding, and not at OpenGL's default of 4.
    gl().PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
}
