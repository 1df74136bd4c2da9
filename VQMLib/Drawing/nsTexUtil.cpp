/*
 * Turns pixel buffers into driver textures, and texture resources back into pixel buffers. Towards
 * the driver, SetupTexture cuts the area, locks the source and either loads it as it stands or
 * copies it into a zeroed square buffer and calls itself with that. On the way back,
 * TextureResourceToHBBuffer chooses between block decoding and a texel by texel copy; both compare
 * the level's byte count with its size before they ask for a buffer. A buffer handed out carries a
 * reference that the caller must release.
 */
#include "VQMLib/Drawing/nsTexUtil.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/KorGLHelp/DXTDecode.h"
#include "HBFrame/Graphic/KorGLHelp/TextureFormats.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/Q3DTextureMakers.h"
#include "Q3DLib/cIQ3DResTexture.h"
#include "Q3DLib/cQ3DTextureBufferInfo.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr auto kLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockBlitTarget);
constexpr eGDTextureHintFlags kTextureHint = eGDTextureHintFlags(2);

// Loads an n × n 32-bit source straight into a new texture; its rows are
// the source's stride apart, which may exceed its width.
bool LoadSquare(cIHBBuffer& source, cIHBGDriver& driver, uint32& textureID, bool alpha, const cJXRect* area,
                uint32 n)
{
    const uint32 stride = source.GetColorSurfaceStride();
    const uint8* texels = source.GetColorSurfaceBits();
    // Four bytes a texel: with a stride of 1024, an area at left 8, top 2 starts 2 * 1024 + 8 * 4
    // = 2080 bytes in. The top must not be negative, which the clamping in SetupTexture ensures.
    if (area)
        texels += uint64(area->top) * stride + uint64(area->left) * 4;
    textureID = driver.CreateTexture(alpha ? kGDInternalRGBA8 : kGDInternalRGB24, n, n, 1, kTextureHint);
    // The row length is passed in texels, not bytes: a stride of 1040 gives 260, so with n = 256
    // the last 4 texels of a row are skipped.
    driver.LoadTextureLevel(textureID, 0, 0, 0, n, n, kGDFormatARGB, kGDTypeUnsignedByte, stride / 4, texels);
    return true;
}

// The part of the area inside the source; false when none of it is.
bool ClampedArea(const cIHBBuffer& source, const cJXRect& area, cJXRect& clamped)
{
    // On a 256 × 32 source the area (-8, 4, 300, 40) becomes (0, 4, 256, 32). The minimum is taken
    // in 64 bits so that a negative right or bottom edge is not compared as a huge unsigned
    // number.
    clamped = {std::max(area.left, 0), std::max(area.top, 0),
               int32(std::min<int64>(area.right, source.Width())),
               int32(std::min<int64>(area.bottom, source.Height()))};
    return !clamped.IsEmpty();
}

// A new buffer of the class registry, of the size and colour type.
cJXAutoRefCount<cIHBBuffer> MakeBuffer(uint32 width, uint32 height, cHBBufferColorType::eColorType type)
{
    cJXAutoRefCount<cIHBBuffer> buffer;
    cIHBFrameWork* framework = JXGetFramework();
    cIHBCOM* registry = framework ? framework->GetCOMObject() : nullptr;
    if (!registry || !registry->GetClassObject(0xC470D325, cIHBBuffer::kIID, buffer.AsPPVoidParam()))
    {
        // Where the registry lacks the class, the graphics system makes buffers.
        cIHBGraphicSystem* graphics = JX::GS();
        if (!graphics || !graphics->CreateBuffer(reinterpret_cast<cIHBBuffer**>(buffer.AsPPVoidParam())))
            return {};
    }
    // A buffer that cannot be initialised is dropped here, so callers need only test for an empty
    // pointer.
    return buffer->Init(width, height, {type, 32}) ? buffer : cJXAutoRefCount<cIHBBuffer>();
}

// The first image's first level as its readers see it: at that image's own
// width, which is narrower than the texture's when the images differ.
struct cFirstLevel
{
    const uint8* mpTexels;
    uint32 mWidth;
    uint32 mHeight;
    // Bytes readable from the texels; the largest value when the source does
    // not say.
    uint64 mBytes;
};

cFirstLevel FirstLevel(const cQ3DTextureBufferInfo& info)
{
    // The level pointer is read unchecked; TextureResourceToHBBuffer has tested it before. Without
    // byte counts the largest value lets every size check pass.
    return {static_cast<const uint8*>(info.mpLevels[0]),
            info.mpImageWidths ? info.mpImageWidths[0] : info.mWidth, info.mHeight,
            info.mpLevelBytes ? info.mpLevelBytes[0] : UINT64_MAX};
}

cJXAutoRefCount<cIHBBuffer> DecodeDXT(const cQ3DTextureBufferInfo& info)
{
    const cFirstLevel level = FirstLevel(info);
    const auto format = eGDTextureFormat(info.mTextureFormat);
    if (nJXKorGL::CompressedLevelBytes(format, level.mWidth, level.mHeight) > level.mBytes)
        return {};
    cJXAutoRefCount<cIHBBuffer> buffer =
        MakeBuffer(level.mWidth, level.mHeight, cHBBufferColorType::kColorType888);
    if (!buffer || !buffer->Lock(kLock))
        return {};
    const bool dxt1 = format != kGDFormatDXT3;
    // DXT stores blocks of 4 × 4 texels, so a level one texel high still takes a whole row of
    // blocks, and its size is the source pitch. A DXT1 level 64 wide has 16 blocks of 8 bytes, a
    // pitch of 128.
    const auto sourcePitch = int32(nJXKorGL::CompressedLevelBytes(format, level.mWidth, 1));
    const auto decode = dxt1 ? &nsTexelOp::Convert_DXT1_to_ARGB8 : &nsTexelOp::Convert_DXT3_to_ARGB8;
    decode(buffer->GetColorSurfaceBits(), level.mpTexels, int32(buffer->GetColorSurfaceStride()), sourcePitch,
           level.mWidth, level.mHeight);
    buffer->Unlock(kLock);
    return buffer;
}

cJXAutoRefCount<cIHBBuffer> CopyBytes(const cQ3DTextureBufferInfo& info)
{
    const cFirstLevel level = FirstLevel(info);
    const bool withAlpha = info.mTextureFormat == kGDFormatARGB;
    const uint32 bytesPerTexel = withAlpha ? 4 : 3;
    // Rows are packed without padding, so 64 × 64 texels of 3 bytes need 12288 bytes. The product
    // is formed in 64 bits and cannot wrap for a large width.
    if (uint64(level.mWidth) * level.mHeight * bytesPerTexel > level.mBytes)
        return {};
    cJXAutoRefCount<cIHBBuffer> buffer =
        MakeBuffer(level.mWidth, level.mHeight,
                   withAlpha ? cHBBufferColorType::kColorType8888 : cHBBufferColorType::kColorType888);
    if (!buffer)
        return {};
    for (uint32 row = 0; row < level.mHeight; ++row)
        for (uint32 column = 0; column < level.mWidth; ++column)
        {
            const uint8* texel = level.mpTexels + (uint64(row) * level.mWidth + column) * bytesPerTexel;
            // The bytes lie blue first, so they are passed in reverse.
            uint32 colour = buffer->ConvertRGBValueToNative(texel[2], texel[1], texel[0]);
            // The conversion takes no alpha, so the top byte is replaced afterwards: 0x00112233
            // with alpha 0x80 becomes 0x80112233.
            if (withAlpha)
                colour = (colour & 0x00FFFFFF) | uint32(texel[3]) << 24;
            buffer->SetPixel(column, row, colour);
        }
    return buffer;
}
} // namespace

namespace nsTexUtil
{
int GetNearestPowerOfTwo(int n)
{
    return nQ3D::CeilPow2(n);
}

bool SetupTexture(cIHBBuffer* source, cIHBGDriver* driver, uint32& textureID, bool alpha, const cJXRect* area,
                  uint32* width, uint32* height)
{
    cJXRect clamped;
    // The lock comes last in the chain, so no early return leaves the source locked.
    if (!source || !driver || (area && !ClampedArea(*source, *area, clamped)) || !source->Lock(kLock))
        return false;
    if (area)
        area = &clamped;
    const uint32 sourceWidth = area ? uint32(area->Width()) : source->Width();
    const uint32 sourceHeight = area ? uint32(area->Height()) : source->Height();
    // The larger side decides for both: 100 × 30 gives max(128, 32) = 128.
    const uint32 n =
        uint32(std::max(GetNearestPowerOfTwo(int(sourceWidth)), GetNearestPowerOfTwo(int(sourceHeight))));
    bool made = false;
    if (source->GetBitsPerPixel() == 32 && sourceWidth == n && sourceHeight == n)
    {
        // The sides are written only on this direct path; a padded source gets them through the
        // nested call. When nothing is made they keep their old values.
        if (width)
            *width = n;
        if (height)
            *height = n;
        made = LoadSquare(*source, *driver, textureID, alpha, area, n);
    }
    else if (cIHBGraphicSystem* graphics = JX::GS())
    {
        cJXAutoRefCount<cIHBBuffer> padded;
        if (graphics->CreateBuffer(reinterpret_cast<cIHBBuffer**>(padded.AsPPVoidParam())) &&
            padded->Init(n, n, {cHBBufferColorType::kColorType8888, 32}) && padded->Lock(kLock))
        {
            // The copy below covers only part of the square, so the rest must be cleared first.
            padded->Fill(0, nullptr);
            // The area, or the whole source, at the padded buffer's origin.
            const cJXRect from = area ? *area : cJXRect{0, 0, int32(sourceWidth), int32(sourceHeight)};
            padded->Blt(source, from, cJXRect{0, 0, int32(sourceWidth), int32(sourceHeight)}, nullptr);
            // The nested call takes its own lock, so this one is given back first. That call goes
            // no deeper: the padded buffer has 32 bits and sides of n, already a power of two, and
            // so takes the direct path.
            padded->Unlock(kLock);
            made = SetupTexture(padded, driver, textureID, alpha, nullptr, width, height);
        }
    }
    source->Unlock(kLock);
    return made;
}

void ReleaseTexture(cIHBGDriver* driver, uint32 textureID)
{
    if (driver)
        driver->DeleteTextures(1, &textureID);
}

bool TextureResourceToHBBuffer(const cHBPersistResourceKey& key, cIHBBuffer*& out)
{
    // Cleared first, so that every failure below leaves the caller with null.
    out = nullptr;
    cJXAutoRefCount<cIQ3DResTexture> texture;
    if (!WL::spRM ||
        !WL::spRM->GetResource(key, cIQ3DResTexture::kIID, texture.AsPPVoidParam(), 0, nullptr) || !texture)
        return false;
    const cQ3DTextureBufferInfo* info = texture->GetBufInfo();
    if (!info || !info->mpLevels || !info->mpLevels[0])
        return false;
    cJXAutoRefCount<cIHBBuffer> buffer;
    if (info->mTextureFormat >= 7 && info->mTextureFormat <= 9)
        buffer = DecodeDXT(*info);
    else if ((info->mTextureFormat == 2 || info->mTextureFormat == 3) &&
             info->mDataType == kGDTypeUnsignedByte)
        buffer = CopyBytes(*info); // 16-bit texels of these formats are no byte triples
    if (!buffer)
        return false;
    // The local holder drops its reference on return; this extra one keeps the buffer alive for
    // the caller.
    buffer->AddRef();
    out = buffer;
    return true;
}
} // namespace nsTexUtil
