#include "HBFrame/Jaxell/JXRefPack.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <new>

namespace
{
constexpr uint32 kWindow = 131071; // farthest usable distance back, minus one
constexpr uint32 kMinMatch = 3;    // shortest copy any command can carry
constexpr uint32 kMaxMatch = 1028; // longest copy one command can carry
constexpr uint32 kMaxLiteralRun = 112;
constexpr uint32 kHashed = 4; // bytes a position needs to be entered in the chains

uint64 Load64(const uint8* p)
{
    uint64 value;
    std::memcpy(&value, p, 8);
    return value;
}

// Bytes of a and b that agree, at most limit.
[[gnu::always_inline]] inline uint32 MatchLength(const uint8* a, const uint8* b, uint32 limit)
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

struct sMatch
{
    uint32 length = 2;
    uint32 cost = 2;
    uint32 distanceMinusOne = 0;

    // What the copy saves over carrying its bytes as literals; negative for
    // a short copy far back, zero for no copy.
    int32 Gain() const { return int32(length) - int32(cost); }
    bool Pays() const { return cost < length; }
};

// How hard the finder looks. A chain is walked newest first for at most
// depth positions, and no farther once a copy of nice bytes is found.
struct sEffort
{
    uint32 depth;
    uint32 nice;
    bool lazy;
};

// On settings text and property records ten candidates come within a
// percent of searching the whole window, at a fraction of its time. Quick
// mode takes the copy found at once rather than trying one byte on.
constexpr sEffort kNormalEffort{10, 128, true};
constexpr sEffort kQuickEffort{10, 128, false};

// Earlier positions grouped by a hash of their first four bytes, one chain
// per group, newest first. Positions are stored biased so that an empty head
// (zero) lies beyond the window from every position; the links need no
// clearing, as a walk stops at the first position out of the window before
// reading a slot a newer position may have reused.
class cMatchFinder
{
public:
    // One block for all tables, kept by the thread for its next call: a
    // large block handed back to the system comes back as fresh pages, each
    // a fault on first touch, and that costs more than the search itself.
    bool Allocate(const uint8* src, long n)
    {
        mSrc = src;
        const size_t slots = std::bit_ceil(size_t(std::min<long>(n, kWindow + 1)));
        const int headBits = std::clamp(int(std::bit_width(uint64(n))) - 2, 10, 16);
        const size_t heads = size_t(1) << headBits;
        mSlotMask = uint32(slots - 1);
        mHashShift = 32 - headBits;
        uint32* tables = sTables.Reserve(heads + kNearSlots + slots);
        if (!tables)
            return false;
        std::fill_n(tables, heads + kNearSlots, 0u);
        mHeads = tables;
        mNear = mHeads + heads;
        mLinks = mNear + kNearSlots;
        return true;
    }

    // Enters position i, which has at least four bytes left, without looking.
    void Enter(uint32 i)
    {
        mNear[NearHash(mSrc + i)] = i + kBias;
        Link(i);
    }

    // Enters position i, whose bytes up to limit (at least four) may be
    // matched, and returns the copy with the largest gain among the earlier
    // positions the effort allows, the nearest among equals.
    sMatch Search(uint32 i, uint32 limit, const sEffort& effort)
    {
        sMatch best;
        const uint8* here = mSrc + i;
        const uint32 self = i + kBias;
        SearchNear(i, limit, best);
        uint32 node = Link(i);
        for (uint32 walked = 0; walked < effort.depth && self - node <= kWindow;
             ++walked, node = mLinks[(node - kBias) & mSlotMask])
        {
            const uint32 distanceMinusOne = self - node - 1;
            // A farther candidate must match further to pay for a dearer
            // command; skip it unless the byte that would decide agrees.
            const uint32 need =
                best.length + 1 + (std::max(CheapestCost(distanceMinusOne), best.cost) - best.cost);
            if (need > limit)
                break;
            const uint8* there = mSrc + (node - kBias);
            if (there[need - 1] != here[need - 1])
                continue;
            const uint32 length = MatchLength(there, here, limit);
            if (length <= best.length)
                continue;
            const sMatch candidate{length, CopyCost(distanceMinusOne, length), distanceMinusOne};
            if (candidate.Gain() > best.Gain())
                best = candidate;
            if (length >= effort.nice)
                break;
        }
        return best;
    }

private:
    static constexpr uint32 kBias = kWindow + 1;

    // Puts i at the head of its chain and returns the position it displaced.
    uint32 Link(uint32 i)
    {
        uint32* head = mHeads + Hash(mSrc + i);
        const uint32 newest = *head;
        mLinks[i & mSlotMask] = newest;
        *head = i + kBias;
        return newest;
    }

    // Only a near copy of three bytes pays, and only a little: the latest
    // position with the same three bytes is the one candidate looked at.
    static constexpr uint32 kNearBits = 12;
    static constexpr uint32 kNearSlots = 1u << kNearBits;
    static constexpr uint32 kNearest = 1023;

    void SearchNear(uint32 i, uint32 limit, sMatch& best)
    {
        uint32* slot = mNear + NearHash(mSrc + i);
        const uint32 node = *slot;
        *slot = i + kBias;
        const uint32 distanceMinusOne = i + kBias - node - 1;
        if (distanceMinusOne > kNearest)
            return;
        const uint32 length = MatchLength(mSrc + (node - kBias), mSrc + i, limit);
        if (length >= kMinMatch)
            best = {length, CopyCost(distanceMinusOne, length), distanceMinusOne};
    }

    // The chains group positions by four bytes, so that the candidates on a
    // walk nearly all match that far.
    uint32 Hash(const uint8* p) const
    {
        uint32 key;
        std::memcpy(&key, p, 4);
        return (key * 0x9E3779B1u) >> mHashShift;
    }

    static uint32 NearHash(const uint8* p)
    {
        const uint32 key = p[0] | (uint32(p[1]) << 8) | (uint32(p[2]) << 16);
        return (key * 0x9E3779B1u) >> (32 - kNearBits);
    }

    // The largest tables a thread has needed so far.
    class cTableStore
    {
    public:
        uint32* Reserve(size_t count)
        {
            if (count > mCount)
            {
                mTables.reset(new (std::nothrow) uint32[count]);
                mCount = mTables ? count : 0;
            }
            return mTables.get();
        }

    private:
        std::unique_ptr<uint32[]> mTables;
        size_t mCount = 0;
    };
    static thread_local cTableStore sTables;

    const uint8* mSrc = nullptr;
    uint32 mSlotMask = 0;
    int mHashShift = 0;
    uint32* mHeads = nullptr;
    uint32* mNear = nullptr;
    uint32* mLinks = nullptr;
};

thread_local cMatchFinder::cTableStore cMatchFinder::sTables;

class cRefPackEncoder
{
public:
    cRefPackEncoder(const uint8* src, long n, uint8* dst) : mSrc(src), mN(n), mOut(dst) {}

    bool Allocate() { return mFinder.Allocate(mSrc, mN); }

    long Encode(bool quick, const uint8* dstStart)
    {
        const sEffort& effort = quick ? kQuickEffort : kNormalEffort;
        // The last position the chains can hold; the few bytes after it
        // are carried as literals.
        const long last = mN - long(kHashed);
        long pending = 0;
        long i = 0;
        uint32 misses = 0;
        while (i <= last)
        {
            sMatch match = Search(i, effort);
            if (!match.Pays())
            {
                // The longer no copy turns up, the more positions are passed
                // over unsearched, so bytes that do not compress cost little.
                const long next = std::min(i + 1 + long(misses++ >> kSkipShift), mN);
                pending += next - i;
                i = next;
                continue;
            }
            misses = 0;
            // A better copy one byte on is worth a literal.
            while (effort.lazy && i < last)
            {
                const sMatch later = Search(i + 1, effort);
                if (later.Gain() <= match.Gain())
                    break;
                ++pending;
                ++i;
                match = later;
            }
            const uint8* literals = WriteLiteralRuns(mSrc + i - pending, pending);
            WriteCopy(match, literals, uint32(pending));
            pending = 0;
            i += match.length;
            // Quick mode leaves the copied bytes out of the chains.
            if (!quick)
                for (; mEntered < std::min(i, last + 1); ++mEntered)
                    mFinder.Enter(uint32(mEntered));
        }
        pending += mN - i;
        const uint8* literals = WriteLiteralRuns(mSrc + mN - pending, pending);
        *mOut++ = uint8(0xFC + pending);
        WriteBytes(literals, uint32(pending));
        return mOut - dstStart;
    }

private:
    // One in 2^kSkipShift searches without a copy widens the step by a byte.
    static constexpr uint32 kSkipShift = 4;

    sMatch Search(long position, const sEffort& effort)
    {
        const uint32 limit = uint32(std::min<long>(mN - position, kMaxMatch));
        mEntered = position + 1;
        return mFinder.Search(uint32(position), limit, effort);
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
    // Positions below this one are in the chains or were passed over.
    long mEntered = 0;
    cMatchFinder mFinder;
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
