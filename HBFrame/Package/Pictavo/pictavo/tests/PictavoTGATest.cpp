/*
 * Decodes TGA files assembled byte by byte and compares the pixels and palette with values worked
 * out by hand, then round-trips records through the encoder. Header supplies the fixed part and
 * Joined appends the colour map or pixel data, so each test controls exactly what the codec reads.
 * Decoded rows are expected top row first, whatever order the file uses.
 */
#include "HBFrame/Package/Pictavo/pictavo/PictavoTable.h"
#include "HBFrame/Package/Pictavo/pictavo/tests/PictavoTestStream.h"

#include <gtest/gtest.h>

namespace
{
std::vector<uint8> Header(uint8 type, uint16 width, uint16 height, uint8 depth, uint8 descriptor,
                          uint8 mapType = 0, uint16 mapFirst = 0, uint16 mapLength = 0,
                          uint8 mapEntrySize = 0)
{
    // The header is 18 bytes with 16-bit fields low byte first. The leading zero means no ID
    // field, so a colour map or pixel data may follow at byte 18. The four zeros after
    // mapEntrySize are the image origin.
    return {0,
            mapType,
            type,
            uint8(mapFirst),
            uint8(mapFirst >> 8),
            uint8(mapLength),
            uint8(mapLength >> 8),
            mapEntrySize,
            0,
            0,
            0,
            0,
            uint8(width),
            uint8(width >> 8),
            uint8(height),
            uint8(height >> 8),
            depth,
            descriptor};
}

std::vector<uint8> Joined(std::vector<uint8> a, const std::vector<uint8>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

TEST(PictavoTGA, RunPacketPastItsRowLeavesTheNextRowAlone)
{
    // Grey, run-length, 3 wide, 2 high, bottom-up: the first row's run of 5
    // is cut at 3, the second row starts with its own packets.
    const std::vector<uint8> data = {0x84, 9, 0x02, 1, 2, 3};
    // Packet 0x84 repeats the value 9 five times, and 0x02 copies three literal values. If the two
    // surplus nines spilled over, the second row would start with them. The file's first row is
    // the bottom one, so the nines come last in the result.
    const sDecodedFrame frame = DecodeWith(kPictavoTGA, Joined(Header(11, 3, 2, 8, 0), data));
    ASSERT_TRUE(frame.ok);
    EXPECT_EQ(frame.pixels, (std::vector<uint8>{1, 2, 3, 9, 9, 9}));
    EXPECT_EQ(frame.info.compression, 1);
}

TEST(PictavoTGA, TopDownAndMirroredRows)
{
    const std::vector<uint8> data = {1, 2, 3, 4};
    // Descriptor bit 0x20 puts the top row first, and 0x10 also stores each row right to left, so
    // 1, 2 becomes 2, 1 while the row order stays.
    EXPECT_EQ(DecodeWith(kPictavoTGA, Joined(Header(3, 2, 2, 8, 0x20), data)).pixels,
              (std::vector<uint8>{1, 2, 3, 4}));
    EXPECT_EQ(DecodeWith(kPictavoTGA, Joined(Header(3, 2, 2, 8, 0x30), data)).pixels,
              (std::vector<uint8>{2, 1, 4, 3}));
}

TEST(PictavoTGA, ColourMapEntriesPastIndex255AreDropped)
{
    std::vector<uint8> map;
    for (int i = 0; i < 4; ++i)
        map.insert(map.end(), {uint8(i), uint8(i), uint8(i)});
    // Four entries starting at 254 would fill indices 254 to 257, but the palette ends at 255.
    // Each entry's grey equals its position in the map, so finding 0 and 1 shows that the first
    // two were kept and in the right places.
    const sDecodedFrame frame =
        DecodeWith(kPictavoTGA, Joined(Joined(Header(1, 1, 1, 8, 0, 1, 254, 4, 24), map), {0}));
    ASSERT_TRUE(frame.ok);
    EXPECT_EQ(frame.info.firstPaletteIndex, 254);
    EXPECT_EQ(frame.info.palette[254], 0xFF000000u);
    EXPECT_EQ(frame.info.palette[255], 0xFF010101u);
}

TEST(PictavoTGA, RoundTripsEachDepthWithAndWithoutPackets)
{
    // The first row is one run of three equal pixels; the second is a single pixel followed by a
    // run of two. This gives the packet writer both repeated and lone pixels, with alphas 255, 128
    // and 0.
    const std::vector<uint8> words = {1, 2, 3, 255, 1, 2, 3, 255, 1, 2, 3, 255,
                                      9, 8, 7, 128, 4, 5, 6, 0,   4, 5, 6, 0};
    for (int compression : {0, 1})
        for (int alphaBits : {8, 0})
        {
            GINFO record = MakeRecord(3, 2, 32);
            record.alphaBits = alphaBits;
            record.compression = compression;
            const sDecodedFrame frame = DecodeWith(kPictavoTGA, EncodeWith(kPictavoTGA, record, words));
            ASSERT_TRUE(frame.ok) << compression << alphaBits;
            std::vector<uint8> expected = words;
            // Without alpha bits the decoder has to return opaque pixels, whatever alpha bytes the
            // encoder was given.
            if (alphaBits == 0)
                for (size_t i = 3; i < expected.size(); i += 4)
                    expected[i] = 255;
            EXPECT_EQ(frame.pixels, expected) << compression << alphaBits;
        }
}

TEST(PictavoTGA, GreyRecordsSaveAsGreyImages)
{
    GINFO record = MakeRecord(2, 1, 8);
    record.paletteCount = 256;
    // The ramp runs backwards so that indices and greys differ: index 0 is grey 255 and index 200
    // is grey 55. Bytes 18 and 19, the first after the header, must therefore hold greys and not
    // the indices.
    for (uint32 i = 0; i < 256; ++i)
        record.palette[i] = 0xFF000000 | (255 - i) * 0x010101;
    const std::vector<uint8> tga = EncodeWith(kPictavoTGA, record, {0, 200});
    ASSERT_GE(tga.size(), 20u);
    EXPECT_EQ(tga[1], 0); // no colour map
    EXPECT_EQ(tga[2], 3);
    EXPECT_EQ(tga[18], 255);
    EXPECT_EQ(tga[19], 55);
}

TEST(PictavoTGA, RefusesUnreadableHeaders)
{
    // In order: zero width, a true-colour depth of 12, an unsupported image type, a 300-entry map
    // with only three bytes behind it, a valid header without pixels, and a file shorter than the
    // header.
    const std::vector<std::vector<uint8>> bad = {
        Header(2, 0, 1, 24, 0), Header(2, 1, 1, 12, 0),
        Header(7, 1, 1, 8, 0),  Joined(Header(1, 1, 1, 8, 0, 1, 0, 300, 24), {0, 0, 0}),
        Header(2, 4, 4, 24, 0), {0, 0, 2, 0},
    };
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_FALSE(DecodeWith(kPictavoTGA, bad[i]).ok) << i;
}
