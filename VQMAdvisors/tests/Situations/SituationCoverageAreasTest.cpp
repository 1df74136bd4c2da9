#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAdvisors/Situations/cVQMOccupantFilterByNetworkFlags.h"
#include "VQMAdvisors/tests/Situations/CoverageGround.h"
#include "VQMAdvisors/tests/Situations/SituationStartWorld.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace
{
constexpr uint32 kRoad = 0x1;
constexpr uint32 kRail = 0x2;
constexpr signed char kZoned = 3;

float CellCentre(int cell)
{
    return (float(cell) + 0.5f) * 16.0f;
}
} // namespace

TEST(OccupantFilterByNetworkFlags, PassesPiecesOfAnyFlagFarEnoughAcrossTheGround)
{
    struct Case
    {
        const char* what;
        uint32 pieceFlags;
        float minimum;
        float x;
        float y;
        bool included;
    };
    const Case cases[] = {
        {"a road, no minimum", kRoad | kRail, 0.0f, 0.0f, 0.0f, true},
        {"only a rail", kRail << 1, 0.0f, 0.0f, 0.0f, false},
        {"exactly at the minimum", kRoad, 10.0f, 10.0f, 0.0f, true},
        {"nearer than the minimum", kRoad, 10.0f, 9.9f, 0.0f, false},
        {"high above, near across the ground", kRoad, 10.0f, 9.9f, 500.0f, false},
    };
    for (const Case& test : cases)
    {
        cCoveragePiece piece(0, 0, test.pieceFlags);
        piece.mMin[0] = piece.mMax[0] = 100.0f + test.x;
        piece.mMin[1] = piece.mMax[1] = test.y;
        piece.mMin[2] = piece.mMax[2] = 200.0f;
        cJXAutoRefCount<cVQMOccupantFilterByNetworkFlags> filter(new cVQMOccupantFilterByNetworkFlags(
            kRoad | kRail, test.minimum * test.minimum, cQ3DVector3{100.0f, 0.0f, 200.0f}));
        EXPECT_EQ(filter->IsOccupantIncluded(&piece), test.included) << test.what;
    }
    cUncounted<cFakeOccupant> building;
    cJXAutoRefCount<cVQMOccupantFilterByNetworkFlags> filter(
        new cVQMOccupantFilterByNetworkFlags(kRoad, 0.0f, cQ3DVector3{}));
    EXPECT_FALSE(filter->IsOccupantIncluded(&building)) << "not a network piece";
    EXPECT_FALSE(filter->IsOccupantIncluded(nullptr));
}

// Coverage of a stretch of network, of water and of a patch of zone or of
// open land, on the 64-cell city with ground painted for each case.
class SituationCoverageAreasTest : public SituationStartWorld
{
protected:
    cJXAutoRefCount<cFakeSituation> Coverage(uint32 type)
    {
        auto situation = Offered(0x31, cIVQMCitySituationAdvice::kConditionCellCoverage);
        situation->coverageType = type;
        return situation;
    }
    // Starts the situation with a car on the cell; the cells it collected.
    std::vector<std::pair<int, int>> Collect(cFakeSituation* situation, int x, int z)
    {
        cSituationCar& car = AddCar();
        car.mPosition[0] = CellCentre(x);
        car.mPosition[2] = CellCentre(z);
        std::vector<std::pair<int, int>> cells;
        if (mManager->InitiateSituation(situation, &car, true))
            for (const auto& cell : mManager->GetRemainingCells())
                cells.push_back({cell.x, cell.z});
        std::sort(cells.begin(), cells.end());
        return cells;
    }
    size_t Markers(const char* name)
    {
        return size_t(std::count_if(mEffects.mMade.begin(), mEffects.mMade.end(),
                                    [name](const auto& effect) { return effect->mName == name; }));
    }
};

TEST_F(SituationCoverageAreasTest, ANetworkWalkTakesAFewDozenCellsAtMostAlongItsOwnNetwork)
{
    struct Case
    {
        const char* what;
        uint32 minimum;
        uint32 maximum;
        int roadFrom;
        int roadTo;
        size_t cells;
    };
    const Case cases[] = {
        {"3 to 5 walks the 8 at least", 3, 5, 5, 40, 1 + 8},
        {"the road ends first, at the rail", 3, 5, 20, 23, 4},
        {"100 walks no more than 50", 100, 200, 0, 63, 1 + 50},
    };
    for (const Case& test : cases)
    {
        cCoverageGround ground;
        mOccupants.mOccupants.clear();
        ground.Network(test.roadFrom, 30, test.roadTo, 30, kRoad, mOccupants.mOccupants);
        ground.Network(test.roadTo + 1, 30, 63, 30, kRail, mOccupants.mOccupants);
        auto situation = Coverage(cIVQMCitySituationAdvice::kCoverageNetwork);
        situation->coverageNetwork = kRoad;
        situation->coverageMin = test.minimum;
        situation->coverageMax = test.maximum;
        // Only the piece under the car is in reach, so the walk sets out from it.
        situation->maxTargetDistance = 4.0f;
        const auto cells = Collect(situation, 20, 30);
        ASSERT_EQ(cells.size(), test.cells) << test.what;
        EXPECT_EQ(cells.back().first - cells.front().first + 1, int(cells.size()))
            << test.what << ": one stretch";
        EXPECT_TRUE(
            std::all_of(cells.begin(), cells.end(), [](const auto& cell) { return cell.second == 30; }))
            << test.what;
        EXPECT_TRUE(std::binary_search(cells.begin(), cells.end(), std::pair{20, 30})) << test.what;
        mManager->EndSituation();
    }
}

TEST_F(SituationCoverageAreasTest, WaterIsFilledUntilItsVisitsReachTheMaximum)
{
    struct Case
    {
        const char* what;
        uint32 maximum;
        int from;
        int to;
        bool landZoned;
    };
    // The channel's first cell in the spiral about the car is (14, 30). Each
    // good cell counts on every visit, so five visits hold four cells, and
    // without a maximum the fill goes to and fro at the channel's near end
    // until the visits fill the city, never reaching its far end. Unzoned
    // land nearer to the car holds no water and is passed over.
    const Case cases[] = {
        {"five visits", 5, 12, 15, true},
        {"no maximum", 0, 10, 15, true},
        {"unzoned land about the car", 5, 12, 15, false},
    };
    for (const Case& test : cases)
    {
        cCoverageGround ground;
        ground.Zone(0, 0, 63, 63, test.landZoned ? kZoned : 0);
        ground.Zone(10, 30, 20, 30, 0);
        ground.Water(10, 30, 20, 30);
        mEffects.mMade.clear();
        auto situation = Coverage(cIVQMCitySituationAdvice::kCoverageWater);
        situation->coverageMax = test.maximum;
        std::vector<std::pair<int, int>> expected;
        for (int x = test.from; x <= test.to; ++x)
            expected.push_back({x, 30});
        EXPECT_EQ(Collect(situation, 15, 31), expected) << test.what;
        EXPECT_EQ(Markers("mission_selection_water_yellow"), expected.size()) << test.what;
        mManager->EndSituation();
    }
}

TEST_F(SituationCoverageAreasTest, AZoneBlobIsTheNearestPatchWithinTheLimits)
{
    struct Case
    {
        const char* what;
        uint32 type;
        float minDistance;
        uint32 minimum;
        uint32 maximum;
        std::function<void(cCoverageGround&)> paint;
        size_t cells;
        VQMRect<int> within;
    };
    auto twoPatches = [](cCoverageGround& ground)
    {
        ground.Zone(18, 30, 19, 31, kZoned);
        ground.Zone(30, 28, 37, 35, kZoned);
    };
    const Case cases[] = {
        // The far patch's first seed is its corner, whose diagonal neighbour
        // outside clips the spiral to four cells.
        {"the near patch is nearer than the distance", 1, 64.0f, 1, 0, twoPatches, 4, {30, 28, 31, 29}},
        {"the near patch and the corner are below the minimum",
         1,
         0.0f,
         6,
         10,
         twoPatches,
         10,
         {30, 28, 37, 35}},
        {"open land between a road and the water",
         5,
         0.0f,
         1,
         0,
         [this](cCoverageGround& ground)
         {
             ground.Network(0, 28, 63, 28, kRoad, mOccupants.mOccupants);
             ground.Water(0, 34, 63, 35);
             ground.Zone(0, 40, 63, 63, kZoned);
         },
         // Three cells off the seed the road and the water clip every side.
         30,
         {14, 29, 19, 33}},
        {"no patch of the zone", 1, 0.0f, 1, 0, [](cCoverageGround&) {}, 0, {}},
    };
    for (const Case& test : cases)
    {
        cCoverageGround ground;
        test.paint(ground);
        auto situation = Coverage(test.type);
        situation->coverageZone = uint32(kZoned);
        situation->minTargetDistance = test.minDistance;
        situation->coverageMin = test.minimum;
        situation->coverageMax = test.maximum;
        const auto cells = Collect(situation, 15, 31);
        EXPECT_EQ(cells.size(), test.cells) << test.what;
        for (const auto& [x, z] : cells)
            EXPECT_TRUE(x >= test.within.x1 && x <= test.within.x2 && z >= test.within.z1 &&
                        z <= test.within.z2)
                << test.what << ": " << x << ", " << z;
        mManager->EndSituation();
    }
}

TEST_F(SituationCoverageAreasTest, AMinimumThatNoBlobReachesEndsTheSearchSoon)
{
    // Every blob of open land falls one cell short of the whole city, so every
    // seed's blob is too small; the search gives up after a few dozen walks
    // of the city rather than one for each of its cells.
    cCoverageGround ground;
    ground.Water(0, 0, 0, 0);
    auto situation = Coverage(cIVQMCitySituationAdvice::kCoverageOpenLand);
    situation->coverageMin = 64 * 64;
    EXPECT_TRUE(Collect(situation, 15, 31).empty());
    EXPECT_LE(ground.WaterQuestions(),
              uint64(cVQMCitySituationManager::kZoneSearchStepsPerCell + 1) * 64 * 64);
}
