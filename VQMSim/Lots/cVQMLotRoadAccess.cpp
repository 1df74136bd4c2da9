// Whether a lot reaches a road: beside its edges, through neighbouring lots
// of the same purpose, or for ferry terminals beside their docks.
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Lots/cVQMLot.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <vector>

namespace
{
// Road, street, avenue and one-way road.
constexpr uint32 kRoadLikeNetworks = 0x449;
// Network pieces that cannot be driven from a dock.
constexpr uint32 kNetworkFlagNoDockAccess = 0x200000;
// Occupant group that sends CalculateRoadAccess to the dock test instead of the edge test.
constexpr uint32 kFerryTerminalGroup = 0x1304;
// Both ferry terminal prop types, 0x2C520000 and 0x2C530000, once bit 16 is
// set.
constexpr uint32 kFerryDockPropType = 0x2C530000;
constexpr uint32 kFerryDockPropTypeBit = 0x10000;
// Zones 1 to this one count a road only at the edge the lot faces; any other zone type may use all
// four edges.
constexpr int kLastZonedFacingZone = 6;
constexpr int kSideMasks[4] = {1, 2, 4, 8};

// The occupants of a type on a rectangle of city cells, given back on
// destruction.
class cLotCellOccupants
{
public:
    // Without an occupant manager the list stays empty, so callers simply find nothing. The
    // manager is kept so that the list goes back to the one that filled it.
    cLotCellOccupants(const VQMRect<int>& cells, uint32 type) : mpManager(WL::OccupantManager())
    {
        const int min[2] = {cells.x1, cells.z1};
        const int max[2] = {cells.x2, cells.z2};
        if (mpManager)
            mpManager->GetOccupantsByStandardCityCells(mOccupants, min, max, type, 0xFFFFFFFF);
    }
    ~cLotCellOccupants()
    {
        if (mpManager)
            mpManager->ReleaseOccupantList(mOccupants);
    }
    // Copying is barred because two holders of one list would each release its occupants.
    cLotCellOccupants(const cLotCellOccupants&) = delete;
    cLotCellOccupants& operator=(const cLotCellOccupants&) = delete;

    const ilist<cIVQMOccupant*>& List() const { return mOccupants; }

private:
    cIVQMOccupantManager* mpManager;
    ilist<cIVQMOccupant*> mOccupants;
};

// The result is null when the object lacks the interface, so callers must test it. The object
// itself must not be null.
template <class tFace> cJXAutoRefCount<tFace> FaceOf(cIHBUnknown* object)
{
    cJXAutoRefCount<tFace> face;
    object->QueryInterface(tFace::kIID, face.AsPPVoidParam());
    return face;
}

// One matching bit of the mask is enough, and a null piece, from a failed FaceOf, counts as no
// road.
bool IsRoadPiece(cIVQMNetworkOccupant* piece)
{
    return piece && piece->HasAnyNetworkFlag(kRoadLikeNetworks);
}

// Looks at the four cells sharing a side with the cell the dock stands in, not at diagonals. A
// dock in cell (10, 20) checks (9, 20), (10, 19), (11, 20) and (10, 21).
bool DockReachesRoad(cIVQMOccupant* dock)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    const cIVQMCity* city = WL::City();
    if (!map || !city)
        return false;
    float position[3];
    dock->GetPosition(position);
    int x = 0;
    int z = 0;
    city->PositionToCell(position[0], position[2], x, z);
    constexpr int kNeighbours[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    bool reached = false;
    for (const auto& step : kNeighbours)
    {
        cIVQMNetworkOccupant* piece =
            map->FindNetworkOccupant(x + step[0], z + step[1], kRoadLikeNetworks, true);
        if (piece && !piece->HasNetworkFlag(kNetworkFlagNoDockAccess))
            reached = true;
    }
    return reached;
}
} // namespace

// One connected destination in either of the two counts is enough; without a traffic simulator the
// answer is no.
bool cVQMLot::HasJobAccess()
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    return traffic && (traffic->GetConnectedDestinationCount(this, 0) != 0 ||
                       traffic->GetConnectedDestinationCount(this, 1) != 0);
}

bool cVQMLot::CalculateRoadAccess()
{
    cIVQMBuildingOccupant* building = GetBuilding();
    if (building && building->AsOccupant()->IsOccupantGroup(kFerryTerminalGroup))
        return CalculateFerryTerminalRoadAccess();
    bool access = false;
    // A zoned lot of type 3 facing 2 tests edge 2 alone, and a road along another edge does not
    // help it. A facing of 4 or more gives no access.
    if (mZoneType >= 1 && mZoneType <= kLastZonedFacingZone)
        access = mFacing < 4 && CalculateFacingEdgeRoadAccess(mFacing);
    else
    {
        for (int edge = 0; edge < 4 && !access; ++edge)
            access = CalculateFacingEdgeRoadAccess(edge);
    }
    // Key 0 holds plain road access; the other keys of the map hold organic access by purpose.
    mRoadAccess[0] = access;
    return access;
}

// Edge 0 to 3 becomes the side mask 1, 2, 4 or 8, so edge 2 asks for mask 4. The first road piece
// in the cells beyond that edge settles it.
bool cVQMLot::CalculateFacingEdgeRoadAccess(int edge) const
{
    cIVQMLotManager* lots = WL::spLotManager;
    VQMRect<int> cells;
    GetBoundingRect(cells);
    VQMRect<int> strip;
    if (!lots || !lots->GetNeighborCellsAtEdgeOfLot(cells, 1 << edge, strip))
        return false;
    cLotCellOccupants pieces(strip, cIVQMOccupant::kTypeNetwork);
    for (cIVQMOccupant* occupant : pieces.List())
    {
        if (IsRoadPiece(FaceOf<cIVQMNetworkOccupant>(occupant)))
            return true;
    }
    return false;
}

// Searches the props on the lot's own cells for docks and leaves the road test to DockReachesRoad.
// With no dock among them the answer stays true.
bool cVQMLot::CalculateFerryTerminalRoadAccess()
{
    VQMRect<int> cells;
    GetBoundingRect(cells);
    cLotCellOccupants props(cells, cIVQMOccupant::kTypeProp);
    bool access = true;
    for (cIVQMOccupant* occupant : props.List())
    {
        cJXAutoRefCount<cIVQMPropOccupant> prop = FaceOf<cIVQMPropOccupant>(occupant);
        if (prop && (prop->GetPropType() | kFerryDockPropTypeBit) == kFerryDockPropType)
            access = DockReachesRoad(occupant);
    }
    return access;
}

// Asks from cheap to dear: plain access, the stored answer for the purpose, then the walk through
// neighbours. Plain access is worked out here if it has not been stored yet.
bool cVQMLot::HasOrganicRoadAccess(PurposeType purpose)
{
    const auto plain = mRoadAccess.find(0);
    if (plain != mRoadAccess.end() ? plain->second : CalculateRoadAccess())
        return true;
    // Purpose 0 must stop here, as ComputeOrganicRoadAccess would write its result over the plain
    // access under key 0.
    if (purpose == 0)
        return false;
    const auto cached = mRoadAccess.find(purpose);
    if (cached != mRoadAccess.end())
        return cached->second;
    return ComputeOrganicRoadAccess(purpose);
}

// Unlike HasOrganicRoadAccess, this ignores the answer stored for the purpose and replaces it,
// which is what a refresh needs.
bool cVQMLot::CalculateOrganicRoadAccess(PurposeType purpose)
{
    if (HasRoadAccess())
        return mRoadAccess[purpose] = true;
    return ComputeOrganicRoadAccess(purpose);
}

// Access spreads from lot to lot by recursion: each neighbour of the same purpose is asked in turn
// and may ask its own neighbours. If lot A asks B and B asks A back, A's stored false answers at
// once; without it the two would call each other without end.
bool cVQMLot::ComputeOrganicRoadAccess(PurposeType purpose)
{
    // Neighbours that ask back meanwhile are told no.
    mRoadAccess[purpose] = false;
    cIVQMLotManager* lots = WL::spLotManager;
    std::list<cJXAutoRefCount<cIVQMLot>> neighbours;
    for (int mask : kSideMasks)
    {
        if (lots)
            lots->GetLotsSurroundingLot(this, neighbours, mask);
    }
    bool access = false;
    for (const cJXAutoRefCount<cIVQMLot>& neighbour : neighbours)
    {
        // One neighbour is enough, and stopping here spares further recursive searches.
        if (NeighbourGivesOrganicAccess(neighbour, purpose))
        {
            access = true;
            break;
        }
    }
    return mRoadAccess[purpose] = access;
}

// The recursive question comes last, so it is put only to neighbours whose state and building
// purpose already fit.
bool cVQMLot::NeighbourGivesOrganicAccess(cIVQMLot* neighbour, PurposeType purpose)
{
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    if (!neighbour || !simulator)
        return false;
    const HabitationState state = neighbour->GetState();
    if (state != kConstructing && state != kOccupied && state != kVacant)
        return false;
    const Profile* profile = simulator->GetBuildingProfilePtr(neighbour->GetBuildingType(true));
    return profile && profile->mPurpose == purpose && neighbour->HasOrganicRoadAccess(purpose);
}

// Plain access is renewed first because organic access builds on it. Only purposes already in the
// map are renewed; others are worked out when first asked for.
void cVQMLot::UpdateRoadAccess()
{
    CalculateRoadAccess();
    // The keys are copied out so that no loop is walking mRoadAccess while
    // CalculateOrganicRoadAccess writes to it.
    std::vector<PurposeType> purposes;
    for (const auto& [purpose, access] : mRoadAccess)
    {
        if (purpose != 0)
            purposes.push_back(purpose);
    }
    for (PurposeType purpose : purposes)
        CalculateOrganicRoadAccess(purpose);
}
