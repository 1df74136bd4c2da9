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
#include <span>
#include <utility>

namespace
{
// Road pieces carry car paths, rail pieces one track of rail paths; both
// between every two edges a piece connects, meeting them in every turn.
TEST(GameDataPathSets, EveryNetworkPieceHasPathsOfItsTypeBetweenItsEdgesThatMeetThem)
{
    cWrittenDataPackage data("-path-sets",
                             {GameDataFolder::kNetworkPackage, GameDataFolder::kTransitPackage});
    ASSERT_TRUE(data.IsOpen()) << data.Failure();
    data.Manager()->RegisterObjectFactory(cVQMPathInfoFactory::kCLSID, cIVQMPathInfo::kResourceType,
                                          cJXAutoRefCount<cVQMPathInfoFactory>(new cVQMPathInfoFactory));
    const std::pair<std::span<const GameDataFolder::tRoadPiece>, int> networks[] = {
        {GameDataFolder::kRoadPieces, 1}, {GameDataFolder::kRailPieces, GameDataFolder::kRailPathType}};
    for (const auto& [pieces, pathType] : networks)
        for (const GameDataFolder::tRoadPiece& piece : pieces)
        {
            cJXAutoRefCount<cIVQMPathInfo> paths;
            ASSERT_TRUE(data.Manager()->GetResource(
                {GameDataFolder::kPathSetType, GameDataFolder::kPathSetGroup, piece.mId}, cIVQMPathInfo::kIID,
                paths.AsPPVoidParam(), 0, nullptr))
                << std::hex << piece.mId;
            const int edges = std::popcount(piece.mEdges);
            EXPECT_EQ(paths->GetPathMap().size(), size_t(edges == 1 ? 1 : edges * (edges - 1)))
                << std::hex << piece.mId;
            for (const auto& [key, path] : paths->GetPathMap())
                EXPECT_EQ(int(VQMPathKey::Type(key)), pathType) << std::hex << piece.mId;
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
