// Code-page conversion and character measuring on arbitrary text. The first
// byte picks the source and target pages, the second the target's room; the
// rest is the text. Buffers are exact copies, so any read or write past them
// is caught, and every stated length must stay inside what was given.
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Text/JXLineBreak.h"
#include "HBFrame/Jaxell/Text/JXThai.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace fuzz_codepage
{
namespace
{
constexpr int32 kPages[] = {kJXCodePageBytes,
                            kJXCodePageUTF8,
                            kJXCodePageUTF16,
                            kJXCodePageLatin1,
                            kJXCodePageSystem,
                            kJXCodePageFramework,
                            932,
                            936,
                            949,
                            950,
                            1252};
constexpr size_t kPageCount = sizeof kPages / sizeof kPages[0];
// UTF-8 characters run to six bytes; LengthFromGlyphCount may look at all of them.
constexpr size_t kLongestCharacter = 6;

uint32 UnitSize(int32 page)
{
    return ResolveCodePage(page) == kJXCodePageUTF16 ? 2 : 1;
}

// The text as units of page: bytes, or the whole 16-bit units the bytes hold.
struct Text
{
    std::vector<uint8> bytes;
    uint32 units = 0;
};

Text TextIn(const uint8* data, size_t size, int32 page)
{
    const uint32 unitSize = UnitSize(page);
    Text text;
    text.units = uint32(size / unitSize);
    text.bytes.assign(data, data + size_t(text.units) * unitSize);
    return text;
}

void CheckConversion(const Text& source, int32 srcPage, int32 dstPage, uint32 room)
{
    std::vector<uint8> target(size_t(room) * UnitSize(dstPage));
    uint32 written = room;
    const uint32 consumed =
        ConvertStringEncoding(source.bytes.data(), source.units, srcPage, target.data(), written, dstPage);
    FuzzRequire(consumed <= source.units && written <= room);

    written = room;
    const uint32 whole = ConvertStringEncoding_via_UTF16(source.bytes.data(), source.units, srcPage,
                                                         target.data(), written, dstPage);
    FuzzRequire((whole == source.units && written <= room) || (whole == 0 && written == 0));
}

void CheckStringConversions(const Text& source, int32 page)
{
    cJXString text;
    FuzzRequire(ConvertStringEncoding(source.bytes.data(), source.units, page, text) <= source.units);
    if (UnitSize(page) == 2)
        return;
    cJXString raw;
    raw.FromChar(reinterpret_cast<const char*>(source.bytes.data()), source.units);
    ConvertStringEncoding(raw, page, text);
    ConvertStringEncoding(raw, text, page);
    // The same string as source and target.
    ConvertStringEncoding(text, page, text);
    std::vector<uint8> target(source.units);
    uint32 room = source.units;
    FuzzRequire(ConvertStringEncoding(raw, target.data(), room, page) <= raw.Strlen() &&
                room <= source.units);
}

// Steps through the text forwards and backwards; every step stays inside it,
// and LengthFromGlyphCount agrees with the forward steps.
void CheckMeasures(const Text& source, int32 page)
{
    const uint32 unitSize = UnitSize(page);
    const uint8* text = source.bytes.data();
    IsStringValid(text, source.units, page);
    GetGlyphCountFromString(text, source.units, page);

    std::vector<uint8> padded(source.bytes);
    padded.resize(padded.size() + kLongestCharacter * unitSize);
    uint32 steps = 0;
    uint32 lastStart = 0;
    for (uint32 at = 0; at < source.units; ++steps)
    {
        lastStart = at;
        const uint32 left = source.units - at;
        const uint32 length = GetCharLength(text + size_t(at) * unitSize, left, page);
        uint32 decoded = left;
        GetUTF16Character(text + size_t(at) * unitSize, decoded, page);
        uint32 composed = GetComposedCharLength(text + size_t(at) * unitSize, left, page);
        FuzzRequire(length >= 1 && length <= left && decoded <= left && composed <= left);
        at += length;
    }
    // Only the last character may have been cut short by the text's end.
    if (steps > 0)
    {
        FuzzRequire(LengthFromGlyphCount(padded.data(), steps - 1, page) == lastStart);
        const uint32 all = LengthFromGlyphCount(padded.data(), steps, page);
        FuzzRequire(all >= source.units && all < source.units + kLongestCharacter);
    }
    for (uint32 at = source.units; at > 0;)
    {
        const uint32 length = GetPreviousCharLength(text + size_t(at) * unitSize, at, page);
        uint32 decoded = at;
        GetPreviousUTF16Character(text + size_t(at) * unitSize, decoded, page);
        const uint32 composed = GetPreviousComposedCharLength(text + size_t(at) * unitSize, at, page);
        FuzzRequire(length >= 1 && length <= at && decoded <= at && composed <= at);
        at -= length;
    }
}

void CheckUTF8(const Text& source)
{
    const uint8* text = source.bytes.data();
    bool valid = true;
    for (uint32 at = 0; at < source.units;)
    {
        uint32 codePoint = 0;
        const uint32 length = UTF8DecodeSequence(text + at, source.units - at, codePoint);
        FuzzRequire(length <= source.units - at);
        valid = valid && length > 0;
        at += length ? length : 1;
    }
    FuzzRequire(UTF8IsStringValid(text, source.units) == valid);
}

// Words and Thai clusters cover the units exactly, each at least one long.
void CheckUnits(const uint8* data, size_t size)
{
    std::vector<uint16> units(size / 2);
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * 2);
    const uint32 count = uint32(units.size());
    for (uint32 at = 0; at < count;)
    {
        const uint32 word = UTF16GetWord(units.data() + at, count - at);
        FuzzRequire(word >= 1 && word <= count - at);
        at += word;
    }
    for (uint32 at = 0; at < count;)
    {
        const uint32 cluster = UTF16ThaiCharGroupLength(units.data() + at, count - at);
        FuzzRequire(cluster <= count - at);
        at += cluster ? cluster : 1;
    }
    for (uint32 at = 0; at < count; ++at)
    {
        const uint32 unit = units[at];
        UTF16IsAllowedToBeginLine(unit);
        UTF16IsAllowedToEndLine(unit);
        UTF16IsThaiDecorationChar(unit);
        const int32 type = UTF16GetThaiCharType(unit);
        FuzzRequire(!UTF16IsThaiChar(unit) || (type >= 0 && type <= 17));
        if (at > 0)
            UTF16GetThaiCharLevel(unit, units[at - 1], at + 1 < count ? units[at + 1] : 0);
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int32 srcPage = kPages[(data[0] & 0x0F) % kPageCount];
    const int32 dstPage = kPages[(data[0] >> 4) % kPageCount];
    const uint32 room = data[1];
    data += 2;
    size -= 2;

    const Text source = TextIn(data, size, srcPage);
    CheckConversion(source, srcPage, dstPage, room);
    CheckStringConversions(source, srcPage);
    CheckMeasures(source, srcPage);
    CheckUTF8(TextIn(data, size, kJXCodePageUTF8));
    CheckUnits(data, size);
    return 0;
}
} // namespace fuzz_codepage

QM_FUZZ_ENTRY(codepage)
