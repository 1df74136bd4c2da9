// School and hospital grades, the EQ/HQ boost and the queries on them.
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMTruncateToInt64.h"
#include "VQMLib/Utility/cVQMMapUtilities.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr uint32 kPropAutoBudget = 0x6C05FC4D;
// Stands in the served property for a building with no figure yet. GetQueryData shows it as 0, and
// EstimateIdealFunding declines to work from it.
constexpr uint32 kGradeNotYetServed = 0xFFFFFFFF;
// One percentage point of funding, the step by which EstimateIdealFunding searches.
constexpr float kFundingStep = 0.01f;

// Served against what the building can take: 1 when nobody is served,
// never above 1.
float ServiceRatio(int64 capacity, uint32 served)
{
    if (capacity <= 0)
        return 0.0f;
    if (served == 0)
        return 1.0f;
    return std::min(1.0f, float(capacity) / float(served));
}

// Clamps before narrowing, since a plain cast would wrap: -5 becomes 0 here instead of a number
// above four billion.
uint32 ClampToUint32(int64 value)
{
    return uint32(std::clamp<int64>(value, 0, std::numeric_limits<uint32>::max()));
}

// A missing or unreadable curve becomes a flat 100%, which is a factor of 1 once divided by 100,
// so the age, wealth or distance it stands for has no influence.
void ReadCurveOrFlat(cIKZPropertyHolder* holder, uint32 id, cVQMResponseCurve& curve)
{
    cIKZProperty* property = holder ? holder->GetProperty(id) : nullptr;
    if (!property || !curve.SetResponseCurveData(property))
        curve.SetResponseCurveData({{0.0f, 100.0f}, {100.0f, 100.0f}});
}
} // namespace

// Picks the ordinance key and the effect list of the same kind, so school ordinances do not touch
// hospitals or the reverse. Callers multiply the resulting effects together through
// ProductOfEffects.
void cVQMResidentialSimulator::GetApplyingEffects(cIVQMOccupant* building, bool education,
                                                  tOrdinanceEffectList& effects)
{
    GetOrdinanceEffectListForOccupant(building, Kind(education).ordinanceKey,
                                      education ? mEducationOrdinanceEffects : mHealthOrdinanceEffects,
                                      effects);
}

// Runs one grading pass over a kind of building, type by type, since coverage map and capacity
// divisor belong to the type. Grade maps and EQ or HQ grids are shared by all types of the kind,
// and total runs through the whole pass.
void cVQMResidentialSimulator::GradeBuildings(bool education)
{
    const tOccupantLists& lists = education ? mSchoolLists : mHospitalLists;
    const std::vector<tGrid<uint8>>& maps = education ? mSchoolCoverageMaps : mHospitalCoverageMaps;
    const bool globalAutoBudget = education ? mbGlobalAutoBudgetSchools : mbGlobalAutoBudgetHospitals;
    float total = 0.0f;
    for (size_t type = 0; type < lists.size(); ++type)
    {
        // A type with no map of its own is graded with null coverage: it serves nobody and adds no
        // boost.
        cIVQMSimGrid<uint8>* coverage =
            type < maps.size() ? static_cast<cIVQMSimGrid<uint8>*>(maps[type]) : nullptr;
        const uint32 divisor = CapacityDivisor(education, type);
        for (cIVQMOccupant* building : lists[type])
        {
            // Funding is adjusted before grading because ComputeOccupantGrade reads the efficiency
            // it buys; the other way round, the change would show only in the next pass.
            if (globalAutoBudget || GetAutoBudget(building))
                ApplyAutoBudget(building, education);
            ComputeOccupantGrade(building, coverage, divisor,
                                 education ? mpSchoolGradeMap : mpHospitalGradeMap,
                                 education ? mpEQGrids : mpHQGrids, kMaxQuotient, education, total);
        }
    }
}

// Only staff funding is recalculated. Vehicle funding is read first so that the setter, which
// takes both, writes it back unchanged. When no estimate can be made, the budget is left as it is.
void cVQMResidentialSimulator::ApplyAutoBudget(cIVQMOccupant* building, bool education)
{
    VQMPercentage staff = kVQMPercentageOneHundred, vehicle = kVQMPercentageOneHundred;
    GetOccupantFundingPercentages(building, staff, vehicle, education);
    if (EstimateIdealFunding(building, staff))
        SetOccupantFundingPercentages(building, staff, vehicle, education);
}

// Works out reach, then people served, then capacity ratio, and spreads the results over the maps.
// The order matters: served needs the covered tracts, and both the grade and the boost need the
// ratio. The figures are stored as properties on the building, where GetQueryData and the next
// automatic budget pick them up.
void cVQMResidentialSimulator::ComputeOccupantGrade(cIVQMOccupant* building, cIVQMSimGrid<uint8>* coverage,
                                                    uint32 divisor, cIVQMSimGrid<float>* grades,
                                                    const std::array<tGrid<float>, kWealthCount>& quotients,
                                                    float maximum, bool education, float& total)
{
    const tResidentialServiceProperties& service = Service(education);
    const tKindProperties& kind = Kind(education);
    cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr;
    if (!holder)
        return;
    float radiusProperty = 0.0f;
    if (!cKZPropertyHelp::GetPropertyValue(holder, service.radius, radiusProperty))
    {
        // Without a radius the building cannot reach anyone, so its results are set to zero rather
        // than left over from an earlier pass, and the maps are not touched.
        cKZPropertyHelp::SetPropertyValue(holder, service.served, uint32(0));
        cKZPropertyHelp::SetPropertyValue(holder, service.effectiveCapacity, uint32(0));
        cKZPropertyHelp::SetPropertyValue(holder, kind.capacityRatio, 0.0f);
        return;
    }
    float staff = 1.0f, vehicle = 1.0f;
    GetOccupantEfficiencyRatings(building, staff, vehicle, education, false);
    // Two staff figures are kept side by side: staff drops during a strike, baseStaff does not.
    // The first feeds the capacity ratio, the second the staffing ratio.
    const float baseStaff = GetBaseStaffEfficiency(building, education);
    cVQMResponseCurve ageCurve, wealthCurve, distanceCurve;
    GetPropertyHolderCurveData(holder, ageCurve, wealthCurve, distanceCurve, education);
    tOrdinanceEffectList effects;
    GetApplyingEffects(building, education, effects);
    const float capacityFactor = ProductOfEffects(effects, &tOrdinanceEffects::mfCapacityFactor);
    // Vehicle efficiency scales the reach: a radius of 100 with efficiency 0.5 and an ordinance
    // multiplier of 1.2 covers 60. At 0 the tract list stays empty and the boost is skipped.
    const float radius =
        ProductOfEffects(effects, &tOrdinanceEffects::mfRadiusMultiplier) * vehicle * radiusProperty;

    std::vector<VQMPoint<uint32>> tracts;
    if (const cIVQMSimGrid<uint16>* low = mpPopulationGrids[0]; low && radius > 0.0f)
        GetCoveredTractList(building, radius, low->GetTractWidthX(), low->GetTractCountX(),
                            low->GetTractCountZ(), tracts);
    uint32 capacity = 0;
    cKZPropertyHelp::GetPropertyValue(holder, service.capacity, capacity);
    const uint32 served = GetPopulationServed(building, radius, capacity, ageCurve, wealthCurve,
                                              distanceCurve, effects, coverage, divisor, tracts);
    // The staffing ratio shows what the funded staff could handle, so a strike does not lower it.
    const int64 staffCapacity = VQMTruncateToInt64(baseStaff * float(capacity) * capacityFactor);
    cKZPropertyHelp::SetPropertyValue(holder, kind.staffingRatio, ServiceRatio(staffCapacity, served));
    const int64 effective = VQMTruncateToInt64(float(capacity) * capacityFactor * staff);
    const float capacityRatio = ServiceRatio(effective, served);
    // The divisor is raised to at least 1 to avoid dividing by zero. GetPopulationServed computes
    // the same share for itself, so the two have to be changed together.
    const uint32 share = capacity / std::max<uint32>(divisor, 1);
    SpreadGrade(grades, coverage, tracts, share, capacityRatio);

    if (radius > 0.0f)
    {
        float multiplier = 1.0f;
        cKZPropertyHelp::GetPropertyValue(holder, service.boostMultiplier, multiplier);
        float x = 0.0f, z = 0.0f;
        GetBuildingCentre(building, x, z);
        // Each ordinance adds one age and one distance curve, and the building's own come last.
        // Both vectors are filled in step, so entries at the same index belong together.
        std::vector<cVQMResponseCurve> ageCurves, distanceCurves;
        for (const tOrdinanceEffects& effect : effects)
        {
            ageCurves.push_back(effect.mAgeCurve);
            distanceCurves.push_back(effect.mDistanceCurve);
        }
        ageCurves.push_back(ageCurve);
        distanceCurves.push_back(distanceCurve);
        // The 0.01 belongs to the wealth curve, whose output in percent is multiplied in for each
        // wealth below.
        const float strength = multiplier * capacityRatio *
                               ProductOfEffects(effects, &tOrdinanceEffects::mfStrengthFactor) * 0.01f;
        for (int32 w = 0; w < kWealthCount; ++w)
            // The boost pairs the quotient grid's tracts with the coverage
            // map's one to one; a loaded city whose sizes differ gets none.
            if (quotients[size_t(w)] && coverage &&
                quotients[size_t(w)]->GetTractSize() == coverage->GetTractSize())
                cVQMMapUtilities::AddRadiusEffectWithCurves(
                    mpAverageAgeMap, quotients[size_t(w)], ageCurves, x, z, radius * mfRadiusFactor,
                    distanceCurves, strength * wealthCurve.GetOutputValue(float(w)), maximum,
                    int(std::min<uint32>(share, 0x7FFFFFFF)), coverage, mpPopulationGrids[size_t(w)], total);
    }
    // The served figure stored here is the demand that EstimateIdealFunding uses in the next pass,
    // so automatic funding follows one pass behind the population.
    cKZPropertyHelp::SetPropertyValue(holder, service.served, served);
    cKZPropertyHelp::SetPropertyValue(holder, service.effectiveCapacity, ClampToUint32(effective));
    cKZPropertyHelp::SetPropertyValue(holder, kind.capacityRatio, capacityRatio);
}

// Writes only to the covered tracts; for a building with no reach that list is empty and the map
// stays as it was. No stored grade exceeds 1.
void cVQMResidentialSimulator::SpreadGrade(cIVQMSimGrid<float>* grades, const cIVQMSimGrid<uint8>* coverage,
                                           const std::vector<VQMPoint<uint32>>& tracts, uint32 share,
                                           float capacityRatio)
{
    if (!grades)
        return;
    for (const VQMPoint<uint32>& tract : tracts)
    {
        const int x = int(tract.x), z = int(tract.z);
        const uint8 count = coverage ? coverage->GetTractValue(x, z) : 0;
        // A tract that no building of the type reached when the map was
        // made counts as reached once.
        float grade = float(share) * capacityRatio / float(std::max<uint8>(count, 1));
        if (count >= 2)
            grade += grades->GetTractValue(x, z) * float(count - 1);
        grades->SetTractValue(x, z, std::min(1.0f, grade));
    }
}

// Adds up, over the covered tracts and wealths, the population weighted by age, wealth and
// distance. A tract's contribution is divided by its coverage count: with a share of 1, 40
// residents, a count of 2 and a distance factor of 0.5, the other factors being 1, it adds 10. The
// building must not be null; ComputeOccupantGrade has checked that beforehand.
uint32 cVQMResidentialSimulator::GetPopulationServed(cIVQMOccupant* building, float radius, uint32 capacity,
                                                     const cVQMResponseCurve& ageCurve,
                                                     const cVQMResponseCurve& wealthCurve,
                                                     const cVQMResponseCurve& distanceCurve,
                                                     const tOrdinanceEffectList& effects,
                                                     const cIVQMSimGrid<uint8>* coverage, uint32 divisor,
                                                     const std::vector<VQMPoint<uint32>>& tracts)
{
    const uint32 share = capacity / std::max<uint32>(divisor, 1);
    const cIVQMSimGrid<uint16>* low = mpPopulationGrids[0];
    // The test is written as a negation so that a radius that is not a number fails too. It also
    // protects the division by radius further down.
    if (!(radius > 0.0f) || !coverage || !low)
        return 0;
    float position[3] = {};
    building->GetPosition(position);
    int bx = 0, bz = 0;
    low->PositionToTract(position[0], position[2], bx, bz);
    const float width = low->GetTractWidthX();
    float sum = 0.0f;
    for (const VQMPoint<uint32>& tract : tracts)
    {
        const int x = int(tract.x), z = int(tract.z);
        const uint8 count = coverage->GetTractValue(x, z);
        // Skipping uncovered tracts keeps the division by count below from dividing by zero.
        if (count == 0)
            continue;
        const float dx = float(x - bx), dz = float(z - bz);
        // Distance curves are read in percent of the radius, not in map units. A tract 3 by 4
        // tracts away is 5 tracts off; at a width of 16 and a radius of 160 that is 50.
        const float distance = std::sqrt(dx * dx + dz * dz) * width / radius * 100.0f;
        const float age = mpAverageAgeMap ? float(mpAverageAgeMap->GetTractValue(x, z)) : 0.0f;
        // Every curve gives a percentage and is turned into a factor. Ordinance curves multiply
        // the building's own, so two of 50% leave a quarter.
        float distanceFactor = distanceCurve.GetOutputValue(distance) / 100.0f;
        float ageFactor = ageCurve.GetOutputValue(age) / 100.0f;
        for (const tOrdinanceEffects& effect : effects)
        {
            distanceFactor *= effect.mDistanceCurve.GetOutputValue(distance) / 100.0f;
            ageFactor *= effect.mAgeCurve.GetOutputValue(age) / 100.0f;
        }
        for (int32 w = 0; w < kWealthCount; ++w)
            if (const cIVQMSimGrid<uint16>* population = mpPopulationGrids[size_t(w)])
                sum += float(share) / float(count) * float(population->GetTractValue(x, z)) * ageFactor *
                       (wealthCurve.GetOutputValue(float(w)) / 100.0f) * distanceFactor;
    }
    // Rounds to the nearest whole person before the conversion, which would otherwise cut 9.99
    // down to 9.
    return ClampToUint32(VQMTruncateToInt64(std::nearbyint(sum)));
}

// A null holder is accepted and yields three flat curves, so the caller can go on without a
// special case.
void cVQMResidentialSimulator::GetPropertyHolderCurveData(cIKZPropertyHolder* holder,
                                                          cVQMResponseCurve& ageCurve,
                                                          cVQMResponseCurve& wealthCurve,
                                                          cVQMResponseCurve& distanceCurve, bool education)
{
    const tResidentialServiceProperties& service = Service(education);
    ReadCurveOrFlat(holder, service.ageCurve, ageCurve);
    ReadCurveOrFlat(holder, service.wealthCurve, wealthCurve);
    ReadCurveOrFlat(holder, service.distanceCurve, distanceCurve);
}

// Reports what the last grading left on the building together with its current budget. If one of
// the four properties is missing, it returns false before writing to data, so a caller reusing the
// struct must check the result.
bool cVQMResidentialSimulator::GetQueryData(cIVQMOccupant* building, tQueryData& data, bool education)
{
    const tResidentialServiceProperties& service = Service(education);
    const tKindProperties& kind = Kind(education);
    cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr;
    uint32 capacity = 0, effective = 0, served = 0;
    float capacityRatio = 0.0f;
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, service.capacity, capacity) ||
        !cKZPropertyHelp::GetPropertyValue(holder, service.effectiveCapacity, effective) ||
        !cKZPropertyHelp::GetPropertyValue(holder, service.served, served) ||
        !cKZPropertyHelp::GetPropertyValue(holder, kind.capacityRatio, capacityRatio))
        return false;
    cIVQMBudgetSimulator::BudgetItem staffItem, vehicleItem;
    const bool staffed =
        mpBudgetSimulator && mpBudgetSimulator->GetBudgetItemForPurpose(holder, kind.staffPurpose, staffItem);
    // A hospital is only queried once its health staff is on the books.
    if (!education && !staffed)
        return false;
    // At least 1, so a zero setting cannot cause a division by zero.
    const uint32 perStaff = std::max<uint32>(education ? mnStudentsPerTeacher : mnPatientsPerDoctor, 1);
    data.capacity = capacity;
    data.effectiveCapacity = effective;
    data.staffCapacity = int32(capacity / perStaff);
    // Schools round working staff up and hospitals round it down: an effective capacity of 101 at
    // 20 per head gives 6 teachers but 5 doctors. Staff capacity above is rounded down for both.
    data.staffWorking =
        int32(education ? effective / perStaff + (effective % perStaff != 0) : effective / perStaff);
    data.served = served == kGradeNotYetServed ? 0 : served;
    data.capacityRatio = capacityRatio;
    // With no budget item, funding reads as full and cost as zero, in line with the full funding
    // such a building gets elsewhere.
    data.staffLocalFunding = staffed ? staffItem.localFunding.GetFraction() : 1.0f;
    // Only the low 32 bits of the cost are kept.
    data.staffMonthlyCost = staffed ? int32(uint32(uint64(staffItem.monthlyCost))) : 0;
    const bool vehicles = mpBudgetSimulator && mpBudgetSimulator->GetBudgetItemForPurpose(
                                                   holder, kind.vehiclePurpose, vehicleItem);
    data.vehicleLocalFunding = vehicles ? vehicleItem.localFunding.GetFraction() : 1.0f;
    data.vehicleMonthlyCost = vehicles ? int32(uint32(uint64(vehicleItem.monthlyCost))) : 0;
    return true;
}

bool cVQMResidentialSimulator::GetSchoolQueryData(cIVQMOccupant* building, tQueryData& data)
{
    return GetQueryData(building, data, true);
}

bool cVQMResidentialSimulator::GetHospitalQueryData(cIVQMOccupant* building, tQueryData& data)
{
    return GetQueryData(building, data, false);
}

// Adds up the buildings in the given groups and returns how many were counted. The capacity ratio
// is a sum, not a mean: ratios of 0.5 and 1.0 give 1.5 with a count of 2, and a caller wanting the
// average divides by the count. The funding and cost fields of totals are neither cleared nor
// filled.
uint32 cVQMResidentialSimulator::GetSystemTotals(tQueryData& totals, const std::vector<uint32>& groups,
                                                 bool education)
{
    totals.capacity = 0;
    totals.effectiveCapacity = 0;
    totals.staffCapacity = 0;
    totals.staffWorking = 0;
    totals.served = 0;
    totals.capacityRatio = 0.0f;
    uint32 count = 0;
    tQueryData data;
    for (const OccupantList& list : education ? mSchoolLists : mHospitalLists)
        for (cIVQMOccupant* building : list)
        {
            // The null check must come first, as the building is handed to InAnyGroup next.
            // Buildings that fail the query are left out of the count as well.
            if (!building || !InAnyGroup(building, groups) || !GetQueryData(building, data, education))
                continue;
            totals.capacity += data.capacity;
            totals.effectiveCapacity += data.effectiveCapacity;
            totals.staffCapacity += data.staffCapacity;
            totals.staffWorking += data.staffWorking;
            totals.served += data.served;
            totals.capacityRatio += data.capacityRatio;
            ++count;
        }
    return count;
}

uint32 cVQMResidentialSimulator::GetSchoolSystemTotals(tQueryData& totals, const std::vector<uint32>& groups)
{
    return GetSystemTotals(totals, groups, true);
}

uint32 cVQMResidentialSimulator::GetHospitalSystemTotals(tQueryData& totals,
                                                         const std::vector<uint32>& groups)
{
    return GetSystemTotals(totals, groups, false);
}

// Compares the effective capacity of the whole system with the entire population, not with those
// served: 6000 places for 8000 residents rate 0.75. No capacity rates 0 even in an empty city,
// because that test comes before the one on population.
float cVQMResidentialSimulator::GetSystemRating(bool education)
{
    // Summed in 64 bits, so many large buildings cannot wrap the total.
    uint64 capacity = 0;
    tQueryData data;
    for (const OccupantList& list : education ? mSchoolLists : mHospitalLists)
        for (cIVQMOccupant* building : list)
            if (GetQueryData(building, data, education))
                capacity += data.effectiveCapacity;
    if (capacity == 0)
        return 0.0f;
    const uint32 population = GetPopulation();
    return population == 0 ? 1.0f : std::min(1.0f, float(capacity) / float(population));
}

float cVQMResidentialSimulator::GetSchoolSystemRating()
{
    return GetSystemRating(true);
}

float cVQMResidentialSimulator::GetHealthSystemRating()
{
    return GetSystemRating(false);
}

// Works from current funding and ordinances instead of the stored results, so it does not depend
// on a grading pass. A building with the school capacity property is treated as a school, any
// other as a hospital.
void cVQMResidentialSimulator::EstimateCurrentOccupantCapacity(cIVQMOccupant* building, uint32& capacity,
                                                               uint32& staff)
{
    capacity = 0;
    staff = 0;
    cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr;
    if (!holder)
        return;
    const bool education = holder->HasProperty(kResidentialSchoolProperties.capacity);
    float staffEfficiency = 1.0f, vehicle = 1.0f;
    // The last argument leaves strikes out, so the estimate shows what the funding buys on a
    // normal day.
    GetOccupantEfficiencyRatings(building, staffEfficiency, vehicle, education, true);
    tOrdinanceEffectList effects;
    GetApplyingEffects(building, education, effects);
    uint32 property = 0;
    cKZPropertyHelp::GetPropertyValue(holder, Service(education).capacity, property);
    capacity = ClampToUint32(VQMTruncateToInt64(
        ProductOfEffects(effects, &tOrdinanceEffects::mfCapacityFactor) * float(property) * staffEfficiency));
    // The students per teacher count both kinds' staff.
    const uint32 perStaff = std::max<uint32>(mnStudentsPerTeacher, 1);
    // Rounds up, so a partly used post counts as a whole one: a capacity of 250 at 20 per head
    // needs 13.
    staff = capacity / perStaff + (capacity % perStaff != 0);
}

// Searches the staff curve for the funding whose efficiency just meets the need, that is, served
// divided by capacity at full efficiency. It starts from the need itself, steps down while
// efficiency is more than needed, then up while it is less. If the curve yields half the funding,
// a need of 0.5 climbs from 0.5 to about 1.0, provided the maximum allows it.
bool cVQMResidentialSimulator::EstimateIdealFunding(cIVQMOccupant* building, VQMPercentage& funding)
{
    tQueryData data;
    const bool education = GetSchoolQueryData(building, data);
    if (!education && !GetHospitalQueryData(building, data))
        return false;
    uint32 served = kGradeNotYetServed;
    // The property is read again because GetQueryData has already turned the marker into 0. Taken
    // as real, that 0 would mean no demand and cut the staff funding of a building not yet graded.
    // The holder exists here, since one of the queries above succeeded.
    if (!cKZPropertyHelp::GetPropertyValue(building->AsPropertyHolder(), Service(education).served, served) ||
        served == kGradeNotYetServed)
        return false;
    tOrdinanceEffectList effects;
    GetApplyingEffects(building, education, effects);
    // Staff efficiency is left out of this capacity on purpose of the search, which is to find the
    // efficiency required.
    const int64 capacity = VQMTruncateToInt64(
        float(data.capacity) * ProductOfEffects(effects, &tOrdinanceEffects::mfCapacityFactor));
    // Nobody to serve needs no staff; somebody with no room needs the most.
    const float need = capacity > 0      ? float(data.served) / float(capacity)
                       : data.served > 0 ? std::numeric_limits<float>::infinity()
                                         : 0.0f;
    const tDepartmentData& department = Department(education);
    const auto efficiency = [&department](float f)
    { return department.mStaffEfficiencyCurve.GetOutputValue(f * 100.0f) * 0.01f; };
    float f = need;
    // With a need of 0 the first step down ends at or below 0 and is set to exactly 0.
    while (efficiency(f) > need)
        if ((f -= kFundingStep) <= 0.0f)
        {
            f = 0.0f;
            break;
        }
    // An infinite need skips the loop above, and its first step here already passes the maximum,
    // so funding ends at mfMaxFunding.
    while (need > efficiency(f))
        if ((f += kFundingStep) >= department.mfMaxFunding)
        {
            f = department.mfMaxFunding;
            break;
        }
    funding = VQMPercentage(f);
    return true;
}

// Gives the building's reach in radius and, in first, the distance at which its distance curve
// falls to level, a fraction such as 0.5. False means the building is neither school nor hospital,
// and then neither output is written.
bool cVQMResidentialSimulator::GetOccupantCoverage(cIVQMOccupant* building, float level, float& first,
                                                   float& radius)
{
    cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr;
    if (!holder)
        return false;
    const bool school = holder->HasProperty(kResidentialSchoolProperties.capacity);
    const bool hospital = holder->HasProperty(kResidentialHospitalProperties.capacity);
    if (!school && !hospital)
        return false;
    // The reach is the hospital's when it is one; the ratings and curves
    // the school's when it is one.
    const bool educationReach = !hospital;
    tOrdinanceEffectList effects;
    GetApplyingEffects(building, educationReach, effects);
    float radiusProperty = 0.0f;
    cKZPropertyHelp::GetPropertyValue(holder, Service(educationReach).radius, radiusProperty);
    float staff = 1.0f, vehicle = 1.0f;
    GetOccupantEfficiencyRatings(building, staff, vehicle, school, false);
    radius = ProductOfEffects(effects, &tOrdinanceEffects::mfRadiusMultiplier) * radiusProperty * vehicle;

    cVQMResponseCurve ageCurve, wealthCurve, distanceCurve;
    GetPropertyHolderCurveData(holder, ageCurve, wealthCurve, distanceCurve, school);
    std::vector<VQMPoint<float>> points;
    distanceCurve.GetResponseCurveData(points);
    if (points.empty())
        return true;
    first = 0.0f;
    const float target = level * 100.0f;
    // Finds the first stretch of the curve that ends at or below the target and interpolates
    // within it. For points (0, 100) and (100, 0) and a level of 0.25, the target is 25 and along
    // is 0.75, so first becomes 75% of the radius. If no stretch gets that low, first stays 0.
    for (size_t k = 1; k < points.size(); ++k)
    {
        if (points[k].z > target)
            continue;
        const VQMPoint<float>& p = points[k - 1];
        // A curve already at the level where the step begins reaches it there.
        const float along = p.z == points[k].z ? 0.0f : (p.z - target) / (p.z - points[k].z);
        first = radius * (p.x + along * (points[k].x - p.x)) / 100.0f;
        break;
    }
    return true;
}

// Only sets the flag; budgets change when GradeBuildings next runs. While it is on, the settings
// of single buildings do not matter, as either one is enough there.
bool cVQMResidentialSimulator::SetGlobalAutoBudgetForSchools(bool on)
{
    mbGlobalAutoBudgetSchools = on;
    return true;
}

bool cVQMResidentialSimulator::SetGlobalAutoBudgetForHospitals(bool on)
{
    mbGlobalAutoBudgetHospitals = on;
    return true;
}

// A building without the property, or a null one, counts as not automatic.
bool cVQMResidentialSimulator::GetAutoBudget(cIVQMOccupant* building)
{
    bool on = false;
    if (const cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr)
        cKZPropertyHelp::GetPropertyValue(holder, kPropAutoBudget, on);
    return on;
}

// The choice is kept as a property on the building itself and, like the global flag, takes effect
// with the next grading. False means there was no holder to store it on.
bool cVQMResidentialSimulator::SetAutoBudget(cIVQMOccupant* building, bool on)
{
    cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr;
    if (!holder)
        return false;
    cKZPropertyHelp::SetPropertyValue(holder, kPropAutoBudget, on);
    return true;
}
