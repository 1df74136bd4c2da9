/*
 * Draws 2D triangles and quads through the graphics system's 3D driver. HWInit fetches the driver,
 * HWUpdateState turns the current blit and alpha settings into driver state, and geometry goes out
 * through DrawChunks. An image passes through HWSetImage, which finds or makes its cache, and
 * HWGetImageFragments, which lists the cache's texture tiles. Two flags, one for touched device
 * state and one for drawn geometry, tell ReleaseDevice what to hand back on suspend or shutdown.
 */
#include "HBFrame/Graphic/KorGL/cHBDrawContextRenderToKorGL.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/KorGL/KorGLServices.h"
#include "HBFrame/Graphic/KorGL/cHBBufferKorGLCache.h"
#include "HBFrame/Graphic/cIHBGDriver.h"

#include <algorithm>

namespace
{
// With the greater test, an 8-bit alpha of 128 (0.502) is kept and 127 (0.498) is dropped.
constexpr float kOpaqueAlphaReference = 0.5f;
} // namespace

cHBDrawContextRenderToKorGL::cHBDrawContextRenderToKorGL() : mpDrawSystem(FindDrawSystem()) {}

cHBDrawContextRenderToKorGL::~cHBDrawContextRenderToKorGL() = default;

bool cHBDrawContextRenderToKorGL::HWInit()
{
    cIHBGraphicSystem2* graphicSystem = FindGraphicSystem2();
    mpDriver = graphicSystem ? graphicSystem->GetGDriver() : nullptr;
    // Makes the next HWUpdateState set the whole fixed state once, before its per-draw settings.
    mbFullResetPending = true;
    return mpDriver;
}

void cHBDrawContextRenderToKorGL::HWShutdown()
{
    // Both pointers refer to the same cache object, so they are dropped together. ReleaseDevice
    // works through the graphics system alone and can run after the driver is gone.
    mpTileCache = nullptr;
    mpBufferCache = nullptr;
    mpDriver = nullptr;
    ReleaseDevice();
}

void cHBDrawContextRenderToKorGL::ReleaseDevice()
{
    cIHBGraphicSystem2* graphicSystem = FindGraphicSystem2();
    if (!graphicSystem)
        return;
    // Each flag is cleared once handled, so a shutdown after a suspend does not hand the device
    // back twice.
    if (mbDeviceTouched)
    {
        graphicSystem->SetUIRenderingMode();
        mbDeviceTouched = false;
    }
    if (mbDrawn)
    {
        graphicSystem->LazyFlush();
        mbDrawn = false;
    }
}

void cHBDrawContextRenderToKorGL::Suspend()
{
    cHBDrawContextRenderToHardware::Suspend();
    ReleaseDevice();
}

void cHBDrawContextRenderToKorGL::Resume()
{
    mbTranslucencyEnabled = true;
    if (cIHBGraphicSystem2* graphicSystem = FindGraphicSystem2())
    {
        graphicSystem->SetUIRenderingMode();
        mbTranslucencyEnabled = graphicSystem->IsTranslucencyEnabled();
        // The threshold is read only when translucency is off, the one case in which HWUpdateState
        // uses it.
        if (!mbTranslucencyEnabled)
            mTranslucencyThreshold = graphicSystem->GetTranslucencyThreshold();
    }
    if (!mpDriver)
        return;
    mpDriver->Enable(kGDStateAlphaTest);
    SetFixedState();
}

void cHBDrawContextRenderToKorGL::SetFixedState()
{
    mpDriver->Disable(kGDStateBlend);
    mpDriver->AlphaFunc(kGDTestGreater, kOpaqueAlphaReference);
    mpDriver->Disable(kGDStateTexture);
    mpDriver->Disable(kGDStateDepthTest);
    // Set here once; HWUpdateState only switches blending on and off. A source alpha of 0.25 gives
    // a quarter of the new colour plus three quarters of the old.
    mpDriver->BlendFunc(kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha);
    // An identity model-view matrix leaves the projection from HWSetTransform as the only
    // transform.
    mpDriver->MatrixMode(kGDMatrixModelView);
    mpDriver->LoadIdentity();
}

void cHBDrawContextRenderToKorGL::HWUpdateState()
{
    if (!mpDriver)
        return;
    mbDeviceTouched = true;
    if (mbFullResetPending)
    {
        mbFullResetPending = false;
        // The system's own mode goes first, so that the fixed state set after it has the last
        // word.
        if (cIHBGraphicSystem2* graphicSystem = FindGraphicSystem2())
            graphicSystem->SetUIRenderingMode();
        SetFixedState();
    }

    if (HasBltSource())
        mpDriver->Enable(kGDStateTexture);
    else
        mpDriver->Disable(kGDStateTexture);

    // Strong alpha is blended even while translucency is switched off.
    if (IsAlphaBlend() && (mbTranslucencyEnabled || IsStrongAlpha()))
    {
        mpDriver->Enable(kGDStateBlend);
        // Drops only fully transparent pixels, which blending would leave unchanged anyway.
        mpDriver->AlphaFunc(kGDTestGreater, 0.0f);
        mpDriver->Enable(kGDStateAlphaTest);
    }
    else if (IsAlphaBlend())
    {
        // Translucency is switched off: translucent pixels are drawn fully or
        // dropped at the threshold.
        mpDriver->Disable(kGDStateBlend);
        mpDriver->AlphaFunc(kGDTestGreater, mTranslucencyThreshold);
        mpDriver->Enable(kGDStateAlphaTest);
    }
    else
    {
        mpDriver->Disable(kGDStateBlend);
        mpDriver->AlphaFunc(kGDTestGreater, kOpaqueAlphaReference);
        // Only a colour key makes texels transparent.
        if (HasBltSource() && BltSource()->GetTransparency())
            mpDriver->Enable(kGDStateAlphaTest);
        else
            mpDriver->Disable(kGDStateAlphaTest);
    }
    mpDriver->TexEnv(kGDTextureEnv, kGDTextureEnvMode, IsBltModulate() ? kGDModulate : kGDReplace);
}

// For a target 600 high, a rectangle from top 100 to bottom 250 starts at device row 350 and is
// 150 high.
void cHBDrawContextRenderToKorGL::HWSetViewport(const cJXRect& rect)
{
    mbDeviceTouched = true;
    // The device counts rows from the bottom.
    mpDriver->SetViewport(uint32(rect.left), uint32(TargetHeight() - rect.bottom), uint32(rect.Width()),
                          uint32(rect.Height()));
}

void cHBDrawContextRenderToKorGL::HWSetTransform(const float matrix[16])
{
    mbDeviceTouched = true;
    mpDriver->MatrixMode(kGDMatrixProjection);
    mpDriver->LoadMatrix(matrix);
}

bool cHBDrawContextRenderToKorGL::HWSetImage(cIHBBuffer* image)
{
    // Cleared first, so that a null image or a failure leaves no tiles of the previous image
    // behind.
    mpTileCache = nullptr;
    mpBufferCache = nullptr;
    if (!image)
        return false;
    mpBufferCache = image->GetHardwareCache();
    if (!mpBufferCache)
    {
        cJXAutoRefCount<cIHBBufferHardwareCache> cache(new cHBBufferKorGLCache);
        if (image->SetHardwareCache(cache))
            mpBufferCache = cache;
    }
    // A cache without the tile interface cannot supply textures, so the image is refused and its
    // existing cache stays in place.
    if (mpBufferCache &&
        mpBufferCache->QueryInterface(cIHBBufferKorGLCache::kIID, mpTileCache.AsPPVoidParam()))
        return true;
    mpBufferCache = nullptr;
    return false;
}

void cHBDrawContextRenderToKorGL::HWGetImageFragments(std::vector<cImageTexture>& textures,
                                                      std::vector<cImageFragment>& fragments)
{
    if (!mpTileCache)
        return;
    // The refresh must precede the tile queries, so that they describe the updated cache.
    mpBufferCache->Refresh(mpDrawSystem ? mpDrawSystem->GetBufferCacheClock() : 0);
    const int32 tileCount = mpTileCache->GetTileCount();
    for (int32 tile = 0; tile < tileCount; ++tile)
    {
        uint32 texture = 0;
        cJXSize size;
        const cJXSubTile* pieces = nullptr;
        uint32 pieceCount = 0;
        mpTileCache->GetTile(uint32(tile), texture, size, pieces, pieceCount);
        // The piece count ties fragments to textures: with counts of 2 and 3, the first texture
        // owns the first two fragments added and the second the next three.
        textures.push_back({texture, pieceCount, size.width, size.height});
        for (uint32 i = 0; i < pieceCount; ++i)
        {
            const cJXSubTile& piece = pieces[i];
            fragments.push_back(
                {{piece.sourceX, piece.sourceY, piece.sourceX + piece.width, piece.sourceY + piece.height},
                 {piece.textureX, piece.textureY, piece.textureX + piece.width,
                  piece.textureY + piece.height}});
        }
    }
}

void cHBDrawContextRenderToKorGL::HWSetTexture(uint32 texture, bool filtered, bool repeat)
{
    mpDriver->SetTexture(0, texture);
    const eGDTextureParam filter = filtered ? kGDLinear : kGDNearest;
    const eGDTextureParam wrap = repeat ? kGDRepeat : kGDClamp;
    mpDriver->TexParameter(kGDTexture2D, kGDTextureMinFilter, filter);
    mpDriver->TexParameter(kGDTexture2D, kGDTextureMagFilter, filter);
    mpDriver->TexParameter(kGDTexture2D, kGDTextureWrapS, wrap);
    mpDriver->TexParameter(kGDTexture2D, kGDTextureWrapT, wrap);
}

void cHBDrawContextRenderToKorGL::HWDrawTriangleList(cVertex* vertices, int32 count)
{
    DrawChunks(vertices, count, kMaxTriangleVertices, kGDPrimTriangles);
}

void cHBDrawContextRenderToKorGL::HWDrawQuadList(cVertex* vertices, int32 count)
{
    DrawChunks(vertices, count, kMaxQuadVertices, kGDPrimQuads);
}

void cHBDrawContextRenderToKorGL::DrawChunks(cVertex* vertices, int32 count, int32 chunk,
                                             eGDPrimType primitive)
{
    // The chunk limits are multiples of 3 and 4, so no triangle or quad is split: 5000 quad
    // vertices go out as 2048, 2048 and 904.
    for (int32 first = 0; first < count; first += chunk)
    {
        const int32 size = std::min(chunk, count - first);
        // The array pointer moves to the chunk's first vertex, which is why each draw starts at
        // index 0.
        mpDriver->InterleavedArrays(kGDVertexFormatV3F_C4UB_T2F, int32(sizeof(cVertex)), vertices + first);
        mpDriver->DrawArrays(primitive, 0, size);
    }
    mbDrawn = true;
}
