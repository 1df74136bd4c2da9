/*
 * Checks the BMP codec from both sides: hand-built files go through the decoder, and encoded
 * records are inspected byte by byte and decoded again. Bitmap lays out a file field by field so
 * that a test can give it odd depths, masks, sizes or palettes. The decoded pixels are compared as
 * bytes in blue, green, red, alpha order.
 */
#include "HBFrame/Package/Pictavo/pictavo/PictavoByteOutput.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoTable.h"
#include "HBFrame/Package/Pictavo/pictavo/tests/PictavoTestStream.h"

#include <gtest/gtest.h>

namespace
{
// A bitmap with a 40-byte header (and the three masks for compression 3)
// followed by the given palette and pixel bytes.
std::vector<uint8> Bitmap(int32 width, int32 height, uint32 bits, uint32 compression, uint32 coloursUsed,
                          const std::vector<uint32>& masks, const std::vector<uint8>& palette,
                          const std::vector<uint8>& data)
{
    std::vector<uint8> out = {'B', 'M'};
    // The pixels start after 14 bytes of file header, 40 of info header, the masks and the
    // palette: 54 with neither, 66 with three masks.
    const uint32 offset = uint32(54 + masks.size() * 4 + palette.size());
    Put32(out, uint32(offset + data.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, uint32(width));
    Put32(out, uint32(height));
    Put16(out, 1);
    Put16(out, bits);
    Put32(out, compression);
    Put32(out, uint32(data.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, coloursUsed);
    Put32(out, 0);
    for (uint32 mask : masks)
        Put32(out, mask);
    out.insert(out.end(), palette.begin(), palette.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Turns pixel words into bytes through Put32, so 0xAARRGGBB values can be compared with decoded
// bytes.
std::vector<uint8> Words(const std::vector<uint32>& words)
{
    std::vector<uint8> out;
    for (uint32 w : words)
        Put32(out, w);
    return out;
}
} // namespace

TEST(PictavoBMP, SixteenBitsReadAsOpaque555AndRowsFollowTheHeightsSign)
{
    // Bottom-up: the file's first row is the image's last.
    const std::vector<uint8> rows = {0x00, 0x7C, 0, 0, 0xE0, 0x03, 0, 0}; // red, then green
    // A positive height stores the bottom row first, so the image starts with green; with -2 the
    // same bytes start with red. Each row is one 2-byte pixel padded to 4 bytes.
    for (int32 height : {2, -2})
    {
        const sDecodedFrame frame = DecodeWith(kPictavoBMP, Bitmap(1, height, 16, 0, 0, {}, {}, rows));
        ASSERT_TRUE(frame.ok) << height;
        EXPECT_EQ(frame.info.fileBitsPerPixel, 15);
        const std::vector<uint8> red = {0, 0, 255, 255}, green = {0, 255, 0, 255};
        const std::vector<uint8> first(frame.pixels.begin(), frame.pixels.begin() + 4);
        EXPECT_EQ(first, height > 0 ? green : red) << height;
    }
}

TEST(PictavoBMP, MasksOfNoBitsAndAllBitsScaleSafely)
{
    // The red mask covers all 32 bits, the green mask none and the blue mask the low 8. An
    // all-ones pixel must scale to red 255, green 0 and blue 255, which a plain shift by the
    // mask's width or a division by its maximum could break.
    const std::vector<uint8> data = Words({0xFFFFFFFF});
    const sDecodedFrame frame =
        DecodeWith(kPictavoBMP, Bitmap(1, 1, 32, 3, 0, {0xFFFFFFFF, 0, 0x000000FF}, {}, data));
    ASSERT_TRUE(frame.ok);
    EXPECT_EQ(frame.info.variant, 3);
    EXPECT_EQ(frame.info.redBits, 32);
    EXPECT_EQ(frame.pixels, (std::vector<uint8>{255, 0, 255, 255}));
}

TEST(PictavoBMP, RunLengthRowsEqualTheirRawForm)
{
    GINFO record = MakeRecord(7, 3, 8);
    record.paletteCount = 4;
    for (uint32 i = 0; i < 4; ++i)
        record.palette[i] = 0xFF000000 | i * 0x00400000;
    // Three rows of 7: a run followed by single values, a row of mostly single values, and one
    // full-row run. The 3s continue from the first row into the second, so runs have to stop at
    // the row end, and the odd width makes raw rows need a padding byte.
    const std::vector<uint8> indices = {0, 0, 0, 0, 1, 2, 3, 3, 3, 1, 2, 0, 1, 2, 1, 1, 1, 1, 1, 1, 1};
    const std::vector<uint8> raw = EncodeWith(kPictavoBMP, record, indices);
    // Only the record's compression changes, so any difference in the decoded pixels comes from
    // the run-length path.
    record.compression = 1;
    const std::vector<uint8> rle = EncodeWith(kPictavoBMP, record, indices);
    EXPECT_EQ(rle[30], 1); // RLE8
    const sDecodedFrame fromRaw = DecodeWith(kPictavoBMP, raw);
    const sDecodedFrame fromRLE = DecodeWith(kPictavoBMP, rle);
    ASSERT_TRUE(fromRaw.ok);
    ASSERT_TRUE(fromRLE.ok);
    EXPECT_EQ(fromRaw.pixels, indices);
    EXPECT_EQ(fromRLE.pixels, indices);
    EXPECT_EQ(fromRLE.info.compression, 1);
    EXPECT_EQ(fromRLE.info.palette[3], record.palette[3]);
}

TEST(PictavoBMP, ThirtyTwoBitRecordsKeepTheirAlphaOnlyWithVersion4Headers)
{
    GINFO record = MakeRecord(2, 2, 32);
    record.alphaBits = 8;
    const std::vector<uint8> pixels = Words({0x80112233, 0xFF445566, 0x00778899, 0x40AABBCC});
    const std::vector<uint8> windows = EncodeWith(kPictavoBMP, record, pixels);
    // Byte 14 holds the info header's size, byte 28 the bit depth and byte 30 the compression.
    EXPECT_EQ(windows[14], 40);
    EXPECT_EQ(windows[28], 32);
    EXPECT_EQ(windows[30], 0);
    const sDecodedFrame opaque = DecodeWith(kPictavoBMP, windows);
    ASSERT_TRUE(opaque.ok);
    // The 40-byte header has no alpha mask, so the stored alpha is ignored and 0x00778899 reads as
    // 0xFF778899.
    EXPECT_EQ(opaque.pixels, Words({0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC}));

    // This variant selects the 108-byte header, which can describe an alpha channel.
    record.variant = 2;
    const std::vector<uint8> version4 = EncodeWith(kPictavoBMP, record, pixels);
    EXPECT_EQ(version4[14], 108);
    const sDecodedFrame withAlpha = DecodeWith(kPictavoBMP, version4);
    ASSERT_TRUE(withAlpha.ok);
    EXPECT_EQ(withAlpha.info.alphaBits, 8);
    EXPECT_EQ(withAlpha.pixels, pixels);
}

TEST(PictavoBMP, RefusesOrBoundsBadHeaders)
{
    const std::vector<uint8> palette(4 * 256, 0x10);
    const std::vector<uint8> row(4, 1);
    struct Case
    {
        const char* name;
        std::vector<uint8> bytes;
        bool ok;
    };
    // The sizes are chosen to miss by far: 64 x 64 at 24 bits needs 12,288 pixel bytes and gets 4,
    // and 100,000 squared at 3 bytes exceeds 32 bits. The last case claims 100,000 colours but has
    // 256, and must still decode with the count held to 256.
    const std::vector<Case> cases = {
        {"unknown depth", Bitmap(1, 1, 2, 0, 0, {}, std::vector<uint8>(16), row), false},
        {"huge", Bitmap(100000, 100000, 24, 0, 0, {}, {}, row), false},
        {"negative width", Bitmap(-4, 1, 24, 0, 0, {}, {}, row), false},
        {"truncated pixels", Bitmap(64, 64, 24, 0, 0, {}, {}, row), false},
        {"truncated header", std::vector<uint8>{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40}, false},
        {"palette overflow", Bitmap(1, 1, 8, 0, 100000, {}, palette, row), true},
    };
    for (const Case& c : cases)
    {
        const sDecodedFrame frame = DecodeWith(kPictavoBMP, c.bytes);
        EXPECT_EQ(frame.ok, c.ok) << c.name;
        // The palette count means something only for a file that decoded.
        if (frame.ok)
        {
            EXPECT_EQ(frame.info.paletteCount, 256) << c.name;
        }
    }
}
