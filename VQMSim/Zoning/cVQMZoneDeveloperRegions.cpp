/*
 * Works out which cells of a region can take new lots and splits them into connected pieces.
 * SubdivideTheZone filters the region through CreateParcellizableRegion, peels off one connected
 * group at a time with ExtractConnectedCells, and trims each with CompressRegion. The filter is
 * not a pure query, since it deletes lots that do not suit mZoneType, so that member and
 * mbCommitMode must be set beforehand.
 */
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// Breadth-first neighbours in this order: east, south, west, north.
constexpr int kRegionFillStepX[4] = {1, 0, -1, 0};
constexpr int kRegionFillStepZ[4] = {0, 1, 0, -1};

void IncludeZoningRegionCell(VQMCellRegion<int>& region, int x, int z, bool include)
{
    region.SetRectInclusion({x, z, x, z}, include);
}

bool IsZoningLotZoneOfHomesOrShops(int zone)
{
    return zone >= 1 && zone <= 6;
}
} // namespace

// The result keeps the bounds of the input, with unusable cells left clear. A lot that suits the
// zone stays and its cells drop out; any other lot found is deleted and its cell becomes
// available.
std::unique_ptr<VQMCellRegion<int>>
cVQMZoneDeveloper::CreateParcellizableRegion(const VQMCellRegion<int>& region)
{
    const VQMRect<int>& b = region.Bounds();
    auto parcellizable = std::make_unique<VQMCellRegion<int>>(b);
    for (int x = b.x1; x <= b.x2; ++x)
    {
        for (int z = b.z1; z <= b.z2; ++z)
        {
            if (!region.IsCellIncluded(x, z))
                continue;
            // Water is ruled out for every zone type, a surface network only when the type is not
            // 0.
            if ((mZoneType != 0 && GetNetwork(x, z, kSurfaceNetworkMask)) || IsCellWater(x, z))
                continue;
            if (mbCommitMode || DoesCellHaveLot(x, z))
            {
                if (cIVQMLot* lot = GetLot(x, z, false))
                {
                    if (LotSuitsZone(lot))
                        continue;
                    DeleteLot(lot);
                }
            }
            IncludeZoningRegionCell(*parcellizable, x, z, true);
        }
    }
    return parcellizable;
}

// A configuration decides alone. Without one, both zone types must lie in 1 to 6: a lot of type 5
// suits zone 2, a lot of type 7 does not.
bool cVQMZoneDeveloper::LotSuitsZone(cIVQMLot* lot) const
{
    if (cIVQMLotConfiguration* configuration = lot->GetLotConfiguration())
        return configuration->IsCompatibleWithZoneType(mZoneType);
    return IsZoningLotZoneOfHomesOrShops(mZoneType) && IsZoningLotZoneOfHomesOrShops(lot->GetZoneType());
}

void cVQMZoneDeveloper::CompressRegion(std::unique_ptr<VQMCellRegion<int>>& region)
{
    const VQMRect<int> b = region->Bounds();
    // Starts inside out so that the first set cell fixes all four sides. With x bounds 3 to 6 it
    // begins at x1 = 7 and x2 = 2, and x1 > x2 afterwards means no cell was set.
    VQMRect<int> box{b.x2 + 1, b.z2 + 1, b.x1 - 1, b.z1 - 1};
    for (int x = b.x1; x <= b.x2; ++x)
    {
        for (int z = b.z1; z <= b.z2; ++z)
        {
            if (!region->IsCellIncluded(x, z))
                continue;
            box = {std::min(box.x1, x), std::min(box.z1, z), std::max(box.x2, x), std::max(box.z2, z)};
        }
    }
    if (box.x1 > box.x2)
    {
        // Nothing set: one clear cell where the region began.
        if (b.x1 != b.x2 || b.z1 != b.z2)
            region = std::make_unique<VQMCellRegion<int>>(VQMRect<int>{b.x1, b.z1, b.x1, b.z1});
        return;
    }
    if (box.x1 == b.x1 && box.z1 == b.z1 && box.x2 == b.x2 && box.z2 == b.z2)
        return;
    auto compressed = std::make_unique<VQMCellRegion<int>>(box);
    for (int x = box.x1; x <= box.x2; ++x)
        for (int z = box.z1; z <= box.z2; ++z)
            if (region->IsCellIncluded(x, z))
                IncludeZoningRegionCell(*compressed, x, z, true);
    region = std::move(compressed);
}

void cVQMZoneDeveloper::SubdivideTheZone(const VQMCellRegion<int>& work,
                                         std::vector<std::unique_ptr<VQMCellRegion<int>>>& pieces)
{
    // Cells the automatic streets took drop out here.
    std::unique_ptr<VQMCellRegion<int>> again = CreateParcellizableRegion(work);
    const VQMRect<int> b = again->Bounds();
    const size_t before = pieces.size();
    // Extraction clears the cells it takes from the filtered region, so the scan meets each
    // connected group once.
    for (int x = b.x1; x <= b.x2; ++x)
        for (int z = b.z1; z <= b.z2; ++z)
        {
            if (!again->IsCellIncluded(x, z))
                continue;
            // A piece is examined over its own rectangle, so its lots see the
            // streets that split it off.
            pieces.push_back(ExtractConnectedCells(*again, x, z));
            CompressRegion(pieces.back());
        }
    // With no usable cell the empty region itself is handed over, so the caller gains at least one
    // piece.
    if (pieces.size() == before)
        pieces.push_back(std::move(again));
}

// Moves the group around (x, z) out of the source, which is changed in place. Only the four side
// neighbours join, so cells touching at a corner end up in separate groups. A start outside the
// bounds returns an empty region and leaves the source as it was.
std::unique_ptr<VQMCellRegion<int>> cVQMZoneDeveloper::ExtractConnectedCells(VQMCellRegion<int>& source,
                                                                             int x, int z)
{
    const VQMRect<int> b = source.Bounds();
    auto connected = std::make_unique<VQMCellRegion<int>>(b);
    if (x < b.x1 || x > b.x2 || z < b.z1 || z > b.z2)
        return connected;
    // The fill follows cells in the same state as the start, so it can gather clear cells as well
    // as set ones.
    const bool state = source.IsCellIncluded(x, z);
    // A reached cell is flipped at once, so it is never reached again.
    std::deque<std::pair<int, int>> reached{{x, z}};
    IncludeZoningRegionCell(source, x, z, !state);
    while (!reached.empty())
    {
        const auto [cx, cz] = reached.front();
        reached.pop_front();
        IncludeZoningRegionCell(*connected, cx, cz, true);
        for (int step = 0; step < 4; ++step)
        {
            const int nx = cx + kRegionFillStepX[step];
            const int nz = cz + kRegionFillStepZ[step];
            if (nx < b.x1 || nx > b.x2 || nz < b.z1 || nz > b.z2 || source.IsCellIncluded(nx, nz) != state)
                continue;
            IncludeZoningRegionCell(source, nx, nz, !state);
            reached.emplace_back(nx, nz);
        }
    }
    return connected;
}
