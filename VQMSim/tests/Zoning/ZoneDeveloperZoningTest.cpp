#include "VQMSim/tests/Zoning/ZoningFixture.h"

#include <string>
#include <vector>

namespace
{
constexpr uint32 kZoningDeferMessage = 0x49D968C4;
constexpr int32 kZoningLowResidential = 1;

class ZoneDeveloperZoning : public ZoningWorld
{
protected:
    void SetUp() override
    {
        ZoningWorld::SetUp();
        // Lots do not turn to streets the tests do not lay.
        mpZones->SetOptions(false, false, false);
    }

    std::vector<uint64> DeferFlags() const
    {
        std::vector<uint64> flags;
        for (cIHBMessage2Standard* message : mServer.Posted(kZoningDeferMessage))
            flags.push_back(message->GetData1());
        return flags;
    }
};

TEST_F(ZoneDeveloperZoning, CellsOfWaterNetworksAndSuitableLotsGetNoLots)
{
    const VQMRect<int> cells{10, 10, 12, 11};
    mZoning.SetZone(cells, kZoningLowResidential);
    cIVQMLot* kept = Make(10, 10, 1, 2, 1);
    Piece(11, 10, kStreetFlag);
    Piece(11, 11, kRoadFlag);
    mTerrain.mWater = {{12, 10}, {12, 11}};

    Zone(cells, kZoningLowResidential);

    EXPECT_EQ(Lots(), std::vector<cIVQMLot*>{kept});
    EXPECT_EQ(Picture(cells), ">#.\n>#.\n");
    EXPECT_TRUE(mStreetTool.mRuns.empty());
    EXPECT_EQ(DeferFlags(), (std::vector<uint64>{1, 0}));
}

TEST_F(ZoneDeveloperZoning, ALotOfAnotherKindIsReplaced)
{
    const VQMRect<int> cells{20, 20, 21, 21};
    mZoning.SetZone(cells, 8);
    Make(20, 20, 2, 2, 2);

    Zone(cells, kZoningLowResidential);

    ASSERT_EQ(Lots().size(), 1u);
    EXPECT_EQ(Lots().front()->GetZoneType(), kZoningLowResidential);
    EXPECT_EQ(Picture(cells), "^^\n^^\n");
}

// Without roads every side weighs the same: lots face north (the primary
// side) in rows swept from the west.
TEST_F(ZoneDeveloperZoning, EqualSidesMakeNorthTheFacing)
{
    const VQMRect<int> cells{10, 10, 13, 11};
    Zone(cells, kZoningLowResidential);

    EXPECT_EQ(Picture(cells), "^^^^\n^^^^\n");
    ASSERT_EQ(Lots().size(), 2u);
    EXPECT_EQ(Bounds(Lots()[0]), (VQMRect<int>{10, 10, 11, 11}));
    EXPECT_EQ(Bounds(Lots()[1]), (VQMRect<int>{12, 10, 13, 11}));
    // Each lot's ground is levelled as it is laid out.
    EXPECT_EQ(mLevelling.mLevelled.size(), 2u);
}

// A rectangle on the city's edge weighs its own edge cells for that side: a
// power pole on one makes that side the heaviest.
TEST_F(ZoneDeveloperZoning, ARectangleOnTheCityEdgeExaminesItsOwnEdgeCells)
{
    struct tCase
    {
        VQMRect<int> cells;
        std::pair<int, int> pole;
        std::string picture;
    };
    const tCase cases[] = {
        {{10, 62, 13, 63}, {11, 63}, "vvvv\nvvvv\n"},
        {{62, 10, 63, 13}, {63, 12}, ">>\n>>\n>>\n>>\n"},
        {{0, 10, 1, 13}, {0, 12}, "<<\n<<\n<<\n<<\n"},
    };
    for (const tCase& test : cases)
    {
        cFilterTestOccupant pole(cIVQMOccupant::kTypePowerPole);
        mOccupants.Put(test.pole.first, test.pole.second, &pole);
        Zone(test.cells, kZoningLowResidential);
        EXPECT_EQ(Picture(test.cells), test.picture) << test.pole.first << "," << test.pole.second;
        mpZones->DeleteLots(0, 0, 63, 63);
        mOccupants.mCells.clear();
    }
}

// Light residential zoning with automatic streets turns its lots to the side
// streets, except on a region too small to hold one.
TEST_F(ZoneDeveloperZoning, ASmallLightResidentialRegionKeepsThePlainOrientation)
{
    mpZones->SetOptions(false, true, false);
    for (int x = 8; x <= 16; ++x)
        Piece(x, 9, kRoadFlag, 0x5);

    Zone(VQMRect<int>{10, 10, 11, 11}, kZoningLowResidential);
    EXPECT_EQ(Picture({10, 10, 11, 11}), "^^\n^^\n");

    Zone(VQMRect<int>{13, 10, 15, 12}, kZoningLowResidential);
    EXPECT_EQ(Picture({13, 10, 15, 12}).find('^'), std::string::npos);

    // Inverting the orientation swaps the small region's too.
    mpZones->SetOptions(true, true, false);
    mpZones->DeleteLots(0, 0, 63, 63);
    Zone(VQMRect<int>{10, 10, 11, 11}, kZoningLowResidential);
    EXPECT_NE(Picture({10, 10, 11, 11}), "^^\n^^\n");
}

// The last lot of a strip takes what is left of its depth: with depth 2,
// a range of 1 to 3 and an open far side, three cells make one lot.
TEST_F(ZoneDeveloperZoning, TheLastLotOfAStripStretchesOrShrinksToTheRemainingDepth)
{
    struct tCase
    {
        int depth;
        std::string picture;
        std::vector<int> lotDepths;
    };
    const tCase cases[] = {
        {3, "^^^^\n^^^^\n^^^^\n", {3}},
        {4, "^^^^\n^^^^\nvvvv\nvvvv\n", {2, 2}},
        {5, "^^^^\n^^^^\nvvvv\nvvvv\nvvvv\n", {2, 3}},
    };
    for (const tCase& test : cases)
    {
        const VQMRect<int> cells{30, 30, 33, 30 + test.depth - 1};
        Zone(cells, kZoningLowResidential);
        EXPECT_EQ(Picture(cells), test.picture) << test.depth;
        std::vector<int> depths;
        for (const cIVQMLot* lot : Lots())
            if (Bounds(lot).x1 == 30)
                depths.push_back(Bounds(lot).z2 - Bounds(lot).z1 + 1);
        EXPECT_EQ(depths, test.lotDepths) << test.depth;
        mpZones->DeleteLots(0, 0, 63, 63);
    }
}

// With automatic streets the strips of a block take front and back
// facings in turn; one street runs behind the back-facing lots of every
// strip, drawn once with the first, and a cross street cuts a small block
// in the middle.
TEST_F(ZoneDeveloperZoning, StripsAlternateFacingsAroundOneStreetBehindTheBackLots)
{
    mpZones->SetOptions(false, true, false);
    for (int x = 8; x <= 15; ++x)
        Piece(x, 9, kRoadFlag, 0x5);
    const VQMRect<int> cells{10, 10, 13, 17};
    Zone(cells, 3);

    EXPECT_EQ(Picture(cells), "^^#^\n"
                              "^^#^\n"
                              "vv#v\n"
                              "vv#v\n"
                              "####\n"
                              "^^#^\n"
                              "^^#^\n"
                              "^^#^\n");
    const std::vector<cZoningTestNetworkTool::tRun> streets{{10, 14, 13, 14, true}, {12, 10, 12, 17, true}};
    EXPECT_EQ(mStreetTool.CommittedRuns(), streets);
}

// High-density residential blocks are five cells long: after each run of
// strips that reaches that length a street crosses the rows, unless it would
// leave less than a lot before the region's end.
TEST_F(ZoneDeveloperZoning, CrossStreetsCutLongRowsIntoBlocks)
{
    mpZones->SetOptions(false, true, false);
    for (int x = 8; x <= 31; ++x)
        Piece(x, 9, kRoadFlag, 0x5);
    Zone(VQMRect<int>{10, 10, 29, 15}, 3);

    std::vector<int> crossColumns;
    int rowRuns = 0;
    for (const cZoningTestNetworkTool::tRun& run : mStreetTool.CommittedRuns())
    {
        if (run.x1 == run.x2 && run.z1 != run.z2)
            crossColumns.push_back(run.x1);
        else if (run.z1 == 15 && run.z2 == 15)
            ++rowRuns;
    }
    EXPECT_EQ(crossColumns, (std::vector<int>{16, 23}));
    // The street behind the back lots runs along the region's last row, so
    // each of its cells is placed again on its own.
    EXPECT_EQ(rowRuns, 1 + 20);
}

// Industry gets one-cell lots and streets across it every 16 cells for
// resource industry and every 6 for the others.
TEST_F(ZoneDeveloperZoning, IndustryIsLaidOutInSingleCellsWithStreetsAtItsSpacing)
{
    mpZones->SetOptions(false, true, false);
    struct tCase
    {
        int32 zone;
        int width;
        std::vector<int> streetColumns;
    };
    const tCase cases[] = {{7, 40, {26, 43}}, {8, 20, {16, 23}}, {9, 20, {16, 23}}};
    int z = 10;
    for (const tCase& test : cases)
    {
        mStreetTool.mRuns.clear();
        const VQMRect<int> cells{10, z, 10 + test.width - 1, z + 2};
        Zone(cells, test.zone);

        std::vector<int> columns;
        for (const cZoningTestNetworkTool::tRun& run : mStreetTool.CommittedRuns())
        {
            EXPECT_EQ(run.x1, run.x2);
            EXPECT_EQ(run.z1, z);
            EXPECT_EQ(run.z2, z + 2);
            columns.push_back(run.x1);
        }
        EXPECT_EQ(columns, test.streetColumns) << test.zone;
        for (const cIVQMLot* lot : Lots())
            EXPECT_EQ(Bounds(lot).x2 - Bounds(lot).x1 + Bounds(lot).z2 - Bounds(lot).z1, 0);
        EXPECT_EQ(Lots().size(), size_t(3 * (test.width - int(test.streetColumns.size())))) << test.zone;
        mpZones->DeleteLots(0, 0, 63, 63);
        z += 10;
    }
}

TEST_F(ZoneDeveloperZoning, ConnectedPiecesAreLaidOutApart)
{
    // Two blocks joined by nothing but a diagonal.
    VQMCellRegion<int> region = Region({40, 40, 41, 41});
    region.SetRectInclusion({42, 42, 43, 43}, true);
    Zone(region, kZoningLowResidential);

    ASSERT_EQ(Lots().size(), 2u);
    EXPECT_EQ(Bounds(Lots()[0]), (VQMRect<int>{40, 40, 41, 41}));
    EXPECT_EQ(Bounds(Lots()[1]), (VQMRect<int>{42, 42, 43, 43}));
    // Each piece levels only its own ground.
    EXPECT_EQ(mLevelling.mLevelled, (std::vector<VQMRect<int>>{{40, 40, 41, 41}, {42, 42, 43, 43}}));
}

TEST_F(ZoneDeveloperZoning, ARegionReachingOutOfTheCityIsClampedAndAnEmptyOneDoesNothing)
{
    mZoning.SetZone({0, 0, 1, 1}, kZoningLowResidential);
    Zone(VQMRect<int>{-5, -7, 1, 1}, kZoningLowResidential);
    EXPECT_EQ(Picture({0, 0, 1, 1}), "^^\n^^\n");
    EXPECT_EQ(Lots().size(), 1u);

    mServer.mPosted.clear();
    const VQMCellRegion<int> nothing(VQMRect<int>{5, 5, 9, 9});
    const VQMCellRegion<int> beyond = Region({70, 70, 80, 80});
    for (const VQMCellRegion<int>* region : {&nothing, &beyond})
    {
        mpZones->DoParcellization(*region, kZoningLowResidential, false);
        mpZones->DoParcellization(*region, 0, true);
        VQMCellRegion<int>* shown = nullptr;
        mpZones->HighlightParcels(*region, kZoningLowResidential, nullptr, &shown);
        EXPECT_EQ(shown, nullptr);
        delete shown;
    }
    EXPECT_EQ(Lots().size(), 1u);
    EXPECT_TRUE(mZoning.mPlaced.empty());
    EXPECT_TRUE(mServer.mPosted.empty());
}

TEST_F(ZoneDeveloperZoning, OneLotModeMakesOneLotOverTheWholeRegion)
{
    mpZones->SetOptions(false, false, true);
    const VQMRect<int> cells{5, 5, 7, 6};
    Zone(cells, 4);

    ASSERT_EQ(Lots().size(), 1u);
    EXPECT_EQ(Bounds(Lots().front()), cells);
    EXPECT_EQ(Lots().front()->GetFacing(), 0);
}
} // namespace

// A dead end entering the zone is extended across it as a street, which
// splits the zone in two: the lots on both sides of it face that street.
TEST_F(ZoneDeveloperZoning, LotsBesideAnAutomaticStreetThatSplitsTheZoneFaceIt)
{
    mpZones->SetOptions(false, true, false);
    Piece(14, 10, kRoadFlag, 0x2); // a dead end from the north
    Zone(VQMRect<int>{10, 10, 19, 17}, 3);

    ASSERT_EQ(Picture({14, 10, 14, 17}), "#\n#\n#\n#\n#\n#\n#\n#\n");
    struct tCase
    {
        int x, z;
        int facing;
    };
    const tCase cases[] = {{13, 11, 1}, {15, 11, 3}, {13, 16, 1}, {15, 16, 3}};
    for (const tCase& test : cases)
    {
        const cIVQMLot* lot = mpZones->GetLot(test.x, test.z, false);
        ASSERT_NE(lot, nullptr) << test.x << "," << test.z;
        EXPECT_EQ(lot->GetFacing(), test.facing) << test.x << "," << test.z;
    }
}
