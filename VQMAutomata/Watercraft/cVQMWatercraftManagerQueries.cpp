/*
 * Answers the manager's questions about boats and water: how boats rank, which one stands near or
 * would be struck, which plan gives way, and where a new boat can start. The boat searches walk
 * mAutomata and pass over whatever is not a cVQMWatercraft. A launch first tries the water in
 * front of the lot's terminal or launch prop, then a spiral search that prefers one body of water.
 * Body number 0 stands for no known body.
 */
#include "VQMAutomata/Helpers/SpiralIterator.h"
#include "VQMAutomata/Models/AutomataOBB.h"
#include "VQMAutomata/Watercraft/VQMWatercraftGeometry.h"
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/Water/cITRNSurfaceWater.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
constexpr int32 kPriorityFerry = 0;
constexpr int32 kPriorityLargeBoat = 1;
constexpr int32 kPriorityMediumBoat = 2;
constexpr int32 kPriorityOther = 3;

// The largest side of the automaton's bounding box.
float ExtentOf(cVQMWatercraft& boat)
{
    cQ3DVector3 low, high;
    boat.GetBoundingBox(&low.x, &high.x);
    const cQ3DVector3 size = high - low;
    return std::max({size.x, size.y, size.z});
}

cIVQMSimGrid<unsigned short>* BodyOfWaterMap()
{
    const cITRNSurfaceWater* water = WL::spSurfaceWater;
    return water ? water->GetBodyOfWaterMap() : nullptr;
}

// Two plans share a cell where both pass it before their last cells.
std::optional<std::pair<size_t, size_t>> FirstSharedCell(const std::vector<cVQMWatercraft::TravelPoint>& a,
                                                         const std::vector<cVQMWatercraft::TravelPoint>& b)
{
    // Adding 1 to the index, not taking 1 from the size, keeps an empty plan from wrapping round.
    // Plans (1,1) (2,1) (3,1) and (2,0) (2,1) (2,2) give the pair 1, 1; a meeting in either plan's
    // last cell gives nothing.
    for (size_t i = 0; i + 1 < a.size(); ++i)
        for (size_t j = 0; j + 1 < b.size(); ++j)
            if (a[i].x == b[j].x && a[i].z == b[j].z)
                return std::pair{i, j};
    return std::nullopt;
}
} // namespace

cVQMWatercraft* cVQMWatercraftManager::AsWatercraft(cIVQMAutomaton* automaton)
{
    return dynamic_cast<cVQMWatercraft*>(automaton);
}

void cVQMWatercraftManager::PushPlainState(cVQMWatercraft& boat, uint32 state, float timeoutMs)
{
    boat.PushState(state, nullptr, timeoutMs, false, 0, 0, nullptr);
}

// Takes null, so a table entry without a boat can be passed as it is. It pushes the fading state
// and leaves the tables' pointers in place.
void cVQMWatercraftManager::RetireBoat(cVQMWatercraft* boat)
{
    if (boat)
        PushPlainState(*boat, cVQMWatercraft::kStateRemoveFading);
}

void cVQMWatercraftManager::KeepBehaviorBelow(cVQMWatercraft& boat)
{
    if (boat.GetState())
        PushPlainState(boat, cVQMWatercraft::kStateInert);
}

int32 cVQMWatercraftManager::BoatPriority(cVQMWatercraft* boat)
{
    if (!boat)
        return kPriorityOther;
    // The ferry groups are tested before the sizes, so a ferry that is also a large boat still
    // ranks 0.
    const uint32 group = boat->GetAutomataGroupID();
    if (group == kGroupCarFerry || group == kGroupFerry)
        return kPriorityFerry;
    if (boat->IsOccupantGroup(cVQMWatercraft::kGroupLargeBoat))
        return kPriorityLargeBoat;
    if (boat->IsOccupantGroup(cVQMWatercraft::kGroupMediumBoat))
        return kPriorityMediumBoat;
    return kPriorityOther;
}

cVQMWatercraft* cVQMWatercraftManager::LookForBoatsAtPosition(const cQ3DVector3& point,
                                                              cVQMWatercraft* except)
{
    for (cIVQMAutomaton* automaton : mAutomata)
    {
        cVQMWatercraft* boat = AsWatercraft(automaton);
        // The reach is twice the radius of the boat found, not of the one excepted: a boat of
        // radius 3 answers for points less than 6 away. The first match in list order is returned,
        // which need not be the nearest.
        if (boat && boat != except && (boat->mPosition - point).GetLength() < 2.0f * boat->GetRadius())
            return boat;
    }
    return nullptr;
}

cVQMWatercraft* cVQMWatercraftManager::CollisionDetection(cVQMWatercraft* boat, const cQ3DVector3& offset,
                                                          float scale)
{
    if (!boat)
        return nullptr;
    const cVQMAutomaton::AutomataOBB box(boat, boat->mPosition + offset, scale);
    const float extent = ExtentOf(*boat);
    for (cIVQMAutomaton* automaton : mAutomata)
    {
        cVQMWatercraft* other = AsWatercraft(automaton);
        if (!other || other == boat)
            continue;
        const float distance = (other->mPosition - boat->mPosition).GetLength();
        // A cheap test ahead of the box test: with largest sides of 4 and 10, a boat 10 or more
        // away is skipped. Offset and scale act on the asking boat's box alone.
        if (std::max(extent, ExtentOf(*other)) <= distance)
            continue;
        if (box.TestForCollision(cVQMAutomaton::AutomataOBB(other, other->mPosition, 1.0f)))
            return other;
    }
    return nullptr;
}

// Of two ferries the one met first leaves; otherwise the boat with the
// higher priority number drops its plan from the shared cell on. A boat
// already leaving takes no further part.
void cVQMWatercraftManager::ResolveCrossingPaths()
{
    const auto leaving = [](cVQMWatercraft* boat)
    { return boat->GetBehavior() == cVQMWatercraft::kStateRemoveFading; };
    for (cIVQMAutomaton* first : mAutomata)
    {
        cVQMWatercraft* a = AsWatercraft(first);
        if (!a || a->mLookahead.empty() || leaving(a))
            continue;
        for (cIVQMAutomaton* second : mAutomata)
        {
            cVQMWatercraft* b = AsWatercraft(second);
            // Tested afresh for each pair, since an earlier pair may have changed a plan or sent a
            // boat away. A plan of one cell has nothing to share, as last cells do not count.
            if (!b || b == a || leaving(b) || a->mLookahead.size() < 2 || b->mLookahead.size() < 2)
                continue;
            const auto shared = FirstSharedCell(a->mLookahead, b->mLookahead);
            if (!shared)
                continue;
            const int32 priorityA = BoatPriority(a);
            const int32 priorityB = BoatPriority(b);
            if (priorityA == kPriorityFerry && priorityB == kPriorityFerry)
            {
                RetireBoat(a);
                break;
            }
            // Ranks of 1 and 0 make a drop its cells; a tie such as 3 and 3 falls to b. Each boat
            // is cut at its own index from the pair.
            if (priorityA > priorityB)
                a->InvalidateLookaheadCell(int(shared->first));
            else
                b->InvalidateLookaheadCell(int(shared->second));
        }
    }
}

uint16 cVQMWatercraftManager::GetLotBodyOfWater(cIVQMLot* lot)
{
    cIVQMSimGrid<unsigned short>* bodies = BodyOfWaterMap();
    if (!lot || !bodies)
        return 0;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    // The corners are tried in turn and the first non-zero number wins. Each is checked against
    // the city before the map is read.
    for (const auto& [x, z] : {tCell{cells.x1, cells.z1}, tCell{cells.x2, cells.z1},
                               tCell{cells.x1, cells.z2}, tCell{cells.x2, cells.z2}})
        if (CellInsideCity(x, z, 0))
            if (const uint16 body = bodies->GetCellValue(x, z))
                return body;
    return 0;
}

bool cVQMWatercraftManager::GetRandomCreationPoint(uint32 group, const cQ3DVector3& position,
                                                   float minDistance, float, cQ3DVector3& point, uint32,
                                                   const cQ3DVector3*)
{
    if (!CanCreateGroup(group))
        return false;
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots ? lots->GetLot(position) : nullptr;
    uint16 bodyOfWater = 0;
    const FerryTerminalInformation* terminal = FindTerminal(lot);
    const auto launch = lot ? mLaunchProps.find(lot) : mLaunchProps.end();
    cIVQMOccupant* prop = terminal                       ? terminal->mTerminalProp
                          : launch != mLaunchProps.end() ? launch->second
                                                         : nullptr;
    cQ3DVector3 front, heading;
    const cIVQMCity* city = WL::City();
    if (prop && city && GetPropPositionAndOrientation(prop, front, heading, false))
    {
        // Two cell widths out from the prop's front edge: with cells 16 wide, 32 further along the
        // heading.
        front = front + heading * (2.0f * city->CellWidthX());
        // Fetched before the clearance test, so that the search below still looks for the lot's
        // own water when this cell is blocked.
        bodyOfWater = GetLotBodyOfWater(lot);
        int x = 0, z = 0;
        city->PositionToCell(front.x, front.z, x, z);
        if (ClearToLaunchBoat(x, z, kLaunchClearance))
        {
            point = CellCentreAtSeaLevel(x, z);
            return true;
        }
    }
    return FindLaunchCell(position, minDistance, lot != nullptr, bodyOfWater, point);
}

// The nearest clear cell of the wanted body of water (the first body met
// when none is known), else the nearest clear cell of any.
bool cVQMWatercraftManager::FindLaunchCell(const cQ3DVector3& position, float minDistance, bool hadLot,
                                           uint16 bodyOfWater, cQ3DVector3& point)
{
    const cIVQMCity* city = WL::City();
    if (!city)
        return false;
    cIVQMSimGrid<unsigned short>* bodies = BodyOfWaterMap();
    int startX = 0, startZ = 0;
    city->PositionToCell(position.x, position.z, startX, startZ);
    SpiralIterator walk(startX, startZ, 0, 0, city->CellCountX(), city->CellCountZ());
    std::optional<cQ3DVector3> anyBody;
    int x = 0, z = 0;
    while (walk.GetNext(x, z))
    {
        const cQ3DVector3 centre = CellCentreAtSeaLevel(x, z);
        // The minimum distance counts only for positions without a lot; a boat from a lot may
        // start close by.
        if ((!hadLot && nBoatGeometry::HorizontalDistance(centre, position) < minDistance) ||
            !CellInsideCity(x, z, 0))
            continue;
        const uint16 body = bodies ? bodies->GetCellValue(x, z) : 0;
        // Stands before the clearance test, so a blocked cell can still settle the body. With 0
        // wanted, take blocked cells of 0 and 7, then clear ones of 3 and 7: the second sets 7,
        // the third is kept in anyBody and the fourth is returned. Without a map both numbers stay
        // 0 and the first clear cell wins.
        if (bodyOfWater == 0)
            bodyOfWater = body;
        if (!ClearToLaunchBoat(x, z, kLaunchClearance))
            continue;
        if (body == bodyOfWater)
        {
            point = centre;
            return true;
        }
        if (!anyBody)
            anyBody = centre;
    }
    if (anyBody)
        point = *anyBody;
    return anyBody.has_value();
}
