/*
 * Makes a family of buffer blends reachable through the cIHBAlphaBlt interface of one registered
 * service. The blits come in pairs: one form takes a clip rectangle, and its NoClip twin takes the
 * same arguments without it. Blits that read a source buffer or a constant source colour name it
 * first or ahead of the level map, while the mask and shade blits name the destination first. Each
 * blit reports its outcome as a bool, and the area to read is given separately from the place to
 * write.
 */
#pragma once
#include "HBFrame/Graphic/KorGL/cIHBAlphaBlt.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"

// The alpha blitter's service: registered, never created by the framework
// itself; it holds no state and forwards every operation to the free
// function of the same name.
class cHBAlphaBlt : public cJXAddedFaces<cHBAlphaBlt, cJXSystemService, cIHBAlphaBlt>
{
public:
    // The class and the service it provides have separate ids, so code that creates the object and
    // code that looks up the service do not use the same number.
    static constexpr uint32 kCLSID = 0x63260361;
    static constexpr uint32 kServiceID = 0x44136FDC;
    static constexpr int32 kServicePriority = -1000000;

    cHBAlphaBlt();

    // The class registry's creator: a new service with no references yet.
    static cIHBUnknown* CreateObject();

    // Both rectangles are taken by non-const reference, so a caller that still needs the original
    // areas must keep copies. The clip rectangle cannot be changed through its pointer.
    bool GenericBufferClip(cIHBBuffer* buffer, cJXRect& source, cJXRect& destination,
                           const cJXRect* clip) override;
    // The colour layout is given here and not to the blits below, none of which has a parameter
    // for it.
    bool InitAlphaSystem(const cHBBufferColorType& colorType) override;
    uint32 GetAlphaLevelCount() override;
    // The level count is the caller's choice here, whereas the mask loader below has no such
    // argument.
    cIHBBuffer* AlphaSurfaceFromFile(const char* path, uint32 levels) override;
    cIHBBuffer* MaskSurfaceFromFile(const char* path) override;
    // Source comes before destination. Both are plain buffer pointers, so the compiler accepts
    // them swapped; take care when changing a call to or from the shade blits, which start with
    // the destination.
    bool AlphaBlt(cIHBBuffer* source, cIHBBuffer* destination, cIHBBuffer* levelMap,
                  const cJXRect& sourceRect, const cJXPoint& destinationPoint, const cJXRect* clip) override;
    bool AlphaBltNoClip(cIHBBuffer* source, cIHBBuffer* destination, cIHBBuffer* levelMap,
                        const cJXRect& sourceRect, const cJXPoint& destinationPoint) override;
    // One float stands where AlphaBlt takes a level map, so the same weight applies to the whole
    // rectangle.
    bool AlphaBltConstAlpha(cIHBBuffer* source, cIHBBuffer* destination, float alpha,
                            const cJXRect& sourceRect, const cJXPoint& destinationPoint,
                            const cJXRect* clip) override;
    bool AlphaBltConstAlphaNoClip(cIHBBuffer* source, cIHBBuffer* destination, float alpha,
                                  const cJXRect& sourceRect, const cJXPoint& destinationPoint) override;
    // A colour replaces the source buffer, so the rectangle here measures the level map and not a
    // source image.
    bool AlphaBltConstSource(uint32 color, cIHBBuffer* destination, cIHBBuffer* levelMap,
                             const cJXRect& mapRect, const cJXPoint& destinationPoint,
                             const cJXRect* clip) override;
    bool AlphaBltConstSourceNoClip(uint32 color, cIHBBuffer* destination, cIHBBuffer* levelMap,
                                   const cJXRect& mapRect, const cJXPoint& destinationPoint) override;
    // The table is passed as a bare pointer with no length, so its size is an agreement between
    // caller and callee that the signature cannot check.
    bool ShadeBltConstAlpha(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                            const cJXPoint& destinationPoint, const uint16* pixelTable,
                            const cJXRect* clip) override;
    bool ShadeBltConstAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                                  const cJXPoint& destinationPoint, const uint16* pixelTable) override;
    // Unlike ShadeBltConstAlpha, this takes no pixel table, and no alpha argument either.
    bool ShadowBlitConstAlpha(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                              const cJXPoint& destinationPoint, const cJXRect* clip) override;
    bool ShadowBlitConstAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                                    const cJXPoint& destinationPoint) override;
    bool BrightBlitConstAlpha(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                              const cJXPoint& destinationPoint, const cJXRect* clip) override;
    bool BrightBlitConstAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                                    const cJXPoint& destinationPoint) override;
    bool ShadeBlt(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
                  const cJXPoint& destinationPoint, const cJXRect* clip) override;
    bool ShadeBltNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
                        const cJXPoint& destinationPoint) override;
    // The target is a rectangle and not a point, so its size can differ from that of the map area.
    bool ShadeBltStretch(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
                         const cJXRect& destinationRect, const cJXRect* clip) override;
    bool ShadeBltStretchNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
                               const cJXRect& destinationRect) override;
    // The extra alpha sits between the shade map and the rectangles, not at the end of the list.
    bool ShadeBltWithAdditionalAlpha(cIHBBuffer* destination, cIHBBuffer* shadeMap, float alpha,
                                     const cJXRect& mapRect, const cJXPoint& destinationPoint,
                                     const cJXRect* clip) override;
    bool ShadeBltWithAdditionalAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap, float alpha,
                                           const cJXRect& mapRect, const cJXPoint& destinationPoint) override;
    bool ShadeBltStretchWithAdditionalAlpha(cIHBBuffer* destination, cIHBBuffer* shadeMap, float alpha,
                                            const cJXRect& mapRect, const cJXRect& destinationRect,
                                            const cJXRect* clip) override;
    bool ShadeBltStretchWithAdditionalAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap, float alpha,
                                                  const cJXRect& mapRect,
                                                  const cJXRect& destinationRect) override;
    // Neither a level map nor an alpha value is passed, so the weights have to come from the
    // source buffer.
    bool AlphaBltSelfAlpha(cIHBBuffer* source, cIHBBuffer* destination, const cJXRect& sourceRect,
                           const cJXPoint& destinationPoint, const cJXRect* clip) override;
    bool AlphaBltSelfAlphaNoClip(cIHBBuffer* source, cIHBBuffer* destination, const cJXRect& sourceRect,
                                 const cJXPoint& destinationPoint) override;
    // The colour follows the destination here, unlike in AlphaBltConstSource, where it is the
    // first argument.
    bool AlphaBltHalfAlphaVariableSource1ConstSource2(cIHBBuffer* source, cIHBBuffer* destination,
                                                      uint32 color, const cJXRect& sourceRect,
                                                      const cJXPoint& destinationPoint,
                                                      const cJXRect* clip) override;
    bool AlphaBltHalfAlphaVariableSource1ConstSource2NoClip(cIHBBuffer* source, cIHBBuffer* destination,
                                                            uint32 color, const cJXRect& sourceRect,
                                                            const cJXPoint& destinationPoint) override;
};
