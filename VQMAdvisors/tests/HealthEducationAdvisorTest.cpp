/*
 * Checks the health and education figures of an advisor that draws on a fake residential
 * simulator. The simulator hands out the buildings a test registers with Add, filtered by occupant
 * group, along with a grade for each. The advisor is started in SetUp, so the tests only send
 * messages and then read the script table, the subjects published beside the values, and the
 * reference counts of the buildings.
 */
#include "VQMAdvisors/Departments/cVQMAdvisorHQ.h"
#include "VQMAdvisors/tests/DepartmentWorld.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"

#include <algorithm>
#include <limits>
#include <map>

namespace
{
// Schools and hospitals by their occupant groups, each with a grade.
class cGradedServices : public cUncounted<cNullVQMResidentialSimulator>
{
public:
    // Null groups select every building; otherwise one matching group is enough. Each entry is
    // given a reference that the caller has to release, which the reference counts checked at the
    // end of the school test rely on.
    void GetSchoolBuildings(ilist<cIVQMOccupant*>& buildings, const std::vector<uint32>* groups) override
    {
        for (cAdvisedBuilding* building : mBuildings)
            if (!groups || std::any_of(groups->begin(), groups->end(),
                                       [building](uint32 group) { return building->IsOccupantGroup(group); }))
            {
                building->AddRef();
                buildings.push_back(building);
            }
    }
    // Schools and hospitals share one list, so only the groups asked for keep them apart.
    void GetHospitalBuildings(ilist<cIVQMOccupant*>& buildings, const std::vector<uint32>* groups) override
    {
        GetSchoolBuildings(buildings, groups);
    }
    bool GetSchoolQueryData(cIVQMOccupant* building, tQueryData& data) override
    {
        data.capacityRatio = mGrades[building];
        return true;
    }
    bool GetHospitalQueryData(cIVQMOccupant* building, tQueryData& data) override
    {
        return GetSchoolQueryData(building, data);
    }
    void GetOccupantFundingPercentages(cIVQMOccupant*, VQMPercentage& staff, VQMPercentage& vehicle,
                                       bool) override
    {
        staff = vehicle = VQMPercentage(1.0f);
    }

    std::vector<cAdvisedBuilding*> mBuildings;
    std::map<cIVQMOccupant*, float> mGrades;
};
} // namespace

class HealthEducationAdvisorTest : public DepartmentWorld
{
protected:
    // The simulator is in place before the advisor starts. A failed assertion here keeps the test
    // body from running with a null mAdvisor.
    void SetUp() override
    {
        DepartmentWorld::SetUp();
        WL::spResidentialSim = &mServices;
        mAdvisor = Start<cVQMAdvisorHQ>();
        ASSERT_NE(mAdvisor, nullptr);
    }
    void TearDown() override
    {
        DepartmentWorld::TearDown();
        WL::spResidentialSim = nullptr;
    }
    cAdvisedBuilding& Add(cAdvisedBuilding& building, uint32 group, float grade)
    {
        building.AddOccupantGroup(group);
        mServices.mBuildings.push_back(&building);
        mServices.mGrades[&building] = grade;
        return building;
    }

    cGradedServices mServices;
    cVQMAdvisorHQ* mAdvisor = nullptr;
};

TEST_F(HealthEducationAdvisorTest, ACityWithoutHospitalsPublishesItsStartingValuesWithoutSubjects)
{
    DeliverTo(mAdvisor, cVQMAdvisorBase::kMsgPostCityInit);
    EXPECT_EQ(Game("g_num_hospitals"), "0");
    EXPECT_EQ(Game("g_num_clinics"), "0");
    EXPECT_EQ(Game("ga_health_grade"), "0");
    // With no hospital to replace them, the starting values go out as they are: infinity and the
    // largest float, not 0.
    EXPECT_EQ(Number("l_hospital_funding_l"), std::numeric_limits<double>::infinity());
    EXPECT_FLOAT_EQ(float(Number("l_hospital_grade_l")), std::numeric_limits<float>::max());
    EXPECT_EQ(Subject("l_hospital_funding_l"), nullptr);
    EXPECT_EQ(Subject("l_hospital_grade_l"), nullptr);
    EXPECT_EQ(Game("g_health_coverage_p"), "0") << "no people, no division by zero";
}

TEST_F(HealthEducationAdvisorTest, OfEquallyGradedSchoolsTheLaterIsTheSubjectAndMuseumsAreEducational)
{
    cAdvisedBuilding first, second, museum, library;
    Add(first, 0x150F, 0.5f);
    Add(second, 0x1510, 0.5f);
    Add(museum, 0x1506, 0.9f);
    Add(library, 0x1505, 0.9f);
    DeliverTo(mAdvisor, cVQMAdvisorBase::kMsgPostCityInit);
    EXPECT_EQ(Game("g_num_schools"), "2");
    // The ratio 0.5 is published as 50. Both schools have it, so the subject alone shows that the
    // later one wins the tie.
    EXPECT_EQ(Game("l_school_grade_l"), "50");
    ASSERT_NE(Subject("l_school_grade_l"), nullptr);
    EXPECT_EQ(Subject("l_school_grade_l")->GetObjectA(), static_cast<cIVQMOccupant*>(&second));
    EXPECT_EQ(Game("g_num_educational_buildings"), "4");
    EXPECT_EQ(Game("g_num_elem_schools"), "1");
    EXPECT_EQ(Game("g_num_museums"), "1");
    // The published subjects hold references to the buildings, so the system must be gone before
    // the counts are read. What remains is the 1 each building starts with.
    mSystem->Shutdown(); // the subjects let go of the buildings
    mSystem = nullptr;
    for (cAdvisedBuilding* building : {&first, &second, &museum, &library})
        EXPECT_EQ(building->mRefCount, 1u) << "every list handed back";
}

TEST_F(HealthEducationAdvisorTest, BuildingsMarkTheFiguresStaleButNetworkPiecesDoNot)
{
    // Messages posted while the advisor started are dropped, so the 0 below speaks for the pipe
    // alone.
    mServer.mPostedToTargets.clear();
    cAdvisedBuilding pipe(cIVQMOccupant::kTypeNetwork), park;
    DeliverTo(mAdvisor, cVQMAdvisorBase::kMsgOccupantRemoved, static_cast<cIVQMOccupant*>(&pipe));
    EXPECT_EQ(DeliverSelfUpdates(mAdvisor), 0u);
    DeliverTo(mAdvisor, cVQMAdvisorBase::kMsgOccupantRemoved, static_cast<cIVQMOccupant*>(&park));
    DeliverTo(mAdvisor, cVQMAdvisorBase::kMsgOccupantInserted, static_cast<cIVQMOccupant*>(&park));
    EXPECT_EQ(DeliverSelfUpdates(mAdvisor), 1u);
}
