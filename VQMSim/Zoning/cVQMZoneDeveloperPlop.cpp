/*
 * Decides whether a lot configuration can stand on a given rectangle with a given facing, and
 * answers with a result code. CanCreatePloppedLot goes from the configuration's land and water
 * constraints to the slope, then to each cell, and last to the cells its network connections lead
 * out to. The configuration's objects are first turned by the facing into city cells; a surface
 * network piece already inside the rectangle is then accepted only where a connection of the same
 * type and fitting edges falls on it. No lot is created here.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/Water/cITRNSurfaceWater.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/VQMLotConfigurationCells.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// A water constraint whose first ID is this needs open water beyond it.
constexpr uint32 kPlopNavigableWaterBand = 1;
constexpr int kPlopBandCells = 2;
constexpr uint32 kPlopNetworkTypeCount = 13;
constexpr uint32 kPlopNetworkTypeFlags = 0x1FFF;
constexpr int32 kPloppedBuildingZone = 15;
constexpr int32 kFirstSpecialZone = 10;
constexpr int32 kLastSpecialZone = 14;
// Cell edges of network pieces: 0 west, 1 north, 2 east, 3 south.
constexpr int kEdgeOffsetX[4] = {-1, 0, 1, 0};
constexpr int kEdgeOffsetZ[4] = {0, -1, 0, 1};
// Lot sides: 0 north, 1 east, 2 south, 3 west.
constexpr int kPlopSideOffsetX[4] = {0, 1, 0, -1};
// Side 0 is north while edge 0 is west, so these tables cannot stand in for the edge tables above.
constexpr int kPlopSideOffsetZ[4] = {-1, 0, 1, 0};

uint32 FlagForNetworkType(uint32 type)
{
    return type < kPlopNetworkTypeCount ? 1u << type : 0;
}

bool IsSurfaceNetworkType(uint32 type)
{
    return (FlagForNetworkType(type) & cVQMZoneDeveloper::kSurfaceNetworkMask) != 0;
}

uint32 RotateLeft(uint32 word, int bits)
{
    bits &= 31;
    // A count of 0 is answered apart because shifting a 32-bit word by 32 is undefined.
    return bits == 0 ? word : (word << bits) | (word >> (32 - bits));
}

// 0x0F in the bytes of an edge word that name an edge type.
uint32 EdgeByteMask(uint32 word)
{
    // Adding 0x0F carries into bit 4 of a byte for any value from 1 to 16, and the multiplication
    // spreads that bit into 0x0F. The word 0x02000100 gives 0x0F000F00.
    return (((word + 0x0F0F0F0Fu) >> 4) & 0x01010101u) * 15u;
}

std::pair<int, int> ConfigurationSize(cIVQMLotConfiguration* configuration)
{
    uint32 sx = 0, sz = 0;
    configuration->GetSize(sx, sz);
    return {int(sx), int(sz)};
}
} // namespace

// A network connection of the configuration, placed on the city.
struct cVQMZoneDeveloper::tPloppedConnection
{
    int x = 0;
    int z = 0;
    uint32 type = 0;
    uint32 edges1 = 0;
    uint32 edges2 = 0;
};

std::vector<cVQMZoneDeveloper::tPloppedConnection>
cVQMZoneDeveloper::DecodeNetworkConnections(cIVQMLotConfiguration* configuration, const VQMRect<int>& rect,
                                            int facing) const
{
    std::vector<tPloppedConnection> connections;
    const auto [sx, sz] = ConfigurationSize(configuration);
    for (const cVQMLotConfigurationObject& object : configuration->GetLotConfigurationObjectArray())
    {
        // Type and both edge words, or the object cannot be placed.
        if (object.mKind != cVQMLotConfigurationObject::kNetworkNode || object.mIDs.size() < 3)
            continue;
        const int cx = VQMLotConfigurationCells::CellOf((object.mMin[0] + object.mMax[0]) * 0.5f);
        const int cz = VQMLotConfigurationCells::CellOf((object.mMin[1] + object.mMax[1]) * 0.5f);
        const auto [x, z] = VQMLotConfigurationCells::TurnCell(cx, cz, sx, sz, facing, rect);
        // Each edge has one byte, so a rotation by 8 bits is a quarter turn: west moves to north,
        // north to east.
        const int turn = 8 * ((facing + object.mOrientation) % 4);
        connections.push_back(
            {x, z, object.mIDs[0], RotateLeft(object.mIDs[1], turn), RotateLeft(object.mIDs[2], turn)});
    }
    return connections;
}

int cVQMZoneDeveloper::CanCreatePloppedLot(VQMRect<int> rect, int facing,
                                           cIVQMLotConfiguration* configuration)
{
    if (!configuration)
        return kOutsideCity;
    const bool water = configuration->IsCompatibleWithWater();
    if (water)
    {
        // Constraints are looked at only for a configuration that goes with water; for others
        // CheckPloppedCell refuses each wet cell.
        const int terrain = CheckLotTerrainConstraints(rect, facing, configuration);
        if (terrain != kLotCanBeCreated)
            return terrain;
    }
    if (mpLotDeveloper && mpLotDeveloper->GetAreaSlope(rect, water) > configuration->GetMaximumSlope())
        return kTooSteep;
    const std::vector<tPloppedConnection> connections = DecodeNetworkConnections(configuration, rect, facing);
    int result = kLotCanBeCreated;
    // As in CanCreateLot, the lowest code wins, so one refused cell decides for the whole
    // rectangle.
    for (int x = rect.x1; x <= rect.x2; ++x)
        for (int z = rect.z1; z <= rect.z2; ++z)
            result = std::min(result, CheckPloppedCell(x, z, water, connections));
    if (result != kLotCanBeCreated)
        return result;
    return CheckConnectionNeighbours(connections, rect);
}

int cVQMZoneDeveloper::CheckPloppedCell(int x, int z, bool water,
                                        const std::vector<tPloppedConnection>& connections)
{
    if (!CellIsInCity(x, z))
        return kOutsideCity;
    if (!water && IsCellWater(x, z))
        return kWater;
    cIVQMNetworkOccupant* piece = GetNetwork(x, z, kSurfaceNetworkMask);
    if (!piece)
    {
        // Without a surface network piece the zone alone decides: 15 and 10 to 14 are refused,
        // each with its own code, and other values pass. The lot table is not asked.
        const int32 zone = mpZoneManager ? mpZoneManager->GetZoneType(x, z) : 0;
        if (zone == kPloppedBuildingZone)
            return kNetworkInTheWay;
        return zone >= kFirstSpecialZone && zone <= kLastSpecialZone ? kLotAlreadyThere : kLotCanBeCreated;
    }
    if (piece->HasAnyNetworkFlag(kLotConnectionNodeFlag))
        return kNetworkInTheWay;
    int code = kNetworkInTheWay;
    for (const tPloppedConnection& connection : connections)
    {
        if (connection.x != x || connection.z != z)
            continue;
        // The piece must carry this type and no other of the 13; one that carries two types is
        // refused.
        if ((piece->GetNetworkFlag() & kPlopNetworkTypeFlags) != FlagForNetworkType(connection.type))
            break;
        const uint32 existing = piece->GetEdgeTypesFlag(cIVQMNetworkOccupant::eNetworkType(connection.type));
        // The first test wants the piece to match on each edge that edges1 names, the second wants
        // each edge the piece has to match edges2. With edges1 0x00000002 and edges2 0x00020002, a
        // piece of 0x00020002 fits, while 0x00000202 fails the second test on its north edge.
        if (((existing ^ connection.edges1) & EdgeByteMask(connection.edges1)) == 0 &&
            ((existing ^ connection.edges2) & EdgeByteMask(existing)) == 0)
            code = kLotCanBeCreated;
    }
    return code;
}

int cVQMZoneDeveloper::CheckConnectionNeighbours(const std::vector<tPloppedConnection>& connections,
                                                 const VQMRect<int>& rect)
{
    int result = kLotCanBeCreated;
    for (const tPloppedConnection& connection : connections)
    {
        // Beside a surface connection any surface network is looked at, beside others only their
        // own type.
        const uint32 mask =
            IsSurfaceNetworkType(connection.type) ? kSurfaceNetworkMask : FlagForNetworkType(connection.type);
        for (int edge = 0; edge < 4; ++edge)
        {
            const int x = connection.x + kEdgeOffsetX[edge];
            const int z = connection.z + kEdgeOffsetZ[edge];
            const bool inRect = x >= rect.x1 && x <= rect.x2 && z >= rect.z1 && z <= rect.z2;
            // Just the edges that lead out of the rectangle matter; inside it CheckPloppedCell has
            // judged the cells, and a neighbour outside the city cannot refuse.
            if (((connection.edges2 >> (8 * edge)) & 0xFF) == 0 || !CellIsInCity(x, z) || inRect)
                continue;
            cIVQMNetworkOccupant* piece = GetNetwork(x, z, mask);
            if (piece && piece->HasAnyNetworkFlag(kRefusingNeighbourFlags))
            {
                result = std::min(result, int(kNetworkInTheWay));
                break;
            }
        }
    }
    return result;
}

int cVQMZoneDeveloper::CheckLotTerrainConstraints(const VQMRect<int>& rect, int facing,
                                                  cIVQMLotConfiguration* configuration)
{
    const auto [sx, sz] = ConfigurationSize(configuration);
    bool landFails = false;
    bool waterFails = false;
    for (const cVQMLotConfigurationObject& object : configuration->GetLotConfigurationObjectArray())
    {
        if (object.mKind != cVQMLotConfigurationObject::kLandConstraint &&
            object.mKind != cVQMLotConfigurationObject::kWaterConstraint)
            continue;
        const VQMRect<int> area = VQMLotConfigurationCells::ObjectArea(object, sx, sz, facing, rect);
        if (object.mKind == cVQMLotConfigurationObject::kLandConstraint)
            landFails = landFails || AreaHasWater(area);
        else
            waterFails = waterFails || !WaterConstraintHolds(object, area, facing);
    }
    // All objects are gone through before answering, so a failed land constraint is reported ahead
    // of a failed water one whatever their order.
    if (landFails)
        return kLandConstraintFails;
    return waterFails ? kWaterConstraintFails : kLotCanBeCreated;
}

// Cells outside the city are passed over here, while WaterConstraintHolds fails on them.
bool cVQMZoneDeveloper::AreaHasWater(const VQMRect<int>& area) const
{
    for (int x = area.x1; x <= area.x2; ++x)
        for (int z = area.z1; z <= area.z2; ++z)
            if (CellIsInCity(x, z) && IsCellWater(x, z))
                return true;
    return false;
}

bool cVQMZoneDeveloper::WaterConstraintHolds(const cVQMLotConfigurationObject& object,
                                             const VQMRect<int>& area, int facing) const
{
    for (int x = area.x1; x <= area.x2; ++x)
    {
        for (int z = area.z1; z <= area.z2; ++z)
        {
            // A shore cell with both water and land does not do, and without terrain the
            // constraint fails.
            if (!CellIsInCity(x, z) || !mpTerrain || !mpTerrain->CellHasWater(uint32(x), uint32(z)) ||
                mpTerrain->CellHasLand(uint32(x), uint32(z)))
                return false;
        }
    }
    if (object.mIDs.empty() || object.mIDs[0] != kPlopNavigableWaterBand)
        return true;
    // Adding 2 picks the side opposite the turned orientation: with orientation and facing both 0
    // the band lies to the south.
    const int side = (object.mOrientation + facing + 2) % 4;
    cITRNSurfaceWater* water = WL::spSurfaceWater;
    for (int step = 1; step <= kPlopBandCells; ++step)
    {
        // The band runs along the area's extent, one row or column per step.
        const int dx = kPlopSideOffsetX[side], dz = kPlopSideOffsetZ[side];
        // For side 1 and an area of x 3 to 4, z 2 to 5, the lines are x = 5 and x = 6, each over z
        // 2 to 5.
        const VQMRect<int> line{dx == 0 ? area.x1 : (dx < 0 ? area.x1 - step : area.x2 + step),
                                dz == 0 ? area.z1 : (dz < 0 ? area.z1 - step : area.z2 + step),
                                dx == 0 ? area.x2 : (dx < 0 ? area.x1 - step : area.x2 + step),
                                dz == 0 ? area.z2 : (dz < 0 ? area.z1 - step : area.z2 + step)};
        for (int x = line.x1; x <= line.x2; ++x)
            for (int z = line.z1; z <= line.z2; ++z)
                if (!CellIsInCity(x, z) || !water || !water->IsNavigable(x, z, 0, nullptr))
                    return false;
    }
    return true;
}
