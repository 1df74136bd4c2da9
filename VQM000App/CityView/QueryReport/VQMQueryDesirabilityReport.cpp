/*
 * Writes the desirability part of the query report for one cell and one developer type.
 * WriteDesirabilityEquation starts from the developer's base value, lets WriteEffect print and
 * return one term per row of kEffects, and prints the sum. It then adds the growth lock, if one is
 * running, and the tract's stored figures. Effects are sampled now from the simulation grids,
 * while the tract figures come from the developer's own maps, so the two desirabilities need not
 * agree. All text goes through QueryDebugOutput, which needs an open report.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/cIHBDate.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryNumbers.h"
#include "VQM000App/CityView/QueryReport/VQMQueryReport.h"
#include "VQMSim/Growth/VQMVisitGrowthTermSource.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

// How a growth developer's desirability of a cell is made up, effect by
// effect, with its tract's figures and whether growth there is locked.
namespace VQMQueryDesirabilityLines
{
using Developer = cVQMGrowthDeveloper;
using VQMQueryReport::QueryDebugOutput;

// No lock period is kept for the city yet: with 0 no tract reads as
// locked.
constexpr uint32 kGrowthLockPeriodDays = 0;
constexpr uint8 kLockVariants = 8;
constexpr uint8 kNoTrip = 255;

// Both strings are printf formats, and their placeholders must fit the arguments WriteEffect
// passes. A pollution line takes a name and two integers, a slope, school or hospital line a
// double and an integer, and the others two integers. The disabled text takes a name for pollution
// and no argument otherwise.
struct tEffect
{
    Developer::Curve curve;
    const char* line;
    const char* disabled;
};

// In the order the equation adds them; the pollution lines take the
// kind's name first.
constexpr tEffect kEffects[] = {
    {Developer::kCurveLandValue, "|   + land value effect, f(value: %d): %d\n",
     "|   + land value effect (disabled)\n"},
    {Developer::kCurveSlope, "|   + slope effect, f(value: %.1f): %d\n", "|   + slope effect (disabled)\n"},
    {Developer::kCurveLowWealthProximity, "|   + R$ proximity effect, f(%d): %d\n",
     "|   + R$ proximity effect (disabled)\n"},
    {Developer::kCurveMediumWealthProximity, "|   + R$$ proximity effect, f(%d): %d\n",
     "|   + R$$ proximity effect (disabled)\n"},
    {Developer::kCurveHighWealthProximity, "|   + R$$$ proximity effect, f(%d): %d\n",
     "|   + R$$$ proximity effect (disabled)\n"},
    {Developer::kCurveMediumCommerceProximity, "|   + Co$$ proximity effect, f(%d): %d\n",
     "|   + Co$$ proximity effect (disabled)\n"},
    {Developer::kCurveHighCommerceProximity, "|   + Co$$$ proximity effect, f(%d): %d\n",
     "|   + Co$$$ proximity effect (disabled)\n"},
    {Developer::kCurvePark, "|   + park effect, f(%d): %d\n", "|   + park effect (disabled)\n"},
    {Developer::kCurvePollution0, "|   + %s pollution effect, f(%d): %d\n",
     "|   + %s pollution effect (disabled)\n"},
    {Developer::kCurvePollution1, "|   + %s pollution effect, f(%d): %d\n",
     "|   + %s pollution effect (disabled)\n"},
    {Developer::kCurvePollution2, "|   + %s pollution effect, f(%d): %d\n",
     "|   + %s pollution effect (disabled)\n"},
    {Developer::kCurvePollution3, "|   + %s pollution effect, f(%d): %d\n",
     "|   + %s pollution effect (disabled)\n"},
    {Developer::kCurveSchool, "|   + school effect, f(%.1f): %d\n", "|   + school effect (disabled)\n"},
    {Developer::kCurveHospital, "|   + hospital effect, f(%.1f): %d\n", "|   + hospital effect (disabled)\n"},
    {Developer::kCurveCrime, "|   + crime effect, f(%d): %d\n", "|   + crime effect (disabled)\n"},
    {Developer::kCurveTraffic, "|   + traffic effect, f(%d): %d\n", "|   + traffic effect (disabled)\n"},
    {Developer::kCurveTripLength, "|   + trip length effect, f(%d): %d\n",
     "|   + trip length effect (disabled)\n"},
    {Developer::kCurveLandmark, "|   + landmark effect, f(%d): %d\n", "|   + landmark effect (disabled)\n"},
    {Developer::kCurveTransient, "|   + transient effect, f(%d): %d\n",
     "|   + Transient effect (disabled)\n"},
};

// Relies on the four pollution curves being consecutive in the enumeration, as PollutionName does
// when it subtracts the first to get an index.
bool IsPollution(Developer::Curve curve)
{
    return curve >= Developer::kCurvePollution0 && curve <= Developer::kCurvePollution3;
}

// These are the curves whose line prints its input with %.1f. A curve moved in or out of this list
// needs its format in kEffects changed with it, or the variadic call reads the wrong type.
bool IsFraction(Developer::Curve curve)
{
    return curve == Developer::kCurveSlope || curve == Developer::kCurveSchool ||
           curve == Developer::kCurveHospital;
}

// Call this just for curves that pass IsPollution; another one would index outside the four names.
const char* PollutionName(Developer::Curve curve)
{
    static const char* const pollutionNames[] = {"Air", "Water", "Garbage", "Radiation"};
    return pollutionNames[curve - Developer::kCurvePollution0];
}

// A trip length of 0 means no trip was made: the longest.
float TripLengthAt(int x, int z)
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    cIVQMSimGrid<uint8>* trips = traffic ? traffic->GetTripLengthMap() : nullptr;
    const int32 shift = trips ? trips->GetTractShift() : 0;
    // The bounds test wants tract coordinates, hence the shifts, while GetCellValue is given the
    // cell itself. A missing grid or a cell off the map yields 0 and so ends up as 255, the same
    // as no trip.
    const uint8 length =
        trips && trips->TractIsInBounds(x >> shift, z >> shift) ? trips->GetCellValue(x, z) : 0;
    return float(length == 0 ? kNoTrip : length);
}

// The effect's grid value at the cell, as its curve reads it; 0 without
// the grid or off it.
float EffectInput(const Developer& developer, Developer::Curve curve, int x, int z)
{
    if (curve == Developer::kCurveTripLength)
        return TripLengthAt(x, z);
    float input = 0.0f;
    // The lambda is a template because the grids hold different value types. If it is not called,
    // or returns early for a cell out of bounds, input keeps its 0.
    VQMVisitGrowthTermSource(curve, developer.UsesIntrinsicLandValue(),
                             [&]<class S>(cIVQMSimGrid<S>* grid)
                             {
                                 const int32 shift = grid->GetTractShift();
                                 if (!grid->TractIsInBounds(x >> shift, z >> shift))
                                     return;
                                 const S value = grid->GetCellValue(x, z);
                                 // Pollution is read as unsigned 16-bit, so large values held in a
                                 // signed grid do not turn negative: a stored int16 of -25536
                                 // reaches the curve as 40000.
                                 input = IsPollution(curve) ? float(uint16(value)) : float(value);
                             });
    return input;
}

int32 WriteEffect(const Developer& developer, const tEffect& effect, int x, int z)
{
    const cVQMResponseCurve* curve = developer.GetCurve(effect.curve);
    const bool pollution = IsPollution(effect.curve);
    // A missing curve is how a disabled effect shows itself: the line says so and the term adds
    // nothing to the total.
    if (!curve)
    {
        if (pollution)
            QueryDebugOutput(effect.disabled, PollutionName(effect.curve));
        else
            QueryDebugOutput("%s", effect.disabled);
        return 0;
    }
    const float input = EffectInput(developer, effect.curve, x, z);
    // The term is made an integer before it is both printed and returned, so the total is exactly
    // the base value plus the figures the reader sees.
    const auto term = VQMQueryTruncate<int32>(curve->GetOutputValue(input));
    if (pollution)
        QueryDebugOutput(effect.line, PollutionName(effect.curve), int32(input), term);
    else if (IsFraction(effect.curve))
        QueryDebugOutput(effect.line, double(input), term);
    else
        QueryDebugOutput(effect.line, int32(input), term);
    return term;
}

template <class T> int32 TractValue(cIVQMSimGrid<T>* grid, int32 tractX, int32 tractZ)
{
    return grid && grid->TractIsInBounds(tractX, tractZ) ? int32(grid->GetTractValue(tractX, tractZ)) : 0;
}

// Yields day 0 when there is no simulator or no date.
uint32 Today()
{
    cIVQMSimulator* simulator = WL::spSimulator;
    cIHBDate* today = simulator ? simulator->GetSimDate() : nullptr;
    return today ? today->DayNumber() : 0;
}

void WriteTractFigures(Developer& developer, int32 tractX, int32 tractZ)
{
    QueryDebugOutput("|   \n");
    QueryDebugOutput("| As calculated last cycle for tract (%d, %d)\n", tractX, tractZ);
    QueryDebugOutput("|   Population:        %d\n", TractValue(developer.GetPopulationMap(), tractX, tractZ));
    QueryDebugOutput("|   Existing capacity: %d\n", TractValue(developer.GetCapacityMap(), tractX, tractZ));
    QueryDebugOutput("|   Maximum capacity:  %d\n",
                     TractValue(developer.GetMaxCapacityMap(), tractX, tractZ));
    QueryDebugOutput("|   Desirability:      %d\n",
                     TractValue(developer.GetDesirabilityMap(), tractX, tractZ));
}
} // namespace VQMQueryDesirabilityLines

namespace VQMQueryReport
{
using namespace VQMQueryDesirabilityLines;

// Looks up the tract under each of the variants 1 to 8, where an entry found later replaces an
// earlier one. Nothing is written without an entry or once the period has run out.
void WriteGrowthLock(const tGrowthLocks& locks, cIVQMGrowthDeveloper* developer, int32 tractX, int32 tractZ,
                     uint32 today, uint32 period)
{
    uint32 lockedOn = 0;
    for (uint8 variant = 1; variant <= kLockVariants; ++variant)
        if (const auto found = locks.find({developer, tractX, tractZ, variant}); found != locks.end())
            lockedOn = found->second;
    // The subtraction is unsigned. With a period of 30 and a lock on day 1000, day 1029 gives 29
    // and is reported, day 1030 gives 30 and is not. A period of 0 makes the test true for any
    // day, and a lock dated after today wraps to a huge number and also counts as over.
    if (lockedOn == 0 || today - lockedOn >= period)
        return;
    cJXString date;
    cJXDate::FormatDateString(date, lockedOn, 0);
    QueryDebugOutput("|   \n");
    QueryDebugOutput("|   Growth was locked down on %s for %d days\n", date.ToChar(), int32(period));
}

void WriteDesirabilityEquation(int x, int z, uint32 type)
{
    cIVQMBuildingDevelopmentSimulator* development = WL::spBuildingDevelopmentSim;
    auto* developer = development ? dynamic_cast<Developer*>(development->GetDeveloper(type)) : nullptr;
    if (!developer)
        return;
    cIVQMSimGrid<int16>* desirability = developer->GetDesirabilityMap();
    // The shift turns cells into tracts: with a shift of 2, cell 13 lies in tract 3. Without a
    // desirability map it is 0 and the cell coordinates serve as tract coordinates.
    const int32 shift = desirability ? desirability->GetTractShift() : 0;
    const int32 tractX = x >> shift;
    const int32 tractZ = z >> shift;
    // Summed in 64 bits so that adding many int32 terms cannot overflow on the way; the narrowing
    // happens once, when the total is printed.
    int64 total = developer->GetBaseValue();
    QueryDebugOutput("|   desirability = base value: %d\n", developer->GetBaseValue());
    for (const tEffect& effect : kEffects)
        total += WriteEffect(*developer, effect, x, z);
    QueryDebugOutput("|   = %d\n", VQMQueryTruncate<int32>(double(total)));
    // The retry table is reached through the concrete simulator class, so with another
    // implementation the lock is left out and the tract figures still follow.
    if (auto* simulator = dynamic_cast<cVQMBuildingDevelopmentSimulator*>(development))
        WriteGrowthLock(simulator->GetRetryTable(), developer, tractX, tractZ, Today(),
                        kGrowthLockPeriodDays);
    WriteTractFigures(*developer, tractX, tractZ);
}
} // namespace VQMQueryReport
