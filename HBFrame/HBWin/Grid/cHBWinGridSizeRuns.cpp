/*
 * Measures and places items along one axis where most items share a default size and callbacks
 * report the special ones. The methods hop between special items with NextSpecial or mPrevious and
 * treat the default-sized runs between them as blocks, so large ranges stay cheap. Ranges run from
 * first up to but not including end.
 */
#include "HBFrame/HBWin/Grid/cHBWinGridSizeRuns.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kSmallestFraction = 0.05;

// The part of an item of the size that the room shows, when it counts.
float Fraction(int64 room, int64 size)
{
    if (size <= 0)
        return 0.0f;
    const double fraction = double(room) / double(size);
    return std::fabs(fraction) > kSmallestFraction ? float(fraction) : 0.0f;
}
} // namespace

cHBWinGridSizeRuns::cHBWinGridSizeRuns(tFind next, tFind previous, tSize size, int64 defaultSize)
    : mNext(std::move(next)), mPrevious(std::move(previous)), mSize(std::move(size)),
      mnDefault(std::max<int64>(defaultSize, 0))
{
}

// The search includes from itself, so callers pass at + 1 to move on. The result end means no
// special item is left.
int64 cHBWinGridSizeRuns::NextSpecial(int64 from, int64 end) const
{
    int64 index = end;
    if (from >= end || !mNext(from, index))
        return end;
    return std::min(index, end);
}

int64 cHBWinGridSizeRuns::Sum(int64 first, int64 end) const
{
    if (end <= first)
        return 0;
    // Ten items of default 20, one of them sized 50, give 200 + 30 = 230.
    int64 sum = (end - first) * mnDefault;
    for (int64 at = NextSpecial(first, end); at < end; at = NextSpecial(at + 1, end))
        sum += mSize(at) - mnDefault;
    return sum;
}

// Counts whole items plus the shown share of the next: size 20 in an area of 70 gives 3.5.
float cHBWinGridSizeRuns::Fit(int64 first, int64 end, int64 area) const
{
    double visible = 0;
    int64 sum = 0;
    for (int64 at = first; at < end;)
    {
        const int64 special = NextSpecial(at, end);
        const int64 run = special - at;
        // Items without size all fit, and the division below must not see a zero default.
        if (run > 0 && mnDefault == 0)
        {
            if (sum > area)
                return float(visible);
            visible += double(run);
        }
        else if (run > 0)
        {
            const int64 fits = sum > area ? 0 : std::min(run, (area - sum) / mnDefault);
            visible += double(fits);
            sum += fits * mnDefault;
            if (fits < run)
                return float(visible + Fraction(area - sum, mnDefault));
        }
        if (special >= end)
            break;
        const int64 size = std::max<int64>(mSize(special), 0);
        if (sum + size > area)
            return float(visible + Fraction(area - sum, size));
        sum += size;
        visible += 1;
        at = special + 1;
    }
    return float(visible);
}

// Offsets start at 0 for first. The last item keeps its full size even past the limit; items of
// size zero are left out.
std::vector<cHBWinGridSizeRuns::Placed> cHBWinGridSizeRuns::Place(int64 first, int64 end, int64 limit) const
{
    std::vector<Placed> placed;
    int64 offset = 0;
    for (int64 at = first; at < end && offset < limit;)
    {
        const int64 special = NextSpecial(at, end);
        if (mnDefault > 0)
            for (; at < special && offset < limit; ++at, offset += mnDefault)
                placed.push_back({at, offset, mnDefault});
        at = special;
        if (at >= end || offset >= limit)
            break;
        const int64 size = std::max<int64>(mSize(at), 0);
        if (size > 0)
            placed.push_back({at, offset, size});
        offset += size;
        ++at;
    }
    return placed;
}

// Moves first back until the items up to bound fill the area, or 0 is reached.
int64 cHBWinGridSizeRuns::BackFill(int64 first, int64 bound, int64 area) const
{
    int64 sum = Sum(first, bound);
    while (first > 0 && sum < area)
    {
        int64 special = -1;
        if (!mPrevious(first - 1, special) || special < 0)
            special = -1;
        if (special == first - 1)
        {
            sum += std::max<int64>(mSize(special), 0);
            --first;
            continue;
        }
        const int64 runStart = special + 1;
        const int64 run = first - runStart;
        // Rounds up, so the area is filled completely: 60 missing at size 20 takes 3 steps, 61
        // takes 4.
        const int64 steps = mnDefault == 0 ? run : std::min(run, (area - sum + mnDefault - 1) / mnDefault);
        first -= steps;
        sum += steps * mnDefault;
    }
    return first;
}
