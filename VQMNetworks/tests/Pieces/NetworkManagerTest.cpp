/*
 * Drives a network manager through its direct calls and through city messages, then looks at what
 * its tools were handed, which cells were searched and how many references each piece has left.
 * The fixture's manager is initialised before each test, as the tools exist only between Init and
 * the city closing. Tools here record their calls instead of building, so a test that needs a
 * finished piece places it in the city itself. Tests that loop over cases make a new manager or
 * clear the recorded state each time, because records and placed pieces add up. Reference counts
 * are compared exactly, since a leaked or doubly released piece would otherwise go unnoticed.
 */
#include "VQMLib/tests/Occupants/OccupantMessages.h"
#include "VQMLib/tests/Utility/NullVQM24HourClock.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMNetworks/tests/Pieces/NetworkManagerFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Each constant is the flag of one type, so a piece that carries several networks is described by
// joining them with |.
constexpr uint32 kRoad = kFlagForNetworkType[cIVQMNetworkManager::kRoad];
constexpr uint32 kRail = kFlagForNetworkType[cIVQMNetworkManager::kRail];
constexpr uint32 kPipe = kFlagForNetworkType[cIVQMNetworkManager::kPipe];
constexpr uint32 kSubway = kFlagForNetworkType[cIVQMNetworkManager::kSubway];
constexpr uint32 kAvenue = kFlagForNetworkType[cIVQMNetworkManager::kAvenue];

using HandedPieces = std::vector<cIVQMNetworkOccupant*>;

class NetworkManager : public NetworkManagerFixture
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the tools
    // without checking for null.
    void SetUp() override { ASSERT_TRUE(mManager->Init()); }

    // Everything handed to the tool of the type, call by call.
    std::vector<HandedPieces> Destroyed(uint32 type) { return mManager->Tool(type)->mDestroyed; }

    // The list holds plain pointers and adds no references. The pieces must be kept alive by the
    // caller, and reference counts read after the call are not raised by it.
    static ilist<cIVQMOccupant*> ListOf(std::initializer_list<Piece> pieces)
    {
        ilist<cIVQMOccupant*> list;
        for (const Piece& piece : pieces)
            list.push_back(piece->AsOccupant());
        return list;
    }
};

// Used to have the city come up at night, when no message announces that night has begun.
class cNightClock : public cUncounted<cNullVQM24HourClock>
{
public:
    bool IsNight() const override { return true; }
};

// A lot over the cells (2, 2) to (4, 4).
class cSquareLot : public cUncounted<cNullVQMLot>
{
public:
    // Both corners belong to the lot, so cells with an x or z of 2 or 4 are its border and (3, 3)
    // is its one inner cell. The joining cases below are laid out around these numbers.
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = {2, 2, 4, 4}; }
};

// A crew that unregisters itself when shut down, as crews do.
class cSelfUnregisteringCrew : public cUncounted<cVQMNetworkConstructionCrew>
{
public:
    bool DoMessage(cIHBMessage2*) override { return true; }
    bool Init(uint32, float, float, uint32, uint32, uint32) override { return true; }
    bool Shutdown() override
    {
        ++mShutdowns;
        // The call comes back into the manager while it is still going through its crews, so that
        // walk has to survive an entry leaving the list. The manager is looked up globally, which
        // is why the test must first put its own manager into the city.
        WL::NetworkManager()->UnregisterConstructionCrew(this);
        return true;
    }

    int mShutdowns = 0;
};
} // namespace

TEST(NetworkManagerTools, SharedToolsForTheTypesWithToolsUntilTheCityCloses)
{
    cJXAutoRefCount<cVQMNetworkManager> manager(new cVQMNetworkManager);
    // Before Init there are no shared tools, and asking for one gives null.
    EXPECT_EQ(manager->GetNetworkTool(0, false), nullptr);
    ASSERT_TRUE(manager->Init());
    for (uint32 type = 0; type < cIVQMNetworkManager::kNetworkTypeCount; ++type)
    {
        cIVQMNetworkTool* shared = manager->GetNetworkTool(type, false);
        EXPECT_NE(shared, nullptr) << type;
        EXPECT_EQ(manager->GetNetworkTool(type, false), shared);
        // Writing through the raw address bypasses the assignment that would add a reference, so
        // the pointer takes over the one the new tool comes with and releases it at the end of the
        // pass.
        cJXAutoRefCount<cIVQMNetworkTool> made;
        *made.AsPPVoidParam() = manager->GetNetworkTool(type, true);
        EXPECT_TRUE(made != nullptr) << type;
        // A tool asked for as new must be a separate object, as changing the shared one would
        // affect its other users.
        EXPECT_TRUE(!made || made.operator->() != shared) << type;
    }
    // 13 lies just past the last type, and both the shared and the new request must refuse it.
    EXPECT_EQ(manager->GetNetworkTool(13, false), nullptr);
    EXPECT_EQ(manager->GetNetworkTool(13, true), nullptr);

    cJXAutoRefCount<cJXMessage2Standard> closing(new cJXMessage2Standard);
    closing->SetType(cVQMNetworkManager::kMsgCityClosing);
    // The message alone releases the shared tools. Shutdown follows later and must still succeed
    // with them gone.
    EXPECT_TRUE(manager->DoMessage(closing));
    for (uint32 type = 0; type < cIVQMNetworkManager::kNetworkTypeCount; ++type)
        EXPECT_EQ(manager->GetNetworkTool(type, false), nullptr) << type;
    EXPECT_TRUE(manager->Shutdown());
}

TEST_F(NetworkManager, RemovalsReachTheToolOfEachNetworkClassOnce)
{
    // A piece with two surface networks must be handed over once, not once per type. This one goes
    // to the road tool, and the rail tool stays empty.
    Piece road = Place(kRoad | kRail, 1, 1);
    Piece avenue = Place(kAvenue, 2, 1);
    Piece pipe = Place(kPipe, 3, 1);
    // Surface and subway are separate classes, so this piece is expected at two tools.
    Piece both = Place(kRoad | kSubway, 4, 1);

    mManager->DestroyNetworkOccupants(ListOf({road, avenue, pipe, both}));
    // The avenue also goes to the road tool, and the three surface pieces arrive in one call, in
    // the order of the list.
    EXPECT_EQ(Destroyed(cIVQMNetworkManager::kRoad), (std::vector<HandedPieces>{{road, avenue, both}}));
    EXPECT_EQ(Destroyed(cIVQMNetworkManager::kPipe), (std::vector<HandedPieces>{{pipe}}));
    EXPECT_EQ(Destroyed(cIVQMNetworkManager::kSubway), (std::vector<HandedPieces>{{both}}));
    for (uint32 type : {cIVQMNetworkManager::kRoad, cIVQMNetworkManager::kPipe, cIVQMNetworkManager::kSubway})
    {
        // One Init and one Shutdown show that a tool is set up once for the whole batch, not once
        // for each piece.
        EXPECT_EQ(mManager->Tool(type)->mInits, 1) << type;
        EXPECT_EQ(mManager->Tool(type)->mShutdowns, 1) << type;
    }
    EXPECT_TRUE(Destroyed(cIVQMNetworkManager::kRail).empty());
    // The test and the city hold the only references.
    for (cIVQMNetworkOccupant* piece : HandedPieces{road, avenue, pipe, both})
        EXPECT_EQ(References(piece->AsOccupant()), 2u);

    // Nothing that is no network piece reaches a tool.
    mManager->DestroyNetworkOccupants(ilist<cIVQMOccupant*>{});
    // An empty list must not produce a call with no pieces, so the count stays at the one call
    // from before.
    EXPECT_EQ(Destroyed(cIVQMNetworkManager::kRoad).size(), 1u);
}

TEST_F(NetworkManager, QueuedRemovalsReachTheToolOnceWhenQueueingEnds)
{
    Piece road = Place(kRoad, 1, 1);
    Piece street = Place(kFlagForNetworkType[cIVQMNetworkManager::kStreet], 2, 1);
    // The street is placed in the same way, so this count serves as the baseline for both pieces.
    const uint32 before = References(road->AsOccupant());

    // Turning queueing on twice does not nest: the single call with false below is enough to flush
    // the queue.
    mManager->QueueRemovals(true);
    mManager->QueueRemovals(true);
    mManager->DestroyNetworkOccupants(ListOf({road, street}));
    mManager->DestroyNetworkOccupants(ListOf({road}));
    EXPECT_TRUE(Destroyed(cIVQMNetworkManager::kRoad).empty());
    // The road was queued twice and each request holds a reference, so the piece cannot die while
    // it waits.
    EXPECT_EQ(References(road->AsOccupant()), before + 2);

    mManager->QueueRemovals(false);
    ASSERT_EQ(Destroyed(cIVQMNetworkManager::kRoad).size(), 1u);
    HandedPieces handed = Destroyed(cIVQMNetworkManager::kRoad)[0];
    // The order in which queued pieces are handed over is not part of the contract, so both sides
    // are sorted before they are compared.
    std::sort(handed.begin(), handed.end());
    HandedPieces expected{road, street};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(handed, expected);
    // Merging the duplicate must still give back both references, not just one for the piece that
    // was handed over.
    EXPECT_EQ(References(road->AsOccupant()), before);
    EXPECT_EQ(References(street->AsOccupant()), before);

    // With the queue already flushed, ending it again hands over nothing.
    mManager->QueueRemovals(false);
    EXPECT_EQ(Destroyed(cIVQMNetworkManager::kRoad).size(), 1u);
}

TEST_F(NetworkManager, TerrainChangesRemoveThePiecesThatNoLongerFitTheGround)
{
    // The ground lies at height 0. A road may stand up to 0.01 above it, limit included, but not
    // even 0.001 below it, and one bad corner is enough to remove it. Reasons 4 and 5 spare the
    // road however far off it is, and reason 6 spares it only as a tunnel. The pipe survives below
    // the ground for reason 0 but not for reason 3.
    struct
    {
        const char* what;
        uint32 types;
        float heights[4];
        uint64 reason;
        uint32 extraFlags;
        bool removed;
    } cases[] = {
        {"exactly at the tolerance", kRoad, {0.01f, 0.01f, 0.01f, 0.01f}, 0, 0, false},
        {"on the ground", kRoad, {0, 0, 0, 0}, 3, 0, false},
        {"one corner above it", kRoad, {0, 0, 0, 0.011f}, 0, 0, true},
        {"one corner below the ground", kRoad, {0, -0.001f, 0, 0}, 0, 0, true},
        {"far off, reason 4", kRoad, {5, 5, 5, 5}, 4, 0, false},
        {"far off, reason 5", kRoad, {5, 5, 5, 5}, 5, 0, false},
        {"a tunnel, reason 6", kRoad, {5, 5, 5, 5}, 6, kNetworkFlagTunnel, false},
        {"no tunnel, reason 6", kRoad, {5, 5, 5, 5}, 6, 0, true},
        {"a pipe", kPipe, {-5, -5, -5, -5}, 0, 0, false},
        {"a subway and a road", kSubway | kRoad, {-5, -5, -5, -5}, 6, 0, false},
        {"a pipe, reason 3", kPipe, {-5, -5, -5, -5}, 3, 0, true},
    };
    for (const auto& c : cases)
    {
        // A new manager starts with empty tool records, so a removal from an earlier case cannot
        // be counted again.
        Manager manager(new cToolRecordingNetworkManager);
        manager->Init();
        Piece piece = Place(c.types, 3, 3, c.heights);
        piece->SetNetworkFlag(c.extraFlags);
        // Each corner of the changed area is packed into one number, 16 bits for each coordinate.
        // Both corners are (3, 3) here, the cell of the piece.
        EXPECT_TRUE(manager->DoMessage(
            Message(cVQMNetworkManager::kMsgTerrainChanged, 3 << 16 | 3, 3 << 16 | 3, c.reason)));
        size_t handed = 0;
        // The sum runs over all tools because the case asks only whether the piece was removed,
        // not by which tool.
        for (uint32 type = 0; type < cIVQMNetworkManager::kNetworkTypeCount; ++type)
            handed += manager->Tool(type)->mDestroyed.size();
        EXPECT_EQ(handed != 0, c.removed) << c.what;
        // The next case uses the same cell, so a piece that survived has to leave the city first.
        mOccupants.mOccupants.clear();
    }
}

TEST_F(NetworkManager, TerrainChangesReachTheNeighboursBeforeTheAreaAndStayInTheCity)
{
    Piece before = Place(kRoad, 1, 1, {3, 3, 3, 3});
    Piece after = Place(kRoad, 6, 6, {3, 3, 3, 3});
    TerrainChanged(2, 2, 5, 5, 0);
    // The search grows by one cell towards lower x and z only: 2 to 5 becomes 1 to 5. That takes
    // in the piece at (1, 1) and leaves the one at (6, 6), though both stand off the ground.
    EXPECT_EQ(Destroyed(cIVQMNetworkManager::kRoad), (std::vector<HandedPieces>{{before}}));
    EXPECT_EQ(mOccupants.QueriesOf(0x1FFF),
              (std::vector<cNetworkCityOccupants::Query>{{{1, 1}, {5, 5}, 0x1FFF}}));

    mOccupants.mQueries.clear();
    // Growing would start at -1, which is raised to 0, and the far corner (20, 9) is cut back to
    // (7, 7), the last cell of the city.
    TerrainChanged(0, 0, 20, 9, 0);
    EXPECT_EQ(mOccupants.QueriesOf(0x1FFF),
              (std::vector<cNetworkCityOccupants::Query>{{{0, 0}, {7, 7}, 0x1FFF}}));
}

TEST_F(NetworkManager, UndergroundPiecesAreRefitOnceALongTerrainOperationEndsOverAllItChanged)
{
    using Query = cNetworkCityOccupants::Query;
    // Outside a long operation the refit search follows at once, over the area grown by one cell:
    // 3 to 4 becomes 2 to 4.
    TerrainChanged(3, 3, 4, 4, 5);
    EXPECT_EQ(mOccupants.QueriesOf(0x90), (std::vector<Query>{{{2, 2}, {4, 4}, 0x90}}));

    mOccupants.mQueries.clear();
    Send(cVQMNetworkManager::kMsgLongTerrainOperationBegan);
    // Grown by one cell, the two areas are (0, 4) to (2, 6) and (4, 1) to (6, 3). The rectangle
    // around both is (0, 1) to (6, 6), which is searched once when the operation ends.
    TerrainChanged(1, 5, 2, 6, 0);
    TerrainChanged(5, 2, 6, 3, 5);
    EXPECT_TRUE(mOccupants.QueriesOf(0x90).empty());
    EXPECT_EQ(mManager->GetPendingRect().mXMin, 0);
    Send(cVQMNetworkManager::kMsgLongTerrainOperationEnded);
    EXPECT_EQ(mOccupants.QueriesOf(0x90), (std::vector<Query>{{{0, 1}, {6, 6}, 0x90}}));
    // The collected area must be emptied, or the next long operation would search these cells
    // again.
    EXPECT_TRUE(mManager->GetPendingRect().IsEmpty());

    // After the operation changes are refit one by one again.
    mOccupants.mQueries.clear();
    TerrainChanged(3, 3, 3, 3, 4);
    EXPECT_EQ(mOccupants.QueriesOf(0x90), (std::vector<Query>{{{2, 2}, {3, 3}, 0x90}}));
}

TEST_F(NetworkManager, RemoveOrReplaceRemovesPlacedNetworkPiecesOnly)
{
    Piece placed = Place(kRoad, 1, 1);
    // It has the flag of a road but is not in the city, so the flag alone must not be enough for a
    // removal.
    Piece unplaced = MakePieceInCell(2, 2);
    unplaced->SetNetworkFlag(kRoad);
    bool replaced = false;
    EXPECT_FALSE(mManager->RemoveOrReplaceOccupant(nullptr, nullptr, replaced));
    EXPECT_FALSE(mManager->RemoveOrReplaceOccupant(nullptr, unplaced->AsOccupant(), replaced));
    EXPECT_TRUE(mManager->RemoveOrReplaceOccupant(nullptr, placed->AsOccupant(), replaced));
    // The piece was removed and nothing put in its place, so the result is true while this stays
    // false.
    EXPECT_FALSE(replaced);
    EXPECT_TRUE(mOccupants.mOccupants.empty());
    // The test's own reference keeps the piece alive, but it is no longer placed, so a second
    // removal is refused.
    EXPECT_FALSE(mManager->RemoveOrReplaceOccupant(nullptr, placed->AsOccupant(), replaced));
}

TEST_F(NetworkManager, IntersectionsGatherTheirCellsOfTheSameStructure)
{
    Piece origin = Place(kRoad, 2, 2);
    Piece east = Place(kRoad, 3, 2);
    Piece further = Place(kRoad, 3, 3);
    // It touches the origin and is an intersection part too, but names (0, 2) as its origin, so
    // only the stored origin tells the two structures apart.
    Piece other = Place(kRoad, 1, 2);
    Piece plain = Place(kRoad, 2, 1);
    for (const Piece& piece : {origin, east, further, other})
        piece->SetNetworkFlag(kNetworkFlagIntersectionPart);
    for (const Piece& piece : {origin, east, further})
        piece->SetComplexPieceOrigin(2, 2);
    other->SetComplexPieceOrigin(0, 2);

    ilist<cIVQMOccupant*> list;
    // The search starts from a piece that is not the origin, so the origin has to be found through
    // the coordinates stored in the piece.
    mManager->GetAllIntersectionPieces(east, list, nullptr, nullptr);
    std::vector<cIVQMOccupant*> gathered(list.begin(), list.end());
    std::sort(gathered.begin(), gathered.end());
    std::vector<cIVQMOccupant*> expected{origin->AsOccupant(), east->AsOccupant(), further->AsOccupant()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(gathered, expected);
    // The test, the city and now the list hold one reference each.
    EXPECT_EQ(References(origin->AsOccupant()), 3u);

    // A piece already in the list adds nothing.
    mManager->GetAllIntersectionPieces(origin, list, &mOccupants, nullptr);
    // The list must not grow, since a duplicate entry would be released twice together with the
    // list.
    EXPECT_EQ(list.size(), 3u);
    mOccupants.ReleaseOccupantList(list);
    EXPECT_EQ(References(origin->AsOccupant()), 2u);
}

TEST_F(NetworkManager, TheCityClosingShutsDownEveryCrewAndReleasesTheTools)
{
    cIVQMNetworkManager* previous = mCity.mpNetworkManager;
    // The crews unregister through the city's manager, so it has to be the one under test. The
    // previous one is put back at the end.
    mCity.mpNetworkManager = mManager;
    cSelfUnregisteringCrew first, second, stranger;
    mManager->RegisterConstructionCrew(&first);
    mManager->RegisterConstructionCrew(&second);
    // Unregistering a crew that was never registered must do nothing, neither shut it down nor
    // disturb the other two.
    mManager->UnregisterConstructionCrew(&stranger);

    Send(cVQMNetworkManager::kMsgCityClosing);
    // Exactly one each: a walk upset by the first crew leaving the list could skip the second or
    // visit one twice.
    EXPECT_EQ(first.mShutdowns, 1);
    EXPECT_EQ(second.mShutdowns, 1);
    EXPECT_EQ(stranger.mShutdowns, 0);
    EXPECT_EQ(mManager->GetNetworkTool(cIVQMNetworkManager::kRoad, false), nullptr);

    // With no tools left removals are dropped rather than crash.
    Piece road = Place(kRoad, 1, 1);
    mManager->DestroyNetworkOccupants(ListOf({road}));
    // Two references mean that the piece is still in the city, so the removal had no effect on it.
    EXPECT_EQ(References(road->AsOccupant()), 2u);
    mCity.mpNetworkManager = previous;
}

TEST_F(NetworkManager, OnceTheCityHasClosedLotNodesAreNeitherMadeNorJoined)
{
    Send(cVQMNetworkManager::kMsgCityClosing);
    Piece node = Place(kRoad, 4, 3);
    // The third byte belongs to the right edge. From (4, 3) it leads out of the lot to the road at
    // (5, 3), a layout that is joined while the tools exist.
    node->SetConnectionNodeEdgeTypes(0, 0x00020000);
    Place(kRoad, 5, 3);
    cIVQMOccupant* out = nullptr;
    EXPECT_FALSE(mManager->CreateConnectionNode(out, cIVQMNetworkManager::kRoad, {4, 3}, 1, 2, 0, 0));
    EXPECT_EQ(out, nullptr);
    cSquareLot lot;
    mManager->AutoconnectLotNodes(&lot, ListOf({node}));
    EXPECT_EQ(References(node->AsOccupant()), 2u) << "the test and the city only";
}

TEST_F(NetworkManager, AnswersTheNamesOfTheTypes)
{
    EXPECT_STREQ(mManager->GetEnglishNetworkName(cIVQMNetworkManager::kGroundHighway), "GroundHighway");
    // An unknown type gets an empty string, not null, so callers can print the result without a
    // check.
    EXPECT_STREQ(mManager->GetEnglishNetworkName(13), "");
}

TEST_F(NetworkManager, KeepsTheInsertedManagedPiecesAndLightsThemAtNight)
{
    cJXAutoRefCount<cManagedNetworkPiece> lamp(new cManagedNetworkPiece), dark(new cManagedNetworkPiece);
    // This piece is kept like the lamp but refuses light, which separates being managed from being
    // lit.
    dark->mbCanBeLit = false;
    Piece plain = MakePiece();
    for (cIVQMNetworkOccupant* piece : HandedPieces{lamp, dark, plain})
        Send(cVQMNetworkManager::kMsgOccupantInserted, 0, 0, 0, piece->AsOccupant());
    // The plain piece is ignored, and the managed ones are kept in the order they were inserted.
    EXPECT_EQ(mManager->GetManagedPieces(), (HandedPieces{lamp, dark}));
    // One reference is the test's and one the manager's, as these pieces were never placed in the
    // city.
    EXPECT_EQ(References(lamp->AsOccupant()), 2u);

    Send(cVQMNetworkManager::kMsgNightBegan);
    EXPECT_TRUE(lamp->IsLit());
    EXPECT_FALSE(dark->IsLit());
    Send(cVQMNetworkManager::kMsgDayBegan);
    EXPECT_FALSE(lamp->IsLit());

    cNightClock night;
    mCity.mpClock = &night;
    // A city that starts at night sends no message that night began, so the manager has to ask the
    // clock.
    Send(cVQMNetworkManager::kMsgCityInitialized);
    EXPECT_TRUE(lamp->IsLit());

    Send(cVQMNetworkManager::kMsgOccupantRemoved, 0, 0, 0, lamp->AsOccupant());
    // A repeated removal finds nothing to drop. Releasing again would take away the test's own
    // reference.
    Send(cVQMNetworkManager::kMsgOccupantRemoved, 0, 0, 0, lamp->AsOccupant());
    EXPECT_EQ(mManager->GetManagedPieces(), (HandedPieces{dark}));
    EXPECT_EQ(References(lamp->AsOccupant()), 1u);

    // Shutting down gives back the references to the pieces that are still kept.
    mManager->Shutdown();
    EXPECT_TRUE(mManager->GetManagedPieces().empty());
    EXPECT_EQ(References(dark->AsOccupant()), 1u);
}

TEST_F(NetworkManager, OldIntersectionsTakeTheNewPiecesOnceTheCityHasInitialised)
{
    constexpr uint32 kOldPiece = 0x02010100;
    // The same old piece yields different new ones depending on how the intersection was turned.
    // Mirroring it (0x80) swaps the ids of the two cells, and so does turning it twice (0x02).
    // Turning it once gives the origin an id of its own, 0x0C001010.
    const struct
    {
        uint8 rotationFlip;
        uint32 originPiece;
        uint32 eastPiece;
    } cases[] = {
        {0x00, 0x0C001000, 0x0C001100},
        {0x01, 0x0C001010, 0x0C001000},
        {0x02, 0x0C001100, 0x0C001000},
        {0x80, 0x0C001100, 0x0C001000},
    };
    for (const auto& c : cases)
    {
        // The recorder and the manager are made anew for each case, so the count of two messages
        // below covers this case alone.
        cOccupantMessages messages;
        Manager manager(new cToolRecordingNetworkManager);
        manager->Init();
        Piece origin = Place(kRoad, 2, 2);
        Piece east = Place(kRoad, 3, 2);
        for (cVQMNetworkOccupant* piece : {origin.operator->(), east.operator->()})
        {
            piece->SetNetworkFlag(kNetworkFlagIntersectionPart);
            piece->SetComplexPieceOrigin(2, 2);
        }
        // Only the origin carries the old piece and the rotation. The other cell has to get both
        // through its stored origin.
        origin->SetPathIDOverride(kOldPiece);
        origin->SetRotationAndFlip(c.rotationFlip);
        east->SetRetrofitFlag(true);
        // Listing one piece is enough: the whole intersection is converted, including the origin,
        // which is not on the list.
        manager->AddToRetrofitList(east);
        EXPECT_TRUE(manager->DoMessage(Message(cVQMNetworkManager::kMsgCityInitialized)));

        EXPECT_EQ(origin->PieceId(), c.originPiece) << int(c.rotationFlip);
        EXPECT_EQ(east->PieceId(), c.eastPiece) << int(c.rotationFlip);
        for (cVQMNetworkOccupant* piece : {origin.operator->(), east.operator->()})
        {
            EXPECT_EQ(piece->GetRotationAndFlip(), c.rotationFlip);
            EXPECT_EQ(piece->GetPathIDOverride(), 0u);
            EXPECT_FALSE(piece->CheckForRetrofit());
            // Of the three flag bits under this mask only the one for covering the whole cell may
            // be left, whatever the old piece had set.
            EXPECT_EQ(piece->GetNetworkFlag() & 0x0E000000, kNetworkFlagCoversWholeCell);
        }
        const std::vector<uint32> posted = messages.Types();
        // Each of the two pieces announces its change once.
        EXPECT_EQ(std::count(posted.begin(), posted.end(), cIVQMOccupant::kMsgChanged), 2);
        // The retrofit list has given up its reference, leaving those of the test and the city.
        EXPECT_EQ(References(east->AsOccupant()), 2u);
        mOccupants.mOccupants.clear();
    }
}

TEST_F(NetworkManager, PiecesWithoutAKnownOldIntersectionAreLeftAsTheyAre)
{
    Piece origin = Place(kRoad, 2, 2);
    origin->SetNetworkFlag(kNetworkFlagIntersectionPart);
    origin->SetComplexPieceOrigin(2, 2);
    // This override is not among the known old pieces, so no replacement exists and the mark for a
    // retrofit has to stay as well.
    origin->SetPathIDOverride(0x02010400);
    origin->SetRetrofitFlag(true);
    // Marked for a retrofit but not part of an intersection, so there is no origin to start from.
    Piece lone = Place(kRoad, 5, 5);
    lone->SetRetrofitFlag(true);
    mManager->AddToRetrofitList(origin);
    mManager->AddToRetrofitList(lone);
    Send(cVQMNetworkManager::kMsgCityInitialized);
    EXPECT_EQ(origin->GetPathIDOverride(), 0x02010400u);
    EXPECT_TRUE(origin->CheckForRetrofit());
    // The list lets go of its pieces even when nothing could be done for them.
    EXPECT_EQ(References(lone->AsOccupant()), 2u);
}

TEST_F(NetworkManager, ConnectionNodesAreThePiecesTheSharedToolPlacesMarkedAsNodes)
{
    using Placed = std::vector<std::array<int, 4>>;
    cIVQMOccupant* out = nullptr;
    // The recording tool leaves the cell empty, so no piece is found after the placing and the
    // call fails, although the tool was asked.
    EXPECT_FALSE(mManager->CreateConnectionNode(out, cIVQMNetworkManager::kRoad, {3, 3}, 1, 2, 0, 0));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(mManager->Tool(cIVQMNetworkManager::kRoad)->mPlaced, (Placed{{3, 3, 0x100, 0}}));

    // The tool's piece, as the recording tool places none.
    Piece node = Place(kRoad, 4, 3);
    // Set beforehand so that the check below can see the node lose it.
    node->SetUsable(true);
    ASSERT_TRUE(
        mManager->CreateConnectionNode(out, cIVQMNetworkManager::kRoad, {4, 3}, 0x11, 0x22, 0x5000, 0x81));
    EXPECT_EQ(out, node->AsOccupant());
    // The piece found is returned with a reference of its own, which the caller must release, on
    // top of those of the test and the city.
    EXPECT_EQ(References(out), 3u);
    out->Release();
    EXPECT_EQ(node->GetNetworkFlag() & 0x0E200000, kNetworkFlagConnectionNode | kNetworkFlagCoversWholeCell);
    EXPECT_FALSE(node->IsUsable());
    EXPECT_EQ(node->GetConnectionPathIDOverride(), 0x5000u);
    EXPECT_EQ(node->GetRotationAndFlip(), 0x81);
    uint32 first = 0, second = 0;
    ASSERT_TRUE(node->GetConnectionNodeEdgeTypes(first, second));
    EXPECT_EQ(std::pair(first, second), std::pair(0x11u, 0x22u));
}

TEST_F(NetworkManager, LotNodesAreJoinedToTheNetworksBesideTheLot)
{
    using Placed = std::vector<std::array<int, 4>>;
    cSquareLot lot;
    // A node is joined only when its edge leads out of the lot or along its border. The result
    // holds the start cell and the end cell: from (3, 4) the way left passes (2, 4), still in the
    // lot, and reaches the road at (1, 4). Without that road it ends at (2, 4). From the inner
    // cell (3, 3) the right edge leads to another lot cell, so nothing is drawn.
    const struct
    {
        const char* what;
        int x, z;
        int edge;
        std::vector<std::pair<int, int>> roads;
        Placed placed;
    } cases[] = {
        {"out of the top", 3, 2, 1, {{3, 1}}, {{3, 2, 3, 1}}},
        {"out of the left", 2, 3, 0, {{1, 3}}, {{2, 3, 1, 3}}},
        {"out of the right", 4, 3, 2, {{5, 3}}, {{4, 3, 5, 3}}},
        {"nothing to join", 4, 3, 2, {}, {}},
        {"into the lot", 3, 3, 2, {{4, 3}}, {}},
        {"along the lot to the road beyond it", 3, 4, 0, {{2, 4}, {1, 4}}, {{3, 4, 1, 4}}},
        {"along the lot to its end", 3, 4, 0, {{2, 4}}, {{3, 4, 2, 4}}},
    };
    for (const auto& c : cases)
    {
        Manager manager(new cToolRecordingNetworkManager);
        manager->Init();
        Piece node = Place(kRoad, c.x, c.z);
        // Each edge has one byte: 0 is left, 1 top and 2 right, so the right edge gives 1 << 16.
        node->SetConnectionNodeEdgeTypes(0, 1u << (8 * c.edge));
        for (auto [x, z] : c.roads)
            Place(kRoad, x, z);
        // A piece without node edges in the same list must be passed over.
        Piece pipe = Place(kPipe, 0, 0);
        manager->AutoconnectLotNodes(&lot, ListOf({node, pipe}));
        EXPECT_EQ(manager->Tool(cIVQMNetworkManager::kRoad)->mPlaced, c.placed) << c.what;
        EXPECT_TRUE(manager->Tool(cIVQMNetworkManager::kPipe)->mPlaced.empty()) << c.what;
        mOccupants.mOccupants.clear();
    }
}

TEST_F(NetworkManager, ARotatedViewRelightsEveryPiece)
{
    Piece road = Place(kRoad, 1, 1);
    // The first two rows are equal but lie at different addresses, so views must be compared by
    // their values and not by their pointers. The third differs only in its second number.
    const uint32 views[3][2] = {{7, 0}, {7, 0}, {7, 3}};
    const struct
    {
        int from, to;
        bool relit;
    } cases[] = {{0, 1, false}, {0, 2, true}};
    for (const auto& c : cases)
    {
        // Set again for each case, since a relight clears it and would hide the result of the next
        // one.
        road->SetNetworkFlag(kNetworkFlagLightingValid);
        Send(cVQMNetworkManager::kMsgViewChanged, uint64(uintptr_t(views[c.from])),
             uint64(uintptr_t(views[c.to])));
        EXPECT_EQ(road->HasNetworkFlag(kNetworkFlagLightingValid), !c.relit) << c.to;
    }
}

TEST_F(NetworkManager, ShownBridgesAreRebuiltWhenTheWaterSurfaceIsShownOrHidden)
{
    cOccupantMessages messages;
    Piece shown = Place(kRoad, 1, 1), hidden = Place(kRoad, 2, 1), land = Place(kRoad, 3, 1);
    for (const Piece& piece : {shown, hidden})
        piece->SetNetworkFlag(kNetworkFlagBridge);
    // A bridge that is not visible has no picture to rebuild and must stay silent.
    hidden->ClearFlag(cIVQMOccupant::kFlagVisible);
    // Placing the pieces and changing their flags may post messages as well, so the record is
    // emptied just before the message under test.
    messages.mMessages.clear();
    Send(cVQMNetworkManager::kMsgWaterSurfaceDisplayChanged);
    ASSERT_EQ(messages.Types(), (std::vector<uint32>{cIVQMOccupant::kMsgChanged}));
    EXPECT_EQ(messages.mMessages[0].object, shown->AsOccupant());
}
