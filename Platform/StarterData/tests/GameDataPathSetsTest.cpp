// The network pieces' path sets of the generated data folder, read the way the
// game reads them: through the resource manager with the path-set factory.
#include "Platform/StarterData/GameDataPathSets.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Platform/StarterData/GameDataFolder.h"
#include "Platform/StarterData/GameDataTransit.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMAutomata/VQMPathKey.h"
#include "VQMAutomata/cIVQMPathInfo.h"
#include "VQMAutomata/cVQMPathInfoFactory.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <span>
#include <utility>

namespace
{
// Road pieces carry car and pedestrian paths, rail pieces one track of rail
// paths; each type between every two edges a piece connects, meeting them in
// every turn. Reading makes every walkers' path a second time the other way.
TEST(GameDataPathSets, EveryNetworkPieceHasPathsOfItsTypesBetweenItsEdgesThatMeetThem)
{
    cWrittenDataPackage data("-path-sets",
                             {GameDataFolder::kNetworkPackage, GameDataFolder::kTransitPackage});
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    data.Manager()->RegisterObjectFactory(cVQMPathInfoFactory::kCLSID, cIVQMPathInfo::kResourceType,
                                          cJXAutoRefCount<cVQMPathInfoFactory>(new cVQMPathInfoFactory));
    constexpr int kCarPaths = 1;
    constexpr int kPedestrianPaths = 2;
    // Path type and the paths read for each pair of connected edges.
    const std::pair<std::span<const GameDataFolder::tRoadPiece>, std::map<int, size_t>> networks[] = {
        {GameDataFolder::kRoadPieces, {{kCarPaths, 1}, {kPedestrianPaths, 2}}},
        {GameDataFolder::kRailPieces, {{GameDataFolder::kRailPathType, 1}}}};
    for (const auto& [pieces, pathTypes] : networks)
        for (const GameDataFolder::tRoadPiece& piece : pieces)
        {
            cJXAutoRefCount<cIVQMPathInfo> paths;
            ASSERT_TRUE(data.Manager()->GetResource(
                {GameDataFolder::kPathSetType, GameDataFolder::kPathSetGroup, piece.mId}, cIVQMPathInfo::kIID,
                paths.AsPPVoidParam(), 0, nullptr))
                << std::hex << piece.mId;
            const int edges = std::popcount(piece.mEdges);
            std::map<int, size_t> pathsOfType;
            for (const auto& [key, path] : paths->GetPathMap())
                ++pathsOfType[int(VQMPathKey::Type(key))];
            std::map<int, size_t> expected;
            for (const auto& [type, copies] : pathTypes)
                expected[type] = copies * size_t(edges == 1 ? 1 : edges * (edges - 1));
            EXPECT_EQ(pathsOfType, expected) << std::hex << piece.mId;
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
} // namespace
