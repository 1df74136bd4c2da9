/*
 * Checks grid-to-grid transfers, radius and distance effects, flood fills and curve-shaped
 * strengths by comparing library results with plain models or figures worked by hand. The grid
 * tests set up a sized city before making their grids, because the tract counts they expect follow
 * from that city. Callbacks get their state through a void pointer: a call counter for the grid
 * transfers, the picture itself for the fills. Tests that depend on lots also install a lot
 * manager in a global and clear it again afterwards. In the distance maps 255 stands for a cell
 * not reached yet.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQMLib/Utility/VQMProcessTwoGridsWithCallback.h"
#include "VQMLib/Utility/cVQMMapUtilities.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Lots/VQMProcessTwoGridsForROnly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
using MU = cVQMMapUtilities;

// A plain map of columns over one block of cells.
template <class T> struct PlainMap
{
    // Cells lie column after column, so cell (x, y) is cells[x * h + y]. The column pointers aim
    // into that block, so cells must not be resized once they are set.
    PlainMap(int w, int h, T fill) : width(w), height(h), cells(size_t(w) * h, fill), columns(w)
    {
        for (int x = 0; x < w; ++x)
            columns[x] = cells.data() + size_t(x) * h;
    }
    T** data() { return columns.data(); }
    T* operator[](int x) { return columns[x]; }
    int Sum() const
    {
        int sum = 0;
        for (T cell : cells)
            sum += cell;
        return sum;
    }

    int width, height;
    std::vector<T> cells;
    std::vector<T*> columns;
};

// Wraps a grid of the given tract size, in city cells, and releases it at the end of the scope. In
// a 16 by 16 city, size 4 gives 4 by 4 tracts.
template <class T> struct SizedGrid
{
    explicit SizedGrid(int tractSize) : grid(new cVQMSimGrid<T>(kVQMSimGridClassID<T>, 1))
    {
        grid->SetTractSize(tractSize);
    }
    ~SizedGrid() { grid->Release(); }
    cVQMSimGrid<T>* operator->() const { return grid; }
    cVQMSimGrid<T>* grid;
};

// The fill's picture: one text line per y, a character per x.
struct FillPicture
{
    std::vector<std::string> rows;
    int reads = 0, writes = 0;
    // Start outside any real line, so the first Touch sets both.
    int minY = 1000, maxY = -1;

    // Reads are tracked as well as writes, so minY and maxY also show lines that a fill merely
    // looked at.
    static int Read(int x, int y, void* context)
    {
        auto* picture = static_cast<FillPicture*>(context);
        picture->Touch(y);
        ++picture->reads;
        return picture->rows[y][x];
    }
    static void Write(int x, int y, int value, void* context)
    {
        auto* picture = static_cast<FillPicture*>(context);
        picture->Touch(y);
        ++picture->writes;
        picture->rows[y][x] = char(value);
    }
    void Touch(int y)
    {
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    void Fill(int x, int y, char value, MU::TestFunction test = nullptr)
    {
        // The picture is the context of all three callbacks. The limits are its width and height,
        // the first column and line outside it, and the width comes from the first row, so all
        // rows must be equally long.
        MU::FloodFill(x, y, value, 0, 0, int(rows[0].size()), int(rows.size()), Read, this, Write, this, test,
                      this);
    }
};

std::vector<std::string> BreadthFirstFill(std::vector<std::string> rows, int x, int y, char value)
{
    const char old = rows[y][x];
    // Without this return the loop would not end: a written cell would still equal old and be
    // queued again and again.
    if (old == value)
        return rows;
    std::vector<std::pair<int, int>> queue{{x, y}};
    // Cells are marked when they are queued, not when they are taken out, so each one enters the
    // queue once.
    rows[y][x] = value;
    for (size_t next = 0; next < queue.size(); ++next)
    {
        // The pair is copied because push_back below may move the queue's storage.
        const auto [cx, cy] = queue[next];
        for (const auto& [nx, ny] : {std::pair{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}})
            if (ny >= 0 && ny < int(rows.size()) && nx >= 0 && nx < int(rows[ny].size()) &&
                rows[ny][nx] == old)
            {
                rows[ny][nx] = value;
                queue.push_back({nx, ny});
            }
    }
    return rows;
}

// One distance pass as plainly written: a running value from 255 along each
// column up and down, then along each row, becomes min(cell, running + 1).
bool PlainDistancePass(PlainMap<uint8>& map)
{
    bool changed = false;
    const auto step = [&changed](uint8& cell, int& running)
    {
        // The running value is an int, so 255 + 1 gives 256 instead of wrapping to 0. The minimum
        // with a byte brings it back to 255 or less, which makes the cast below lossless. A column
        // of 0, 255, 255 becomes 0, 1, 2.
        running = std::min<int>(cell, running + 1);
        changed |= running != cell;
        cell = uint8(running);
    };
    for (int x = 0; x < map.width; ++x)
    {
        int running = 255;
        for (int z = 0; z < map.height; ++z)
            step(map[x][z], running);
        running = 255;
        for (int z = map.height - 1; z >= 0; --z)
            step(map[x][z], running);
    }
    // The rows must come after the columns, since they carry the column distances sideways. A lone
    // 0 at (2, 3) gives 2 at (2, 5) in the column sweep, and then 5 at (5, 5) here.
    for (int z = 0; z < map.height; ++z)
    {
        int running = 255;
        for (int x = 0; x < map.width; ++x)
            step(map[x][z], running);
        running = 255;
        for (int x = map.width - 1; x >= 0; --x)
            step(map[x][z], running);
    }
    return changed;
}
// Assigns the source value, counting the calls.
template <class D, class S> struct TwoGridsAssign
{
    // Context must point to an int. The cast to D may narrow the value, and tests expecting such a
    // value apply the same cast.
    static void Call(D& target, S value, void* context)
    {
        target = D(value);
        ++*static_cast<int*>(context);
    }
};

// A plain model: the source cells a destination tract covers, averaged
// with floor division, each cell's value truncated to a whole number.
template <class S> int64 TwoGridsModelTract(const cVQMSimGrid<S>& source, int shift, int x, int z)
{
    // The shift is the base 2 logarithm of how many source cells one destination tract spans per
    // side: 2 gives 4 per side and 16 in all. It must not be negative, so the model serves sources
    // that are equal or finer.
    const int span = 1 << shift;
    int64 sum = 0;
    for (int sx = x * span; sx < (x + 1) * span; ++sx)
        for (int sz = z * span; sz < (z + 1) * span; ++sz)
            sum += int64(std::trunc(double(source.GetTractValue(sx, sz))));
    const int64 count = int64(span) * span;
    // Integer division in C++ drops the fraction toward zero, so negative sums are rounded by
    // hand: -17 over 16 gives -((17 + 15) / 16) = -2.
    return sum >= 0 ? sum / count : -((-sum + count - 1) / count);
}

class ProcessTwoGridsTest : public ::testing::Test
{
protected:
    cSizedCity mCity{16, 16};
};

TEST_F(ProcessTwoGridsTest, AFinerSourceGivesTheFloorOfTheAverageOfTheTractsItCovers)
{
    struct Case
    {
        int sourceSize;
        int targetSize;
    };
    // The ratios are 4, 2, 4 and 16 per side. The third starts from a source that is itself
    // coarser than a cell, and the last covers the whole city with one tract.
    for (const Case c : {Case{1, 4}, Case{1, 2}, Case{2, 8}, Case{1, 16}})
    {
        SCOPED_TRACE(testing::Message() << c.sourceSize << " into " << c.targetSize);
        SizedGrid<int16> source(c.sourceSize);
        SizedGrid<int16> target(c.targetSize);
        // The pattern runs from -15 to 7, so negative sums are tested along with positive ones.
        for (int x = 0; x < source->GetTractCountX(); ++x)
            for (int z = 0; z < source->GetTractCountZ(); ++z)
                source->SetTractValue(x, z, int16((x * 37 + z * 11) % 23 - 15));
        int calls = 0;
        ProcessTwoGridsWithCallback<int16, int16>(target.grid, source.grid,
                                                  &TwoGridsAssign<int16, int16>::Call, &calls);
        // One call per destination tract, not one per source cell.
        EXPECT_EQ(calls, target->GetTractCountX() * target->GetTractCountZ());
        const int shift = target->GetTractShift() - source->GetTractShift();
        for (int x = 0; x < target->GetTractCountX(); ++x)
            for (int z = 0; z < target->GetTractCountZ(); ++z)
                EXPECT_EQ(target->GetTractValue(x, z), TwoGridsModelTract(*source.grid, shift, x, z))
                    << x << "," << z;
    }
}

// The sum must be held in something wider than the source's byte: 270 would wrap to 14 there and
// average to 0.
TEST_F(ProcessTwoGridsTest, SixteenByteCellsAverageIntoOneTractOfFour)
{
    SizedGrid<uint8> source(1);
    SizedGrid<int16> target(4);
    source->SetTractValues(0);
    // 255 + 15 cells of 1: 270 / 16 = 16.875, rounded down.
    source->SetTractValue(0, 0, 255);
    for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 4; ++z)
            if (x || z)
                source->SetTractValue(x, z, 1);
    int calls = 0;
    ProcessTwoGridsWithCallback<int16, uint8>(target.grid, source.grid, &TwoGridsAssign<int16, uint8>::Call,
                                              &calls);
    EXPECT_EQ(target->GetTractValue(0, 0), 16);
    EXPECT_EQ(target->GetTractValue(1, 0), 0);
}

TEST_F(ProcessTwoGridsTest, ANegativeSumRoundsTowardMinusInfinity)
{
    SizedGrid<int16> source(1);
    SizedGrid<uint8> target(4);
    source->SetTractValues(0);
    // -17 over 16 cells is -1.0625: -2, not -1; kept to the source's type.
    source->SetTractValue(1, 2, -17);
    // The offset of 100 keeps a negative average readable in the unsigned target: -2 is stored as
    // 98, and 0 as 100. The unary plus below turns the lambda into a plain function pointer.
    const auto keep = [](uint8& value, int16 average, void*) { value = uint8(average + 100); };
    ProcessTwoGridsWithCallback<uint8, int16>(target.grid, source.grid, +keep, nullptr);
    EXPECT_EQ(target->GetTractValue(0, 0), 98);
    EXPECT_EQ(target->GetTractValue(1, 0), 100);
}

TEST_F(ProcessTwoGridsTest, ACoarserSourceHandsEveryCoveredTractItsValue)
{
    SizedGrid<int8> source(4);
    SizedGrid<int16> target(1);
    for (int x = 0; x < source->GetTractCountX(); ++x)
        for (int z = 0; z < source->GetTractCountZ(); ++z)
            source->SetTractValue(x, z, int8(x * 4 + z - 7));
    int calls = 0;
    ProcessTwoGridsWithCallback<int16, int8>(target.grid, source.grid, &TwoGridsAssign<int16, int8>::Call,
                                             &calls);
    // The callback runs for each of the 16 by 16 target cells, although the source has only 16
    // tracts.
    EXPECT_EQ(calls, 256);
    // Cell (5, 9) lies in source tract (1, 2), so it gets 4 + 2 - 7 = -1.
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
            EXPECT_EQ(target->GetTractValue(x, z), (x / 4) * 4 + z / 4 - 7);
}

TEST_F(ProcessTwoGridsTest, FloatsPassUnchangedAtEqualSizesAndAsWholeNumbersOtherwise)
{
    SizedGrid<float> source(1);
    source->SetTractValues(2.75f);
    source->SetTractValue(0, 0, -1.5f);
    SizedGrid<float> same(1);
    SizedGrid<float> coarser(2);
    int calls = 0;
    // Equal tract sizes need no averaging, so the fractions arrive intact.
    ProcessTwoGridsWithCallback<float, float>(same.grid, source.grid, &TwoGridsAssign<float, float>::Call,
                                              &calls);
    EXPECT_FLOAT_EQ(same->GetTractValue(0, 0), -1.5f);
    EXPECT_FLOAT_EQ(same->GetTractValue(3, 3), 2.75f);
    ProcessTwoGridsWithCallback<float, float>(coarser.grid, source.grid, &TwoGridsAssign<float, float>::Call,
                                              &calls);
    // (-1 + 2 + 2 + 2) / 4 rounded down, and 2 where every cell is 2.75.
    EXPECT_FLOAT_EQ(coarser->GetTractValue(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(coarser->GetTractValue(1, 1), 2.0f);

    // Spreading a coarser source drops the fraction too: each covered cell gets 3, not 3.9.
    SizedGrid<float> wide(4);
    wide->SetTractValues(3.9f);
    SizedGrid<float> fine(1);
    ProcessTwoGridsWithCallback<float, float>(fine.grid, wide.grid, &TwoGridsAssign<float, float>::Call,
                                              &calls);
    EXPECT_FLOAT_EQ(fine->GetTractValue(5, 9), 3.0f);
}

// Lots painted per cell with their zone types.
class cZonedLots : public cUncounted<cNullVQMLotManager>
{
public:
    struct cZonedLot : cUncounted<cNullVQMLot>
    {
        explicit cZonedLot(int zone) : mZone(zone) {}
        int GetZoneType() const override { return mZone; }
        int mZone;
    };
    // A painted cell leads to its zone number, and that number to the one lot shared by all cells
    // of the zone. An unpainted cell has no lot and gives null. A zone without an entry in mLots
    // would make at() throw, which is why the fixture adds all sixteen beforehand.
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        const auto found = mCells.find({x, z});
        return found == mCells.end() ? nullptr : &mLots.at(found->second);
    }
    using cNullVQMLotManager::GetLot;
    std::map<std::pair<int, int>, int> mCells;
    std::map<int, cZonedLot> mLots;
};

class ProcessTwoGridsForROnlyTest : public ProcessTwoGridsTest
{
protected:
    void SetUp() override
    {
        for (int zone = 0; zone < 16; ++zone)
            mLots.mLots.emplace(zone, zone);
        WL::spLotManager = &mLots;
    }
    // The manager is a member of the fixture, so the global must not outlive the test.
    void TearDown() override { WL::spLotManager = nullptr; }
    // The cells the callback was handed, with the values it set.
    std::map<std::pair<int, int>, int8> Visited(const cVQMSimGrid<int8>& target) const
    {
        // -1 marks a cell that was not visited. A test must therefore fill the target with -1
        // first and use source values that do not end up as -1.
        std::map<std::pair<int, int>, int8> visited;
        for (int x = 0; x < target.GetTractCountX(); ++x)
            for (int z = 0; z < target.GetTractCountZ(); ++z)
                if (target.GetTractValue(x, z) != -1)
                    visited[{x, z}] = target.GetTractValue(x, z);
        return visited;
    }
    cZonedLots mLots;
};

TEST_F(ProcessTwoGridsForROnlyTest, OnlyCellsOnResidentialLotsAreHandedTheirSourceValue)
{
    // One cell of every zone type in the tract at (4, 4) … (7, 7), and
    // residential cells at the city's far corner.
    for (int zone = 0; zone < 16; ++zone)
        mLots.mCells[{4 + zone / 4, 4 + zone % 4}] = zone;
    // Zones 1 to 3 are the residential ones. The block above puts them at (4, 5), (4, 6) and (4,
    // 7), so with these two corner cells five calls are expected.
    mLots.mCells[{15, 15}] = 2;
    mLots.mCells[{0, 15}] = 3;
    // Size 1 matches the target's tracts, while size 4 makes several target cells share one source
    // value.
    for (const int sourceSize : {1, 4})
    {
        SCOPED_TRACE(sourceSize);
        SizedGrid<uint8> source(sourceSize);
        for (int x = 0; x < source->GetTractCountX(); ++x)
            for (int z = 0; z < source->GetTractCountZ(); ++z)
                source->SetTractValue(x, z, uint8(x * 10 + z));
        SizedGrid<int8> target(1);
        target->SetTractValues(-1);
        int calls = 0;
        ProcessTwoGridsForROnly<uint8>(target.grid, source.grid, &TwoGridsAssign<int8, uint8>::Call, &calls);
        // At size 4, cells (4, 5) to (4, 7) all read tract (1, 1), which holds 11. At size 1, cell
        // (15, 15) holds 165, which this cast and the callback both narrow to -91.
        const auto value = [sourceSize](int x, int z) { return int8(x / sourceSize * 10 + z / sourceSize); };
        const std::map<std::pair<int, int>, int8> expected = {{{4, 5}, value(4, 5)},
                                                              {{4, 6}, value(4, 6)},
                                                              {{4, 7}, value(4, 7)},
                                                              {{15, 15}, value(15, 15)},
                                                              {{0, 15}, value(0, 15)}};
        EXPECT_EQ(Visited(*target.grid), expected);
        EXPECT_EQ(calls, 5);
    }
}

TEST_F(ProcessTwoGridsForROnlyTest, ACoarserFloatIsSpreadWholeAndACityWithoutLotsVisitsNothing)
{
    mLots.mCells[{2, 3}] = 1;
    SizedGrid<float> source(2);
    source->SetTractValues(-3.75f);
    SizedGrid<int8> target(1);
    target->SetTractValues(-1);
    // Doubling shows when the fraction is lost: cut first, -3.75 becomes -3 and then -6, while
    // doubling first would give -7.5 and store -7.
    const auto assign = [](int8& value, float source, void*) { value = int8(source * 2.0f); };
    ProcessTwoGridsForROnly<float>(target.grid, source.grid, +assign, nullptr);
    // A coarser float is spread as a whole number: -3 doubled.
    EXPECT_EQ(Visited(*target.grid), (std::map<std::pair<int, int>, int8>{{{2, 3}, -6}}));

    // With no lot manager the callback is not run at all, so the refilled target keeps its -1
    // everywhere.
    WL::spLotManager = nullptr;
    target->SetTractValues(-1);
    ProcessTwoGridsForROnly<float>(target.grid, source.grid, +assign, nullptr);
    EXPECT_TRUE(Visited(*target.grid).empty());
}

class ProcessTwoGridsWideCityTest : public ::testing::Test
{
protected:
    cSizedCity mCity{256, 256};
};

TEST_F(ProcessTwoGridsWideCityTest, SixteenBitSumsOverAWholeCityDoNotOverflow)
{
    SizedGrid<uint16> source(1);
    SizedGrid<int16> target(256);
    // The sum is 65536 * 65535 = 4294901760, beyond a signed 32-bit integer, and the average must
    // still come out as exactly 65535.
    source->SetTractValues(65535);
    int calls = 0;
    ProcessTwoGridsWithCallback<int16, uint16>(target.grid, source.grid, &TwoGridsAssign<int16, uint16>::Call,
                                               &calls);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(target->GetTractValue(0, 0), int16(uint16(65535)));
}
} // namespace

TEST(MapUtilities, RadiusEffectsFallOffLinearlyInsideTheRadius)
{
    const struct
    {
        float radius, centre, edge;
        int dx, dz, added;
    } cases[] = {
        {1.0f, 10, 0, 0, 0, 10},   {1.0f, 10, 0, 1, 0, 0},      // the neighbours are at the radius
        {2.5f, 10, 0, 0, 2, 2},    {2.5f, 10, 0, 1, 2, 1},      // 10 - 4 * 2.236
        {2.5f, 10, 0, 2, 2, 0},    {2.5f, 2.5f, 2.5f, 0, 0, 2}, // half to even
        {1.0f, 3.5f, 0, 0, 0, 4},  {16.0f, 160, 0, 15, 5, 2},   // square roots beyond 15
        {16.0f, 160, 0, 16, 0, 0}, {15.0f, 160, 0, 15, 5, 0},   {3.0f, -9, 0, 0, 1, -6},
    };
    // The amount falls evenly from centre to edge over the radius, is rounded and then added to
    // the cell. With radius 2.5 and centre 10 it loses 4 per cell, so two cells away 2 is left.
    // Cells at or beyond the radius get nothing. A negative centre rises toward the edge instead:
    // -9 over radius 3 leaves -6 at one cell.
    for (const auto& c : cases)
    {
        PlainMap<int16> map(40, 40, 0);
        MU::AddRadiusEffect(map.data(), 40, 40, 20, 20, c.radius, c.centre, c.edge);
        EXPECT_EQ(map[20 + c.dx][20 + c.dz], c.added) << c.radius << " " << c.dx << "," << c.dz;
    }
    PlainMap<uint8> single(5, 5, 0);
    MU::AddRadiusEffect(single.data(), 5, 5, 2, 2, 1.0f, 10, 0);
    // The whole map sums to 10, so the centre is the only cell changed.
    EXPECT_EQ(single.Sum(), 10);
}

TEST(MapUtilities, RadiusEffectsClampToTheMapsRangeAndStayInsideIt)
{
    // The starting values lie close to the end of each type's range, so a plain addition would
    // wrap: 250 + 10 would leave 4 in a byte instead of 255.
    PlainMap<uint8> bytes(3, 3, 250);
    PlainMap<int8> signedBytes(3, 3, -120);
    PlainMap<int16> words(3, 3, 32760);
    MU::AddRadiusEffect(bytes.data(), 3, 3, 1, 1, 1.0f, 10, 0);
    MU::AddRadiusEffect(signedBytes.data(), 3, 3, 1, 1, 1.0f, -20, 0);
    MU::AddRadiusEffect(words.data(), 3, 3, 1, 1, 1.0f, 100, 0);
    EXPECT_EQ(bytes[1][1], 255);
    EXPECT_EQ(signedBytes[1][1], -128);
    EXPECT_EQ(words[1][1], 32767);
    EXPECT_EQ(bytes[0][1], 250);

    // At every corner and beyond, with radii on both sides of the table.
    for (float radius : {3.0f, 15.0f, 40.0f})
        for (int at : {-2, 0, 7, 9})
        {
            // The centre is (at, 7 - at): -2 gives (-2, 9), outside the map on both axes, and 0
            // gives the corner (0, 7). No values are compared; the calls exercise the clipping.
            PlainMap<uint8> map(8, 8, 0);
            MU::AddRadiusEffect(map.data(), 8, 8, at, 7 - at, radius, 100, 100);
        }
}

TEST(MapUtilities, DistanceEffectsSpareTheSourcesAndTheMaximumDistance)
{
    PlainMap<uint8> source(7, 2, 0);
    source[0][0] = 1;
    source[0][1] = 1;
    PlainMap<uint8> map(7, 2, 5);
    // Cells holding 1 in the source map are the sources. With 30 at distance 0 and 0 at distance
    // 3, the effect adds 20 at distance 1 and 10 at distance 2. The sources keep their 5, and so
    // does everything from distance 3 on.
    MU::AddDistanceEffect(map.data(), 7, 2, source.data(), 1, 3.0f, 30, 0);
    std::vector<int> row;
    for (int x = 0; x < 7; ++x)
        row.push_back(map[x][1]);
    EXPECT_EQ(row, (std::vector<int>{5, 25, 15, 5, 5, 5, 5}));

    PlainMap<uint8> high(7, 2, 250);
    // The same 20 at distance 1 is clamped here: 250 + 20 stops at 255, and below 5 - 20 stops at
    // 0.
    MU::AddDistanceEffect(high.data(), 7, 2, source.data(), 1, 3.0f, 30, 0);
    EXPECT_EQ(high[1][0], 255);
    PlainMap<uint8> low(7, 2, 5);
    MU::AddDistanceEffect(low.data(), 7, 2, source.data(), 1, 3.0f, -30, 0);
    EXPECT_EQ(low[1][0], 0);
}

TEST(MapUtilities, ExpandingAdvancesTheFrontOneStepWithinTheMap)
{
    PlainMap<uint8> map(3, 3, 255);
    map[0][0] = 0;
    // Unreached neighbours of the cells holding 0 become 1. Diagonal neighbours do not count, so
    // (1, 1) stays at 255.
    EXPECT_TRUE(MU::Expand(map.data(), 3, 3, 0));
    EXPECT_EQ(map[1][0] + map[0][1], 2);
    EXPECT_EQ(map[1][1], 255);
    // Both neighbours of the only 0 are reached by now, so nothing changes and the result is
    // false.
    EXPECT_FALSE(MU::Expand(map.data(), 3, 3, 0));

    // Five columns of one cell each. The result is the last distance written, 4 here, while in the
    // second map the limit of 2 ends the fill early and leaves the last cell at 255.
    std::vector<std::vector<uint8>> plain = {{0}, {255}, {255}, {255}, {255}};
    EXPECT_EQ(MU::FloodFillDistance(plain, 0, 10), 4);
    EXPECT_EQ(plain[4][0], 4);
    std::vector<std::vector<uint8>> partial = {{0}, {255}, {255}, {255}};
    EXPECT_EQ(MU::FloodFillDistance(partial, 0, 2), 2);
    EXPECT_EQ(partial[3][0], 255);
    std::vector<std::vector<uint8>> empty;
    EXPECT_EQ(MU::FloodFillDistance(empty, 0, 5), 0);
}

TEST(MapUtilities, DistancePassesMatchThePlainPassOnEveryShape)
{
    // The fixed seed makes each run use the same maps. Unsigned arithmetic wraps by definition, so
    // the sequence is the same on every platform.
    uint32 seed = 12345;
    const auto random = [&seed]
    {
        seed = seed * 1103515245u + 12345u;
        return uint8(seed >> 16);
    };
    const struct
    {
        int width, height, sparseness;
    } shapes[] = {{1, 1, 1}, {1, 40, 1}, {16, 16, 1}, {17, 33, 1}, {33, 17, 8}, {40, 100, 1}, {5, 700, 300}};
    for (const auto& shape : shapes)
        for (int round = 0; round < 3; ++round)
        {
            PlainMap<uint8> fast(shape.width, shape.height, 255), plain(shape.width, shape.height, 255);
            // Sparseness 1 fills every cell, and 8 about one in eight. A draw is at most 255, so
            // with 300 only a 0 passes, about one in 256. That leaves long gaps in the columns of
            // 700, where distances can reach the 255 limit.
            for (size_t i = 0; i < fast.cells.size(); ++i)
                if (random() % shape.sparseness == 0)
                    fast.cells[i] = plain.cells[i] = random();
            int passes = 0;
            bool changed = true;
            // The plain pass runs first and decides whether to go on. One pass already settles the
            // distances, so the second finds nothing to change and checks the result that reports
            // no change.
            while (changed && passes++ < 4)
            {
                changed = PlainDistancePass(plain);
                EXPECT_EQ(MU::ExpandFastOnePass(fast.data(), shape.width, shape.height) != 0, changed);
                ASSERT_EQ(fast.cells, plain.cells)
                    << shape.width << "x" << shape.height << " pass " << passes;
            }
        }
}

TEST(MapUtilities, GridDistancesAreCityBlockDistancesAcrossTractSizes)
{
    const cSizedCity city(8, 6);
    SizedGrid<uint8> source(1), distance(1);
    source->SetTractValue(2, 3, 7);
    MU::FloodFillDistance(distance.grid, source.grid, 7);
    // Distance is the sum of the steps along both axes, so (7, 0) is 5 + 3 = 8 from the seed at
    // (2, 3).
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 6; ++z)
            ASSERT_EQ(distance->GetTractValue(x, z), std::abs(x - 2) + std::abs(z - 3)) << x << "," << z;
    // The distances are final, so one more pass must report no change.
    EXPECT_EQ(MU::ExpandFastOnePass(distance->GetGridData(), 8, 6), 0);

    SizedGrid<uint8> coarse(2);
    MU::FloodFillDistanceSetup(coarse.grid, source.grid, 7); // tract (1, 1) covers cell (2, 3)
    EXPECT_EQ(coarse->GetTractValue(1, 1), 0);
    EXPECT_EQ(coarse->GetTractValue(0, 1), 255);
    SizedGrid<uint8> coarseSource(2), fine(1);
    // Tract (3, 2) of size 2 covers cells (6, 4) to (7, 5). All of them become seeds, while (5, 5)
    // just outside stays at 255.
    coarseSource->SetTractValue(3, 2, 7);
    MU::FloodFillDistanceSetup(fine.grid, coarseSource.grid, 7);
    EXPECT_EQ(fine->GetTractValue(7, 5), 0);
    EXPECT_EQ(fine->GetTractValue(6, 4), 0);
    EXPECT_EQ(fine->GetTractValue(5, 5), 255);
    // A null grid on either side makes the call do nothing, so fine keeps the values from the
    // setup above.
    MU::FloodFillDistance(nullptr, source.grid, 7);
    MU::FloodFillDistance(fine.grid, nullptr, 7);
    EXPECT_EQ(fine->GetTractValue(5, 5), 255);
}

TEST(MapUtilities, SeedFillsFillTheFourConnectedArea)
{
    // Spirals, pockets and overhangs on both sides, from every seed, against
    // a plain breadth-first fill.
    const std::vector<std::vector<std::string>> shapes = {
        {"..#....", ".##.##.", "...#...", "#.#..#."},
        {".......", ".#####.", ".#...#.", ".#.#.#.", ".#.#...", ".#.####", "......."},
        {"#.#.#.#", ".......", "#.#.#.#", ".#.#.#.", "..#..#."},
    };
    for (const std::vector<std::string>& shape : shapes)
        for (int y = 0; y < int(shape.size()); ++y)
            for (int x = 0; x < int(shape[0].size()); ++x)
            {
                // Every cell serves as a seed, walls included, so areas of '#' are filled and
                // compared as well.
                FillPicture picture{shape};
                picture.Fill(x, y, 'o');
                EXPECT_EQ(picture.rows, BreadthFirstFill(shape, x, y, 'o')) << x << "," << y;
            }
    FillPicture picture{shapes[0]};
    // These seeds lie just left of, below and right of the picture of 7 by 4, and each must leave
    // it untouched.
    picture.Fill(-1, 0, 'x');
    picture.Fill(0, 4, 'x');
    picture.Fill(7, 0, 'x');
    EXPECT_EQ(picture.rows, shapes[0]);
}

TEST(MapUtilities, AFillOfTheNewValueNeedsACustomTest)
{
    FillPicture picture{{"aaa", "aba"}};
    // The seed already holds the new value, so without a test of its own the fill stops before
    // writing.
    picture.Fill(0, 0, 'a');
    EXPECT_EQ(picture.writes, 0);
    // Cells of 'a' not written yet: the fill goes on over its own value.
    const MU::TestFunction unvisited = [](int x, int y, int oldValue, void* context)
    {
        const auto* p = static_cast<const FillPicture*>(context);
        // Writing 'a' over 'a' changes nothing a later test could see, so the limit on writes is
        // what ends this fill.
        return p->rows[y][x] == oldValue && p->writes < 100;
    };
    picture.Fill(0, 0, 'a', unvisited);
    EXPECT_GT(picture.writes, 0);
}

TEST(MapUtilities, AOneLineFillStaysOnItsLine)
{
    for (int seedX : {0, 3, 6})
    {
        FillPicture picture{{"zzzzzzz", "..#....", "zzzzzzz"}};
        MU::FloodFill(seedX, 1, 'o', 0, 1, 7, 2, FillPicture::Read, &picture, FillPicture::Write, &picture);
        EXPECT_EQ(picture.minY, 1);
        EXPECT_EQ(picture.maxY, 1);
        EXPECT_EQ(picture.rows[1], seedX < 2 ? "oo#...." : "..#oooo");
    }
    FillPicture lastLine{{"...", "..."}};
    // A seed on the last line must still spread upward.
    lastLine.Fill(1, 1, 'o');
    EXPECT_EQ(lastLine.rows, (std::vector<std::string>{"ooo", "ooo"}));
}

TEST(MapUtilities, TractsInARadiusCountTheirCentres)
{
    // The entry already in the list must survive, since results are appended.
    std::vector<VQMPoint<uint32>> tracts{{9, 9}};
    // (96, 96) is the centre of tract (1, 1). The centres of its four side neighbours are exactly
    // 64 away and count, while the diagonal ones, at about 90.5, do not.
    MU::GetTractsInRadius(96.0f, 96.0f, 64.0f, 64.0f, 4, 4, tracts);
    EXPECT_EQ(tracts, (std::vector<VQMPoint<uint32>>{{9, 9}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}}));
    tracts.clear();
    // Only the centre of (3, 0), at (224, 32), is within 50, about 34 away. The map's edge cuts
    // off whatever would lie further right.
    MU::GetTractsInRadius(250.0f, 10.0f, 50.0f, 64.0f, 4, 4, tracts);
    EXPECT_EQ(tracts, (std::vector<VQMPoint<uint32>>{{3, 0}}));
}

// The distance curves read the distance in percent of the radius, as the
// schools' and hospitals' own curves are written.
TEST(MapUtilities, CurveEffectsFallWithTheDistanceInPercentOfTheRadius)
{
    const cSizedCity city(16, 16);
    SizedGrid<float> output(4);
    SizedGrid<uint16> values(4);
    SizedGrid<uint8> counts(4);
    struct Case
    {
        int x, z;
        float boost;
    };
    // Tract centres 0, 64 and 90.5 m from the effect's centre.
    const Case cases[] = {
        {1, 1, 1.0f}, {0, 1, 0.36f}, {0, 0, 1.0f - std::sqrt(2.0f * 64.0f * 64.0f) / 100.0f}};
    for (const Case& c : cases)
        values->SetTractValue(c.x, c.z, 10);
    std::vector<cVQMResponseCurve> distanceCurves(1), ageCurves;
    // The curve gives a percentage. At 64 m of a 100 m radius it is read at 64 and gives 36, so
    // the strength is 0.36.
    distanceCurves[0].SetResponseCurveData({{0, 100}, {100, 0}});
    float total = 0;
    MU::AddRadiusEffectWithCurves(nullptr, output.grid, ageCurves, 96, 96, 100, distanceCurves, 1, 10, 1,
                                  counts.grid, values.grid, total);
    float expectedTotal = 0;
    for (const Case& c : cases)
    {
        EXPECT_NEAR(output->GetTractValue(c.x, c.z), c.boost, 1e-4f) << c.x << " " << c.z;
        // The total weights each strength by the tract's value, here 10 + 3.6 + about 0.95.
        expectedTotal += 10 * c.boost;
    }
    EXPECT_NEAR(total, expectedTotal, 1e-3f);
}

TEST(MapUtilities, CurveEffectsShapeAndShareTheirStrength)
{
    const cSizedCity city(16, 16);
    SizedGrid<float> output(4);
    SizedGrid<uint16> values(4);
    SizedGrid<uint8> counts(4), ages(1);
    values->SetTractValue(1, 1, 10);
    values->SetTractValue(1, 2, 20);
    values->SetTractValue(0, 0, 5);
    values->SetTractValue(3, 3, 9); // beyond the radius
    counts->SetTractValue(1, 2, 4);
    ages->SetTractValue(4, 8, 10); // the first cell of tract (1, 2)
    std::vector<cVQMResponseCurve> distanceCurves(1), ageCurves(1);
    // A curve with a single point gives its 50 at every distance, so distance plays no part in the
    // figures below.
    distanceCurves[0].SetResponseCurveData({{0, 50}});
    // Age 0 gives a factor of 1 and age 10 a factor of 2, so only tract (1, 2) is strengthened.
    ageCurves[0].SetResponseCurveData({{0, 100}, {10, 200}});
    float total = 1;
    MU::AddRadiusEffectWithCurves(ages.grid, output.grid, ageCurves, 96, 96, 100, distanceCurves, 2, 0.75f, 2,
                                  counts.grid, values.grid, total);
    // (1, 1): 0.5 * 1 * 2; (1, 2): 0.5 * 2 * 2 shared by 2 / 4, 20 counting 10;
    // (0, 0): 1, capped at 0.75.
    EXPECT_EQ(output->GetTractValue(1, 1), 0.75f);
    EXPECT_EQ(output->GetTractValue(1, 2), 0.75f);
    EXPECT_EQ(output->GetTractValue(3, 3), 0.0f);
    // The total grows from the 1 it started with and uses the strengths before the cap: with 0.75
    // the first tract would add 7.5, not 10.
    EXPECT_EQ(total, 1 + 10 + 10 + 5);

    SizedGrid<float> unaged(4);
    total = 0;
    // Without an age grid the factor is 1. Tract (1, 2) gets 0.5 * 0.5 * 2 / 4 = 0.125, and half
    // of its 20 is counted, which adds 1.25 to the total.
    MU::AddRadiusEffectWithCurves(nullptr, unaged.grid, ageCurves, 96, 96, 100, distanceCurves, 0.5f, 10, 2,
                                  counts.grid, values.grid, total);
    EXPECT_EQ(unaged->GetTractValue(1, 1), 0.25f);
    EXPECT_EQ(unaged->GetTractValue(1, 2), 0.125f);
    EXPECT_EQ(total, 2.5f + 1.25f + 1.25f);
}
