/*
 * Reads and writes numeric variants by element index, treating a single value as an array of one.
 * Reads widen to int64 or double through LoadWide; writes carry both an integer and a floating
 * form into StoreElement, and the element type decides which one is used. Arrays are reached
 * through their raw storage, single values through the variant's getters and setters. The copying
 * and resizing functions are built on these reads and writes, so they convert and check indexes in
 * the same way.
 */
#include "VQMRes/Editors/KZVariantElements.h"

#include "HBFrame/Jaxell/Objects/cJXVariant.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace
{
// A float cut toward zero, held within int64 (NaN reads 0): a plain cast of
// a value out of range is undefined.
int64 ToInteger(double real)
{
    if (std::isnan(real))
        return 0;
    // The limit is 2 to the 63rd, the first double above the int64 range; INT64_MAX itself has no
    // exact double. The lower limit is INT64_MIN exactly.
    if (real >= 9.2233720368547758e18)
        return INT64_MAX;
    if (real <= -9.2233720368547758e18)
        return INT64_MIN;
    return int64(real);
}

// Only the int64 form goes through ToInteger: 2.9 reads as 2 and -2.9 as -2, while the double form
// keeps the float exactly.
template <typename tWide> tWide Widen(float real)
{
    if constexpr (std::is_same_v<tWide, double>)
        return real;
    else
        return ToInteger(real);
}

// Copying the bytes avoids reading the untyped storage through a cast pointer, which would need
// the right alignment and type. The index is widened to size_t first so the byte offset does not
// wrap at 32 bits where size_t is wider. The caller checks the index.
template <typename T> T Load(const void* storage, uint32 index)
{
    T element;
    std::memcpy(&element, static_cast<const uint8*>(storage) + size_t(index) * sizeof(T), sizeof(T));
    return element;
}

template <typename T> void Store(void* storage, uint32 index, T element)
{
    std::memcpy(static_cast<uint8*>(storage) + size_t(index) * sizeof(T), &element, sizeof(T));
}

// The element as int64 or double, taken from an array's storage or from the
// single value.
template <typename tWide> tWide LoadWide(const cIHBVariant& value, uint32 index)
{
    const uint16 type = KZVariantElements::ElementTypeOf(value);
    // This also turns away non-numeric values, whose count is 0, so the code below sees numeric
    // types only.
    if (index >= KZVariantElements::ElementCount(value))
        return 0;
    if (!KZVariantElements::IsNumericArray(value))
        return type == tagJXVariant::kFloat32 ? Widen<tWide>(value.GetValFloat32())
                                              : tWide(value.GetValSint64());
    const void* storage = value.RefVoid();
    switch (type)
    {
    case tagJXVariant::kBool:
        // A stored bool is one byte, and any non-zero byte reads as 1.
        return Load<uint8>(storage, index) != 0 ? 1 : 0;
    case tagJXVariant::kUint8:
        return tWide(Load<uint8>(storage, index));
    case tagJXVariant::kSint8:
        return tWide(Load<int8>(storage, index));
    case tagJXVariant::kUint16:
        return tWide(Load<uint16>(storage, index));
    case tagJXVariant::kSint16:
        return tWide(Load<int16>(storage, index));
    case tagJXVariant::kUint32:
        return tWide(Load<uint32>(storage, index));
    case tagJXVariant::kSint32:
        return tWide(Load<int32>(storage, index));
    case tagJXVariant::kUint64:
        // Read as int64, values above INT64_MAX turn negative, but the bits survive: all ones
        // reads as -1, and writing -1 to a uint64 element gives all ones again.
        return tWide(Load<uint64>(storage, index));
    case tagJXVariant::kSint64:
        return tWide(Load<int64>(storage, index));
    case tagJXVariant::kFloat32:
        return Widen<tWide>(Load<float>(storage, index));
    default:
        return 0;
    }
}

// The setter also gives the variant its type, which is why MakeSingle can use this on an erased
// value. Integers keep their low bits: 300 becomes 44 in a uint8.
void StoreSingle(cIHBVariant& value, uint16 type, int64 element, double real)
{
    switch (type)
    {
    case tagJXVariant::kBool:
        value.SetValBool(element != 0);
        break;
    case tagJXVariant::kUint8:
        value.SetValUint8(uint8(element));
        break;
    case tagJXVariant::kSint8:
        value.SetValSint8(int8(element));
        break;
    case tagJXVariant::kUint16:
        value.SetValUint16(uint16(element));
        break;
    case tagJXVariant::kSint16:
        value.SetValSint16(int16(element));
        break;
    case tagJXVariant::kUint32:
        value.SetValUint32(uint32(element));
        break;
    case tagJXVariant::kSint32:
        value.SetValSint32(int32(element));
        break;
    case tagJXVariant::kUint64:
        value.SetValUint64(uint64(element));
        break;
    case tagJXVariant::kSint64:
        value.SetValSint64(element);
        break;
    case tagJXVariant::kFloat32:
        value.SetValFloat32(float(real));
        break;
    default:
        break;
    }
}

void StoreInArray(void* storage, uint16 type, uint32 index, int64 element, double real)
{
    switch (type)
    {
    case tagJXVariant::kBool:
        Store<uint8>(storage, index, element != 0 ? 1 : 0);
        break;
    // Signed and unsigned elements of one width share a store because narrowing leaves the same
    // bits: -1 writes the byte 0xFF for both.
    case tagJXVariant::kUint8:
    case tagJXVariant::kSint8:
        Store<uint8>(storage, index, uint8(element));
        break;
    case tagJXVariant::kUint16:
    case tagJXVariant::kSint16:
        Store<uint16>(storage, index, uint16(element));
        break;
    case tagJXVariant::kUint32:
    case tagJXVariant::kSint32:
        Store<uint32>(storage, index, uint32(element));
        break;
    case tagJXVariant::kUint64:
    case tagJXVariant::kSint64:
        Store<uint64>(storage, index, uint64(element));
        break;
    case tagJXVariant::kFloat32:
        Store<float>(storage, index, float(real));
        break;
    default:
        break;
    }
}

// Takes the element in both forms so that one path serves all types: float32 elements use real,
// the others use element. The type of the value never changes here, and an index past the end is
// ignored.
void StoreElement(cIHBVariant& value, uint32 index, int64 element, double real)
{
    if (index >= KZVariantElements::ElementCount(value))
        return;
    const uint16 type = KZVariantElements::ElementTypeOf(value);
    if (KZVariantElements::IsNumericArray(value))
        StoreInArray(value.RefVoid(), type, index, element, real);
    else
        StoreSingle(value, type, element, real);
}
} // namespace

bool KZVariantElements::IsNumericElementType(uint16 elementType)
{
    // A range test, so it relies on the numeric types lying together in the enumeration with bool
    // first and float32 last.
    return elementType >= tagJXVariant::kBool && elementType <= tagJXVariant::kFloat32;
}

bool KZVariantElements::IsSignedElementType(uint16 elementType)
{
    return elementType == tagJXVariant::kSint8 || elementType == tagJXVariant::kSint16 ||
           elementType == tagJXVariant::kSint32 || elementType == tagJXVariant::kSint64;
}

bool KZVariantElements::IsNumericArray(const cIHBVariant& value)
{
    const uint16 type = value.GetType();
    // A text carries the array bit too, so the bit alone is not enough; the type left after
    // removing it must be numeric as well.
    return (type & kArray) != 0 && IsNumericElementType(uint16(type & ~kArray));
}

uint16 KZVariantElements::ElementTypeOf(const cIHBVariant& value)
{
    return uint16(value.GetType() & ~kArray);
}

uint32 KZVariantElements::ElementCount(const cIHBVariant& value)
{
    if (IsNumericArray(value))
        return value.GetCount();
    // The type is tested with its array bit still in place, since arrays of numeric elements were
    // already counted above.
    return IsNumericElementType(value.GetType()) ? 1 : 0;
}

int64 KZVariantElements::ReadInteger(const cIHBVariant& value, uint32 index)
{
    return LoadWide<int64>(value, index);
}

double KZVariantElements::ReadFloat(const cIHBVariant& value, uint32 index)
{
    return LoadWide<double>(value, index);
}

void KZVariantElements::WriteInteger(cIHBVariant& value, uint32 index, int64 element)
{
    // A float32 element holds 24 significant bits, so larger integers may be rounded: 16777217 is
    // stored as 16777216.
    StoreElement(value, index, element, double(element));
}

void KZVariantElements::WriteFloat(cIHBVariant& value, uint32 index, double element)
{
    StoreElement(value, index, ToInteger(element), element);
}

void KZVariantElements::MakeArray(cIHBVariant& out, uint16 elementType, uint32 count)
{
    // The variant is built from a byte length, not an element count, so the count is multiplied by
    // the element size for this type.
    const uint32 size = cJXVariant::ElementSize(uint16(elementType | kArray));
    const std::vector<uint8> zeros(size_t(count) * size);
    const cJXVariant made(zeros.data(), uint32(zeros.size()), elementType);
    // An empty array still carries its element type.
    out.CopyFrom(made);
}

void KZVariantElements::MakeSingle(cIHBVariant& out, uint16 elementType)
{
    // Erasing first means a type that StoreSingle does not handle leaves the value erased rather
    // than with its old content.
    out.Erase();
    StoreSingle(out, elementType, 0, 0.0);
}

void KZVariantElements::CopyResized(const cIHBVariant& value, uint32 count, cIHBVariant& out)
{
    const uint16 type = ElementTypeOf(value);
    // The result is built aside and copied last, so out may be the same object as value. Growing
    // three elements to five copies three and leaves two zeros; shrinking drops the tail.
    cJXVariant resized;
    MakeArray(resized, type, count);
    for (uint32 index = 0; index < count && index < ElementCount(value); ++index)
        CopyElement(value, index, resized, index);
    out.CopyFrom(resized);
}

void KZVariantElements::CopyElement(const cIHBVariant& from, uint32 fromIndex, cIHBVariant& to,
                                    uint32 toIndex)
{
    // The target's type picks the wide form. Float to float goes through double without loss, and
    // integers go through int64, which keeps all 64 bits where a double would not; a float going
    // into an integer element is cut toward zero.
    if (ElementTypeOf(to) == tagJXVariant::kFloat32)
        WriteFloat(to, toIndex, ReadFloat(from, fromIndex));
    else
        WriteInteger(to, toIndex, ReadInteger(from, fromIndex));
}
