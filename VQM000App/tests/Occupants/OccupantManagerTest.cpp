/*
 * Exercises the occupant manager with test occupants that log their events and count their
 * references: cell conversion, filing, moving, removal, list queries and callback walks. The
 * fixture supplies a started 1024 m city, and its query helpers give back the references a query
 * took, so a count of 2 afterwards means one for the test and one for the manager. Several
 * callbacks call the manager again in the middle of a walk, which must neither block nor disturb
 * what the walk offers. The tests at the end build their own manager, to cover life before Init
 * and the message order with a real building.
 */
#include "VQM000App/tests/Occupants/OccupantManagerFixture.h"

#include "VQM000App/Occupants/cVQMBuildingOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"

#include <future>
#include <limits>
#include <set>
#include <utility>

namespace
{
using Cells = std::vector<std::pair<int, int>>;

// Turns the rows into values that can be compared. Rows from count on are not read, as the queries
// leave them unset.
Cells CellPairs(const int cells[][2], int count)
{
    Cells pairs;
    for (int i = 0; i < count; ++i)
        pairs.emplace_back(cells[i][0], cells[i][1]);
    return pairs;
}

class OccupantManager : public OccupantManagerFixture
{
protected:
    // Corner 0 is the first column of the stored cell box and corner 2 the last.
    uint8 StoredBox(cTestOccupant* occupant, int corner)
    {
        uint8 box[4] = {};
        EXPECT_TRUE(occupant->GetOccupantManagerBBox(box));
        return box[corner];
    }

    // Whether the manager's lock is free for another thread right now: a
    // message posted under it would leave the other thread waiting.
    bool LockFreeElsewhere()
    {
        // The probe needs a thread of its own, since the manager lets the thread that holds the
        // lock enter again, as the nested queries below rely on. IsCellEmpty serves merely as a
        // call that has to take the lock.
        auto probe = std::async(std::launch::async, [this] { return mManager->IsCellEmpty(0, 0); });
        return probe.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    }
};

TEST_F(OccupantManager, ConvertsBetweenItsCellSystems)
{
    int x = 0, z = 0;
    // City cells are 16 m wide and positions round down: -0.5 falls in cell -1, and 16.0 already
    // begins cell 1.
    mManager->PositionToStandardCityCell(-0.5f, 16.0f, x, z);
    EXPECT_EQ(std::make_pair(x, z), std::make_pair(-1, 1));
    // A world cell is four city cells wide and world cell 64 starts at the city's origin. The
    // division drops the fraction towards zero, so city cell -1 gives 64 just as cell 0 does, not
    // 63.
    mManager->StandardCityCellToWorldCell(-1, 0, x, z);
    EXPECT_EQ(std::make_pair(x, z), std::make_pair(64, 64));
    // The way back gives the first city cell: (65 - 64) x 4 = 4 and (70 - 64) x 4 = 24.
    mManager->WorldCellToStandardCityCell(65, 70, x, z);
    EXPECT_EQ(std::make_pair(x, z), std::make_pair(4, 24));
    // 63.97 m is a hair below the border of world cell 65 and still in it.
    mManager->PositionToWorldCell(63.97f, 63.9f, x, z);
    EXPECT_EQ(std::make_pair(x, z), std::make_pair(65, 64));
    // These cells are 64 m wide as well but count from the city's origin, without the offset of
    // 64, and may be negative.
    mManager->PositionToOccupantManagerCell(63.97f, -64.0f, x, z);
    EXPECT_EQ(std::make_pair(x, z), std::make_pair(1, -1));
    int x1, z1, x2, z2;
    // 1024 m make 16 cells, so the last one is 64 + 16 - 1 = 79; the bounds are inclusive.
    mManager->GetOccupantManagerCellBounds(x1, z1, x2, z2);
    EXPECT_EQ(std::vector<int>({x1, z1, x2, z2}), std::vector<int>({64, 64, 79, 79}));
    float px, pz;
    // Gives the near corner: (65 - 64) x 64 = 64 m and (0 - 64) x 64 = -4096 m, the border of the
    // grid.
    mManager->WorldCellToPosition(65, 0, px, pz);
    EXPECT_EQ(std::make_pair(px, pz), std::make_pair(64.0f, -4096.0f));
}

TEST_F(OccupantManager, ListsNeighbouringCellsInsideTheGrid)
{
    // A cell has at most eight neighbours, and the caller provides room for all of them. Indices
    // run from 0 to 191, so a cell on a side has five and one in a corner three. They come ordered
    // by x and then z, without the cell itself.
    int cells[8][2];
    int count = 0;
    mManager->GetBoundingCells(0, 5, cells, count);
    EXPECT_EQ(CellPairs(cells, count), Cells({{0, 4}, {0, 6}, {1, 4}, {1, 5}, {1, 6}}));
    mManager->GetBoundingCells(191, 191, cells, count);
    EXPECT_EQ(CellPairs(cells, count), Cells({{190, 190}, {190, 191}, {191, 190}}));
    mManager->GetBoundingCells(10, 10, cells, count);
    EXPECT_EQ(count, 8);
}

TEST_F(OccupantManager, FilesWideBoxesByInsetEdgesAndNarrowOnesByTheirOwn)
{
    // 60.1 to 69.9 m after the inset: world columns 64 and 65.
    Occupant wide = Insert(60.0f, 10.0f, 70.0f, 20.0f);
    EXPECT_EQ(StoredBox(wide, 0), 64);
    EXPECT_EQ(StoredBox(wide, 2), 65);
    EXPECT_EQ(InCell(64, 64), OccupantPointers{wide});
    EXPECT_EQ(InCell(65, 64), OccupantPointers{wide});
    // 0.8 m wide: the edges stay and reach into two cells.
    Occupant narrow = Insert(63.9f, 30.0f, 64.7f, 30.5f);
    // An inset of 0.1 m would move the left edge from 63.9 to about 64.0, and the box would lie in
    // column 65 alone. The stored 64 shows that the edge was used as it is.
    EXPECT_EQ(StoredBox(narrow, 0), 64);
    EXPECT_EQ(StoredBox(narrow, 2), 65);
    // A query over both columns lists each once.
    EXPECT_EQ(InBox(0.0f, 0.0f, 128.0f, 64.0f).size(), 2u);
    EXPECT_TRUE(wide->IsFlagSet(cIVQMOccupant::kFlagFiled));
}

TEST_F(OccupantManager, RefusesWhatItCannotFile)
{
    Occupant occupant = Insert(10.0f, 10.0f, 20.0f, 20.0f);
    mLog.clear();
    // A second insertion is turned down before anything happens: no second entry, no further
    // reference and no event.
    EXPECT_FALSE(mManager->InsertOccupant(occupant, 0));
    EXPECT_EQ(InCell(64, 64).size(), 1u);
    EXPECT_EQ(occupant->RefCount(), 2u);
    EXPECT_TRUE(mLog.empty());

    Occupant noHolder = Make(10.0f, 10.0f, 20.0f, 20.0f);
    // The lack of a property holder is noticed only after the occupant's Init has run, hence the
    // one event. No inserted message follows, and the manager keeps no reference.
    noHolder->mbHolder = false;
    EXPECT_FALSE(mManager->InsertOccupant(noHolder, 0));
    EXPECT_EQ(mLog, std::vector<OccupantEvent>({{OccupantEvent::kInit, noHolder, 0}}));
    EXPECT_EQ(noHolder->RefCount(), 1u);

    // Boxes off the grid are refused, not clamped; so is one whose narrow
    // edge rounds into the 193rd cell, and one turned inside out.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The grid reaches from -4096 m to 8192 m. The box ending at 8191.99 is narrow, so its edge is
    // not inset, and that close to the border it counts as the next cell, index 192.
    for (const auto& [x1, x2] : std::vector<std::pair<float, float>>{
             {-4097.0f, -4000.0f}, {8100.0f, 8200.0f}, {8191.5f, 8191.99f}, {nan, 10.0f}, {100.0f, 10.0f}})
    {
        Occupant off = Make(x1, 0.0f, x2, 10.0f);
        EXPECT_FALSE(mManager->InsertOccupant(off, 0)) << x1 << ".." << x2;
        EXPECT_FALSE(off->IsFlagSet(cIVQMOccupant::kFlagFiled));
    }
    // The inset brings the right edge to 8190.9 m, so this box fits and fills every column from 0
    // to 191.
    EXPECT_TRUE(mManager->InsertOccupant(Make(-4096.0f, 0.0f, 8191.0f, 10.0f), 0));
    // A null filter stands for every occupant.
    mManager->RemoveOccupants(static_cast<cIVQMOccupantFilter*>(nullptr), false, 0);
}

TEST_F(OccupantManager, AnnouncesInsertionAndRemovalOutsideItsLock)
{
    Occupant occupant = Make(10.0f, 10.0f, 20.0f, 20.0f);
    ASSERT_TRUE(mManager->InsertOccupant(occupant, 5));
    // The last value is the number given to InsertOccupant, passed on with the message; Init has
    // none and logs 0. Removal runs the other way round: first the message, then the occupant's
    // shutdown.
    EXPECT_EQ(mLog, std::vector<OccupantEvent>(
                        {{OccupantEvent::kInit, occupant, 0}, {cIVQMOccupant::kMsgInserted, occupant, 5}}));
    mLog.clear();
    EXPECT_TRUE(mManager->RemoveOccupant(occupant, true, 7));
    EXPECT_EQ(mLog, std::vector<OccupantEvent>({{cIVQMOccupant::kMsgRemoved, occupant, 7},
                                                {OccupantEvent::kShutdown, occupant, 0}}));
    EXPECT_FALSE(occupant->IsFlagSet(cIVQMOccupant::kFlagFiled));
    EXPECT_EQ(occupant->RefCount(), 1u);
    EXPECT_TRUE(mManager->IsCellEmpty(64, 64));

    // Not filed: false, but shut down all the same; nothing released twice.
    mLog.clear();
    EXPECT_FALSE(mManager->RemoveOccupant(occupant, true, 0));
    EXPECT_EQ(mLog, std::vector<OccupantEvent>({{OccupantEvent::kShutdown, occupant, 0}}));
    EXPECT_EQ(occupant->RefCount(), 1u);
}

TEST_F(OccupantManager, RemovesManyBeforeAnnouncingAny)
{
    Occupant a = Insert(10.0f, 10.0f, 20.0f, 20.0f);
    Occupant b = Insert(60.0f, 60.0f, 70.0f, 70.0f, cIVQMOccupant::kTypeFlora);
    Occupant c = Insert(300.0f, 10.0f, 310.0f, 20.0f);
    mLog.clear();
    cTestOccupant::SetLog(nullptr);
    std::vector<bool> allGoneAtEachPost;
    std::vector<bool> lockFree;
    // Runs at each posted message and looks at all three occupants, not just the one announced.
    // The search with true covers the whole grid, so an entry left in some cell would be noticed
    // even after the flag is cleared.
    const auto check = [&]
    {
        bool gone = true;
        for (cTestOccupant* occupant : {a.operator->(), b.operator->(), c.operator->()})
            gone = gone && !occupant->IsFlagSet(cIVQMOccupant::kFlagFiled) &&
                   !mManager->FindOccupant(occupant, true, nullptr, nullptr);
        allGoneAtEachPost.push_back(gone);
        lockFree.push_back(LockFreeElsewhere());
    };
    // The hook is shared, so each message adds one entry to both vectors.
    a->mOnPost = b->mOnPost = c->mOnPost = check;
    EXPECT_TRUE(mManager->RemoveOccupants(static_cast<cIVQMOccupantFilter*>(nullptr), false, 3));
    // Comparing with exactly three entries also catches a message that is missing or posted twice.
    EXPECT_EQ(allGoneAtEachPost, std::vector<bool>(3, true));
    EXPECT_EQ(lockFree, std::vector<bool>(3, true));
    for (cTestOccupant* occupant : {a.operator->(), b.operator->(), c.operator->()})
        EXPECT_EQ(occupant->RefCount(), 1u);
}

TEST_F(OccupantManager, RemovesByExactType)
{
    Occupant building = Insert(10.0f, 10.0f, 20.0f, 20.0f);
    Occupant flora = Insert(12.0f, 12.0f, 14.0f, 14.0f, cIVQMOccupant::kTypeFlora);
    Occupant untyped = Insert(30.0f, 30.0f, 40.0f, 40.0f, 0);
    // The plain 0 selects the form that takes a type, where 0 means occupants of type 0 and not
    // all of them; the building and the flora stay.
    EXPECT_TRUE(mManager->RemoveOccupants(0, false, 0));
    EXPECT_EQ(InBox(0.0f, 0.0f, 64.0f, 64.0f).size(), 2u);
    EXPECT_TRUE(mManager->RemoveOccupants(int(cIVQMOccupant::kTypeFlora), false, 0));
    EXPECT_EQ(InBox(0.0f, 0.0f, 64.0f, 64.0f), OccupantPointers{building});
}

TEST_F(OccupantManager, MovesChangeOnlyTheCellsThatDiffer)
{
    Occupant first = Insert(10.0f, 10.0f, 20.0f, 20.0f);
    Occupant second = Insert(30.0f, 30.0f, 40.0f, 40.0f);
    mLog.clear();
    // Within the cell: moved is posted, the list keeps its order.
    first->SetBox(12.0f, 12.0f, 22.0f, 22.0f);
    EXPECT_TRUE(mManager->MoveOccupant(first, true));
    EXPECT_EQ(mLog, std::vector<OccupantEvent>({{cIVQMOccupant::kMsgMoved, first, 0}}));
    // New entries go to the front, so second stands before first. Taking first out and filing it
    // again would have turned the order round.
    EXPECT_EQ(InCell(64, 64), OccupantPointers({second, first}));

    // Across a border: filed in both cells, listed once, tag and all.
    first->SetBox(50.0f, 10.0f, 90.0f, 20.0f);
    EXPECT_TRUE(mManager->MoveOccupant(first, false));
    EXPECT_EQ(InCell(64, 64), OccupantPointers({second, first}));
    EXPECT_EQ(InCell(65, 64), OccupantPointers{first});
    EXPECT_EQ(InBox(0.0f, 0.0f, 128.0f, 64.0f), OccupantPointers({second, first}));

    // Out of the first cell altogether.
    first->SetBox(100.0f, 10.0f, 110.0f, 20.0f);
    EXPECT_TRUE(mManager->MoveOccupant(first, false));
    // From 100 to 110 m the box lies inside column 65, which spans 64 to 128 m, so only the entry
    // in column 64 goes. The one in 65 stays, and the reference count does not follow the number
    // of cells.
    EXPECT_EQ(InCell(64, 64), OccupantPointers{second});
    EXPECT_EQ(InCell(65, 64), OccupantPointers{first});
    EXPECT_EQ(first->RefCount(), 2u);

    // Off the grid: refused, filed where it was.
    first->SetBox(9000.0f, 10.0f, 9010.0f, 20.0f);
    // After a refusal the occupant's own box is off the grid while the manager still lists it in
    // its old cell.
    EXPECT_FALSE(mManager->MoveOccupant(first, true));
    EXPECT_EQ(InCell(65, 64), OccupantPointers{first});
    Occupant unfiled = Make(1.0f, 1.0f, 2.0f, 2.0f);
    EXPECT_FALSE(mManager->MoveOccupant(unfiled, true));
}

// Moves that keep the occupant in its cells change no list, but the next
// query must still test the new box.
TEST_F(OccupantManager, TheNextQueryAfterAMoveTestsTheNewBox)
{
    Occupant occupant = Insert(10.0f, 10.0f, 20.0f, 20.0f);
    cIVQMOccupant* found = nullptr;
    // A hit hands out a reference, which is given back at once so that the checks leave the count
    // alone.
    const auto standsAt = [&](float x, float z)
    {
        const bool hit =
            mManager->GetFirstOccupantByPosition(found, x, z, static_cast<cIVQMOccupantFilter*>(nullptr));
        if (hit)
            found->Release();
        return hit;
    };
    // The old and the new box both lie in world cell (64, 64), so nothing but the box itself can
    // tell the two positions apart.
    occupant->SetBox(30.0f, 30.0f, 40.0f, 40.0f);
    ASSERT_TRUE(mManager->MoveOccupant(occupant, false));
    EXPECT_TRUE(standsAt(35.0f, 35.0f));
    EXPECT_FALSE(standsAt(15.0f, 15.0f));
    EXPECT_EQ(InBox(10.0f, 10.0f, 20.0f, 20.0f), OccupantPointers{});
    EXPECT_EQ(InBox(30.0f, 30.0f, 40.0f, 40.0f), OccupantPointers{occupant});

    // Raised only: the ground cells and the ground queries stay as they were.
    occupant->SetBox(30.0f, 30.0f, 40.0f, 40.0f, 50.0f, 60.0f);
    // The box query ends at y 20, below the new heights of 50 to 60, and must miss. A position
    // query has only x and z, so it still finds the occupant.
    ASSERT_TRUE(mManager->MoveOccupant(occupant, false));
    const float low[3] = {0.0f, 0.0f, 0.0f}, high[3] = {64.0f, 20.0f, 64.0f};
    ilist<cIVQMOccupant*> list;
    EXPECT_TRUE(mManager->GetOccupantsByBBox(list, low, high, uint32(0), 10));
    EXPECT_EQ(Take(list), OccupantPointers{});
    EXPECT_TRUE(standsAt(35.0f, 35.0f));
}

TEST_F(OccupantManager, FindsOccupantsWhereTheirBoxSaysOrAnywhere)
{
    Occupant occupant = Insert(70.0f, 70.0f, 80.0f, 80.0f);
    EXPECT_TRUE(mManager->FindOccupant(occupant, false, nullptr, nullptr));
    const uint8 elsewhere[4] = {10, 10, 10, 10};
    // The box now names a cell that does not list the occupant. The search by box fails there,
    // while the full search goes through the grid and reports the cell that really holds it.
    occupant->SetOccupantManagerBBox(elsewhere);
    int x = -1, z = -1;
    EXPECT_FALSE(mManager->FindOccupant(occupant, false, &x, &z));
    EXPECT_TRUE(mManager->FindOccupant(occupant, true, &x, &z));
    EXPECT_EQ(std::make_pair(x, z), std::make_pair(65, 65));
    const uint8 home[4] = {65, 65, 65, 65};
    // Restored so that the box and the grid agree again before the fixture takes the manager down.
    occupant->SetOccupantManagerBBox(home);
}

TEST_F(OccupantManager, ListQueriesHonourCountsAndAppend)
{
    // The returned references are dropped at once, so these five live through the manager alone.
    for (int i = 0; i < 5; ++i)
        Insert(10.0f + i, 10.0f, 12.0f + i, 12.0f);
    Occupant over4 = Insert(50.0f, 50.0f, 80.0f, 80.0f);
    EXPECT_EQ(InBox(0.0f, 0.0f, 100.0f, 100.0f, 1).size(), 1u);
    EXPECT_EQ(InBox(0.0f, 0.0f, 100.0f, 100.0f).size(), 6u);
    // The four-cell occupant is listed once by every form over its cells.
    const int min[2] = {64, 64}, max[2] = {65, 65};
    ilist<cIVQMOccupant*> list;
    EXPECT_TRUE(mManager->GetOccupantsByOccupantManagerCells(list, min, max, uint32(0), 100));
    EXPECT_EQ(Take(list).size(), 6u);
    // Appended after what the list held; maxCount counts this call only.
    list.push_back(over4);
    // The list owns a reference for each entry, and ReleaseOccupantList gives this one back with
    // the rest.
    over4->AddRef();
    // Null bounds put no limit on the query. One entry was there and at most 2 are added, hence 3.
    EXPECT_TRUE(mManager->GetOccupantsByBBox(list, nullptr, nullptr, uint32(0), 2));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.front(), over4.operator->());
    mManager->ReleaseOccupantList(list);
    EXPECT_TRUE(list.empty());
    // A maximum of 0 is refused, whereas a type that no occupant has succeeds with an empty list.
    EXPECT_FALSE(mManager->GetOccupantsByBBox(list, nullptr, nullptr, uint32(0), 0));
    // Type forms: only that type; a box strictly apart on y finds nothing.
    EXPECT_TRUE(mManager->GetOccupantsByBBox(list, nullptr, nullptr, cIVQMOccupant::kTypeFlora, 100));
    EXPECT_TRUE(list.empty());
    const float high[3] = {0.0f, 10.0f, 0.0f}, higher[3] = {100.0f, 20.0f, 100.0f};
    EXPECT_TRUE(mManager->GetOccupantsByBBox(list, high, higher, uint32(0), 100));
    EXPECT_TRUE(list.empty());
    for (const cTestOccupant* occupant : {over4.operator->()})
        EXPECT_EQ(occupant->RefCount(), 2u);
}

TEST_F(OccupantManager, PointAndCityCellQueriesTakeTheNearEdgesOnly)
{
    Occupant occupant = Insert(32.0f, 32.0f, 48.0f, 48.0f);
    cIVQMOccupant* found = nullptr;
    // Type 0 is a type like any other here, and no building has it.
    EXPECT_FALSE(mManager->GetFirstOccupantByPosition(found, 32.0f, 40.0f, uint32(0)));
    // The near edge belongs to the box and the far edge does not: x 32 hits, x 48 misses. A hit
    // carries a reference that the caller releases, a miss hands out none.
    EXPECT_TRUE(mManager->GetFirstOccupantByPosition(found, 32.0f, 40.0f,
                                                     static_cast<cIVQMOccupantFilter*>(nullptr)));
    EXPECT_EQ(found, occupant.operator->());
    found->Release();
    EXPECT_FALSE(mManager->GetFirstOccupantByPosition(found, 48.0f, 40.0f,
                                                      static_cast<cIVQMOccupantFilter*>(nullptr)));
    EXPECT_TRUE(mManager->GetFirstOccupantByPosition(found, 40.0f, 40.0f, cIVQMOccupant::kTypeBuilding));
    found->Release();
    EXPECT_TRUE(mManager->GetFirstOccupant(found, 64, 64, cIVQMOccupant::kTypeBuilding));
    found->Release();
    // 192 is the first index past the grid and is answered with false.
    EXPECT_FALSE(mManager->GetFirstOccupant(found, 192, 64, static_cast<cIVQMOccupantFilter*>(nullptr)));

    // City cell 2 is 32..48; cell 3 starts at 48 and is only touched.
    EXPECT_TRUE(mManager->GetFirstOccupantByStandardCityCell(found, 2, 2,
                                                             static_cast<cIVQMOccupantFilter*>(nullptr)));
    found->Release();
    EXPECT_FALSE(mManager->GetFirstOccupantByStandardCityCell(found, 3, 2,
                                                              static_cast<cIVQMOccupantFilter*>(nullptr)));
    Occupant touching = Insert(47.95f, 80.0f, 60.0f, 90.0f);
    // City cell 2 ends at 48 m, so the box from 47.95 reaches only 0.05 m into it, too little to
    // count. Row 5 starts at 5 x 16 = 80 m, where the box does lie.
    EXPECT_FALSE(mManager->GetFirstOccupantByStandardCityCell(found, 2, 5,
                                                              static_cast<cIVQMOccupantFilter*>(nullptr)));
    // Both ends are included; the occupant stands in cell 2, the last one asked for.
    const int from[2] = {0, 0}, to[2] = {2, 2};
    EXPECT_TRUE(mManager->GetFirstOccupantByStandardCityCells(found, from, to, cIVQMOccupant::kTypeBuilding));
    EXPECT_EQ(found, occupant.operator->());
    found->Release();
    // Points off the grid find nothing, even beside an occupant on its border.
    Occupant border = Insert(-4096.0f, 0.0f, -4090.0f, 10.0f);
    EXPECT_TRUE(mManager->GetFirstOccupantByPosition(found, -4096.0f, 5.0f,
                                                     static_cast<cIVQMOccupantFilter*>(nullptr)));
    found->Release();
    EXPECT_FALSE(mManager->GetFirstOccupantByPosition(found, -4096.5f, 5.0f,
                                                      static_cast<cIVQMOccupantFilter*>(nullptr)));
    // Cell -300 begins at -4800 m, beyond the grid's border at -4096 m.
    EXPECT_FALSE(mManager->GetFirstOccupantByStandardCityCell(found, -300, 0,
                                                              static_cast<cIVQMOccupantFilter*>(nullptr)));
}

TEST_F(OccupantManager, CityCellListsReachOneCellBeyondTheFarEdgeWithoutAMaximum)
{
    Occupant beyond = Insert(1030.0f, 10.0f, 1034.0f, 14.0f);
    ilist<cIVQMOccupant*> list;
    // The city has 1024 / 16 = 64 city cells a side, 0 to 63. The box at 1030 m lies in cell 64,
    // which is covered only when no maximum is given; a given maximum, even 100, is cut back to
    // the city.
    EXPECT_TRUE(mManager->GetOccupantsByStandardCityCells(list, nullptr, nullptr, uint32(0), 10));
    EXPECT_EQ(Take(list), OccupantPointers{beyond});
    const int max[2] = {100, 100};
    EXPECT_TRUE(mManager->GetOccupantsByStandardCityCells(list, nullptr, max, uint32(0), 10));
    EXPECT_TRUE(list.empty());
}

// What Visit is given and fills in. Setting manager makes each visit query that manager again.
struct Visits
{
    std::vector<cIVQMOccupant*> seen;
    size_t stopAfter = 1000;
    cVQMOccupantManager* manager = nullptr;
    int nestedCalls = 0;
};

// A plain function, as the walks take a function pointer and one data pointer. True asks for more:
// with stopAfter 1 the first visit compares 1 < 1 and ends the walk.
bool Visit(cIVQMOccupant* occupant, void* data)
{
    auto* visits = static_cast<Visits*>(data);
    visits->seen.push_back(occupant);
    if (visits->manager)
    {
        // Re-entering the manager from a callback of the locked iteration,
        // with a type form of another type.
        cIVQMOccupant* found = nullptr;
        visits->manager->GetFirstOccupant(found, 64, 64, cIVQMOccupant::kTypeFlora);
        ++visits->nestedCalls;
        if (found)
            found->Release();
    }
    return visits->seen.size() < visits->stopAfter;
}

// An iteration started from a callback of another, over the same cells,
// keeps its own record of what it offered: neither misses nor repeats one.
TEST_F(OccupantManager, AnIterationInsideAnIterationOffersEachOccupantOnceToBoth)
{
    // This box spans three columns and three rows, nine cells, and the next one six, so either
    // walk meets them repeatedly. A mark shared by both walks would make one of them skip what the
    // other had seen.
    Occupant wide = Insert(50.0f, 50.0f, 140.0f, 140.0f);
    Occupant other = Insert(60.0f, 60.0f, 130.0f, 70.0f);
    Occupant small = Insert(10.0f, 10.0f, 12.0f, 12.0f);
    const float min[3] = {0.0f, -1.0f, 0.0f}, max[3] = {200.0f, 1.0f, 200.0f};
    struct Nesting
    {
        cVQMOccupantManager* manager;
        const float* min;
        const float* max;
        std::vector<cIVQMOccupant*> outer;
        std::vector<std::vector<cIVQMOccupant*>> inner;
    } nesting{mManager, min, max, {}, {}};
    // Captures nothing, which lets it pass as a function pointer; all its state travels through
    // data.
    const auto visitOuter = [](cIVQMOccupant* occupant, void* data)
    {
        auto* state = static_cast<Nesting*>(data);
        state->outer.push_back(occupant);
        Visits inner;
        state->manager->IterateOccupantsByBBox(&Visit, &inner, state->min, state->max,
                                               static_cast<cIVQMOccupantFilter*>(nullptr));
        state->inner.push_back(inner.seen);
        return true;
    };
    EXPECT_TRUE(mManager->IterateOccupantsByBBox(visitOuter, &nesting, min, max,
                                                 static_cast<cIVQMOccupantFilter*>(nullptr)));
    const std::set<cIVQMOccupant*> all{wide, other, small};
    EXPECT_EQ(nesting.outer.size(), 3u);
    EXPECT_EQ(std::set<cIVQMOccupant*>(nesting.outer.begin(), nesting.outer.end()), all);
    // A full inner walk ran for each occupant of the outer one, and each must have offered all
    // three.
    for (const auto& seen : nesting.inner)
    {
        EXPECT_EQ(seen.size(), 3u);
        EXPECT_EQ(std::set<cIVQMOccupant*>(seen.begin(), seen.end()), all);
    }
}

// A walk takes no reference per occupant: one its callback takes out of the
// grid after the walk collected it is still offered, alive, and goes once
// the walk ends; one moved into cells ahead of the walk is not met again.
TEST_F(OccupantManager, AWalkOffersWhatItsCallbacksRemoveOrMoveOnceAndKeepsItAliveTillItEnds)
{
    Occupant removed = Insert(10.0f, 10.0f, 12.0f, 12.0f);
    Occupant moved = Insert(30.0f, 30.0f, 100.0f, 40.0f);
    Occupant remover = Insert(20.0f, 20.0f, 22.0f, 22.0f);
    cIVQMOccupant* const removedPointer = removed;
    // From here on only the manager holds this occupant, so its life shows who still keeps it.
    removed = nullptr;
    const int liveBefore = cTestOccupant::sLive;
    struct Walk
    {
        cVQMOccupantManager* manager;
        cTestOccupant* remover;
        cTestOccupant* moved;
        cIVQMOccupant* removed;
        std::vector<cIVQMOccupant*> seen;
        int liveAfterRemoval = 0;
    } walk{mManager, remover, moved, removedPointer, {}, 0};
    const auto visit = [](cIVQMOccupant* occupant, void* data)
    {
        auto* state = static_cast<Walk*>(data);
        state->seen.push_back(occupant);
        if (occupant == state->remover)
        {
            // The pointer is still valid when the walk comes to it, because the walk puts off the
            // release; the live count taken next must therefore be unchanged.
            state->manager->RemoveOccupant(state->removed, false, 0);
            state->liveAfterRemoval = cTestOccupant::sLive;
        }
        if (occupant == state->moved)
        {
            // Over two cells the walk has still to reach.
            state->moved->SetBox(150.0f, 150.0f, 210.0f, 160.0f);
            state->manager->MoveOccupant(state->moved, false);
        }
        return true;
    };
    const float min[3] = {0.0f, -1.0f, 0.0f}, max[3] = {200.0f, 1.0f, 200.0f};
    EXPECT_TRUE(
        mManager->IterateOccupantsByBBox(visit, &walk, min, max, static_cast<cIVQMOccupantFilter*>(nullptr)));
    // Cell (64, 64) lists the newest first: remover, moved, removed. The moved one keeps its
    // single place although its new cells, columns 66 and 67, are inside the query too.
    EXPECT_EQ(walk.seen, (OccupantPointers{remover, moved, removedPointer}));
    EXPECT_EQ(walk.liveAfterRemoval, liveBefore);
    EXPECT_EQ(cTestOccupant::sLive, liveBefore - 1);
    EXPECT_EQ(InBox(0.0f, 0.0f, 200.0f, 200.0f).size(), 2u);
}

TEST_F(OccupantManager, IterationsOfferEachOnceStopOnFalseAndReleaseAll)
{
    Occupant wide = Insert(50.0f, 50.0f, 80.0f, 80.0f);
    Occupant small1 = Insert(10.0f, 10.0f, 12.0f, 12.0f);
    Occupant small2 = Insert(70.0f, 70.0f, 72.0f, 72.0f);
    const float min[3] = {0.0f, -1.0f, 0.0f}, max[3] = {100.0f, 1.0f, 100.0f};
    Visits all;
    EXPECT_TRUE(mManager->IterateOccupantsByBBox(&Visit, &all, min, max, uint32(0)));
    EXPECT_EQ(all.seen.size(), 3u);
    Visits first;
    first.stopAfter = 1;
    // Ending early by the callback's false still counts as success; a null corner, tried next, is
    // refused.
    EXPECT_TRUE(mManager->IterateOccupantsByBBox(&Visit, &first, min, max,
                                                 static_cast<cIVQMOccupantFilter*>(nullptr)));
    EXPECT_EQ(first.seen.size(), 1u);
    EXPECT_FALSE(mManager->IterateOccupantsByBBox(&Visit, &first, nullptr, max,
                                                  static_cast<cIVQMOccupantFilter*>(nullptr)));

    const int from[3] = {64, 0, 64}, to[3] = {65, 0, 65};
    Visits nested;
    nested.manager = mManager;
    // The nested queries ask for flora while the walk goes over buildings, so the type of the
    // inner query must not leak into the outer one.
    EXPECT_TRUE(mManager->IterateOccupants(&Visit, &nested, from, to, cIVQMOccupant::kTypeBuilding));
    EXPECT_EQ(nested.seen.size(), 3u);
    EXPECT_EQ(nested.nestedCalls, 3);
    // City cells 0 and 1 cover 0 to 32 m, which leaves out the wide box starting at 50 m.
    const int cellFrom[2] = {0, 0}, cellTo[2] = {1, 1};
    Visits city;
    EXPECT_TRUE(mManager->IterateOccupantsByStandardCityCell(&Visit, &city, cellFrom, cellTo, uint32(0)));
    EXPECT_EQ(city.seen, std::vector<cIVQMOccupant*>{small1});
    // Checked after all the walks, the stopped one included, so a reference kept by any of them
    // would show.
    for (const cTestOccupant* occupant : {wide.operator->(), small1.operator->(), small2.operator->()})
        EXPECT_EQ(occupant->RefCount(), 2u);
}

// What a lending walk saw, and the reference count each occupant had then.
struct Loans
{
    std::vector<cIVQMOccupant*> seen;
    std::vector<uint32> counts;
    size_t stopAfter = 1000;
    cVQMOccupantManager* manager = nullptr;
    // The occupant that Borrow takes out when it is offered. It needs manager to be set too, since
    // the removal goes through it; null matches no occupant.
    cIVQMOccupant* removeAt = nullptr;
};

bool Borrow(cIVQMOccupant* occupant, void* data)
{
    auto* loans = static_cast<Loans*>(data);
    loans->seen.push_back(occupant);
    loans->counts.push_back(static_cast<cTestOccupant*>(occupant)->RefCount());
    if (loans->manager)
    {
        // A query from inside the walk must not deadlock on the held lock.
        const float min[3] = {0.0f, -1.0f, 0.0f}, max[3] = {200.0f, 1.0f, 200.0f};
        Visits inner;
        loans->manager->IterateOccupantsByBBox(&Visit, &inner, min, max,
                                               static_cast<cIVQMOccupantFilter*>(nullptr));
        // Ties Borrow to a query box that holds exactly three occupants whenever manager is set.
        EXPECT_EQ(inner.seen.size(), 3u);
    }
    // Comes after the inner query, which still counts this occupant.
    if (occupant == loans->removeAt)
        loans->manager->RemoveOccupant(occupant, false, 0);
    return loans->seen.size() < loans->stopAfter;
}

// The lending walk offers what the reference-taking one does, in the same
// order, without touching a reference count; its callbacks may query the
// manager, and one that changes it ends the walk.
TEST_F(OccupantManager, LendingOffersWhatIterationOffersWithoutReferences)
{
    // The fourth lies at 300 m, outside the query, so the walks have three to offer.
    const Occupant placed[] = {Insert(50.0f, 50.0f, 140.0f, 140.0f), Insert(60.0f, 60.0f, 130.0f, 70.0f),
                               Insert(10.0f, 10.0f, 12.0f, 12.0f), Insert(300.0f, 300.0f, 310.0f, 310.0f)};
    const float min[3] = {0.0f, -1.0f, 0.0f}, max[3] = {200.0f, 1.0f, 200.0f};
    const auto lend = [&](Loans& loans, const float* from)
    {
        return mManager->LendOccupantsByBBox(&Borrow, &loans, from, max,
                                             static_cast<cIVQMOccupantFilter*>(nullptr));
    };
    Visits iterated;
    EXPECT_TRUE(mManager->IterateOccupantsByBBox(&Visit, &iterated, min, max,
                                                 static_cast<cIVQMOccupantFilter*>(nullptr)));
    Loans lent;
    EXPECT_TRUE(lend(lent, min));
    EXPECT_EQ(lent.seen, iterated.seen);
    // Each still has 2 while it is being offered, one for placed and one for the manager; a walk
    // that took references would show 3.
    EXPECT_EQ(lent.counts, std::vector<uint32>(3, 2u));

    Loans first;
    first.stopAfter = 1;
    EXPECT_TRUE(lend(first, min));
    EXPECT_EQ(first.seen.size(), 1u);
    EXPECT_FALSE(lend(first, nullptr));

    Loans nested;
    nested.manager = mManager;
    EXPECT_TRUE(lend(nested, min));
    EXPECT_EQ(nested.seen, iterated.seen);

    Loans changing;
    changing.manager = mManager;
    changing.removeAt = iterated.seen[0];
    // Borrow answered 1 < 1000, so it asked for more; the walk ended because the removal changed
    // the grid, and it says so with false. A stop asked for by the callback returns true.
    EXPECT_FALSE(lend(changing, min));
    EXPECT_EQ(changing.seen.size(), 1u);
    EXPECT_EQ(InBox(0.0f, 0.0f, 200.0f, 200.0f).size(), 2u);
    EXPECT_EQ(placed[3]->RefCount(), 2u);
}

// A callback that moves an occupant within its cells keeps the walk going:
// an entry still ahead is judged by the box the callback gave it.
TEST_F(OccupantManager, ALendingWalkJudgesAnEntryAheadByItsBoxAfterACallbackMovedIt)
{
    // All three lie in cell (65, 65), which lists the newest first: raised, newer, older. The
    // callback at raised can therefore still change older before the walk gets there.
    Occupant older = Insert(70.0f, 70.0f, 80.0f, 80.0f);
    Occupant newer = Insert(90.0f, 90.0f, 100.0f, 100.0f);
    Occupant raised = Insert(74.0f, 74.0f, 76.0f, 76.0f);
    struct Walk
    {
        cVQMOccupantManager* manager;
        cTestOccupant* older;
        cTestOccupant* raised;
        OccupantPointers seen;
    } walk{mManager, older, raised, {}};
    const auto move = [](cIVQMOccupant* occupant, void* data)
    {
        auto* state = static_cast<Walk*>(data);
        state->seen.push_back(occupant);
        if (occupant == state->raised)
        {
            // Out of the query's heights, within its cells.
            state->older->SetBox(70.0f, 70.0f, 80.0f, 80.0f, 50.0f, 60.0f);
            // The new box keeps the same cell, so no list changes and the walk goes on instead of
            // ending with false.
            state->manager->MoveOccupant(state->older, false);
        }
        return true;
    };
    // The occupants' cell lies wholly inside, away from the walk's first.
    const float min[3] = {0.5f, -1.0f, 0.5f}, max[3] = {191.0f, 20.0f, 191.0f};
    EXPECT_TRUE(
        mManager->LendOccupantsByBBox(move, &walk, min, max, static_cast<cIVQMOccupantFilter*>(nullptr)));
    // The box older has now, y 50 to 60, is above the query's 20, so it must be left out even
    // though its cell lies wholly inside the query on the ground.
    EXPECT_EQ(walk.seen, (OccupantPointers{raised, newer}));
}

TEST(OccupantManagerLife, AnswersNothingBeforeInitAndUnfilesAllOnShutdown)
{
    {
        cJXAutoRefCount<cVQMOccupantManager> manager(new cVQMOccupantManager);
        cIVQMOccupant* found = nullptr;
        ilist<cIVQMOccupant*> list;
        Visits visits;
        const float min[3] = {}, max[3] = {10.0f, 10.0f, 10.0f};
        // Before Init the answer depends on the form called: first-occupant and list queries
        // return false, a walk with a filter returns true, and the box walk with a type returns
        // false.
        EXPECT_FALSE(manager->GetFirstOccupantByPosition(found, 1.0f, 1.0f, uint32(0)));
        EXPECT_FALSE(manager->GetOccupantsByBBox(list, min, max, uint32(0), 10));
        EXPECT_TRUE(manager->IterateOccupantsByBBox(&Visit, &visits, min, max,
                                                    static_cast<cIVQMOccupantFilter*>(nullptr)));
        EXPECT_FALSE(manager->IterateOccupantsByBBox(&Visit, &visits, min, max, uint32(0)));
        EXPECT_TRUE(manager->IterateOccupants(&Visit, &visits, nullptr, nullptr,
                                              static_cast<cIVQMOccupantFilter*>(nullptr)));
        // Flagged and boxed elsewhere, but never filed here.
        Occupant stranger(new cTestOccupant(10.0f, 10.0f, 20.0f, 20.0f));
        const uint8 box[4] = {64, 64, 64, 64};
        stranger->SetOccupantManagerBBox(box);
        // Flag and box claim a filing that never took place. Were they believed, the manager would
        // release a reference it never took and the count would drop below 1.
        stranger->SetFlag(cIVQMOccupant::kFlagFiled);
        EXPECT_FALSE(manager->RemoveOccupant(stranger, false, 0));
        EXPECT_FALSE(manager->MoveOccupant(stranger, false));
        EXPECT_EQ(stranger->RefCount(), 1u);
        EXPECT_FALSE(manager->SetCitySize(-1.0f, 10.0f));
        // With 64 m cells, 256 m make 4 and 512 m make 8. The size can be set only until Init, so
        // the later call is refused.
        EXPECT_TRUE(manager->SetCitySize(256.0f, 512.0f));
        int x, z;
        manager->GetOccupantManagerCellCount(x, z);
        EXPECT_EQ(std::make_pair(x, z), std::make_pair(4, 8));
        EXPECT_TRUE(manager->Init());
        EXPECT_FALSE(manager->SetCitySize(1024.0f, 1024.0f));
        Occupant occupant(new cTestOccupant(10.0f, 10.0f, 20.0f, 20.0f));
        EXPECT_TRUE(manager->InsertOccupant(occupant, 0));
        // Shutdown clears the filed flag, shuts the occupant down and drops the manager's
        // reference, leaving the test's own.
        EXPECT_TRUE(manager->Shutdown());
        EXPECT_FALSE(occupant->IsFlagSet(cIVQMOccupant::kFlagFiled));
        EXPECT_FALSE(occupant->IsInitialized());
        EXPECT_EQ(occupant->RefCount(), 1u);
    }
    // Stands after the inner block, when the manager and the local references are gone.
    EXPECT_EQ(cTestOccupant::sLive, 0);
}
} // namespace

namespace
{
// With a real building and message server 2: filing and unfiling announce
// themselves in the order the rest of the game listens for.
TEST(OccupantManagerWithBuildings, PostsInsertedBeforeTheBuildingsOwnAndRemovedBeforeDestroyed)
{
    cFakeMessageServer2 server;
    // Set before the building and the manager exist and cleared after the block has destroyed
    // them, so the global never outlasts the server.
    WL::spMS2 = &server;
    {
        cJXAutoRefCount<cVQMOccupantManager> manager(new cVQMOccupantManager);
        manager->SetCitySize(1024.0f, 1024.0f);
        manager->Init();
        cJXAutoRefCount<cVQMBuildingOccupant> building(new cVQMBuildingOccupant);
        const float min[3] = {10.0f, 0.0f, 20.0f}, max[3] = {30.0f, 12.0f, 40.0f};
        building->SetBoundingBox(min, max);
        ASSERT_TRUE(manager->InsertOccupant(building, 0));
        // The true asks for the building's shutdown too, which brings the destroyed message at the
        // end of the sequence.
        ASSERT_TRUE(manager->RemoveOccupant(building, true, 0));
        std::vector<uint32> types;
        // Only the types are compared, in the order of posting.
        for (const auto& message : server.mPosted)
            types.push_back(message->GetType());
        EXPECT_EQ(types, std::vector<uint32>(
                             {cIVQMOccupant::kMsgCreated, cIVQMOccupant::kMsgInserted,
                              cVQMBuildingOccupant::kMsgBuildingInserted, cIVQMOccupant::kMsgRemoved,
                              cVQMBuildingOccupant::kMsgBuildingRemoved, cIVQMOccupant::kMsgDestroyed}));
        // Drops the recorded messages while the building and its manager still exist.
        server.mPosted.clear();
    }
    WL::spMS2 = nullptr;
}
} // namespace
