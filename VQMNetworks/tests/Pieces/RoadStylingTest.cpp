/*
 * Tests how the lot manager styles road, rail and avenue pieces. First come the two lookups, the
 * zone and the wealth of a cell drawn from its surroundings; then the styling of single pieces,
 * which turns them into an under-texture, a variation and the flags to draw the whole quad; last
 * the avenues, where a run of joined pieces shares one style. The fixture fills a zone grid, a lot
 * list and a piece map that the manager reads, and a piece class notes whether its under-texture
 * was touched.
 */
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMNetworks/Lots/cVQMNetworkLot.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/tests/Lots/NetworkLotWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// Road pieces styled after the zone and the wealth around their cell.

namespace
{
constexpr uint32 kStyleRoad = 0x1, kStyleRail = 0x2, kStyleHighway = 0x4, kStyleAvenue = 0x40;
constexpr uint32 kStyleLightRail = 0x100, kStyleMonorail = 0x200;
// Both triangle flags together; the tests clear them first and see by them whether styling asked
// for the quad to be drawn.
constexpr uint32 kWholeQuad = kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle;
constexpr uint32 kAvenueIntersectionPiece = cVQMNetworkOccupant::kAvenueIntersections[0];
constexpr uint32 kPlainAvenuePiece = 0x04001000;

// A piece that remembers the under-texture it was last given.
class cStyledPiece : public cVQMNetworkOccupant
{
public:
    void SetUnderTexture(uint32 textureId) override
    {
        mUnderTexture = textureId;
        cVQMNetworkOccupant::SetUnderTexture(textureId);
    }

    // Empty until the first call, which sets an untouched piece apart from one given texture 0, as
    // a country road is.
    std::optional<uint32> mUnderTexture;
};

// Building types and their profiles' wealth.
class cStylingProfiles : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    const cIVQMBuildingOccupant::BuildingProfile* GetBuildingProfilePtr(uint32 type) override
    {
        auto found = mProfiles.find(type);
        return found == mProfiles.end() ? nullptr : &found->second;
    }
    std::map<uint32, cIVQMBuildingOccupant::BuildingProfile> mProfiles;
};

// A zone value relative to the cell under test.
struct tNearZone
{
    int dx, dz;
    int zone;
};

// A one-cell lot relative to the cell under test.
struct tNearLot
{
    int dx, dz;
    int wealth;
    bool livable = false;
    uint32 buildingType = 0;
};

class RoadStyling : public NetworkLotWorld
{
protected:
    // The profiles are a member, so the destructor clears the global before they go.
    RoadStyling() { WL::spBuildingDevelopmentSim = &mProfiles; }
    ~RoadStyling() override { WL::spBuildingDevelopmentSim = nullptr; }

    void Zone(int x, int z, int zone)
    {
        // The grid holds signed chars, so out-of-range cases such as -2 and 40 go in unchanged.
        mZones.mGrid.mValues[size_t(x)][size_t(z)] = static_cast<signed char>(zone);
    }
    void Zones(int x, int z, const std::vector<tNearZone>& zones)
    {
        for (const tNearZone& near : zones)
            Zone(x + near.dx, z + near.dz, near.zone);
    }
    void Lots(int x, int z, const std::vector<tNearLot>& lots)
    {
        for (const tNearLot& near : lots)
        {
            auto lot = std::make_unique<cLotWorldLot>(x + near.dx, z + near.dz, x + near.dx, z + near.dz);
            lot->mWealth = near.wealth;
            lot->mbLivable = near.livable;
            lot->mBuildingType = near.buildingType;
            // mLots sees raw pointers and mOwnedLots keeps the lots alive; clearing mLots.mLots
            // takes them out of the world without destroying them.
            mLots.mLots.push_back(lot.get());
            mOwnedLots.push_back(std::move(lot));
        }
    }

    // A usable piece of the types on cell (x, z), entered on the map, that
    // draws no triangle yet.
    cStyledPiece& StyledPiece(uint32 types, int x, int z, uint32 pieceId = 0)
    {
        const float x0 = 16.0f * float(x), z0 = 16.0f * float(z);
        const float corners[4][3] = {{x0, 0, z0}, {x0, 0, z0 + 16}, {x0 + 16, 0, z0 + 16}, {x0 + 16, 0, z0}};
        cJXAutoRefCount<cStyledPiece> piece(new cStyledPiece);
        piece->Init(corners);
        piece->SetNetworkFlag(types);
        piece->SetQuadDraw(pieceId, 0);
        // Cleared after SetQuadDraw, so that a triangle flag found later can be put down to the
        // styling.
        piece->ClearNetworkFlag(kWholeQuad);
        piece->SetUsable(true);
        // The map gets a bare pointer; the reference in mStyledPieces keeps the piece alive after
        // this function returns it.
        mMap.mPieces.push_back({{x, z}, piece.operator->()});
        mStyledPieces.push_back(piece);
        return *piece;
    }

    // A straight avenue along x from (x0, z) over the cells of the pieces,
    // each joined to the next.
    std::vector<cStyledPiece*> AvenueRow(int x0, int z, const std::vector<uint32>& pieceIds)
    {
        std::vector<cStyledPiece*> row;
        const int count = int(pieceIds.size());
        for (int i = 0; i < count; ++i)
        {
            cStyledPiece& piece = StyledPiece(kStyleAvenue, x0 + i, z, pieceIds[size_t(i)]);
            // Byte 0 of the edge word is the side towards x - 1 and byte 2 the side towards x + 1.
            // A middle piece gets 0x00020002, the first 0x00020000 and the last 0x00000002, so the
            // row leads nowhere at its ends.
            const uint32 west = i > 0 ? 0x02u : 0u, east = i + 1 < count ? 0x02u << 16 : 0u;
            piece.SetEdgeTypesFlag(cIVQMNetworkManager::kAvenue, west | east);
            piece.ClearNetworkFlag(kWholeQuad);
            row.push_back(&piece);
        }
        return row;
    }

    cStylingProfiles mProfiles;
    std::vector<std::unique_ptr<cLotWorldLot>> mOwnedLots;
    std::vector<cJXAutoRefCount<cStyledPiece>> mStyledPieces;
};

struct tZoneCase
{
    std::string name;
    int own;
    std::vector<tNearZone> near;
    uint32 expected;
};

TEST_F(RoadStyling, ZoneOfARoadCellIsItsOwnOrTheNeighbourOfHighestPriority)
{
    // Edge 0 is (-1, 0), and the lower edge wins among equals. A zone found on an edge ends the
    // search before the diagonals, but resource industry (7) and landfill (14) let it go on, and a
    // better diagonal replaces them: 7 with a diagonal 1 gives 1, with a diagonal 14 it stays 7.
    const std::vector<tZoneCase> cases = {
        {"own zone wins", 1, {{-1, 0, 9}, {1, 0, 8}}, 1},
        {"heavy industry beats low residential", 0, {{-1, 0, 1}, {1, 0, 9}}, 9},
        {"equal priority: first edge (low res on edge 0)", 0, {{-1, 0, 1}, {0, -1, 5}}, 1},
        {"equal priority: first edge (medium com on edge 0)", 0, {{-1, 0, 5}, {0, -1, 1}}, 5},
        {"unzoned never replaces", 0, {{-1, 0, 0}, {0, 1, 12}}, 12},
        {"residential edge: diagonals not read", 0, {{1, 0, 2}, {1, 1, 9}}, 2},
        {"no edge zone: diagonals", 0, {{-1, -1, 6}, {1, 1, 4}}, 6},
        {"resource industry: diagonals continue", 0, {{0, 1, 7}, {-1, 1, 1}}, 1},
        {"resource industry kept over worse diagonal", 0, {{0, 1, 7}, {-1, 1, 14}}, 7},
        {"landfill: diagonals continue", 0, {{1, 0, 14}, {1, -1, 8}}, 8},
        {"out-of-range own value counts as unzoned", 40, {{0, -1, 3}}, 3},
        {"negative own value counts as unzoned", -2, {{0, -1, 3}}, 3},
        {"out-of-range neighbours count as unzoned", 0, {{-1, 0, 16}, {1, 0, -1}, {0, 1, 4}}, 4},
    };
    for (const tZoneCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Wiped so that zones of the case before can't count as neighbours.
        mZones.mGrid.SetTractValues(0);
        Zone(5, 5, c.own);
        Zones(5, 5, c.near);
        EXPECT_EQ(mManager->GetZoneTypeForNetwork(5, 5), c.expected);
    }
}

TEST_F(RoadStyling, ZoneAtTheCityEdgeReadsOnlyCellsInsideIt)
{
    Zone(1, 0, 4);
    Zone(0, 1, 9);
    // Neighbours (1, 0) and (0, 1) carry zones 4 and 9, and 9 has priority. At the far corner the
    // one zoned neighbour inside the city is the diagonal.
    EXPECT_EQ(mManager->GetZoneTypeForNetwork(0, 0), 9u);
    const int last = cNetworkLotCity::kCells - 1;
    Zone(last - 1, last - 1, 2);
    EXPECT_EQ(mManager->GetZoneTypeForNetwork(last, last), 2u);
}

TEST_F(RoadStyling, ZoneWithoutAZoneGridIsUnzoned)
{
    WL::spZoneManager = nullptr;
    EXPECT_EQ(mManager->GetZoneTypeForNetwork(5, 5), 0u);
}

struct tWealthCase
{
    std::string name;
    std::vector<tNearLot> lots;
    uint32 expected;
};

TEST_F(RoadStyling, WealthIsTheMostCommonAmongTheNeighbouringLots)
{
    constexpr uint32 kRichHouse = 0x5001, kUnknownHouse = 0x5002, kOddHouse = 0x5003;
    mProfiles.mProfiles[kRichHouse].mWealth = 2;
    mProfiles.mProfiles[kOddHouse].mWealth = 9;
    // Lots are counted by wealth and a tie goes to the higher: 0, 0, 1, 2 gives 0, while 0 and 1
    // give 1. Diagonal lots count when no edge has one. Wealth outside 0 to 3 is taken as 0, so 7,
    // 7, 1 counts as two 0s against one 1.
    const std::vector<tWealthCase> cases = {
        {"no lot", {}, 0},
        {"0, 0, 1, 2", {{-1, 0, 0}, {0, -1, 0}, {1, 0, 1}, {0, 1, 2}}, 0},
        {"1 and 2: tie to the higher", {{-1, 0, 1}, {1, 0, 2}}, 2},
        {"a single 3", {{0, 1, 3}}, 3},
        {"1 beats 0 at a tie", {{-1, 0, 0}, {1, 0, 1}}, 1},
        {"no edge lot: diagonals", {{-1, -1, 1}, {1, 1, 1}, {1, -1, 3}}, 1},
        {"an edge lot hides the diagonals", {{-1, 0, 1}, {1, 1, 3}, {-1, 1, 3}}, 1},
        {"lived-in lot takes its building's wealth", {{-1, 0, 0, true, kRichHouse}}, 2},
        {"empty lot keeps 0", {{-1, 0, 0, false, kRichHouse}}, 0},
        {"building without a profile", {{-1, 0, 0, true, kUnknownHouse}}, 0},
        {"out-of-range lot wealth counts as 0", {{-1, 0, 7}, {1, 0, 7}, {0, 1, 1}}, 0},
        {"out-of-range profile wealth counts as 0", {{-1, 0, 0, true, kOddHouse}, {1, 0, 3}}, 3},
    };
    for (const tWealthCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        mLots.mLots.clear();
        Lots(5, 5, c.lots);
        EXPECT_EQ(mManager->GetWealthForNetwork(5, 5), c.expected);
    }
}

TEST_F(RoadStyling, WealthWithoutBuildingProfilesCountsOnlyTheLotsOwnWealth)
{
    WL::spBuildingDevelopmentSim = nullptr;
    // With no profile to ask, the lived-in lot counts as 0 and ties with the 1, which wins.
    Lots(5, 5, {{-1, 0, 0, true, 0x5001}, {1, 0, 1}});
    EXPECT_EQ(mManager->GetWealthForNetwork(5, 5), 1u);
}

struct tStyleCase
{
    std::string name;
    uint32 types;
    int zone;
    int wealth;
    uint32 underTexture;
    bool wholeQuad;
    uint8 variation;
};

TEST_F(RoadStyling, PieceTakesTheUnderTextureAndVariationOfItsZoneAndWealth)
{
    // Zone and wealth choose the texture and variation together, and a road with both at 0 leaves
    // the quad undrawn. Rail on its own differs: outside a zone it gets no texture even at wealth
    // 2, where a rail crossing a road gets 0x08200000.
    const std::vector<tStyleCase> cases = {
        {"country road", kStyleRoad, 0, 0, 0, false, 0},
        {"poor country road", kStyleRoad, 0, 1, 0x08100000, true, 0},
        {"rich low residential", kStyleRoad, 1, 3, 0x08300000, true, 3},
        {"middle low residential", kStyleRoad, 1, 2, 0x08200000, true, 2},
        {"heavy industry", kStyleRoad, 9, 1, 0x08100000, true, 1},
        {"landfill", kStyleRoad, 14, 0, 0x08400000, true, 7},
        {"rail alone in the country", kStyleRail, 0, 2, 0, false, 0},
        {"rail alone in a zone", kStyleRail, 4, 2, 0x08400000, true, 2},
        {"rail crossing a road", kStyleRail | kStyleRoad, 0, 2, 0x08200000, true, 0},
        {"rail crossing a road in a zone", kStyleRail | kStyleRoad, 4, 3, 0x08300000, true, 3},
    };
    // Each case on a cell of its own, its lot on the edge neighbour above.
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const tStyleCase& c = cases[i];
        SCOPED_TRACE(c.name);
        // Columns 3 apart and rows 4 apart keep the neighbourhoods from overlapping: case 7 lands
        // on (7, 6), with its lot on (7, 5).
        const int x = 1 + 3 * int(i % 5), z = 2 + 4 * int(i / 5);
        Zone(x, z, c.zone);
        Lots(x, z, {{0, -1, c.wealth}});
        cStyledPiece& piece = StyledPiece(c.types, x, z);
        mManager->UpdateRoadStyle(x, z, &piece);
        EXPECT_EQ(piece.mUnderTexture, c.underTexture);
        EXPECT_EQ((piece.GetNetworkFlag() & kWholeQuad) == kWholeQuad, c.wholeQuad);
        EXPECT_EQ(piece.GetVariation(), c.variation);
    }
}

TEST_F(RoadStyling, RaisedUndergroundNodeSupportedAndUnusablePiecesKeepTheirStyle)
{
    const std::vector<std::pair<std::string, uint32>> kept = {
        {"highway", kStyleHighway},
        {"light rail", kStyleLightRail},
        {"monorail", kStyleMonorail},
        {"tunnel", kStyleRoad | kNetworkFlagTunnel},
        {"connection node", kStyleRoad | kNetworkFlagConnectionNode},
        {"supported", kStyleRoad | kNetworkFlagSupportStructure},
        {"supported avenue", kStyleAvenue | kNetworkFlagSupportStructure},
        {"unusable", kStyleRoad},
    };
    // Zone 3 and wealth 3 would restyle a plain usable road, so an unchanged look shows that the
    // piece was skipped.
    Zone(5, 5, 3);
    Lots(5, 5, {{-1, 0, 3}});
    for (const auto& [name, types] : kept)
    {
        SCOPED_TRACE(name);
        cStyledPiece& piece = StyledPiece(types, 5, 5);
        // A variation of 5 serves as the mark to find untouched.
        piece.SetVariation(5);
        if (name == "unusable")
            piece.SetUsable(false);
        mManager->UpdateRoadStyle(5, 5, &piece);
        EXPECT_FALSE(piece.mUnderTexture.has_value());
        EXPECT_EQ(piece.GetVariation(), 5);
        EXPECT_FALSE(piece.HasAnyNetworkFlag(kWholeQuad));
        // The next piece goes on the same cell, so this one has to leave the map.
        mMap.mPieces.clear();
    }
}

struct tStretchCase
{
    std::string name;
    std::vector<int> zones;
    std::vector<int> wealths;
    uint32 zone;
    uint32 wealth;
};

TEST_F(RoadStyling, AvenueStretchTakesItsMostCommonZoneAndWealth)
{
    // The most common non-zero zone and wealth win, and ties go to the lowest, unlike the wealth
    // of a single cell: 5, 2, 5, 2 gives zone 2.
    const std::vector<tStretchCase> cases = {
        {"1, 1, 4 and 2, 2, 3", {1, 1, 4}, {2, 2, 3}, 1, 2},
        {"unzoned cells and poor lots play no part", {0, 0, 0, 0, 3}, {0, 0, 0, 0, 1}, 3, 1},
        {"ties go to the lowest", {5, 2, 5, 2}, {3, 1, 1, 3}, 2, 1},
        {"all unzoned and poor", {0, 0}, {0, 0}, 0, 0},
    };
    int z = 1;
    for (const tStretchCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<cStyledPiece*> row =
            AvenueRow(2, z, std::vector<uint32>(c.zones.size(), kPlainAvenuePiece));
        for (size_t i = 0; i < c.zones.size(); ++i)
        {
            Zone(2 + int(i), z, c.zones[i]);
            // A lot on the edge of its own cell hides the neighbours' lots, which lie on the
            // diagonals, so each cell keeps the wealth listed.
            Lots(2 + int(i), z, {{0, -1, c.wealths[i]}});
        }
        // Starting from the last cell must still reach the whole row.
        mManager->UpdateAvenueStyle(2 + int(c.zones.size()) - 1, z);
        for (cStyledPiece* piece : row)
        {
            EXPECT_EQ(piece->mUnderTexture, kNetworkUnderTextureId[c.zone][c.wealth]);
            // The columns stand for wealth 1 to 3, so wealth 2 reads column 1; wealth 0 shares the
            // first.
            EXPECT_EQ(piece->GetVariation(), kNetworkVariationTable[c.zone][c.wealth > 0 ? c.wealth - 1 : 0]);
            // Avenues get their texture without the triangle flags that single road pieces get.
            EXPECT_FALSE(piece->HasAnyNetworkFlag(kWholeQuad));
        }
        z += 3;
    }
}

TEST_F(RoadStyling, AvenueStretchDecoratesEveryPieceForItsZoneAndWealth)
{
    // Only the stretch's zone 1 and wealth 2 fit: the cell zoned 4 on a lot
    // of wealth 3 is decorated all the same, and nothing else is.
    auto fitting = Configuration(1, kPlainAvenuePiece);
    // Emptying both sets first leaves exactly one zone and one wealth allowed, whatever
    // Configuration put there.
    fitting->mZoneTypes.reset();
    fitting->mZoneTypes.set(1);
    fitting->mWealthTypes.reset();
    fitting->mWealthTypes.set(2);
    mManager->AddLotConfiguration(fitting);
    const std::vector<cStyledPiece*> row =
        AvenueRow(2, 5, {kPlainAvenuePiece, kPlainAvenuePiece, kPlainAvenuePiece});
    const int zones[3] = {1, 1, 4}, wealths[3] = {2, 2, 3};
    for (int i = 0; i < 3; ++i)
    {
        Zone(2 + i, 5, zones[i]);
        Lots(2 + i, 5, {{0, -1, wealths[i]}});
    }

    mManager->UpdateAvenueStyle(2, 5);
    for (int x = 2; x < 5; ++x)
    {
        auto* lot = static_cast<cVQMNetworkLot*>(mManager->GetNetworkLot(x, 5));
        ASSERT_NE(lot, nullptr) << x;
        EXPECT_EQ(lot->GetConfiguration(), fitting.operator->()) << x;
        EXPECT_EQ(lot->GetNetworkOccupant(), row[size_t(x - 2)]) << x;
    }
}

TEST_F(RoadStyling, AvenueIntersectionPiecesFormAStretchOfTheirOwn)
{
    const std::vector<cStyledPiece*> row = AvenueRow(
        3, 5, {kPlainAvenuePiece, kAvenueIntersectionPiece, kAvenueIntersectionPiece, kPlainAvenuePiece});
    for (int x : {3, 6})
        Zone(x, 5, 1);
    for (int x : {4, 5})
        Zone(x, 5, 6);

    // From cell 3 the walk stops at the intersection piece, so cell 6 isn't reached though it's
    // plain and zoned alike. Starting on cell 5 styles the two intersection cells and stops at the
    // plain ones.
    mManager->UpdateAvenueStyle(3, 5);
    EXPECT_EQ(row[0]->GetVariation(), kNetworkVariationTable[1][0]);
    for (size_t i : {1u, 2u, 3u})
        EXPECT_FALSE(row[i]->mUnderTexture.has_value()) << i;

    mManager->UpdateAvenueStyle(5, 5);
    EXPECT_EQ(row[1]->GetVariation(), kNetworkVariationTable[6][0]);
    EXPECT_EQ(row[2]->GetVariation(), kNetworkVariationTable[6][0]);
    EXPECT_FALSE(row[3]->mUnderTexture.has_value());
}

TEST_F(RoadStyling, AvenueStyledThroughTheRoadStyleTakesItsCellsOffThePendingList)
{
    const std::vector<cStyledPiece*> row =
        AvenueRow(3, 5, {kPlainAvenuePiece, kPlainAvenuePiece, kPlainAvenuePiece});
    row[1]->SetUsable(false);
    Zone(3, 5, 2);
    auto& pending = mManager->GetCellsToUpdate();
    pending = {cVQMNetworkLotManager::CellKey(3, 5), cVQMNetworkLotManager::CellKey(4, 5),
               cVQMNetworkLotManager::CellKey(5, 5), cVQMNetworkLotManager::CellKey(9, 9)};

    // Styling one avenue cell styles the stretch, so the three keys go and the unrelated (9, 9)
    // stays for a later update. Cell (4, 5) is struck off too, although its piece is unusable.
    mManager->UpdateRoadStyle(5, 5, row[2]);
    EXPECT_EQ(pending, std::unordered_set<uint16>{cVQMNetworkLotManager::CellKey(9, 9)});
    // The unusable piece joins the stretch but keeps its look.
    EXPECT_EQ(row[0]->GetVariation(), kNetworkVariationTable[2][0]);
    EXPECT_FALSE(row[1]->mUnderTexture.has_value());
    EXPECT_EQ(row[2]->mUnderTexture, kNetworkUnderTextureId[2][0]);
}

TEST_F(RoadStyling, AvenueStretchStopsAtTheCityEdgeAndAtUnjoinedEdges)
{
    // Edge 0 of the first piece leads out of the city; the third piece is
    // beside the second but not joined to it.
    cStyledPiece& outer = StyledPiece(kStyleAvenue, 0, 5, kPlainAvenuePiece);
    outer.SetEdgeTypesFlag(cIVQMNetworkManager::kAvenue, 0x00020002);
    cStyledPiece& inner = StyledPiece(kStyleAvenue, 1, 5, kPlainAvenuePiece);
    // This piece is joined towards x - 1 alone. The third one points back at it, but an edge set
    // on that side doesn't carry the walk across.
    inner.SetEdgeTypesFlag(cIVQMNetworkManager::kAvenue, 0x00000002);
    cStyledPiece& apart = StyledPiece(kStyleAvenue, 2, 5, kPlainAvenuePiece);
    apart.SetEdgeTypesFlag(cIVQMNetworkManager::kAvenue, 0x00000002);
    Zone(0, 5, 4);

    mManager->UpdateAvenueStyle(0, 5);
    EXPECT_EQ(inner.GetVariation(), kNetworkVariationTable[4][0]);
    EXPECT_FALSE(apart.mUnderTexture.has_value());
}
} // namespace
