/*
 * Reduces a list of centres to at most as many positions as the caller's buffer holds. A list that
 * fits is copied in order; a longer one is sorted into the square grid of mBins, and each filled
 * cell yields one mean. mBins is scratch memory that is reset before use, so no sums carry over,
 * but two calls must not run at once on one object.
 */
#include "VQMAudio/cVQMAudioScapeBins.h"

#include "VQMLib/Utility/VQMRect.h"

#include <algorithm>
#include <cmath>

bool cVQMAudioScapeBins::Distribute(const std::vector<cQ3DVector3>& centres, const VQMRect<float>& area,
                                    bool clip, cQ3DVector3* positions, int32& count)
{
    const int32 capacity = positions ? count : 0;
    count = 0;
    if (centres.size() <= size_t(std::max(capacity, 0)))
    {
        for (const cQ3DVector3& centre : centres)
            if (!clip || Inside(centre, area))
                positions[count++] = centre;
        return true;
    }
    if (capacity < 1)
        return false;
    // Rounded down so the cells never outnumber the buffer: a capacity of 10 gives 3 cells a side,
    // so at most 9 positions.
    const int32 cells = int32(std::sqrt(double(capacity)));
    const size_t binCount = size_t(cells) * size_t(cells);
    if (mBins.size() < binCount)
        mBins.resize(binCount);
    // mBins never shrinks, so just its first binCount entries belong to this grid.
    std::fill_n(mBins.begin(), binCount, tSortingBin{});
    const double width = CellSize(area.x1, area.x2, cells);
    const double depth = CellSize(area.z1, area.z2, cells);
    for (const cQ3DVector3& centre : centres)
        if (!clip || Inside(centre, area))
            Sort(centre, area, cells, width, depth);
    count = WriteMeans(binCount, positions);
    return true;
}

bool cVQMAudioScapeBins::Inside(const cQ3DVector3& centre, const VQMRect<float>& area)
{
    return area.x1 <= centre.x && centre.x <= area.x2 && area.z1 <= centre.z && centre.z <= area.z2;
}

// An area narrower than its cells would give cells of no size.
double cVQMAudioScapeBins::CellSize(float from, float to, int32 cells)
{
    const double size = std::trunc((double(to) - double(from)) / cells);
    return size >= 1.0 ? size : 1.0;
}

// The column is not clamped: a centre past the right edge counts in the
// next row, and one outside every cell is dropped.
void cVQMAudioScapeBins::Sort(const cQ3DVector3& centre, const VQMRect<float>& area, int32 cells,
                              double width, double depth)
{
    const double column = std::trunc((double(centre.x) - double(area.x1)) / width);
    const double row = std::trunc((double(centre.z) - double(area.z1)) / depth);
    const double bin = row * cells + column;
    // Tested as a double before the cast, and written so that a NaN also fails and is dropped.
    if (!(bin >= 0.0 && bin < double(cells) * cells))
        return;
    tSortingBin& sorted = mBins[size_t(bin)];
    sorted.sum = sorted.count == 0 ? centre : sorted.sum + centre;
    ++sorted.count;
}

int32 cVQMAudioScapeBins::WriteMeans(size_t binCount, cQ3DVector3* positions) const
{
    int32 written = 0;
    // Empty cells are skipped, which also keeps the mean from dividing by 0.
    for (size_t i = 0; i < binCount; ++i)
        if (mBins[i].count > 0)
            positions[written++] = mBins[i].sum * (1.0f / float(mBins[i].count));
    return written;
}
