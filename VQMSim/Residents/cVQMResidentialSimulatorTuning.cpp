// The residential simulator's tuning exemplar.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"

namespace
{
using ResidentsLogPtr =
    cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

// The tuning properties of one department kind.
struct tDepartmentTuningIDs
{
    // The funding id names a list of percents, initial funding before maximum; the other ids on
    // this line name single values.
    uint32 reserveRatio, funding, strikeEfficiency, maxStrikeDays, strikeEndRatio;
    uint32 staffCurve, strikeChanceCurve, vehicleCurve;
};
constexpr tDepartmentTuningIDs kEducationTuning = {0xC91894A8, 0x891894AD, 0xE91894B3, 0xA91894BC,
                                                   0x691894C0, 0x691894C6, 0xC91894CB, 0xEA53B30F};
constexpr tDepartmentTuningIDs kHealthTuning = {0xE918946F, 0xA9189479, 0x89189482, 0x8918948B,
                                                0x89189495, 0x2918949E, 0x691894A4, 0x0A53B2F9};
// The first of a run of consecutive ids: ReadSimulatorTunableValues adds the age group's index to
// it.
constexpr uint32 kPropAgeGroupCurves = 0xEA540621;
constexpr uint32 kPropStudentsPerTeacher = 0x8A891421;
constexpr uint32 kPropPatientsPerDoctor = 0x8A89142A;
constexpr uint32 kPropRadiusFactor = 0x6A9F6EDD;

// The population pass's properties.
constexpr uint32 kPropEQDecay = 0xC929C433;
constexpr uint32 kPropHQDecay = 0x0929C439;
// Indexed by wealth from 0, as are the other arrays of three ids here.
constexpr std::array<uint32, 3> kPropNewcomerAge = {0xC929C652, 0x0929CC30, 0x0929CC36};
constexpr uint32 kPropAgeAfterTurnover = 0xCA027307;
constexpr uint32 kPropEQKeptOnTurnover = 0xCA027325;
constexpr uint32 kPropHQKeptOnTurnover = 0xCA027328;
constexpr std::array<uint32, 3> kPropNewcomerEQ = {0xC929CC58, 0x0929CC65, 0x2929CC6B};
constexpr std::array<uint32, 3> kPropNewcomerHQ = {0xC929CC8D, 0x6929CC92, 0x4929CC97};
constexpr uint32 kPropLowHQEffectThreshold = 0x6AB70DA7;
constexpr uint32 kPropLowHQEffectHeight = 0x6AB71654;
constexpr uint32 kPropLowHQEffectJitter = 0x4AB71659;
constexpr uint32 kPropLowHQEffectChance = 0x4AB70DAC;
constexpr uint32 kPropAirPollutionHQCurve = 0x6941B022;
constexpr uint32 kPropWaterPollutionHQCurve = 0xA941B028;
constexpr uint32 kPropGarbageHQCurve = 0xC941B02E;

// Loads the exemplar anew on each call. The result may be null, and callers then stay with
// defaults. They also keep the returned pointer in a local for as long as they use the property
// holder taken from it.
cJXAutoRefCount<cIKZResExemplar> LoadResidentialTuning()
{
    return VQMLoadExemplar({cVQMResidentialSimulator::kTuningType, cVQMResidentialSimulator::kTuningGroup,
                            cVQMResidentialSimulator::kTuningInstance});
}

// Reads into a local first, so a missing property leaves the value the caller put there, normally
// a default.
template <class T> void ReadResidentialValue(const cIKZPropertyHolder* tuning, uint32 id, T& value)
{
    T read{};
    if (cKZPropertyHelp::GetPropertyValue(tuning, id, read))
        value = read;
}

// Percent values held as fractions.
void ReadResidentialPercent(const cIKZPropertyHolder* tuning, uint32 id, float& fraction)
{
    // A property of 60 gives 0.6. The factor applies only to a value that was read, since the
    // default in fraction is already scaled.
    float percent = 0.0f;
    if (cKZPropertyHelp::GetPropertyValue(tuning, id, percent))
        fraction = percent * 0.01f;
}

// A curve of fewer than two points keeps the default.
void ReadResidentialCurve(const cIKZPropertyHolder* tuning, uint32 id, cVQMResponseCurve& curve)
{
    // The curve is replaced as a whole or not at all; points of the tuning are never mixed with
    // default ones.
    cVQMResponseCurve read;
    if (cIKZProperty* property = tuning->GetProperty(id); property && read.SetResponseCurveData(property))
        curve = read;
}

// The single ratios are fractions, while the curves take and give percents. The strike flag, its
// start day and the budget pointers are left alone, so setting defaults does not end a running
// strike.
void SetDepartmentDefaults(tResidentialDepartmentData& data)
{
    data.mfReserveRatio = 0.6f;
    data.mfInitialFunding = 0.25f;
    data.mfMaxFunding = 1.2f;
    data.mfStrikeEfficiency = 0.2f;
    data.mnMaxStrikeDays = 10;
    data.mfStrikeEndRatio = VQMPercentage(0.9f);
    data.mStaffEfficiencyCurve.SetResponseCurveData({{0.0f, 0.0f}, {100.0f, 100.0f}, {120.0f, 110.0f}});
    // By capacity ratio: buildings that serve nobody strike one month in
    // five, those that cope with their residents never.
    data.mStrikeChanceCurve.SetResponseCurveData({{0.0f, 20.0f}, {100.0f, 0.0f}});
    data.mVehicleEfficiencyCurve.SetResponseCurveData({{0.0f, 20.0f}, {100.0f, 100.0f}});
}

// Whatever the tuning lacks keeps its present value, so SetDepartmentDefaults has to run first.
void ReadDepartmentTuning(const cIKZPropertyHolder* tuning, const tDepartmentTuningIDs& ids,
                          tResidentialDepartmentData& data)
{
    ReadResidentialPercent(tuning, ids.reserveRatio, data.mfReserveRatio);
    // Both funding limits share one property: the list 25, 120 gives 0.25 and 1.2. A list with one
    // entry changes only the initial funding, and an empty one changes nothing.
    std::vector<float> funding;
    if (cKZPropertyHelp::GetPropertyValue(tuning, ids.funding, funding))
    {
        if (funding.size() > 0)
            data.mfInitialFunding = funding[0] * 0.01f;
        if (funding.size() > 1)
            data.mfMaxFunding = funding[1] * 0.01f;
    }
    ReadResidentialPercent(tuning, ids.strikeEfficiency, data.mfStrikeEfficiency);
    ReadResidentialValue(tuning, ids.maxStrikeDays, data.mnMaxStrikeDays);
    // Read as a VQMPercentage, so no factor of 0.01 is applied here.
    ReadResidentialValue(tuning, ids.strikeEndRatio, data.mfStrikeEndRatio);
    ReadResidentialCurve(tuning, ids.staffCurve, data.mStaffEfficiencyCurve);
    ReadResidentialCurve(tuning, ids.strikeChanceCurve, data.mStrikeChanceCurve);
    ReadResidentialCurve(tuning, ids.vehicleCurve, data.mVehicleEfficiencyCurve);
}
} // namespace

// Sets the defaults first and lays the tuning over them, so nothing from an earlier call remains.
// This also overwrites the ratios that AdoptDepartmentData takes from a save; called after Read,
// it would lose them.
void cVQMResidentialSimulator::ReadSimulatorTunableValues()
{
    SetDepartmentDefaults(mSchoolDepartment);
    SetDepartmentDefaults(mHealthDepartment);
    for (cVQMResponseCurve& curve : mAgeGroupCurves)
        curve.SetResponseCurveData({{0.0f, 0.0f}, {100.0f, 100.0f}, {120.0f, 110.0f}});
    mnStudentsPerTeacher = 30;
    mnPatientsPerDoctor = 30;
    mfRadiusFactor = 1.1f;
    // Divisors have no default list: while these are empty, CapacityDivisor answers 1 for every
    // type.
    mSchoolCapacityDivisors.clear();
    mHospitalCapacityDivisors.clear();
    // Allows CapacityDivisor to report a gap once more for the newly read tuning.
    mbDivisorFaultLogged = false;

    const cJXAutoRefCount<cIKZResExemplar> exemplar = LoadResidentialTuning();
    const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    if (!tuning)
        return;
    ReadDepartmentTuning(tuning, kEducationTuning, mSchoolDepartment);
    ReadDepartmentTuning(tuning, kHealthTuning, mHealthDepartment);
    // Each age group falls back on its own, so a tuning may replace some curves and leave the
    // others at the default.
    for (uint32 group = 0; group < kAgeGroupCount; ++group)
        ReadResidentialCurve(tuning, kPropAgeGroupCurves + group, mAgeGroupCurves[group]);
    ReadResidentialValue(tuning, kPropStudentsPerTeacher, mnStudentsPerTeacher);
    ReadResidentialValue(tuning, kPropPatientsPerDoctor, mnPatientsPerDoctor);
    ReadResidentialValue(tuning, kPropRadiusFactor, mfRadiusFactor);
    ReadResidentialValue(tuning, kPropSchoolCapacityDivisors, mSchoolCapacityDivisors);
    ReadResidentialValue(tuning, kPropHospitalCapacityDivisors, mHospitalCapacityDivisors);
}

void cVQMResidentialSimulator::ReadTunablePopulationValues()
{
    tPopulationTunableValues& values = mPopulationTunables;
    // Starting from fresh defaults keeps the ordinance factors below from piling up. With a decay
    // of 0.5 and a factor of 0.8 each call gives 0.4; without the reset, a second call on a tuning
    // that lacks the property would give 0.32.
    values = tPopulationTunableValues();
    const cJXAutoRefCount<cIKZResExemplar> exemplar = LoadResidentialTuning();
    if (const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr)
    {
        ReadResidentialValue(tuning, kPropEQDecay, values.mfEQDecay);
        ReadResidentialValue(tuning, kPropHQDecay, values.mfHQDecay);
        for (size_t w = 0; w < kWealthCount; ++w)
        {
            ReadResidentialValue(tuning, kPropNewcomerAge[w], values.mnNewcomerAge[w]);
            ReadResidentialValue(tuning, kPropNewcomerEQ[w], values.mfNewcomerEQ[w]);
            ReadResidentialValue(tuning, kPropNewcomerHQ[w], values.mfNewcomerHQ[w]);
        }
        ReadResidentialValue(tuning, kPropAgeAfterTurnover, values.mnAgeAfterTurnover);
        ReadResidentialValue(tuning, kPropEQKeptOnTurnover, values.mfEQKeptOnTurnover);
        ReadResidentialValue(tuning, kPropHQKeptOnTurnover, values.mfHQKeptOnTurnover);
        ReadResidentialValue(tuning, kPropLowHQEffectThreshold, values.mfLowHQEffectThreshold);
        ReadResidentialValue(tuning, kPropLowHQEffectHeight, values.mfLowHQEffectHeight);
        ReadResidentialValue(tuning, kPropLowHQEffectJitter, values.mfLowHQEffectJitter);
        ReadResidentialValue(tuning, kPropLowHQEffectChance, values.mfLowHQEffectChance);
        ReadResidentialCurve(tuning, kPropAirPollutionHQCurve, values.mAirPollutionHQCurve);
        ReadResidentialCurve(tuning, kPropWaterPollutionHQCurve, values.mWaterPollutionHQCurve);
        ReadResidentialCurve(tuning, kPropGarbageHQCurve, values.mGarbageHQCurve);
    }
    // Stands outside the block above, so the ordinances also act on the default decay when there
    // is no exemplar. It must follow the reads, which would otherwise overwrite the product.
    values.mfEQDecay *= ProductOfEffects(mEducationOrdinanceEffects, &tOrdinanceEffects::mfDecayFactor);
    values.mfHQDecay *= ProductOfEffects(mHealthOrdinanceEffects, &tOrdinanceEffects::mfDecayFactor);
    mbPopulationTunablesRead = true;
}

// Never returns 0, whatever the tuning holds.
uint32 cVQMResidentialSimulator::CapacityDivisor(bool education, size_t type)
{
    const std::vector<uint32>& divisors = education ? mSchoolCapacityDivisors : mHospitalCapacityDivisors;
    // A type past the end of the list is treated like a zero entry. With divisors 10 and 0, type 0
    // gives 10, while types 1 and 2 both give 1.
    if (type < divisors.size() && divisors[type] != 0)
        return divisors[type];
    // Capacities are divided by it: a tuning without one still grades.
    if (!mbDivisorFaultLogged)
    {
        // One flag serves schools, hospitals and all types, so only the first gap is logged until
        // ReadSimulatorTunableValues clears it. It is set even when there is no log service.
        mbDivisorFaultLogged = true;
        if (ResidentsLogPtr log; log)
            log->Output("Simulation",
                        "Residential tuning lacks a nonzero %s capacity divisor for type %u; 1 is used\n",
                        education ? "school" : "hospital", unsigned(type));
    }
    return 1;
}

namespace
{
// The curve of the exemplar, or the default when it lacks the property;
// false without the exemplar.
bool ReadResidentialQueryCurve(uint32 id, const std::vector<VQMPoint<float>>& defaults,
                               cVQMResponseCurve& curve)
{
    // Nothing is cached: each query loads the exemplar again. On a false return the caller's curve
    // is untouched.
    const cJXAutoRefCount<cIKZResExemplar> exemplar = LoadResidentialTuning();
    const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    if (!tuning)
        return false;
    // The defaults go in first because ReadResidentialCurve leaves the curve as it is when the
    // property is missing or unusable.
    curve.SetResponseCurveData(defaults);
    ReadResidentialCurve(tuning, id, curve);
    return true;
}
} // namespace

// The default runs from 0 to 0 up to 200 to 200, so its end points map onto themselves.
bool cVQMResidentialSimulator::ReadLifeExpectancyCurve(cVQMResponseCurve& curve)
{
    return ReadResidentialQueryCurve(kPropLifeExpectancyCurve, {{0.0f, 0.0f}, {200.0f, 200.0f}}, curve);
}

// The default halves its input at the upper end: 200 gives 100.
bool cVQMResidentialSimulator::ReadWorkforceCurve(cVQMResponseCurve& curve)
{
    return ReadResidentialQueryCurve(kPropWorkforceCurve, {{0.0f, 0.0f}, {200.0f, 100.0f}}, curve);
}

// Wealth counts from 1 here, and anything outside 1 to kWealthCount gives 0. The age comes
// straight from the exemplar, so the result does not depend on ReadTunablePopulationValues having
// run.
uint8 cVQMResidentialSimulator::GetAverageNewAgeByWealth(WealthType wealth)
{
    if (wealth < 1 || wealth > kWealthCount)
        return 0;
    const size_t w = size_t(wealth - 1);
    // The default age of a fresh set of tunables remains the answer when the exemplar or the
    // property is missing.
    uint8 age = uint8(tPopulationTunableValues().mnNewcomerAge[w]);
    const cJXAutoRefCount<cIKZResExemplar> exemplar = LoadResidentialTuning();
    if (const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr)
        ReadResidentialValue(tuning, kPropNewcomerAge[w], age);
    return age;
}
