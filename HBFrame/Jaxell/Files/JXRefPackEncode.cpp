#include "HBFrame/Jaxell/Files/JXRefPack.h"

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

uint64 Load64(const uint8* p)
{
    uint64 value;
    std::memcpy(&value, p, 8);
    return value;
}

// Bytes of a and b that agree from `from` on, at most limit in all.
[[gnu::always_inline]] inline uint32 MatchLength(const uint8* a, const uint8* b, uint32 from, uint32 limit)
{
    uint32 k = from;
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

// Earlier positions grouped by a hash of their first three bytes, in one
// chain per group, newest first, and in one binary search tree per group. A
// tree is ordered by the bytes from each position on (at most 1028, or up to
// the end of the input, a shorter key sorting first) and, from the root down,
// by age: every position is entered at the root, so a walk from the root
// meets the newest position of every run of keys sharing a prefix with the
// one entered. That walk therefore sees, for every length, the nearest
// earlier position matching at least that far. The copy chosen (largest
// gain, nearest among equals) is always one of those, as a gain never falls
// with length nor grows with distance; a chain would be walked to its end.
//
// Runs and other repeats shorter than a full copy enter keys in sorted order
// and grow a tree into a long path. A group whose walk grows too long is
// searched along its chain instead until all its positions have left the
// window; its tree is then empty and is used again. A position entered while
// its group is chained is marked so in its left child, which no tree reads.
class cMatchFinder
{
public:
    // One block for all tables, kept by the thread for its next call: a
    // large block handed back to the system comes back as fresh pages, each
    // a fault on first touch. Groups are kept few enough for their heads to
    // stay in cache; a tree sorts what a group holds.
    bool Allocate(const uint8* src, long n)
    {
        mSrc = src;
        const size_t slots = std::bit_ceil(size_t(std::min<long>(n, kWindow + 1)));
        const size_t groups = size_t(1) << std::clamp(int(std::bit_width(uint64(n))) - 2, 10, 16);
        mSlotMask = uint32(slots - 1);
        mHashShift = 32 - std::countr_zero(groups);
        uint32* tables = sTables.Reserve(groups + slots * 3);
        if (!tables)
            return false;
        // Zero: every group empty.
        std::fill_n(tables, groups, 0u);
        mGroups = tables;
        mChildren = mGroups + groups;
        mLinks = mChildren + slots * 2;
        return true;
    }

    // Enters position i, whose bytes up to limit (at least three) may be
    // matched, and returns the copy with the largest gain among the earlier
    // positions, the nearest among equals; tSearch false only enters.
    template <bool tSearch> sMatch Enter(uint32 i, uint32 limit)
    {
        const uint32 self = i + kBias;
        uint32* group = mGroups + Hash(mSrc + i);
        const uint32 newest = *group;
        *group = self;
        mLinks[i & mSlotMask] = newest;
        // The group is chained while its newest position was entered so.
        if (self - newest > kWindow || *LeftOf(newest - kBias) != kChained)
        {
            sMatch best;
            if (WalkTree<tSearch>(i, limit, newest, best))
                return best;
        }
        *LeftOf(i) = kChained;
        if (!tSearch)
            return {};
        return WalkChain(i, limit, newest);
    }

private:
    // Stored positions are biased so that the empty value lies beyond the
    // window from every position.
    static constexpr uint32 kBias = kWindow + 1;
    static constexpr uint32 kEmpty = 0;
    // Out of the window too, so a tree walk that met it would stop there.
    static constexpr uint32 kChained = 1;
    // Far more nodes than a walk meets in text or records.
    static constexpr uint32 kLongestWalk = 256;

    // Enters i at the root of its tree. Returns false, with the tree cut
    // short, when the walk grows too long to be worth finishing.
    template <bool tSearch> bool WalkTree(uint32 i, uint32 limit, uint32 node, sMatch& best)
    {
        const uint8* here = mSrc + i;
        const uint32 self = i + kBias;
        // Where the next earlier position sorting below (above) i is hung, and
        // how far the last one hung there matched.
        uint32* below = LeftOf(i);
        uint32* above = RightOf(i);
        uint32 belowLength = 0;
        uint32 aboveLength = 0;
        for (uint32 walked = 0;; ++walked)
        {
            const uint32 delta = self - node;
            if (delta > kWindow || walked == kLongestWalk)
            {
                *below = kEmpty;
                *above = kEmpty;
                return walked < kLongestWalk;
            }
            const uint32 position = node - kBias;
            const uint8* there = mSrc + position;
            // Every position between the last ones hung below and above
            // shares at least the shorter of their matches with i.
            const uint32 length = Compare(i, delta, std::min(belowLength, aboveLength), limit);
            if (tSearch && length > best.length)
                Consider(best, delta - 1, length);
            if (length == kMaxMatch)
            {
                // Same key: i replaces the older position, which no later
                // position can prefer.
                *below = *LeftOf(position);
                *above = *RightOf(position);
                return true;
            }
            // Where i's key ends first (at the end of the input) it sorts first.
            if (length < limit && there[length] < here[length])
            {
                *below = node;
                below = RightOf(position);
                node = *below;
                belowLength = length;
            }
            else
            {
                *above = node;
                above = LeftOf(position);
                node = *above;
                aboveLength = length;
            }
        }
    }

    // Visits the group's positions newest first. A candidate is skipped when
    // the byte it must share with i to beat the best so far differs; the walk
    // ends when no farther candidate can reach the length that would.
    sMatch WalkChain(uint32 i, uint32 limit, uint32 node) const
    {
        sMatch best;
        const uint8* here = mSrc + i;
        const uint32 self = i + kBias;
        for (; self - node <= kWindow; node = mLinks[(node - kBias) & mSlotMask])
        {
            const uint32 distanceMinusOne = self - node - 1;
            const uint32 need =
                best.length + 1 + (std::max(CheapestCost(distanceMinusOne), best.cost) - best.cost);
            if (need > limit)
                break;
            const uint8* there = mSrc + (node - kBias);
            if (there[need - 1] != here[need - 1])
                continue;
            const uint32 length = MatchLength(there, here, 0, limit);
            if (length > best.length)
                Consider(best, distanceMinusOne, length);
        }
        return best;
    }

    // The match of i with the position delta bytes back. Inside a long run
    // or repeated block each position would compare a full copy's length
    // again; what the last full copy at this distance covered is known equal.
    uint32 Compare(uint32 i, uint32 delta, uint32 from, uint32 limit)
    {
        if (delta == mRepeatDelta && mRepeatEnd > i)
            from = std::max(from, mRepeatEnd - i);
        const uint8* here = mSrc + i;
        const uint32 length = MatchLength(here - delta, here, from, limit);
        if (length == kMaxMatch)
        {
            mRepeatDelta = delta;
            mRepeatEnd = i + kMaxMatch;
        }
        return length;
    }

    uint32 Hash(const uint8* p) const
    {
        const uint32 key = p[0] | (uint32(p[1]) << 8) | (uint32(p[2]) << 16);
        return (key * 0x9E3779B1u) >> mHashShift;
    }

    uint32* LeftOf(uint32 position) const { return &mChildren[2 * (position & mSlotMask)]; }
    uint32* RightOf(uint32 position) const { return &mChildren[2 * (position & mSlotMask) + 1]; }

    // Candidates arrive nearest first, so only a strictly larger gain wins.
    static void Consider(sMatch& best, uint32 distanceMinusOne, uint32 length)
    {
        const uint32 cost = CopyCost(distanceMinusOne, length);
        if (Gain(length, cost) > Gain(best.length, best.cost))
            best = {length, cost, distanceMinusOne};
    }

    const uint8* mSrc = nullptr;
    // The latest full-length copy: up to mRepeatEnd every byte from where it
    // was found on equals the one mRepeatDelta bytes earlier.
    uint32 mRepeatDelta = 0;
    uint32 mRepeatEnd = 0;
    uint32 mSlotMask = 0;
    int mHashShift = 0;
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

    uint32* mGroups = nullptr;
    uint32* mChildren = nullptr;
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
        long pending = 0;
        long i = 0;
        while (i < mN)
        {
            const sMatch match = Enter<true>(i);
            if (match.cost < match.length)
            {
                const uint8* literals = WriteLiteralRuns(mSrc + i - pending, pending);
                WriteCopy(match, literals, uint32(pending));
                if (!quick)
                    for (long position = i + 1; position < i + long(match.length); ++position)
                        Enter<false>(position);
                pending = 0;
                i += match.length;
            }
            else
            {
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
    // Positions with fewer than three bytes left can neither start a copy
    // nor be the source of one, so they stay out of the trees.
    template <bool tSearch> sMatch Enter(long position)
    {
        const uint32 limit = uint32(std::min<long>(mN - position, kMaxMatch));
        if (limit < kMinMatch)
            return {};
        return mFinder.Enter<tSearch>(uint32(position), limit);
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
