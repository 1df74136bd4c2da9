/*
 * Presents a pixel buffer whose writes run as drawing calls on a draw context aimed at that
 * buffer. Init ties the two together and must come first, since nearly every method uses both
 * without a check. The context stays detached or suspended between uses: the first Lock attaches
 * and resumes it, and the last Unlock suspends it again if it was idle before. Fills, pixels,
 * lines and blits follow one pattern: take a cUse, set colour 0, draw, flush. Pixel reads lock the
 * context's surface, and the colour key lives in the wrapped buffer.
 */
#include "HBFrame/Graphic/HBDraw/cHBDrawContextAsBuffer.h"

#include "HBFrame/Graphic/HBDraw/ChannelExpansion.h"
#include "HBFrame/Graphic/HBDraw/cIHBBufferShader.h"
#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"

#include <cstdlib>
#include <cstring>

namespace
{
// An opaque 0xAARRGGBB colour.
constexpr uint32 Argb(uint32 red, uint32 green, uint32 blue)
{
    return 0xFF000000 | red << 16 | green << 8 | blue;
}

uint32 BitsOf(cHBBufferColorType::eColorType type)
{
    if (type == cHBBufferColorType::kColorType8Bit)
        return 8;
    // The range test relies on the 16-bit types having consecutive values, 3 to 7.
    // kColorTypeScreen has no size of its own here and falls through to 0.
    if (type >= cHBBufferColorType::kColorTypeScreen16 && type <= cHBBufferColorType::kColorType4444)
        return 16;
    if (type == cHBBufferColorType::kColorType888 || type == cHBBufferColorType::kColorType8888)
        return 32;
    return 0;
}

} // namespace

bool cHBDrawContextAsBuffer::QueryInterface(uint32 iid, void** out)
{
    // The base interface is answered with the same cIHBBuffer pointer that the creator returns, so
    // the object has one identity.
    if (iid == cIHBUnknown::kIID || iid == cIHBBuffer::kIID)
        *out = static_cast<cIHBBuffer*>(this);
    else if (iid == cIHBDrawContextAsBuffer::kIID)
        *out = static_cast<cIHBDrawContextAsBuffer*>(this);
    else
        return mpBuffer && mpBuffer->QueryInterface(iid, out);
    AddRef();
    return true;
}

uint32 cHBDrawContextAsBuffer::Release()
{
    // The count is kept in a local because no member may be touched after the delete.
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
        delete this;
    return remaining;
}

void cHBDrawContextAsBuffer::Init(cIHBDrawContext* context, cIHBBuffer* buffer)
{
    mpContext = context;
    mpBuffer = buffer;
    // The colour type and pixel size are read only here, so the buffer needs its final format
    // before Init; ResetSize refreshes just the area.
    mColorType = buffer->GetColorType().type;
    mSurface.bytesPerPixel = int32(buffer->GetBytesPerPixel());
    ReadArea();
    // A target left from earlier use is dropped; GetContext or Lock attaches the buffer when it is
    // needed.
    mpContext->SetTarget(nullptr);
}

void cHBDrawContextAsBuffer::ReadArea()
{
    mArea = mpBuffer->GetBufferArea();
    mSurface.width = mArea.Width();
    mSurface.height = mArea.Height();
}

cIHBDrawContext* cHBDrawContextAsBuffer::GetContext()
{
    if (!mpContext->IsTargetAttached())
    {
        mpContext->SetTarget(mpBuffer);
        // Attaching resets the suspend count to 0, so a freshly attached context is suspended to
        // keep it idle until it is locked or resumed.
        mpContext->Suspend();
    }
    return mpContext;
}

cIHBDrawContext* cHBDrawContextAsBuffer::LockContext()
{
    // The caller owes a matching Unlock.
    Lock(kContextLock);
    return mpContext;
}

void cHBDrawContextAsBuffer::ResetSize()
{
    ReadArea();
    // SetTarget ignores a target it already has, so the buffer is detached first. Otherwise the
    // engine and canvas area made for the old size would stay in use.
    mpContext->SetTarget(nullptr);
    mpContext->SetTarget(mpBuffer);
    mpContext->Suspend();
}

void cHBDrawContextAsBuffer::SetBltShader(cIHBBuffer* source)
{
    cJXAutoRefCount<cIHBBufferShader> shader;
    uint8 red = 0, green = 0, blue = 0, alpha = 0;
    // The shade colour is packed as 0xAARRGGBB: red 128, green 64, blue 0 and alpha 255 give
    // 0xFF804000. A null source, or one without a shade colour, gets opaque white.
    if (source && source->QueryInterface(cIHBBufferShader::kIID, shader.AsPPVoidParam()) &&
        shader->GetShadeColor(red, green, blue, alpha))
        mpContext->SetColor(0, uint32(alpha) << 24 | uint32(red) << 16 | uint32(green) << 8 | blue);
    else
        mpContext->SetColor(0, 0xFFFFFFFF);
}

bool cHBDrawContextAsBuffer::Lock(eLockFlags flags)
{
    if (mLockCount == 0)
    {
        // This must be read before SetTarget, which attaches a detached context and clears its
        // suspend count, so the earlier idle state could no longer be seen.
        mbResuspend = mpContext->IsSuspended() || !mpContext->IsTargetAttached();
        mpContext->SetTarget(mpBuffer);
        if (mpContext->IsSuspended())
            mpContext->Resume();
    }
    mpContext->Lock(mSurface, (flags & kLockWrite) == 0);
    ++mLockCount;
    return true;
}

bool cHBDrawContextAsBuffer::Unlock(eLockFlags)
{
    // An unbalanced unlock must not take the count below zero.
    if (mLockCount == 0)
        return true;
    // Only the unlock that balances the first Lock suspends the context; after two locks the first
    // unlock leaves it running.
    if (--mLockCount == 0 && mbResuspend)
        mpContext->Suspend();
    return true;
}

cHBBufferColorType cHBDrawContextAsBuffer::GetColorType() const
{
    return {mColorType, BitsOf(mColorType)};
}

void cHBDrawContextAsBuffer::FillWith(uint32 color, const cJXRect* rect, const cJXRect* clip)
{
    cUse use(*this, kLockWrite);
    mpContext->PushTransform();
    // The clip is relative to the context's origin and lasts only until PopTransform.
    if (clip)
        mpContext->Clip(*clip);
    mpContext->SetColor(0, ArgbOf(color));
    if (rect)
        mpContext->Fill(*rect);
    else
        mpContext->Clear();
    mpContext->PopTransform();
    // The flush has to happen while the cUse is still in scope, so that the drawing is finished
    // before the context can be suspended again.
    mpContext->Flush();
}

bool cHBDrawContextAsBuffer::Fill(uint32 color, const cJXRect& rect, cJXRect* clip)
{
    FillWith(color, &rect, clip);
    return true;
}

bool cHBDrawContextAsBuffer::Fill(uint32 color, int32 left, int32 top, int32 right, int32 bottom,
                                  cJXRect* clip)
{
    const cJXRect rect{left, top, right, bottom};
    FillWith(color, &rect, clip);
    return true;
}

bool cHBDrawContextAsBuffer::Fill(uint32 color, cJXRect* clip)
{
    FillWith(color, nullptr, clip);
    return true;
}

uint32 cHBDrawContextAsBuffer::GetPixel(uint32 x, uint32 y) const
{
    cHBBufferSurfaceDesc surface;
    // A detached context has no engine to lock: the wrapped buffer holds
    // the same pixels.
    if (!mpContext->Lock(surface, true))
        return x < Width() && y < Height() ? mpBuffer->GetPixel(x, y) : 0;
    if (!surface.pixels || x >= uint32(surface.width) || y >= uint32(surface.height) ||
        surface.bytesPerPixel < 1 || surface.bytesPerPixel > 4)
        return 0;
    // The offset is worked out in signed 64 bits, so a negative pitch steps back through memory
    // for surfaces walked bottom-up.
    const uint8* p = surface.pixels + int64(y) * surface.pitch + int64(x) * surface.bytesPerPixel;
    // Pixels are stored in the machine's (little-endian) byte order.
    uint32 value = 0;
    // Only as many bytes as the pixel has are copied and the rest stay 0: a 16-bit pixel stored as
    // 00 7C reads as 0x00007C00.
    std::memcpy(&value, p, size_t(surface.bytesPerPixel));
    return value;
}

void cHBDrawContextAsBuffer::SetPixel(uint32 x, uint32 y, uint32 color)
{
    cUse use(*this, kLockWrite);
    mpContext->SetColor(0, ArgbOf(color));
    mpContext->Point(int32(x), int32(y));
    mpContext->Flush();
}

void cHBDrawContextAsBuffer::SetTransparency(uint32 key)
{
    mbTransparency = true;
    mpBuffer->SetTransparency(key);
}

void cHBDrawContextAsBuffer::RemoveTransparency()
{
    mbTransparency = false;
    mpBuffer->RemoveTransparency();
}

bool cHBDrawContextAsBuffer::IsPixelTransparent(uint32 x, uint32 y) const
{
    uint32 key = 0;
    if (!mpBuffer->GetTransparentColor(key))
        return false;
    const cJXPoint origin = mpContext->GetOrigin();
    const int64 px = int64(x) + origin.x, py = int64(y) + origin.y;
    if (px < 0 || py < 0 || px >= mSurface.width || py >= mSurface.height)
        return false;
    const uint32 mask = cHBBufferColorType::ColorKeyMask(uint32(mSurface.colorType));
    // Both sides are masked, so bits outside the key mask cannot spoil a match.
    return (GetPixel(x, y) & mask) == (key & mask);
}

bool cHBDrawContextAsBuffer::DrawLine(int32 x1, int32 y1, int32 x2, int32 y2, int32 color, uint32 thickness)
{
    cUse use(*this, kLockWrite);
    mpContext->PushTransform();
    mpContext->SetColor(0, ArgbOf(uint32(color)));
    mpContext->SetLineThickness(float(thickness));
    if (thickness < 2)
        mpContext->Line(x1, y1, x2, y2);
    else
    {
        // Centre the thick line on the given one along its minor axis.
        const float h = (float(thickness) - 1) * 0.5f;
        // A line from (0, 0) to (10, 2) with thickness 3 has h = 1 and runs mostly along x, so y
        // moves and the points become (0, 1) and (10, 3). An exact diagonal moves y as well. The
        // differences are taken in 64 bits because two far-apart 32-bit values could overflow.
        const bool moveX = std::abs(int64(x2) - x1) < std::abs(int64(y2) - y1);
        const float dx = moveX ? h : 0, dy = moveX ? 0 : h;
        const float points[4] = {float(x1) + dx, float(y1) + dy, float(x2) + dx, float(y2) + dy};
        mpContext->Draw(cIHBDrawContext::kDrawLine, points, 2);
    }
    mpContext->PopTransform();
    mpContext->Flush();
    return true;
}

bool cHBDrawContextAsBuffer::Blt(cIHBBuffer* source, const cJXRect& sourceRect,
                                 const cJXRect& destinationRect, const cJXRect* clip)
{
    cUse use(*this, kLockWrite);
    mpContext->PushTransform();
    if (clip)
        mpContext->Clip(*clip);
    SetBltShader(source);
    // An unscaled copy: the source rectangle takes the destination's size.
    const cJXRect unscaled{sourceRect.left, sourceRect.top, sourceRect.left + destinationRect.Width(),
                           sourceRect.top + destinationRect.Height()};
    mpContext->Blt(source, unscaled, destinationRect);
    mpContext->PopTransform();
    mpContext->Flush();
    return true;
}

uint32 cHBDrawContextAsBuffer::ConvertRGBValueToNative(uint8 red, uint8 green, uint8 blue) const
{
    const uint32 r = red, g = green, b = blue;
    // Channels lose their low bits by plain truncation. In 565, (255, 128, 0) gives 31 << 11 | 32
    // << 5 = 0xFC00. Formats with spare or alpha bits get them all set, and types without a case
    // give 0.
    switch (mColorType)
    {
    case cHBBufferColorType::kColorType555:
    case cHBBufferColorType::kColorType1555:
        return (r >> 3) << 10 | (g >> 3) << 5 | b >> 3 | 0x8000;
    case cHBBufferColorType::kColorType565:
        return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
    case cHBBufferColorType::kColorType4444:
        return (r >> 4) << 8 | (g >> 4) << 4 | b >> 4 | 0xF000;
    case cHBBufferColorType::kColorType888:
    case cHBBufferColorType::kColorType8888:
        return 0xFF000000 | r << 16 | g << 8 | b;
    default:
        return 0;
    }
}

uint32 cHBDrawContextAsBuffer::ArgbOf(uint32 native) const
{
    // The context takes 0xAARRGGBB, so native colours are widened here. Alpha is always set to 255
    // and the pixel's own alpha bits are dropped. The shifts leave higher channels in place, so
    // the expanders have to use only their low bits.
    switch (mColorType)
    {
    case cHBBufferColorType::kColorType555:
    case cHBBufferColorType::kColorType1555:
        return Argb(ExpandChannel5To8(native >> 10), ExpandChannel5To8(native >> 5),
                    ExpandChannel5To8(native));
    case cHBBufferColorType::kColorType565:
        return Argb(ExpandChannel5To8(native >> 11), ExpandChannel6To8(native >> 5),
                    ExpandChannel5To8(native));
    case cHBBufferColorType::kColorType4444:
        return Argb(ExpandChannel4To8(native >> 8), ExpandChannel4To8(native >> 4),
                    ExpandChannel4To8(native));
    case cHBBufferColorType::kColorType888:
    case cHBBufferColorType::kColorType8888:
        return native | 0xFF000000;
    default:
        return 0;
    }
}

bool cHBDrawContextAsBuffer::ConvertNativeValueToRGB(uint32 color, uint8& red, uint8& green,
                                                     uint8& blue) const
{
    // Types that ArgbOf has no case for read back as black.
    const uint32 argb = ArgbOf(color);
    red = uint8(argb >> 16), green = uint8(argb >> 8), blue = uint8(argb);
    return true;
}

cIHBUnknown* ZADID_CreatecHBDrawContextAsBuffer()
{
    return static_cast<cIHBBuffer*>(new cHBDrawContextAsBuffer);
}

uint32 ZADID_cHBDrawContextAsBufferCLSID()
{
    return cHBDrawContextAsBuffer::kCLSID;
}
