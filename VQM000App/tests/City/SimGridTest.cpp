/*
 * Tests the grid that holds one value per tract of a city: its sizing, averages, position lookups,
 * class registration and saved record. A sized city object stands in scope while a grid is sized,
 * because the tract counts come from it. Saving goes to a memory stream and loading comes from a
 * memory record, and the damage tests alter single fields of a good record at the offsets listed
 * here.
 */
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace
{
// An owner's grid: one reference, released at the end of the test.
template <class T> struct OwnedGrid
{
    OwnedGrid() : grid(new cVQMSimGrid<T>(kVQMSimGridClassID<T>, 1)) {}
    ~OwnedGrid() { grid->Release(); }
    cVQMSimGrid<T>* operator->() const { return grid; }
    cVQMSimGrid<T>* grid;
};

std::vector<uint8> SavedGrid(const cIHBSerializable& grid)
{
    cJXMemOStream out;
    EXPECT_TRUE(grid.Write(out));
    return out.GetBytes();
}

// Reads the bytes through a record, which knows how many bytes are left.
bool LoadGrid(cIHBSerializable& grid, std::vector<uint8> bytes)
{
    // The record takes over the byte vector, which is why the function receives its own copy and
    // the caller's bytes stay as they were.
    cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord({}, nullptr, std::move(bytes)));
    return grid.Read(*record);
}

template <class T> void PutLE(std::vector<uint8>& bytes, size_t at, T value)
{
    // Writes the lowest byte first. Widening to 64 bits keeps the sign, so -16 as a 32-bit value
    // becomes F0 FF FF FF.
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[at + i] = uint8(uint64(value) >> (8 * i));
}

// Offsets of the record's fields.
constexpr size_t kVersionAt = 0, kClassIDAt = 3, kSizeAt = 11, kShiftAt = 15, kCountXAt = 19, kCountZAt = 23;
// The values start at byte 43, right after the last inverse width: 39 plus 4.
constexpr size_t kWidthXAt = 27, kWidthZAt = 31, kInverseXAt = 35, kInverseZAt = 39, kValuesAt = 43;

void PutFloat(std::vector<uint8>& bytes, size_t at, float value)
{
    // Goes through the bit pattern, so that a NaN can be written too.
    PutLE(bytes, at, std::bit_cast<uint32>(value));
}
} // namespace

TEST(SimGrid, TractSizeSetsShiftCountsAndWidthsFromTheCity)
{
    const cSizedCity city(256, 256);
    struct
    {
        int size, shift, count;
        float width;
    } const cases[] = {{4, 2, 64, 64.0f}, {1, 0, 256, 16.0f}, {3, 1, 128, 48.0f}, {8, 3, 32, 128.0f}};
    // The shift is the whole part of the size's base-2 logarithm, and the count follows from the
    // shift, not from the size. Size 3 has shift 1 and so 256 >> 1 = 128 tracts, though each is 3
    // * 16 = 48 wide.
    for (const auto& c : cases)
    {
        OwnedGrid<uint8> grid;
        grid->SetTractSize(c.size);
        EXPECT_EQ(grid->GetTractShift(), c.shift) << c.size;
        EXPECT_EQ(grid->GetTractCountX(), c.count);
        EXPECT_EQ(grid->GetTractCountZ(), c.count);
        EXPECT_EQ(grid->GetTractWidthX(), c.width);
        EXPECT_EQ(grid->GetOneOverTractWidthZ(), 1.0f / c.width);
    }
    OwnedGrid<uint8> grid;
    grid->SetTractSize(4);
    EXPECT_EQ(grid->GetOneOverTractWidthX(), 0.015625f);
}

TEST(SimGrid, ResizingKeepsTheValuesWhoseTractsRemain)
{
    cSizedCity city(256, 128);
    OwnedGrid<int16> grid;
    grid->SetTractSize(2);
    grid->SetTractValue(5, 7, 9);
    grid->SetTractValue(100, 50, -3);
    grid->SetTractSize(2); // the same size changes nothing
    EXPECT_EQ(grid->GetTractValue(100, 50), -3);
    // The grid goes from 128 x 64 tracts to 64 x 32. Tract (5, 7) still exists and keeps its
    // value; tract (100, 50) does not.
    grid->SetTractSize(4);
    EXPECT_EQ(grid->GetTractCountX(), 64);
    EXPECT_EQ(grid->GetTractCountZ(), 32);
    EXPECT_EQ(grid->GetTractValue(5, 7), 9);
    grid->SetTractSize(1);
    EXPECT_EQ(grid->GetTractValue(5, 7), 9);
    // Growing to 256 x 128 brings the tract back, but with 0 and not with its old -3.
    EXPECT_EQ(grid->GetTractValue(100, 50), 0); // dropped on the way down
    // The raw data is indexed by x first and then by z.
    EXPECT_EQ(grid->GetGridData()[5][7], 9);
    EXPECT_EQ(grid->GetCellValue(255, 127), 0);
    grid->SetTractValues(4);
    EXPECT_EQ(grid->GetTractValue(255, 127), 4);
}

TEST(SimGrid, AveragesTruncateEachValueAndTheResultTowardZero)
{
    cSizedCity city(64, 64);
    OwnedGrid<float> floats;
    floats->SetTractSize(4);
    floats->SetTractValue(0, 0, 0.5f);
    floats->SetTractValue(1, 0, 1.5f);
    EXPECT_EQ(floats->GetAverageValueInCellRect(0, 0, 4, 4), 0.5f); // one tract: exact
    // The arguments are a start and a size, so this covers cells 2 to 5 in x. Eight cells count
    // 0.5 as 0 and eight count 1.5 as 1, and 8 / 16 is 0.5.
    EXPECT_EQ(floats->GetAverageValueInCellRect(2, 0, 4, 4), 0.5f); // 0 and 1, half the cells each
    EXPECT_EQ(floats->GetAverageValueInCellRect(1, 1, 2, 2), 0.5f);

    OwnedGrid<int8> bytes;
    bytes->SetTractSize(1);
    bytes->SetTractValue(0, 0, -3);
    bytes->SetTractValue(1, 0, -4);
    // The sum is -7, and -7 / 2 is -3.5, which goes to -3; rounding down would give -4.
    EXPECT_EQ(bytes->GetAverageValueInCellRect(0, 0, 2, 1), -3);
    EXPECT_EQ(bytes->GetAverageValueInTractRect(0, 0, 2, 1), -3);

    // Cells weigh their tract: 3 cells of 10 and 1 of 2 over a 4 x 1 strip.
    OwnedGrid<uint32> words;
    words->SetTractSize(2);
    words->SetTractValue(0, 0, 10);
    words->SetTractValue(1, 0, 2);
    words->SetTractValue(1, 1, 1000);
    // Cells 0 and 1 lie in the first tract and cell 2 in the second, so the result is 22 / 3 = 7.
    // The 1000 is in the next row of tracts and stays out.
    EXPECT_EQ(words->GetAverageValueInCellRect(0, 0, 3, 1), (10u + 10u + 2u) / 3u);
    // By tracts, each one counts once, including the unset one with 0: 1012 / 4 = 253.
    EXPECT_EQ(words->GetAverageValueInTractRect(0, 0, 2, 2), (10u + 2u + 1000u) / 4u);

    OwnedGrid<uint64> large;
    large->SetTractSize(1);
    large->SetTractValues(~uint64(0));
    // Read as signed, four values of -1 add up to -4, and -4 / 4 is -1, which has all bits set
    // again.
    EXPECT_EQ(large->GetAverageValueInTractRect(0, 0, 2, 2), ~uint64(0)); // as the signed total: -1
}

TEST(SimGrid, PositionsAndTracts)
{
    cSizedCity city(256, 256);
    OwnedGrid<uint8> grid;
    grid->SetTractSize(4);
    // Started at a value that none of the lookups should give, so a result that was not written
    // shows up.
    int x = 9, z = 9;
    grid->PositionToTract(-1.0f, 5.0f, x, z);
    // -1 / 64 is cut toward zero, so a position just outside the edge still gives tract 0 and not
    // -1.
    EXPECT_EQ(x, 0);
    EXPECT_EQ(z, 0);
    grid->PositionToTract(130.0f, 1000.0f, x, z);
    // A tract is 64 wide: 130 / 64 is about 2.03 and 1000 / 64 is 15.625, and both are cut.
    EXPECT_EQ(x, 2);
    EXPECT_EQ(z, 15);
    float px = 0, pz = 0;
    grid->TractCenterToPosition(1, 2, px, pz);
    // The centre is half a tract past the corner: 1.5 * 64 = 96, and 2.5 * 64 = 160 for z.
    EXPECT_EQ(px, 96.0f);
    EXPECT_EQ(pz, 160.0f);
    grid->TractCornerToPosition(1, 2, px, pz);
    EXPECT_EQ(px, 64.0f);
    EXPECT_TRUE(grid->TractIsInBounds(63, 0));
    EXPECT_FALSE(grid->TractIsInBounds(64, 0));
    EXPECT_FALSE(grid->TractIsInBounds(-1, 0));

    // Positions no int can hold land outside every grid.
    grid->PositionToTract(1e30f, std::nanf(""), x, z);
    // C++ leaves the plain conversion of such floats to int undefined, so the test asks for fixed
    // results: the largest int for too large a value and the smallest for NaN.
    EXPECT_EQ(x, std::numeric_limits<int>::max());
    EXPECT_EQ(z, std::numeric_limits<int>::min());
    EXPECT_FALSE(grid->TractIsInBounds(x, 0));
    EXPECT_FALSE(grid->TractIsInBounds(0, z));
}

TEST(SimGrid, TheRegistryMakesEveryGridAndTheBoolIDMakesTheByteGrid)
{
    const cSizedCity city(16, 16);
    std::vector<uint32> reported;
    for (const VQMClassTableEntry& entry : VQMMainClassTable())
    {
        if (entry.classID < kVQMSimGridBoolClassID || entry.classID > 0x49B9E60B)
            continue;
        ASSERT_TRUE(entry.creator) << std::hex << entry.classID;
        cIHBUnknown* grid = entry.creator();
        cIHBSerializable* serializable = nullptr;
        ASSERT_TRUE(grid->QueryInterface(cIHBSerializable::kIID, reinterpret_cast<void**>(&serializable)));
        reported.push_back(serializable->GetHBCLSID());
        const std::vector<uint8> saved = SavedGrid(*serializable);
        EXPECT_EQ(saved[kClassIDAt], uint8(serializable->GetHBCLSID()));
        void* unused = nullptr;
        EXPECT_FALSE(grid->QueryInterface(0x12345678, &unused));
        // A count of 0 shows that the query above was the only reference and that the refused one
        // took none. The grid pointer is dead after this.
        EXPECT_EQ(serializable->Release(), 0u);
    }
    // In table order. The first value appears twice because the bool class ID makes a byte grid,
    // which reports the byte grid's own ID.
    EXPECT_EQ(reported,
              (std::vector<uint32>{0x49B9E602, 0x49B9E602, 0x49B9E603, 0x49B9E604, 0x49B9E605, 0x49B9E606,
                                   0x49B9E607, 0x49B9E608, 0x49B9E609, 0x49B9E60A, 0x49B9E60B}));
}

TEST(SimGrid, RecordsRoundTrip)
{
    const cSizedCity city(32, 16);
    OwnedGrid<double> grid;
    grid->Init();
    grid->SetInstanceID(0xABCD);
    grid->SetTractSize(4);
    grid->SetTractValue(7, 3, -2.25);
    // Too large for a float, so it survives only if the record stores full doubles.
    grid->SetTractValue(0, 1, 1e300);
    const std::vector<uint8> saved = SavedGrid(*grid.grid);
    // 32 / 4 = 8 by 16 / 4 = 4 tracts of 8 bytes each, 256 bytes after the 43 of layout.
    EXPECT_EQ(saved.size(), kValuesAt + 8 * 4 * 8);

    OwnedGrid<double> loaded;
    ASSERT_TRUE(LoadGrid(*loaded.grid, saved));
    EXPECT_EQ(loaded->GetInstanceID(), 0xABCDu);
    EXPECT_EQ(loaded->GetTractSize(), 4);
    EXPECT_EQ(loaded->GetTractCountX(), 8);
    EXPECT_EQ(loaded->GetTractCountZ(), 4);
    EXPECT_EQ(loaded->GetTractWidthX(), 64.0f);
    EXPECT_EQ(loaded->GetTractValue(7, 3), -2.25);
    EXPECT_EQ(loaded->GetTractValue(0, 1), 1e300);
    EXPECT_EQ(SavedGrid(*loaded.grid), saved);
}

TEST(SimGrid, ARecordThatContradictsItselfIsRefusedAndChangesNothing)
{
    const cSizedCity city(32, 16);
    OwnedGrid<uint16> source;
    source->SetTractSize(2);
    source->SetTractValues(7);
    const std::vector<uint8> good = SavedGrid(*source.grid);
    // Each entry spoils one thing in a record that is otherwise good: size 2, shift 1, 16 x 8
    // tracts, width 32 and inverse 1/32.
    const std::function<void(std::vector<uint8>&)> damages[] = {
        [](auto& b) { PutLE<uint16>(b, kVersionAt, 2); },
        [](auto& b) { PutLE<int32>(b, kCountXAt, -16); },
        [](auto& b) { PutLE<int32>(b, kShiftAt, 2); }, // not the shift of size 2
        [](auto& b) { PutLE<int32>(b, kSizeAt, 4); },  // shift 1 belongs to 2 and 3
        [](auto& b) { PutLE<int32>(b, kSizeAt, -2); },
        [](auto& b) { PutLE<int32>(b, kCountZAt, 257); }, // beyond 512 cells at size 2
        [](auto& b) { PutFloat(b, kWidthXAt, 16.0f); },   // not 2 cells wide
        [](auto& b) { PutFloat(b, kWidthZAt, std::nanf("")); },
        [](auto& b) { PutFloat(b, kInverseXAt, 1.0f); }, // not the width's inverse
        [](auto& b) { PutFloat(b, kInverseZAt, -1.0f / 32.0f); },
        [](auto& b) { b.pop_back(); },                          // a value short
        [](auto& b) { b.resize(kValuesAt - 1); },               // the layout short
        [](auto& b) { PutLE<int32>(b, kCountXAt, 0x40000000); } // far beyond the bytes
    };
    for (size_t i = 0; i < std::size(damages); ++i)
    {
        OwnedGrid<uint16> grid;
        // The grid starts with a size and value unlike the record's, so a load that fails halfway
        // and has already changed something is noticed.
        grid->SetTractSize(1);
        grid->SetTractValue(3, 3, 5);
        std::vector<uint8> bytes = good;
        damages[i](bytes);
        EXPECT_FALSE(LoadGrid(*grid.grid, bytes)) << i;
        EXPECT_EQ(grid->GetTractSize(), 1) << i;
        EXPECT_EQ(grid->GetTractCountX(), 32) << i;
        EXPECT_EQ(grid->GetTractValue(3, 3), 5) << i;
    }
    OwnedGrid<uint16> grid;
    EXPECT_TRUE(LoadGrid(*grid.grid, good));
    EXPECT_EQ(grid->GetTractValue(15, 7), 7);

    OwnedGrid<uint16> unsized;
    EXPECT_TRUE(LoadGrid(*grid.grid, SavedGrid(*unsized.grid))) << "a grid never sized has no widths";
    // The unsized record replaces the 16 x 8 layout loaded just before, so an empty layout is
    // accepted and not ignored.
    EXPECT_EQ(grid->GetTractCountX(), 0);
}

// Grids are loaded before their city; the owner sizes them on starting.
TEST(SimGrid, AGridReadWithoutItsCityTakesTheCitysCountsFromItsOwner)
{
    std::vector<uint8> saved;
    {
        // The city ends with this block, so the loads below run with no city open.
        const cSizedCity city(16, 16);
        OwnedGrid<uint8> grid;
        grid->SetTractSize(2);
        grid->SetTractValue(3, 5, 9);
        saved = SavedGrid(*grid.grid);
    }
    const std::pair<int32, int32> cities[] = {{16, 16}, {32, 8}};
    for (const auto& [cellsX, cellsZ] : cities)
    {
        OwnedGrid<uint8> grid;
        ASSERT_TRUE(LoadGrid(*grid.grid, saved)) << "no city is open while grids load";
        EXPECT_EQ(grid->GetTractCountX(), 8);
        const cSizedCity city(cellsX, cellsZ);
        // The size equals the loaded one, yet the call must still take the counts from the city:
        // 32 x 8 cells turn the loaded 8 x 8 tracts into 16 x 4.
        grid->SetTractSize(2);
        EXPECT_EQ(grid->GetTractCountX(), cellsX / 2);
        EXPECT_EQ(grid->GetTractCountZ(), cellsZ / 2);
        EXPECT_EQ(grid->GetTractValue(3, 1), 0);
        // In the 32 x 8 city there are only 4 tracts along z, so tract (3, 5) does not exist and
        // is not asked for.
        if (cellsZ == 16)
        {
            EXPECT_EQ(grid->GetTractValue(3, 5), 9) << "the same counts keep every value";
        }
        EXPECT_EQ(grid->GetTractValue(0, 0), 0);
    }
}
