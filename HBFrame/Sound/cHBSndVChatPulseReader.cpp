/*
 * Decodes pulses with either a fixed short code or a context code driven by tables. At compile
 * time each list of code words is spread into a 256-entry lookup, so ReadContext finds a word by
 * peeking 8 bits and then takes just its length. The word's next field picks the table for the
 * following word, while escapes and zero runs read further bits.
 */
#include "HBFrame/Sound/cHBSndVChatPulseReader.h"

#include "HBFrame/Sound/cHBSndVChatBitReader.h"

#include <array>

namespace
{
enum class eCodeKind : uint8
{
    kValue,
    kEscape,
    kZeroRun,
};

// One code word, its bits in the order they are read, and the context it
// leaves for the pulse after it.
struct tPulseCode
{
    const char* bits;
    eCodeKind kind;
    int8 value;
    uint8 next;
};

// No word is the start of another, and together they cover every 8-bit pattern. The lookup relies
// on both: a pattern left out would keep length 0 and decode as a 0 pulse without taking a bit.
// Values beyond 1 in size, and the escape, lead to the other table.
constexpr tPulseCode kAfterSmallPulse[] = {
    {"00", eCodeKind::kValue, 0, 0},         {"01", eCodeKind::kValue, -1, 0},
    {"10", eCodeKind::kValue, 1, 0},         {"1100", eCodeKind::kValue, -2, 1},
    {"1101", eCodeKind::kValue, 2, 1},       {"11100", eCodeKind::kValue, -3, 1},
    {"11101", eCodeKind::kValue, 3, 1},      {"111100", eCodeKind::kValue, -4, 1},
    {"111101", eCodeKind::kValue, 4, 1},     {"1111100", eCodeKind::kValue, -5, 1},
    {"1111101", eCodeKind::kValue, 5, 1},    {"11111100", eCodeKind::kValue, -6, 1},
    {"11111101", eCodeKind::kValue, 6, 1},   {"11111110", eCodeKind::kEscape, 0, 1},
    {"11111111", eCodeKind::kZeroRun, 0, 0},
};

constexpr tPulseCode kAfterLargePulse[] = {
    {"00", eCodeKind::kValue, 0, 0},        {"010", eCodeKind::kValue, -1, 0},
    {"011", eCodeKind::kValue, 1, 0},       {"100", eCodeKind::kValue, -2, 1},
    {"101", eCodeKind::kValue, 2, 1},       {"1100", eCodeKind::kValue, -3, 1},
    {"1101", eCodeKind::kValue, 3, 1},      {"11100", eCodeKind::kValue, -4, 1},
    {"11101", eCodeKind::kValue, 4, 1},     {"111100", eCodeKind::kValue, -5, 1},
    {"111101", eCodeKind::kValue, 5, 1},    {"1111100", eCodeKind::kValue, -6, 1},
    {"1111101", eCodeKind::kValue, 6, 1},   {"1111110", eCodeKind::kEscape, 0, 1},
    {"1111111", eCodeKind::kZeroRun, 0, 0},
};

// The code word that the next 8 bits begin with, by those bits.
struct tDecodedCode
{
    int length = 0;
    eCodeKind kind = eCodeKind::kValue;
    int8 value = 0;
    uint8 next = 0;
};
using tCodeLookup = std::array<tDecodedCode, 256>;

constexpr int CodeLength(const char* bits)
{
    int length = 0;
    while (bits[length])
        ++length;
    return length;
}

constexpr bool StartsWith(uint32 peeked, const char* bits)
{
    // The first character is compared with bit 0, so "1100" matches the bytes whose low four bits
    // are 0011.
    for (int index = 0; bits[index]; ++index)
        if (((peeked >> index) & 1) != uint32(bits[index] - '0'))
            return false;
    return true;
}

template <size_t N> constexpr tCodeLookup MakeLookup(const tPulseCode (&codes)[N])
{
    tCodeLookup lookup{};
    // A word shorter than 8 bits fills every entry that begins with it; a two-bit word takes 64 of
    // them.
    for (uint32 peeked = 0; peeked < 256; ++peeked)
        for (const tPulseCode& code : codes)
            if (StartsWith(peeked, code.bits))
                lookup[peeked] = {CodeLength(code.bits), code.kind, code.value, code.next};
    return lookup;
}

constexpr tCodeLookup kCodeLookups[] = {MakeLookup(kAfterSmallPulse), MakeLookup(kAfterLargePulse)};
constexpr int kRunBits = 6;
constexpr int kShortestRun = 7;
constexpr int kSmallestEscape = 6;
} // namespace

void cHBSndVChatPulseReader::Read(cHBSndVChatBitReader& bits, bool contextCode, float* destination, int step)
{
    if (contextCode)
        ReadContext(bits, destination, step);
    else
        ReadSimple(bits, destination, step);
}

void cHBSndVChatPulseReader::ReadSimple(cHBSndVChatBitReader& bits, float* destination, int step)
{
    for (int position = 0; position < kSubFrameLength; position += step)
        destination[position] = bits.GetBits(1) == 0 ? 0.0f : (bits.GetBits(1) == 0 ? -2.0f : 2.0f);
}

void cHBSndVChatPulseReader::ReadContext(cHBSndVChatBitReader& bits, float* destination, int step)
{
    // Each sub-frame starts in the small-pulse table, whatever the one before ended with.
    int context = 0;
    int position = 0;
    while (position < kSubFrameLength)
    {
        const tDecodedCode& code = kCodeLookups[context][bits.PeekByte()];
        bits.GetBits(code.length);
        context = code.next;
        if (code.kind == eCodeKind::kZeroRun)
        {
            for (int zeros = ReadRunLength(bits, position, step); zeros > 0; --zeros, position += step)
                destination[position] = 0.0f;
            continue;
        }
        destination[position] = code.kind == eCodeKind::kEscape ? ReadEscape(bits) : float(code.value);
        position += step;
    }
}

float cHBSndVChatPulseReader::ReadEscape(cHBSndVChatBitReader& bits)
{
    // Past the end of the stream the bits are 0, so this ends.
    int64 size = kSmallestEscape;
    // The size goes up before each bit is read, so the smallest result is 7, one past the largest
    // value with a word of its own. Bits 1, 1, 0 and then a sign bit of 1 give 9.
    do
        ++size;
    while (bits.GetBits(1) == 1);
    return bits.GetBits(1) == 1 ? float(size) : -float(size);
}

int cHBSndVChatPulseReader::ReadRunLength(cHBSndVChatBitReader& bits, int position, int step)
{
    const int zeros = int(bits.GetBits(kRunBits)) + kShortestRun;
    // A run is 7 to 70 pulses, each step positions apart. With step 2 at position 100, 7 zeros
    // would end at 114, so 4 are written and the position stops at exactly 108.
    if (position + zeros * step > kSubFrameLength)
        return (kSubFrameLength - position) / step;
    return zeros;
}
