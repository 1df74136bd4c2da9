// The network pieces' path sets of the generated data folder, read the way the
// game reads them: through the resource manager with the path-set factory.
#include "Platform/StarterData/Transport/GameDataPathSets.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Transport/GameDataTransit.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/Paths/cVQMPathInfoFactory.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace
{
// The network and transit packages written and open, with the path-set
// factory the game registers.
class GameDataPathSets : public ::testing::Test
{
protected:
    GameDataPathSets()
        : mData("-path-sets", {GameDataFolder::kNetworkPackage, GameDataFolder::kTransitPackage})
    {
        if (mData.IsOpen())
            mData.Manager()->RegisterObjectFactory(
                cVQMPathInfoFactory::kCLSID, cIVQMPathInfo::kResourceType,
                cJXAutoRefCount<cVQMPathInfoFactory>(new cVQMPathInfoFactory));
    }

    cJXAutoRefCount<cIVQMPathInfo> PathsOf(uint32 pieceID)
    {
        cJXAutoRefCount<cIVQMPathInfo> paths;
        mData.Manager()->GetResource({GameDataFolder::kPathSetType, GameDataFolder::kPathSetGroup, pieceID},
                                     cIVQMPathInfo::kIID, paths.AsPPVoidParam(), 0, nullptr);
        return paths;
    }

    cWrittenDataPackage mData;
};

// Road pieces carry car and pedestrian paths, rail pieces one track of rail
// paths; each between every two edges a piece connects, meeting them in
// every turn.
TEST_F(GameDataPathSets, EveryNetworkPieceHasPathsOfItsTypesBetweenItsEdgesThatMeetThem)
{
    ASSERT_TRUE(mData.IsOpen()) << mData.Failure();
    const std::pair<std::span<const GameDataFolder::tRoadPiece>, std::set<int>> networks[] = {
        {GameDataFolder::kRoadPieces, {1, 2}},
        {GameDataFolder::kRailPieces, {GameDataFolder::kRailPathType}}};
    for (const auto& [pieces, pathTypes] : networks)
        for (const GameDataFolder::tRoadPiece& piece : pieces)
        {
            cJXAutoRefCount<cIVQMPathInfo> paths = PathsOf(piece.mId);
            ASSERT_TRUE(paths) << std::hex << piece.mId;
            const int edges = std::popcount(piece.mEdges);
            std::map<int, size_t> pathCounts;
            for (const auto& [key, path] : paths->GetPathMap())
            {
                EXPECT_TRUE(pathTypes.count(int(VQMPathKey::Type(key)))) << std::hex << piece.mId;
                if (VQMPathKey::Kind(key) == VQMPathKey::kKindPath)
                    ++pathCounts[int(VQMPathKey::Type(key))];
            }
            // A dead end turns back: cars and trains once, people on both
            // sides.
            for (int pathType : pathTypes)
                EXPECT_EQ(pathCounts[pathType],
                          size_t(edges == 1 ? (pathType == 2 ? 2 : 1) : edges * (edges - 1)))
                    << std::hex << piece.mId << " type " << pathType;
            for (uint8 rotation = 0; rotation < 4; ++rotation)
            {
                cUncounted<cNullVQMNetworkOccupant> placedOn;
                placedOn.mPieceRotation = rotation;
                // Placed at the origin, then moved into cell (0, 0).
                cIVQMPathInfo* placed = paths->CreateTransformedCopy(&placedOn);
                placed->OffsetBy(8, 0, 8);
                EXPECT_TRUE(placed->VerifyPathEdges(&placedOn))
                    << std::hex << piece.mId << " " << int(rotation);
                placed->Release();
            }
        }
}

// Road junctions of three or four roads are intersections: a stop point of
// the car paths on the way in at every edge they join, and none at an edge
// they do not; other road pieces and all rail pieces have none.
TEST_F(GameDataPathSets, RoadJunctionsHaveAStopPointAtEachEdgeTheyJoin)
{
    ASSERT_TRUE(mData.IsOpen()) << mData.Failure();
    std::vector<std::pair<GameDataFolder::tRoadPiece, bool>> pieces;
    for (const GameDataFolder::tRoadPiece& piece : GameDataFolder::kRoadPieces)
        pieces.emplace_back(piece, std::popcount(piece.mEdges) >= 3);
    for (const GameDataFolder::tRoadPiece& piece : GameDataFolder::kRailPieces)
        pieces.emplace_back(piece, false);
    for (const auto& [piece, junction] : pieces)
    {
        cJXAutoRefCount<cIVQMPathInfo> paths = PathsOf(piece.mId);
        ASSERT_TRUE(paths) << std::hex << piece.mId;
        EXPECT_EQ(paths->IsIntersection(0), junction) << std::hex << piece.mId;
        EXPECT_EQ(paths->IsIntersection(1), junction) << std::hex << piece.mId;
        for (uint8 edge = 0; edge < 4; ++edge)
        {
            const bool joined = (piece.mEdges >> edge) & 1;
            EXPECT_EQ(paths->GetStopPointCount(1, edge, VQMPathKey::kNoEdge, 0), junction && joined ? 1u : 0u)
                << std::hex << piece.mId << " edge " << int(edge);
        }
    }
}
} // namespace
