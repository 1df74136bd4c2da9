#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMNetworks/Lots/cVQMNetworkLot.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/tests/Lots/NetworkLotWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>
#include <vector>

namespace
{
using LotObjectKind = cVQMLotConfigurationObject::Kind;
using LotCellSet = std::set<std::pair<int, int>>;

// The first ID is the one most pieces and configurations share, so they match. The second is for a
// piece or a configuration that must not match by ID.
constexpr uint32 kLotTestPieceId = 0x5D00;
constexpr uint32 kLotTestOtherPieceId = 0x5D01;

// Iteration callback whose data must point to an int. Returning true lets the iteration go on to
// the next lot.
bool CountNetworkLot(uint32, uint32, cIVQMNetworkLot*, void* data)
{
    ++*static_cast<int*>(data);
    return true;
}

// Decodes packed cell keys into coordinate pairs, so that expected cells can be written as x and z
// and compared whatever order the manager lists them in.
LotCellSet LotCellsOfKeys(const std::vector<uint16>& keys)
{
    LotCellSet cells;
    for (uint16 key : keys)
        cells.insert({cVQMNetworkLotManager::CellKeyX(key), cVQMNetworkLotManager::CellKeyZ(key)});
    // A set swallows duplicates, so a repeated key shows up here only as a set smaller than the
    // key list.
    EXPECT_EQ(cells.size(), keys.size()) << "a cell listed twice";
    return cells;
}

// The tag starts at a value that no test expects, so an occupant whose tag was not filled in fails
// the comparison instead of matching by chance.
uint32 LotTagOf(cIVQMOccupant* occupant)
{
    uint32 tag = 0xFFFFFFFF;
    occupant->GetLotTag(tag);
    return tag;
}

// Both corners are inclusive: (4, 4) to (6, 6) gives nine cells. Corners in the wrong order give
// an empty set.
LotCellSet LotCellRectangle(int x1, int z1, int x2, int z2)
{
    LotCellSet cells;
    for (int x = x1; x <= x2; ++x)
        for (int z = z1; z <= z2; ++z)
            cells.insert({x, z});
    return cells;
}

// Fixture for the tests below. It adds shorthand for the manager's inputs (configurations, zones,
// messages) and for reading back which lots exist.
class NetworkLotManager : public NetworkLotWorld
{
protected:
    // The manager is already started when a test body begins, so a test that calls Init itself is
    // testing a second start.
    NetworkLotManager() { mManager->Init(); }

    // A configuration of the piece ID admitting only the zone, with one prop
    // object standing for prop 0x100 + id.
    cJXAutoRefCount<cVQMNetworkLotConfiguration> AddZoneConfiguration(uint32 id, uint32 zone,
                                                                      uint32 pieceId = kLotTestPieceId)
    {
        // The ID also serves as the object's ID and picks the prop: configuration 3 places prop
        // 0x103, so a placed prop shows which configuration it came from.
        auto configuration =
            Configuration(id, pieceId, {Object(LotObjectKind::kProp, 1, 0, 1, 0, {0x100 + id}, id)});
        // Clears the zones the configuration came with before setting the one wanted; otherwise it
        // could fit other zones as well.
        configuration->mZoneTypes.reset();
        configuration->mZoneTypes.set(zone);
        mManager->AddLotConfiguration(configuration);
        return configuration;
    }

    // Writes the grid without sending a message, so a lot that already exists is not looked at
    // again until something like ZonePlaced follows.
    void Zone(int x, int z, signed char zone) { mZones.mGrid.SetTractValue(x, z, zone); }

    // A zone placed over the rectangle, as the zone manager announces it.
    void ZonePlaced(int x1, int z1, int x2, int z2)
    {
        // The message carries only the address of this local region. That holds because DoMessage
        // is called directly and the region outlives the call.
        VQMCellRegion<int> region(VQMRect<int>{x1, z1, x2, z2});
        cJXAutoRefCount<cJXMessage2Standard> message = Message(cVQMNetworkLotManager::kMsgZonePlaced);
        message->SetVoid2(&region);
        EXPECT_TRUE(mManager->DoMessage(message));
    }

    // Announces the change with 1 or 0 and the piece attached. The piece's own usable flag is not
    // set here; a test that needs it changed calls SetUsable.
    void UsableChanged(const Piece& piece, bool usable)
    {
        EXPECT_TRUE(
            Send(cVQMNetworkLotManager::kMsgNetworkUsableChanged, usable ? 1 : 0, 0, 0, piece->AsOccupant()));
    }

    // Returns 0 both for a cell without a lot and for a lot without a configuration, so
    // configurations checked through this need an ID other than 0. The cast relies on the
    // manager's lots being cVQMNetworkLot objects.
    uint32 LotConfigurationId(int x, int z)
    {
        auto* lot = static_cast<cVQMNetworkLot*>(mManager->GetNetworkLot(x, z));
        return lot && lot->GetConfiguration() ? lot->GetConfiguration()->mID : 0;
    }

    // Gathers the cells of all current lots, so one comparison proves both that the expected lots
    // exist and that no others do.
    LotCellSet LotCells() const
    {
        LotCellSet cells;
        for (const auto& [key, lot] : mManager->GetNetworkLots())
            cells.insert({cVQMNetworkLotManager::CellKeyX(key), cVQMNetworkLotManager::CellKeyZ(key)});
        return cells;
    }
};
} // namespace

TEST_F(NetworkLotManager, SubscribesToItsSixMessagesWhileStartedAndAnswersItsInterfaces)
{
    const std::vector<uint32> handled(cVQMNetworkLotManager::kHandledMessages.begin(),
                                      cVQMNetworkLotManager::kHandledMessages.end());
    // Comparing whole vectors checks the order of the subscriptions as well as their IDs.
    EXPECT_EQ(mServer.mSubscribed, handled);
    // Init and Shutdown both answer true when repeated, but the recorded counts must stay at six.
    EXPECT_TRUE(mManager->Init());
    EXPECT_EQ(mServer.mSubscribed.size(), 6u) << "a second start subscribes again";
    EXPECT_TRUE(mManager->Shutdown());
    EXPECT_EQ(mServer.mUnsubscribed, handled);
    EXPECT_TRUE(mManager->Shutdown());
    EXPECT_EQ(mServer.mUnsubscribed.size(), 6u);

    for (uint32 iid :
         {cIHBUnknown::kIID, cIVQMNetworkLotManager::kIID, cIHBMessageTarget2::kIID, cIHBSerializable::kIID})
    {
        void* answer = nullptr;
        ASSERT_TRUE(mManager->QueryInterface(iid, &answer)) << std::hex << iid;
        // Two references are the fixture's and the one handed out with the answer. The Release
        // below gives the latter back, so each round starts from one again.
        EXPECT_EQ(References(static_cast<cIVQMNetworkLotManager*>(mManager.operator->())), 2u);
        mManager->Release();
    }
    void* answer = nullptr;
    EXPECT_FALSE(mManager->QueryInterface(0x12345678, &answer));
    EXPECT_EQ(mManager->GetHBCLSID(), cVQMNetworkLotManager::kCLSID);
}

TEST_F(NetworkLotManager, LotStateChangesUpdateTheRingAroundTheLotInsideTheCity)
{
    // The ring leaves out the lot's own cells. The lot from (5, 5) to (6, 7) covers 2 by 3 cells
    // inside a 4 by 5 block, which leaves 20 - 6 = 14 cells. The last two cases lie at the edges
    // of a city whose cells run from 0 to 15: a lot at (0, 0) keeps three of its eight neighbours.
    const struct
    {
        VQMRect<int> lot;
        LotCellSet ring;
    } cases[] = {
        {{5, 5, 5, 5}, {{4, 4}, {5, 4}, {6, 4}, {4, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}}},
        {{5, 5, 6, 7},
         {{4, 4},
          {5, 4},
          {6, 4},
          {7, 4},
          {4, 5},
          {7, 5},
          {4, 6},
          {7, 6},
          {4, 7},
          {7, 7},
          {4, 8},
          {5, 8},
          {6, 8},
          {7, 8}}},
        {{0, 0, 0, 0}, {{1, 0}, {0, 1}, {1, 1}}},
        {{15, 14, 15, 15}, {{14, 13}, {15, 13}, {14, 14}, {14, 15}}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(LotCellsOfKeys(cVQMNetworkLotManager::RingOfCellsAroundLot(test.lot)), test.ring)
            << test.lot.x1 << "," << test.lot.z1 << " to " << test.lot.x2 << "," << test.lot.z2;
}

TEST_F(NetworkLotManager, ZonesUpdateTheirRectangleWithItsBorderInsideTheCity)
{
    // Unlike the ring around a lot, this includes the zone's own cells. The zone from (10, 10) to
    // (12, 11) grows by one cell on each side to (9, 9) to (13, 12), and the other two cases are
    // cut off at the city's edges.
    const struct
    {
        VQMRect<int> zone;
        LotCellSet cells;
    } cases[] = {
        {{10, 10, 12, 11}, LotCellRectangle(9, 9, 13, 12)},
        {{0, 0, 1, 0}, LotCellRectangle(0, 0, 2, 1)},
        {{14, 15, 15, 15}, LotCellRectangle(13, 14, 15, 15)},
    };
    for (const auto& test : cases)
        EXPECT_EQ(LotCellsOfKeys(cVQMNetworkLotManager::CellsAroundZone(test.zone)), test.cells)
            << test.zone.x1;
}

TEST_F(NetworkLotManager, PlacesObjectsByThePiecesRotationAndFlip)
{
    // Cells are 16 metres wide. Within a cell, rotation 2 leaves (x, z) as it is, 0 gives (16 - x,
    // 16 - z), 1 gives (z, 16 - x) and 3 gives (16 - z, x). In the first case (4, 2) turns into
    // (2, 12), and cell (3, 5) adds (48, 80) to make (50, 92). A flip then mirrors x, so 2 becomes
    // 14 and the result is 62. The rotation is orientation plus piece rotation modulo 4, negated
    // first when flipped: -(0 + 1) gives 3.
    const struct
    {
        float object[3];
        uint8 orientation;
        uint8 rotationFlip;
        int cell[2];
        float x, y, z;
        int rotation;
    } cases[] = {
        {{4, 1, 2}, 0, 1, {3, 5}, 50, 1, 92, 1},
        {{4, 1, 2}, 0, 1 | kRotationFlipBit, {3, 5}, 62, 1, 92, 3},
        {{2, 0, 3}, 1, 2, {10, 20}, 162, 0, 323, 3},
        {{2, 0, 3}, 1, 0, {10, 20}, 174, 0, 333, 1},
        {{2, 0, 3}, 1, 2 | kRotationFlipBit, {10, 20}, 174, 0, 323, 1},
        {{2, 0, 3}, 3, 3, {0, 0}, 13, 0, 2, 2},
        {{2, 0, 3}, 3, 3 | kRotationFlipBit, {0, 0}, 3, 0, 2, 2},
        {{2, 0, 3}, 2, 1 | kRotationFlipBit, {0, 0}, 13, 0, 14, 1},
        {{2, 0, 3}, 2, 0 | kRotationFlipBit, {0, 0}, 2, 0, 13, 2},
        {{2, 0, 3}, 1, 3 | kRotationFlipBit, {0, 0}, 3, 0, 2, 0},
    };
    for (const auto& test : cases)
    {
        Piece piece =
            Place(kRoadType, test.cell[0], test.cell[1], kLotTestPieceId, test.rotationFlip, 0.0f, false);
        auto configuration = Configuration(
            1, kLotTestPieceId,
            {Object(LotObjectKind::kProp, test.object[0], test.object[1], test.object[2], test.orientation)});
        cJXAutoRefCount<cVQMNetworkLot> lot(new cVQMNetworkLot(piece, configuration));
        // Gives up the reference the new lot came with, leaving the smart pointer as its holder.
        lot->Release();
        // No case expects -1, so an output that is left unwritten cannot pass.
        float position[3] = {-1, -1, -1};
        int rotation = -1;
        mManager->GetPositionForLotConfigurationObject(lot, &lot->GetLotConfigurationObjectArray()[0],
                                                       position, rotation);
        EXPECT_FLOAT_EQ(position[0], test.x) << int(test.rotationFlip) << " " << test.cell[0];
        EXPECT_FLOAT_EQ(position[1], test.y) << int(test.rotationFlip) << " " << test.cell[0];
        EXPECT_FLOAT_EQ(position[2], test.z) << int(test.rotationFlip) << " " << test.cell[0];
        EXPECT_EQ(rotation, test.rotation) << int(test.rotationFlip) << " " << test.cell[0];
    }
}

TEST_F(NetworkLotManager, StandsObjectsOnThePieceAndTakesTheHeightBeforeMirroring)
{
    // The two corners at x 0 have height 0 and the two at x 16 have height 16, so the ground
    // height equals x. A flip along x therefore changes the height if the two steps are swapped.
    const float slope[4] = {0, 0, 16, 16};
    const float corners[4][3] = {{0, slope[0], 0}, {0, slope[1], 16}, {16, slope[2], 16}, {16, slope[3], 0}};
    Piece piece(new cVQMNetworkOccupant);
    piece->Init(corners);
    // Rotation 2 keeps the object's coordinates as they are, which leaves the flip as the only
    // change to x.
    piece->SetQuadDraw(kLotTestPieceId, 2 | kRotationFlipBit);
    auto configuration = Configuration(1, kLotTestPieceId, {Object(LotObjectKind::kProp, 4, 2, 8)});
    cJXAutoRefCount<cVQMNetworkLot> lot(new cVQMNetworkLot(piece, configuration));
    lot->Release();
    float position[3];
    int rotation = 0;
    mManager->GetPositionForLotConfigurationObject(lot, &lot->GetLotConfigurationObjectArray()[0], position,
                                                   rotation);
    // Height at x 4 (rising 1 m per metre along x), then mirrored to x 12.
    EXPECT_FLOAT_EQ(position[0], 12.0f);
    // The ground gives 4 at the unmirrored x and the object stands 2 above it. Taking the height
    // after mirroring would give 12 + 2 = 14.
    EXPECT_FLOAT_EQ(position[1], 4.0f + 2.0f);
}

TEST_F(NetworkLotManager, ALotOnAUsablePiecePlacesItsPropsAndFloraOnItsCell)
{
    // A family ID stands for several props, one of which is chosen at random. The check on the
    // first placed prop therefore accepts the whole range 0xA1 to 0xA3.
    mConfigurationManager.mFamilies[0xF100] = {0xA1, 0xA2, 0xA3};
    // Of the six objects, the first and last become props and the second becomes flora. The third
    // carries flag 0x01, the fourth has no candidates and the fifth is a building, so none of
    // these reaches the props or flora lists. All six still count as objects of the lot.
    auto configuration = Configuration(7, kLotTestPieceId,
                                       {Object(LotObjectKind::kProp, 1, 0, 1, 0, {0xF100}, 0x7001),
                                        Object(LotObjectKind::kFlora, 2, 0, 2, 0, {0xB1}, 0x7002),
                                        Object(LotObjectKind::kProp, 3, 0, 3, 0, {0xC1}, 0x7003, 0x01),
                                        Object(LotObjectKind::kProp, 4, 0, 4, 0, {}, 0x7004),
                                        Object(LotObjectKind::kBuilding, 5, 0, 5, 0, {0xD1}, 0x7005),
                                        Object(LotObjectKind::kProp, 6, 0, 6, 1, {0xE1}, 0x7006)});
    mManager->AddLotConfiguration(configuration);
    Piece piece = Place(kRoadType, 3, 4, kLotTestPieceId, 1 | kRotationFlipBit);
    UsableChanged(piece, true);

    ASSERT_EQ(mManager->GetNetworkLots().size(), 1u);
    cIVQMNetworkLot* lot = mManager->GetNetworkLot(3, 4);
    ASSERT_NE(lot, nullptr);
    EXPECT_EQ(lot->GetNetworkOccupant(), piece.operator->());
    EXPECT_EQ(lot->GetLotConfigurationObjectCount(), 6u);
    EXPECT_FALSE(static_cast<cVQMNetworkLot*>(lot)->IsPinned());

    ASSERT_EQ(mProps.mPlaced.size(), 2u) << "flagged props and objects without candidates are skipped";
    EXPECT_TRUE(mProps.mPlaced[0].type >= 0xA1 && mProps.mPlaced[0].type <= 0xA3);
    EXPECT_EQ(LotTagOf(mProps.mPlaced[0].prop), 0x7001u);
    EXPECT_TRUE(mProps.mPlaced[0].prop->IsFlagSet(0x80)) << "a prop on a flipped piece is flipped";
    EXPECT_EQ(mProps.mPlaced[1].type, 0xE1u);
    EXPECT_EQ(mProps.mPlaced[1].orientation, 2) << "-(1 + 1) mod 4";
    // Props and flora are tagged differently: the first prop carries its object's ID 0x7001, while
    // the plant carries 1, its object's position in the array, and not 0x7002.
    ASSERT_EQ(mFlora.mPlanted.size(), 1u);
    EXPECT_EQ(mFlora.mPlanted[0].type, 0xB1u);
    EXPECT_EQ(LotTagOf(mFlora.mPlanted[0].plant), 1u) << "flora is tagged with its object's index";
    EXPECT_TRUE(mFlora.mPlanted[0].flag);
    EXPECT_EQ(mMap.mIntersectionUpdates, std::vector<cIVQMNetworkOccupant*>{piece.operator->()});
}

TEST_F(NetworkLotManager, CreatePropSkipsPropIdZeroRefusedPropsAndObjectsBeyondTheArray)
{
    // The object has no candidates of its own, which does not matter here, since CreateProp is
    // told which prop to place. Index 0 is the only valid one, so index 1 lies just past the end.
    auto configuration =
        Configuration(7, kLotTestPieceId, {Object(LotObjectKind::kProp, 1, 0, 1, 0, {}, 0x7001)});
    Piece piece = Place(kRoadType, 3, 4, kLotTestPieceId);
    cJXAutoRefCount<cVQMNetworkLot> lot(new cVQMNetworkLot(piece, configuration));
    lot->Release();
    EXPECT_EQ(mManager->CreateProp(lot, 0, 0), nullptr);
    EXPECT_EQ(mManager->CreateProp(lot, 1, 0xA1), nullptr);
    EXPECT_TRUE(mProps.mPlaced.empty());
    mProps.mbRefuse = true;
    EXPECT_EQ(mManager->CreateProp(lot, 0, 0xA1), nullptr);
    mProps.mbRefuse = false;
    cIVQMOccupant* prop = mManager->CreateProp(lot, 0, 0xA1);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(LotTagOf(prop), 0x7001u);
    EXPECT_FALSE(prop->IsFlagSet(0x80));
}

TEST_F(NetworkLotManager, ALotThatStillFitsKeepsItsObjectsAndOneThatNoLongerFitsIsReplacedOrRemoved)
{
    // One configuration for zone 1 and one for zone 3, both for the same piece ID, so the zone
    // alone decides which of them fits.
    AddZoneConfiguration(1, 1);
    AddZoneConfiguration(3, 3);
    Zone(5, 5, 1);
    Piece piece = Place(kRoadType, 5, 5, kLotTestPieceId);
    UsableChanged(piece, true);
    ASSERT_EQ(LotConfigurationId(5, 5), 1u);
    ASSERT_EQ(mProps.mPlaced.size(), 1u);

    // The zone under the piece is still 1. The message makes the manager look at the lot again
    // without giving it a reason to replace it.
    ZonePlaced(4, 4, 6, 6);
    EXPECT_EQ(LotConfigurationId(5, 5), 1u);
    EXPECT_EQ(mProps.mPlaced.size(), 1u) << "a lot that still fits keeps its objects";
    EXPECT_TRUE(mProps.mClearedTiles.empty());

    Zone(5, 5, 3);
    ZonePlaced(5, 5, 5, 5);
    EXPECT_EQ(LotConfigurationId(5, 5), 3u);
    // The list records placements and does not shrink when a tile is cleared: the two entries are
    // the old prop 0x101 and the new 0x103.
    ASSERT_EQ(mProps.mPlaced.size(), 2u);
    EXPECT_EQ(mProps.mPlaced[1].type, 0x103u);
    EXPECT_EQ(mProps.mClearedTiles, (std::vector<std::pair<int, int>>{{5, 5}}));

    // Neither configuration admits zone 7, so the lot is taken away with nothing to follow it, and
    // its tile is cleared a second time.
    Zone(5, 5, 7);
    ZonePlaced(5, 5, 5, 5);
    EXPECT_EQ(mManager->GetNetworkLot(5, 5), nullptr) << "no configuration fits any more";
    EXPECT_EQ(mProps.mClearedTiles.size(), 2u);
    EXPECT_EQ(mFlora.mCleared.back(), (std::array<int, 5>{5, 5, 5, 5, 0}));
}

TEST_F(NetworkLotManager, ALotStateChangeUpdatesTheEightCellsAroundALotOfOneCell)
{
    // No zone is set in this test, so the configuration admits zone 0 for the cells as they stand.
    AddZoneConfiguration(1, 0);
    // Pieces cover a 5 by 5 block, wider than the ring. A lot on the outer cells or on (5, 5)
    // itself would show that too many cells were updated.
    for (int x = 3; x <= 7; ++x)
        for (int z = 3; z <= 7; ++z)
            Place(kRoadType, x, z, kLotTestPieceId);
    cLotWorldLot lot(5, 5, 5, 5);
    EXPECT_TRUE(Send(cVQMNetworkLotManager::kMsgLotStateChanged, 0, 0, 0, &lot));
    LotCellSet ring = LotCellRectangle(4, 4, 6, 6);
    ring.erase({5, 5});
    EXPECT_EQ(LotCells(), ring);
    // Nothing may stay queued once the message has been handled; the lots above were made while it
    // was.
    EXPECT_TRUE(mManager->GetCellsToUpdate().empty());
}

TEST_F(NetworkLotManager, CellUpdatesLeavePreviewsConnectionNodesAndAvenuesWithoutLots)
{
    // With zone 0 admitted and a shared piece ID, the configuration does not stand in the way of
    // these pieces. What keeps a cell without a lot is the piece's kind or state.
    AddZoneConfiguration(1, 0);
    Place(kRoadType | kNetworkFlagPreview, 1, 1, kLotTestPieceId);
    Place(kRoadType | kNetworkFlagConnectionNode, 2, 1, kLotTestPieceId);
    Place(kPowerType, 4, 1, kLotTestPieceId);
    Piece unusable = Place(kRoadType, 5, 1, kLotTestPieceId);
    unusable->SetUsable(false);
    // The one ordinary usable piece. Without it the test would also pass if the update did nothing
    // at all.
    Place(kRoadType, 6, 1, kLotTestPieceId);
    ZonePlaced(1, 1, 6, 1);
    EXPECT_EQ(LotCells(), (LotCellSet{{6, 1}}));
}

TEST_F(NetworkLotManager, TheNextPieceConfigurationIsTakenRegardlessOfFitAndPinsItsLot)
{
    // Nothing about this configuration fits the piece placed below: it has another piece ID, no
    // zones, no wealth types and no permitted rotation. It is also not added to the manager, so it
    // can be reached only through the next-piece slot.
    auto forced = Configuration(9, kLotTestOtherPieceId, {Object(LotObjectKind::kProp, 1, 0, 1, 0, {0x109})});
    forced->mZoneTypes.reset();
    forced->mWealthTypes.reset();
    forced->mRotationMask = 0;
    mManager->SetLotConfigurationForNextPiece(forced);
    // One reference is the test's own and one is the slot's.
    EXPECT_EQ(References(forced.operator->()), 2u);
    mManager->SetLotConfigurationForNextPiece(forced);
    EXPECT_EQ(References(forced.operator->()), 2u) << "setting the same one again adds nothing";

    Piece piece = Place(kRoadType, 2, 2, kLotTestPieceId, 3);
    UsableChanged(piece, true);
    ASSERT_EQ(LotConfigurationId(2, 2), 9u);
    EXPECT_TRUE(static_cast<cVQMNetworkLot*>(mManager->GetNetworkLot(2, 2))->IsPinned());
    EXPECT_EQ(mManager->GetNextPieceConfiguration(), nullptr);
    EXPECT_EQ(References(forced.operator->()), 2u) << "the slot's reference went, the lot holds one";

    // An ordinary lot would be checked against its zone here and would fail, as this configuration
    // admits none.
    ZonePlaced(2, 2, 2, 2);
    EXPECT_EQ(LotConfigurationId(2, 2), 9u) << "cell updates never replace a pinned lot";
    EXPECT_EQ(mProps.mPlaced.size(), 1u);

    // No configuration was added to the manager, so a lot on this second piece could come only
    // from a slot that was still filled.
    Piece other = Place(kRoadType, 3, 2, kLotTestPieceId);
    UsableChanged(other, true);
    EXPECT_EQ(mManager->GetNetworkLot(3, 2), nullptr) << "the slot was used up";
}

TEST_F(NetworkLotManager, PiecesLeavingTakeTheirCellsPropsAndFloraWithThem)
{
    AddZoneConfiguration(1, 0);
    Piece piece = Place(kRoadType, 2, 3, kLotTestPieceId);
    UsableChanged(piece, true);
    ASSERT_NE(mManager->GetNetworkLot(2, 3), nullptr);
    // Counted while the lot exists, so the count includes the lot's reference and must be one
    // lower after the lot goes.
    const uint32 held = References(static_cast<cIVQMNetworkOccupant*>(piece.operator->()));
    UsableChanged(piece, false);
    EXPECT_EQ(mManager->GetNetworkLot(2, 3), nullptr);
    EXPECT_EQ(References(static_cast<cIVQMNetworkOccupant*>(piece.operator->())), held - 1)
        << "the lot's reference on its piece went";
    EXPECT_EQ(mProps.mClearedTiles, (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(mFlora.mCleared, (std::vector<std::array<int, 5>>{{2, 3, 2, 3, 0}}));

    // No configuration was added for this piece ID, so the piece has no lot when its removal is
    // announced.
    Piece withoutLot = Place(kRoadType, 4, 3, kLotTestOtherPieceId);
    EXPECT_TRUE(Send(cVQMNetworkLotManager::kMsgOccupantRemoved, 0, 0, 0, withoutLot->AsOccupant()));
    EXPECT_EQ(mProps.mClearedTiles.back(), std::make_pair(4, 3)) << "cleared even without a lot";

    Piece node = Place(kRoadType | kNetworkFlagConnectionNode, 5, 3, kLotTestPieceId);
    Piece power = Place(kPowerType, 6, 3, kLotTestPieceId);
    EXPECT_TRUE(Send(cVQMNetworkLotManager::kMsgOccupantRemoved, 0, 0, 0, node->AsOccupant()));
    UsableChanged(power, false);
    // The two entries are (2, 3) and (4, 3) from the steps above; the node and the power piece add
    // none.
    EXPECT_EQ(mProps.mClearedTiles.size(), 2u) << "connection nodes and other networks are not handled";
}

TEST_F(NetworkLotManager, RedevelopingMakesTheRandomChoicesAgainAndIterationStopsAtFalse)
{
    mConfigurationManager.mFamilies[0xF100] = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8};
    auto configuration =
        Configuration(7, kLotTestPieceId, {Object(LotObjectKind::kProp, 1, 0, 1, 0, {0xF100}, 0x7001)});
    mManager->AddLotConfiguration(configuration);
    for (int x : {1, 2, 3})
        UsableChanged(Place(kRoadType, x, 1, kLotTestPieceId), true);
    ASSERT_EQ(mManager->GetNetworkLots().size(), 3u);
    // Drops the three placements from building the lots, so that the count below covers
    // redevelopment alone.
    mProps.mPlaced.clear();

    // The callback is a lambda without captures, passed as a plain function, so the manager and
    // the counter travel through the data pointer.
    struct Visit
    {
        cIVQMNetworkLotManager* manager;
        int calls;
    } visit{mManager.operator->(), 0};
    EXPECT_TRUE(mManager->IterateAllNetworkLots(
        [](uint32 x, uint32 z, cIVQMNetworkLot* lot, void* data)
        {
            auto* state = static_cast<Visit*>(data);
            ++state->calls;
            // Redeveloping during the iteration is part of the test: the manager must still visit
            // each of the three lots once while their objects are replaced.
            state->manager->RedevelopLot(x, z, lot);
            return true;
        },
        &visit));
    EXPECT_EQ(visit.calls, 3);
    // Checks the number of new props and not their types, since a fresh random choice among eight
    // may pick the same prop again.
    EXPECT_EQ(mProps.mPlaced.size(), 3u);
    EXPECT_EQ(mProps.mClearedTiles.size(), 3u);
    EXPECT_EQ(mManager->GetNetworkLots().size(), 3u) << "lots keep their configuration";

    int calls = 0;
    // The comma expression counts the visit and then returns false, so the iteration must stop
    // after one of the three lots and report false itself.
    EXPECT_FALSE(mManager->IterateAllNetworkLots([](uint32, uint32, cIVQMNetworkLot*, void* data)
                                                 { return ++*static_cast<int*>(data), false; },
                                                 &calls));
    EXPECT_EQ(calls, 1);
}

TEST_F(NetworkLotManager, RecreatesALotsObjectsOnRequestAndVisitsNoLotsInAnEmptyCity)
{
    int visits = 0;
    // With no lots the callback is not called, and the iteration still reports true because
    // nothing stopped it.
    EXPECT_TRUE(mManager->IterateAllNetworkLots(CountNetworkLot, &visits));
    EXPECT_EQ(visits, 0);

    AddZoneConfiguration(1, 0);
    UsableChanged(Place(kRoadType, 1, 1, kLotTestPieceId), true);
    cIVQMNetworkLot* lot = mManager->GetNetworkLot(1, 1);
    ASSERT_NE(lot, nullptr);
    const uint32 references = References(lot);
    EXPECT_TRUE(Send(cVQMNetworkLotManager::kMsgRecreateLotObjects, 0, 0, 0, lot));
    // One placement from creating the lot and one from recreating its objects.
    EXPECT_EQ(mProps.mPlaced.size(), 2u);
    // The lot travelled with the message as a plain pointer; handling it must leave no reference
    // behind.
    EXPECT_EQ(References(lot), references);
}

TEST_F(NetworkLotManager, KeepsTheNextPieceSlotAcrossAStopAndReleasesItWhenDestroyed)
{
    auto forced = Configuration(9, kLotTestOtherPieceId);
    mManager->SetLotConfigurationForNextPiece(forced);
    mManager->Shutdown();
    EXPECT_EQ(mManager->GetNextPieceConfiguration(), forced.operator->());
    EXPECT_EQ(References(forced.operator->()), 2u);
    // Drops the fixture's reference, which destroys the manager. The slot's reference must go with
    // it, leaving only the test's own.
    mManager = nullptr;
    EXPECT_EQ(References(forced.operator->()), 1u);
}
