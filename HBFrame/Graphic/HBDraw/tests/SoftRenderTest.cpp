/*
 * Draws small surfaces through the software span renderers and rectangle blitters and compares the
 * stored pixels with worked values. A case normally fills a cTestSurface, builds spans with Span,
 * hands both to a renderer chosen by destination format, and reads the result back in that
 * format's own bits. Blits also carry a cBltInfo and an operation number: the cases use 0 to 3 for
 * unscaled drawing, 4 for stretching and 8 for tiling. The enum values double as indexes into the
 * size arrays and the renderer tables, so their order matters. The last tests use the
 * gTexConvVector lookups, which take whole rectangles instead of spans.
 */
#include "HBFrame/Graphic/HBDraw/BltPlacement.h"
#include "HBFrame/Graphic/HBDraw/cSpanRender.h"
#include "HBFrame/Graphic/HBDraw/gTexConvVector.h"
#include "HBFrame/Graphic/HBDraw/tests/TestSurface.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace nHBDrawSoftRender;

// Destination formats by name, with their pixel sizes.
enum eDestination
{
    k8,
    k565,
    k1555,
    k4444,
    k8888,
};
// Bytes per pixel, indexed by eDestination, so the two must keep the same order.
constexpr int32 kDestinationBytes[] = {1, 2, 2, 2, 4};

// Source format indexes of the blit information.
enum eSource : uint32
{
    kFrom4444,
    kFrom1555,
    kFromX555,
    kFrom565,
    kFrom8888,
    kFromX888,
    kFrom8,
};
// Indexed by eSource. The same numbers go into cBltInfo::sourceFormat and select rows of
// cBlitterSet, where row 2 * source + key is used; keyed 8888, for example, is row 2 * 4 + 1 = 9.
constexpr int32 kSourceBytes[] = {2, 2, 2, 2, 4, 4, 1};

// Low part of the operation number. The odd values are the ones that blend with the destination, a
// pattern the slot test below relies on.
enum eOperation : uint32
{
    kBlt = 0,
    kConstantAlpha = 1,
    kModulate = 2,
    kModulateAlpha = 3,
};

// Returns the renderer through its interface, so the tests reach the drawing code by virtual
// calls. The default branch serves k8888 and also gives the function a result on every path.
std::unique_ptr<cISpanRender> Renderer(eDestination destination)
{
    switch (destination)
    {
    case k8:
        return std::make_unique<cSpanRender8>();
    case k565:
        return std::make_unique<cSpanRender565>();
    case k1555:
        return std::make_unique<cSpanRender1555>();
    case k4444:
        return std::make_unique<cSpanRender4444>();
    default:
        return std::make_unique<cSpanRender8888>();
    }
}

// Pixel values are in the native layout of their own format: before and expected in the
// destination's, sourcePixel in the source's. The color field is ARGB, with the constant alpha in
// its top byte.
struct cOneBlit
{
    eDestination destination;
    eSource source;
    uint32 operation;
    uint32 color;
    uint32 before;
    uint32 sourcePixel;
    uint32 expected;
};

// One pixel through the renderer's table, as the engine would draw it.
uint32 BlitOnePixel(const cOneBlit& c, bool keyed = false, uint32 key = 0)
{
    // Surfaces are sized from the format's byte count, so Set and Get move just the bytes that one
    // pixel owns.
    cTestSurface to(1, 1, kDestinationBytes[c.destination]);
    cTestSurface from(1, 1, kSourceBytes[c.source]);
    to.Set(0, 0, c.before);
    from.Set(0, 0, c.sourcePixel);
    cBltInfo info;
    info.sourceFormat = c.source;
    info.color = c.color;
    info.colorKey = key;
    info.useKey = keyed;
    const auto spans = Span(0, 0, 1);
    auto destination = to.Desc();
    auto source = from.Desc();
    Renderer(c.destination)->RenderBlt(spans.data(), 1, destination, source, info, c.operation);
    return to.Get(0, 0);
}

TEST(SoftRenderBlt, ConvertsEachChannelByWideningThenNarrowing)
{
    // Worked example: 565 pixel 0x8410 holds red 16, green 32, blue 16. Repeating the high bits
    // gives 16 << 3 | 16 >> 2 = 0x84 and 32 << 2 | 32 >> 4 = 0x82, hence 0xFF848284. Going down,
    // 4444 pixel 0x0F84 widens to FF, 88, 44 and keeps 31, 34 and 8, which is 0xFC48. A source
    // without alpha counts as opaque, and an alpha-only source supplies white.
    const cOneBlit cases[] = {
        {k8888, kFrom4444, kBlt, 0, 0, 0x8F0F, 0x88FF00FF},
        {k8888, kFrom565, kBlt, 0, 0, 0x8410, 0xFF848284},
        {k1555, kFrom8888, kBlt, 0, 0, 0x7FFFFFFF, 0x7FFF},
        {k1555, kFrom8888, kBlt, 0, 0, 0x80000000, 0x8000},
        {k4444, kFromX555, kBlt, 0, 0, 0x7FFF, 0xFFFF},
        {k8, kFromX888, kBlt, 0, 0x12, 0x00123456, 0xFF},
        {k8, kFrom4444, kBlt, 0, 0x12, 0x8000, 0x88},
        {k565, kFrom4444, kBlt, 0, 0, 0x0F84, 0xFC48},
        {k4444, kFrom565, kBlt, 0, 0, 0xFFE0, 0xFFF0},
        {k565, kFrom8, kBlt, 0, 0, 0x00, 0xFFFF},
    };
    for (const cOneBlit& c : cases)
        EXPECT_EQ(BlitOnePixel(c), c.expected) << std::hex << c.sourcePixel << " into " << c.destination;
}

TEST(SoftRenderBlt, PlainOperationsGiveTheirExactChannelResults)
{
    // Modulation divides by 256 and rounds to nearest: 255 * 255 gives 0xFE, while 255 * 128 is
    // 127.5 and gives 0x80. Modulation with alpha then blends that 254 at weight 254, leaving 252,
    // or 0xFC. In the first row the midpoint of 0x22 and 0xFF is 144.5 and 0x91 is expected. The
    // 565 and 4444 rows lose a whole native step at alpha 255: green 63 ends at 61 and a 4444
    // channel of 15 at 14.
    const cOneBlit cases[] = {
        {k8888, kFrom8888, kConstantAlpha, 0x80FFFFFF, 0x11223344, 0xFFFFFFFF, 0xFF9199A2},
        {k8888, kFrom8888, kConstantAlpha, 0xFF000000, 0, 0xFFFFFFFF, 0xFFFEFEFE},
        {k8888, kFrom8888, kModulate, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0xFEFEFEFE},
        {k8888, kFrom8888, kModulateAlpha, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0xFFFCFCFC},
        {k8888, kFrom565, kModulate, 0x80808080, 0, 0xFFFF, 0x80808080},
        {k4444, kFrom4444, kConstantAlpha, 0xFF000000, 0, 0xFFFF, 0xFEEE},
        {k565, kFrom565, kConstantAlpha, 0xFF000000, 0, 0xFFFF, 0xF7BE},
        {k1555, kFrom1555, kConstantAlpha, 0x00FFFFFF, 0x1234, 0xFFFF, 0x9234},
        {k565, kFrom8888, kModulateAlpha, 0xFFFFFFFF, 0, 0x80FFFFFF, 0x8410},
        {k4444, kFrom8888, kModulate, 0xFFFFFFFF, 0, 0x80FF8040, 0x8F84},
        {k8, kFromX888, kBlt, 0, 0, 0x12345678, 0xFF},
        {k8, kFrom8, kModulate, 0x80000000, 0, 0x80, 0x40},
        {k8, kFrom8, kConstantAlpha, 0x10000000, 0x12, 0x00, 0xFF},
        // Source alpha plays no part in constant alpha.
        {k8888, kFrom8888, kConstantAlpha, 0x80FFFFFF, 0x11223344, 0x00FFFFFF, 0xFF9199A2},
    };
    for (const cOneBlit& c : cases)
        EXPECT_EQ(BlitOnePixel(c), c.expected)
            << std::hex << "op " << c.operation << " " << c.sourcePixel << " onto " << c.before;
}

// Key matching looks at colour bits and ignores alpha: 4444 pixel 0xFABC matches key 0x0ABC, but
// 0xFABD differs in blue and is drawn.
TEST(SoftRenderBlt, KeyedMembersLeaveKeyPixelsAloneUnderEveryOperation)
{
    struct cKeyCase
    {
        eSource source;
        uint32 key;
        uint32 pixel;
        bool matches;
    };
    const cKeyCase cases[] = {
        {kFrom8888, 0x00123456, 0x00123456, true},  {kFrom8888, 0x00123456, 0xFF123456, true},
        {kFrom8888, 0x00123456, 0xFF123457, false}, {kFrom4444, 0x0ABC, 0x0ABC, true},
        {kFrom4444, 0x0ABC, 0xFABC, true},          {kFrom4444, 0x0ABC, 0xFABD, false},
        {kFrom1555, 0x001F, 0x801F, true},          {kFrom565, 0xF81F, 0xF81F, true},
    };
    for (const cKeyCase& k : cases)
    {
        // Covers the twelve slots: the four operations in unscaled, stretched and tiled form.
        for (uint32 operation = 0; operation < 12; ++operation)
        {
            // The final zero fills the expected field, which is not read here; results are
            // compared with the before value 0x11223344 instead.
            const cOneBlit blit{k8888, k.source, operation, 0x80FFFFFF, 0x11223344, k.pixel, 0};
            const uint32 result = BlitOnePixel(blit, true, k.key);
            // A skipped pixel must keep even its old top byte 0x11, so a write that changed alpha
            // alone would be noticed.
            if (k.matches)
                EXPECT_EQ(result, 0x11223344u) << std::hex << k.pixel << " op " << std::dec << operation;
            else
                EXPECT_NE(result, 0x11223344u) << std::hex << k.pixel << " op " << std::dec << operation;
        }
    }
}

// Bit 15 is clear both in the destination 0x1234 and in the source 0x0421, so a set bit in the
// result can come only from the renderer.
TEST(SoftRenderBlt, AnX555BufferDrawnThroughThe1555RendererGainsBit15)
{
    const cOneBlit blit{k1555, kFromX555, kConstantAlpha, 0x40000000, 0x1234, 0x0421, 0};
    EXPECT_EQ(BlitOnePixel(blit) & 0x8000, 0x8000u);
}

// Compares function pointers, not pixels. A 565 destination stores no alpha, so copying or
// modulating 1555 and X555 gives the same result and one member can serve both; likewise 8888 and
// X888.
TEST(SoftRenderBlt, The565SetSharesAlphaFreeMembersForCopyAndModulation)
{
    const auto& set = cBlitterSet<tFormat565>::sRenderVtbl;
    const uint32 pairs[][2] = {{kFrom1555, kFromX555}, {kFrom8888, kFromX888}};
    for (const auto& pair : pairs)
    {
        // Key 0 selects the plain row and key 1 the keyed row of the same source format.
        for (uint32 key = 0; key < 2; ++key)
        {
            const tBltOp* withAlpha = set[2 * pair[0] + key];
            const tBltOp* without = set[2 * pair[1] + key];
            for (uint32 slot : {0u, 2u, 4u, 6u, 8u, 10u})
                EXPECT_EQ(withAlpha[slot], without[slot]) << pair[0] << " slot " << slot;
            // Odd slots are the blending operations in their three placements, where the two
            // source formats must have separate members.
            for (uint32 slot : {1u, 3u, 5u, 7u, 9u, 11u})
                EXPECT_NE(withAlpha[slot], without[slot]) << pair[0] << " slot " << slot;
        }
    }
    // An 8888 destination does store alpha, so here even the plain copy has to tell 1555, whose
    // bit 15 is alpha, from X555, which is opaque.
    EXPECT_NE(cBlitterSet<tFormat8888>::sRenderVtbl[2 * kFrom1555][0],
              cBlitterSet<tFormat8888>::sRenderVtbl[2 * kFromX555][0]);
}

// A surface of the destination's format filled with one value, for spans.
struct cSpanTarget
{
    explicit cSpanTarget(eDestination format, uint32 fill = 0, int32 width = 40, int32 height = 3)
        : surface(width, height, kDestinationBytes[format]), renderer(Renderer(format))
    {
        surface.Fill(fill);
    }
    cTestSurface surface;
    std::unique_ptr<cISpanRender> renderer;
};

// Unlike the constant-alpha blit, a fill at alpha 255 stores the colour exactly. On 565, alpha 7
// changes nothing, 8 moves black to 0x0841, one step of red and blue and two of green, and 254
// already writes the full colour. The 8-bit target takes the low byte of the native value whatever
// the alpha, so 0x3456 at alpha 3 gives 0x56.
TEST(SoftRenderSpans, AlphaFillsDeriveTheirWeightPerFormat)
{
    struct cCase
    {
        eDestination format;
        uint32 before;
        uint32 native;
        uint32 alpha;
        uint32 expected;
    };
    const cCase cases[] = {
        {k8888, 0, 0x00FFFFFF, 128, 0xFF808080},
        {k8888, 0x11223344, 0x00ABCDEF, 255, 0xFFABCDEF},
        {k8888, 0x11223344, 0x00ABCDEF, 0, 0xFF223344},
        {k565, 0x1234, 0xFFFF, 7, 0x1234},
        {k565, 0x1234, 0xABCD, 254, 0xABCD},
        {k565, 0, 0xFFFF, 8, 0x0841},
        {k1555, 0x1234, 0x7FFF, 0, 0x9234},
        {k4444, 0x1234, 0x0ABC, 255, 0xFABC},
        {k8, 0x12, 0x3456, 3, 0x56},
    };
    for (const cCase& c : cases)
    {
        cSpanTarget target(c.format, c.before);
        // Covers columns 2, 3 and 4 of row 1. The checks read the first and last of them, then
        // neighbours 1 and 5, which must keep their old value.
        const auto spans = Span(1, 2, 5);
        auto desc = target.surface.Desc();
        // Alpha travels in the top byte of its argument, while the colour is already in the
        // destination's native layout.
        target.renderer->RenderAlpha(spans.data(), 1, desc, c.native, c.alpha << 24);
        EXPECT_EQ(target.surface.Get(2, 1), c.expected) << c.format << " alpha " << c.alpha;
        EXPECT_EQ(target.surface.Get(4, 1), c.expected);
        EXPECT_EQ(target.surface.Get(1, 1), c.before);
        EXPECT_EQ(target.surface.Get(5, 1), c.before);
    }
}

// Takes 16.16 levels in the order blue, green, red, alpha and sets the origins alone; a caller
// that wants a slope sets the steps afterwards, as the ramp below does.
cGradientInfo FlatGradient(int32 blue, int32 green, int32 red, int32 alpha)
{
    cGradientInfo gradient;
    gradient.origin[0] = blue;
    gradient.origin[1] = green;
    gradient.origin[2] = red;
    gradient.origin[3] = alpha;
    return gradient;
}

TEST(SoftRenderSpans, GradientsKeepTheTopBitsOfEachLevelAndFullAlpha)
{
    // 0x00FF8000 is level 255 plus a half, and 0x8000 is level 0 plus a half. Colour formats come
    // out opaque even though the alpha level is 0, giving 0xFC00 in 1555, whereas the 8-bit target
    // stores that alpha level, 0.
    const cGradientInfo red = FlatGradient(0x8000, 0x8000, 0x00FF8000, 0x8000);
    struct cCase
    {
        eDestination format;
        uint32 expected;
    };
    const cCase cases[] = {{k8888, 0xFFFF0000}, {k565, 0xF800}, {k1555, 0xFC00}, {k4444, 0xFF00}, {k8, 0x00}};
    for (const cCase& c : cases)
    {
        cSpanTarget target(c.format, 0x5A);
        const auto spans = Span(0, 1, 4);
        auto desc = target.surface.Desc();
        target.renderer->RenderGradient(spans.data(), 1, desc, red);
        EXPECT_EQ(target.surface.Get(3, 0), c.expected) << c.format;
        EXPECT_EQ(target.surface.Get(4, 0), 0x5Au) << c.format;
    }

    // Levels 0, 1, 2 ... along the span: 565 red moves every 8 pixels.
    cGradientInfo ramp = FlatGradient(0, 0, 0, 0);
    // One whole level per column in the red channel. Column 17 has level 17, and 17 / 8 = 2, so
    // the pixel is 2 << 11 = 0x1000.
    ramp.stepX[2] = 0x10000;
    cSpanTarget wide(k565, 0, 40);
    const auto spans = Span(2, 0, 40);
    auto desc = wide.surface.Desc();
    wide.renderer->RenderGradient(spans.data(), 1, desc, ramp);
    for (int32 x = 0; x < 40; ++x)
        EXPECT_EQ(wide.surface.Get(x, 2), uint32(x / 8) << 11) << x;
}

TEST(SoftRenderSpans, AlphaGradientsBlendAtTheGradientsOwnAlpha)
{
    // Level 255 everywhere blends at 255/256: white onto black loses a step.
    cSpanTarget target(k8888, 0);
    const auto spans = Span(0, 0, 3);
    auto desc = target.surface.Desc();
    target.renderer->RenderAlphaGradient(spans.data(), 1, desc,
                                         FlatGradient(0xFF8000, 0xFF8000, 0xFF8000, 0xFF8000));
    EXPECT_EQ(target.surface.Get(2, 0), 0xFFFEFEFEu);

    // With no colour channels to blend, the 8-bit target starting at 0 ends at the alpha level
    // itself: 0x7F8000 >> 16 = 0x7F.
    cSpanTarget alpha(k8, 0);
    auto alphaDesc = alpha.surface.Desc();
    alpha.renderer->RenderAlphaGradient(spans.data(), 1, alphaDesc, FlatGradient(0, 0, 0, 0x7F8000));
    EXPECT_EQ(alpha.surface.Get(1, 0), 0x7Fu);
}

TEST(SoftRenderSpans, SolidFillsWriteExactlyTheirSpans)
{
    cSpanTarget target(k565, 0x1111, 40);
    // Odd start and end columns, so a fill that works in units wider than one 16-bit pixel would
    // show up if it overran either edge.
    const auto spans = Span(1, 3, 37);
    auto desc = target.surface.Desc();
    target.renderer->RenderSolid(spans.data(), 1, desc, 0xABCD);
    for (int32 x = 0; x < 40; ++x)
        EXPECT_EQ(target.surface.Get(x, 1), x >= 3 && x < 37 ? 0xABCDu : 0x1111u) << x;
    EXPECT_EQ(target.surface.Get(3, 0), 0x1111u);
    EXPECT_EQ(target.surface.Get(3, 2), 0x1111u);
}

TEST(SoftRenderSpans, AnEmptySpanWritesNothingInAnyOperation)
{
    const cGradientInfo gradient = FlatGradient(0x800000, 0x800000, 0x800000, 0x800000);
    for (eDestination format : {k8, k565, k1555, k4444, k8888})
    {
        // Trims the pattern to the pixel size, giving 0x5A for 8 bits and 0x5A5A for 16. The shift
        // is done in 64 bits because at four bytes it is a shift by 32, which is undefined on a
        // 32-bit value.
        cSpanTarget target(format, 0x5A5A5A5A & ((1ull << (8 * kDestinationBytes[format])) - 1));
        // Bytes returns a reference, so a copy is needed to keep the earlier state. It includes
        // the row padding, which means stray writes there count too.
        const std::vector<uint8> before = target.surface.Bytes();
        const auto spans = Span(1, 5, 5);
        auto desc = target.surface.Desc();
        target.renderer->RenderSolid(spans.data(), 1, desc, 0);
        target.renderer->RenderGradient(spans.data(), 1, desc, gradient);
        target.renderer->RenderAlpha(spans.data(), 1, desc, 0, 0x80000000);
        target.renderer->RenderAlphaGradient(spans.data(), 1, desc, gradient);
        cTestSurface source(8, 8, 4);
        auto sourceDesc = source.Desc();
        cBltInfo info;
        info.sourceFormat = kFrom8888;
        // One source pixel per destination pixel in 16.16, so the stretched slots have a real step
        // to work with.
        info.stepX = info.stepY = 0x10000;
        for (uint32 operation = 0; operation < 12; ++operation)
            target.renderer->RenderBlt(spans.data(), 1, desc, sourceDesc, info, operation);
        EXPECT_EQ(target.surface.Bytes(), before) << format;
    }
}

// The source columns a stretched 8888 row samples for the covered
// destination columns of a source placed at position with scale.
std::vector<uint32> SampledColumns(float scale, float position, int32 sourceWidth, int32 firstColumn,
                                   int32 endColumn, cBltInfo* used = nullptr)
{
    // Pixel x holds the value x, so whatever lands in the destination names the source column it
    // was read from.
    cTestSurface source(sourceWidth, 1, 4);
    for (int32 x = 0; x < sourceWidth; ++x)
        source.Set(x, 0, uint32(x));
    // One spare column lies past the end, and the 0xDEAD fill makes a column that was never
    // written stand out from a sampled one.
    cTestSurface destination(endColumn + 1, 1, 4);
    destination.Fill(0xDEAD);
    cBltInfo info;
    info.sourceFormat = kFrom8888;
    info.stepX = StretchStep(scale);
    info.startX = StretchStart(info.stepX, position);
    // Vertically the scale is 1 and sampling starts at half a pixel: 0x8000 >> 16 = 0, so row 0
    // reads source row 0.
    info.stepY = 0x10000;
    info.startY = 0x8000;
    if (used)
        *used = info;
    const auto spans = Span(0, uint32(firstColumn), uint32(endColumn));
    auto to = destination.Desc();
    auto from = source.Desc();
    cSpanRender8888().RenderBlt(spans.data(), 1, to, from, info, 4);
    std::vector<uint32> columns;
    for (int32 x = firstColumn; x < endColumn; ++x)
        columns.push_back(destination.Get(x, 0));
    return columns;
}

TEST(SoftRenderStretch, SamplesTheSourcePixelUnderEachDestinationCentre)
{
    struct cCase
    {
        float scale, position;
        int32 width;
        uint32 step, start;
        int32 first, end;
        std::vector<uint32> columns;
    };
    // Start is the source position under the centre of destination column 0, even when the image
    // begins further right. At scale 2 and position 10 that is 0x4000 - 10 * 0x8000 = -0x4C000,
    // stored as 0xFFFB4000; adding ten steps brings column 10 back to 0x4000, source column 0. At
    // scale 0.75, column 2 is 0xAAAA + 2 * 0x15555 = 0x35554, source column 3.
    const cCase cases[] = {
        {2, 0, 3, 0x8000, 0x4000, 0, 6, {0, 0, 1, 1, 2, 2}},
        {2, 10, 3, 0x8000, 0xFFFB4000, 10, 16, {0, 0, 1, 1, 2, 2}},
        {2, 2.25f, 3, 0x8000, 0xFFFF2000, 2, 8, {0, 0, 1, 1, 2, 2}},
        {3, 0, 3, 0x5555, 0x2AAA, 0, 9, {0, 0, 0, 1, 1, 1, 2, 2, 2}},
        {1.5f, 0, 4, 0xAAAB, 0x5555, 0, 6, {0, 1, 1, 2, 3, 3}},
        {0.75f, 0, 8, 0x15555, 0xAAAA, 0, 6, {0, 1, 3, 4, 5, 7}},
        {0.5f, 0, 8, 0x20000, 0x10000, 0, 4, {1, 3, 5, 7}},
        {4, 5, 1, 0x4000, 0xFFFEE000, 5, 9, {0, 0, 0, 0}},
    };
    for (const cCase& c : cases)
    {
        cBltInfo info;
        EXPECT_EQ(SampledColumns(c.scale, c.position, c.width, c.first, c.end, &info), c.columns)
            << c.scale << " at " << c.position;
        EXPECT_EQ(uint32(info.stepX), c.step);
        // Compared as unsigned because starts left of the source are negative and the table lists
        // their bit patterns.
        EXPECT_EQ(uint32(info.startX), c.start);
    }
}

TEST(SoftRenderStretch, KeepsSamplesInsideTheSource)
{
    // Half-pixel placement with an odd step starts one 16.16 unit below
    // zero; a long enlargement can overshoot the last column.
    EXPECT_EQ(SampledColumns(3, 0.5f, 3, 1, 10), (std::vector<uint32>{0, 0, 0, 1, 1, 1, 2, 2, 2}));
    // Borrows the step for a reduction to one third, about 3.0, from a finished draw. The replaced
    // start 0x7FFFF is just under 8.0, so column 3 would sample near source column 17 of a
    // 9-column row and has to be held at column 8.
    cBltInfo info;
    SampledColumns(1.0f / 3, 0, 9, 0, 3, &info);
    info.startX = int32(0x7FFFF);
    cTestSurface source(9, 1, 4);
    cTestSurface destination(4, 1, 4);
    const auto spans = Span(0, 0, 4);
    auto to = destination.Desc();
    auto from = source.Desc();
    // Setting the pixel after Desc is fine, since the descriptor points at the surface's own
    // storage and Set does not move it.
    source.Set(8, 0, 0x12345678);
    cSpanRender8888().RenderBlt(spans.data(), 1, to, from, info, 4);
    EXPECT_EQ(destination.Get(3, 0), 0x12345678u);
}

TEST(SoftRenderStretch, AClippedFillShowsTheSamePixelsAsTheWholeOne)
{
    cTestSurface source(3, 3, 4);
    for (int32 y = 0; y < 3; ++y)
        for (int32 x = 0; x < 3; ++x)
            source.Set(x, y, uint32(y * 16 + x));
    // At position 1 and scale 2.5 the three source pixels reach 1 + 7.5 = 8.5, so rows and columns
    // 1 to 7 have their centres inside.
    cBltInfo info;
    info.sourceFormat = kFrom8888;
    info.stepX = info.stepY = StretchStep(2.5f);
    info.startX = info.startY = StretchStart(info.stepX, 1.0f);
    // Both draws share one cBltInfo and differ just in where their spans begin. They can agree
    // only if sampling is counted from destination column and row 0, not from the start of a span
    // or the first span in the list.
    const auto draw = [&](uint32 first)
    {
        cTestSurface destination(9, 9, 4);
        std::vector<unsigned int> spans;
        for (uint32 y = first; y < 8; ++y)
            for (unsigned int word : Span(y, first, 8))
                spans.push_back(word);
        auto to = destination.Desc();
        auto from = source.Desc();
        // A span is two words, so the count passed is half the vector's size.
        cSpanRender8888().RenderBlt(spans.data(), uint32(spans.size() / 2), to, from, info, 4);
        return destination;
    };
    const cTestSurface whole = draw(1);
    const cTestSurface clipped = draw(4);
    for (int32 y = 4; y < 8; ++y)
        for (int32 x = 4; x < 8; ++x)
            EXPECT_EQ(clipped.Get(x, y), whole.Get(x, y)) << x << "," << y;
}

TEST(SoftRenderTiles, PhasesAnchorTilePixelZeroAtTheOrigin)
{
    // The phase is the tile column shown at destination column 0. With the origin at 1 on a tile 3
    // wide, column 0 shows tile column 2, and column 1 then shows tile column 0.
    EXPECT_EQ(TilePhase(1, 3), 2u);
    EXPECT_EQ(TilePhase(-1, 3), 1u);
    EXPECT_EQ(TilePhase(0, 7), 0u);
    // The magnitude of INT32_MIN does not fit in 32 bits, so the expected value is worked out in
    // 64: 2^31 % 3 = 2.
    EXPECT_EQ(TilePhase(INT32_MIN, 3), uint32((int64(1) << 31) % 3));

    // Origin (-1, -1) on a 3 x 2 tile: tile pixel (1, 1) lands on (0, 0).
    cTestSurface tile(3, 2, 4);
    for (int32 y = 0; y < 2; ++y)
        for (int32 x = 0; x < 3; ++x)
            tile.Set(x, y, uint32(y * 16 + x));
    cBltInfo info;
    info.sourceFormat = kFrom8888;
    // For tiling, startX and startY are whole-pixel phases, not 16.16 positions. Both are 1 here.
    info.startX = int32(TilePhase(-1, 3));
    info.startY = int32(TilePhase(-1, 2));
    cTestSurface destination(7, 3, 4);
    std::vector<unsigned int> spans = Span(0, 0, 7);
    // The second span starts at column 2, to show that the pattern follows the destination column
    // and does not restart with the span.
    for (unsigned int word : Span(1, 2, 7))
        spans.push_back(word);
    auto to = destination.Desc();
    auto from = tile.Desc();
    cSpanRender8888().RenderBlt(spans.data(), 2, to, from, info, 8);
    for (int32 x = 0; x < 7; ++x)
        EXPECT_EQ(destination.Get(x, 0), uint32(16 + (x + 1) % 3)) << x;
    // Column 1 lies before the second span and keeps the surface's initial zero.
    EXPECT_EQ(destination.Get(1, 1), 0u);
    for (int32 x = 2; x < 7; ++x)
        EXPECT_EQ(destination.Get(x, 1), uint32((x + 1) % 3)) << x;
}

TEST(SoftRenderTiles, ATileIsCutToItsImageBeforeAnyRead)
{
    cTestSurface image(4, 3, 2);
    const cHBBufferSurfaceDesc desc = image.Desc();
    cHBBufferSurfaceDesc tile;
    // The rectangle is left, top, right, bottom with exclusive ends. Cut to the 4 x 3 image it
    // becomes 2 x 2, beginning one row down and two 2-byte pixels in, hence pitch + 4.
    ASSERT_TRUE(TileSurface(desc, {2, 1, 9, 9}, tile));
    EXPECT_EQ(tile.pixels, desc.pixels + desc.pitch + 4);
    EXPECT_EQ(tile.width, 2);
    EXPECT_EQ(tile.height, 2);
    EXPECT_EQ(tile.pitch, desc.pitch);
    ASSERT_TRUE(TileSurface(desc, {-3, -3, 1, 1}, tile));
    EXPECT_EQ(tile.pixels, desc.pixels);
    EXPECT_EQ(tile.width, 1);
    // Starting at the right edge, or having equal left and right as in the next case, leaves no
    // pixels, and the function reports false.
    EXPECT_FALSE(TileSurface(desc, {4, 0, 6, 2}, tile));
    EXPECT_FALSE(TileSurface(desc, {1, 1, 1, 3}, tile));
}

TEST(SoftRenderRectangles, ConvertsBetweenTheSixFormats)
{
    using tType = cHBBufferColorType::eColorType;
    struct cCase
    {
        tType destination, source;
        uint32 pixel, expected;
    };
    // The unused bit of a 555 source is ignored and read as opaque, so 0x0000 becomes 0xFF000000,
    // and 0x1234 gains bit 15 even from 555 to 555. A 1555 source keeps its alpha bit, widened to
    // 0xF or 0. From 8888 to 8888 alpha passes through unchanged.
    const cCase cases[] = {
        {cHBBufferColorType::kColorType8888, cHBBufferColorType::kColorType555, 0x7FFF, 0xFFFFFFFF},
        {cHBBufferColorType::kColorType8888, cHBBufferColorType::kColorType555, 0x0000, 0xFF000000},
        {cHBBufferColorType::kColorType555, cHBBufferColorType::kColorType555, 0x1234, 0x9234},
        {cHBBufferColorType::kColorType888, cHBBufferColorType::kColorType8888, 0x12345678, 0xFF345678},
        {cHBBufferColorType::kColorType4444, cHBBufferColorType::kColorType1555, 0x8000, 0xF000},
        {cHBBufferColorType::kColorType4444, cHBBufferColorType::kColorType1555, 0x7FFF, 0x0FFF},
        {cHBBufferColorType::kColorType8888, cHBBufferColorType::kColorType8888, 0x12345678, 0x12345678},
    };
    for (const cCase& c : cases)
    {
        // Relies on the enum placing the two 32-bit types after the 16-bit ones.
        cHBBufferColorType to{c.destination, c.destination >= cHBBufferColorType::kColorType888 ? 32u : 16u};
        cHBBufferColorType from{c.source, c.source >= cHBBufferColorType::kColorType888 ? 32u : 16u};
        cTestSurface destination(1, 1, int32(to.bitsPerPixel / 8));
        cTestSurface source(1, 1, int32(from.bitsPerPixel / 8));
        source.Set(0, 0, c.pixel);
        GetPixelBlitter(to, from)(1, 1, destination.Desc(), source.Desc(), {});
        EXPECT_EQ(destination.Get(0, 0), c.expected) << std::hex << c.pixel;
    }
}

TEST(SoftRenderRectangles, LookupsRefuseColourTypesOutsideTheSixFormats)
{
    cHBBufferColorType alpha{cHBBufferColorType::kColorType8Bit, 8};
    cHBBufferColorType screen{cHBBufferColorType::kColorTypeScreen16, 16};
    cHBBufferColorType x555{cHBBufferColorType::kColorType555, 16};
    // An unsupported type on either side gives a null pointer, so code using these lookups with
    // arbitrary types must check before calling.
    EXPECT_EQ(GetPixelBlitter(alpha, x555), nullptr);
    EXPECT_EQ(GetPixelBlitterColorKey(x555, alpha), nullptr);
    EXPECT_EQ(GetPixelBlitter(x555, screen), nullptr);
    // The table is indexed by destination, source and then keyed or not, with 555 at index 0.
    EXPECT_EQ(GetPixelBlitter(x555, x555), gTexConvVector[0][0][0]);
    EXPECT_EQ(GetPixelBlitterColorKey(x555, x555), gTexConvVector[0][0][1]);
}

TEST(SoftRenderRectangles, UpwardRowsMatchDownwardRowsWithoutOverlap)
{
    cTestSurface source(3, 4, 2);
    for (int32 y = 0; y < 4; ++y)
        for (int32 x = 0; x < 3; ++x)
            source.Set(x, y, uint32(0x0100 * y + x));
    cTestSurface down(3, 4, 4);
    cTestSurface up(3, 4, 4);
    cHBBufferColorType to{cHBBufferColorType::kColorType8888, 32};
    cHBBufferColorType from{cHBBufferColorType::kColorType565, 16};
    const auto blitter = GetPixelBlitter(to, from);
    blitter(3, 4, down.Desc(), source.Desc(), {});
    cHBBufferSurfaceDesc upTo = up.Desc();
    cHBBufferSurfaceDesc upFrom = source.Desc();
    // Points at the last of the four rows and negates the pitch, so row n is found n rows further
    // up. The blitter therefore has to treat pitch as signed.
    upTo.pixels += 3 * upTo.pitch;
    upFrom.pixels += 3 * upFrom.pitch;
    upTo.pitch = -upTo.pitch;
    upFrom.pitch = -upFrom.pitch;
    blitter(3, 4, upTo, upFrom, {});
    EXPECT_EQ(up.Bytes(), down.Bytes());
}
} // namespace
