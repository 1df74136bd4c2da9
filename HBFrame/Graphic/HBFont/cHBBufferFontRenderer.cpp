#include "HBFrame/Graphic/HBFont/cHBBufferFontRenderer.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cHBBufferColorType.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr auto kFontLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockFontRenderer);
constexpr uint32 kFirstDrawnCode = 32;
constexpr uint32 kBlendSteps = 32;

// [text channel][pixel channel][coverage in 32 steps], shared by every
// renderer: one lookup replaces the multiplications on 16-bit surfaces.
uint8 fontBlendTable5Bit[kBlendSteps][kBlendSteps][kBlendSteps];

void FillBlendTable()
{
    for (uint32 j = 0; j < kBlendSteps; ++j)
        for (uint32 k = 0; k < kBlendSteps; ++k)
            for (uint32 a = 0; a < kBlendSteps; ++a)
            {
                const double alpha = double(a) / kBlendSteps;
                fontBlendTable5Bit[j][k][a] = uint8((1.0 - alpha) * k + alpha * j);
            }
}

uint32 LoadPixel(const uint8* pixel, uint32 bytes)
{
    uint32 value = 0;
    std::memcpy(&value, pixel, bytes);
    return value;
}

void StorePixel(uint8* pixel, uint32 bytes, uint32 value)
{
    std::memcpy(pixel, &value, bytes);
}

// Per 8-bit channel: (text x c + pixel x (256 - c) + 128) / 256.
uint32 BlendBytes(uint32 text, uint32 pixel, uint32 coverage, uint32 channels)
{
    uint32 result = 0;
    for (uint32 channel = 0; channel < channels; ++channel)
    {
        const uint32 shift = channel * 8;
        const uint32 t = (text >> shift) & 0xFF;
        const uint32 p = (pixel >> shift) & 0xFF;
        result |= ((t * coverage + p * (256 - coverage) + 128) >> 8) << shift;
    }
    return result;
}

// One 16-bit layout: where the three colour channels sit, how wide each is
// in the table's 5-bit terms, and the bits forced on (4444's alpha).
struct sLayout16
{
    uint32 shifts[3];
    uint32 masks[3];
    uint32 forced;
};

bool Layout16For(uint32 colorType, sLayout16& layout)
{
    switch (colorType)
    {
    case cHBBufferColorType::kColorType565:
        // Green keeps the upper five of its six bits.
        layout = {{11, 6, 0}, {0x1F, 0x1F, 0x1F}, 0};
        return true;
    case cHBBufferColorType::kColorType4444:
        layout = {{8, 4, 0}, {0xF, 0xF, 0xF}, 0xF000};
        return true;
    case cHBBufferColorType::kColorType555:
    case cHBBufferColorType::kColorType1555:
        layout = {{10, 5, 0}, {0x1F, 0x1F, 0x1F}, 0};
        return true;
    default:
        return false;
    }
}

uint32 Blend16(const sLayout16& layout, uint32 text, uint32 pixel, uint32 coverage)
{
    const uint32 a = coverage / 8;
    uint32 result = layout.forced;
    for (int channel = 0; channel < 3; ++channel)
    {
        const uint32 shift = layout.shifts[channel];
        const uint32 mask = layout.masks[channel];
        result |= uint32(fontBlendTable5Bit[(text >> shift) & mask][(pixel >> shift) & mask][a]) << shift;
    }
    return result;
}

// The part of a glyph that lands on the surface, and where its image starts.
struct sGlyphSpan
{
    cJXRect dest;
    const uint8* source = nullptr;
};

bool ClipGlyph(const cIHBFontRenderer::sGlyphInfo& glyph, const cJXRect* clip, int32 width, int32 height,
               sGlyphSpan& span)
{
    // Never past the image, whatever the rectangle says.
    cJXRect dest{glyph.left, glyph.top, std::min(glyph.right, int32(glyph.left + int64(glyph.width))),
                 std::min(glyph.bottom, int32(glyph.top + int64(glyph.height)))};
    if (clip)
        dest = {std::max(dest.left, clip->left), std::max(dest.top, clip->top),
                std::min(dest.right, clip->right), std::min(dest.bottom, clip->bottom)};
    dest = {std::max(dest.left, 0), std::max(dest.top, 0), std::min(dest.right, width),
            std::min(dest.bottom, height)};
    if (dest.left >= dest.right || dest.top >= dest.bottom || !glyph.bits)
        return false;
    span.dest = dest;
    span.source = glyph.bits + int64(dest.top - glyph.top) * glyph.pitch + (dest.left - glyph.left);
    return true;
}

// Every pixel of the span with a coverage c above 0 becomes shade(c, pixel).
template <typename Shade>
void ShadeSpan(const sGlyphSpan& span, uint32 pitch, uint8* bits, uint32 stride, uint32 bytes, Shade shade)
{
    const int32 width = span.dest.Width();
    for (int32 row = 0; row < span.dest.Height(); ++row)
    {
        const uint8* source = span.source + int64(row) * pitch;
        uint8* pixel = bits + int64(span.dest.top + row) * stride + int64(span.dest.left) * bytes;
        for (int32 x = 0; x < width; ++x, pixel += bytes)
            if (const uint32 coverage = source[x])
                StorePixel(pixel, bytes, shade(coverage, LoadPixel(pixel, bytes)));
    }
}

struct sSurface
{
    uint8* bits;
    uint32 stride;
    uint32 bytes;
    uint32 colorType;
    // The see-through colour of a keyed buffer, and the bits that compare.
    bool keyed;
    uint32 key;
    uint32 keyMask;

    bool IsSeeThrough(uint32 pixel) const { return keyed && ((pixel ^ key) & keyMask) == 0; }
};

// Ink blended into a see-through pixel would mix with the colour key and
// show as a fringe of it once the buffer is drawn keyed: there a glyph is
// drawn solid, as in mono.
template <typename Blend>
void BlendSpan(const sSurface& surface, const sGlyphSpan& span, uint32 pitch, uint32 text, Blend blend)
{
    ShadeSpan(span, pitch, surface.bits, surface.stride, surface.bytes,
              [&surface, text, blend](uint32 c, uint32 pixel)
              {
                  if (surface.IsSeeThrough(pixel))
                      return c >= 128 ? text : pixel;
                  return blend(c, pixel);
              });
}

void DrawGlyphSpan(const sSurface& surface, const sGlyphSpan& span, uint32 pitch,
                   cIHBFontRenderer::eRenderingMode mode, const uint32* colours)
{
    const uint32 bytes = surface.bytes;
    const uint32 text = colours[0];
    switch (mode)
    {
    case cIHBFontRenderer::kRenderMono:
        ShadeSpan(span, pitch, surface.bits, surface.stride, bytes,
                  [text](uint32 c, uint32 pixel) { return c >= 128 ? text : pixel; });
        return;
    case cIHBFontRenderer::kRenderPalette:
        // The palette has 128 entries for coverage up to 255.
        ShadeSpan(span, pitch, surface.bits, surface.stride, bytes,
                  [colours](uint32 c, uint32) { return colours[c >> 1]; });
        return;
    case cIHBFontRenderer::kRenderAlpha:
        if (bytes >= 3)
        {
            BlendSpan(surface, span, pitch, text,
                      [text, bytes](uint32 c, uint32 pixel) { return BlendBytes(text, pixel, c, bytes); });
            return;
        }
        if (sLayout16 layout; Layout16For(surface.colorType, layout))
            BlendSpan(surface, span, pitch, text,
                      [&layout, text](uint32 c, uint32 pixel) { return Blend16(layout, text, pixel, c); });
        return;
    }
}
} // namespace

cHBBufferFontRenderer::cHBBufferFontRenderer()
{
    static const bool sTableFilled = (FillBlendTable(), true);
    (void)sTableFilled;
}

bool cHBBufferFontRenderer::QueryInterface(uint32 iid, void** out)
{
    if (!out || (iid != cIHBUnknown::kIID && iid != cIHBFontRenderer::kIID))
        return false;
    *out = static_cast<cIHBFontRenderer*>(this);
    AddRef();
    return true;
}

uint32 cHBBufferFontRenderer::AddRef()
{
    return ++mRefCount;
}

uint32 cHBBufferFontRenderer::Release()
{
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cHBBufferFontRenderer::Init(cIHBFont*)
{
    return true;
}

bool cHBBufferFontRenderer::Shutdown(cIHBFont*)
{
    return true;
}

bool cHBBufferFontRenderer::DrawBegin(cIHBFont*, void* surface, eRenderingMode)
{
    return surface && static_cast<cIHBBuffer*>(surface)->Lock(kFontLock);
}

bool cHBBufferFontRenderer::DrawEnd(cIHBFont*, void* surface, eRenderingMode)
{
    return surface && static_cast<cIHBBuffer*>(surface)->Unlock(kFontLock);
}

bool cHBBufferFontRenderer::DrawChars(cIHBFont*, void* surface, sGlyphInfo* glyphs, uint32 count,
                                      eRenderingMode mode, const uint32* colours, const cJXRect* clip)
{
    auto* buffer = static_cast<cIHBBuffer*>(surface);
    if (!buffer || !glyphs || !colours)
        return true;
    const uint32 bitsPerPixel = buffer->GetBitsPerPixel();
    const uint32 colorType = buffer->GetColorType().type;
    uint32 key = 0;
    const bool keyed = buffer->GetTransparentColor(key);
    const sSurface target{buffer->GetColorSurfaceBits(),
                          buffer->GetColorSurfaceStride(),
                          bitsPerPixel / 8,
                          colorType,
                          keyed,
                          key,
                          cHBBufferColorType::ColorKeyMask(colorType)};
    if ((bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) || !target.bits)
        return true;
    const int32 width = int32(buffer->Width());
    const int32 height = int32(buffer->Height());
    for (uint32 i = 0; i < count; ++i)
    {
        sGlyphSpan span;
        if (glyphs[i].code >= kFirstDrawnCode && ClipGlyph(glyphs[i], clip, width, height, span))
            DrawGlyphSpan(target, span, glyphs[i].pitch, mode, colours);
    }
    return true;
}

cIHBUnknown* ZADID_CreatecHBBufferFontRenderer()
{
    return static_cast<cIHBFontRenderer*>(new cHBBufferFontRenderer);
}
