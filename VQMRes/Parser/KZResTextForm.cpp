/*
 * Converts between variants and text of the form Name:count:{elements}, with one table of names
 * for reading and writing. Reading checks the name, count and brace, then passes numbers and bools
 * to SetSingle or SetArray, which both get their bits from ReadBits. Writing sends each element
 * through FormatElement. Between text and storage an element travels as a uint64 with its bits in
 * the low bytes, which relies on little-endian memory. Strings bypass this and are copied as
 * characters.
 */
#include "VQMRes/Parser/KZResTextForm.h"

#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "VQMRes/Exemplars/cExemplarReader.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace
{
using tType = tagJXVariant::Type;

// The element types with a text name, in the order readers try them.
struct tTypeName
{
    const char* name;
    tType type;
};
// A type without a row here is refused in both directions. Names are matched exactly, case
// included.
constexpr tTypeName kTypeNames[] = {
    {"Uint8", tagJXVariant::kUint8},   {"Sint8", tagJXVariant::kSint8},
    {"Uint16", tagJXVariant::kUint16}, {"Sint16", tagJXVariant::kSint16},
    {"Uint32", tagJXVariant::kUint32}, {"Sint32", tagJXVariant::kSint32},
    {"Uint64", tagJXVariant::kUint64}, {"UintPtr", tagJXVariant::kUintPtr},
    {"Sint64", tagJXVariant::kSint64}, {"Float32", tagJXVariant::kFloat32},
    {"String", tagJXVariant::kJXChar}, {"Bool", tagJXVariant::kBool},
};

const tTypeName* FindName(std::string_view name)
{
    for (const tTypeName& entry : kTypeNames)
        if (name == entry.name)
            return &entry;
    return nullptr;
}

const tTypeName* FindType(uint16 type)
{
    for (const tTypeName& entry : kTypeNames)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TrimFront(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// Bools are told by their text in any case.
std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    return lowered;
}

// The text after the first c, or nothing when there is none.
std::string_view After(std::string_view text, char c)
{
    const size_t at = text.find(c);
    return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}

std::string_view Before(std::string_view text, char c)
{
    // When c is absent, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find(c));
}

// The number at the front of text, read as the element type's text says:
// 64-bit types always hexadecimal, floats decimal, the others either.
uint64 ReadBits(tType type, std::string_view text)
{
    // The number readers take C strings, and a view has no NUL at its end, so the text is copied.
    const std::string front(text);
    switch (type)
    {
    case tagJXVariant::kBool:
        // Callers lower the text first, so one spelling is enough here. Anything else, "1"
        // included, reads as false.
        return text.starts_with("true");
    case tagJXVariant::kFloat32:
    {
        uint32 bits;
        const float value = float(JXAtofEnglishA(front.c_str()));
        // The bit pattern is carried, not the number: 1.5 travels as 0x3FC00000, and SetSingle or
        // SetArray puts it back unchanged.
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    case tagJXVariant::kUint64:
    case tagJXVariant::kSint64:
        return JXAtoUint64HexA(front.c_str());
    case tagJXVariant::kUintPtr:
        return uint64(JXAtoLongHexA(front.c_str()));
    default:
        return JXConvertToUintPtrA(front.c_str());
    }
}

void SetSingle(tType type, uint64 bits, cJXVariant& value)
{
    switch (type)
    {
    case tagJXVariant::kBool:
        value.SetValBool(bits != 0);
        break;
    case tagJXVariant::kFloat32:
    {
        float f;
        const uint32 word = uint32(bits);
        std::memcpy(&f, &word, sizeof f);
        value.SetValFloat32(f);
        break;
    }
    case tagJXVariant::kUint64:
    case tagJXVariant::kUintPtr: // a single pointer-sized value reads as 64-bit
        value.SetValUint64(bits);
        break;
    case tagJXVariant::kSint64:
        value.SetValSint64(int64(bits));
        break;
    case tagJXVariant::kUint8:
        value.SetValUint8(uint8(bits));
        break;
    // The narrowing casts keep the low bits, so 0xff becomes -1 here, and so does 0xffffffff, the
    // form FormatElement writes.
    case tagJXVariant::kSint8:
        value.SetValSint8(int8(bits));
        break;
    case tagJXVariant::kUint16:
        value.SetValUint16(uint16(bits));
        break;
    case tagJXVariant::kSint16:
        value.SetValSint16(int16(bits));
        break;
    case tagJXVariant::kSint32:
        value.SetValSint32(int32(bits));
        break;
    default:
        // Only kUint32 arrives here, since KZResParseTextValue handles strings itself and the
        // other named types have their own case.
        value.SetValUint32(uint32(bits));
        break;
    }
}

// count elements from text; those missing read as zero.
void SetArray(tType type, uint32 count, std::string_view text, cJXVariant& value)
{
    const uint32 size = cJXVariant::ElementSize(type);
    std::vector<uint8> bytes(size_t(count) * size);
    std::string lowered;
    if (type == tagJXVariant::kBool)
    {
        // The view is pointed at this copy, so lowered is declared outside the block to outlive
        // the loop.
        lowered = Lowered(text);
        text = lowered;
    }
    for (uint32 i = 0; i < count && !text.empty(); ++i)
    {
        text = TrimFront(text);
        // A float runs to its ',' (the last to the '}'); the other numbers
        // stop by themselves.
        const std::string_view element =
            type == tagJXVariant::kFloat32 ? text.substr(0, text.find_first_of(",}")) : text;
        const uint64 bits = ReadBits(type, element);
        // Copies the low bytes of bits: 0x0102 as a Uint16 is stored as 02 01.
        std::memcpy(bytes.data() + size_t(i) * size, &bits, size);
        // For "0x1,0x2}" the first pass reads 0x1 and leaves "0x2}". The second finds no comma, so
        // After gives an empty view and the loop ends even if count is larger.
        text = After(text, ',');
    }
    value = cJXVariant(bytes.data(), uint32(bytes.size()), type);
}

// One element in the text form, from its storage.
std::string FormatElement(uint16 type, const uint8* element, bool last)
{
    uint64 bits = 0;
    // Only the element's own bytes are copied, so bits must start at zero for the upper ones to be
    // defined.
    std::memcpy(&bits, element, cJXVariant::ElementSize(type));
    switch (type)
    {
    case tagJXVariant::kBool:
        return bits != 0 ? "True" : "False";
    case tagJXVariant::kUint8:
        return KZResFormat("0x%02x", uint32(bits));
    case tagJXVariant::kSint8:
        // The sign is extended before printing, and the width of two is only a minimum: 5 gives
        // 0x05 but -1 gives 0xffffffff.
        return KZResFormat("0x%02x", uint32(int32(int8(bits))));
    case tagJXVariant::kUint16:
        return KZResFormat("0x%04x", uint32(bits));
    case tagJXVariant::kSint16:
        return KZResFormat("0x%04x", uint32(int32(int16(bits))));
    case tagJXVariant::kUint32:
    case tagJXVariant::kSint32:
        return KZResFormat("0x%08x", uint32(bits));
    case tagJXVariant::kFloat32:
    {
        float value;
        std::memcpy(&value, element, sizeof value);
        return RemoveUnnecessaryFloatingPointDigits(value);
    }
    default: // the 64-bit types: in an array only the last carries its 0x
        // Printed as two 32-bit halves. An array of 1 and 2 gives
        // 0000000000000001,0x0000000000000002, which ReadBits can take because it reads these
        // types as hexadecimal.
        return KZResFormat(last ? "0x%08x%08x" : "%08x%08x", uint32(bits >> 32), uint32(bits));
    }
}
} // namespace

bool KZResParseTextValue(std::string_view text, uint64 maxCount, cJXVariant& value)
{
    const size_t colon = text.find(':');
    const tTypeName* name = colon == std::string_view::npos ? nullptr : FindName(text.substr(0, colon));
    if (!name)
        return false;
    std::string_view rest = text.substr(colon + 1);
    // In "Uint32:2:{0x1,0x2}" rest is now "2:{0x1,0x2}", so count is 2 and the next step leaves
    // "{0x1,0x2}".
    const uint64 count = JXConvertToUintPtrA(std::string(Before(rest, ':')).c_str());
    rest = After(rest, ':');
    // A missing second colon leaves rest empty, so it fails here too. Nothing has been stored in
    // value before this point.
    if (!rest.starts_with('{') || count > maxCount)
        return false;
    rest.remove_prefix(1);

    if (name->type == tagJXVariant::kJXChar)
    {
        // Only one quote is taken from each end, so quotes inside the text stay. A lone quote
        // gives an empty text, because the second test sees what the first one left. The count
        // plays no part in the length.
        std::string_view string = cExemplarReader::Trim(Before(rest, '}'));
        if (string.starts_with('"'))
            string.remove_prefix(1);
        if (string.ends_with('"'))
            string.remove_suffix(1);
        value = cJXVariant(string.data(), uint32(string.size()), tagJXVariant::kJXChar);
    }
    else if (count == 0)
    {
        // Count 0 marks a single value. The string must have a name because the view passed to
        // ReadBits below points into it.
        const std::string single =
            name->type == tagJXVariant::kBool ? Lowered(TrimFront(rest)) : std::string(TrimFront(rest));
        SetSingle(name->type,
                  ReadBits(name->type, name->type == tagJXVariant::kFloat32 ? Before(single, '}') : single),
                  value);
    }
    else
        SetArray(name->type, uint32(count), rest, value);
    return true;
}

bool KZResFormatTextValue(const cIHBVariant& value, std::string& text)
{
    const uint16 type = value.GetType();
    // kVoid acts as a flag on top of the element type, so clearing it leaves the type to look up.
    const bool isArray = (type & tagJXVariant::kVoid) != 0;
    const uint16 elementType = type & ~tagJXVariant::kVoid;
    const tTypeName* name = FindType(elementType);
    if (type == (tagJXVariant::kVoid | tagJXVariant::kJXChar))
    {
        // The reader ends a text at its line's end or its first '}': a text
        // holding either would not read back as it was.
        const std::string_view string(static_cast<const char*>(value.RefVoid()), value.GetCount());
        if (string.find_first_of("}\n") != std::string_view::npos)
            return false;
        text = "String:0:{\"" + std::string(string) + '"';
        return true;
    }
    // Text is written only from an array of kJXChar, handled above; a single character is refused.
    if (!name || elementType == tagJXVariant::kJXChar)
        return false;
    // A single value is announced with count 0, as the reader expects, although one element is
    // still written.
    const uint32 count = isArray ? value.GetCount() : 0;
    std::string made = std::string(name->name) + ":" + std::to_string(count) + ":{";
    const uint64 single = value.AsUint64();
    // Pointing at the local copy lets the loop treat a single value as an array of one.
    const auto* elements =
        isArray ? static_cast<const uint8*>(value.RefVoid()) : reinterpret_cast<const uint8*>(&single);
    const uint32 written = isArray ? count : 1;
    const uint32 size = cJXVariant::ElementSize(elementType);
    for (uint32 i = 0; i < written; ++i)
    {
        if (i > 0)
            made += ',';
        made += FormatElement(elementType, elements + size_t(i) * size, i + 1 == written);
    }
    text = std::move(made);
    return true;
}

std::string RemoveUnnecessaryFloatingPointDigits(float value)
{
    // The longest finite float needs a sign, 39 digits, a point and six decimals, 47 characters in
    // all, so the buffer always suffices.
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::fixed, 6).ptr;
    std::string text(buffer, end);
    // Infinity and NaN have no point and are left alone. Otherwise "1.500000" becomes "1.5", while
    // "2.000000" becomes "2." and then loses its point.
    if (text.find('.') != std::string::npos)
    {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    if (text.find_first_not_of("0.") == std::string::npos)
        text = "0";
    return text;
}
