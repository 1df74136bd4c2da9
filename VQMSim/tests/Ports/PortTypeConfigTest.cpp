#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMSim/Ports/cPortTypeConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using Config = cPortTypeConfig;

// Two full stages, a 2 x 3 altitude table, 40 % decay and size 3.
void FillPortType(cKZPropertyHolder& holder)
{
    cKZPropertyHelp::SetPropertyValue(&holder, Config::kPropStageCount, uint32(2));
    cKZPropertyHelp::SetPropertyValue(&holder, Config::kPropLotConfigurations,
                                      std::vector<uint32>{0xA0, 0xA1});
    cKZPropertyHelp::SetPropertyValue(&holder, Config::kPropMonthlyCosts, std::vector<int64>{10, 20});
    cKZPropertyHelp::SetPropertyValue(&holder, Config::kPropTripCapacities, std::vector<uint32>{100, 200});
    cKZPropertyHelp::SetPropertyValue(&holder, Config::kPropUpgradeCosts, std::vector<int64>{0, 500});
    cKZPropertyHelp::SetPropertyValue(&holder, Config::kPropDecayThreshold, 40.0f);
    cKZPropertyHelp::SetPropertyValue(&holder, Config::kPropPortSize, uint8(3));
    cKZPropertyHelp::SetPropertyValue(&holder, Config::kPropAltitudeRows, uint8(2));
    cKZPropertyHelp::SetPropertyValue(&holder, Config::kPropAltitudeColumns, uint8(3));
    cKZPropertyHelp::SetPropertyValue(&holder, Config::kPropAltitudes, std::vector<uint32>{1, 2, 3, 4, 5, 6});
}
} // namespace

TEST(PortTypeConfigTest, MalformedExemplarsLeaveTheTypeWithoutStagesOrTable)
{
    struct Case
    {
        const char* name;
        std::function<void(cKZPropertyHolder&)> spoil;
        bool loads;
        uint32 stages;
        size_t altitudes;
    };
    const Case cases[] = {
        {"whole", [](cKZPropertyHolder&) {}, true, 2, 6},
        {"no stage count", [](cKZPropertyHolder& h) { h.RemoveProperty(Config::kPropStageCount, false); },
         false, 0, 0},
        {"no upgrade costs", [](cKZPropertyHolder& h) { h.RemoveProperty(Config::kPropUpgradeCosts, false); },
         false, 0, 6},
        {"more stages than lots",
         [](cKZPropertyHolder& h)
         { cKZPropertyHelp::SetPropertyValue(&h, Config::kPropStageCount, uint32(3)); },
         false, 0, 6},
        {"huge stage count",
         [](cKZPropertyHolder& h)
         { cKZPropertyHelp::SetPropertyValue(&h, Config::kPropStageCount, uint32(0xFFFFFFFF)); },
         false, 0, 6},
        {"fewer stages than lots",
         [](cKZPropertyHolder& h)
         { cKZPropertyHelp::SetPropertyValue(&h, Config::kPropStageCount, uint32(1)); },
         true, 1, 6},
        {"table short of rows x columns",
         [](cKZPropertyHolder& h) {
             cKZPropertyHelp::SetPropertyValue(&h, Config::kPropAltitudes,
                                               std::vector<uint32>{1, 2, 3, 4, 5});
         },
         true, 2, 0},
        {"no rows",
         [](cKZPropertyHolder& h)
         { cKZPropertyHelp::SetPropertyValue(&h, Config::kPropAltitudeRows, uint8(0)); },
         true, 2, 0},
        {"no columns property",
         [](cKZPropertyHolder& h) { h.RemoveProperty(Config::kPropAltitudeColumns, false); }, true, 2, 0},
    };
    for (const Case& c : cases)
    {
        cKZPropertyHolder holder;
        holder.AddRef();
        FillPortType(holder);
        c.spoil(holder);
        Config type;
        EXPECT_EQ(type.LoadConfiguration(4, &holder), c.loads) << c.name;
        EXPECT_EQ(type.GetIndex(), 4) << c.name;
        EXPECT_EQ(type.GetStageCount(), c.stages) << c.name;
        EXPECT_EQ(type.GetAltitudes().size(), c.altitudes) << c.name;
        EXPECT_EQ(type.StartsWith(0xA0), c.stages > 0) << c.name;
    }
}

TEST(PortTypeConfigTest, AWholeExemplarGivesEveryStageTheDecayTheSizeAndTheTable)
{
    cKZPropertyHolder holder;
    holder.AddRef();
    FillPortType(holder);
    Config type;
    ASSERT_TRUE(type.LoadConfiguration(0, &holder));
    const cPortGrowthRule& second = type.GetRule(1);
    EXPECT_EQ(second.stage, 1);
    EXPECT_EQ(second.lotConfigurationID, 0xA1u);
    EXPECT_EQ(second.monthlyCost, 20);
    EXPECT_EQ(second.tripCapacity, 200u);
    EXPECT_EQ(second.upgradeCost, 500);
    EXPECT_FLOAT_EQ(type.GetDecayThreshold(), 0.4f);
    EXPECT_EQ(type.GetPortSize(), 3);
    EXPECT_EQ(type.GetAltitudeRows(), 2u);
    EXPECT_EQ(type.GetAltitudeColumns(), 3u);
    EXPECT_EQ(type.GetAltitudes(), (std::vector<uint32>{1, 2, 3, 4, 5, 6}));

    Config empty;
    EXPECT_FALSE(empty.LoadConfiguration(1, nullptr));
    EXPECT_EQ(empty.GetPortSize(), Config::kDefaultPortSize);
    EXPECT_FALSE(empty.StartsWith(0));
}
