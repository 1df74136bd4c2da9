#pragma once
#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;

// The software alpha blitter: blends, shades and antialiases directly in the
// pixels of memory buffers through lookup tables made once for the 16-bit
// screen formats (555/1555 and 565), and through 8-bit weights for 32-bit
// pixels. The plain forms clip their rectangles first; the NoClip forms
// trust rectangles the caller has clipped.
//
// Maps are 8-bit buffers: a level map holds blend levels 0 to 31 (0 keeps the
// destination), a shade map shade levels 0 to 31 (15 keeps the pixel), a
// mask is non-zero where the operation applies. Larger bytes count as 31.
// Colours are native values in the destination's layout; a source is read in
// the destination's layout.
constexpr uint32 kHBAlphaLevelCount = 32;

// Builds the tables on the first call; later calls answer true at once,
// whatever type they name. False for a first call with a type that is not a
// 16-bit screen format (4 to 7), which still builds the blend tables that
// AlphaFill and antialiased lines use.
bool InitAlphaSystem(const cHBBufferColorType& colorType);
uint32 GetAlphaLevelCount();

// An 8-bit level map (levels 1 to 32, clamped) or mask read from an
// uncompressed 8-bit bitmap file; null when the file cannot be read or is not
// such a bitmap. One reference, owned by the caller.
cIHBBuffer* AlphaSurfaceFromFile(const char* path, uint32 levels);
cIHBBuffer* MaskSurfaceFromFile(const char* path);

bool AlphaBlt(cIHBBuffer* source, cIHBBuffer* destination, cIHBBuffer* levelMap, const cJXRect& sourceRect,
              const cJXPoint& destinationPoint, const cJXRect* clip);
bool AlphaBltNoClip(cIHBBuffer* source, cIHBBuffer* destination, cIHBBuffer* levelMap,
                    const cJXRect& sourceRect, const cJXPoint& destinationPoint);
// Alpha 0 to 1; outside that range the nearest level is used.
bool AlphaBltConstAlpha(cIHBBuffer* source, cIHBBuffer* destination, float alpha, const cJXRect& sourceRect,
                        const cJXPoint& destinationPoint, const cJXRect* clip);
bool AlphaBltConstAlphaNoClip(cIHBBuffer* source, cIHBBuffer* destination, float alpha,
                              const cJXRect& sourceRect, const cJXPoint& destinationPoint);
bool AlphaBltConstSource(uint32 color, cIHBBuffer* destination, cIHBBuffer* levelMap, const cJXRect& mapRect,
                         const cJXPoint& destinationPoint, const cJXRect* clip);
bool AlphaBltConstSourceNoClip(uint32 color, cIHBBuffer* destination, cIHBBuffer* levelMap,
                               const cJXRect& mapRect, const cJXPoint& destinationPoint);
// Where the mask is set, each destination pixel is replaced by its entry in a
// table of 65536 pixels.
bool ShadeBltConstAlpha(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                        const cJXPoint& destinationPoint, const uint16* pixelTable, const cJXRect* clip);
bool ShadeBltConstAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                              const cJXPoint& destinationPoint, const uint16* pixelTable);
bool ShadowBlitConstAlpha(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                          const cJXPoint& destinationPoint, const cJXRect* clip);
bool ShadowBlitConstAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                                const cJXPoint& destinationPoint);
bool BrightBlitConstAlpha(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                          const cJXPoint& destinationPoint, const cJXRect* clip);
bool BrightBlitConstAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                                const cJXPoint& destinationPoint);
bool ShadeBlt(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
              const cJXPoint& destinationPoint, const cJXRect* clip);
bool ShadeBltNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
                    const cJXPoint& destinationPoint);
// Each map byte shades a 2 x 2 block; a destination that is not twice the
// map's width draws nothing.
bool ShadeBltStretch(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
                     const cJXRect& destinationRect, const cJXRect* clip);
bool ShadeBltStretchNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap, const cJXRect& mapRect,
                           const cJXRect& destinationRect);
// The alpha pulls each shade level towards 15 (alpha 0 leaves the pixels).
bool ShadeBltWithAdditionalAlpha(cIHBBuffer* destination, cIHBBuffer* shadeMap, float alpha,
                                 const cJXRect& mapRect, const cJXPoint& destinationPoint,
                                 const cJXRect* clip);
bool ShadeBltWithAdditionalAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap, float alpha,
                                       const cJXRect& mapRect, const cJXPoint& destinationPoint);
bool ShadeBltStretchWithAdditionalAlpha(cIHBBuffer* destination, cIHBBuffer* shadeMap, float alpha,
                                        const cJXRect& mapRect, const cJXRect& destinationRect,
                                        const cJXRect* clip);
bool ShadeBltStretchWithAdditionalAlphaNoClip(cIHBBuffer* destination, cIHBBuffer* shadeMap, float alpha,
                                              const cJXRect& mapRect, const cJXRect& destinationRect);
// The source's own blue channel is the level.
bool AlphaBltSelfAlpha(cIHBBuffer* source, cIHBBuffer* destination, const cJXRect& sourceRect,
                       const cJXPoint& destinationPoint, const cJXRect* clip);
bool AlphaBltSelfAlphaNoClip(cIHBBuffer* source, cIHBBuffer* destination, const cJXRect& sourceRect,
                             const cJXPoint& destinationPoint);
// Clears the destination under every source pixel that is not the colour key;
// the colour is not used.
bool AlphaBltHalfAlphaVariableSource1ConstSource2(cIHBBuffer* source, cIHBBuffer* destination, uint32 color,
                                                  const cJXRect& sourceRect, const cJXPoint& destinationPoint,
                                                  const cJXRect* clip);
bool AlphaBltHalfAlphaVariableSource1ConstSource2NoClip(cIHBBuffer* source, cIHBBuffer* destination,
                                                        uint32 color, const cJXRect& sourceRect,
                                                        const cJXPoint& destinationPoint);

// Mode 1 draws a one-pixel antialiased line into a 16-, 24- or 32-bit buffer;
// any other mode draws the buffer's own line with the mode as thickness.
bool DrawLineAntialiased(cIHBBuffer* buffer, int32 x1, int32 y1, int32 x2, int32 y2, uint32 color, int32 mode,
                         const cJXRect* clip);
bool DrawLineAntialiasedNoClip(cIHBBuffer* buffer, int32 x1, int32 y1, int32 x2, int32 y2, uint32 color,
                               int32 mode);
bool AlphaFill(uint32 color, float alpha, cIHBBuffer* buffer, const cJXRect& rect, const cJXRect* clip);
bool AlphaFillNoClip(uint32 color, float alpha, cIHBBuffer* buffer, const cJXRect& rect);
