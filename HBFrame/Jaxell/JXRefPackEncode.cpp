#include "HBFrame/Jaxell/JXRefPack.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <new>

namespace
{
constexpr long kWindow = 131071;   // farthest usable distance back, minus one
constexpr long kRingSize = 131072; // chain links kept per level
constexpr uint32 kMaxMatch = 1028; // longest copy one command can carry
constexpr uint32 kMaxLiteralRun = 112;

// The chain levels. Each groups earlier positions by a hash of their first
// `prefix` bytes. The first level decides which positions are candidates at
// all; the longer ones only let the search skip candidates that cannot beat
// the best match so far, so the stream is the one a plain walk of the first
// level gives. A copy of 3 bytes pays only within 1024 bytes and one of 4
// only within 16384, so the short levels keep just that much history.
struct sLevel
{
    uint32 prefix;
    long history;
    int hashBits;
};
constexpr sLevel kLevelTable[] = {{3, 1024, 12}, {4, 16384, 14}, {5, kRingSize, 15}, {16, kRingSize, 15}};
constexpr int kLevels = int(std::size(kLevelTable));
static_assert(std::all_of(std::begin(kLevelTable), std::end(kLevelTable),
                          [](const sLevel& level) { return level.prefix <= 5 || level.prefix % 8 == 0; }),
              "PrefixKey hashes exactly 3, 4 or 5 bytes or whole words");

uint64 Load64(const uint8* p)
{
    uint64 value;
    std::memcpy(&value, p, 8);
    return value;
}

uint32 Load32(const uint8* p)
{
    uint32 value;
    std::memcpy(&value, p, 4);
    return value;
}

uint64 PrefixKey(const uint8* p, uint32 prefix)
{
    switch (prefix)
    {
    case 3:
        return p[0] | (uint32(p[1]) << 8) | (uint32(p[2]) << 16);
    case 4:
        return Load32(p);
    case 5:
        return Load32(p) | (uint64(p[4]) << 32);
    default:
        break;
    }
    uint64 key = 0;
    for (uint32 k = 0; k < prefix; k += 8)
        key = (key ^ Load64(p + k)) * 0xFF51AFD7ED558CCDull;
    return key ^ (key >> 32);
}

// Bytes of a and b that agree, at most limit.
uint32 MatchLength(const uint8* a, const uint8* b, uint32 limit)
{
    uint32 k = 0;
    for (; k + 8 <= limit; k += 8)
    {
        const uint64 diff = Load64(a + k) ^ Load64(b + k);
        if (diff != 0)
            return k + uint32(std::countr_zero(diff)) / 8;
    }
    while (k < limit && a[k] == b[k])
        ++k;
    return k;
}

// Command bytes a copy of this length at this distance needs.
uint32 CopyCost(uint32 distanceMinusOne, uint32 length)
{
    if (distanceMinusOne <= 1023 && length <= 10)
        return 2;
    if (distanceMinusOne <= 16383 && length <= 67)
        return 3;
    return 4;
}

// The least any copy at this distance can cost.
uint32 CheapestCost(uint32 distanceMinusOne)
{
    return distanceMinusOne <= 1023 ? 2 : distanceMinusOne <= 16383 ? 3 : 4;
}

// What a copy saves over carrying its bytes as literals; negative for a
// short copy far back.
int32 Gain(uint32 length, uint32 cost)
{
    return int32(length) - int32(cost);
}

struct sMatch
{
    uint32 length = 2;
    uint32 cost = 2;
    uint32 distanceMinusOne = 0;
};

// Earlier positions sharing a hash of their first bytes, newest first.
class cChainLevel
{
public:
    bool Allocate(int hashBits, long ringSize)
    {
        mShift = 64 - hashBits;
        mRingMask = uint32(ringSize - 1);
        mHeads.reset(new (std::nothrow) int32[size_t(1) << hashBits]);
        mLinks.reset(new (std::nothrow) int32[size_t(ringSize)]);
        if (!mHeads || !mLinks)
            return false;
        std::fill_n(mHeads.get(), size_t(1) << hashBits, -1);
        return true;
    }

    uint32 Hash(uint64 key) const { return uint32((key * 0x9E3779B97F4A7C15ull) >> mShift); }
    int32 Head(uint32 hash) const { return mHeads[hash]; }
    int32 Next(int32 position) const { return mLinks[uint32(position) & mRingMask]; }

    void Insert(int32 position, uint32 hash)
    {
        mLinks[uint32(position) & mRingMask] = mHeads[hash];
        mHeads[hash] = position;
    }

private:
    int mShift = 0;
    uint32 mRingMask = 0;
    std::unique_ptr<int32[]> mHeads;
    std::unique_ptr<int32[]> mLinks;
};

class cRefPackEncoder
{
public:
    cRefPackEncoder(const uint8* src, long n, uint8* dst) : mSrc(src), mN(n), mOut(dst) {}

    bool Allocate()
    {
        const int inputBits = std::max(10, int(std::bit_width(uint64(mN))));
        for (int level = 0; level < kLevels; ++level)
        {
            const sLevel& shape = kLevelTable[level];
            const long ringSize = long(std::bit_ceil(uint64(std::min(mN, shape.history))));
            if (!mLevels[level].Allocate(std::min(inputBits, shape.hashBits), ringSize))
                return false;
        }
        return true;
    }

    long Encode(bool quick, const uint8* dstStart)
    {
        long pending = 0;
        long i = 0;
        while (i < mN)
        {
            const sMatch match = FindMatch(i);
            if (match.cost < match.length)
            {
                const uint8* literals = WriteLiteralRuns(mSrc + i - pending, pending);
                WriteCopy(match, literals, uint32(pending));
                InsertRange(i, quick ? 1 : long(match.length));
                pending = 0;
                i += match.length;
            }
            else
            {
                Insert(i);
                ++pending;
                ++i;
            }
        }
        const uint8* literals = WriteLiteralRuns(mSrc + mN - pending, pending);
        *mOut++ = uint8(0xFC + pending);
        WriteBytes(literals, uint32(pending));
        return mOut - dstStart;
    }

private:
    uint32 HashAt(int level, long position) const
    {
        return mLevels[level].Hash(PrefixKey(mSrc + position, kLevelTable[level].prefix));
    }

    void Insert(long position)
    {
        for (int level = 0; level < kLevels && position + long(kLevelTable[level].prefix) <= mN; ++level)
            mLevels[level].Insert(int32(position), HashAt(level, position));
    }

    void InsertRange(long first, long count)
    {
        for (long position = first; position < first + count; ++position)
            Insert(position);
    }

    // The best copy at i: the largest gain (length minus command bytes), the
    // nearest candidate among equals. A candidate is skipped outright when a
    // byte it must share with i differs, or when it cannot reach the length
    // that would beat the best so far; the walk then moves to the level whose
    // prefix that length already implies.
    sMatch FindMatch(long i) const
    {
        sMatch best;
        const uint32 limit = uint32(std::min<long>(mN - i, kMaxMatch));
        if (limit < kLevelTable[0].prefix)
            return best;
        const long low = std::max(0l, i - kWindow);
        const uint8* here = mSrc + i;
        int level = 0;
        long candidate = mLevels[0].Head(HashAt(0, i));
        while (candidate >= low)
        {
            const uint32 distanceMinusOne = uint32(i - candidate - 1);
            const uint32 need =
                best.length + 1 + (std::max(CheapestCost(distanceMinusOne), best.cost) - best.cost);
            if (need > limit)
                break;
            if (level + 1 < kLevels && kLevelTable[level + 1].prefix <= need)
            {
                candidate = ClimbTo(level, need, i, candidate);
                continue;
            }
            const uint8* there = mSrc + candidate;
            if (there[need - 1] == here[need - 1])
            {
                const uint32 length = MatchLength(there, here, limit);
                const uint32 cost = CopyCost(distanceMinusOne, length);
                if (length > best.length && Gain(length, cost) > Gain(best.length, best.cost))
                {
                    best = {length, cost, distanceMinusOne};
                    if (length >= limit)
                        break;
                }
            }
            candidate = mLevels[level].Next(int32(candidate));
        }
        return best;
    }

    // Moves to the longest prefix level that need covers and returns its
    // newest position not newer than candidate.
    long ClimbTo(int& level, uint32 need, long i, long candidate) const
    {
        while (level + 1 < kLevels && kLevelTable[level + 1].prefix <= need)
            ++level;
        long position = mLevels[level].Head(HashAt(level, i));
        while (position > candidate)
            position = mLevels[level].Next(int32(position));
        return position;
    }

    void WriteBytes(const uint8* bytes, uint32 count)
    {
        if (count == 0)
            return;
        std::memcpy(mOut, bytes, count);
        mOut += count;
    }

    // Writes runs of up to 112 literals while four or more are pending and
    // returns where the remaining 0-3 begin.
    const uint8* WriteLiteralRuns(const uint8* literals, long& pending)
    {
        while (pending >= 4)
        {
            const uint32 run = std::min(uint32(pending) & ~3u, kMaxLiteralRun);
            *mOut++ = uint8(0xE0 + run / 4 - 1);
            WriteBytes(literals, run);
            literals += run;
            pending -= run;
        }
        return literals;
    }

    void WriteCopy(const sMatch& match, const uint8* literals, uint32 count)
    {
        const uint32 d = match.distanceMinusOne;
        const uint32 length = match.length;
        if (match.cost == 2)
        {
            *mOut++ = uint8(count | ((length - 3) << 2) | ((d >> 8) << 5));
            *mOut++ = uint8(d);
        }
        else if (match.cost == 3)
        {
            *mOut++ = uint8(0x80 + (length - 4));
            *mOut++ = uint8((count << 6) | (d >> 8));
            *mOut++ = uint8(d);
        }
        else
        {
            *mOut++ = uint8(0xC0 | (((d >> 16) & 1) << 4) | (((length - 5) >> 8) << 2) | count);
            *mOut++ = uint8(d >> 8);
            *mOut++ = uint8(d);
            *mOut++ = uint8(length - 5);
        }
        WriteBytes(literals, count);
    }

    const uint8* mSrc;
    long mN;
    uint8* mOut;
    cChainLevel mLevels[kLevels];
};
} // namespace

long refpack(const uint8* src, long n, uint8* dst, bool quick)
{
    cRefPackEncoder encoder(src, n, dst);
    if (n > 0 && !encoder.Allocate())
        return 0;
    return encoder.Encode(quick, dst);
}

long encoderef(const char* src, long n, char* dst, const int* quick)
{
    if (n < 0 || n >= kRefPackSizeLimit)
        return 0;
    auto* out = reinterpret_cast<uint8*>(dst);
    const uint8 header[5] = {0x10, 0xFB, uint8(n >> 16), uint8(n >> 8), uint8(n)};
    std::memcpy(out, header, sizeof header);
    const long stream =
        refpack(reinterpret_cast<const uint8*>(src), n, out + 5, quick != nullptr && *quick != 0);
    return stream == 0 ? 0 : stream + 5;
}
