#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <functional>
#include <vector>

// The sizes along one axis of a grid, where most columns (rows) have the
// default size and a few of their own. Sums, fits and placements visit
// those few and take the runs of default ones between them arithmetically,
// so their cost does not grow with the indices. Indices and sums are 64-bit:
// near the ends of the 32-bit range they would overflow.
class cHBWinGridSizeRuns
{
public:
    // The lowest index at or after (highest at or before) from that has a
    // size of its own; false when there is none.
    using tFind = std::function<bool(int64 from, int64& index)>;
    using tSize = std::function<int64(int64 index)>;

    struct Placed
    {
        int64 index;
        int64 offset;
        int64 size;
    };

    cHBWinGridSizeRuns(tFind next, tFind previous, tSize size, int64 defaultSize);

    // The sum of the sizes of [first, end).
    int64 Sum(int64 first, int64 end) const;
    // How many of [first, end) fit in area, in turn: whole ones, then the
    // part of the first that does not fit when that exceeds 0.05.
    float Fit(int64 first, int64 end, int64 area) const;
    // The ones of [first, end) that begin before limit, with their offsets
    // from first; those of no size are left out.
    std::vector<Placed> Place(int64 first, int64 end, int64 limit) const;
    // Moves first back, not below 0, until [first, bound) fills area.
    int64 BackFill(int64 first, int64 bound, int64 area) const;

private:
    // The next index with its own size in [from, end), or end.
    int64 NextSpecial(int64 from, int64 end) const;

    tFind mNext;
    tFind mPrevious;
    tSize mSize;
    int64 mnDefault;
};
