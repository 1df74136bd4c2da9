/*
 * Runs a dispatch update by update against the scripted city and checks its state, its queue and
 * the notes its owner hears. The later tests save a dispatch, load the bytes into a second one,
 * sometimes after altering them, and compare the two. A test first gives the resident a place to
 * live, then a destination, then ticks, since a destination is taken up by an update.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMAdvisors/tests/Residents/DispatchSaves.h"
#include "VQMAdvisors/tests/Residents/DispatchWorld.h"

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Hands the message straight to the dispatch without a message server, so it has been handled when
// Send returns.
void Send(tDispatch& dispatch, uint32 type, uint64 data2 = 0)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    message->SetData2(data2);
    dispatch.DoMessage(message);
}
} // namespace

class Dispatch : public DispatchWorld
{
protected:
    // A home building whose stay has not run out, the resident in it.
    void LiveInBuilding()
    {
        tLocation home;
        home.SetByOccupant(&mHome);
        home.leaveTime = 100;
        // A failed fatal assertion leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(mDispatch->SetDefaultDestination(home));
        Tick();
        ASSERT_EQ(mDispatch->GetState(), tDispatch::kStateAtLocation);
        ASSERT_TRUE(mDispatch->GetCurrentLocation() == home);
    }

    // A member, so that the building is still there when the test ticks after LiveInBuilding has
    // returned.
    cStopOccupant mHome{0x1000, 10, 10};
};

// The same Tick is judged both ways. Untracked, the resident sets off and the queue drops to 0;
// tracked, it stays in the building and the destination waits in the queue.
TEST_F(Dispatch, OnlyATrackedResidentWaitsOutItsStay)
{
    for (const bool tracked : {false, true})
    {
        SCOPED_TRACE(tracked);
        // Gives each round a new world. The pair fits between the SetUp and TearDown that the
        // framework runs around the whole test, so the calls stay balanced.
        TearDown();
        SetUp();
        LiveInBuilding();
        if (tracked)
            mDispatch->StartTracking(7, cJXString());
        mDispatch->AddDestinationLocation(Cell(30, 30), 0);
        Tick();
        EXPECT_EQ(mDispatch->GetState(), tracked ? tDispatch::kStateAtLocation : tDispatch::kStateTravelling);
        EXPECT_EQ(mDispatch->GetDestinationQueue().size(), tracked ? 1u : 0u);
    }
}

// The test scripts no route. The first Tick takes up the destination, the second fails the trip
// and leaves the resident idle, and the third puts it back at its default destination.
TEST_F(Dispatch, AFailedRouteSendsTheResidentHomeWithinTwoUpdates)
{
    LiveAt(10, 10);
    ASSERT_TRUE(mDispatch->GoTo(Cell(30, 30)));
    Tick();
    ASSERT_EQ(mDispatch->GetState(), tDispatch::kStateTravelling);
    ASSERT_EQ(mDispatch->GetCurrentDestination().cellX, 30);
    // Counted beforehand so that the check below asks for exactly one new note, whatever was heard
    // earlier.
    const size_t failures = mOwner.Heard(tDispatch::kNotifyTripFailed);

    Tick();
    EXPECT_EQ(mDispatch->GetState(), tDispatch::kStateIdle);
    EXPECT_EQ(mOwner.Heard(tDispatch::kNotifyTripFailed), failures + 1);
    Tick();
    EXPECT_EQ(mDispatch->GetState(), tDispatch::kStateAtLocation);
    EXPECT_TRUE(mDispatch->GetCurrentLocation() == mDispatch->GetCurrentDefaultDestination());
}

TEST_F(Dispatch, GoToWhileTravellingReplacesTheDestinationAndEmptiesTheQueue)
{
    LiveAt(10, 10);
    for (int x : {12, 13, 14})
        mRoads.Lay(x, 10);
    Route({{12, 10, 1}, {13, 10, 1}});
    mDispatch->GoTo(Cell(14, 10));
    Tick(3);
    ASSERT_EQ(mDispatch->GetState(), tDispatch::kStateTravelling);
    ASSERT_EQ(mDispatch->GetTravelType(), tDispatch::kTravelCar);
    // These two fill the queue, so that finding it empty after the next GoTo means something.
    mDispatch->AddDestinationLocation(Cell(20, 20), 0);
    mDispatch->AddDestinationLocation(Cell(21, 21), 0);

    // No Tick stands between this call and the checks, so the new destination, the emptied queue
    // and the new search must all be done inside GoTo.
    EXPECT_TRUE(mDispatch->GoTo(Cell(13, 10)));
    EXPECT_TRUE(mDispatch->GetCurrentDestination() == Cell(13, 10));
    EXPECT_TRUE(mDispatch->GetDestinationQueue().empty());
    // The car keeps its trip and is only routed again, by car alone.
    EXPECT_EQ(mFinder.mAllowed, 0x2u);
    // One route for the trip to 14, 10 and one for the trip to 13, 10, both given to the same
    // rider.
    EXPECT_EQ(Rider()->mRoutes.size(), 2u);
}

TEST_F(Dispatch, ALoadedDispatchReportsItselfAtPostCityInit)
{
    LiveAt(10, 10);
    mDispatch->GoTo(Cell(30, 30));
    mDispatch->AddDestinationLocation(Cell(5, 6), 0);
    mDispatch->SetModelBaseResKey(tDispatch::kModelCar, {1, 2, 3}, 4);
    Tick();
    const std::string bytes = cDispatchSaves().Saved(*mDispatch);

    // A separate owner, so its notes come from the loaded dispatch alone. It is declared first and
    // so is destroyed after the local reference to the dispatch that points to it.
    cFakeMyZellOwner owner;
    cJXAutoRefCount<tDispatch> loaded(new tDispatch(&owner));
    ASSERT_TRUE(cDispatchSaves().Load(*loaded, bytes));
    // Saving again must give the same bytes, which would show a saved field that Read drops or
    // changes.
    EXPECT_EQ(cDispatchSaves().Saved(*loaded), bytes);
    EXPECT_TRUE(owner.mNotes.empty());

    // Loading stays silent, and this message brings the two notes in a fixed order: flags from 0
    // to their loaded value, then the state from kStateLoaded to the saved one.
    Send(*loaded, tDispatch::kMsgPostCityInit);
    ASSERT_EQ(owner.mNotes.size(), 2u);
    EXPECT_EQ(owner.mNotes[0].code, tDispatch::kNotifyFlagsChanged);
    EXPECT_EQ(owner.mNotes[0].a, 0u);
    EXPECT_EQ(owner.mNotes[0].b, mDispatch->GetFlags());
    EXPECT_EQ(owner.mNotes[1].code, tDispatch::kNotifyStateChanged);
    EXPECT_EQ(int32(owner.mNotes[1].a), tDispatch::kStateLoaded);
    EXPECT_EQ(int32(owner.mNotes[1].b), tDispatch::kStateTravelling);
    // Init after a load keeps the trip.
    EXPECT_TRUE(loaded->GetCurrentDestination() == Cell(30, 30));
    EXPECT_TRUE(loaded->GetCurrentDefaultDestination() == Cell(10, 10));
    // Only 5, 6 is queued; 30, 30 has already become the current destination.
    EXPECT_EQ(loaded->GetDestinationQueue().size(), 1u);
    EXPECT_EQ(loaded->GetModels().at(tDispatch::kModelCar).offset, 4);
    loaded->Shutdown();
}

TEST_F(Dispatch, ARecordWhoseCountsOrLegCannotBeTrueIsRefused)
{
    LiveAt(10, 10);
    // The queue's count is the last word of a record without destinations;
    // the leg's end and start follow the version, the camera flag and six
    // tuning words.
    const size_t queueAt = cDispatchSaves().Saved(*mDispatch).size() - 4;
    // That is 4 + 1 + 24 = 29 for the leg's end, and 33 for its start.
    constexpr size_t kLegEndAt = 4 + 1 + 6 * 4;
    constexpr size_t kLegStartAt = kLegEndAt + 4;
    mDispatch->AddDestinationLocation(Cell(5, 6), 0);
    const std::string bytes = cDispatchSaves().Saved(*mDispatch);
    struct
    {
        const char* name;
        size_t at;
        int32 value;
    } const kBroken[] = {{"negative queue", queueAt, -1},
                         {"queue past the end", queueAt, 2},
                         {"huge queue", queueAt, 0x7FFFFFFF},
                         {"leg past the route", kLegEndAt, 1},
                         {"leg starting before the route", kLegStartAt, -1}};
    for (const auto& each : kBroken)
    {
        SCOPED_TRACE(each.name);
        std::string broken = bytes;
        // Copied bytewise because offsets such as 29 are not aligned for an int32.
        std::memcpy(broken.data() + each.at, &each.value, 4);
        cJXAutoRefCount<tDispatch> loaded(new tDispatch(&mOwner));
        // The record holds 10, 10 as the default destination, so finding 1, 1 afterwards shows
        // that a refused load changed nothing there, even when the bad word is the record's last.
        loaded->SetDefaultDestination(Cell(1, 1));
        EXPECT_FALSE(cDispatchSaves().Load(*loaded, broken));
        EXPECT_TRUE(loaded->GetCurrentDefaultDestination() == Cell(1, 1));
    }
}

namespace
{
// Reduces each node to three fields to compare. The cells stay 16 bits wide so that -1 and 255,
// which share the byte 0xFF, remain different.
std::vector<std::tuple<int16, int16, uint8>> SavedRouteCells(const tDispatch::tRoute& route)
{
    std::vector<std::tuple<int16, int16, uint8>> cells;
    for (const tNode& node : route)
        cells.emplace_back(node.x, node.z, node.travelType);
    return cells;
}

// The same record as its first version wrote it: the version word 1 and
// each route cell in one byte. The route ends twelve bytes before the end
// of a record without models or queued destinations.
std::string AsFirstVersion(const std::string& bytes, size_t nodes)
{
    constexpr size_t kWideNode = 5;
    // With three nodes the route starts 12 + 15 = 27 bytes before the end. The word just ahead of
    // it must be the node count, which checks the offset before anything is cut.
    const size_t routeAt = bytes.size() - 12 - nodes * kWideNode;
    int32 count = 0;
    std::memcpy(&count, bytes.data() + routeAt - 4, 4);
    EXPECT_EQ(size_t(count), nodes);
    std::string narrow = bytes.substr(0, routeAt);
    const int32 version = 1;
    std::memcpy(narrow.data(), &version, 4);
    for (size_t node = 0; node < nodes; ++node)
    {
        const char* wide = bytes.data() + routeAt + node * kWideNode;
        // Takes the low bytes of x and z and the travel type. Cell 12, 10 with type 1 goes from 0C
        // 00 0A 00 01 to 0C 0A 01, so the record shrinks by two bytes a node.
        narrow += {wide[0], wide[2], wide[4]};
    }
    return narrow + bytes.substr(bytes.size() - 12);
}
} // namespace

// A trip to a neighbour runs over the cells just outside the city, which
// must not come back as cells at its other edge.
TEST_F(Dispatch, RouteCellsBeyondEitherEdgeOfTheCityComeBackFromTheRecord)
{
    struct
    {
        const char* name;
        std::vector<tNode> nodes;
        bool fitsABytePerCell;
    } const kRoutes[] = {{"beyond both edges", {{-1, 10, 1}, {0, 10, 1}, {255, 10, 1}, {256, 10, 1}}, false},
                         {"inside", {{12, 10, 1}, {13, 10, 1}, {40, 10, 1}}, true}};
    for (const auto& [name, nodes, fitsABytePerCell] : kRoutes)
    {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        LiveAt(10, 10);
        Route(nodes);
        mDispatch->GoTo(Cell(30, 30));
        Tick(3);
        const tDispatch::tRoute& route = mDispatch->GetRoute();
        // The dispatch's route may be longer than the scripted one, so the first version is built
        // below from the route's own size.
        ASSERT_GE(route.size(), nodes.size());
        EXPECT_EQ(route[0].x, nodes[0].x);
        const std::string bytes = cDispatchSaves().Saved(*mDispatch);

        cJXAutoRefCount<tDispatch> loaded(new tDispatch(&mOwner));
        ASSERT_TRUE(cDispatchSaves().Load(*loaded, bytes));
        EXPECT_EQ(SavedRouteCells(loaded->GetRoute()), SavedRouteCells(route));
        loaded->Shutdown();
        // A first-version record has no way to hold -1 or 256, so only the inside route is tried
        // in that form.
        if (!fitsABytePerCell)
            continue;
        cJXAutoRefCount<tDispatch> old(new tDispatch(&mOwner));
        ASSERT_TRUE(cDispatchSaves().Load(*old, AsFirstVersion(bytes, route.size()))) << "the first version";
        EXPECT_EQ(SavedRouteCells(old->GetRoute()), SavedRouteCells(route));
        // The old record must widen back to the very bytes of the current one, version word
        // included.
        EXPECT_EQ(cDispatchSaves().Saved(*old), bytes) << "saved again in the current version";
        old->Shutdown();
    }
}
