/*
 * Tests the pixel buffer from its clipping helpers through Init, fills, lines and copies to colour
 * conversion, keys, locks and the attached cache. MakeBuffer supplies initialised buffers and
 * Number gives their pixels distinct values. Pixels, PixelsOfColor and RectPixels then turn
 * contents and expectations into containers that compare directly. Many tests walk a table of
 * cases, and those that draw or copy make new buffers for each case so that no result leaks into
 * the next.
 */
#include "HBFrame/Graphic/HBDraw/JXBufferClipping.h"
#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

namespace
{
using tType = cHBBufferColorType::eColorType;
using tPixels = std::vector<uint32>;

// The second value is the depth in bits. It has to fit the format, or Init fails.
constexpr cHBBufferColorType kType8888{cHBBufferColorType::kColorType8888, 32};
constexpr cHBBufferColorType kType565{cHBBufferColorType::kColorType565, 16};
constexpr cHBBufferColorType kType1555{cHBBufferColorType::kColorType1555, 16};
constexpr cHBBufferColorType k555{cHBBufferColorType::kColorType555, 16};
// 888 packed into three bytes a pixel.
constexpr cHBBufferColorType kType888Packed{cHBBufferColorType::kColorType888, 24};

// Uses EXPECT because ASSERT works only in functions returning void. After a failed Init the test
// therefore goes on with a buffer that has no pixels.
cJXAutoRefCount<cHBBuffer> MakeBuffer(uint32 width, uint32 height, cHBBufferColorType type = kType8888)
{
    cJXAutoRefCount<cHBBuffer> buffer(new cHBBuffer);
    EXPECT_TRUE(buffer->Init(width, height, type));
    return buffer;
}

// Every pixel different, so that a misplaced copy shows.
void Number(cHBBuffer& buffer)
{
    for (uint32 y = 0; y < buffer.Height(); ++y)
    {
        // Pixel (2, 3) gets 3 * 100 + 2 + 1 = 303. Values stay distinct for widths up to 100 while
        // they fit the mask, and the + 1 keeps them off 0, the usual cleared value. The 16-bit
        // mask leaves bit 15 clear, so a copy that sets it can be noticed.
        for (uint32 x = 0; x < buffer.Width(); ++x)
            buffer.SetPixel(x, y, (y * 100 + x + 1) & (buffer.GetBitsPerPixel() == 16 ? 0x7FFF : 0xFFFFFF));
    }
}

// Row by row, so pixel (x, y) is at index y * width + x. Tests that patch single entries of an
// expected vector rely on this order.
tPixels Pixels(const cHBBuffer& buffer)
{
    tPixels pixels;
    for (uint32 y = 0; y < buffer.Height(); ++y)
    {
        for (uint32 x = 0; x < buffer.Width(); ++x)
            pixels.push_back(buffer.GetPixel(x, y));
    }
    return pixels;
}

// Compares whole stored values, alpha bits included, and not just the colour part.
std::set<std::pair<uint32, uint32>> PixelsOfColor(const cHBBuffer& buffer, uint32 color)
{
    std::set<std::pair<uint32, uint32>> found;
    for (uint32 y = 0; y < buffer.Height(); ++y)
    {
        for (uint32 x = 0; x < buffer.Width(); ++x)
        {
            if (buffer.GetPixel(x, y) == color)
                found.emplace(x, y);
        }
    }
    return found;
}

// Right and bottom are exclusive. The coordinates become unsigned in the set, so the rectangle
// must not reach below 0.
std::set<std::pair<uint32, uint32>> RectPixels(const cJXRect& rect)
{
    std::set<std::pair<uint32, uint32>> pixels;
    for (int32 y = rect.top; y < rect.bottom; ++y)
    {
        for (int32 x = rect.left; x < rect.right; ++x)
            pixels.emplace(x, y);
    }
    return pixels;
}

TEST(BufferClipping, MovesTheSourceEdgesWithTheDestination)
{
    struct Case
    {
        cJXRect source, destination;
        // With null, the buffer's own area is the only limit.
        const cJXRect* clip;
        bool kept;
        cJXRect clippedSource, clippedDestination;
    };
    const cJXRect clip{10, 10, 20, 20};
    // In the first case 5 destination columns lie left of the buffer, so the source's left edge
    // moves from 0 to 5. In the second, 95 to 110 is cut at 100, leaving 5 source columns. A
    // destination starting at 100 has nothing left, since the right edge is exclusive.
    const Case cases[] = {
        {{0, 0, 15, 10}, {-5, 0, 10, 10}, nullptr, true, {5, 0, 15, 10}, {0, 0, 10, 10}},
        {{0, 0, 15, 15}, {95, 90, 110, 105}, nullptr, true, {0, 0, 5, 10}, {95, 90, 100, 100}},
        {{0, 0, 10, 10}, {100, 0, 110, 10}, nullptr, false, {}, {}},
        {{0, 0, 10, 10}, {0, -10, 10, 0}, nullptr, false, {}, {}},
        {{0, 0, 30, 30}, {0, 0, 30, 30}, &clip, true, {10, 10, 20, 20}, {10, 10, 20, 20}},
        {{0, 0, 5, 5}, {30, 30, 35, 35}, &clip, false, {}, {}},
    };
    auto buffer = MakeBuffer(100, 100);
    for (const Case& c : cases)
    {
        // The clip call changes both rectangles in place, so it works on copies of the constant
        // case.
        cJXRect source = c.source;
        cJXRect destination = c.destination;
        EXPECT_EQ(GenericBufferClip(buffer, source, destination, c.clip), c.kept);
        if (c.kept)
        {
            EXPECT_EQ(source, c.clippedSource);
            EXPECT_EQ(destination, c.clippedDestination);
        }
    }
}

TEST(BufferClipping, StretchedSourcesMoveInProportion)
{
    auto buffer = MakeBuffer(100, 100);
    cJXRect source{0, 0, 10, 5};
    cJXRect destination{-10, 0, 10, 10};
    // The destination is twice as wide as the source and loses 10 of its 20 columns on the left,
    // so the source loses half of its 10: its left edge moves to 5.
    ASSERT_TRUE(GenericBufferClipStretch(buffer, source, destination, nullptr));
    EXPECT_EQ(destination, (cJXRect{0, 0, 10, 10}));
    EXPECT_EQ(source, (cJXRect{5, 0, 10, 5}));

    // A source cut to nothing keeps one pixel.
    source = {0, 0, 2, 2};
    // Cuts 50 of the 101 destination columns on the left, just under half, from a source that is
    // only two columns wide.
    destination = {-50, 0, 51, 1};
    ASSERT_TRUE(GenericBufferClipStretch(buffer, source, destination, nullptr));
    EXPECT_EQ(source.Width(), 1);

    // Nothing is cut here, so the source stays exactly as it was even though it is stretched five
    // times.
    source = {3, 3, 7, 7};
    destination = {10, 10, 30, 30};
    ASSERT_TRUE(GenericBufferClipStretch(buffer, source, destination, nullptr));
    EXPECT_EQ(source, (cJXRect{3, 3, 7, 7}));
    destination = {-30, 0, -10, 10};
    EXPECT_FALSE(GenericBufferClipStretch(buffer, source, destination, nullptr));
}

TEST(BufferClipping, LinesAreCutAtTheRectangleEdges)
{
    struct Case
    {
        int x1, y1, x2, y2;
        bool kept;
        int cx1, cy1, cx2, cy2;
    };
    // The bounds are inclusive, so lines end at 9 and not at 10. Direction survives the cut: the
    // line going from (5, 15) to (5, -15) comes back as (5, 9) to (5, 0). A line wholly on one
    // side of the rectangle is rejected.
    const Case cases[] = {
        {-5, 5, 15, 5, true, 0, 5, 9, 5},  {-5, -5, 15, 15, true, 0, 0, 9, 9},
        {5, 15, 5, -15, true, 5, 9, 5, 0}, {0, -3, 9, -1, false, 0, 0, 0, 0},
        {12, 0, 20, 9, false, 0, 0, 0, 0}, {2, 3, 4, 5, true, 2, 3, 4, 5},
    };
    for (const Case& c : cases)
    {
        int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        EXPECT_EQ(ClipLineToRect(x1, y1, x2, y2, 0, 0, 9, 9), c.kept) << c.x1 << "," << c.y1;
        if (c.kept)
        {
            EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{c.cx1, c.cy1, c.cx2, c.cy2}));
        }
    }
}

TEST(Buffer, InitRefusesZeroSidesOversizedImagesAndASecondCallWithoutAllocating)
{
    // A side may be 16384 at most. The last pair keeps both sides within that limit and is refused
    // for its total size.
    const std::pair<uint32, uint32> refused[] = {{0, 10}, {10, 0}, {16385, 1}, {1, 16385}, {8193, 8192}};
    for (const auto& [width, height] : refused)
    {
        cJXAutoRefCount<cHBBuffer> buffer(new cHBBuffer);
        EXPECT_FALSE(buffer->Init(width, height, kType8888)) << width << "x" << height;
        EXPECT_FALSE(buffer->IsReady());
        EXPECT_EQ(buffer->GetColorSurfaceBits(), nullptr);
        EXPECT_EQ(buffer->GetBufferArea(), cJXRect{});
    }

    cJXAutoRefCount<cHBBuffer> buffer(new cHBBuffer);
    ASSERT_TRUE(buffer->Init(16384, 1, kType565));
    // A second Init fails and leaves the first image alone. Only after Shutdown can the same
    // object be initialised again.
    EXPECT_FALSE(buffer->Init(2, 2, kType565));
    EXPECT_EQ(buffer->Width(), 16384u);
    buffer->Shutdown();
    EXPECT_EQ(buffer->GetColorSurfaceBits(), nullptr);
    EXPECT_TRUE(buffer->Init(2, 2, kType565));
}

TEST(Buffer, InitRefusesAColourTypeWhoseBitsDoNotFitIt)
{
    // 24 bits belong to 888 alone, and 888 may also use 32. The values 0 and 10 are no usable
    // colour types.
    const cHBBufferColorType refused[] = {
        {cHBBufferColorType::kColorType8888, 16}, {cHBBufferColorType::kColorType8888, 24},
        {cHBBufferColorType::kColorType888, 16},  {cHBBufferColorType::kColorType565, 32},
        {cHBBufferColorType::kColorType4444, 8},  {cHBBufferColorType::kColorType8Bit, 16},
        {cHBBufferColorType::eColorType(0), 16},  {cHBBufferColorType::eColorType(10), 32},
    };
    for (const cHBBufferColorType& type : refused)
    {
        cJXAutoRefCount<cHBBuffer> buffer(new cHBBuffer);
        EXPECT_FALSE(buffer->Init(4, 4, type)) << type.type << " with " << type.bitsPerPixel << " bits";
        EXPECT_EQ(buffer->GetColorSurfaceBits(), nullptr);
    }
    const cHBBufferColorType accepted[] = {kType888Packed,
                                           {cHBBufferColorType::kColorType888, 32},
                                           kType565,
                                           {cHBBufferColorType::kColorTypeScreen, 0}};
    for (const cHBBufferColorType& type : accepted)
    {
        auto buffer = MakeBuffer(4, 4, type);
        // Reads the type back from the buffer, because Init replaces a screen type, given here
        // with 0 bits, by a real format.
        EXPECT_EQ(buffer->GetBytesPerPixel(), buffer->GetColorType().BytesPerPixel());
        // At four pixels a row every accepted format already fills a multiple of four bytes (4 * 3
        // = 12), so no padding enters the sum.
        EXPECT_EQ(buffer->GetMemoryUsage(), buffer->GetBytesPerPixel() * 16);
    }
}

TEST(Buffer, ScreenColourTypesBecome565WithoutAGraphicSystem)
{
    for (tType type : {cHBBufferColorType::kColorTypeScreen, cHBBufferColorType::kColorTypeScreen16})
    {
        auto buffer = MakeBuffer(4, 4, {type, 16});
        EXPECT_EQ(buffer->GetColorType(), kType565);
    }
    // A type that already names a real format is kept as given.
    auto kept = MakeBuffer(4, 4, kType1555);
    EXPECT_EQ(kept->GetColorType(), kType1555);
}

TEST(Buffer, RowsArePaddedToFourBytes)
{
    struct Case
    {
        cHBBufferColorType type;
        uint32 width;
        uint32 stride;
    };
    // 11 pixels of 2 bytes take 22 bytes and are padded to 24; 5 packed pixels of 3 bytes take 15
    // and become 16. Code that steps from row to row must use the stride, not width times pixel
    // size.
    const Case cases[] = {
        {kType565, 10, 20}, {kType565, 11, 24},      {{cHBBufferColorType::kColorType8Bit, 8}, 5, 8},
        {kType8888, 3, 12}, {kType888Packed, 5, 16},
    };
    for (const Case& c : cases)
    {
        auto buffer = MakeBuffer(c.width, 2, c.type);
        EXPECT_EQ(buffer->GetColorSurfaceStride(), c.stride) << c.type.bitsPerPixel << " bits, " << c.width;
    }
}

TEST(Buffer, FillClipsAndWritesWholePixels)
{
    struct Case
    {
        cHBBufferColorType type;
        uint32 color;
        uint32 stored;
    };
    // A colour wider than the pixel loses its upper bytes: 0x1234 is stored as 0x34 in 8 bits, and
    // the packed format drops the leading 0xAA.
    const Case cases[] = {
        {{cHBBufferColorType::kColorType8Bit, 8}, 0x1234, 0x34},
        {kType565, 0xABCD1234, 0x1234},
        {kType8888, 0xAABBCCDD, 0xAABBCCDD},
        {kType888Packed, 0xAABBCCDD, 0xBBCCDD},
    };
    for (const Case& c : cases)
    {
        auto buffer = MakeBuffer(8, 4, c.type);
        // Clears the buffer first, so that pixels outside the later fill read as a known 0.
        buffer->Fill(0, nullptr);
        const uint32 changes = buffer->GetChangeCounter();
        // The rectangle sticks out on the left and at the bottom. On the 8 by 4 buffer it shrinks
        // to {0, 1, 3, 4}, and the whole fill counts as one change.
        ASSERT_TRUE(buffer->Fill(c.color, cJXRect{-2, 1, 3, 9}, nullptr));
        EXPECT_EQ(PixelsOfColor(*buffer, c.stored), RectPixels({0, 1, 3, 4}));
        EXPECT_EQ(buffer->GetChangeCounter(), changes + 1);

        // Leaves only pixel (1, 0), in a row the first fill did not touch, so its neighbour must
        // still be 0.
        cJXRect clip{1, 0, 2, 1};
        ASSERT_TRUE(buffer->Fill(c.color, 0, 0, 8, 4, &clip));
        EXPECT_EQ(buffer->GetPixel(1, 0), c.stored);
        EXPECT_EQ(buffer->GetPixel(2, 0), 0u);
        // Column 8 is just past the last one, so nothing remains after clipping and Fill reports
        // false.
        EXPECT_FALSE(buffer->Fill(c.color, cJXRect{8, 0, 10, 4}, nullptr));
    }

    auto released = MakeBuffer(4, 4);
    released->Shutdown();
    EXPECT_FALSE(released->Fill(1, nullptr));
}

TEST(Buffer, DrawsLinesPixelByPixelAndThickLinesAsBlocks)
{
    auto buffer = MakeBuffer(10, 10);
    buffer->Fill(0, nullptr);
    // The line falls 2 rows over 5 columns, and each row is rounded to the nearest: column 2 gives
    // 0.8 and so row 1, column 4 gives 1.6 and so row 2.
    ASSERT_TRUE(buffer->DrawLine(0, 0, 5, 2, 7, 1));
    EXPECT_EQ(PixelsOfColor(*buffer, 7),
              (std::set<std::pair<uint32, uint32>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));

    buffer->Fill(0, nullptr);
    // Thickness grows downwards from a horizontal line and, in the next case, to the right of a
    // vertical one. It does not lengthen the line, and both cases are drawn from the far end
    // backwards.
    ASSERT_TRUE(buffer->DrawLine(6, 4, 2, 4, 7, 3));
    EXPECT_EQ(PixelsOfColor(*buffer, 7), RectPixels({2, 4, 7, 7}));
    buffer->Fill(0, nullptr);
    ASSERT_TRUE(buffer->DrawLine(3, 5, 3, 1, 7, 2));
    EXPECT_EQ(PixelsOfColor(*buffer, 7), RectPixels({3, 1, 5, 6}));

    // A thick line growing leftwards has its blocks cut at the buffer's edge.
    buffer->Fill(0, nullptr);
    ASSERT_TRUE(buffer->DrawLine(6, 0, 0, 6, 7, 4));
    const auto drawn = PixelsOfColor(*buffer, 7);
    // The block at (6, 0) covers columns 3 to 6 and the one at (0, 6) covers rows 6 to 9. The
    // latter would also reach columns below 0, which are cut off.
    EXPECT_TRUE(drawn.count({0, 9}));
    EXPECT_TRUE(drawn.count({3, 0}));
    EXPECT_TRUE(drawn.count({6, 0}));
    EXPECT_FALSE(drawn.count({7, 0}));

    buffer->Fill(0, nullptr);
    // A line wholly outside still returns true, whereas Fill returns false when nothing is left to
    // draw.
    EXPECT_TRUE(buffer->DrawLine(-5, -5, -1, -9, 7, 1));
    EXPECT_TRUE(PixelsOfColor(*buffer, 7).empty());
}

TEST(BufferBlt, CopiesTheSourceSizeToTheClippedCorner)
{
    auto source = MakeBuffer(10, 10);
    Number(*source);
    auto destination = MakeBuffer(20, 20);
    destination->Fill(0, nullptr);
    // Only the left and top of the destination rectangle count; the size comes from the source, so
    // the zeros for right and bottom do no harm.
    ASSERT_TRUE(destination->Blt(source, {0, 0, 10, 10}, {-3, 5, 0, 0}, nullptr));
    for (uint32 y = 0; y < 20; ++y)
    {
        for (uint32 x = 0; x < 20; ++x)
        {
            // Three of the ten columns fall off the left edge, which leaves 7, and the first one
            // shown is source column 3.
            const bool copied = x < 7 && y >= 5 && y < 15;
            EXPECT_EQ(destination->GetPixel(x, y), copied ? source->GetPixel(x + 3, y - 5) : 0u)
                << x << "," << y;
        }
    }
}

TEST(BufferBlt, CutsTheSourceToItsBufferAndMovesTheDestinationAlong)
{
    auto source = MakeBuffer(4, 4);
    Number(*source);
    auto destination = MakeBuffer(20, 20);
    destination->Fill(0, nullptr);
    // The source starts two pixels before its buffer, so the cut moves the corner from 10 to 12
    // and a 4 by 4 block is copied.
    ASSERT_TRUE(destination->Blt(source, {-2, -2, 5, 5}, {10, 10, 0, 0}, nullptr));
    EXPECT_EQ(destination->GetPixel(12, 12), source->GetPixel(0, 0));
    EXPECT_EQ(destination->GetPixel(15, 15), source->GetPixel(3, 3));
    // Counting zeros works because Number never stores 0 in a buffer this small.
    EXPECT_EQ(PixelsOfColor(*destination, 0).size(), 400u - 16u);
    EXPECT_FALSE(destination->Blt(source, {4, 0, 8, 4}, {0, 0, 0, 0}, nullptr));
}

TEST(BufferBlt, ExtremeRectanglesCopyOnlyWhatLiesInsideBothBuffers)
{
    const cJXRect whole{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    // The true width is 2^32 - 1, so Width stops at the largest int, and the reversed rectangle
    // stops at the smallest.
    EXPECT_EQ(whole.Width(), INT32_MAX);
    EXPECT_EQ((cJXRect{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}).Height(), INT32_MIN);

    auto source = MakeBuffer(4, 4);
    Number(*source);
    struct Case
    {
        cJXRect from;
        int32 toLeft, toTop;
        bool copied;
    };
    // These corners and sizes would overflow if they were simply added as ints. In the last case
    // two columns and one row lie outside the source, so the corner moves to (2, 1).
    const Case cases[] = {
        // The source cut to its buffer moves the corner by 2^31: out of reach.
        {whole, 0, 0, false},
        {{0, 0, INT32_MAX, INT32_MAX}, INT32_MAX, INT32_MAX, false},
        {{0, 0, INT32_MAX, INT32_MAX}, -2, -1, true},
        {{-2, -1, 4, 4}, INT32_MIN, INT32_MIN, false},
        {{-2, -1, INT32_MAX, 4}, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        auto destination = MakeBuffer(6, 6);
        destination->Fill(0, nullptr);
        EXPECT_EQ(destination->Blt(source, c.from, {c.toLeft, c.toTop, 0, 0}, nullptr), c.copied)
            << c.toLeft << "," << c.toTop;
    }
    // The source's pixel (2, 1) lands at the corner.
    auto destination = MakeBuffer(6, 6);
    ASSERT_TRUE(destination->Blt(source, {0, 0, INT32_MAX, INT32_MAX}, {-2, -1, 0, 0}, nullptr));
    EXPECT_EQ(destination->GetPixel(0, 0), source->GetPixel(2, 1));
    ASSERT_TRUE(destination->Blt(source, {-2, -1, INT32_MAX, 4}, {0, 0, 0, 0}, nullptr));
    EXPECT_EQ(destination->GetPixel(2, 1), source->GetPixel(0, 0));
}

TEST(BufferBlt, RefusesColourTypesTheBlittersDoNotCover)
{
    const cHBBufferColorType alphaOnly{cHBBufferColorType::kColorType8Bit, 8};
    auto bytes = MakeBuffer(4, 4, alphaOnly);
    auto wide = MakeBuffer(4, 4, kType565);
    wide->Fill(0x1111, nullptr);
    bytes->Fill(0x22, nullptr);
    // The 8-bit format has no rectangle copy in either direction. Both calls must fail before they
    // write a pixel, which the two counts check.
    EXPECT_FALSE(wide->Blt(bytes, {0, 0, 4, 4}, {0, 0, 0, 0}, nullptr));
    EXPECT_FALSE(bytes->Blt(wide, {0, 0, 4, 4}, {0, 0, 0, 0}, nullptr));
    EXPECT_EQ(PixelsOfColor(*wide, 0x1111).size(), 16u);
    EXPECT_EQ(PixelsOfColor(*bytes, 0x22).size(), 16u);
}

TEST(BufferBlt, SelfBlitsCopyOverlappingRectanglesExactly)
{
    struct Case
    {
        cHBBufferColorType type;
        int32 dx, dy;
    };
    // Source and destination overlap, so the copy order matters. Moving right by 1 from left to
    // right would overwrite column 4 before it is read for column 5. The shifts therefore cover
    // both directions on each axis, for moved rows as well as for converted pixels.
    const Case cases[] = {
        {kType8888, 0, -1},
        {kType8888, 0, 1},
        {kType8888, -1, 0},
        {kType8888, 1, 0},
        {kType8888, 3, 0},
        {kType8888, -3, 0},
        {kType8888, 2, 2},
        {kType8888, -2, -1},
        {kType565, 1, 0},
        {kType565, 0, 1},
        // x555 converts pixel by pixel (bit 15 is set) instead of moving rows.
        {k555, 1, 0},
        {k555, 3, 0},
        {k555, -2, 0},
        {k555, 1, 1},
        {k555, -1, 2},
        {kType888Packed, 1, 0},
        {kType888Packed, -3, 0},
        {kType888Packed, 0, 1},
        {kType888Packed, 2, 2},
        {kType888Packed, -2, -1},
    };
    // Leaves three pixels free on each side, so the largest shift, 3, still ends inside the 12 by
    // 12 buffer.
    const cJXRect from{3, 3, 9, 9};
    for (const Case& c : cases)
    {
        auto buffer = MakeBuffer(12, 12, c.type);
        Number(*buffer);
        tPixels expected = Pixels(*buffer);
        // The expected result reads from this untouched copy; reading from the vector being
        // written would repeat the very overlap error under test.
        const tPixels before = expected;
        for (int32 y = from.top; y < from.bottom; ++y)
        {
            for (int32 x = from.left; x < from.right; ++x)
                expected[(y + c.dy) * 12 + x + c.dx] = before[y * 12 + x] | (c.type == k555 ? 0x8000 : 0);
        }
        ASSERT_TRUE(buffer->Blt(buffer, from, {from.left + c.dx, from.top + c.dy, 0, 0}, nullptr));
        EXPECT_EQ(Pixels(*buffer), expected) << c.dx << "," << c.dy << " at " << c.type.bitsPerPixel;
    }
}

TEST(BufferBlt, LeavesPixelsUnderTheSourcesMaskedKey)
{
    auto source = MakeBuffer(4, 1, kType1555);
    const uint32 pixels[] = {0x001F, 0x801F, 0x03E0, 0x7C00};
    for (uint32 x = 0; x < 4; ++x)
        source->SetPixel(x, 0, pixels[x]);
    // Bit 15 is not part of the key, so 0x801F also hides 0x001F. The other two pixels are copied
    // with their values unchanged.
    source->SetTransparency(0x801F);
    auto destination = MakeBuffer(4, 1, kType1555);
    destination->Fill(0x1111, nullptr);
    ASSERT_TRUE(destination->Blt(source, {0, 0, 4, 1}, {0, 0, 0, 0}, nullptr));
    EXPECT_EQ(Pixels(*destination), (tPixels{0x1111, 0x1111, 0x03E0, 0x7C00}));
}

TEST(BufferBlt, ConvertsToAndFromThreeBytePixels)
{
    struct Case
    {
        cHBBufferColorType from;
        uint32 pixel;
        cHBBufferColorType to;
        uint32 expected;
    };
    // Going up to 8888 fills in alpha 0xFF, and going down drops it. A full five-bit channel, 31,
    // widens to 255, so blue 0x001F becomes 0x0000FF.
    const Case cases[] = {
        {kType8888, 0xFF123456, kType888Packed, 0x123456},
        {kType888Packed, 0x123456, kType8888, 0xFF123456},
        {kType888Packed, 0xFF0000, kType565, 0xF800},
        {kType565, 0x001F, kType888Packed, 0x0000FF},
        {kType888Packed, 0xABCDEF, kType888Packed, 0xABCDEF},
    };
    for (const Case& c : cases)
    {
        auto source = MakeBuffer(5, 3, c.from);
        source->Fill(c.pixel, nullptr);
        // A key on one column that no other pixel has.
        source->SetPixel(0, 1, 0);
        source->SetTransparency(0);
        auto destination = MakeBuffer(7, 3, c.to);
        destination->Fill(0x1, nullptr);
        ASSERT_TRUE(destination->Blt(source, {0, 0, 5, 3}, {2, 0, 0, 0}, nullptr));
        // Starts with the converted colour everywhere, then restores the background in columns 0
        // and 1, left of the copy, and at (2, 1), where the keyed source pixel (0, 1) would have
        // landed.
        tPixels expected(7 * 3, c.expected);
        for (uint32 y = 0; y < 3; ++y)
            expected[y * 7] = expected[y * 7 + 1] = 0x1;
        expected[1 * 7 + 2] = 0x1;
        EXPECT_EQ(Pixels(*destination), expected) << c.from.bitsPerPixel << " to " << c.to.bitsPerPixel;
    }
}

TEST(Buffer, ConvertsColoursToAndFromEachPixelFormat)
{
    struct Case
    {
        tType type;
        uint32 rgb;
        uint32 rgba;
    };
    // (0x12, 0x34, 0x56), opaque and with alpha 0x40.
    const Case cases[] = {
        {cHBBufferColorType::kColorType555, 0x88CA, 0x08CA},
        {cHBBufferColorType::kColorType1555, 0x88CA, 0x08CA},
        {cHBBufferColorType::kColorType565, 0x11AA, 0x11AA},
        {cHBBufferColorType::kColorType4444, 0xF135, 0x4135},
        {cHBBufferColorType::kColorType888, 0xFF123456, 0x40123456},
        {cHBBufferColorType::kColorType8888, 0xFF123456, 0x40123456},
        {cHBBufferColorType::kColorType8Bit, 0, 0},
    };
    for (const Case& c : cases)
    {
        auto buffer = MakeBuffer(1, 1, ColorTypeWithDepth(c.type));
        // In 1555 the top five bits of the channels are 2, 6 and 10, packed as 0x0800 + 0x00C0 +
        // 0x000A = 0x08CA. Opaque alpha adds 0x8000.
        EXPECT_EQ(buffer->ConvertRGBValueToNative(0x12, 0x34, 0x56), c.rgb) << c.type;
        // Alpha 0x40 leaves the single bit of 1555 clear and becomes 4 in 4444, while 565 has no
        // room for it and gives the same value as before.
        EXPECT_EQ(buffer->ConvertRGBAValueToNative(0x12, 0x34, 0x56, 0x40), c.rgba) << c.type;
    }

    struct Back
    {
        tType type;
        uint32 native;
        uint8 red, green, blue, alpha;
    };
    // Short channels widen by repeating their top bits: in 565 a red of 16 gives 128 + 4 = 132 and
    // a green of 32 gives 128 + 2 = 130. Alpha in 4444 differs from the colours, as 14 gives 14 *
    // 16 = 224 but 15 gives 255. A 565 pixel reads as opaque.
    const Back backs[] = {
        {cHBBufferColorType::kColorType4444, 0xE123, 0x11, 0x22, 0x33, 224},
        {cHBBufferColorType::kColorType4444, 0xF123, 0x11, 0x22, 0x33, 255},
        {cHBBufferColorType::kColorType1555, 0x801F, 0, 0, 255, 255},
        {cHBBufferColorType::kColorType555, 0x7C00, 255, 0, 0, 0},
        {cHBBufferColorType::kColorType565, 0x8410, 132, 130, 132, 255},
        {cHBBufferColorType::kColorType888, 0x00ABCDEF, 0xAB, 0xCD, 0xEF, 0},
    };
    for (const Back& b : backs)
    {
        auto buffer = MakeBuffer(1, 1, ColorTypeWithDepth(b.type));
        uint8 red, green, blue, alpha;
        // Stops the test on failure, since the four outputs have no value until the call succeeds.
        ASSERT_TRUE(buffer->ConvertNativeValueToRGBA(b.native, red, green, blue, alpha));
        // As ints the channels are printed as numbers on a mismatch, not as characters.
        EXPECT_EQ((std::vector<int>{red, green, blue, alpha}),
                  (std::vector<int>{b.red, b.green, b.blue, b.alpha}))
            << std::hex << b.native;
    }
    auto alphaOnly = MakeBuffer(1, 1, {cHBBufferColorType::kColorType8Bit, 8});
    uint8 red, green, blue;
    EXPECT_FALSE(alphaOnly->ConvertNativeValueToRGB(0x12, red, green, blue));
}

TEST(Buffer, ColourKeysCompareColourBitsOnly)
{
    auto buffer = MakeBuffer(3, 1, kType1555);
    buffer->SetPixel(0, 0, 0x001F);
    buffer->SetPixel(1, 0, 0x801F);
    buffer->SetPixel(2, 0, 0x001E);
    uint32 key = 0;
    // Without a key the call returns false, so a caller has to check the result before using the
    // colour.
    EXPECT_FALSE(buffer->GetTransparentColor(key));
    buffer->SetTransparency(0x001F);
    // Pixels 0 and 1 differ only in bit 15, which the comparison ignores, so both match the key.
    EXPECT_TRUE(buffer->IsPixelTransparent(0, 0));
    EXPECT_TRUE(buffer->IsPixelTransparent(1, 0));
    EXPECT_FALSE(buffer->IsPixelTransparent(2, 0));
    // Column 3 is outside the three-pixel buffer and counts as not transparent.
    EXPECT_FALSE(buffer->IsPixelTransparent(3, 0));
    buffer->RemoveTransparency();
    EXPECT_FALSE(buffer->GetTransparency());
    EXPECT_FALSE(buffer->GetTransparentColor(key));
    EXPECT_FALSE(buffer->IsPixelTransparent(0, 0));
}

TEST(Buffer, ShadeColourOfOpaqueWhiteReadsAsNone)
{
    // No Init is needed, because the shade colour does not depend on the pixels. A new buffer
    // starts without a shade, and setting opaque white returns it to that state.
    cHBBuffer buffer;
    uint8 red, green, blue, alpha;
    EXPECT_FALSE(buffer.GetShadeColor(red, green, blue, alpha));
    buffer.SetShadeColor(1, 2, 3, 4);
    ASSERT_TRUE(buffer.GetShadeColor(red, green, blue, alpha));
    EXPECT_EQ((std::vector<int>{red, green, blue, alpha}), (std::vector<int>{1, 2, 3, 4}));
    buffer.SetShadeColor(255, 255, 255, 255);
    EXPECT_FALSE(buffer.GetShadeColor(red, green, blue, alpha));
}

TEST(Buffer, LocksNeedPixelsAndWriteLocksCountAChange)
{
    cJXAutoRefCount<cHBBuffer> buffer(new cHBBuffer);
    EXPECT_FALSE(buffer->Lock(cIHBBuffer::kLockWrite));
    ASSERT_TRUE(buffer->Init(2, 2, kType8888));
    const uint32 changes = buffer->GetChangeCounter();
    // Two flags in one Lock still count as a single change, and Unlock is given the same flags.
    ASSERT_TRUE(buffer->Lock(cIHBBuffer::kLockWrite | cIHBBuffer::kLockBlitTarget));
    EXPECT_TRUE(buffer->IsLocked());
    EXPECT_EQ(buffer->GetChangeCounter(), changes + 1);
    buffer->Unlock(cIHBBuffer::kLockWrite | cIHBBuffer::kLockBlitTarget);
    EXPECT_FALSE(buffer->IsLocked());
    // A lock that only reads leaves the counter alone, so the counter tells whether the pixels may
    // have changed.
    ASSERT_TRUE(buffer->Lock(cIHBBuffer::kLockStretchSource));
    buffer->Unlock(cIHBBuffer::kLockStretchSource);
    EXPECT_EQ(buffer->GetChangeCounter(), changes + 1);
}

class cFakeCache : public cIHBBufferHardwareCache, public cJXUnknown
{
public:
    explicit cFakeCache(bool accept) : mbAccept(accept) {}
    bool QueryInterface(uint32 iid, void** out) override { return cJXUnknown::QueryInterface(iid, out); }
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }
    bool Init(cIHBBuffer* buffer) override
    {
        // Stored before the answer is given, so a refusing cache records the buffer too. It takes
        // no reference, and the pointer is only good while the buffer lives.
        mpBuffer = buffer;
        return mbAccept;
    }
    void Shutdown() override {}
    bool InitCache(uint32) override { return true; }
    void ShutdownCache() override {}
    bool IsDirty() override { return false; }
    void Invalidate() override { ++mInvalidations; }
    bool IsAllocated() override { return false; }
    bool Refresh(uint32) override { return true; }
    uint32 GetLastAccess() override { return 0; }

    bool mbAccept;
    cIHBBuffer* mpBuffer = nullptr;
    int mInvalidations = 0;
};

TEST(Buffer, KeepsAHardwareCacheItsInitAcceptsAndTellsItOfKeyChanges)
{
    cJXAutoRefCount<cFakeCache> refusing(new cFakeCache(false));
    cJXAutoRefCount<cFakeCache> accepting(new cFakeCache(true));
    {
        // The inner block ends the buffer's life before the last check, which shows that the
        // buffer gives up its reference to the cache.
        auto buffer = MakeBuffer(2, 2);
        EXPECT_FALSE(buffer->SetHardwareCache(refusing));
        EXPECT_EQ(buffer->GetHardwareCache(), nullptr);
        ASSERT_TRUE(buffer->SetHardwareCache(accepting));
        EXPECT_EQ(buffer->GetHardwareCache(), accepting);
        EXPECT_EQ(accepting->mpBuffer, static_cast<cIHBBuffer*>(buffer));
        buffer->SetTransparency(1);
        buffer->RemoveTransparency();
        // One call for setting the key and one for removing it, as either changes what a cached
        // copy should show.
        EXPECT_EQ(accepting->mInvalidations, 2);
        // One reference belongs to the local pointer and one to the buffer.
        EXPECT_EQ(accepting->RefCount(), 2u);
    }
    EXPECT_EQ(accepting->RefCount(), 1u);
}
} // namespace
