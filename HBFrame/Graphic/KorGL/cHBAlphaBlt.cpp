/*
 * Offers the alpha blitter's free functions as methods of a service object. Each method passes its
 * arguments on unchanged and returns the free function's result, so checks, clipping and locking
 * are left to those functions. The leading :: is essential: without it the name would find the
 * method itself, which would call itself without end. The methods use no data of the object; what
 * they share is the global state behind the functions, such as the tables that InitAlphaSystem
 * fills.
 */
#include "HBFrame/Graphic/KorGL/cHBAlphaBlt.h"

#include "HBFrame/Graphic/HBDraw/JXBufferClipping.h"
#include "HBFrame/Graphic/KorGL/HBAlphaBlt.h"

cHBAlphaBlt::cHBAlphaBlt() : cJXAddedFaces(kServiceID, kServicePriority) {}

cIHBUnknown* cHBAlphaBlt::CreateObject()
{
    // The cast settles which interface the new object is returned through. Nothing here keeps the
    // pointer, so the object belongs to whoever called.
    return static_cast<cIHBAlphaBlt*>(new cHBAlphaBlt);
}

// Both rectangles are passed on as non-const references, so whatever the free function changes in
// them shows in the caller's own variables. A caller that still needs the full rectangles must
// copy them first.
bool cHBAlphaBlt::GenericBufferClip(cIHBBuffer* buffer, cJXRect& source, cJXRect& destination,
                                    const cJXRect* clip)
{
    return ::GenericBufferClip(buffer, source, destination, clip);
}

// Call this before the first blend or shade, since the lookup tables are zero until then. The
// tables are global, so all objects of this class share them, and the first call made through any
// of them fixes the 16-bit format.
bool cHBAlphaBlt::InitAlphaSystem(const cHBBufferColorType& colorType)
{
    return ::InitAlphaSystem(colorType);
}

// The same constant is the upper limit for the levels argument of AlphaSurfaceFromFile.
uint32 cHBAlphaBlt::GetAlphaLevelCount()
{
    return ::GetAlphaLevelCount();
}

// Returns an 8-bit buffer holding a reference that the caller must release, or null when the path
// is null or the file can't be read as an 8-bit bitmap. The levels are clamped to at least 1, and
// each file byte is divided by 256 / levels; with 0 or 1 the divisor is 256, so the whole map
// becomes 0.
cIHBBuffer* cHBAlphaBlt::AlphaSurfaceFromFile(const char* path, uint32 levels)
{
    return ::AlphaSurfaceFromFile(path, levels);
}

// Loads like AlphaSurfaceFromFile, with the same ownership and the same null on failure, but
// divides by 1, so the file's bytes arrive unchanged.
cIHBBuffer* cHBAlphaBlt::MaskSurfaceFromFile(const char* path)
{
    return ::MaskSurfaceFromFile(path);
}

// The source comes before the destination here, while the shade, shadow and bright methods take
// the destination first. Both are plain buffer pointers, so the compiler won't notice a swap.
bool cHBAlphaBlt::AlphaBlt(cIHBBuffer* source, cIHBBuffer* destination, cIHBBuffer* levelMap,
                           const cJXRect& sourceRect, const cJXPoint& destinationPoint, const cJXRect* clip)
{
    return ::AlphaBlt(source, destination, levelMap, sourceRect, destinationPoint, clip);
}

bool cHBAlphaBlt::AlphaBltNoClip(cIHBBuffer* source, cIHBBuffer* destination, cIHBBuffer* levelMap,
                                 const cJXRect& sourceRect, const cJXPoint& destinationPoint)
{
    return ::AlphaBltNoClip(source, destination, levelMap, sourceRect, destinationPoint);
}

// The alpha goes through as given; no range is enforced at this level.
bool cHBAlphaBlt::AlphaBltConstAlpha(cIHBBuffer* source, cIHBBuffer* destination, float alpha,
                                     const cJXRect& sourceRect, const cJXPoint& destinationPoint,
                                     const cJXRect* clip)
{
    return ::AlphaBltConstAlpha(source, destination, alpha, sourceRect, destinationPoint, clip);
}

bool cHBAlphaBlt::AlphaBltConstAlphaNoClip(cIHBBuffer* source, cIHBBuffer* destination, float alpha,
                                           const cJXRect& sourceRect, const cJXPoint& destinationPoint)
{
    return ::AlphaBltConstAlphaNoClip(source, destination, alpha, sourceRect, destinationPoint);
}

// A colour stands in for the source buffer, so the rectangle selects a part of the level map
// instead.
bool cHBAlphaBlt::AlphaBltConstSource(uint32 color, cIHBBuffer* destination, cIHBBuffer* levelMap,
                                      const cJXRect& mapRect, const cJXPoint& destinationPoint,
                                      const cJXRect* clip)
{
    return ::AlphaBltConstSource(color, destination, levelMap, mapRect, destinationPoint, clip);
}

bool cHBAlphaBlt::AlphaBltConstSourceNoClip(uint32 color, cIHBBuffer* destination, cIHBBuffer* levelMap,
                                            const cJXRect& mapRect, const cJXPoint& destinationPoint)
{
    return ::AlphaBltConstSourceNoClip(color, destination, levelMap, mapRect, destinationPoint);
}

// The table comes as a bare pointer without a length, so nothing here can check its size. The
// blitter's own shadow and bright tables have 65536 entries, one for each 16-bit pixel value.
bool cHBAlphaBlt::ShadeBltConstAlpha(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                                     const cJXPoint& destinationPoint, const uint16* pixelTable,
                                     const cJXRect* clip)
{
    return ::ShadeBltConstAlpha(destination, mask, maskRect, destinationPoint, pixelTable, clip);
}

bool cHBAlphaBlt::ShadeBltConstAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                                           const cJXPoint& destinationPoint, const uint16* pixelTable)
{
    return ::ShadeBltConstAlphaNoClip(destination, mask, maskRect, destinationPoint, pixelTable);
}

// Takes no pixel table, unlike ShadeBltConstAlpha; the rest of the parameters match.
bool cHBAlphaBlt::ShadowBlitConstAlpha(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                                       const cJXPoint& destinationPoint, const cJXRect* clip)
{
    return ::ShadowBlitConstAlpha(destination, mask, maskRect, destinationPoint, clip);
}

bool cHBAlphaBlt::ShadowBlitConstAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* mask,
                                             const cJXRect& maskRect, const cJXPoint& destinationPoint)
{
    return ::ShadowBlitConstAlphaNoClip(destination, mask, maskRect, destinationPoint);
}

bool cHBAlphaBlt::BrightBlitConstAlpha(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                                       const cJXPoint& destinationPoint, const cJXRect* clip)
{
    return ::BrightBlitConstAlpha(destination, mask, maskRect, destinationPoint, clip);
}

bool cHBAlphaBlt::BrightBlitConstAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* mask,
                                             const cJXRect& maskRect, const cJXPoint& destinationPoint)
{
    return ::BrightBlitConstAlphaNoClip(destination, mask, maskRect, destinationPoint);
}

bool cHBAlphaBlt::ShadeBlt(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
                           const cJXPoint& destinationPoint, const cJXRect* clip)
{
    return ::ShadeBlt(destination, shadeMap, mapRect, destinationPoint, clip);
}

bool cHBAlphaBlt::ShadeBltNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
                                 const cJXPoint& destinationPoint)
{
    return ::ShadeBltNoClip(destination, shadeMap, mapRect, destinationPoint);
}

// The target is a whole rectangle rather than a point, so its size can differ from that of the
// map's rectangle.
bool cHBAlphaBlt::ShadeBltStretch(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
                                  const cJXRect& destinationRect, const cJXRect* clip)
{
    return ::ShadeBltStretch(destination, shadeMap, mapRect, destinationRect, clip);
}

bool cHBAlphaBlt::ShadeBltStretchNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
                                        const cJXRect& destinationRect)
{
    return ::ShadeBltStretchNoClip(destination, shadeMap, mapRect, destinationRect);
}

// The extra alpha sits between the shade map and the rectangle, an order shared by the four
// methods with an additional alpha.
bool cHBAlphaBlt::ShadeBltWithAdditionalAlpha(cIHBBuffer* destination, cIHBBuffer* shadeMap, float alpha,
                                              const cJXRect& mapRect, const cJXPoint& destinationPoint,
                                              const cJXRect* clip)
{
    return ::ShadeBltWithAdditionalAlpha(destination, shadeMap, alpha, mapRect, destinationPoint, clip);
}

bool cHBAlphaBlt::ShadeBltWithAdditionalAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap,
                                                    float alpha, const cJXRect& mapRect,
                                                    const cJXPoint& destinationPoint)
{
    return ::ShadeBltWithAdditionalAlphaNoClip(destination, shadeMap, alpha, mapRect, destinationPoint);
}

bool cHBAlphaBlt::ShadeBltStretchWithAdditionalAlpha(cIHBBuffer* destination, cIHBBuffer* shadeMap,
                                                     float alpha, const cJXRect& mapRect,
                                                     const cJXRect& destinationRect, const cJXRect* clip)
{
    return ::ShadeBltStretchWithAdditionalAlpha(destination, shadeMap, alpha, mapRect, destinationRect, clip);
}

bool cHBAlphaBlt::ShadeBltStretchWithAdditionalAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap,
                                                           float alpha, const cJXRect& mapRect,
                                                           const cJXRect& destinationRect)
{
    return ::ShadeBltStretchWithAdditionalAlphaNoClip(destination, shadeMap, alpha, mapRect, destinationRect);
}

// There is no level map or alpha among the parameters, so the source buffer is the only input
// besides the geometry.
bool cHBAlphaBlt::AlphaBltSelfAlpha(cIHBBuffer* source, cIHBBuffer* destination, const cJXRect& sourceRect,
                                    const cJXPoint& destinationPoint, const cJXRect* clip)
{
    return ::AlphaBltSelfAlpha(source, destination, sourceRect, destinationPoint, clip);
}

bool cHBAlphaBlt::AlphaBltSelfAlphaNoClip(cIHBBuffer* source, cIHBBuffer* destination,
                                          const cJXRect& sourceRect, const cJXPoint& destinationPoint)
{
    return ::AlphaBltSelfAlphaNoClip(source, destination, sourceRect, destinationPoint);
}

// The constant colour follows the two buffers here, whereas AlphaBltConstSource takes it first.
bool cHBAlphaBlt::AlphaBltHalfAlphaVariableSource1ConstSource2(cIHBBuffer* source, cIHBBuffer* destination,
                                                               uint32 color, const cJXRect& sourceRect,
                                                               const cJXPoint& destinationPoint,
                                                               const cJXRect* clip)
{
    return ::AlphaBltHalfAlphaVariableSource1ConstSource2(source, destination, color, sourceRect,
                                                          destinationPoint, clip);
}

bool cHBAlphaBlt::AlphaBltHalfAlphaVariableSource1ConstSource2NoClip(cIHBBuffer* source,
                                                                     cIHBBuffer* destination, uint32 color,
                                                                     const cJXRect& sourceRect,
                                                                     const cJXPoint& destinationPoint)
{
    return ::AlphaBltHalfAlphaVariableSource1ConstSource2NoClip(source, destination, color, sourceRect,
                                                                destinationPoint);
}
