/*
 * Checks the vertex format helpers: packing a format number into a bit description, measuring
 * strides and offsets, building a description from an element list, and extracting or converting
 * vertices. A packed description has its top bit set and holds a count for each element kind in
 * its own bit field. Format and Kind turn raw numbers into the enum types so that values without a
 * name can be tested. For conversion, Vertices writes source data in a given layout, Stale
 * prefills the output, and ExpectVertex compares every field.
 */
#include "HBFrame/Graphic/KorGLHelp/VertexFormat.h"
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB_2T2F.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace nJXKorGL;

namespace
{
eGDVertexFormat Format(uint32 value)
{
    return eGDVertexFormat(value);
}

eGDElementType Kind(uint32 value)
{
    return eGDElementType(value);
}

TEST(VertexFormat, StandardNumbersPackAndMeasure)
{
    struct sCase
    {
        uint32 number, packed, stride;
    };
    // Number 38 shows the bits: 0x1 is one position, 0x40 one normal, 0x100 one colour and 0x8000
    // two two-float coordinate sets (a count of 2 from bit 14). The stride is 12 + 12 + 4 + 2 * 8
    // = 44.
    const sCase cases[] = {{1, 0x80000101, 16},  {2, 0x80004001, 20},  {3, 0x80008001, 28},
                           {10, 0x80004101, 24}, {11, 0x80008101, 32}, {32, 0x80000001, 12},
                           {33, 0x80000041, 24}, {34, 0x80000141, 28}, {35, 0x80004041, 32},
                           {36, 0x80008041, 40}, {37, 0x80004141, 36}, {38, 0x80008141, 44}};
    for (const sCase& c : cases)
    {
        EXPECT_EQ(PackStandardVertexFormat(Format(c.number)), c.packed) << c.number;
        EXPECT_EQ(StandardVFStride(Format(c.number)), c.stride) << c.number;
        // The packed description measures the same as the number it stands for.
        EXPECT_EQ(StandardVFStride(Format(c.packed)), c.stride) << c.number;
    }
}

TEST(VertexFormat, UnknownNumbersHaveNoDescription)
{
    // These values sit in the gaps around the known numbers; the last is the largest value with
    // the top bit clear, so it is still taken as a number and not as a description.
    for (uint32 number : {0u, 4u, 12u, 31u, 39u, 0x7FFFFFFFu})
    {
        EXPECT_EQ(PackStandardVertexFormat(Format(number)), 0u) << number;
        EXPECT_EQ(StandardVFStride(Format(number)), 0u) << number;
        EXPECT_EQ(StandardVFNumElements(Format(number), kGDElementPosition), 0u) << number;
    }
    // A value that is already packed comes back unchanged.
    EXPECT_EQ(PackStandardVertexFormat(Format(0x80004101)), 0x80004101u);
}

TEST(VertexFormat, ElementOffsetsFollowKindOrder)
{
    const eGDVertexFormat f = kGDVertexFormatV3F_N3F_C4UB_2T2F;
    EXPECT_EQ(StandardVFStride(f), 44u);
    EXPECT_EQ(StandardVFElementOffset(f, kGDElementPosition, 0), 0u);
    EXPECT_EQ(StandardVFElementOffset(f, kGDElementNormal, 0), 12u);
    EXPECT_EQ(StandardVFElementOffset(f, kGDElementColor, 0), 24u);
    // The first coordinate set follows position, normal and colour, 12 + 12 + 4 = 28; the second
    // lies 8 bytes further.
    EXPECT_EQ(StandardVFElementOffset(f, kGDElementTexCoord2, 0), 28u);
    EXPECT_EQ(StandardVFElementOffset(f, kGDElementTexCoord2, 1), 36u);
    EXPECT_EQ(StandardVFNumElements(kGDVertexFormatV3F_C4UB_2T2F, kGDElementTexCoord2), 2u);
    // A kind outside the layout counts as zero elements.
    EXPECT_EQ(StandardVFNumElements(f, Kind(10)), 0u);
}

TEST(VertexFormat, MakeCountsEachKind)
{
    const eGDElementType list[] = {kGDElementPosition, kGDElementColor, kGDElementTexCoord2,
                                   kGDElementTexCoord2};
    EXPECT_EQ(MakeStandardVertexFormat(4, list), 0x80008101u);
    // Every kind, including the unnamed 4-byte ones, at its largest count.
    std::vector<eGDElementType> all;
    // A kind's mask is also its largest count, so this list fills every bit field.
    for (uint32 kind = 0; kind < kVFKindCount; ++kind)
        for (uint32 n = 0; n < kVFMask[kind]; ++n)
            all.push_back(Kind(kind));
    uint32 packed = MakeStandardVertexFormat(uint32(all.size()), all.data());
    // All 26 count bits are set, plus the top bit that marks a description.
    EXPECT_EQ(packed, 0x83FFFFFFu);
    EXPECT_EQ(StandardVFStride(Format(packed)), 3 * 12 + 7 * 4 + 4 + 12 + 4 + 3 * 4 + 15 * (4 + 8 + 12 + 16));
}

TEST(VertexFormat, MakeRefusesListsThatDoNotFit)
{
    const eGDElementType twoNormals[] = {kGDElementPosition, kGDElementNormal, kGDElementNormal};
    // The normal's count field is one bit wide. A second normal does not fit, and the whole list
    // is refused with 0 instead of spilling into the next kind's bits.
    EXPECT_EQ(MakeStandardVertexFormat(3, twoNormals), 0u);
    const eGDElementType unknown[] = {kGDElementPosition, Kind(10)};
    EXPECT_EQ(MakeStandardVertexFormat(2, unknown), 0u);
}

TEST(VertexFormat, ExtractElementsStepsByStride)
{
    // Format 10: position, colour, (u, v) = 24 bytes.
    std::vector<float> vertices;
    for (int i = 0; i < 3; ++i)
    {
        float colour;
        uint32 bits = 0xFF000000u | uint32(i);
        // Copying the bytes keeps the colour's bit pattern inside a float array; a numeric
        // conversion would change it.
        std::memcpy(&colour, &bits, 4);
        vertices.insert(vertices.end(), {float(i), 10.0f + i, 20.0f + i, colour, 100.0f + i, 200.0f + i});
    }
    float uv[6] = {};
    // The output is packed without gaps: three vertices give six floats, although the source steps
    // 24 bytes each time.
    ExtractElements(3, vertices.data(), uv, kGDVertexFormatV3F_C4UB_T2F, kGDElementTexCoord2, 0);
    EXPECT_EQ(std::vector<float>(uv, uv + 6), (std::vector<float>{100, 200, 101, 201, 102, 202}));
    float positions[9] = {};
    ExtractElements(3, vertices.data(), positions, kGDVertexFormatV3F_C4UB_T2F, kGDElementPosition, 0);
    // Index 3 is x of the second vertex, and index 8 is z of the third, 20 + 2.
    EXPECT_EQ(positions[3], 1.0f);
    EXPECT_EQ(positions[8], 22.0f);
    uint32 colours[3] = {};
    ExtractElements(3, vertices.data(), colours, kGDVertexFormatV3F_C4UB_T2F, kGDElementColor, 0);
    EXPECT_EQ(colours[2], 0xFF000002u);
}

// A vertex buffer slot filled with a pattern, so unwritten fields show.
sVF_V3F_C4UB_2T2F Stale()
{
    // The tests expect none of these values in a converted vertex, so a field the conversion skips
    // fails its comparison.
    return {-1, -1, -1, 0x12345678, -1, -1, -1, -1};
}

// Takes only x, because Vertices makes y and z one and two larger.
void ExpectVertex(const sVF_V3F_C4UB_2T2F& v, float x, uint32 color, float u0, float v0, float u1, float v1)
{
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, x + 1);
    EXPECT_EQ(v.z, x + 2);
    EXPECT_EQ(v.color, color);
    EXPECT_EQ(v.u0, u0);
    EXPECT_EQ(v.v0, v0);
    EXPECT_EQ(v.u1, u1);
    EXPECT_EQ(v.v1, v1);
}

// Builds count vertices of format, stride bytes apart: positions (10i,
// 10i+1, 10i+2), colour bytes (i0, 0, 0, FF) (the word 0xFF0000i0 in the
// driver's own layout), normals 7, coordinate floats 1, 2, 3, ...
std::vector<uint8> Vertices(eGDVertexFormat format, uint32 stride, uint32 count)
{
    // The 0xEE filling stays in the padding, so a wrong stride or offset reads garbage and not a
    // plausible zero.
    std::vector<uint8> bytes(size_t(stride) * count, 0xEE);
    for (uint32 i = 0; i < count; ++i)
    {
        uint8* v = bytes.data() + size_t(i) * stride;
        float position[3] = {10.0f * i, 10.0f * i + 1, 10.0f * i + 2};
        std::memcpy(v, position, 12);
        float normal[3] = {7, 7, 7};
        // Normal and colour are written only when the format has them; otherwise there is no place
        // in the vertex for them.
        if (StandardVFNumElements(format, kGDElementNormal))
            std::memcpy(v + StandardVFElementOffset(format, kGDElementNormal, 0), normal, 12);
        uint32 colour = 0xFF000000u | (i << 4);
        if (StandardVFNumElements(format, kGDElementColor))
            std::memcpy(v + StandardVFElementOffset(format, kGDElementColor, 0), &colour, 4);
        // The count runs on through all sets of one vertex and restarts at 1 for the next. Two
        // two-float sets therefore hold (1, 2) and (3, 4) in every vertex.
        float next = 1;
        // Relies on the coordinate kinds being the last ones, in a row from kGDElementTexCoord1.
        for (uint32 kind = kGDElementTexCoord1; kind < kVFKindCount; ++kind)
            for (uint32 set = 0; set < StandardVFNumElements(format, Kind(kind)); ++set)
                for (uint32 f = 0; f < kVFEltSize[kind] / 4; ++f, ++next)
                    std::memcpy(v + StandardVFElementOffset(format, Kind(kind), set) + 4 * f, &next, 4);
    }
    return bytes;
}

TEST(VertexFormat, ConvertFillsEveryFieldOfEveryStandardLayout)
{
    struct sCase
    {
        eGDVertexFormat format;
        bool hasColor;
        // Coordinate sets in the source, 0 to 2; sets the source lacks must come out as zeros.
        uint32 sets;
        // Colour bytes red, green, blue, alpha become the word 0xAARRGGBB;
        // the driver's own layout already holds that word.
        bool colorIsWord = false;
    };
    const sCase cases[] = {
        {kGDVertexFormatV3F, false, 0},
        {kGDVertexFormatV3F_C4UB, true, 0},
        {kGDVertexFormatV3F_T2F, false, 1},
        {kGDVertexFormatV3F_2T2F, false, 2},
        {kGDVertexFormatV3F_C4UB_T2F, true, 1},
        {kGDVertexFormatV3F_C4UB_2T2F, true, 2, true},
        {kGDVertexFormatV3F_N3F, false, 0},
        {kGDVertexFormatV3F_N3F_C4UB, true, 0},
        {kGDVertexFormatV3F_N3F_T2F, false, 1},
        {kGDVertexFormatV3F_N3F_2T2F, false, 2},
        {kGDVertexFormatV3F_N3F_C4UB_T2F, true, 1},
        {kGDVertexFormatV3F_N3F_C4UB_2T2F, true, 2},
    };
    for (const sCase& c : cases)
        for (uint32 padding : {0u, 4u, 6u})
        {
            SCOPED_TRACE(testing::Message() << "format " << c.format << " padding " << padding);
            // A padding of 6 gives strides that are not a multiple of four, such as 18 for
            // positions alone, so the floats of the second vertex are not aligned.
            uint32 stride = StandardVFStride(c.format) + padding;
            std::vector<uint8> source = Vertices(c.format, stride, 3);
            std::vector<sVF_V3F_C4UB_2T2F> out(3, Stale());
            // Without padding the stride is passed as 0, which must mean the format's own stride.
            ASSERT_TRUE(ConvertVertices(c.format, padding ? stride : 0, 3, source.data(), out.data()));
            // For the third vertex the red byte is 0x20, so the expected word is 0xFF200000; the
            // driver's own layout keeps 0xFF000020. A format without colour must give opaque
            // white.
            for (uint32 i = 0; i < 3; ++i)
                ExpectVertex(out[i], 10.0f * i,
                             !c.hasColor     ? 0xFFFFFFFFu
                             : c.colorIsWord ? 0xFF000000u | (i << 4)
                                             : 0xFF000000u | (i << 20),
                             c.sets > 0 ? 1.0f : 0.0f, c.sets > 0 ? 2.0f : 0.0f, c.sets > 1 ? 3.0f : 0.0f,
                             c.sets > 1 ? 4.0f : 0.0f);
        }
}

TEST(VertexFormat, ConvertTakesCoordinateSetsInLayoutOrder)
{
    // One one-float set, then a three-float set: (1, 0) and (2, 3).
    const eGDElementType list[] = {kGDElementPosition, kGDElementTexCoord3, kGDElementTexCoord1};
    // The list names the three-float set first, but the packed form holds only counts, so the
    // layout puts the one-float set first. The stride is 12 + 4 + 12 = 28.
    eGDVertexFormat format = Format(MakeStandardVertexFormat(3, list));
    std::vector<uint8> source = Vertices(format, StandardVFStride(format), 2);
    std::vector<sVF_V3F_C4UB_2T2F> out(2, Stale());
    ASSERT_TRUE(ConvertVertices(format, 0, 2, source.data(), out.data()));
    // The one-float set gets 0 as its second coordinate, and the three-float set loses its third
    // value, 4.
    ExpectVertex(out[1], 10, 0xFFFFFFFF, 1, 0, 2, 3);
}

TEST(VertexFormat, ConvertRefusesFormatsWithoutPosition)
{
    const eGDElementType colourOnly[] = {kGDElementColor};
    uint8 source[64] = {};
    sVF_V3F_C4UB_2T2F out = Stale();
    // Colour alone packs into a valid description, so the refusal comes from the missing position;
    // number 4 below has no description at all.
    EXPECT_FALSE(ConvertVertices(Format(MakeStandardVertexFormat(1, colourOnly)), 0, 1, source, &out));
    EXPECT_FALSE(ConvertVertices(Format(4), 0, 1, source, &out));
    // The slot still holds its Stale colour, so a refused conversion did not overwrite it.
    EXPECT_EQ(out.color, 0x12345678u);
}
} // namespace
