// Every blitter table entry and every rectangle copy against a model written
// channel by channel with plain loops, on random pixels, keys and colours.
#include "HBFrame/Graphic/HBDraw/cSpanRender.h"
#include "HBFrame/Graphic/HBDraw/gTexConvVector.h"
#include "HBFrame/Graphic/HBDraw/tests/TestSurface.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace
{
// A zero mask means the format has no such channel. Readers then get 255 for it, and Assemble
// writes nothing there.
struct cModelFormat
{
    uint32 alpha, red, green, blue;
    int32 bytes;
    // Exponent k of the blend weight, which is counted in steps of 1/2^k. It is 5 for 565 although
    // green has six bits, so all three colours share one weight. Zero marks the alpha-only format,
    // which Model handles before any shift by k.
    uint32 blendBits;

    uint32 ColorMask() const { return red | green | blue; }
    // Bits of the pixel that no channel owns: 0x8000 for x555, 0xFF000000 for x888. Assemble sets
    // them, so a converted pixel has ones there.
    uint32 Spare() const
    {
        // Four bytes need their own case because shifting a 32-bit value by 32 is undefined.
        const uint32 all = bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
        return all & ~(alpha | red | green | blue);
    }
};

const cModelFormat kModel8888{0xFF000000, 0xFF0000, 0xFF00, 0xFF, 4, 8};
const cModelFormat kModelX888{0, 0xFF0000, 0xFF00, 0xFF, 4, 8};
const cModelFormat kModel1555{0x8000, 0x7C00, 0x03E0, 0x1F, 2, 5};
const cModelFormat kModelX555{0, 0x7C00, 0x03E0, 0x1F, 2, 5};
const cModelFormat kModel565{0, 0xF800, 0x07E0, 0x1F, 2, 5};
const cModelFormat kModel4444{0xF000, 0x0F00, 0xF0, 0xF, 2, 4};
// With no colour masks, ColorMask() is 0 and the colours read as 255, so an 8-bit source acts as
// white with varying alpha.
const cModelFormat kModel8{0xFF, 0, 0, 0, 1, 0};

// Sources by the blit information's index; destinations in the order of
// the span renderers.
const cModelFormat kSources[] = {kModel4444, kModel1555, kModelX555, kModel565,
                                 kModel8888, kModelX888, kModel8};
// The order must match the cases of RendererFor, since one index picks both the model format and
// the renderer.
const cModelFormat kDestinations[] = {kModel8, kModel565, kModel1555, kModel4444, kModel8888};

// Each pass clears the lowest set bit, so the loop runs once per set bit: 0x07E0 gives 6.
uint32 Bits(uint32 mask)
{
    uint32 count = 0;
    for (; mask; mask &= mask - 1)
        ++count;
    return count;
}

// The test for a zero mask keeps the loop from running forever when a channel is absent.
uint32 Shift(uint32 mask)
{
    uint32 shift = 0;
    while (mask && !(mask & 1))
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

uint32 Get(uint32 pixel, uint32 mask)
{
    return mask ? (pixel & mask) >> Shift(mask) : 0;
}

// Repeats the top bits in the low ones so that the largest value becomes exactly 255: 15 * 17 =
// 255, and 31 gives 248 | 7 = 255. Zero bits means an absent channel and yields 255, which makes
// sources without alpha opaque. Eight bits pass through unchanged.
uint32 Widen(uint32 value, uint32 bits)
{
    switch (bits)
    {
    case 0:
        return 255;
    case 1:
        return value ? 255 : 0;
    case 4:
        return value * 17;
    case 5:
        return (value << 3) | (value >> 2);
    case 6:
        return (value << 2) | (value >> 4);
    default:
        return value;
    }
}

// Channels in the order alpha, red, green, blue.
uint32 MaskOf(const cModelFormat& f, int channel)
{
    const uint32 masks[] = {f.alpha, f.red, f.green, f.blue};
    return masks[channel];
}

uint32 Read8(const cModelFormat& f, uint32 pixel, int channel)
{
    const uint32 mask = MaskOf(f, channel);
    return Widen(Get(pixel, mask), Bits(mask));
}

// Drops low bits without rounding. This undoes Widen at the same width: 16 of five bits widens to
// 132, and 132 >> 3 is 16 again.
uint32 Narrow(uint32 value8, uint32 mask)
{
    return value8 >> (8 - Bits(mask));
}

uint32 Put(uint32 value, uint32 mask)
{
    return (value << Shift(mask)) & mask;
}

// Builds a pixel from four 8-bit channels in MaskOf's order. It starts from the spare bits and
// skips absent channels, so opaque white in x555 becomes 0xFFFF.
uint32 Assemble(const cModelFormat& d, const uint32 channels8[4])
{
    uint32 pixel = d.Spare();
    for (int channel = 0; channel < 4; ++channel)
    {
        const uint32 mask = MaskOf(d, channel);
        if (mask)
            pixel |= Put(Narrow(channels8[channel], mask), mask);
    }
    return pixel;
}

// (d * 2^k + (s - d) * a + 2^(k - 1)) >> k per colour channel, alpha full.
uint32 BlendModel(const cModelFormat& d, uint32 old, const uint32 sourceAtWidth[4], int32 weight)
{
    // Signed arithmetic is needed because the source channel may be below the old one. For weights
    // from 0 to 2^k the sum before the shift stays non-negative, and a weight of 2^k returns the
    // source channel exactly.
    const int32 k = int32(d.blendBits);
    uint32 pixel = d.alpha;
    // Starts at red, so element 0 of sourceAtWidth is never read and callers may leave it unset.
    for (int channel = 1; channel < 4; ++channel)
    {
        const uint32 mask = MaskOf(d, channel);
        const int32 dc = int32(Get(old, mask));
        const int32 sc = int32(sourceAtWidth[channel]);
        pixel |= Put(uint32((dc * (1 << k) + (sc - dc) * weight + (1 << (k - 1))) >> k), mask);
    }
    return pixel;
}

// Computes the one pixel a blit should write. The source is widened to 8 bits and also multiplied
// by the colour; bit 0 of the operation selects blending and bit 1 selects the multiplied
// channels. The key is left to the caller, which doesn't call this for skipped pixels.
uint32 Model(const cModelFormat& d, const cModelFormat& s, uint32 operation, uint32 color, uint32 old,
             uint32 source)
{
    uint32 s8[4];
    for (int channel = 0; channel < 4; ++channel)
        s8[channel] = Read8(s, source, channel);
    const uint32 m[4] = {color >> 24, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF};
    uint32 t[4];
    // A factor of 255 is not quite one here: 255 * 255 + 128 is 65153, and shifted by 8 that is
    // 254, while 100 stays 100.
    for (int channel = 0; channel < 4; ++channel)
        t[channel] = (s8[channel] * m[channel] + 128) >> 8;
    const bool alphaOnly = d.blendBits == 0;
    switch (operation)
    {
    case 0:
        return alphaOnly ? s8[0] : Assemble(d, s8);
    case 2:
        return alphaOnly ? t[0] : Assemble(d, t);
    case 1:
    case 3:
    {
        // Blending into an alpha-only pixel gives full alpha whatever the inputs. It must return
        // before the code below, where a blend width of 0 would lead to a shift by -1.
        if (alphaOnly)
            return 255;
        const uint32* from = operation == 1 ? s8 : t;
        // Operation 1 takes its weight from the colour's alpha alone and ignores the source's
        // alpha. Operation 3 uses the product of both.
        const uint32 alpha = operation == 1 ? m[0] : t[0];
        uint32 atWidth[4];
        for (int channel = 1; channel < 4; ++channel)
            atWidth[channel] = Narrow(from[channel], MaskOf(d, channel));
        // Cuts alpha to the blend width: 128 becomes 128 of 256, 16 of 32 or 8 of 16. Full alpha
        // becomes 255, 31 or 15, one step short of 2^k, so the old pixel keeps a small share even
        // then.
        return BlendModel(d, old, atWidth, int32(alpha >> (8 - d.blendBits)));
    }
    default:
        return 0;
    }
}

// The fixed seed gives the same sequence on each run, so a failure can be repeated. Adding or
// moving a draw changes the values that follow it in that test.
struct cRandom
{
    std::mt19937 engine{1234};
    uint32 Next() { return uint32(engine()); }
    // The limit must not be zero, as it is the divisor.
    uint32 Below(uint32 limit) { return Next() % limit; }
};

std::unique_ptr<nHBDrawSoftRender::cISpanRender> RendererFor(int destination)
{
    using namespace nHBDrawSoftRender;
    switch (destination)
    {
    case 0:
        return std::make_unique<cSpanRender8>();
    case 1:
        return std::make_unique<cSpanRender565>();
    case 2:
        return std::make_unique<cSpanRender1555>();
    case 3:
        return std::make_unique<cSpanRender4444>();
    default:
        return std::make_unique<cSpanRender8888>();
    }
}

// Cuts a random value to the pixel's size, again avoiding a 32-bit shift for four bytes.
uint32 Truncate(uint32 value, int32 bytes)
{
    return bytes == 4 ? value : value & ((1u << (8 * bytes)) - 1);
}

TEST(SoftRenderModel, EveryTableEntryAgreesWithTheChannelModel)
{
    cRandom random;
    // Wide enough for spans that take whole blocks of pixels and a rest.
    constexpr int32 kWidth = 45;
    constexpr int32 kHeight = 6;
    for (int destinationIndex = 0; destinationIndex < 5; ++destinationIndex)
    {
        const cModelFormat& d = kDestinations[destinationIndex];
        const auto renderer = RendererFor(destinationIndex);
        for (uint32 sourceIndex = 0; sourceIndex < 7; ++sourceIndex)
        {
            const cModelFormat& s = kSources[sourceIndex];
            for (uint32 keyed = 0; keyed < 2; ++keyed)
            {
                // Operations 0 to 3 map pixels one to one, 4 to 7 stretch and 8 to 11 tile. Within
                // each group the remainder by 4 selects the pixel formula in Model.
                for (uint32 operation = 0; operation < 12; ++operation)
                {
                    cTestSurface source(kWidth, kHeight, s.bytes);
                    cTestSurface destination(kWidth, kHeight, d.bytes);
                    for (int32 y = 0; y < kHeight; ++y)
                    {
                        for (int32 x = 0; x < kWidth; ++x)
                        {
                            source.Set(x, y, Truncate(random.Next(), s.bytes));
                            destination.Set(x, y, Truncate(random.Next(), d.bytes));
                        }
                    }
                    // A key that some pixels carry, with other alpha bits.
                    const uint32 key = source.Get(3, 2) & s.ColorMask();
                    // Only the colour bits are replaced, so these pixels match the key while
                    // keeping their own alpha. For an 8-bit source the colour mask and key are
                    // both 0, so each pixel matches and a keyed blit must leave the destination as
                    // it was.
                    source.Set(5, 1, Truncate((source.Get(5, 1) & ~s.ColorMask()) | key, s.bytes));
                    source.Set(0, 4, Truncate((source.Get(0, 4) & ~s.ColorMask()) | key, s.bytes));

                    nHBDrawSoftRender::cBltInfo info;
                    info.sourceFormat = sourceIndex;
                    info.useKey = keyed != 0;
                    // Set for unkeyed runs too, where the renderer has to ignore it.
                    info.colorKey = key;
                    info.color = random.Next();
                    // Stretch: scale 1.5 from position 0; tiles: a 4 x 3
                    // tile at the source's top-left with random phases.
                    const bool stretched = operation >= 4 && operation < 8;
                    const bool tiled = operation >= 8;
                    // 16.16 fixed point: 0xAAAB is about 2/3 of a source pixel per destination
                    // pixel, and 0x5555 is about 1/3, the centre of the first one. Column 44
                    // samples column 29, inside the source.
                    info.stepX = info.stepY = 0xAAAB;
                    info.startX = info.startY = 0x5555;
                    if (tiled)
                    {
                        // For tiles the start is a phase in whole pixels, below the tile's size,
                        // and not a fixed-point position.
                        info.startX = int32(random.Below(4));
                        info.startY = int32(random.Below(3));
                    }
                    cHBBufferSurfaceDesc from = source.Desc();
                    if (tiled)
                    {
                        // Only the described size shrinks. The surface around the tile still holds
                        // other random pixels, so reading past the tile shows up as a mismatch.
                        from.width = 4;
                        from.height = 3;
                    }
                    std::vector<unsigned int> spans;
                    for (uint32 y = 0; y < uint32(kHeight); ++y)
                    {
                        const uint32 x0 = random.Below(kWidth);
                        // The end is exclusive and may equal the start, so empty spans occur as
                        // well as spans reaching the right edge.
                        const uint32 x1 = x0 + random.Below(uint32(kWidth) - x0 + 1);
                        // A span is two words, start and end, each with y in the high 16 bits and
                        // x in the low 16.
                        spans.insert(spans.end(), {y << 16 | x0, y << 16 | x1});
                    }
                    // Keeps the pixels from before the blit, which blending needs as input and
                    // which skipped pixels must still equal.
                    const cTestSurface before = destination;
                    auto to = destination.Desc();
                    renderer->RenderBlt(spans.data(), uint32(spans.size() / 2), to, from, info, operation);

                    for (int32 y = 0; y < kHeight; ++y)
                    {
                        const uint32 x0 = spans[2 * y] & 0xFFFF;
                        const uint32 x1 = spans[2 * y + 1] & 0xFFFF;
                        // Walks the whole row, not just the span, so writes outside the span are
                        // caught too.
                        for (int32 x = 0; x < kWidth; ++x)
                        {
                            const uint32 old = before.Get(x, y);
                            uint32 expected = old;
                            if (uint32(x) >= x0 && uint32(x) < x1)
                            {
                                int32 sx = x, sy = y;
                                if (stretched)
                                {
                                    // The same steps as in the info above: columns 0, 1, 2, 3
                                    // sample 0, 1, 1, 2.
                                    sx = int32((0x5555u + 0xAAABu * uint32(x)) >> 16);
                                    sy = int32((0x5555u + 0xAAABu * uint32(y)) >> 16);
                                }
                                else if (tiled)
                                {
                                    // With a phase of 3, columns 0, 1, 2 read tile columns 3, 0,
                                    // 1.
                                    sx = (info.startX + x) % 4;
                                    sy = (info.startY + y) % 3;
                                }
                                const uint32 pixel = source.Get(sx, sy);
                                if (!keyed || (pixel & s.ColorMask()) != key)
                                    expected = Model(d, s, operation % 4, info.color, old, pixel);
                            }
                            ASSERT_EQ(destination.Get(x, y), expected)
                                << "destination " << destinationIndex << " source " << sourceIndex << " key "
                                << keyed << " operation " << operation << " at " << x << "," << y;
                        }
                    }
                }
            }
        }
    }
}

// A constant-alpha blit within one row, the destination a pixel to either
// side of the source: pixel by pixel left to right, each reading what the
// one before it wrote, as the per-pixel model does.
TEST(SoftRenderModel, BlendWithinOneRowFollowsThePixelOrder)
{
    constexpr int32 kWidth = 41;
    cRandom random;
    for (int32 shift : {1, -1})
    {
        cTestSurface row(kWidth, 1, 4);
        for (int32 x = 0; x < kWidth; ++x)
            row.Set(x, 0, random.Next());
        cTestSurface expected = row;
        // Picks the first source column so that both source and destination stay in the row:
        // columns 0 to 39 go to 1 to 40, or 1 to 40 go to 0 to 39.
        const int32 first = shift > 0 ? 0 : 1;
        nHBDrawSoftRender::cBltInfo info;
        // Index of 8888 in kSources.
        info.sourceFormat = 4;
        info.color = random.Next();
        // The model updates its row in place. With shift 1, the source pixel at x is the one
        // written in the step before, so each result feeds the next; with shift -1 the sources are
        // still untouched.
        for (int32 x = first; x < first + kWidth - 1; ++x)
            expected.Set(
                x + shift, 0,
                Model(kModel8888, kModel8888, 1, info.color, expected.Get(x + shift, 0), expected.Get(x, 0)));

        cHBBufferSurfaceDesc from = row.Desc();
        // Moves the start by whole pixels of four bytes. The target then starts one pixel to
        // either side in the same memory.
        from.pixels += first * 4;
        cHBBufferSurfaceDesc to = from;
        to.pixels += shift * 4;
        const unsigned int spans[] = {0, kWidth - 1};
        RendererFor(4)->RenderBlt(spans, 1, to, from, info, 1);
        EXPECT_EQ(row.Bytes(), expected.Bytes()) << "shift " << shift;
    }
}

TEST(SoftRenderModel, EveryRectangleCopyAgreesWithTheChannelModel)
{
    // The table's order: x555, 565, 1555, 4444, x888, 8888.
    const cModelFormat formats[] = {kModelX555, kModel565, kModel1555, kModel4444, kModelX888, kModel8888};
    cRandom random;
    for (uint32 to = 0; to < 6; ++to)
    {
        for (uint32 from = 0; from < 6; ++from)
        {
            for (uint32 keyed = 0; keyed < 2; ++keyed)
            {
                const cModelFormat& d = formats[to];
                const cModelFormat& s = formats[from];
                cTestSurface source(5, 4, s.bytes);
                cTestSurface destination(5, 4, d.bytes);
                for (int32 y = 0; y < 4; ++y)
                {
                    for (int32 x = 0; x < 5; ++x)
                    {
                        source.Set(x, y, Truncate(random.Next(), s.bytes));
                        destination.Set(x, y, Truncate(random.Next(), d.bytes));
                    }
                }
                const uint32 key = source.Get(1, 1) & s.ColorMask();
                // Gives the last pixel the key's colour but leaves its alpha, so the match must
                // rest on the colour bits alone.
                source.Set(4, 3, Truncate((source.Get(4, 3) & ~s.ColorMask()) | key, s.bytes));
                nHBDrawSoftRender::cBltInfo info;
                info.colorKey = key;
                const cTestSurface before = destination;
                // Here the table's third index chooses keying, so useKey is not set.
                gTexConvVector[to][from][keyed](5, 4, destination.Desc(), source.Desc(), info);
                for (int32 y = 0; y < 4; ++y)
                {
                    for (int32 x = 0; x < 5; ++x)
                    {
                        const uint32 pixel = source.Get(x, y);
                        uint32 s8[4];
                        for (int channel = 0; channel < 4; ++channel)
                            s8[channel] = Read8(s, pixel, channel);
                        const bool skipped = keyed && (pixel & s.ColorMask()) == key;
                        // An unkeyed pixel is widened and narrowed again, and a source without
                        // alpha arrives opaque: x555 to 1555 sets the top bit.
                        ASSERT_EQ(destination.Get(x, y), skipped ? before.Get(x, y) : Assemble(d, s8))
                            << to << " from " << from << " key " << keyed << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}
// Destination 0 is left out because an alpha-only format has no blend width for BlendModel.
TEST(SoftRenderModel, AlphaFillsAgreeWithTheChannelModel)
{
    cRandom random;
    for (int destinationIndex = 1; destinationIndex < 5; ++destinationIndex)
    {
        const cModelFormat& d = kDestinations[destinationIndex];
        const auto renderer = RendererFor(destinationIndex);
        for (int round = 0; round < 200; ++round)
        {
            cTestSurface surface(4, 1, d.bytes);
            for (int32 x = 0; x < 4; ++x)
                surface.Set(x, 0, Truncate(random.Next(), d.bytes));
            const cTestSurface before = surface;
            // The fill colour is already in the destination's format, so its channels are taken by
            // mask, without widening.
            const uint32 native = Truncate(random.Next(), d.bytes);
            const uint32 alpha = random.Below(256);
            // The weight out of 2^k that each format derives from alpha.
            const uint32 weight = d.blendBits == 8   ? alpha + (alpha >> 7)
                                  : d.blendBits == 5 ? (alpha * 0x818180u) >> 26
                                                     : ((alpha >> 3) + 1) >> 1;
            uint32 colour[4];
            for (int channel = 1; channel < 4; ++channel)
                colour[channel] = Get(native, MaskOf(d, channel));
            const unsigned int spans[] = {0, 4};
            auto desc = surface.Desc();
            // The alpha is passed in the top byte of the last argument.
            renderer->RenderAlpha(spans, 1, desc, native, alpha << 24);
            for (int32 x = 0; x < 4; ++x)
                ASSERT_EQ(surface.Get(x, 0), BlendModel(d, before.Get(x, 0), colour, int32(weight)))
                    << destinationIndex << " alpha " << alpha;
        }
    }
}
} // namespace
