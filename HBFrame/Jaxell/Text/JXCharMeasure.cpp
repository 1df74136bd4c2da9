/*
 * Measures, decodes and validates characters in text of several code pages. Public functions that
 * take a page resolve it first, then branch between UTF-8, double-byte and single-unit pages.
 * Measuring is lenient and looks at little more than lead bytes, so it can step over broken text,
 * while decoding and UTF-8 validation go through UTF8DecodeSequence, which refuses malformed
 * sequences. The two can therefore disagree on the same bytes. The "previous" functions take a
 * pointer just past the character and read backwards from it.
 */
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"

#include "HBFrame/Jaxell/Text/JXCodePage.h"

#include <algorithm>
#include <cstring>

namespace
{
const uint8* Bytes(const void* text)
{
    return static_cast<const uint8*>(text);
}

bool IsContinuationByte(uint8 byte)
{
    return (byte & 0xC0) == 0x80;
}

// Pages whose every unit is a character of its own, whatever its value.
bool IsSingleUnitPage(int32 page)
{
    return page == kJXCodePageBytes || page == kJXCodePageUTF16;
}

// The length a UTF-8 lead byte announces when measuring; unlike decoding this
// accepts 0xC0 and 0xC1.
uint32 UTF8MeasuredLength(uint8 lead)
{
    // Each comparison adds one: 0xC3 gives 2, 0xE2 gives 3 and 0xFC gives 6.
    return 2 + (lead >= 0xE0) + (lead >= 0xF0) + (lead >= 0xF8) + (lead >= 0xFC);
}

// The smallest second byte of a sequence that is not an overlong form.
uint8 UTF8MinimumSecondByte(uint8 lead)
{
    switch (lead)
    {
    case 0xE0:
        // 0xE0 with a second byte up to 0x9F reaches at most U+07FF, which fits in two bytes and
        // so would be overlong.
        return 0xA0;
    case 0xF0:
        return 0x90;
    case 0xF8:
        return 0x88;
    case 0xFC:
        return 0x84;
    default:
        return 0x80;
    }
}

// The page must already be resolved; a page not listed has no lead bytes.
bool IsMBCSLeadByte(uint8 byte, int32 resolvedPage)
{
    switch (resolvedPage)
    {
    case 932:
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
        return byte >= 0xA1 && byte <= 0xFC;
    case 949:
        return byte >= 0xB0 && byte <= 0xC8;
    case 950:
        return byte >= 0x81 && byte <= 0xFE;
    default:
        return false;
    }
}

// Decodes the k units of one character into a single UTF-16 unit; length
// becomes the units consumed (0 when malformed).
uint16 DecodeOneUnit(const void* text, uint32& length, int32 page)
{
    uint16 unit = 0;
    // Room for one unit makes the conversion stop after one character, so the count it returns is
    // that character's length.
    uint32 capacity = 1;
    length = ConvertStringEncoding(text, length, page, &unit, capacity, kJXCodePageUTF16);
    return length ? unit : 0;
}
} // namespace

uint32 UTF8DecodeSequence(const uint8* text, uint32 length, uint32& codePoint)
{
    if (length == 0)
        return 0;
    const uint8 lead = text[0];
    if (lead < 0x80)
    {
        codePoint = lead;
        return 1;
    }
    const uint32 follow = UTF8GetFollowByteCount(lead);
    // A sequence takes follow + 1 bytes, so follow must stay below length; this also makes text[1]
    // readable before it is compared.
    if (follow == 0 || follow >= length || text[1] < UTF8MinimumSecondByte(lead))
        return 0;
    // Keeps only the lead's payload bits: with two following bytes the mask is 0x7F >> 3 = 0x0F.
    // For E2 82 AC the value goes 0x2, 0x82, 0x20AC.
    uint32 value = lead & (0x7F >> (follow + 1));
    for (uint32 i = 1; i <= follow; ++i)
    {
        if (!IsContinuationByte(text[i]))
            return 0;
        value = (value << 6) | (text[i] & 0x3F);
    }
    codePoint = value;
    return follow + 1;
}

uint32 UTF8GetFollowByteCount(uint8 byte)
{
    // Covers ASCII, continuation bytes and 0xC0 and 0xC1, which could only start overlong forms.
    // Callers must tell ASCII apart themselves, as 0 does not mean malformed by itself.
    if (byte < 0xC2)
        return 0;
    if (byte <= 0xDF)
        return 1;
    if (byte <= 0xEF)
        return 2;
    if (byte <= 0xF7)
        return 3;
    // Five- and six-byte forms are accepted, so decoded values can lie above U+10FFFF.
    if (byte <= 0xFB)
        return 4;
    if (byte <= 0xFD)
        return 5;
    return 0;
}

bool MBCSIsLeadByte(char byte, int32 page)
{
    return IsMBCSLeadByte(uint8(byte), ResolveCodePage(page));
}

bool IsLeadByte(char byte, int32 page)
{
    page = ResolveCodePage(page);
    // 0xC0 and 0xC1 count as lead bytes here, although GetFollowByteCount gives 0 for them.
    if (page == kJXCodePageUTF8)
        return uint8(byte) >= 0xC0 && uint8(byte) <= 0xFD;
    return page >= 100 && IsMBCSLeadByte(uint8(byte), page);
}

uint32 GetFollowByteCount(char byte, int32 page)
{
    page = ResolveCodePage(page);
    if (page == kJXCodePageUTF8)
        return UTF8GetFollowByteCount(uint8(byte));
    return page >= 100 && IsMBCSLeadByte(uint8(byte), page) ? 1 : 0;
}

uint32 GetCharLength(const void* text, uint32 length, int32 page)
{
    if (length == 0)
        return 0;
    page = ResolveCodePage(page);
    if (IsSingleUnitPage(page))
        return 1;
    const uint8* bytes = Bytes(text);
    uint32 charLength = 1;
    if (page == kJXCodePageUTF8)
    {
        // Only the second byte is checked: E2 82 41 measures 3, but E2 41 measures 1.
        if (length >= 2 && bytes[0] >= 0xC0 && bytes[0] <= 0xFD && IsContinuationByte(bytes[1]))
            charLength = UTF8MeasuredLength(bytes[0]);
    }
    else if (IsMBCSLeadByte(bytes[0], page))
        charLength = 2;
    // A character cut off by the end is clipped, so E2 82 with length 2 measures 2.
    return std::min(charLength, length);
}

uint32 GetPreviousCharLength(const void* text, uint32 length, int32 page)
{
    if (length == 0)
        return 0;
    page = ResolveCodePage(page);
    if (IsSingleUnitPage(page))
        return 1;
    const uint8* end = Bytes(text);
    if (page == kJXCodePageUTF8)
    {
        // Walks back to the nearest byte that is not a continuation; if there is none, the whole
        // run counts as one character. The int64 cast matters, as negating a uint32 would give a
        // huge positive index.
        for (uint32 back = 1; back <= length; ++back)
            if (!IsContinuationByte(end[-int64(back)]))
                return back;
        return length;
    }
    // A trail byte may have any value, so only a scan from the start can tell
    // whether the last byte completes a double-byte character.
    const uint8* start = end - length;
    bool afterLead = false;
    bool lastIsTrail = false;
    for (uint32 i = 0; i < length; ++i)
    {
        lastIsTrail = afterLead;
        // A byte that completes a pair cannot start another. In page 932, 81 81 81 is one pair and
        // a lone lead, so the result is 1.
        afterLead = !lastIsTrail && IsMBCSLeadByte(start[i], page);
    }
    return lastIsTrail ? 2 : 1;
}

uint32 GetGlyphCountFromString(const void* text, uint32 length, int32 page)
{
    page = ResolveCodePage(page);
    if (IsSingleUnitPage(page))
        return length;
    const uint8* bytes = Bytes(text);
    uint32 count = 0;
    if (page == kJXCodePageUTF8)
    {
        // Continuation bytes add nothing, so E2 82 AC 41 counts as 2. Stray ones are not counted
        // either, unlike stepping with GetCharLength.
        for (uint32 i = 0; i < length; ++i)
            count += !IsContinuationByte(bytes[i]);
        return count;
    }
    // A lead byte at the very end still counts as one character; i then passes length and the loop
    // stops.
    for (uint32 i = 0; i < length; ++count)
        i += IsMBCSLeadByte(bytes[i], page) ? 2 : 1;
    return count;
}

uint32 LengthFromGlyphCount(const void* text, uint32 count, int32 page)
{
    page = ResolveCodePage(page);
    if (IsSingleUnitPage(page))
        return count;
    const uint8* bytes = Bytes(text);
    uint32 length = 0;
    for (uint32 i = 0; i < count; ++i)
        length += GetCharLength(bytes + length, ~uint32(0), page);
    return length;
}

uint16 GetUTF16Character(const void* text, uint32& length, int32 page)
{
    if (length == 0)
        return 0;
    page = ResolveCodePage(page);
    const uint8 first = Bytes(text)[0];
    // Taking such a byte as it stands avoids the conversion, which may first scan all the text
    // that remains.
    if (page != kJXCodePageUTF16 && first < 0x7F)
    {
        length = 1;
        return first;
    }
    return DecodeOneUnit(text, length, page);
}

uint16 GetPreviousUTF16Character(const void* text, uint32& length, int32 page)
{
    if (length == 0)
        return 0;
    page = ResolveCodePage(page);
    const uint8* end = Bytes(text);
    if (page != kJXCodePageUTF16 && end[-1] < 0x7F)
    {
        length = 1;
        return end[-1];
    }
    // Lengths count units, so in page 16 the step back to the character's start is two bytes per
    // unit.
    const uint32 unitSize = page == kJXCodePageUTF16 ? 2 : 1;
    length = GetPreviousCharLength(text, length, page);
    return DecodeOneUnit(end - int64(length) * unitSize, length, page);
}

bool IsStringValid(const void* text, uint32 length, int32 page)
{
    page = ResolveCodePage(page);
    const uint8* bytes = Bytes(text);
    if (page == kJXCodePageUTF8)
        return UTF8IsStringValid(bytes, length);
    if (page == kJXCodePageBytes)
    {
        // Eight bytes at a time: this decides whether text needs converting at all.
        uint32 i = 0;
        for (; i + 8 <= length; i += 8)
        {
            uint64 word;
            std::memcpy(&word, bytes + i, 8);
            // The mask holds the top bit of each of the eight bytes, so the test does not depend
            // on byte order; memcpy allows text at any address.
            if (word & 0x8080808080808080ull)
                return false;
        }
        for (; i < length; ++i)
            if (bytes[i] >= 0x80)
                return false;
        return true;
    }
    if (page == kJXCodePageUTF16)
    {
        for (uint32 i = 0; i < length; ++i)
        {
            uint16 unit;
            std::memcpy(&unit, bytes + 2 * uint64(i), 2);
            // Refuses zero, 0xFFFE and 0xFFFF; surrogate units pass.
            if (unit == 0 || unit > 0xFFFD)
                return false;
        }
    }
    // Pages without a rule above are accepted unchecked.
    return true;
}

bool UTF8IsStringValid(const uint8* text, uint32 length)
{
    uint32 codePoint;
    for (uint32 i = 0; i < length;)
    {
        // A sequence never exceeds the bytes left, so i ends exactly at length. Zero bytes are
        // valid here, unlike zero units in page 16.
        const uint32 sequence = UTF8DecodeSequence(text + i, length - i, codePoint);
        if (sequence == 0)
            return false;
        i += sequence;
    }
    return true;
}
