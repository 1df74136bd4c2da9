/*
 * Exercises the lots a zone developer holds: finding them by cell, position, occupant and
 * rectangle, the checks before one is made, ground altitudes, deletion, iteration and restart. The
 * rectangle and surrounding queries are compared with sets worked out the slow way from the lots'
 * bounds and cells. The random layouts use fixed seeds, so a failure repeats. Where a test swaps
 * in a city or traffic simulator of its own, it restarts the developer to take it up and shuts it
 * down before that object goes out of scope.
 */
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMSim/tests/Zoning/ZoneDeveloperWorld.h"

#include <cfloat>
#include <cmath>

namespace
{
// Both corners belong to a rectangle, so sharing one cell is enough: {1, 1, 2, 2} and {2, 2, 3, 3}
// overlap, while {1, 1, 2, 2} and {3, 1, 4, 2} merely adjoin.
bool Overlap(const VQMRect<int>& a, const VQMRect<int>& b)
{
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.z1 <= b.z2 && b.z1 <= a.z2;
}

bool Holds(const VQMRect<int>& r, int x, int z)
{
    return x >= r.x1 && x <= r.x2 && z >= r.z1 && z <= r.z2;
}

class ZoneDeveloperLots : public ZoneDeveloperWorld
{
protected:
    // Lots of sizes 1 to 3 scattered over the city, none overlapping.
    std::vector<cIVQMLot*> Scatter(uint32 seed, int count)
    {
        cJXRandom random(seed);
        std::vector<cIVQMLot*> lots;
        for (int i = 0; i < count; ++i)
        {
            // The origin is at most 61 and the size at most 3, so the last cell is at most 61 + 3
            // - 1 = 63, still inside the city.
            const int x = int(random.RandomUint32Uniform(62)), z = int(random.RandomUint32Uniform(62));
            const int w = 1 + int(random.RandomUint32Uniform(3)), d = 1 + int(random.RandomUint32Uniform(3));
            // Spots already taken are dropped, so fewer than count lots may come back. Zone and
            // water are left out of the check. The facing is drawn only for a lot that is made, so
            // a change in what is refused also shifts the later random numbers.
            if (mpZones->CanCreateLot(x, z, w, d, true, true, nullptr) == cIVQMLotManager::kLotCanBeCreated)
                lots.push_back(Make(x, z, w, d, int(random.RandomUint32Uniform(4))));
        }
        return lots;
    }
};

TEST_F(ZoneDeveloperLots, ALotIsFoundFromEachOfItsCellsAndByOriginOnlyAtItsLocation)
{
    for (int facing = 0; facing < 4; ++facing)
    {
        cIVQMLot* lot = Make(10, 20, 3, 2, facing);
        int lx = -1, lz = -1;
        // The location is one cell of the lot, not necessarily its lowest corner, so it is read
        // back for each facing rather than assumed.
        lot->GetLocation(lx, lz);
        ASSERT_TRUE(Holds(Bounds(lot), lx, lz)) << facing;
        // The scan covers the lot's cells, 10 to 12 by 20 to 21, and a margin of two cells around
        // them.
        for (int x = 8; x <= 14; ++x)
        {
            for (int z = 18; z <= 23; ++z)
            {
                const bool inside = x >= 10 && x <= 12 && z >= 20 && z <= 21;
                EXPECT_EQ(mpZones->GetLot(x, z, false), inside ? lot : nullptr) << x << "," << z;
                EXPECT_EQ(mpZones->GetLot(x, z, true), x == lx && z == lz ? lot : nullptr) << x << "," << z;
            }
        }
        // The next facing uses the same cells, so the lot has to go first.
        mpZones->DeleteLot(lot);
        EXPECT_EQ(mpZones->GetLot(11, 20, false), nullptr);
    }
    // -1 and 64 are the first cells beyond either edge of 0 to 63; they answer null like an empty
    // cell.
    EXPECT_EQ(mpZones->GetLot(-1, 0, false), nullptr);
    EXPECT_EQ(mpZones->GetLot(0, 64, false), nullptr);
    EXPECT_EQ(mpZones->GetLotCount(), 0u);
}

// A city that places positions in its 16 m cells.
class cMetricCity : public cSizedCity
{
public:
    using cSizedCity::cSizedCity;
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        // Rounding down matters below zero: -0.5 / 16 goes to cell -1, whereas a bare cast would
        // give cell 0, inside the city.
        cellX = int(std::floor(x / 16.0f));
        cellZ = int(std::floor(z / 16.0f));
    }
    bool LocationIsInBounds(float x, float z) const override
    {
        return x >= 0.0f && z >= 0.0f && x < 64 * 16.0f && z < 64 * 16.0f;
    }
};

TEST_F(ZoneDeveloperLots, PositionsAndOccupantsFindTheLotUnderThem)
{
    cMetricCity city(64, 64);
    mpZones->Shutdown();
    ASSERT_TRUE(mpZones->Init());
    cIVQMLot* lot = Make(10, 20, 3, 2);
    cQ3DVector3 position;
    // These fall in cell (12, 21), the last cell of the 3 x 2 lot at (10, 20).
    position.x = 12.9f * 16.0f;
    position.z = 21.5f * 16.0f;
    EXPECT_EQ(mpZones->GetLot(position), lot);
    position.x = -0.5f;
    EXPECT_EQ(mpZones->GetLot(position), nullptr);
    cFilterTestPiece piece(0x8);
    // With equal minimum and maximum the piece is a point, in cell (10, 21).
    piece.mMin[0] = piece.mMax[0] = 10.0f * 16.0f;
    piece.mMin[2] = piece.mMax[2] = 21.99f * 16.0f;
    EXPECT_EQ(mpZones->GetOccupantLot(&piece), lot);
    EXPECT_EQ(mpZones->GetOccupantLot(nullptr), nullptr);
    // The city is local to this test, so the developer is stopped while it still exists.
    mpZones->Shutdown();
}

TEST_F(ZoneDeveloperLots, RectangleQueriesListEachTouchingLotOnce)
{
    const std::vector<cIVQMLot*> lots = Scatter(7, 300);
    // Keeps the test from passing on a layout too sparse to show anything.
    ASSERT_GT(lots.size(), 100u);
    cJXRandom random(11);
    for (int i = 0; i < 200; ++i)
    {
        // Corners run from -3 to 66 and a rectangle spans 1 to 9 cells, so some rectangles cross
        // the city's edge or lie wholly outside it.
        const int x1 = int(random.RandomUint32Uniform(70)) - 3, z1 = int(random.RandomUint32Uniform(70)) - 3;
        const VQMRect<int> rect{x1, z1, x1 + int(random.RandomUint32Uniform(9)),
                                z1 + int(random.RandomUint32Uniform(9))};
        std::set<cIVQMLot*> touching, located;
        for (cIVQMLot* lot : lots)
        {
            int lx = 0, lz = 0;
            lot->GetLocation(lx, lz);
            if (Overlap(Bounds(lot), rect))
                touching.insert(lot);
            if (Holds(rect, lx, lz))
                located.insert(lot);
        }
        cIVQMLotManager::LotList found;
        EXPECT_EQ(mpZones->GetLotsInCellRect(found, rect.x1, rect.z1, rect.x2, rect.z2, false),
                  touching.size());
        // The set comparison below would hide a lot listed twice; the list's length does not.
        EXPECT_EQ(found.size(), touching.size());
        EXPECT_EQ(AsSet(found), touching);
        // The list still holds the first answer. The located lots are a subset of the touching
        // ones, so the checks hold only if the query replaces the list's contents instead of
        // adding to them.
        EXPECT_EQ(mpZones->GetLotsInCellRect(found, rect.x1, rect.z1, rect.x2, rect.z2, true),
                  located.size());
        EXPECT_EQ(AsSet(found), located);
    }
}

TEST_F(ZoneDeveloperLots, SurroundingLotsLieOnTheAskedSidesAndNeverOverlap)
{
    const std::vector<cIVQMLot*> lots = Scatter(3, 400);
    cJXRandom random(5);
    for (int i = 0; i < 300; ++i)
    {
        const int x1 = int(random.RandomUint32Uniform(64)), z1 = int(random.RandomUint32Uniform(64));
        const VQMRect<int> rect{x1, z1, std::min(x1 + int(random.RandomUint32Uniform(4)), 63),
                                std::min(z1 + int(random.RandomUint32Uniform(4)), 63)};
        // A set of bits: 1 is north (lower z), 2 east, 4 south and 8 west. With 0 no cell is asked
        // for, as a ring cell lies on at least one side.
        const int sides = int(random.RandomUint32Uniform(16));
        // The ring cells of the asked sides; a corner needs both of its sides.
        std::set<cIVQMLot*> expected;
        for (int x = rect.x1 - 1; x <= rect.x2 + 1; ++x)
        {
            for (int z = rect.z1 - 1; z <= rect.z2 + 1; ++z)
            {
                const bool north = z == rect.z1 - 1, south = z == rect.z2 + 1;
                const bool west = x == rect.x1 - 1, east = x == rect.x2 + 1;
                if (!(north || south || west || east) || x < 0 || z < 0 || x > 63 || z > 63)
                    continue;
                // For sides 3 around {5, 5, 6, 6}, corner (7, 4) counts because it is north and
                // east, but (4, 4) does not, because it is also west.
                const bool asked = sides == 15 || ((!north || (sides & 1)) && (!east || (sides & 2)) &&
                                                   (!south || (sides & 4)) && (!west || (sides & 8)));
                cIVQMLot* lot = mpZones->GetLot(x, z, false);
                // A lot that reaches into the rectangle is no neighbour, even if some of its cells
                // lie in the ring.
                if (asked && lot && !Overlap(Bounds(lot), rect))
                    expected.insert(lot);
            }
        }
        cIVQMLotManager::LotList found;
        EXPECT_EQ(mpZones->GetLotsSurroundingRect(rect, found, sides), expected.size());
        EXPECT_EQ(found.size(), expected.size()) << "each lot once";
        EXPECT_EQ(AsSet(found), expected) << rect.x1 << "," << rect.z1 << " sides " << sides;
    }
    // Appending to a list that holds a lot already adds it no more.
    cIVQMLotManager::LotList twice;
    const uint32 first = mpZones->GetLotsSurroundingLot(lots.front(), twice, 15);
    // The result counts the lots this call added, not the length of the list.
    EXPECT_EQ(mpZones->GetLotsSurroundingLot(lots.front(), twice, 15), 0u);
    EXPECT_EQ(twice.size(), first);
}

TEST_F(ZoneDeveloperLots, EdgeStripsAndVertexLinesStopAtTheCityEdge)
{
    struct tCase
    {
        VQMRect<int> rect;
        int side;
        bool found;
        VQMRect<int> cells;
        VQMRect<int> vertices;
    };
    // Vertices run one further than cells: cells 3 to 5 have vertices 3 to 6. Beyond the city the
    // strip is the empty {0, 0, -1, -1} and the call answers false, but the vertex line is still
    // given, since 64 is the last vertex of 64 cells. Side 12 names south and west and gets the
    // answer for south.
    const tCase cases[] = {
        {{3, 4, 5, 6}, 1, true, {3, 3, 5, 3}, {3, 4, 6, 4}},
        {{3, 4, 5, 6}, 2, true, {6, 4, 6, 6}, {6, 4, 6, 7}},
        {{3, 4, 5, 6}, 4, true, {3, 7, 5, 7}, {3, 7, 6, 7}},
        {{3, 4, 5, 6}, 8, true, {2, 4, 2, 6}, {3, 4, 3, 7}},
        {{3, 4, 5, 6}, 12, true, {3, 7, 5, 7}, {3, 7, 6, 7}},
        {{0, 0, 1, 1}, 1, false, {0, 0, -1, -1}, {0, 0, 2, 0}},
        {{0, 0, 1, 1}, 8, false, {0, 0, -1, -1}, {0, 0, 0, 2}},
        {{62, 62, 63, 63}, 2, false, {0, 0, -1, -1}, {64, 62, 64, 64}},
        {{62, 62, 63, 63}, 4, false, {0, 0, -1, -1}, {62, 64, 64, 64}},
    };
    for (const tCase& c : cases)
    {
        // The nines appear in no expected result, so an output left unwritten shows up.
        VQMRect<int> cells{9, 9, 9, 9}, vertices{9, 9, 9, 9};
        EXPECT_EQ(mpZones->GetNeighborCellsAtEdgeOfLot(c.rect, c.side, cells), c.found) << c.side;
        mpZones->GetVerticesAtEdgeOfLot(c.rect, c.side, vertices);
        EXPECT_EQ(cells, c.cells) << c.side;
        EXPECT_EQ(vertices, c.vertices) << c.side;
    }
    VQMRect<int> untouched{9, 9, 9, 9};
    mpZones->GetVerticesAtEdgeOfLot({1, 1, 2, 2}, 0, untouched);
    EXPECT_EQ(untouched, (VQMRect<int>{9, 9, 9, 9}));
}

TEST_F(ZoneDeveloperLots, RandomLotsComeFromTheTable)
{
    EXPECT_EQ(mpZones->GetRandomLot(), nullptr) << "999 empty cells";
    // One lot over the whole city makes the answer independent of which cells are picked.
    cIVQMLot* everywhere = Make(0, 0, 64, 64);
    EXPECT_EQ(mpZones->GetRandomLot(), everywhere);
}

TEST_F(ZoneDeveloperLots, VerticesBesideADevelopedLotMoveOnly32Metres)
{
    cIVQMLot* lot = Make(10, 10, 2, 2);
    float down = 0.0f, up = 0.0f;
    mpZones->GetLotVertexAltitudeAdjustmentRange(10, 10, down, up);
    EXPECT_EQ(down, FLT_MAX) << "an empty lot";
    lot->SetState(cIVQMLot::kConstructing, 0, cIVQMLot::kUnknownCause);
    // Cells 10 and 11 have vertices 10 to 12, so (12, 12) is still the lot's corner and (13, 12)
    // is not. (0, 0) and (64, 64) are corners of the city, where fewer than four cells meet, and
    // (70, 70) lies outside; there the range is unlimited.
    for (const auto& [vx, vz, limit] :
         {std::tuple{10, 10, 32.0f}, std::tuple{12, 12, 32.0f}, std::tuple{13, 12, FLT_MAX},
          std::tuple{0, 0, FLT_MAX}, std::tuple{64, 64, FLT_MAX}, std::tuple{70, 70, FLT_MAX}})
    {
        mpZones->GetLotVertexAltitudeAdjustmentRange(vx, vz, down, up);
        EXPECT_EQ(down, limit) << vx << "," << vz;
        EXPECT_EQ(up, limit) << vx << "," << vz;
    }
}

TEST_F(ZoneDeveloperLots, LevelledLotsAnswerForTheGroundUnderThem)
{
    cIVQMLot* flat = Make(4, 4, 2, 2);
    cIVQMLot* sloped = Make(6, 4, 1, 1);
    flat->SetAltitude(20.0f);
    sloped->SetAltitude(30.0f);
    bool fromLot = true;
    // 5 is the ground's own altitude here. Setting a lot's altitude does not change the answer
    // until the lot carries the levelled flag.
    EXPECT_EQ(mpZones->GetLotSavvyCellAltitude(4, 4, &fromLot), 5.0f) << "not levelled yet";
    EXPECT_FALSE(fromLot);
    flat->SetFlags(flat->GetFlags() | cIVQMLot::kFlagLevelled);

    EXPECT_EQ(mpZones->GetLotSavvyCellAltitude(5, 5, &fromLot), 20.0f);
    EXPECT_TRUE(fromLot);
    // This position lies in cell (4, 5) of the flat lot; the next one lies in cell (3, 4), just
    // west of it.
    EXPECT_EQ(mpZones->GetLotSavvyTerrainAltitude(4.6f * 16.0f, 5.2f * 16.0f, &fromLot), 20.0f);
    EXPECT_TRUE(fromLot);
    EXPECT_EQ(mpZones->GetLotSavvyTerrainAltitude(3.2f * 16.0f, 4.5f * 16.0f, &fromLot), 5.0f);
    EXPECT_FALSE(fromLot);
    // Vertex (6, 4) touches the levelled lot to its west and the other lot.
    EXPECT_EQ(mpZones->GetLotSavvyTerrainVertexAltitude(6, 4, nullptr, &fromLot), 20.0f);
    EXPECT_TRUE(fromLot);
    // The third argument names a lot to leave out. Without the flat lot there remains the sloped
    // one, which is not levelled, so its 30 is not used and the ground answers.
    EXPECT_EQ(mpZones->GetLotSavvyTerrainVertexAltitude(6, 4, flat, &fromLot), 5.0f);
    EXPECT_FALSE(fromLot);
    EXPECT_EQ(mpZones->GetLotSavvyTerrainVertexAltitude(0, 0, nullptr, nullptr), 5.0f);
}

TEST_F(ZoneDeveloperLots, CellChecksGiveTheSmallestResult)
{
    mTerrain.mWater.insert({5, 5});
    cFilterTestPiece street(0x8);
    mOccupants.Put(7, 5, &street);
    Make(9, 5, 1, 1);
    mZones.mZone = 2;
    struct tCase
    {
        int x, z, w, d;
        bool skipZone, water;
        int expected;
    };
    // A width of 0 covers no cell and so meets no obstacle. The row from 3 to 7 meets both the
    // water at 5 and the street at 7 and must report the water, as the smaller result. The row
    // from 62 to 64 leaves the city by one cell.
    const tCase cases[] = {
        {1, 1, 2, 2, false, false, cIVQMLotManager::kLotCanBeCreated},
        {1, 1, 0, 2, false, false, cIVQMLotManager::kLotCanBeCreated},
        {62, 1, 3, 1, false, false, cVQMZoneDeveloper::kOutsideCity},
        {4, 5, 2, 1, false, false, cVQMZoneDeveloper::kWater},
        {4, 5, 2, 1, false, true, cIVQMLotManager::kLotCanBeCreated},
        {7, 5, 1, 1, false, false, cVQMZoneDeveloper::kNetworkInTheWay},
        {8, 5, 2, 1, false, false, cVQMZoneDeveloper::kLotAlreadyThere},
        {3, 5, 5, 1, false, false, cVQMZoneDeveloper::kWater},
    };
    for (const tCase& c : cases)
        EXPECT_EQ(mpZones->CanCreateLot(c.x, c.z, c.w, c.d, c.skipZone, c.water, nullptr), c.expected)
            << c.x << "," << c.z;
    mZones.mZone = 15;
    EXPECT_EQ(mpZones->CanCreateLot(1, 1, 1, 1, false, false, nullptr), cVQMZoneDeveloper::kWrongZone);
    EXPECT_EQ(mpZones->CanCreateLot(1, 1, 1, 1, true, false, nullptr), cIVQMLotManager::kLotCanBeCreated);
    // The street is local to this test, so the occupants must let go of it before teardown.
    mOccupants.mCells.clear();
}

TEST_F(ZoneDeveloperLots, PloppedLotsAvoidSpecialZonesAndConnectionNodes)
{
    cLotTestConfiguration configuration(1);
    const VQMRect<int> rect{2, 2, 3, 3};
    // The answers borrow the codes of other obstacles: zones 10 to 14 report a lot already there
    // and zone 15 a network, where CanCreateLot reports a wrong zone for 15.
    for (int zone = 0; zone <= 15; ++zone)
    {
        mZones.mZone = zone;
        const int expected = zone == 15   ? cVQMZoneDeveloper::kNetworkInTheWay
                             : zone >= 10 ? cVQMZoneDeveloper::kLotAlreadyThere
                                          : cIVQMLotManager::kLotCanBeCreated;
        EXPECT_EQ(mpZones->CanCreatePloppedLot(rect, 0, &configuration), expected) << zone;
    }
    mZones.mZone = 0;
    mDeveloper.mSlope = 0.5f;
    EXPECT_EQ(mpZones->CanCreatePloppedLot(rect, 0, &configuration), cVQMZoneDeveloper::kTooSteep);
    // Levels the ground again, so that the node alone can be the reason for the next refusal.
    mDeveloper.mSlope = 0.0f;
    cFilterTestPiece node(0x8 | cVQMZoneDeveloper::kLotConnectionNodeFlag);
    mOccupants.Put(3, 3, &node);
    EXPECT_EQ(mpZones->CanCreatePloppedLot(rect, 0, &configuration), cVQMZoneDeveloper::kNetworkInTheWay);
    mOccupants.mCells.clear();
    EXPECT_EQ(mpZones->CanCreatePloppedLot({62, 2, 64, 3}, 0, &configuration),
              cVQMZoneDeveloper::kOutsideCity);
}

TEST_F(ZoneDeveloperLots, CreatingAndDeletingKeepsTheTableAndListTogether)
{
    cIVQMLot* made = nullptr;
    EXPECT_FALSE(mpZones->CreateLot(63, 0, 2, 1, 0, made)) << "beyond the city";
    EXPECT_EQ(made, nullptr);
    ASSERT_TRUE(mpZones->CreateLotIfPossible(4, 4, 2, 3, 1, made, true, false, nullptr));
    EXPECT_EQ(made->GetState(), cIVQMLot::kEmpty);
    EXPECT_EQ(made->GetFacing(), 1);
    EXPECT_EQ(mDeveloper.mTextured, std::vector<cIVQMLot*>{made});
    cIVQMLot* blocked = nullptr;
    EXPECT_FALSE(mpZones->CreateLotIfPossible(5, 5, 2, 2, 0, blocked, true, false, nullptr));
    EXPECT_EQ(blocked, nullptr);
    // Gives up the caller's reference from the creation. The manager still holds the lot, which is
    // why made can be used below.
    made->Release();

    // A lot the manager does not hold is left to its owner.
    cJXAutoRefCount<cVQMLot> stranger(new cVQMLot(4, 4, 1, 1, 0));
    // The stranger claims cell (4, 4), which belongs to the real lot. The lot count and the lot's
    // other cells must survive its deletion.
    mpZones->DeleteLot(stranger);
    EXPECT_EQ(mpZones->GetLot(5, 5, false), made) << "only the stranger's own cells are cleared";
    EXPECT_EQ(mpZones->GetLotCount(), 1u);

    Make(20, 20, 1, 1);
    mpZones->DeleteLots(0, 0, 10, 10);
    EXPECT_EQ(mpZones->GetLotCount(), 1u);
    EXPECT_EQ(mpZones->GetLot(5, 5, false), nullptr);
    EXPECT_NE(mpZones->GetLot(20, 20, false), nullptr);
}

TEST_F(ZoneDeveloperLots, ARoadDecidesTheFacingOfALotWithoutOne)
{
    cFilterTestPiece road(0x1);
    mOccupants.Put(12, 10, &road);
    // Cell (12, 10) adjoins the east end of the lot, hence facing 1. Eight rounds make it unlikely
    // that a facing picked at random would pass.
    for (int i = 0; i < 8; ++i)
    {
        cIVQMLot* lot = nullptr;
        ASSERT_TRUE(mpZones->CreateLotIfPossible(10, 10, 2, 1, -1, lot, true, false, nullptr));
        EXPECT_EQ(lot->GetFacing(), 1);
        mpZones->DeleteLot(lot);
        // The caller's reference is released last, so the pointer is still good while DeleteLot
        // works on it.
        lot->Release();
    }
    mOccupants.mCells.clear();
}

TEST_F(ZoneDeveloperLots, AnIteratorOnADeletedLotMovesToTheNext)
{
    cIVQMLot* a = Make(1, 1, 1, 1);
    cIVQMLot* b = Make(3, 1, 1, 1);
    cIVQMLot* c = Make(5, 1, 1, 1);
    cVQMSafeListIterator<cIVQMLot*>* it = mpZones->GetSafeLotIterator();
    it->Advance();
    ASSERT_EQ(it->Current(), b);
    mpZones->DeleteLot(b);
    // The iterator stood on the deleted lot and now stands on its successor without an Advance;
    // code that walks while deleting must not advance again. Deleting the last lot leaves it at
    // the end.
    EXPECT_EQ(it->Current(), c);
    mpZones->DeleteLot(c);
    EXPECT_TRUE(it->AtEnd());
    it->Rewind();
    EXPECT_EQ(it->Current(), a);
    // Releasing the iterator also takes it off the list's count of iterators, checked next.
    it->Release();
    EXPECT_EQ(mpZones->GetLotList().IteratorCount(), 0u);
}

TEST_F(ZoneDeveloperLots, NewLotsGoWhereTheTrafficWalkStands)
{
    class cWalkingTraffic : public cLotTestTraffic
    {
    public:
        cVQMSafeListIterator<cIVQMLot*>* GetDesiredLotInsertionPoint() override { return mpWalk; }
        cVQMSafeListIterator<cIVQMLot*>* mpWalk = nullptr;
    } traffic;
    WL::spTrafficSim = &traffic;
    mpZones->Shutdown();
    ASSERT_TRUE(mpZones->Init());
    // With no walk yet, the first three lots go to the end of the list in turn.
    cIVQMLot* a = Make(1, 1, 1, 1);
    cIVQMLot* b = Make(3, 1, 1, 1);
    cIVQMLot* c = Make(5, 1, 1, 1);
    traffic.mpWalk = mpZones->GetSafeLotIterator();
    traffic.mpWalk->Advance();
    // The walk stands on b, so d goes directly behind b and not to the end.
    cIVQMLot* d = Make(7, 1, 1, 1);
    EXPECT_EQ(std::vector<cIVQMLot*>(mpZones->GetLotList().Elements().begin(),
                                     mpZones->GetLotList().Elements().end()),
              (std::vector<cIVQMLot*>{a, b, d, c}));
    // The iterator belongs to the developer's list, so it is released before the developer shuts
    // down.
    traffic.mpWalk->Release();
    traffic.mpWalk = nullptr;
    mpZones->Shutdown();
    WL::spTrafficSim = &mTraffic;
}

TEST_F(ZoneDeveloperLots, ShutdownDeletesEveryLotAndNeedsNoRenderer)
{
    Make(1, 1, 2, 2);
    Make(5, 5, 1, 1);
    EXPECT_EQ(mpZones->GetHighlightTextureBase(), 0);
    int32 viewState[2] = {0x1234, 0};
    cJXAutoRefCount<cJXMessage2Standard> zoomed(new cJXMessage2Standard);
    zoomed->SetType(cVQMZoneDeveloper::kMsgViewRotatedOrZoomed);
    zoomed->SetVoid2(viewState);
    // The first of the two view values becomes the texture base.
    EXPECT_TRUE(mpZones->DoMessage(zoomed));
    EXPECT_EQ(mpZones->GetHighlightTextureBase(), 0x1234);

    EXPECT_TRUE(mpZones->Shutdown());
    EXPECT_EQ(mpZones->GetLotCount(), 0u);
    EXPECT_EQ(mpZones->GetLot(1, 1, false), nullptr);
    WL::spTrafficSim = nullptr;
    EXPECT_FALSE(mpZones->Init()) << "the traffic simulator is needed";
    WL::spTrafficSim = &mTraffic;
    // A failed Init must not spoil a later one, and the restarted table must be empty.
    EXPECT_TRUE(mpZones->Init());
    EXPECT_EQ(mpZones->GetLot(1, 1, false), nullptr);
}
} // namespace
