/*
 * Places numbered runway markers on two neighbouring lots and reads back the list of runway ends
 * for a point. The list belongs to the lot under the point and has two entries per runway number,
 * in order of number, with kInvalid where a marker is missing. Markers enter and leave through the
 * manager's insertion and removal calls, so their order of insertion decides which end each one
 * becomes.
 */
#include "VQMAutomata/tests/Aircraft/AircraftManagerWorld.h"

namespace
{
using Manager = cVQMAircraftManager;
using Ends = std::vector<cQ3DVector3>;
constexpr cQ3DVector3 kInvalid = Manager::kInvalidRunwayEnd;

// An airport lot from (0, 0) to (512, 512) and a neighbouring lot beyond.
class AircraftRunways : public AircraftManagerTest
{
protected:
    void SetUp() override
    {
        AircraftManagerTest::SetUp();
        mWorld.mLots.AddLot(0.0f, 0.0f, 512.0f, 512.0f);
        mWorld.mLots.AddLot(512.0f, 0.0f, 1024.0f, 512.0f);
    }
    cHostingOccupant& Marker(const cQ3DVector3& at, uint8 number)
    {
        cHostingOccupant& prop = Occupant(at, true).With(Manager::kPropRunwayNumber, number);
        mManager->HandleOccupantInserted(&prop);
        return prop;
    }
    Ends RunwaysAt(const cQ3DVector3& point)
    {
        // Starts with a junk entry, so a list that was added to and not replaced would fail the
        // comparisons.
        Ends list{{9.0f, 9.0f, 9.0f}};
        mManager->GetRunwayList(point, list);
        return list;
    }
};

const cQ3DVector3 kOnAirport{100.0f, 0.0f, 100.0f};
} // namespace

TEST_F(AircraftRunways, TwoMarkersOfOneNumberAreItsTwoEnds)
{
    const cQ3DVector3 a{50.0f, 10.0f, 60.0f};
    const cQ3DVector3 b{450.0f, 10.0f, 60.0f};
    Marker(a, 1);
    Marker(b, 1);
    // This marker has the same number but stands beyond x 512, so it belongs to the neighbour and
    // must not become an end of the first runway.
    Marker({700.0f, 10.0f, 60.0f}, 1);
    EXPECT_EQ(RunwaysAt(kOnAirport), (Ends{a, b}));
    EXPECT_EQ(RunwaysAt({700.0f, 0.0f, 10.0f}), (Ends{{700.0f, 10.0f, 60.0f}, kInvalid}));
}

TEST_F(AircraftRunways, ASingleMarkerOfNumberTwoLeavesTheOtherEntriesInvalid)
{
    const cQ3DVector3 end{200.0f, 10.0f, 300.0f};
    Marker(end, 2);
    // Number n fills entries 2n - 2 and 2n - 1, so number 2 starts at entry 2 and the unused
    // number 1 still takes up entries 0 and 1.
    EXPECT_EQ(RunwaysAt(kOnAirport), (Ends{kInvalid, kInvalid, end, kInvalid}));
}

TEST_F(AircraftRunways, ALaterMarkerOfTheSameNumberOverwritesTheSecondEnd)
{
    Marker({10.0f, 0.0f, 10.0f}, 1);
    Marker({20.0f, 0.0f, 20.0f}, 1);
    Marker({30.0f, 0.0f, 30.0f}, 1);
    // The first end keeps the earliest marker; the third marker replaces the second one and adds
    // no entry.
    EXPECT_EQ(RunwaysAt(kOnAirport), (Ends{{10.0f, 0.0f, 10.0f}, {30.0f, 0.0f, 30.0f}}));
}

TEST_F(AircraftRunways, NoLotOrNoMarkerGivesAnEmptyList)
{
    Marker({10.0f, 0.0f, 10.0f}, 1);
    // The first point lies on no lot, the second on the neighbour, which has no markers although
    // the airport does.
    EXPECT_TRUE(RunwaysAt({1500.0f, 0.0f, 1500.0f}).empty());
    EXPECT_TRUE(RunwaysAt({600.0f, 0.0f, 100.0f}).empty());
    Marker({15.0f, 0.0f, 10.0f}, 0);
    EXPECT_EQ(mManager->GetRunwayMarkers().size(), 1u) << "number 0 marks nothing";
}

TEST_F(AircraftRunways, RemovingAMarkerErasesOnlyTheOneOfItsNumberAndPlace)
{
    const cQ3DVector3 a{50.0f, 10.0f, 60.0f};
    const cQ3DVector3 b{450.0f, 10.0f, 60.0f};
    Marker(a, 1);
    cHostingOccupant& second = Marker(b, 1);
    // Stands exactly where the marker to be removed stands but has another number, so matching by
    // place alone would erase the wrong one or both.
    Marker(b, 2);
    Marker(a, 2);
    mManager->HandleOccupantRemoved(&second);
    ASSERT_EQ(mManager->GetRunwayMarkers().size(), 3u);
    // Number 1 keeps a and loses its second end, while number 2 has b before a because b was
    // inserted first.
    EXPECT_EQ(RunwaysAt(kOnAirport), (Ends{a, kInvalid, b, a}));
    // A prop elsewhere with the same number removes nothing.
    cHostingOccupant& stranger = Occupant({51.0f, 10.0f, 60.0f}, true).With(Manager::kPropRunwayNumber, 1);
    mManager->HandleOccupantRemoved(&stranger);
    EXPECT_EQ(mManager->GetRunwayMarkers().size(), 3u);
}
