/*
 * Keeps a pixel buffer's image in device textures, one texture per tile. Init ties the cache to a
 * buffer and registers it with the draw system; the textures themselves are made by the first
 * Refresh. Refresh is the path for every later draw: it rebuilds the tiles if size or texture
 * format changed, then reloads the pixels if the buffer changed. Pixels the driver can read go
 * straight from the buffer, while colour-keyed and 24-bit ones are converted in a scratch block
 * first. Tile index and texture index must stay in step throughout.
 */
#include "HBFrame/Graphic/KorGL/cHBBufferKorGLCache.h"

#include "HBFrame/Graphic/HBDraw/ChannelExpansion.h"
#include "HBFrame/Graphic/HBDraw/PixelAccess.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/KorGL/KorGLServices.h"
#include "HBFrame/Graphic/KorGLHelp/ColorKeyToAlpha.h"
#include "HBFrame/Graphic/KorGLHelp/TextureFormats.h"
#include "HBFrame/Graphic/cIHBGDriver.h"

#include <algorithm>

namespace
{
using tColorType = cHBBufferColorType::eColorType;

constexpr uint32 kMinTile = 16;
constexpr uint32 kMaxTile = 256;

// How a buffer's colour key becomes texture alpha.
enum class eKeyCopy
{
    kNone,
    kCopy1555,
    kCopy4444,
    kCopy8888,
    // Made opaque 8888 first, then keyed as 8888.
    kWiden888,
    kWiden565,
    // 24-bit pixels: always widened, keyed or not.
    kWidenPacked888,
};

// The pixel data a buffer is loaded as, and how a colour key is applied.
struct cTextureSource
{
    eGDTextureFormat format;
    eGDType type;
    uint32 bytesPerPixel;
    eKeyCopy keyCopy;
};

// Besides the load format, this gives the pixel size the rest of the code counts on. LoadTextures
// compares it with the buffer's real pixel size and loads nothing when they differ.
cTextureSource TextureSourceFor(cHBBufferColorType colorType)
{
    switch (colorType.type)
    {
    case cHBBufferColorType::kColorType8888:
        return {kGDFormatARGB, kGDTypeUnsignedByte, 4, eKeyCopy::kCopy8888};
    case cHBBufferColorType::kColorType888:
        // The same colour type covers packed 3-byte pixels and 4-byte ones, so the type alone does
        // not settle the layout.
        if (colorType.BytesPerPixel() == 3)
            return {kGDFormatARGB, kGDTypeUnsignedByte, 3, eKeyCopy::kWidenPacked888};
        return {kGDFormatARGB, kGDTypeUnsignedByte, 4, eKeyCopy::kWiden888};
    case cHBBufferColorType::kColorType565:
        return {kGDFormatRGB, nJXKorGL::kGDTypeUnsignedShort565Rev, 2, eKeyCopy::kWiden565};
    case cHBBufferColorType::kColorType4444:
        return {kGDFormatARGB, nJXKorGL::kGDTypeUnsignedShort4444Rev, 2, eKeyCopy::kCopy4444};
    case cHBBufferColorType::kColorType555:
    case cHBBufferColorType::kColorType1555:
        return {kGDFormatARGB, nJXKorGL::kGDTypeUnsignedShort1555Rev, 2, eKeyCopy::kCopy1555};
    default:
        // With kNone a colour key is ignored. The size of 2 makes LoadTextures turn away one-byte
        // pixels that end up here.
        return {kGDFormatARGB, nJXKorGL::kGDTypeUnsignedShort1555Rev, 2, eKeyCopy::kNone};
    }
}

// The widened forms are loaded as 8888 data.
cTextureSource KeyedTextureSource(cTextureSource source)
{
    if (source.keyCopy == eKeyCopy::kWiden565 || source.keyCopy == eKeyCopy::kWiden888 ||
        source.keyCopy == eKeyCopy::kWidenPacked888)
    {
        // bytesPerPixel keeps describing the buffer, not the result: for 565 it stays 2 although
        // the texels become 4 bytes. Take the texel size from the type instead.
        source.format = kGDFormatARGB;
        source.type = kGDTypeUnsignedByte;
    }
    return source;
}

// InitCache stores this answer and NeedsNewTextures asks again, so both must pass the same inputs
// or the textures would be rebuilt on each Refresh. A 565 buffer gets RGBA8 with or without a key,
// so setting a key on it does not call for new textures.
eGDInternalTextureFormat InternalFormatFor(tColorType colorType, bool keyed)
{
    switch (colorType)
    {
    case cHBBufferColorType::kColorType555:
    case cHBBufferColorType::kColorType1555:
        return kGDInternalRGB5A1;
    case cHBBufferColorType::kColorType4444:
        return kGDInternalRGBA4;
    case cHBBufferColorType::kColorType888:
        // A colour key needs alpha in the texture.
        return keyed ? kGDInternalRGBA8 : kGDInternalRGB24;
    default:
        return kGDInternalRGBA8;
    }
}

uint32 Widen565(uint32 pixel)
{
    // The shifted values are not masked, so this relies on the helpers using just their low five
    // or six bits. For 0xF800 red gets 0x1F and green gets 0x7C0, whose low six bits are 0.
    return 0xFF000000 | uint32(ExpandChannel5To8(pixel >> 11)) << 16 |
           uint32(ExpandChannel6To8(pixel >> 5)) << 8 | ExpandChannel5To8(pixel);
}

// Rows of 565, 888 or 24-bit pixels as opaque 8888 texels.
void WidenToOpaque8888(uint8* destination, int32 destinationPitch, const uint8* source, int32 sourcePitch,
                       uint32 width, uint32 height, eKeyCopy form)
{
    for (uint32 row = 0; row < height; ++row)
    {
        // The row offset is worked out in 64 bits, so a tall buffer with a wide pitch does not
        // overflow, and signed pitches keep their sign.
        const uint8* from = source + int64(row) * sourcePitch;
        uint8* to = destination + int64(row) * destinationPitch;
        for (uint32 x = 0; x < width; ++x)
        {
            uint32 texel;
            if (form == eKeyCopy::kWiden565)
                texel = Widen565(LoadPixel(from + 2 * x, 2));
            else
            {
                const uint32 bytes = form == eKeyCopy::kWidenPacked888 ? 3 : 4;
                // The top byte of a 4-byte 888 pixel is not alpha and may hold anything, so it is
                // forced to 0xFF.
                texel = LoadPixel(from + bytes * x, bytes) | 0xFF000000;
            }
            StorePixel(to + 4 * x, 4, texel);
        }
    }
}

// Copies a piece of the buffer into the tile's scratch block, turning the
// key, when there is one, into transparent texels.
void CopyConverted(uint8* destination, int32 destinationPitch, const uint8* source, int32 sourcePitch,
                   uint32 width, uint32 height, eKeyCopy form, const std::optional<uint32>& key)
{
    switch (form)
    {
    // The three direct forms read the key without testing it. LoadTextures keeps this valid:
    // without a key it sends just the packed 24-bit form here.
    case eKeyCopy::kCopy1555:
        nJXKorGL::BltColorkeyToAlpha_ARGB1555(destination, destinationPitch, source, sourcePitch, width,
                                              height, *key);
        return;
    case eKeyCopy::kCopy4444:
        nJXKorGL::BltColorkeyToAlpha_ARGB4444(destination, destinationPitch, source, sourcePitch, width,
                                              height, *key);
        return;
    case eKeyCopy::kCopy8888:
        nJXKorGL::BltColorkeyToAlpha_ARGB8888(destination, destinationPitch, source, sourcePitch, width,
                                              height, *key);
        return;
    case eKeyCopy::kWiden565:
    case eKeyCopy::kWiden888:
    case eKeyCopy::kWidenPacked888:
    {
        WidenToOpaque8888(destination, destinationPitch, source, sourcePitch, width, height, form);
        if (!key)
            return;
        // The key is in the buffer's own format. Sending a 565 key through the same widening as
        // the pixels makes equal 565 values equal again as 8888.
        const uint32 wideKey = form == eKeyCopy::kWiden565 ? Widen565(*key) : *key;
        // The second pass works in place on the texels just widened, hence the destination is
        // passed as the source too.
        nJXKorGL::BltColorkeyToAlpha_ARGB8888(destination, destinationPitch, destination, destinationPitch,
                                              width, height, wideKey);
        return;
    }
    case eKeyCopy::kNone:
        return;
    }
}

cIHBGDriver* CurrentDriver()
{
    // Looked up on each call and not stored, since the graphic system can go before the cache
    // does. Callers must handle null.
    cIHBGraphicSystem2* graphicSystem = FindGraphicSystem2();
    return graphicSystem ? graphicSystem->GetGDriver() : nullptr;
}
} // namespace

cHBBufferKorGLCache::~cHBBufferKorGLCache()
{
    Shutdown();
}

bool cHBBufferKorGLCache::Init(cIHBBuffer* buffer)
{
    // Letting go of the previous buffer first means a second Init neither registers twice nor
    // keeps textures cut for another image.
    Shutdown();
    mpBuffer = buffer;
    mbDirty = true;
    if (cIHBDrawSystem* drawSystem = FindDrawSystem())
        drawSystem->RegisterBufferCache(this);
    return true;
}

void cHBBufferKorGLCache::Shutdown()
{
    // A null buffer marks a cache that is already shut down, so the destructor can call this again
    // without effect.
    if (!mpBuffer)
        return;
    if (cIHBDrawSystem* drawSystem = FindDrawSystem())
        drawSystem->UnregisterBufferCache(this);
    ShutdownCache();
    mpBuffer = nullptr;
}

bool cHBBufferKorGLCache::InitCache(uint32)
{
    ShutdownCache();
    cIHBGDriver* driver = CurrentDriver();
    if (!mpBuffer || !driver)
        return false;
    mTextureImageSize = {int32(mpBuffer->Width()), int32(mpBuffer->Height())};
    mTileSetup.Init(mTextureImageSize, kMinTile, kMaxTile, 1);
    mInternalFormat = InternalFormatFor(mpBuffer->GetColorType().type, mpBuffer->GetTransparency());
    // Textures are added in tile order, so mTextures[i] belongs to tile i. GetTile and both
    // loaders depend on that.
    for (int32 i = 0; i < mTileSetup.GetTileCount(); ++i)
    {
        const cJXTile& tile = mTileSetup.GetTile(i);
        mTextures.push_back(driver->CreateTexture(mInternalFormat, uint32(tile.width), uint32(tile.height), 1,
                                                  eGDTextureHintFlags(1)));
    }
    // The new textures have no pixels yet, so the next dirty check must ask for a load even if the
    // buffer did not change.
    mbDirty = true;
    return true;
}

void cHBBufferKorGLCache::ShutdownCache()
{
    if (mTextures.empty())
        return;
    // The names are moved out and the member emptied before the driver is called, so the cache
    // already counts as unallocated. The clear is needed because a moved-from vector has no
    // guaranteed content.
    const std::vector<uint32> textures = std::move(mTextures);
    mTextures.clear();
    // Without a driver the device and its textures are gone already.
    if (cIHBGDriver* driver = CurrentDriver())
        driver->DeleteTextures(int32(textures.size()), textures.data());
}

bool cHBBufferKorGLCache::IsDirty()
{
    // Tested for difference, not for a larger value, so a counter that wraps around still marks
    // the cache dirty.
    if (!mbDirty && mpBuffer && mpBuffer->GetChangeCounter() != mChangeCounter)
        mbDirty = true;
    return mbDirty;
}

bool cHBBufferKorGLCache::Refresh(uint32 clock)
{
    // Stamped before anything can fail, so an attempt that ends in false still counts as an
    // access.
    mLastAccess = clock;
    if (!mpBuffer)
        return false;
    // This must come before the dirty check: InitCache sets the dirty flag, and so fresh textures
    // are filled in the same call. True does not promise that pixels were loaded, as LoadTextures
    // reports nothing.
    if (NeedsNewTextures() && !InitCache(clock))
        return false;
    if (IsDirty())
        LoadTextures(CurrentDriver());
    return true;
}

bool cHBBufferKorGLCache::NeedsNewTextures() const
{
    // A buffer made again at another size must not be read through the old
    // tiles; a colour key set or removed on a 24-bit buffer changes whether
    // the textures need alpha.
    const cJXSize size{int32(mpBuffer->Width()), int32(mpBuffer->Height())};
    return mTextures.empty() || size != mTextureImageSize ||
           InternalFormatFor(mpBuffer->GetColorType().type, mpBuffer->GetTransparency()) != mInternalFormat;
}

void cHBBufferKorGLCache::GetTile(uint32 index, uint32& texture, cJXSize& size, const cJXSubTile*& pieces,
                                  uint32& pieceCount)
{
    // The outputs are cleared first, so an index past the last tile gives no texture and no
    // pieces.
    texture = 0;
    size = {};
    pieces = nullptr;
    pieceCount = 0;
    if (index >= uint32(mTileSetup.GetTileCount()))
        return;
    const cJXTile& tile = mTileSetup.GetTile(int32(index));
    // The tile layout outlives the textures. After ShutdownCache the size and pieces are still
    // given, with texture 0.
    if (index < mTextures.size())
        texture = mTextures[index];
    size = {tile.width, tile.height};
    // This points into the tile's own list, so do not keep it across a Refresh, which may cut the
    // tiles anew.
    pieces = tile.pieces.data();
    pieceCount = uint32(tile.pieces.size());
}

void cHBBufferKorGLCache::LoadTextures(cIHBGDriver* driver)
{
    // The flag and counter are settled before the early return below, so a buffer that cannot be
    // loaded is not tried again until it changes or is invalidated.
    mbDirty = false;
    mChangeCounter = mpBuffer->GetChangeCounter();
    const uint8* bits = mpBuffer->GetColorSurfaceBits();
    const cTextureSource source = TextureSourceFor(mpBuffer->GetColorType());
    // Pixels the texture loads cannot read (one byte a pixel) stay unloaded
    // rather than being read past the buffer.
    if (!driver || !bits || mpBuffer->GetBytesPerPixel() != source.bytesPerPixel)
        return;

    uint32 key = 0;
    const bool keyed = source.keyCopy != eKeyCopy::kNone && mpBuffer->GetTransparency() &&
                       mpBuffer->GetTransparentColor(key);
    if (keyed || source.keyCopy == eKeyCopy::kWidenPacked888)
    {
        LoadConvertedTextures(driver, keyed ? std::optional<uint32>(key) : std::nullopt);
        return;
    }
    // The driver takes the row length in pixels, so a stride of 1024 bytes with 2-byte pixels is
    // passed as 512. A piece at sourceX 256, sourceY 1 then starts 1024 + 512 = 1536 bytes into
    // the buffer.
    const uint32 stride = mpBuffer->GetColorSurfaceStride();
    for (int32 i = 0; i < mTileSetup.GetTileCount(); ++i)
        for (const cJXSubTile& piece : mTileSetup.GetTile(i).pieces)
            driver->LoadTextureLevel(
                mTextures[size_t(i)], 0, uint32(piece.textureX), uint32(piece.textureY), uint32(piece.width),
                uint32(piece.height), source.format, source.type, stride / source.bytesPerPixel,
                bits + size_t(piece.sourceY) * stride + size_t(piece.sourceX) * source.bytesPerPixel);
}

void cHBBufferKorGLCache::LoadConvertedTextures(cIHBGDriver* driver, const std::optional<uint32>& key)
{
    const cTextureSource source = KeyedTextureSource(TextureSourceFor(mpBuffer->GetColorType()));
    const uint32 texelBytes = source.type == kGDTypeUnsignedByte ? 4 : 2;
    const uint8* bits = mpBuffer->GetColorSurfaceBits();
    const uint32 stride = mpBuffer->GetColorSurfaceStride();
    const uint32 bytesPerPixel = mpBuffer->GetBytesPerPixel();
    for (int32 i = 0; i < mTileSetup.GetTileCount(); ++i)
    {
        const cJXTile& tile = mTileSetup.GetTile(i);
        const size_t texels = size_t(tile.width) * size_t(tile.height);
        // The block grows to the largest tile met and is reused for the others. It is counted in
        // 32-bit words, so 2-byte texels fill at most half of it.
        if (mScratch.size() < texels)
            mScratch.resize(texels);
        uint8* scratch = reinterpret_cast<uint8*>(mScratch.data());
        // Rows are packed to the tile's width. With a 64-wide tile of 4-byte texels the pitch is
        // 256, and a piece at textureX 16, textureY 2 starts at byte 576.
        const int32 pitch = int32(uint32(tile.width) * texelBytes);
        for (const cJXSubTile& piece : tile.pieces)
            CopyConverted(
                scratch + size_t(piece.textureY) * size_t(pitch) + size_t(piece.textureX) * texelBytes, pitch,
                bits + size_t(piece.sourceY) * stride + size_t(piece.sourceX) * bytesPerPixel, int32(stride),
                uint32(piece.width), uint32(piece.height), source.keyCopy, key);
        // One load for the whole tile once its pieces are in place, where the direct path makes
        // one load per piece.
        driver->LoadTextureLevel(mTextures[size_t(i)], 0, 0, 0, uint32(tile.width), uint32(tile.height),
                                 source.format, source.type, uint32(tile.width), scratch);
    }
}
