/*
 * Keeps six words of shared state that iSNDrandom stirs on each call and randrange scales to a
 * range. Seeding adds the seed to fixed starting words, so equal seeds repeat the same sequence.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndrandom.h"

#include <algorithm>
#include <array>

namespace
{
constexpr std::array<uint32, 6> kSeedTable = {0xF22D0E56, 0x883126E9, 0xC624DD2F,
                                              0x0702C49C, 0x9E353F7D, 0x6FDF3B64};
std::array<uint32, 6> sRandomState = kSeedTable;

// word += addend + carry; 1 when the word came out below where it was.
uint32 AddWithCarry(uint32& word, uint32 addend, uint32 carry)
{
    const uint32 before = word;
    word = before + addend + carry;
    return word < before ? 1u : 0u;
}
} // namespace

void SNDI_randomseed(uint32 seed)
{
    for (size_t index = 0; index < kSeedTable.size(); ++index)
        sRandomState[index] = kSeedTable[index] + seed;
}

uint32 iSNDrandom()
{
    std::array<uint32, 6>& s = sRandomState;
    uint32 carry = AddWithCarry(s[4], s[5], 0);
    // Adds the word just updated, so a change in the last words works its way up to s[0], the one
    // returned.
    carry = AddWithCarry(s[3], s[4], carry);
    carry = AddWithCarry(s[2], s[3], carry);
    carry = AddWithCarry(s[1], s[2], carry);
    AddWithCarry(s[0], s[1], carry);
    // s5 counts; its wrap ripples up through the words above it.
    for (int index = 5; index >= 0; --index)
        if (++s[static_cast<size_t>(index)] != 0)
            break;
    return s[0];
}

int32 randrange(int32 r)
{
    r = std::clamp(r, 0, 65536);
    // v runs from -16384 to 16383, so r = 100 gives -100 to 99. Even r = 65536 keeps the product
    // within int32.
    const int32 v = static_cast<int32>(iSNDrandom() & 0x7FFF) - 0x4000;
    return (v * r) >> 14;
}
