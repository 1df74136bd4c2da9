/*
 * Tests the two ways the emergency manager sends out units. Dispatch() routes a single unit at
 * once and returns it, or null if no route will do; DispatchResponseAutomata() only files a
 * request, which UpdateResponseList() works off as time passes. Each test lays its roads cell by
 * cell first, then reads what the path finder, the map and the units made have recorded.
 */
#include "VQMAutomata/Automaton/tDispatchLocation.h"
#include "VQMAutomata/tests/Emergency/EmergencyWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr uint32 kRespondingGroup = 0x4202;
constexpr float kFrameMs = 16.0f;
} // namespace

class DispatchResponsesTest : public EmergencyFixture
{
protected:
    // Frames of the injected length until the time has passed.
    void RunFor(float ms)
    {
        // Time passes in whole frames, so the run can overshoot: 968 ms takes 61 frames, which is
        // 976 ms.
        for (float passed = 0.0f; passed < ms; passed += kFrameMs)
            mManager.UpdateResponseList(kFrameMs);
    }
    size_t Pending() const { return mManager.GetResponseList().size(); }
};

TEST_F(DispatchResponsesTest, DispatchPlansARoadTripAndBeginsTheRoute)
{
    RoadRow(0, 5, 0);
    cStandingOccupant& station = Occupant(CellCentre(0, 0));
    const cQ3DVector3 call = CellCentre(5, 0);
    cIVQMAutomaton* unit = mManager.Dispatch(kRespondingGroup, tDispatchLocation::AtOccupant(&station),
                                             tDispatchLocation::AtPosition(call),
                                             cVQMAutomaton::kFlagEmergency, 3, cHBPersistResourceKey(), 0);
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(mManager.mMade.size(), 1u);
    cTestAmbulance& ambulance = *mManager.mMade.front();

    // Positions reach the path finder as rectangles of cells, here one cell each.
    EXPECT_EQ(mFinder.mStart, (VQMRect<int>{0, 0, 0, 0}));
    EXPECT_EQ(mFinder.mEnd, (VQMRect<int>{5, 0, 5, 0}));
    EXPECT_EQ(mFinder.mTripSettings, (std::vector<uint32>{1, 2, 16}));
    EXPECT_EQ(mFinder.mFilter, 3);
    EXPECT_EQ(mFinder.mDensity, 0u);
    EXPECT_EQ(mFinder.mTravelType, 1u << mManager.GetTravelType());
    EXPECT_TRUE(
        ambulance.CheckAutomataFlag(cVQMAutomaton::kFlagSpecialRoute | cVQMAutomaton::kFlagEmergency));
    // The row has six cells, 0 to 5, and the one the unit stands on has already left the route.
    EXPECT_EQ(ambulance.mRoute.size(), 5u) << "the first cell is being driven";
    EXPECT_EQ(ambulance.GetDispatchDestination(), call);
    EXPECT_EQ(ambulance.GetSourceOccupant(), &station);
    EXPECT_EQ(mManager.Listed(), 1u);
}

TEST_F(DispatchResponsesTest, DispatchFailsOnShortMissingOrUnplaceableRoutes)
{
    RoadRow(0, 1, 0);
    // A lone tile with a gap at cell 2, so no route can lead from the row to it.
    Road(3, 0, {0, 2});
    struct Case
    {
        const char* name;
        tDispatchLocation from;
        cQ3DVector3 to;
        // The minimum is inclusive: a route of two cells passes when 2 is asked and fails when 3
        // is.
        uint8 minCells;
        bool routed;
    };
    const Case cases[] = {
        {"two cells, two wanted", tDispatchLocation::AtPosition(CellCentre(0, 0)), CellCentre(1, 0), 2, true},
        {"two cells, three wanted", tDispatchLocation::AtPosition(CellCentre(0, 0)), CellCentre(1, 0), 3,
         false},
        {"no road between", tDispatchLocation::AtPosition(CellCentre(0, 0)), CellCentre(3, 0), 1, false},
        {"from nowhere, standing outside the city", tDispatchLocation::AtOccupant(nullptr), CellCentre(1, 0),
         1, false},
    };
    for (const Case& c : cases)
    {
        // Units from routed cases stay listed, so each case is measured against the count just
        // before it.
        const size_t listed = mManager.Listed();
        cIVQMAutomaton* unit =
            mManager.Dispatch(kRespondingGroup, c.from, tDispatchLocation::AtPosition(c.to), 0, c.minCells,
                              cHBPersistResourceKey(), 0);
        EXPECT_EQ(unit != nullptr, c.routed) << c.name;
        EXPECT_EQ(mManager.Listed(), listed + (c.routed ? 1 : 0)) << c.name << ": a failed unit is removed";
    }
}

TEST_F(DispatchResponsesTest, UnitsDispatchedWhileInactiveAreHiddenUnlessEmergency)
{
    RoadRow(0, 3, 0);
    mManager.SetActive(false);
    for (const uint32 flags : {0u, uint32(cVQMAutomaton::kFlagEmergency)})
    {
        cIVQMAutomaton* unit = mManager.Dispatch(
            kRespondingGroup, tDispatchLocation::AtPosition(CellCentre(0, 0)),
            tDispatchLocation::AtPosition(CellCentre(3, 0)), flags, 2, cHBPersistResourceKey(), 0);
        ASSERT_NE(unit, nullptr) << flags;
        // The inactive manager hides every unit it adds; the dispatch hides
        // all but emergency units once more after routing them.
        const std::vector<bool> hidden(flags != 0 ? 1 : 2, false);
        // Compares the number of calls as well as their values: two entries of false for flags 0,
        // one for an emergency unit.
        EXPECT_EQ(mManager.mMade.back()->mVisibility, hidden) << flags;
    }
}

TEST_F(DispatchResponsesTest, RequestSendsOneUnitARoadAndRetriesEverySecond)
{
    // A road east from the building's cell; two of its cells lie in the
    // ring three to five cells away.
    RoadRow(1, 5, 1);
    // Cells 4 and 5 of the row are three and four cells from the building at cell 1, so they are
    // the two in the ring.
    cStandingOccupant& building = Occupant(CellCentre(1, 1));
    ASSERT_TRUE(mManager.DispatchResponseAutomata(kRespondingGroup, &building, 3, false, 3, 0));
    ASSERT_EQ(Pending(), 1u);
    EXPECT_TRUE(mManager.GetResponseList().front().flags & cVQMAutomaton::kFlagAttracted);

    // The first attempt comes with the first frame. Three units are wanted and two roads are in
    // reach, so one unit stays open.
    mManager.UpdateResponseList(kFrameMs);
    EXPECT_EQ(mManager.mMade.size(), 2u) << "one unit a road";
    EXPECT_EQ(mManager.GetResponseList().front().count, 1u);

    // This runs 61 frames, 976 ms after the first attempt and still short of a second; the two
    // frames that follow bring it to 1008 ms and release the third unit.
    RunFor(1000.0f - 2 * kFrameMs);
    EXPECT_EQ(mManager.mMade.size(), 2u) << "waits its second";
    RunFor(2 * kFrameMs);
    EXPECT_EQ(mManager.mMade.size(), 3u);
    EXPECT_EQ(Pending(), 0u);
    // A request without an occupant is refused outright.
    EXPECT_FALSE(mManager.DispatchResponseAutomata(kRespondingGroup, nullptr, 1, false, 3, 0));
}

TEST_F(DispatchResponsesTest, RequestWithoutRoadsIsDroppedAfterItsSixthAttempt)
{
    Road(0, 0, {0, 2});
    cStandingOccupant& building = Occupant(CellCentre(6, 6));
    ASSERT_TRUE(mManager.DispatchResponseAutomata(kRespondingGroup, &building, 2, false, 1, 0));
    float elapsed = 0.0f;
    // The limit on elapsed time ends the loop if the request is never dropped, so the test fails
    // instead of hanging.
    while (Pending() != 0 && elapsed < 10000.0f)
    {
        mManager.UpdateResponseList(kFrameMs);
        elapsed += kFrameMs;
    }
    EXPECT_EQ(Pending(), 0u);
    EXPECT_GT(elapsed, 5000.0f);
    // Six attempts have five waits between them. A wait of 1000 ms can take 63 frames, or 1008 ms,
    // so the total may run some 40 ms over, and the margin allows for that.
    EXPECT_LT(elapsed, 5100.0f) << "about five seconds after the request";
    // The map is asked once per attempt, so six entries prove six attempts.
    EXPECT_EQ(mMap.mAskedMasks, std::vector<uint32>(6, cVQMAutomaton::kRoadLikeNetworkMask));
}

TEST_F(DispatchResponsesTest, UnitsLeavingAnOccupantStartOnARoadBesideIt)
{
    Road(2, 2, {0, 2});
    // This road is three cells away in x, too far for a unit that has to start beside the
    // building. It shows that the search for leaving units stays close.
    Road(5, 5, {0, 2});
    cStandingOccupant& building = Occupant(CellCentre(2, 3));
    ASSERT_TRUE(mManager.DispatchResponseAutomata(kRespondingGroup, &building, 2, true, 9, 0x10));
    mManager.UpdateResponseList(kFrameMs);
    ASSERT_EQ(mManager.mMade.size(), 1u) << "the one road within a cell";
    cTestAmbulance& unit = *mManager.mMade.front();
    // The first piece laid is the road at (2, 2), next to the building's cell (2, 3).
    EXPECT_EQ(unit.mpNetworkOccupant.operator->(), &mPieces.front());
    EXPECT_EQ(unit.GetCellLifespan(), 9);
    EXPECT_EQ(unit.GetPopulateLayer(), cVQMTrafficAutomaton::kDefaultPopulateLayer);
    EXPECT_TRUE(unit.CheckAutomataFlag(0x10 | cVQMAutomaton::kFlagAttracted));
    // Two units were wanted and one road was found, so the request stays in the list for the
    // other.
    EXPECT_EQ(Pending(), 1u);
}
