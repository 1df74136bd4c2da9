// The variant field of the typed records: a wire code, then the value.
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistDBSerialRecord.h"

#include <bit>
#include <cstring>
#include <iterator>
#include <vector>

namespace
{
using tType = tagJXVariant::Type;

// Added to an element code to mark an array, so 3 is a single uint32 and 0x8003 an array of them.
// Alone it marks an array of plain bytes with no element type.
constexpr uint32 kArrayBit = 0x8000;
constexpr uint32 kWireEmpty = 0;
constexpr uint32 kWireBool = 11;
constexpr uint32 kWireText = kArrayBit | 12;
// Cannot clash with a real code: the largest that WireCode can build from the table is 0x8000 |
// 19, or 0x8013.
constexpr uint32 kWireUnknownType = 0xFFFFFFFF;
// Array elements up to this many are read on the stack.
constexpr uint32 kStackElements = 128;

// Wire code of each variant type, indexed by the type without its array bit.
constexpr uint32 kJXToDBTable[] = {0, 11, 1, 5, 2, 6, 3, 7, 4, 8, 9, 10, 17, 16, 12, 18, 13, 14, 15, 19};

// One row serves both directions: size gives the bytes per element to read or write, and type
// tells the reader which kind of variant to build.
struct tWireType
{
    uint32 code;
    tType type;
    uint32 size;
};

// The codes that carry a value, with the variant type and size they stand for.
constexpr tWireType kWireTypes[] = {
    {1, tagJXVariant::kUint8, 1},          {2, tagJXVariant::kUint16, 2}, {3, tagJXVariant::kUint32, 4},
    {4, tagJXVariant::kUint64, 8},         {5, tagJXVariant::kSint8, 1},  {6, tagJXVariant::kSint16, 2},
    {7, tagJXVariant::kSint32, 4},         {8, tagJXVariant::kSint64, 8}, {9, tagJXVariant::kFloat32, 4},
    {10, tagJXVariant::kFloat64, 8},       {11, tagJXVariant::kBool, 1},  {12, tagJXVariant::kJXChar, 1},
    {16, tagJXVariant::kJXUnicodeChar, 2}, {17, tagJXVariant::kChar, 1},
};

// Returns null for 0 and for codes without a row, such as 13, so callers must deal with empty
// values and untyped byte arrays before they rely on a row. Bits above the array bit also end in
// null, since callers strip only that one.
const tWireType* FindWireType(uint32 code)
{
    for (const tWireType& wire : kWireTypes)
        if (wire.code == code)
            return &wire;
    return nullptr;
}

// Looks up the type without its array bit, then puts the bit back: type 1 gives 11, and 0x8001
// gives 0x800B. An index past the table's end yields kWireUnknownType instead of reading beyond
// it.
uint32 WireCode(uint16 variantType)
{
    const uint32 index = variantType & ~kArrayBit;
    if (index >= std::size(kJXToDBTable))
        return kWireUnknownType;
    return kJXToDBTable[index] | (variantType & kArrayBit);
}

// Bools arrive as any byte; only 0 and 1 are bools.
void NormaliseBools(uint8* bytes, uint32 count)
{
    for (uint32 i = 0; i < count; ++i)
        bytes[i] = bytes[i] != 0;
}

// Narrows bits to the width of type and stores it through the matching setter, so the variant
// takes on that type as well as the value.
void SetVariantScalar(cIHBVariant& variant, tType type, uint64 bits)
{
    switch (type)
    {
    case tagJXVariant::kBool:
        variant.SetValBool((bits & 0xFF) != 0);
        break;
    case tagJXVariant::kUint8:
        variant.SetValUint8(uint8(bits));
        break;
    case tagJXVariant::kSint8:
        variant.SetValSint8(int8(bits));
        break;
    case tagJXVariant::kUint16:
        variant.SetValUint16(uint16(bits));
        break;
    case tagJXVariant::kSint16:
        variant.SetValSint16(int16(bits));
        break;
    case tagJXVariant::kUint32:
        variant.SetValUint32(uint32(bits));
        break;
    case tagJXVariant::kSint32:
        variant.SetValSint32(int32(bits));
        break;
    case tagJXVariant::kUint64:
        variant.SetValUint64(bits);
        break;
    case tagJXVariant::kSint64:
        variant.SetValSint64(int64(bits));
        break;
    // The bits are reinterpreted, not converted: 0x3F800000 becomes 1.0f, where a numeric cast
    // would give about 1.07 billion.
    case tagJXVariant::kFloat32:
        variant.SetValFloat32(std::bit_cast<float>(uint32(bits)));
        break;
    case tagJXVariant::kFloat64:
        variant.SetValFloat64(std::bit_cast<double>(bits));
        break;
    case tagJXVariant::kChar:
        variant.SetValChar(char(bits));
        break;
    case tagJXVariant::kJXUnicodeChar:
        variant.SetValJXUnicodeChar(uint16(bits));
        break;
    // Only kJXChar is left among the types in kWireTypes.
    default:
        variant.SetValJXChar(char(bits));
        break;
    }
}
} // namespace

// The code goes first because GetFieldVariant needs it to know how to read what follows. A null
// variant or an unknown type fails before anything is written.
bool cHBPersistDBSerialRecord::SetFieldVariant(const cIHBVariant* variant)
{
    if (!variant)
        return false;
    const uint32 code = WireCode(variant->GetType());
    if (code == kWireUnknownType || !SetFieldUint32(code))
        return false;
    return SetVariantValue(*variant, code);
}

// The special codes are tested before the table lookup. Text would otherwise pass as an array of
// one-byte elements, and the bare array bit would find no row.
bool cHBPersistDBSerialRecord::SetVariantValue(const cIHBVariant& variant, uint32 code)
{
    if (code == kWireEmpty)
        return true;
    if (code == kWireText)
    {
        cJXString text;
        if (variant.GetCount() != 0)
            text.FromChar(static_cast<const char*>(variant.RefVoid()), variant.GetCount());
        return SetFieldString(text);
    }
    if (code == kArrayBit)
        return SetFieldUint32(variant.GetCount()) && SetFieldVoid(variant.RefVoid(), variant.GetCount());
    const tWireType* wire = FindWireType(code & ~kArrayBit);
    if (!wire)
        return false;
    // Arrays carry their count ahead of the elements: three uint16 values take 4 bytes of code, 4
    // of count and 6 of data.
    if (code & kArrayBit)
        return SetFieldUint32(variant.GetCount()) &&
               SetElements(variant.RefVoid(), variant.GetCount(), wire->size);
    const uint64 bits = variant.AsUint64();
    return SetElements(&bits, 1, wire->size);
}

// On success the caller receives one reference to release; on failure *out is left untouched.
bool cHBPersistDBSerialRecord::GetFieldVariant(cIHBVariant** out)
{
    uint32 code = 0;
    if (!GetFieldUint32(code))
        return false;
    cIHBVariant* variant = nullptr;
    if (!GetVariantValue(variant, code))
        return false;
    *out = variant;
    return true;
}

// Mirrors SetVariantValue and must accept the same layouts. The new variant stays in made until it
// is complete, so an early return leaves the caller's pointer alone.
bool cHBPersistDBSerialRecord::GetVariantValue(cIHBVariant*& variant, uint32 code)
{
    cJXAutoRefCount<cIHBVariant> made;
    if (code == kWireText)
    {
        cJXString text;
        if (!GetFieldString(text))
            return false;
        made = new cJXVariant(text.Data(), text.Strlen(), tagJXVariant::kJXChar);
    }
    else if (code == kWireEmpty)
        made = new cJXVariant();
    else
    {
        const tWireType* wire = code == kArrayBit ? nullptr : FindWireType(code & ~kArrayBit);
        const uint32 size = wire ? wire->size : 1;
        // The bare array bit is the one code allowed without a row; it is read as one-byte
        // elements.
        if (!wire && code != kArrayBit)
            return false;
        if (code & kArrayBit)
        {
            // The product is taken in 64 bits: 0x20000001 elements of 8 bytes would wrap to 8 in
            // 32 bits and pass the check.
            uint32 count = 0;
            // The count is checked against the record before any room is made for it.
            if (!GetFieldUint32(count) || uint64(count) * size > GetRemaining())
                return false;
            std::vector<uint8> heap;
            // Room for 128 elements of the widest size, 8 bytes, and aligned for each narrower
            // one.
            uint64 stack[kStackElements];
            uint8* bytes = reinterpret_cast<uint8*>(stack);
            if (count > kStackElements)
            {
                heap.resize(size_t(count) * size);
                bytes = heap.data();
            }
            if (!GetElements(bytes, count, size))
                return false;
            if (code == (kArrayBit | kWireBool))
                NormaliseBools(bytes, count);
            made = new cJXVariant(bytes, count * size, wire ? wire->type : 0);
        }
        else
        {
            // Cleared first because a narrow value fills only part of it.
            uint64 bits = 0;
            if (!GetElements(&bits, 1, size))
                return false;
            made = new cJXVariant();
            SetVariantScalar(*made, wire->type, bits);
        }
    }
    // This reference is the caller's; the one held by made ends on return.
    made->AddRef();
    variant = made;
    return true;
}
