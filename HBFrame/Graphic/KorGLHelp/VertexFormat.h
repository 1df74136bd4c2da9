#pragma once
#include "HBFrame/Graphic/GDTypes.h"

struct sVF_V3F_C4UB_2T2F;

// Vertex format descriptions. A packed description has bit 31 set and, in
// one bit field per element kind, the number of elements of that kind; the
// elements lie in kind order without padding. Standard numbers stand for
// fixed packed descriptions.
namespace nJXKorGL
{
constexpr uint32 kVFKindCount = 10;
constexpr uint32 kVFPackedBit = 0x80000000;

// First bit of each kind's count field.
inline constexpr uint32 kVFOffset[kVFKindCount] = {0, 2, 5, 6, 7, 8, 10, 14, 18, 22};
// The count field's mask once shifted down: also the largest count.
inline constexpr uint32 kVFMask[kVFKindCount] = {3, 7, 1, 1, 1, 3, 15, 15, 15, 15};
inline constexpr uint32 kVFEltSize[kVFKindCount] = {12, 4, 4, 12, 4, 4, 4, 8, 12, 16};
// All field bits below each kind's field.
inline constexpr uint32 kVFOffsetMask[kVFKindCount] = {0,    0x3,   0x1F,   0x3F,    0x7F,
                                                       0xFF, 0x3FF, 0x3FFF, 0x3FFFF, 0x3FFFFF};

// The packed description; packed descriptions pass unchanged, unknown
// standard numbers give 0.
uint32 PackStandardVertexFormat(eGDVertexFormat format);
// One element per listed kind. 0 when a kind is unknown or listed more often
// than its field holds.
uint32 MakeStandardVertexFormat(uint32 count, const eGDElementType* kinds);
// Bytes per vertex; 0 for an unknown standard number.
uint32 StandardVFStride(eGDVertexFormat format);
uint32 StandardVFElementOffset(eGDVertexFormat format, eGDElementType kind, uint32 index);
uint32 StandardVFNumElements(eGDVertexFormat format, eGDElementType kind);
// Copies the index-th element of one kind out of count interleaved vertices
// into out, packed one after the other.
void ExtractElements(uint32 count, const void* vertices, void* out, eGDVertexFormat format,
                     eGDElementType kind, uint32 index);

// Converts count vertices of any format, stride bytes apart (0: the format's
// own stride), into the driver's 32-byte vertices by element offsets:
// normals and further elements are skipped, a missing colour is opaque white
// and missing coordinates are 0. The first two coordinate sets, in layout
// order, give (u, v); a one-float set has v = 0. False, with nothing
// written, for an unknown format or one without a position.
bool ConvertVertices(eGDVertexFormat format, uint32 stride, uint32 count, const void* source,
                     sVF_V3F_C4UB_2T2F* destination);
} // namespace nJXKorGL
