// Every network the menus offer, laid on open flat land by the game's own
// network tools on the generated data folder's rules: previewed at the
// folder's price, then placed, in each of the four directions, with the
// folder's pieces, whose looks and paths the folder holds.
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/cHBResManCOMDirector.h"
#include "Platform/StarterData/Civic/GameDataPowerLines.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Simulation/GameDataSimulators.h"
#include "Platform/StarterData/Transport/GameDataNetworkPlacement.h"
#include "Platform/StarterData/Transport/GameDataPathSets.h"
#include "Platform/StarterData/Transport/GameDataTransit.h"
#include "Platform/StarterData/Transport/GameDataUndergroundNetworks.h"
#include "Platform/StarterData/Transport/GameDataWideNetworks.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMClassTableCOMDirector.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"
#include "VQMNetworks/PowerLines/cVQMPowerLineTool.h"
#include "VQMNetworks/PowerLines/cVQMPowerPoleOccupant.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace Folder = GameDataFolder;
using cNetworks = cIVQMNetworkManager;

constexpr int kCityCells = 64;

// Open flat land some way above the sea: no water, every corner at one
// height, with room below it for the pipes and above it for the ground.
class cOpenLand : public cUncounted<cNullTRNTerrain>
{
public:
    static constexpr float kHeight = 50.0f;

    bool IsInitialized() override { return true; }
    uint32 CellCountX() override { return kCityCells; }
    uint32 CellCountZ() override { return kCityCells; }
    float MaxAllowedHeight() override { return 2 * kHeight; }
    float GetAltitude(float, float) const override { return kHeight; }
    float GetAltitude(int) const override { return kHeight; }
    float GetAltitudeAtVertex(int, int) const override { return kHeight; }
    float GetMaxSurfaceLevel(uint32, uint32) override { return kHeight; }
    float GetAltitudeAtNearestGrid(float, float) override { return kHeight; }
    void GetCellCornerAltitudes(uint32, uint32, float* corners) const override
    {
        std::fill(corners, corners + 4, kHeight);
    }
};

// The game's own classes: the pieces, the poles and the tools' previews.
class cGameClasses : public cVQMClassTableCOMDirector
{
public:
    cGameClasses() : cVQMClassTableCOMDirector(VQMMainClassTable()) {}
    uint32 GetDirectorID() const override { return 0x7E5AD9B1; }
};

// A direction of a drag and the row it starts in, clear of the others'
// drags and their second lanes.
struct tDirection
{
    const char* name;
    int dx;
    int dz;
    int firstZ;
};
constexpr tDirection kDirections[] = {
    {"+x", 1, 0, 8}, {"-x", -1, 0, 20}, {"+z", 0, 1, 32}, {"-z", 0, -1, 56}};
constexpr int kDragSteps = 4;

class GameDataNetworks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mData.IsOpen()) << mData.Failure();
        ASSERT_TRUE(mData.ReadExemplars());
        // Poles and previews come from the class registry.
        ASSERT_TRUE(cHBFramework::FrameWork()->GetCOMObject()->RealInit());
        WL::spRM = mData.Manager();
        // The rules of an earlier test of this program may still be loaded.
        cVQMNetworkTool::ReloadRules();
        cVQMPowerLineTool::ReadPowerPoleInfos();
        WL::spTerrain = &mLand;
        mOccupants->SetCitySize(kCityCells * 16.0f, kCityCells * 16.0f);
        ASSERT_TRUE(mOccupants->Init());
        WL::spOccupantManager = mOccupants;
        ASSERT_TRUE(mNetworks->Init());
        mCity.mpNetworkManager = mNetworks;
    }
    void TearDown() override
    {
        mNetworks->Shutdown();
        mCity.mpNetworkManager = nullptr;
        mOccupants->Shutdown();
        WL::spOccupantManager = nullptr;
        WL::spTerrain = nullptr;
        cVQMNetworkTool::StaticShutdown(nullptr);
        WL::spRM = nullptr;
    }

    // A new tool of the type, as the city view's drag control makes one.
    cJXAutoRefCount<cIVQMNetworkTool> Tool(uint32 type)
    {
        cJXAutoRefCount<cIVQMNetworkTool> tool;
        *tool.AsPPVoidParam() = mNetworks->GetNetworkTool(type, true);
        if (tool)
            tool->Init();
        return tool;
    }

    // The drag previewed, its price read, then placed for real.
    void Drag(cIVQMNetworkTool& tool, uint32 type, VQMPoint<uint32> from, VQMPoint<uint32> to, int32& cost)
    {
        auto* placing = dynamic_cast<cVQMNetworkTool*>(&tool);
        ASSERT_NE(placing, nullptr);
        tool.SetAnchorPoints({from, to});
        ASSERT_TRUE(tool.PlaceAllSegments(false, false, false, cNetworks::eNetworkType(type)));
        ASSERT_EQ(placing->GetFailureReason(), 0u)
            << std::hex << "refused: 0x" << placing->GetFailureReason();
        cost = tool.GetCostOfSolution();
        tool.ClearCellPreviews();
        tool.SetAnchorPoints({from, to});
        ASSERT_TRUE(tool.PlaceAllSegments(true, false, false, cNetworks::eNetworkType(type)));
        ASSERT_EQ(placing->GetFailureReason(), 0u)
            << std::hex << "refused: 0x" << placing->GetFailureReason();
        tool.Reset();
    }

    // The pieces of the type in the cell, each with a reference.
    std::vector<cJXAutoRefCount<cIVQMNetworkOccupant>> PiecesIn(int x, int z, uint32 type)
    {
        ilist<cIVQMOccupant*> found;
        const int cell[2] = {x, z};
        mOccupants->GetOccupantsByStandardCityCells(found, cell, cell, cIVQMOccupant::kTypeNetwork,
                                                    0xFFFFFFFF);
        std::vector<cJXAutoRefCount<cIVQMNetworkOccupant>> pieces;
        for (cIVQMOccupant* occupant : found)
            if (cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(occupant);
                piece && piece->IsOfType(cNetworks::eNetworkType(type)))
                pieces.push_back(piece);
        mOccupants->ReleaseOccupantList(found);
        return pieces;
    }
    std::vector<cJXAutoRefCount<cVQMPowerPoleOccupant>> PolesIn(int x0, int z0, int x1, int z1)
    {
        ilist<cIVQMOccupant*> found;
        const int low[2] = {std::min(x0, x1), std::min(z0, z1)},
                  high[2] = {std::max(x0, x1), std::max(z0, z1)};
        mOccupants->GetOccupantsByStandardCityCells(found, low, high, cIVQMOccupant::kTypePowerPole,
                                                    0xFFFFFFFF);
        std::vector<cJXAutoRefCount<cVQMPowerPoleOccupant>> poles;
        for (cIVQMOccupant* occupant : found)
            if (auto* pole = dynamic_cast<cVQMPowerPoleOccupant*>(occupant))
                poles.emplace_back(pole);
        mOccupants->ReleaseOccupantList(found);
        return poles;
    }

    bool HasResource(uint32 type, uint32 group, uint32 instance)
    {
        cHBPersistResourceKey key(type, group, instance);
        return mData.Manager()->TestForKey(key);
    }

    // The road's textures lie with the folder's others, the rail's rules
    // with its trains, the power line's costs with the simulators' tunings.
    cWrittenDataPackage mData{
        "-networks", std::vector<const char*>{Folder::kNetworkPackage, Folder::kMipmappedTexturePackage,
                                              Folder::kTransitPackage, Folder::kSimulatorPackage}};
    cGameClasses mClasses;
    cJoinedDirector mJoinedClasses{&mClasses};
    // Rule records are read as files through the resource manager's classes.
    cJoinedDirector mJoinedResources{GetHBResManCOMDirector()};
    cOpenLand mLand;
    cSizedCity mCity{kCityCells, kCityCells};
    cJXAutoRefCount<cVQMOccupantManager> mOccupants{new cVQMOccupantManager};
    cJXAutoRefCount<cVQMNetworkManager> mNetworks{new cVQMNetworkManager};
};

struct tNetworkCase
{
    const char* name;
    uint32 type;
    // Cells across the line: two-lane roads lay their second lane on the
    // low side of it.
    int lanes;
    std::vector<uint32> pieces;
    bool underground;
};

std::vector<uint32> IdsOf(std::span<const Folder::tRoadPiece> pieces)
{
    std::vector<uint32> ids;
    for (const Folder::tRoadPiece& piece : pieces)
        ids.push_back(piece.mId);
    return ids;
}

std::vector<uint32> IdsOf(const Folder::tWideNetwork& network)
{
    std::vector<uint32> ids;
    for (const Folder::tWidePiece& piece : Folder::WidePieces(network))
        ids.push_back(piece.mId);
    return ids;
}

uint32 CostPerCell(uint32 type)
{
    for (const Folder::tNetworkPlacement& placement : Folder::NetworkPlacements())
        if (placement.type == type)
            return placement.costPerCell;
    return 0;
}

// Each network along each direction from a spot of its own: every cell of
// the line, and of its second lane, holds one piece of the network, a piece
// of the folder's, which the folder draws; the preview costs each cell the
// folder's price.
TEST_F(GameDataNetworks, EveryMenuNetworkBuildsOnOpenFlatLandInEveryDirection)
{
    const tNetworkCase kCases[] = {
        {"road", cNetworks::kRoad, 1, IdsOf(Folder::kRoadPieces), false},
        {"street", cNetworks::kStreet, 1, IdsOf(Folder::kRoadPieces), false},
        {"rail", cNetworks::kRail, 1, IdsOf(Folder::kRailPieces), false},
        {"avenue", cNetworks::kAvenue, 2, IdsOf(Folder::kAvenueNetwork), false},
        {"highway", cNetworks::kHighway, 2, IdsOf(Folder::kHighwayNetwork), false},
        {"pipe", cNetworks::kPipe, 1, IdsOf(Folder::kUndergroundPieces), true},
        {"subway", cNetworks::kSubway, 1, IdsOf(Folder::kUndergroundPieces), true},
    };
    // Each network in a band of columns of its own.
    int x0 = 0;
    for (const tNetworkCase& network : kCases)
    {
        x0 += 8;
        for (const tDirection& direction : kDirections)
        {
            SCOPED_TRACE(std::string(network.name) + " along " + direction.name);
            const int z0 = direction.firstZ;
            const VQMPoint<uint32> from{uint32(x0), uint32(z0)};
            const VQMPoint<uint32> to{uint32(x0 + direction.dx * kDragSteps),
                                      uint32(z0 + direction.dz * kDragSteps)};
            cJXAutoRefCount<cIVQMNetworkTool> tool = Tool(network.type);
            ASSERT_NE(tool, nullptr);
            int32 cost = 0;
            ASSERT_NO_FATAL_FAILURE(Drag(*tool, network.type, from, to, cost));
            const int cells = (kDragSteps + 1) * network.lanes;
            EXPECT_EQ(cost, cells * int32(CostPerCell(network.type)));
            const bool alongX = direction.dx != 0;
            for (int step = 0; step <= kDragSteps; ++step)
                for (int lane = 0; lane < network.lanes; ++lane)
                {
                    const int x = x0 + direction.dx * step - (alongX ? 0 : lane);
                    const int z = z0 + direction.dz * step - (alongX ? lane : 0);
                    const auto pieces = PiecesIn(x, z, network.type);
                    ASSERT_EQ(pieces.size(), 1u) << "cell " << x << ", " << z;
                    const uint32 id = pieces[0]->PieceId();
                    EXPECT_NE(std::ranges::find(network.pieces, id), network.pieces.end())
                        << std::hex << "piece 0x" << id;
                    // A surface piece draws the texture of its ID, at the
                    // view's zoom when its low four bits are 0.
                    if (!network.underground)
                    {
                        const uint32 texture = (id & 0xF) == 0 ? id + 1 : id;
                        EXPECT_TRUE(HasResource(Folder::kTextureType, Folder::kBindingTextureGroup, texture))
                            << std::hex << "piece 0x" << id;
                        EXPECT_TRUE(HasResource(Folder::kPathSetType, Folder::kPathSetGroup, id))
                            << std::hex << "piece 0x" << id;
                    }
                }
        }
    }
}

// A power line along each direction stands the folder's poles, whose model
// the folder holds, joined by wires over the cells between them; the
// preview costs what the folder charges for its poles and wire cells.
TEST_F(GameDataNetworks, APowerLineStandsTheFoldersPolesInEveryDirection)
{
    constexpr int kSteps = 8;
    for (const tDirection& direction : kDirections)
    {
        SCOPED_TRACE(direction.name);
        const int x0 = 32, z0 = direction.firstZ;
        const int x1 = x0 + direction.dx * kSteps, z1 = z0 + direction.dz * kSteps;
        cJXAutoRefCount<cIVQMNetworkTool> tool = Tool(cNetworks::kPowerLine);
        ASSERT_NE(tool, nullptr);
        int32 cost = 0;
        ASSERT_NO_FATAL_FAILURE(
            Drag(*tool, cNetworks::kPowerLine, {uint32(x0), uint32(z0)}, {uint32(x1), uint32(z1)}, cost));
        const auto poles = PolesIn(x0, z0, x1, z1);
        ASSERT_GE(poles.size(), 2u);
        size_t wireCells = 0, hungWires = 0;
        for (const auto& pole : poles)
        {
            cIKZResExemplar* exemplar = pole->GetDefaultExemplar();
            ASSERT_NE(exemplar, nullptr);
            cHBPersistResourceKey key;
            ASSERT_TRUE(exemplar->GetKey(key));
            EXPECT_EQ(key.instance, Folder::kPowerPoleExemplar);
            std::vector<uint32> model;
            ASSERT_TRUE(
                cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), 0x27812820, model));
            ASSERT_EQ(model.size(), 3u);
            EXPECT_TRUE(HasResource(model[0], model[1], model[2]));
            for (int i = 0; i < int(pole->GetNumberOfConnections()); ++i)
            {
                std::vector<VQMPoint<uint32>> cells;
                if (pole->GetWireCells(i, cells))
                    wireCells += cells.size();
            }
            // One pole of each pair hangs its four wires to the other.
            for (const cVQMPowerPoleOccupant::tConnection& connection : pole->GetConnections())
                if (connection.draws)
                {
                    EXPECT_EQ(connection.wires.size(), 4u);
                    for (const auto& wire : connection.wires)
                        hungWires += wire.size() >= 2 ? 1 : 0;
                }
        }
        EXPECT_GT(wireCells, 0u);
        EXPECT_EQ(hungWires, 4 * (poles.size() - 1));
        EXPECT_GT(cost, int32(poles.size() * Folder::kPowerPoleCost));
    }
}
} // namespace
