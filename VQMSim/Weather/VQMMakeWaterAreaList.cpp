/*
 * Scans the terrain row by row and collects rectangles of water that do not overlap. From each
 * free cell it takes the run to the right, grows that run downward and tests the sides of the
 * result. An accepted area is marked in the search object, which lives for one call, so later
 * starting cells and later growth both avoid it. A rejected area is not marked, and its cells may
 * still become part of another one.
 */
#include "VQMSim/Weather/VQMMakeWaterAreaList.h"

#include "VQM000App/Terrain/cITRNTerrainMap.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <memory>

namespace
{
constexpr uint32 kMaxWaterAreaCells = 256;

// The cells of the search and which of them an area took.
class cWaterAreaSearch
{
public:
    cWaterAreaSearch(cITRNTerrainMap& terrain, uint32 cellWidthX, uint32 cellWidthZ)
        : mTerrain(terrain), mSea(terrain.GetSeaLevel()), mCellWidthX(cellWidthX), mCellWidthZ(cellWidthZ)
    {
    }

    bool IsFree(uint32 x, uint32 z) const
    {
        // The mark is tested first, so a taken cell costs no terrain lookup. Neither index is
        // checked: both must be below kMaxWaterAreaCells, which the limits in VQMMakeWaterAreaList
        // ensure.
        return !mUsed[z][x] && mTerrain.GetAltitude(float(x * mCellWidthX), float(z * mCellWidthZ)) <= mSea;
    }
    void MarkUsed(const cJXRect& area)
    {
        for (int32 z = area.top; z < area.bottom; ++z)
            for (int32 x = area.left; x < area.right; ++x)
                mUsed[size_t(z)][size_t(x)] = true;
    }

private:
    cITRNTerrainMap& mTerrain;
    float mSea;
    uint32 mCellWidthX, mCellWidthZ;
    std::array<std::bitset<kMaxWaterAreaCells>, kMaxWaterAreaCells> mUsed{};
};

// The first run of free cells in [x1, x2) of the row: its start and end.
void FindWaterRun(const cWaterAreaSearch& search, uint32 z, uint32 x1, uint32 x2, uint32& start, uint32& end)
{
    // Without a free cell both ends stop at x2, giving a run of length 0.
    start = x1;
    while (start < x2 && !search.IsFree(start, z))
        ++start;
    end = start;
    while (end < x2 && search.IsFree(end, z))
        ++end;
}

// The area grown downward from the run [x1, x2) of row z.
cJXRect GrowWaterArea(const cWaterAreaSearch& search, uint32 x1, uint32 x2, uint32 z, uint32 zLimit,
                      uint32 minSide)
{
    uint32 row = z;
    for (; row < zLimit; ++row)
    {
        uint32 start = 0, end = 0;
        // Each row is searched only within the run of the row above, so the range can only narrow
        // and the last one fits every row before it. Runs of 2 to 10 and then 4 to 9 give an area
        // from 4 to 9 over both rows.
        FindWaterRun(search, row, x1, x2, start, end);
        if (end - start < minSide)
            break;
        x1 = start;
        x2 = end;
    }
    return {int32(x1), int32(z), int32(x2), int32(row)};
}
} // namespace

bool VQMMakeWaterAreaList(cITRNTerrainMap* terrain, std::vector<cJXRect>& areas, uint32 minSide,
                          uint32 minLongSide, uint32 cellCountX, uint32 cellCountZ, uint32 cellWidthX,
                          uint32 cellWidthZ, const cJXRect* bounds)
{
    areas.clear();
    if (!terrain)
        return false;
    // Sorted here, so the two sides may be passed in either order: 6 and 3 give 3 and 6. The floor
    // of 1 keeps an empty run from passing as an area.
    const uint32 shortSide = std::max(std::min(minSide, minLongSide), 1u);
    const uint32 longSide = std::max(minSide, minLongSide);
    uint32 x0 = 0, z0 = 0;
    uint32 xLimit = std::min(cellCountX, kMaxWaterAreaCells),
           zLimit = std::min(cellCountZ, kMaxWaterAreaCells);
    if (bounds)
    {
        x0 = uint32(std::max(bounds->left, 0));
        z0 = uint32(std::max(bounds->top, 0));
        // The inclusive bound becomes an exclusive limit, so 9 gives 10. The sum is made in 64
        // bits because the largest int32 plus 1 would overflow, and a negative bound ends as 0, an
        // empty search.
        xLimit = std::min(xLimit, uint32(std::max(int64(bounds->right) + 1, int64(0))));
        zLimit = std::min(zLimit, uint32(std::max(int64(bounds->bottom) + 1, int64(0))));
    }
    auto search = std::make_unique<cWaterAreaSearch>(*terrain, cellWidthX, cellWidthZ);
    for (uint32 z = z0; z + shortSide <= zLimit; ++z)
        for (uint32 x = x0; x + shortSide <= xLimit; ++x)
        {
            if (!search->IsFree(x, z))
                continue;
            uint32 start = 0, end = 0;
            FindWaterRun(*search, z, x, xLimit, start, end);
            if (end - start < shortSide)
                continue;
            const cJXRect area = GrowWaterArea(*search, start, end, z, zLimit, shortSide);
            const uint32 width = uint32(area.right - area.left), height = uint32(area.bottom - area.top);
            // The growth already holds the width to shortSide, so it is the height that can fall
            // short here. With sides of 3 and 6, an area of 3 by 8 is kept and one of 5 by 5 is
            // not.
            if (std::min(width, height) < shortSide || std::max(width, height) < longSide)
                continue;
            search->MarkUsed(area);
            areas.push_back(area);
        }
    return !areas.empty();
}
