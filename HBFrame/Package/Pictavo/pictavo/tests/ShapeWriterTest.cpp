/*
 * Writes frames through the shape list and checks the parsed file: header and directory layout,
 * record codes, swizzling, the compression kinds, mipmap merging and chained records. Most tests
 * make a frame, adjust its record, pass it to Write and look at the first record through Image.
 * The pixel functions are chosen for the case at hand, from a gradient that identifies positions
 * to a flat colour and noise that sit at opposite ends of compressibility.
 */
#include "HBFrame/Package/Pictavo/pictavo/ShapeList.h"
#include "HBFrame/Package/Pictavo/pictavo/ShapePixels.h"
#include "HBFrame/Package/Pictavo/pictavo/VantrelDXTTools.h"
#include "HBFrame/Package/Pictavo/pictavo/tests/ShapeTestFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

namespace
{
uint32 PixelGradient(int x, int y)
{
    // Red and green repeat only after 128 columns or rows, so every pixel of a 128 x 128 frame is
    // different and a moved pixel can be recognised. Pixel (1, 1) is 0xFF020202.
    return 0xFF000000u | uint32(x * 2 & 255) << 16 | uint32(y * 2 & 255) << 8 | uint32((x + y) & 255);
}

uint32 Flat(int, int)
{
    return 0xFF406080u;
}

uint32 Noise(int x, int y)
{
    // The generator keeps its state between calls, so the same position gives a new value each
    // time and can't be recomputed as an expected pixel. The fixed seed makes the sequence the
    // same for a given order of calls.
    static std::mt19937 random(11);
    return uint32(random()) ^ uint32(x * 7919 + y);
}

// Alpha across the frame, two colours.
uint32 Fading(int x, int y)
{
    // The alpha peaks at 15 * 12 + 7 * 8 = 236 in a 16 x 8 frame. A much larger frame would pass
    // 255 and lose the upper bits in the shift. Even columns are blue and odd ones red.
    return uint32(x * 12 + y * 8) << 24 | (x % 2 ? 0xFF0000u : 0x0000FFu);
}

sShapeTestFile Write(const std::vector<sShapeTestFrame>& frames)
{
    bool ok = false;
    sShapeTestFile file = ParseShapeFile(WriteShapeFrames(frames, &ok));
    // A failed write is reported here but doesn't stop the test, which goes on with whatever was
    // parsed.
    EXPECT_TRUE(ok);
    return file;
}

const sShapeTestRecord& Image(const sShapeTestFile& file, size_t entry = 0)
{
    // Returns a reference into the file, so the file must outlive its use. The at calls throw when
    // an entry or record is missing, which fails the test instead of reading out of range.
    return file.entries.at(entry).records.at(0);
}

uint32 PixelWord(const uint8* p)
{
    // Joins bytes stored blue first back into 0xAARRGGBB, the form the pixel functions return.
    return uint32(p[0]) | uint32(p[1]) << 8 | uint32(p[2]) << 16 | uint32(p[3]) << 24;
}
} // namespace

TEST(ShapeWriter, EmptyListIsAHeaderOnly)
{
    const sShapeTestFile file = Write({});
    EXPECT_EQ(file.bytes.size(), 16u);
    EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.begin() + 4), "ShpF");
    EXPECT_EQ(file.length, 16u);
    EXPECT_EQ(file.count, 0u);
    // The field counts 24 plus, for each entry, 9 and the name's length. It is therefore 24 even
    // for this 16-byte file and isn't an offset to data that exists.
    EXPECT_EQ(file.directoryField, 24u);
}

TEST(ShapeWriter, LayoutHeaderDirectoryAndPadding)
{
    sShapeTestFrame frame = MakeShapeFrame(3, 2, "abc", 8, 32, PixelGradient);
    frame.info.x = -5;
    frame.info.y = 7;
    const sShapeTestFile file = Write({frame});
    EXPECT_EQ(file.length, file.bytes.size());
    EXPECT_EQ(file.count, 1u);
    EXPECT_EQ(file.directoryField, 3u + 9 + 24);
    const sShapeTestEntry& e = file.entries.at(0);
    EXPECT_EQ(e.name, "abc");
    // The record's offset is chosen so that the payload behind its 32-byte header starts on a
    // multiple of 16.
    EXPECT_EQ((e.offset + 32) % 16, 0u);
    // The 16-byte header and the 12-byte entry for "abc" end at 28, where this marker follows the
    // directory.
    EXPECT_EQ(std::string(file.bytes.begin() + 28, file.bytes.begin() + 32), "Buy ");
    const sShapeTestRecord& r = Image(file);
    EXPECT_EQ(r.code, 0x7D);
    EXPECT_EQ(r.flags, 1u);
    EXPECT_EQ(r.headerBytes, 32u);
    EXPECT_EQ(r.payloadBytes, 24u);
    EXPECT_EQ(r.x, -5);
    EXPECT_EQ(r.y, 7);
    EXPECT_EQ(r.width, 3u);
    EXPECT_EQ(r.height, 2u);
    // The record states the true payload of 3 * 2 * 4 = 24 bytes, while the entry's size counts it
    // padded to 32 behind the 32-byte header.
    EXPECT_EQ(e.size, 32u + 32);
    // At a width of 3, pixel (1, 1) is the fifth of the frame, so it sits at index 4.
    EXPECT_EQ(PixelWord(r.payload + 4 * 4), PixelGradient(1, 1));
}

TEST(ShapeWriter, RecordCodesFollowTheBitCounts)
{
    // The total bit count alone doesn't decide the code: 5, 6, 5 and 6, 5, 5 are both 16 bits
    // without alpha but give 0x78 and 0x67. The last two rows also set a variant flag.
    struct
    {
        int alpha, red, green, blue, fileBits;
        uint32 flags;
        uint8 code;
    } const cases[] = {
        {8, 8, 8, 8, 32, 0, 0x7D}, {0, 8, 8, 8, 24, 0, 0x7F},        {1, 5, 5, 5, 16, 0, 0x7E},
        {0, 5, 6, 5, 16, 0, 0x78}, {4, 4, 4, 4, 16, 0, 0x6D},        {0, 6, 5, 5, 16, 0, 0x67},
        {8, 8, 0, 0, 16, 0, 0x65}, {8, 0, 0, 0, 8, 0, 0x64},         {0, 4, 8, 4, 16, 0, 0x68},
        {0, 2, 8, 2, 12, 0, 0x6C}, {8, 8, 8, 8, 24, 0x400000, 0x66}, {2, 10, 10, 10, 32, 0x400000, 0x6A},
    };
    for (const auto& c : cases)
    {
        sShapeTestFrame frame = MakeShapeFrame(4, 4, "c", c.alpha, c.fileBits, PixelGradient);
        // MakeShapeFrame sets 8 bits for each colour, so the counts are replaced before writing.
        // The source pixels stay 32-bit in every row; only the stored format changes.
        frame.info.redBits = c.red, frame.info.greenBits = c.green, frame.info.blueBits = c.blue;
        frame.info.variant = int32(c.flags);
        EXPECT_EQ(Image(Write({frame})).code, c.code) << c.alpha << " " << c.red << c.green << c.blue;
    }
}

TEST(ShapeWriter, SwizzleOnlyForPowerOfTwoSides)
{
    for (int width : {128, 100})
    {
        sShapeTestFrame frame = MakeShapeFrame(width, 128, "s", 8, 32, PixelGradient);
        // Both widths ask for swizzling. At 100 the request is dropped, the flag stays clear and
        // the pixels keep their row order.
        frame.info.variant = 0x2000;
        const sShapeTestFile file = Write({frame});
        const sShapeTestRecord& r = Image(file);
        const bool swizzled = width == 128;
        EXPECT_EQ((r.flags & 0x4000) != 0, swizzled);
        for (uint32 i : {1u, 2u, 130u, 5000u})
        {
            const uint32 x = i % uint32(width), y = i / uint32(width);
            // The twiddled value is the source index for an output position. Output 130 is (2, 1)
            // at width 128 and is looked up through the twiddle; at width 100 it is (30, 1) and
            // comes from index 130 itself.
            const uint32 from = swizzled ? SHPWtwiddleXSH(x, y, 128, 128) : i;
            EXPECT_EQ(PixelWord(r.payload + 4 * i), PixelGradient(int(from % width), int(from / width))) << i;
        }
    }
}

TEST(ShapeWriter, FourBitOddWidthPacksTheLastPixelAlone)
{
    sShapeTestFrame frame;
    // Only the record is taken from the helper, since its pixels are 32-bit. The source here is
    // one byte a pixel with a pitch of 3.
    frame.info = MakeShapeFrame(3, 2, "n", 0, 4, Flat).info;
    frame.info.bitsPerPixel = 8;
    frame.info.variant = kShapeFNoPalette;
    frame.pixels = {1, 2, 3, 4, 5, 6};
    frame.pitch = 3;
    const sShapeTestFile file = Write({frame});
    const sShapeTestRecord& r = Image(file);
    EXPECT_EQ(r.code, 0x79);
    EXPECT_EQ(r.payloadBytes, 4u);
    // Each row starts on a new byte with the left pixel in the low nibble: 1, 2, 3 becomes 0x21,
    // 0x03. Packing across the row end would give 3 bytes instead of 4.
    EXPECT_EQ(std::vector<uint8>(r.payload, r.payload + 4), (std::vector<uint8>{0x21, 0x03, 0x54, 0x06}));
}

// Each alpha count names its DXT variant; the blocks decode as that variant.
TEST(ShapeWriter, DXTRecordsHoldTheirOwnBlocks)
{
    struct
    {
        int alpha;
        uint8 code;
        uint32* (*decode)(const uint8*, uint32, uint32, uint32);
        int tolerance;
    } const cases[] = {{0, 0x60, VantrelDXTTools::DecompressDXT1_8888, 256},
                       {4, 0x61, VantrelDXTTools::DecompressDXT3_8888, 8},
                       {3, 0x62, VantrelDXTTools::DecompressDXT5_8888, 6},
                       {2, 0x62, VantrelDXTTools::DecompressDXT5_8888, 6}};
    // Both compression kinds must give the same codes, because the alpha count and not the kind
    // picks the variant.
    for (int kind : {3, 5})
        for (const auto& c : cases)
        {
            sShapeTestFrame frame = MakeShapeFrame(16, 8, "d", c.alpha, 32, Fading);
            frame.info.compression = kind;
            const sShapeTestFile file = Write({frame});
            const sShapeTestRecord& r = Image(file);
            EXPECT_EQ(r.code, c.code);
            EXPECT_EQ(r.flags & 2, 0u);
            const uint32 blockBytes = c.code == 0x60 ? 8 : 16;
            // A 16 x 8 frame has 4 * 2 = 8 blocks. The payload is padded so that its size plus 8
            // is a multiple of 16: 64 bytes become 72 and 128 become 136.
            EXPECT_EQ(r.payloadBytes, (8 * blockBytes + 8 + 15) / 16 * 16 - 8);
            // The decoder returns a new array, which unique_ptr takes over and frees with
            // delete[].
            const std::unique_ptr<uint32[]> out(c.decode(r.payload, 16, 8, 0));
            for (int p = 0; p < 16 * 8; ++p)
            {
                const uint32 want = Fading(p % 16, p / 16);
                // Block colours keep only their upper bits, so 0xFF is expected back as 0xF8. With
                // just two colours in the frame, both can be block end points and no blended value
                // is needed.
                EXPECT_EQ(out[p] & 0xFFFFFF, want & 0xF8F8F8) << kind << " " << p;
                if (c.code != 0x60)
                {
                    EXPECT_NEAR(int(out[p] >> 24), int(want >> 24), c.tolerance) << kind << " " << p;
                }
            }
        }
}

TEST(ShapeWriter, DXTStreamKeptInAPlainRecord)
{
    sShapeTestFrame frame = MakeShapeFrame(8, 4, "k", 0, 32, PixelGradient);
    frame.info.compression = 5;
    frame.info.variant = int32(kShapeFKeepDXTStream);
    const sShapeTestFile file = Write({frame});
    const sShapeTestRecord& r = Image(file);
    EXPECT_EQ(r.code, 0x78);
    EXPECT_EQ(r.flags & 2, 2u);
    EXPECT_EQ(r.payload[0], 0x18);
    EXPECT_EQ(r.payload[1], 0xFB);
    // The stream's size field is three bytes, high byte first, and gives the unpacked size at 16
    // bits a pixel: 8 * 4 * 2 = 64. The width follows two bytes later.
    EXPECT_EQ(r.payload[2] << 16 | r.payload[3] << 8 | r.payload[4], 8 * 4 * 2);
    EXPECT_EQ(r.payload[6] << 8 | r.payload[7], 8);
    EXPECT_EQ(r.payloadBytes, 32u);
}

TEST(ShapeWriter, ReferenceCompressionOnlyWhenSmaller)
{
    for (auto pixel : {Flat, Noise})
    {
        sShapeTestFrame frame = MakeShapeFrame(32, 32, "r", 8, 32, pixel);
        frame.info.compression = 2;
        const sShapeTestFile file = Write({frame});
        const sShapeTestRecord& r = Image(file);
        // The flat frame shrinks and is stored packed, with flag 2 set. Noise gains nothing, so
        // the writer falls back to the raw 4096 bytes and leaves the flag clear.
        const bool packed = pixel == Flat;
        EXPECT_EQ((r.flags & 2) != 0, packed);
        EXPECT_EQ(r.payloadBytes < 32 * 32 * 4, packed);
        if (packed)
        {
            EXPECT_EQ(r.payload[1], 0xFB);
        }
    }
}

TEST(ShapeWriter, MipmapLevelMergesIntoItsBase)
{
    // Only the first row merges. Each of the others breaks one condition: the same file bits, half
    // the base's width, or an underscore before the mm marker.
    struct
    {
        const char* level;
        int width, fileBits;
        size_t entries;
    } const cases[] = {
        {"wall_mm1", 8, 32, 1}, {"wall_mm1", 8, 24, 2}, {"wall_mm1", 4, 32, 2}, {"wallmm1", 8, 32, 2}};
    for (const auto& c : cases)
    {
        const sShapeTestFile file = Write({MakeShapeFrame(16, 16, "wall", 8, 32, PixelGradient),
                                           MakeShapeFrame(c.width, c.width, c.level, 8, c.fileBits, Flat)});
        ASSERT_EQ(file.entries.size(), c.entries) << c.level << " " << c.width;
        const sShapeTestRecord& r = Image(file);
        if (c.entries == 2)
        {
            EXPECT_EQ(r.flags >> 20, 0u);
            continue;
        }
        // The flag bits from 20 up count the merged levels.
        EXPECT_EQ(r.flags >> 20, 1u);
        EXPECT_EQ(r.payloadBytes, 16u * 16 * 4 + 8 * 8 * 4);
        EXPECT_EQ(PixelWord(r.payload + 16 * 16 * 4 - 4), PixelGradient(15, 15));
        // The level follows its base without a gap: the base ends at 16 * 16 * 4 = 1024 and the
        // level adds 256 bytes.
        EXPECT_EQ(PixelWord(r.payload + 16 * 16 * 4), Flat(0, 0));
    }
}

TEST(ShapeWriter, OtherRecordsChainAfterTheImage)
{
    sShapeTestFrame frame;
    GINFO extended = MakeShapeFrame(2, 2, "o", 0, 8, Flat).info;
    // The points, comment and user data set below belong to the extended record, so the size has
    // to say that it is one.
    extended.size = kGInfoExtendedSize;
    extended.bitsPerPixel = 8;
    extended.paletteCount = 2;
    extended.palette[0] = 0xFF102030;
    extended.palette[1] = 0xFF405060;
    extended.variant = int32(kShapeFAttachment);
    extended.pointCount = 1;
    extended.points[0][0] = 3;
    extended.points[0][1] = -4;
    std::strcpy(extended.comment, "hello");
    extended.userDataSize = 40;
    const std::vector<uint8> pixels = {0, 1, 1, 0};
    ShapeList* list = SHPWNewShapes(1);
    ASSERT_EQ(SHPWAddShape(list, &extended, reinterpret_cast<const char*>(pixels.data()), 2, 0, 2, 0), 1);
    // A reference into the list, so these checks come before SHPWFreeShapes.
    const ShapeEntry& entry = list->entries[0];
    EXPECT_EQ(entry.palette[0], 0x24);
    // Colours follow a 32-byte header as red, green and blue; the palette's alpha byte isn't
    // stored.
    EXPECT_EQ(std::vector<uint8>(entry.palette.begin() + 32, entry.palette.begin() + 38),
              (std::vector<uint8>{0x10, 0x20, 0x30, 0x40, 0x50, 0x60}));
    EXPECT_EQ(entry.userData.size(), 64u);
    // The text starts at byte 16, so "hello" and its zero end at 22, and the record is padded to
    // 32.
    EXPECT_EQ(entry.comment.size(), 32u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&entry.comment[16])), "hello");
    EXPECT_EQ(entry.attachment.size(), 80u);
    EXPECT_EQ(entry.pointList[0], 0x7C);
    // The cast restores the sign, as ggetx returns the four bytes as an unsigned value.
    EXPECT_EQ(int32(ggetx(&entry.pointList[36], 4, 2)), -4);
    SHPWFreeShapes(list);

    sShapeTestFrame written;
    written.info = extended;
    written.pixels = pixels;
    written.pitch = 2;
    const sShapeTestFile file = Write({written});
    const sShapeTestEntry& e = file.entries.at(0);
    std::vector<uint8> codes;
    for (const sShapeTestRecord& r : e.records)
        codes.push_back(r.code);
    EXPECT_EQ(codes, (std::vector<uint8>{0x7B, 0x24, 0x69, 0x6B, 0x7C, 0x6F}));
    // The user-data record is written but not counted in the entry's size.
    uint32 total = 0;
    for (const sShapeTestRecord& r : e.records)
        total += r.code == 0x6B ? 0 : r.next;
    // The last record's link is zero and adds nothing to the total, so its 32 bytes are added
    // here.
    EXPECT_EQ(e.size, total + 32);
}

// IDEC holds a side of up to 255 macroblocks; a wider frame stays raw.
TEST(ShapeWriter, IDECOnlyWhereTheStreamFits)
{
    // Blocks are 16 pixels wide, so 255 of them cover 4080 columns. At 4081 a 256th would be
    // needed, while 20 needs only two.
    for (int width : {20, 4081})
    {
        sShapeTestFrame frame = MakeShapeFrame(width, 2, "i", 8, 32, PixelGradient);
        frame.info.compression = 4;
        const sShapeTestFile file = Write({frame});
        const sShapeTestRecord& r = Image(file);
        const bool idec = width == 20;
        EXPECT_EQ(r.code, 0x7D);
        EXPECT_EQ((r.flags & 2) != 0, idec);
        // The raw frame starts with pixel (0, 0), whose blue and green bytes are zero, so it can't
        // be mistaken for the stream's first two bytes.
        EXPECT_EQ(r.payload[0] == 0x47 && r.payload[1] == 0x4D, idec);
        if (!idec)
        {
            EXPECT_EQ(r.payloadBytes, uint32(width) * 2 * 4);
        }
    }
}
