/*
 * Reads vertex layouts from packed bit fields and uses the resulting offsets to pull single
 * elements out of interleaved vertices or to rewrite whole vertices for the driver. Counts and
 * offsets go through PackStandardVertexFormat first, so standard numbers and packed words share
 * one path. ConvertVertices works out an sConversionPlan once per call and applies it to each
 * vertex, which keeps the bit-field work out of the loop. There is no changing state; the tables
 * are constant.
 */
#include "HBFrame/Graphic/KorGLHelp/VertexFormat.h"

#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB_2T2F.h"

#include <cstring>

namespace nJXKorGL
{
namespace
{
struct sStandardFormat
{
    uint32 number;
    uint32 packed;
    uint32 stride;
};

// Each stride equals PackedStride of its packed word, so a new row must keep the two in step.
// Number 10, 0x80004101, has one element in each of kinds 0, 5 and 7: 12 + 4 + 8 = 24 bytes.
constexpr sStandardFormat kStandardFormats[] = {
    {1, 0x80000101, 16},  {2, 0x80004001, 20},  {3, 0x80008001, 28},  {10, 0x80004101, 24},
    {11, 0x80008101, 32}, {32, 0x80000001, 12}, {33, 0x80000041, 24}, {34, 0x80000141, 28},
    {35, 0x80004041, 32}, {36, 0x80008041, 40}, {37, 0x80004141, 36}, {38, 0x80008141, 44},
};

const sStandardFormat* FindStandard(uint32 number)
{
    for (const sStandardFormat& standard : kStandardFormats)
        if (standard.number == number)
            return &standard;
    return nullptr;
}

uint32 CountOf(uint32 packed, uint32 kind)
{
    return (packed >> kVFOffset[kind]) & kVFMask[kind];
}

// The packed bit adds nothing, since no count field reaches bit 31; a word with that bit masked
// away gives the same sum.
uint32 PackedStride(uint32 packed)
{
    uint32 stride = 0;
    for (uint32 kind = 0; kind < kVFKindCount; ++kind)
        stride += CountOf(packed, kind) * kVFEltSize[kind];
    return stride;
}

constexpr uint32 kColorKind = kGDElementColor;
constexpr uint32 kFirstTexCoordKind = kGDElementTexCoord1;
constexpr uint32 kOpaqueWhite = 0xFFFFFFFF;

// Where each part of the driver's vertex comes from in a source vertex.
struct sConversionPlan
{
    uint32 positionOffset = 0;
    bool hasColor = false;
    // The driver's own layout holds its colour as the word 0xAARRGGBB; every
    // other layout holds the bytes red, green, blue, alpha.
    bool colorIsWord = false;
    uint32 colorOffset = 0;
    uint32 setCount = 0;
    uint32 setOffset[2] = {0, 0};
    uint32 setFloats[2] = {0, 0};
};

sConversionPlan PlanConversion(eGDVertexFormat format)
{
    sConversionPlan plan;
    plan.positionOffset = StandardVFElementOffset(format, kGDElementPosition, 0);
    plan.hasColor = StandardVFNumElements(format, eGDElementType(kColorKind)) > 0;
    plan.colorOffset = StandardVFElementOffset(format, eGDElementType(kColorKind), 0);
    // Compared in packed form, so a standard number and its packed equivalent are both recognised.
    plan.colorIsWord =
        PackStandardVertexFormat(format) == PackStandardVertexFormat(kGDVertexFormatV3F_C4UB_2T2F);
    // Format 38, for example, has its colour at offset 24 and two sets at 28 and 36 with 2 floats
    // each.
    for (uint32 kind = kFirstTexCoordKind; kind < kVFKindCount && plan.setCount < 2; ++kind)
    {
        uint32 sets = StandardVFNumElements(format, eGDElementType(kind));
        for (uint32 index = 0; index < sets && plan.setCount < 2; ++index)
        {
            plan.setOffset[plan.setCount] = StandardVFElementOffset(format, eGDElementType(kind), index);
            plan.setFloats[plan.setCount] = kVFEltSize[kind] / 4;
            ++plan.setCount;
        }
    }
    return plan;
}

void ReadCoordinates(const uint8* vertex, const sConversionPlan& plan, uint32 set, float& u, float& v)
{
    u = 0;
    v = 0;
    if (set >= plan.setCount)
        return;
    std::memcpy(&u, vertex + plan.setOffset[set], sizeof u);
    if (plan.setFloats[set] >= 2)
        std::memcpy(&v, vertex + plan.setOffset[set] + 4, sizeof v);
}

void ConvertVertex(const uint8* vertex, const sConversionPlan& plan, sVF_V3F_C4UB_2T2F& out)
{
    // Copied bytewise because the caller's stride need not keep the floats aligned.
    std::memcpy(&out, vertex + plan.positionOffset, 3 * sizeof(float));
    out.color = kOpaqueWhite;
    if (plan.hasColor && plan.colorIsWord)
        std::memcpy(&out.color, vertex + plan.colorOffset, 4);
    else if (plan.hasColor)
    {
        // The bytes 0x11, 0x22, 0x33, 0x44 become 0x44112233.
        const uint8* rgba = vertex + plan.colorOffset;
        out.color = uint32(rgba[3]) << 24 | uint32(rgba[0]) << 16 | uint32(rgba[1]) << 8 | rgba[2];
    }
    ReadCoordinates(vertex, plan, 0, out.u0, out.v0);
    ReadCoordinates(vertex, plan, 1, out.u1, out.v1);
}
} // namespace

uint32 PackStandardVertexFormat(eGDVertexFormat format)
{
    if (format & kVFPackedBit)
        return format;
    const sStandardFormat* standard = FindStandard(format);
    return standard ? standard->packed : 0;
}

uint32 MakeStandardVertexFormat(uint32 count, const eGDElementType* kinds)
{
    uint32 counts[kVFKindCount] = {};
    for (uint32 i = 0; i < count; ++i)
    {
        uint32 kind = kinds[i];
        // The count is raised before the test, so a kind whose mask is 1 fails at its second
        // listing and cannot spill into the neighbouring field.
        if (kind >= kVFKindCount || ++counts[kind] > kVFMask[kind])
            return 0;
    }
    uint32 packed = kVFPackedBit;
    for (uint32 kind = 0; kind < kVFKindCount; ++kind)
        packed |= counts[kind] << kVFOffset[kind];
    return packed;
}

uint32 StandardVFStride(eGDVertexFormat format)
{
    if (format & kVFPackedBit)
        return PackedStride(format);
    const sStandardFormat* standard = FindStandard(format);
    return standard ? standard->stride : 0;
}

uint32 StandardVFElementOffset(eGDVertexFormat format, eGDElementType kind, uint32 index)
{
    if (kind >= kVFKindCount)
        return 0;
    // Keeping only the fields below this kind turns the offset into the stride of a shorter
    // vertex. For format 11 and index 1 of kind 7, 0x80008101 & 0x3FFF is 0x0101, worth 16 bytes,
    // and 1 * 8 more gives 24.
    uint32 below = PackStandardVertexFormat(format) & kVFOffsetMask[kind];
    return index * kVFEltSize[kind] + PackedStride(below);
}

uint32 StandardVFNumElements(eGDVertexFormat format, eGDElementType kind)
{
    if (kind >= kVFKindCount)
        return 0;
    return CountOf(PackStandardVertexFormat(format), kind);
}

void ExtractElements(uint32 count, const void* vertices, void* out, eGDVertexFormat format,
                     eGDElementType kind, uint32 index)
{
    uint32 stride = StandardVFStride(format);
    // The stride is 0 for an unknown number and for a packed word without elements; out then stays
    // untouched.
    if (kind >= kVFKindCount || stride == 0)
        return;
    uint32 size = kVFEltSize[kind];
    const uint8* from = static_cast<const uint8*>(vertices) + StandardVFElementOffset(format, kind, index);
    uint8* to = static_cast<uint8*>(out);
    for (uint32 i = 0; i < count; ++i, from += stride, to += size)
        std::memcpy(to, from, size);
}

bool ConvertVertices(eGDVertexFormat format, uint32 stride, uint32 count, const void* source,
                     sVF_V3F_C4UB_2T2F* destination)
{
    uint32 packed = PackStandardVertexFormat(format);
    if (packed == 0 || StandardVFNumElements(format, kGDElementPosition) == 0)
        return false;
    uint32 ownStride = StandardVFStride(format);
    if (stride == 0)
        stride = ownStride;
    const uint8* from = static_cast<const uint8*>(source);
    // The driver's own layout, packed tight, is already what the buffer holds.
    if (packed == PackStandardVertexFormat(kGDVertexFormatV3F_C4UB_2T2F) && stride == sizeof *destination)
    {
        std::memcpy(destination, from, size_t(count) * sizeof *destination);
        return true;
    }
    // The driver's own layout also comes here when its vertices lie further apart than 32 bytes;
    // colorIsWord then keeps its colour from being swapped.
    sConversionPlan plan = PlanConversion(format);
    for (uint32 i = 0; i < count; ++i, from += stride)
        ConvertVertex(from, plan, destination[i]);
    return true;
}
} // namespace nJXKorGL
