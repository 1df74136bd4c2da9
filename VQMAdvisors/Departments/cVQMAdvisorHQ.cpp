/*
 * Publishes the health and education figures, mixing citywide averages with the count and worst
 * building of each kind. Init fills the static group lists that the building queries take, and
 * Shutdown empties them, so the occupant figures belong between those two calls. update_variables
 * does the full pass and ends in update_occupant_variables, which DoMessage can also run by itself
 * when take_stale_bits says so. There publish_kind walks one kind's buildings, and its returned
 * count later divides the grade sum from the system totals.
 */
#include "VQMAdvisors/Departments/cVQMAdvisorHQ.h"

#include "VQMAdvisors/Departments/AdvisorValues.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"

#include <limits>

using namespace nsAdvisorValues;

namespace
{
constexpr uint32 kHealthDepartment = 0x09188F42;
constexpr uint32 kEducationDepartment = 0x09188F4C;
// Starts above any real figure, so the first building offered to tLowest is taken.
constexpr float kNoneYet = std::numeric_limits<float>::max();

using tQuery = void (cIVQMResidentialSimulator::*)(ilist<cIVQMOccupant*>&, const std::vector<uint32>*);
using tCellExtremes = bool (cIVQMResidentialSimulator::*)(int32&, int32&, int32&, int32&, float&, float&);

tQuery QueryOf(bool education)
{
    return education ? &cIVQMResidentialSimulator::GetSchoolBuildings
                     : &cIVQMResidentialSimulator::GetHospitalBuildings;
}

// The lowest value met and its building; on equal values the one met
// first stays.
struct tLowest
{
    float value = kNoneYet;
    cIVQMOccupant* building = nullptr;

    void Offer(float candidate, cIVQMOccupant* candidateBuilding)
    {
        if (candidate < value)
        {
            value = candidate;
            building = candidateBuilding;
        }
    }
    // The figure is passed in instead of taken from value because the callers scale differently:
    // publish_kind multiplies a funding fraction by 100 here, while grades were multiplied before
    // Offer. With no building the subject stays empty.
    void Publish(const char* name, float published) const
    {
        cJXAutoRefCount<cIVQMAdviceSubject> subject;
        if (building)
            subject = SubjectOf(building);
        Local(name, published, subject);
    }
};

uint32 CountOf(cIVQMResidentialSimulator* residents, tQuery query, const std::vector<uint32>& groups)
{
    ilist<cIVQMOccupant*> buildings;
    (residents->*query)(buildings, &groups);
    const uint32 count = uint32(buildings.size());
    ReleaseOccupants(buildings);
    return count;
}

// The served count over the population, in percent.
double Coverage(uint32 served, uint32 population)
{
    // The added 1 keeps an empty city from dividing by zero and hardly moves the result otherwise:
    // 50 served among 99 people gives 50 / 100, so 50 percent.
    return double(float(served) / (float(int32(population)) + 1.0f) * 100.0f);
}

// The summed grade over the buildings, in percent; 0 without buildings.
double AverageGrade(float grade, uint32 buildings)
{
    // A sum of 2.4 over 3 buildings gives 80.
    return buildings == 0 ? 0.0 : double(grade * 100.0f / float(buildings));
}

void PublishCellExtremes(cIVQMResidentialSimulator* residents, tCellExtremes query,
                         std::initializer_list<std::pair<const char*, const char*>> names)
{
    // All outputs start at zero because the query's bool answer is not looked at; whatever the
    // variables hold afterwards is published. One query can feed several name pairs.
    int32 minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    float lowest = 0.0f, highest = 0.0f;
    (residents->*query)(minX, minZ, maxX, maxZ, lowest, highest);
    for (const auto& [low, high] : names)
    {
        Local(low, lowest, SubjectAt(float(uint32(minX)), float(uint32(minZ))));
        Local(high, highest, SubjectAt(float(uint32(maxX)), float(uint32(maxZ))));
    }
}
} // namespace

void cVQMAdvisorHQ::fill_group_lists(bool fill)
{
    // Without this check a second fill would append the same groups again, since the lists are
    // extended and not replaced.
    if (mbListsFilled == fill)
        return;
    mbListsFilled = fill;
    // kAllSchoolsGroupVector is kAllEducationalGroupVector without 0x1506 and 0x1505, the museum
    // and library groups. 0x1514 has no list of its own, so buildings in that group alone count as
    // schools but in none of the elementary, high school or college counts.
    const std::pair<std::vector<uint32>*, std::vector<uint32>> lists[] = {
        {&kElementarySchoolsGroupVector, {0x150F}},
        {&kHighSchoolsGroupVector, {0x1510}},
        {&kCollegesGroupVector, {0x1504}},
        {&kAllEducationalGroupVector, {0x150F, 0x1510, 0x1514, 0x1504, 0x1506, 0x1505}},
        {&kAllSchoolsGroupVector, {0x150F, 0x1510, 0x1514, 0x1504}},
        {&kMuseumsGroupVector, {0x1506}},
        {&kLibrariesGroupVector, {0x1505}},
        {&kHospitalsGroupVector, {0x1513}},
        {&kClinicsGroupVector, {0x1512}},
        {&kAllHealthGroupVector, {0x1513, 0x1512}}};
    for (const auto& [list, groups] : lists)
    {
        if (fill)
            list->insert(list->end(), groups.begin(), groups.end());
        else
            list->clear();
    }
}

bool cVQMAdvisorHQ::Init(int32 tableIndex)
{
    // The lists are filled only after the base succeeds, so a failed Init leaves them untouched.
    if (!cVQMAdvisorBase::Init(tableIndex))
        return false;
    mbUpdateNeeded = true;
    fill_group_lists(true);
    return true;
}

bool cVQMAdvisorHQ::Shutdown()
{
    fill_group_lists(false);
    return cVQMAdvisorBase::Shutdown();
}

bool cVQMAdvisorHQ::DoMessage(cIHBMessage2* message)
{
    // Stale building figures are refreshed here at once, ahead of the base's handling of the same
    // message.
    if (take_stale_bits(message, {kBuildingType}, 1))
        update_occupant_variables();
    return cVQMAdvisorBase::DoMessage(message);
}

void cVQMAdvisorHQ::publish_extremes(cIVQMResidentialSimulator* residents)
{
    // No per-tract life expectancy exists: those two carry the health
    // extremes.
    PublishCellExtremes(residents, &cIVQMResidentialSimulator::GetHQMinAndMaxCellCoords,
                        {{"l_tract_life_exp_l", "l_tract_life_exp_h"}, {"l_tract_hq_l", "l_tract_hq_h"}});
}

void cVQMAdvisorHQ::update_variables()
{
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    Global("g_health_funding_p", DepartmentPercent(kHealthDepartment));
    // The funding percentages do not need the residential simulator and go out without it; the
    // averages and cell extremes are skipped.
    if (residents)
    {
        Global("ga_life_exp", residents->GetGlobalLE());
        Global("ga_health", residents->GetGlobalHQ());
        Global("ga_education", residents->GetGlobalEQ());
        publish_extremes(residents);
    }
    Global("g_num_treated_patients", 0.0);
    Global("g_health_capacity", 0.0);
    Global("g_education_funding_p", DepartmentPercent(kEducationDepartment));
    if (residents)
        PublishCellExtremes(residents, &cIVQMResidentialSimulator::GetEQMinAndMaxCellCoords,
                            {{"l_tract_eq_l", "l_tract_eq_h"}});
    update_occupant_variables();
}

uint32 cVQMAdvisorHQ::publish_kind(cIVQMResidentialSimulator* residents, const tKind& kind)
{
    ilist<cIVQMOccupant*> buildings;
    (residents->*QueryOf(kind.education))(buildings, kind.groups);
    const uint32 count = uint32(buildings.size());
    Global(kind.count, count);
    tLowest funding, grade;
    // The walk runs from the back and Offer takes only strictly lower values, so among equals the
    // building nearest the end of the list wins: with A and B both at 0.5, listed in that order, B
    // is named.
    for (auto building = buildings.rbegin(); building != buildings.rend(); ++building)
    {
        VQMPercentage first, second;
        residents->GetOccupantFundingPercentages(*building, first, second, kind.education);
        funding.Offer(first.GetFraction(), *building);
        cIVQMResidentialSimulator::tQueryData data;
        if (kind.education)
            residents->GetSchoolQueryData(*building, data);
        else
            residents->GetHospitalQueryData(*building, data);
        grade.Offer(data.capacityRatio * 100.0f, *building);
    }
    funding.Publish(kind.funding, funding.value * 100.0f);
    grade.Publish(kind.grade, grade.value);
    // Comes last, since Publish still builds subjects from the building pointers.
    ReleaseOccupants(buildings);
    return count;
}

void cVQMAdvisorHQ::update_occupant_variables()
{
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    if (!residents)
        return;
    cIVQMResidentialSimulator::tQueryData totals;
    const uint32 population = residents->GetPopulation();
    const uint32 hospitals = publish_kind(residents, {"g_num_hospitals", "l_hospital_funding_l",
                                                      "l_hospital_grade_l", &kHospitalsGroupVector, false});
    const uint32 clinics = publish_kind(
        residents, {"g_num_clinics", "l_clinic_funding_l", "l_clinic_grade_l", &kClinicsGroupVector, false});
    // totals is one record passed to each system query, so its figures must be published before
    // the next query is made.
    residents->GetHospitalSystemTotals(totals, kAllHealthGroupVector);
    Global("g_health_coverage_p", Coverage(totals.served, population));
    // The health totals span hospitals and clinics, so the divisor is the sum of both counts.
    Global("ga_health_grade", AverageGrade(totals.capacityRatio, hospitals + clinics));
    const uint32 schools = publish_kind(residents, {"g_num_schools", "l_school_funding_l", "l_school_grade_l",
                                                    &kAllSchoolsGroupVector, true});
    residents->GetSchoolSystemTotals(totals, kAllSchoolsGroupVector);
    Global("ga_school_grade", AverageGrade(totals.capacityRatio, schools));
    const uint32 museums = publish_kind(
        residents, {"g_num_museums", "l_museum_funding_l", "l_museum_grade_l", &kMuseumsGroupVector, true});
    residents->GetSchoolSystemTotals(totals, kMuseumsGroupVector);
    Global("g_num_museum_served", totals.served);
    Global("ga_museum_grade", AverageGrade(totals.capacityRatio, museums));
    const uint32 libraries = publish_kind(residents, {"g_num_libraries", "l_library_funding_l",
                                                      "l_library_grade_l", &kLibrariesGroupVector, true});
    residents->GetSchoolSystemTotals(totals, kLibrariesGroupVector);
    Global("g_num_library_served", totals.served);
    Global("ga_library_grade", AverageGrade(totals.capacityRatio, libraries));
    // Asked a second time because totals has since been through the museum and library queries.
    residents->GetSchoolSystemTotals(totals, kAllSchoolsGroupVector);
    Global("g_education_coverage_p", Coverage(totals.served, population));
    const tQuery schoolQuery = &cIVQMResidentialSimulator::GetSchoolBuildings;
    Global("g_num_educational_buildings", CountOf(residents, schoolQuery, kAllEducationalGroupVector));
    Global("g_num_elem_schools", CountOf(residents, schoolQuery, kElementarySchoolsGroupVector));
    Global("g_num_high_schools", CountOf(residents, schoolQuery, kHighSchoolsGroupVector));
    Global("g_num_colleges", CountOf(residents, schoolQuery, kCollegesGroupVector));
}

uint32 cVQMAdvisorHQ::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMAdvisorHQ()
{
    return static_cast<cIVQMAdvisor*>(new cVQMAdvisorHQ);
}
