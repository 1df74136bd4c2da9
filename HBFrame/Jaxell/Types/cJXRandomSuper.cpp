/*
 * Keeps a table of 624 words, renews it in one pass when it is used up, and scrambles one word for
 * each output. Seeding fills the table and renews it at once, so the raw seeded words are never
 * returned. The range, double and weighted methods each take one output per draw.
 */
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"

#include "HBFrame/Jaxell/Time/JXProcessorClock.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"

#include <ctime>

namespace
{
constexpr uint32 kMiddle = 397;
constexpr uint32 kMatrix = 0x9908B0DF;
constexpr uint32 kUpperMask = 0x80000000;
constexpr uint32 kLowerMask = 0x7FFFFFFF;

// Plain on purpose: each generator belongs to one thread, and the counter
// only perturbs clock seeds.
uint32 sHashCounter = 0;

// Reads the bytes as base-257 digits, lowest byte first: value 1 gives 257^3 = 16974593.
uint32 HashBytes(int32 value)
{
    auto bits = static_cast<uint32>(value);
    uint32 h = bits & 0xFF;
    for (int shift = 8; shift < 32; shift += 8)
        h = h * 257 + ((bits >> shift) & 0xFF);
    return h;
}

uint32 Twist(uint32 upper, uint32 lower, uint32 far)
{
    // Joins the top bit of one word to the low 31 bits of the next.
    uint32 y = (upper & kUpperMask) | (lower & kLowerMask);
    return far ^ (y >> 1) ^ ((y & 1) ? kMatrix : 0);
}
} // namespace

cJXRandomSuper::cJXRandomSuper(uint32 seed)
{
    Seed(seed);
}

uint32 cJXRandomSuper::Hash(int32 a, int32 b)
{
    uint32 h1 = HashBytes(a);
    uint32 h2 = HashBytes(b);
    // The counter moves on each call, so equal arguments give different results.
    return h2 ^ (h1 + sHashCounter++);
}

void cJXRandomSuper::Seed(uint32 seed)
{
    if (seed == kSeedFromClock)
        seed = Hash(static_cast<int32>(JXSeedTime()), static_cast<int32>(JXProcessorClock()));
    // Forcing the seed odd makes 4 and 5 start the same sequence.
    uint32 s = seed | 1;
    for (uint32& word : mWords)
    {
        word = (s & 0xFFFF0000) | ((s * 69069u) >> 16);
        // Equals two steps of s * 69069 + 1, as 475559465 is 69069 squared modulo 2^32.
        s = s * 475559465u + 69070u;
    }
    Reload();
}

void cJXRandomSuper::Reload()
{
    // Works in place, so the order matters: the first 227 words read old words 397 ahead, the next
    // 396 read words renewed 227 places back, and the last wraps round to word 0.
    uint32 i = 0;
    for (; i < kWordCount - kMiddle; ++i)
        mWords[i] = Twist(mWords[i], mWords[i + 1], mWords[i + kMiddle]);
    for (; i < kWordCount - 1; ++i)
        mWords[i] = Twist(mWords[i], mWords[i + 1], mWords[i + kMiddle - kWordCount]);
    mWords[i] = Twist(mWords[i], mWords[0], mWords[kMiddle - 1]);
    mNext = 0;
    mLeft = kWordCount;
}

uint32 cJXRandomSuper::RandomUint32Uniform()
{
    if (mLeft == 0)
        Reload();
    --mLeft;
    uint32 y = mWords[mNext++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680;
    y ^= (y << 15) & 0xEFC60000;
    return y ^ (y >> 18);
}

uint32 cJXRandomSuper::RandomUint32Uniform(uint32 n)
{
    // Unlike cJXRandom, n = 0 still uses up a word before returning 0.
    return cJXRandom::ScaleToRange(RandomUint32Uniform(), n);
}

double cJXRandomSuper::RandomDoubleUniform()
{
    // Gives [0, 1): word 0 becomes 0.5 and 0x80000000 becomes 0. No single-precision rounding
    // occurs, so 1.0 is never reached.
    return static_cast<int32>(RandomUint32Uniform()) * (1.0 / 4294967296.0) + 0.5;
}

double cJXRandomSuper::RandomDoubleRangeUniform(double low, double high)
{
    return low + RandomDoubleUniform() * (high - low);
}

int32 cJXRandomSuper::RandomSint32RangeUniform(int32 low, int32 high)
{
    uint32 width = static_cast<uint32>(high) - static_cast<uint32>(low);
    return static_cast<int32>(static_cast<uint32>(low) + RandomUint32Uniform(width));
}

uint32 cJXRandomSuper::RandomUint32WeightedChoice(uint32 count, double* weights)
{
    if (count < 2)
        return 0;
    double total = 0.0;
    for (uint32 i = 0; i < count; ++i)
        if (weights[i] > 0.0)
            total += weights[i];
    // Drawn before the total is tested, so both outcomes use one word.
    uint32 word = RandomUint32Uniform();
    if (total == 0.0)
        return cJXRandom::ScaleToRange(word, count);
    // With weights 1, 0, 3 and word 0 the target is 2; passing the first leaves 1, the second is
    // skipped, and 3 > 1 returns index 2.
    double target = total * (static_cast<int32>(word) * (1.0 / 4294967296.0) + 0.5);
    for (uint32 i = 0; i < count; ++i)
    {
        if (weights[i] <= 0.0)
            continue;
        if (weights[i] > target)
            return i;
        target -= weights[i];
    }
    // Catches a target that rounding left too large for the last weight.
    return count - 1;
}
