/*
 * Runs the real residential, demand, park, commercial and industrial simulators in a city with
 * lots and checks what they make of placed buildings and what they save. The fixtures build on one
 * another: each switches on further real classes before the base SetUp and passes messages on to
 * the simulators it added. Buildings get their properties and groups first, and DeliverPosted then
 * lets the simulators hear of them. After SaveLoadSave the simulators are fetched from City()
 * again.
 */
#include "VQM000App/CityView/Window/cVQMCoverageRadiusEffectHelper.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQM000App/tests/City/PoweredAnimationFixture.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Business/cVQMCommercialSimulator.h"
#include "VQMSim/Business/cVQMIndustrialSimulator.h"
#include "VQMSim/Demand/cVQMDemandSimulator.h"
#include "VQMSim/Parks/cVQMParkManager.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <algorithm>

namespace
{
// The real residential simulator in a city with lots, told of the
// buildings the occupant manager inserts.
class ServedCityTest : public PoweredAnimationTest
{
protected:
    void SetUp() override
    {
        // The flag and the class IDs are set before the base SetUp, so that the city it prepares
        // is made with the real simulators.
        cGroundDirector::sbResidents = true;
        mAlsoReal.insert({cVQMResidentialSimulator::kCLSID, cVQMDemandSimulator::kCLSID});
        PoweredAnimationTest::SetUp();
    }
    void TearDown() override
    {
        // The flag is static and outlives the test object. It is cleared once the base has taken
        // the city down, so that the next fixture does not inherit it.
        PoweredAnimationTest::TearDown();
        cGroundDirector::sbResidents = false;
    }
    void HandToFurtherListeners(cIHBMessage2Standard* message) override
    {
        // The simulator's own subscription list decides what it is handed, so a type missing from
        // that list does not reach it here either.
        if (std::ranges::count(cVQMResidentialSimulator::kSubscribedMessages, message->GetType()) != 0)
            Hand(City()->GetResidentialSimulator(), message);
    }
};

TEST_F(ServedCityTest, APlacedSchoolAndHospitalGetCoverageRingsSizedByTheResidentialSimulator)
{
    auto* residents = dynamic_cast<cVQMResidentialSimulator*>(City()->GetResidentialSimulator());
    ASSERT_NE(residents, nullptr) << "made by class";
    ASSERT_EQ(WL::spResidentialSim, City()->GetResidentialSimulator());
    DeliverPosted();
    ASSERT_NE(MakeLot(kWiredLot), nullptr);
    ASSERT_NE(MakeLot(kDarkLot), nullptr);
    constexpr uint32 kSchoolCapacity = 0x8922041B, kSchoolRadius = 0x691B42B3;
    constexpr uint32 kHospitalCapacity = 0x69220415, kHospitalRadius = 0x091B42A2;
    // School and hospital get different capacities and radii, 1000 with 200 and 500 with 120, so
    // that a mix-up between the two kinds shows in the checks.
    cTickedBuilding* school = Build(kWiredLot, kSchoolCapacity, 1000);
    cKZPropertyHelp::SetPropertyValue(school->AsPropertyHolder(), kSchoolRadius, 200.0f);
    school->AddOccupantGroup(0x1503);
    cTickedBuilding* hospital = Build(kDarkLot, kHospitalCapacity, 500);
    cKZPropertyHelp::SetPropertyValue(hospital->AsPropertyHolder(), kHospitalRadius, 120.0f);
    hospital->AddOccupantGroup(0x1507);
    // The messages about the new buildings are handed out here, after their properties and groups
    // are in place; delivered earlier, they would show the simulator unfinished buildings.
    DeliverPosted();
    ASSERT_EQ(residents->GetSchoolBuildingCount(), 1u);
    // The starting values differ from the expected ones, so the checks pass only if the call
    // writes both.
    float first = -1.0f, radius = 0.0f;
    EXPECT_TRUE(residents->GetOccupantCoverage(school, 0.5f, first, radius));
    EXPECT_EQ(radius, 200.0f);
    EXPECT_EQ(first, 0.0f) << "the flat distance curve stays above every level below 100 %";
    EXPECT_TRUE(residents->GetOccupantCoverage(hospital, 0.5f, first, radius));
    EXPECT_EQ(radius, 120.0f);

    // As the query and placement tools show them: the categories of the
    // building in hand, then a recalculation.
    cTestCounted<cFakeEffectsManager> effects;
    cIVQMEffectsManager* const cityEffects = WL::spEffectsManager;
    // The fake manager replaces the city's for the helper's whole life. The inner block destroys
    // the helper before the old pointer is put back, so its clean-up still meets the manager that
    // made its effects.
    WL::spEffectsManager = &effects;
    {
        cVQMCoverageRadiusEffectHelper helper;
        // The categories are flags joined into one set, so a single recalculation makes both
        // rings.
        helper.SetCategories(helper.GetCategoriesForOccupant(school) |
                             helper.GetCategoriesForOccupant(hospital));
        helper.RecalcCoverage();
        ASSERT_EQ(effects.mMade.size(), 2u);
        EXPECT_EQ(effects.mMade[0]->mName, "PlopMode_Health_Existing");
        // The scale is the ring's diameter: the hospital's radius of 120 gives 240 and the
        // school's 200 gives 400.
        EXPECT_FLOAT_EQ(effects.mMade[0]->mSourceTransform.scale, 2 * 120.0f);
        EXPECT_EQ(effects.mMade[1]->mName, "PlopMode_Education_Existing");
        EXPECT_FLOAT_EQ(effects.mMade[1]->mSourceTransform.scale, 2 * 200.0f);
    }
    WL::spEffectsManager = cityEffects;
}

TEST_F(ServedCityTest, TheResidentialRecordComesBackFromASaveAndReopen)
{
    DeliverPosted();
    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(first.contains({cVQMResidentialSimulator::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(second, first);
    EXPECT_NE(dynamic_cast<cVQMResidentialSimulator*>(City()->GetResidentialSimulator()), nullptr);
}

// The real park manager, commercial and industrial simulators beside the
// residents, taking the occupant messages they listen for.
class BusinessCityTest : public ServedCityTest
{
protected:
    using Parks = cVQMParkManager;
    using Commerce = cVQMCommercialSimulator;
    static constexpr int64 kParkCost = 40;
    static constexpr uint32 kUnreadProperty = 0x7E5A00F1;

    void SetUp() override
    {
        // This adds to the same static flags and class set as the base fixture, so it too has to
        // come before the base SetUp, which adds its own classes and then goes on down the chain.
        cGroundDirector::sbBusiness = true;
        mAlsoReal.insert({Parks::kCLSID, Commerce::kCLSID, cVQMIndustrialSimulator::kCLSID});
        ServedCityTest::SetUp();
    }
    void TearDown() override
    {
        ServedCityTest::TearDown();
        cGroundDirector::sbBusiness = false;
    }
    void HandToFurtherListeners(cIHBMessage2Standard* message) override
    {
        // The residents are served first. The lists are tested one by one, not as alternatives, so
        // a message type found in several of them reaches each of those simulators.
        ServedCityTest::HandToFurtherListeners(message);
        if (std::ranges::count(Parks::kSubscribedMessages, message->GetType()) != 0)
            Hand(City()->GetParkManager(), message);
        if (std::ranges::count(Commerce::kSubscribedMessages, message->GetType()) != 0)
            Hand(City()->GetCommercialSimulator(), message);
    }
    // A park on its own lot, booked on the parks department.
    void BuildPark(const VQMRect<int>& cells)
    {
        // A failed assertion leaves just this helper and the test runs on; the test's own check
        // that ParkLine is not null is what stops it then.
        ASSERT_NE(MakeLot(cells), nullptr);
        // A property no simulator reads: the park takes no power.
        cTickedBuilding* park = Build(cells, kUnreadProperty, 0);
        park->AddOccupantGroup(Parks::kParkGroup);
        cIKZPropertyHolder* properties = park->AsPropertyHolder();
        // Department, purpose and cost are parallel lists with one entry each, which together
        // describe a single budget item: the park costs kParkCost in the parks department.
        cKZPropertyHelp::SetPropertyValue(properties, cVQMBudgetSimulator::kPropItemDepartment,
                                          std::vector<uint32>{Parks::kDepartmentID});
        cKZPropertyHelp::SetPropertyValue(properties, cVQMBudgetSimulator::kPropItemPurpose,
                                          std::vector<uint32>{Parks::kParkPurpose});
        cKZPropertyHelp::SetPropertyValue(properties, cVQMBudgetSimulator::kPropItemCost,
                                          std::vector<int64>{kParkCost});
    }
    cIVQMLineItem* ParkLine()
    {
        // Null comes back both when the department does not exist and when it has no line for the
        // building type, so callers check before they read.
        cIVQMDepartmentBudget* parks =
            City()->GetBudgetSimulator()->GetDepartmentBudget(Parks::kDepartmentID);
        return parks ? parks->GetLineItem(kBuildingType) : nullptr;
    }
};

TEST_F(BusinessCityTest, ParksAndOfficeMapsComeBackFromASaveAndReopenWithIdenticalRecords)
{
    ASSERT_NE(dynamic_cast<Parks*>(City()->GetParkManager()), nullptr) << "made by class";
    ASSERT_NE(dynamic_cast<Commerce*>(City()->GetCommercialSimulator()), nullptr) << "made by class";
    ASSERT_NE(dynamic_cast<cVQMIndustrialSimulator*>(City()->GetIndustrialSimulator()), nullptr);
    DeliverPosted();
    BuildPark(kWiredLot);
    DeliverPosted();
    ASSERT_NE(ParkLine(), nullptr);
    EXPECT_EQ(ParkLine()->GetSecondaryInfoField(), 1);
    EXPECT_EQ(ParkLine()->GetFullExpenses(), kParkCost);
    // The new-day message goes straight to the commercial simulator, which gets three days of work
    // without the city's clock running.
    for (int step = 0; step < 3; ++step)
        Deliver(City()->GetCommercialSimulator(), cVQMSimulator::kMsgNewDay);

    const auto [first, second] = SaveLoadSave();
    for (uint32 saved : {Parks::kCLSID, Commerce::kCLSID, cVQMIndustrialSimulator::kCLSID})
        EXPECT_TRUE(first.contains({saved, 0x299B2D1B, 0})) << std::hex << saved;
    EXPECT_EQ(second, first);
    for (uint32 type : {Commerce::kMediumOfficeType, Commerce::kHighOfficeType})
    {
        const cIVQMSimGrid<uint8>* map = City()->GetCommercialSimulator()->GetProximityMap(type);
        ASSERT_NE(map, nullptr) << std::hex << type;
        EXPECT_EQ(map->GetTractCountX(), City()->CellCountX());
        // With no office to measure from, the cell holds 255, the largest value a uint8 can take.
        EXPECT_EQ(map->GetTractValue(0, 0), 255) << "no office anywhere";
    }
    // The reopened city's park manager knows the park: unfunded, its lot
    // runs down.
    ForgetPostsOfClosedCity();
    DeliverPosted();
    City()
        ->GetBudgetSimulator()
        ->GetDepartmentBudget(Parks::kDepartmentID)
        ->SetFundingPercentage(VQMPercentage(0.0f), 0);
    // The funding has to be zero before the month begins, since this one message is what lets the
    // park manager act on it. A single unfunded month takes the lot to the first distressed
    // condition.
    Deliver(City()->GetParkManager(), cVQMSimulator::kMsgNewMonth);
    // The lot is looked up by its cell, because pointers from before the reopen belong to the
    // closed city.
    cIVQMLot* lot = City()->GetLotManager()->GetLot(kWiredLot.x1, kWiredLot.z1, false);
    ASSERT_NE(lot, nullptr);
    EXPECT_EQ(lot->GetCondition(), cIVQMLot::kDistressed1);
}
} // namespace
