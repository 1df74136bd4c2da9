#include "VQM000App/tests/TrafficNetwork/TrafficNetworkMapWorld.h"
#include "VQMAutomata/cVQMAutomataManager.h"

#include <algorithm>

namespace
{
class TrafficIntersectionsMapTest : public TrafficNetworkMapWorld
{
protected:
    void SetUp() override
    {
        TrafficNetworkMapWorld::SetUp();
        mSavedLightTuning = cVQMAutomataManager::sTuningParams;
        std::fill_n(cVQMAutomataManager::sTuningParams.mfCollisionFloats, 4, 5.0f);
        const float ground[4] = {160.0f, 320.0f, 480.0f, 640.0f};
        std::copy(ground, ground + 4, mView.mRect);
        Send(cVQMTrafficNetworkMap::kMsgViewZoomRotationSet);
    }
    void TearDown() override
    {
        TrafficNetworkMapWorld::TearDown();
        cVQMAutomataManager::sTuningParams = mSavedLightTuning;
    }
    cVQMAutomataTuningParams mSavedLightTuning;
};

// The map makes its usable pieces intersections, ticks them with the
// animation and answers the automata for them.
TEST_F(TrafficIntersectionsMapTest, AUsableRoadWithStopPointsGetsLightsThatTheMapTicksAndAnswers)
{
    Paths plain = PathsBetween(1, {{0, 2}});
    Paths stopping = PathsBetween(1, {{0, 2}});
    stopping->NewStopPoint({16 * 11 + 8, 0, 16 * 20 + 8}, StopKey(1, 0, 0, 255));
    cNetworkMapTestPiece& from = Piece(kRoad, {10, 20, 10, 20});
    cNetworkMapTestPiece& to = Piece(kRoad, {11, 20, 11, 20});
    from.mpPiecePaths = plain;
    to.mpPiecePaths = stopping;
    to.mActiveEdges = 0xF;
    MakeUsable(from);
    MakeUsable(to);
    ASSERT_EQ(mMap->GetIntersectionMap().size(), 1u);
    EXPECT_EQ(mMap->GetIntersectionMap().begin()->first, &to);

    float seconds = 0;
    const uint32 eastward = PathKey(1, 0, 0, 2);
    EXPECT_EQ(mMap->CheckIntersection(&from, nullptr, eastward, seconds), cVQMTrafficIntersections::kProceed);
    mMap->TickIntersections(5000);
    EXPECT_EQ(mMap->CheckIntersection(&from, nullptr, eastward, seconds),
              cVQMTrafficIntersections::kRedLight);
    EXPECT_FLOAT_EQ(seconds, 0.0f);

    Remove(to);
    EXPECT_TRUE(mMap->GetIntersectionMap().empty());
}
} // namespace
