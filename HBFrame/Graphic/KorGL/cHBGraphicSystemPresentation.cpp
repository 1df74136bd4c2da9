// Drawing buffers onto the screen through the current 3D driver.
#include "HBFrame/Graphic/HBDraw/cIHBBufferShader.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawSystem.h"
#include "HBFrame/Graphic/KorGL/cHBBufferKorGLCache.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicSystem.h"
#include "HBFrame/Graphic/KorGL/cIHBBufferKorGLCache.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
// One corner of a screen quad as vertex format 10 lays it out.
struct sScreenVertex
{
    float x, y, z;
    uint8 red, green, blue, alpha;
    float u, v;
};
// Three floats, four bytes and two floats make 12 + 4 + 8 = 24. DrawTiles passes this size as the
// stride, so padding or an extra field would break the layout the driver reads.
static_assert(sizeof(sScreenVertex) == 24);

// Quads of up to this many fragments per tile are built on the stack.
constexpr uint32 kStackFragments = 15;

// Types outside this list are refused before the buffer gets a cache or any driver state is
// changed.
bool IsPresentableColorType(cHBBufferColorType::eColorType type)
{
    switch (type)
    {
    case cHBBufferColorType::kColorType8Bit:
    case cHBBufferColorType::kColorType555:
    case cHBBufferColorType::kColorType1555:
    case cHBBufferColorType::kColorType4444:
    case cHBBufferColorType::kColorType888:
    case cHBBufferColorType::kColorType8888:
        return true;
    default:
        return false;
    }
}

// Decides between alpha testing and opaque drawing; of the presentable types, 555 and 888 are the
// opaque ones.
bool CarriesAlpha(cHBBufferColorType::eColorType type)
{
    return type == cHBBufferColorType::kColorType8Bit || type == cHBBufferColorType::kColorType1555 ||
           type == cHBBufferColorType::kColorType4444 || type == cHBBufferColorType::kColorType8888;
}

// Where one fragment of a tile lands on the screen and which texels it shows.
struct sQuadPlacement
{
    // Both rectangles are held by reference and must outlive the placement, which
    // RenderBufferToScreen builds just for one call.
    const cJXRect& source;
    const cJXRect& destination;
    bool scaled;
    float xScale, yScale;
};

// The fragment's part inside the source rectangle as one quad; false when
// the fragment does not overlap the source (touching an edge is not enough).
bool PlaceFragment(const cJXSubTile& piece, const sQuadPlacement& place, const cJXSize& texture,
                   const sScreenVertex& colour, sScreenVertex* corners)
{
    // Intersects the fragment with the source rectangle in buffer coordinates. A fragment covering
    // 0 to 256 and a source covering 100 to 300 leave 100 to 256.
    const int32 x0 = std::max(piece.sourceX, place.source.left);
    const int32 y0 = std::max(piece.sourceY, place.source.top);
    const int32 x1 = std::min(piece.sourceX + piece.width, place.source.right);
    const int32 y1 = std::min(piece.sourceY + piece.height, place.source.bottom);
    if (x1 <= x0 || y1 <= y0)
        return false;
    // Moves from buffer to texture coordinates: a fragment that starts at 256 in the buffer and at
    // 0 in its texture maps buffer column 300 to texel 44.
    float u0 = float(x0 - piece.sourceX + piece.textureX);
    float v0 = float(y0 - piece.sourceY + piece.textureY);
    float u1 = u0 + float(x1 - x0);
    float v1 = v0 + float(y1 - y0);
    float left, top, right, bottom;
    if (place.scaled)
    {
        // Linear filtering must not reach the texels beyond the fragment.
        u0 += 0.5f;
        v0 += 0.5f;
        u1 -= 0.5f;
        v1 -= 0.5f;
        // Scales the distance from the source's corner, then adds the destination's corner. With
        // xScale 2, a column 50 into the source lands 100 into the destination. Neighbouring
        // fragments compute their shared edge from the same number, so no gap opens between them.
        left = float(x0 - place.source.left) * place.xScale + float(place.destination.left);
        right = float(x1 - place.source.left) * place.xScale + float(place.destination.left);
        top = float(y0 - place.source.top) * place.yScale + float(place.destination.top);
        bottom = float(y1 - place.source.top) * place.yScale + float(place.destination.top);
    }
    else
    {
        // Stays in whole pixels until the conversion to float, so texels and screen pixels line up
        // one to one.
        left = float(x0 + place.destination.left - place.source.left);
        right = float(x1 + place.destination.left - place.source.left);
        top = float(y0 + place.destination.top - place.source.top);
        bottom = float(y1 + place.destination.top - place.source.top);
    }
    // Texture coordinates run from 0 to 1 over the whole texture. DrawTiles skips textures without
    // a positive size, so the divisors aren't zero.
    u0 /= float(texture.width);
    u1 /= float(texture.width);
    v0 /= float(texture.height);
    v1 /= float(texture.height);
    // Corners go top left, bottom left, bottom right, top right. The index pattern in cQuadStorage
    // depends on this order.
    const float xs[4] = {left, left, right, right};
    const float ys[4] = {top, bottom, bottom, top};
    const float us[4] = {u0, u0, u1, u1};
    const float vs[4] = {v0, v1, v1, v0};
    for (int corner = 0; corner < 4; ++corner)
    {
        // The template supplies the colour; position and texture coordinates are overwritten
        // below.
        corners[corner] = colour;
        corners[corner].x = xs[corner];
        corners[corner].y = ys[corner];
        corners[corner].z = 0.0f;
        corners[corner].u = us[corner];
        corners[corner].v = vs[corner];
    }
    return true;
}

// Vertex and index storage for a tile's quads: on the stack for the usual
// few fragments, on the heap beyond.
class cQuadStorage
{
public:
    // Takes the largest fragment count of any tile, so one storage serves the whole buffer.
    // Fifteen fragments fit the stack arrays with 60 vertices and 90 indices; sixteen move both to
    // the heap. The indices are filled once here because they are the same for every tile.
    explicit cQuadStorage(uint32 fragments)
    {
        if (fragments > kStackFragments)
        {
            mHeapVertices.resize(size_t(fragments) * 4);
            mHeapIndices.resize(size_t(fragments) * 6);
        }
        mpVertices = fragments > kStackFragments ? mHeapVertices.data() : mStackVertices;
        mpIndices = fragments > kStackFragments ? mHeapIndices.data() : mStackIndices;
        for (uint32 quad = 0; quad < std::max(fragments, kStackFragments); ++quad)
        {
            // Sixteen-bit indices can number 65536 vertices, which limits a tile to 16384 quads.
            const uint16 first = uint16(quad * 4);
            // Two triangles share the diagonal from the first to the third corner; quad 1 gets 4,
            // 5, 6 and 4, 6, 7.
            const uint16 pattern[6] = {first, uint16(first + 1), uint16(first + 2),
                                       first, uint16(first + 2), uint16(first + 3)};
            std::copy(pattern, pattern + 6, mpIndices + size_t(quad) * 6);
        }
    }

    sScreenVertex* Vertices() { return mpVertices; }
    const uint16* Indices() const { return mpIndices; }

private:
    sScreenVertex mStackVertices[kStackFragments * 4];
    uint16 mStackIndices[kStackFragments * 6];
    std::vector<sScreenVertex> mHeapVertices;
    std::vector<uint16> mHeapIndices;
    // May point into this same object, so a copy would go on pointing at the original's arrays.
    sScreenVertex* mpVertices;
    uint16* mpIndices;
};
// One draw call per tile, holding a quad for every fragment that shows.
void DrawTiles(cIHBGDriver& driver, cIHBBufferKorGLCache& tiles, const sQuadPlacement& place,
               const sScreenVertex& colour)
{
    const int32 maxFragments = tiles.GetMaxFragments();
    // At least one, because a negative count would turn into a huge unsigned one.
    cQuadStorage storage(uint32(std::max(maxFragments, 1)));
    for (int32 index = 0; index < tiles.GetTileCount(); ++index)
    {
        uint32 texture = 0;
        cJXSize size;
        const cJXSubTile* pieces = nullptr;
        uint32 pieceCount = 0;
        tiles.GetTile(uint32(index), texture, size, pieces, pieceCount);
        // Also skips a tile with more fragments than the storage was sized for, which keeps the
        // vertex writes within bounds.
        if (size.width <= 0 || size.height <= 0 || int64(pieceCount) > maxFragments)
            continue;
        driver.SetTexture(0, texture);
        uint32 quads = 0;
        for (uint32 piece = 0; piece < pieceCount; ++piece)
        {
            // The slot follows the count of visible quads, not the fragment number. A hidden
            // fragment's slot is reused, leaving the quads packed without gaps as DrawElements
            // needs.
            if (PlaceFragment(pieces[piece], place, size, colour, storage.Vertices() + size_t(quads) * 4))
                ++quads;
        }
        if (quads == 0)
            continue;
        // The next tile overwrites these vertices, so they must be submitted and drawn before the
        // loop goes on.
        driver.InterleavedArrays(kGDVertexFormatV3F_C4UB_T2F, sizeof(sScreenVertex), storage.Vertices());
        driver.DrawElements(kGDPrimTriangles, int32(quads * 6), kGDTypeUnsignedShort, storage.Indices());
    }
}
} // namespace

// Puts the driver into a known state for drawing in pixel coordinates, and does nothing while no
// device is ready.
void cHBGraphicSystem::SetUIRenderingMode()
{
    cIHBGDriver* driver = mpCurrentDriver;
    if (!driver || !driver->IsDeviceReady())
        return;
    // Selects the stage that the calls after it act on. Stage 1 is switched off first so that
    // stage 0 remains selected at the end.
    driver->TexStage(1);
    driver->Disable(kGDStateTexture);
    driver->TexStage(0);
    driver->Enable(kGDStateTexture);
    driver->TexStageMatrix(nullptr, 3, 2, eGDTexMatFlags(1));
    driver->TexStageCoord(kGDTexCoordFromVertex);
    for (eGDDriverState state : {kGDStateStencilTest, kGDStateDepthTest, kGDStateAlphaTest, kGDStateBlend,
                                 kGDStateCullFace, kGDStateFog})
        driver->Disable(state);
    driver->AlphaMultiplier(1.0f);
    driver->ColorMultiplier(1.0f, 1.0f, 1.0f);
    driver->DepthMask(false);
    driver->ColorMask(true);
    driver->EnableVertexColors(true, true);
    driver->PolygonOffset(0);
    // Set before it is read back, as the projection is built from the resulting size.
    driver->SetViewport();
    const cJXRect viewport = driver->GetViewport();
    // MatrixMode chooses which matrix the next load replaces; model-view is left selected.
    driver->MatrixMode(kGDMatrixProjection);
    driver->LoadMatrix(UIProjection(viewport.Width(), viewport.Height()));
    driver->MatrixMode(kGDMatrixModelView);
    driver->LoadIdentity();
}

// Pixel positions with the origin at the top left, z always 0.5; built
// again only when the viewport changed size.
const float* cHBGraphicSystem::UIProjection(int32 width, int32 height)
{
    // The array is a member, so the returned pointer stays valid but its contents change with the
    // next new size.
    if (width == mUIProjectionWidth && height == mUIProjectionHeight)
        return mUIProjection;
    mUIProjectionWidth = width;
    mUIProjectionHeight = height;
    std::fill(std::begin(mUIProjection), std::end(mUIProjection), 0.0f);
    // For a width of 800, x = 0 maps to -1 and x = 800 to 800 * 2 / 800 - 1 = 1. A zero size gives
    // a zero factor instead of a division by zero.
    mUIProjection[0] = width != 0 ? 2.0f / float(width) : 0.0f;
    // Negative to make y grow downwards: at a height of 600, y = 0 maps to 1 and y = 600 to -1.
    mUIProjection[5] = height != 0 ? -2.0f / float(height) : 0.0f;
    mUIProjection[12] = -1.0f;
    mUIProjection[13] = 1.0f;
    mUIProjection[14] = 0.5f;
    mUIProjection[15] = 1.0f;
    return mUIProjection;
}

// False for a missing device or buffer and for an unsupported colour type. Otherwise the result is
// the driver's error state, so true can also mean that nothing was drawn, as with an empty source.
bool cHBGraphicSystem::RenderBufferToScreen(cIHBBuffer* buffer, const cJXRect& source,
                                            const cJXRect& destination)
{
    cIHBGDriver* driver = mpCurrentDriver;
    if (!driver || !driver->IsDeviceReady() || !buffer)
        return false;
    // Opaque white unless the buffer supplies a shade colour, which GetShadeColor writes straight
    // into this template.
    sScreenVertex colour{0, 0, 0, 255, 255, 255, 255, 0, 0};
    cJXAutoRefCount<cIHBBufferShader> shader;
    const bool shaded = buffer->QueryInterface(cIHBBufferShader::kIID, shader.AsPPVoidParam()) &&
                        shader->GetShadeColor(colour.red, colour.green, colour.blue, colour.alpha);
    const cHBBufferColorType::eColorType type = buffer->GetColorType().type;
    if (!IsPresentableColorType(type))
        return false;

    // The cache is made on the first drawing and handed to the buffer, then fetched back from it,
    // so a buffer that doesn't keep one ends up with null below.
    cIHBBufferHardwareCache* cache = buffer->GetHardwareCache();
    if (!cache)
    {
        cJXAutoRefCount<cIHBBufferHardwareCache> created(new cHBBufferKorGLCache);
        buffer->SetHardwareCache(created);
        cache = buffer->GetHardwareCache();
    }
    cJXAutoRefCount<cIHBBufferKorGLCache> tiles;
    if (!cache || !cache->QueryInterface(cIHBBufferKorGLCache::kIID, tiles.AsPPVoidParam()))
        return driver->GetError() == cIHBGDriver::kErrorNone;

    driver->TexStage(1);
    driver->Disable(kGDStateTexture);
    driver->TexStage(0);
    driver->Enable(kGDStateTexture);
    driver->TexStageMatrix(nullptr, 3, 2, eGDTexMatFlags(1));
    // Stops before the scale factors are divided by the source's width and height, though the
    // texture stages are already set.
    if (source.IsEmpty())
        return driver->GetError() == cIHBGDriver::kErrorNone;
    // A difference in one direction is enough: 200x100 drawn to 400x100 gets factors 2 and 1 and
    // linear filtering.
    const bool scaled = destination.Width() != source.Width() || destination.Height() != source.Height();
    // Modulate multiplies the texels by the vertex colour; replace ignores that colour.
    driver->TexEnv(kGDTextureEnv, kGDTextureEnvMode, shaded ? kGDModulate : kGDReplace);
    driver->DepthMask(false);
    // With the test always passing and depth writes off, the buffer covers what is already there
    // and leaves the depth buffer alone.
    driver->DepthFunc(kGDTestAlways);
    SetPresentationBlending(driver, CarriesAlpha(type));
    const eGDTextureParam filter = scaled ? kGDLinear : kGDNearest;
    driver->TexParameter(kGDTexture2D, kGDTextureMinFilter, filter);
    driver->TexParameter(kGDTexture2D, kGDTextureMagFilter, filter);
    driver->TexParameter(kGDTexture2D, kGDTextureWrapS, kGDClamp);
    driver->TexParameter(kGDTexture2D, kGDTextureWrapT, kGDClamp);

    cJXSysServPtr<cIHBDrawSystem, cIHBDrawSystem::kIID, cIHBDrawSystem::kServiceID> drawSystem;
    // Must come before DrawTiles, which reads the tiles from this cache. The clock is 0 when there
    // is no draw system.
    cache->Refresh(drawSystem ? drawSystem->GetBufferCacheClock() : 0);
    const sQuadPlacement place{source, destination, scaled,
                               scaled ? float(destination.Width()) / float(source.Width()) : 1.0f,
                               scaled ? float(destination.Height()) / float(source.Height()) : 1.0f};
    DrawTiles(*driver, *tiles, place, colour);

    // Only the alpha test and the texture mode are put back; blending, depth and filter settings
    // stay as this call left them.
    driver->Disable(kGDStateAlphaTest);
    if (shaded)
        driver->TexEnv(kGDTextureEnv, kGDTextureEnvMode, kGDReplace);
    return driver->GetError() == cIHBGDriver::kErrorNone;
}

// Buffers with alpha are cut at the translucency threshold and, unless
// translucency is off, blended; the others are drawn opaque.
void cHBGraphicSystem::SetPresentationBlending(cIHBGDriver* driver, bool alpha)
{
    if (!alpha)
    {
        driver->Disable(kGDStateAlphaTest);
        driver->Disable(kGDStateBlend);
        return;
    }
    driver->Enable(kGDStateAlphaTest);
    // Pixels whose alpha is not above the threshold are dropped, even when blending is off; the
    // survivors are then drawn solid.
    driver->AlphaFunc(kGDTestGreater, mTranslucencyThreshold);
    if (mbForceNoTranslucency)
    {
        driver->Disable(kGDStateBlend);
        return;
    }
    driver->Enable(kGDStateBlend);
    // The usual mix: a source alpha of one quarter takes a quarter of the buffer's colour and
    // three quarters of the screen's.
    driver->BlendFunc(kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha);
}
