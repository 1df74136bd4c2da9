/*
 * Stores a set of grid cells as inclusive bounds plus a bit map whose column 0 and row 0 stand for
 * the bounds' minimum corner. Callers speak in absolute cell coordinates, and every map access
 * subtracts x1 and z1 first. Whenever the bounds change, a map of the new size is filled from the
 * old one and then both members are replaced together, because a map read against other bounds
 * would shift its cells.
 */
#include "VQMLib/Utility/VQMCellRegion.h"

namespace
{
cJXCellMap<bool> EmptyMapFor(const VQMRect<int>& bounds)
{
    // Both ends belong to the bounds, so x from 3 to 5 needs 5 - 3 + 1 = 3 columns.
    return cJXCellMap<bool>(uint32(bounds.x2 - bounds.x1 + 1), uint32(bounds.z2 - bounds.z1 + 1), false);
}
} // namespace

VQMCellRegion<int>::VQMCellRegion() : VQMCellRegion(VQMRect<int>{}) {}

VQMCellRegion<int>::VQMCellRegion(const VQMRect<int>& bounds) : mBounds(bounds), mCellMap(EmptyMapFor(bounds))
{
}

bool VQMCellRegion<int>::IsCellIncluded(int x, int z) const
{
    // This must come before the subtraction below, which would wrap to a huge uint32 for a cell
    // left of or below the bounds.
    if (x < mBounds.x1 || x > mBounds.x2 || z < mBounds.z1 || z > mBounds.z2)
        return false;
    return mCellMap.GetValue(uint32(x - mBounds.x1), uint32(z - mBounds.z1));
}

void VQMCellRegion<int>::Inflate(NeighborType type)
{
    const VQMRect<int> old = mBounds;
    const VQMRect<int> grown{old.x1 - 1, old.z1 - 1, old.x2 + 1, old.z2 + 1};
    cJXCellMap<bool> map = EmptyMapFor(grown);
    for (int x = old.x1; x <= old.x2; ++x)
        for (int z = old.z1; z <= old.z2; ++z)
        {
            // Members are read from the old map and written to the new one, so a neighbour that
            // has just joined does not spread further in the same pass.
            if (!IsCellIncluded(x, z))
                continue;
            // Local to the grown map, whose first column and row are new.
            const uint32 column = uint32(x - old.x1 + 1);
            const uint32 row = uint32(z - old.z1 + 1);
            for (int dx = -1; dx <= 1; ++dx)
                for (int dz = -1; dz <= 1; ++dz)
                    if (type == kEightNeighbors || dx == 0 || dz == 0)
                        map.SetValue(column + dx, row + dz, true);
        }
    mBounds = grown;
    mCellMap = map;
}

void VQMCellRegion<int>::SetRectInclusion(const VQMRect<int>& rect, bool include)
{
    // This applies to exclusion too: clearing a rectangle that reaches past the bounds also grows
    // them.
    if (rect.x1 < mBounds.x1 || rect.z1 < mBounds.z1 || rect.x2 > mBounds.x2 || rect.z2 > mBounds.z2)
    {
        VQMRect<int> united;
        united.UnionRect(mBounds, rect);
        Rebound(united);
    }
    for (int x = rect.x1; x <= rect.x2; ++x)
        for (int z = rect.z1; z <= rect.z2; ++z)
            mCellMap.SetValue(uint32(x - mBounds.x1), uint32(z - mBounds.z1), include);
}

void VQMCellRegion<int>::Rebound(const VQMRect<int>& bounds)
{
    cJXCellMap<bool> map = EmptyMapFor(bounds);
    for (int x = mBounds.x1; x <= mBounds.x2; ++x)
        for (int z = mBounds.z1; z <= mBounds.z2; ++z)
            if (IsCellIncluded(x, z))
                map.SetValue(uint32(x - bounds.x1), uint32(z - bounds.z1), true);
    // Replaced only after the copy, since IsCellIncluded above still reads the old bounds and map.
    mBounds = bounds;
    mCellMap = map;
}
