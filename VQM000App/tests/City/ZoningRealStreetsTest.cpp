#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/tests/Rules/TileRuleText.h"
#include "VQMNetworks/tests/Tool/PieceInsertionFixture.h"
#include "VQMSim/tests/Lots/LotClasses.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"
#include "VQMSim/tests/Zoning/ZoningFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Zoning beside a road of a 64 x 64 city with the real street tool: the
// lots face the roads and the automatic streets are real pieces that a save
// keeps.

namespace
{
constexpr int kRealStreetsCityCells = 64;
constexpr VQMRect<int> kRealStreetsZoned{20, 20, 25, 25};
constexpr int kRealStreetsRoadRow = 19;
constexpr int32 kRealStreetsLowDensity = 1;
constexpr int32 kRealStreetsHighDensity = 3;
// The bits that name a piece's networks.
constexpr uint32 kRealStreetsNetworkBits = 0x1FFF;
constexpr cHBPersistResourceKey kRealStreetsSaveKey{0x7E5A2A01, 0, 0};

// The street tool for the zone developer; no dirt-road or road tool.
class cRealStreetsNetworks : public cUncounted<cNullVQMNetworkManager>
{
public:
    cIVQMNetworkTool* GetNetworkTool(uint32 type, bool) override
    {
        if (type != cIVQMNetworkManager::kStreet || !mpStreetTool)
            return nullptr;
        mpStreetTool->AddRef();
        return mpStreetTool;
    }
    cIVQMNetworkTool* mpStreetTool = nullptr;
};

// Network pieces are saved and made again by their class.
class cRealStreetsPieceDirector : public cJXCOMDllDirector
{
public:
    cRealStreetsPieceDirector() { AddCls(cVQMNetworkOccupant::kCLSID, &ZADID_CreatecVQMNetworkOccupant); }
    uint32 GetDirectorID() const override { return 0x7E5A2A02; }
};

// A save of the lot table and of the street pieces, as the city keeps them.
class cRealStreetsSave : public cUncounted<cIHBSerializable>
{
public:
    bool Write(cIHBOStream& stream) const override
    {
        bool written = mpZones->Write(stream) && stream.SetUint32(uint32(mPieces.size()));
        for (const auto& piece : mPieces)
            written = written && VQMWriteHBSerializable(stream, piece.operator->());
        return written;
    }
    bool Read(cIHBIStream& stream) override
    {
        uint32 count = 0;
        if (!mpZones->Read(stream) || !stream.GetUint32(count))
            return false;
        mPieces.resize(count);
        for (auto& piece : mPieces)
            if (!VQMReadHBSerializable(stream, cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()))
                return false;
        return true;
    }
    uint32 GetHBCLSID() const override { return 0; }

    cVQMZoneDeveloper* mpZones = nullptr;
    std::vector<cJXAutoRefCount<cIVQMNetworkOccupant>> mPieces;
};

class ZoningRealStreets : public PieceInsertionFixture
{
protected:
    void SetUp() override
    {
        PieceInsertionFixture::SetUp();
        mBigCity = std::make_unique<cSizedCity>(kRealStreetsCityCells, kRealStreetsCityCells);
        mBigCity->mpNetworkManager = &mNetworks;
        WL::spCity = mBigCity.get();
        WL::spTerrain = &mShapedTerrain;
        WL::spOccupantManager = &mOccupants;
        WL::spMS2 = &mServer;
        WL::spBuildingDevelopmentSim = &mBuildings;
        WL::spTrafficSim = &mTraffic;
        WL::spZoneManager = &mZoning;
        WL::spLotDeveloper = &mLotDeveloper;
        for (cIVQMNetworkManager::eNetworkType type :
             {cIVQMNetworkManager::kStreet, cIVQMNetworkManager::kRoad})
        {
            auto evaluator = std::make_unique<cVQMTileEvaluator>();
            ASSERT_TRUE(AddRuleText(*evaluator, kEveryShapeTileRules));
            cVQMNetworkTool::sNetworkTypeInfo[type].mEvaluators.push_back(std::move(evaluator));
        }
        mStreetTool = MakeInserter(cIVQMNetworkManager::kStreet);
        SizeToTheBigCity(*mStreetTool);
        SizeToTheBigCity(*mInserter);
        // Configured here rather than from the game's exemplars.
        mStreetTool->mbInitialized = true;
        mNetworks.mpStreetTool = mStreetTool;
        mpZones = new cVQMZoneDeveloper;
        mpZones->AddRef();
        ASSERT_TRUE(mpZones->Init());
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQMZoneDeveloper::kMsgPostCityInit);
        mpZones->DoMessage(message);
        ASSERT_EQ(mpZones->GetStreetTool(), mStreetTool.operator->());
    }
    void TearDown() override
    {
        // The tool was set up by the test, not from the city: nothing of
        // its own to shut down.
        mStreetTool->mbInitialized = false;
        if (mpZones)
            mpZones->Release();
        mStreetTool->mpNetworkFilter = nullptr;
        mStreetTool = nullptr;
        mNetworks.mpStreetTool = nullptr;
        for (cIVQMNetworkManager::eNetworkType type :
             {cIVQMNetworkManager::kStreet, cIVQMNetworkManager::kRoad})
            cVQMNetworkTool::sNetworkTypeInfo[type].mEvaluators.clear();
        WL::spLotDeveloper = nullptr;
        WL::spZoneManager = nullptr;
        WL::spTrafficSim = nullptr;
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spMS2 = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spTerrain = &mTerrain;
        WL::spCity = &mCity;
        mBigCity = nullptr;
        PieceInsertionFixture::TearDown();
    }

    void SizeToTheBigCity(cInsertingTool& tool)
    {
        tool.mCellCountX = tool.mCellCountZ = kRealStreetsCityCells;
        tool.mVertexCountX = tool.mVertexCountZ = kRealStreetsCityCells + 1;
    }

    // A road laid by the real road tool along the row north of the zone.
    void LayTheRoad()
    {
        ASSERT_TRUE(mInserter->PlaceNetworkOccupants(kRealStreetsZoned.x1 - 2, kRealStreetsRoadRow,
                                                     kRealStreetsZoned.x2 + 2, kRealStreetsRoadRow, 0,
                                                     nullptr, true, -1));
    }

    // The real network pieces of a type over the city, by cell.
    std::map<std::pair<int, int>, cJXAutoRefCount<cIVQMNetworkOccupant>> Pieces(uint32 flag)
    {
        std::map<std::pair<int, int>, cJXAutoRefCount<cIVQMNetworkOccupant>> pieces;
        for (int x = 0; x < kRealStreetsCityCells; ++x)
            for (int z = 0; z < kRealStreetsCityCells; ++z)
                for (cIVQMOccupant* occupant : mOccupants.InCell(x, z))
                {
                    cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(occupant);
                    if (piece && dynamic_cast<cVQMNetworkOccupant*>(piece.operator->()) &&
                        piece->HasAnyNetworkFlag(flag))
                        pieces[{x, z}] = piece;
                }
        return pieces;
    }

    // Every lot, by its cells, with its facing.
    static std::map<std::pair<int, int>, std::pair<VQMRect<int>, int>> LotsOf(cVQMZoneDeveloper& zones)
    {
        std::map<std::pair<int, int>, std::pair<VQMRect<int>, int>> lots;
        for (int x = 0; x < kRealStreetsCityCells; ++x)
            for (int z = 0; z < kRealStreetsCityCells; ++z)
                if (cIVQMLot* lot = zones.GetLot(x, z, true))
                {
                    VQMRect<int> cells;
                    lot->GetBoundingRect(cells);
                    lots[{x, z}] = {cells, lot->GetFacing()};
                }
        return lots;
    }

    // Whether a road or street piece lies on every cell just beyond the
    // lot's facing side.
    bool FacesARoad(const VQMRect<int>& cells, int facing)
    {
        VQMRect<int> beyond;
        if (!mpZones->GetNeighborCellsAtEdgeOfLot(cells, 1 << facing, beyond))
            return false;
        for (int x = beyond.x1; x <= beyond.x2; ++x)
            for (int z = beyond.z1; z <= beyond.z2; ++z)
                if (!mpZones->GetNetwork(x, z, kRoad | kStreetFlag))
                    return false;
        return true;
    }

    // The zone tool's part: the cells take the zone, then the developer
    // lays them out beside the road.
    void ZoneBesideTheRoad(int32 zone)
    {
        LayTheRoad();
        ASSERT_EQ(Pieces(kRoad).size(), size_t(kRealStreetsZoned.x2 - kRealStreetsZoned.x1 + 5));
        mZoning.SetZone(kRealStreetsZoned, zone);
        VQMCellRegion<int> region(kRealStreetsZoned);
        region.SetRectInclusion(kRealStreetsZoned, true);
        mpZones->DoParcellization(region, zone, false);
    }

    // Every lot faces a road or street; the streets are real pieces inside
    // the zoned cells.
    void ExpectLotsFacingRoadsAndStreets()
    {
        const auto streets = Pieces(kStreetFlag);
        EXPECT_FALSE(streets.empty()) << "automatic streets";
        for (const auto& [cell, piece] : streets)
        {
            EXPECT_GE(cell.first, kRealStreetsZoned.x1);
            EXPECT_LE(cell.first, kRealStreetsZoned.x2);
            EXPECT_GE(cell.second, kRealStreetsZoned.z1);
            EXPECT_LE(cell.second, kRealStreetsZoned.z2);
        }
        const auto lots = LotsOf(*mpZones);
        EXPECT_FALSE(lots.empty());
        for (const auto& [origin, lot] : lots)
            EXPECT_TRUE(FacesARoad(lot.first, lot.second)) << origin.first << "," << origin.second;
    }

    // Saved and loaded again: the same lots and street pieces of the same
    // networks in the same cells.
    void ExpectASaveKeepsLotsAndStreets()
    {
        const auto streets = Pieces(kStreetFlag);
        const std::string path = Path("city.vqm");
        cRealStreetsSave save;
        save.mpZones = mpZones;
        for (const auto& [cell, piece] : streets)
            save.mPieces.push_back(piece);
        SaveRecordPackage(save, kRealStreetsSaveKey, path);

        cJXAutoRefCount<cVQMZoneDeveloper> loadedZones(new cVQMZoneDeveloper);
        cRealStreetsSave loaded;
        loaded.mpZones = loadedZones;
        ASSERT_TRUE(LoadRecordPackage(loaded, kRealStreetsSaveKey, path));
        EXPECT_EQ(LotsOf(*loadedZones), LotsOf(*mpZones));
        ASSERT_EQ(loaded.mPieces.size(), streets.size());
        auto expected = streets.begin();
        for (const auto& piece : loaded.mPieces)
        {
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->GetNetworkFlag() & kRealStreetsNetworkBits, kStreetFlag);
            EXPECT_EQ(cFiledOccupantManager::CellOf(piece->AsOccupant()), expected->first);
            ++expected;
        }
    }

    static constexpr uint32 kStreetFlag = 0x8;

    std::unique_ptr<cSizedCity> mBigCity;
    cRealStreetsNetworks mNetworks;
    cFakeMessageServer2 mServer;
    cLotTestBuildings mBuildings;
    cLotTestTraffic mTraffic;
    cZoningTestZones mZoning;
    cZoneTestLotDeveloper mLotDeveloper;
    cJXAutoRefCount<cInsertingTool> mStreetTool;
    cVQMZoneDeveloper* mpZones = nullptr;
    cLotClassesDirector mLotClasses;
    cJoinedDirector mLotDirector{&mLotClasses};
    cRealStreetsPieceDirector mPieceClasses;
    cJoinedDirector mPieceDirector{&mPieceClasses};
};
} // namespace

TEST_F(ZoningRealStreets, LowDensityLotsFaceAStreetLaidFromTheRoadAndASaveKeepsThem)
{
    ZoneBesideTheRoad(kRealStreetsLowDensity);
    ExpectLotsFacingRoadsAndStreets();
    bool joinsTheRoad = false;
    for (int x = kRealStreetsZoned.x1; x <= kRealStreetsZoned.x2; ++x)
        joinsTheRoad = joinsTheRoad || mpZones->GetNetwork(x, kRealStreetsZoned.z1, kStreetFlag);
    EXPECT_TRUE(joinsTheRoad) << "a street leaves the road into the zone";
    ExpectASaveKeepsLotsAndStreets();
}

TEST_F(ZoningRealStreets, HighDensityLotsOnTheFirstRowFaceTheRoadAndASaveKeepsThem)
{
    ZoneBesideTheRoad(kRealStreetsHighDensity);
    ExpectLotsFacingRoadsAndStreets();
    int facingTheRoad = 0;
    for (const auto& [origin, lot] : LotsOf(*mpZones))
        if (lot.first.z1 == kRealStreetsZoned.z1)
        {
            EXPECT_EQ(lot.second, 0) << origin.first;
            ++facingTheRoad;
        }
    EXPECT_GT(facingTheRoad, 0);
    ExpectASaveKeepsLotsAndStreets();
}
