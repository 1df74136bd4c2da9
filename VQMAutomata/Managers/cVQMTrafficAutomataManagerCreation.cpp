/*
 * Picks a random point on the transport network where an automaton of a given group can start. The
 * group decides which networks qualify, and the centre is widened to the whole lot standing there.
 * The network map then lists the pieces between the two radii, and one of them, drawn at random,
 * supplies the point. Requests flagged as off the network go to the base manager instead.
 */
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kCreationCellMetres = 16.0f;

// The networks an automaton of the group may start on.
struct GroupNetworks
{
    uint32 groups[2];
    uint32 networkMask;
};
constexpr GroupNetworks kTrainNetworks[] = {
    {{0x4208, 0x4217}, 0x80},  // subway
    {{0x422C, 0x422D}, 0x100}, // light rail
    {{0x422E, 0x422F}, 0x200}, // monorail
};
constexpr uint32 kRailNetworkMask = 0x2;
// Road, street, avenue, one-way road and dirt road.
constexpr uint32 kRoadNetworkMask = 0xC49;

int CreationCellOfMetres(float metres)
{
    // Floor rather than a plain cast, which rounds toward zero: -1 metre belongs to cell -1, not
    // cell 0.
    return int(std::floor(metres / kCreationCellMetres));
}

// The lot's cells at the point, else the point's cell alone.
VQMRect<int> CreationArea(const cQ3DVector3& centre)
{
    const int x = CreationCellOfMetres(centre.x);
    const int z = CreationCellOfMetres(centre.z);
    // Starts as the single cell of the point and stays so when there is no city, lot manager or
    // lot.
    VQMRect<int> cells{x, z, x, z};
    cIVQMCity* city = WL::City();
    cIVQMLotManager* lots = city ? city->GetLotManager() : nullptr;
    if (cIVQMLot* lot = lots ? lots->GetLot(x, z, false) : nullptr)
        lot->GetBoundingRect(cells);
    return cells;
}
} // namespace

uint32 cVQMTrafficAutomataManager::NetworkMaskForGroup(uint32 group) const
{
    // Special train groups are matched first, since they are train groups too and would otherwise
    // get the rail mask. So 0x4208 gives 0x80, 0x4201 gives 0x2, and a group that is no train
    // gives the road mask.
    for (const GroupNetworks& kind : kTrainNetworks)
        for (uint32 listed : kind.groups)
            if (listed == group)
                return kind.networkMask;
    return IsTrainGroup(group) ? kRailNetworkMask : kRoadNetworkMask;
}

bool cVQMTrafficAutomataManager::GetRandomCreationPoint(uint32 group, const cQ3DVector3& centre,
                                                        float minRadius, float maxRadius, cQ3DVector3& point,
                                                        uint32 flags, const cQ3DVector3* unused)
{
    // Either flag is enough to leave the network search out.
    if (flags & kCreationOffNetworkFlags)
        return cVQMAutomataManager::GetRandomCreationPoint(group, centre, minRadius, maxRadius, point, flags,
                                                           unused);
    if (!CanCreateGroup(group) || !mpTrafficNetworkMap)
        return false;
    float outer = maxRadius;
    if (cIVQMCity* city = WL::City())
        outer = std::min(outer, city->SizeX());
    // Applied after the city's limit, so the minimum wins a conflict: a maximum of 5000, a city
    // size of 1024 and a minimum of 2000 give 2000.
    if (outer < minRadius)
        outer = minRadius;
    cIVQMTrafficNetworkMap::PieceList pieces;
    // Radii are passed in whole cells, fractions dropped: 100 metres become 6 cells.
    if (!mpTrafficNetworkMap->GetSurroundingRoads(
            pieces, CreationArea(centre), int(outer / kCreationCellMetres),
            int(minRadius / kCreationCellMetres), NetworkMaskForGroup(group)) ||
        pieces.empty())
        return false;
    // The list is known not to be empty here, so there is at least one index to draw.
    cIVQMNetworkOccupant* piece = pieces[mRandom.RandomUint32Uniform(uint32(pieces.size()))];
    cIVQMOccupant* occupant = piece ? piece->AsOccupant() : nullptr;
    if (!occupant)
        return false;
    float position[3];
    occupant->GetPosition(position);
    // Snaps to the middle of the piece's cell: 37 metres lies in cell 2, giving 40. The altitude
    // is read last because it depends on the new x and z.
    point.x = (float(CreationCellOfMetres(position[0])) + 0.5f) * kCreationCellMetres;
    point.z = (float(CreationCellOfMetres(position[2])) + 0.5f) * kCreationCellMetres;
    point.y = piece->GetAltitude(point.x, point.z);
    return true;
}
