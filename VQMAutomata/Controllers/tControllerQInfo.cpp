/*
 * Finds a spot beside a lot or occupant where automata can queue, and keeps the queue itself.
 * InitQueuePoint tries the four sides in turn until one borders a network tile. The queue holds a
 * reference to each automaton in it and makes each newcomer follow the one ahead; removal closes
 * the gap and gives the reference back.
 */
#include "VQMAutomata/Controllers/tControllerQInfo.h"

#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
constexpr float kQueueCellMetres = 16.0f;
constexpr int kQueueSides = 4;

// The lot's or occupant's ground rectangle in metres.
struct tQueueBounds
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// The side tried first faces the street in front of the lot.
int FirstQueueSideOfFacing(int facing)
{
    switch (facing)
    {
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        return 0;
    default:
        return 1;
    }
}

int QueueBoundsOf(cIVQMOccupant* occupant, tQueueBounds& bounds)
{
    cIVQMLot* lot = WL::spLotManager ? WL::spLotManager->GetOccupantLot(occupant) : nullptr;
    if (lot)
    {
        VQMRect<int> cells;
        lot->GetBoundingRect(cells);
        // The lot's last cell is inclusive, so one more cell is added to reach its far edge: cells
        // 2 to 3 span 32 to 64 m.
        bounds = {cells.x1 * kQueueCellMetres, cells.z1 * kQueueCellMetres,
                  cells.x2 * kQueueCellMetres + kQueueCellMetres,
                  cells.z2 * kQueueCellMetres + kQueueCellMetres};
        return FirstQueueSideOfFacing(lot->GetFacing());
    }
    float min[3] = {};
    float max[3] = {};
    occupant->GetBoundingBox(min, max);
    bounds = {min[0], min[2], max[0], max[2]};
    // Without a lot there is no facing to go by, so the search starts at a random side.
    return int(cVQMAutomaton::sRandom.RandomUint32Uniform(kQueueSides));
}

// The middle of the line one metre beyond the side, with the direction
// along it.
void PlaceQueuePointOnSide(const tQueueBounds& b, int side, cQ3DVector3& point, cQ3DVector3& direction)
{
    // One metre is enough to land in the neighbouring cell: a lot ending at 64 m puts the point at
    // 65 m, in cell 4, where QueuePointOnNetwork looks for a tile.
    const float midX = (b.left + b.right) * 0.5f;
    const float midZ = (b.top + b.bottom) * 0.5f;
    switch (side)
    {
    case 0:
        point = {b.left - 1.0f, 0.0f, midZ};
        direction = {0.0f, 0.0f, -1.0f};
        break;
    case 1:
        point = {midX, 0.0f, b.top - 1.0f};
        direction = {1.0f, 0.0f, 0.0f};
        break;
    case 2:
        point = {b.right + 1.0f, 0.0f, midZ};
        direction = {0.0f, 0.0f, 1.0f};
        break;
    default:
        point = {midX, 0.0f, b.bottom + 1.0f};
        direction = {-1.0f, 0.0f, 0.0f};
        break;
    }
}

bool QueuePointOnNetwork(const cQ3DVector3& point)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    if (!map)
        return false;
    return map->SafeGetTileInfoAtCell(int(std::floor(point.x / kQueueCellMetres)),
                                      int(std::floor(point.z / kQueueCellMetres))) != nullptr;
}
} // namespace

tControllerQInfo::~tControllerQInfo()
{
    Clear();
}

// A point once found is kept. If no side borders a network, valid stays false, the point holds the
// last side tried, and a later call searches again.
void tControllerQInfo::InitQueuePoint(cIVQMOccupant* occupant)
{
    if (valid || !occupant)
        return;
    tQueueBounds bounds;
    int side = QueueBoundsOf(occupant, bounds);
    for (int tried = 0; tried < kQueueSides && !valid; ++tried, side = (side + 1) % kQueueSides)
    {
        PlaceQueuePointOnSide(bounds, side, point, direction);
        valid = QueuePointOnNetwork(point);
    }
}

void tControllerQInfo::Clear()
{
    for (cIVQMAutomaton* automaton : queue)
        automaton->Release();
    queue.clear();
    count = 0;
}

void tControllerQInfo::AddToQueue(cIVQMAutomaton* automaton)
{
    if (!automaton || std::find(queue.begin(), queue.end(), automaton) != queue.end())
        return;
    // Set before the push, while the back of the queue is still the one ahead. The duplicate test
    // above also keeps an automaton from becoming its own leader.
    automaton->SetLeader(queue.empty() ? nullptr : queue.back());
    automaton->AddRef();
    queue.push_back(automaton);
}

void tControllerQInfo::RemoveFromQueue(cIVQMAutomaton* automaton)
{
    auto found = std::find(queue.begin(), queue.end(), automaton);
    if (found == queue.end())
        return;
    auto behind = std::next(found);
    // Relinks while the neighbours can still be reached. In a queue of A, B, C, removing B makes C
    // follow A; removing A leaves B with no leader.
    if (behind != queue.end())
        (*behind)->SetLeader(found == queue.begin() ? nullptr : *std::prev(found));
    queue.erase(found);
    // Comes last, as it may drop the final reference.
    automaton->Release();
}
