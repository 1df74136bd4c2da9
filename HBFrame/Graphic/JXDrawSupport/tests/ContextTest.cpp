/*
 * Checks the helpers that draw through a draw context, reading the result back from the buffer the
 * context targets. Raised rectangles and outlines are compared with colours and pictures worked
 * out in the test. The blits are instead run twice, through a context and straight into a plain
 * buffer, and the two results must agree in every pixel. Where a test holds the context itself, it
 * flushes before reading pixels.
 */
#include "HBFrame/Graphic/HBDraw/cHBDrawContext.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContextAsBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContextEngine.h"
#include "HBFrame/Graphic/HBDraw/tests/DrawTestBuffer.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"

#include <gtest/gtest.h>

namespace
{
// A draw context on a fresh 8888 buffer; with no draw system running it
// draws through the software engine.
struct ContextOnBuffer
{
    explicit ContextOnBuffer(uint32 width, uint32 height) : buffer(MakeDrawBuffer(width, height))
    {
        // Both members exist by now, as their initializers run before this body.
        context->SetTarget(buffer);
    }
    // Detaches the buffer while both objects are still held by their members.
    ~ContextOnBuffer() { context->SetTarget(nullptr); }

    cJXAutoRefCount<cHBBuffer> buffer;
    cJXAutoRefCount<cHBDrawContext> context{new cHBDrawContext};
};

TEST(RaisedRect, LightsOneSideAndShadesTheOtherAroundTheBaseColour)
{
    struct Case
    {
        uint32 rgb;
        bool raised;
        uint32 topLeft;
        uint32 bottomRight;
    };
    // The bevel step is 56: 0x80 + 56 = 0xB8 and 0x80 - 56 = 0x48. In the last case 0xF0 + 56 goes
    // past 255 and stays at 0xFF, while 0x10 - 56 falls below zero and becomes 0.
    const Case cases[] = {
        {0x808080, true, 0xFFB8B8B8, 0xFF484848},
        {0x808080, false, 0xFF484848, 0xFFB8B8B8},
        // Channels clamp at both ends.
        {0xF01000, true, 0xFFFF4838, 0xFFB80000},
    };
    for (const Case& c : cases)
    {
        ContextOnBuffer target(8, 7);
        JXDrawRaisedRect(target.context, {1, 1, 7, 6}, c.rgb, c.raised, false);
        target.context->Flush();
        const cHBBuffer& pixels = *target.buffer;
        for (uint32 y = 1; y < 6; ++y)
            for (uint32 x = 1; x < 7; ++x)
            {
                // Top and left win where edges meet, so the pixels (6, 1) and (1, 5) carry the
                // first colour.
                const bool topOrLeft = y == 1 || x == 1;
                const bool bottomOrRight = !topOrLeft && (y == 5 || x == 6);
                const uint32 expected = topOrLeft       ? c.topLeft
                                        : bottomOrRight ? c.bottomRight
                                                        : 0xFF000000 | c.rgb;
                ASSERT_EQ(pixels.GetPixel(x, y), expected) << x << "," << y;
            }
        // The rectangle covers 6 x 5 pixels, so 26 of the 56 must still be zero; more drawn pixels
        // would mean it spilled over its edges.
        EXPECT_EQ(CountColor(pixels, 0), 8 * 7 - 6 * 5);
    }
}

TEST(RectangleOutline, CoversTheBorderInsideTheInclusiveRectangle)
{
    constexpr uint32 kInk = 0xFF3060A0;
    for (const uint32 thickness : {1u, 3u})
    {
        ContextOnBuffer target(12, 12);
        // A line thickness unlike either tested one shows that the bars follow the argument and
        // not the context's earlier state.
        target.context->SetLineThickness(7.0f);
        JXDrawRectangleOutline(target.context, {0, 0, 9, 9}, kInk, thickness);
        target.context->Flush();
        std::vector<std::string> expected(12, std::string(12, '.'));
        // Right and bottom 9 are included, which makes ten columns and rows; with thickness 3 the
        // far bars start at 7.
        for (uint32 y = 0; y < 10; ++y)
            for (uint32 x = 0; x < 10; ++x)
                if (x < thickness || y < thickness || x >= 10 - thickness || y >= 10 - thickness)
                    expected[y][x] = '#';
        EXPECT_EQ(Picture(*target.buffer, kInk), expected) << thickness;
    }
}

TEST(BltEdge, ThroughADrawContextDrawsWhatTheBufferFormDraws)
{
    auto source = MakeDrawBuffer(12, 12);
    for (uint32 y = 0; y < 12; ++y)
        for (uint32 x = 0; x < 12; ++x)
            source->SetPixel(x, y, 0xFF000000 | y << 8 | x);
    for (const bool centre : {true, false})
    {
        ContextOnBuffer target(14, 14);
        auto expected = MakeDrawBuffer(14, 14);
        // The frame is 12 x 10 and starts off the origin, which leaves 4 columns and 2 rows
        // between the 4 x 4 corners, so edges and centre are cut-off tiles.
        JXDrawBltEdge(target.context, source, {0, 0, 4, 4}, {1, 2, 13, 12}, centre);
        target.context->Flush();
        ASSERT_TRUE(JXDrawBltEdge(expected, source, {0, 0, 4, 4}, {1, 2, 13, 12}, centre));
        for (uint32 y = 0; y < 14; ++y)
            for (uint32 x = 0; x < 14; ++x)
                ASSERT_EQ(target.buffer->GetPixel(x, y), expected->GetPixel(x, y)) << x << "," << y;
    }
}
} // namespace

namespace
{
// A buffer face over a draw context over a fresh 8888 buffer.
struct WrappedBuffer
{
    // The same pixels are given to the context as its target and to the wrapper, so drawing on the
    // wrapper can be read back from them.
    WrappedBuffer(uint32 width, uint32 height) : pixels(MakeDrawBuffer(width, height))
    {
        context->SetTarget(pixels);
        wrapper->Init(context, pixels);
    }

    cJXAutoRefCount<cHBBuffer> pixels;
    cJXAutoRefCount<cHBDrawContext> context{new cHBDrawContext};
    cJXAutoRefCount<cHBDrawContextAsBuffer> wrapper{new cHBDrawContextAsBuffer};
};

TEST(BltThroughContext, TilesAndStretchesLikeTheBufferPathWithinTheClip)
{
    auto source = MakeDrawBuffer(12, 12);
    for (uint32 y = 0; y < 12; ++y)
        for (uint32 x = 0; x < 12; ++x)
            source->SetPixel(x, y, 0xFF000000 | y << 12 | x << 4);
    const cJXRect clip{2, 1, 15, 11};
    for (const bool stretch : {false, true})
    {
        WrappedBuffer wrapped(16, 14);
        auto plain = MakeDrawBuffer(16, 14);
        // The first target leads through the context and the second is written directly, with the
        // same arguments for both.
        cIHBBuffer* targets[] = {wrapped.wrapper->AsIHBBuffer(), plain};
        for (cIHBBuffer* target : targets)
            ASSERT_TRUE(stretch ? JXDrawBltStretch(target, source, {1, 2, 5, 6}, {0, 0, 16, 12}, &clip)
                                : JXDrawBltTiled(target, source, {1, 2, 6, 9}, {1, 0, 16, 14}, -3, 4, &clip));
        // Every source pixel is opaque, so a zero pixel was never drawn. Some must remain, or the
        // comparison would say nothing about the clip.
        EXPECT_GT(CountColor(*plain, 0), 0);
        for (uint32 y = 0; y < 14; ++y)
            for (uint32 x = 0; x < 16; ++x)
                ASSERT_EQ(wrapped.pixels->GetPixel(x, y), plain->GetPixel(x, y))
                    << (stretch ? "stretch " : "tiles ") << x << "," << y;
    }
}
} // namespace
