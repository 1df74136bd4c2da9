/*
 * Tests how the tip builder turns an occupant into a title, a text, a background and a meter
 * value, depending on the occupant's type and on whether the debug query asks. The fixture holds
 * the sources and makes a new builder for each tip, so a test can add a source, such as the
 * traffic routes, just before it builds.
 */
#include "VQM000App/CityView/QueryTips/cVQMCityQueryTipBuilder.h"
#include "VQM000App/tests/CityView/QueryRoutesWorld.h"
#include "VQM000App/tests/CityView/QueryTipsWorld.h"
#include "VQM000App/tests/Water/SurfaceWaterWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMSim/tests/Simulator/NullVQMPlumbingSimulator.h"

#include <gtest/gtest.h>

namespace
{
using Builder = cVQMCityQueryTipBuilder;

// Overrides the total alone; the distressed count comes from the base and is 0 in the expected
// text.
class cBuilderPlumbing : public cUncounted<cNullVQMPlumbingSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetNumPipes() override { return 4; }
};

// A building with a name and a profile, without occupant groups.
class cNamedBuilding : public cQueryTipsOccupant, public cNullVQMBuildingOccupant
{
public:
    cNamedBuilding()
    {
        mType = kTypeBuilding;
        mName.FromChar("Town Hall");
        mProfile.mCapacity = 40;
        mProfile.mWealth = 2;
    }
    // Answers for the building interface alone and leaves out untouched otherwise. The cast
    // matters: that interface belongs to the second base class, whose address differs from that of
    // the object's first base, so storing plain this would hand out a wrong pointer.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMBuildingOccupant::kIID)
            return false;
        *out = static_cast<cIVQMBuildingOccupant*>(this);
        return true;
    }
    // The count is fixed because tests keep the building on the stack, where a Release must not
    // delete it.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool GetName(cJXString& name) override
    {
        name = mName;
        return true;
    }
};

// Tips of occupants of each type, none of them on a lot.
class QueryTipBuilderTest : public ::testing::Test
{
protected:
    QueryTipBuilderTest()
    {
        mSources.plumbing = &mPlumbing;
        mBuilding.mType = cIVQMOccupant::kTypeBuilding;
        // Property 0x20 supplies the title "house_01" that the debug tip is expected to show.
        cKZPropertyHelp::SetPropertyValue(&mBuilding.mProperties, 0x20, cJXString("house_01"));
        cKZPropertyHelp::SetPropertyValue(&mBuilding.mProperties,
                                          cVQMQueryBuildingTip::kOccupantGroupsProperty,
                                          std::vector<uint32>{0x1501, 0x1000});
    }
    Builder::Tip Build(cIVQMOccupant* occupant, bool debug)
    {
        Builder::Tip tip;
        Builder(mSources).BuildTip(occupant, debug, tip);
        return tip;
    }

    cBuilderPlumbing mPlumbing;
    cQueryTipsOccupant mBuilding;
    Builder::Sources mSources;
};

TEST_F(QueryTipBuilderTest, BuildingsHaveABackgroundUnlessTheDebugQueryListsTheirFigures)
{
    Builder::Tip tip = Build(&mBuilding, false);
    EXPECT_EQ(tip.background, 0x14416208u);
    EXPECT_STREQ(tip.title.ToChar(), ""); // a stand-in has no building name

    // The debug query swaps the background for the figures, so the same building now has
    // background 0.
    tip = Build(&mBuilding, true);
    EXPECT_EQ(tip.background, 0u);
    EXPECT_STREQ(tip.title.ToChar(), "house_01");
}

TEST_F(QueryTipBuilderTest, ABuildingWithoutGroupsIsNamedWithoutABackground)
{
    cNamedBuilding building;
    Builder::Tip tip = Build(&building, false);
    EXPECT_STREQ(tip.title.ToChar(), "Town Hall");
    EXPECT_EQ(tip.background, 0u);
    // Wealth is written as one dollar sign per level, so the profile's wealth of 2 gives "$$".
    tip = Build(&building, true);
    EXPECT_STREQ(tip.text.ToChar(), "Capacity: 40\nWealth $$\n");
}

TEST_F(QueryTipBuilderTest, OccupantsWithoutPropertiesHaveEmptyTips)
{
    // A plain fake occupant, without the property holder that cQueryTipsOccupant adds. The builder
    // has to cope with that for three types, with and without the debug query.
    cUncounted<cFakeOccupant> bare;
    for (uint32 type : {cIVQMOccupant::kTypeBuilding, cIVQMOccupant::kTypeProp, cIVQMOccupant::kTypeFlora})
        for (bool debug : {false, true})
        {
            bare.mType = type;
            const Builder::Tip tip = Build(&bare, debug);
            EXPECT_STREQ(tip.title.ToChar(), "");
            EXPECT_EQ(tip.background, 0u);
        }
}

TEST_F(QueryTipBuilderTest, OtherOccupantsHaveTheirSummaries)
{
    cWaterTestPiece pipe(0, 0, 1u << cIVQMNetworkManager::kPipe);
    EXPECT_STREQ(Build(&pipe, true).text.ToChar(), "Distressed Pipes: 0 / 4\n");
    EXPECT_STREQ(Build(&pipe, false).text.ToChar(), "");

    cQueryTipsOccupant prop;
    prop.mType = cIVQMOccupant::kTypeProp;
    cKZPropertyHelp::SetPropertyValue(&prop.mProperties, 0x20, cJXString("bench"));
    const Builder::Tip tip = Build(&prop, false);
    EXPECT_STREQ(tip.title.ToChar(), "bench");
    EXPECT_EQ(tip.background, 0u);
    // A prop has nothing to measure, and its tip's meter value is 0.5.
    EXPECT_EQ(tip.meterValue, 0.5f);
}

TEST_F(QueryTipBuilderTest, TrafficTipsCountTheTrafficOfPiecesAndOfBuildingsOnLots)
{
    cQueryRoutesSetting routes;
    // The key names cell (3, 4), so the road piece below is placed on that cell to be found.
    routes.mTraffic.mDensities[{3, 4, 1, true}].mTotal = 7;
    mSources.routes = routes.Sources();
    cWaterTestPiece road(3, 4, 1u << cIVQMNetworkManager::kRoad);
    road.mType = cIVQMOccupant::kTypeNetwork;
    road.mPieceCellX = 3;
    road.mPieceCellZ = 4;
    Builder::Tip tip;
    Builder(mSources).BuildTrafficTip(&road, true, tip);
    EXPECT_STREQ(tip.text.ToChar(), ": 7") << "cars in the second routes' plane";

    // Emptied first, so that the ": 7" of the road cannot pass for the building's result.
    tip = {};
    Builder(mSources).BuildTrafficTip(&mBuilding, true, tip);
    EXPECT_EQ(tip.background, 0u) << "a building on no lot";
    EXPECT_STREQ(tip.text.ToChar(), "");
}
} // namespace
