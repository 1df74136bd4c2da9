// Following the automaton ahead in the lane, and clearing the way around a
// piece.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"

#include <algorithm>
#include <cfloat>
#include <unordered_set>
#include <utility>
#include <vector>

namespace
{
// Path keys compared under these masks: type, lane and exit edge; type,
// lane and entry edge; type and entry edge.
constexpr uint32 kFollowTypeLaneExit = 0x0FFF00FF;
constexpr uint32 kFollowTypeLaneEntry = 0x0FFFFF00;
constexpr uint32 kFollowTypeEntry = 0x0F00FF00;
// Any path type, when asking for the piece across an edge.
constexpr uint32 kFollowAnyPathType = 0;
// Leader positions are compared in the ground plane.
constexpr float kFollowNoCandidate = FLT_MAX;

bool FollowKeysMatch(uint32 candidate, uint32 key, uint32 mask)
{
    return (candidate & mask) == (key & mask);
}

float FollowGroundDistanceSquared(const cQ3DVector3& a, const cQ3DVector3& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// The piece across the edge of the piece, or null.
cIVQMNetworkOccupant* FollowPieceAcross(cIVQMTrafficNetworkMap& map, cIVQMNetworkOccupant* piece, uint32 edge,
                                        uint32 pathType)
{
    if (edge > 3)
        return nullptr;
    tVQMTrafficTileInfo* tile = map.GetTileInfoAtNeighborEdge(piece, int(edge), false, pathType);
    return tile ? tile->piece : nullptr;
}

// Vehicles clear vehicles and pedestrians pedestrians; automata on special
// routes, driven by the player, steered from outside or of the collision
// class stay.
bool FollowMayClearAway(cVQMTrafficAutomaton& self, cVQMTrafficAutomaton* other)
{
    return other && other != &self && !other->GetSpecialRouteFlag() && other->GetSelfControlling() &&
           !other->GetMarkedForRemove() && !other->FindState(cVQMTrafficAutomaton::kStatePlayerDrive) &&
           !other->CheckAutomataFlag(cVQMAutomaton::kFlagCollisionClass) &&
           other->GetType() == self.GetType();
}

void FollowClearAutomataOnPiece(cVQMTrafficAutomaton& self, cIVQMTrafficNetworkMap& map,
                                cIVQMNetworkOccupant* piece)
{
    tVQMTrafficTileInfo* tile = map.GetTileInfoByNetwork(piece);
    if (!tile)
        return;
    constexpr float kClearFadeShare = 0.25f;
    const float fade = cVQMAutomataManager::sTuningParams.GetFadeDuration() * kClearFadeShare;
    // Removing may take an automaton off the list.
    const std::vector<cVQMTrafficAutomaton*> onPiece(tile->automata.begin(), tile->automata.end());
    for (cVQMTrafficAutomaton* other : onPiece)
    {
        if (!FollowMayClearAway(self, other))
            continue;
        other->Remove(false);
        other->SetOpacity(0.0f, fade);
    }
}
} // namespace

cVQMTrafficAutomaton* cVQMTrafficAutomaton::FindLeader()
{
    if (mLookahead.size() >= 2)
    {
        for (const tLookaheadNode& node : mLookahead)
            if (cVQMTrafficAutomaton* leader =
                    FindLeaderInTile(node.piece, node.pathKey, kFollowTypeLaneExit, kFollowTypeLaneEntry))
                return leader;
        return nullptr;
    }
    if (!mpNetworkOccupant)
        return nullptr;
    if (cVQMTrafficAutomaton* leader =
            FindLeaderInTile(mpNetworkOccupant, mPathKey, kFollowTypeLaneExit, kFollowTypeLaneEntry))
        return leader;
    // Nobody ahead on this piece: the last one to enter the next piece by
    // the same edge, whatever its lane and exit.
    cIVQMTrafficNetworkMap* map = TrafficNetworkMap();
    const uint32 exit = VQMPathKey::Exit(mPathKey);
    const uint32 type = VQMPathKey::Type(mPathKey);
    cIVQMNetworkOccupant* next = map ? FollowPieceAcross(*map, mpNetworkOccupant, exit, type) : nullptr;
    if (!next)
        return nullptr;
    const uint32 entering = VQMPathKey::Make(VQMPathKey::kKindPath, type, 0, (exit + 2) % 4, kAnyEdge);
    return FindLeaderInTile(next, entering, kFollowTypeEntry, kFollowTypeEntry);
}

cVQMTrafficAutomaton* cVQMTrafficAutomaton::FindLeaderInTile(cIVQMNetworkOccupant* piece, uint32 key,
                                                             uint32 maskA, uint32 maskB)
{
    cIVQMTrafficNetworkMap* map = TrafficNetworkMap();
    tVQMTrafficTileInfo* tile = map && piece ? map->GetTileInfoByNetwork(piece) : nullptr;
    if (!tile)
        return nullptr;
    auto considered = tile->automata.begin();
    // On the own piece only those that entered before this one are ahead.
    if (piece == mpNetworkOccupant)
    {
        while (considered != tile->automata.end() && *considered != this)
            ++considered;
        if (considered == tile->automata.end())
            return nullptr;
        ++considered;
    }
    const cQ3DVector3 from = GetPathPos();
    cVQMTrafficAutomaton* leader = nullptr;
    float nearest = kFollowNoCandidate;
    for (; considered != tile->automata.end(); ++considered)
    {
        cVQMTrafficAutomaton* candidate = *considered;
        if (!candidate || candidate->GetMarkedForRemove() || !ShouldCollide(candidate))
            continue;
        const uint32 theirs = candidate->GetPathKey();
        if (!candidate->CheckAutomataFlag(kFlagIgnorePaths) && !FollowKeysMatch(theirs, key, maskA) &&
            !FollowKeysMatch(theirs, key, maskB))
            continue;
        const float distance = FollowGroundDistanceSquared(candidate->mPosition, from);
        if (distance < nearest)
        {
            nearest = distance;
            leader = candidate;
        }
    }
    return leader;
}

void cVQMTrafficAutomaton::SetDetectCollisions(bool on)
{
    if (CheckAutomataFlag(kFlagCollide) == on)
        return;
    SetAutomataFlag(kFlagCollide, on);
    if (on)
        SetLeader(FindLeader());
    RecalculateLeaders();
}

float cVQMTrafficAutomaton::GetSafeDistance()
{
    float toStop = kSafeDistanceUnlimited;
    if (mpPathPoints && !mpPathPoints->empty() && CheckAutomataFlag(kFlagStopLight))
    {
        toStop = (mpPathPoints->back() - mPosition).GetLength() - mfRadius;
        if (toStop < 1.0f)
            toStop = 0.0f;
    }
    float toLeader = kSafeDistanceUnlimited;
    if (mpLeader && CheckAutomataFlag(kFlagCollide))
    {
        cQ3DVector3 behindLeader;
        mpLeader->GetCollidePosition(behindLeader);
        constexpr float kGap = 3.0f;
        toLeader = (behindLeader - mPosition).GetLength() - mfRadius - kGap;
    }
    return std::min(toStop, toLeader);
}

void cVQMTrafficAutomaton::RemoveSurroundingAutomata(cIVQMNetworkOccupant* piece, int radius)
{
    cIVQMTrafficNetworkMap* map = TrafficNetworkMap();
    if (!map)
        return;
    if (!piece)
        piece = CheckAutomataFlag(kFlagIgnorePaths) ? map->FindNetworkOccupant(&mPosition.x)
                                                    : static_cast<cIVQMNetworkOccupant*>(mpNetworkOccupant);
    if (!piece)
        return;
    // Breadth first, each piece once: a piece n steps away clears with
    // radius - n and passes on while that is not negative, so everything
    // within radius + 1 steps goes.
    std::vector<std::pair<cIVQMNetworkOccupant*, int>> pending{{piece, radius}};
    std::unordered_set<cIVQMNetworkOccupant*> reached{piece};
    for (size_t next = 0; next < pending.size(); ++next)
    {
        const auto [current, left] = pending[next];
        FollowClearAutomataOnPiece(*this, *map, current);
        if (left < 0)
            continue;
        for (uint32 edge = 0; edge < 4; ++edge)
        {
            cIVQMNetworkOccupant* across = FollowPieceAcross(*map, current, edge, kFollowAnyPathType);
            if (across && reached.insert(across).second)
                pending.emplace_back(across, left - 1);
        }
    }
}
