// Where a street meets a road, as the network tool reads the generated data:
// the two-type table of road and street gives the cell a piece whose car
// paths, turned as the table says, join every edge either network crosses,
// and where one runs along the other the pair may take over the cell.
#include "Platform/StarterData/Transport/GameDataRoadStreetJunctions.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Transport/GameDataPathSets.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/Paths/cVQMPathInfoFactory.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace
{
constexpr int kCarPaths = 1;
constexpr uint32 kRoad = cIVQMNetworkManager::kRoad;
constexpr uint32 kStreet = cIVQMNetworkManager::kStreet;

// The edge word of straight crossings of the masked edges: byte e for edge e.
uint32 StraightEdges(uint32 mask)
{
    uint32 word = 0;
    for (uint32 edge = 0; edge < 4; ++edge)
        if (mask & (1u << edge))
            word |= 2u << (8 * edge);
    return word;
}

class GameDataRoadStreetJunctions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mData.IsOpen()) << mData.Failure();
        ASSERT_TRUE(mData.ReadExemplars());
        ASSERT_TRUE(mData.Manager()->RegisterObjectFactory(
            cVQMPathInfoFactory::kCLSID, cIVQMPathInfo::kResourceType,
            cJXAutoRefCount<cVQMPathInfoFactory>(new cVQMPathInfoFactory)));
        WL::spRM = mData.Manager();
        cVQMNetworkTool::ReloadRules();
    }
    void TearDown() override
    {
        cVQMNetworkTool::sAllMixedTypeSolutions.clear();
        WL::spRM = nullptr;
    }

    // The pairs of edges (entry, exit) the piece's car paths join once the
    // piece is turned.
    std::set<std::pair<int, int>> CarConnections(uint32 pieceId, uint8 rotation)
    {
        cJXAutoRefCount<cIVQMPathInfo> paths;
        if (!mData.Manager()->GetResource(
                {GameDataFolder::kPathSetType, GameDataFolder::kPathSetGroup, pieceId}, cIVQMPathInfo::kIID,
                paths.AsPPVoidParam(), 0, nullptr))
            return {};
        cUncounted<cNullVQMNetworkOccupant> piece;
        piece.mPieceRotation = rotation;
        cIVQMPathInfo* turned = paths->CreateTransformedCopy(&piece);
        turned->InitializeNetworkConnectionBitmap(&piece);
        turned->Release();
        std::set<std::pair<int, int>> joined;
        for (const auto& [type, entry, exit] : piece.mPieceConnections)
            if (type == kCarPaths)
                joined.insert({entry, exit});
        return joined;
    }

    cWrittenDataPackage mData{"-road-street-junctions", GameDataFolder::kNetworkPackage};
};

// Every road the cell may hold (a dead end, a bend, a straight, a T) with
// every set of street edges it does not cross already: a T where a street
// leaves a straight road, a cross where two leave it or one leaves a T, and
// a bend or a straight where a road ends at a street.
TEST_F(GameDataRoadStreetJunctions, EveryStreetMeetingARoadGetsAPieceThatJoinsAllTheirEdges)
{
    const auto table = cVQMNetworkTool::sAllMixedTypeSolutions.find({kRoad, kStreet});
    ASSERT_NE(table, cVQMNetworkTool::sAllMixedTypeSolutions.end());
    int junctions = 0;
    for (uint32 road = 1; road < 16; ++road)
        for (uint32 street = 1; street < 16; ++street)
        {
            if (road & street)
                continue;
            ++junctions;
            const auto found = table->second.find({StraightEdges(road), StraightEdges(street)});
            ASSERT_NE(found, table->second.end()) << "road " << road << " street " << street;
            const tMixedTypeIntxSolution& solution = found->second;
            EXPECT_EQ(solution.mRotFlip & 0x80, 0) << "road " << road << " street " << street;
            std::set<std::pair<int, int>> expected;
            for (int entry = 0; entry < 4; ++entry)
                for (int exit = 0; exit < 4; ++exit)
                    if (entry != exit && ((road | street) >> entry & 1) && ((road | street) >> exit & 1))
                        expected.insert({entry, exit});
            EXPECT_EQ(CarConnections(solution.mPieceID, solution.mRotFlip), expected)
                << "road " << road << " street " << street << " piece " << std::hex << solution.mPieceID;
        }
    EXPECT_EQ(table->second.size(), size_t(junctions));
}

// A street drawn along a road, or a road along a street, is a cell of two
// types with the same edges: only a pair the data lets take over each
// other's cells leaves it one network (the road, which ranks above the
// street); any other refuses the drag.
TEST_F(GameDataRoadStreetJunctions, ARoadAndAStreetDrawnAlongEachOtherMayTakeOverEachOthersCells)
{
    using Tool = cVQMNetworkTool;
    EXPECT_TRUE(Tool::sNetworkTypeInfo[kRoad].mAllowedOverrides & kFlagForNetworkType[kStreet]);
    EXPECT_TRUE(Tool::sNetworkTypeInfo[kStreet].mAllowedOverrides & kFlagForNetworkType[kRoad]);
}
} // namespace
