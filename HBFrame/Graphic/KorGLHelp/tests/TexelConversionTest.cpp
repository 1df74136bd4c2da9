/*
 * Checks the texel converters on single texels and on padded rows, then the lookups around them:
 * format and type pairs to source formats, channel bit counts, the converter chosen for a source
 * and destination, and row and level sizes. ConvertOne and Word let a table of cases give each
 * source as bytes and each result as one number. Most tests loop over such a table and name the
 * failing case in the message, so a new case is usually one more row.
 */
#include "HBFrame/Graphic/KorGLHelp/DXTDecode.h"
#include "HBFrame/Graphic/KorGLHelp/TexelOp.h"
#include "HBFrame/Graphic/KorGLHelp/TextureFormats.h"

#include <gtest/gtest.h>

#include <vector>

using namespace nJXKorGL;
using namespace nsTexelOp;

namespace
{
// One texel through a converter; the source given as its bytes.
uint32 ConvertOne(tTexelConverter convert, std::vector<uint8> source)
{
    // Zeroed so that a result of two or three bytes leaves the upper bytes of the returned word 0
    // and can be compared directly with the expected number.
    uint8 out[4] = {};
    convert(out, source.data(), 4, int32(source.size()), 1, 1);
    return uint32(out[0]) | uint32(out[1]) << 8 | uint32(out[2]) << 16 | uint32(out[3]) << 24;
}

// Lowest byte first: 0xF1E2D3C4 with 4 bytes becomes C4, D3, E2, F1.
std::vector<uint8> Word(uint32 value, uint32 bytes)
{
    std::vector<uint8> out;
    for (uint32 i = 0; i < bytes; ++i)
        out.push_back(uint8(value >> 8 * i));
    return out;
}

TEST(TexelConversion, ChannelsNarrowToTopBitsAndWidenByRepeating)
{
    struct sCase
    {
        const char* name;
        tTexelConverter convert;
        std::vector<uint8> source;
        uint32 expected;
    };
    // Narrowing drops low bits: for 8888 to 565, 0xE2 >> 3 = 28, 0xD3 >> 2 = 52 and 0xC4 >> 3 = 24
    // make 0xE698. Widening repeats the top bits underneath: five-bit 1 becomes 1 << 3 | 1 >> 2 =
    // 8, and nibble 4 becomes 4 << 1 | 4 >> 3 = 8 in five bits. Sources without alpha come out
    // opaque, and one alpha bit widens to all zeros or all ones.
    const sCase cases[] = {
        {"8888 to 4444", Convert_ARGB8_to_ARGB4, Word(0xF1E2D3C4, 4), 0xFEDC},
        {"8888 to 565", Convert_ARGB8_to_RGB565, Word(0xF1E2D3C4, 4), 0xE698},
        {"8888 to 1555", Convert_ARGB8_to_A1RGB5, Word(0xF1E2D3C4, 4), 0xF358},
        {"8888 to 1555 clear alpha", Convert_ARGB8_to_A1RGB5, Word(0x7FE2D3C4, 4), 0x7358},
        {"8888 to 24-bit", Convert_ARGB8_to_RGB8, Word(0xF1E2D3C4, 4), 0xE2D3C4},
        {"ABGR 8888 swaps", Convert_ABGR8_to_ARGB8, Word(0xF1E2D3C4, 4), 0xF1C4D3E2},
        {"888 adds opaque alpha", Convert_RGB8_to_ARGB4, {0x10, 0x20, 0x30}, 0xF321},
        {"BGR 888 swaps", Convert_BGR8_to_ARGB8, {0x10, 0x20, 0x30}, 0xFF102030},
        {"4444 widens by 17", Convert_ARGB4_to_ARGB8, Word(0x8421, 2), 0x88442211},
        {"4444 to 1555", Convert_ARGB4_to_A1RGB5, Word(0x8421, 2), 0xA082},
        {"ABGR 4444 swaps", Convert_ABGR4_to_ARGB4, Word(0x8421, 2), 0x8124},
        {"1555 alpha 0 to 4444", Convert_A1RGB5_to_ARGB4, Word(0x7FFF, 2), 0x0FFF},
        {"1555 alpha 1 to 8888", Convert_A1RGB5_to_ARGB8, Word(0x8421, 2), 0xFF080808},
        {"1555 green widens into 565", Convert_A1RGB5_to_RGB565, Word(0x83E0, 2), 0x07E0},
        {"ABGR 1555 swaps", Convert_A1BGR5_to_ARGB8, Word(0x001F, 2), 0x00FF0000},
        {"565 to 8888", Convert_RGB565_to_ARGB8, Word(0xF81F, 2), 0xFFFF00FF},
        {"565 green loses its low bit", Convert_RGB565_to_A1RGB5, Word(0x07E0, 2), 0x83E0},
        {"BGR 565 swaps", Convert_BGR565_to_RGB565, Word(0x001F, 2), 0xF800},
        {"565 to 24-bit", Convert_RGB565_to_RGB8, Word(0x0841, 2), 0x080808},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(ConvertOne(c.convert, c.source), c.expected) << c.name;
}

TEST(TexelConversion, RowsUseTheirOwnPitchesAndNothingElseIsWritten)
{
    // 3 x 2 texels of 8888 with 4 spare bytes per source row, into 4444
    // rows of 8 bytes with 2 spare bytes.
    const uint32 source[] = {0xFF102030, 0xFF405060, 0xFF708090, 0xDEADBEEF,
                             0x11223344, 0x55667788, 0x99AABBCC, 0xDEADBEEF};
    // The filler must survive in the fourth texel of each row. Were the source pitch taken as
    // three texels, the second row would start with the spare word 0xDEADBEEF.
    std::vector<uint16> out(8, 0xABCD);
    Convert_ARGB8_to_ARGB4(out.data(), source, 8, 16, 3, 2);
    EXPECT_EQ(out, (std::vector<uint16>{0xF123, 0xF456, 0xF789, 0xABCD, 0x1234, 0x5678, 0x9ABC, 0xABCD}));

    std::vector<uint32> copy(8, 0x01010101);
    // The width counts 4-byte units here, so 3 copies twelve bytes of each row.
    Copy_4UB(copy.data(), source, 16, 16, 3, 2);
    EXPECT_EQ(copy, (std::vector<uint32>{0xFF102030, 0xFF405060, 0xFF708090, 0x01010101, 0x11223344,
                                         0x55667788, 0x99AABBCC, 0x01010101}));
}

TEST(TexelFormats, TranslatesFormatAndTypePairs)
{
    struct sCase
    {
        eGDTextureFormat format;
        uint32 type;
        int32 source; // -1: refused
    };
    // Types 0 and 1 go with the byte-per-channel formats. RGB with type 10 and ARGB with type 14
    // are refused: 1555 has an alpha bit that RGB lacks, and 565 has none for ARGB.
    const sCase cases[] = {
        {kGDFormatBGR, 0, kSource888BGR},
        {kGDFormatABGR, 1, kSource8888ABGR},
        {kGDFormatRGB, 1, kSource888RGB},
        {kGDFormatARGB, 0, kSource8888ARGB},
        {kGDFormatDXT1, 1, kSourceDXT1},
        {kGDFormatDXT1Alpha, 1, kSourceDXT1},
        {kGDFormatDXT3, 1, kSourceDXT3},
        {kGDFormatDXT5, 1, kSourceDXT5},
        {kGDFormatARGB, 10, kSource1555REVARGB},
        {kGDFormatABGR, 10, kSource1555REVABGR},
        {kGDFormatARGB, 13, kSource4444REVARGB},
        {kGDFormatABGR, 13, kSource4444REVABGR},
        {kGDFormatRGB, 14, kSource565REVRGB},
        {kGDFormatBGR, 14, kSource565REVBGR},
        {kGDFormatRGB, 10, -1},
        {kGDFormatARGB, 14, -1},
        {kGDFormatARGB, 3, -1},
        {eGDTextureFormat(4), 1, -1},
    };
    for (const sCase& c : cases)
    {
        // Looked at only after a successful call, so the test asks nothing of its value for a
        // refused pair.
        eSupportedSourceFormat source = eSupportedSourceFormat(99);
        bool known = TranslateGDFormatToSourceFormat(c.format, eGDType(c.type), source);
        EXPECT_EQ(known, c.source >= 0) << c.format << "/" << c.type;
        if (known)
        {
            EXPECT_EQ(int32(source), c.source) << c.format << "/" << c.type;
        }
    }
}

TEST(TexelFormats, BitCounts)
{
    // No expected count is 9, so a count the first call failed to set would show.
    uint32 r = 9, g = 9, b = 9, a = 9;
    EXPECT_TRUE(FindBitCounts(kGDFormatDXT1Alpha, eGDType(1), r, g, b, a));
    EXPECT_EQ(std::vector<uint32>({r, g, b, a}), std::vector<uint32>({5, 5, 5, 1}));
    EXPECT_TRUE(FindBitCounts(kGDFormatABGR, kGDTypeUnsignedShort4444Rev, r, g, b, a));
    EXPECT_EQ(std::vector<uint32>({r, g, b, a}), std::vector<uint32>({4, 4, 4, 4}));
    EXPECT_TRUE(FindBitCounts(kGDFormatDXT5, eGDType(0), r, g, b, a));
    EXPECT_EQ(std::vector<uint32>({r, g, b, a}), std::vector<uint32>({5, 5, 6, 4}));
    EXPECT_FALSE(FindBitCounts(kGDFormatARGB, kGDTypeUnsignedShort565Rev, r, g, b, a));
    // The refused pair leaves all four counts as the DXT5 call set them.
    EXPECT_EQ(std::vector<uint32>({r, g, b, a}), std::vector<uint32>({5, 5, 6, 4}));
}

TEST(TexelFormats, ConverterTable)
{
    EXPECT_EQ(Init_FindTextureConverter(kSource8888ARGB, kIdentityARGB4444), Convert_ARGB8_to_ARGB4);
    // A destination without alpha bits shares the converter of the same layout with alpha: 888 in
    // 32 bits uses the 8888 one, and 555 below uses the 1555 one.
    EXPECT_EQ(Init_FindTextureConverter(kSource8888ARGB, kIdentityRGB888In32), Convert_ARGB8_to_ARGB8);
    EXPECT_EQ(Init_FindTextureConverter(kSource565REVBGR, kIdentityRGB555), Convert_BGR565_to_A1RGB5);
    EXPECT_EQ(Init_FindTextureConverter(kSource888BGR, kIdentityRGB888), Convert_BGR8_to_RGB8);
    for (uint32 identity : {kIdentityRGB444, kIdentityAlpha8In16, kIdentityDXT1})
        EXPECT_EQ(Init_FindTextureConverter(kSource8888ARGB, identity), nullptr) << identity;

    // Blocks going into their own format are copied as bytes, without decoding. Otherwise a
    // converter exists only for some uncompressed destinations; 565, for instance, has none for
    // DXT1.
    EXPECT_EQ(Init_FindTextureConverter(kSourceDXT1, kIdentityDXT1), &Copy_1UB);
    EXPECT_EQ(Init_FindTextureConverter(kSourceDXT1, kIdentityRGB555), &Convert_DXT1_to_A1RGB5);
    EXPECT_EQ(Init_FindTextureConverter(kSourceDXT3, kIdentityARGB4444), &Convert_DXT3_to_ARGB4);
    EXPECT_EQ(Init_FindTextureConverter(kSourceDXT3, kIdentityDXT3), &Copy_1UB);
    EXPECT_EQ(Init_FindTextureConverter(kSourceDXT1, kIdentityRGB565), nullptr);
    // A DXT3 block has 16 bytes and a DXT1 block 8, so a plain copy could not serve here.
    EXPECT_EQ(Init_FindTextureConverter(kSourceDXT3, kIdentityDXT1), nullptr);
    // DXT5 is never decoded, and only copied into blocks of its own structure.
    EXPECT_EQ(Init_FindTextureConverter(kSourceDXT5, kIdentityDXT5), &Copy_1UB);
    EXPECT_EQ(Init_FindTextureConverter(kSourceDXT5, kIdentityDXT4), &Copy_1UB);
    for (uint32 identity : {kIdentityARGB8888, kIdentityARGB4444, kIdentityDXT3, kIdentityDXT1})
        EXPECT_EQ(Init_FindTextureConverter(kSourceDXT5, identity), nullptr) << identity;
}

TEST(TexelFormats, SourceRowPitchCountsPartialBlocks)
{
    // Uncompressed rows are width times texel size without padding, so three 24-bit texels give 9.
    EXPECT_EQ(SourceRowPitch(kSource8888ARGB, 10), 40u);
    EXPECT_EQ(SourceRowPitch(kSource888RGB, 3), 9u);
    EXPECT_EQ(SourceRowPitch(kSourceDXT1, 8), 16u);
    // Two texels still need a whole 8-byte block; six texels of DXT5 need two blocks of 16 bytes.
    EXPECT_EQ(SourceRowPitch(kSourceDXT1, 2), 8u);
    EXPECT_EQ(SourceRowPitch(kSourceDXT5, 6), 32u);
}

TEST(TexelFormats, CompressedLevelsCountWholeBlocks)
{
    const struct
    {
        eGDTextureFormat format;
        uint32 width, height;
        uint64 bytes;
    } cases[] = {
        {kGDFormatDXT1, 6, 4, 16}, {kGDFormatDXT1Alpha, 8, 4, 16}, {kGDFormatDXT1, 1, 1, 8},
        {kGDFormatDXT3, 6, 4, 32}, {kGDFormatDXT5, 5, 5, 64},      {kGDFormatDXT3, 0, 4, 0},
        {kGDFormatARGB, 4, 4, 0},
    };
    // Both sides round up to whole blocks: 5 x 5 in DXT5 is 2 x 2 blocks of 16 bytes, 64 in all. A
    // zero side gives 0 bytes, and so does an uncompressed format.
    for (const auto& c : cases)
        EXPECT_EQ(CompressedLevelBytes(c.format, c.width, c.height), c.bytes)
            << c.format << " " << c.width << " x " << c.height;
}
} // namespace
