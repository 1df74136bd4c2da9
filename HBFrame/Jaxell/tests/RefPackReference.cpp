/*
 * Encodes bytes into a five-byte header followed by copy and literal commands, using hash chains
 * of earlier positions. Encode looks up the current position's chain, keeps the copy that saves
 * the most bytes, and otherwise leaves the byte pending. Pending literals go out through Runs
 * before a copy or the end command, and Enter adds passed positions to the chains.
 */
#include "HBFrame/Jaxell/tests/RefPackReference.h"

#include <algorithm>

namespace
{
struct sReferenceEncoder
{
    const std::vector<uint8>& b;
    bool quick;
    std::vector<uint8> out;
    std::vector<int64> head = std::vector<int64>(65536, -1);
    std::vector<int64> link = std::vector<int64>(131072, -1);

    int64 n() const { return int64(b.size()); }

    uint32 Hash(int64 i) const
    {
        // Bytes past the end count as zero, so the last two positions can be hashed too.
        auto at = [&](int64 k) { return k < n() ? uint32(b[size_t(k)]) : 0u; };
        return (((at(i) << 8) | at(i + 2)) ^ (at(i + 1) << 4)) & 0xFFFF;
    }

    void Enter(int64 i)
    {
        const uint32 h = Hash(i);
        // Slots are reused every 131072 positions, so a link is valid only while its position is
        // at most 131071 back; the search stops there.
        link[size_t(i % 131072)] = head[h];
        head[h] = i;
    }

    // Leaves 0 to 3 bytes in pending for the next command to carry: 115 gives one run of 112
    // (0xFB) and leaves 3.
    void Runs(int64 from, int64& pending)
    {
        while (pending >= 4)
        {
            const int64 k = std::min<int64>(pending / 4 * 4, 112);
            out.push_back(uint8(0xE0 + k / 4 - 1));
            out.insert(out.end(), b.begin() + from, b.begin() + from + k);
            from += k;
            pending -= k;
        }
    }

    void Encode()
    {
        const int64 size = n();
        out = {0x10, 0xFB, uint8(size >> 16), uint8(size >> 8), uint8(size)};
        int64 i = 0;
        int64 pending = 0;
        while (i < size)
        {
            const int64 limit = std::min<int64>(size - i, 1028);
            const int64 low = i <= 131071 ? 0 : i - 131071;
            // Starts at zero gain, so a copy must save at least one byte.
            int64 best = 2, cost = 2, dist = 0;
            for (int64 g = head[Hash(i)]; g >= low; g = link[size_t(g % 131072)])
            {
                if (!(i + best < size && b[size_t(g + best)] == b[size_t(i + best)]))
                    continue;
                int64 length = 0;
                while (length < limit && b[size_t(g + length)] == b[size_t(i + length)])
                    ++length;
                if (length <= best)
                    continue;
                const int64 d = i - g - 1;
                const int64 c = (d <= 1023 && length <= 10) ? 2 : (length <= 67 && d <= 16383) ? 3 : 4;
                // Candidates come nearest first, so the strict comparison keeps the nearest of
                // equal gain.
                if (length - c > best - cost)
                {
                    best = length, cost = c, dist = d;
                    if (length >= 1028)
                        break;
                }
            }
            if (cost >= best)
            {
                Enter(i);
                ++pending, ++i;
                continue;
            }
            const int64 start = i - pending;
            Runs(start, pending);
            const int64 p = pending;
            // Each form's length offset is the shortest copy that gains with it. Ten equal bytes
            // give one literal, then length 9 at dist 0: 1 | 6 << 2 = 0x19, 0x00.
            if (cost == 2)
                out.insert(out.end(), {uint8(p | ((best - 3) << 2) | ((dist >> 8) << 5)), uint8(dist)});
            else if (cost == 3)
                out.insert(out.end(), {uint8(0x80 + best - 4), uint8((p << 6) | (dist >> 8)), uint8(dist)});
            else
                out.insert(out.end(), {uint8(0xC0 | (((dist >> 16) & 1) << 4) | (((best - 5) >> 8) << 2) | p),
                                       uint8(dist >> 8), uint8(dist), uint8(best - 5)});
            out.insert(out.end(), b.begin() + (i - p), b.begin() + i);
            for (int64 k = 0; k < (quick ? 1 : best); ++k)
                Enter(i + k);
            pending = 0;
            i += best;
        }
        Runs(size - pending, pending);
        out.push_back(uint8(0xFC + pending));
        out.insert(out.end(), b.end() - pending, b.end());
    }
};
} // namespace

std::vector<uint8> ReferenceRefPack(const std::vector<uint8>& input, bool quick)
{
    sReferenceEncoder encoder{input, quick, {}};
    encoder.Encode();
    return encoder.out;
}
