#pragma once
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/tests/Fixtures/TrafficAutomatonWorld.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

// A road piece on one cell whose connections are those of its path set.
class cRouteRoadPiece : public cTrafficTestPiece
{
public:
    cRouteRoadPiece(int x, int z, cIVQMPathInfo* paths) : cTrafficTestPiece(1u << cIVQMNetworkManager::kRoad)
    {
        mPieceCellX = uint32(x);
        mPieceCellZ = uint32(z);
        mpPiecePaths = paths;
    }
    uint8 PathConnectionExists(int type, uint8 from, uint8 to) override
    {
        uint8 count = 0;
        for (const auto& [key, path] : mpPiecePaths->GetPathMap())
            count += VQMPathKey::IsRegularPath(key) && (type == 0 || VQMPathKey::Type(key) == uint32(type)) &&
                     VQMPathKey::EdgeMatches(from, VQMPathKey::Entry(key)) &&
                     VQMPathKey::EdgeMatches(to, VQMPathKey::Exit(key));
        return count;
    }
};

// The tiles of the placed pieces, one a cell; a weighted draw that orders
// the weighted edges heaviest first and the rest by number; lane counts set
// by hand, with the number of times they were asked for.
class cRouteNetworkMap : public cTrafficTestMap
{
public:
    void Place(cRouteRoadPiece& piece)
    {
        uint32 x = 0;
        uint32 z = 0;
        piece.GetOccupiedCell(x, z);
        PlaceAt(int(x), int(z), piece);
    }
    // A tile wherever the test says, the city's grid or not.
    void PlaceAt(int x, int z, cIVQMNetworkOccupant& piece) { mTiles[{x, z}].piece = &piece; }

    tVQMTrafficTileInfo* SafeGetTileInfoAtCell(int x, int z) override
    {
        auto found = mTiles.find({x, z});
        return found == mTiles.end() ? nullptr : &found->second;
    }
    tVQMTrafficTileInfo* GetTileInfoAtNeighborEdge(cIVQMNetworkOccupant* piece, int edge, bool,
                                                   uint32) override
    {
        static constexpr int kStepX[4] = {-1, 0, 1, 0};
        static constexpr int kStepZ[4] = {0, -1, 0, 1};
        uint32 x = 0;
        uint32 z = 0;
        if (!piece || edge < 0 || edge > 3)
            return nullptr;
        piece->GetOccupiedCell(x, z);
        return SafeGetTileInfoAtCell(int(x) + kStepX[edge], int(z) + kStepZ[edge]);
    }
    int ChooseWeightedEdge(const float weights[4], uint8 edges[4]) override
    {
        for (uint8 i = 0; i < 4; ++i)
            edges[i] = i;
        std::stable_sort(edges, edges + 4,
                         [weights](uint8 a, uint8 b) { return Weight(weights, a) > Weight(weights, b); });
        return int(std::count_if(edges, edges + 4, [weights](uint8 e) { return Weight(weights, e) > 0.0f; }));
    }
    uint32 GetAutomataCountForLane(cIVQMNetworkOccupant*, uint32 key) override
    {
        ++mLaneQueries;
        auto found = mLaneCounts.find(key);
        return found == mLaneCounts.end() ? 0 : found->second;
    }

    std::map<uint32, uint32> mLaneCounts;
    int mLaneQueries = 0;

private:
    static float Weight(const float weights[4], uint8 edge)
    {
        return weights[edge] > 1e-5f ? weights[edge] : 0.0f;
    }

    std::map<std::pair<int, int>, tVQMTrafficTileInfo> mTiles;
};

// Hands out the edge densities set by hand.
class cRouteAutomataManager : public cTestTrafficAutomataManager
{
public:
    void GetEdgeDensity(cIVQMNetworkOccupant*, tVQMTrafficTileInfo*, uint32, float, float out[4][4]) override
    {
        std::copy(&mDensity[0][0], &mDensity[0][0] + 16, &out[0][0]);
    }

    float mDensity[4][4] = {};
};

// A traffic automaton of the route manager, a train when asked, chasing
// along a vector when given one; it counts the ends of its special routes.
class cRouteAutomaton : public cTestTrafficAutomaton
{
public:
    explicit cRouteAutomaton(cRouteAutomataManager* manager) : cTestTrafficAutomaton(manager) {}
    bool IsTrain() override { return mbTrain; }
    bool GetChaseVector(cQ3DVector3& out) override
    {
        if (mChase)
            out = *mChase;
        return mChase.has_value();
    }
    void HandleReachedRouteDestination() override { ++mRouteEnds; }

    using cVQMTrafficAutomaton::mCellLifespan;
    using cVQMTrafficAutomaton::mDestination;
    using cVQMTrafficAutomaton::mLookahead;
    using cVQMTrafficAutomaton::mpNetworkOccupant;
    using cVQMTrafficAutomaton::mPopulateLayer;
    using cVQMTrafficAutomaton::mPosition;
    using cVQMTrafficAutomaton::mRoute;

    bool mbTrain = false;
    std::optional<cQ3DVector3> mChase;
    int mRouteEnds = 0;

protected:
    ~cRouteAutomaton() override = default;
};
