#include "VQM000App/CityView/QueryTips/cVQMCityQueryTipBuilder.h"
#include "VQM000App/tests/CityView/QueryTipsWorld.h"
#include "VQM000App/tests/Water/SurfaceWaterWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/tests/Simulator/NullVQMPlumbingSimulator.h"

#include <gtest/gtest.h>

namespace
{
using Builder = cVQMCityQueryTipBuilder;

class cBuilderPlumbing : public cUncounted<cNullVQMPlumbingSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetNumPipes() override { return 4; }
};

// Tips of occupants of each type, none of them on a lot.
class QueryTipBuilderTest : public ::testing::Test
{
protected:
    QueryTipBuilderTest()
    {
        mSources.plumbing = &mPlumbing;
        mBuilding.mType = cIVQMOccupant::kTypeBuilding;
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

    tip = Build(&mBuilding, true);
    EXPECT_EQ(tip.background, 0u);
    EXPECT_STREQ(tip.title.ToChar(), "house_01");
}

TEST_F(QueryTipBuilderTest, OccupantsWithoutPropertiesHaveEmptyTips)
{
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
    EXPECT_EQ(tip.meterValue, 0.5f);
}
} // namespace
