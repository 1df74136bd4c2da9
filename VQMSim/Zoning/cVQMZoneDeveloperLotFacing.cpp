/*
 * Decides which way a new lot faces and refills the ground of a deleted lot with smaller ones.
 * DeleteLotKeepingRemnants notes the old lot's cells, facing and zone, deletes it and passes them
 * on; CreateLotRemnants cuts the ground into strips or single cells, and CreateLotToFaceRoad makes
 * a lot of each. The zone travels in the shared member mZoneType, which is set before the cutting
 * and cleared afterwards.
 */
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Zoning/VQMZoneDeveloperRandom.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

#include <algorithm>
#include <vector>

namespace
{
// Road-like networks a new lot turns to: road, street, avenue, one-way
// road and dirt road.
constexpr uint32 kLotFacingRoadMask = 0xC49;
constexpr int kLotFacingSides = 4;

bool IsIndustrialZone(int32 zone)
{
    return zone >= 7 && zone <= 9;
}

// One line of a remnant cut: cells from the start, one step at a time, in
// the lot's depth direction so that each remnant keeps the old facing.
struct tRemnantLine
{
    int startX;
    int startZ;
    int stepX;
    int stepZ;
    int length;
};

// Width and depth are extents along x and z whatever the facing, so lines for facings 1 and 3 are
// width cells long. Each line starts at the front edge: x 10, z 20, width 2, depth 3 and facing 2
// give starts (10, 22) and (11, 22), both running down to z 20. An unknown facing gives no lines.
std::vector<tRemnantLine> RemnantLines(int x, int z, int width, int depth, int facing)
{
    std::vector<tRemnantLine> lines;
    switch (facing)
    {
    case 0:
        for (int column = x; column < x + width; ++column)
            lines.push_back({column, z, 0, 1, depth});
        break;
    case 2:
        for (int column = x; column < x + width; ++column)
            lines.push_back({column, z + depth - 1, 0, -1, depth});
        break;
    case 1:
        for (int row = z; row < z + depth; ++row)
            lines.push_back({x + width - 1, row, -1, 0, width});
        break;
    case 3:
        for (int row = z; row < z + depth; ++row)
            lines.push_back({x, row, 1, 0, width});
        break;
    default:
        break;
    }
    return lines;
}

// The cells from the first to the last of a run, as a rectangle.
VQMRect<int> RunRect(const tRemnantLine& line, int first, int last)
{
    // Some lines run toward lower coordinates, so the ends have to be sorted. From z 22 with step
    // -1, cells 0 to 1 become z 21 to 22.
    const int ax = line.startX + line.stepX * first, az = line.startZ + line.stepZ * first;
    const int bx = line.startX + line.stepX * last, bz = line.startZ + line.stepZ * last;
    return {std::min(ax, bx), std::min(az, bz), std::max(ax, bx), std::max(az, bz)};
}
} // namespace

int cVQMZoneDeveloper::FacingTowardRoad(const VQMRect<int>& cells, std::vector<int> facings) const
{
    // With no preference the four sides are tried in turn from a random one, for example 3, 0, 1,
    // 2. The list is the method's own copy, so filling it doesn't touch the caller's.
    if (facings.empty())
    {
        const int first = int(ZoneDeveloperRandom().RandomUint32Uniform(kLotFacingSides));
        for (int turn = 0; turn < kLotFacingSides; ++turn)
            facings.push_back((first + turn) % kLotFacingSides);
    }
    for (int facing : facings)
    {
        VQMRect<int> strip;
        // The range test must come before the shift, which is undefined for a negative facing. A
        // facing without a neighbouring strip is passed over.
        if (facing < 0 || facing >= kLotFacingSides ||
            !GetNeighborCellsAtEdgeOfLot(cells, 1 << facing, strip))
            continue;
        // One road cell anywhere along the strip is enough, so the order of the facings decides
        // between several sides with roads.
        for (int x = strip.x1; x <= strip.x2; ++x)
            for (int z = strip.z1; z <= strip.z2; ++z)
                if (ExistsNetworkOfType(x, z, kLotFacingRoadMask))
                    return facing;
    }
    // With no road on any side the first choice stands, so a caller that passes a single facing
    // gets it back either way.
    return facings.front();
}

bool cVQMZoneDeveloper::CreateLotToFaceRoad(int x, int z, int width, int depth,
                                            const std::vector<int>& facings, cIVQMLot*& out)
{
    out = nullptr;
    const int facing = FacingTowardRoad(VQMRect<int>{x, z, x + width - 1, z + depth - 1}, facings);
    return CreateLotIfPossible(x, z, width, depth, facing, out, false, false, nullptr);
}

bool cVQMZoneDeveloper::CreateLotRemnants(int x, int z, int width, int depth, int facing)
{
    bool created = false;
    // The caller's reference to each remnant is not wanted.
    const auto attempt = [this, &created](const VQMRect<int>& cells, const std::vector<int>& facings)
    {
        cIVQMLot* lot = nullptr;
        created = CreateLotToFaceRoad(cells.x1, cells.z1, cells.x2 - cells.x1 + 1, cells.z2 - cells.z1 + 1,
                                      facings, lot);
        if (lot)
            lot->Release();
    };
    // Industrial ground is split into single cells, and the empty list lets each turn to a road of
    // its own. The old facing plays no part.
    if (IsIndustrialZone(mZoneType))
    {
        for (int row = z; row < z + depth; ++row)
            for (int column = x; column < x + width; ++column)
                attempt({column, row, column, row}, {});
        return true;
    }
    for (const tRemnantLine& line : RemnantLines(x, z, width, depth, facing))
    {
        int runStart = -1;
        // The loop goes one step past the end so that a run reaching the last cell is closed too;
        // the length test keeps that step from asking about a cell outside the line. With cells
        // free, free, taken, free, the runs are 0 to 1, closed at step 2, and 3 to 3, closed at
        // step 4.
        for (int step = 0; step <= line.length; ++step)
        {
            const bool free = step < line.length && CanCreateLotOnCell(line.startX + line.stepX * step,
                                                                       line.startZ + line.stepZ * step, false,
                                                                       false) == kLotCanBeCreated;
            if (free && runStart < 0)
                runStart = step;
            else if (!free && runStart >= 0)
            {
                // The run ended one cell back, hence step - 1. Passing only the old facing makes
                // the remnant keep it, road or no road.
                attempt(RunRect(line, runStart, step - 1), {facing});
                runStart = -1;
            }
        }
    }
    return created;
}

bool cVQMZoneDeveloper::IsRCIZone(int32 zone) const
{
    // Without a zone manager no zone counts, so callers that keep remnants only for these zones
    // keep none.
    return mpZoneManager && mpZoneManager->IsRCIZone(zone);
}

void cVQMZoneDeveloper::DeleteLotKeepingRemnants(cIVQMLot* lot, bool remnants)
{
    // Cells, facing and zone are all read before the deletion, after which the lot must not be
    // used.
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    const int facing = lot->GetFacing();
    mZoneType = lot->GetZoneType();
    DeleteLot(lot);
    if (remnants)
        CreateLotRemnants(cells.x1, cells.z1, cells.x2 - cells.x1 + 1, cells.z2 - cells.z1 + 1, facing);
    // Cleared even when no remnants were wanted, so the old lot's zone doesn't leak into later
    // work that reads this member.
    mZoneType = 0;
}
