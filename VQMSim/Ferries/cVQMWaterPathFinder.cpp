/*
 * Finds ferry routes with an A* search over the cells of the city's water. Messages about terrain
 * and network pieces mark a rectangle of cells as dirty, and their depths are computed again when
 * a long terrain operation ends or the next search begins. A search pops the open node of lowest
 * score, expands it to its four neighbours and stops when the goal comes up; the parent keys then
 * give the route in either direction. The nodes, the open list and the list of used keys are
 * shared by all searches, so each one clears them first and two cannot run at once.
 */
#include "VQMSim/Ferries/cVQMWaterPathFinder.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQM000App/Water/cITRNSurfaceWater.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMRouteEdges.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/VQMMakeSimGrid.h"
#include "VQMSim/Traffic/cVQMCompressedRouteWriter.h"

#include <algorithm>
#include <cmath>

namespace
{
// One node for every 16-bit key, with x in the high byte and z in the low one, so any key is a
// valid index.
constexpr size_t kWaterNodeCount = 256 * 256;
// Depths a hair over a whole number of units still round up to it.
constexpr float kDepthRoundingSlack = 1e-4f;

float DistanceBetween(int x0, int z0, int x1, int z1)
{
    return std::sqrt(float((x1 - x0) * (x1 - x0) + (z1 - z0) * (z1 - z0)));
}
} // namespace

// Harmless after an explicit Shutdown, which leaves mbInitialized false and makes this call return
// at once.
cVQMWaterPathFinder::~cVQMWaterPathFinder()
{
    Shutdown();
}

bool cVQMWaterPathFinder::Init()
{
    if (mbInitialized)
        return false;
    mbInitialized = true;
    if (const cIVQMCity* city = WL::spCity)
    {
        // A key has one byte for each coordinate, so cells from 256 on could not be told apart
        // from others. Without a city both counts stay 0 and IsInCity refuses every cell.
        mCellCountX = std::min(city->CellCountX(), 256);
        mCellCountZ = std::min(city->CellCountZ(), 256);
    }
    mNodes.assign(kWaterNodeCount, WaterNode());
    // The map is read and written with cell coordinates as tract coordinates, so a tract must stay
    // one cell wide.
    mpDepthMap = VQMMakeSimGrid<uint8>(1, kDepthMapID);
    mpMessageServer = WL::spMS2;
    if (mpMessageServer)
        HBSetNotifications(*mpMessageServer, this, kSubscribedMessages, true);
    return true;
}

bool cVQMWaterPathFinder::Shutdown()
{
    if (!mbInitialized)
        return false;
    mbInitialized = false;
    ClearSearch();
    // Unsubscribed while the server is still held; the pointer is dropped only afterwards.
    if (mpMessageServer)
        HBSetNotifications(*mpMessageServer, this, kSubscribedMessages, false);
    mpMessageServer = nullptr;
    if (mpDepthMap)
    {
        mpDepthMap->Shutdown();
        mpDepthMap->Release();
        mpDepthMap = nullptr;
    }
    return true;
}

bool cVQMWaterPathFinder::DoMessage(cIHBMessage2* message)
{
    switch (message->GetType())
    {
    case kMessageCityInitialized:
        // Here the whole map is filled at once. The other messages only mark cells, so a burst of
        // changes costs one update.
        MarkDirty({0, 0, mCellCountX - 1, mCellCountZ - 1});
        UpdateDepthMap();
        break;
    case kMessageTerrainChanged:
    case kMessageTerrainModified:
        AddTerrainRect(message);
        break;
    case kMessageOccupantInserted:
    case kMessageOccupantRemoved:
        AddNetworkPieceCells(message);
        break;
    case kMessageLongTerrainOperationEnded:
        if (mbDirty)
            UpdateDepthMap();
        break;
    default:
        break;
    }
    return true;
}

// Each coordinate pair is packed in one number, the low corner in the upper 16 bits and the high
// corner in the lower: 0x000A000C covers cells 9 to 12. Both ends are kept within the city and are
// inclusive.
void cVQMWaterPathFinder::AddTerrainRect(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    const uint32 xs = uint32(standard->GetData1());
    const uint32 zs = uint32(standard->GetData2());
    // The message's low corner is a vertex: the cells before it touch it too.
    const auto low = [](uint32 packed) { return std::max(int(packed >> 16) - 1, 0); };
    MarkDirty({low(xs), low(zs), std::min(int(xs & 0xFFFF), mCellCountX - 1),
               std::min(int(zs & 0xFFFF), mCellCountZ - 1)});
}

void cVQMWaterPathFinder::AddNetworkPieceCells(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    auto* occupant = static_cast<cIVQMOccupant*>(standard->GetVoid1());
    const cITRNTerrainMap* terrain = WL::spTerrainMap;
    if (uint32(standard->GetData3()) != cIVQMOccupant::kTypeNetwork || !occupant || !terrain)
        return;
    // A bridge or a pole over water may close or open a way.
    VQMRect<int> cells;
    occupant->GetBoundingCityCells(cells);
    // The signs are tested before the casts, as a negative coordinate would become a huge unsigned
    // one.
    if (cells.x1 >= 0 && cells.z1 >= 0 && terrain->CellHasWater(uint32(cells.x1), uint32(cells.z1)))
        MarkDirty(cells);
}

// Only one rectangle is kept, so two changes far apart also have the cells between them computed
// again. The first mark after an update replaces the rectangle, which still holds the area already
// done.
void cVQMWaterPathFinder::MarkDirty(const VQMRect<int>& cells)
{
    if (mbDirty)
        mDirtyRect.UnionRect(mDirtyRect, cells);
    else
        mDirtyRect = cells;
    mbDirty = true;
}

uint8 cVQMWaterPathFinder::DepthUnits(float depth)
{
    // Written as a negation so that a depth that is not a number also ends up as 0.
    if (!(depth > 0.0f))
        return 0;
    // Rounded up: 1.05 m is 5.25 units and becomes 6, while 1.0 m stays 5. Anything above zero
    // gives at least 1, because 0 marks a cell that cannot be crossed, and 40 m or more gives 200.
    const float units = std::ceil(std::min(depth, kDeepestDepth) / kDepthUnit - kDepthRoundingSlack);
    return uint8(std::clamp(units, 1.0f, kDeepestDepth / kDepthUnit));
}

void cVQMWaterPathFinder::UpdateDepthMap()
{
    const cITRNSurfaceWater* water = WL::spSurfaceWater;
    if (mpDepthMap)
    {
        // The rectangle may reach past the map, so it is cut to it here, with both ends included.
        const int x1 = std::min(mDirtyRect.x2, mpDepthMap->GetTractCountX() - 1);
        const int z1 = std::min(mDirtyRect.z2, mpDepthMap->GetTractCountZ() - 1);
        for (int x = std::max(mDirtyRect.x1, 0); x <= x1; ++x)
            for (int z = std::max(mDirtyRect.z1, 0); z <= z1; ++z)
            {
                const bool navigable = water && water->IsNavigable(x, z, 0, nullptr);
                mpDepthMap->SetTractValue(x, z,
                                          navigable ? DepthUnits(water->GetWaterDepthForCell(x, z)) : 0);
            }
    }
    mbDirty = false;
}

// Turns away pairs with no way between them before the search would run through a whole body of
// water in vain. Body 0 stands for no water, so two dry cells do not match.
bool cVQMWaterPathFinder::SameBodyOfWater(int x0, int z0, int x1, int z1) const
{
    const cITRNSurfaceWater* water = WL::spSurfaceWater;
    const cIVQMSimGrid<uint16>* bodies = water ? water->GetBodyOfWaterMap() : nullptr;
    if (!bodies || !IsInCity(x0, z0) || !IsInCity(x1, z1))
        return false;
    const uint16 body = bodies->GetCellValue(x0, z0);
    return body != 0 && body == bodies->GetCellValue(x1, z1);
}

bool cVQMWaterPathFinder::FindPath(int x0, int z0, int x1, int z1, int& length, std::vector<uint8>* route,
                                   std::vector<uint8>* routeBack)
{
    // Must come before the search, or it would run on depths from before the last changes.
    if (mbDirty)
        UpdateDepthMap();
    if (!mbInitialized || !mpDepthMap || !SameBodyOfWater(x0, z0, x1, z1))
        return false;
    ClearSearch();
    const uint16 start = Key(x0, z0);
    const uint16 goal = Key(x1, z1);
    WaterNode& first = GetNode(start);
    // The start has cost 0, so its score is just the straight distance to the goal.
    first.score = DistanceBetween(x0, z0, x1, z1);
    Push(start, first);
    for (int32 key; (key = PopFront()) >= 0;)
    {
        // The goal is accepted when it is popped, not when it is first seen, since a cheaper way
        // to it may turn up while it waits in the open list.
        if (key == goal)
        {
            if (route)
                MakeFinishedPath(goal, *route, length, false);
            if (routeBack)
                MakeFinishedPath(goal, *routeBack, length, true);
            return true;
        }
        Expand(uint16(key), x1, z1);
    }
    return false;
}

void cVQMWaterPathFinder::Expand(uint16 key, int x1, int z1)
{
    // The reference stays valid through the loop: GetNode may grow the list of used keys, but not
    // mNodes.
    WaterNode& node = mNodes[key];
    const int x = key >> 8;
    const int z = key & 0xFF;
    for (int edge = 0; edge < 4; ++edge)
    {
        const int nx = x + kDX[edge];
        const int nz = z + kDZ[edge];
        const bool isGoal = nx == x1 && nz == z1;
        if (!IsInCity(nx, nz))
            continue;
        const uint8 depth = mpDepthMap->GetTractValue(nx, nz);
        const uint16 next = Key(nx, nz);
        // A cell of depth 0 is closed to ferries except as the goal, so a route can end at a cell
        // that is not navigable. Going straight back to the parent is skipped because it cannot be
        // cheaper.
        if ((depth == 0 && !isGoal) || int32(next) == node.parent)
            continue;
        // A step costs from 1 at 40 m to 5 at depth 0; at 10 m it is 4. As no step costs less than
        // 1, the straight distance in the score does not exceed the true rest of the way, which
        // the search needs to find the cheapest one.
        const float cost = node.cost + StepCost(depth);
        WaterNode& neighbor = GetNode(next);
        // Only a strictly lower cost gets a known cell back into the open list, even one already
        // closed.
        if ((neighbor.inOpenList || neighbor.closed) && cost >= neighbor.cost)
            continue;
        neighbor.closed = false;
        neighbor.cost = cost;
        neighbor.score = cost + DistanceBetween(nx, nz, x1, z1);
        neighbor.parent = key;
        Push(next, neighbor);
    }
    node.inOpenList = false;
    node.closed = true;
}

// Resets only the nodes the last search touched, not all 65536. This relies on every changed node
// having first been obtained through GetNode.
void cVQMWaterPathFinder::ClearSearch()
{
    for (uint16 key : mUsedKeys)
        mNodes[key] = WaterNode();
    mUsedKeys.clear();
    mOpenList = {};
    mNextOrder = 0;
}

cVQMWaterPathFinder::WaterNode& cVQMWaterPathFinder::GetNode(uint16 key)
{
    WaterNode& node = mNodes[key];
    // The flag keeps a key from being listed twice.
    if (!node.used)
    {
        node.used = true;
        mUsedKeys.push_back(key);
    }
    return node;
}

void cVQMWaterPathFinder::Push(uint16 key, WaterNode& node)
{
    // A node pushed again goes behind the others of its score; its older
    // entry is passed over when it comes up.
    node.inOpenList = true;
    node.order = mNextOrder++;
    mOpenList.push({node.score, node.order, key});
}

int32 cVQMWaterPathFinder::PopFront()
{
    while (!mOpenList.empty())
    {
        const OpenEntry entry = mOpenList.top();
        mOpenList.pop();
        const WaterNode& node = mNodes[entry.key];
        // An entry is current only if its order is the node's latest. If a node is pushed as 3 and
        // again as 7, entry 7 comes up first with its lower score, and entry 3 is dropped later.
        if (node.inOpenList && node.order == entry.order)
            return entry.key;
    }
    return -1;
}

void cVQMWaterPathFinder::MakeFinishedPath(uint16 key, std::vector<uint8>& route, int& length,
                                           bool reverse) const
{
    std::vector<uint16> cells;
    // The start's parent is -1, which ends the walk. The cells come out from the goal to the
    // start, so it is the forward route that has to be turned round.
    for (int32 at = key; at >= 0; at = mNodes[size_t(at)].parent)
        cells.push_back(uint16(at));
    if (!reverse)
        std::reverse(cells.begin(), cells.end());
    length = int(cells.size());
    uint32 travelTypes = 0;
    cVQMCompressedRouteWriter writer(route, travelTypes);
    for (size_t i = 0; i < cells.size(); ++i)
    {
        cVQMCompressedRouteWriter::tNode node;
        node.x = int16(cells[i] >> 8);
        node.z = int16(cells[i] & 0xFF);
        node.writtenX = uint8(node.x);
        node.writtenZ = uint8(node.z);
        // A way that is not a chain of neighbours ends where it breaks.
        if (i > 0 && std::abs(node.x - (cells[i - 1] >> 8)) + std::abs(node.z - (cells[i - 1] & 0xFF)) != 1)
            break;
        writer.Add(node);
    }
    writer.Finish();
}
