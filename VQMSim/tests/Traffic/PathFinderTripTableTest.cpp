#include "VQMSim/tests/Simulator/TestTractGrid.h"
#include "VQMSim/tests/Traffic/PathFinderFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

// A table of trips over one mixed street map, each with the result, trip
// length, node count and route the path finder gave when the table was
// made. Any change to the order in which the search takes its nodes shows
// here, even where the least cost stays the same. A finder that records its
// expansions from the first one keeps other states out of its open list
// early, which may change the order of equal scores: the same results and
// lengths, though the route of equal cost and the nodes made may differ.
namespace
{
struct TripCase
{
    VQMRect<int> start;
    VQMRect<int> end;
    float weight;
    float maxLength;
    uint32 settings;
    // What the path finder answered.
    int result;
    float length;
    size_t nodes;
    const char* route;
};

constexpr uint32 kClosest = cIVQMPathFinder::kTripSettingClosestOnFailure;
constexpr uint32 kContinue = cIVQMPathFinder::kTripSettingContinueSearch;
constexpr uint32 kNoLimit = cIVQMPathFinder::kTripSettingIgnoreCostLimit;

// clang-format off
const TripCase kTrips[] = {
    {{19, 17, 19, 17}, {30, 26, 30, 26}, 0.75f, 1000.0f, 0, 1, 20.5f, 1629, "20,17:EEEESSSSSEESSEEESE"},
    {{31, 33, 31, 33}, {4, 22, 4, 22}, 0.0f, 1000.0f, 0, 1, 44.5f, 11080, "31,32:NWNNWWNNWWWWWWWWNNWWWWNWWWWNWWWWWWWW"},
    {{35, 7, 35, 7}, {32, 24, 32, 24}, 2.0f, 1000.0f, 0, 1, 26.0f, 864, "34,7:SSSESSWSSSSWWSSSSSSS"},
    {{2, 19, 2, 19}, {37, 34, 37, 34}, 0.75f, 1000.0f, 0, 1, 58.0f, 8663, "2,20:EEEEEESEESEEEEEESSESEESSEEEEEEEEESSEESSEESEESEES"},
    {{10, 3, 10, 3}, {24, 8, 27, 10}, 0.0f, 1000.0f, 0, 1, 19.5f, 3001, "10,2:EEEEEEEESEEESEESSSS"},
    {{33, 17, 33, 17}, {16, 25, 16, 25}, 2.0f, 1000.0f, 0, 1, 28.5f, 732, "32,17:WSSSWSWWWWSWWWWWWWSWSWW"},
    {{5, 37, 5, 37}, {8, 16, 8, 16}, 0.75f, 1000.0f, 0, 1, 25.5f, 1176, "6,37:NNNNNNNNNNNNNNENNENNNN"},
    {{34, 37, 34, 37}, {20, 29, 20, 29}, 0.0f, 1000.0f, 0, 1, 24.0f, 2680, "33,37:WWWWWNWWWNNWNNNNNWWW"},
    {{33, 5, 33, 5}, {31, 33, 31, 33}, 2.0f, 1000.0f, 0, 1, 46.0f, 845, "32,5:WSWSSSSSSSESSSSSSSSSSSSSSESSSSSS"},
    {{20, 17, 20, 17}, {20, 14, 20, 14}, 0.75f, 1000.0f, 0, 1, 3.0f, 97, "21,17:NNW"},
    {{14, 17, 14, 17}, {17, 1, 17, 1}, 0.0f, 1000.0f, 0, 1, 21.5f, 5118, "14,16:NNNNNNNNNENNNENNE"},
    {{12, 23, 12, 23}, {4, 19, 4, 19}, 2.0f, 1000.0f, 0, 1, 13.0f, 755, "12,22:WWNWWNNWWSWW"},
    {{4, 11, 4, 11}, {37, 23, 37, 23}, 0.75f, 1000.0f, 0, 1, 53.0f, 7741, "5,11:ESSSSSSEESSSSEESEEEEEEEEEEEEEEEENEEEEEEEESEEE"},
    {{18, 38, 18, 38}, {11, 36, 14, 38}, 0.0f, 1000.0f, 0, 1, 3.5f, 152, "17,38:WW"},
    {{19, 13, 19, 13}, {14, 24, 14, 24}, 2.0f, 1000.0f, 0, 1, 16.5f, 845, "18,13:WSSWSSSWSSSSSS"},
    {{21, 7, 21, 7}, {32, 4, 32, 4}, 0.75f, 1000.0f, 0, 1, 15.0f, 901, "22,7:EEEEEEENNEEE"},
    {{2, 17, 2, 17}, {15, 2, 15, 2}, 0.0f, 1000.0f, 0, 1, 30.0f, 6440, "2,16:NNNNNEENNNNENEEENNEENNEEEE"},
    {{31, 16, 31, 16}, {37, 11, 37, 11}, 2.0f, 1000.0f, 0, 1, 9.5f, 764, "32,16:EENNNENEN"},
    {{28, 26, 28, 26}, {2, 23, 2, 23}, 0.75f, 1000.0f, 0, 1, 40.5f, 5347, "28,27:WWWWWWWWWSWWNNWWWWWWWWWWWWWWWNN"},
    {{36, 23, 36, 23}, {23, 31, 23, 31}, 0.0f, 1000.0f, 0, 1, 21.5f, 3575, "35,23:SSWSWWSWWWWWWWSSSWW"},
    {{34, 35, 34, 35}, {15, 32, 15, 32}, 2.0f, 1000.0f, 0, 1, 31.0f, 780, "33,35:NNWWWWNWWWWWSWWNWWWNWWWW"},
    {{2, 16, 2, 16}, {21, 30, 21, 30}, 0.75f, 1000.0f, 0, 1, 34.0f, 2936, "3,16:EEESEESSSSEESEEEEEESSSSESSESESE"},
    {{2, 6, 2, 6}, {30, 2, 33, 4}, 0.0f, 1000.0f, 0, 1, 36.0f, 6680, "3,6:EEEEENNEENNEEEEEEEESESEEEEEEEEENE"},
    {{3, 13, 3, 13}, {33, 26, 33, 26}, 2.0f, 1000.0f, 0, 1, 53.5f, 770, "3,14:SEEESSESEESESSSEESSESSEEEENEEESSEEEEEEEEEEEEN"},
    {{5, 14, 5, 14}, {11, 36, 11, 36}, 0.75f, 1000.0f, 0, 1, 30.5f, 2110, "5,15:ESSESESSSEESSSSSWSSSSSSSSEES"},
    {{2, 30, 2, 30}, {8, 38, 8, 38}, 0.0f, 1000.0f, 0, 1, 12.5f, 1545, "3,30:ESSSSEESSSSE"},
    {{23, 10, 23, 10}, {15, 38, 15, 38}, 2.0f, 1000.0f, 0, 1, 41.5f, 850, "23,11:WSSSWWWSSWWWSSWSSSSESSSSSWSSSSWSSSSSSE"},
    {{2, 2, 4, 3}, {30, 33, 30, 33}, 0.75f, 1000.0f, 0, 1, 62.0f, 10987, "5,2:EEEEEEEEEEEEEESSEESSSESSSSSSSEEESSEEESSSSSSSSSSSSSEESSS"},
    {{20, 20, 20, 20}, {40, 12, 40, 12}, 0.75f, 1000.0f, 0, 0, 1000.0f, 15847, ""},
    {{20, 20, 20, 20}, {-1, 30, -1, 30}, 0.0f, 1000.0f, 0, 1, 32.0f, 12816, "19,20:WSWSWSSWWWWWWSSSWSWWWSWWWWWSWW"},
    {{5, 35, 5, 35}, {36, 4, 36, 4}, 0.75f, 8.0f, 0, 0, 8.0f, 345, ""},
    {{5, 35, 5, 35}, {36, 4, 36, 4}, 0.75f, 8.0f, kClosest, 1, 7.0f, 345, "5,34:ENNNEEE"},
    {{5, 35, 5, 35}, {36, 4, 36, 4}, 0.0f, 8.0f, kClosest, 1, 7.0f, 412, "5,34:ENNNEEE"},
    {{5, 35, 5, 35}, {36, 4, 36, 4}, 0.75f, 8.0f, kNoLimit, 1, 66.0f, 11772, "5,34:ENNNEEENEEEEEENENEEENEEEENNNENNEENEENNNNEEEENEENNNNENNNNNNEN"},
    {{10, 10, 10, 10}, {14, 12, 14, 12}, 0.75f, 1000.0f, 0, 1, 8.0f, 368, "10,9:NEESESSE"},
    {{10, 10, 10, 10}, {34, 30, 34, 30}, 0.75f, 1000.0f, kContinue, 1, 51.5f, 8380, "10,9:NEESEEEEEESSEEESESSEEESSEEESSSSSSSSESSSEEESSSE"},
    {{0, 0, 0, 0}, {39, 39, 39, 39}, 0.75f, 1000.0f, 0, 1, 84.5f, 15323, "0,1:SSSSSSSSSSEEEEEESSSSSSEESSSSEESEEEEEESSSSSSSSESESEEEESEESESSEEESEEEEEEESSEEE"},
};
// clang-format on

// On streets that all cost the same nearly every step ties with others.
// clang-format off
const TripCase kUniformTrips[] = {
    {{0, 0, 0, 0}, {63, 63, 63, 63}, 0.75f, 1000.0f, 0, 1, 124.0f, 64216, "1,0:EEEEEEEEEEEEEEEEEEEEEEEEEEEESEESSSSESEEESSSESSSSSSSSSSSEESSSSSSESSSSSESSESESEESSSESESESESSEEEEESESSSSSSSSSSSSEEEEEESSEESESSS"},
    {{63, 0, 63, 0}, {0, 63, 0, 63}, 1.0f, 1000.0f, 0, 1, 124.0f, 10676, "62,0:WSWWSWSWWSWSSWSSSSWSSSSSWWWWWWWWWSSWWWWWWWSSSSSSSSSSSSWSSSWSSWWWWWSSSSSSWSSSSSSSSSSSSSSSSSSWWWWWWWWWWWWWWWWWWWWWWWWWWWWWSSSS"},
    {{10, 50, 10, 50}, {50, 12, 50, 12}, 0.0f, 1000.0f, 0, 1, 76.0f, 58436, "10,49:NNNNNNNNNNNNNNNENNNEEEEENEEENNNENNENNNENEENNENNENEEEEEEENENNEEEEEEEENEEEEEEE"},
};
// clang-format on

// On the mixed streets under traffic: a car's step costs more the busier
// the cell it enters.
// clang-format off
const TripCase kCongestedTrips[] = {
    {{19, 17, 19, 17}, {30, 26, 30, 26}, 0.75f, 1000.0f, 0, 1, 39.5000038f, 2638, "19,18:EEEEESSSEESESSEESE"},
    {{31, 33, 31, 33}, {4, 22, 4, 22}, 0.0f, 1000.0f, 0, 1, 82.7999954f, 10758, "30,33:NNNNWWNNWWWWWWWWNWNWWWNWWWWWWNWWWWWW"},
    {{35, 7, 35, 7}, {32, 24, 32, 24}, 2.0f, 1000.0f, 0, 1, 49.8000069f, 1322, "34,7:SSSESSSWWSWSSSWSSSSSSS"},
    {{2, 19, 2, 19}, {37, 34, 37, 34}, 0.75f, 1000.0f, 0, 1, 110.300011f, 12823, "3,19:SEEESEEEESEEEEEEEEEEEESESESSSEEEESSEESSSSEEEEEEE"},
    {{4, 11, 4, 11}, {37, 23, 37, 23}, 0.75f, 1000.0f, 0, 1, 96.5f, 11095, "5,11:ESEESEESEESEENEESEEEEENEEEEESSSEEEEESSSEESESEEE"},
    {{28, 26, 28, 26}, {2, 23, 2, 23}, 1.0f, 1000.0f, 0, 1, 73.5999985f, 6843, "28,25:NWNWWWWWNWWWWWWWWWWSWWWWWWWWSWW"},
    {{2, 2, 4, 3}, {30, 33, 30, 33}, 0.75f, 1000.0f, 0, 1, 121.900002f, 13570, "5,3:EEEEESESESSSSSESSESSEESESSSSESSSEEEESESESSSEEEESSEESSS"},
    {{20, 20, 20, 20}, {-1, 30, -1, 30}, 0.0f, 1000.0f, 0, 1, 57.8000069f, 12365, "19,20:WSWSWWWWWSWSWSSWWWWWSSWSWWWWSW"},
    {{5, 35, 5, 35}, {36, 4, 36, 4}, 0.75f, 20.0f, kClosest, 1, 16.5f, 450, "5,34:ENNNEEEN"},
    {{10, 10, 10, 10}, {34, 30, 34, 30}, 0.75f, 1000.0f, kContinue, 0, 1000.0f, 450, ""},
    {{0, 0, 0, 0}, {39, 39, 39, 39}, 0.75f, 1000.0f, 0, 1, 156.500015f, 15658, "0,1:SSSSSSSSSSEEEEEESEESEESEESEENEESESSSSESSSEEEESESESSSEEEESSEESSSSESSSEEEESEEESE"},
    {{0, 0, 0, 0}, {39, 39, 39, 39}, 1.0f, 1000.0f, 0, 1, 156.500015f, 15592, "0,1:SSSSSSSSSSEEEEEESEESEESEESEENEESESSSSESSSEEEESESESSSEEEESSEESSSSESSSEEEESEEESE"},
};
// clang-format on

// A traffic map that offers no rows, to be read cell by cell.
class cTrafficMapWithoutRows : public cTestTractGrid<float>
{
public:
    using cTestTractGrid<float>::cTestTractGrid;
    const float* const* GetGridData() const override { return nullptr; }
    float** GetGridData() override { return nullptr; }
};

class PathFinderTripTableTest : public PathFinderTest
{
protected:
    static constexpr int kSide = 40;

    // Streets on most cells with small extra costs (many of them alike, so
    // that the search meets ties), some one-way or with turns forbidden,
    // and the city's edge cells open to the outside.
    void LayMixedStreets()
    {
        RestartInCity(kSide, kSide);
        std::mt19937 random(167);
        for (int x = 0; x < kSide; ++x)
            for (int z = 0; z < kSide; ++z)
            {
                if (random() % 7 == 0)
                    continue;
                static constexpr float kExtra[] = {0.0f, 0.0f, 0.0f, 0.5f, 1.5f};
                const bool oneWay = random() % 8 == 0;
                const uint16 paths = oneWay ? uint16(random() | random()) : kAllPaths;
                auto& record = Lay(x, z, kCar, paths, kExtra[random() % 5]);
                if (random() % 10 == 0)
                    for (uint16& mask : record.mTurnMasks)
                        mask = uint16(random() | random() | random());
            }
    }

    // Cars slowed by the traffic of each cell, 0 to 12 trips on a cell of
    // capacity 1, through the simulator's road traffic map.
    template <class tMap> void CongestTheStreets()
    {
        if (!mbCurveSaved)
        {
            cVQMTrafficSimulator::mCongestionToInverseSpeedCurve.GetResponseCurveData(mSavedCurve);
            mbCarWasSlowedByTraffic = cVQMTrafficSimulator::mbTravelTypeAffectedByTraffic[kCar];
        }
        mbCurveSaved = true;
        cVQMTrafficSimulator::mbTravelTypeAffectedByTraffic[kCar] = true;
        cVQMTrafficSimulator::mCongestionToInverseSpeedCurve.SetResponseCurveData(
            {{0.0f, 1.0f}, {10.0f, 3.0f}});
        auto* road = new tMap(kSide, kSide, 1);
        road->AddRef(); // the simulator's
        mSimulator->mpTransitNetworkTrafficMaps[cVQMTrafficSimulator::kTransitNetworkRoad] = road;
        std::mt19937 random(1670);
        for (int x = 0; x < kSide; ++x)
            for (int z = 0; z < kSide; ++z)
                road->SetTractValue(x, z, float(random() % 13));
    }
    void TearDown() override
    {
        if (mbCurveSaved)
        {
            cVQMTrafficSimulator::mCongestionToInverseSpeedCurve.SetResponseCurveData(mSavedCurve);
            cVQMTrafficSimulator::mbTravelTypeAffectedByTraffic[kCar] = mbCarWasSlowedByTraffic;
        }
        PathFinderTest::TearDown();
    }

    // The route as its first cell and a letter a step: W, N, E, S, or * for
    // a jump.
    std::string RouteText() const
    {
        if (mRoute.empty())
            return "";
        std::string text = std::to_string(mRoute.front().x) + "," + std::to_string(mRoute.front().z) + ":";
        for (size_t i = 1; i < mRoute.size(); ++i)
        {
            const int dx = int(mRoute[i].x) - int(mRoute[i - 1].x);
            const int dz = int(mRoute[i].z) - int(mRoute[i - 1].z);
            char step = '*';
            for (uint8 edge = 0; edge < 4; ++edge)
                if (dx == kDX[edge] && dz == kDZ[edge])
                    step = "WNES"[edge];
            text += step;
        }
        return text;
    }

    // Whether the finder records its expansions from the first one or only
    // in a long search.
    template <size_t tCount> void ExpectTheTable(const TripCase (&trips)[tCount])
    {
        for (const uint32 unrecorded : {cVQMPathFinder::kUnrecordedExpansions, 0u})
            for (const TripCase& trip : trips)
                ExpectTheTrip(trip, unrecorded);
    }
    // The route and the nodes made are pinned for the finder as the game
    // sets it up.
    void ExpectTheTrip(const TripCase& trip, uint32 unrecordedExpansions)
    {
        SCOPED_TRACE(testing::Message()
                     << "from " << trip.start.x1 << "," << trip.start.z1 << " to " << trip.end.x1 << ","
                     << trip.end.z1 << " weight " << trip.weight << " unrecorded " << unrecordedExpansions);
        mFinder->SetUnrecordedExpansions(unrecordedExpansions);
        mSimulator->mTuning.mfHeuristicWeight = trip.weight;
        mFinder->ClearAllFlags();
        mFinder->SetFlag(cIVQMPathFinder::TripSettings(trip.settings));
        mFinder->SetMaxTripLength(trip.maxLength);
        mRoute.clear();
        RouteTo(trip.start, trip.end);
        EXPECT_EQ(mFinder->FindPath(), trip.result);
        EXPECT_EQ(mFinder->GetTripLength(), trip.length);
        if (unrecordedExpansions != cVQMPathFinder::kUnrecordedExpansions)
            return;
        EXPECT_EQ(mFinder->GetNodeCount(), trip.nodes);
        EXPECT_EQ(RouteText(), trip.route);
    }

    std::vector<VQMPoint<float>> mSavedCurve;
    bool mbCurveSaved = false;
    bool mbCarWasSlowedByTraffic = false;
};

TEST_F(PathFinderTripTableTest, EveryTripOfTheTableKeepsItsResultLengthNodesAndRoute)
{
    LayMixedStreets();
    ExpectTheTable(kTrips);
}

TEST_F(PathFinderTripTableTest, TripsThroughTrafficKeepTheirResultLengthNodesAndRoute)
{
    // The same whether the search reads the map's rows or asks it cell by
    // cell.
    for (const bool rows : {true, false})
    {
        SCOPED_TRACE(rows ? "rows" : "cell by cell");
        LayMixedStreets();
        if (rows)
            CongestTheStreets<cTestTractGrid<float>>();
        else
            CongestTheStreets<cTrafficMapWithoutRows>();
        ExpectTheTable(kCongestedTrips);
    }
}

TEST_F(PathFinderTripTableTest, TripsAcrossUniformStreetsKeepTheirResultLengthNodesAndRoute)
{
    RestartInCity(64, 64);
    LayGrid(0, 0, 63, 63);
    ExpectTheTable(kUniformTrips);
}
} // namespace
