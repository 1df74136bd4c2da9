/*
 * Declares blending, shading and masking operations on pixel buffers behind one interface. Most
 * come in pairs: one takes an optional clip, and its NoClip twin has no such parameter.
 * InitAlphaSystem comes before the drawing calls, because it prepares the tables for the 16-bit
 * screen format. Level maps, shade maps and masks are 8-bit buffers, and a level runs from 0 to
 * 31.
 */
#pragma once
#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;

// The software alpha blitter as a service; each operation is the free
// function of the same name (HBAlphaBlt.h).
class cIHBAlphaBlt : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE3260321;

    // Both rectangles are changed in place, so pass copies if the originals are still needed. On
    // false there is nothing to draw: cHBScreenBuffer::Fill stops there.
    virtual bool GenericBufferClip(cIHBBuffer* buffer, cJXRect& source, cJXRect& destination,
                                   const cJXRect* clip) = 0;
    // The first call decides for the whole process. After a first call with 8888, which answers
    // false, one with 565 answers true but builds no 565 tables.
    virtual bool InitAlphaSystem(const cHBBufferColorType& colorType) = 0;
    virtual uint32 GetAlphaLevelCount() = 0;
    // Scales each byte to byte * levels / 256, with levels held within 1 to 32. The caller owns a
    // reference to the result, which is null when the file can't be used.
    virtual cIHBBuffer* AlphaSurfaceFromFile(const char* path, uint32 levels) = 0;
    // Keeps the file's bytes as they are; ownership and null are as for AlphaSurfaceFromFile.
    virtual cIHBBuffer* MaskSurfaceFromFile(const char* path) = 0;
    // The map's byte picks the level for its pixel, and source pixels of the transparent colour
    // are skipped. A map too small for the source rectangle gives false.
    virtual bool AlphaBlt(cIHBBuffer* source, cIHBBuffer* destination, cIHBBuffer* levelMap,
                          const cJXRect& sourceRect, const cJXPoint& destinationPoint,
                          const cJXRect* clip) = 0;
    virtual bool AlphaBltNoClip(cIHBBuffer* source, cIHBBuffer* destination, cIHBBuffer* levelMap,
                                const cJXRect& sourceRect, const cJXPoint& destinationPoint) = 0;
    // One alpha serves the whole rectangle. A 32-bit destination stays unchanged although the
    // answer is true, so true does not prove that pixels were written.
    virtual bool AlphaBltConstAlpha(cIHBBuffer* source, cIHBBuffer* destination, float alpha,
                                    const cJXRect& sourceRect, const cJXPoint& destinationPoint,
                                    const cJXRect* clip) = 0;
    virtual bool AlphaBltConstAlphaNoClip(cIHBBuffer* source, cIHBBuffer* destination, float alpha,
                                          const cJXRect& sourceRect, const cJXPoint& destinationPoint) = 0;
    // With a plain colour there is no transparent source pixel to skip, so the map alone decides.
    virtual bool AlphaBltConstSource(uint32 color, cIHBBuffer* destination, cIHBBuffer* levelMap,
                                     const cJXRect& mapRect, const cJXPoint& destinationPoint,
                                     const cJXRect* clip) = 0;
    virtual bool AlphaBltConstSourceNoClip(uint32 color, cIHBBuffer* destination, cIHBBuffer* levelMap,
                                           const cJXRect& mapRect, const cJXPoint& destinationPoint) = 0;
    // The table gives the new pixel values; a null table gives false.
    virtual bool ShadeBltConstAlpha(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                                    const cJXPoint& destinationPoint, const uint16* pixelTable,
                                    const cJXRect* clip) = 0;
    virtual bool ShadeBltConstAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                                          const cJXPoint& destinationPoint, const uint16* pixelTable) = 0;
    // Darkens where the mask is set and keeps the pixel where it is 0: a channel of 31 becomes 15.
    virtual bool ShadowBlitConstAlpha(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                                      const cJXPoint& destinationPoint, const cJXRect* clip) = 0;
    virtual bool ShadowBlitConstAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* mask,
                                            const cJXRect& maskRect, const cJXPoint& destinationPoint) = 0;
    // The brightening counterpart: 555 grey with channels of 16 turns white, and white stays
    // white.
    virtual bool BrightBlitConstAlpha(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                                      const cJXPoint& destinationPoint, const cJXRect* clip) = 0;
    virtual bool BrightBlitConstAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* mask,
                                            const cJXRect& maskRect, const cJXPoint& destinationPoint) = 0;
    // Level 15 keeps a pixel, lower levels darken it and higher ones brighten it. A channel of 8
    // becomes 2 at level 0 and 16 at level 24.
    virtual bool ShadeBlt(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
                          const cJXPoint& destinationPoint, const cJXRect* clip) = 0;
    virtual bool ShadeBltNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
                                const cJXPoint& destinationPoint) = 0;
    // Each map pixel shades a block of two by two, so a map of 2 by 1 covers 4 by 2 pixels.
    virtual bool ShadeBltStretch(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
                                 const cJXRect& destinationRect, const cJXRect* clip) = 0;
    virtual bool ShadeBltStretchNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
                                       const cJXRect& destinationRect) = 0;
    // The alpha pulls the map's levels towards the neutral 15: at 0 nothing changes, at 1 the map
    // acts in full.
    virtual bool ShadeBltWithAdditionalAlpha(cIHBBuffer* destination, cIHBBuffer* shadeMap, float alpha,
                                             const cJXRect& mapRect, const cJXPoint& destinationPoint,
                                             const cJXRect* clip) = 0;
    virtual bool ShadeBltWithAdditionalAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap, float alpha,
                                                   const cJXRect& mapRect,
                                                   const cJXPoint& destinationPoint) = 0;
    virtual bool ShadeBltStretchWithAdditionalAlpha(cIHBBuffer* destination, cIHBBuffer* shadeMap,
                                                    float alpha, const cJXRect& mapRect,
                                                    const cJXRect& destinationRect, const cJXRect* clip) = 0;
    virtual bool ShadeBltStretchWithAdditionalAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap,
                                                          float alpha, const cJXRect& mapRect,
                                                          const cJXRect& destinationRect) = 0;
    // The source's blue channel serves as its level.
    virtual bool AlphaBltSelfAlpha(cIHBBuffer* source, cIHBBuffer* destination, const cJXRect& sourceRect,
                                   const cJXPoint& destinationPoint, const cJXRect* clip) = 0;
    virtual bool AlphaBltSelfAlphaNoClip(cIHBBuffer* source, cIHBBuffer* destination,
                                         const cJXRect& sourceRect, const cJXPoint& destinationPoint) = 0;
    virtual bool AlphaBltHalfAlphaVariableSource1ConstSource2(cIHBBuffer* source, cIHBBuffer* destination,
                                                              uint32 color, const cJXRect& sourceRect,
                                                              const cJXPoint& destinationPoint,
                                                              const cJXRect* clip) = 0;
    virtual bool AlphaBltHalfAlphaVariableSource1ConstSource2NoClip(cIHBBuffer* source,
                                                                    cIHBBuffer* destination, uint32 color,
                                                                    const cJXRect& sourceRect,
                                                                    const cJXPoint& destinationPoint) = 0;
};
