/*
 * Exercises the two underground filters and the subway view on hand-built network pieces, shafts
 * and buildings. The first test puts one table of occupants through both filters and compares each
 * answer with the expected pair. The second files pieces in the fixture's mUnderground before it
 * opens the view, then sends an insertion message, and last shuts the view down. That order
 * matters, because the expected alpha differs between pieces filed before opening and a piece
 * announced while the view is open.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMNetworks/Pieces/cVQMWaterOccupantFilter.h"
#include "VQMNetworks/Underground/cVQMPipeConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMPipeOccupant.h"
#include "VQMNetworks/Underground/cVQMSubwayConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMSubwayCustomView.h"
#include "VQMNetworks/Underground/cVQMSubwayOccupant.h"
#include "VQMNetworks/Underground/cVQMSubwayOccupantFilter.h"
#include "VQMNetworks/tests/Underground/UndergroundToolFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Which occupants the water and subway views show, and how the subway view
// makes the surface networks see-through while it is open.

namespace
{
using UndergroundViews = UndergroundToolFixture;

// Builds a flat 16 by 16 piece, with the middle coordinate 0 at each corner, and gives it the
// flags after Init. The returned count owns the piece, so callers that pass raw pointers on must
// keep it in scope.
template <class tPiece> cJXAutoRefCount<tPiece> NewUndergroundViewPiece(uint32 flags)
{
    cJXAutoRefCount<tPiece> piece(new tPiece);
    const float corners[4][3] = {{0, 0, 0}, {0, 0, 16}, {16, 0, 16}, {16, 0, 0}};
    piece->Init(corners);
    piece->SetNetworkFlag(flags);
    return piece;
}

// Reads corner 0 alone, so a check through this helper says nothing about the other three corners.
uint8 CornerAlpha(cVQMNetworkOccupant& piece)
{
    return piece.GetCorner(0).color[3];
}
} // namespace

TEST_F(UndergroundViews, TheFiltersKeepSurfaceNetworksTheirConnectionsAndTheirBuildings)
{
    auto road = NewUndergroundViewPiece<cVQMNetworkOccupant>(kFlagForNetworkType[cIVQMNetworkManager::kRoad]);
    auto tube =
        NewUndergroundViewPiece<cVQMSubwayOccupant>(kFlagForNetworkType[cIVQMNetworkManager::kSubway]);
    auto pipe = NewUndergroundViewPiece<cVQMPipeOccupant>(kFlagForNetworkType[cIVQMNetworkManager::kPipe]);
    cJXAutoRefCount<cVQMSubwayConnectionOccupant> stationShaft(new cVQMSubwayConnectionOccupant);
    cJXAutoRefCount<cVQMPipeConnectionOccupant> buildingShaft(new cVQMPipeConnectionOccupant);
    // The house gets neither of the properties set below, which makes it the plain building that
    // both filters must leave out.
    cFilterTestOccupant station(cIVQMOccupant::kTypeBuilding), waterUser(cIVQMOccupant::kTypeBuilding), house;
    cKZPropertyHelp::SetPropertyValue(&station.mProperties, cVQMSubwayOccupantFilter::kStationKindsProperty,
                                      std::vector<uint8>{1, 6});
    // The flag is stored as false, yet the table expects the water filter to include this
    // building: having the property is what counts, not its value.
    waterUser.SetFlagProperty(cVQMWaterOccupantFilter::kWaterUserProperty, false);

    struct tCase
    {
        std::string mName;
        cIVQMOccupant* mpOccupant;
        bool mbSubway;
        bool mbWater;
    };
    // The columns are the subway answer, then the water answer. A road expects true in both, the
    // tube and the pipe false in both, and each connection true only in the view of its own
    // network.
    const std::vector<tCase> cases = {
        {"road", road->AsOccupant(), true, true},        {"subway tube", tube->AsOccupant(), false, false},
        {"pipe", pipe->AsOccupant(), false, false},      {"subway connection", stationShaft, true, false},
        {"pipe connection", buildingShaft, false, true}, {"station", &station, true, false},
        {"water user", &waterUser, false, true},         {"house", &house, false, false},
    };
    cJXAutoRefCount<cVQMSubwayOccupantFilter> subway(new cVQMSubwayOccupantFilter);
    cJXAutoRefCount<cVQMWaterOccupantFilter> water(new cVQMWaterOccupantFilter);
    for (const tCase& test : cases)
    {
        // EXPECT lets the loop go on after a mismatch, and the streamed name tells which row
        // failed.
        EXPECT_EQ(subway->IsOccupantIncluded(test.mpOccupant), test.mbSubway) << test.mName;
        EXPECT_EQ(water->IsOccupantIncluded(test.mpOccupant), test.mbWater) << test.mName;
    }
    EXPECT_TRUE(cVQMSubwayOccupantFilter::IsOccupantSubwayStation(&station));
}

TEST_F(UndergroundViews, TheSubwayViewMakesRoadsSeeThroughUntilItCloses)
{
    const uint32 road = kFlagForNetworkType[cIVQMNetworkManager::kRoad];
    // These three pieces differ only in flags: open is usable, building lacks the usable flag, and
    // node is usable but also a connection node.
    auto open = NewUndergroundViewPiece<cVQMNetworkOccupant>(road | kNetworkFlagUsable);
    auto building = NewUndergroundViewPiece<cVQMNetworkOccupant>(road);
    auto node =
        NewUndergroundViewPiece<cVQMNetworkOccupant>(road | kNetworkFlagConnectionNode | kNetworkFlagUsable);
    auto tube =
        NewUndergroundViewPiece<cVQMSubwayOccupant>(kFlagForNetworkType[cIVQMNetworkManager::kSubway]);
    for (cVQMNetworkOccupant* piece : {open.operator->(), building.operator->(), node.operator->()})
        mUnderground.File(piece->AsOccupant());
    mUnderground.File(tube->AsOccupant());

    cJXAutoRefCount<cIVQMCustomView> view;
    VQMAdoptedSlot(view) = static_cast<cIVQMCustomView*>(ZADID_CreatecVQMSubwayCustomView());
    // The pointer went in through the slot, so this supplies the reference that view gives back
    // when it leaves scope.
    view->AddRef();
    ASSERT_TRUE(view->InitCustomView());
    EXPECT_EQ(CornerAlpha(*open), 64);
    EXPECT_TRUE(building->HasNetworkFlag(kNetworkFlagTranslucent));
    EXPECT_FALSE(node->HasNetworkFlag(kNetworkFlagTranslucent));
    EXPECT_FALSE(tube->HasNetworkFlag(kNetworkFlagTranslucent));

    // Created after the view opened and not filed in mUnderground, so that the insertion message
    // is what tells the view about it.
    auto inserted = NewUndergroundViewPiece<cVQMNetworkOccupant>(road | kNetworkFlagUsable);
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(cIVQMOccupant::kMsgInserted);
    message->SetVoid1(inserted->AsOccupant());
    cJXAutoRefCount<cIHBMessageTarget2> target;
    // An ASSERT, since the next line calls through target and needs the query to have filled it.
    ASSERT_TRUE(view->QueryInterface(cIHBMessageTarget2::kIID, target.AsPPVoidParam()));
    EXPECT_TRUE(target->DoMessage(message));
    // A piece that arrives while the view is open is expected at 128, about half of 255, where one
    // filed beforehand is at 64, about a quarter.
    EXPECT_EQ(CornerAlpha(*inserted), 128);

    ASSERT_TRUE(view->ShutdownCustomView());
    // Closing must undo the effect both on the piece found at opening and on the one that came by
    // message.
    EXPECT_FALSE(open->HasNetworkFlag(kNetworkFlagTranslucent));
    EXPECT_FALSE(inserted->HasNetworkFlag(kNetworkFlagTranslucent));
    // The piece without the usable flag must stay translucent, so closing may not clear the flag
    // from every road.
    EXPECT_TRUE(building->HasNetworkFlag(kNetworkFlagTranslucent));
}
