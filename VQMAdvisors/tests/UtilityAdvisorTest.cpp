/*
 * Runs the utility advisor in a prepared department world and checks its advices on neighbour
 * deals, its reaction to new occupants and the figures it publishes. The fixture starts the
 * advisor with two advices; Report delivers the status of a deal, and NextDay then lets a day pass
 * before the test looks at the result. Deals are local to a test while advices and messages hold
 * on to them, so a test that reports a deal ends with LetGoOfDeals.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Departments/cVQMAdviceNeghborDeal.h"
#include "VQMAdvisors/Departments/cVQMAdvisorUtility.h"
#include "VQMAdvisors/tests/DepartmentWorld.h"
#include "VQMAdvisors/tests/RecordBytes.h"
#include "VQMLib/tests/Utility/FakeNeighborDeal.h"
#include "VQMLib/tests/Utility/FakeNeighborsSimulator.h"
#include "VQMLib/tests/Utility/TestRegionalCity.h"
#include "VQMSim/tests/Landfill/NullVQMLandfillDeveloper.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"

#include <filesystem>
#include <unistd.h>

namespace
{
// The same number as nd_type in the deal advice below, so that a deal of this type matches it.
constexpr uint32 kBuyWater = 0x4773FFE2;
constexpr uint32 kStatusEvent3 = 0x3A383059;

// Serves in two roles: as the partner of a deal, whose name replaces a token, and as the region's
// city, which records the advisor's name it is given.
class cNamedRegionalCity : public cTestRegionalCity
{
public:
    void GetCityName(cIHBString& out) override { out.FromChar("Eastport"); }
    void SetUtilityAdvisorName(const cIHBString& name) override { mAdvisorName = name.ToChar(); }

    std::string mAdvisorName;
};

// A landfill with 500 of 500 used, so the room left is 500 - 500 = 0 while the capacity is not.
class cFullLandfill : public cUncounted<cNullVQMLandfillDeveloper>
{
public:
    void GetLandfillUsage(uint32& used, uint32& capacity) override { used = capacity = 500; }
};

// One neighbour-deal advice for buying water and one plain advice, both on
// the deal event of status 3.
const char* const kDealAdvices =
    "{ type = 1, guid = 0x201, class_id = 0x6A3848DB, event = 0x3A383059, nd_type = 0x4773FFE2,"
    " title = 'Deal', trigger = '1', timeout = 30 },"
    " { type = 1, guid = 0x202, class_id = 0x8A09F5F4, event = 0x7E5A0002, title = 'Plain', trigger = '1',"
    " timeout = 30 }";
} // namespace

// The advices keep the order of the text above: index 0 is the deal advice and index 1 the plain
// one. A copy made for a further deal follows at index 2.
class UtilityAdvisorTest : public DepartmentWorld
{
protected:
    void SetUp() override
    {
        DepartmentWorld::SetUp();
        mAdvisor = Start<cVQMAdvisorUtility>(kDealAdvices);
        ASSERT_NE(mAdvisor, nullptr);
    }
    // Clears the two pointers that the last test sets, so that they do not carry over into another
    // test.
    void TearDown() override
    {
        DepartmentWorld::TearDown();
        WL::spNeighborsSim = nullptr;
        WL::spLandfillDeveloper = nullptr;
    }
    void Report(cFakeNeighborDeal& deal, uint64 status)
    {
        // The cast sends the deal by its interface, the same pointer that the tests later compare
        // with the result of DealOf.
        DeliverTo(mAdvisor, cVQMAdvisorUtility::kMsgDealStatus, nullptr,
                  static_cast<cIVQMNeighborDeal*>(&deal), status);
    }
    void NextDay()
    {
        // The day is raised before it is used, so the first call goes to kFirstDay + 1 and each
        // further call to a new day. The date must be set before the tick that acts on it.
        SetDay(kFirstDay + ++mDay);
        Tick();
    }
    // The advices and the messages about them hold the test's deals.
    void LetGoOfDeals()
    {
        // The system goes first, with its advices, and then the three message lists. After this
        // mSystem is null, so it has to be the last step of a test.
        mSystem->Shutdown();
        mSystem = nullptr;
        mServer.mPosted.clear();
        mServer.mSent.clear();
        mServer.mPostedToTargets.clear();
    }
    cIVQMAdvice* Advice(size_t index) const { return mAdvisor->GetAdviceInfos()[index].advice; }
    bool Active(size_t index) const { return Advice(index)->CheckFlags(cIVQMAdvice::kAdviceFlagActive); }
    cIHBUnknown* DealOf(size_t index) const
    {
        // An advice has no subject until an event has given it one, and then the result is null.
        cIVQMAdviceSubject* subject = Advice(index)->GetEventSubject();
        return subject ? subject->GetObjectA() : nullptr;
    }

    cVQMAdvisorUtility* mAdvisor = nullptr;
    uint32 mDay = 0;
};

TEST_F(UtilityAdvisorTest, PolesAndBuildingsMarkTheOccupantFiguresStaleButPropsDoNot)
{
    // Drops what the start of the advisor posted, so that the counts below come from the occupants
    // alone.
    mServer.mPostedToTargets.clear();
    cAdvisedBuilding prop(cIVQMOccupant::kTypeProp);
    DeliverTo(mAdvisor, cVQMAdvisorBase::kMsgOccupantInserted, static_cast<cIVQMOccupant*>(&prop));
    EXPECT_EQ(DeliverSelfUpdates(mAdvisor), 0u);
    for (const uint32 type : {cIVQMOccupant::kTypeNetwork, cIVQMOccupant::kTypeBuilding})
    {
        cAdvisedBuilding occupant(type);
        DeliverTo(mAdvisor, cVQMAdvisorBase::kMsgOccupantInserted, static_cast<cIVQMOccupant*>(&occupant));
        // Each delivery uses up the update it counts, so the second type must cause a new one to
        // reach 1 again.
        EXPECT_EQ(DeliverSelfUpdates(mAdvisor), 1u) << std::hex << type;
    }
}

TEST_F(UtilityAdvisorTest, EachDealGetsItsOwnAdviceAndAFurtherDealACopy)
{
    cFakeNeighborDeal first(kBuyWater, 10, nullptr), second(kBuyWater, 20, nullptr);
    for (const uint64 status : {1, 2, 7})
        Report(first, status);
    NextDay();
    EXPECT_FALSE(Active(0)) << "statuses 1, 2 and 7 raise no event";

    // Both deals raise the same event. The first takes the advice at index 0, and the second,
    // finding it in use, gets a copy.
    Report(first, 3);
    Report(second, 3);
    NextDay();
    ASSERT_EQ(mAdvisor->GetAdviceInfos().size(), 3u);
    EXPECT_TRUE(Active(0));
    EXPECT_EQ(DealOf(0), static_cast<cIVQMNeighborDeal*>(&first));
    EXPECT_FALSE(Active(1)) << "the plain advice is on another event";
    EXPECT_TRUE(Active(2));
    EXPECT_EQ(DealOf(2), static_cast<cIVQMNeighborDeal*>(&second));
    // The copy must be of the deal class and keep the deal type, or it would not suit a later deal
    // of that type.
    auto* copy = dynamic_cast<cVQMAdviceNeghborDeal*>(Advice(2));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetDealType(), int32(kBuyWater));

    // The flag is cleared by hand, so finding it set again shows that the repeated report has
    // marked the text.
    Advice(0)->SetFlags(cIVQMAdvice::kAdviceFlagTextStale, false);
    Report(first, 3);
    NextDay();
    EXPECT_EQ(mAdvisor->GetAdviceInfos().size(), 3u) << "a report on the same deal makes no copy";
    EXPECT_TRUE(Advice(0)->CheckFlags(cIVQMAdvice::kAdviceFlagTextStale));
    EXPECT_EQ(DealOf(0), static_cast<cIVQMNeighborDeal*>(&first));
    LetGoOfDeals();
}

TEST_F(UtilityAdvisorTest, TheDealTokensSpeakOfTheDealOfADealAdviceOnly)
{
    cJXAutoRefCount<cNamedRegionalCity> neighbour(new cNamedRegionalCity);
    cFakeNeighborDeal deal(kBuyWater, 10, neighbour);
    Report(deal, 3);
    NextDay();
    cJXString city, token;
    // The plain advice comes first, so the city's name can come only from the second pass.
    for (cIVQMAdvice* context : {Advice(1), Advice(0)})
    {
        // The token function takes its deal from the advice on top of the context, so each push
        // needs its pop before the next case.
        mSystem->PushContextAdvice(context);
        token.FromChar("ND_CITY");
        const bool replaced = gNeighborDealAdviceDetokenizerFunction(token, city, mSystem.operator->());
        mSystem->PopContextAdvice();
        EXPECT_EQ(replaced, context == Advice(0));
    }
    EXPECT_STREQ(city.ToChar(), "Eastport");
    token.FromChar("nd_other");
    mSystem->PushContextAdvice(Advice(0));
    EXPECT_FALSE(gNeighborDealAdviceDetokenizerFunction(token, city, mSystem.operator->()));
    mSystem->PopContextAdvice();
    LetGoOfDeals();
}

TEST_F(UtilityAdvisorTest, TheRegionalCityLearnsTheAdvisorsNameWhenThereIsOne)
{
    cJXAutoRefCount<cNamedRegionalCity> region(new cNamedRegionalCity);
    mApp.mpRegionalCity = region;
    // The advisor was first started in SetUp, before there was a regional city, so it has to start
    // again to pass its name on.
    mAdvisor->Shutdown();
    ASSERT_TRUE(mAdvisor->Init(1));
    EXPECT_EQ(region->mAdvisorName, "Wes");
    // The city belongs to this test, so the pointer to it is cleared before the test's reference
    // ends.
    mApp.mpRegionalCity = nullptr;
}

TEST_F(UtilityAdvisorTest, ADealAdviceRecordIsReadOnlyInItsOwnVersion)
{
    auto* advice = dynamic_cast<cVQMAdviceNeghborDeal*>(Advice(0));
    ASSERT_NE(advice, nullptr);
    EXPECT_EQ(advice->GetDealType(), int32(kBuyWater));
    const cHBPersistResourceKey key{cVQMAdviceNeghborDeal::kCLSID, 0, 1};
    // The process ID in the name keeps test runs going on at the same time from sharing one file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("qm-deal-advice-" + std::to_string(::getpid()))).string();
    SaveRecordPackage(*advice, key, path);
    cJXAutoRefCount<cVQMAdviceNeghborDeal> copy(new cVQMAdviceNeghborDeal);
    EXPECT_TRUE(LoadRecordPackage(*copy, key, path, false)) << "the advice has no subject to save";
    std::filesystem::remove(path);
    EXPECT_EQ(copy->GetDealType(), int32(kBuyWater));
    EXPECT_EQ(copy->GetGUID(), 0x201);
    for (const uint8 version : {1, 3})
    {
        cVQMAdviceNeghborDeal refused;
        EXPECT_FALSE(Load(refused, {version, 0, 1, 0, 0, 0})) << int(version);
        // The type stays at 0, so a refused record leaves no deal type behind.
        EXPECT_EQ(refused.GetDealType(), 0);
    }
}

TEST_F(UtilityAdvisorTest, ACityWithoutNeighboursPlantsOrRoomPublishesItsDefaults)
{
    cFakeNeighborsSimulator neighbours;
    cFullLandfill landfill;
    WL::spNeighborsSim = &neighbours;
    WL::spLandfillDeveloper = &landfill;
    // The message makes the advisor publish its figures, so both fakes must be in place before it.
    DeliverTo(mAdvisor, cVQMAdvisorBase::kMsgPostCityInit);
    for (const char* name :
         {"g_nd_connection_present_water", "g_nd_connection_present_power", "g_nd_connection_present_garbage",
          "g_nd_can_buy_water", "g_nd_can_buy_power", "g_nd_can_export_garbage", "g_nd_can_sell_water",
          "g_nd_can_sell_power", "g_nd_can_import_garbage"})
        EXPECT_EQ(Game(name), "0") << name;
    // Without plants the funding is given as 100 and the age as 0, and neither has a building as
    // its subject.
    EXPECT_EQ(Game("l_power_plant_funding_pl"), "100");
    EXPECT_EQ(Subject("l_power_plant_funding_pl"), nullptr);
    EXPECT_EQ(Game("l_power_plant_age_h"), "0");
    EXPECT_EQ(Subject("l_power_plant_age_h"), nullptr);
    EXPECT_EQ(Game("g_landfill_capacity"), "500");
    EXPECT_EQ(Game("g_available_landfill_capacity"), "0");
    EXPECT_EQ(Game("g_power_imported"), "0") << "no regional city";
}
