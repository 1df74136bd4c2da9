/*
 * Tests the titles and texts that query tips give to network pieces, props, flora and land. The
 * occupant summaries are static calls that take the occupant directly, while the terrain summary
 * is an object built on a terrain and a lot manager. Titles chosen by network or zone type are
 * compared as resource IDs, where 0 means no text; the other results are compared as strings.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryOccupantSummaries.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryTerrainSummary.h"
#include "VQM000App/tests/CityView/QueryTipsWorld.h"
#include "VQM000App/tests/Water/SurfaceWaterWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMSim/tests/Simulator/NullVQMPlumbingSimulator.h"

#include <gtest/gtest.h>

namespace
{
using Summaries = cVQMQueryOccupantSummaries;
using Network = cIVQMNetworkManager;

// Turns a network type into its flag, so that a piece carrying several networks is the OR of their
// bits.
constexpr uint32 Bit(Network::eNetworkType type)
{
    return 1u << type;
}

TEST(QueryOccupantSummariesTest, NetworkPiecesAreTitledByTheirMostParticularType)
{
    struct Case
    {
        uint32 flags;
        uint32 title;
    };
    // A road alone has its own title, but a highway or ground highway bit on the same piece wins
    // over it. A power line has no title and yields 0.
    const Case cases[] = {
        {Bit(Network::kRoad) | Bit(Network::kHighway), 0xAA5589FB},
        {Bit(Network::kRoad), 0x6A5589D4},
        {Bit(Network::kRoad) | Bit(Network::kGroundHighway), 0x2BE09C9E},
        {Bit(Network::kPipe), 0x0A558A0A},
        {Bit(Network::kAvenue), 0x8B8C5CD0},
        {Bit(Network::kPowerLine), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        cWaterTestPiece piece(0, 0, c.flags);
        EXPECT_EQ(Summaries::NetworkTitle(&piece), c.title);
    }
}

class cSummaryPlumbing : public cUncounted<cNullVQMPlumbingSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetNumPipes() override { return 12; }
    uint32 GetNumDistressedPipes() override { return 3; }
};

TEST(QueryOccupantSummariesTest, APipeUnderTheDebugQueryCountsTheCitysPipes)
{
    cSummaryPlumbing plumbing;
    cWaterTestPiece pipe(0, 0, Bit(Network::kPipe));
    cWaterTestPiece powerLine(0, 0, Bit(Network::kPowerLine));
    struct Case
    {
        cIVQMOccupant* occupant;
        bool debug;
        const char* text;
    };
    // The count needs both the debug query and a pipe; taking away either one leaves the text
    // empty. Distressed pipes come first, then the total.
    const Case cases[] = {
        {&pipe, true, "Distressed Pipes: 3 / 12\n"},
        {&pipe, false, ""},
        {&powerLine, true, ""},
    };
    for (const Case& c : cases)
    {
        cJXString title;
        cJXString text;
        Summaries::GetNetworkOccupantSummaryInfo(c.occupant, c.debug, &plumbing, title, text);
        EXPECT_STREQ(text.ToChar(), c.text);
    }
}

TEST(QueryOccupantSummariesTest, PropsAreTitledByTheirOwnNameElseTheirExemplars)
{
    cQueryTipsOccupant prop;
    cJXString title;
    // With just the exemplar name set, that name is the title. Once the prop has a name of its own
    // as well, "Old Oak" wins over "tree_a".
    cKZPropertyHelp::SetPropertyValue(&prop.mProperties, Summaries::kExemplarNameProperty,
                                      cJXString("tree_a"));
    Summaries::GetFloraOccupantSummaryInfo(&prop, title);
    EXPECT_STREQ(title.ToChar(), "tree_a");
    cKZPropertyHelp::SetPropertyValue(&prop.mProperties, Summaries::kPropNameProperty, cJXString("Old Oak"));
    Summaries::GetPropOccupantSummaryInfo(&prop, title);
    EXPECT_STREQ(title.ToChar(), "Old Oak");
}

class cSummaryTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    bool CellHasWater(uint32 x, uint32 z) const override { return x == 6 && z == 2; }
};

class cSummaryLots : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int, int, bool) override { return mpLot; }
    cIVQMLot* mpLot = nullptr;
};

TEST(QueryTerrainSummaryTest, ZoneTypesTitleOrTextTheLand)
{
    using Terrain = cVQMQueryTerrainSummary;
    struct Case
    {
        int32 zone;
        uint32 title;
        uint32 text;
    };
    // Zones 0 and 15 have a title of their own and no text. Zones 1 and 14 share kLandTitle and
    // differ in their text, and 16 falls back to kLandTitle without one.
    const Case cases[] = {
        {0, 0xAA5BBDE4, 0},  {1, Terrain::kLandTitle, 0x0A5BBDEF}, {14, Terrain::kLandTitle, 0x2A5BBE80},
        {15, 0x2A5BBE85, 0}, {16, Terrain::kLandTitle, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(Terrain::TextsOfZone(c.zone).title, c.title);
        EXPECT_EQ(Terrain::TextsOfZone(c.zone).text, c.text);
    }
}

TEST(QueryTerrainSummaryTest, WaterShowsNothingEvenOverALot)
{
    cSummaryTerrain terrain;
    cSummaryLots lots;
    cQueryTipsLot lot;
    lots.mpLot = &lot;
    cVQMQueryTerrainSummary::Sources sources;
    sources.terrain = &terrain;
    sources.lots = &lots;
    const cVQMQueryTerrainSummary summary(sources);
    cJXString title("untouched");
    cJXString text;
    // Cells are 16 units wide, so x 100 and z 37.9 fall in cell (6, 2), the one with water. The
    // middle number is the height and plays no part in finding the cell.
    const float water[3] = {100.0f, 20.5f, 37.9f};
    EXPECT_FALSE(summary.GetTerrainSummaryInfo(water, title, text));
    EXPECT_STREQ(title.ToChar(), "untouched");
    // An x of 120 falls in cell 7, which is dry, so the same sources now give a summary.
    const float land[3] = {120.0f, 0.0f, 37.9f};
    EXPECT_TRUE(summary.GetTerrainSummaryInfo(land, title, text));
}
} // namespace
