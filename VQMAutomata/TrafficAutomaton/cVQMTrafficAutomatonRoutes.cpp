// The traffic automaton's lookahead: the pieces ahead of the one it is on,
// chosen one at a time by traffic density or along a special route, and
// taking the next of them at the end of a path.
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <algorithm>
#include <iterator>

namespace
{
// The populate layers whose automata try every edge before they leave.
constexpr uint32 kLongLivedLayers[] = {cVQMTrafficAutomaton::kDefaultPopulateLayer, 8};

// Opposite edges are two apart, so leaving by edge 3 means entering the neighbour by (3 + 2) % 4 =
// 1.
constexpr uint8 OppositeRouteEdge(uint8 edge)
{
    return uint8((edge + 2) % 4);
}

// The point becomes the last point of the piece's path of the key, when
// there is one.
void LastPointOfPath(cIVQMNetworkOccupant* piece, uint32 key, cQ3DVector3& point)
{
    cIVQMPathInfo* paths = piece ? piece->GetPathInfo() : nullptr;
    const cIVQMPathInfo::Points* points = paths ? paths->GetPath(key, nullptr) : nullptr;
    if (points && !points->empty())
        point = points->back();
}

// Each node's key is refined from where the path before it ends; true when
// any node found a path.
bool ChoosePathsAhead(cVQMTrafficAutomaton& automaton, cQ3DVector3 start)
{
    cVQMTrafficAutomaton::LookaheadDeque& lookahead = automaton.GetLookaheadDeque();
    bool chosen = false;
    // The start is carried along: the end of each chosen path is where the next node's search
    // begins. A node without a path keeps its earlier key and passes the old start on.
    for (auto node = lookahead.begin(); node != lookahead.end(); ++node)
    {
        uint32 key = 0;
        float cost = 0.0f;
        if (!automaton.ChooseBestPath(node, start, key, cost))
            continue;
        node->pathKey = key;
        chosen = true;
        LastPointOfPath(node->piece, key, start);
    }
    return chosen;
}

// The last piece: any path from the entry edge, marked to leave the network.
bool LeaveThroughAnyPath(uint32 type, uint8 entry, cVQMTrafficAutomaton::tLookaheadNode& to)
{
    cIVQMPathInfo* paths = to.piece->GetPathInfo();
    if (!paths)
        return false;
    paths->GetRandomPathWildcard(type, entry, VQMPathKey::kNoEdge, cVQMAutomaton::sRandom, &to.pathKey,
                                 nullptr);
    to.exit = true;
    return true;
}
} // namespace

bool cVQMTrafficAutomaton::ChooseNewDestination()
{
    if (!GetTrafficAutomataManager() || !mpNetworkOccupant || CheckAutomataFlag(kFlagIgnorePaths))
        return false;
    // Nodes are added before the finished front one is dropped, since new ones grow from the last
    // node, which may be that front one. If nothing can follow it, it is marked as exit and the
    // automaton is removed below.
    ChooseLookaheadTiles();
    if (!mLookahead.empty())
    {
        const bool finishedAtExit = mLookahead.front().exit;
        mLookahead.front().piece = nullptr;
        mLookahead.pop_front();
        if (finishedAtExit)
        {
            Remove(false);
            return false;
        }
    }
    // With a lookahead count of 0 the deque holds just the finished node, so the pop empties it.
    if (mLookahead.empty())
    {
        Remove(false);
        return false;
    }
    // Must precede the copy of the front node below, as it writes the refined keys into the deque.
    // Without path points the search begins at the current position.
    const bool chosen =
        ChoosePathsAhead(*this, mpPathPoints && !mpPathPoints->empty() ? mpPathPoints->back() : GetPathPos());
    // Spends one unit per piece taken and stops at 0, after which ShouldKeepAlive depends on its
    // other tests.
    if (mCellLifespan > 0)
        --mCellLifespan;
    const tLookaheadNode next = mLookahead.front();
    StartTrip(next.piece, next.pathKey, true);
    if (next.exit)
    {
        if (CheckAutomataFlag(kFlagSpecialRoute))
            HandleReachedRouteDestination();
        else
            Remove(false);
    }
    else
        StopBesideStation();
    return chosen;
}

// Fills the deque up to the current piece plus the desired count: a count of 3 gives 4 nodes. An
// exit node ends the filling early and still counts as success, because nothing may follow it.
bool cVQMTrafficAutomaton::ChooseLookaheadTiles()
{
    if (mLookahead.empty())
        mLookahead.push_back(tLookaheadNode{mpNetworkOccupant, mPathKey, false});
    const size_t want = size_t(GetDesiredLookaheadCount()) + 1;
    while (mLookahead.size() < want)
    {
        tLookaheadNode& last = mLookahead.back();
        if (last.exit)
            return true;
        if (!last.piece)
            return false;
        tLookaheadNode next;
        const bool found = CheckAutomataFlag(kFlagSpecialRoute) ? ChooseLookaheadTileByRoute(last, next)
                                                                : ChooseLookaheadTileByDensity(last, next);
        if (!found)
        {
            // Tells ChooseNewDestination that the journey ends on this piece.
            last.exit = true;
            return false;
        }
        mLookahead.push_back(std::move(next));
    }
    return true;
}

bool cVQMTrafficAutomaton::ChooseLookaheadTileByDensity(const tLookaheadNode& from, tLookaheadNode& to)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    const uint32 type = VQMPathKey::Type(from.pathKey);
    const uint8 fromExit = VQMPathKey::Exit(from.pathKey);
    tVQMTrafficTileInfo* tile =
        map ? map->GetTileInfoAtNeighborEdge(from.piece, fromExit, false, type) : nullptr;
    if (!tile || !tile->piece)
        return false;
    // Set before any path is known, because LeaveThroughAnyPath reads it. If the method then
    // returns false, ChooseLookaheadTiles drops the half-filled node.
    to.piece = tile->piece;
    const uint8 entry = OppositeRouteEdge(fromExit);
    // This order stands when ChooseExitEdge returns 0 early without writing to it.
    uint8 order[4] = {0, 1, 2, 3};
    const uint8 weighted = ChooseExitEdge(tile->piece, tile, entry, order);
    for (uint8 i = 0; i < 4; ++i)
    {
        const uint8 exit = order[i];
        // A train never turns back the way it came.
        if (IsTrain() && exit == VQMPathKey::Entry(from.pathKey))
            continue;
        if (tile->piece->PathConnectionExists(int(type), entry, exit))
        {
            to.pathKey = VQMPathKey::Make(VQMPathKey::kKindPath, type, 0, entry, exit);
            to.exit = false;
            return true;
        }
        // Among the first weighted entries, a missing connection makes a short-lived automaton
        // leave at once, while a long-lived one goes on to the next edge. With weighted at 0 this
        // exit is never taken.
        if (i < weighted && !ShouldKeepAlive())
            return LeaveThroughAnyPath(type, entry, to);
    }
    return false;
}

// Rows of weights are entry edges and columns exit edges, so an entry above 3 is refused before it
// picks a row. Attraction comes after density because it shifts the weights density has filled in.
uint8 cVQMTrafficAutomaton::ChooseExitEdge(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo* tile,
                                           uint8 entry, uint8 order[4])
{
    float weights[4][4] = {};
    cVQMTrafficAutomataManager* manager = GetTrafficAutomataManager();
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    if (!manager || !map || entry > 3)
        return 0;
    manager->GetEdgeDensity(piece, tile, mPopulateLayer,
                            cVQMAutomataManager::GetClockMultiplier(mPopulateLayer), weights);
    ApplyAttractionWeight(piece, weights);
    return uint8(map->ChooseWeightedEdge(weights[entry], order));
}

// One true test is enough. The highway test looks at the piece the automaton is on, not the
// lookahead piece being chosen.
bool cVQMTrafficAutomaton::ShouldKeepAlive()
{
    return mCellLifespan != 0 ||
           std::find(std::begin(kLongLivedLayers), std::end(kLongLivedLayers), mPopulateLayer) !=
               std::end(kLongLivedLayers) ||
           CheckAutomataFlag(kFlagCollisionClass) ||
           (mpNetworkOccupant && mpNetworkOccupant->IsOfType(cIVQMNetworkManager::kHighway));
}

uint32 cVQMTrafficAutomaton::GetDesiredLookaheadCount()
{
    return cVQMAutomataManager::sTuningParams.mLookAheadCount;
}
