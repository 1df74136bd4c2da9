/*
 * Weighs what lies along the four sides of the work region and chooses from it the side that lots
 * face and the side that is swept. ExamineBoundaries resets the weights and conditions, has
 * ExamineCell add to them for the cells just outside each side, and only then compares the totals.
 * Sides are numbered 0 for lower z, 1 for higher x, 2 for higher z and 3 for lower x, so sides of
 * equal parity lie opposite each other.
 */
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

namespace
{
// Pieces beside a region and what they make of that side: blocking
// (highway, light rail, rail) or serving roads, by weight.
constexpr uint32 kBoundaryHighwayOrLightRailMask = 0x104;
constexpr uint32 kBoundaryStreetOrDirtRoadMask = 0x808;
constexpr uint32 kBoundaryRoadOrOneWayRoadMask = 0x401;
constexpr uint32 kBoundaryAvenueMask = 0x40;
constexpr uint32 kBoundaryRailMask = 0x2;
constexpr int32 kBoundaryBlockedWeight = 5;
constexpr int32 kBoundaryStreetWeight = 30;
constexpr int32 kBoundaryRoadWeight = 100;
constexpr int32 kBoundaryAvenueWeight = 400;
constexpr int32 kBoundaryOpenWeight = 1;

bool IsBoundaryLightResidentialZone(int32 zone)
{
    return zone == 1 || zone == 2;
}
} // namespace

void cVQMZoneDeveloper::ExamineBoundaries()
{
    if (!mpWorkRegion)
        return;
    const VQMRect<int> r = mpWorkRegion->Bounds();
    const int lastX = TableColumns() - 1;
    const int lastZ = TableRows() - 1;
    // The totals are members that ExamineCell adds to, so they must be cleared for each region.
    // Without automatic streets a side starts as a road and can't become open, so it never earns
    // the open weight.
    for (int side = 0; side < 4; ++side)
    {
        mSideWeights[side] = 0;
        mSideConditions[side] = mbAutoStreets ? kBoundaryOpen : kBoundaryRoad;
    }
    // At the city's edge a side looks at its own edge cells.
    for (int x = r.x1; x <= r.x2; ++x)
    {
        // Only region cells that touch the bounding rectangle count; where an irregular region
        // falls short of it, the neighbour is not examined.
        if (mpWorkRegion->IsCellIncluded(x, r.z1))
            ExamineCell(x, r.z1 == 0 ? 0 : r.z1 - 1, 0);
        if (mpWorkRegion->IsCellIncluded(x, r.z2))
            ExamineCell(x, r.z2 == lastZ ? r.z2 : r.z2 + 1, 2);
    }
    for (int z = r.z1; z <= r.z2; ++z)
    {
        if (mpWorkRegion->IsCellIncluded(r.x1, z))
            ExamineCell(r.x1 == 0 ? 0 : r.x1 - 1, z, 3);
        if (mpWorkRegion->IsCellIncluded(r.x2, z))
            ExamineCell(r.x2 == lastX ? r.x2 : r.x2 + 1, z, 1);
    }

    // The strict comparison lets the lower side number win a tie. Three street cells on side 0
    // give 90 and one road cell on side 1 gives 100, so side 1 becomes primary.
    int primary = 0;
    for (int side = 1; side < 4; ++side)
        if (mSideWeights[side] > mSideWeights[primary])
            primary = side;
    // The secondary side is the heavier one on the other axis. Ties go to side 2 or side 3, the
    // opposite of the rule for the primary.
    const int secondary = primary % 2 == 1 ? (mSideWeights[0] <= mSideWeights[2] ? 2 : 0)
                                           : (mSideWeights[1] <= mSideWeights[3] ? 3 : 1);
    // Light residential blocks of some size turn their lots to the side
    // streets, so that the long side of a block faces the main road.
    bool swapped =
        mbAutoStreets && IsBoundaryLightResidentialZone(mZoneType) && r.x2 - r.x1 >= 2 && r.z2 - r.z1 >= 2;
    // Inversion is applied last, so it also turns round the choice made for light residential
    // blocks. The bounds are inclusive, so the size test above asks for at least three cells each
    // way.
    if (mbInvertOrientation)
        swapped = !swapped;
    mbCrossAtMiddle = !swapped;
    mFacingSide = swapped ? secondary : primary;
    mSweepSide = swapped ? primary : secondary;
}

void cVQMZoneDeveloper::ExamineCell(int x, int z, int side)
{
    int32& condition = mSideConditions[side];
    int32& weight = mSideWeights[side];
    // Serving turns a condition up to open into a road but leaves a higher one as it is, while
    // blocking overwrites whatever was there. The weight grows in both cases.
    const auto serve = [&condition, &weight](int32 gain)
    {
        if (condition <= kBoundaryOpen)
            condition = kBoundaryRoad;
        weight += gain;
    };
    const auto block = [&condition, &weight]
    {
        condition = kBoundaryBlocked;
        weight += kBoundaryBlockedWeight;
    };
    // The order of these tests settles pieces that carry several networks: one with both a highway
    // and a road flag blocks the side. A cell with a piece is not checked for lots, water or
    // occupants.
    if (cIVQMNetworkOccupant* piece = GetNetwork(x, z, kSurfaceNetworkMask))
    {
        if (piece->HasAnyNetworkFlag(kBoundaryHighwayOrLightRailMask))
            block();
        else if (piece->HasAnyNetworkFlag(kBoundaryStreetOrDirtRoadMask))
            serve(kBoundaryStreetWeight);
        else if (piece->HasAnyNetworkFlag(kBoundaryRoadOrOneWayRoadMask))
            serve(kBoundaryRoadWeight);
        else if (piece->HasAnyNetworkFlag(kBoundaryAvenueMask))
            serve(kBoundaryAvenueWeight);
        else if (piece->HasAnyNetworkFlag(kBoundaryRailMask))
            block();
    }
    else if (DoesCellHaveLot(x, z) || IsCellWater(x, z))
    {
        block();
    }
    else if (mpOccupantManager)
    {
        const int cell[2] = {x, z};
        // Each building or pole found adds the blocked weight again, so a cell with two of them
        // adds 10.
        for (const uint32 type : {cIVQMOccupant::kTypeBuilding, cIVQMOccupant::kTypePowerPole})
        {
            ilist<cIVQMOccupant*> occupants;
            mpOccupantManager->GetOccupantsByStandardCityCells(occupants, cell, cell, type, 0xFFFFFFFF);
            for (size_t blocker = 0; blocker < occupants.size(); ++blocker)
                block();
            mpOccupantManager->ReleaseOccupantList(occupants);
        }
    }
    // This is read after the cell has had its effect, so a cell that served or blocked gets no
    // open weight, nor do later cells of that side.
    if (condition == kBoundaryOpen)
        weight += kBoundaryOpenWeight;
}
