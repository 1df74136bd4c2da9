/*
 * Exercises how a traffic network map files pieces by cell. A usable piece gets a tile record in
 * each cell it covers, an unfinished one waits among the unusable pieces, and removal or Shutdown
 * gives back the references taken for either. The tests make pieces with Piece and Portal, hand
 * them over with MakeUsable, Insert, Remove or Send, and look them up by cell, by point or across
 * an edge. Reference counts serve as the measure of ownership: a piece held by the test alone
 * counts 1, and each cell or waiting entry adds 1.
 */
#include "VQM000App/tests/TrafficNetwork/TrafficNetworkMapWorld.h"

#include <bit>
#include <limits>

using TrafficNetworkMapTilesTest = TrafficNetworkMapWorld;

TEST_F(TrafficNetworkMapTilesTest, APieceGetsARecordInEachOfItsCellsAndRemovalFreesThemAll)
{
    cNetworkMapTestPiece& piece = Piece(kRoad, {4, 6, 5, 7});
    // The piece covers four cells but names one as its own, and GetTileInfoByNetwork answers the
    // record of that cell, here (5, 7).
    piece.mPieceCellX = 5;
    piece.mPieceCellZ = 7;
    MakeUsable(piece);

    for (const auto& [x, z] : {std::pair{4, 6}, {5, 6}, {4, 7}, {5, 7}})
    {
        tVQMTrafficTileInfo* tile = mMap->GetTileInfoAtCell(x, z);
        ASSERT_NE(tile, nullptr) << x << ", " << z;
        EXPECT_EQ(tile->piece, &piece);
        EXPECT_EQ(tile->next, nullptr);
        EXPECT_EQ(mMap->FindNetworkOccupant(x, z), &piece);
    }
    EXPECT_EQ(mMap->GetTileInfoByNetwork(&piece), mMap->GetTileInfoAtCell(5, 7));
    // One reference of the test and one for each of the four cells.
    EXPECT_EQ(piece.mRefCount, 5u);

    Remove(piece);
    for (const auto& [x, z] : {std::pair{4, 6}, {5, 6}, {4, 7}, {5, 7}})
        EXPECT_EQ(mMap->GetTileInfoAtCell(x, z), nullptr) << x << ", " << z;
    EXPECT_EQ(piece.mRefCount, 1u);
}

// A piece reported usable twice would otherwise be counted, and ticked at
// its intersection, twice.
TEST_F(TrafficNetworkMapTilesTest, APieceMadeUsableTwiceKeepsOneRecordACell)
{
    cNetworkMapTestPiece& other = Piece(kRoad, {3, 3, 3, 3});
    cNetworkMapTestPiece& piece = Piece(kRoad, {3, 3, 4, 3});
    MakeUsable(other);
    MakeUsable(piece);
    MakeUsable(piece);

    // The piece made usable last stands at the head of its cell's list, so piece comes before
    // other.
    tVQMTrafficTileInfo* tile = mMap->GetTileInfoAtCell(3, 3);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->piece, &piece);
    ASSERT_NE(tile->next, nullptr);
    EXPECT_EQ(tile->next->piece, &other);
    EXPECT_EQ(tile->next->next, nullptr);
    EXPECT_EQ(mMap->GetTileInfoAtCell(4, 3)->next, nullptr);
    // 1 of the test and 2 for its two cells. Had the second report been filed again, the count
    // would be 5.
    EXPECT_EQ(piece.mRefCount, 3u);
}

TEST_F(TrafficNetworkMapTilesTest, CellLookupsOutsideTheCityAnswerNothing)
{
    cNetworkMapTestPiece& corner = Piece(kRoad, {0, 0, 0, 0});
    MakeUsable(corner);
    // Cells run from 0 to 63 on each side, so 64 is the first one past the end. One coordinate out
    // of range is enough, as in (63, 64).
    for (const auto& [x, z] : {std::pair{-1, 0}, {0, -1}, {64, 0}, {0, 64}, {63, 64}, {-70000, 3}})
    {
        EXPECT_EQ(mMap->GetTileInfoAtCell(x, z), nullptr) << x << ", " << z;
        EXPECT_EQ(mMap->SafeGetTileInfoAtCell(x, z), nullptr) << x << ", " << z;
        EXPECT_EQ(mMap->FindNetworkOccupant(x, z, kRoad, true), nullptr) << x << ", " << z;
        EXPECT_EQ(mMap->FindNetworkTile(x, z, -100.0f, 100.0f), nullptr) << x << ", " << z;
    }
    // Shows that the map does hold a piece, so the null answers above come from the coordinates.
    EXPECT_EQ(mMap->SafeGetTileInfoAtCell(0, 0)->piece, &corner);
}

TEST_F(TrafficNetworkMapTilesTest, UnusablePiecesAreFoundOnlyUnderTheirFirstCellAndOnlyWhenAskedFor)
{
    cNetworkMapTestPiece& building = Piece(kRoad, {8, 8, 9, 9});
    Insert(building);

    EXPECT_EQ(mMap->GetTileInfoAtCell(8, 8), nullptr);
    EXPECT_EQ(mMap->FindNetworkOccupant(8, 8, kRoad, true), &building);
    EXPECT_EQ(mMap->FindNetworkOccupant(8, 8, kRoad, false), nullptr);
    EXPECT_EQ(mMap->FindNetworkOccupant(8, 8, kHighway, true), nullptr);
    // The building covers (9, 9) as well, but while unusable it is filed under (8, 8) alone.
    EXPECT_EQ(mMap->FindNetworkOccupant(9, 9, kRoad, true), nullptr);
    Insert(building);
    // Inserting it again adds nothing: 1 of the test and 1 of the waiting entry.
    EXPECT_EQ(building.mRefCount, 2u);

    // Finished, it moves from the unusable pieces to the cells.
    MakeUsable(building);
    // 1 of the test and 4 for the cells. The waiting entry's reference is given back in the move,
    // or there would be 6.
    EXPECT_EQ(building.mRefCount, 5u);
    EXPECT_EQ(mMap->FindNetworkOccupant(9, 9, kRoad, false), &building);
    Remove(building);
    EXPECT_EQ(building.mRefCount, 1u);
}

TEST_F(TrafficNetworkMapTilesTest, WhatTheMessagesPutOnTheMap)
{
    cNetworkMapTestPiece& subway = Piece(kSubway, {1, 1, 1, 1});
    cNetworkMapTestPortal& portal = Portal(kRoad | cNetworkMapTestPortal::kTunnelFlag, {2, 1, 2, 1});
    cNetworkMapTestPiece& pipe = Piece(kPipe, {3, 1, 3, 1});
    cNetworkMapTestPiece& notUsable = Piece(kRoad, {4, 1, 4, 1});
    cNetworkMapTestPiece& street = Piece(kRoad, {5, 1, 5, 1});
    Insert(subway);
    Insert(portal);
    Insert(pipe);
    MakeUsable(pipe);
    // The message's 0 stands for a piece that is not usable, and the map takes up nothing for it.
    Send(cVQMTrafficNetworkMap::kMsgNetworkUsableChanged, static_cast<cIVQMNetworkOccupant*>(&notUsable), 0);
    Insert(street);

    // Subway pieces and tunnel mouths are never built up: usable at once.
    EXPECT_EQ(mMap->FindNetworkOccupant(1, 1), &subway);
    EXPECT_EQ(mMap->FindNetworkOccupant(2, 1), &portal);
    // The pipe was both inserted and made usable, and still it appears neither in the cells nor
    // among the unusable pieces.
    EXPECT_EQ(mMap->FindNetworkOccupant(3, 1, kPipe, true), nullptr);
    EXPECT_EQ(mMap->FindNetworkOccupant(4, 1, kRoad, true), nullptr);
    EXPECT_EQ(mMap->FindNetworkOccupant(5, 1), nullptr);
    EXPECT_EQ(mMap->FindNetworkOccupant(5, 1, kRoad, true), &street);
    Remove(street);
    EXPECT_EQ(mMap->FindNetworkOccupant(5, 1, kRoad, true), nullptr);
    // Removal works for a piece that never became usable, and gives back the waiting entry's
    // reference.
    EXPECT_EQ(street.mRefCount, 1u);
}

TEST_F(TrafficNetworkMapTilesTest, FindsByPositionAndHeight)
{
    cNetworkMapTestPiece& low = Piece(kRoad, {2, 2, 2, 2}, 0.0f);
    cNetworkMapTestPiece& high = Piece(kHighway, {2, 2, 2, 2}, 20.0f);
    MakeUsable(low);
    MakeUsable(high);

    // Cells are 16 units wide, so 40 / 16 = 2.5 and 33 / 16 = 2.06 both floor to cell 2.
    const float inCell[3] = {40.0f, 0.0f, 33.0f};
    // Without a mask the head of the list answers, which is the highway made usable last. The
    // point's height of 0 plays no part, as the highway lies at 20.
    EXPECT_EQ(mMap->FindNetworkOccupant(inCell), &high);
    EXPECT_EQ(mMap->FindNetworkOccupant(inCell, kRoad, false), &low);
    EXPECT_EQ(mMap->FindNetworkOccupant(nullptr), nullptr);
    // The range goes by the piece's height: -1 to 1 takes in 0, 10 to 30 takes in 20, and 30 to 40
    // neither.
    EXPECT_EQ(mMap->FindNetworkOccupant(2, 2, -1.0f, 1.0f), &low);
    EXPECT_EQ(mMap->FindNetworkOccupant(2, 2, 10.0f, 30.0f), &high);
    EXPECT_EQ(mMap->FindNetworkOccupant(2, 2, 30.0f, 40.0f), nullptr);
}

// Both forms floor a point to its cell: a point west or north of the city
// lies outside it. Far points find nothing, nor do points that are no number.
TEST_F(TrafficNetworkMapTilesTest, APointFindsThePieceOfTheCellItFloorsTo)
{
    cNetworkMapTestPiece& origin = Piece(kRoad, {0, 0, 0, 0});
    MakeUsable(origin);
    // Far outside what an int can hold. Such a float, an infinity or a NaN must be sorted out
    // before the conversion, whose result C++ leaves undefined.
    constexpr float kFar = 1e30f;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // -3 / 16 is about -0.19: floored it is cell -1, outside the city, while cutting off the
    // fraction would give cell 0 and wrongly find the piece.
    const struct
    {
        float point[3];
        bool found;
    } cases[] = {
        {{3.0f, 0.0f, 8.0f}, true},  {{-3.0f, 0.0f, 8.0f}, false}, {{8.0f, 0.0f, -3.0f}, false},
        {{kFar, 0.0f, 8.0f}, false}, {{-kFar, 0.0f, 8.0f}, false}, {{8.0f, 0.0f, kInfinity}, false},
        {{kNaN, 0.0f, 8.0f}, false}, {{8.0f, 0.0f, kNaN}, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(mMap->FindNetworkOccupant(c.point) == &origin, c.found) << c.point[0] << ", " << c.point[2];
        EXPECT_EQ(mMap->FindNetworkOccupant(c.point, kRoad, false) == &origin, c.found)
            << c.point[0] << ", " << c.point[2];
        EXPECT_EQ(mMap->FindNetworkOccupant(c.point, kRoad, true) == &origin, c.found)
            << c.point[0] << ", " << c.point[2];
    }
}

TEST_F(TrafficNetworkMapTilesTest, ANeighbourAcrossAnEmptyEdgeIsTheTunnelsOtherEnd)
{
    cNetworkMapTestPortal& west = Portal(kRoad | cNetworkMapTestPortal::kTunnelFlag, {10, 10, 10, 10});
    cNetworkMapTestPortal& east = Portal(kRoad | cNetworkMapTestPortal::kTunnelFlag, {14, 10, 14, 10});
    cNetworkMapTestPiece& beside = Piece(kRoad, {10, 9, 10, 9});
    // The ends name each other, as the lookup is made from both sides.
    west.mpOtherEnd = &east;
    east.mpOtherEnd = &west;
    for (cNetworkMapTestPiece* piece : std::initializer_list<cNetworkMapTestPiece*>{&west, &east, &beside})
        MakeUsable(*piece);

    // Cell (11, 10) beyond edge 2 is empty, so the answer is the far end at (14, 10).
    EXPECT_EQ(mMap->GetTileInfoAtNeighborEdge(&west, 2, false, 0), mMap->GetTileInfoAtCell(14, 10));
    EXPECT_EQ(mMap->GetTileInfoAtNeighborEdge(&east, 0, false, 0), mMap->GetTileInfoAtCell(10, 10));
    // Edge 1 leads to z - 1, where a piece lies, and that piece is the answer. The tunnel is not
    // consulted.
    EXPECT_EQ(mMap->GetTileInfoAtNeighborEdge(&west, 1, false, 0), mMap->GetTileInfoAtCell(10, 9));
    // An empty cell alone does not lead through the tunnel. The edge must be the one facing the
    // other end: 2 for the western portal, 0 for the eastern.
    for (int edge : {0, 3})
        EXPECT_EQ(mMap->GetTileInfoAtNeighborEdge(&west, edge, false, 0), nullptr) << edge;
    EXPECT_EQ(mMap->GetTileInfoAtNeighborEdge(&east, 2, false, 0), nullptr);
    EXPECT_EQ(mMap->GetTileInfoAtNeighborEdge(&beside, 3, false, 0), mMap->GetTileInfoAtCell(10, 10));
    EXPECT_EQ(mMap->GetTileInfoAtNeighborEdge(nullptr, 2, false, 0), nullptr);
}

TEST_F(TrafficNetworkMapTilesTest, ANeighbourOfAPathTypeIsUsableAndJoinsThePieceWhenAskedTo)
{
    // From (20, 20) across edge 2 lie a rail-only piece and a road turning
    // off without entering from edge 0, then a road that does.
    Paths leaving = PathsBetween(1, {{0, 2}});
    // The first argument is the path type, 1 for road and 3 for rail, and each pair is an entry
    // edge and an exit edge.
    Paths rail = PathsBetween(3, {{0, 2}});
    Paths turning = PathsBetween(1, {{1, 2}});
    Paths entering = PathsBetween(1, {{0, 3}});
    cNetworkMapTestPiece& from = Piece(kRoad, {20, 20, 20, 20});
    cNetworkMapTestPiece& railway = Piece(0x2, {21, 20, 21, 20});
    cNetworkMapTestPiece& turn = Piece(kRoad, {21, 20, 21, 20});
    cNetworkMapTestPiece& entry = Piece(kRoad, {21, 20, 21, 20});
    from.mpPiecePaths = leaving;
    railway.mpPiecePaths = rail;
    turn.mpPiecePaths = turning;
    entry.mpPiecePaths = entering;
    // The order matters: the last one made usable heads the cell's list, so (21, 20) holds
    // railway, turn, entry in that sequence, as the tile pointers below assume.
    for (cNetworkMapTestPiece* piece : {&from, &entry, &turn, &railway})
        MakeUsable(*piece);
    tVQMTrafficTileInfo* const railTile = mMap->GetTileInfoAtCell(21, 20);
    tVQMTrafficTileInfo* const turnTile = railTile->next;
    tVQMTrafficTileInfo* const entryTile = turnTile->next;

    // Path type 0 asks for no type, so the first record of the cell is taken, whatever its paths.
    EXPECT_EQ(mMap->GetTileInfoAtNeighborEdge(&from, 2, false, 0), railTile);
    EXPECT_EQ(mMap->GetTileInfoAtNeighborEdge(&from, 2, false, 1), turnTile);
    // Leaving across edge 2 means coming in at the neighbour's edge 0. The turn has 1 to 2 and
    // does not join, the entry has 0 to 3 and does.
    EXPECT_EQ(mMap->GetTileInfoAtNeighborEdge(&from, 2, true, 1), entryTile);
    turn.mbUsable = false;
    entry.mbUsable = false;
    // The flag is read at the time of the lookup: both roads still have their records in the cell
    // but are passed over.
    EXPECT_EQ(mMap->GetTileInfoAtNeighborEdge(&from, 2, false, 1), nullptr);
    EXPECT_EQ(mMap->GetTileInfoAtNeighborEdge(&from, 2, true, 1), nullptr);
    entry.mbUsable = true;
    // Nothing of the piece leaves at edge 0.
    EXPECT_EQ(mMap->GetTileInfoAtNeighborEdge(&from, 0, true, 1), nullptr);
    EXPECT_TRUE(mMap->ConnectionExists(21, 20, 0, 3, 1));
    // The railway does run from 0 to 2, but as type 3, and the roads have 1 to 2 and 0 to 3. Edges
    // and type must match in one path.
    EXPECT_FALSE(mMap->ConnectionExists(21, 20, 0, 2, 1));
    EXPECT_FALSE(mMap->ConnectionExists(nullptr, 0, 2, 1));
}

TEST_F(TrafficNetworkMapTilesTest, ALoadedMapFinishesItsSavedPiecesAndDropsPipesWhenTheCityIsReady)
{
    cNetworkMapTestPiece& unfinished = Piece(kRoad | cVQMTrafficNetworkMap::kFlagUnfinished, {6, 6, 6, 7});
    cNetworkMapTestPiece& pipe = Piece(kPipe | kUsable, {7, 7, 7, 7});
    Insert(unfinished);
    // MakeUsable leaves a pipe off the map, so the handler is called directly to get one into a
    // cell.
    mMap->HandleNetworkOccupantUsable(&pipe, false);

    // A new city's post-init message changes nothing.
    Send(cVQMTrafficNetworkMap::kMsgCityInitialized);
    EXPECT_EQ(mMap->FindNetworkOccupant(6, 6), nullptr);
    EXPECT_EQ(mMap->FindNetworkOccupant(7, 7), &pipe);

    // The same message now does its work, as the map counts as one read from a save.
    mMap->MarkLoaded();
    Send(cVQMTrafficNetworkMap::kMsgCityInitialized);
    EXPECT_EQ(mMap->FindNetworkOccupant(6, 6), &unfinished);
    EXPECT_EQ(mMap->FindNetworkOccupant(6, 7), &unfinished);
    // Finishing replaces the unfinished flag with the usable one. The count of 3 is the test's
    // reference and two cells, with none left for the waiting entry.
    EXPECT_EQ(unfinished.mNetworkFlag, kRoad | kUsable);
    EXPECT_EQ(unfinished.mRefCount, 3u);
    EXPECT_EQ(mMap->FindNetworkOccupant(6, 6, kRoad, true), &unfinished);
    EXPECT_EQ(mMap->FindNetworkOccupant(7, 7), nullptr);
    EXPECT_EQ(pipe.mRefCount, 1u);
}

TEST_F(TrafficNetworkMapTilesTest, ShutdownGivesBackEveryReference)
{
    cNetworkMapTestPiece& usable = Piece(kRoad, {1, 1, 2, 2});
    cNetworkMapTestPiece& unusable = Piece(kRoad, {4, 4, 4, 4});
    cJXAutoRefCount<cNetworkMapTestAutomaton> car(new cNetworkMapTestAutomaton(1, 0x01000002));
    MakeUsable(usable);
    Insert(unusable);
    ASSERT_TRUE(mMap->EnterNetwork(car, &usable));
    // AddRef answers the count after adding, so one less is the count before. The Release that
    // follows restores it.
    const uint32 carReferences = car->AddRef() - 1;
    car->Release();

    mMap->Shutdown();
    EXPECT_EQ(usable.mRefCount, 1u);
    EXPECT_EQ(unusable.mRefCount, 1u);
    // The map held exactly one reference to the car for its stay on a piece of four cells.
    EXPECT_EQ(car->AddRef() - 1, carReferences - 1);
    car->Release();
    EXPECT_EQ(mMap->GetTileInfoAtCell(1, 1), nullptr);
}

// Pieces of the mask near a lot, not too near it, usable.
TEST_F(TrafficNetworkMapTilesTest, SurroundingRoadsComeFromTheOccupantManager)
{
    cNetworkMapTestPiece& nearRoad = Piece(kRoad | kUsable, {10, 12, 10, 12});
    cNetworkMapTestPiece& farRoad = Piece(kRoad | kUsable, {16, 12, 16, 12});
    cNetworkMapTestPiece& onLot = Piece(kRoad | kUsable, {12, 12, 12, 12});
    cNetworkMapTestPiece& unfinished = Piece(kRoad, {9, 12, 9, 12});
    cNetworkMapTestPiece& highway = Piece(kHighway | kUsable, {14, 12, 14, 12});
    // The pieces go into the occupant manager and never to the map, so whatever is found comes
    // from there.
    for (cNetworkMapTestPiece* piece : {&nearRoad, &farRoad, &onLot, &unfinished, &highway})
        ASSERT_TRUE(mOccupants->InsertOccupant(piece->AsOccupant(), 0));

    // Results go into a set, so that the order in which the pieces are listed does not matter.
    const auto found = [this](int margin, int exclusion, uint32 mask)
    {
        cIVQMTrafficNetworkMap::PieceList pieces;
        mMap->GetSurroundingRoads(pieces, VQMRect<int>{12, 12, 12, 12}, margin, exclusion, mask);
        std::set<cIVQMNetworkOccupant*> set;
        for (cIVQMNetworkOccupant* piece : pieces)
            set.insert(piece);
        return set;
    };
    using Set = std::set<cIVQMNetworkOccupant*>;
    // Margin 3 around cell 12 reaches from 9 to 15. The road at 16 is too far, the one at 9
    // unfinished, and the highway at 14 outside the mask.
    EXPECT_EQ(found(3, 0, kRoad), (Set{&nearRoad, &onLot}));
    // An exclusion of 1 takes out the lot's own cell, distance 0, and leaves the road at distance
    // 2.
    EXPECT_EQ(found(3, 1, kRoad), (Set{&nearRoad}));
    // Distances up to 3 are excluded and 4 is the limit, which leaves the road at 16 alone.
    EXPECT_EQ(found(4, 3, kRoad | kHighway), (Set{&farRoad}));
    // Margin 2 includes its edge: the road at 10 and the highway at 14 both lie at distance 2.
    EXPECT_EQ(found(2, 0, kRoad | kHighway), (Set{&nearRoad, &onLot, &highway}));

    cIVQMTrafficNetworkMap::PieceList none;
    EXPECT_FALSE(mMap->GetSurroundingRoads(none, VQMRect<int>{40, 40, 40, 40}, 1, 0, kRoad));
    for (cNetworkMapTestPiece* piece : {&nearRoad, &farRoad, &onLot, &unfinished, &highway})
        mOccupants->RemoveOccupant(piece->AsOccupant(), false, 0);
}

TEST_F(TrafficNetworkMapTilesTest, CollectionDropsPathSetsOnceASecondButNotATunnels)
{
    cNetworkMapTestPiece& road = Piece(kRoad, {3, 3, 3, 3});
    cNetworkMapTestPortal& portal = Portal(kRoad | cNetworkMapTestPortal::kTunnelFlag, {5, 3, 5, 3});
    MakeUsable(road);
    MakeUsable(portal);
    // Every pass walks the whole map, however busy the machine.
    mMap->SetCollectionBudgetMs(60000);

    // 999 ms is one short of a second and releases nothing; the 1 ms after it completes 1000. The
    // portal keeps its paths through the same pass.
    mMap->DoAnimationTick(999, 0.999f);
    EXPECT_EQ(road.mPathReleases, 0);
    mMap->DoAnimationTick(1, 0.001f);
    EXPECT_EQ(road.mPathReleases, 1);
    EXPECT_EQ(portal.mPathReleases, 0);
    mMap->DoAnimationTick(400, 0.4f);
    // The count starts over after a pass, so 400 ms more, 1400 in all, brings no release.
    EXPECT_EQ(road.mPathReleases, 1);
    // The tick manager's message carries the elapsed milliseconds as float
    // bits.
    cJXAutoRefCount<cJXMessage2Standard> tick(new cJXMessage2Standard);
    tick->SetType(cVQMTrafficNetworkMap::kMsgAnimationTick);
    tick->SetData2(600000);
    tick->SetData3(std::bit_cast<uint32>(600.0f));
    mMap->DoMessage(static_cast<cIHBMessage2*>(tick));
    // The 600 ms of the message join the 400 left over and make the next full second.
    EXPECT_EQ(road.mPathReleases, 2);
}
