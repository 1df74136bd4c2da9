// The civic buildings of the generated data folder as a city reads them: the
// schools and hospitals filed, covered and graded by the residents'
// simulator, every placed building's cost and upkeep through the building
// catalogue and the treasury, and the reward's condition through the
// advisors' scripts.
#include "KZLua/cKZLua.h"
#include "Platform/StarterData/Advisors/GameDataAdvisorScreens.h"
#include "Platform/StarterData/Advisors/GameDataAdvisors.h"
#include "Platform/StarterData/Advisors/GameDataRewards.h"
#include "Platform/StarterData/Buildings/GameDataLandmarks.h"
#include "Platform/StarterData/Civic/GameDataCivic.h"
#include "Platform/StarterData/Civic/GameDataEmergency.h"
#include "Platform/StarterData/Civic/GameDataParks.h"
#include "Platform/StarterData/Civic/GameDataSchools.h"
#include "Platform/StarterData/Interface/GameDataBuildingMenuItems.h"
#include "Platform/StarterData/Simulation/GameDataSimulators.h"
#include "Platform/StarterData/tests/AdvisorScriptRun.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQMAdvisors/Advice/cVQMRewardAdvice.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMSim/Aura/cVQMAuraSimulator.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Civic/cVQMCivicBuildingSimulator.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Parks/cVQMParkManager.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cVQMPoliceSimulator.h"
#include "VQMSim/tests/Residents/ResidentsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace Folder = GameDataFolder;
using cCatalogue = cVQMBuildingDevelopmentSimulator;

// Adds the properties of one holder to another that may already have some. The callback captures
// nothing, so the target travels through the untyped argument. It must be cast back to the very
// type it was passed as, cIKZPropertyHolder, or the address could be wrong.
void CopyProperties(const cIKZPropertyHolder& from, cIKZPropertyHolder& to)
{
    from.EnumProperties([](cIKZProperty* property, void* holder)
                        { static_cast<cIKZPropertyHolder*>(holder)->CopyAddProperty(property, false); },
                        &to);
}

// Gives the caller a holder of its own, counted by reference, that no longer depends on the
// exemplar it was filled from.
cJXAutoRefCount<cKZPropertyHolder> CopyOfProperties(const cIKZPropertyHolder& from)
{
    cJXAutoRefCount<cKZPropertyHolder> copy(new cKZPropertyHolder);
    CopyProperties(from, *copy);
    return copy;
}

// The exemplars of a freshly written folder, copied out of it so that they
// outlive the framework that read them.
std::map<uint32, cJXAutoRefCount<cKZPropertyHolder>>
ReadWrittenExemplars(const char* suffix, const std::vector<cHBPersistResourceKey>& keys)
{
    // Keyed by instance alone, so two keys that differ only in type or group would share one
    // entry. The fixture's size check would notice the shortfall.
    std::map<uint32, cJXAutoRefCount<cKZPropertyHolder>> copies;
    cWrittenDataPackage data(suffix, std::vector<const char*>{});
    EXPECT_TRUE(data.IsOpen() && data.OpenAllPackages() && data.ReadExemplars()) << data.Failure();
    for (const cHBPersistResourceKey& key : keys)
    {
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        // A missing exemplar is reported and left out of the map, and the remaining keys are still
        // read.
        if (data.Manager()->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr))
            copies[key.instance] = CopyOfProperties(*exemplar->AsIKZPropertyHolder());
        else
            ADD_FAILURE() << std::hex << "no exemplar " << key.group << ", " << key.instance;
    }
    return copies;
}

// A school or hospital of the folder: its exemplar, the type list the
// residents' simulator files it in, and what the simulator should read.
struct sCivicService
{
    uint32 group;
    uint32 type;
    // Chooses between the school and the hospital side of the simulator throughout the test:
    // lists, query, quotient grids, coverage and grading.
    bool school;
    // An index into the simulator's school lists or hospital lists, depending on the flag above.
    size_t typeList;
    uint32 capacity;
    float radius;
    int64 staffCost;
    // Zero for schools, which run no vehicles; for the clinic and the hospital it is the
    // ambulances' cost.
    int64 vehicleCost;
};

// The two schools are expected in separate lists, 0 and 1, while the clinic and the hospital share
// list 0 of the hospitals.
const sCivicService kCivicServices[] = {
    {Folder::kSchoolExemplarGroup, Folder::kElementarySchoolBuildingType, true, 0,
     Folder::kElementarySchoolCapacity, Folder::kElementarySchoolRadius, Folder::kElementarySchoolUpkeep, 0},
    {Folder::kSchoolExemplarGroup, Folder::kHighSchoolBuildingType, true, 1, Folder::kHighSchoolCapacity,
     Folder::kHighSchoolRadius, Folder::kHighSchoolUpkeep, 0},
    {Folder::kEmergencyBuildingGroup, Folder::kClinicBuildingType, false, 0, Folder::kClinicCapacity,
     Folder::kClinicRadius, Folder::kClinicStaffCost, Folder::kHospitalAmbulanceCost},
    {Folder::kEmergencyBuildingGroup, Folder::kHospitalBuildingType, false, 0, Folder::kHospitalCapacity,
     Folder::kHospitalRadius, Folder::kHospitalStaffCost, Folder::kHospitalAmbulanceCost},
};

// The residents' simulator of a small city with the real treasury, given
// the folder's residents' tuning and its schools and hospitals, each where
// residents live.
class StarterCivicServices : public ResidentsBudgetTest
{
protected:
    // Writing and reading a folder is done once for the suite, and its tests share the copies.
    static void SetUpTestSuite()
    {
        std::vector<cHBPersistResourceKey> keys{
            {cResidential::kTuningType, cResidential::kTuningGroup, cResidential::kTuningInstance}};
        for (const sCivicService& service : kCivicServices)
            keys.push_back({cIKZResExemplar::kType, service.group, service.type});
        sExemplars = ReadWrittenExemplars("-civic-services", keys);
    }
    // Lets go of the copies when the suite ends instead of leaving them to the destruction of
    // statics.
    static void TearDownTestSuite() { sExemplars.clear(); }
    void SetUp() override
    {
        // Four services and one tuning make five. A missing or overwritten exemplar stops the test
        // here, before a lookup with at() could throw.
        ASSERT_EQ(sExemplars.size(), std::size(kCivicServices) + 1);
        // Before the simulator makes its departments, which take their
        // funding from it.
        CopyProperties(*sExemplars.at(cResidential::kTuningInstance), *mTuning.AsIKZPropertyHolder());
        ResidentsBudgetTest::SetUp();
    }
    // The building of the service's exemplar, in the middle of tract (2, 2).
    cResidentsBuilding& Place(const sCivicService& service)
    {
        const cKZPropertyHolder& exemplar = *sExemplars.at(service.type);
        std::vector<uint32> groups;
        EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(&exemplar, cCatalogue::kPropOccupantGroups, groups));
        cResidentsBuilding& building = Building({});
        // The groups are set on the building itself as well as arriving among the properties
        // copied below.
        building.mGroups.insert(groups.begin(), groups.end());
        CopyProperties(exemplar, building.mProperties);
        // Minimum and maximum coincide, so the building is a point. Tracts are 64 wide: tract 2
        // runs from 128 to 192, and 160 is its middle.
        building.mMin[0] = building.mMax[0] = building.mMin[2] = building.mMax[2] = 160.0f;
        mFaces.emplace_back(building, service.type);
        // Announces the building as added; the test announces its removal with false.
        mSimulator->DoBuildingChanged(&mFaces.back(), true);
        return building;
    }

    static std::map<uint32, cJXAutoRefCount<cKZPropertyHolder>> sExemplars;
    // The simulator is handed pointers to these elements. A deque leaves its elements where they
    // are when it grows at the end, whereas a vector could move them and leave the earlier
    // pointers dangling.
    std::deque<cResidentsBuildingOccupant> mFaces;
};
std::map<uint32, cJXAutoRefCount<cKZPropertyHolder>> StarterCivicServices::sExemplars;

// Each is filed as its kind, in its type's list, with its desks or beds,
// its reach and its costs, and once graded it serves the residents around
// it and raises their education or health by more than a month takes away.
TEST_F(StarterCivicServices, EachIsFiledInItsTypeAndRaisesItsQuotientAroundIt)
{
    constexpr uint16 kResidents = 200;
    // The residents live in the tract where Place puts the buildings, so a working building is
    // bound to reach them.
    mSimulator->mpPopulationGrids[0]->SetTractValue(2, 2, kResidents);
    for (const sCivicService& service : kCivicServices)
    {
        SCOPED_TRACE(testing::Message() << std::hex << "building " << service.type);
        cResidentsBuilding& building = Place(service);
        // Runs once the building is placed and before the lists and figures are read.
        mSimulator->BeginCycle();
        const auto& lists = service.school ? mSimulator->mSchoolLists : mSimulator->mHospitalLists;
        // Exactly once: being listed twice would be as wrong as not being listed.
        EXPECT_EQ(std::ranges::count(lists[service.typeList], &building), 1);

        cIVQMResidentialSimulator::tQueryData data;
        ASSERT_TRUE(service.school ? mSimulator->GetSchoolQueryData(&building, data)
                                   : mSimulator->GetHospitalQueryData(&building, data));
        EXPECT_EQ(data.capacity, service.capacity);
        EXPECT_EQ(data.staffMonthlyCost, service.staffCost);
        EXPECT_EQ(data.vehicleMonthlyCost, service.vehicleCost);
        // Full strength over the reach's inner part, less towards its edge.
        float reach = 0.0f, atSeventy = 0.0f;
        // Asks how far from the building the coverage still has 0.7 of its strength. That distance
        // must lie strictly between the building and the edge of its reach.
        ASSERT_TRUE(mSimulator->GetOccupantCoverage(&building, 0.7f, atSeventy, reach));
        EXPECT_EQ(reach, service.radius);
        EXPECT_GT(atSeventy, 0.0f);
        EXPECT_LT(atSeventy, reach);

        auto& quotients = service.school ? mSimulator->mpEQGrids : mSimulator->mpHQGrids;
        // Both schools raise the same grid, as do the clinic and the hospital. Starting again from
        // zero keeps the gain of the one before out of this one's result.
        quotients[0]->SetTractValues(0.0f);
        // The coverage is laid out first, because the grading that follows depends on who is
        // covered.
        mSimulator->UpdateCoverageMaps(service.school);
        mSimulator->GradeBuildings(service.school);
        // Asked a second time, since the number served and the capacity ratio are results of the
        // grading.
        ASSERT_TRUE(service.school ? mSimulator->GetSchoolQueryData(&building, data)
                                   : mSimulator->GetHospitalQueryData(&building, data));
        EXPECT_GT(data.served, 0u);
        EXPECT_LE(data.served, kResidents);
        EXPECT_EQ(data.capacityRatio, 1.0f) << "room for every resident of a small town";
        EXPECT_GT(quotients[0]->GetTractValue(2, 2), 1.0f);
        // Removed before the next service is placed, so that no two share the 200 residents. The
        // last face is the one Place has just added.
        mSimulator->DoBuildingChanged(&mFaces.back(), false);
    }
}

// Every building a menu places, with what placing it costs, its upkeep as
// the treasury reads it for the purpose its simulator asks for, and the
// effect on the land around it that the aura simulator reads.
struct sPlacedCivicBuilding
{
    uint32 group;
    uint32 type;
    int64 cost;
    uint32 department;
    // The treasury is asked for the cost under this purpose, and its answer must name the
    // department above.
    uint32 purpose;
    int64 upkeep;
    // Other items' monthly costs, the ambulances'.
    int64 otherUpkeep;
    // Zero means that no effect is checked for this building; the strength and radius are then
    // unused.
    uint32 effectProperty;
    int32 effectStrength;
    int32 effectRadius;
};

using cFire = cVQMFireProtectionSimulator;
using cPolice = cVQMPoliceSimulator;
using cParks = cVQMParkManager;
using cCivic = cVQMCivicBuildingSimulator;
using cAura = cVQMAuraSimulator;

// The rows are filled by position, so a new field has to go into each of them. The parks, the
// landmark and the reward have an effect on the land, and the rows before them end in zeros.
const sPlacedCivicBuilding kPlacedCivicBuildings[] = {
    {Folder::kCivicExemplarGroup, Folder::kCivicFireStationBuildingType, Folder::kCivicFireStationCost,
     cFire::kDepartmentID, cFire::kPurpose, Folder::kCivicFireStationUpkeep, 0, 0, 0, 0},
    {Folder::kEmergencyBuildingGroup, Folder::kPoliceStationBuildingType, Folder::kPoliceStationCost,
     cPolice::kPoliceDepartmentID, cPolice::kPurpose, Folder::kPoliceStationUpkeep, 0, 0, 0, 0},
    {Folder::kSchoolExemplarGroup, Folder::kElementarySchoolBuildingType, Folder::kElementarySchoolCost,
     cResidential::kEducationDepartments.primary, cResidential::kEducation.staffPurpose,
     Folder::kElementarySchoolUpkeep, 0, 0, 0, 0},
    {Folder::kSchoolExemplarGroup, Folder::kHighSchoolBuildingType, Folder::kHighSchoolCost,
     cResidential::kEducationDepartments.primary, cResidential::kEducation.staffPurpose,
     Folder::kHighSchoolUpkeep, 0, 0, 0, 0},
    {Folder::kEmergencyBuildingGroup, Folder::kClinicBuildingType, Folder::kClinicCost,
     cResidential::kHealthDepartments.primary, cResidential::kHealth.staffPurpose, Folder::kClinicStaffCost,
     Folder::kHospitalAmbulanceCost, 0, 0, 0},
    {Folder::kEmergencyBuildingGroup, Folder::kHospitalBuildingType, Folder::kHospitalCost,
     cResidential::kHealthDepartments.primary, cResidential::kHealth.staffPurpose, Folder::kHospitalStaffCost,
     Folder::kHospitalAmbulanceCost, 0, 0, 0},
    {Folder::kParkExemplarGroup, Folder::kSmallParkBuildingType, Folder::kSmallParkCost,
     cParks::kDepartmentID, cParks::kParkPurpose, Folder::kSmallParkUpkeep, 0, cAura::kPropParkEffect,
     Folder::kSmallParkEffectStrength, Folder::kSmallParkEffectRadius},
    {Folder::kParkExemplarGroup, Folder::kPlazaBuildingType, Folder::kPlazaCost, cParks::kDepartmentID,
     cParks::kParkPurpose, Folder::kPlazaUpkeep, 0, cAura::kPropParkEffect, Folder::kPlazaEffectStrength,
     Folder::kPlazaEffectRadius},
    {Folder::kLandmarkExemplarGroup, Folder::kClockTowerBuildingType, Folder::kClockTowerCost,
     cCivic::kDepartmentID, cCivic::kLandmarkPurpose, Folder::kClockTowerUpkeep, 0,
     cAura::kPropLandmarkEffect, Folder::kClockTowerEffectStrength, Folder::kClockTowerEffectRadius},
    {Folder::kRewardExemplarGroup, Folder::kTownHallBuildingType, Folder::kTownHallCost,
     cCivic::kDepartmentID, cCivic::kLandmarkPurpose, Folder::kTownHallUpkeep, 0, cAura::kPropBuildingEffect,
     Folder::kTownHallAuraStrength, Folder::kTownHallAuraRadius},
};

TEST(GameDataCivicBuildings, EachPlacedBuildingCostsAndIsFundedAsItsSimulatorReadsIt)
{
    const std::set<uint32> civicMenus{
        Folder::kPoliceStationGroup, Folder::kFireStationGroup, Folder::kSchoolGroup, Folder::kHealthGroup,
        Folder::kParkGroup,          Folder::kLandmarkGroup,    Folder::kRewardGroup};
    // Works in both directions: a building in a civic menu must have exactly one row in the table,
    // and one in another menu must have none. A new school in the menu therefore fails here until
    // it gets its row, and a row entered twice fails as well.
    for (const Folder::sBuildingMenuItem& item : Folder::BuildingMenuItems())
        EXPECT_EQ(civicMenus.contains(item.occupantGroup),
                  std::ranges::count(kPlacedCivicBuildings, item.buildingType, &sPlacedCivicBuilding::type) ==
                      1)
            << std::hex << "every building a civic menu lists: " << item.buildingType;
    cWrittenDataPackage data("-civic-costs", std::vector<const char*>{});
    ASSERT_TRUE(data.IsOpen() && data.OpenAllPackages() && data.ReadExemplars()) << data.Failure();
    cFakeMessageServer2 server;
    WL::spRM = data.Manager();
    WL::spMS2 = &server;
    cJXAutoRefCount<cVQMBudgetSimulator> budget(new cVQMBudgetSimulator);
    // Set before the catalogue is made, since the profiles' monthly totals come from the
    // treasury's reading of the exemplars.
    WL::spBudgetSim = budget;
    cCatalogue::StaticInit();
    cJXAutoRefCount<cCatalogue> catalogue(new cCatalogue);
    for (const sPlacedCivicBuilding& building : kPlacedCivicBuildings)
    {
        SCOPED_TRACE(testing::Message() << std::hex << "building " << building.type);
        const cIVQMBuildingOccupant::BuildingProfile& profile = catalogue->GetBuildingProfile(building.type);
        EXPECT_EQ(profile.mExemplarValue64, uint64(building.cost));
        // The total covers the whole building: a clinic with staff at 100 and ambulances at 40
        // must show 140. The query for one purpose further down must then give 100.
        EXPECT_EQ(profile.mMonthlyBudgetTotal, building.upkeep + building.otherUpkeep);
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        ASSERT_TRUE(data.Manager()->GetResource({cIKZResExemplar::kType, building.group, building.type},
                                                cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr));
        cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
        cIVQMBudgetSimulator::BudgetItem item;
        ASSERT_TRUE(budget->GetBudgetItemForPurpose(holder, building.purpose, item));
        EXPECT_EQ(item.departmentID, building.department);
        EXPECT_EQ(item.monthlyCost, building.upkeep);
        EXPECT_EQ(item.lineItemID, 0u) << "the building's type once placed";
        // Starts as false and stays so where the exemplar lacks the property, so the result of the
        // read doesn't matter. The town hall alone must turn it true.
        bool reward = false;
        cKZPropertyHelp::GetPropertyValue(holder, cCivic::kPropConditional, reward);
        EXPECT_EQ(reward, building.type == Folder::kTownHallBuildingType);
        if (building.effectProperty == 0)
            continue;
        std::vector<int32> effect;
        EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, building.effectProperty, effect));
        // Strength first, then radius, and nothing after them.
        EXPECT_EQ(effect, (std::vector<int32>{building.effectStrength, building.effectRadius}));
    }
    // The catalogue goes before the budget it reads through, and a global is cleared before the
    // object it points at is destroyed.
    catalogue = nullptr;
    cCatalogue::StaticShutdown();
    WL::spBudgetSim = nullptr;
    budget = nullptr;
    WL::spMS2 = nullptr;
    WL::spRM = nullptr;
}

// The town hall's reward advice, as the advisors' scripts load it: the city
// planner's, known by the town hall's type, whose condition gives what earns
// the hall until the town has a school and a park.
TEST(GameDataCivicBuildings, TheTownHallIsEarnedOnceTheTownHasASchoolAndAPark)
{
    cWrittenDataPackage written("-civic-reward", Folder::kRewardPackage);
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    uint32 failed = 0;
    const cJXAutoRefCount<cKZLua> lua = LoadAdvisorScripts(written, failed);
    ASSERT_TRUE(lua);
    EXPECT_EQ(failed, 0u);
    // A piece of Lua that walks the loaded advices and keeps the one matching the type, class and
    // advice kind together. If none matches, found stays nil.
    const std::string advice = "local found\n"
                               "for _, advice in ipairs(advices) do\n"
                               "  if advice.guid == " +
                               std::to_string(Folder::kTownHallBuildingType) +
                               " and advice.class_id == " + std::to_string(cVQMRewardAdvice::kCLSID) +
                               " and advice.type == " + std::to_string(Folder::kCityPlanningAdviceType) +
                               " then found = advice end\n"
                               "end\n";
    // The reason, as the script names its text.
    std::string reason = Folder::AdviceTextName(Folder::kTownHallReasonText);
    // The name comes wrapped in one character at each end, which the condition's answer doesn't
    // have. Of a five-character name the middle three remain.
    reason = reason.substr(1, reason.size() - 2);
    // Neither building alone is enough, not even two parks without a school. The empty table also
    // makes the condition cope with counts that were never set.
    const struct
    {
        const char* town;
        std::string answer;
    } cases[] = {
        {"game = {}", reason},
        {"game = { g_num_schools = 1, g_num_parks = 0 }", reason},
        {"game = { g_num_schools = 0, g_num_parks = 2 }", reason},
        {"game = { g_num_schools = 1, g_num_parks = 1 }", "1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.town);
        // Town, search and question go in as one chunk, because found is local and would be gone
        // in a second call. With no matching advice the answer is nil rather than an error.
        ASSERT_EQ(lua->DoString(
                      (std::string(c.town) + "\n" + advice + "answer = found and tostring(found.condition())")
                          .c_str()),
                  0);
        lua->GetGlobal("answer");
        // A nil answer is read as an empty string, so an advice that wasn't found shows up as a
        // failed comparison.
        EXPECT_EQ(std::string(lua->IsString(-1) ? lua->ToString(-1) : ""), c.answer);
        // Takes off the value GetGlobal pushed, so the stack doesn't grow from case to case.
        lua->Pop(1);
    }
    lua->Close();
    // The package and its manager go at the end of this test, so the global must not keep pointing
    // at them.
    WL::spRM = nullptr;
}
} // namespace
