// The one-bit cell maps: one bit per cell, rows of MapSide() cells one
// after another, cell (x, z) in bit x mod 32 of word (z * side + x) / 32.
// Every bit operation of the simulator goes through the few functions here.
#include "VQM000App/City/cIVQMCity.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"

#include <algorithm>

int32 cVQMPowerSimulator::MapSide() const
{
    return mpCity ? std::max(mpCity->CellCountX(), 0) : 0;
}

bool cVQMPowerSimulator::CellInCity(int x, int z) const
{
    return mpCity && x >= 0 && z >= 0 && x < mpCity->CellCountX() && z < mpCity->CellCountZ();
}

void cVQMPowerSimulator::AllocateMaps()
{
    const int32 side = MapSide();
    mnBitmapWords = uint32(side) * uint32(side) / 32;
    for (tBitmap* map : {&mFloodMap, &mWireMap, &mNextPoweredMap, &mPoweredMap})
        map->assign(mnBitmapWords, 0);
}

void cVQMPowerSimulator::FreeMaps()
{
    mnBitmapWords = 0;
    for (tBitmap* map : {&mFloodMap, &mWireMap, &mNextPoweredMap, &mPoweredMap})
        tBitmap().swap(*map);
}

bool cVQMPowerSimulator::MapTest(const tBitmap& map, int side, int x, int z)
{
    const size_t bit = size_t(z) * size_t(side) + size_t(x);
    return bit / 32 < map.size() && (map[bit / 32] >> (bit % 32) & 1) != 0;
}

void cVQMPowerSimulator::MapSetRect(tBitmap& map, int side, const VQMRect<int>& rect)
{
    for (int z = std::max(rect.z1, 0); z <= rect.z2 && z < side; ++z)
        for (int x = std::max(rect.x1, 0); x <= rect.x2 && x < side; ++x)
        {
            const size_t bit = size_t(z) * size_t(side) + size_t(x);
            if (bit / 32 < map.size())
                map[bit / 32] |= 1u << (bit % 32);
        }
}

void cVQMPowerSimulator::MapClearRect(tBitmap& map, int side, const VQMRect<int>& rect)
{
    for (int z = std::max(rect.z1, 0); z <= rect.z2 && z < side; ++z)
        for (int x = std::max(rect.x1, 0); x <= rect.x2 && x < side; ++x)
        {
            const size_t bit = size_t(z) * size_t(side) + size_t(x);
            if (bit / 32 < map.size())
                map[bit / 32] &= ~(1u << (bit % 32));
        }
}

bool cVQMPowerSimulator::IsPowered(int x, int z) const
{
    return CellInCity(x, z) && MapTest(mPoweredMap, MapSide(), x, z);
}

bool cVQMPowerSimulator::IsWired(int x, int z) const
{
    return CellInCity(x, z) && MapTest(mWireMap, MapSide(), x, z);
}

void cVQMPowerSimulator::MapClear(tBitmap& map)
{
    std::fill(map.begin(), map.end(), 0u);
}

void cVQMPowerSimulator::MapXor(tBitmap& destination, const tBitmap& source)
{
    for (size_t i = 0; i < std::min(destination.size(), source.size()); ++i)
        destination[i] ^= source[i];
}

bool cVQMPowerSimulator::MapRectTestAny(const tBitmap& map, int side, const VQMRect<int>& rect)
{
    for (int z = std::max(rect.z1, 0); z <= rect.z2 && z < side; ++z)
        for (int x = std::max(rect.x1, 0); x <= rect.x2 && x < side; ++x)
            if (MapTest(map, side, x, z))
                return true;
    return false;
}

void cVQMPowerSimulator::MapRectOr(tBitmap& destination, const tBitmap& source, int side,
                                   const VQMRect<int>& rect)
{
    for (int z = std::max(rect.z1, 0); z <= rect.z2 && z < side; ++z)
        for (int x = std::max(rect.x1, 0); x <= rect.x2 && x < side; ++x)
            if (MapTest(source, side, x, z))
                MapSetRect(destination, side, {x, z, x, z});
}

namespace
{
// Rows that changed in one growth step, as [first, end); [side, 0) for none.
struct tPowerRows
{
    int first;
    int end;
    void Add(int row)
    {
        first = std::min(first, row);
        end = std::max(end, row + 1);
    }
    bool Any() const { return first < end; }
};

// Stores the masked spread of a word when it differs from the word, the
// way every growth step does.
bool GrowPowerWord(uint32& word, uint32 spread, uint32 mask)
{
    const uint32 masked = spread & mask;
    if (masked == word)
        return false;
    word |= masked;
    return true;
}

// Each cell of the rows takes in its left and right neighbours, never across
// a row's ends.
tPowerRows GrowPowerRows(uint32* selection, const uint32* mask, int side, int first, int end)
{
    const int words = side / 32;
    tPowerRows changed{side, 0};
    for (int row = first; row < end; ++row)
    {
        uint32* cells = selection + size_t(row) * size_t(words);
        const uint32* allowed = mask + size_t(row) * size_t(words);
        uint32 previous = 0;
        bool rowChanged = false;
        for (int i = 0; i < words; ++i)
        {
            const uint32 old = cells[i];
            const uint32 next = i + 1 < words ? cells[i + 1] : 0;
            const uint32 spread = old | old >> 1 | old << 1 | (next & 1) << 31 | previous >> 31;
            previous = old;
            rowChanged |= GrowPowerWord(cells[i], spread, allowed[i]);
        }
        if (rowChanged)
            changed.Add(row);
    }
    return changed;
}

// Each row of the band takes in the rows above and below it within the band.
tPowerRows GrowPowerColumns(uint32* selection, const uint32* mask, int side, int first, int end)
{
    const size_t words = size_t(side / 32);
    tPowerRows changed{side, 0};
    for (size_t column = 0; column < words; ++column)
    {
        uint32 above = 0;
        for (int row = first; row < end; ++row)
        {
            uint32& cell = selection[size_t(row) * words + column];
            const uint32 old = cell;
            const uint32 below = row + 1 < end ? selection[size_t(row + 1) * words + column] : 0;
            if (GrowPowerWord(cell, old | above | below, mask[size_t(row) * words + column]))
                changed.Add(row);
            above = old;
        }
    }
    return changed;
}
} // namespace

int cVQMPowerSimulator::MapGrow(tBitmap& selection, const tBitmap& mask, int side, int maxPasses,
                                int& firstRow, int& endRow)
{
    if (maxPasses <= 0 || side < 64 || selection.size() != size_t(side) * size_t(side) / 32 ||
        mask.size() != selection.size())
        return 0;
    int rowsFirst = firstRow, rowsEnd = endRow;
    int bandFirst = rowsFirst > 0 ? rowsFirst - 1 : rowsFirst;
    int bandEnd = rowsEnd + 1 <= side ? rowsEnd + 1 : rowsEnd;
    for (int pass = 1;; ++pass)
    {
        const tPowerRows across = GrowPowerRows(selection.data(), mask.data(), side, rowsFirst, rowsEnd);
        const tPowerRows along = GrowPowerColumns(selection.data(), mask.data(), side, bandFirst, bandEnd);
        rowsFirst = std::min(across.first, along.first);
        rowsEnd = std::max(across.end, along.end);
        firstRow = std::min(firstRow, rowsFirst);
        endRow = std::max(endRow, rowsEnd);
        if ((!across.Any() && !along.Any()) || pass >= maxPasses)
            return pass;
        bandFirst = rowsFirst > 0 ? rowsFirst - 1 : rowsFirst;
        bandEnd = rowsEnd < side ? rowsEnd + 1 : rowsEnd;
    }
}
