/*
 * Spreads values over two-dimensional tract maps: fading discs, city-block distances and seed
 * fills. Maps are arrays of column pointers, indexed x first and then z. Distance work starts from
 * a map holding 0 at the sources and 255 elsewhere, and then lowers cells to one more than a
 * neighbour, either level by level or in sweeps that reach across the whole map. The distance
 * effect turns such distances into amounts added to a second map. Radius work turns a world
 * position into a clipped range of tracts and then tests the tract centres. The seed fill reaches
 * its cells through caller-supplied functions, so it needs no map of its own.
 */
#include "VQMLib/Utility/cVQMMapUtilities.h"

#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Utility/VQMTruncateToInt64.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>
#include <limits>

namespace
{
// Offsets from -15 to 15 become indices 0 to 30 of the 31 x 31 table once this is added, so a
// larger reach would read outside it.
constexpr int kLookupReach = 15;
// The largest uint8, so a minimum with a real distance replaces it; it also means that no source
// was reached.
constexpr uint8 kFarAway = 255;

// Half to even in the default rounding mode, as adding 1.5 * 2^23 in single
// precision does wherever that is exact.
int64 RoundToNearest(float value)
{
    // A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return VQMTruncateToInt64(std::nearbyintf(value));
}

// Saturates instead of wrapping: for uint8, 300 becomes 255 and -5 becomes 0. Callers form their
// sums in 64 bits, so the sum itself does not overflow before it is clamped.
template <class T> T ClampTo(int64 value)
{
    return T(std::clamp<int64>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// Adds an amount that falls linearly from centreValue at the centre towards edgeValue at the
// radius. With radius 4, centre 100 and edge 20 the slope is 20, so a cell at distance 3 gains 100
// - 60 = 40.
template <class T>
void AddRadiusEffectTo(T** map, int width, int height, int cx, int cz, float radius, float centreValue,
                       float edgeValue)
{
    // Far beyond any map; keeps the bounds below in range.
    const int64 reach = std::min<int64>(RoundToNearest(radius), std::numeric_limits<int32>::max());
    // Both ends are inclusive and clipped to the map, so the centre may lie outside it. A disc
    // wholly off the map leaves x0 above x1 and the loop does not run.
    const int64 x0 = std::max<int64>(0, cx - reach), x1 = std::min<int64>(cx + reach, width - 1);
    const int64 z0 = std::max<int64>(0, cz - reach), z1 = std::min<int64>(cz + reach, height - 1);
    const float slope = (centreValue - edgeValue) / radius;
    // Within this reach dx and dz stay inside the table. Larger discs compute the root for each
    // cell; the table's entries are rounded to three decimals, so the two ways can differ
    // slightly.
    const bool lookUp = reach <= kLookupReach;
    for (int64 x = x0; x <= x1; ++x)
    {
        T* column = map[x];
        const int64 dx = x - cx;
        for (int64 z = z0; z <= z1; ++z)
        {
            const int64 dz = z - cz;
            const float distance = lookUp
                                       ? cVQMMapUtilities::radiusLookup[dx + kLookupReach][dz + kLookupReach]
                                       : std::sqrt(float(dx * dx + dz * dz));
            // The square range includes corners beyond the disc, which this rejects. A cell
            // exactly at the radius gets nothing, and a zero radius therefore changes no cell even
            // though the slope is then not finite.
            if (distance < radius)
                column[z] = ClampTo<T>(int64(column[z]) + RoundToNearest(centreValue - slope * distance));
        }
    }
}

// The first and last of count tracts of the given width that the span from
// centre - radius to centre + radius reaches.
int FirstTract(float centre, float radius, float width)
{
    // With centre 100, radius 30 and width 16 the span starts at 70 / 16 = 4.375, so the first
    // tract is 4. A start left of the grid is clamped to 0.
    return int(
        std::clamp<int64>(VQMTruncateToInt64((centre - radius) / width), 0, std::numeric_limits<int>::max()));
}
int LastTract(float centre, float radius, float width, int count)
{
    // In the same example the span ends at 130 / 16 = 8.125, so the last tract is 8. The lower
    // limit of -1 lies below any first tract, so a span far left of the grid, or a grid with no
    // tracts, gives an empty loop.
    return int(
        std::min<int64>(std::max<int64>(VQMTruncateToInt64((centre + radius) / width), -1), count - 1));
}

// Multiplies the factor by each curve's output at the input, a percentage,
// one after the other.
void ApplyCurves(float& factor, const std::vector<cVQMResponseCurve>& curves, float input)
{
    // An output of 100 leaves the factor alone; outputs of 50 and 80 together give 0.4. With no
    // curves the factor is unchanged.
    for (const cVQMResponseCurve& curve : curves)
        factor *= curve.GetOutputValue(input) / 100.0f;
}

// The first column's height, or less when a later column is shorter.
int HeightOf(const std::vector<std::vector<uint8>>& map)
{
    // The map must have at least one column, as front() requires; the caller returns early for an
    // empty map.
    size_t height = map.front().size();
    // The passes use one height for the whole map, so the shortest column sets it; otherwise they
    // would read past that column's end.
    for (const std::vector<uint8>& column : map)
        height = std::min(height, column.size());
    return int(std::min<size_t>(height, std::numeric_limits<int>::max()));
}

// A byte grid's values and counts, fetched once for a whole pass.
struct ByteTracts
{
    // Takes the grid's pointers without copying any tracts, so the grid must keep its storage
    // while this is in use.
    explicit ByteTracts(const cIVQMSimGrid<uint8>& grid)
        : data(grid.GetGridData()), countX(grid.GetTractCountX()), countZ(grid.GetTractCountZ())
    {
    }

    // Whether any tract of the span x span block at (x0, z0) holds the value.
    bool AnyHolds(int x0, int z0, int span, uint8 value) const
    {
        // A block that crosses the grid's far edge is cut there, and one that starts beyond it has
        // no tracts and holds nothing.
        const int x1 = std::min(x0 + span, countX);
        const int z1 = std::min(z0 + span, countZ);
        for (int x = x0; x < x1; ++x)
            for (int z = z0; z < z1; ++z)
                if (data[x][z] == value)
                    return true;
        return false;
    }

    const uint8* const* data;
    int countX, countZ;
};

// One step of a city-block distance pass: the cell becomes at most one more
// than the cell before it, 255 staying 255. Branch-free, so that the row
// passes, which run over whole columns at once, vectorise. Non-zero when the
// cell changed.
inline uint8 LowerToNeighbour(uint8& cell, uint8 before)
{
    // The comparison adds 1 or 0, so 254 becomes 255 and 255 stays. A plain increment would wrap
    // 255 to 0 and turn an unreached cell into a source.
    const uint8 reached = uint8(before + (before != kFarAway));
    const uint8 lowered = std::min(cell, reached);
    // Equal bytes give zero, so callers can OR the results of many cells together. A cell of 9
    // beside a 4 becomes 5, and 9 ^ 5 = 12 reports the change.
    const uint8 changed = uint8(cell ^ lowered);
    cell = lowered;
    return changed;
}

// Whether any byte of the changes is set.
bool AnyChange(__m128i changes)
{
    // Bytes without a change compare equal to zero and set their bit in the mask, so 0xFFFF means
    // that all sixteen are unchanged.
    return _mm_movemask_epi8(_mm_cmpeq_epi8(changes, _mm_setzero_si128())) != 0xFFFF;
}

// A row pass's step over a whole column from the column before it along
// the pass, sixteen cells at a time: a saturating add is exactly the step's
// 255 staying 255.
uint8 LowerToColumn(uint8* column, const uint8* before, int height)
{
    // The two columns must be different ones, both with at least height cells. A height of 40
    // takes two blocks of sixteen and leaves eight cells to the loop at the end.
    const __m128i one = _mm_set1_epi8(1);
    __m128i changes = _mm_setzero_si128();
    int z = 0;
    for (; z + 16 <= height; z += 16)
    {
        // Columns come from callers' grids and vectors, which promise no 16-byte alignment, hence
        // the unaligned loads and stores.
        const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(column + z));
        const __m128i reached =
            _mm_adds_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(before + z)), one);
        const __m128i lowered = _mm_min_epu8(cells, reached);
        // Gathers the changed bits of all blocks, so that the test for a change is made once after
        // the loop.
        changes = _mm_or_si128(changes, _mm_xor_si128(cells, lowered));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(column + z), lowered);
    }
    uint8 changed = AnyChange(changes);
    for (; z < height; ++z)
        changed |= LowerToNeighbour(column[z], before[z]);
    return changed;
}

// Lane i takes lane i - k (i + k when downwards), and lanes with none take
// 255: shifting the complement brings in zeros.
template <int k, bool upwards> __m128i Shifted(__m128i cells)
{
    // The distance k is a template argument because the byte shifts need a compile-time constant.
    // For k = 1 upwards, lanes 3, 7, 9, ... become 255, 3, 7, ...; zeros shifted in directly would
    // look like sources.
    const __m128i all = _mm_set1_epi8(-1);
    const __m128i complement = _mm_xor_si128(cells, all);
    if constexpr (upwards)
        return _mm_xor_si128(_mm_slli_si128(complement, k), all);
    else
        return _mm_xor_si128(_mm_srli_si128(complement, k), all);
}

// One scan step: each lane takes the smaller of itself and the lane k before it plus k. Steps of
// 1, 2, 4 and 8 combine to every distance from 0 to 15, for example 13 = 8 + 4 + 1, so four steps
// cover the block.
template <int k, bool upwards> __m128i ReachFrom(__m128i cells)
{
    return _mm_min_epu8(cells, _mm_adds_epu8(Shifted<k, upwards>(cells), _mm_set1_epi8(k)));
}

// A column pass along z, sixteen cells at a time: within a block, log-step
// scans give each cell the least of (cell j + its distance) over the block;
// then the last cell of the block before is carried in. Saturating adds make
// every sum past 255 the 255 that never lowers a cell, as the step's does.
template <bool upwards> [[gnu::always_inline]] inline bool LowerBlock(uint8* cells, uint8& carry)
{
    // The distance from the carried cell, which lies just outside the block, to each lane. Going
    // upwards it is next to lane 0, going downwards next to lane 15.
    const __m128i ramp = upwards ? _mm_setr_epi8(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16)
                                 : _mm_setr_epi8(16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    // Kept until the end, because the change report compares the finished block with what was
    // there at first.
    const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
    __m128i reached =
        ReachFrom<8, upwards>(ReachFrom<4, upwards>(ReachFrom<2, upwards>(ReachFrom<1, upwards>(old))));
    // The carry already holds the least value reachable from all earlier blocks, so this one cell
    // stands for them. With a carry of 3 going upwards, lane 0 becomes at most 4 and lane 15 at
    // most 19. A carry of 255 saturates in each lane and lowers nothing.
    reached = _mm_min_epu8(reached, _mm_adds_epu8(_mm_set1_epi8(char(carry)), ramp));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells), reached);
    // The next block continues from the last cell in the direction of travel: lane 15, the high
    // byte of word 7, going upwards, and lane 0, the lowest byte, going downwards.
    carry = uint8(upwards ? _mm_extract_epi16(reached, 7) >> 8 : _mm_cvtsi128_si32(reached));
    return AnyChange(_mm_xor_si128(old, reached));
}

// Both passes along n columns side by side, so that their chains of
// carries overlap in the processor; the cells beyond the last whole block go
// one by one.
template <int n> uint8 LowerAlongColumns(uint8* const* columns, int height)
{
    // For a height of 40 there are two blocks and the tail starts at 32. The order is blocks
    // upwards, tail upwards, tail downwards, blocks downwards, so each part starts from values the
    // part before has already lowered.
    const int blocks = height / 16;
    const int tail = 16 * blocks;
    uint8 changed = 0;
    uint8 carry[n];
    // No cell lies before the first block, so nothing may be carried into it.
    std::fill_n(carry, n, kFarAway);
    for (int block = 0; block < blocks; ++block)
        for (int k = 0; k < n; ++k)
            changed |= LowerBlock<true>(columns[k] + 16 * block, carry[k]);
    for (int k = 0; k < n; ++k)
    {
        uint8* column = columns[k];
        // The first tail cell reads the last cell of the final block, which the upward pass has
        // finished. With a height below 16 the tail starts at 0, and cell 0 has no cell before it,
        // hence the 1.
        for (int z = std::max(tail, 1); z < height; ++z)
            changed |= LowerToNeighbour(column[z], column[z - 1]);
        // Starts at the last cell but one, since the last has no cell above it. With no tail, or a
        // tail of one cell, the loop does nothing.
        for (int z = height - 2; z >= tail; --z)
            changed |= LowerToNeighbour(column[z], column[z + 1]);
        // The upward carry is spent, so the slot is reused for the way back: the first tail cell
        // is the neighbour above the last block. Without a tail the last block has no such
        // neighbour.
        carry[k] = tail < height ? column[tail] : kFarAway;
    }
    for (int block = blocks - 1; block >= 0; --block)
        for (int k = 0; k < n; ++k)
            changed |= LowerBlock<false>(columns[k] + 16 * block, carry[k]);
    return changed;
}

// 0 where the source holds the value, 255 elsewhere, sixteen tracts at a
// time; the tracts done.
int MarkHolding(uint8* tracts, const uint8* source, int count, uint8 value)
{
    const __m128i wanted = _mm_set1_epi8(char(value));
    const __m128i all = _mm_set1_epi8(-1);
    int z = 0;
    for (; z + 16 <= count; z += 16)
    {
        // Matching bytes become 255 and the others 0, the reverse of what the distance map needs,
        // so the store below complements them.
        const __m128i holds =
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + z)), wanted);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(tracts + z), _mm_xor_si128(holds, all));
    }
    // This is count rounded down to a multiple of sixteen: 40 gives 32, and the caller marks the
    // remaining eight itself.
    return z;
}

// What the default fill test reads through.
struct ReadThrough
{
    // The caller's own read function and its context, bundled because a test function receives
    // just one context pointer.
    cVQMMapUtilities::ReadFunction read;
    void* context;
};

// A cell belongs to the area while it still reads as the old value. Writing the new value
// therefore also marks it as visited, which is what ends the fill.
bool VQMFloodFillDefaultTestFunction(int x, int y, int oldValue, void* context)
{
    const auto* reader = static_cast<const ReadThrough*>(context);
    return reader->read(x, y, reader->context) == oldValue;
}

// A run of filled cells [left, right] on line y, whose line y + dy is to be
// scanned next.
struct FillSegment
{
    // Both ends are inclusive, and dy is 1 or -1. The segment names the line already dealt with,
    // not the line that still has to be scanned.
    int y, left, right, dy;
};

// The scan-line seed fill over a bounded stack of segments. Only segments
// whose next line lies within the y bounds are kept, so nothing outside them
// is read or written, not even around a one-line area.
class cSeedFill
{
public:
    cSeedFill(int newValue, int xMin, int yMin, int xMax, int yMax, cVQMMapUtilities::WriteFunction write,
              void* writeContext, cVQMMapUtilities::TestFunction test, void* testContext, int oldValue)
        : mNewValue(newValue), mXMin(xMin), mYMin(yMin), mXMax(xMax), mYMax(yMax), mWrite(write),
          mWriteContext(writeContext), mTest(test), mTestContext(testContext), mOldValue(oldValue)
    {
        // Push never exceeds this size, so the stack does not reallocate during a fill.
        mStack.reserve(cVQMMapUtilities::kFloodFillStackSize);
    }

    // Queues the seed's own line and one neighbour, then works until no segment is left. The seed
    // must lie within the bounds, which FloodFill checks first.
    void Run(int x, int y)
    {
        if (y < mYMax - 1)
        {
            Push(y, x, x, 1);
            Push(y + 1, x, x, -1);
        }
        else
        {
            // On the last line there is no line y + 1 to scan, so the pair is mirrored: one
            // segment leads to y itself and the other to y - 1. In a one-line area Push drops the
            // second.
            Push(y - 1, x, x, 1);
            Push(y, x, x, -1);
        }
        while (!mStack.empty())
        {
            const FillSegment segment = mStack.back();
            mStack.pop_back();
            ScanLine(segment);
        }
    }

private:
    // Does not check x, so callers compare x with a limit before they call it.
    bool Inside(int x, int y) const { return mTest(x, y, mOldValue, mTestContext); }

    void Push(int y, int left, int right, int dy)
    {
        // The line to be scanned is checked here, so ScanLine needs no test of y. A segment that
        // finds the stack full is dropped, and cells reachable only through it keep their value.
        if (mStack.size() < cVQMMapUtilities::kFloodFillStackSize && y + dy >= mYMin && y + dy < mYMax)
            mStack.push_back({y, left, right, dy});
    }

    // Fills the runs of line y + dy that touch [left, right] of its parent
    // line, and queues the lines beyond them, on both sides where a run
    // overhangs the parent.
    void ScanLine(const FillSegment& parent)
    {
        const int dy = parent.dy;
        const int y = parent.y + dy;
        int x = parent.left;
        for (; x >= mXMin && Inside(x, y); --x)
            mWrite(x, y, mNewValue, mWriteContext);
        // A run through the parent's left end continues rightwards from it.
        bool inRun = x < parent.left;
        // The leftward loop stops one cell beyond the run, so the run starts one to the right. If
        // the parent's left end was not in the area, this value is replaced before it is used.
        int runStart = x + 1;
        if (inRun)
        {
            if (runStart < parent.left)
                Push(y, runStart, parent.left - 1, -dy);
            // The cell at parent.left was written by the leftward loop, so the run continues with
            // the one after it.
            x = parent.left + 1;
        }
        while (true)
        {
            if (inRun)
            {
                for (; x < mXMax && Inside(x, y); ++x)
                    mWrite(x, y, mNewValue, mWriteContext);
                // The whole run is queued onwards in the same direction, including the parts that
                // overhang the parent.
                Push(y, runStart, x - 1, dy);
                // Here x is the first cell after the run, so this holds when the run passed the
                // parent's right end by at least one cell.
                if (x > parent.right + 1)
                    Push(y, parent.right + 1, x - 1, -dy);
            }
            // Skip to the next cell of the area under the parent.
            for (++x; x <= parent.right && !Inside(x, y); ++x)
            {
            }
            if (x > parent.right)
                return;
            // Cell x has been found inside but not yet written; the next turn starts with it and
            // fills the run from here.
            runStart = x;
            inRun = true;
        }
    }

    const int mNewValue;
    // The minima are inclusive and the maxima exclusive.
    const int mXMin, mYMin, mXMax, mYMax;
    const cVQMMapUtilities::WriteFunction mWrite;
    void* const mWriteContext;
    // Nothing else records visited cells, so the test has to turn false for a cell once it has
    // been written.
    const cVQMMapUtilities::TestFunction mTest;
    void* const mTestContext;
    // The seed cell's value from before the first write, handed to the test on each call.
    const int mOldValue;
    std::vector<FillSegment> mStack;
};
} // namespace

// clang-format off
const float cVQMMapUtilities::radiusLookup[31][31] = {
    {21.213f, 20.518f, 19.849f, 19.209f, 18.601f, 18.028f, 17.493f, 17.0f, 16.553f, 16.155f, 15.811f, 15.524f, 15.297f, 15.133f, 15.033f, 15.0f, 15.033f, 15.133f, 15.297f, 15.524f, 15.811f, 16.155f, 16.553f, 17.0f, 17.493f, 18.028f, 18.601f, 19.209f, 19.849f, 20.518f, 21.213f},
    {20.518f, 19.799f, 19.105f, 18.439f, 17.804f, 17.205f, 16.643f, 16.125f, 15.652f, 15.232f, 14.866f, 14.56f, 14.318f, 14.142f, 14.036f, 14.0f, 14.036f, 14.142f, 14.318f, 14.56f, 14.866f, 15.232f, 15.652f, 16.125f, 16.643f, 17.205f, 17.804f, 18.439f, 19.105f, 19.799f, 20.518f},
    {19.849f, 19.105f, 18.385f, 17.692f, 17.029f, 16.401f, 15.811f, 15.264f, 14.765f, 14.318f, 13.928f, 13.601f, 13.342f, 13.153f, 13.038f, 13.0f, 13.038f, 13.153f, 13.342f, 13.601f, 13.928f, 14.318f, 14.765f, 15.264f, 15.811f, 16.401f, 17.029f, 17.692f, 18.385f, 19.105f, 19.849f},
    {19.209f, 18.439f, 17.692f, 16.971f, 16.279f, 15.62f, 15.0f, 14.422f, 13.892f, 13.416f, 13.0f, 12.649f, 12.369f, 12.166f, 12.042f, 12.0f, 12.042f, 12.166f, 12.369f, 12.649f, 13.0f, 13.416f, 13.892f, 14.422f, 15.0f, 15.62f, 16.279f, 16.971f, 17.692f, 18.439f, 19.209f},
    {18.601f, 17.804f, 17.029f, 16.279f, 15.556f, 14.866f, 14.213f, 13.601f, 13.038f, 12.53f, 12.083f, 11.705f, 11.402f, 11.18f, 11.045f, 11.0f, 11.045f, 11.18f, 11.402f, 11.705f, 12.083f, 12.53f, 13.038f, 13.601f, 14.213f, 14.866f, 15.556f, 16.279f, 17.029f, 17.804f, 18.601f},
    {18.028f, 17.205f, 16.401f, 15.62f, 14.866f, 14.142f, 13.454f, 12.806f, 12.207f, 11.662f, 11.18f, 10.77f, 10.44f, 10.198f, 10.05f, 10.0f, 10.05f, 10.198f, 10.44f, 10.77f, 11.18f, 11.662f, 12.207f, 12.806f, 13.454f, 14.142f, 14.866f, 15.62f, 16.401f, 17.205f, 18.028f},
    {17.493f, 16.643f, 15.811f, 15.0f, 14.213f, 13.454f, 12.728f, 12.042f, 11.402f, 10.817f, 10.296f, 9.849f, 9.487f, 9.22f, 9.055f, 9.0f, 9.055f, 9.22f, 9.487f, 9.849f, 10.296f, 10.817f, 11.402f, 12.042f, 12.728f, 13.454f, 14.213f, 15.0f, 15.811f, 16.643f, 17.493f},
    {17.0f, 16.125f, 15.264f, 14.422f, 13.601f, 12.806f, 12.042f, 11.314f, 10.63f, 10.0f, 9.434f, 8.944f, 8.544f, 8.246f, 8.062f, 8.0f, 8.062f, 8.246f, 8.544f, 8.944f, 9.434f, 10.0f, 10.63f, 11.314f, 12.042f, 12.806f, 13.601f, 14.422f, 15.264f, 16.125f, 17.0f},
    {16.553f, 15.652f, 14.765f, 13.892f, 13.038f, 12.207f, 11.402f, 10.63f, 9.899f, 9.22f, 8.602f, 8.062f, 7.616f, 7.28f, 7.071f, 7.0f, 7.071f, 7.28f, 7.616f, 8.062f, 8.602f, 9.22f, 9.899f, 10.63f, 11.402f, 12.207f, 13.038f, 13.892f, 14.765f, 15.652f, 16.553f},
    {16.155f, 15.232f, 14.318f, 13.416f, 12.53f, 11.662f, 10.817f, 10.0f, 9.22f, 8.485f, 7.81f, 7.211f, 6.708f, 6.325f, 6.083f, 6.0f, 6.083f, 6.325f, 6.708f, 7.211f, 7.81f, 8.485f, 9.22f, 10.0f, 10.817f, 11.662f, 12.53f, 13.416f, 14.318f, 15.232f, 16.155f},
    {15.811f, 14.866f, 13.928f, 13.0f, 12.083f, 11.18f, 10.296f, 9.434f, 8.602f, 7.81f, 7.071f, 6.403f, 5.831f, 5.385f, 5.099f, 5.0f, 5.099f, 5.385f, 5.831f, 6.403f, 7.071f, 7.81f, 8.602f, 9.434f, 10.296f, 11.18f, 12.083f, 13.0f, 13.928f, 14.866f, 15.811f},
    {15.524f, 14.56f, 13.601f, 12.649f, 11.705f, 10.77f, 9.849f, 8.944f, 8.062f, 7.211f, 6.403f, 5.657f, 5.0f, 4.472f, 4.123f, 4.0f, 4.123f, 4.472f, 5.0f, 5.657f, 6.403f, 7.211f, 8.062f, 8.944f, 9.849f, 10.77f, 11.705f, 12.649f, 13.601f, 14.56f, 15.524f},
    {15.297f, 14.318f, 13.342f, 12.369f, 11.402f, 10.44f, 9.487f, 8.544f, 7.616f, 6.708f, 5.831f, 5.0f, 4.243f, 3.606f, 3.162f, 3.0f, 3.162f, 3.606f, 4.243f, 5.0f, 5.831f, 6.708f, 7.616f, 8.544f, 9.487f, 10.44f, 11.402f, 12.369f, 13.342f, 14.318f, 15.297f},
    {15.133f, 14.142f, 13.153f, 12.166f, 11.18f, 10.198f, 9.22f, 8.246f, 7.28f, 6.325f, 5.385f, 4.472f, 3.606f, 2.828f, 2.236f, 2.0f, 2.236f, 2.828f, 3.606f, 4.472f, 5.385f, 6.325f, 7.28f, 8.246f, 9.22f, 10.198f, 11.18f, 12.166f, 13.153f, 14.142f, 15.133f},
    {15.033f, 14.036f, 13.038f, 12.042f, 11.045f, 10.05f, 9.055f, 8.062f, 7.071f, 6.083f, 5.099f, 4.123f, 3.162f, 2.236f, 1.414f, 1.0f, 1.414f, 2.236f, 3.162f, 4.123f, 5.099f, 6.083f, 7.071f, 8.062f, 9.055f, 10.05f, 11.045f, 12.042f, 13.038f, 14.036f, 15.033f},
    {15.0f, 14.0f, 13.0f, 12.0f, 11.0f, 10.0f, 9.0f, 8.0f, 7.0f, 6.0f, 5.0f, 4.0f, 3.0f, 2.0f, 1.0f, 0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f},
    {15.033f, 14.036f, 13.038f, 12.042f, 11.045f, 10.05f, 9.055f, 8.062f, 7.071f, 6.083f, 5.099f, 4.123f, 3.162f, 2.236f, 1.414f, 1.0f, 1.414f, 2.236f, 3.162f, 4.123f, 5.099f, 6.083f, 7.071f, 8.062f, 9.055f, 10.05f, 11.045f, 12.042f, 13.038f, 14.036f, 15.033f},
    {15.133f, 14.142f, 13.153f, 12.166f, 11.18f, 10.198f, 9.22f, 8.246f, 7.28f, 6.325f, 5.385f, 4.472f, 3.606f, 2.828f, 2.236f, 2.0f, 2.236f, 2.828f, 3.606f, 4.472f, 5.385f, 6.325f, 7.28f, 8.246f, 9.22f, 10.198f, 11.18f, 12.166f, 13.153f, 14.142f, 15.133f},
    {15.297f, 14.318f, 13.342f, 12.369f, 11.402f, 10.44f, 9.487f, 8.544f, 7.616f, 6.708f, 5.831f, 5.0f, 4.243f, 3.606f, 3.162f, 3.0f, 3.162f, 3.606f, 4.243f, 5.0f, 5.831f, 6.708f, 7.616f, 8.544f, 9.487f, 10.44f, 11.402f, 12.369f, 13.342f, 14.318f, 15.297f},
    {15.524f, 14.56f, 13.601f, 12.649f, 11.705f, 10.77f, 9.849f, 8.944f, 8.062f, 7.211f, 6.403f, 5.657f, 5.0f, 4.472f, 4.123f, 4.0f, 4.123f, 4.472f, 5.0f, 5.657f, 6.403f, 7.211f, 8.062f, 8.944f, 9.849f, 10.77f, 11.705f, 12.649f, 13.601f, 14.56f, 15.524f},
    {15.811f, 14.866f, 13.928f, 13.0f, 12.083f, 11.18f, 10.296f, 9.434f, 8.602f, 7.81f, 7.071f, 6.403f, 5.831f, 5.385f, 5.099f, 5.0f, 5.099f, 5.385f, 5.831f, 6.403f, 7.071f, 7.81f, 8.602f, 9.434f, 10.296f, 11.18f, 12.083f, 13.0f, 13.928f, 14.866f, 15.811f},
    {16.155f, 15.232f, 14.318f, 13.416f, 12.53f, 11.662f, 10.817f, 10.0f, 9.22f, 8.485f, 7.81f, 7.211f, 6.708f, 6.325f, 6.083f, 6.0f, 6.083f, 6.325f, 6.708f, 7.211f, 7.81f, 8.485f, 9.22f, 10.0f, 10.817f, 11.662f, 12.53f, 13.416f, 14.318f, 15.232f, 16.155f},
    {16.553f, 15.652f, 14.765f, 13.892f, 13.038f, 12.207f, 11.402f, 10.63f, 9.899f, 9.22f, 8.602f, 8.062f, 7.616f, 7.28f, 7.071f, 7.0f, 7.071f, 7.28f, 7.616f, 8.062f, 8.602f, 9.22f, 9.899f, 10.63f, 11.402f, 12.207f, 13.038f, 13.892f, 14.765f, 15.652f, 16.553f},
    {17.0f, 16.125f, 15.264f, 14.422f, 13.601f, 12.806f, 12.042f, 11.314f, 10.63f, 10.0f, 9.434f, 8.944f, 8.544f, 8.246f, 8.062f, 8.0f, 8.062f, 8.246f, 8.544f, 8.944f, 9.434f, 10.0f, 10.63f, 11.314f, 12.042f, 12.806f, 13.601f, 14.422f, 15.264f, 16.125f, 17.0f},
    {17.493f, 16.643f, 15.811f, 15.0f, 14.213f, 13.454f, 12.728f, 12.042f, 11.402f, 10.817f, 10.296f, 9.849f, 9.487f, 9.22f, 9.055f, 9.0f, 9.055f, 9.22f, 9.487f, 9.849f, 10.296f, 10.817f, 11.402f, 12.042f, 12.728f, 13.454f, 14.213f, 15.0f, 15.811f, 16.643f, 17.493f},
    {18.028f, 17.205f, 16.401f, 15.62f, 14.866f, 14.142f, 13.454f, 12.806f, 12.207f, 11.662f, 11.18f, 10.77f, 10.44f, 10.198f, 10.05f, 10.0f, 10.05f, 10.198f, 10.44f, 10.77f, 11.18f, 11.662f, 12.207f, 12.806f, 13.454f, 14.142f, 14.866f, 15.62f, 16.401f, 17.205f, 18.028f},
    {18.601f, 17.804f, 17.029f, 16.279f, 15.556f, 14.866f, 14.213f, 13.601f, 13.038f, 12.53f, 12.083f, 11.705f, 11.402f, 11.18f, 11.045f, 11.0f, 11.045f, 11.18f, 11.402f, 11.705f, 12.083f, 12.53f, 13.038f, 13.601f, 14.213f, 14.866f, 15.556f, 16.279f, 17.029f, 17.804f, 18.601f},
    {19.209f, 18.439f, 17.692f, 16.971f, 16.279f, 15.62f, 15.0f, 14.422f, 13.892f, 13.416f, 13.0f, 12.649f, 12.369f, 12.166f, 12.042f, 12.0f, 12.042f, 12.166f, 12.369f, 12.649f, 13.0f, 13.416f, 13.892f, 14.422f, 15.0f, 15.62f, 16.279f, 16.971f, 17.692f, 18.439f, 19.209f},
    {19.849f, 19.105f, 18.385f, 17.692f, 17.029f, 16.401f, 15.811f, 15.264f, 14.765f, 14.318f, 13.928f, 13.601f, 13.342f, 13.153f, 13.038f, 13.0f, 13.038f, 13.153f, 13.342f, 13.601f, 13.928f, 14.318f, 14.765f, 15.264f, 15.811f, 16.401f, 17.029f, 17.692f, 18.385f, 19.105f, 19.849f},
    {20.518f, 19.799f, 19.105f, 18.439f, 17.804f, 17.205f, 16.643f, 16.125f, 15.652f, 15.232f, 14.866f, 14.56f, 14.318f, 14.142f, 14.036f, 14.0f, 14.036f, 14.142f, 14.318f, 14.56f, 14.866f, 15.232f, 15.652f, 16.125f, 16.643f, 17.205f, 17.804f, 18.439f, 19.105f, 19.799f, 20.518f},
    {21.213f, 20.518f, 19.849f, 19.209f, 18.601f, 18.028f, 17.493f, 17.0f, 16.553f, 16.155f, 15.811f, 15.524f, 15.297f, 15.133f, 15.033f, 15.0f, 15.033f, 15.133f, 15.297f, 15.524f, 15.811f, 16.155f, 16.553f, 17.0f, 17.493f, 18.028f, 18.601f, 19.209f, 19.849f, 20.518f, 21.213f},
};
// clang-format on

void cVQMMapUtilities::AddRadiusEffect(uint8** map, int width, int height, int cx, int cz, float radius,
                                       float centreValue, float edgeValue)
{
    // Sums saturate at 0 and 255: adding 40 to a cell of 230 stores 255.
    AddRadiusEffectTo(map, width, height, cx, cz, radius, centreValue, edgeValue);
}

void cVQMMapUtilities::AddRadiusEffect(int8** map, int width, int height, int cx, int cz, float radius,
                                       float centreValue, float edgeValue)
{
    // Sums saturate at -128 and 127, so negative effects can accumulate as well.
    AddRadiusEffectTo(map, width, height, cx, cz, radius, centreValue, edgeValue);
}

void cVQMMapUtilities::AddRadiusEffect(int16** map, int width, int height, int cx, int cz, float radius,
                                       float centreValue, float edgeValue)
{
    // Sums saturate at -32768 and 32767.
    AddRadiusEffectTo(map, width, height, cx, cz, radius, centreValue, edgeValue);
}

// For each tract with a non-zero value whose centre lies within the radius, multiplies the curves,
// the scale and an optional share into one factor, adds it to the output and adds value times
// factor to the total. The total is added to and not reset, so the caller sets its starting value.
void cVQMMapUtilities::AddRadiusEffectWithCurves(
    const cIVQMSimGrid<uint8>* cellValues, cIVQMSimGrid<float>* output,
    const std::vector<cVQMResponseCurve>& cellValueCurves, float x, float z, float radius,
    const std::vector<cVQMResponseCurve>& distanceCurves, float scale, float maximum, int numerator,
    const cIVQMSimGrid<uint8>* counts, const cIVQMSimGrid<uint16>* values, float& total)
{
    // These three grids are required, and without one of them the output and total stay as they
    // were. The grid of cell values may be null.
    if (!output || !counts || !values)
        return;
    const float widthX = output->GetTractWidthX(), widthZ = output->GetTractWidthZ();
    const int tractSize = output->GetTractSize();
    // The ranges come from the output's layout, and the tracts of counts and values are read at
    // the same indices.
    const int lastX = LastTract(x, radius, widthX, output->GetTractCountX());
    const int lastZ = LastTract(z, radius, widthZ, output->GetTractCountZ());
    for (int i = FirstTract(x, radius, widthX); i <= lastX; ++i)
        for (int j = FirstTract(z, radius, widthZ); j <= lastZ; ++j)
        {
            uint16 value = values->GetTractValue(i, j);
            if (value == 0)
                continue;
            // Distances are measured to the middle of the tract: with a width of 16, tract 2 has
            // its centre at 40.
            const float dx = (float(i) + 0.5f) * widthX - x, dz = (float(j) + 0.5f) * widthZ - z;
            const float distance = std::sqrt(dx * dx + dz * dz);
            if (distance > radius)
                continue;
            float factor = 1.0f;
            // Distance curves read the distance in percent of the radius.
            ApplyCurves(factor, distanceCurves, 100.0f * (1.0f - (radius - distance) / radius));
            // The cell at the tract's lower corner stands for the whole tract. Without this grid
            // its curves are left out and the factor stays as the distance curves made it.
            if (cellValues)
                ApplyCurves(factor, cellValueCurves,
                            float(cellValues->GetCellValue(tractSize * i, tractSize * j)));
            factor *= scale;
            // A zero count leaves the factor and the value unscaled, which also avoids dividing by
            // zero.
            if (const uint8 count = counts->GetTractValue(i, j))
            {
                const float share = float(numerator) / float(count);
                factor *= share;
                // The fraction is dropped: a value of 10 with numerator 1 and count 4 becomes 2.
                value = uint16(VQMTruncateToInt64(float(value) * share));
            }
            // Uses the factor before the output is capped, so the total keeps growing where the
            // output has already reached its maximum.
            total += float(value) * factor;
            output->SetTractValue(i, j, std::min(maximum, output->GetTractValue(i, j) + factor));
        }
}

void cVQMMapUtilities::AddDistanceEffect(uint8** map, int width, int height, uint8* const* source,
                                         uint8 sourceValue, float maximumDistance, float centreValue,
                                         float edgeValue)
{
    // A negative size would turn into a huge one when converted to size_t below.
    if (width <= 0 || height <= 0)
        return;
    // The distances are built in a buffer of their own, and the source is read to the end before
    // the map is written, so both may be the same array.
    std::vector<uint8> cells(size_t(width) * size_t(height), kFarAway);
    std::vector<uint8*> work(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
    {
        // One block holds all columns in a row; the pointers stay valid because the vector is not
        // resized afterwards.
        work[x] = cells.data() + size_t(x) * height;
        for (int z = 0; z < height; ++z)
            if (source[x][z] == sourceValue)
                work[x][z] = 0;
    }
    // Once a level changes nothing no later one can: each level's cells are
    // made only by the level before.
    const int64 levels = VQMTruncateToInt64(maximumDistance);
    // Level n creates the cells at distance n + 1, so a maximum of 3.5 runs levels 0 to 2 and
    // finds distances up to 3.
    for (int64 level = 0; level < levels && Expand(work.data(), width, height, int(level)); ++level)
    {
    }
    // With a maximum of 4, centre 80 and edge 0 the step is 20: distance 1 adds 60 and distance 3
    // adds 20.
    const float step = (centreValue - edgeValue) / maximumDistance;
    for (int x = 0; x < width; ++x)
        for (int z = 0; z < height; ++z)
        {
            const uint8 distance = work[x][z];
            // Source cells themselves receive nothing, nor do cells at the maximum distance or
            // beyond.
            if (distance == 0 || float(distance) >= maximumDistance)
                continue;
            const float value = float(map[x][z]) + centreValue - step * float(distance);
            // The sum is truncated as a whole: 10 + 2.75 stores 12. AddRadiusEffect instead rounds
            // the amount before adding it.
            map[x][z] = ClampTo<uint8>(VQMTruncateToInt64(value));
        }
}

// Gives the four neighbours of each cell at the level the next level, unless they are already as
// near, and tells whether any cell changed.
bool cVQMMapUtilities::Expand(uint8** map, int width, int height, int level)
{
    bool changed = false;
    // An int, so that level 255 gives 256 rather than wrapping to 0. From level 254 on no uint8
    // cell can exceed it, and the function reports no change.
    const int next = level + 1;
    // An edge cell's missing neighbour is the cell itself, which holds the
    // level and so never changes.
    const auto reach = [&](int x, int z)
    {
        if (map[x][z] > next)
        {
            map[x][z] = uint8(next);
            changed = true;
        }
    };
    for (int x = 0; x < width; ++x)
        for (int z = 0; z < height; ++z)
        {
            // Cells set during this sweep hold level + 1 and fail this test, so one call spreads
            // by exactly one step although it works in place.
            if (map[x][z] != level)
                continue;
            reach(std::max(x - 1, 0), z);
            reach(std::min(x + 1, width - 1), z);
            reach(x, std::max(z - 1, 0));
            reach(x, std::min(z + 1, height - 1));
        }
    return changed;
}

// Lowers along z first and then along x, each in both directions. With a source at (2, 3), cell
// (2, 7) first gets 4, and then (5, 7) gets 4 + 3 = 7, the full city-block distance.
int cVQMMapUtilities::ExpandFastOnePass(uint8** map, int width, int height)
{
    // Each pass's running value is what it just stored in the cell before,
    // so the passes need no memory of their own.
    uint8 changed = 0;
    constexpr int kSideBySide = 4;
    int x = 0;
    for (; x + kSideBySide <= width; x += kSideBySide)
        changed |= LowerAlongColumns<kSideBySide>(map + x, height);
    // The columns left over when the width is not a multiple of four go singly.
    for (; x < width; ++x)
        changed |= LowerAlongColumns<1>(map + x, height);
    // Column x - 1 is already lowered when column x reads it, so a value travels across the whole
    // width in one sweep. The sweep back does the same for sources on the other side.
    for (int x = 1; x < width; ++x)
        changed |= LowerToColumn(map[x], map[x - 1], height);
    for (int x = width - 2; x >= 0; --x)
        changed |= LowerToColumn(map[x], map[x + 1], height);
    return changed != 0 ? 1 : 0;
}

void cVQMMapUtilities::FloodFillDistanceSetup(cIVQMSimGrid<uint8>* distance,
                                              const cIVQMSimGrid<uint8>* source, uint8 value)
{
    if (!distance || !source)
        return;
    // Negative when the source's tracts are the smaller ones, positive when they are the larger
    // ones, zero when both grids have the same scale.
    const int finer = source->GetTractShift() - distance->GetTractShift();
    const ByteTracts sources(*source);
    uint8** data = distance->GetGridData();
    const int countX = distance->GetTractCountX(), countZ = distance->GetTractCountZ();
    for (int x = 0; x < countX; ++x)
    {
        uint8* tracts = data[x];
        // With a difference of -2, tract (3, 5) covers source tracts 12 to 15 by 20 to 23; one
        // match among these sixteen is enough to make it a source.
        if (finer < 0)
        {
            // Each tract covers a block of finer source tracts.
            for (int z = 0; z < countZ; ++z)
                tracts[z] = sources.AnyHolds(x << -finer, z << -finer, 1 << -finer, value) ? 0 : kFarAway;
            continue;
        }
        // One source tract covers this one.
        const int sourceX = x >> finer;
        // With a difference of 2, tract 13 lies in source tract 3. Tracts beyond the source's last
        // column have nothing covering them and become 255.
        const uint8* covering = sourceX < sources.countX ? sources.data[sourceX] : nullptr;
        int z = 0;
        // Only at equal scale do the z indices of both grids agree, as the block comparison needs.
        // The smaller count keeps it inside both columns.
        if (finer == 0 && covering)
            z = MarkHolding(tracts, covering, std::min(countZ, sources.countZ), value);
        // Goes on where the block comparison stopped, or from 0 if it did not run. The bound is
        // tested before the read, so tracts past the source's end become 255.
        for (; z < countZ; ++z)
            tracts[z] =
                covering && (z >> finer) < sources.countZ && covering[z >> finer] == value ? 0 : kFarAway;
    }
}

void cVQMMapUtilities::FloodFillDistance(cIVQMSimGrid<uint8>* distance, const cIVQMSimGrid<uint8>* source,
                                         uint8 value)
{
    if (!distance || !source)
        return;
    // Has to come first: the passes can only lower values, so a small distance left from earlier
    // would otherwise survive.
    FloodFillDistanceSetup(distance, source, value);
    // The first call already yields the full distances, so a second one finds nothing to lower,
    // returns 0 and ends the loop.
    while (ExpandFastOnePass(distance->GetGridData(), distance->GetTractCountX(), distance->GetTractCountZ()))
    {
    }
}

// Expects startLevel in the cells to start from and larger values in those to be reached. Returns
// the level at which spreading stopped.
int cVQMMapUtilities::FloodFillDistance(std::vector<std::vector<uint8>>& map, int startLevel,
                                        int numberOfLevels)
{
    if (map.empty())
        return 0;
    // Expand works on plain column pointers; these point into the caller's vectors, which are
    // changed in place and not resized.
    std::vector<uint8*> columns(map.size());
    std::transform(map.begin(), map.end(), columns.begin(),
                   [](std::vector<uint8>& column) { return column.data(); });
    const int width = int(std::min<size_t>(map.size(), std::numeric_limits<int>::max()));
    const int height = HeightOf(map);
    const int end = (startLevel + numberOfLevels) % 256;
    // Starting at 0 with the farthest cell at distance 4, levels 0 to 3 make changes, level 4
    // makes none, and 4 is returned.
    for (int level = startLevel; level < end; ++level)
        if (!Expand(columns.data(), width, height, level))
            return level;
    return end;
}

void cVQMMapUtilities::FloodFill(int x, int y, int newValue, int xMin, int yMin, int xMax, int yMax,
                                 ReadFunction read, void* readContext, WriteFunction write,
                                 void* writeContext, TestFunction test, void* testContext)
{
    // A seed outside the bounds ends here, before any of the callbacks is called.
    if (x < xMin || x >= xMax || y < yMin || y >= yMax)
        return;
    // Read before anything is written, and read even when the caller brings its own test, so the
    // read function is needed in both cases.
    const int oldValue = read(x, y, readContext);
    ReadThrough reader{read, readContext};
    if (!test)
    {
        // With the default test a cell rewritten with its old value would still count as unfilled,
        // and the fill would not end. A caller's own test is exempt from this check.
        if (oldValue == newValue)
            return;
        test = VQMFloodFillDefaultTestFunction;
        // Points to a local, which is enough because Run finishes before this function returns.
        testContext = &reader;
    }
    cSeedFill(newValue, xMin, yMin, xMax, yMax, write, writeContext, test, testContext, oldValue).Run(x, y);
}

// Appends to the list without clearing it, in order of x and then z. With the position at (16, 16)
// and a width of 16, the four nearest centres are 8 away on each axis, a squared distance of 128:
// radius 12 (144) adds all four, radius 10 (100) adds none.
void cVQMMapUtilities::GetTractsInRadius(float x, float z, float radius, float tractWidth, int tractCountX,
                                         int tractCountZ, std::vector<VQMPoint<uint32>>& tracts)
{
    const int lastX = LastTract(x, radius, tractWidth, tractCountX);
    const int lastZ = LastTract(z, radius, tractWidth, tractCountZ);
    for (int i = FirstTract(x, radius, tractWidth); i <= lastX; ++i)
        for (int j = FirstTract(z, radius, tractWidth); j <= lastZ; ++j)
        {
            const float dx = (float(i) + 0.5f) * tractWidth - x, dz = (float(j) + 0.5f) * tractWidth - z;
            // Comparing squares saves the root; a centre exactly on the circle counts as inside.
            if (dx * dx + dz * dz <= radius * radius)
                tracts.push_back({uint32(i), uint32(j)});
        }
}
