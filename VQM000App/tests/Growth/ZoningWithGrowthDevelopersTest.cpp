#include "VQM000App/tests/City/TrafficGridRegistry.h"
#include "VQM000App/tests/Growth/GrowthDeveloperWorld.h"
#include "VQMLib/tests/Properties/ListedExemplar.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/ListingResourceManager.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cVQMGrowthDeveloper.h"
#include "VQMSim/tests/Growth/GrowthDemands.h"
#include "VQMSim/tests/Simulator/NullVQMLandValueSimulator.h"
#include "VQMSim/tests/Zoning/SizedLotTemplates.h"
#include "VQMSim/tests/Zoning/ZoningFixture.h"

#include <memory>
#include <utility>
#include <vector>

namespace
{
// Land values are not looked at: growth developers only need the simulator.
class cZoningLandValue : public cUncounted<cNullVQMLandValueSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
};

// The zone developer of the lot world meeting the game's building
// development simulator, which makes its growth developers by class ID from
// developer exemplars, as a new city does.
class ZoningWithGrowthDevelopers : public ZoningWorld
{
protected:
    using Sim = cVQMBuildingDevelopmentSimulator;
    using Dev = cVQMGrowthDeveloper;
    static constexpr uint32 kGroup = 0x5A11;
    static constexpr uint32 kDemandID = 0x1010;

    void SetUp() override
    {
        ZoningWorld::SetUp();
        // Held by the test: the simulator's reference must not free it.
        mResources.AddRef();
        WL::spRM = &mResources;
        WL::spSimulator = &mClock;
        WL::spLandValueSim = &mLandValue;
        WL::spDemandSim = &mDemands;
        WL::spLotConfigurationManager = &mTemplates;
    }
    void TearDown() override
    {
        // As the city does: every component shuts down, dropping what it
        // holds of the others, before any is released.
        if (mpSimulator)
            mpSimulator->Shutdown();
        ZoningWorld::TearDown();
        if (mpSimulator)
            static_cast<cIVQMBuildingDevelopmentSimulator*>(mpSimulator)->Release();
        Sim::StaticShutdown();
        WL::spRM = nullptr;
        WL::spSimulator = nullptr;
        WL::spLandValueSim = nullptr;
        WL::spDemandSim = nullptr;
        WL::spLotConfigurationManager = nullptr;
        WL::spAuraSim = nullptr;
    }

    cKZPropertyHolder& Exemplar(uint32 instance, uint32 exemplarType)
    {
        return ListExemplar(mResources, mExemplars, {cIKZResExemplar::kType, kGroup, instance},
                            Sim::kPropExemplarType, exemplarType);
    }
    // A residential developer of the wealth, whose desirability is its
    // base value everywhere, drawing on the test's demand.
    cKZPropertyHolder& Developer(uint32 type, uint8 wealth, int32 baseValue, uint8 tractSize)
    {
        cKZPropertyHolder& developer = Exemplar(type, Sim::kDeveloperExemplarType);
        cKZPropertyHelp::SetPropertyValue(&developer, Dev::kPropDeveloperType, type);
        cKZPropertyHelp::SetPropertyValue(&developer, Dev::kPropDeveloperKind, uint8(1));
        cKZPropertyHelp::SetPropertyValue(&developer, Dev::kPropPurpose, uint8(1));
        cKZPropertyHelp::SetPropertyValue(&developer, Dev::kPropWealth, wealth);
        cKZPropertyHelp::SetPropertyValue(&developer, Dev::kPropTractSize, tractSize);
        cKZPropertyHelp::SetPropertyValue(&developer, Dev::kPropBaseValue, baseValue);
        cKZPropertyHelp::SetPropertyValue(&developer, Dev::kPropSourceDemand, kDemandID);
        return developer;
    }
    // A template of sx x sz cells whose family holds one residential
    // building of the wealth and capacity.
    cSizedTemplate& Template(uint32 id, uint32 sx, uint32 sz, uint8 wealth, uint32 capacity)
    {
        mTemplates.mTemplates.push_back(std::make_unique<cSizedTemplate>(id, sx, sz, true));
        mTemplates.mTemplates.back()->mWealth = wealth;
        cKZPropertyHolder& building = Exemplar(cSizedTemplate::Type(id), Sim::kBuildingExemplarType);
        cKZPropertyHelp::SetPropertyValue(&building, Sim::kPropPurpose, uint8(1));
        cKZPropertyHelp::SetPropertyValue(&building, Sim::kPropWealth, wealth);
        cKZPropertyHelp::SetPropertyValue(
            &building, Sim::kPropCapacities,
            std::vector<uint32>{Sim::GetDeveloperType_Static(1, wealth), capacity});
        cKZPropertyHelp::SetPropertyValue(&building, Sim::kPropFamilies,
                                          std::vector<uint32>{cSizedTemplate::Family(id)});
        return *mTemplates.mTemplates.back();
    }
    void SetDemand(float value)
    {
        mDemands.SetSupply(kDemandID + kActiveDemandOffset, 0.0f);
        cIVQMDemand* demand = mDemands.GetDemand(kDemandID, kActiveDemandOffset);
        demand->SetDemandValue(value);
        demand->EndOfCycle();
        ASSERT_EQ(demand->QueryActiveDemandValue(), value);
    }
    // The game's simulator starts on the exemplars, and the zone developer
    // takes it.
    void StartGrowth()
    {
        mpSimulator = new Sim();
        mpSimulator->AddRef();
        WL::spBuildingDevelopmentSim = mpSimulator;
        ASSERT_TRUE(mpSimulator->Init());
        mpZones->Shutdown();
        ASSERT_TRUE(mpZones->Init());
        mpZones->SetOptions(false, false, false);
    }

    // Ranks two zoned tracts, (0, 0) with park 100 at stage 2 and (1, 0)
    // with park 50 at stage 1, through a whole map update; desirability is
    // the park value alone.
    void RankTwoParkTracts(cKZPropertyHolder& developer)
    {
        cKZPropertyHelp::SetPropertyValue(&developer, Dev::kPropDesirabilityThreshold, int32(0));
        cKZPropertyHelp::SetPropertyValue(&developer, Dev::kCurveProperties[Dev::kCurvePark],
                                          std::vector<float>{0.0f, 0.0f, 1000.0f, 1000.0f});
        cKZPropertyHelp::SetPropertyValue(&developer, Dev::kPropStageCurveCount, uint8(2));
        cKZPropertyHelp::SetPropertyValue(&developer, Dev::kPropFirstStageCurve,
                                          std::vector<float>{0.0f, 50.0f});
        cKZPropertyHelp::SetPropertyValue(&developer, Dev::kPropFirstStageCurve + 1,
                                          std::vector<float>{0.0f, 50.0f});
        mAura.mpPark->SetTractValue(0, 0, 100);
        mAura.mpPark->SetTractValue(1, 0, 50);
        WL::spAuraSim = &mAura;
        StartGrowth();
        auto* ranked = static_cast<Dev*>(mpSimulator->GetDeveloper(0x1010));
        mZoning.SetZone(VQMRect<int>{0, 0, 1, 0}, 1);
        const VQMCellRegion<int> zoned(VQMRect<int>{0, 0, 1, 0});
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(Dev::kMsgZoneChanged);
        message->SetVoid2(const_cast<VQMCellRegion<int>*>(&zoned));
        ranked->DoMessage(static_cast<cIHBMessage2*>(message));
        ranked->StartMapUpdate();
        for (int step = 0; step < 100 && !ranked->IsMapUpdateFinished(); ++step)
            ranked->DoIdle(1000);
        ASSERT_TRUE(ranked->GrowthAndDeclineListsAreValid());
        ASSERT_EQ(ranked->GetGrowthList().size(), 2u);
        EXPECT_EQ(ranked->GetGrowthList()[0].mStage, 2);
        EXPECT_EQ(ranked->GetGrowthList()[1].mStage, 1);
    }

    static constexpr uint32 kActiveDemandOffset = 0x20000;
    cTrafficGridRegistry mRegistry{Sim::kGrowthDeveloperCLSID};
    cListingResourceManager mResources;
    std::vector<std::unique_ptr<cFakeExemplar>> mExemplars;
    cFakeSimulator mClock;
    cZoningLandValue mLandValue;
    cGrowthDemands mDemands;
    cSizedTemplates mTemplates;
    cGridAura mAura;
    Sim* mpSimulator = nullptr;
};

struct DesirabilityCase
{
    int32 lowWealthBase;
    int32 middleWealthBase;
    std::pair<int, int> size;
};

class ZoningByDesirability : public ZoningWithGrowthDevelopers,
                             public ::testing::WithParamInterface<DesirabilityCase>
{
};

// The developer with the higher desirability at the zoning's centre chooses,
// and only its own wealth's templates and buildings size the lots.
TEST_P(ZoningByDesirability, TheMoreDesirableDevelopersTemplatesSizeTheLots)
{
    Developer(0x1010, 1, GetParam().lowWealthBase, 1);
    Developer(0x1020, 2, GetParam().middleWealthBase, 1);
    Template(1, 1, 2, 1, 4);
    Template(2, 3, 3, 2, 18);
    Template(3, 2, 2, 2, 400);
    StartGrowth();
    ASSERT_NE(mpSimulator->GetDeveloper(0x1010), nullptr);
    ASSERT_NE(mpSimulator->GetDeveloper(0x1020), nullptr);
    EXPECT_EQ(ZonedLotSize(1), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Bases, ZoningByDesirability,
                         ::testing::Values(DesirabilityCase{30, 10, {1, 2}},
                                           DesirabilityCase{10, 30, {3, 3}}));

struct TractSizeCase
{
    uint8 tractSize;
    std::pair<int, int> size;
};

class ZoningByTractSize : public ZoningWithGrowthDevelopers,
                          public ::testing::WithParamInterface<TractSizeCase>
{
};

// A template's capacity counts per tract of the developer's desirability map:
// at demand 50, a 1 x 2 lot of 4 gives 2 per cell tract and 32 per 4 x 4
// tract, a 2 x 2 lot of 20 gives 5 and 80.
TEST_P(ZoningByTractSize, TheTemplateNearestTheDemandPerTractSizesTheLots)
{
    Developer(0x1010, 1, 50, GetParam().tractSize);
    Template(1, 1, 2, 1, 4);
    Template(2, 2, 2, 1, 20);
    SetDemand(50.0f);
    StartGrowth();
    EXPECT_EQ(ZonedLotSize(1), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Tracts, ZoningByTractSize,
                         ::testing::Values(TractSizeCase{1, {2, 2}}, TractSizeCase{4, {1, 2}}));
struct GrowthListCase
{
    int16 centrePark;
    std::pair<int, int> size;
};

class ZoningByGrowthList : public ZoningWithGrowthDevelopers,
                           public ::testing::WithParamInterface<GrowthListCase>
{
};

// The zoning may use templates up to the stage of the last growth-list tract
// more desirable than its centre: a centre between the two tracts allows
// stage 2; one below both ends at the stage-1 tract, one above both allows
// stage 1 only.
TEST_P(ZoningByGrowthList, TheGrowthListLimitsTheTemplatesStage)
{
    Template(1, 1, 2, 1, 8);
    Template(2, 3, 3, 1, 9).mGrowthStage = 2;
    RankTwoParkTracts(Developer(0x1010, 1, 0, 1));
    // The zoning's centre cell.
    mAura.mpPark->SetTractValue(15, 29, GetParam().centrePark);
    EXPECT_EQ(ZonedLotSize(1), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Centres, ZoningByGrowthList,
                         ::testing::Values(GrowthListCase{70, {3, 3}}, GrowthListCase{0, {1, 2}},
                                           GrowthListCase{120, {1, 2}}));
} // namespace
