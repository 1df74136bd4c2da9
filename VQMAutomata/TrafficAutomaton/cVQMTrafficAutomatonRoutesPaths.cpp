// The traffic automaton's choice of paths through the pieces ahead, and of
// the edge a vector or an attraction points to.
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace
{
// Candidate paths start this near the point where the path before them ends.
constexpr float kSpecialRouteSearchRadius = 32.0f;
constexpr float kOrdinarySearchRadius = 4.0f;
// The weakest match of a vector with an edge that still counts as pointing
// to it.
constexpr float kEdgeMatchMinimum = 0.6f;
constexpr float kChaseAttractionStrength = 100.0f;
constexpr float kAttractionWeightFloor = 100.0f;
constexpr cQ3DVector3 kRouteEdgeDirections[4] = {
    {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

float DistanceBetween(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return (a - b).GetLength();
}

// The best path through one lookahead node, given where the path before it
// ends. Answers for a node are remembered by the path chosen before it, so
// evaluating every candidate against the nodes after it costs work linear in
// the lookahead's length rather than the product of the candidate counts.
class cLookaheadPathSearch
{
public:
    using tNode = cVQMTrafficAutomaton::LookaheadDeque::iterator;
    struct tChoice
    {
        bool found = false;
        uint32 key = 0;
        float cost = 0.0f;
    };

    cLookaheadPathSearch(tNode end, float radius) : mEnd(end), mRadius(radius) {}

    tChoice Choose(tNode node, const cQ3DVector3& start)
    {
        cIVQMPathInfo* paths = node->piece ? node->piece->GetPathInfo() : nullptr;
        if (!paths)
            return {};
        const uint32 nodeKey = node->pathKey;
        const std::vector<uint32> candidates = paths->GetPathsNearStartPoint(
            VQMPathKey::Type(nodeKey), start, VQMPathKey::Entry(nodeKey), VQMPathKey::Exit(nodeKey), mRadius);
        if (candidates.size() == 1)
            return OnlyCandidate(*paths, candidates.front(), start);
        tChoice best{false, 0, FLT_MAX};
        for (uint32 candidate : candidates)
            Consider(node, *paths, candidate, start, best);
        return best;
    }

private:
    static tChoice OnlyCandidate(cIVQMPathInfo& paths, uint32 key, const cQ3DVector3& start)
    {
        const cIVQMPathInfo::Points* points = paths.GetPath(key, nullptr);
        if (!points || points->empty())
            return {};
        return {true, key, DistanceBetween(start, points->front())};
    }

    void Consider(tNode node, cIVQMPathInfo& paths, uint32 candidate, const cQ3DVector3& start, tChoice& best)
    {
        const cIVQMPathInfo::Points* points = paths.GetPath(candidate, nullptr);
        if (!points || points->empty())
            return;
        float total = DistanceBetween(start, points->front());
        if (std::next(node) != mEnd)
        {
            const tChoice continuation = Continue(std::next(node), candidate, points->back());
            if (!continuation.found)
                return;
            total += continuation.cost;
        }
        // The first path-choice factor is the cost in metres of each automaton
        // already in the lane.
        total += float(LaneCount(node->piece, candidate)) *
                 cVQMAutomataManager::sTuningParams.mfPathChoiceFactors[0];
        if (total >= 0.0f && total < best.cost)
            best = {true, candidate, total};
    }

    // The node's start is fixed by the path chosen before it.
    tChoice Continue(tNode node, uint32 previousKey, const cQ3DVector3& start)
    {
        const auto memoKey = std::make_pair(&*node, previousKey);
        if (auto known = mKnown.find(memoKey); known != mKnown.end())
            return known->second;
        const tChoice choice = Choose(node, start);
        mKnown.emplace(memoKey, choice);
        return choice;
    }

    static uint32 LaneCount(cIVQMNetworkOccupant* piece, uint32 key)
    {
        cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
        return map ? map->GetAutomataCountForLane(piece, key) : 0;
    }

    tNode mEnd;
    float mRadius;
    std::map<std::pair<const cVQMTrafficAutomaton::tLookaheadNode*, uint32>, tChoice> mKnown;
};
} // namespace

bool cVQMTrafficAutomaton::ChooseBestPath(LookaheadDeque::iterator node, const cQ3DVector3& start,
                                          uint32& key, float& cost)
{
    const float radius =
        CheckAutomataFlag(kFlagSpecialRoute) ? kSpecialRouteSearchRadius : kOrdinarySearchRadius;
    const cLookaheadPathSearch::tChoice choice =
        cLookaheadPathSearch(mLookahead.end(), radius).Choose(node, start);
    if (!choice.found)
        return false;
    key = choice.key;
    cost = choice.cost;
    return true;
}

void cVQMTrafficAutomaton::ApplyAttractionWeight(cIVQMNetworkOccupant* piece, float weights[4][4])
{
    if (GetChaseVector(mAttractionVector))
        mfAttractionStrength = kChaseAttractionStrength;
    else if (!mpAttractionController || CheckAutomataFlag(kFlagIgnoreAttractors))
        return;
    mAttractionVector.Normalize();
    uint8 toward = VQMPathKey::kNoEdge;
    GetEdgeFromVector(piece, mAttractionVector, toward, true);
    if (toward == VQMPathKey::kNoEdge)
        return;
    const float share = std::fabs(mfAttractionStrength) * 0.01f;
    const uint8 away = uint8((toward + 2) % 4);
    for (uint8 entry = 0; entry < 4; ++entry)
    {
        if (!piece->PathConnectionExists(0, entry, toward))
            continue;
        const float shift = std::max(weights[entry][away], kAttractionWeightFloor) * share;
        weights[entry][toward] += shift;
        weights[entry][away] = std::max(weights[entry][away] - shift, 0.0f);
    }
}

bool cVQMTrafficAutomaton::GetEdgeFromVector(cIVQMNetworkOccupant* piece, const cQ3DVector3& vector,
                                             uint8& edge, bool requireConnection)
{
    edge = VQMPathKey::kNoEdge;
    float best = -2.0f;
    const int type = int(VQMPathKey::Type(mPathKey));
    for (uint8 candidate = 0; candidate < 4; ++candidate)
    {
        const float dot = vector.dot(kRouteEdgeDirections[candidate]);
        // A later edge must match strictly better.
        if (dot <= best)
            continue;
        if (requireConnection &&
            !(piece && piece->PathConnectionExists(type, VQMPathKey::kNoEdge, candidate)))
            continue;
        edge = candidate;
        best = dot;
    }
    return best >= kEdgeMatchMinimum && edge != VQMPathKey::kNoEdge;
}
