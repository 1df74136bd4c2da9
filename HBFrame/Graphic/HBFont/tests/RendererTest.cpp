/*
 * Checks how the font renderers put glyph images on a surface. The first tests draw on memory
 * buffers with cHBBufferFontRenderer and compare exact pixels for clipping, coverage, colour
 * formats and the see-through colour. The later ones go through a draw context with
 * cHBDrawFontRenderer, where an added engine that refuses to lock its target makes the glyphs
 * travel as blits. Most glyphs are solid squares, so the expected pixels can be worked out by
 * hand; the last test uses a real font and wants the same lit pixels from both ways. The drawing
 * helpers call DrawBegin, DrawChars and DrawEnd in that order and stop if DrawBegin fails.
 */
#include "HBFrame/Graphic/HBDraw/cHBDrawContext.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContextAsBuffer.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContextRenderToBufferFactory.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawFontRenderer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContextEngine.h"
#include "HBFrame/Graphic/HBDraw/tests/DrawTestBuffer.h"
#include "HBFrame/Graphic/HBFont/cHBBufferFontRenderer.h"
#include "HBFrame/Graphic/HBFont/cHBFont.h"
#include "HBFrame/Graphic/HBFont/tests/FontTestEnvironment.h"
#include "HBFrame/Graphic/HBFont/tests/FontTestFiles.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Glyph = cIHBFontRenderer::sGlyphInfo;

// A square glyph image of one coverage value.
struct SolidImage
{
    SolidImage(uint32 side, uint8 coverage) : side(side), pixels(size_t(side) * side, coverage) {}
    // The glyph points into this object's pixels, so the image must outlive the drawing. Right and
    // bottom are exclusive: side 4 at (4, -2) covers columns 4 to 7 and rows -2 to 1.
    Glyph At(int32 x, int32 y, uint32 code) const
    {
        return {x, y, x + int32(side), y + int32(side), pixels.data(), side, side, side, code};
    }
    uint32 side;
    std::vector<uint8> pixels;
};

struct DrawOnBuffer
{
    explicit DrawOnBuffer(uint32 width, uint32 height, cHBBufferColorType type = kDrawType8888)
        : buffer(MakeDrawBuffer(width, height, type))
    {
    }
    // colours points to a single native colour for mono and alpha, but to a whole table for the
    // palette mode. A null clip leaves the glyphs uncut by any rectangle of the caller's.
    bool Draw(std::vector<Glyph> glyphs, cIHBFontRenderer::eRenderingMode mode, const uint32* colours,
              const cJXRect* clip = nullptr)
    {
        if (!renderer->DrawBegin(nullptr, static_cast<cIHBBuffer*>(buffer), mode))
            return false;
        renderer->DrawChars(nullptr, static_cast<cIHBBuffer*>(buffer), glyphs.data(), uint32(glyphs.size()),
                            mode, colours, clip);
        return renderer->DrawEnd(nullptr, static_cast<cIHBBuffer*>(buffer), mode);
    }

    cJXAutoRefCount<cHBBuffer> buffer;
    cJXAutoRefCount<cHBBufferFontRenderer> renderer{new cHBBufferFontRenderer};
};

constexpr uint32 kWhite = 0xFFFFFF;
} // namespace

// Only 'A' leaves a mark. Code 31 is a control code, so its image at the top left stays undrawn;
// 'A' loses rows -2 and -1 to the buffer's edge and columns 6 and 7 to the clip, which leaves a 2
// x 2 block at (4, 0); 'B' ends at column 0, exclusive, and 'C' starts beyond the buffer.
TEST(BufferFontRenderer, ControlCodesAreNotDrawnAndGlyphsAreCut)
{
    DrawOnBuffer target(8, 8);
    const SolidImage image(4, 255);
    const cJXRect clip{0, 0, 6, 8};
    ASSERT_TRUE(
        target.Draw({image.At(0, 0, 31), image.At(4, -2, 'A'), image.At(-4, 4, 'B'), image.At(20, 20, 'C')},
                    cIHBFontRenderer::kRenderMono, &kWhite, &clip));
    EXPECT_EQ(Picture(*target.buffer, kWhite),
              (std::vector<std::string>{"....##..", "....##..", "........", "........", "........",
                                        "........", "........", "........"}));
}

TEST(BufferFontRenderer, ModesShadeByCoverage)
{
    struct Case
    {
        cIHBFontRenderer::eRenderingMode mode;
        uint8 coverage;
        uint32 expected;
    };
    // Entry i is the grey of level i, so the pixel read back tells which entry was picked:
    // coverage 255 picks 127 and coverage 3 picks 1, half the coverage rounded down.
    std::vector<uint32> palette(128);
    for (uint32 i = 0; i < palette.size(); ++i)
        palette[i] = 0x010101 * i;
    const uint32 text = 0x00FF8040;
    // The mono pair sits on both sides of the threshold, 128 being the first coverage that draws.
    // For alpha at 255, red gives (255 x 255 + 128) / 256 = 254, or 0xFE, while 0x80 and 0x40 come
    // out unchanged after rounding.
    const Case cases[] = {
        {cIHBFontRenderer::kRenderMono, 127, 0},
        {cIHBFontRenderer::kRenderMono, 128, text},
        // 128 palette entries for coverage up to 255.
        {cIHBFontRenderer::kRenderPalette, 255, 0x7F7F7F},
        {cIHBFontRenderer::kRenderPalette, 3, 0x010101},
        // (text x c + pixel x (256 - c) + 128) / 256 per channel, over black.
        {cIHBFontRenderer::kRenderAlpha, 255, 0x00FE8040},
        {cIHBFontRenderer::kRenderAlpha, 0, 0},
    };
    for (const Case& test : cases)
    {
        DrawOnBuffer target(2, 2);
        const SolidImage image(2, test.coverage);
        // Passing &text in palette mode would let the renderer read past a single value, so that
        // mode gets the table of 128 entries.
        const uint32* colours = test.mode == cIHBFontRenderer::kRenderPalette ? palette.data() : &text;
        ASSERT_TRUE(target.Draw({image.At(0, 0, 'x')}, test.mode, colours));
        EXPECT_EQ(target.buffer->GetPixel(1, 1), test.expected) << test.mode << " " << int(test.coverage);
    }
}

TEST(BufferFontRenderer, AlphaOn16BitSurfacesUsesTheBlendTable)
{
    struct Case
    {
        cHBBufferColorType type;
        uint32 text;
        uint32 expected;
    };
    // In 565 the green field has six bits from bit 5 up, so the five-bit result 30 is shifted by 6
    // and the lowest green bit stays clear. For 4444, 15 x 31 / 32 rounds down to 14.
    const Case cases[] = {
        // Full coverage reaches 31/32 of the way: 31 x 31 / 32 = 30 per channel.
        {{cHBBufferColorType::kColorType565, 16}, 0xFFFF, 30u << 11 | 30u << 6 | 30},
        {{cHBBufferColorType::kColorType1555, 16}, 0x7FFF, 30u << 10 | 30u << 5 | 30},
        // Four-bit channels through the same table, alpha set.
        {{cHBBufferColorType::kColorType4444, 16}, 0x0FFF, 0xF000u | 14u << 8 | 14u << 4 | 14},
    };
    for (const Case& test : cases)
    {
        DrawOnBuffer target(2, 2, test.type);
        const SolidImage image(2, 255);
        ASSERT_TRUE(target.Draw({image.At(0, 0, 'x')}, cIHBFontRenderer::kRenderAlpha, &test.text));
        EXPECT_EQ(target.buffer->GetPixel(0, 0), test.expected) << test.type.type;
    }
}

// A keyed buffer's see-through pixels take a glyph solid, as in mono: ink
// blended into the key would show as a fringe of the key's colour once the
// buffer is drawn keyed. Over what was drawn the glyph still blends.
TEST(BufferFontRenderer, AlphaGlyphsDrawSolidOverSeeThroughPixelsAndBlendOverTheRest)
{
    // The coverages lie on either side of the mono threshold of 128: over the key, 60 must leave
    // the pixel alone and 200 must write the full text colour.
    for (const cHBBufferColorType type : {kDrawType8888, kDrawType565})
        for (const uint8 coverage : {uint8(60), uint8(200)})
        {
            DrawOnBuffer target(2, 2, type);
            cHBBuffer& buffer = *target.buffer;
            const uint32 key = buffer.ConvertRGBValueToNative(255, 0, 255);
            const uint32 ground = buffer.ConvertRGBValueToNative(192, 192, 192);
            const uint32 text = buffer.ConvertRGBValueToNative(0, 0, 0);
            // Row 0 keeps the key and row 1 gets the grey ground, so one glyph covering both rows
            // exercises both rules in a single draw.
            buffer.Fill(key, nullptr);
            buffer.Fill(ground, 0, 1, 2, 2, nullptr);
            buffer.SetTransparency(key);
            const SolidImage image(2, coverage);
            ASSERT_TRUE(target.Draw({image.At(0, 0, 'x')}, cIHBFontRenderer::kRenderAlpha, &text));
            EXPECT_EQ(buffer.GetPixel(0, 0), coverage >= 128 ? text : key)
                << type.type << " " << int(coverage) << ": the ink mixed with the see-through colour";
            // A blended pixel is neither the ground it started from nor the pure text colour. The
            // exact shade is left open, since it differs between the two colour formats.
            EXPECT_NE(buffer.GetPixel(0, 1), ground) << type.type << " " << int(coverage);
            EXPECT_NE(buffer.GetPixel(0, 1), text) << type.type << " " << int(coverage) << " drew solid";
        }
}

TEST(BufferFontRenderer, TwentyFourBitSurfacesGetThreeBytePixels)
{
    DrawOnBuffer target(3, 2, {cHBBufferColorType::kColorType888, 24});
    uint8* bits = target.buffer->GetColorSurfaceBits();
    const uint32 stride = target.buffer->GetColorSurfaceStride();
    // Nine bytes are the three pixels of a row; the stride is used to step between rows because it
    // may be larger. The 0x77 filling makes a stray write to column 0 visible.
    for (uint32 y = 0; y < 2; ++y)
        std::fill(bits + y * stride, bits + y * stride + 9, 0x77);
    const uint32 text = 0x00123456;
    const SolidImage image(2, 255);
    ASSERT_TRUE(target.Draw({image.At(1, 0, 'x')}, cIHBFontRenderer::kRenderMono, &text));
    for (uint32 y = 0; y < 2; ++y)
    {
        const uint8* row = bits + y * stride;
        // The glyph starts at column 1, so the first three bytes keep their filling. The other two
        // pixels hold 0x123456 with the lowest byte first: 56, 34, 12.
        EXPECT_EQ((std::vector<uint8>(row, row + 9)),
                  (std::vector<uint8>{0x77, 0x77, 0x77, 0x56, 0x34, 0x12, 0x56, 0x34, 0x12}));
    }
}

namespace
{
// The software engine, except that its target cannot be locked as memory:
// what a draw context on the screen looks like to the font renderer.
class cRefusingEngine : public cJXCountedInterface<cIHBDrawContextEngine>
{
public:
    // mInner keeps its own reference to the wrapped engine, which is why the factory can release
    // the one it was given.
    explicit cRefusingEngine(cIHBDrawContextEngine* inner) : mInner(inner) {}

    bool Init(cIHBUnknown* target) override { return mInner->Init(target); }
    void Shutdown() override { mInner->Shutdown(); }
    void GetCanvasArea(cJXRect& area) override { mInner->GetCanvasArea(area); }
    void SetClipRect(const cJXRect& clip) override { mInner->SetClipRect(clip); }
    void SetColorTable(int32 first, int32 count, const uint32* argb) override
    {
        mInner->SetColorTable(first, count, argb);
    }
    void SetAlphaBlend(int32 alpha) override { mInner->SetAlphaBlend(alpha); }
    void SetBltModulate(bool modulate) override { mInner->SetBltModulate(modulate); }
    void SetAntialiasing(bool antialiasing) override { mInner->SetAntialiasing(antialiasing); }
    void SetLineThickness(float thickness) override { mInner->SetLineThickness(thickness); }
    void SetGradientTransform(const float matrix[][4], float x, float y) override
    {
        mInner->SetGradientTransform(matrix, x, y);
    }
    bool SetBltSource(cIHBUnknown* source, float x, float y, float scaleX, float scaleY,
                      cJXRect& out) override
    {
        // Only calls that name a source are counted as blits; a call with null is still passed on
        // but leaves the count alone.
        if (source)
            ++sBlits;
        return mInner->SetBltSource(source, x, y, scaleX, scaleY, out);
    }
    void ClearBltTiling() override { mInner->ClearBltTiling(); }
    void SetBltTiling(const cJXRect& rect) override { mInner->SetBltTiling(rect); }
    void Flush() override { mInner->Flush(); }
    void Suspend() override { mInner->Suspend(); }
    void Resume() override { mInner->Resume(); }
    // This refusal is the one real difference from the wrapped engine. As no lock is ever granted,
    // UnlockTarget has nothing to undo and must not reach the inner engine.
    bool LockTarget(cHBBufferSurfaceDesc&, bool) override { return false; }
    void UnlockTarget() override {}
    int32 Draw(cIHBDrawContext::eDrawingOp op, const float* points, int32 count) override
    {
        return mInner->Draw(op, points, count);
    }
    void DrawPreclippedSpanList(const uint32* spans, int32 count) override
    {
        mInner->DrawPreclippedSpanList(spans, count);
    }

    // The count is static because the factory creates the engines and the tests never hold one. It
    // runs on across engines and tests, so a test must set it to 0 before drawing.
    static inline int sBlits = 0;

private:
    cJXAutoRefCount<cIHBDrawContextEngine> mInner;
};

class cRefusingFactory : public cJXCountedInterface<cIHBDrawContextEngineFactory>
{
public:
    // The caller gets one reference to the wrapper, taken by the AddRef. The reference from the
    // software factory is released only after the wrapper has taken its own; the other way round
    // could destroy the inner engine too early. On failure *engine is left untouched.
    bool CreateEngine(cIHBUnknown* target, cIHBDrawContextEngine** engine) override
    {
        cIHBDrawContextEngine* inner = nullptr;
        if (!mSoftware->CreateEngine(target, &inner))
            return false;
        *engine = new cRefusingEngine(inner);
        (*engine)->AddRef();
        inner->Release();
        return true;
    }

private:
    cJXAutoRefCount<cHBDrawContextRenderToBufferFactory> mSoftware{new cHBDrawContextRenderToBufferFactory};
};

// A pixel buffer seen through a draw context, as windows hand it to fonts.
struct ContextSurface
{
    // The wrapper needs both the context and the buffer, so it is set up in the body, after the
    // members exist. Being declared last, it is also the first to let go of its object.
    ContextSurface(uint32 width, uint32 height) : buffer(MakeDrawBuffer(width, height))
    {
        wrapper->Init(context, buffer);
    }
    // The inner cast gets the plain pointer out of the reference holder, and the outer one turns
    // it into the interface that the renderers take.
    cIHBBuffer* Surface() { return static_cast<cIHBBuffer*>(static_cast<cHBDrawContextAsBuffer*>(wrapper)); }

    cJXAutoRefCount<cHBBuffer> buffer;
    cJXAutoRefCount<cHBDrawContext> context{new cHBDrawContext};
    cJXAutoRefCount<cHBDrawContextAsBuffer> wrapper{new cHBDrawContextAsBuffer};
};

// Always draws in mono and without a clip, so full coverage should light the whole image and any
// missing pixel comes from the way the glyph was carried to the surface.
bool DrawThrough(cIHBFontRenderer* renderer, cIHBBuffer* surface, std::vector<Glyph>& glyphs,
                 const uint32* colour)
{
    if (!renderer->DrawBegin(nullptr, surface, cIHBFontRenderer::kRenderMono))
        return false;
    renderer->DrawChars(nullptr, surface, glyphs.data(), uint32(glyphs.size()), cIHBFontRenderer::kRenderMono,
                        colour, nullptr);
    return renderer->DrawEnd(nullptr, surface, cIHBFontRenderer::kRenderMono);
}

// Pixels inside the rectangle that the text lit: a blit through the
// context blends, so white comes out nearly white.
int CountLit(const cHBBuffer& buffer, const cJXRect& rect)
{
    // Only the lowest byte is tested, which is blue on the 8888 buffers used here; that is enough
    // for white text on black. The caller must keep the rectangle inside the buffer, as nothing is
    // cut here.
    int count = 0;
    for (int32 y = rect.top; y < rect.bottom; ++y)
        for (int32 x = rect.left; x < rect.right; ++x)
            count += (buffer.GetPixel(uint32(x), uint32(y)) & 0xFF) >= 0xF0;
    return count;
}
} // namespace

TEST(DrawFontRenderer, AContextOverMemoryHandsGlyphsToTheBufferRendererMovedByItsOrigin)
{
    FontTestEnvironment environment;
    ContextSurface surface(8, 8);
    surface.context->SetTarget(surface.buffer);
    // The glyph itself stays at (0, 0), so the context's origin alone must move it to columns 2
    // and 3 of rows 3 and 4.
    surface.context->OffsetAbsolute({2, 3});
    cJXAutoRefCount<cHBDrawFontRenderer> renderer(new cHBDrawFontRenderer);
    const SolidImage image(2, 255);
    std::vector<Glyph> glyphs = {image.At(0, 0, 'x')};
    ASSERT_TRUE(DrawThrough(renderer, surface.Surface(), glyphs, &kWhite));
    EXPECT_EQ(CountLit(*surface.buffer, {2, 3, 4, 5}), 4);
    // Exactly white pixels show that the glyph was written to memory and not blended by a blit.
    // Counting the whole buffer also shows that nothing was lit elsewhere.
    EXPECT_EQ(CountColor(*surface.buffer, kWhite), 4);
}

TEST(DrawFontRenderer, GlyphPagesDrawMoreGlyphsThanFitOnOnePage)
{
    FontTestEnvironment environment;
    environment.DrawSystem()->AddEngine(cJXAutoRefCount<cRefusingFactory>(new cRefusingFactory));
    // 40 x 40 images: 36 fit on a 256 x 256 page, 50 are drawn.
    constexpr int kColumns = 10, kRows = 5, kSide = 40;
    ContextSurface surface(kColumns * kSide, kRows * kSide);
    cJXAutoRefCount<cHBDrawFontRenderer> renderer(new cHBDrawFontRenderer);
    const SolidImage image(kSide, 255);
    std::vector<Glyph> glyphs;
    // Each glyph has a code of its own, from 0x100 up and so clear of the control codes. Column
    // and row follow from i: 23 gives column 3, row 2, and the position (120, 80).
    for (int i = 0; i < kColumns * kRows; ++i)
        glyphs.push_back(image.At(i % kColumns * kSide, i / kColumns * kSide, uint32(0x100 + i)));
    cRefusingEngine::sBlits = 0;
    ASSERT_TRUE(DrawThrough(renderer, surface.Surface(), glyphs, &kWhite));
    // One blit per glyph is expected, also for the 14 glyphs beyond the 36 that a page holds. The
    // loop below then checks that each square is fully lit, so that no image was lost or
    // overwritten when the page ran out.
    EXPECT_EQ(cRefusingEngine::sBlits, kColumns * kRows);
    for (const Glyph& glyph : glyphs)
        EXPECT_EQ(CountLit(*surface.buffer, {glyph.left, glyph.top, glyph.right, glyph.bottom}),
                  kSide * kSide)
            << glyph.code;
}

TEST(DrawFontRenderer, AGlyphLargerThanThePageNeverReachesThePage)
{
    FontTestEnvironment environment;
    environment.DrawSystem()->AddEngine(cJXAutoRefCount<cRefusingFactory>(new cRefusingFactory));
    ContextSurface surface(300, 40);
    cJXAutoRefCount<cHBDrawFontRenderer> renderer(new cHBDrawFontRenderer);
    renderer->SetGlyphCacheDimensionsHint(32, 32);
    // On a 32 x 32 page the side of 36 cannot fit, while 8 can. Both go in one call, with the
    // large glyph first, to show that it does not stop the one after it.
    const SolidImage big(36, 255), small(8, 255);
    std::vector<Glyph> glyphs = {big.At(0, 0, 'B'), small.At(100, 0, 's')};
    cRefusingEngine::sBlits = 0;
    ASSERT_TRUE(DrawThrough(renderer, surface.Surface(), glyphs, &kWhite));
    EXPECT_EQ(cRefusingEngine::sBlits, 1);
    EXPECT_EQ(CountLit(*surface.buffer, {100, 0, 108, 8}), 64);
    // The whole surface has as many lit pixels as the small glyph alone, 8 x 8 = 64, so the large
    // one left no trace.
    EXPECT_EQ(CountLit(*surface.buffer, {0, 0, 300, 40}), 64);
}

namespace
{
// Which pixels a line of text lights through a draw context, with or without
// an engine that refuses to lock its target.
std::vector<bool> LitByText(bool refuseLock)
{
    FontTestEnvironment environment;
    if (refuseLock)
        environment.DrawSystem()->AddEngine(cJXAutoRefCount<cRefusingFactory>(new cRefusingFactory));
    cJXAutoRefCount<cHBFont> font(new cHBFont);
    font->SetFilePath(cJXString(FontTestFiles::DejaVu("DejaVuSans.ttf").c_str()));
    font->SetSize(16);
    font->SetCodePage(8);
    // The checks here are EXPECT and not ASSERT, because a failing ASSERT returns without a value
    // and cannot be used in a function that returns one.
    EXPECT_TRUE(font->Init());
    font->SetRenderer(cJXAutoRefCount<cHBDrawFontRenderer>(new cHBDrawFontRenderer));
    ContextSurface surface(120, 24);
    const std::string text = "Hello, page!";
    EXPECT_TRUE(font->DrawTextLine(surface.Surface(), 2, 2, text.data(), uint32(text.size()), kWhite,
                                   kFontColorUnset, nullptr, nullptr));
    std::vector<bool> lit;
    // Pixels are taken row by row as rectangles of one pixel, so equal indices in two results mean
    // the same place: (x, y) is at y x 120 + x. Faint edge pixels count as unlit.
    for (uint32 y = 0; y < 24; ++y)
        for (uint32 x = 0; x < 120; ++x)
            lit.push_back(CountLit(*surface.buffer, {int32(x), int32(y), int32(x) + 1, int32(y) + 1}) == 1);
    return lit;
}
} // namespace

TEST(DrawFontRenderer, TextFromTheGlyphPageLightsWhatMemoryDrawingLights)
{
    const std::vector<bool> fromMemory = LitByText(false);
    // Two empty pictures would also be equal, so the memory result must first show a reasonable
    // amount of ink.
    EXPECT_GT(std::count(fromMemory.begin(), fromMemory.end(), true), 50);
    EXPECT_EQ(LitByText(true), fromMemory);
}
