/*
 * Measures Thai clusters forwards and backwards and decides at which level a mark is stacked on
 * its base. Two tables built at compile time drive this: a bit set of marks for the clustering and
 * a class map for the stacking. The two composed length functions choose their path by code page.
 * UTF-8 text is decoded to UTF-16 units so that both encodings share the same mark test, and the
 * result is counted back in bytes. Pages other than these two get the plain character length.
 */
#include "HBFrame/Jaxell/Text/JXThai.h"

#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

namespace
{
constexpr uint32 kSaraAm = 0x0E33;

// Names only the classes that UTF16GetThaiCharLevel tells apart; the values must match the third
// column of kThaiClassRanges. Some classes hold more than their name says: U+0E36 shares
// kMaiHanAkat, U+0E37 shares kSaraIi and U+0E4D shares kThanthakhat.
enum : int32
{
    kConsonant = 1,
    kSaraU = 6,
    kSaraUu = 7,
    kPhinthu = 8,
    kToneMark = 9,
    kThanthakhat = 10,
    kMaitaikhu = 11,
    kYamakkan = 12,
    kSaraI = 13,
    kMaiHanAkat = 14,
    kSaraIi = 15,
};

struct sThaiClassRange
{
    uint16 first;
    uint16 last;
    uint8 type;
};

// Units of the block that no range lists keep class 0, the same answer as units outside the block.
constexpr sThaiClassRange kThaiClassRanges[] = {
    {0x0E01, 0x0E23, 1},  {0x0E25, 0x0E25, 1},  {0x0E27, 0x0E2E, 1},  {0x0E40, 0x0E44, 2},
    {0x0E30, 0x0E30, 3},  {0x0E32, 0x0E33, 3},  {0x0E45, 0x0E45, 4},  {0x0E24, 0x0E24, 5},
    {0x0E26, 0x0E26, 5},  {0x0E38, 0x0E38, 6},  {0x0E39, 0x0E39, 7},  {0x0E3A, 0x0E3A, 8},
    {0x0E48, 0x0E4B, 9},  {0x0E4C, 0x0E4D, 10}, {0x0E47, 0x0E47, 11}, {0x0E4E, 0x0E4E, 12},
    {0x0E34, 0x0E34, 13}, {0x0E31, 0x0E31, 14}, {0x0E36, 0x0E36, 14}, {0x0E35, 0x0E35, 15},
    {0x0E37, 0x0E37, 15}, {0x0E50, 0x0E59, 16}, {0x0E2F, 0x0E2F, 17}, {0x0E3F, 0x0E3F, 17},
    {0x0E46, 0x0E46, 17}, {0x0E4F, 0x0E4F, 17}, {0x0E5A, 0x0E5B, 17},
};

constexpr std::array<uint8, kThaiLast - kThaiFirst + 1> MakeThaiCharTypeMap()
{
    std::array<uint8, kThaiLast - kThaiFirst + 1> map{};
    for (const sThaiClassRange& range : kThaiClassRanges)
        for (uint32 unit = range.first; unit <= range.last; ++unit)
            map[unit - kThaiFirst] = range.type;
    return map;
}

// Filled in a constant expression, so a range reaching outside the block would fail to compile
// instead of writing past the map.
constexpr auto thaiCharTypeMap = MakeThaiCharTypeMap();

// Bit n stands for U+0E31 + n: MAI HAN-AKAT, the upper and lower vowels,
// PHINTHU, MAITAIKHU, the tone marks, THANTHAKHAT, NIKHAHIT and YAMAKKAN.
constexpr uint32 kDecorationFirst = 0x0E31;
constexpr uint32 kDecorationLast = 0x0E4E;
// The highest bit is 0x0E4E - 0x0E31 = 29, so the set fits in 32 bits. SARA AM (U+0E33) is left
// out, which is why the clustering tests for it separately.
constexpr uint32 MakeThaiDecorationCharSet()
{
    uint32 set = 1u;
    for (uint32 unit = 0x0E34; unit <= 0x0E3A; ++unit)
        set |= 1u << (unit - kDecorationFirst);
    for (uint32 unit = 0x0E47; unit <= 0x0E4E; ++unit)
        set |= 1u << (unit - kDecorationFirst);
    return set;
}
constexpr uint32 thaiDecorationCharSet = MakeThaiDecorationCharSet();

bool IsOneOf(int32 type, std::initializer_list<int32> types)
{
    for (int32 candidate : types)
        if (candidate == type)
            return true;
    return false;
}

bool IsUpperVowel(int32 type)
{
    return IsOneOf(type, {kSaraI, kMaiHanAkat, kSaraIi});
}

// Page-16 text may sit at any address.
uint16 LoadUnit(const void* text, std::ptrdiff_t index)
{
    uint16 unit;
    std::memcpy(&unit, static_cast<const uint8*>(text) + index * 2, sizeof unit);
    return unit;
}

uint32 ComposedUTF16Length(const void* text, uint32 length)
{
    // A base, two marks and SARA AM: units beyond these cannot change the answer. The copy also
    // gives UTF16ThaiCharGroupLength aligned units.
    constexpr uint32 kLongestCluster = 4;
    std::array<uint16, kLongestCluster> units{};
    const uint32 count = std::min(length, kLongestCluster);
    std::memcpy(units.data(), text, count * sizeof(uint16));
    return UTF16IsThaiChar(units[0]) ? UTF16ThaiCharGroupLength(units.data(), count) : 1;
}

uint32 ComposedUTF8Length(const uint8* text, uint32 length)
{
    if (text[0] < 0x80)
        return 1;
    std::array<uint16, 3> units{};
    uint32 decoded = uint32(units.size());
    ConvertStringEncoding(text, length, kJXCodePageUTF8, units.data(), decoded, kJXCodePageUTF16);
    if (decoded == 0 || !UTF16IsThaiChar(units[0]))
        return GetCharLength(text, length, kJXCodePageUTF8);
    // Thai marks are single units, so cluster units and characters match.
    const uint32 characters = UTF16ThaiCharGroupLength(units.data(), decoded);
    uint32 bytes = 0;
    // U+0E01 U+0E34 U+0E48 is three characters of three bytes each, so the cluster measures 9
    // bytes.
    for (uint32 i = 0; i < characters && bytes < length; ++i)
        bytes += GetCharLength(text + bytes, length - bytes, kJXCodePageUTF8);
    return bytes;
}

// Steps back over decoration marks to the first character that is not one.
uint32 PreviousComposedUTF16Length(const void* end, uint32 length)
{
    uint32 taken = 0;
    while (taken < length)
    {
        const uint16 unit = LoadUnit(end, -std::ptrdiff_t(taken) - 1);
        ++taken;
        // The unit is counted before it is tested, so the base belongs to the result: U+0E01
        // U+0E34 U+0E48 gives 3. If there are only marks, the walk ends at length.
        if (!UTF16IsThaiDecorationChar(unit))
            break;
    }
    return taken;
}

uint32 PreviousComposedUTF8Length(const uint8* end, uint32 length)
{
    uint32 taken = 0;
    while (taken < length)
    {
        const uint32 size = GetPreviousCharLength(end - taken, length - taken, kJXCodePageUTF8);
        uint32 decodedLength = size;
        const uint16 unit = GetUTF16Character(end - taken - size, decodedLength, kJXCodePageUTF8);
        taken += size;
        if (!UTF16IsThaiDecorationChar(unit))
            break;
    }
    return taken;
}
} // namespace

int32 UTF16GetThaiCharType(uint32 unit)
{
    return UTF16IsThaiChar(unit) ? thaiCharTypeMap[unit - kThaiFirst] : 0;
}

bool UTF16IsThaiDecorationChar(uint32 unit)
{
    // This must come before the shift: a distance of 32 or more is undefined there, and a unit
    // below the first would wrap to a huge distance.
    if (unit < kDecorationFirst || unit > kDecorationLast)
        return false;
    return (thaiDecorationCharSet >> (unit - kDecorationFirst)) & 1u;
}

// A cluster is one unit of any kind, up to two marks and an optional SARA AM, which closes it:
// U+0E01 U+0E49 U+0E33 gives 3. A third mark in a row starts a new cluster. Each count test guards
// the read that follows it.
uint32 UTF16ThaiCharGroupLength(const uint16* units, uint32 count)
{
    if (count < 2)
        return count;
    if (units[1] == kSaraAm)
        return 2;
    if (!UTF16IsThaiDecorationChar(units[1]))
        return 1;
    if (count == 2)
        return 2;
    if (units[2] == kSaraAm)
        return 3;
    if (!UTF16IsThaiDecorationChar(units[2]))
        return 2;
    return count > 3 && units[3] == kSaraAm ? 4 : 3;
}

uint32 GetComposedCharLength(const void* text, uint32 length, int32 page)
{
    if (length == 0)
        return 0;
    if (page == kJXCodePageUTF16)
        return ComposedUTF16Length(text, length);
    if (page == kJXCodePageUTF8)
        return ComposedUTF8Length(static_cast<const uint8*>(text), length);
    return GetCharLength(text, length, page);
}

uint32 GetPreviousComposedCharLength(const void* text, uint32 length, int32 page)
{
    if (length == 0)
        return 0;
    // text is the end of the range, so the last unit lies at index -1. An ASCII unit is no mark
    // and can be answered without the walk.
    if (page == kJXCodePageUTF16)
        return LoadUnit(text, -1) < 0x80 ? 1 : PreviousComposedUTF16Length(text, length);
    if (page == kJXCodePageUTF8)
    {
        const auto* end = static_cast<const uint8*>(text);
        return end[-1] < 0x80 ? 1 : PreviousComposedUTF8Length(end, length);
    }
    return GetPreviousCharLength(text, length, page);
}

// The level depends on what the base already carries. The tone mark U+0E48 gets 3 on the consonant
// U+0E01, but 2 on the upper vowel U+0E34 or when SARA AM follows the consonant.
int32 UTF16GetThaiCharLevel(uint32 mark, uint32 base, uint32 next)
{
    const int32 markType = UTF16GetThaiCharType(mark);
    const int32 baseType = UTF16GetThaiCharType(base);
    const bool onConsonant = baseType == kConsonant;
    switch (markType)
    {
    case kSaraU:
    case kSaraUu:
    case kPhinthu:
        return onConsonant ? 5 : 0;
    case kYamakkan:
    case kSaraI:
    case kMaiHanAkat:
    case kSaraIi:
        return onConsonant ? 3 : 0;
    case kToneMark:
        if (IsUpperVowel(baseType))
            return 2;
        if (next == kSaraAm && onConsonant)
            return 2;
        return IsOneOf(baseType, {kConsonant, kSaraU, kSaraUu}) ? 3 : 0;
    case kThanthakhat:
    case kMaitaikhu:
        if (IsOneOf(baseType, {kConsonant, kSaraU, kSaraUu}))
            return 3;
        return IsUpperVowel(baseType) ? 2 : 0;
    default:
        // SARA AM shares its class with U+0E30 and U+0E32, so it is recognised by its unit. The
        // other units that arrive here do not depend on the base and get 4.
        if (mark == kSaraAm)
            return onConsonant || baseType == kToneMark ? 4 : 0;
        return 4;
    }
}
